/*
 * Gathers template, table and sprite-group names as compile-time texts, without any lookup or
 * loading of its own. The constant's name is only a handle: the text is what must match the
 * resource, and the two differ in several places. Since the values are plain character pointers,
 * == between them compares addresses; compare the contents instead.
 */
#pragma once
// Names of the game's resource paths. Code uses the path texts directly; this holder only names them.
struct AssetPath {
    // Panels
    static constexpr const char* DressPanel = "Panel/DressPanel";
    // This is the template's path, not the name the panel controller opens by: SetPanel opens the
    // hub as "MakerPanel", without the folder. The two texts are not interchangeable.
    static constexpr const char* MakerPanel = "Panel/MakerPanel";
    // SetPanel lists the same screen by its bare name among its work panels, the ones asked to
    // leave before the hub is rebuilt.
    static constexpr const char* RoomPanel = "Panel/RoomPanel";
    static constexpr const char* LoadingPanel = "Panel/LoadingPanel";
    static constexpr const char* StartPanel = "Panel/StartPanel";
    static constexpr const char* GachaPanel = "Panel/GachaPanel";
    static constexpr const char* TaskPanel = "Panel/TaskPanel";
    // Constant and text are spelled differently here: the template is "SignPanel". Renaming the
    // constant is harmless to loading, changing the text is not.
    static constexpr const char* SinginPanel = "Panel/SignPanel";
    static constexpr const char* FriendPanel = "Panel/FriendPanel";
    static constexpr const char* SlidePanel = "Panel/SlidePanel";

    // Windows
    static constexpr const char* AskPanel = "Windows/AskPanel";
    static constexpr const char* EditPanel = "Windows/EditPanel";
    // SetPanel::OnInit writes this same path as a literal, so a moved template needs both places
    // changed. Inside this struct the name SetPanel means this text and hides the window class of
    // that name; elsewhere it is reached as AssetPath::SetPanel.
    static constexpr const char* SetPanel = "Windows/SetPanel";
    static constexpr const char* RewardPanel = "Windows/RewardPanel";
    static constexpr const char* RoleRewardPanel = "Windows/RoleRewardPanel";
    static constexpr const char* GachaRewardPanel = "Windows/GachaRewardPanel";
    static constexpr const char* AdsAskPanel = "Windows/AdsAskPanel";
    static constexpr const char* GoldUnlockPanel = "Windows/GoldUnlockPanel";
    static constexpr const char* TaskRewardPanel = "Windows/TaskRewardPanel";
    static constexpr const char* NoticePartnerPanel = "Windows/NoticePartnerPanel";
    static constexpr const char* NoticeNormalPanel = "Windows/NoticeNormalPanel";
    // The template of the five-star rating window; the similar RatePanel and RateAwardWindow live
    // under "Prefabs/" and have no entry here.
    static constexpr const char* AppraisePanel = "Windows/AppraisePanel";
    static constexpr const char* QueueRewardPanel = "Windows/QueueRewardPanel";
    static constexpr const char* AgePanel = "Windows/AgePanel";
    static constexpr const char* GetMotionPanel = "Windows/GetMotionPanel";
    static constexpr const char* GetGoldPanel = "Windows/GetGoldPanel";
    static constexpr const char* GuideDressPanel = "Windows/GuideDressPanel";
    static constexpr const char* GuideCapsulePanel = "Windows/GuideCapsulePanel";
    static constexpr const char* GuideFriendPanel = "Windows/GuideFriendPanel";
    static constexpr const char* GuideRewardPanel = "Windows/GuideRewardPanel";
    static constexpr const char* GuideBornPanel = "Windows/GuideBornPanel";

    // Item templates
    static constexpr const char* DressVerticalGroup = "Prefabs/DressVerticalGroupItem";
    static constexpr const char* DressSelectItem = "prefabs/DressSelectItem";
    static constexpr const char* DressItem = "prefabs/DressItem";
    static constexpr const char* PoseItem = "prefabs/PoseItem";
    static constexpr const char* RoomVerticalGroupItem = "prefabs/RoomVerticalGroupItem";
    // The name says horizontal but the text leads to "RoomSelectItem", the scene counterpart of
    // DressSelectItem above. Search for the text, not the constant, when looking for the template.
    static constexpr const char* RoomHorizontalItem = "prefabs/RoomSelectItem";
    static constexpr const char* RoomItem = "prefabs/RoomItem";
    static constexpr const char* RoomMoveItem = "prefabs/RoomMoveItem";
    static constexpr const char* RoomChatItem = "prefabs/RoomChatItem";
    static constexpr const char* MakerBGGridItem = "prefabs/MakerBGGridItem";
    static constexpr const char* MakerRoleGridItem = "prefabs/MakerRoleGridItem";
    static constexpr const char* HairColorItem = "prefabs/HairColorItem";
    static constexpr const char* MakerMoveRoleItem = "prefabs/MakerMoveRoleItem";
    static constexpr const char* GachaDressItem = "prefabs/GachaDressItem";
    static constexpr const char* GachaColorItem = "prefabs/GachaColorItem";
    static constexpr const char* ColorItem = "prefabs/ColorItem";
    static constexpr const char* TaskItem = "prefabs/TaskItem";
    static constexpr const char* TaskTipItem = "prefabs/TaskTipItem";
    static constexpr const char* SigninItem = "prefabs/SigninItem";
    static constexpr const char* RoleAnimationItem = "prefabs/RoleAnimationItem";
    static constexpr const char* AgeItem = "prefabs/AgeItem";
    static constexpr const char* CircleItem = "prefabs/CircleItem";
    static constexpr const char* SlideItem = "prefabs/SlideItem";
    static constexpr const char* CGItem = "prefabs/CGItem";
    static constexpr const char* ObjectTest = "prefabs/ObjectTest";
    static constexpr const char* SlideRoleItem = "prefabs/SlideRoleItem";
    static constexpr const char* FaceItem = "prefabs/FaceItem";

    // Tables (deploy_dressup_ios and deploy_room_ios are never loaded)
    static constexpr const char* FilePath = "Table/filepath";
    // The garment table; the entry with the "_ios" ending further down is a separate text, not a
    // variant chosen from this one.
    static constexpr const char* Dressup = "Table/deploy_dressup";
    static constexpr const char* global = "Table/global";
    static constexpr const char* Color = "Table/total_color";
    static constexpr const char* Room = "Table/deploy_room";
    static constexpr const char* RoomFilePath = "Table/roomfilepath";
    // Constant and table name have no word in common apart from the clash: the file is
    // "clashEquip", without the "deploy_" start its neighbours have.
    static constexpr const char* deploy_clash = "Table/clashEquip";
    static constexpr const char* deploy_gacha = "Table/deploy_gacha";
    // The task table. GameData names this path as a literal in the message it logs for an unknown
    // task id, so a renamed table leaves that message behind unless it is changed too.
    static constexpr const char* taskjson = "Table/mission";
    // The sign-in table is stored under the name "attendance".
    static constexpr const char* signinJson = "Table/attendance";
    static constexpr const char* deploy_animation = "Table/deploy_animation";
    static constexpr const char* deploy_partner = "Table/deploy_partner";
    static constexpr const char* dialogue = "Table/dialogue";
    static constexpr const char* deploy_dressup_ios = "Table/deploy_dressup_ios";
    static constexpr const char* deploy_room_ios = "Table/deploy_room_ios";
    static constexpr const char* deploy_pose = "Table/deploy_pose";
    static constexpr const char* EffectPoint = "Table/EffectPoint";
    static constexpr const char* deploy_face = "Table/deploy_face";

    // Sprite groups
    static constexpr const char* DressSelectIcon = "DressSelectIcon";
    // Sprite groups are bare names without a folder, unlike the panels, items and tables above, so
    // they cannot stand where a resource path is expected.
    static constexpr const char* RoomSelectIcon = "RoomSelectIcon";
    static constexpr const char* Icon = "Icon";
    // Another pair that differs: the group for the reward effect is called "alertEff".
    static constexpr const char* RewardEff = "alertEff";
    static constexpr const char* CapsuleToyBalls = "CapsuleToyBalls";
};
