/*
 * Drives one wardrobe button, which stands either for a garment or, when Build is given a motion
 * row, for a role motion. A click on a garment goes to DressItemMgr if it is unlocked, and
 * otherwise to an ad or the gold window, whose callback comes back through OnUnlocked; OnSelect
 * and OnDisSelect put the garment on the role and take it off. A motion button has its own click
 * path, which plays the motion once or offers an ad. Unlocks and "new" marks are kept in GameData,
 * while the motion's unlock flag sits in its shared table row. Callbacks hold weak pointers, so
 * they do not keep a button alive.
 */
#include "character/dress/DressItem.h"

#include <algorithm>
#include <any>
#include <map>

#include "character/DressData.h"
#include "character/SpineItem.h"
#include "character/SpineManager.h"
#include "character/dress/ColorPickers.h"
#include "character/dress/DressItemMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/SaveFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ads/AdsController.h"
#include "framework/ads/AdsInsert.h"
#include "framework/ads/Analytics.h"
#include "framework/events/EventCenter.h"
#include "framework/loader/LoaderManager.h"
#include "framework/panels/PanelController.h"
#include "framework/panels/PanelTypes.h"
#include "framework/tables/CommonData.h"
#include "framework/tools/Tools.h"
#include "state/ConstClass.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"
#include "character/SpineManager.h"
#include "state/Registries.h"
#include "state/TaskData.h"
#include "state/start/RewardPtrs.h"

namespace {

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

void SetShown(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
// Switches the object that holds the component. An empty reference is skipped, so a template may
// lack any of the optional icons.
template <class T>
void SetShown(const engine::Ref<T>& c, bool on) {
    if (T* p = c.get()) p->gameObject()->SetActive(on);
}

// Null without a loader or a group name; callers then leave the picture they have.
std::shared_ptr<engine::Sprite> GroupSprite(const std::string& group, const std::string& name) {
    auto& loader = Zelt::LoaderManager::Instance().loader;
    if (!loader || group.empty()) return nullptr;
    return loader->GetGroupAssetsFromAB<engine::Sprite>(group, name);
}

std::string ThumbGroupOf(BigEquipType category) {
    auto& paths = MakerCommonData::Instance().DressPath;
    auto it = paths.find(int(category));
    return it == paths.end() ? std::string() : it->second.path;
}

engine::Image* ImageOf(engine::GameObject* root, const char* path) {
    engine::GameObject* g = root ? root->Find(path) : nullptr;
    return g ? g->GetComponent<engine::Image>() : nullptr;
}

// Opens a window of another screen by its registered name; until that screen exists the call is logged.
void OpenWindow(const std::string& name, engine::Args args) {
    if (!Zelt::PanelTypes::Has(name)) {
        engine::Log::Warning("DressItem: the window " + name + " is not available");
        return;
    }
    Zelt::PanelController::Instance().OpenByName(name, std::move(args));
}

SpineItem* DressRole() { return SpineManager::Instance().DressRole.get(); }

}  // namespace

std::shared_ptr<DressItem> DressItem::Create(engine::GameObject* t, const DressJsonObject& row,
                                             RoleAnimationTable* motion, int index) {
    // Build needs weak_from_this and shared_from_this, which work only once a shared_ptr owns the
    // object, so it cannot run in the constructor.
    std::shared_ptr<DressItem> item(new DressItem());
    item->Build(t, row, motion, index);
    return item;
}

// A null motion makes a garment button. Otherwise the row is kept by pointer and its isUnlock is
// written to, so it must outlive the button.
void DressItem::Build(engine::GameObject* t, const DressJsonObject& row, RoleAnimationTable* motion, int index) {
    isLocked = true;
    Trans = t;
    m_table = row;
    Index = index;
    show = ImageOf(t, "show");
    button = t ? t->GetComponent<engine::Button>() : nullptr;
    std::weak_ptr<DressItem> weak = weak_from_this();
    if (!motion && button)
        button->onClick.AddListener([weak] {
            if (auto self = weak.lock()) self->OnClickItem();
        });
    if (engine::Image* image = show.get()) {
        if (auto sprite = GroupSprite(ThumbGroupOf(row.BigEquipTypeID), std::to_string(row.ID)))
            image->SetSprite(std::move(sprite));
    }
    SetState(row.unlockType);
    // Runs after SetState, which may show the button itself: an unlocked row with isActive false
    // ends up hidden.
    SetVisible(row.isActive);
    if (row.hasColor) SetShown(Color(), true);
    if (!motion && Contains(GameData::Instance().ShowGetDressItem, row.ID)) SetShown(NewItem(), true);

    animIcon = ImageOf(t, "animIcon");
    animSelectImage = ImageOf(t, "animSelectBG");
    animNewIcon = ImageOf(t, "animNewIcon");
    animAdsIcon = ImageOf(t, "animAdsIcon");
    animTips = ImageOf(t, "animTips");
    if (engine::Image* tips = animTips.get()) {
        if (auto* label = tips->gameObject()->GetComponentInChildren<engine::Text>(true))
            label->SetText(Zelt::Tools::GetLanguage(kLockTipTextId));
    }

    // Everything from here on is for motion buttons only; garments are complete.
    if (!motion) return;
    IsAnimObject = true;
    RoleAnimData = motion;
    if (GameData::Instance().UnlockAllRoleAnimItem()) motion->isUnlock = true;
    if (auto icon = MotionIcon()) {
        if (engine::Image* image = animIcon.get()) {
            image->SetSprite(std::move(icon));
            image->gameObject()->SetActive(true);
        }
    }
    SetShown(show, false);
    // The list shares ownership, so a motion button can outlive its scene object. That is why its
    // references are tested before use.
    DressData::Instance().DressAllAnimItemList.push_back(shared_from_this());
    // Record an unlocked motion before RefreshAnimUnlock2 runs below: that call sets isUnlock from
    // the saved list when the list is not empty, and would lock a motion that is unlocked only in
    // its row.
    if (motion->isUnlock) GameData::Instance().SetRoleAnimItem2(motion->ID);
    if (button)
        button->onClick.AddListener([weak] {
            if (auto self = weak.lock()) self->OnClickAnimItem();
        });
    // First values from the row; the two refresh calls below replace them where saved lists exist.
    SetShown(animNewIcon, motion->isNew);
    SetShown(animAdsIcon, !motion->isUnlock);
    RefreshAnimUnlock2();
    RefreshAnimNewIcon();
}

// Looks the child up on first use and keeps it. An empty slot is searched again on each call, so a
// child the template lacks gives null each time.
engine::GameObject* DressItem::ChildCached(engine::Ref<engine::GameObject>& slot, const char* name) {
    if (!slot) {
        engine::GameObject* t = Trans.get();
        slot = t ? t->Find(name) : nullptr;
    }
    return slot.get();
}
engine::GameObject* DressItem::Color() { return ChildCached(color_, "color"); }
engine::GameObject* DressItem::AdsIcon() { return ChildCached(ads_, "ads"); }
engine::GameObject* DressItem::GoldItem() { return ChildCached(gold_, "gold"); }
engine::GameObject* DressItem::NewItem() { return ChildCached(new_, "new"); }
engine::GameObject* DressItem::SelectBG() { return ChildCached(selectBG_, "SelectBG"); }

// Sets the lock flag and the price icons. Ads and Gold only switch their own icon on; unLock is
// the state that clears both.
void DressItem::SetState(unlockType state) {
    isLocked = state != unlockType::unLock;
    switch (state) {
        case unlockType::unLock:
            SetVisible(true);
            SetShown(AdsIcon(), false);
            SetShown(GoldItem(), false);
            break;
        case unlockType::Ads: SetShown(AdsIcon(), true); break;
        case unlockType::Gold: SetShown(GoldItem(), true); break;
        case unlockType::Gacha:
            SetVisible(true);
            // Overrides the flag set at the top: a Gacha garment counts as unlocked, and a click
            // wears it.
            isLocked = false;
            break;
        // Stays locked with no icon, and OnClickItem has no branch for it, so a click has no
        // effect.
        case unlockType::Suit: break;
    }
}

void DressItem::SetVisible(bool visible) {
    // While the wardrobe shows colours, visibility is left alone, whichever state asks for the
    // change.
    if (DressData::Instance().currentIsColor) return;
    if (engine::GameObject* t = Trans.get()) t->SetActive(visible);
}

void DressItem::OnClickItem() {
    if (!m_table) return;
    const int itemId = m_table->ID;
    if (!isLocked) {
        DressItemMgr::Instance().OnClickDressItem(shared_from_this());
        Zelt::EventCenter::Broadcast(EventType::OnDressChange);
        engine::GameObject* mark = NewItem();
        // The active mark is the guard: the -1 is sent on the first click only and balances the +1
        // sent by OnUnlocked.
        if (mark && mark->activeSelf()) {
            mark->SetActive(false);
            GameData::Instance().SetNewGetDressTouchedItem(itemId);
            Zelt::EventCenter::Broadcast(EventType::OnDressTouchNewItem, m_table->BigEquipTypeID, -1);
        }
        return;
    }
    // Weak, so that an ad or a window waiting to call back does not hold the button.
    std::weak_ptr<DressItem> weak = weak_from_this();
    auto unlocked = [weak] {
        if (auto self = weak.lock()) self->OnUnlocked();
    };
    if (m_table->unlockType == unlockType::Ads) {
        // Location and garment id are recorded before the ad is requested.
        AdsInsert::Instance().RewardLocation() = RewardLocation::unlockitem;
        GameData::Instance().SetFirstRewardID(itemId);
        if (Zelt::IAds* ads = Zelt::AdsController::Instance().AdsInstance())
            ads->PlayStimulateAds(unlocked, Zelt::AdName(RewardScene::DressPanelReward), DontRequireLocation::Dressitem);
        else engine::Log::Warning("DressItem: no ad service to unlock " + std::to_string(itemId));
    } else if (m_table->unlockType == unlockType::Gold) {
        // The window gets the price, the garment id and the callback; nothing is unlocked until it
        // calls back.
        auto ptr = std::make_shared<UnlockDressGoldPtr>();
        ptr->isRole = true;
        ptr->GoldNum = m_table->productPrice;
        ptr->wearID = std::to_string(itemId);
        ptr->callBack = unlocked;
        OpenWindow("GoldUnlockPanel", {ptr});
    }
}

// Common end of the ad and gold paths: opens the lock, records the garment, shows the reward
// window and marks the garment as new.
void DressItem::OnUnlocked() {
    if (!m_table) return;
    const DressJsonObject& row = *m_table;
    SetState(unlockType::unLock);
    GameData& data = GameData::Instance();
    data.SetDressItem(row.ID);
    // SetState changed only isLocked, so the row still tells how the garment was paid for. The
    // gold total and the tracking below rely on this too.
    if (row.unlockType == unlockType::Ads) data.SetAdsUnlcokItem(row.ID);

    auto reward = std::make_shared<RewardPanelPtr>();
    reward->Des = Zelt::Tools::GetLanguage(kNewItemTextId);
    if (engine::Image* image = show.get()) reward->show = image->sprite();
    reward->isShowRoleAnim = row.hasAnim;
    reward->roleAnimID = row.animId;
    std::weak_ptr<DressItem> weak = weak_from_this();
    // The window may outlive this button (it closes after the wardrobe): the task counts run regardless.
    RewardQueueClosed closed = [weak](const std::string&) {
        if (auto self = weak.lock()) self->OnUnlockRewardClosed();
        else {
            GameData::Instance().SetTaskState(2, true, true, nullptr);
            TaskData::Instance().addDressTimes(TaskData::Instance().addDressTimes() + 1);
        }
    };
    OpenWindow("RewardPanel", {reward, closed});

    // Adds the price to the running total of gold spent on items: 300 with a price of 200 becomes
    // 500.
    if (row.unlockType == unlockType::Gold) data.SpendGold_Item(data.SpendGold_Item() + row.productPrice);
    SetShown(NewItem(), true);
    Zelt::EventCenter::Broadcast(EventType::OnDressTouchNewItem, row.BigEquipTypeID, 1);
    data.SetNewGetDressAdsItem(row.ID);
    TrackDressUnlock(row.unlockType);
}

// The callback in OnUnlocked repeats these two steps for a button that is gone; a change here is
// needed there as well.
void DressItem::OnUnlockRewardClosed() {
    GameData::Instance().SetTaskState(2, true, true, nullptr);
    TaskData::Instance().addDressTimes(TaskData::Instance().addDressTimes() + 1);
}

void DressItem::TrackDressUnlock(unlockType kind) {
    if (!m_table) return;
    std::map<std::string, std::any> props;
    // Any kind other than Ads is reported as "Coin".
    props["unlock_type"] = std::string(kind == unlockType::Ads ? "ads" : "Coin");
    props["parts_class"] = std::string("clothes");
    props["parts_type"] = std::string(Zelt::EnumNames<BigEquipType>::Name(int(m_table->BigEquipTypeID)));
    props["dressID"] = m_table->ID;
    Zelt::AnalyticsSDK::Instance().EventTrack("UnlockDressItem", props);
}

// Puts the garment on the role and starts what goes with it. The bool is ignored. Without a role
// the frame, the colour strip and the effect event still happen.
void DressItem::OnSelect(bool) {
    if (!m_table) return;
    SetShown(SelectBG(), true);
    SpineItem* role = DressRole();
    const BigEquipType cat = m_table->BigEquipTypeID;
    if (role) {
        // A body is a skin colour, not a part to wear: its colorId is looked up and the label
        // applied. An unknown id changes nothing.
        if (cat == BigEquipType::Body) {
            auto& colors = MakerCommonData::Instance().BodyColor;
            auto it = colors.find(m_table->colorId);
            if (it != colors.end()) role->BodyColorID(it->second.colorLabel);
        } else {
            role->WearOn(std::to_string(m_table->ID));
        }
    }
    // Either kind of hair asks for the colour strip; choosing any other category closes it if one
    // is open.
    if (cat == BigEquipType::FrontHair || cat == BigEquipType::BackHair) {
        Zelt::EventCenter::Broadcast(EventType::PopColorPanel);
    } else if (IHairColorStrip* strip = IHairColorStrip::Current()) {
        strip->DisActive();
    }
    const auto& effectTypes = GameData::Instance().DressAniBigType();
    const auto& actions = GameData::Instance().DressActionID();
    // The list must not be empty, since a random index into it is taken next.
    if (std::find(effectTypes.begin(), effectTypes.end(), cat) != effectTypes.end() && !actions.empty()) {
        int motionId = actions[std::size_t(engine::Random::Range(0, int(actions.size())))];
        auto& motions = MakerCommonData::Instance().RoleAnimationTable;
        auto it = motions.find(motionId);
        if (it != motions.end()) SetSetAnimation(role, 0, it->second.aminName);
    }
    Zelt::EventCenter::Broadcast(EventType::PlayDressFx, cat);
}

void DressItem::SetSetAnimation(SpineItem* role, int track, const std::string& name) {
    if (!role || !role->_SkeletonGraphic) return;
    auto* state = role->_SkeletonGraphic->animationState();
    auto current = state->GetCurrent(track);
    // Starts only from Idle, so quick changes of clothes do not restart or cut a motion that is
    // playing. An empty track is refused as well.
    if (!current || current->animationName() != "Idle") return;
    auto entry = state->SetAnimation(track, name, false);
    if (!entry) return;
    engine::Ref<engine::SkeletonGraphic> graphic = role->_SkeletonGraphic;
    // Going back to the Idle loop also lets the next call through the test above.
    entry->Complete.Add([graphic, track](engine::TrackEntry&) {
        if (auto* g = graphic.get()) g->animationState()->SetAnimation(track, "Idle", true);
    });
}

// Undoes OnSelect: hides the frame and takes the garment off, with special cases for back hair,
// bodies and garments with colour variants.
void DressItem::OnDisSelect() {
    if (!m_table) return;
    SetShown(SelectBG(), false);
    SpineItem* role = DressRole();
    const BigEquipType cat = m_table->BigEquipTypeID;
    if (cat == BigEquipType::BackHair) {
        if (auto* entries = DressData::Instance().DressThumbItemDict.Find(BigEquipType::BackHair)) {
            auto last = DressItemMgr::Instance().dressItem;
            for (auto& [slot, b] : *entries) {
                // The strip closes when no button is recorded as last pressed, or when that button
                // is itself among the worn back hair; otherwise it stays open.
                if ((!last || (b && b->id() == last->id())) && IHairColorStrip::Current())
                    IHairColorStrip::Current()->DisActive();
            }
        }
    } else if (cat == BigEquipType::Body) {
        // There is no part to take off, so the role keeps its present body colour.
        return;
    } else if (m_table->hasColor && role) {
        // The role may be wearing a colour variant under another id, so each variant of the group
        // is taken off, and then the garment's own id below.
        auto& gacha = GachaData::Instance().GachaTable;
        auto it = gacha.find(m_table->ID);
        if (it != gacha.end() && it->second.group)
            for (auto& variant : *it->second.group) role->TakeOff(std::to_string(variant.spineID));
    }
    if (role) role->TakeOff(std::to_string(m_table->ID));
}

// Hides the frame only. Unlike OnDisSelect it takes nothing off the role.
void DressItem::ByReplace() { SetShown(SelectBG(), false); }

void DressItem::SetSelectBG(bool on) {
    // The motion lists can hold buttons of panels that are gone: such a button has nothing to show.
    if (Trans && !animSelectImage) animSelectImage = ImageOf(Trans.get(), "animSelectBG");
    SetShown(animSelectImage, on);
}

// --- Motion buttons ---

std::shared_ptr<engine::Sprite> DressItem::MotionIcon() const {
    if (!RoleAnimData) return nullptr;
    // The icon is looked up by the animation's own name, so sprite and animation must be named
    // alike.
    return GroupSprite(ThumbGroupOf(BigEquipType::Anim), RoleAnimData->aminName);
}

// A locked motion leads to the ad and does not play. An unlocked one gets the frame, plays once
// and loses its "new" mark.
void DressItem::OnClickAnimItem() {
    if (!RoleAnimData) return;
    if (!RoleAnimData->isUnlock) {
        PlayAnimUnlockAd();
        return;
    }
    SelectAmongAnimItems();
    PlayAnimOnce(DressRole());
    MarkAnimNew(RoleAnimData->ID, false);
    SetShown(animNewIcon, false);
}

void DressItem::PlayAnimUnlockAd() {
    AdsInsert::Instance().RewardLocation() = RewardLocation::unlockitem;
    GameData::Instance().SetFirstRewardID(id());
    std::weak_ptr<DressItem> weak = weak_from_this();
    if (Zelt::IAds* ads = Zelt::AdsController::Instance().AdsInstance())
        ads->PlayStimulateAds([weak] { if (auto self = weak.lock()) self->OnAnimAdRewarded(); },
                              Zelt::AdName(RewardScene::DressPanelReward), DontRequireLocation::Dressitem);
}

void DressItem::OnAnimAdRewarded() {
    if (!RoleAnimData) return;
    const int motionId = RoleAnimData->ID;
    // Must come before SetRoleAnimItem2: MarkAnimNew adds the id only while it is not in the
    // unlocked list, and would remove it otherwise.
    MarkAnimNew(motionId, true);
    SetShown(animNewIcon, true);
    GameData::Instance().SetRoleAnimItem2(motionId);
    // Written to the shared row, so the next click takes the playing path of OnClickAnimItem. The
    // reward itself does not play the motion.
    RoleAnimData->isUnlock = true;
    SetShown(animAdsIcon, false);
    TrackAnimUnlock();
    auto reward = std::make_shared<RewardPanelPtr>();
    reward->Des = Zelt::Tools::GetLanguage(kNewItemTextId);
    reward->show = MotionIcon();
    reward->isRoleAnim = true;
    OpenWindow("RewardPanel", {reward});
}

// Compares Index, not the motion id, over all motion buttons still in the list, so buttons of
// different panels with the same Index are framed together.
void DressItem::SelectAmongAnimItems() {
    for (auto& b : DressData::Instance().DressAllAnimItemList)
        if (b) b->SetSelectBG(b->Index == Index);
}

void DressItem::PlayAnimOnce(SpineItem* role) {
    if (!role || !role->_SkeletonGraphic || !RoleAnimData) return;
    auto& common = Zelt::CommonData::Instance();
    // After a pose the role is dressed again from its setup pose, since poses change attachments.
    if (common.LastItemObj.IsPose()) {
        // Both colours are copied before the reset, and put back once the parts are on again.
        std::string body = role->BodyColorID(), hair = role->HairColorID();
        if (auto* skeleton = role->_Skeleton.get()) skeleton->SetToSetupPose();
        role->_SkeletonGraphic->animationState()->ClearTracks();
        std::vector<int> ids;
        // The ids are gathered first, so that WearOn is not called while SaveData is being walked.
        for (auto& [worn, on] : role->SaveData) ids.push_back(worn);
        for (int worn : ids) role->WearOn(std::to_string(worn));
        if (!body.empty()) role->BodyColorID(body);
        if (!hair.empty()) role->HairColorID(hair);
    }
    // Replaces whatever is playing, unlike SetSetAnimation, which waits for Idle: a click on a
    // motion takes effect at once.
    auto entry = role->_SkeletonGraphic->animationState()->SetAnimation(0, RoleAnimData->aminName, false);
    if (entry) {
        engine::Ref<engine::SkeletonGraphic> graphic = role->_SkeletonGraphic;
        entry->Complete.Add([graphic](engine::TrackEntry&) {
            if (auto* g = graphic.get()) g->animationState()->SetAnimation(0, "Idle", true);
        });
    }
    // Written last, because the pose test above needs the button used before this one.
    common.LastItemObj = {Zelt::LastAppliedButton::Kind::Wardrobe, weak_from_this()};
}

void DressItem::RefreshAnimUnlock2() {
    if (!RoleAnimData) return;
    auto list = GameData::Instance().GetUnlockRoleAnimItemList2();
    // An empty list leaves the row's flag as it is. With {3, 7} saved, motion 7 becomes unlocked
    // and motion 4 locked, whatever their flags were before.
    if (!list.empty()) RoleAnimData->isUnlock = Contains(list, RoleAnimData->ID);
    SetShown(animAdsIcon, !RoleAnimData->isUnlock);
}

void DressItem::RefreshAnimNewIcon() {
    if (!RoleAnimData) return;
    auto& list = GameData::Instance().HasNewIconRoleAnimList2;
    // An empty list leaves the icon as it is, so the row's isNew decides in that case.
    if (!list.empty()) SetShown(animNewIcon, Contains(list, RoleAnimData->ID));
}

// Adds or removes a "new" mark and saves the list. With {3}, adding a locked 7 gives {3, 7}, and
// adding it again changes nothing.
void DressItem::MarkAnimNew(int motionId, bool add) {
    auto& list = GameData::Instance().HasNewIconRoleAnimList2;
    if (add && !Contains(GameData::Instance().GetUnlockRoleAnimItemList2(), motionId)) {
        if (!Contains(list, motionId)) list.push_back(motionId);
    } else {
        // Also reached when adding a motion that is already unlocked; its mark is then removed.
        std::erase(list, motionId);
    }
    engine::SaveFile::Default().SetIntList(ConstClass::RoleAnimNewKey2, list, DressData::Instance().EncryptSettings);
}

// Uses the same event name as the garments; parts_class tells the two apart. The id is 0 without a
// motion row.
void DressItem::TrackAnimUnlock() {
    std::map<std::string, std::any> props;
    props["unlock_type"] = std::string("ads");
    props["parts_class"] = std::string("animation");
    props["parts_type"] = std::string("Anim");
    props["dressID"] = RoleAnimData ? RoleAnimData->ID : 0;
    Zelt::AnalyticsSDK::Instance().EventTrack("UnlockDressItem", props);
}
