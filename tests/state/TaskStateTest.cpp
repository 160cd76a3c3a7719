// Task state through the frame loop: the phase rule, the one-frame reward routine on the launcher and the
// hub's queue of deferred task rewards.
#include <gtest/gtest.h>

#include <any>

#include "engine/storage/PlayerPrefs.h"
#include "framework/panels/PanelBase.h"
#include "framework/panels/PanelTypes.h"
#include "tests/state/StateWorld.h"

using statetest::StateWorld;

namespace {

// Stands in for the task reward window: records what it was opened with.
struct Opened {
    int taskId = -1;
    bool hasCallback = false;
};
std::vector<Opened> opened;

class ProbeTaskRewardPanel : public Zelt::PanelBase {
public:
    void OnInit() override {
        path = "Windows/TaskRewardPanel";
        panelOrder = Zelt::PanelOrder::CanvasWindows;
    }
    void OnShow(const engine::Args& para) override {
        PanelBase::OnShow(para);
        Opened o;
        if (!para.empty()) o.taskId = std::any_cast<TaskTable>(para[0]).ID;
        if (para.size() > 1) o.hasCallback = bool(std::any_cast<std::function<void()>>(para[1]));
        opened.push_back(o);
    }
};

struct TaskWorld : StateWorld {
    TaskWorld() {
        opened.clear();
        std::vector<std::string> rows;
        for (int id = 0; id <= 17; ++id)
            rows.push_back(R"({"ID":)" + std::to_string(id) + R"(,"taskType":)" + (id > 7 ? "1" : "0") + "}");
        Table("mission", rows);
        Write("Resources/Windows/TaskRewardPanel.json",
              R"({"name":"TaskRewardPanel","components":[{"type":"CanvasGroup"}]})");
        Zelt::PanelTypes::Register<ProbeTaskRewardPanel>("TaskRewardPanel");
        LoadTables();
        BootLauncher();
    }
};

// A fresh install is in the new-player phase: a daily task is dropped, nothing stored, nothing shown.
TEST(StateTasks, DailyTaskIsIgnoredInTheNewPlayerPhase) {
    TaskWorld w;
    auto& game = GameData::Instance();
    game.SetTaskState(9, true, true, {});
    w.world.Step(3);
    EXPECT_EQ(TaskData::Instance().TaskType, 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("TaskState9"));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("TaskState0"));  // the new-player set was marked not done
    EXPECT_TRUE(game.makerPanelShowActions.empty());
    EXPECT_TRUE(opened.empty());
}

TEST(StateTasks, ShowNowOpensTheRewardWindowOneFrameLater) {
    TaskWorld w;
    bool called = false;
    GameData::Instance().SetTaskState(2, true, true, [&] { called = true; });
    EXPECT_TRUE(GameData::Instance().GetTaskState(2));
    EXPECT_TRUE(opened.empty());
    w.world.Step();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].taskId, 2);
    EXPECT_TRUE(opened[0].hasCallback);
    w.world.Step(3);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_FALSE(called);  // the window calls it, not the state
}

// Show later: one action waits for the hub; running it opens the window one frame later.
TEST(StateTasks, ShowLaterQueuesOneActionForTheHub) {
    TaskWorld w;
    auto& game = GameData::Instance();
    game.SetTaskState(0, true, false, {});
    w.world.Step(3);
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(game.makerPanelShowActions.size(), 1u);
    auto action = game.makerPanelShowActions.front();
    game.makerPanelShowActions.erase(game.makerPanelShowActions.begin());
    action();
    EXPECT_TRUE(opened.empty());
    w.world.Step();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].taskId, 0);
    EXPECT_FALSE(opened[0].hasCallback);
}

TEST(StateTasks, ARepeatCompletionOpensNothingAndClearsIsShow) {
    TaskWorld w;
    auto& game = GameData::Instance();
    game.SetTaskState(3, true, true, {});
    w.world.Step();
    ASSERT_EQ(opened.size(), 1u);
    TaskData::Instance().isShow = true;
    game.SetTaskState(3, true, true, {});
    game.SetTaskState(3, true, false, {});
    w.world.Step(3);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(game.makerPanelShowActions.empty());
    EXPECT_FALSE(TaskData::Instance().isShow);
    EXPECT_TRUE(game.GetTaskState(3));
}

}  // namespace
