#pragma once
// The game's LocalDataManager (not the framework's Zelt::LocalDataManager, which writes and reads record
// files): it turns saved role records back into live characters and reads saved roles by number.
//
// The character class lives in a later folder (character/), so the rebuilding operations are templates over
// it, with SpineItem as the default: they are instantiated where the caller includes character/SpineItem.h.
// The scene operations (CreateRoomInstance, CreateRoomItem) come with the scene element.
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "framework/singleton/Singleton.h"
#include "state/ConstClass.h"
#include "state/MakerCommonData.h"
#include "state/records/SavedRecords.h"

namespace engine {
class GameObject;
}
class SpineItem;

class LocalDataManager {
public:
    static LocalDataManager& Instance() { return SingleTon<LocalDataManager>::Instance(); }
    // Registers the record classes, so reading through the manager always knows them.
    LocalDataManager() { RegisterSavedRecordClasses(); }

    // A character of the group "10001" under `parent`, without the idle loop, wearing every id of the
    // record's worn list in order except the body items (category Body), then its hair and body colours.
    template <class Role = SpineItem>
    std::shared_ptr<Role> CreateRoleInstance(const LocalRoleData& data, engine::GameObject* parent);
    // The studio's role: every id of DressIDList in order, the colours, then the pose (track 0, once) when
    // PoseID > 0 and the face when FaceID > 0. A pose id without a pose row is logged and not played.
    template <class Role = SpineItem>
    std::shared_ptr<Role> CreateSlideRoleInsance(const LocalRoleData& data, engine::GameObject* parent);

    // Destroys every child of `parent` (at the end of the frame, so all children present now go).
    static void ClearChildren(engine::GameObject* parent);
    // The saved role "/BodySave/BodySave<number>.data"; nothing for a missing, damaged or foreign file.
    std::shared_ptr<LocalRoleData> GetRoleByData(int number);
    // Deletes the file at the full path given; a missing file is not an error.
    void DeleteFile(const std::string& path);
};

// --- Templates -----------------------------------------------------------------------------------------------

template <class Role>
std::shared_ptr<Role> LocalDataManager::CreateRoleInstance(const LocalRoleData& data, engine::GameObject* parent) {
    auto role = std::make_shared<Role>(ConstClass::DefaultRole, parent, false);
    const auto& table = MakerCommonData::Instance().DressTableData;
    if (data.roleData) {
        for (int id : *data.roleData) {
            auto row = table.find(id);
            if (row != table.end() && row->second.BigEquipTypeID == BigEquipType::Body) continue;
            role->WearOn(std::to_string(id));
        }
    }
    role->HairColorID(data.HairColor.value_or(""));
    role->BodyColorID(data.BodyColor.value_or(""));
    return role;
}

template <class Role>
std::shared_ptr<Role> LocalDataManager::CreateSlideRoleInsance(const LocalRoleData& data, engine::GameObject* parent) {
    auto role = std::make_shared<Role>(ConstClass::DefaultRole, parent, false);
    for (int id : data.DressIDList) role->WearOn(std::to_string(id));
    role->HairColorID(data.HairColor.value_or(""));
    role->BodyColorID(data.BodyColor.value_or(""));
    if (data.PoseID > 0) {
        const auto& poses = MakerCommonData::Instance().PoseTable;
        auto pose = poses.find(data.PoseID);
        if (pose == poses.end())
            engine::Log::Error("LocalDataManager: no pose row " + std::to_string(data.PoseID) + " for a studio role");
        else if (role->_SkeletonGraphic)
            role->_SkeletonGraphic->animationState()->SetAnimation(0, pose->second.poseName, false);
    }
    if (data.FaceID > 0) role->WearOn(std::to_string(data.FaceID));
    return role;
}
