#pragma once
// The game's LocalDataManager (not the framework's Zelt::LocalDataManager, which writes and reads record
// files): it turns saved role records back into live characters and reads saved roles by number.
//
// The rebuilding operations are defined beside what they build, in the folders that come after this one:
// the roles in character/RoleRebuild.cpp (beside SpineItem), the scene elements in hub/SceneRebuild.cpp
// (beside RoomMoveItem). Their callers are in those folders or later ones, which link them.
#include <memory>
#include <string>

#include "framework/singleton/Singleton.h"
#include "state/records/SavedRecords.h"

namespace engine {
class GameObject;
}
class SpineItem;
class RoomMoveItem;

class LocalDataManager {
public:
    static LocalDataManager& Instance() { return SingleTon<LocalDataManager>::Instance(); }
    // Registers the record classes, so reading through the manager always knows them.
    LocalDataManager() { RegisterSavedRecordClasses(); }

    // A character of the group "10001" under `parent`, without the idle loop, wearing every id of the
    // record's worn list in order except the body items (category Body), then its hair and body colours.
    std::shared_ptr<SpineItem> CreateRoleInstance(const LocalRoleData& data, engine::GameObject* parent);
    // The studio's role: every id of DressIDList in order, the colours, then the pose (track 0, once) when
    // PoseID > 0 and the face when FaceID > 0. A pose id without a pose row is logged and not played.
    std::shared_ptr<SpineItem> CreateSlideRoleInsance(const LocalRoleData& data, engine::GameObject* parent);

    // Destroys every child of `parent`, then builds one element per item of the scene in record order (each
    // drawn above the one before). The background is the caller's to show.
    void CreateRoomInstance(const LocalRoomData& data, engine::GameObject* parent);
    // One element of a saved scene under `parent`: a decoration (2) or word (4) from "prefabs/RoomMoveItem", a
    // chat bubble (3) from "prefabs/RoomChatItem"; any other type builds nothing (null). Its picture is the
    // item's own, then position, scale, text, flip, type and id, colour and last the rotation. A fault part
    // way is logged and the element stays as far as it was built.
    RoomMoveItem* CreateRoomItem(const LocalRoomDataItem& item, engine::GameObject* parent);

    // Destroys every child of `parent` (at the end of the frame, so all children present now go).
    static void ClearChildren(engine::GameObject* parent);
    // The saved role "/BodySave/BodySave<number>.data"; nothing for a missing, damaged or foreign file.
    std::shared_ptr<LocalRoleData> GetRoleByData(int number);
    // Deletes the file at the full path given; a missing file is not an error.
    void DeleteFile(const std::string& path);
};
