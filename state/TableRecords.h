#pragma once
// Rows of the game's content tables and the garment attachment lists. Each row lists its fields once
// (`Fields()`, in TableRecords.cpp), read and written by name; a member the JSON lacks keeps the
// constructor's value, enumerations are numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/tables/JsonBase.h"
#include "state/GameEnums.h"

// "Table/deploy_dressup": one wardrobe item (garment, hair piece, facial feature or body item).
class DressJsonObject : public Zelt::JsonRow<DressJsonObject> {
public:
    static const Zelt::JsonFields<DressJsonObject>& Fields();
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
};

// "Table/filepath" and "Table/roomfilepath": one category; ID is the category number.
class PathJsonObject : public Zelt::JsonRow<PathJsonObject> {
public:
    static const Zelt::JsonFields<PathJsonObject>& Fields();
    std::string path;
    int DeleteID = 0;
    std::string picName;
};

// "Table/total_color".
class ColoObject : public Zelt::JsonRow<ColoObject> {
public:
    static const Zelt::JsonFields<ColoObject>& Fields();
    int type = 0;
    std::string colorLabel;
};

// "Table/clashEquip"; stringID is a slot name.
class ClashObject : public Zelt::JsonRow<ClashObject> {
public:
    static const Zelt::JsonFields<ClashObject>& Fields();
    std::string equipped;
    std::vector<std::string> unload;
};

// One colour variant of a gacha prize.
class GachaGroup : public Zelt::JsonRecord<GachaGroup> {
public:
    static const Zelt::JsonFields<GachaGroup>& Fields();
    std::string iconColor;
    int spineID = 0;
};

// "Table/deploy_gacha": one prize; ID is the prize's garment id. `group` is absent for a prize without
// colour variants (an empty group is still a group).
class GachaTable : public Zelt::JsonRow<GachaTable> {
public:
    static const Zelt::JsonFields<GachaTable>& Fields();
    std::optional<std::vector<GachaGroup>> group;
    int percentGacha = 0;
    bool hasColor = false;
    bool isRare = false;
};

class GachaRandomReward {
public:
    int weight = 0;
    int spineId = 0;
};

// "Table/mission": one new-player or daily task.
class TaskTable : public Zelt::JsonRow<TaskTable> {
public:
    static const Zelt::JsonFields<TaskTable>& Fields();
    int nameId = 0;
    int awardParam = 0;
    int taskType = 0;
    std::vector<int> awardId;
    int awardOther = 0;
    std::string iconId;
    std::string jumpToId;
};

// "Table/attendance": one sign-in day.
class SigninTable : public Zelt::JsonRow<SigninTable> {
public:
    static const Zelt::JsonFields<SigninTable>& Fields();
    AwardType awardType = AwardType(0);
    int awardParam = 0;
    bool isUnlock = false;
};

// "Table/deploy_animation": one motion.
class RoleAnimationTable : public Zelt::JsonRow<RoleAnimationTable> {
public:
    static const Zelt::JsonFields<RoleAnimationTable>& Fields();
    std::string aminName;
    int categoryId = 0;
    bool isNew = false;
    bool isUnlock = false;
    int aminType = 0;
};

// "Table/deploy_partner": one partner, also the record of saved partner progress.
class PartnerTable : public Zelt::JsonRow<PartnerTable> {
public:
    static const Zelt::JsonFields<PartnerTable>& Fields();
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
    // Progress: her last level is full but her friend role file could not be written yet; the next opening
    // of the partner screen writes it.
    bool friendRoleOwed = false;
};

// "Table/dialogue".
class DialogueTable : public Zelt::JsonRow<DialogueTable> {
public:
    static const Zelt::JsonFields<DialogueTable>& Fields();
    int dialogueId = 0;
    int faceId = 0;
    int animId = 0;
    int partnerId = 0;
};

// "Table/deploy_pose": one pose, also the record of saved pose unlock state.
class PoseTable : public Zelt::JsonRow<PoseTable> {
public:
    static const Zelt::JsonFields<PoseTable>& Fields();
    std::string poseName;
    bool isNew = false;
    bool isUnlock = false;
};

// "Table/EffectPoint"; ID is a garment category.
class EffectPoint : public Zelt::JsonRow<EffectPoint> {
public:
    static const Zelt::JsonFields<EffectPoint>& Fields();
    std::string bonePoint;
};

// "Table/deploy_face": one face item, also the record of saved face unlock state.
class FaceTable : public Zelt::JsonRow<FaceTable> {
public:
    static const Zelt::JsonFields<FaceTable>& Fields();
    bool isNew = false;
    bool isUnlock = false;
};

// "Table/deploy_room": one scene item.
class RoomJsonObject : public Zelt::JsonRow<RoomJsonObject> {
public:
    static const Zelt::JsonFields<RoomJsonObject>& Fields();
    RoomMoveType categoryId = RoomMoveType(0);
    bool isShow = false;
    bool isNew = false;
    ::unlockType unlockType = ::unlockType::unLock;
    int productPrice = 0;
    bool isActive = false;
    int spliceType = 0;
};

// "SpineDressJson/SpineFileList": the garment ids that have an attachment list file.
class SpineFileListData : public Zelt::JsonRecord<SpineFileListData> {
public:
    static const Zelt::JsonFields<SpineFileListData>& Fields();
    std::vector<int> fileList;
};

// One (slot, attachment) pair of a garment.
class AttachJsonData : public Zelt::JsonRecord<AttachJsonData> {
public:
    static const Zelt::JsonFields<AttachJsonData>& Fields();
    std::string soltname;
    std::string attachname;
};

// "SpineDressJson/<id>": a garment's attachment list.
class SpineJsonData : public Zelt::JsonRecord<SpineJsonData> {
public:
    static const Zelt::JsonFields<SpineJsonData>& Fields();
    int ID = 0;
    std::vector<AttachJsonData> attachList;
};

// "StudioJsonData/SchemeFileList": file names of the preset studio scenes.
class SchemeFileListData : public Zelt::JsonRecord<SchemeFileListData> {
public:
    static const Zelt::JsonFields<SchemeFileListData>& Fields();
    std::vector<std::string> fileList;
};

// Records kept in the key-value save file: every field, by name.
void to_json(nlohmann::json& j, const PoseTable& r);
void from_json(const nlohmann::json& j, PoseTable& r);
void to_json(nlohmann::json& j, const FaceTable& r);
void from_json(const nlohmann::json& j, FaceTable& r);
void to_json(nlohmann::json& j, const PartnerTable& r);
void from_json(const nlohmann::json& j, PartnerTable& r);
