#include "state/TableRecords.h"

#include <limits>

using Zelt::JsonMapError;
using Zelt::ReadMember;

namespace {
// A member holding an array of records (the framework's member reader handles arrays of plain values).
template <class T>
void ReadRecords(const nlohmann::json& j, const char* name, std::vector<T>& field) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_array()) throw JsonMapError(std::string("member \"") + name + "\": expected an array");
    std::vector<T> v;
    v.reserve(it->size());
    for (auto& e : *it) {
        T item{};
        try {
            item.ReadJson(e);
        } catch (const JsonMapError& err) {
            throw JsonMapError(std::string("member \"") + name + "\": " + err.what());
        }
        v.push_back(std::move(item));
    }
    field = std::move(v);
}
}  // namespace

void DressJsonObject::ReadJson(const nlohmann::json& j) {
    JsonBase::ReadJson(j);
    ReadMember(j, "BigEquipTypeID", BigEquipTypeID);
    // A 16-bit field: read as a number, then refuse what does not fit.
    int small = SmallEquipType;
    ReadMember(j, "SmallEquipType", small);
    if (small < std::numeric_limits<std::int16_t>::min() || small > std::numeric_limits<std::int16_t>::max())
        throw JsonMapError("member \"SmallEquipType\": number out of range");
    SmallEquipType = std::int16_t(small);
    ReadMember(j, "isNew", isNew);
    ReadMember(j, "isActive", isActive);
    ReadMember(j, "unlockType", unlockType);
    ReadMember(j, "productPrice", productPrice);
    ReadMember(j, "hasColor", hasColor);
    ReadMember(j, "colorId", colorId);
    ReadMember(j, "hasAnim", hasAnim);
    ReadMember(j, "animId", animId);
}

void PathJsonObject::ReadJson(const nlohmann::json& j) {
    JsonBase::ReadJson(j);
    ReadMember(j, "path", path);
    ReadMember(j, "DeleteID", DeleteID);
    ReadMember(j, "picName", picName);
}

void ColoObject::ReadJson(const nlohmann::json& j) {
    JsonBase::ReadJson(j);
    ReadMember(j, "type", type);
    ReadMember(j, "colorLabel", colorLabel);
}

void ClashObject::ReadJson(const nlohmann::json& j) {
    JsonBase::ReadJson(j);
    ReadMember(j, "equipped", equipped);
    ReadMember(j, "unload", unload);
}

void GachaGroup::ReadJson(const nlohmann::json& j) {
    if (!j.is_object()) throw JsonMapError("expected an object");
    ReadMember(j, "iconColor", iconColor);
    ReadMember(j, "spineID", spineID);
}

void GachaTable::ReadJson(const nlohmann::json& j) {
    JsonBase::ReadJson(j);
    // Absent or null: a prize without colour variants.
    if (auto it = j.find("group"); it != j.end() && !it->is_null()) {
        std::vector<GachaGroup> g;
        ReadRecords(j, "group", g);
        group = std::move(g);
    }
    ReadMember(j, "percentGacha", percentGacha);
    ReadMember(j, "hasColor", hasColor);
    ReadMember(j, "isRare", isRare);
}

void TaskTable::ReadJson(const nlohmann::json& j) {
    JsonBase::ReadJson(j);
    ReadMember(j, "nameId", nameId);
    ReadMember(j, "awardParam", awardParam);
    ReadMember(j, "taskType", taskType);
    ReadMember(j, "awardId", awardId);
    ReadMember(j, "awardOther", awardOther);
    ReadMember(j, "iconId", iconId);
    ReadMember(j, "jumpToId", jumpToId);
}

void SigninTable::ReadJson(const nlohmann::json& j) {
    JsonBase::ReadJson(j);
    ReadMember(j, "awardType", awardType);
    ReadMember(j, "awardParam", awardParam);
    ReadMember(j, "isUnlock", isUnlock);
}

void RoleAnimationTable::ReadJson(const nlohmann::json& j) {
    JsonBase::ReadJson(j);
    ReadMember(j, "aminName", aminName);
    ReadMember(j, "categoryId", categoryId);
    ReadMember(j, "isNew", isNew);
    ReadMember(j, "isUnlock", isUnlock);
    ReadMember(j, "aminType", aminType);
}

void PartnerTable::ReadJson(const nlohmann::json& j) {
    JsonBase::ReadJson(j);
    ReadMember(j, "nameId", nameId);
    ReadMember(j, "isGet", isGet);
    ReadMember(j, "isIterate", isIterate);
    ReadMember(j, "introduceId", introduceId);
    ReadMember(j, "isOld", isOld);
    ReadMember(j, "curLV", curLV);
    ReadMember(j, "maxLv", maxLv);
    ReadMember(j, "progress", progress);
    ReadMember(j, "curDressId", curDressId);
    ReadMember(j, "dressId", dressId);
    if (auto it = j.find("newPartnerTime"); it != j.end() && !it->is_null()) {
        std::string t;
        ReadMember(j, "newPartnerTime", t);
        newPartnerTime = std::move(t);
    }
    ReadMember(j, "rewardId", rewardId);
    ReadMember(j, "cloverOnce", cloverOnce);
    ReadMember(j, "favorMax", favorMax);
}

void DialogueTable::ReadJson(const nlohmann::json& j) {
    JsonBase::ReadJson(j);
    ReadMember(j, "dialogueId", dialogueId);
    ReadMember(j, "faceId", faceId);
    ReadMember(j, "animId", animId);
    ReadMember(j, "partnerId", partnerId);
}

void PoseTable::ReadJson(const nlohmann::json& j) {
    JsonBase::ReadJson(j);
    ReadMember(j, "poseName", poseName);
    ReadMember(j, "isNew", isNew);
    ReadMember(j, "isUnlock", isUnlock);
}

void EffectPoint::ReadJson(const nlohmann::json& j) {
    JsonBase::ReadJson(j);
    ReadMember(j, "bonePoint", bonePoint);
}

void FaceTable::ReadJson(const nlohmann::json& j) {
    JsonBase::ReadJson(j);
    ReadMember(j, "isNew", isNew);
    ReadMember(j, "isUnlock", isUnlock);
}

void RoomJsonObject::ReadJson(const nlohmann::json& j) {
    JsonBase::ReadJson(j);
    ReadMember(j, "categoryId", categoryId);
    ReadMember(j, "isShow", isShow);
    ReadMember(j, "isNew", isNew);
    ReadMember(j, "unlockType", unlockType);
    ReadMember(j, "productPrice", productPrice);
    ReadMember(j, "isActive", isActive);
    ReadMember(j, "spliceType", spliceType);
}

void SpineFileListData::ReadJson(const nlohmann::json& j) {
    if (!j.is_object()) throw JsonMapError("expected an object");
    ReadMember(j, "fileList", fileList);
}

void AttachJsonData::ReadJson(const nlohmann::json& j) {
    if (!j.is_object()) throw JsonMapError("expected an object");
    ReadMember(j, "soltname", soltname);
    ReadMember(j, "attachname", attachname);
}

void SpineJsonData::ReadJson(const nlohmann::json& j) {
    if (!j.is_object()) throw JsonMapError("expected an object");
    ReadMember(j, "ID", ID);
    ReadRecords(j, "attachList", attachList);
}

void SchemeFileListData::ReadJson(const nlohmann::json& j) {
    if (!j.is_object()) throw JsonMapError("expected an object");
    ReadMember(j, "fileList", fileList);
}

// Saved records: written with every field, read back through the same lenient mapping as table rows.
void to_json(nlohmann::json& j, const PoseTable& r) {
    j = {{"ID", r.ID}, {"stringID", r.stringID}, {"poseName", r.poseName}, {"isNew", r.isNew},
         {"isUnlock", r.isUnlock}};
}
void from_json(const nlohmann::json& j, PoseTable& r) {
    if (!j.is_object()) throw JsonMapError("expected an object");
    r.ReadJson(j);
}
void to_json(nlohmann::json& j, const FaceTable& r) {
    j = {{"ID", r.ID}, {"stringID", r.stringID}, {"isNew", r.isNew}, {"isUnlock", r.isUnlock}};
}
void from_json(const nlohmann::json& j, FaceTable& r) {
    if (!j.is_object()) throw JsonMapError("expected an object");
    r.ReadJson(j);
}
void to_json(nlohmann::json& j, const PartnerTable& r) {
    j = {{"ID", r.ID},
         {"stringID", r.stringID},
         {"nameId", r.nameId},
         {"isGet", r.isGet},
         {"isIterate", r.isIterate},
         {"introduceId", r.introduceId},
         {"isOld", r.isOld},
         {"curLV", r.curLV},
         {"maxLv", r.maxLv},
         {"progress", r.progress},
         {"curDressId", r.curDressId},
         {"dressId", r.dressId},
         {"rewardId", r.rewardId},
         {"cloverOnce", r.cloverOnce},
         {"favorMax", r.favorMax}};
    if (r.newPartnerTime) j["newPartnerTime"] = *r.newPartnerTime;
}
void from_json(const nlohmann::json& j, PartnerTable& r) {
    if (!j.is_object()) throw JsonMapError("expected an object");
    r.ReadJson(j);
}
