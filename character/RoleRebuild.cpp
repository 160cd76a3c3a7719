// The saved-role builders of the game's LocalDataManager (declared in state/records), beside the character
// they build.
#include "character/SpineItem.h"
#include "engine/core/Log.h"
#include "state/ConstClass.h"
#include "state/MakerCommonData.h"
#include "state/records/LocalDataManager.h"

// Items go on in the saved order, so where two fill the same slot the later one stays.
std::shared_ptr<SpineItem> LocalDataManager::CreateRoleInstance(const LocalRoleData& data, engine::GameObject* parent) {
    auto role = std::make_shared<SpineItem>(ConstClass::DefaultRole, parent, false);
    const auto& table = MakerCommonData::Instance().DressTableData;
    if (data.roleData) {
        for (int id : *data.roleData) {
            auto row = table.find(id);
            // Body rows are skipped. An id without a table row is still passed to WearOn, which
            // does its own lookup.
            if (row != table.end() && row->second.BigEquipTypeID == BigEquipType::Body) continue;
            role->WearOn(std::to_string(id));
        }
    }
    // A missing colour becomes an empty text, which the setter records without repainting the
    // slots.
    role->HairColorID(data.HairColor.value_or(""));
    role->BodyColorID(data.BodyColor.value_or(""));
    return role;
}

// Unlike CreateRoleInstance this wears `DressIDList`, with no check for body rows, and adds the
// pose and face.
std::shared_ptr<SpineItem> LocalDataManager::CreateSlideRoleInsance(const LocalRoleData& data,
                                                                    engine::GameObject* parent) {
    auto role = std::make_shared<SpineItem>(ConstClass::DefaultRole, parent, false);
    for (int id : data.DressIDList) role->WearOn(std::to_string(id));
    role->HairColorID(data.HairColor.value_or(""));
    role->BodyColorID(data.BodyColor.value_or(""));
    // Zero or a negative id means no pose. A pose plays once on track 0, without looping; the
    // graphic is null when the character's data did not load.
    if (data.PoseID > 0) {
        const auto& poses = MakerCommonData::Instance().PoseTable;
        auto pose = poses.find(data.PoseID);
        if (pose == poses.end())
            engine::Log::Error("LocalDataManager: no pose row " + std::to_string(data.PoseID) + " for a studio role");
        else if (role->_SkeletonGraphic)
            role->_SkeletonGraphic->animationState()->SetAnimation(0, pose->second.poseName, false);
    }
    // The face is worn like any item, and last, so it replaces what the clothes put in the slots
    // it shares with them.
    if (data.FaceID > 0) role->WearOn(std::to_string(data.FaceID));
    return role;
}
