/*
 * Allocates three lookup maps on first read and hands them out by reference, so callers such as
 * RoomHorizontalItem::Create insert straight into the shared registry. The setters take a map by
 * value and move it into a fresh allocation.
 */
#include "hub/RoomData.h"

std::map<RoomMoveType, std::shared_ptr<RoomVerticalItem>>& RoomData::RoomVerticalGroup() {
    if (!roomVerticalGroup_) roomVerticalGroup_ = std::make_unique<std::map<RoomMoveType, std::shared_ptr<RoomVerticalItem>>>();
    return *roomVerticalGroup_;
}
void RoomData::SetRoomVerticalGroup(std::map<RoomMoveType, std::shared_ptr<RoomVerticalItem>> v) {
    // The old map is destroyed here, so references and iterators taken from the getter before this
    // call must not be used afterwards; the other two setters behave alike.
    roomVerticalGroup_ = std::make_unique<std::map<RoomMoveType, std::shared_ptr<RoomVerticalItem>>>(std::move(v));
}
std::map<RoomMoveType, std::shared_ptr<RoomHorizontalItem>>& RoomData::RoomHorizontal() {
    if (!roomHorizontal_) roomHorizontal_ = std::make_unique<std::map<RoomMoveType, std::shared_ptr<RoomHorizontalItem>>>();
    return *roomHorizontal_;
}
void RoomData::SetRoomHorizontal(std::map<RoomMoveType, std::shared_ptr<RoomHorizontalItem>> v) {
    roomHorizontal_ = std::make_unique<std::map<RoomMoveType, std::shared_ptr<RoomHorizontalItem>>>(std::move(v));
}
std::map<int, std::shared_ptr<RoomItem>>& RoomData::RoomAllGridItem() {
    if (!roomAllGridItem_) roomAllGridItem_ = std::make_unique<std::map<int, std::shared_ptr<RoomItem>>>();
    return *roomAllGridItem_;
}
void RoomData::SetRoomAllGridItem(std::map<int, std::shared_ptr<RoomItem>> v) {
    roomAllGridItem_ = std::make_unique<std::map<int, std::shared_ptr<RoomItem>>>(std::move(v));
}
