#pragma once
// The scene editor's registry: the catalogue's lists, tabs and cells, the element showing its frame and the
// word sticker the colour editor works on. Reset to a fresh instance when the editor is destroyed.
#include <map>
#include <memory>

#include "engine/core/Object.h"
#include "framework/singleton/Singleton.h"
#include "state/GameEnums.h"

class RoomVerticalItem;
class RoomHorizontalItem;
class RoomItem;
class RoomMoveItem;
class SpineItem;

class RoomData {
public:
    static RoomData& Instance() { return SingleTon<RoomData>::Instance(); }

    // Created empty on first read; the setters replace them.
    std::map<RoomMoveType, std::shared_ptr<RoomVerticalItem>>& RoomVerticalGroup();
    void SetRoomVerticalGroup(std::map<RoomMoveType, std::shared_ptr<RoomVerticalItem>> v);
    std::map<RoomMoveType, std::shared_ptr<RoomHorizontalItem>>& RoomHorizontal();
    void SetRoomHorizontal(std::map<RoomMoveType, std::shared_ptr<RoomHorizontalItem>> v);
    std::map<int, std::shared_ptr<RoomItem>>& RoomAllGridItem();
    void SetRoomAllGridItem(std::map<int, std::shared_ptr<RoomItem>> v);

    RoomMoveType currentOpenGroup = RoomMoveType::Bg;
    std::map<int, std::shared_ptr<RoomItem>> RoomAllGridLockItem;
    // Elements are scene components: these read empty once the element is destroyed.
    engine::Ref<RoomMoveItem> CurrentMoveItem;
    engine::Ref<RoomMoveItem> CurrentColorMoveItem;
    std::shared_ptr<RoomItem> CurrentSelectBGGrid;
    std::shared_ptr<SpineItem> CurrentSelectRoleSpine;

private:
    std::unique_ptr<std::map<RoomMoveType, std::shared_ptr<RoomVerticalItem>>> roomVerticalGroup_;
    std::unique_ptr<std::map<RoomMoveType, std::shared_ptr<RoomHorizontalItem>>> roomHorizontal_;
    std::unique_ptr<std::map<int, std::shared_ptr<RoomItem>>> roomAllGridItem_;
};
