/*
 * Runs the gift window as a two-tap sequence driven by routines and the event centre. Showing it
 * dresses a role in the reward garments and starts the stars; after a wait the package animation
 * is frozen and the tap area enabled. The first tap rewires the same button to the second handler
 * and broadcasts an event this window itself listens to, which resumes the animation and later
 * enables the button again. The second tap hands out the ids parsed at show time, so rewardIds
 * must stay filled until then.
 */
#include "tutorial/windows/GuideRewardPanel.h"

#include <algorithm>
#include <charconv>

#include "character/SpineItem.h"
#include "economy/RewardPanel.h"
#include "economy/UiFind.h"
#include "engine/core/Log.h"
#include "engine/media/Animator.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/tables/LanguageManager.h"
#include "framework/tools/Tools.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"
#include "state/records/LocalDataManager.h"
#include "state/records/SavedRecords.h"
#include "tutorial/windows/GuideWindows.h"

namespace {
constexpr const char* kOwner = "GuideRewardPanel";
}

void GuideRewardPanel::OnInit() {
    path = "Windows/GuideRewardPanel";
    panelOrder = Zelt::PanelOrder::CanvasWindows;
    isLoading = false;
}

void GuideRewardPanel::Inited() {
    engine::GameObject* root = panelObject();
    using economy::Child;
    using economy::ComponentAt;
    SpineParent = Child(kOwner, root, "SpineParent");
    titleEn = Child(kOwner, root, "Ani/BG/title/en");
    titleCn = Child(kOwner, root, "Ani/BG/title/cn");
    ef = ComponentAt<engine::Image>(kOwner, root, "Ani/BG/ef");
    animEffect = ComponentAt<engine::Image>(kOwner, root, "Ani/BG/animEffect");
    tapText = ComponentAt<engine::Text>(kOwner, root, "Ani/tapText");
    mask = ComponentAt<engine::Button>(kOwner, root, "mask");
    package = ComponentAt<engine::Animator>(kOwner, root, "Ani/Package");
    // The button stays off until ShowPromptAndTapArea runs, so a tap during the entrance cannot
    // start the opening early.
    if (auto* m = mask.get()) m->SetInteractable(false);
    if (auto* t = tapText.get()) t->SetText(Zelt::Tools::GetLanguage(kTapTextId));
    bool chinese = economy::IsChinese(Zelt::LanguageManager::Instance().TargetLanguage);
    if (auto* t = (chinese ? titleCn : titleEn).get()) t->SetActive(true);
    if (auto* m = mask.get()) m->onClick.AddListener(engine::Action<>(this, &GuideRewardPanel::OnFirstTap));
    Zelt::EventCenter::AddListener(EventType::GuideContinueRewardAnim, Zelt::Bind(this, &GuideRewardPanel::OnContinueRewardAnim));
    // Lets both teardown paths, Destroy and OnDestroy, call StopListening while the listener is
    // removed once.
    listening_ = true;
}

std::vector<int> GuideRewardPanel::ParseRewardIds(const std::string& value) {
    std::vector<int> ids;
    std::size_t start = 0;
    // The bound is inclusive, so an empty last piece still gets its pass: for "12#" start becomes
    // 3, equal to the size, find returns npos, the piece is empty and start moves to 4, which ends
    // the loop. An empty value takes one such pass and gives an empty list.
    while (start <= value.size()) {
        std::size_t end = value.find('#', start);
        if (end == std::string::npos) end = value.size();
        std::string_view piece(value.data() + start, end - start);
        if (!piece.empty()) {
            int id = 0;
            auto [p, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
            // Both tests are needed: from_chars reads "12a" as 12 without an error but stops at
            // the "a", while a number too large for int sets ec.
            if (ec == std::errc() && p == piece.data() + piece.size())
                ids.push_back(id);
            else  // the table's fault; the other pieces still count
                engine::Log::Error(std::string(kOwner) + ": \"newReward\" piece \"" + std::string(piece) + "\" is not a number");
        }
        start = end + 1;
    }
    return ids;
}

void GuideRewardPanel::CreateRewardRole() {
    const std::string* value = MakerCommonData::Instance().GlobalValue("newReward");
    if (!value) engine::Log::Error(std::string(kOwner) + ": no global value \"newReward\"");
    // A missing global value leaves the list empty: the role is then built from the base look
    // alone and the second tap unlocks nothing, but the step still ends.
    rewardIds = value ? ParseRewardIds(*value) : std::vector<int>{};
    // The gift is shown on a role with hair and a face, the garments over them.
    std::vector<int> worn = BaseLookIds();
    worn.insert(worn.end(), rewardIds.begin(), rewardIds.end());
    LocalRoleData data;
    data.RoleDataIDList(worn);
    if (auto* parent = SpineParent.get()) role = LocalDataManager::Instance().CreateRoleInstance(data, parent);
}

void GuideRewardPanel::OnShow(const engine::Args& para) {
    PanelBase::OnShow(para);
    CreateRewardRole();
    engine::GameObject* root = panelObject();
    guidewindows::ForEachImageChild(root ? root->Find("Ani/BG/star1") : nullptr, [](engine::Image* s) { PlayStarBurst(s, 1.25f); });
    guidewindows::ForEachImageChild(root ? root->Find("Ani/BG/star2") : nullptr, [](engine::Image* s) { PlayStarTwinkle(s, 1); });
    StartRoutine(ReadyAfterShow());
}

engine::Routine GuideRewardPanel::ReadyAfterShow() {
    co_await engine::Seconds(kReadySeconds);
    // Speed 0 holds the package at the pose it has reached, so ContinuePackageAnim can carry on
    // from there by restoring speed 1.
    if (auto* p = package.get()) p->speed = 0;
    ShowPromptAndTapArea();
}

void GuideRewardPanel::ShowPromptAndTapArea() {
    if (auto* t = tapText.get()) t->gameObject()->SetActive(true);
    if (auto* m = mask.get()) m->SetInteractable(true);
}

void GuideRewardPanel::Update() {
    RewardPanel::SpinGlows(ef ? ef->gameObject() : nullptr, animEffect ? animEffect->gameObject() : nullptr);
}

void GuideRewardPanel::OnFirstTap() {
    if (auto* m = mask.get()) {
        // The old handler has to go before the new one is added, or the next tap would run both.
        // The button then stays off until ContinuePackageAnim has waited out the opening.
        m->onClick.RemoveAllListeners();
        m->onClick.AddListener(engine::Action<>(this, &GuideRewardPanel::OnSecondTap));
        m->SetInteractable(false);
    }
    Zelt::EventCenter::Broadcast(EventType::GuideContinueRewardAnim);
    Zelt::EventCenter::Broadcast(EventType::GuideOver);
}

void GuideRewardPanel::OnContinueRewardAnim() { StartRoutine(ContinuePackageAnim()); }

engine::Routine GuideRewardPanel::ContinuePackageAnim() {
    if (auto* p = package.get()) p->speed = 1;
    co_await engine::Seconds(kOpeningSeconds);
    if (auto* s = SpineParent.get()) s->SetActive(true);
    ShowPromptAndTapArea();
}

void GuideRewardPanel::OnSecondTap() {
    if (auto* m = mask.get()) m->SetInteractable(false);  // one ending, however fast the taps come
    // The garments are the player's before the step that finishes the tutorial is stored, so a run stopped
    // in between loses nothing.
    UnlockRewardItems();
    guidewindows::CallClickEvent();
    Close();
    Zelt::EventCenter::Broadcast(EventType::GuideOver);
}

void GuideRewardPanel::UnlockRewardItems() {
    auto& data = GameData::Instance();
    // A local copy that grows with each grant, so an id repeated in the reward list is given once:
    // with 5 owned and reward ids 5, 7, 7, 0, the loop makes a single SetDressItem call, for 7.
    std::vector<int> owned = data.GetDressItem();
    for (int id : rewardIds) {
        if (id <= 0) continue;
        engine::Log::Info("解锁奖励物品：" + std::to_string(id));
        if (std::find(owned.begin(), owned.end(), id) != owned.end()) continue;  // owned once
        data.SetDressItem(id);
        owned.push_back(id);
    }
    rewardIds.clear();
}

void GuideRewardPanel::Destroy(Zelt::PanelBase* panel, const std::string& name) {
    engine::GameObject* root = panelObject();
    for (const char* group : {"Ani/BG/star1", "Ani/BG/star2"})
        guidewindows::ForEachImageChild(root ? root->Find(group) : nullptr, &guidewindows::StopStar);
    rewardIds.clear();
    StopListening();
    PanelBase::Destroy(panel, name);
}

void GuideRewardPanel::StopListening() {
    if (!listening_) return;
    // Bind gets the same object and method as in Inited, since that pair is what identifies the
    // listener to remove.
    Zelt::EventCenter::RemoveListener(EventType::GuideContinueRewardAnim, Zelt::Bind(this, &GuideRewardPanel::OnContinueRewardAnim));
    listening_ = false;
}

void GuideRewardPanel::OnDestroy() {
    StopListening();
    PanelBase::OnDestroy();
}

void GuideRewardPanel::PlayStarBurst(engine::Image* star, float factor) { RewardPanel::BurstStar(star, factor); }
void GuideRewardPanel::PlayStarTwinkle(engine::Image* star, float factor) { RewardPanel::TwinkleStar(star, factor); }
