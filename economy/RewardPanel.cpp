/*
 * Shows one reward in a window and reports back when it closes. OnShow reads the record, fills the
 * views and starts the stars; ShowRewardOkBtn reveals the OK button; OnOk runs the record's
 * callback and asks for the close. OnClosing then stops the animations, and Destroy sends the
 * follow-up events and rechecks tasks. Star cycles restart themselves from the end of their own
 * fade, so they run until StopStars kills them. The title, star, pulse and glow helpers take their
 * objects as arguments, which lets the queue window use them too.
 */
#include "economy/RewardPanel.h"

#include "economy/UiFind.h"
#include "engine/assets/Sprite.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Random.h"
#include "engine/media/Animator.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/loader/LoaderManager.h"
#include "framework/panels/PanelController.h"
#include "framework/tables/LanguageCodes.h"
#include "framework/tables/LanguageManager.h"
#include "framework/tools/Tools.h"
#include "state/GameData.h"
#include "state/TaskData.h"

using engine::Random;
using engine::Vector3;
namespace tw = engine::tween;

namespace economy {
// Takes the language as a plain number, and any of the three Chinese codes selects the Chinese
// title art.
bool IsChinese(int code) {
    using Zelt::SystemLanguage;
    return code == int(SystemLanguage::Chinese) || code == int(SystemLanguage::ChineseSimplified) ||
           code == int(SystemLanguage::ChineseTraditional);
}
}  // namespace economy

namespace {

constexpr const char* kOwner = "RewardPanel";
constexpr const char* kStarGroup = "alertEff";

// Every star image of a group ("Ani/BG/star1"): one per child.
template <class Fn>
void ForEachStar(engine::GameObject* bg, const char* group, Fn&& fn) {
    // A missing background or group simply yields no stars, and children without an Image are
    // passed over.
    engine::GameObject* g = bg ? bg->Find(group) : nullptr;
    if (!g) return;
    for (engine::GameObject* child : g->children())
        if (auto* img = child->GetComponent<engine::Image>()) fn(img);
}

void StopStarTweens(engine::Image* star) {
    // Two targets carry tweens: the transform moves, scales and turns, while the image fades.
    // Killing only one would leave the other running into the next cycle.
    tw::Kill(star->transform());
    tw::Kill(star);
}

// A side star's place: right between 250 and 350, or left between -350 and -200, at any height.
void PlaceAtASide(engine::RectTransform* rect) {
    // Either way x stays at least 200 from the centre, which keeps these stars off the middle of
    // the card.
    bool right = Random::Range(0, 2) == 0;
    int x = right ? Random::Range(250, 350) : Random::Range(-350, -200);
    int y = Random::Range(-450, 450);
    rect->SetLocalPosition({float(x), float(y), 0});
}

// The fade that ends every star cycle; `next` starts the following one.
void FadeThen(engine::Image* star, std::function<void(engine::Image*)> next) {
    // The fade may end after the star is gone, so it holds a Ref and checks it before starting the
    // next cycle.
    engine::Ref<engine::Image> ref = star;
    // With a wait of 0.5 to 1.0 s and a fade of 0.25 to 0.5 s, a cycle lasts between 0.75 and 1.5
    // s.
    float delay = Random::Range(0.5f, 1.0f);
    tw::DOFade(star, 0, Random::Range(0.25f, 0.5f)).SetDelay(delay).SetEase(tw::Ease::Linear).OnComplete([ref, next] {
        if (engine::Image* s = ref.get()) next(s);
    });
}

}  // namespace

void RewardPanel::OnInit() {
    path = "Windows/RewardPanel";
    panelOrder = Zelt::PanelOrder::Canvas;
    cacheType = Zelt::CacheType::RealTime;
}

void RewardPanel::Inited() {
    engine::GameObject* root = panelObject();
    show = economy::ComponentAt<engine::Image>(kOwner, root, "Ani/BG/itemBg/show");
    descBg = economy::ComponentAt<engine::Image>(kOwner, root, "Ani/BG/DesBg");
    num = economy::ComponentAt<engine::Text>(kOwner, root, "Ani/BG/NumText");
    Des = economy::ComponentAt<engine::Text>(kOwner, root, "Ani/BG/DesBg/Des");
    glow = economy::ComponentAt<engine::Image>(kOwner, root, "Ani/BG/ef");
    if (auto* g = economy::Child(kOwner, root, "Ani/BG/animEffect")) animEffect = g->transform();
    if (auto* g = economy::Child(kOwner, root, "Ani/BG/itemBg")) itemFrame = g->transform();
    clip = economy::ComponentAt<engine::Animator>(kOwner, root, "Ani");
    bg_ = economy::Child(kOwner, root, "Ani/BG");
    ok_ = economy::Child(kOwner, root, "Ani/BG/OK");
    if (auto* ok = economy::ComponentAt<engine::Button>(kOwner, root, "Ani/BG/OK"))
        ok->onClick.AddListener(engine::Action<>(this, &RewardPanel::OnOk));
    // OK starts out hidden and waits for ShowRewardOkBtn.
    if (auto* ok = ok_.get()) ok->SetActive(false);
    SetTitle(kOwner, root);
    Zelt::EventCenter::AddListener(EventType::ShowRewardOkBtn, Zelt::Bind(this, &RewardPanel::ShowOkButton));
    // Keeps the registration and its removal paired: Destroy and OnDestroy both test it, and
    // whichever runs first clears it.
    listening_ = true;
}

// Works on whatever root it is given, with `owner` passed to the lookups. It switches on one of
// the two title pictures and leaves the other as the template has it.
void RewardPanel::SetTitle(const char* owner, engine::GameObject* root) {
    if (auto* t = economy::ComponentAt<engine::Text>(owner, root, "Ani/BG/title/Text")) t->SetText(Zelt::Tools::GetLanguage(kTitleTextId));
    bool chinese = economy::IsChinese(Zelt::LanguageManager::Instance().TargetLanguage);
    if (auto* art = economy::Child(owner, root, chinese ? "Ani/BG/title/cn" : "Ani/BG/title/en")) art->SetActive(true);
}

// Accepts the record as a shared_ptr or by value, the latter copied into a new one. The second
// argument, if present, is the listener to call once the window is destroyed.
void RewardPanel::OnShow(const engine::Args& para) {
    PanelBase::OnShow(para);
    std::shared_ptr<RewardPanelPtr> record;
    if (!para.empty()) {
        if (auto* p = std::any_cast<std::shared_ptr<RewardPanelPtr>>(&para[0])) record = *p;
        else if (auto* v = std::any_cast<RewardPanelPtr>(&para[0])) record = std::make_shared<RewardPanelPtr>(*v);
    }
    if (!record) {
        // Every caller passes a record; without one the window has nothing to show, but OK still closes it.
        engine::Log::Error("RewardPanel: opened without a RewardPanelPtr");
        // An empty record stands in, so the code below needs no null checks.
        record = std::make_shared<RewardPanelPtr>();
    }
    if (auto* a = clip.get()) a->Play();
    if (auto* picture = show.get()) {
        picture->SetSprite(record->show);
        // The native size has to be set before the frame reads it: a 200 by 120 picture gets a
        // frame of 200 and 120 plus kFrameMargin on each axis.
        picture->SetNativeSize();
        if (auto* frame = itemFrame.get()) {
            engine::Vector2 size = picture->transform()->sizeDelta();
            frame->SetSizeDelta({size.x + kFrameMargin, size.y + kFrameMargin});
        }
    }
    // These are copied to fields because the record is local to this call while Destroy needs them
    // after the close.
    unlockRoleAnimOnClose = record->isShowRoleAnim;
    roleAnimID = record->roleAnimID;
    fromSignIn = record->isCallBySignPanel;
    if (auto* b = descBg.get()) b->SetEnabled(record->showDesBg);
    if (auto* d = Des.get()) d->SetText(record->Des);
    if (record->callBack) okCallback = record->callBack;
    // A count of 3 reads "X3"; a count of 1 or less doesn't touch the text.
    if (record->num > 1) {
        if (auto* n = num.get()) {
            n->gameObject()->SetActive(true);
            n->SetText("X" + std::to_string(record->num));
        }
    }
    // Cleared first, so a listener from an earlier opening can't be called for this one.
    closeListener = nullptr;
    if (para.size() > 1)
        if (auto* l = std::any_cast<RewardQueueClosed>(&para[1])) closeListener = *l;
    // The sprites and the active state of "star3" are set before the stars begin to move.
    SetStarSprites(record->isRoleAnim);
    StartStars(bg_.get(), record->isRoleAnim);
}

// Picks the art for an ordinary reward or a role animation: "circle1", "star1-1" and "star1-2", or
// "circle2", "star2-1" and "star2-2". Without a loader the template's sprites stay, but "star3"
// has already been switched.
void RewardPanel::SetStarSprites(bool isRoleAnim) {
    engine::GameObject* bg = bg_.get();
    if (!bg) return;
    if (auto* rare = bg->Find("star3")) rare->SetActive(isRoleAnim);
    Zelt::ILoader* loader = Zelt::LoaderManager::Instance().loader.get();
    if (!loader) return;
    auto sprite = [&](const char* name) { return loader->GetGroupAssetsFromAB<engine::Sprite>(kStarGroup, name); };
    if (auto* g = glow.get()) g->SetSprite(sprite(isRoleAnim ? "circle2" : "circle1"));
    // Each sprite is loaded once and shared by every star of its group.
    auto burst = sprite(isRoleAnim ? "star2-1" : "star1-1");
    auto side = sprite(isRoleAnim ? "star2-2" : "star1-2");
    ForEachStar(bg, "star1", [&](engine::Image* s) { s->SetSprite(burst); });
    ForEachStar(bg, "star2", [&](engine::Image* s) { s->SetSprite(side); });
}

// The two glows exclude each other: turning one on turns the other off.
void RewardPanel::SwitchGlow(bool glowOn) {
    if (auto* g = glow.get()) g->gameObject()->SetActive(glowOn);
    if (auto* e = animEffect.get()) e->gameObject()->SetActive(!glowOn);
}

// Starts one endless cycle per star. Only the opening burst uses 1.25; the following ones use 1,
// so the window opens with a wider spray.
void RewardPanel::StartStars(engine::GameObject* bg, bool isRoleAnim) {
    ForEachStar(bg, "star1", [](engine::Image* s) { BurstStar(s, 1.25f); });
    ForEachStar(bg, "star2", [](engine::Image* s) { TwinkleStar(s, 1); });
    if (isRoleAnim) ForEachStar(bg, "star3", [](engine::Image* s) { TwinkleRareStar(s); });
}

// Ends the loops by killing the fades, whose completion would start the next cycle. The first two
// groups are also scaled to zero so they vanish at once; the third keeps its scale.
void RewardPanel::StopStars(engine::GameObject* bg) {
    ForEachStar(bg, "star1", [](engine::Image* s) {
        StopStarTweens(s);
        s->transform()->SetLocalScale({0, 0, 0});
    });
    ForEachStar(bg, "star2", [](engine::Image* s) {
        s->transform()->SetLocalScale({0, 0, 0});
        StopStarTweens(s);
    });
    ForEachStar(bg, "star3", [](engine::Image* s) { StopStarTweens(s); });
}

// Throws a star from near the centre outwards. `f` stretches both distance and size: at 1.25 the
// final scale lies between 0.5 and 0.875, at 1 between 0.4 and 0.7.
void RewardPanel::BurstStar(engine::Image* star, float f) {
    engine::RectTransform* rect = star->transform();
    // The move can last up to 2 s while a cycle may end after 0.75 s, so an unfinished move from
    // the last cycle must be killed before the star is placed again.
    StopStarTweens(star);
    rect->SetLocalPosition({float(Random::Range(-120, 120)), float(Random::Range(-120, 120)), 0});
    float s = Random::Range(0.0f, 0.25f);
    rect->SetLocalScale({s, s, s});
    rect->SetLocalRotation(float(Random::Range(0, 180)));
    // The last cycle faded the star to zero alpha; without this reset it would fly unseen from the
    // second cycle on.
    star->SetColor(engine::Color::white());
    float x = float(Random::Range(-450, 450)) * f;
    float y = float(Random::Range(-450, 450)) * f;
    tw::DOLocalMove(rect, {x, y, 0}, Random::Range(0.75f, 2.0f)).SetEase(tw::Ease::OutCirc);
    float r = Random::Range(0.4f, 0.7f);
    tw::DOScale(rect, r * f, Random::Range(0.3f, 0.6f)).SetEase(tw::Ease::OutCirc);
    // The target may be up to 1080 degrees, three full turns. FastBeyond360 lets the star really
    // spin that far, where the default mode would take the short way round.
    tw::DOLocalRotate(rect, float(Random::Range(360, 1080)), Random::Range(0.3f, 0.6f), tw::RotateMode::FastBeyond360)
        .SetEase(tw::Ease::OutCirc);
    FadeThen(star, [](engine::Image* s) { BurstStar(s, 1); });
}

// A side star pops up in place: it grows from nothing to between 0.7 and 1.0 times `f`, fades, and
// reappears elsewhere.
void RewardPanel::TwinkleStar(engine::Image* star, float f) {
    engine::RectTransform* rect = star->transform();
    StopStarTweens(star);
    PlaceAtASide(rect);
    rect->SetLocalScale({0, 0, 1});
    rect->SetLocalRotation(float(Random::Range(0, 180)));
    star->SetColor(engine::Color::white());
    float r = Random::Range(0.7f, 1.0f);
    tw::DOScale(rect, r * f, Random::Range(0.3f, 0.6f)).SetEase(tw::Ease::OutCirc);
    FadeThen(star, [](engine::Image* s) { TwinkleStar(s, 1); });
}

// The first cycle keeps the template's scale, rotation and colour and only places and fades the
// star. From the second on it is an ordinary twinkling star.
void RewardPanel::TwinkleRareStar(engine::Image* star) {
    PlaceAtASide(star->transform());
    FadeThen(star, [](engine::Image* s) { TwinkleStar(s, 1); });
}

// One pass waits 0.5 s, shrinks to 0.9 in 0.2 s and grows back in 0.2 s, 0.9 s in all. Yoyo plays
// every second pass backwards, so two pulses follow each other and then two waits join into a 1 s
// rest. It never ends by itself: the caller must keep the sequence and kill it.
engine::tween::Sequence RewardPanel::MakeOkPulse(engine::RectTransform* ok) {
    tw::Sequence s = tw::NewSequence();
    s.AppendInterval(0.5f)
        .Append(tw::DOScale(ok, 0.9f, 0.2f).SetEase(tw::Ease::Flash))
        .Append(tw::DOScale(ok, 1.0f, 0.2f).SetEase(tw::Ease::Flash));
    s.SetLoops(-1, tw::LoopType::Yoyo);
    return s;
}

void RewardPanel::ShowOkButton() {
    engine::GameObject* ok = ok_.get();
    if (!ok) return;
    ok->SetActive(true);
    // One pulse at a time: an earlier one would otherwise loop on with nothing left to stop it.
    okPulse.Kill();
    okPulse = MakeOkPulse(ok->transform());
}

// Turns by one degree per call, so the speed follows the frame rate: at 60 frames a second a full
// turn takes 6 s. Hidden or missing objects are skipped.
void RewardPanel::SpinGlows(engine::GameObject* glowObject, engine::GameObject* effectObject) {
    for (engine::GameObject* g : {glowObject, effectObject})
        if (g && g->activeInHierarchy()) g->transform()->SetLocalRotation(g->transform()->localRotation() - 1);
}

void RewardPanel::Update() {
    SpinGlows(glow ? glow->gameObject() : nullptr, animEffect ? animEffect->gameObject() : nullptr);
}

void RewardPanel::OnOk() {
    if (okCallback) {
        // The callback is moved out and the field emptied before it runs, so it can't run twice,
        // and one set during the call isn't lost.
        auto callback = std::move(okCallback);
        okCallback = nullptr;
        callback();
    }
    // The close comes after the callback, so the window is still open while the callback runs.
    Zelt::PanelController::Instance().Close("RewardPanel");
}

void RewardPanel::OnClosing() {
    PanelBase::OnClosing();
    okPulse.Kill();
    StopStars(bg_.get());
}

// Runs the consequences of a close in order: the role animation unlock, the sign-in notice, the
// opener's listener, then the task checks. They wait until here so that whatever they open doesn't
// meet this window still on screen.
void RewardPanel::Destroy(Zelt::PanelBase* panel, const std::string& name) {
    PanelBase::Destroy(panel, name);
    if (unlockRoleAnimOnClose) Zelt::EventCenter::Broadcast(EventType::UnlockRoleAnim, roleAnimID);
    if (fromSignIn) Zelt::EventCenter::Broadcast(EventType::ShowNoticePartnerPanel);
    if (closeListener) {
        // Emptied before the call, so a listener that leads to this window being opened again
        // can't have its new listener wiped afterwards.
        auto listener = std::move(closeListener);
        closeListener = nullptr;
        listener("name");
    }
    if (listening_) {
        Zelt::EventCenter::RemoveListener(EventType::ShowRewardOkBtn, Zelt::Bind(this, &RewardPanel::ShowOkButton));
        listening_ = false;
    }
    auto& tasks = TaskData::Instance();
    tasks.checkDressTask();
    tasks.checkADSTask();
    GameData::Instance().SetTaskState(8, true, true, nullptr);
}

void RewardPanel::OnDestroy() {
    // Freed without a close (the scene went away): nothing of the close runs, but the bus lets go of us.
    if (listening_) {
        Zelt::EventCenter::RemoveListener(EventType::ShowRewardOkBtn, Zelt::Bind(this, &RewardPanel::ShowOkButton));
        listening_ = false;
    }
    okPulse.Kill();
    PanelBase::OnDestroy();
}
