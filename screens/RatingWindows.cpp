/*
 * Runs three windows around rating the game. AppraisePanel shows an animated picture and a row of
 * stars, and sends high choices to the store. RatePanel does the same with numbered buttons, then
 * waits for the app to come back and, after a long enough absence, opens RateAwardWindow, which
 * grants garments as it initialises. The animations restart themselves from their completion
 * callbacks, so each callback holds a Ref and checks it before going on, and the closing code
 * kills the tweens it keeps track of.
 */
#include "screens/RatingWindows.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "framework/events/EventCenter.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/panels/PanelController.h"
#include "framework/panels/PanelTypes.h"
#include "framework/tools/Tools.h"
#include "screens/ScreenUi.h"
#include "character/DressData.h"
#include "character/dress/DressItem.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"

namespace {
// The names label lookups of child objects; kRate and kAward are also the names under which the
// controller closes those windows.
constexpr const char* kAppraise = "AppraisePanel";
constexpr const char* kRate = "RatePanel";
constexpr const char* kAward = "RateAwardWindow";

// A missing child gives null, so callers store an empty Ref and the animation code skips that
// part.
engine::RectTransform* RectAt(const char* screen, engine::GameObject* root, const char* path) {
    engine::GameObject* g = screens::Child(screen, root, path);
    return g ? g->transform() : nullptr;
}

// The active images below `path` (the object itself not included).
std::vector<engine::Ref<engine::Image>> ImagesUnder(const char* screen, engine::GameObject* root, const char* path) {
    std::vector<engine::Ref<engine::Image>> out;
    if (engine::GameObject* g = screens::Child(screen, root, path))
        for (auto* image : g->GetComponentsInChildren<engine::Image>(false))
            if (image->gameObject() != g) out.emplace_back(image);
    return out;
}

std::vector<engine::Ref<engine::RectTransform>> ChildrenOf(const char* screen, engine::GameObject* root,
                                                           const char* path) {
    std::vector<engine::Ref<engine::RectTransform>> out;
    if (engine::GameObject* g = screens::Child(screen, root, path))
        for (auto* c : g->children()) out.emplace_back(c->transform());
    return out;
}

// Up to seven distinct indices among the first n - 1 images, in draw order (the last image never twinkles).
std::vector<int> DrawIndices(int n) {
    std::vector<int> picks;
    for (int i = 0; i < AppraisePanel::kDrawsPerRound; ++i) {
        // The upper bound is exclusive, and a repeated draw is dropped, not drawn again. With n =
        // 5 the draws fall in 0 to 3, so at most four indices come back. n must be at least 2,
        // which both callers check.
        int k = engine::Random::Range(0, n - 1);
        if (std::find(picks.begin(), picks.end(), k) == picks.end()) picks.push_back(k);
    }
    return picks;
}

// The boxes' float and the stars' pop, shared by RatePanel and RateAwardWindow.
void FloatBoxOf(std::vector<engine::Ref<engine::RectTransform>>& boxes, int i) {
    // Starts an endless up and down motion for one box. An index out of range or a destroyed box
    // is ignored.
    if (i < 0 || i >= int(boxes.size())) return;
    engine::RectTransform* box = boxes[std::size_t(i)].get();
    if (!box) return;
    float rise = engine::Random::Range(10.0f, 20.0f);
    float seconds = engine::Random::Range(1.0f, 1.5f);
    // The target is relative to the present height: a box at 100 with a rise of 15 swings between
    // 100 and 115. The -1 repeats it without end, so it runs until it is killed or its box goes.
    engine::tween::DOAnchorPosY(box, box->anchoredPosition().y + rise, seconds)
        .SetLoops(-1, engine::tween::LoopType::Yoyo);
}

template <class Panel>
void PopStarOf(Panel* panel, std::vector<engine::Ref<engine::RectTransform>>& stars, int i) {
    // One pop places the star at a random spot and grows it from nothing; completion calls the
    // panel's PopStar with the same index, which gives the next pop a new place, size and timing.
    if (i < 0 || i >= int(stars.size())) return;
    engine::RectTransform* star = stars[std::size_t(i)].get();
    if (!star) return;
    // An earlier tween on this star must end first, or two would drive its scale at once.
    engine::tween::Kill(star);
    star->SetLocalScale({0, 0, 0});
    star->SetAnchoredPosition({float(engine::Random::Range(-500, 500)), float(engine::Random::Range(-500, 500))});
    float size = engine::Random::Range(1.0f, 1.25f);
    float seconds = engine::Random::Range(0.25f, 0.5f);
    float delay = engine::Random::Range(0.0f, 0.25f);
    // The tween dies with the star; the window is checked again before the next pop.
    engine::Ref<Panel> self = panel;
    engine::tween::DOScale(star, size, seconds).SetDelay(delay).OnComplete([self, i] {
        if (Panel* p = self.get()) p->PopStar(i);
    });
}

// Entries whose object is already destroyed are skipped, so this can run on a partly torn down
// window.
void KillAll(std::vector<engine::Ref<engine::RectTransform>>& rects) {
    for (auto& r : rects)
        if (auto* t = r.get()) engine::tween::Kill(t);
}
}  // namespace

// --- AppraisePanel ---

void AppraisePanel::OnInit() { path = "Windows/AppraisePanel"; }

// Looks up the parts and fills the lists that the animations started in OnShow depend on.
void AppraisePanel::Inited() {
    using namespace screens;
    engine::GameObject* root = panelObject();
    right = RectAt(kAppraise, root, "Right");
    skirt = RectAt(kAppraise, root, "Right/Skirt");
    face = RectAt(kAppraise, root, "Right/Face");
    crown = RectAt(kAppraise, root, "Right/Crown");
    hairBack = RectAt(kAppraise, root, "Right/Hair_Back");
    hairFront = RectAt(kAppraise, root, "Right/Hair_Front");
    stocking = RectAt(kAppraise, root, "Right/Stocking");
    shoes = RectAt(kAppraise, root, "Right/Shoes");
    SetLanguageText(kAppraise, root, "Left/DesText", 10153);
    desText = ComponentAt<engine::Text>(kAppraise, root, "Left/DesText");
    starButtons.clear();
    starFills.clear();
    engine::Ref<AppraisePanel> self = this;
    if (engine::GameObject* stars = Child(kAppraise, root, "Left/Stars")) {
        for (engine::GameObject* star : stars->children()) {
            auto* button = star->GetComponent<engine::Button>();
            // Children without a button are left out of both lists. ChooseStar compares a sibling
            // index with positions in starFills, so the two agree only while the star buttons come
            // first among the children.
            if (!button) continue;
            starButtons.emplace_back(button);
            engine::Ref<engine::GameObject> starObject = star;
            // Both the panel and the star are captured as Refs, and the routine is started on the
            // panel so that its wait is bound to the panel's life.
            button->onClick.AddListener([self, starObject] {
                if (AppraisePanel* p = self.get()) p->StartRoutine(p->ChooseStar(starObject));
            });
            engine::GameObject* fill = star->childCount() > 0 ? star->GetChild(0) : nullptr;
            // A star without a fill image still adds an empty entry, which keeps starFills aligned
            // with starButtons.
            starFills.emplace_back(fill ? fill->GetComponent<engine::Image>() : nullptr);
        }
    }
    // Shows the initial rating: with litStars at 2, fills 0 and 1 are active and the rest are
    // hidden.
    for (std::size_t i = 0; i < starFills.size(); ++i)
        if (auto* f = starFills[i].get()) f->gameObject()->SetActive(int(i) < litStars);
    twinkleImages = ImagesUnder(kAppraise, root, "Right/Stars");
    meteorImages = ImagesUnder(kAppraise, root, "Right/Meteoies");
}

// Starts three independent animations: the twinkle and the meteors loop by drawing a new round
// each time, and the parts bob one by one.
void AppraisePanel::OnShow(const engine::Args& para) {
    PanelBase::OnShow(para);
    StartTwinkle();
    StartRoutine(Bobbing());
    StartMeteors();
}

void AppraisePanel::StartTwinkle() {
    int n = int(twinkleImages.size());
    // With fewer than two images there is nothing to draw from (the last image never twinkles).
    if (n < 2) return;
    // The steps are appended, so the drawn images take turns: one fades out, pauses and fades back
    // in before the next begins. Each ends at full opacity, ready for the next round.
    engine::tween::Sequence s = engine::tween::NewSequence();
    for (int k : DrawIndices(n)) {
        engine::Image* image = twinkleImages[std::size_t(k)].get();
        if (!image) continue;
        s.Append(engine::tween::DOFade(image, 0, kStepSeconds))
            .AppendInterval(kPauseSeconds)
            .Append(engine::tween::DOFade(image, 1, kStepSeconds));
    }
    engine::Ref<AppraisePanel> self = this;
    s.SetTarget(this).OnComplete([self] {
        if (AppraisePanel* p = self.get()) {
            // The finished handle is dropped before the next round stores its own, so OnClosed
            // kills the sequence that is actually running.
            p->twinkleSequence = {};
            p->StartTwinkle();
        }
    });
    twinkleSequence = s;
}

// Works like StartTwinkle, with its own images and handle, but shrinks each meteor to nothing and
// back to full scale instead of fading it.
void AppraisePanel::StartMeteors() {
    int n = int(meteorImages.size());
    if (n < 2) return;
    engine::tween::Sequence s = engine::tween::NewSequence();
    for (int k : DrawIndices(n)) {
        engine::Image* image = meteorImages[std::size_t(k)].get();
        if (!image) continue;
        engine::RectTransform* rect = image->transform();
        s.Append(engine::tween::DOScale(rect, 0, kStepSeconds))
            .AppendInterval(kPauseSeconds)
            .Append(engine::tween::DOScale(rect, 1, kStepSeconds));
    }
    engine::Ref<AppraisePanel> self = this;
    s.SetTarget(this).OnComplete([self] {
        if (AppraisePanel* p = self.get()) {
            p->meteorSequence = {};
            p->StartMeteors();
        }
    });
    meteorSequence = s;
}

// Starts the parts one after another, kPauseSeconds apart, so that they move out of step. The
// routine ends after the last start, and the motion then continues through BobPart.
engine::Routine AppraisePanel::Bobbing() {
    engine::Ref<AppraisePanel> self = this;
    std::vector<engine::Ref<engine::RectTransform>> parts{skirt, face, crown, hairBack, stocking, shoes, hairFront};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Checked again on each pass because the panel may have been destroyed during the wait.
        AppraisePanel* p = self.get();
        if (!p) co_return;
        if (engine::RectTransform* part = parts[i].get()) {
            // The resting height is read just before the part's first move, so each part swings
            // from its own position.
            float y = part->localPosition().y;
            p->BobPart(part, y, y + kBobHeight);
        }
        if (i + 1 < parts.size()) co_await engine::Seconds(kPauseSeconds);
    }
}

// Moves the part to toY, then calls itself with the two heights swapped. From 50 to 60, the next
// call goes from 60 to 50, and so on. The chain ends once the panel or the part is gone, since a
// dead Ref arrives here as null.
void AppraisePanel::BobPart(engine::RectTransform* part, float fromY, float toY) {
    if (!part) return;
    engine::Ref<AppraisePanel> self = this;
    engine::Ref<engine::RectTransform> ref = part;
    engine::tween::DOLocalMoveY(part, toY, kBobSeconds).OnComplete([self, ref, fromY, toY] {
        if (AppraisePanel* p = self.get()) p->BobPart(ref.get(), toY, fromY);
    });
}

engine::Routine AppraisePanel::ChooseStar(engine::Ref<engine::GameObject> star) {
    // Only the first tap counts: `chosen` is set before the wait below, so further taps during
    // that second end here.
    if (chosen || !star) co_return;
    chosen = true;
    chosenIndex = star->GetSiblingIndex();
    for (std::size_t i = 0; i < starFills.size(); ++i)
        if (auto* f = starFills[i].get()) f->gameObject()->SetActive(int(i) <= chosenIndex);
    // chosenIndex counts from 0, so the fourth star (index 3) lights fills 0 to 3 and opens the
    // store, while the third (index 2) lights 0 to 2 and shows a toast.
    if (chosenIndex >= 3) {
        MakerCommonData::Instance().ExitGameID = kExitId;
        Zelt::Tools::OpenAppStore();
    } else {
        Zelt::Tools::ShowToast(Zelt::Tools::GetLanguage(10154));
        MakerCommonData::Instance().isPlayFriendAni = true;
    }
    // The routine belongs to this window, so it ends with it.
    co_await engine::Seconds(1.0f);
    Close();
}

// The sequences are killed before the lists are emptied, so no completion callback starts another
// round on a closed window.
void AppraisePanel::OnClosed() {
    twinkleSequence.Kill();
    meteorSequence.Kill();
    twinkleSequence = {};
    meteorSequence = {};
    starButtons.clear();
    starFills.clear();
    twinkleImages.clear();
    meteorImages.clear();
    PanelBase::OnClosed();
}

// --- RatePanel ---

void RatePanel::OnInit() {
    panelOrder = Zelt::PanelOrder::CanvasTips;
    path = "Prefabs/RatePanel";
}

void RatePanel::Inited() {
    engine::GameObject* root = panelObject();
    if (auto* google = screens::Child(kRate, root, "Google")) google->SetActive(true);
    engine::Ref<RatePanel> self = this;
    // Buttons are numbered from 1, and n is captured by value so that each handler keeps its own
    // rating after the loop ends.
    for (int n = 1; n <= 5; ++n)
        screens::OnClick(kRate, root, "Google/Grid/" + std::to_string(n), [self, n] {
            if (RatePanel* p = self.get()) p->OnRate(n);
        });
    floatBoxes = ChildrenOf(kRate, root, "Google/box");
    for (int i = 0; i < int(floatBoxes.size()); ++i) FloatBox(i);
    popStars = ChildrenOf(kRate, root, "Google/star");
    for (int i = 0; i < int(popStars.size()); ++i) PopStar(i);
    // Listens for the app's return from the moment the window is built. listening_ records the
    // registration so that it is undone once, by whichever of OnClosed and OnDestroy comes first.
    Zelt::EventCenter::AddListener(Zelt::FrameEventType::OnAppBack, Zelt::Bind(this, &RatePanel::OnAppBack));
    listening_ = true;
}

void RatePanel::OnClosed() {
    PanelBase::OnClosed();
    if (listening_)
        Zelt::EventCenter::RemoveListener(Zelt::FrameEventType::OnAppBack, Zelt::Bind(this, &RatePanel::OnAppBack));
    listening_ = false;
}

// Covers a window destroyed without being closed; after a normal close listening_ is already false
// and only the base call remains.
void RatePanel::OnDestroy() {
    if (listening_)
        Zelt::EventCenter::RemoveListener(Zelt::FrameEventType::OnAppBack, Zelt::Bind(this, &RatePanel::OnAppBack));
    listening_ = false;
    PanelBase::OnDestroy();
}

void RatePanel::OnRate(int stars) {
    engine::GameObject* root = panelObject();
    for (int i = 1; i <= stars; ++i)
        if (auto* fill = screens::ComponentAt<engine::Image>(kRate, root, "Google/Grid/" + std::to_string(i) + "/Image"))
            fill->SetEnabled(true);
    // From four stars up, the window stays open and waits for OnAppBack. With three or fewer the
    // flag is untouched and RateLater closes the window.
    if (stars >= 4) awaitingReturn = true;
    Zelt::GameLanuch* launcher = Zelt::GameLanuch::_instance.get();
    if (!launcher) {
        engine::Log::Error("RatePanel: no launcher to run the rating on");
        return;
    }
    // The routine runs on the launcher and not on this window, so it continues if the window
    // closes during the delay. For that reason it gets a Ref and not a plain pointer.
    launcher->StartRoutine(RateLater(this, stars));
}

engine::Routine RatePanel::RateLater(engine::Ref<RatePanel> panel, int stars) {
    co_await engine::Seconds(kRateDelay);
    // The window may be gone by now (closed on the return from the store); then nothing is left to do.
    RatePanel* p = panel.get();
    if (!p) co_return;
    // A rating of 3 closes the window here; a rating of 4 opens the store and leaves closing to
    // OnAppBack.
    if (stars < 4) p->CloseAndStop();
    else Zelt::Tools::OpenAppStore();
}

void RatePanel::OnAppBack(float secondsAway) {
    // Returns to the app that do not follow a rating of four or more are ignored. Clearing the
    // flag first lets each such rating be answered only once.
    if (!awaitingReturn) return;
    awaitingReturn = false;
    CloseAndStop();
    // The absence must be strictly longer than kGiftAfterSeconds; a shorter visit closes the
    // rating window without a reward. After the close only the argument and this limit are needed,
    // no list or flag of the closed window.
    if (secondsAway > kGiftAfterSeconds) Zelt::PanelController::Instance().Open<RateAwardWindow>({});
}

void RatePanel::CloseAndStop() {
    // Stopped first: closing destroys the window, and the lists with it.
    KillAll(floatBoxes);
    KillAll(popStars);
    Zelt::PanelController::Instance().Close(kRate);
}

// These forwards give the shared helpers a member to call: PopStarOf's callback goes through the
// panel's PopStar, so it works for both windows that have one.
void RatePanel::FloatBox(int index) { FloatBoxOf(floatBoxes, index); }
void RatePanel::PopStar(int index) { PopStarOf(this, popStars, index); }

// --- RateAwardWindow ---

void RateAwardWindow::OnInit() {
    panelOrder = Zelt::PanelOrder::CanvasTips;
    path = "Prefabs/RateAwardWindow";
    auto& common = MakerCommonData::Instance();
    Zelt::PanelBase* dress = Zelt::PanelController::Instance().Get("DressPanel");
    // A wardrobe the controller merely keeps cached does not count as open, so its buttons are
    // left alone.
    bool wardrobeOpen = dress && !dress->isCaching;
    auto& buttons = DressData::Instance().DressAllGridItem;
    // The garments are granted during initialisation, before the window is built, so the reward
    // does not depend on the player tapping anything.
    for (int id : ParseGlobalIntList("PraiseReward", common.GlobalValue("PraiseReward"))) {
        GameData::Instance().SetDressItem(id);
        // The open wardrobe shows the garment unlocked at once.
        if (!wardrobeOpen) continue;
        // An id without a grid button, or with an empty entry, is still granted above; only the
        // visual update is skipped.
        if (auto it = buttons.find(id); it != buttons.end() && it->second) it->second->SetState(unlockType::unLock);
    }
}

// Unlike RatePanel, its boxes and stars lie directly under the root, and a tap on the mask closes
// the window.
void RateAwardWindow::Inited() {
    engine::GameObject* root = panelObject();
    floatBoxes = ChildrenOf(kAward, root, "box");
    for (int i = 0; i < int(floatBoxes.size()); ++i) FloatBox(i);
    popStars = ChildrenOf(kAward, root, "star");
    for (int i = 0; i < int(popStars.size()); ++i) PopStar(i);
    screens::OnClick(kAward, root, "mask", [] { Zelt::PanelController::Instance().Close(kAward); });
}

void RateAwardWindow::OnClosed() {
    PanelBase::OnClosed();
    // The boxes' tweens repeat without end and the stars restart themselves, so both lists have to
    // be stopped when the window closes.
    KillAll(floatBoxes);
    KillAll(popStars);
}

void RateAwardWindow::FloatBox(int index) { FloatBoxOf(floatBoxes, index); }
void RateAwardWindow::PopStar(int index) { PopStarOf(this, popStars, index); }
