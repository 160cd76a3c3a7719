/*
 * Copies records field by field between the game's classes and the test shapes: Shape goes from
 * class to shape, Real goes back, and the overloads for scene, stage and role hand their lists to
 * the list overloads. Print works through Shape, so a field that Shape leaves out drops out of the
 * comparisons made with Print. A new record field therefore needs a line in both directions. The
 * way back is looser than the way out, since Real turns some nulls into empty lists.
 */
#pragma once
// The game's four record classes against the storage tests' record shapes (tests/engine/storage/RecordShapes.h):
// conversion both ways, so the real classes are compared through the canonical print that the Mono peer
// (tests/engine/storage/peer/RecordPeer.cs) prints too, and built from the fixtures both sides share.
#include <string>

#include "../../engine/storage/RecordShapes.h"
#include "state/records/SavedRecords.h"

namespace recordtest {

// Lists written by our classes grow as the runtime's do when their entries are added one by one.
inline shapes::IntList Shape(const std::vector<int>& v) { return shapes::IntList::Added(v); }

// The enum crosses as its plain int, and Real casts it back without a range check, so a number
// outside the enum's names survives the round trip.
inline shapes::Item Shape(const LocalRoomDataItem& i) {
    shapes::Item s;
    s.posX = i.posX; s.posY = i.posY; s.type = int(i.type); s.ID = i.ID; s.PoseID = i.PoseID; s.FaceID = i.FaceID;
    s.Text = i.Text; s.scale = i.scale; s.isTurn = i.isTurn; s.ColorString = i.ColorString;
    s.RotateValue = i.RotateValue; s.SaveID = i.SaveID;
    return s;
}
inline shapes::ItemList Shape(const std::vector<LocalRoomDataItem>& v) {
    std::vector<shapes::Item> items;
    for (auto& i : v) items.push_back(Shape(i));
    return shapes::ItemList::Added(items);
}
// roleData and selectData are set just when the record has them, so the print can tell a null list
// from an empty one. DressIDList has no null state in the class and comes out as a list even when
// empty.
inline shapes::Role Shape(const LocalRoleData& r) {
    shapes::Role s;
    s.ID = r.ID; s.PoseID = r.PoseID; s.FaceID = r.FaceID; s.posX = r.posX; s.posY = r.posY; s.scale = r.scale;
    s.isTurn = r.isTurn; s.RotateValue = r.RotateValue; s.DressIDList = Shape(r.DressIDList);
    s.BodyColor = r.BodyColor; s.HairColor = r.HairColor; s.NickName = r.NickName; s.Des = r.Des;
    s.isFirend = r.isFirend;
    if (r.roleData) s.roleData = Shape(*r.roleData);
    if (r.selectData) s.selectData = Shape(*r.selectData);
    s.isSettedHairColor = r.isSettedHairColor; s.SaveID = r.SaveID;
    return s;
}
inline shapes::Room Shape(const LocalRoomData& r) {
    shapes::Room s;
    s.BGID = r.BGID; s.localRoomDataItems = Shape(r.localRoomDataItems); s.SaveID = r.SaveID;
    return s;
}
inline shapes::Maker Shape(const LocalMakerRoleData& m) {
    shapes::Maker s;
    s.makerRoleItems = Shape(m.makerRoleItems); s.SaveID = m.SaveID;
    return s;
}
// Stays below the Shape overloads: ordinary lookup from a template sees those declared above it.
template <class T>
std::string Print(const T& record) { return shapes::Print(Shape(record)); }

inline LocalRoomDataItem Real(const shapes::Item& s) {
    LocalRoomDataItem i;
    i.posX = s.posX; i.posY = s.posY; i.type = RoomMoveType(s.type); i.ID = s.ID; i.PoseID = s.PoseID;
    i.FaceID = s.FaceID; i.Text = s.Text; i.scale = s.scale; i.isTurn = s.isTurn; i.ColorString = s.ColorString;
    i.RotateValue = s.RotateValue; i.SaveID = s.SaveID;
    return i;
}
// A null list becomes an empty one and null entries are skipped, so a, null, b comes back as a, b.
// A fixture with such nulls does not print the same after the trip.
inline std::vector<LocalRoomDataItem> Real(const std::optional<shapes::ItemList>& l) {
    std::vector<LocalRoomDataItem> v;
    if (l)
        for (auto& i : l->items)
            if (i) v.push_back(Real(*i));
    return v;
}
inline LocalRoleData Real(const shapes::Role& s) {
    LocalRoleData r;
    r.ID = s.ID; r.PoseID = s.PoseID; r.FaceID = s.FaceID; r.posX = s.posX; r.posY = s.posY; r.scale = s.scale;
    r.isTurn = s.isTurn; r.RotateValue = s.RotateValue;
    if (s.DressIDList) r.DressIDList = s.DressIDList->items;
    r.BodyColor = s.BodyColor; r.HairColor = s.HairColor; r.NickName = s.NickName; r.Des = s.Des;
    r.isFirend = s.isFirend;
    if (s.roleData) r.roleData = s.roleData->items;
    if (s.selectData) r.selectData = s.selectData->items;
    r.isSettedHairColor = s.isSettedHairColor; r.SaveID = s.SaveID;
    return r;
}
inline LocalRoomData Real(const shapes::Room& s) {
    LocalRoomData r;
    r.BGID = s.BGID; r.localRoomDataItems = Real(s.localRoomDataItems); r.SaveID = s.SaveID;
    return r;
}
inline LocalMakerRoleData Real(const shapes::Maker& s) {
    LocalMakerRoleData m;
    m.makerRoleItems = Real(s.makerRoleItems); m.SaveID = s.SaveID;
    return m;
}

}  // namespace recordtest
