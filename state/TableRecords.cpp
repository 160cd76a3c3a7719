/*
 * Ties JSON member names to the fields of each table row and record, and lets three of the row
 * types be stored in the save file. Table rows extend the list of JsonBase, while nested records
 * and file lists start from an empty one. The to_json and from_json pairs go through WriteJson and
 * ReadJson, so the save file uses the same names as the content tables. A field left out of its
 * list is neither read nor written.
 */
#include "state/TableRecords.h"

using Zelt::JsonBase;
using Zelt::JsonFields;

// One list per row: every field by its name, in declaration order.

const JsonFields<DressJsonObject>& DressJsonObject::Fields() {
    // Built once, on the first call, and shared by reference from then on. A row holding only
    // "productPrice": 30 besides its key gives productPrice 30, while isActive stays false and
    // unlockType stays unLock.
    static const JsonFields<DressJsonObject> f = JsonFields<DressJsonObject>(JsonBase::Fields())
        .Add("BigEquipTypeID", &DressJsonObject::BigEquipTypeID)
        .Add("SmallEquipType", &DressJsonObject::SmallEquipType)
        .Add("isNew", &DressJsonObject::isNew)
        .Add("isActive", &DressJsonObject::isActive)
        .Add("unlockType", &DressJsonObject::unlockType)
        .Add("productPrice", &DressJsonObject::productPrice)
        .Add("hasColor", &DressJsonObject::hasColor)
        .Add("colorId", &DressJsonObject::colorId)
        .Add("hasAnim", &DressJsonObject::hasAnim)
        .Add("animId", &DressJsonObject::animId);
    return f;
}

const JsonFields<PathJsonObject>& PathJsonObject::Fields() {
    static const JsonFields<PathJsonObject> f = JsonFields<PathJsonObject>(JsonBase::Fields())
        .Add("path", &PathJsonObject::path)
        .Add("DeleteID", &PathJsonObject::DeleteID)
        .Add("picName", &PathJsonObject::picName);
    return f;
}

const JsonFields<ColoObject>& ColoObject::Fields() {
    static const JsonFields<ColoObject> f = JsonFields<ColoObject>(JsonBase::Fields())
        .Add("type", &ColoObject::type)
        .Add("colorLabel", &ColoObject::colorLabel);
    return f;
}

const JsonFields<ClashObject>& ClashObject::Fields() {
    // equipped is a single string and unload a list of them, so one row can name several things to
    // unload.
    static const JsonFields<ClashObject> f = JsonFields<ClashObject>(JsonBase::Fields())
        .Add("equipped", &ClashObject::equipped)
        .Add("unload", &ClashObject::unload);
    return f;
}

const JsonFields<GachaGroup>& GachaGroup::Fields() {
    // Starts without the JsonBase list because a variant is nested inside a prize and has no row
    // key of its own; spineID is an ordinary field.
    static const JsonFields<GachaGroup> f = JsonFields<GachaGroup>()
        .Add("iconColor", &GachaGroup::iconColor)
        .Add("spineID", &GachaGroup::spineID);
    return f;
}

const JsonFields<GachaTable>& GachaTable::Fields() {
    static const JsonFields<GachaTable> f = JsonFields<GachaTable>(JsonBase::Fields())
        .Add("group", &GachaTable::group)  // absent or null: a prize without colour variants
        .Add("percentGacha", &GachaTable::percentGacha)
        .Add("hasColor", &GachaTable::hasColor)
        .Add("isRare", &GachaTable::isRare);
    return f;
}

const JsonFields<TaskTable>& TaskTable::Fields() {
    // awardId is read as a JSON array of numbers, whereas iconId and jumpToId are text even though
    // their names end like the numeric nameId.
    static const JsonFields<TaskTable> f = JsonFields<TaskTable>(JsonBase::Fields())
        .Add("nameId", &TaskTable::nameId)
        .Add("awardParam", &TaskTable::awardParam)
        .Add("taskType", &TaskTable::taskType)
        .Add("awardId", &TaskTable::awardId)
        .Add("awardOther", &TaskTable::awardOther)
        .Add("iconId", &TaskTable::iconId)
        .Add("jumpToId", &TaskTable::jumpToId);
    return f;
}

const JsonFields<SigninTable>& SigninTable::Fields() {
    // awardType travels as its number; a row without it keeps AwardType(0).
    static const JsonFields<SigninTable> f = JsonFields<SigninTable>(JsonBase::Fields())
        .Add("awardType", &SigninTable::awardType)
        .Add("awardParam", &SigninTable::awardParam)
        .Add("isUnlock", &SigninTable::isUnlock);
    return f;
}

const JsonFields<RoleAnimationTable>& RoleAnimationTable::Fields() {
    // The spelling "aminName" and "aminType" is part of the data format. Changing the string alone
    // would make the loader miss the member and leave the field at its default.
    static const JsonFields<RoleAnimationTable> f = JsonFields<RoleAnimationTable>(JsonBase::Fields())
        .Add("aminName", &RoleAnimationTable::aminName)
        .Add("categoryId", &RoleAnimationTable::categoryId)
        .Add("isNew", &RoleAnimationTable::isNew)
        .Add("isUnlock", &RoleAnimationTable::isUnlock)
        .Add("aminType", &RoleAnimationTable::aminType);
    return f;
}

const JsonFields<PartnerTable>& PartnerTable::Fields() {
    // One list serves both the shipped table and the saved progress, so a saved partner also
    // carries table columns such as rewardId and favorMax. A row without "friendRoleOwed" reads as
    // false, meaning nothing is owed.
    static const JsonFields<PartnerTable> f = JsonFields<PartnerTable>(JsonBase::Fields())
        .Add("nameId", &PartnerTable::nameId)
        .Add("isGet", &PartnerTable::isGet)
        .Add("isIterate", &PartnerTable::isIterate)
        .Add("introduceId", &PartnerTable::introduceId)
        .Add("isOld", &PartnerTable::isOld)
        .Add("curLV", &PartnerTable::curLV)
        .Add("maxLv", &PartnerTable::maxLv)
        .Add("progress", &PartnerTable::progress)
        .Add("curDressId", &PartnerTable::curDressId)
        .Add("dressId", &PartnerTable::dressId)
        .Add("newPartnerTime", &PartnerTable::newPartnerTime)
        .Add("rewardId", &PartnerTable::rewardId)
        .Add("cloverOnce", &PartnerTable::cloverOnce)
        .Add("favorMax", &PartnerTable::favorMax)
        .Add("friendRoleOwed", &PartnerTable::friendRoleOwed);
    return f;
}

const JsonFields<DialogueTable>& DialogueTable::Fields() {
    // dialogueId is a column of its own, apart from the key that the base list reads. The four
    // numbers default to 0, so a missing member looks the same as a written 0.
    static const JsonFields<DialogueTable> f = JsonFields<DialogueTable>(JsonBase::Fields())
        .Add("dialogueId", &DialogueTable::dialogueId)
        .Add("faceId", &DialogueTable::faceId)
        .Add("animId", &DialogueTable::animId)
        .Add("partnerId", &DialogueTable::partnerId);
    return f;
}

const JsonFields<PoseTable>& PoseTable::Fields() {
    static const JsonFields<PoseTable> f = JsonFields<PoseTable>(JsonBase::Fields())
        .Add("poseName", &PoseTable::poseName)
        .Add("isNew", &PoseTable::isNew)
        .Add("isUnlock", &PoseTable::isUnlock);
    return f;
}

const JsonFields<EffectPoint>& EffectPoint::Fields() {
    static const JsonFields<EffectPoint> f =
        JsonFields<EffectPoint>(JsonBase::Fields()).Add("bonePoint", &EffectPoint::bonePoint);
    return f;
}

const JsonFields<FaceTable>& FaceTable::Fields() {
    static const JsonFields<FaceTable> f = JsonFields<FaceTable>(JsonBase::Fields())
        .Add("isNew", &FaceTable::isNew)
        .Add("isUnlock", &FaceTable::isUnlock);
    return f;
}

const JsonFields<RoomJsonObject>& RoomJsonObject::Fields() {
    // categoryId and unlockType are enumerations stored as numbers; a row that omits them gets
    // RoomMoveType(0) and unLock.
    static const JsonFields<RoomJsonObject> f = JsonFields<RoomJsonObject>(JsonBase::Fields())
        .Add("categoryId", &RoomJsonObject::categoryId)
        .Add("isShow", &RoomJsonObject::isShow)
        .Add("isNew", &RoomJsonObject::isNew)
        .Add("unlockType", &RoomJsonObject::unlockType)
        .Add("productPrice", &RoomJsonObject::productPrice)
        .Add("isActive", &RoomJsonObject::isActive)
        .Add("spliceType", &RoomJsonObject::spliceType);
    return f;
}

const JsonFields<SpineFileListData>& SpineFileListData::Fields() {
    // The list sits under a named member, not at the root: {"fileList": [101, 102]} gives two ids,
    // and an object without the member gives an empty list.
    static const JsonFields<SpineFileListData> f = JsonFields<SpineFileListData>().Add("fileList", &SpineFileListData::fileList);
    return f;
}

const JsonFields<AttachJsonData>& AttachJsonData::Fields() {
    // "soltname" is the key as the attachment files must spell it; it has to match them letter for
    // letter.
    static const JsonFields<AttachJsonData> f = JsonFields<AttachJsonData>()
        .Add("soltname", &AttachJsonData::soltname)
        .Add("attachname", &AttachJsonData::attachname);
    return f;
}

const JsonFields<SpineJsonData>& SpineJsonData::Fields() {
    // ID is listed here explicitly because this record does not build on the JsonBase list.
    static const JsonFields<SpineJsonData> f = JsonFields<SpineJsonData>()
        .Add("ID", &SpineJsonData::ID)
        .Add("attachList", &SpineJsonData::attachList);
    return f;
}

const JsonFields<SchemeFileListData>& SchemeFileListData::Fields() {
    // Same member name as in SpineFileListData, but the entries are strings, not numbers.
    static const JsonFields<SchemeFileListData> f = JsonFields<SchemeFileListData>().Add("fileList", &SchemeFileListData::fileList);
    return f;
}

// Saved records: written and read through the rows' own lists.
void to_json(nlohmann::json& j, const PoseTable& r) {
    // Starting from an empty object discards whatever j held before, so no old members mix with
    // the record's.
    j = nlohmann::json::object();
    r.WriteJson(j);
}
void from_json(const nlohmann::json& j, PoseTable& r) {
    // Checked before any field is touched, so r is unchanged when this throws. In ReadSavedMap the
    // exception leaves the loop over the saved entries, so one such value costs the whole map and
    // not just its own record.
    if (!j.is_object()) throw Zelt::JsonMapError("expected an object");
    r.ReadJson(j);
}
void to_json(nlohmann::json& j, const FaceTable& r) {
    j = nlohmann::json::object();
    r.WriteJson(j);
}
void from_json(const nlohmann::json& j, FaceTable& r) {
    if (!j.is_object()) throw Zelt::JsonMapError("expected an object");
    r.ReadJson(j);
}
void to_json(nlohmann::json& j, const PartnerTable& r) {
    j = nlohmann::json::object();
    r.WriteJson(j);
}
void from_json(const nlohmann::json& j, PartnerTable& r) {
    if (!j.is_object()) throw Zelt::JsonMapError("expected an object");
    // Overwrites only what the JSON names. ReadSavedMap converts into a newly constructed record,
    // so progress saved without some member gets that member's default, not the value in the
    // content table.
    r.ReadJson(j);
}
