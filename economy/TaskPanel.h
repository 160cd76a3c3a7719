#pragma once
// The task list "Panel/TaskPanel": the rows of the current task set (open ones first, each with its name,
// rewards and a jump to where it is done), the set's big reward with a progress bar of 7 steps and a claim
// button, and for the new-player set a role wearing the suit it leads to. The rows are TaskItem objects and
// every reward label is a TaskTipItem (shared with the task reward window).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/panels/PanelBase.h"
#include "state/TableRecords.h"

namespace engine {
class GameObject;
class Image;
class Material;
class RectTransform;
class TemplateAsset;
class Text;
}  // namespace engine
class SpineItem;

// One reward label: a background, then gold, leaves or an item picture.
class TaskTipItem {
public:
    enum Kind { Gold = 1, Leaf = 2, Item = 3 };
    // background 1 shows "Bg1", any other "Bg2".
    TaskTipItem(engine::GameObject* transform, int background, int kind, int itemId, int amount, const std::string& iconName);
    void Disable();  // greys the pictures, black outlines and white labels

    engine::Ref<engine::GameObject> transform;
};

// Builds the tips of a task row under `parent` from `tipTemplate`: gold, then the one "Task/" picture (or
// one tip per garment), then leaves.
std::vector<std::shared_ptr<TaskTipItem>> BuildTaskTips(const TaskTable& row, engine::GameObject* parent,
                                                        const std::shared_ptr<engine::TemplateAsset>& tipTemplate,
                                                        int background);

// One row of the task list, bound to an instance of "prefabs/TaskItem".
class TaskItem {
public:
    TaskItem(engine::GameObject* transform, const TaskTable& row, std::shared_ptr<engine::TemplateAsset> tipTemplate);

    void JumpTo() { JumpTo(row.ID); }
    // The jump of a task id (the row's button keeps only the id: a row lives no longer than its object).
    static void JumpTo(int taskId);
    void ShowCompletedStyle();
    void ShowPendingStyle();
    static void OnAdOfferAnswer(bool yes);
    static void OnAdRewardGranted();

    engine::Ref<engine::GameObject> transform;
    TaskTable row;
    engine::Ref<engine::GameObject> jumpButton;  // "JumpTo"
    engine::Ref<engine::GameObject> Suc;         // "Suc"
    std::function<void(bool)> adOfferAnswer;
    std::vector<std::shared_ptr<TaskTipItem>> tips;
    engine::Ref<engine::Text> desText;     // "Des"
    engine::Ref<engine::Text> goldText;    // "gold"
    engine::Ref<engine::Text> rewardText;  // "Reward"
    engine::Ref<engine::Image> rowImage;
    engine::Ref<engine::Image> goldImage;  // "goldImage"
    engine::Ref<engine::GameObject> ItemGroup;
    std::shared_ptr<engine::TemplateAsset> tipTemplate;
};

class TaskPanel : public Zelt::PanelBase {
public:
    // --- Fields ---
    engine::Ref<engine::GameObject> taskContent;  // "Ani/BG/Scroll View/Viewport/Content"
    engine::Ref<engine::GameObject> suitParent;   // "Ani/Tip/Group/GuideTask/SpineParent"
    TaskTable bigRewardRow;
    bool hasBigRewardRow = false;
    std::shared_ptr<engine::TemplateAsset> tipTemplate;  // "prefabs/TaskTipItem"
    engine::Ref<engine::GameObject> rewardGroup;
    std::shared_ptr<engine::TemplateAsset> itemTemplate;  // "prefabs/TaskItem"
    std::vector<std::shared_ptr<TaskItem>> items;         // the rows of this build
    std::shared_ptr<SpineItem> suitRole;

    void OnInit() override;
    void Inited() override;
    void OpenAnimation() override;
    void Update() override;
    void Destroy(Zelt::PanelBase* panel, const std::string& name) override;

    void CreatePendingTaskItems();
    void CreateDoneTaskItems();
    void CreateSuitPreviewRole();
    void RefreshProgressAndClaimButton();
    void ClaimGuideTaskReward();
    void ClaimDailyTaskReward();
    void Leave();          // the close button's tween
    void ReturnToMaker();
    void ResetDailyTasksForDebug();

    static constexpr float kMarkerStartX = -211;
    static constexpr float kMarkerStep = 53;
    static constexpr int kSteps = 7;

private:
    void CreateItems(bool done);
    std::string SetName() const;  // "GuideTask" or "DailyTask"
    engine::Ref<engine::RectTransform> ani_;
    bool leaving_ = false;
};

// Shared material helpers of the task screens.
std::shared_ptr<engine::Material> GrayMaterial();
std::shared_ptr<engine::Material> ShinyMaterial();
