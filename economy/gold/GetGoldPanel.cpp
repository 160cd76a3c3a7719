/*
 * Pays gold for a watched video and keeps the number of videos paid today in the save file. OnShow
 * starts the count afresh on a new day, chooses the layout from ABTest and has it work out
 * `reward` and, in layout B, a listener for a milestone that is due. WatchAd copies those values
 * before the video starts, and PayAd does the paying whether or not the window outlives it. The
 * reward window opened by PayAd carries the listener, so a milestone bonus is paid only when that
 * window closes, and then shows in a reward window of its own.
 */
#include "economy/gold/GetGoldPanel.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "economy/RewardPanel.h"
#include "economy/UiFind.h"
#include "economy/gold/GoldShared.h"
#include "economy/gold/GoldShopItem.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Random.h"
#include "engine/storage/SaveFile.h"
#include "engine/time/Clock.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ads/ADS_Mediation.h"
#include "framework/ads/AdsController.h"
#include "framework/panels/PanelController.h"
#include "framework/storage/Helper.h"
#include "framework/tables/CommonData.h"
#include "framework/tools/Tools.h"
#include "state/GameData.h"

namespace tw = engine::tween;

namespace {
constexpr const char* kOwner = "GetGoldPanel";

// A whole-number global of the framework's table; `fallback` (logged) when it is missing or not a number.
int GlobalInt(const char* key, int fallback) {
    auto& globals = Zelt::CommonData::Instance().GlobalTable;
    auto it = globals.find(key);
    if (it == globals.end()) {
        engine::Log::Error(std::string(kOwner) + ": no global value \"" + key + "\"");
        return fallback;
    }
    const std::string& text = it->second.param1;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end must be checked as
    // well: "12.5" would otherwise pass as 12. Empty text and numbers too large for an int are
    // caught by the error code.
    if (ec != std::errc() || end != text.data() + text.size()) {
        engine::Log::Error(std::string(kOwner) + ": global \"" + key + "\" is not a whole number: " + text);
        return fallback;
    }
    return value;
}

void OpenGoldReward(int amount, RewardQueueClosed closed) {
    Zelt::PanelController::Instance().Open<RewardPanel>({gold::GoldRecord(amount), std::move(closed)});
}

// The layout in use is read back from the group's alpha. A missing group counts as hidden, so
// without a B group WatchAd and OnAdRewarded take the window for layout A.
bool Visible(const engine::Ref<engine::CanvasGroup>& group) {
    const engine::CanvasGroup* g = group.get();
    return g && g->alpha() != 0;
}

// What the ad pays, kept apart from the window: the window is usually gone when the video reports.
void PayAd(int reward, float adsToday, bool layoutA, RewardQueueClosed listener) {
    GameData& data = GameData::Instance();
    data.Gold(data.Gold() + reward);
    engine::SaveFile::Default().SetFloat(GetGoldPanel::kTimesKey, adsToday + 1);
    Zelt::PanelController::Instance().Close("GetGoldPanel");
    // Layout A replaces whatever listener was passed. Layout B keeps it, and there it is null
    // unless this video reaches a milestone.
    if (layoutA) listener = [](const std::string&) { GetGoldPanel::MarkTask(); };
    OpenGoldReward(reward, std::move(listener));
}
}  // namespace

void GetGoldPanel::OnInit() {
    path = "Windows/GetGoldPanel";
    panelOrder = Zelt::PanelOrder::Canvas;
    cacheType = Zelt::CacheType::RealTime;
}

void GetGoldPanel::Inited() {
    engine::GameObject* root = panelObject();
    aGroup = economy::ComponentAt<engine::CanvasGroup>(kOwner, root, "BG/AGroup");
    bGroup = economy::ComponentAt<engine::CanvasGroup>(kOwner, root, "BG/BGroup");
    rewardText = economy::ComponentAt<engine::Text>(kOwner, root, "BG/Des");
    auto set = [&](const char* at, int id) {
        if (auto* t = economy::ComponentAt<engine::Text>(kOwner, root, at)) t->SetText(Zelt::Tools::GetLanguage(id));
    };
    set("BG/title/Text", 10160);
    set("BG/AGroup/desc", 10176);
    set("BG/BGroup/desc", 10175);
    if (auto* close = economy::ComponentAt<engine::Button>(kOwner, root, "BG/CloseBtn"))
        close->onClick.AddListener(engine::Action<>(this, &GetGoldPanel::OnCloseButton));
    if (auto* ok = economy::ComponentAt<engine::Button>(kOwner, root, "BG/OK"))
        ok->onClick.AddListener(engine::Action<>(this, &GetGoldPanel::WatchAd));
    // Drawn once per built window; OnCloseButton compares the taps with it.
    closeTapsNeeded = engine::Random::Range(0, 2);
    Zelt::CommonData::Instance().CurOpenPanelName = "GetGoldPanel";
    // The free daily gold: one tile per free row of "Table/deploy_gold".
    engine::GameObject* shelf = economy::Child(kOwner, root, "BG/FreeGold");
    auto tileTemplate = engine::Resources::Load<engine::TemplateAsset>(GoldShopItem::kTemplate);
    if (!tileTemplate) engine::Log::Error(std::string("GetGoldPanel: no template \"") + GoldShopItem::kTemplate + "\"");
    // A missing shelf or template costs only the tile; the rest of the window still works.
    if (shelf && tileTemplate)
        for (const ShopGoldTable& row : GoldShopItem::Rows())
            if (row.goldType == 0 && !freeTile_) freeTile_ = GoldShopItem::Create(tileTemplate->Instantiate(shelf), row);
}

void GetGoldPanel::OnShow(const engine::Args& para) {
    PanelBase::OnShow(para);
    const bool layoutA = Zelt::CommonData::Instance().ABTest == 0;
    // The groups must be switched before the Visible tests below, which decide from their alpha
    // which layout gets filled.
    Zelt::Helper::SetActive(aGroup.get(), layoutA);
    Zelt::Helper::SetActive(bGroup.get(), !layoutA);
    auto& save = engine::SaveFile::Default();
    savedDay = save.GetInt(kDayKey, 0);
    adsToday = save.GetFloat(kTimesKey, 0);
    // The whole date is kept, so the same day number of another month starts afresh; an older day-of-month
    // value never equals a whole date and starts afresh too.
    const int today = DayStamp();
    // With nothing saved, savedDay is 0, which no date equals, so the first opening ever also
    // writes today's stamp and a count of 0.
    if (today != savedDay) {
        adsToday = 0;
        save.SetInt(kDayKey, today);
        save.SetFloat(kTimesKey, 0);
    }
    goldBase = float(GlobalInt("adGetCoin", 0));
    // Cleared on each opening, because FillMilestoneLayout sets it only when a milestone is due; a
    // listener left from an earlier opening would pay its bonus again.
    rewardCloseListener = nullptr;
    if (Visible(aGroup)) FillLinearLayout();
    if (Visible(bGroup)) FillMilestoneLayout();
    PulseOkButton();
    EntryAdScene::Instance().EntryRewardAdScenario(RewardScene::GetGoldReward);
}

int GetGoldPanel::DayStamp() {
    std::tm now = engine::Time::LocalNow();
    // tm_year counts from 1900 and tm_mon from 0, so 126, 11, 30 becomes 20260000 + 1200 + 30 =
    // 20261230. Local time is used, so the day changes at the player's own midnight.
    return (now.tm_year + 1900) * 10000 + (now.tm_mon + 1) * 100 + now.tm_mday;
}

std::vector<std::pair<int, int>> GetGoldPanel::Milestones() {
    std::vector<std::pair<int, int>> out;
    auto& globals = Zelt::CommonData::Instance().GlobalTable;
    auto it = globals.find("adGetCoinAward");
    if (it == globals.end()) {
        engine::Log::Error("GetGoldPanel: no global value \"adGetCoinAward\"");
        return out;
    }
    // With exceptions turned off, broken text yields a discarded value, which is not an array and
    // so ends in the error branch below.
    nlohmann::json j = nlohmann::json::parse(it->second.param1, nullptr, false);
    bool ok = j.is_array();
    if (ok)
        for (const auto& e : j) {
            if (!e.is_array() || e.size() != 2 || !e[0].is_number_integer() || !e[1].is_number_integer()) {
                ok = false;
                break;
            }
            out.emplace_back(e[0].get<int>(), e[1].get<int>());
        }
    if (!ok || out.empty()) {
        engine::Log::Error(std::string(kOwner) + ": \"adGetCoinAward\" is not a list of [count, bonus]: " + it->second.param1);
        // One bad entry voids the whole list: [[3, 50], [5]] has already stored its first pair
        // when the second fails, and that pair is dropped too.
        out.clear();
    }
    return out;
}

void GetGoldPanel::FillLinearLayout() {
    const int add = GlobalInt("coinAdd", 0);
    // With a base of 100, a step of 20 and two videos watched today, this video pays 100 + 20 * 2
    // = 140, and the "num" text below promises 160 for the one after it.
    reward = GlobalInt("adGetCoin", 0) + add * int(adsToday);
    if (auto* t = rewardText.get()) t->SetText("X " + std::to_string(reward));
    if (auto* t = economy::ComponentAt<engine::Text>(kOwner, panelObject(), "BG/AGroup/num"))
        t->SetText("X " + std::to_string(reward + add));
}

void GetGoldPanel::FillMilestoneLayout() {
    engine::GameObject* group = bGroup ? bGroup->gameObject() : nullptr;
    const auto milestones = Milestones();
    const float counted = adsToday;
    // The position in the table picks the text, "num0" for the first milestone, "num1" for the
    // second, so table and prefab must agree in order.
    for (std::size_t i = 0; i < milestones.size(); ++i) {
        auto [count, bonus] = milestones[i];
        if (auto* t = economy::ComponentAt<engine::Text>(kOwner, group, "num" + std::to_string(i)))
            t->SetText("x " + std::to_string(bonus));
        // Compares with count - 1 because the video about to be watched is not counted yet: a
        // milestone at 3 is due when 2 have been watched. The listener copies its numbers and does
        // not hold the window, which is closed by the time it runs.
        if (int(adsToday) == count - 1)
            rewardCloseListener = [gift = bonus, counted](const std::string&) { GrantMilestone(gift, counted); };
    }
    reward = GlobalInt("adGetCoin", 0);
    if (auto* t = rewardText.get()) t->SetText("X " + std::to_string(reward));
    if (auto* bar = economy::ComponentAt<engine::Image>(kOwner, group, "proBg/pro")) {
        // Without milestones (a faulty table, logged) the bar stays empty rather than dividing by nothing.
        const int length = milestones.empty() ? 0 : milestones.back().first;
        // The last milestone sets the length of the bar, so the table has to end with its highest
        // count. With 10 there and 4 videos watched the bar is 0.4 full, and beyond 10 it stays at
        // 1.
        bar->SetFillAmount(length > 0 ? std::min(adsToday / float(length), 1.0f) : 0.0f);
    }
}

void GetGoldPanel::PulseOkButton() {
    engine::GameObject* ok = economy::Child(kOwner, panelObject(), "BG/OK");
    if (!ok) return;
    ok->SetActive(true);
    // The previous pulse is stopped first, or showing the window again would leave two sequences
    // scaling the same button.
    okPulse.Kill();
    okPulse = RewardPanel::MakeOkPulse(ok->transform());
}

void GetGoldPanel::OpenAnimation() {
    PanelBase::OpenAnimation();
    engine::GameObject* bg = economy::Child(kOwner, panelObject(), "BG");
    if (!bg) return;
    engine::Ref<GetGoldPanel> self = this;
    tw::Sequence pop = tw::NewSequence();
    // The two scalings run one after the other, so OnShowed follows after 0.2 + 0.1 = 0.3 s,
    // provided the window still exists.
    pop.Append(tw::DOScale(bg->transform(), 1.1f, 0.2f).SetEase(tw::Ease::Flash))
        .Append(tw::DOScale(bg->transform(), 1.0f, 0.1f))
        .OnComplete([self] {
            if (GetGoldPanel* p = self.get()) p->OnShowed();
        });
    pop.SetTarget(bg);
}

void GetGoldPanel::WatchAd() {
    GameData& data = GameData::Instance();
    if (data.IsFirstPlayReward()) data.FirstRewardID(888);
    Zelt::IAds* ads = Zelt::AdsController::Instance().AdsInstance();
    // Without an ad service nothing is paid and the window stays open.
    if (!ads) {
        engine::Log::Warning("GetGoldPanel: no ad service");
        return;
    }
    engine::Ref<GetGoldPanel> self = this;
    // Copies for the case that the window is destroyed during the video, when its fields can no
    // longer be read. They also fix the payment at the amount shown when the button was pressed.
    const int paid = reward;
    const float counted = adsToday;
    const bool layoutA = !Visible(bGroup);
    RewardQueueClosed listener = rewardCloseListener;
    ads->PlayStimulateAds(
        [self, paid, counted, layoutA, listener] {
            if (GetGoldPanel* p = self.get()) p->OnAdRewarded();
            else PayAd(paid, counted, layoutA, listener);  // the window went away during the video: still paid
        },
        "GetGoldReward", DontRequireLocation::CoinAds);
}

void GetGoldPanel::OnAdRewarded() {
    // The old count is taken before the field goes up, since PayAd adds the 1 itself; passing the
    // raised value would count this video twice.
    const float counted = adsToday;
    adsToday += 1;
    PayAd(reward, counted, !Visible(bGroup), rewardCloseListener);
}

// Stores the same count PayAd stored for the video: opened at 4, both write 5, so the bonus does
// not pass for another video. Its reward window gets a listener that only marks the task, which
// ends the chain.
void GetGoldPanel::GrantMilestone(int bonus, float countAtOpening) {
    GameData& data = GameData::Instance();
    data.Gold(data.Gold() + bonus);
    engine::SaveFile::Default().SetFloat(kTimesKey, countAtOpening + 1);
    Zelt::PanelController::Instance().Close("GetGoldPanel");
    OpenGoldReward(bonus, [](const std::string&) { MarkTask(); });
}

void GetGoldPanel::MarkTask() { GameData::Instance().SetTaskState(6, true, true, nullptr); }

void GetGoldPanel::OnCloseButton() {
    closeTaps += 1;
    // With closeTapsNeeded at 0 the first tap closes the window; at 1 the first tap only counts (1
    // > 1 is false) and the second closes it. Closing after a paid video goes through
    // PanelController and skips this count.
    if (closeTaps > closeTapsNeeded) Close();
}

// Reached from both Destroy and OnDestroy, so it must bear being run twice; resetting an empty
// freeTile_ does nothing.
void GetGoldPanel::Stop() {
    okPulse.Kill();
    freeTile_.reset();
}

void GetGoldPanel::OnClosing() {
    PanelBase::OnClosing();
    // Only the pulse ends here; the free tile is kept until Stop.
    okPulse.Kill();
}

void GetGoldPanel::Destroy(Zelt::PanelBase* panel, const std::string& name) {
    PanelBase::Destroy(panel, name);
    Stop();
}

void GetGoldPanel::OnDestroy() {
    // Runs before the base class tears down, so the pulse and the tile are let go first.
    Stop();
    PanelBase::OnDestroy();
}
