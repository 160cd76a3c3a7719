#pragma once
// MakerPanel: the game's home ("Panel/MakerPanel"). It holds the stage (a background picture and one layer
// of scene elements and placed roles), the grids of saved-role and saved-scene cards in a list that slides
// in and out, the function buttons that open the other screens, the gold counter, the task button with its
// red point, and a queue of deferred pop-ups run one per show. The stage is written back to its files when
// the hub goes away or the app goes to the background, and before another scene replaces the shown one.
//
// Screens of later features are opened by their registered type names; while a name is not registered the
// panel controller logs it and nothing opens.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/panels/PanelBase.h"

namespace engine {
class Button;
struct Texture;
class ScrollRect;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class TemplateAsset;
class Text;
class Toggle;
}  // namespace engine
class LocalMakerRoleData;
class LocalRoomDataItem;
class MakerBGGridItem;
class MakerRoleGridItem;
class RoomMoveItem;
class SpineItem;

class MakerPanel : public Zelt::PanelBase {
public:
    MakerPanel();
    ~MakerPanel() override;

    // --- Statics read by the cards, the stage elements and later screens (one hub at a time) ---
    static engine::Ref<MakerPanel> _instance;
    static engine::Ref<engine::Image> BG;               // "BG": its picture's name is the scene's background id
    static engine::Ref<engine::RectTransform> BGTransform;  // "BG/Content"
    static engine::Ref<engine::GameObject> RoleContent;     // "Role": every scene element and placed role
    // "UI": every hub control (inline, so the stage buttons of the character folder read it without the hub).
    static inline engine::Ref<engine::GameObject> UI;
    static engine::Ref<engine::GameObject> GlobalActionParent, GlobalPoseParent;

    // --- Fields of the shell ---
    engine::Ref<engine::GameObject> RoleGridTransform, BgGridTransform, PoseTransform;
    engine::Ref<engine::CanvasGroup> RoleVerticalGroup, BgVerticalGroup;
    engine::Ref<engine::GameObject> PoseVerticalGroup;
    engine::Ref<engine::RectTransform> List;  // "UI/Vertical"
    engine::Ref<engine::Image> Flex, Flex2;
    engine::Ref<engine::Image> RoleSelect, BGSelect;
    std::function<void(bool)> CallBack;  // OnGoldAdAnswer; nothing invokes it
    engine::Ref<engine::Text> Gold;
    std::function<void()> OpenCallBack;
    engine::Ref<engine::Image> mCreateRoleRedBorder, mCreateBgRedBorder;
    engine::Ref<engine::Toggle> mLockBgToggle;
    engine::Ref<engine::Button> mFriendBtn, mStudioBtn, mRoleButton, mBgButton, mBgAddButton, mCapsuleButton;
    std::shared_ptr<engine::TemplateAsset> poseItemTemplate, faceItemTemplate;
    engine::Ref<engine::Image> mRoleButtonNew, mBGButtonNew;
    engine::Ref<engine::Image> mGuideMask;
    bool close = true;         // the list is out
    bool mIsClickRole = true;  // the chosen tab is the role grid
    std::string mSpritePath, mSpriteName;
    engine::tween::Tween pointTw;  // the running shake of the task red point
    // The cards built from the saved files, newest first (kept so their listeners end with the hub).
    std::vector<std::shared_ptr<MakerRoleGridItem>> roleCards;
    std::vector<std::shared_ptr<MakerBGGridItem>> sceneCards;

    // --- Photo mode (hub/photo/PhotoMode.cpp): a state of the hub, not a panel ---
    enum class PatternRect { Rect_23 = 0, Rect_Full = 1, Rect_11 = 2 };
    engine::Ref<engine::CanvasGroup> ScreenPanel, PhotoSetPanel, MaskPanel;
    engine::Ref<engine::RectTransform> rectT;  // the frame window a framed capture saves
    engine::Ref<engine::Button> ScreenShoot, RectPattern, PickUp, Delete, Mirror, Rotate, Slide;
    engine::Ref<engine::Image> Icon_Full, Icon_23, Icon_11;
    std::vector<engine::Ref<engine::Image>> pattern_Icon;  // index = PatternRect value
    engine::Ref<engine::Image> PickUpPhoto;               // "BG/PickUpPhoto": the gallery picture
    bool isMirror = false;
    int rotateCount = 0;
    bool isFullScreen = true;
    std::shared_ptr<engine::Texture> m_Tex;
    std::string scrPathName;  // the last picture this hub wrote
    float scaleY = 1;
    PatternRect patternRect = PatternRect::Rect_Full;
    int m_Index = 1;

    void EnterPhotoMode();
    void OnPhotoReturn();
    void ExitPhotoMode();
    void Share();
    void OnScreenShoot();
    void NextFramePattern();
    void RefreshPatternIcons();
    // Asks the gallery picker for one PNG; `maximumSize` <= 0 keeps the default limit (4096 on a side).
    void PickPhotoFromGallery(int maximumSize);
    void SetNativeSize(std::shared_ptr<engine::Texture> picture);
    void FitPhotoToScreen(const std::shared_ptr<engine::Texture>& picture);
    void MirrorPhoto();
    void RotatePhoto();
    void ClearPickedPhoto();
    void OpenStudio();
    // The captures and the share; each ends with the controls and the tap effect back.
    engine::Routine CaptureFrameRoutine();
    engine::Routine CaptureFullRoutine();
    engine::Routine ShareRoutine();
    // Where the next picture goes: the picture folder, named by the local time ("yyyyMMddHHmmss.png") with
    // "_2", "_3", ... when that name is taken on disk or by a write under way.
    std::string NextPicturePath();
    // Whether a capture is under way, and how many have ended (written, failed or refused).
    bool capturing() const { return capturing_; }
    int capturesEnded() const { return capturesEnded_; }
    static constexpr int kPictureSavedTextId = 10053;
    static constexpr int kPictureNotSavedTextId = 10270;
    static constexpr int kGalleryMaxSide = 4096;

    // --- The pose list and the photo-mode side panel (hub/photo/SidePanel.cpp) ---
    engine::Ref<engine::GameObject> mUIParent;
    engine::Ref<engine::RectTransform> mUIParentRectTrans;
    engine::Ref<engine::GameObject> mActionParent, mPoseParent, mFaceParent;
    engine::Ref<engine::Button> mActionBtn, mPoseBtn, mFaceBtn, mCloseBtn;
    engine::Ref<engine::ScrollRect> mScrollView;
    engine::Ref<engine::GameObject> mActionNormalGo, mActionSelectedGo, mPoseNormalGo, mPoseSelectedGo, mFaceNormalGo,
        mFaceSelectedGo;
    std::shared_ptr<engine::TemplateAsset> actionItemTemplate;
    engine::Ref<engine::Text> mSlideText;
    std::vector<engine::Ref<engine::GameObject>> mAllBtnGos;
    std::vector<engine::Ref<engine::GameObject>> mAllParents;
    int mParentBtnIndex = 0;
    float moveAnimDuration = 0.25f;
    bool isShowVerticalGroupAnim = false;

    void InitPhotoSidePanel();
    void BuildPoseList();
    void BuildActionList();
    void BuildPhotoPoseList();
    void BuildFaceList();
    void SortLockedActionsLast();
    void SortLockedPosesLast(bool sidePanel);
    void SortLockedFacesLast();
    void RefreshPoseItemBadges(bool sidePanel);
    void SelectSidePanelTab(int index);
    void SlideSidePanel(bool in);
    void ReleaseSidePanel();
    static constexpr float kSideInX = -373.0f;
    static constexpr float kSideOutX = 600.0f;
    // The motion buttons' template: the hub's own (the wardrobe's "prefabs/DressItem" has no "screenNew").
    static constexpr const char* kActionItemTemplate = "prefabs/ScreenActionItem";

    // --- Panel steps ---
    void OnInit() override;
    void Inited() override;
    void OnShow(const engine::Args& para) override;
    void OnShowed() override;
    void Destroy(Zelt::PanelBase* panel, const std::string& name) override;

    // --- The stage ---
    // Writes the placed roles into "MakerSave0.data" and the scene elements into the selected scene's file.
    void Save();
    void SaveCurrentScene(const std::vector<RoomMoveItem*>& elements);
    void BuildSavedGrids();
    // Draws the scene cards' miniatures, one card a frame, from the frame after the build.
    engine::Routine BuildCardMiniatures();
    void PlaceSavedRoles(const LocalMakerRoleData& record);
    void PlaceSavedRole(const LocalRoomDataItem& item);
    void RefreshStageLayering();
    void OnLockBgToggle(bool on);
    // The active elements of the layer, in layer order.
    std::vector<RoomMoveItem*> StageElements() const;

    // --- The list and its tabs ---
    void ToggleVerticalList();
    void SelectTab(bool role);
    void ShowTabGrid(bool role);
    void OnRoleButton();
    void OnSceneButton();
    void OnFoldButton();
    void OnStageClick();

    // --- Buttons ---
    void OnGoldButton();
    void OnTaskButton();
    void OnStudioButton();
    void OnCapsuleButton();
    void OnSetButton();
    void OnAddRoleButton();
    void OnAddSceneButton();
    void OnFriendButton();

    // --- Show queue, tutorial gates, marks, red point ---
    void QueueSignInPopup();
    void RunNextShowAction();
    void CheckIsNeedUnlockModule(int nextGuideId);
    void OnRoleTouched(int id);
    void OnSceneTouched(int id);
    void RefreshGoldText(int amount);
    void SetTaskRedPoint(bool show);
    engine::Routine TaskPointEff();
    void StartTaskPointEff();
    // How many times the red point's pop has started (what the tests look at).
    int redPointPops() const { return redPointPops_; }

    // --- Event handlers ---
    void OnAppHome();
    void OnAppBack(float secondsAway);
    void OnTaskShareRequest();
    void OnChangeTagToRole();
    void ShowCreateRoleRedBorder(bool show);
    void ShowCreateBgRedBorder(bool show);
    void OnShowPoseVerticalPanel(bool show, bool fromPoseButton);
    void OnShowNoticePartner();
    void OnGuideShowOrHideMask(bool on);
    void OnGuideSetCapsuleActive(bool on);
    void OnGuideSetMakerFriendActive(bool on);
    void OnGoldChange(int amount);
    void OnGuideOver();
    void OnUpdateMakerPanelShow();
    void OnBgItemCreated();

    // Reachable by nothing: the gold-for-an-ad answer bound to CallBack.
    void OnGoldAdAnswer(bool yes);
    void GrantAdCoins();

    // The tutorial's done flag, as the tutorial module reports it (or its stored value).
    static bool TutorialFinished();
    // The one place the next-step preference is read ("GuideNextID", -1 when absent).
    static int GuideNextID();

    static constexpr float kListInX = -370.3f;
    static constexpr float kListOutX = 390.0f;
    static constexpr float kListSeconds = 0.25f;
    static constexpr const char* kStageFile = "/MakerSave0.data";

private:
    void WirePhotoMode();
    // The side panel slides out; the selected role and every side-panel selection mark are cleared.
    void SlideOutAndDeselect();
    void FinishCapture(bool written, const std::string& path);
    struct CaptureResult {
        bool ended = false, written = false;
    };
    engine::Routine CaptureAndWrite(bool framed, std::shared_ptr<CaptureResult> result);
    bool capturing_ = false;
    int capturesEnded_ = 0;
    void ApplyLanguageTexts();
    void ApplyAddTexts();
    void AddListeners();
    void RemoveListeners();
    void BindButton(const char* childPath, void (MakerPanel::*handler)(), Zelt::MarkButtonType* mark = nullptr);
    engine::GameObject* Child(const char* path) const;
    void SetLabel(const char* path, int languageId);
    bool listenersAdded_ = false;
    bool homeGateAttached_ = false;
    bool redPointOn_ = false;
    int redPointPops_ = 0;
    engine::Ref<engine::GameObject> redPoint_, finishMark_;
    engine::RoutineHandle pointRoutine_;  // the one shake loop
};

// Registers the hub's panel type "MakerPanel".
void RegisterHubPanels();
