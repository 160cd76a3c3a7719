#pragma once
#include <string>

// Fixed keys, names and numbers shared by the game's screens. Most key constants read as their own name.
// The save-file password is not here: it is the content configuration's setting ("saveFile" / "password"),
// which the encrypted save-file settings use (DressData::EncryptSettings, SlideData::EncryptSettings).
struct ConstClass {
    // Preference, save-file and file-name keys (each value equals its name).
    static constexpr const char* DressItem = "DressItem";
    static constexpr const char* AdsUnlockItem = "AdsUnlockItem";
    static constexpr const char* DressColorItem = "DressColorItem";
    static constexpr const char* RoomItem = "RoomItem";
    static constexpr const char* RoomPos = "RoomPos";
    static constexpr const char* RoomSave = "RoomSave";
    static constexpr const char* MakerSave = "MakerSave";
    static constexpr const char* BodySave = "BodySave";
    static constexpr const char* SoundGameState = "SoundGameState";
    static constexpr const char* NoticeGameState = "NoticeGameState";
    static constexpr const char* Gold = "Gold";
    static constexpr const char* Leaf = "Leaf";
    static constexpr const char* TaskState = "TaskState";
    static constexpr const char* SigninData = "SigninData";
    static constexpr const char* SigninDay = "SigninDay";
    static constexpr const char* NewGetDressId = "NewGetDressId";
    static constexpr const char* NewGetDressTouchedId = "NewGetDressTouchedId";
    static constexpr const char* NewGetDressAdsId = "NewGetDressAdsId";
    static constexpr const char* DailyTaskDay = "DailyTaskDay";
    static constexpr const char* GuideTaskComDay = "GuideTaskComDay";
    static constexpr const char* isNewTask = "isNewTask";
    // Task ids whose reward window has not paid yet (survives the game ending before it shows).
    static constexpr const char* TaskRewardOwed = "TaskRewardOwed";
    static constexpr const char* RoomSaveDataNum = "RoomSaveDataNum";
    static constexpr const char* RoleAnimItemKey1 = "RoleAnimItemKey1";
    static constexpr const char* RoleAnimItemKey2 = "RoleAnimItemKey2";
    static constexpr const char* RoleAnimNewKey1 = "RoleAnimNewKey1";
    static constexpr const char* RoleAnimNewKey2 = "RoleAnimNewKey2";
    static constexpr const char* PartnerDataDictKey = "PartnerDataDictKey";
    static constexpr const char* IsAppraise = "IsAppraise";
    static constexpr const char* PraiseReward = "PraiseReward";
    static constexpr const char* IsFirstPlayAds = "IsFirstPlayAds";
    static constexpr const char* TotalGameDuration = "TotalGameDuration";
    static constexpr const char* TotalUsedCloverCount = "TotalUsedCloverCount";
    static constexpr const char* TotalOpenGachaCount = "TotalOpenGachaCount";
    static constexpr const char* TotalOpenGameCount = "TotalOpenGameCount";
    static constexpr const char* IsPlayedRoleTagAnim = "IsPlayedRoleTagAnim";
    static constexpr const char* IsClickedWithAnim = "IsClickedWithAnim";
    static constexpr const char* PoseDataDictKey = "PoseDataDictKey";
    static constexpr const char* FaceDataDictKey = "FaceDataDictKey";
    static constexpr const char* getGoldTimes = "getGoldTimes";
    static constexpr const char* getGoldDay = "getGoldDay";
    static constexpr const char* SweetHeart = "SweetHeart";
    static constexpr const char* TestSuperSaveID = "TestSuperSaveID";
    static constexpr const char* CGItemData = "CGItemData";
    static constexpr const char* SpineDressJson = "SpineDressJson";
    static constexpr const char* SpineDressJsonKey = "SpineDressJsonKey";
    static constexpr const char* SpineSweetHearts = "SpineSweetHearts";
    static constexpr const char* SpineFileList = "SpineFileList";
    static constexpr const char* SchemeFileList = "SchemeFileList";
    static constexpr const char* SlideTitleText = "SlideTitleText";
    static constexpr const char* TaskGachaTimes = "TaskGachaTimes";
    static constexpr const char* TaskDressTimes = "TaskDressTimes";
    static constexpr const char* TaskADSTimes = "TaskADSTimes";
    static constexpr const char* GuideRewardID = "GuideRewardID";

    // The character
    static constexpr const char* DefaultRole = "10001";            // the character's asset group
    // Asset names inside a character or garment bundle, as the art generator exports them.
    static constexpr const char* DefaultSpineName = "SkeletonData";
    static constexpr const char* DefaultSpineMatName = "SkeletonMaterial";
    static constexpr const char* DefaultAnim = "Idle";
    static constexpr const char* FrontHairSlotName = "bangs";
    static constexpr const char* BackHairSlotName = "hair";
    static constexpr const char* HandSlotName = "body";
    static constexpr int FrontHairSmallID = 115;
    static constexpr int backHairSmallID = 10;
    static constexpr int ColorNum = 8;

    // Scenes
    static constexpr int RoomItemMax = 5;
    static constexpr const char* RoomImgPath = "RoomImg/";
    static constexpr int DefaultBGID = 20001;

    // Tutorial and interstitials
    static constexpr int GuideMaxStep = 7;
    static constexpr int InsertTimer = 60;
    static constexpr float InsertAdsDelay = 60.0f;

    // Motion grid
    static constexpr int RoleAnimCellSize = 274;
    static constexpr int RoleAnimSpaceX = 19;
    static constexpr int RoleAnimSpaceY = 12;
    static constexpr const char* RoleAnimPrefix = "static_";

    // Partners
    static constexpr const char* PartnerLevelString = "Level ";
    static constexpr float PartnerScaleValue = 0.6f;
    static constexpr const char* PartnerHairColor1 = "e0c6af";
    static constexpr const char* PartnerHairColor2 = "8CDBA0";
    static constexpr const char* PartnerHairColor3 = "FFB689";

    // The save-file password: the content configuration's setting, never a literal here (empty when unset).
    static std::string SaveFilePwd();

    // Key of the A/B group in the save file.
    static constexpr const char* ABKey = "abkey";
};
