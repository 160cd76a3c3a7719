#pragma once
// DressItem: one button of the wardrobe (a garment, hair, face part or accessory; a body colour; or a
// motion of the category Anim). It shows the thumbnail and the marks a child reads at a glance (locked by
// ad, locked by gold, new, colour variants, selected), hands a tap on an unlocked item to the wear rules,
// starts the unlock of a locked one (a rewarded ad, or the gold window), stores the unlock, and puts the
// item on or off the dressing role when the wear rules select or deselect it. Motion buttons play their
// motion on the dressing role.
//
// A plain object held by std::shared_ptr (the dressing registry keeps it); its view is a template instance
// held by Ref, so a button whose panel is gone does nothing. The fields stay open for the hub's motion
// action button, which wraps its own template with the motion row only (no garment row).
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "state/GameEnums.h"
#include "state/TableRecords.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
}  // namespace engine

class SpineItem;

// The gold window's argument: which garment, its price, and what to call when the player pays.
struct UnlockDressGoldPtr {
    std::string wearID;
    int GoldNum = 0;
    std::function<void()> callBack;
    bool isRole = false;
    std::shared_ptr<engine::Sprite> roomShow;
};

class DressItem : public std::enable_shared_from_this<DressItem> {
public:
    // A wardrobe button over the template instance `t`: `motion` is the bound row of the motion table for
    // rows of the category Anim, else null. `index` is the row's position in the garment table.
    static std::shared_ptr<DressItem> Create(engine::GameObject* t, const DressJsonObject& row,
                                             RoleAnimationTable* motion, int index);

    // The hub's and the studio's motion action button over its own template instance `t` (children "show",
    // "SelectBG", "ads", "screenNew") for the shared motion row `motion`, at list position `index`. A tap
    // plays the motion in a loop on the selected stage role; a locked motion asks for a rewarded ad.
    static std::shared_ptr<DressItem> CreateAction(engine::GameObject* t, RoleAnimationTable* motion, int index);

    // --- Fields, in declaration order ---
    engine::Ref<engine::GameObject> Trans;
    engine::Ref<engine::Image> show;
    std::optional<DressJsonObject> m_table;  // none for action buttons
    bool isLocked = true;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> animIcon;
    engine::Ref<engine::Image> animSelectImage;
    engine::Ref<engine::Image> animNewIcon;
    engine::Ref<engine::Image> animAdsIcon;
    engine::Ref<engine::Image> animTips;
    // The shared row of MakerCommonData.RoleAnimationTable (its isUnlock is written here); null for garments.
    RoleAnimationTable* RoleAnimData = nullptr;
    bool IsAnimObject = false;
    int Index = 0;

    // Children found by name at their first read (null when the template lacks them).
    engine::GameObject* Color();
    engine::GameObject* AdsIcon();
    engine::GameObject* GoldItem();
    engine::GameObject* NewItem();
    engine::GameObject* SelectBG();

    int id() const { return m_table ? m_table->ID : 0; }
    BigEquipType category() const { return m_table ? m_table->BigEquipTypeID : BigEquipType::Anim; }
    int subSlot() const { return m_table ? m_table->SmallEquipType : 0; }

    // --- Operations ---
    void SetState(unlockType state);
    void OnClickItem();
    // Called by the wear rules; the flag is not read.
    void OnSelect(bool flag = true);
    void OnDisSelect();
    void ByReplace();
    // Plays `name` once on `track` when the track idles in "Idle", then "Idle" again; else nothing.
    static void SetSetAnimation(SpineItem* role, int track, const std::string& name);
    void SetSelectBG(bool on);

    // The unlock callback (after the ad paid out or the gold was paid); public for the reward flows.
    void OnUnlocked();

    // --- The action button (character/pose/ActionButton.cpp) ---
    void OnClickActionItem();
    // The motion's new mark on an action button ("screenNew").
    engine::GameObject* ScreenNew() { return ChildCached(screenNew_, "screenNew"); }

    static constexpr int kLockTipTextId = 10105;
    static constexpr int kNewItemTextId = 10046;

private:
    DressItem() = default;
    void Build(engine::GameObject* t, const DressJsonObject& row, RoleAnimationTable* motion, int index);
    void SetVisible(bool visible);
    engine::GameObject* ChildCached(engine::Ref<engine::GameObject>& slot, const char* name);
    void OnUnlockRewardClosed();
    void TrackDressUnlock(unlockType kind);

    // Motion buttons.
    void OnClickAnimItem();
    void PlayAnimUnlockAd();
    void OnAnimAdRewarded();
    void SelectAmongAnimItems();
    void PlayAnimOnce(SpineItem* role);
    void RefreshAnimUnlock2();
    void RefreshAnimNewIcon();
    void MarkAnimNew(int motionId, bool add);
    void TrackAnimUnlock();
    std::shared_ptr<engine::Sprite> MotionIcon() const;

    // Action buttons.
    void InitActionItemView();
    void PlayActionUnlockAd();
    void OnActionAdRewarded();
    void PlayActionLoop(const std::shared_ptr<SpineItem>& role);
    void SelectAmongActionItems();

    engine::Ref<engine::GameObject> color_, ads_, gold_, new_, selectBG_, screenNew_;
};
