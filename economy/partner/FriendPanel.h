#pragma once
// "Panel/FriendPanel": the visiting partner. She stands in the middle with her name and her line in the
// dialogue box; a tap on the box gives her one gift of clovers, which fills her favour bar; a full bar pays
// the level's garments through the queued reward window and raises her level. When her last level is full
// she becomes a friend (a role file of hers joins the hub's roles) and a countdown runs to the next
// partner's arrival, whom an intro presents.
//
// Each opening builds everything afresh from the live partner table; the panel is destroyed when closed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/panels/PanelBase.h"
#include "state/TableRecords.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine
class SpineItem;
class LocalRoleData;

class FriendPanel : public Zelt::PanelBase {
public:
    // --- State (a record of the live table is reached by id: the table may be refilled) ---
    int currentPartnerId = 0;  // 0: none
    std::vector<DialogueTable> dialogues;
    int dialogueIndex = 0;
    int dressIndex = 0;
    int giftCost = 0;
    std::int64_t countdown = 0;  // seconds until the next arrival
    std::shared_ptr<SpineItem> partnerRole;
    engine::tween::Tween barTween;
    engine::RoutineHandle rewardRoutine;
    engine::tween::Tween typingTween;
    engine::tween::Sequence fullBarSequence;
    engine::tween::Sequence introSequence;
    engine::tween::Sequence costPop;
    engine::tween::Sequence leafPulse;
    engine::Vector2 introStart{0, 0};
    float lastTick = 0;

    static constexpr float tweenSeconds = 0.5f;
    static constexpr float rewardDelay = 0.5f;
    static constexpr float flashSeconds = 0.2f;
    static constexpr float popSeconds = 0.7f;
    static constexpr float handleSeconds = 0.15f;
    static constexpr float tickSeconds = 1.0f;
    static constexpr float greetingSeconds = 1.0f;
    static constexpr std::int64_t lastPartnerWaitSeconds = 864000;  // ten days

    // The partner shown, a record of the live table (null when there is none).
    PartnerTable* currentPartner() const;

    // --- Panel ---
    void OnInit() override;
    void Inited() override;
    void OnShow(const engine::Args& para) override;
    void OnShowed() override;
    void Update() override;
    void Destroy(Zelt::PanelBase* panel, const std::string& name) override;
    void OnDestroy() override;

    // --- Visits ---
    void LoadPartnerData();
    void SelectCurrentPartner();
    void ShowPartner();
    void ComputeCountdown();
    void RefreshArrivalTimer();
    void ShowActiveState();
    void ShowWaitingState();
    // Every partner befriended and no one left to come: she stays, a friend, and nothing counts down.
    void ShowFinalState();
    void RefreshInfo();
    void RefreshCost();
    void ApplyDialogueLook(int row);
    void PlayNewPartnerIntro();
    void CloseIntro();
    void ShowAcquaintanceView();
    void CloseAcquaintanceView();
    void OnGuideHideNewFriendView();
    void OnFriendPanelRefreshUI() {}  // the gacha's close announces it; nothing here needs it
    void OnClickClose();
    void OnClickCapsuleButton();
    static std::string GetHairColor(int id);
    static double GetUnixSeconds();
    static std::string GetText(int languageId);

    // --- Courting ---
    void OnClickDialogue();
    bool CanGive();
    void OnBarValueChanged(float value);
    void OnShowReward();
    void OnFinalRewardsClosed(const std::string& text);
    void PlayFullBarEffect();
    void StopFullBarEffect();
    void PlayCostPop();
    void PulseLeafCount();
    // Writes her friend role file; false (reported) when it cannot be written, the save number kept.
    bool SavePartnerAsRole(const PartnerTable& partner);
    // Rewards and friend roles an earlier opening left owed (the panel closed, or a write failed).
    void PayOwed();

private:
    void TypeLine(const std::string& text, float seconds);
    void OnGiftDone(int max);
    engine::Routine RewardRoutine();
    // Grants the level's garments, opens the reward window and moves her to the next level.
    void PayLevelReward(PartnerTable& partner);
    void StopListening();
    void SetShown(const std::string& path, bool on);
    engine::GameObject* At(const std::string& path) const;
    bool listening_ = false;
    engine::Ref<engine::Slider> bar_;
    engine::Ref<engine::Text> leafText_, lvText_, nameText_, messageText_, costText_, timeText_;
    engine::Ref<engine::Animator> rewardClip_;
};
