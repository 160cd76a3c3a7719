/*
 * Describes the saved records to the framework: each Fields() pairs stream names with members, and
 * RegisterSavedRecordClasses hands these lists to the record reader. Registration has to come
 * before the first read, because the reader knows a class by it.
 */
#include "state/records/SavedRecords.h"

using Zelt::RecordFields;

void RegisterSavedRecordClasses() {
    // The stage's list holds scene elements, whose type is RoomMoveType: walking the lists registers all five.
    LocalRoleData::Fields().RegisterClasses();
    LocalRoomData::Fields().RegisterClasses();
    LocalMakerRoleData::Fields().RegisterClasses();
}

// Calling this changes the record: a missing list becomes an empty one, after which roleData no
// longer shows that an older record lacked it. The reference points into the record and must not
// outlive it.
std::vector<int>& LocalRoleData::RoleDataIDList() {
    if (!roleData) roleData.emplace();
    return *roleData;
}
std::vector<int>& LocalRoleData::SelectData() {
    if (!selectData) selectData.emplace();
    return *selectData;
}

// Each list is in declaration order, which is the stream's member order.

const RecordFields<LocalRoleData>& LocalRoleData::Fields() {
    // Built on the first call and shared by later ones. The quoted names belong to the stored
    // format, so a spelling such as "isFirend" must stay, or existing records would lose that
    // member.
    static const RecordFields<LocalRoleData> f = RecordFields<LocalRoleData>("LocalRoleData")
        .Add("ID", &LocalRoleData::ID)
        .Add("PoseID", &LocalRoleData::PoseID)
        .Add("FaceID", &LocalRoleData::FaceID)
        .Add("posX", &LocalRoleData::posX)
        .Add("posY", &LocalRoleData::posY)
        .Add("scale", &LocalRoleData::scale)
        .Add("isTurn", &LocalRoleData::isTurn)
        .Add("RotateValue", &LocalRoleData::RotateValue)
        .Add("DressIDList", &LocalRoleData::DressIDList)
        .Add("BodyColor", &LocalRoleData::BodyColor)
        .Add("HairColor", &LocalRoleData::HairColor)
        .Add("NickName", &LocalRoleData::NickName)
        .Add("Des", &LocalRoleData::Des)
        .Add("isFirend", &LocalRoleData::isFirend)
        .Add("roleData", &LocalRoleData::roleData)
        .Add("selectData", &LocalRoleData::selectData)
        .Add("isSettedHairColor", &LocalRoleData::isSettedHairColor);
    return f;
}

const RecordFields<LocalRoomDataItem>& LocalRoomDataItem::Fields() {
    static const RecordFields<LocalRoomDataItem> f = RecordFields<LocalRoomDataItem>("LocalRoomDataItem")
        .Add("posX", &LocalRoomDataItem::posX)
        .Add("posY", &LocalRoomDataItem::posY)
        .Add("type", &LocalRoomDataItem::type)
        .Add("ID", &LocalRoomDataItem::ID)
        .Add("PoseID", &LocalRoomDataItem::PoseID)
        .Add("FaceID", &LocalRoomDataItem::FaceID)
        .Add("Text", &LocalRoomDataItem::Text)
        .Add("scale", &LocalRoomDataItem::scale)
        .Add("isTurn", &LocalRoomDataItem::isTurn)
        .Add("ColorString", &LocalRoomDataItem::ColorString)
        .Add("RotateValue", &LocalRoomDataItem::RotateValue);
    return f;
}

const RecordFields<LocalRoomData>& LocalRoomData::Fields() {
    // Just two members here; each element of the list is described by LocalRoomDataItem::Fields()
    // with its own eleven.
    static const RecordFields<LocalRoomData> f = RecordFields<LocalRoomData>("LocalRoomData")
        .Add("BGID", &LocalRoomData::BGID)
        .Add("localRoomDataItems", &LocalRoomData::localRoomDataItems);
    return f;
}

const RecordFields<LocalMakerRoleData>& LocalMakerRoleData::Fields() {
    // The stage reuses the scene's element class, so a change to LocalRoomDataItem's fields alters
    // both kinds of record.
    static const RecordFields<LocalMakerRoleData> f =
        RecordFields<LocalMakerRoleData>("LocalMakerRoleData").Add("makerRoleItems", &LocalMakerRoleData::makerRoleItems);
    return f;
}
