#pragma once
// DressPanel "Panel/DressPanel": the character creator and editor. The dressing role stands large on the
// left; on the right a scrolling row of category tabs over one grid of wardrobe buttons per category, with
// reset, colour, settings, save and close. It is opened for a new role (PanelOpenType::Create) or for a
// saved one ([Edit, std::shared_ptr<LocalRoleData>]); a save writes "BodySave/BodySave<n>.data" and hands
// over to the show-off circle, which closes the panel and returns to the hub.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "framework/panels/LeaveRequest.h"
#include "framework/panels/PanelBase.h"
#include "state/GameEnums.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class TemplateAsset;
}  // namespace engine

class DressItem;
class LocalRoleData;

// One category tab.
class DressSelectItem {
public:
    DressSelectItem(engine::GameObject* t, BigEquipType cat);

    engine::Ref<engine::Image> IdleImage;  // "animNoSelect/idle"
    engine::Ref<engine::Image> JumpImage;  // "animNoSelect/jump"
    engine::Ref<engine::Button> ItemBtn;
    BigEquipType bigEquipType = BigEquipType::Anim;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::GameObject> selectMark;  // "Select"
    engine::Ref<engine::GameObject> newDot;      // "new"
    engine::Ref<engine::GameObject> animNoSelect;
    engine::Ref<engine::GameObject> animSelected;
    engine::Ref<engine::GameObject> root;

    void OnClick();
    void RushNewImg();
    void SetSelectGo(bool on);
    void SetBGActive(bool on);
};

// One category list: a scroll view whose content holds the category's wardrobe buttons.
class DressVerticalGroupItem {
public:
    DressVerticalGroupItem(engine::GameObject* t, BigEquipType cat);

    engine::Ref<engine::GameObject> CreateTransform;  // "Viewport/Content"
    engine::Ref<engine::CanvasGroup> canvasGroup;
    void SetCanvasActive(bool on);
};

class DressPanel : public Zelt::PanelBase {
public:
    DressPanel();

    // --- Fields, in declaration order ---
    engine::Ref<engine::GameObject> itemGroup;   // "UI/List/ItemGroup"
    engine::Ref<engine::GameObject> tabContent;  // "UI/List/Scroll View/Viewport/Content"
    engine::Ref<engine::GameObject> player;      // "Player"
    std::shared_ptr<engine::TemplateAsset> verticalGroupTemplate;
    std::shared_ptr<engine::TemplateAsset> selectItemTemplate;
    std::shared_ptr<engine::TemplateAsset> dressItemTemplate;
    engine::Ref<engine::GameObject> resetButton;  // "UI/List/Hor/Reset"
    engine::Ref<engine::GameObject> Color;        // "UI/List/Hor/Color"
    engine::Ref<engine::GameObject> saveButton;   // "UI/Save"
    engine::Ref<engine::RectTransform> listRect;  // "UI/List"
    engine::Ref<engine::Image> flexImage;         // "UI/List/Flex"
    engine::Ref<engine::Image> flexImage2;        // "UI/List/Flex/Flex2"
    bool shownOnce = false;
    bool OnDressChange = false;
    engine::Ref<engine::Animator> saveAnimator;
    engine::Ref<engine::ParticleSystem> dressFx;  // "dressFx"
    engine::Ref<engine::Button> closeButton;      // "UI/Close"
    std::function<void(bool)> askSaveCallback;
    BigEquipType colorHairType = BigEquipType::Anim;
    bool hasSavedOnce = false;
    PanelOpenType openType = PanelOpenType::Create;
    int editSaveID = 0;
    bool flexState = true;
    std::shared_ptr<LocalRoleData> roleData;
    std::shared_ptr<DressSelectItem> animTab;
    std::array<std::string, 9> testAnimNames;
    int index = 0;

    // --- Panel steps ---
    void OnInit() override;
    void Inited() override;
    void OnShow(const engine::Args& para) override;
    void Destroy(Zelt::PanelBase* panel, const std::string& name) override;
    void OnClosed() override;
    // Leaves as the close button does (asking to save a changed role); `left` runs once the panel has closed.
    bool RequestLeave(std::function<void()> left) override;

    // --- Build, tabs and lists ---
    void OnDressTypeSelect(BigEquipType cat);
    void OnDressTouchNewItem(BigEquipType cat, int change);
    void OnPopColorPanel();
    void OnClickColor();
    void OnPlayDressFx(BigEquipType cat);
    void OnStartRoleSelectAnim();
    void OnStopRoleSelectAnim();
    void ToggleListFold();
    void OnClickTestAnim();
    void OnClickReset();
    void OnClickSet();
    engine::Routine ShowRoleTagAnim();

    // --- Opening, saving, editing, closing ---
    // False when the role file could not be written: a toast says so and nothing else changes.
    bool Save();
    void OnClickClose();
    void OnAskSaveAnswer(bool yes);
    engine::Routine LoadRoleRoutine(std::shared_ptr<LocalRoleData> record);
    void StartRoleTagAnimIfFirst();
    void OnDressChanged();
    void OnSaveTipFx();
    void OnGuideHideCloseBtn();
    void TrackSaveRole();

    // Returns to the hub's role grid: the hub comes with its own screen and is opened by its type name.
    static void OpenHub();

    static constexpr int kColorTextId = 10195;
    static constexpr int kRoleNameTextId = 10003;
    static constexpr int kRoleDesTextId = 10004;
    static constexpr int kAskSaveTextId = 10010;
    static constexpr int kSaveFailedTextId = 10196;
    static constexpr const char* kSavePrefix = "BodySave/BodySave";
    static constexpr float kFloorMargin = 60;

private:
    engine::RoutineHandle tagAnim_;
    Zelt::LeaveRequest leave_;
    void RemoveListeners();
};

// Registers the dressing panel's type, its template components and the script command "open-dress".
void RegisterCharacterPanels();
