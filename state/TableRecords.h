#pragma once
// Rows of the game's content tables and the garment attachment lists. Each row reads its members by their
// field names; a member the row lacks keeps the constructor's value, enumerations are read as numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/tables/JsonBase.h"
#include "state/GameEnums.h"

// "Table/deploy_dressup": one wardrobe item (garment, hair piece, facial feature or body item).
class DressJsonObject : public Zelt::JsonBase {
public:
    BigEquipType BigEquipTypeID = BigEquipType::Anim;
    std::int16_t SmallEquipType = 0;
    bool isNew = false;
    bool isActive = false;
    ::unlockType unlockType = ::unlockType::unLock;
    int productPrice = 0;
    bool hasColor = false;
    int colorId = 0;
    bool hasAnim = false;
    int animId = 0;
    void ReadJson(const nlohmann::json& j) override;
};

// "Table/filepath" and "Table/roomfilepath": one category; ID is the category number.
class PathJsonObject : public Zelt::JsonBase {
public:
    std::string path;
    int DeleteID = 0;
    std::string picName;
    void ReadJson(const nlohmann::json& j) override;
};

// "Table/total_color".
class ColoObject : public Zelt::JsonBase {
public:
    int type = 0;
    std::string colorLabel;
    void ReadJson(const nlohmann::json& j) override;
};

// "Table/clashEquip"; stringID is a slot name.
class ClashObject : public Zelt::JsonBase {
public:
    std::string equipped;
    std::vector<std::string> unload;
    void ReadJson(const nlohmann::json& j) override;
};

// One colour variant of a gacha prize.
class GachaGroup {
public:
    std::string iconColor;
    int spineID = 0;
    void ReadJson(const nlohmann::json& j);
};

// "Table/deploy_gacha": one prize; ID is the prize's garment id. `group` is absent for a prize without
// colour variants (an empty group is still a group).
class GachaTable : public Zelt::JsonBase {
public:
    std::optional<std::vector<GachaGroup>> group;
    int percentGacha = 0;
    bool hasColor = false;
    bool isRare = false;
    void ReadJson(const nlohmann::json& j) override;
};

class GachaRandomReward {
public:
    int weight = 0;
    int spineId = 0;
};

// "Table/mission": one new-player or daily task.
class TaskTable : public Zelt::JsonBase {
public:
    int nameId = 0;
    int awardParam = 0;
    int taskType = 0;
    std::vector<int> awardId;
    int awardOther = 0;
    std::string iconId;
    std::string jumpToId;
    void ReadJson(const nlohmann::json& j) override;
};

// "Table/attendance": one sign-in day.
class SigninTable : public Zelt::JsonBase {
public:
    AwardType awardType = AwardType(0);
    int awardParam = 0;
    bool isUnlock = false;
    void ReadJson(const nlohmann::json& j) override;
};

// "Table/deploy_animation": one motion.
class RoleAnimationTable : public Zelt::JsonBase {
public:
    std::string aminName;
    int categoryId = 0;
    bool isNew = false;
    bool isUnlock = false;
    int aminType = 0;
    void ReadJson(const nlohmann::json& j) override;
};

// "Table/deploy_partner": one partner, also the record of saved partner progress.
class PartnerTable : public Zelt::JsonBase {
public:
    int nameId = 0;
    bool isGet = false;
    bool isIterate = false;
    int introduceId = 0;
    bool isOld = false;
    int curLV = 0;
    int maxLv = 0;
    float progress = 0;
    int curDressId = 0;
    std::vector<int> dressId;
    std::optional<std::string> newPartnerTime;  // none until her last level is filled
    std::vector<std::string> rewardId;
    std::string cloverOnce;
    std::string favorMax;
    void ReadJson(const nlohmann::json& j) override;
};

// "Table/dialogue".
class DialogueTable : public Zelt::JsonBase {
public:
    int dialogueId = 0;
    int faceId = 0;
    int animId = 0;
    int partnerId = 0;
    void ReadJson(const nlohmann::json& j) override;
};

// "Table/deploy_pose": one pose, also the record of saved pose unlock state.
class PoseTable : public Zelt::JsonBase {
public:
    std::string poseName;
    bool isNew = false;
    bool isUnlock = false;
    void ReadJson(const nlohmann::json& j) override;
};

// "Table/EffectPoint"; ID is a garment category.
class EffectPoint : public Zelt::JsonBase {
public:
    std::string bonePoint;
    void ReadJson(const nlohmann::json& j) override;
};

// "Table/deploy_face": one face item, also the record of saved face unlock state.
class FaceTable : public Zelt::JsonBase {
public:
    bool isNew = false;
    bool isUnlock = false;
    void ReadJson(const nlohmann::json& j) override;
};

// "Table/deploy_room": one scene item.
class RoomJsonObject : public Zelt::JsonBase {
public:
    RoomMoveType categoryId = RoomMoveType(0);
    bool isShow = false;
    bool isNew = false;
    ::unlockType unlockType = ::unlockType::unLock;
    int productPrice = 0;
    bool isActive = false;
    int spliceType = 0;
    void ReadJson(const nlohmann::json& j) override;
};

// "SpineDressJson/SpineFileList": the garment ids that have an attachment list file.
class SpineFileListData {
public:
    std::vector<int> fileList;
    void ReadJson(const nlohmann::json& j);
};

// One (slot, attachment) pair of a garment.
class AttachJsonData {
public:
    std::string soltname;
    std::string attachname;
    void ReadJson(const nlohmann::json& j);
};

// "SpineDressJson/<id>": a garment's attachment list.
class SpineJsonData {
public:
    int ID = 0;
    std::vector<AttachJsonData> attachList;
    void ReadJson(const nlohmann::json& j);
};

// "StudioJsonData/SchemeFileList": file names of the preset studio scenes.
class SchemeFileListData {
public:
    std::vector<std::string> fileList;
    void ReadJson(const nlohmann::json& j);
};

// Records kept in the key-value save file: every field, by name.
void to_json(nlohmann::json& j, const PoseTable& r);
void from_json(const nlohmann::json& j, PoseTable& r);
void to_json(nlohmann::json& j, const FaceTable& r);
void from_json(const nlohmann::json& j, FaceTable& r);
void to_json(nlohmann::json& j, const PartnerTable& r);
void from_json(const nlohmann::json& j, PartnerTable& r);
