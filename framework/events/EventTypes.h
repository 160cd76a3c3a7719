/*
 * Defines the enumerations that serve as bus keys and, for each, an EnumNames specialisation that
 * gives the type's text and the text of a value. The bus keys its table by enumeration type plus
 * integer, so sets that all start at 0 don't collide. Enumerators and texts are kept in step by
 * hand. Two enumerations are called EventType, one inside Zelt and one global, so code within Zelt
 * has to write ::EventType to reach the game's keys.
 */
#pragma once
// The keys of the event bus: the framework's lifecycle events, the game's events and the smaller key sets.
#include "framework/events/EnumNames.h"

namespace Zelt {

enum class FrameEventType {
    // ClickEffect listens to this key with a callback that takes no arguments. While it listens, a
    // broadcast that passes a value raises the signature error.
    OnMouseClickDown = 0,
    FrameWorkInit = 1,
    FrameWorkLanuch = 2,
    CustomInit = 3,
    Update = 4,
    OnAppHome = 5,
    OnAppBack = 6,
};

// The framework's own small key set (the debug ad window listens to it).
enum class EventType { HideBanner = 0 };

template <>
struct EnumNames<FrameEventType> {
    static constexpr std::string_view type = "FrameEventType";
    static std::string_view Name(int v) {
        // Each text sits at the position equal to its enumerator's value: Update is 4 and "Update"
        // is the fifth text. A new enumerator needs its text at the matching position.
        static constexpr std::string_view names[] = {"OnMouseClickDown", "FrameWorkInit", "FrameWorkLanuch",
                                                     "CustomInit", "Update", "OnAppHome", "OnAppBack"};
        return NameAt(names, v);
    }
};
template <>
struct EnumNames<EventType> {
    static constexpr std::string_view type = "EventType";
    // Values other than 0 give an empty view. The text is a literal, so the returned view stays
    // valid for the whole run.
    static std::string_view Name(int v) { return v == 0 ? "HideBanner" : std::string_view{}; }
};

}  // namespace Zelt

// The game's event keys. Value 16 is unused; the numbering holds.
enum class EventType {
    // Shares the integer 0 with Zelt::EventType::HideBanner but is a different key, because
    // MakeKey pairs the number with the typeid of the enumeration.
    OnDressTypeSelect = 0,
    OnRoomTypeSelect = 1,
    OnDressChange = 2,
    OnRoomChange = 3,
    OnClickGachaItem = 4,
    OnClickGachaColorItem = 5,
    OnClickDressColorItem = 6,
    // Carries one bool, since CommonObject listens with SetBGSwitch(bool). The bus compares exact
    // argument types: Broadcast(key, true) fits that listener, while Broadcast(key, 1) asks for a
    // list of int callbacks and raises the error.
    OnSoundStateChange = 7,
    OnNoticeStateChange = 8,
    OnGoldChange = 9,
    OnLeafChange = 10,
    GuideOver = 11,
    GachaAnimOver = 12,
    OnDressTouchNewItem = 13,
    BgItemCreated = 14,
    TaskTouchScreenShotShare = 15,
    // The step from 15 to 17 is mirrored by an empty text in the names table below; change the two
    // together.
    OnScreenshootHideLine = 17,
    OnChangeTagToRole = 18,
    ShowCreateRoleRedBorder = 19,
    ShowCreateBGRedBorder = 20,
    ShowPoseVerticalPanel = 21,
    UnlockRoleAnim = 22,
    FriendPanelRefreshUI = 23,
    ShowNoticePartnerPanel = 24,
    UnlockRewardDress = 25,
    StartRoleSelectAnim = 26,
    StopRoleSelectAnim = 27,
    PopColorPanel = 28,
    UpdateMakerPanelShow = 29,
    UpdateTaskReward = 30,
    UpdateTaskRedPoint = 31,
    ShowRewardOkBtn = 32,
    // AniEvent broadcasts this key and ShowReward without arguments, so their listeners must take
    // none; a listener with a parameter would make the broadcast throw.
    ShowReward = 33,
    SetHomeNewRole = 34,
    SetHomeNewBG = 35,
    SaveTipFx = 36,
    PlayDressFx = 37,
    ShowSlideVericalGroup = 38,
    OnClickSlideActionBtn = 39,
    SaveAndCreateSweetHeartLocal = 40,
    RefreshSlideItemBtnStatus = 41,
    OnClickEditPoseItem = 42,
    AutoShowEditPoseItem = 43,
    SetPoseBtnStatus = 44,
    GuideHideDressCloseBtn = 45,
    GuideHideRoomCloseBtn = 46,
    GuideClickBGButton = 47,
    GuideClickRoleButton = 48,
    GuideClickBGAddButton = 49,
    GuideClickMakerRoleItem = 50,
    GuideCheckGuideCollect = 51,
    GuideShowOrHideMask = 52,
    GuideClickMakerCapsule = 53,
    GuideClickStartCapsule = 54,
    GuideClickCapsuleNo = 55,
    GuideClickCapsuleFriend = 56,
    GuideHideNewFriendView = 57,
    GuideClickFriendDialog = 58,
    GuideContinueRewardAnim = 59,
    GuideSetCapsuleActive = 60,
    GuideSetGachaFriendActive = 61,
    GuideSetMakerFriendActive = 62,
    GuideSendGuideInfoByID = 63,
};

// Raised after every ad; the interstitial scheduler restarts its gates on them.
enum class AdInsertEventType { HomeInsert = 0, DressOrDiyPanelInsert = 1, DressOrDiyPanelRewrad = 2 };

// The player state raises it when the ad counters pass their limits.
enum class EventTpyeAge { openAgePanel = 0 };

// The show-off circle's key set; the circle's class names it as DressCirclePanel::CircleType.
enum class DressCirclePanelCircleType { circle = 0 };

// Written at global scope, where the unqualified EventType is the game's enumeration. The
// specialisation inside Zelt serves the other one.
template <>
struct Zelt::EnumNames<EventType> {
    static constexpr std::string_view type = "EventType";
    static std::string_view Name(int v) {
        // Position equals value here too: "TaskTouchScreenShotShare" is 15, the empty text fills
        // 16 and "OnScreenshootHideLine" lands on 17. Without the filler each later text would
        // move down one, and position 17 would hold "OnChangeTagToRole". With it there are 64
        // texts for the positions 0 to 63.
        static constexpr std::string_view names[] = {
            "OnDressTypeSelect", "OnRoomTypeSelect", "OnDressChange", "OnRoomChange", "OnClickGachaItem",
            "OnClickGachaColorItem", "OnClickDressColorItem", "OnSoundStateChange", "OnNoticeStateChange",
            "OnGoldChange", "OnLeafChange", "GuideOver", "GachaAnimOver", "OnDressTouchNewItem", "BgItemCreated",
            "TaskTouchScreenShotShare", "", "OnScreenshootHideLine", "OnChangeTagToRole",
            "ShowCreateRoleRedBorder", "ShowCreateBGRedBorder", "ShowPoseVerticalPanel", "UnlockRoleAnim",
            "FriendPanelRefreshUI", "ShowNoticePartnerPanel", "UnlockRewardDress", "StartRoleSelectAnim",
            "StopRoleSelectAnim", "PopColorPanel", "UpdateMakerPanelShow", "UpdateTaskReward",
            "UpdateTaskRedPoint", "ShowRewardOkBtn", "ShowReward", "SetHomeNewRole", "SetHomeNewBG", "SaveTipFx",
            "PlayDressFx", "ShowSlideVericalGroup", "OnClickSlideActionBtn", "SaveAndCreateSweetHeartLocal",
            "RefreshSlideItemBtnStatus", "OnClickEditPoseItem", "AutoShowEditPoseItem", "SetPoseBtnStatus",
            "GuideHideDressCloseBtn", "GuideHideRoomCloseBtn", "GuideClickBGButton", "GuideClickRoleButton",
            "GuideClickBGAddButton", "GuideClickMakerRoleItem", "GuideCheckGuideCollect", "GuideShowOrHideMask",
            "GuideClickMakerCapsule", "GuideClickStartCapsule", "GuideClickCapsuleNo", "GuideClickCapsuleFriend",
            "GuideHideNewFriendView", "GuideClickFriendDialog", "GuideContinueRewardAnim",
            "GuideSetCapsuleActive", "GuideSetGachaFriendActive", "GuideSetMakerFriendActive",
            "GuideSendGuideInfoByID"};
        return Zelt::NameAt(names, v);
    }
};
template <>
struct Zelt::EnumNames<AdInsertEventType> {
    static constexpr std::string_view type = "AdInsertEventType";
    static std::string_view Name(int v) {
        static constexpr std::string_view names[] = {"HomeInsert", "DressOrDiyPanelInsert", "DressOrDiyPanelRewrad"};
        return Zelt::NameAt(names, v);
    }
};
template <>
struct Zelt::EnumNames<EventTpyeAge> {
    static constexpr std::string_view type = "EventTpyeAge";
    static std::string_view Name(int v) { return v == 0 ? "openAgePanel" : std::string_view{}; }
};
template <>
struct Zelt::EnumNames<DressCirclePanelCircleType> {
    // The type text is the name the circle's class uses, not the name of the enumeration itself.
    static constexpr std::string_view type = "CircleType";
    static std::string_view Name(int v) { return v == 0 ? "circle" : std::string_view{}; }
};
