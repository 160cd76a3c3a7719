/*
 * Drives panels through opening, showing, closing and reuse, and checks the order of their
 * lifecycle calls, how long each cache policy keeps them, and the button and tutorial hooks. Probe
 * panels write each step into a shared journal, which tests clear before the part they want to
 * compare. The fixture boots the whole framework first, because the controller can place panels
 * only after start-up has found the canvas layers. Delays run on the stepped world clock, so the
 * step lengths are chosen to fall just before or after a deadline.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/launcher/LauncherWorld.h"
#include "framework/storage/VessaData.h"
#include "tutorial/guide/GuideEvent.h"

using frameworktest::clickSounds;
using frameworktest::LauncherWorld;
using Zelt::CacheType;
using Zelt::PanelBase;
using Zelt::PanelController;

namespace paneltest {

// Shared by all probe panels, so calls from different panels land in one sequence. Tests empty it
// to leave out the steps of an earlier opening.
std::vector<std::string> journal;

// Records every lifecycle step; subclasses pick the cache policy.
class ProbeBase : public PanelBase {
public:
    void OnInit() override {
        path = "Panel/ProbePanel";
        journal.push_back("OnInit");
    }
    void Inited() override { journal.push_back("Inited"); }
    void OnShow(const engine::Args& para) override {
        PanelBase::OnShow(para);
        // The first argument must be an int, since any_cast throws for any other type. An opening
        // without arguments is recorded as a bare "OnShow".
        journal.push_back(para.empty() ? "OnShow" : "OnShow " + std::to_string(std::any_cast<int>(para[0])));
    }
    void OnShowing() override { journal.push_back("OnShowing"); }
    void OnShowed() override {
        PanelBase::OnShowed();
        journal.push_back("OnShowed");
    }
    void OnClosing() override { journal.push_back("OnClosing"); }
    void OnClosed() override {
        PanelBase::OnClosed();
        journal.push_back("OnClosed");
    }
};
// Leaves the cache type at its default, so closing destroys it.
class RealTimePanel : public ProbeBase {};
class MissingPanel : public ProbeBase {
    // Does not call the base version, so it leaves no "OnInit" in the journal and its path has no
    // template behind it.
    void OnInit() override { path = "Panel/NoSuchPanel"; }
};
class CachePanel : public ProbeBase {
    void OnInit() override {
        ProbeBase::OnInit();
        cacheType = CacheType::Cache;
    }
};
class AlwaysPanel : public ProbeBase {
    void OnInit() override {
        ProbeBase::OnInit();
        cacheType = CacheType::Always;
    }
};
class HeavyPanel : public ProbeBase {
    void OnInit() override {
        ProbeBase::OnInit();
        cacheType = CacheType::Cache;
        // Makes the first opening go through the loading window. With the Cache policy on top, a
        // later opening can show that the window is not used again.
        isLoading = true;
    }
};
// Stands in for the loading window; counts its shows.
class LoadingStandIn : public PanelBase {
public:
    // Static, so the count survives the window's own destruction. SetUp has to reset it for each
    // test.
    static inline int shows = 0;
    void OnInit() override {
        path = "Panel/PlainPanel";
        // Placed on another layer than the probe panels, so it does not add to the children
        // counted under "Canvas".
        panelOrder = Zelt::PanelOrder::CanvasTips;
    }
    void OnShow(const engine::Args& para) override {
        PanelBase::OnShow(para);
        ++shows;
    }
};

}  // namespace paneltest

namespace Zelt {
// Lives in another namespace to show that panels are looked up by their qualified name.
class ProbeTip : public paneltest::ProbeBase {};
}  // namespace Zelt

namespace {
using namespace paneltest;
using Steps = std::vector<std::string>;

// Does nothing, but start-up logs an error when no start class is registered, and some tests
// expect an empty error list.
struct QuietGame : Zelt::IGame {
    void InitGame() override {}
};

class PanelTest : public ::testing::Test {
protected:
    // The world is a member and already built here. Its constructor clears the start classes, so
    // QuietGame must be registered now and not earlier, and before Boot() runs the start routine.
    void SetUp() override {
        journal.clear();
        LoadingStandIn::shows = 0;
        Zelt::PanelTypes::Register<LoadingStandIn>("Zelt.LoadingPanel");
        Zelt::GameStartClasses::Register<QuietGame>("QuietGame");
        // The scene's tutorial registry, as the game's scene has it.
        registry = engine::GameObject::Create("GuideEvent")->AddComponent<GuideEvent>();
        w.Boot();
        w.world.Step();  // start-up: the panel layers are found
        journal.clear();
    }
    PanelController& panels() { return PanelController::Instance(); }
    float Alpha(PanelBase* p) { return p->canvasGroup->alpha(); }
    LauncherWorld w;
    GuideEvent* registry = nullptr;
};
}  // namespace

TEST_F(PanelTest, FirstOpenBuildsInSlotOrderAndLaterOpensOnlyShowAgain) {
    auto* panel = panels().Open<RealTimePanel>({42});
    ASSERT_TRUE(panel);
    EXPECT_EQ(journal, (Steps{"OnInit", "Inited", "OnShow 42", "OnShowing", "OnShowed"}));
    EXPECT_EQ(panel->gameObject(), w.root()) << "panel components live on CanvasRoot";
    EXPECT_EQ(w.world.Find("CanvasRoot/Canvas/ProbePanel(Clone)"), panel->panelObject());
    EXPECT_EQ(panels().Get("paneltest.RealTimePanel"), panel);
    EXPECT_EQ(Alpha(panel), 1);

    journal.clear();
    // Opening a panel that is already open builds nothing: the same instance takes the new
    // arguments and runs only the three show steps.
    EXPECT_EQ(panels().Open<RealTimePanel>({7}), panel);
    EXPECT_EQ(journal, (Steps{"OnShow 7", "OnShowing", "OnShowed"}));

    // Type names carry the namespace.
    EXPECT_EQ(panels().Open<Zelt::ProbeTip>()->PanelName(), "Zelt.ProbeTip");
    EXPECT_TRUE(panels().Get("Zelt.ProbeTip"));
    EXPECT_EQ(w.world.Find("CanvasRoot/Canvas")->children().back(),
              panels().Get("Zelt.ProbeTip")->panelObject()) << "the last shown is drawn on top";
}

TEST_F(PanelTest, RealTimePanelIsDestroyedAtClose) {
    auto* panel = panels().Open<RealTimePanel>();
    journal.clear();
    panel->Close();
    EXPECT_EQ(journal, (Steps{"OnClosing", "OnClosed"}));
    // Close() removes the panel from the controller at once, but its object and component go only
    // with the next step.
    EXPECT_FALSE(panels().Get("paneltest.RealTimePanel"));
    w.world.Step();
    EXPECT_FALSE(w.world.Find("CanvasRoot/Canvas/ProbePanel(Clone)"));
    EXPECT_FALSE(w.root()->GetComponent<RealTimePanel>());
    panels().Close("paneltest.RealTimePanel");  // unknown now: nothing happens
    EXPECT_EQ(w.world.Errors().size(), 0u);
}

TEST_F(PanelTest, PanelWithoutItsTemplateIsAClearError) {
    EXPECT_EQ(panels().Open<MissingPanel>(), nullptr);
    EXPECT_TRUE(w.world.LogHas("no template at \"Panel/NoSuchPanel\"", engine::LogLevel::Error));
    EXPECT_FALSE(panels().Get("paneltest.MissingPanel"));
    w.world.Step();
    // The component was added before the template was found missing, so it has to be removed
    // again. Like any destruction, that is complete after a step.
    EXPECT_FALSE(w.root()->GetComponent<MissingPanel>());
}

TEST_F(PanelTest, CachePanelIsReusedWithinFiveSecondsAndTheFirstDelayedCallDestroysIt) {
    auto* panel = panels().Open<CachePanel>();
    // The tracking reference turns empty when the panel is destroyed, which the raw pointer cannot
    // show.
    engine::Ref<PanelBase> kept = panel;
    panel->Close();
    EXPECT_TRUE(panel->isCaching);
    EXPECT_EQ(Alpha(panel), 0);
    EXPECT_TRUE(panel->panelObject()->activeSelf()) << "hidden through the canvas group only";
    w.world.StepSeconds(3);

    journal.clear();
    EXPECT_EQ(panels().Open<CachePanel>(), panel);
    EXPECT_EQ(journal, (Steps{"OnShow", "OnShowing", "OnShowed"}));
    EXPECT_FALSE(panel->isCaching);
    // Counted from the first close, this one comes at 3 seconds. Reopening did not cancel the
    // first delayed call, so at 5 seconds it finds the panel cached again and destroys it, only
    // about 2 seconds after this close.
    panel->Close();  // a second close, 3 s after the first
    w.world.StepSeconds(1.9f);
    EXPECT_TRUE(kept) << "4.9 s after the first close";
    w.world.StepSeconds(0.2f);
    EXPECT_FALSE(kept) << "the first delayed call destroys it";
    EXPECT_FALSE(panels().Get("paneltest.CachePanel"));
    EXPECT_FALSE(w.world.Find("CanvasRoot/Canvas/ProbePanel(Clone)"));

    // Reopened within the window, a single close leaves it alive.
    panel = panels().Open<CachePanel>();
    kept = panel;
    panel->Close();
    w.world.StepSeconds(2);
    // Reopened 2 seconds after the close. When the delayed call comes at 5 seconds the panel is no
    // longer cached, so it is left alone and is still visible at 8.
    panels().Open<CachePanel>();
    w.world.StepSeconds(6);
    EXPECT_TRUE(kept);
    EXPECT_EQ(Alpha(panel), 1);
}

TEST_F(PanelTest, AlwaysPanelIsNeverDestroyedByAClose) {
    auto* panel = panels().Open<AlwaysPanel>();
    engine::Ref<PanelBase> kept = panel;
    for (int i = 0; i < 3; ++i) {
        panel->Close();
        // Six seconds pass the five-second limit at which a cached panel would be destroyed.
        w.world.StepSeconds(6);
        ASSERT_TRUE(kept);
        EXPECT_TRUE(panel->isCaching);
        EXPECT_EQ(panels().Get("paneltest.AlwaysPanel"), panel);
        journal.clear();
        EXPECT_EQ(panels().Open<AlwaysPanel>(), panel);
        EXPECT_EQ(journal, (Steps{"OnShow", "OnShowing", "OnShowed"}));
        EXPECT_FALSE(panel->isCaching);
    }
}

TEST_F(PanelTest, LoadingPanelShowsTheLoadingWindowForASecondOnFirstOpenOnly) {
    auto* panel = panels().Open<HeavyPanel>({1});
    ASSERT_TRUE(panel);
    EXPECT_EQ(journal, (Steps{"OnInit"}));
    EXPECT_EQ(LoadingStandIn::shows, 1);
    EXPECT_TRUE(panels().Get("Zelt.LoadingPanel"));
    // Asked for again while it is built: the same pending panel, not a second one.
    EXPECT_EQ(panels().Open<HeavyPanel>({2}), panel);
    EXPECT_EQ(w.root()->GetComponents<HeavyPanel>().size(), 1u);
    // A panel still being built is not yet listed, although a second Open() finds it and returns
    // it.
    EXPECT_FALSE(panels().Get("paneltest.HeavyPanel"));

    // Building is spread over about a second. At 0.55 seconds the panel is initialised but not
    // shown, and at 1.05 it is shown and the loading window closed.
    w.world.StepSeconds(0.55f);
    EXPECT_EQ(journal, (Steps{"OnInit", "Inited"}));
    w.world.StepSeconds(0.5f);
    // The arguments of the first call are the ones used: "OnShow 1" appears, and the 2 passed
    // while the panel was pending is dropped.
    EXPECT_EQ(journal, (Steps{"OnInit", "Inited", "OnShow 1", "OnShowing", "OnShowed"}));
    EXPECT_EQ(panels().Get("paneltest.HeavyPanel"), panel);
    EXPECT_FALSE(panels().Get("Zelt.LoadingPanel")) << "the loading window closed";
    w.world.Step();
    EXPECT_EQ(w.world.Find("CanvasRoot/Canvas")->childCount(), 1);

    // Reused while open and while kept: no loading window.
    panels().Open<HeavyPanel>();
    panel->Close();
    w.world.StepSeconds(1);
    journal.clear();
    EXPECT_EQ(panels().Open<HeavyPanel>({3}), panel);
    EXPECT_EQ(journal, (Steps{"OnShow 3", "OnShowing", "OnShowed"}));
    EXPECT_EQ(LoadingStandIn::shows, 1);
}

TEST_F(PanelTest, ButtonsGetTheClickSoundOnceExceptItems) {
    auto* panel = panels().Open<RealTimePanel>();
    // Six openings in total must still leave a single click listener, or one tap would play the
    // sound several times.
    for (int i = 0; i < 5; ++i) panels().Open<RealTimePanel>();
    // Made from the same static function as the registered listener, so it compares equal and
    // Contains can find it.
    const engine::Action<> sound(&PanelController::PlayClickSound);
    auto* hidden = panel->panelObject()->Find("Hidden/HiddenBtn")->GetComponent<engine::Button>();
    EXPECT_EQ(hidden->onClick.listenerCount(), 1) << "inactive buttons count too";
    EXPECT_TRUE(hidden->onClick.Contains(sound));
    auto* item = panel->panelObject()->Find("DressItemBtn")->GetComponent<engine::Button>();
    EXPECT_EQ(item->onClick.listenerCount(), 0);

    w.world.Tap("CanvasRoot/Canvas/ProbePanel(Clone)/CloseBtn");
    EXPECT_EQ(clickSounds, 1);
    w.world.Tap("CanvasRoot/Canvas/ProbePanel(Clone)/DressItemBtn");
    EXPECT_EQ(clickSounds, 1);
}

TEST_F(PanelTest, OnClickEventForButtonSqueezesThenCalls) {
    auto* panel = panels().Open<RealTimePanel>();
    auto* button = panel->panelObject()->Find("CloseBtn")->GetComponent<engine::Button>();
    // A resting scale of 2 shows that the squeeze is relative to the button's own size and returns
    // there, not to 1.
    button->transform()->SetLocalScale({2, 2, 1});
    int called = 0;
    panel->OnClickEventForButton(button, [&] { ++called; });
    w.world.Tap("CanvasRoot/Canvas/ProbePanel(Clone)/CloseBtn");
    // At 0.08 seconds the button is still squeezed and the callback has not run. By 0.28 it has
    // run once and the scale is restored.
    w.world.StepSeconds(0.08f);
    EXPECT_LT(button->transform()->localScale().x, 2.0f);
    EXPECT_EQ(called, 0);
    w.world.StepSeconds(0.2f);
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 2.0f);
}

TEST_F(PanelTest, TutorialMarkersAreHandedOverOnlyForTheNextStep) {
    struct Case {
        int stepIndex;
        int nextId;
        int doneStep;  // a step whose markers are already done (0: none)
        std::vector<int> registered;
    } cases[] = {
        {0, 9, 0, {9, 10}},  // the next step's panel: every pending marker registers
        {7, 10, 9, {10}},    // a done marker stays out
        {0, 5, 0, {}},       // no marker of the next step
        {0, 3, 0, {}},       // the next step's marker is inactive
        {8, 9, 0, {}},       // the legacy tutorial is past 7: no panel looks
    };
    // All cases share one world, so each must undo its registrations and saved marks before the
    // next begins.
    for (auto& c : cases) {
        std::vector<int> shown;
        // The presenter refers to a vector that ends with this pass of the loop, so it has to be
        // replaced before the pass is over.
        GuideEvent::SetStepPresenter([&](int id) { shown.push_back(id); });
        auto& prefs = Zelt::VessaData::Instance();
        prefs.SetInt("guideStepIndex", c.stepIndex);
        prefs.SetInt("GuideNextID", c.nextId);
        // A step counts as done because its key exists: the value written is 0.
        if (c.doneStep) prefs.SetInt("GuideCollectSaveKey" + std::to_string(c.doneStep), 0);

        auto* panel = panels().Open<RealTimePanel>();
        std::vector<int> ids;
        for (auto& [id, info] : registry->guideInfoDict) ids.push_back(id);
        EXPECT_EQ(ids, c.registered) << "next " << c.nextId;
        // Several markers may register, but only the first is presented. For {9, 10} that is 9,
        // and with 9 already done it is 10.
        EXPECT_EQ(shown, c.registered.empty() ? std::vector<int>{} : std::vector<int>{c.registered.front()});
        if (!c.registered.empty()) {
            EXPECT_EQ(registry->GetGuideInfo(c.registered.front()).Trans->gameObject()->name(),
                      c.registered.front() == 9 ? "Tab" : "Card");
        }

        // Destroying the panel takes its steps out of the registry.
        panel->Close();
        // Checked before the step: closing this panel empties the registry at once, without
        // waiting for the object to disappear.
        EXPECT_TRUE(registry->guideInfoDict.empty());
        w.world.Step();
        GuideEvent::SetStepPresenter({});
        // Step 9 is the only one marked as done in the table. A new case with another done step
        // needs its own key deleted here.
        prefs.Delete("GuideCollectSaveKey9");
    }
    EXPECT_EQ(w.world.Errors().size(), 0u);
}
