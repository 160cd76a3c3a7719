/*
 * Runs the sound, tap, button, text and particle feedback components in a headless world, where
 * time moves only through explicit steps and input comes from simulated taps. Most tests build a
 * small object tree, add the component, step or tap, and then read back the scale, colour, text or
 * playing state. The event bus, stored settings and singletons connect the objects, so several
 * tests also check that listeners go away with their owner. The start-up test instead puts the
 * launcher on the canvas root and checks what its handlers have loaded and built.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/media/AudioSource.h"
#include "engine/media/EventMethods.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "framework/feedback/CommonObject.h"
#include "framework/feedback/InterfaceComponents.h"
#include "framework/fwsupport/FrameworkWorld.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/tools/Tools.h"

using namespace Zelt;

namespace {

class FeedbackTest : public fwtest::FrameworkWorld {
protected:
    // The pointer is dereferenced unchecked. That holds because the base fixture's constructor
    // installs the null device before a test body runs.
    engine::NullAudioDevice& audio() { return *engine::AudioDevice::Null(); }
};

TEST_F(FeedbackTest, EffectSourcesArePooledAndReusedInOrder) {
    AudioCtr* ctr = fwtest::CreateSound();
    ASSERT_TRUE(ctr->HasClip("click") && ctr->HasClip("gacha") && ctr->HasClip("gachaRare") && ctr->HasClip("bounce"));
    engine::AudioSource* a = ctr->PlayAudioEffect("gachaRare");
    engine::AudioSource* b = ctr->PlayAudioEffect("click");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b) << "the first source still plays";
    EXPECT_EQ(ctr->poolSize(), 2u);
    world.StepSeconds(0.2f);  // the click has ended, the rare chime has not
    EXPECT_EQ(ctr->PlayAudioEffect("bounce"), b);
    // After 1.2 seconds in total both sources are idle. The next request must therefore choose,
    // and it takes a, which was added first, although b was used last.
    world.StepSeconds(1.0f);
    EXPECT_EQ(ctr->PlayAudioEffect("gacha"), a) << "the first idle source in the order they were added";
    EXPECT_EQ(ctr->poolSize(), 2u);
    EXPECT_FALSE(ctr->PlayAudioEffect("nonesuch"));
    EXPECT_EQ(audio().StartCount("gacha"), 1);
}

TEST_F(FeedbackTest, WithSoundOffNothingPlaysAndNoSourceIsMade) {
    AudioCtr* ctr = fwtest::CreateSound();
    // The switch is turned off after the player exists, so the refusal below shows that the stored
    // value is read when a sound is requested.
    VessaData::Instance().SetBool(AudioCtr::kSoundStateKey, false);
    EXPECT_FALSE(ctr->PlayAudioEffect("click"));
    EXPECT_EQ(ctr->poolSize(), 0u);
    EXPECT_EQ(audio().StartCount("click"), 0);
}

TEST_F(FeedbackTest, MusicFollowsTheSoundSwitch) {
    CreateFeedbackObjects();
    ASSERT_TRUE(CommonObject::_instance);
    engine::AudioSource* bg = CommonObject::_instance->bg.get();
    ASSERT_TRUE(bg && bg->clip());
    EXPECT_TRUE(bg->isPlaying()) << "sound is on by default";
    EXPECT_TRUE(bg->loop());
    EventCenter::Broadcast(::EventType::OnSoundStateChange, false);
    EXPECT_FALSE(bg->isPlaying());
    EventCenter::Broadcast(::EventType::OnSoundStateChange, true);
    EXPECT_TRUE(bg->isPlaying());
    // Destroy takes effect during the following step, so the listener count is read only after it.
    // A listener left behind would have the bus call into a destroyed object.
    engine::Destroy(CommonObject::_instance->gameObject());
    world.Step();
    EXPECT_EQ(EventCenter::ListenerCount(::EventType::OnSoundStateChange), 0u);
}

TEST_F(FeedbackTest, ButtonBouncesAndAlwaysComesBackToOne) {
    auto* go = engine::GameObject::Create("Btn", Find("CanvasRoot/Canvas"));
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    go->AddComponent<ButtonScale>();
    world.Step();
    world.Tap("CanvasRoot/Canvas/Btn");
    world.StepSeconds(0.05f);
    float mid = go->transform()->localScale().x;
    EXPECT_GT(mid, 1.0f);
    // The second tap lands while the scale is above 1. A bounce that took the current scale as its
    // resting size would settle too large, which the check for exactly 1 below rules out.
    world.Tap("CanvasRoot/Canvas/Btn");  // again, from where it is
    EXPECT_GT(go->transform()->localScale().x, 1.0f);
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
    world.Tap("CanvasRoot/Canvas/Btn");
    engine::Destroy(go);
    world.StepSeconds(0.3f);  // the bounce dies with the button
}

TEST_F(FeedbackTest, UnderLineGivesAtLeastOneUnderscore) {
    auto* root = engine::GameObject::Create("Link", Find("CanvasRoot/Canvas"));
    auto* url = engine::GameObject::Create("URL", root)->AddComponent<engine::Text>();
    // A lone full stop is narrow enough that its width may hold no whole underscore, yet the
    // result must still be one.
    url->SetText(".");
    auto* under = engine::GameObject::Create("Under", root)->AddComponent<engine::Text>();
    auto* line = engine::GameObject::Create("Line", root);
    auto* u = root->AddComponent<UnderLine>();
    u->URL = url->gameObject();
    u->URL_UderLine = under->gameObject();
    u->Line_Image = line;
    // Argument 0 fills the second text with underscores, while argument 1 below stretches the line
    // image to the link's preferred width.
    u->LayoutUnderline(0);
    EXPECT_EQ(under->text(), "_");
    url->SetText("a much longer link text");
    u->LayoutUnderline(1);
    EXPECT_FLOAT_EQ(line->transform()->sizeDelta().x, url->preferredWidth());
}

TEST_F(FeedbackTest, ParticlesOfTheSubtreeStopCatchingTouches) {
    auto* root = engine::GameObject::Create("Fx", Find("CanvasRoot/Canvas"));
    // The root is inactive while the tree is built, so activating it is what starts the
    // component's work, with the particle child already in place. The flag is cleared without a
    // step.
    root->SetActive(false);
    auto* ps = engine::GameObject::Create("Sparks", root)->AddComponent<engine::ParticleSystem>();
    ps->SetRaycastTarget(true);
    root->AddComponent<ChangeAllParticlesToUIParticle>();
    root->SetActive(true);
    EXPECT_FALSE(ps->raycastTarget());
}

TEST_F(FeedbackTest, AnimationEventsRelayToTheBus) {
    int ok = 0, reward = 0;
    EventCenter::AddListener(::EventType::ShowRewardOkBtn, Action<>::Keyed(this, "ok", [&] { ++ok; }));
    EventCenter::AddListener(::EventType::ShowReward, Action<>::Keyed(this, "reward", [&] { ++reward; }));
    auto* go = engine::GameObject::Create("Anim");
    go->AddComponent<AniEvent>();
    engine::AnimationEvent e;
    e.functionName = "ShowRewardOKBtn";
    EXPECT_TRUE(engine::InvokeEventMethod(*go, e));
    // Method names and bus events need not match: ShowRewardByFriend arrives as ShowReward, just
    // as ShowRewardOKBtn above arrives as ShowRewardOkBtn.
    e.functionName = "ShowRewardByFriend";
    EXPECT_TRUE(engine::InvokeEventMethod(*go, e));
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(reward, 1);
}

// Start-up through the launcher: the framework's handlers run in their slots.
TEST_F(FeedbackTest, StartUpLoadsTablesAndTextsAndParksTheTapEffect) {
    Find("CanvasRoot")->AddComponent<GameLanuch>();
    world.Step(3);
    EXPECT_EQ(CommonData::Instance().LanguageTable.size(), 43u);
    EXPECT_FALSE(CommonData::Instance().GlobalTable.empty());
    EXPECT_EQ(Tools::GetLanguage(10043), "Yes");
    engine::GameObject* fx = ClickEffect::Instance().clickPtc.get();
    ASSERT_TRUE(fx);
    EXPECT_EQ(fx->parent(), Find("CanvasRoot/CanvasTips"));
    // The parked x coordinate is the screen's height, not its width.
    EXPECT_FLOAT_EQ(fx->transform()->position().x, float(engine::Screen::height()));
    EXPECT_TRUE(fx->Find("img_1") && fx->Find("img_2"));
    EXPECT_GE(fx->childCount(), 3);
    // Its press listener does nothing: a tap leaves it parked.
    world.TapAt({400, 400});
    EXPECT_FLOAT_EQ(fx->transform()->position().x, float(engine::Screen::height()));
    // Release has to take the press listener off the bus. The count of zero also shows that
    // nothing else in the booted framework listens for presses.
    ClickEffect::Instance().OnRelease();
    EXPECT_EQ(EventCenter::ListenerCount(FrameEventType::OnMouseClickDown), 0u);
}

TEST_F(FeedbackTest, TheTapEffectPlaysAtThePointerAndFades) {
    CreateFeedbackObjects();
    CommonObject* common = CommonObject::_instance.get();
    world.TapAt({500, 300});  // nothing built: nothing happens
    // The effect's images exist only after this call, which is why the tap before it has nothing
    // to show and the ring is fetched after it.
    common->InsClickPtc(Find("CanvasRoot/CanvasTips"));
    engine::Image* ring = common->tapEffect().firstImage.get();
    ASSERT_TRUE(ring);
    world.Press({600, 400});
    EXPECT_NEAR(common->tapEffect().effectRoot->transform()->position().x, 600, 1);
    EXPECT_NEAR(ring->color().a, 0.5f, 1e-4);
    world.Release({600, 400});
    // By 1.3 seconds after the release the ring has faded from alpha 0.5 to 0, and the sparks must
    // have gone with it.
    world.StepSeconds(1.3f);
    EXPECT_NEAR(ring->color().a, 0.0f, 1e-4);
    for (auto& spark : common->tapEffect().sparkImages) EXPECT_NEAR(spark->color().a, 0.0f, 1e-4);
}

TEST_F(FeedbackTest, InputFieldWithATouchKeyboardIsSelectedAgainOnEveryTap) {
    auto* go = engine::GameObject::Create("Name", Find("CanvasRoot/Canvas"));
    go->transform()->SetSizeDelta({400, 80});
    go->AddComponent<engine::Image>();
    auto* label = engine::GameObject::Create("Text", go)->AddComponent<engine::Text>();
    auto* field = go->AddComponent<X2InputField>();
    field->SetTextComponent(label);
    field->SetText("Anna");
    world.Step();
    // The flag is static and would leak into later tests, so it is on only for the two taps and is
    // reset before the checks. The second tap hits a field that is already selected, the case
    // where selection could be lost.
    X2InputField::touchScreenKeyboardSupported = true;
    world.Tap("CanvasRoot/Canvas/Name");
    world.Tap("CanvasRoot/Canvas/Name");
    X2InputField::touchScreenKeyboardSupported = false;
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), go);
}

}  // namespace
