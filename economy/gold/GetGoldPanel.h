#pragma once
// "Windows/GetGoldPanel": gold for watching a rewarded video. Layout A (A/B group 0) pays more with every
// gold video already watched today; layout B pays a fixed amount and adds milestone bonuses at given counts
// of the day along a bar. Every grant shows in the reward window; task 6 follows that window's close. The
// free daily gold tile sits in this window too (GoldShopItem), where a child looking for gold finds it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "framework/panels/PanelBase.h"
#include "state/start/RewardPtrs.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class GoldShopItem;

class GetGoldPanel : public Zelt::PanelBase {
public:
    // --- Fields, in declaration order ---
    engine::Ref<engine::CanvasGroup> aGroup;  // "BG/AGroup"
    engine::Ref<engine::CanvasGroup> bGroup;  // "BG/BGroup"
    engine::Ref<engine::Text> rewardText;     // "BG/Des"
    int reward = 0;
    int closeTapsNeeded = 0;
    int closeTaps = 0;
    float adsToday = 0;
    float goldBase = 0;
    int savedDay = 0;
    RewardQueueClosed rewardCloseListener;
    engine::tween::Sequence okPulse;

    void OnInit() override;
    void Inited() override;
    void OnShow(const engine::Args& para) override;
    void OpenAnimation() override;
    void OnClosing() override;
    void Destroy(Zelt::PanelBase* panel, const std::string& name) override;
    void OnDestroy() override;

    void FillLinearLayout();
    void FillMilestoneLayout();
    void PulseOkButton();
    void WatchAd();
    void OnAdRewarded();
    void OnCloseButton();
    // Layout B's bonus: runs as the reward window's close listener, after this window is gone.
    static void GrantMilestone(int bonus, float countAtOpening);
    static void MarkTask();

    // The day as it is stored under "getGoldDay": year, month and day as one number (20261230).
    static int DayStamp();
    // The milestones of "adGetCoinAward" ([[count, bonus], ...]); empty (logged) when the text is not that.
    static std::vector<std::pair<int, int>> Milestones();

    static constexpr const char* kDayKey = "getGoldDay";
    static constexpr const char* kTimesKey = "getGoldTimes";

private:
    void Stop();
    std::shared_ptr<GoldShopItem> freeTile_;
};
