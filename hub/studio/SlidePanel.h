#pragma once
// SlidePanel "Panel/SlidePanel": the studio. Five slideshow rows (SlideItem) of five snapshot slots (CGItem)
// in a scrolling list; the edit mode, where the hub's action and pose buttons are borrowed to re-pose and
// re-arrange one snapshot on the edit stage; and the full-screen show panel on which a row plays. Opened
// from the hub's photo mode with no arguments while the hub stays open underneath; destroyed when it
// closes, so every visit reads the presets and builds the rows again.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/panels/PanelBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class TemplateAsset;
class Text;
class VerticalLayoutGroup;
}  // namespace engine
class CGItem;
class SlideItem;

class SlidePanel : public Zelt::PanelBase {
public:
    SlidePanel();
    ~SlidePanel() override;

    // --- Shared with the rows and slots while the studio is built (cleared when it is destroyed) ---
    static engine::Ref<engine::GameObject> EditSceneItemParent;     // "EditPanel/SceneItemParent"
    static engine::Ref<engine::Image> EditSceneBgImage;             // "EditPanel/SceneBg"
    static engine::Ref<engine::GameObject> ShowPanelGo;             // "ShowPanel"
    static engine::Ref<engine::GameObject> ShowPanelSceneItemParent;  // "ShowPanel/CGItemParent/ItemParent"
    static engine::Ref<engine::Image> ShowPanelBG;                  // "ShowPanel/CGItemParent/BG"
    static engine::Ref<engine::Image> ShowPanelFade;                // "ShowPanel/Fade"
    static engine::Ref<engine::GameObject> ScreenshotGo;            // "Scroll View Capture"
    static engine::Ref<engine::GameObject> ScreenshotParent;        // "Scroll View Capture/Viewport/Content"
    static engine::Ref<engine::VerticalLayoutGroup> CaptureListLayout;
    static engine::Ref<CGItem> CurEditCGItem;

    // --- Fields ---
    engine::Ref<engine::GameObject> editPanel;
    engine::Ref<engine::GameObject> rowList;
    engine::Ref<engine::GameObject> actionContent, poseContent;
    engine::Ref<engine::RectTransform> poseGroup;
    engine::Ref<engine::ScrollRect> poseGroupScroll;
    std::vector<engine::Ref<engine::GameObject>> tabFaces;  // Action/Normal, Pose/Normal, Action/Selected, Pose/Selected
    std::vector<engine::Ref<engine::GameObject>> tabContents;
    engine::Ref<engine::GameObject> saveButton;  // "EditPanel/PoseVerticalGroup/Save"
    engine::Ref<engine::GameObject> playFace, pauseFace;
    std::vector<std::shared_ptr<SlideItem>> slideItems;
    std::shared_ptr<engine::TemplateAsset> slideItemTemplate;
    bool editSaved = false;
    bool poseGroupShown = false;
    float tweenDuration = 0.5f;

    // --- Panel steps ---
    void OnInit() override;
    void Inited() override;
    void OnShow(const engine::Args& para) override;
    void OnShowed() override;
    void OnClosed() override;
    void Destroy(Zelt::PanelBase* panel, const std::string& name) override;

    // --- Building ---
    void LoadSchemeScenes();
    void CreateRows();
    void Cleanup();

    // --- Edit mode ---
    void ShowEditPanel(bool show);
    void HideEditPanel();
    void SelectTab(int tab);
    void ShowPoseGroup(bool show);
    void AutoShowPoseGroup();
    void TogglePoseGroup(bool on);  // nothing calls it
    bool HasEditChanges() const;
    void SaveEdit();
    void OnClickCloseEdit();
    void AskSaveEdit();
    void OnAskSaveAnswer(bool yes);
    void ClearEditStage();
    // The hub's buttons hang under the edit panel: back under the hub's parents, in their order.
    void ReturnBorrowedButtons();
    bool HasBorrowedButtons() const { return !borrowedActions_.empty() || !borrowedPoses_.empty(); }

    // --- Buttons ---
    void OnClickClose();
    void OnClickImportPhoto() {}  // does nothing
    void OnClickHidePoseGroup() { ShowPoseGroup(false); }
    void OnClickActionTab() { SelectTab(0); }
    void OnClickPoseTab() { SelectTab(1); }
    void OnClickSceneBg();
    void OnClickPause();
    void OnClickCloseShow();

    static constexpr float kPoseGroupInX = -373.0f;
    static constexpr float kPoseGroupOutX = 600.0f;
    static constexpr const char* kSchemeFolder = "/StudioJsonData/";
    static constexpr int kAskSaveTextId = 10010;

private:
    void OnShowSlideVericalGroup(bool show) { ShowEditPanel(show); }
    void OnSlideActionButton() { SelectTab(0); }
    void OnEditPoseItem(bool show) { ShowPoseGroup(show); }
    void OnAutoShowEditPoseItem() { AutoShowPoseGroup(); }
    void ClearSelectionMarks();
    void LeaveEditMode();
    void AddEventListeners();
    void RemoveEventListeners();
    void MovePoseGroup(float x);
    std::vector<engine::Ref<engine::Button>> buttons_;
    std::vector<engine::Ref<engine::GameObject>> borrowedActions_, borrowedPoses_;
    bool listening_ = false;
    bool cleaned_ = false;
};

// Registers the panel type "SlidePanel" and the script command "open-studio".
void RegisterStudioPanels();
