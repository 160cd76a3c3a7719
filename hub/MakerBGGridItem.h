#pragma once
// One card of the hub's scene grid ("prefabs/MakerBGGridItem"): the saved scene in miniature. A tap makes
// it the hub's scene (the shown scene is written to its file first; placed roles stay); the card also opens
// the scene editor on it, deletes it after a question, shows a "new" badge until touched, and lets the card
// of a scene just saved appear with a short animation.
#include <memory>

#include "engine/core/Object.h"
#include "state/records/SavedRecords.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
}  // namespace engine

class MakerBGGridItem : public std::enable_shared_from_this<MakerBGGridItem> {
public:
    MakerBGGridItem(engine::GameObject* card, std::shared_ptr<LocalRoomData> record, bool isNewest);
    MakerBGGridItem(const MakerBGGridItem&) = delete;
    MakerBGGridItem& operator=(const MakerBGGridItem&) = delete;

    engine::Ref<engine::Image> cardFrame;  // the card's own picture: red while selected
    engine::Ref<engine::Image> BG;         // "BG": the miniature, its elements are its children
    std::shared_ptr<LocalRoomData> localRoomData;
    engine::Ref<engine::GameObject> transform;
    engine::Ref<engine::CanvasGroup> cardGroup, maskGroup;
    engine::Ref<engine::Image> New;

    // The card tap (the card binds it once the hub holds the card; the hub also calls it after the build).
    void OnSelect();
    void Edit();
    void Delete();
    void OnDeleteConfirmed(bool yes);
    // Rebuilds the scene's elements on the stage layer; placed roles stay.
    void CreateRoomInstance(const LocalRoomData& record, engine::GameObject* layer);
    // Redraws the miniature from the card's record.
    void createSmallItem();
    // Removes the scene elements from the stage layer (roles stay).
    void cleanItem();
    void BindTap();
    // Draws the miniature (background picture and elements), once. The newest card draws it at construction;
    // the hub draws the others one a frame from the frame after its first, so twenty scenes' full-screen
    // pictures are not decoded before the hub is first drawn.
    void ShowMiniature();
    bool miniatureShown() const { return miniatureShown_; }
    bool badgeShown() const;

    static const char* kSelectedColor;
    static const char* kIdleColor;

private:
    bool miniatureShown_ = false;
    void RefreshNewBadge();
    void MarkTouched();
    void SetHighlight(bool on);
    void CreateStageItem(const LocalRoomDataItem& item, engine::GameObject* layer);
};
