/*
 * Stops the stage roles, clears the studio selection and looks up the selected role's stored pose.
 * The selection may have been destroyed meanwhile, so it is tested before use.
 */
#include "hub/SlideData.h"

#include "character/SpineItem.h"
#include "hub/MakerData.h"
#include "hub/RoomMoveItem.h"

void SlideData::ResetSlideAllRole() {
    IsStopRoleAnim = true;
    for (auto& [id, role] : MakerData::Instance().MakerSceneRoleDict) {
        // An entry whose element is gone has no graphic left and is passed over.
        if (role && role->_SkeletonGraphic) role->_SkeletonGraphic->animationState()->SetEmptyAnimation(0, 0.2f);
    }
}

void SlideData::ResetSlideSelectRole() {
    if (RoomMoveItem* r = CurrentSelectRole.get()) {
        r->DisAssist();
        CurrentSelectRole = nullptr;
    }
    // Released even when the element is already gone, so no spine outlives its selection.
    CurrentSelectRoleSpine.reset();
}

int SlideData::GetClickBeforePoseID() {
    RoomMoveItem* r = CurrentSelectRole.get();
    if (!r) return 0;
    auto it = SlideScenePoseDict.find(r->SlideSceneID);
    return it == SlideScenePoseDict.end() ? 0 : it->second;
}
