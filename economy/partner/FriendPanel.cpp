/*
 * Runs the partners' visits: chooses who is here, lets the player give leaves that fill her favour
 * bar, pays a reward for a full bar and counts down to the next arrival. The panel remembers the
 * partner by currentPartnerId and looks her row up in the shared table when a step needs it. A
 * gift runs from OnClickDialogue through the bar tween to OnGiftDone; a reward runs from
 * OnShowReward through RewardRoutine to PayLevelReward. A curLV of maxLv + 1 marks the last reward
 * as paid, and PayOwed catches up on what an earlier opening left unpaid.
 */
#include "economy/partner/FriendPanel.h"

#include <algorithm>
#include <chrono>

#include "character/SpineItem.h"
#include "economy/TaskPanel.h"
#include "economy/UiFind.h"
#include "economy/partner/PartnerProgress.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/media/Animator.h"
#include "engine/storage/SaveFile.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/time/Clock.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ads/ADS_Mediation.h"
#include "framework/ads/AdsInsert.h"
#include "framework/ads/AdsTypes.h"
#include "framework/events/EventCenter.h"
#include "framework/panels/GuideHandOver.h"
#include "framework/panels/PanelController.h"
#include "framework/panels/PanelTypes.h"
#include "framework/storage/Helper.h"
#include "framework/storage/LocalDataManager.h"
#include "framework/storage/VessaData.h"
#include "framework/tables/CommonData.h"
#include "framework/tables/LanguageManager.h"
#include "framework/tools/Tools.h"
#include "state/ConstClass.h"
#include "state/GameData.h"
#include "state/GameEnums.h"
#include "state/MakerCommonData.h"
#include "state/Registries.h"
#include "state/records/LocalDataManager.h"
#include "state/records/SavedRecords.h"
#include "state/start/RewardPtrs.h"

namespace tw = engine::tween;
using economy::Child;
using economy::ComponentAt;
using Bus = Zelt::EventCenter;

namespace {

constexpr const char* kPanel = "FriendPanel";
constexpr const char* kHandle = "UI/FavorAbility/Handle Slide Area/Handle";
constexpr int kRewardCaption = 10046;
constexpr int kCapsuleLabel = 10082;
constexpr int kIntroTitle = 10103;
constexpr int kFriendRoleNotSaved = 12301;

// Returned by reference, so what the panel writes to a row goes into the shared table itself and
// not into a copy.
auto& Live() { return MakerCommonData::Instance().PartnerTable; }

void SetText(engine::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}

void OpenByName(const std::string& name, engine::Args args) { economy::OpenByName(kPanel, name, std::move(args)); }

// A role record of the partner's look: her garments and her hair colour, no body colour.
LocalRoleData RoleOf(const PartnerTable& p) {
    LocalRoleData role;
    role.RoleDataIDList(p.dressId);
    role.HairColor = partner::HairColor(p.ID);
    return role;
}

// Relies on ids that run from 1 without gaps: in a table of six rows, the partner with ID 6 is the
// last.
bool LastPartner(const PartnerTable& p) { return p.ID == int(Live().size()); }

// The tutorial waits for its step at the first visitor's intro (its marker is on "NewPartnerView"). Her
// intro is stored as seen when it starts, so a run stopped during that step would never show it again and
// the tutorial could not go on: while it waits there, the intro comes again.
bool TutorialWaitsForIntro() {
    const Zelt::GuideHandOver& guide = Zelt::GuideHandOver::Current();
    // A guide with an isFinished hook answers for itself. Otherwise the saved flag decides, and a
    // save without that flag counts as unfinished.
    bool finished = guide.isFinished ? guide.isFinished() : engine::SaveFile::Default().GetBool("GuideIsFinished", false);
    return !finished && Zelt::VessaData::Instance().GetInt("GuideNextID", 1) == 19;
}

}  // namespace

// --- Panel ---

PartnerTable* FriendPanel::currentPartner() const {
    // Id 0 means that nobody is chosen. An id that the table lacks gives null as well, so callers
    // have to test the result.
    if (currentPartnerId == 0) return nullptr;
    auto it = Live().find(currentPartnerId);
    return it == Live().end() ? nullptr : &it->second;
}

engine::GameObject* FriendPanel::At(const std::string& path) const { return Child(kPanel, panelObject(), path); }

void FriendPanel::SetShown(const std::string& path, bool on) {
    if (auto* g = At(path)) g->SetActive(on);
}

void FriendPanel::OnInit() {
    path = "Panel/FriendPanel";
    panelOrder = Zelt::PanelOrder::Canvas;
    cacheType = Zelt::CacheType::RealTime;
    isLoading = true;
}

// Finds the widgets, connects the buttons and subscribes to the events. Each event added here has
// its counterpart in StopListening; a new one must be entered in both places.
void FriendPanel::Inited() {
    engine::GameObject* root = panelObject();
    auto bind = [&](const std::string& p, void (FriendPanel::*fn)()) {
        if (auto* b = ComponentAt<engine::Button>(kPanel, root, p)) b->onClick.AddListener(engine::Action<>(this, fn));
    };
    bind("UI/Close", &FriendPanel::OnClickClose);
    bind("UI/Dialogue", &FriendPanel::OnClickDialogue);
    bind("AcquaintanceView/mask", &FriendPanel::CloseAcquaintanceView);
    bind("UI/CapsuleButton", &FriendPanel::OnClickCapsuleButton);
    bar_ = ComponentAt<engine::Slider>(kPanel, root, "UI/FavorAbility");
    // Connected before any value is set, so that the handle follows the bar from the first
    // RefreshInfo on.
    if (auto* bar = bar_.get()) bar->onValueChanged.AddListener(engine::Action<float>(this, &FriendPanel::OnBarValueChanged));
    leafText_ = ComponentAt<engine::Text>(kPanel, root, "UI/FourClover/Text");
    lvText_ = ComponentAt<engine::Text>(kPanel, root, "UI/FavorAbility/Lv");
    nameText_ = ComponentAt<engine::Text>(kPanel, root, "UI/Dialogue/Character");
    messageText_ = ComponentAt<engine::Text>(kPanel, root, "UI/Dialogue/Message");
    costText_ = ComponentAt<engine::Text>(kPanel, root, "UI/Dialogue/Tips/Text");
    timeText_ = ComponentAt<engine::Text>(kPanel, root, "UI/Dialogue/nextTip/Time/Text");
    rewardClip_ = ComponentAt<engine::Animator>(kPanel, root, "UI/Reward");
    SetText(ComponentAt<engine::Text>(kPanel, root, "UI/CapsuleButton/Text"), GetText(kCapsuleLabel));
    Bus::AddListener(EventType::FriendPanelRefreshUI, Zelt::Bind(this, &FriendPanel::OnFriendPanelRefreshUI));
    Bus::AddListener(EventType::GuideHideNewFriendView, Zelt::Bind(this, &FriendPanel::OnGuideHideNewFriendView));
    Bus::AddListener(EventType::ShowReward, Zelt::Bind(this, &FriendPanel::OnShowReward));
    Bus::AddListener(EventType::GuideClickFriendDialog, Zelt::Bind(this, &FriendPanel::OnClickDialogue));
    listening_ = true;
}

void FriendPanel::OnShow(const engine::Args& para) {
    PanelBase::OnShow(para);
    // The order matters: the rows must be merged before a partner can be chosen, and the steps
    // after that all work on the chosen partner.
    LoadPartnerData();
    SelectCurrentPartner();
    ShowPartner();
    RefreshInfo();
    RefreshCost();
    ::EntryAdScene::Instance().EntruInsertAdScenario(::InsertScene::FriendPanelInsert);
    SetShown("UI", true);
}

void FriendPanel::OnShowed() {
    PanelBase::OnShowed();
    // Once the panel is drawn: the reward window of an owed reward must open above it.
    PayOwed();
}

void FriendPanel::RefreshCost() {
    PartnerTable* p = currentPartner();
    if (!p) return;
    // The price is kept in giftCost, which the tap checks and OnGiftDone charges. It has to be
    // refreshed when the partner or her level changes, or the label and the charge would belong to
    // the old state.
    giftCost = PartnerData::Instance().getCostNum(*p);
    SetText(costText_.get(), "-" + std::to_string(giftCost));
}

void FriendPanel::StopListening() {
    // Destroy and OnDestroy both come here; the flag makes the second call do nothing.
    if (!listening_) return;
    listening_ = false;
    Bus::RemoveListener(EventType::FriendPanelRefreshUI, Zelt::Bind(this, &FriendPanel::OnFriendPanelRefreshUI));
    Bus::RemoveListener(EventType::GuideHideNewFriendView, Zelt::Bind(this, &FriendPanel::OnGuideHideNewFriendView));
    Bus::RemoveListener(EventType::ShowReward, Zelt::Bind(this, &FriendPanel::OnShowReward));
    Bus::RemoveListener(EventType::GuideClickFriendDialog, Zelt::Bind(this, &FriendPanel::OnClickDialogue));
}

void FriendPanel::Destroy(Zelt::PanelBase* panel, const std::string& name) {
    engine::GameObject* root = panelObject();
    if (auto* b = ComponentAt<engine::Button>(kPanel, root, "UI/Close"))
        b->onClick.RemoveListener(engine::Action<>(this, &FriendPanel::OnClickClose));
    if (auto* b = ComponentAt<engine::Button>(kPanel, root, "UI/Dialogue"))
        b->onClick.RemoveListener(engine::Action<>(this, &FriendPanel::OnClickDialogue));
    dialogues.clear();
    StopListening();
    PanelBase::Destroy(panel, name);
}

void FriendPanel::OnDestroy() {
    StopListening();
    // The tweens work on widgets of this panel and some call back into it, so they are killed
    // before the base class takes the panel down.
    for (tw::Tween* t : {&barTween, &typingTween, static_cast<tw::Tween*>(&fullBarSequence),
                         static_cast<tw::Tween*>(&introSequence), static_cast<tw::Tween*>(&costPop),
                         static_cast<tw::Tween*>(&leafPulse)})
        t->Kill();
    partnerRole.reset();
    PanelBase::OnDestroy();
}

void FriendPanel::OnClickClose() {
    Close();
    OpenByName("MakerPanel", {0});
}

void FriendPanel::OnClickCapsuleButton() {
    MarkButtonClick(Zelt::MarkButtonType::GACHA);
    Close();
    OpenByName("GachaPanel", {});
}

// --- Visits ---

void FriendPanel::LoadPartnerData() { partner::LoadAndMerge(); }

// Chooses the partner to show and loads her lines. The first one in table order who is visiting
// and not yet a friend wins. Without such a partner the current one stays, and if there is none,
// the last friend in the table is taken.
void FriendPanel::SelectCurrentPartner() {
    auto& live = Live();
    bool anyVisiting = std::any_of(live.begin(), live.end(), [](const auto& e) { return e.second.isIterate; });
    // With no visit under way, as in a new game, the first row of the table starts one.
    if (!anyVisiting && !live.empty()) live.begin()->second.isIterate = true;
    PartnerTable* chosen = nullptr;
    PartnerTable* lastFriend = nullptr;
    for (auto& [id, r] : live) {
        if (r.isGet) lastFriend = &r;
        if (r.isIterate && !r.isGet) {
            chosen = &r;
            break;
        }
    }
    if (chosen) currentPartnerId = chosen->ID;
    else if (!currentPartner() && lastFriend) currentPartnerId = lastFriend->ID;
    PartnerTable* p = currentPartner();
    // Cleared before the early return, so the lines of an earlier partner never remain.
    dialogues.clear();
    if (!p) return;
    for (auto& [id, row] : MakerCommonData::Instance().DialogueTable)
        if (row.partnerId == p->ID) dialogues.push_back(row);
    // Row 0 is the greeting; OnClickDialogue answers gifts from the later rows.
    dialogueIndex = 0;
    TypeLine(dialogues.empty() ? std::string() : GetText(dialogues.front().dialogueId), greetingSeconds);
    // A full bar hides its handle. This is done directly because the bar's value does not change
    // here, and OnBarValueChanged reacts to changes.
    if (auto* bar = bar_.get(); bar && partner::LevelFull(bar->value()))
        if (auto* h = At(kHandle)) tw::DOScale(h->transform(), 0.0f, handleSeconds);
}

void FriendPanel::TypeLine(const std::string& text, float seconds) {
    // The running line is finished and dropped first, otherwise two tweens would write into the
    // same text.
    if (typingTween.IsActive()) {
        typingTween.Complete();
        typingTween.Kill();
    }
    engine::Text* message = messageText_.get();
    if (!message) return;
    message->SetText("");
    typingTween = tw::DOText(message, text, seconds, true).SetEase(tw::Ease::Linear);
}

void FriendPanel::ComputeCountdown() {
    PartnerTable* p = currentPartner();
    // Without a partner there is nothing to wait for, so the countdown is 0.
    countdown = p ? partner::SecondsUntil(p->newPartnerTime) : 0;
}

// Decides between the panel's states. While the countdown runs, the waiting state is shown. Once
// it is over, a befriended partner with a full last level gives way to the next one, or to the
// final state if everybody has come. In the remaining cases the partner is shown as present, with
// her intro if it is still due.
void FriendPanel::ShowPartner() {
    PartnerTable* p = currentPartner();
    if (!p) return;
    ComputeCountdown();
    // PayLevelReward leaves progress full after the last level and moves curLV to maxLv + 1, so
    // this holds both before and after that reward is paid.
    bool lastLevelFull = partner::LevelFull(p->progress) && p->curLV >= p->maxLv;
    if (lastLevelFull && countdown <= 0) {
        // The advance: only to a partner who is still to come, or the same one would come back for ever.
        bool someoneLeft = std::any_of(Live().begin(), Live().end(), [](const auto& e) { return !e.second.isGet; });
        if (someoneLeft && p->isGet) {
            // After the advance the choice is made anew and this method runs again for the
            // newcomer, since p still points to the partner who has left.
            PartnerData::Instance().getNewPartner();
            SelectCurrentPartner();
            ShowPartner();
            RefreshInfo();
            if (PartnerTable* now = currentPartner(); now && LastPartner(*now) && !now->newPartnerTime) {
                now->newPartnerTime = partner::StampIn(lastPartnerWaitSeconds);
                PartnerData::Instance().SavePartnerProgress();
            }
            // The inner call has already drawn the newcomer; going on would draw the old partner
            // over her.
            return;
        }
        if (!someoneLeft) {
            ShowFinalState();
            SetText(ComponentAt<engine::Text>(kPanel, panelObject(), "NewPartnerView/descP/Text"), GetText(p->introduceId));
            return;
        }
    }
    if (countdown <= 0) {
        ShowActiveState();
        LocalRoleData role = RoleOf(*p);
        if (partnerRole) {
            // An existing figure is undressed and reused for the partner now shown, so garments of
            // the one before her must go first.
            partnerRole->ClearAllSlot();
            const auto& garments = MakerCommonData::Instance().DressTableData;
            for (int id : role.RoleDataIDList()) {
                auto row = garments.find(id);
                // Garments of the body type are passed over when a figure is reused. An id without
                // a table row is still handed to WearOn.
                if (row != garments.end() && row->second.BigEquipTypeID == BigEquipType::Body) continue;
                partnerRole->WearOn(std::to_string(id));
            }
            if (auto* plate = ComponentAt<engine::CanvasGroup>(kPanel, panelObject(), "NewPartnerView/Eff/nameIcon"))
                Zelt::Helper::SetActive(plate, false);
            partnerRole->HairColorID(role.HairColor.value_or(""));
            partnerRole->BodyColorID(role.BodyColor.value_or(""));
            if (auto* g = partnerRole->_SkeletonGraphic.get()) {
                if (auto* holder = At("UI/PartnerParent")) g->gameObject()->SetParent(holder, false);
                g->transform()->SetLocalPosition({0, 0, 0});
                g->transform()->SetLocalScale({1, 1, 1});
                g->gameObject()->SetActive(true);
            }
        } else {
            // A partner already introduced is built straight into the main view, a new one into
            // the intro, from where CloseIntro moves her over.
            engine::GameObject* holder = At(p->isOld ? "UI/PartnerParent" : "NewPartnerView/Eff/PartnerParent");
            if (holder) partnerRole = LocalDataManager::Instance().CreateRoleInstance(role, holder);
            // A tap on her goes to what lies under her (the intro's end, the dialogue box).
            if (partnerRole)
                if (auto* g = partnerRole->_SkeletonGraphic.get()) g->SetRaycastTarget(false);
        }
        // On a first visit no garment is current yet, so the first of her list is taken;
        // RefreshInfo and PayLevelReward count on from there.
        if (p->curDressId == 0 && !p->dressId.empty()) {
            p->curDressId = p->dressId.front();
            dressIndex = 0;
        }
        if (!p->isOld || TutorialWaitsForIntro()) {
            SetShown("NewPartnerView", true);
            SetShown("UI", false);
            PlayNewPartnerIntro();
            if (partnerRole)
                if (auto* g = partnerRole->_SkeletonGraphic.get()) {
                    if (auto* holder = At("NewPartnerView/Eff/PartnerParent")) g->gameObject()->SetParent(holder, false);
                    g->transform()->SetLocalPosition({0, 0, 0});
                    g->transform()->SetLocalScale({1, 1, 1});
                }
            // Marked only after the test above, which needs the old value, and saved at once so
            // that the next opening goes to the main view.
            p->isOld = true;
            PartnerData::Instance().SavePartnerProgress();
        }
        // The greeting was chosen in SelectCurrentPartner, possibly before a figure existed. Its
        // face and motion can be applied only now.
        ApplyDialogueLook(dialogueIndex);
    } else {
        ShowWaitingState();
    }
    SetText(ComponentAt<engine::Text>(kPanel, panelObject(), "NewPartnerView/descP/Text"), GetText(p->introduceId));
}

// Switches the texts and tips for a partner who is present. It also turns off "nextTip", which
// stops the ticking in Update.
void FriendPanel::ShowActiveState() {
    for (const char* p : {"UI/Dialogue/Tips", "UI/Dialogue/Character", "UI/Dialogue/Message"}) SetShown(p, true);
    for (const char* p : {"UI/Dialogue/nextTip", "NewPartnerView", "UI/PartnerParent/icon"}) SetShown(p, false);
    if (auto* img = ComponentAt<engine::Image>(kPanel, panelObject(), "UI/Reward/Image")) img->SetMaterial(ShinyMaterial());
}

void FriendPanel::ShowWaitingState() {
    // Computed again because the stamp may be newer than the last countdown: OnGiftDone sets it,
    // and CloseAcquaintanceView comes here afterwards without passing through ShowPartner.
    ComputeCountdown();
    for (const char* p : {"UI/Dialogue/Tips", "UI/Dialogue/Character", "UI/Dialogue/Message"}) SetShown(p, false);
    if (auto* img = ComponentAt<engine::Image>(kPanel, panelObject(), "UI/Reward/Image")) img->SetMaterial(GrayMaterial());
    SetShown("UI/Dialogue/nextTip", true);
    SetShown("UI/PartnerParent/icon", true);
    SetText(timeText_.get(), partner::FormatCountdown(countdown));
    // Hides the holder's second child; a holder with fewer than two children is left as it is.
    if (auto* holder = At("UI/PartnerParent"); holder && holder->childCount() > 1) holder->GetChild(1)->SetActive(false);
}

void FriendPanel::ShowFinalState() {
    ShowActiveState();
    SetShown("UI/Dialogue/Tips", false);  // no more gifts: she is a friend and everyone has come
    PartnerTable* p = currentPartner();
    if (!p) return;
    // A panel opened directly in this state has no figure yet, so one is built in the main view.
    if (!partnerRole)
        if (auto* holder = At("UI/PartnerParent")) {
            partnerRole = LocalDataManager::Instance().CreateRoleInstance(RoleOf(*p), holder);
            if (auto* g = partnerRole ? partnerRole->_SkeletonGraphic.get() : nullptr) g->SetRaycastTarget(false);
        }
    // The waiting state or the end of the acquaintance view may have switched her off.
    if (partnerRole)
        if (auto* g = partnerRole->_SkeletonGraphic.get()) g->gameObject()->SetActive(true);
    ApplyDialogueLook(0);
}

void FriendPanel::Update() {
    engine::GameObject* tip = At("UI/Dialogue/nextTip");
    // The visible tip is the sign that the panel is waiting. With the tip or one of its parents
    // hidden, no time is counted.
    if (!tip || !tip->activeInHierarchy()) return;
    float now = engine::Time::time();
    // Limits the refresh to once per tickSeconds, however many frames are drawn in between.
    if (now - lastTick < tickSeconds) return;
    lastTick = now;
    RefreshArrivalTimer();
}

void FriendPanel::RefreshArrivalTimer() {
    ComputeCountdown();
    SetText(timeText_.get(), partner::FormatCountdown(countdown));
    // Up to here this is only the clock. What follows runs when the time is over, and it replaces
    // the waiting state, so it is not repeated at the next tick.
    if (countdown > 0) return;
    PartnerTable* p = currentPartner();
    bool someoneLeft = std::any_of(Live().begin(), Live().end(), [](const auto& e) { return !e.second.isGet; });
    // When the current partner is a friend and nobody is left to come, asking for another partner
    // would lead nowhere.
    if (p && p->isGet && !someoneLeft) {
        ShowFinalState();
        return;
    }
    PartnerData::Instance().getNewPartner();
    SelectCurrentPartner();
    ShowPartner();
    RefreshInfo();
    // The new partner brings her own price, which ShowPartner and RefreshInfo do not set.
    RefreshCost();
}

void FriendPanel::RefreshInfo() {
    PartnerTable* p = currentPartner();
    if (!p) return;
    // Levels count from 1; a row that has never been shown still holds 0.
    if (p->curLV == 0) p->curLV = 1;
    SetText(lvText_.get(), ConstClass::PartnerLevelString + std::to_string(p->curLV));
    // The index is derived from the saved garment id. With the list 11, 12, 13 and the current id
    // 12 it is 1; an id not in the list gives 0.
    auto at = std::find(p->dressId.begin(), p->dressId.end(), p->curDressId);
    dressIndex = at == p->dressId.end() ? 0 : int(at - p->dressId.begin());
    SetText(leafText_.get(), std::to_string(GameData::Instance().Leaf()));
    SetText(nameText_.get(), GetText(p->nameId));
    if (auto* bar = bar_.get()) bar->SetValue(p->progress);
}

void FriendPanel::ApplyDialogueLook(int row) {
    // Without lines or without a figure there is nothing to act out, so callers may pass row 0
    // unchecked.
    if (row < 0 || row >= int(dialogues.size()) || !partnerRole) return;
    const DialogueTable& d = dialogues[std::size_t(row)];
    // A face or motion id of 0 means that the line leaves that part of her look unchanged.
    if (d.faceId > 0) partnerRole->WearOn(std::to_string(d.faceId));
    if (d.animId > 0) {
        auto& motions = MakerCommonData::Instance().RoleAnimationTable;
        auto m = motions.find(d.animId);
        auto* g = partnerRole->_SkeletonGraphic.get();
        // Played once on track 0, without looping.
        if (m != motions.end() && g && g->animationState()) g->animationState()->SetAnimation(0, m->second.aminName, false);
    }
}

void FriendPanel::PlayNewPartnerIntro() {
    PartnerTable* p = currentPartner();
    engine::GameObject* root = panelObject();
    if (!p || !root) return;
    const std::string plate = "NewPartnerView/Eff/nameIcon/";
    // Both language variants of the plate get the same text; the switches below decide which one
    // is seen.
    SetText(ComponentAt<engine::Text>(kPanel, root, plate + "name"), GetText(p->nameId));
    SetText(ComponentAt<engine::Text>(kPanel, root, plate + "name_en"), GetText(p->nameId));
    SetText(ComponentAt<engine::Text>(kPanel, root, plate + "title"), GetText(kIntroTitle));
    SetText(ComponentAt<engine::Text>(kPanel, root, plate + "title_en"), GetText(kIntroTitle));
    bool chinese = economy::IsChinese(Zelt::LanguageManager::Instance().TargetLanguage);
    SetShown(plate + "name", chinese);
    SetShown(plate + "title", chinese);
    SetShown(plate + "name_en", !chinese);
    SetShown(plate + "title_en", !chinese);

    engine::GameObject* box = At("NewPartnerView/descP");
    engine::GameObject* eff = At("NewPartnerView/Eff");
    auto* nameIcon = ComponentAt<engine::CanvasGroup>(kPanel, root, "NewPartnerView/Eff/nameIcon");
    if (!box || !eff) return;
    engine::RectTransform* rect = box->transform();
    // Read before the box is moved to its start, because the slide's goal is derived from it: 0
    // here gives a goal of 110.
    float x0 = rect->anchoredPosition().x;
    // Worked out when no positive start is stored. A box 600 wide on a screen 1080 wide starts at
    // x = 300 + 540 = 840, and a y of 50 becomes 160.
    if (introStart.x <= 0 || introStart.y <= 0)
        introStart = {rect->sizeDelta().x * 0.5f + float(engine::Screen::width() / 2), rect->anchoredPosition().y + 110};
    rect->SetAnchoredPosition(introStart);
    eff->transform()->SetLocalScale({1, 1, 1});
    introSequence.Kill();
    introSequence = tw::NewSequence();
    // The steps follow one another: 2.0 s of growing, 0.1 s for the plate and 0.3 s for the box.
    // The tap that ends the intro is connected after that, at about 2.4 s, so the intro can't be
    // cut short by it.
    introSequence.Append(tw::DOScale(eff->transform(), 1.5f, 2.0f));
    if (nameIcon) introSequence.Append(tw::DOFade(nameIcon, 1.0f, 0.1f));
    introSequence.Append(tw::DOAnchorPos(rect, {x0 + 110, introStart.y}, 0.3f));
    engine::Ref<FriendPanel> self = this;
    introSequence.AppendCallback([self] {
        FriendPanel* panel = self.get();
        if (!panel) return;
        if (auto* b = ComponentAt<engine::Button>(kPanel, panel->panelObject(), "NewPartnerView/Eff/BG")) {
            // Removed before it is added, so an intro that plays again does not leave two
            // listeners on the background.
            b->onClick.RemoveListener(engine::Action<>(panel, &FriendPanel::CloseIntro));
            b->onClick.AddListener(engine::Action<>(panel, &FriendPanel::CloseIntro));
        }
    });
}

void FriendPanel::CloseIntro() {
    SetShown("NewPartnerView", false);
    SetShown("UI", true);
    if (partnerRole)
        if (auto* g = partnerRole->_SkeletonGraphic.get()) {
            // Back under the main view's holder, or she would vanish together with the intro view.
            if (auto* holder = At("UI/PartnerParent")) g->gameObject()->SetParent(holder, false);
            g->transform()->SetLocalPosition({0, 0, 0});
        }
    introSequence.Kill();
}

void FriendPanel::ShowAcquaintanceView() {
    // Borrows the one figure for this view by moving it under another holder;
    // CloseAcquaintanceView brings it back.
    if (partnerRole)
        if (auto* g = partnerRole->_SkeletonGraphic.get()) {
            if (auto* holder = At("AcquaintanceView/PartnerParent")) g->gameObject()->SetParent(holder, false);
            g->transform()->SetLocalPosition({0, 0, 0});
            g->transform()->SetLocalScale({1, 1, 1});
            g->gameObject()->SetActive(true);
        }
    ApplyDialogueLook(0);
    SetShown("AcquaintanceView", true);
    bool chinese = economy::IsChinese(Zelt::LanguageManager::Instance().TargetLanguage);
    SetShown("AcquaintanceView/title_cn", chinese);
    SetShown("AcquaintanceView/title_en", !chinese);
}

void FriendPanel::CloseAcquaintanceView() {
    SetShown("AcquaintanceView", false);
    if (partnerRole)
        if (auto* g = partnerRole->_SkeletonGraphic.get()) {
            if (auto* holder = At("UI/PartnerParent")) g->gameObject()->SetParent(holder, false);
            g->transform()->SetLocalPosition({0, 0, 0});
            g->transform()->SetLocalScale({1, 1, 1});
            // She has left by now: the waiting state shows the icon in her place until somebody
            // arrives.
            g->gameObject()->SetActive(false);
        }
    ShowWaitingState();
}

void FriendPanel::OnGuideHideNewFriendView() {
    // The guide's event uses the same way out as a tap on the mask, then makes sure that the main
    // view is visible.
    CloseAcquaintanceView();
    SetShown("UI", true);
}

std::string FriendPanel::GetHairColor(int id) { return partner::HairColor(id); }

double FriendPanel::GetUnixSeconds() { return double(engine::Time::WallClockSeconds()); }

std::string FriendPanel::GetText(int languageId) { return Zelt::Tools::GetLanguage(languageId); }

// --- Courting ---

bool FriendPanel::CanGive() {
    // False also covers a missing partner, which is why OnClickDialogue can use the pointer
    // without a test of its own.
    PartnerTable* p = currentPartner();
    if (!p) return false;
    Zelt::Tools::Log(" mCurPartnerData.curLV =" + std::to_string(p->curLV));
    // One above the maximum means that her last reward has been paid and no level is left to fill.
    if (p->curLV == p->maxLv + 1) return false;
    // A gift under way, a reward waiting to be paid or its animation each block the next gift.
    // Without this, several taps would start from the same progress.
    if (barTween.IsActive() || rewardRoutine.running()) return false;
    if (auto* clip = rewardClip_.get(); clip && clip->isPlaying()) return false;
    return true;
}

// Starts a gift but books nothing yet. Leaves and progress change in OnGiftDone, when the bar has
// reached its new value.
void FriendPanel::OnClickDialogue() {
    if (!CanGive()) return;
    PartnerTable* p = currentPartner();
    // Tested before isGet, so a player short of leaves gets the notice even where the gift would
    // not be taken.
    if (GameData::Instance().Leaf() < giftCost) {
        OpenByName("NoticeNormalPanel", {0});
        return;
    }
    if (p->isGet) return;
    engine::Slider* bar = bar_.get();
    if (!bar) return;
    int max = PartnerData::Instance().getMaxNum(*p);
    // The maximum is the divisor for the progress; 0 must not get through.
    if (max <= 0) {
        engine::Log::Error(std::string(kPanel) + ": partner " + std::to_string(p->ID) + " has no favour maximum");
        return;
    }
    engine::Ref<FriendPanel> self = this;
    // The goal is the progress that OnGiftDone will book: 0.3 with a cost of 20 and a maximum of
    // 100 moves the bar to 0.5.
    barTween = tw::DOValue(bar, p->progress + float(giftCost) / float(max), tweenSeconds, false).OnComplete([self, max] {
        if (FriendPanel* panel = self.get()) panel->OnGiftDone(max);
    });
    int count = int(dialogues.size());
    // With the greeting alone there is no answer to give, and her line stays as it is. With two
    // rows the answer is row 1 without a draw.
    if (count >= 2) {
        dialogueIndex = count == 2 ? 1 : engine::Random::Range(1, count - 1);
        TypeLine(GetText(dialogues[std::size_t(dialogueIndex)].dialogueId), tweenSeconds);
        ApplyDialogueLook(dialogueIndex);
    }
}

void FriendPanel::OnGiftDone(int max) {
    PartnerTable* p = currentPartner();
    if (!p) return;
    auto& game = GameData::Instance();
    // Charged before PlayCostPop, whose delayed text step reads the leaf count from the game data.
    game.Leaf(game.Leaf() - giftCost);
    game.TotalUsedCloverCount(game.TotalUsedCloverCount() + giftCost);
    // May pass 1: 0.9 with a cost of 20 and a maximum of 100 gives 1.1. PayLevelReward carries the
    // surplus into the next level.
    p->progress += float(giftCost) / float(max);
    Zelt::Tools::Log("最大点击数：" + std::to_string(max));
    bool full = partner::LevelFull(p->progress);
    if (full) {
        PlayFullBarEffect();
        if (auto* clip = rewardClip_.get()) clip->Play();
    }
    PlayCostPop();
    if (p->curLV >= p->maxLv && full && !p->isGet) {
        // Her last level: she becomes a friend in this one step. isGet and the owed reward (curLV still at
        // maxLv) are saved together with the stamp, so neither a second gift nor a later opening can
        // write a second role file or stamp the countdown again.
        p->isGet = true;
        // Only the role file can fail here. The debt is noted and PayOwed tries again, while the
        // friendship itself stands.
        p->friendRoleOwed = !SavePartnerAsRole(*p);
        // The last partner gets a fixed wait; for the others the function below is called on the
        // spot and reads the wait from the global table.
        p->newPartnerTime = partner::StampIn(LastPartner(*p) ? lastPartnerWaitSeconds : [] {
            auto& globals = Zelt::CommonData::Instance().GlobalTable;
            auto it = globals.find("nextPartnerArrivesIn");
            try {
                if (it != globals.end()) return std::int64_t(std::stoll(it->second.param1));
            } catch (const std::exception&) {
            }
            engine::Log::Error(std::string(kPanel) + ": no usable global \"nextPartnerArrivesIn\"");
            // A wait of 0 puts the stamp at the present moment, so the next partner can come
            // without delay.
            return std::int64_t(0);
        }());
    }
    // CanGive refuses gifts while this tween is active, so it is released as soon as the gift is
    // booked.
    barTween.Kill();
    barTween = {};
    // One save at the end covers the gift, the level and the friendship together.
    PartnerData::Instance().SavePartnerProgress();
}

void FriendPanel::OnShowReward() {
    PartnerTable* p = currentPartner();
    // A second event during the delay, or one after the last reward, must not pay again.
    if (!p || p->curLV == p->maxLv + 1 || rewardRoutine.running()) return;
    rewardRoutine = StartRoutine(RewardRoutine());
}

engine::Routine FriendPanel::RewardRoutine() {
    co_await engine::Seconds(rewardDelay);
    // Looked up after the wait, because the current partner may have changed during it.
    PartnerTable* p = currentPartner();
    if (!p) co_return;
    PayLevelReward(*p);
    // The handle is dropped first: StopFullBarEffect stops a routine that still runs, and that
    // would be this one.
    rewardRoutine = {};
    StopFullBarEffect();
}

// Pays the reward of the level just filled and moves the partner on by one level. PayOwed also
// calls it for partners who are not on screen, so steps that touch the current partner's widgets
// compare the ids first.
void FriendPanel::PayLevelReward(PartnerTable& p) {
    bool last = p.curLV >= p.maxLv && partner::LevelFull(p.progress);
    if (last) p.isGet = true;
    auto queue = std::make_shared<QueueRewardPanelPtr>();
    bool dress = false;
    // Levels count from 1 and the list from 0: level 3 takes entry 2, and both 0 and 1 take entry
    // 0. A level beyond the list grants no garments.
    int index = std::max(1, p.curLV) - 1;
    auto& common = MakerCommonData::Instance();
    if (index < int(p.rewardId.size())) {
        const std::string& list = p.rewardId[std::size_t(index)];
        std::size_t start = 0;
        // An entry holds garment ids parted by '#'. For "12#34" the first round reads "12" and
        // sets start to 3; the second finds no '#', reads "34" and sets start to 6, past the
        // length of 5, which ends the loop. An empty entry gives one empty part, which is logged
        // and skipped.
        while (start <= list.size()) {
            std::size_t hash = list.find('#', start);
            std::string part = list.substr(start, hash == std::string::npos ? std::string::npos : hash - start);
            // Moved on before the number is parsed, because a bad part jumps to the next round and
            // would otherwise be read for ever.
            start = hash == std::string::npos ? list.size() + 1 : hash + 1;
            int id = 0;
            try {
                id = std::stoi(part);
            } catch (const std::exception&) {
                engine::Log::Error(std::string(kPanel) + ": reward \"" + part + "\" of partner " + std::to_string(p.ID) + " is not a garment id");
                continue;
            }
            // The garment is granted here; the window opened later only shows it.
            GameData::Instance().SetDressItem(id);
            auto reward = std::make_shared<RewardPanelPtr>();
            reward->Des = GetText(kRewardCaption);
            reward->show = common.GetThumbByID(id);
            queue->ptrs.push_back(reward);
            auto row = common.DressTableData.find(id);
            if (row != common.DressTableData.end() && row->second.BigEquipTypeID == BigEquipType::Dress) dress = true;
        }
    }
    if (dress) AdsInsert::Instance().PlayDirectInsert(nullptr, Zelt::AdName(InsertScene::FriendPanelInsert));
    if (last) {
        engine::Ref<FriendPanel> self = this;
        int id = p.ID;
        // Given its exact type before it goes into the arguments, as these are read back by type
        // and a bare lambda would have a type of its own.
        RewardQueueClosed closed = [self, id](const std::string& text) {
            FriendPanel* panel = self.get();
            // The window may close after the panel has gone or has moved on to somebody else; the
            // acquaintance view belongs to this partner only.
            if (panel && panel->currentPartnerId == id) panel->OnFinalRewardsClosed(text);
        };
        OpenByName("QueueRewardPanel", {queue, closed});
    } else {
        OpenByName("QueueRewardPanel", {queue});
    }
    if (p.curLV < p.maxLv) {
        // Keeps what was given beyond a full bar: 1.1 becomes 0.1. After the last level the bar
        // stays full, which ShowPartner uses to recognise a finished partner.
        p.progress = std::max(0.0f, p.progress - 1.0f);
        if (auto* bar = bar_.get(); bar && currentPartnerId == p.ID) bar->SetValue(std::max(0.0f, bar->value() - 1.0f));
    }
    // With a maximum of 5, level 4 becomes 5 and 5 becomes 6, the mark for paid. PayOwed and
    // CanGive both rely on it.
    p.curLV = std::clamp(p.curLV + 1, 1, p.maxLv + 1);
    if (currentPartnerId == p.ID) RefreshCost();
    if (!p.dressId.empty() && currentPartnerId == p.ID) {
        dressIndex += 1;
        // Each level moves to the next garment of her list, and the last one stays once the list
        // is used up.
        p.curDressId = p.dressId[std::size_t(std::clamp(dressIndex, 0, int(p.dressId.size()) - 1))];
    }
    // Saved after the level has moved, so the next opening does not pay the same reward again.
    PartnerData::Instance().SavePartnerProgress();
    RefreshInfo();
}

void FriendPanel::PayOwed() {
    for (auto& [id, p] : Live()) {
        if (p.friendRoleOwed) {
            // The debt ends only with a successful write; another failure keeps it for the next
            // opening.
            p.friendRoleOwed = !SavePartnerAsRole(p);
            PartnerData::Instance().SavePartnerProgress();
        }
        // The last level's rewards of a partner befriended in an opening that closed before they were paid.
        if (p.isGet && p.curLV >= 1 && p.curLV <= p.maxLv) PayLevelReward(p);
    }
}

void FriendPanel::OnFinalRewardsClosed(const std::string&) { ShowAcquaintanceView(); }

bool FriendPanel::SavePartnerAsRole(const PartnerTable& p) {
    LocalRoleData role = RoleOf(p);
    role.isFirend = true;
    role.NickName = GetText(p.nameId);
    role.Des = GetText(p.introduceId);
    auto& game = GameData::Instance();
    // The counter gives the number and moves on only after a successful write. At 7 the role is
    // saved as 7 and the counter becomes 8; after a failure it is still 7, and the next try uses
    // that number.
    role.SaveID = game.BodySaveDataNum();
    if (!Zelt::LocalDataManager::Instance().SaveData(role, "BodySave/BodySave")) {
        engine::Log::Error(std::string(kPanel) + ": the friend role of partner " + std::to_string(p.ID) +
                           " could not be written; it is tried again at the next opening");
        Zelt::Tools::ShowToast(GetText(kFriendRoleNotSaved));
        return false;
    }
    game.BodySaveDataNum(role.SaveID + 1);
    game.isCreateRoleGirdItem = true;
    return true;
}

void FriendPanel::OnBarValueChanged(float value) {
    auto* h = At(kHandle);
    if (!h) return;
    // The handle is hidden near both ends of the bar: 0.03 and 0.98 give scale 0, while 0.5 gives
    // full size.
    float to = (value <= 0.05f || value >= 0.971f) ? 0.0f : 1.0f;
    tw::DOScale(h->transform(), to, handleSeconds);
}

void FriendPanel::PlayFullBarEffect() {
    engine::GameObject* effect = At("UI/FavorAbility/MaxLvEffect");
    auto* flash = ComponentAt<engine::Image>(kPanel, panelObject(), "UI/FavorAbility/MaxLvEffect/FlashBackground");
    engine::GameObject* heart = At("UI/FavorAbility/LoveHeart");
    if (!effect || !flash || !heart) return;
    // Switched off and made opaque again, because an earlier run may have left it visible or half
    // faded.
    effect->SetActive(false);
    flash->SetColor(engine::Color::white());
    fullBarSequence.Kill();
    fullBarSequence = tw::NewSequence();
    engine::Ref<engine::GameObject> effectRef = effect;
    // The effect appears after 1.2 s: a pause of 0.7 s and three heartbeats of 0.2, 0.2 and 0.1 s,
    // the last of which returns the heart to its normal size.
    fullBarSequence.AppendInterval(0.7f)
        .Append(tw::DOScale(heart->transform(), 1.2f, 0.2f).SetEase(tw::Ease::Flash))
        .Append(tw::DOScale(heart->transform(), 0.8f, 0.2f).SetEase(tw::Ease::Flash))
        .Append(tw::DOScale(heart->transform(), 1.0f, 0.1f))
        .AppendCallback([effectRef] {
            if (auto* e = effectRef.get()) e->SetActive(true);
        })
        .Append(tw::DOFade(flash, 0.0f, flashSeconds))
        .Append(tw::DOFade(flash, 1.0f, flashSeconds));
}

void FriendPanel::StopFullBarEffect() {
    if (fullBarSequence.IsActive()) {
        // Completed rather than just killed, so the heart does not stay at a size between two
        // beats.
        fullBarSequence.Complete();
        fullBarSequence.Kill();
    }
    fullBarSequence = {};
    // Hidden after the sequence is finished, since one of its steps switches this effect on.
    SetShown("UI/FavorAbility/MaxLvEffect", false);
    if (rewardRoutine.running()) StopRoutine(rewardRoutine);
    rewardRoutine = {};
}

void FriendPanel::PlayCostPop() {
    PulseLeafCount();
    engine::Text* label = costText_.get();
    if (!label) return;
    engine::RectTransform* rect = label->gameObject()->transform();
    // The last pop left the label raised, enlarged and transparent, so place, size and opacity are
    // set anew before each one.
    rect->SetLocalPosition({57, 0, 0});
    rect->SetLocalScale({0.6f, 0.6f, 0.6f});
    engine::Color c = label->color();
    c.a = 1;
    label->SetColor(c);
    costPop.Kill();
    costPop = tw::NewSequence();
    // Rise and growth run together. The fade is placed at 0.5 s of the sequence, whatever
    // popSeconds is.
    costPop.Append(tw::DOLocalMoveY(rect, 130, popSeconds))
        .Join(tw::DOScale(rect, 1.8f, popSeconds))
        .Insert(0.5f, tw::DOFade(label, 0.0f, popSeconds));
}

void FriendPanel::PulseLeafCount() {
    engine::Text* text = leafText_.get();
    if (!text) return;
    engine::RectTransform* rect = text->gameObject()->transform();
    leafPulse.Kill();
    leafPulse = tw::NewSequence();
    engine::Ref<engine::Text> ref = text;
    // The number changes half a second after the gift, and the count is read at that moment, so it
    // shows the state after the charge.
    leafPulse.AppendInterval(0.5f).AppendCallback([ref] {
        if (auto* t = ref.get()) t->SetText(std::to_string(GameData::Instance().Leaf()));
    });
    // Six steps of 0.2 s that end on 1.0, so the text is back at its normal size after 1.2 s.
    for (float s : {0.9f, 1.0f, 0.9f, 1.0f, 0.9f, 1.0f}) leafPulse.Append(tw::DOScale(rect, s, 0.2f).SetEase(tw::Ease::Flash));
    leafPulse.AppendCallback([] { engine::Log::Info("销毁"); });
}
