/*
 * Opens the toast, the yes/no window and the loading window through PanelController or Tools and
 * follows them frame by frame. The tests look at the built objects by path, tap their buttons and
 * step the world's time, so the moments of sliding, closing and destroying are checked from
 * outside. A closed toast is hidden and kept for a while, so Shown and Find can give different
 * answers for it. The language texts must be loaded before a window opens, since labels such as
 * "Yes" and "Tip" come from them.
 */
#include <gtest/gtest.h>

#include "framework/fwsupport/FrameworkWorld.h"
#include "framework/tools/Tools.h"
#include "framework/windows/Windows.h"

using namespace Zelt;

// A heavy panel: opens behind the loading window.
class HeavyPanel : public PanelBase {
public:
    void OnInit() override {
        // Borrows the toast's layout, as only the way it opens matters. isLoading is what brings
        // up the loading window first.
        path = "Windows/Toast";
        isLoading = true;
    }
};

namespace {

// Toast and loading window lie under CanvasTips, the yes/no window under Canvas. The paths are
// those of the built copies, hence the "(Clone)" ending.
constexpr const char* kToast = "CanvasRoot/CanvasTips/Toast(Clone)";
constexpr const char* kAsk = "CanvasRoot/Canvas/AskPanel(Clone)";
constexpr const char* kLoading = "CanvasRoot/CanvasTips/LoadingPanel(Clone)";

class WindowsTest : public fwtest::FrameworkWorld {
protected:
    WindowsTest() { LoadTexts(); }
    // Needs a toast that exists, hidden or not, because the result of Find is used directly.
    float ToastY() { return Find(kToast)->transform()->localPosition().y; }
};

TEST_F(WindowsTest, ToastSlidesInAndClosesAfterItsTime) {
    Tools::ShowToast("hello");
    ASSERT_TRUE(Find(kToast));
    EXPECT_EQ(TextAt(std::string(kToast) + "/Text"), "hello");
    EXPECT_FLOAT_EQ(ToastY(), -300);
    EXPECT_TRUE(Shown(kToast));
    // 0.05 s falls in the middle of the slide, so the height lies strictly between start and rest.
    // At 0.11 s in total the slide is over.
    world.StepSeconds(0.05f);
    EXPECT_GT(ToastY(), -300);
    EXPECT_LT(ToastY(), 0);
    world.StepSeconds(0.06f);
    EXPECT_FLOAT_EQ(ToastY(), 0);
    world.StepSeconds(0.95f);  // 1.06 s: the second after the slide has not run out
    EXPECT_TRUE(Shown(kToast));
    // 1.16 s in total: the slide and the second of rest are both over.
    world.StepSeconds(0.1f);
    EXPECT_FALSE(Shown(kToast));
    EXPECT_TRUE(Find(kToast)) << "kept for reuse";
}

TEST_F(WindowsTest, SecondToastReplacesTheTextAndRestartsTheTimer) {
    Tools::ShowToast("first");
    world.StepSeconds(0.5f);
    Tools::ShowToast("second");
    EXPECT_EQ(TextAt(std::string(kToast) + "/Text"), "second");
    // After 0.5 s the first toast had long come to rest at 0, so -300 can only be a fresh start.
    EXPECT_FLOAT_EQ(ToastY(), -300) << "slides in again";
    world.StepSeconds(1.0f);  // 1.5 s after the first: its close was cancelled
    EXPECT_TRUE(Shown(kToast));
    world.StepSeconds(0.2f);  // 1.2 s after the second
    EXPECT_FALSE(Shown(kToast));
}

TEST_F(WindowsTest, KeptToastIsReusedWithinFiveSecondsAndRebuiltAfter) {
    Tools::ShowToast("a");
    // The Ref becomes false once its object is destroyed, which the check further down relies on;
    // a plain pointer could not tell.
    engine::Ref<engine::GameObject> first = Find(kToast);
    world.StepSeconds(1.2f);
    ASSERT_FALSE(Shown(kToast));
    // The toast closed after about 1.1 s, so at 4.2 s it has been hidden for some 3 s, and the
    // same object is used again.
    world.StepSeconds(3.0f);
    Tools::ShowToast("b");
    EXPECT_EQ(Find(kToast), first.get());
    // The second toast closes about 1.1 s into these 7.2 s, which leaves roughly 6 s hidden, more
    // than the 5 s it is kept.
    world.StepSeconds(1.2f + 6.0f);
    EXPECT_FALSE(first) << "destroyed 5 s after its close";
    Tools::ShowToast("c");
    ASSERT_TRUE(Find(kToast));
    EXPECT_EQ(TextAt(std::string(kToast) + "/Text"), "c");
}

TEST_F(WindowsTest, LanguageToastShowsTheTextOfItsId) {
    PanelController::Instance().Open<ToastTip>({ToastType::LangID, 10033});
    EXPECT_EQ(TextAt(std::string(kToast) + "/Text"), "No video right now, please try again later");
    // The earlier text is still there afterwards, so the empty call has not touched the toast that
    // is showing.
    Tools::ShowToast("");
    EXPECT_EQ(TextAt(std::string(kToast) + "/Text"), "No video right now, please try again later")
        << "an empty toast opens nothing";
}

TEST_F(WindowsTest, YesNoWindowCallsBackWithTheAnswerAndLeavesClosingToTheCaller) {
    std::vector<bool> answers;
    // Only notes the answer and leaves the window open, which is why the No button can be tapped
    // right after Yes below.
    AskCallback keep = [&](bool yes) { answers.push_back(yes); };
    PanelController::Instance().Open<AskPanel>({keep, std::string("Delete this role?")});
    world.Step();
    EXPECT_EQ(TextAt(std::string(kAsk) + "/BG/toast"), "Delete this role?");
    EXPECT_EQ(TextAt(std::string(kAsk) + "/BG/tip/Text"), "Tip");
    EXPECT_EQ(TextAt(std::string(kAsk) + "/BG/YesButton/Text"), "Yes");
    EXPECT_EQ(TextAt(std::string(kAsk) + "/BG/NoButton/Text"), "No");

    world.Tap(std::string(kAsk) + "/BG/YesButton");
    world.Tap(std::string(kAsk) + "/BG/NoButton");
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Find(kAsk)) << "the window does not close itself";

    // The usual caller closes the window from its callback.
    AskCallback closing = [&](bool yes) {
        answers.push_back(yes);
        PanelController::Instance().Close("Zelt.AskPanel");
    };
    // The window is still open from before. Opening it again replaces the callback, so this press
    // runs the closing one.
    PanelController::Instance().Open<AskPanel>({closing, std::string("Really?")});
    world.Tap(std::string(kAsk) + "/BG/YesButton");
    world.Step();
    EXPECT_EQ(answers.back(), true);
    EXPECT_FALSE(Find(kAsk));
    EXPECT_FALSE(PanelController::Instance().Get("Zelt.AskPanel"));
}

// A press plays the click sound, then answers; a window shown again still answers once per press.
TEST_F(WindowsTest, WindowButtonsPlayTheClickSoundBeforeTheAnswer) {
    // The sound has to exist before the first tap, because the click count is read from the audio
    // device.
    fwtest::CreateSound();
    std::vector<int> soundsAtAnswer;
    // The count is taken inside the callback, so a 1 means that the click had already started when
    // the answer came.
    AskCallback record = [&](bool) { soundsAtAnswer.push_back(engine::AudioDevice::Null()->StartCount("click")); };
    PanelController::Instance().Open<AskPanel>({record, std::string("?")});
    world.Tap(std::string(kAsk) + "/BG/YesButton");
    EXPECT_EQ(soundsAtAnswer, (std::vector<int>{1}));
    // The window was not closed in between. Had its buttons been connected a second time, this one
    // press would add two entries instead of one.
    PanelController::Instance().Open<AskPanel>({record, std::string("again?")});
    world.Tap(std::string(kAsk) + "/BG/NoButton");
    EXPECT_EQ(soundsAtAnswer, (std::vector<int>{1, 2}));

    // The usual caller closes the window from its answer: the sound has played already.
    AskCallback closing = [&](bool answer) {
        // Records before closing, so the count belongs to the moment of the answer.
        record(answer);
        PanelController::Instance().Close("Zelt.AskPanel");
    };
    PanelController::Instance().Open<AskPanel>({closing, std::string("close?")});
    world.Tap(std::string(kAsk) + "/BG/YesButton");
    world.Step();
    EXPECT_EQ(soundsAtAnswer, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(engine::AudioDevice::Null()->StartCount("click"), 3);
    EXPECT_FALSE(Find(kAsk));
}

// The frames step the loading text: one more character every 0.1 s from the first update, then it starts again.
TEST_F(WindowsTest, LoadingTextSpellsTheWordAndStartsAgain) {
    ASSERT_TRUE(PanelController::Instance().Open<LoadingPanel>({1.0f}));
    const std::string label = std::string(kLoading) + "/LoadingText";
    std::vector<std::string> shown;
    std::vector<int> frames;
    std::string last;
    // Notes just the frames in which the text changes. The 70 frames have to reach 0.9 s, when the
    // tenth change is due.
    for (int frame = 0; frame < 70; ++frame) {
        world.Step();
        std::string now = TextAt(label);
        if (now == last) continue;
        last = now;
        shown.push_back(now);
        frames.push_back(frame);
    }
    // Stops the test here if there are too few changes, since the checks below index up to 9.
    ASSERT_GE(shown.size(), 10u);
    EXPECT_EQ(frames[0], 0) << "the first update comes in the first frame";
    EXPECT_EQ(shown[0], "L");
    EXPECT_EQ(shown[1], "LO");
    // Nine characters, the seven letters and two dots, are the longest text; the next update
    // begins again with one.
    EXPECT_EQ(shown[8], "LOADING..");
    EXPECT_EQ(shown[9], "L");
    // The n-th later update is due n x 0.1 s after the open and comes in the frame that reaches it: the
    // tenth ("L" again) 0.9 s after the open.
    for (std::size_t i = 1; i < 10; ++i) EXPECT_NEAR((frames[i] + 1) * world.dt(), 0.1f * float(i), 1e-4f) << i;
}

TEST_F(WindowsTest, LoadingWindowShowsWhileALoadingPanelOpens) {
    PanelController::Instance().Open<HeavyPanel>();
    world.Step();
    ASSERT_TRUE(Find(kLoading));
    EXPECT_TRUE(Shown(kLoading));
    // The updates at 0, 0.1, 0.2 and 0.3 s have given four letters by now. Only these are
    // compared, as more may have followed.
    world.StepSeconds(0.45f);
    EXPECT_EQ(TextAt(std::string(kLoading) + "/LoadingText").substr(0, 4), "LOAD");
    // About 1.1 s after the open the panel itself is there; the loading window goes in the frame
    // after that.
    world.StepSeconds(0.65f);
    EXPECT_TRUE(PanelController::Instance().Get<HeavyPanel>());
    world.Step();
    EXPECT_FALSE(Find(kLoading)) << "closed (and destroyed) when the panel has opened";
}

}  // namespace
