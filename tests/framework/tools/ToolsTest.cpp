/*
 * Checks the helpers of Tools and the offline times of QEL_TimeManager in a world whose frames and
 * wall clock the tests move by hand. Repeats advance with StepSeconds, while offline times follow
 * SetWallClock. Calls meant for the device end in engine::Device, which records them, so a test
 * can read back which call was made and with what.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "framework/fwsupport/FrameworkWorld.h"
#include "framework/tools/QEL_TimeManager.h"
#include "framework/tools/Tools.h"

using namespace Zelt;

namespace {

class ToolsTest : public fwtest::FrameworkWorld {};

TEST_F(ToolsTest, RepeatIntervalRunsItsStepsAndEndsAfterTheLast) {
    struct Case {
        int repeat;
        float interval;
        float before, after;  // seconds from the start just before and after the last loop ends
        int steps;
    };
    // The times lie close around the end of the last loop. Three loops of 1 s have made two steps
    // at 2.9 s, and the third step and the end have both come by 3.1 s.
    for (Case c : {Case{1, 0.2f, 0.15f, 0.25f, 1}, Case{3, 1.0f, 2.9f, 3.1f, 3}}) {
        int steps = 0, ends = 0;
        Tools::RepeatInterval(c.repeat, c.interval, [&] { ++steps; }, [&] { ++ends; });
        world.StepSeconds(c.before);
        EXPECT_EQ(steps, c.steps - 1) << c.repeat;
        EXPECT_EQ(ends, 0) << c.repeat;
        world.StepSeconds(c.after - c.before);
        EXPECT_EQ(steps, c.steps) << c.repeat;
        EXPECT_EQ(ends, 1) << c.repeat;
        // Two further intervals show that neither a new round nor a second end follows.
        world.StepSeconds(2 * c.interval);
        EXPECT_EQ(ends, 1) << c.repeat;
    }
}

TEST_F(ToolsTest, AnEndlessRepeatRunsUntilKilled) {
    int steps = 0;
    // A count of -1 repeats without end, and the end callback may be empty. At 0.125 s a step,
    // 1.01 s lies just past the eighth.
    auto t = Tools::RepeatInterval(-1, 0.125f, [&] { ++steps; }, {});
    world.StepSeconds(1.01f);
    EXPECT_EQ(steps, 8);
    t.Kill();
    world.StepSeconds(1.0f);
    EXPECT_EQ(steps, 8);
}

TEST(Underscores, RoundHalvesToEvenAndGiveAtLeastOne) {
    // The first number is divided by the second: 2.5 goes to 2 and 3.5 to 4, the even neighbours.
    // 0.4 would round to 0 and is raised to 1, and a divisor of 0 gives 1 as well.
    EXPECT_EQ(Tools::UnderscoreCount(25, 10), 2);
    EXPECT_EQ(Tools::UnderscoreCount(35, 10), 4);
    EXPECT_EQ(Tools::UnderscoreCount(4, 10), 1);
    EXPECT_EQ(Tools::UnderscoreCount(40, 0), 1);
}

TEST_F(ToolsTest, CreateLinkUnderlinesTheTextAndMakesItAButton) {
    // The label is placed below the canvas so that Tap can reach it by its path.
    auto* label = engine::GameObject::Create("Link", Find("CanvasRoot/Canvas"))->AddComponent<engine::Text>();
    label->SetFontSize(30);
    label->SetText("www.example.com");
    int clicks = 0;
    Tools::CreateLink(label, [&] { ++clicks; });
    engine::GameObject* line = Find("CanvasRoot/Canvas/Link/Underline");
    ASSERT_TRUE(line);
    const std::string& underline = line->GetComponent<engine::Text>()->text();
    EXPECT_GT(underline.size(), 3u);
    // No other character may be found, so the line consists of underscores alone.
    EXPECT_EQ(underline.find_first_not_of('_'), std::string::npos);
    world.Tap("CanvasRoot/Canvas/Link");
    EXPECT_EQ(clicks, 1);
    // A null label is accepted; the call only has to return.
    Tools::CreateLink(nullptr, [&] { ++clicks; });
}

TEST_F(ToolsTest, StreamingAssetTextsAndTheirFailure) {
    std::string generated = world.dataDir() + "/generated";
    engine::Paths::SetGeneratedPath(generated);
    fwtest::WriteFile(generated + "/StreamingAssets/SpineDressJson/SpineFileList.txt", "a\nb");
    // The path is looked up below StreamingAssets in the generated folder. A missing file gives an
    // empty text and an error that names the path.
    EXPECT_EQ(Tools::GetTextForStreamingAssets("/SpineDressJson/SpineFileList.txt"), "a\nb");
    EXPECT_EQ(Tools::GetTextForStreamingAssets("SpineDressJson/none.txt"), "");
    EXPECT_TRUE(world.LogHas("error : SpineDressJson/none.txt", engine::LogLevel::Error));
}

TEST_F(ToolsTest, DeviceCallsGoToTheStandIns) {
    Tools::OpenAppStore("ignored");
    ASSERT_TRUE(engine::Device::LastCall("OpenUrl"));
    // The argument plays no part: the address is built from the application id.
    EXPECT_EQ(engine::Device::LastCall("OpenUrl")->args.at(0), "market://details?id=" + engine::Device::ApplicationId());
    Tools::CopyString("code 42");
    EXPECT_EQ(engine::Device::Clipboard(), "code 42");
    Tools::ShareSprite("/pics/a.png", "share", "share");
    EXPECT_EQ(engine::Device::CountCalls("ShareImage"), 1u);
    Tools::ScanFile({"/pics/a.png"});
    EXPECT_EQ(engine::Device::CountCalls("ScanMedia"), 1u);
}

TEST_F(ToolsTest, OfflineTimeSinceAStoredMoment) {
    auto& times = QEL_TimeManager::Instance();
    times.SetOfflineTime("away");
    // 90 minutes are 1.5 hours: the int form cuts this to 1, while the double forms give 90
    // minutes and 5400 seconds.
    world.SetWallClock(world.wallClock() + 90 * 60);
    EXPECT_EQ(times.GetOfflineTimeToInt(TimeType::Hour, "away"), 1);
    EXPECT_DOUBLE_EQ(times.GetOfflineTimeToDouble(TimeType::Minute, "away"), 90.0);
    EXPECT_DOUBLE_EQ(times.GetOfflineTimeToDouble(TimeType::Second, "away"), 5400.0);
    EXPECT_EQ(times.GetOfflineTimeToInt(TimeType::Minute, "fresh"), 0) << "a missing key is filled with now";
    EXPECT_TRUE(VessaData::Instance().HasKey("fresh"));
    // A stored moment that cannot be read throws, whereas a missing one counts as now.
    VessaData::Instance().SetString("bad", "yesterday");
    EXPECT_THROW(times.GetOfflineTimeToInt(TimeType::Hour, "bad"), std::invalid_argument);
}

}  // namespace
