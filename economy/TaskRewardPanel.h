#pragma once
// "Windows/TaskRewardPanel": pays a completed task when it is shown (gold, garments, leaves) and, at OK, lets
// the hub's show queue and the task queue move on. A second task asked for while one is on screen waits for
// this one's OK and then gets a window of its own, with its own callback.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/panels/PanelBase.h"
#include "state/TableRecords.h"

namespace engine {
class GameObject;
class TemplateAsset;
class Text;
}  // namespace engine
class TaskTipItem;

class TaskRewardPanel : public Zelt::PanelBase {
public:
    engine::Ref<engine::Text> Des;   // "BG/taskbg/des"
    engine::Ref<engine::Text> gold;  // a label nothing sets
    std::shared_ptr<engine::TemplateAsset> tipTemplate;  // "prefabs/TaskTipItem"
    engine::Ref<engine::GameObject> ItemGroup;          // "BG/ItemGroup"
    std::function<void()> closeCallback;
    std::vector<std::shared_ptr<TaskTipItem>> tips;
    bool showing = false;  // a task is on screen (a second open waits for its OK)

    void OnInit() override;
    void Inited() override;
    void OnShow(const engine::Args& para) override;
    void OnOkClicked();
    void Destroy(Zelt::PanelBase* panel, const std::string& name) override;

    // Shows a task's row and pays its rewards.
    void ShowTask(const TaskTable& row, std::function<void()> callback);
    // Opens the reward window of the next task that waited, when no reward window is open.
    static void OpenNextWaiting();
};
