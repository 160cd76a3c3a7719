/*
 * Shows one completed task at a time and pays it the moment it appears. OnShow unpacks the task
 * row and an optional callback from the open arguments, and ShowTask fills the labels and credits
 * gold, garments and leaves. OK therefore pays nothing: it closes the window, runs the callback
 * and tells the rest of the game. While `showing` is set, further requests are parked in
 * TaskData's waitingRewardWindows, and OnOkClicked ends by opening the next of them.
 */
#include "economy/TaskRewardPanel.h"

#include "economy/TaskPanel.h"
#include "economy/UiFind.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/panels/PanelController.h"
#include "framework/tools/Tools.h"
#include "state/GameData.h"
#include "state/TaskData.h"

namespace {
constexpr const char* kOwner = "TaskRewardPanel";
}

void TaskRewardPanel::OnInit() {
    path = "Windows/TaskRewardPanel";
    panelOrder = Zelt::PanelOrder::Canvas;
    cacheType = Zelt::CacheType::RealTime;
}

void TaskRewardPanel::Inited() {
    engine::GameObject* root = panelObject();
    Des = economy::ComponentAt<engine::Text>(kOwner, root, "BG/taskbg/des");
    ItemGroup = economy::Child(kOwner, root, "BG/ItemGroup");
    tipTemplate = engine::Resources::Load<engine::TemplateAsset>("prefabs/TaskTipItem");
    if (!tipTemplate) engine::Log::Error("TaskRewardPanel: no template \"prefabs/TaskTipItem\"");
    if (auto* ok = economy::ComponentAt<engine::Button>(kOwner, root, "BG/OK"))
        ok->onClick.AddListener(engine::Action<>(this, &TaskRewardPanel::OnOkClicked));
    auto set = [&](const char* path, int id) {
        if (auto* t = economy::ComponentAt<engine::Text>(kOwner, root, path)) t->SetText(Zelt::Tools::GetLanguage(id));
    };
    set("BG/title/Text", 10046);
    set("BG/Des", 10024);
    set("BG/taskbg/title", 10016);
}

void TaskRewardPanel::OnShow(const engine::Args& para) {
    PanelBase::OnShow(para);
    // The pointer form of any_cast yields null when the first argument holds another type, so a
    // wrong caller ends in the log line below instead of an exception.
    const TaskTable* row = para.empty() ? nullptr : std::any_cast<TaskTable>(&para[0]);
    if (!row) {
        engine::Log::Error("TaskRewardPanel: opened without a task row");
        return;
    }
    std::function<void()> callback;
    if (para.size() > 1)
        if (auto* c = std::any_cast<std::function<void()>>(&para[1])) callback = *c;
    if (showing) {
        // One task on screen at a time: the other waits for this OK instead of taking over its callback.
        TaskData::Instance().waitingRewardWindows.push_back(para);
        return;
    }
    ShowTask(*row, std::move(callback));
}

void TaskRewardPanel::ShowTask(const TaskTable& row, std::function<void()> callback) {
    showing = true;
    closeCallback = std::move(callback);
    if (auto* d = Des.get()) d->SetText(Zelt::Tools::GetLanguage(row.nameId));
    tips = BuildTaskTips(row, ItemGroup.get(), tipTemplate, 1);
    auto& game = GameData::Instance();
    // Gold() reads the balance and Gold(n) replaces it, so the award has to be added here: with
    // 100 in hand and an awardParam of 50 this stores 150.
    if (row.awardParam > 0) game.Gold(game.Gold() + row.awardParam);
    for (int id : row.awardId) game.SetDressItem(id);
    if (row.awardOther >= 1) game.Leaf(game.Leaf() + row.awardOther);
    TaskData::Instance().PaidReward(row.ID);
}

void TaskRewardPanel::OnOkClicked() {
    // Taken out of the member before Close() so that it can still run once the window has been
    // closed. The explicit null is needed because a moved-from std::function is not guaranteed to
    // be empty.
    auto callback = std::move(closeCallback);
    closeCallback = nullptr;
    Close();
    Zelt::EventCenter::Broadcast(EventType::UpdateMakerPanelShow);
    if (callback) callback();
    auto& tasks = TaskData::Instance();
    tasks.isShow = false;
    Zelt::EventCenter::Broadcast(EventType::UpdateTaskReward);
    tasks.updateRedPoint();
    // Comes last because the callback or the broadcasts above may have opened a reward window
    // already, which OpenNextWaiting checks for.
    OpenNextWaiting();
}

void TaskRewardPanel::OpenNextWaiting() {
    auto& waiting = TaskData::Instance().waitingRewardWindows;
    auto& panels = Zelt::PanelController::Instance();
    // A window opened by the queues above already shows a task; the waiting ones follow its OK.
    if (waiting.empty() || panels.Get<TaskRewardPanel>()) return;
    // Moved out first, since pop_front destroys the element.
    engine::Args next = std::move(waiting.front());
    waiting.pop_front();
    panels.Open<TaskRewardPanel>(std::move(next));
}

void TaskRewardPanel::Destroy(Zelt::PanelBase* panel, const std::string& name) {
    PanelBase::Destroy(panel, name);
    tips.clear();
}
