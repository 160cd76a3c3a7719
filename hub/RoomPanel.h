#pragma once
// RoomPanel "Panel/RoomPanel": the scene editor. The background fills the screen, the scene's elements stand
// on the layer "Content" above it, and the catalogue (hub/RoomItem.h) folds in and out on the right with its
// category tabs, the settings button and the word-colour button; save and close sit on the stage. Opened to
// create a scene ([PanelOpenType::Create]) or to edit one ([Edit, std::shared_ptr<LocalRoomData>]); a save
// writes "RoomSave/RoomSave<n>.data" by the element rules (SceneItemOf) and returns to the hub's scene tab.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/panels/LeaveRequest.h"
#include "framework/panels/PanelBase.h"
#include "state/GameEnums.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class TemplateAsset;
}  // namespace engine

class LocalRoomData;
class RoomMoveItem;

class RoomPanel : public Zelt::PanelBase {
public:
    // The open editor (empty when there is none).
    static engine::Ref<RoomPanel> Instance;

    // --- Fields, in declaration order ---
    engine::Ref<engine::GameObject> listsParent;  // "UI/List/ItemGroup"
    engine::Ref<engine::GameObject> tabsParent;   // "UI/List/Scroll View/Viewport/Content"
    engine::Ref<engine::GameObject> Content;      // the layer holding the scene's elements
    std::shared_ptr<engine::TemplateAsset> listTemplate;
    std::shared_ptr<engine::TemplateAsset> tabTemplate;
    std::shared_ptr<engine::TemplateAsset> cellTemplate;
    engine::Ref<engine::GameObject> saveButton;   // "UI/Save"
    engine::Ref<engine::GameObject> Color;        // "UI/List/Color": the word-colour button
    engine::Ref<engine::RectTransform> listRect;  // "UI/List"
    engine::Ref<engine::Image> foldOpenMark;      // "UI/List/Flex"
    engine::Ref<engine::Image> foldClosedMark;    // "UI/List/Flex/Flex2"
    engine::Ref<engine::Image> BgImage;           // "BG"
    engine::Ref<engine::Button> closeButton;      // "UI/Close"
    PanelOpenType openType = PanelOpenType::Create;
    int editedSaveID = 0;
    bool newSceneSaved = false;
    std::function<void(bool)> askCallback;
    bool shownOnce = false;
    bool OnRoomChange = false;  // the player touched the scene since it was shown
    bool listOpen = true;

    // The background id; setting it shows the picture "item/<id>" on BgImage.
    int BGID() const { return bgId_; }
    void BGID(int id);

    // --- Panel steps ---
    void OnInit() override;
    void Inited() override;
    void OnShow(const engine::Args& para) override;
    void OnClosed() override;
    void Destroy(Zelt::PanelBase* panel, const std::string& name) override;
    // Leaves as the close button does (asking first when the scene changed); `left` runs a frame after the
    // editor has closed, and never when the player stays (a failed save keeps the editor open).
    bool RequestLeave(std::function<void()> left) override;

    // Writes the scene and returns to the hub. False when the file could not be written: a toast says so,
    // the editor stays open and nothing advances (number, new badge, tasks).
    bool Save();
    void OnAskSaveAnswer(bool yes);
    void OnCloseButton();
    void ToggleList();

    static constexpr int kAskSaveTextId = 10010;
    static constexpr int kSaveFailedTextId = 10241;
    static constexpr const char* kSavePrefix = "RoomSave/RoomSave";

    // Button and event handlers.
    void OnBackgroundTap();
    void OnColorButton();
    void OnRoomChanged();
    void OnRoomTypeChanged(RoomMoveType category);
    void OnHideCloseButton();
    void OnSetButton();

private:
    void BuildCatalogue();
    void TrackRoomSave(const std::vector<RoomMoveItem*>& elements);
    void RemoveListeners();
    static void OpenHub();

    int bgId_ = 20001;
    Zelt::LeaveRequest leave_;
};

// Registers the editor's panel type and the script command "open-room".
void RegisterRoomPanel();
