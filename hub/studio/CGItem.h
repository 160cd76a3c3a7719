#pragma once
// CGItem: one snapshot slot of a studio row, on its instance of "prefabs/CGItem". It shows its snapshot as a
// copy at 0.21 scale, takes a new snapshot of the hub's stage with Save (asking before it replaces one),
// deletes it after asking, and opens it on the studio's edit stage, from which the studio stores it back
// (ReplaceSweetHeatLocal). Slot i of row r keeps its snapshot under "CGItemData" + (i + r x 100) in the save
// file, encrypted with the studio's settings; a preset (row 1) is shown while nothing is stored.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class TemplateAsset;
class Text;
}  // namespace engine
class LocalRoleData;
class RoomMoveItem;
class SlideItem;
class SpineItem;
class SweetHeartBaby;

class CGItem : public engine::Tracked {
public:
    CGItem(engine::GameObject* slot, int slotNumber, int saveNumber, std::shared_ptr<SweetHeartBaby> preset, SlideItem* row);
    ~CGItem();
    CGItem(const CGItem&) = delete;
    CGItem& operator=(const CGItem&) = delete;

    engine::Ref<engine::GameObject> Trans;
    engine::Ref<engine::GameObject> SceneContentParent;  // "SceneContentParent"
    engine::Ref<engine::GameObject> SceneItemParent;     // "SceneContentParent/SceneItem": the snapshot at 0.21
    std::shared_ptr<engine::TemplateAsset> roleTemplate;
    engine::Ref<engine::Button> editButton, saveButton, deleteButton;
    engine::Ref<engine::Image> sceneBg;
    engine::Ref<engine::Text> serialText, editText, saveText, deleteText;
    SlideItem* row = nullptr;  // nothing reads it
    int slotNumber = 0;
    int mSaveNumber = 0;
    int lastRoleSceneID = 0;
    bool recordFirstPose = false;

    int BGID() const { return bgId_; }
    const std::shared_ptr<SweetHeartBaby>& SchemeSweetHeart() const { return scheme_; }
    const std::shared_ptr<SweetHeartBaby>& SavedSweetHeart() const { return saved_; }
    bool IsHaveData() const { return scheme_ || saved_; }
    // "CGItemData" + the save number.
    std::string Key() const;

    // --- Building ---
    void LoadSlot();
    void LoadSavedScene();
    // Builds the record under `parent`, on the edit stage (onEditStage) or in the slot.
    void BuildScene(const std::shared_ptr<SweetHeartBaby>& record, engine::GameObject* parent, bool onEditStage);
    RoomMoveItem* BuildSceneItem(const class LocalRoomDataItem& item, engine::GameObject* parent);
    RoomMoveItem* BuildRole(const LocalRoleData& role, engine::GameObject* parent);
    void ShowButtons(bool hasSnapshot);

    // --- Buttons ---
    void OnClickSave();
    void OnReplaceAnswer(bool yes);
    void OnClickDelete();
    void OnDeleteAnswer(bool yes);
    void OnClickEdit();

    // --- Snapshots ---
    void CaptureHomeScene();
    void ClearSlot();
    void SelectFirstRole();
    // Stores the edit stage into this slot, rebuilds the small copy and shows the toast 10026.
    void ReplaceSweetHeatLocal();
    void Dispose();

    static constexpr float kSlotScale = 0.21f;
    static constexpr const char* kKeyPrefix = "CGItemData";

private:
    // Shows the picture of the background `id` on `picture`, drawn the way its catalogue row says; a missing
    // asset leaves the picture empty (logged) and the rest of the snapshot goes on.
    static void ShowBackground(engine::Image* picture, int id);
    void Store(const SweetHeartBaby& record);
    void Bind();
    int bgId_ = 0;
    std::shared_ptr<SweetHeartBaby> scheme_, saved_;
};

// The active scene elements under `parent`, depth first in hierarchy order (elements inside elements are
// not looked into).
std::vector<RoomMoveItem*> StageElementsUnder(engine::GameObject* parent);

// A snapshot of the elements: roles as LocalRoleData (garments and colours from `roleSpine` of the element,
// empty when it has none), every other element by the scene file's element rules.
void RecordElements(const std::vector<RoomMoveItem*>& elements, SweetHeartBaby& record,
                    const std::function<std::shared_ptr<SpineItem>(const RoomMoveItem&)>& roleSpine);
