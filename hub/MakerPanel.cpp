#include "hub/MakerPanel.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "character/SpineItem.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/RectTransform.h"
#include "engine/media/Animator.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/storage/SaveFile.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ads/AdsController.h"
#include "framework/ads/ADS_Mediation.h"
#include "framework/ads/AdsInsert.h"
#include "framework/events/EventCenter.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/loader/LoaderManager.h"
#include "framework/panels/GuideHandOver.h"
#include "framework/panels/PanelController.h"
#include "framework/panels/PanelTypes.h"
#include "framework/storage/Helper.h"
#include "framework/storage/LocalDataManager.h"
#include "framework/storage/VessaData.h"
#include "framework/tables/CommonData.h"
#include "framework/tools/Tools.h"
#include "hub/MakerBGGridItem.h"
#include "hub/MakerData.h"
#include "hub/MakerRoleGridItem.h"
#include "hub/RoomData.h"
#include "hub/RoomMoveItem.h"
#include "hub/SlideData.h"
#include "state/ConstClass.h"
#include "state/GameData.h"
#include "state/GameEnums.h"
#include "state/MakerCommonData.h"
#include "state/Registries.h"
#include "state/TaskData.h"
#include "state/records/LocalDataManager.h"
#include "state/records/SavedRecords.h"

engine::Ref<MakerPanel> MakerPanel::_instance;
engine::Ref<engine::Image> MakerPanel::BG;
engine::Ref<engine::RectTransform> MakerPanel::BGTransform;
engine::Ref<engine::GameObject> MakerPanel::RoleContent;
engine::Ref<engine::GameObject> MakerPanel::GlobalActionParent;
engine::Ref<engine::GameObject> MakerPanel::GlobalPoseParent;

namespace {

template <class T>
T* ComponentAt(engine::GameObject* root, const char* path) {
    engine::GameObject* g = root ? root->Find(path) : nullptr;
    if (!g) {
        if (root) engine::Log::Warning(std::string("MakerPanel: the template has no \"") + path + "\"");
        return nullptr;
    }
    return g->GetComponent<T>();
}

void SetShown(engine::Image* image, bool on) {
    if (image) image->SetEnabled(on);
}

// The save numbers of the files "<prefix><number>.data" in `folder`, ascending. Other names get no card.
std::vector<int> SavedNumbers(const std::string& folder, const std::string& prefix) {
    std::vector<int> numbers;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        const std::string suffix = ".data";
        if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size() - suffix.size();
        int value = 0;
        auto [end, err] = std::from_chars(first, last, value);
        if (err != std::errc() || end != last || value < 0) continue;
        numbers.push_back(value);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

using Bus = Zelt::EventCenter;

}  // namespace

MakerPanel::MakerPanel() = default;
MakerPanel::~MakerPanel() {
    // A hub torn down without its Destroy step (a test world ending) still leaves the bus clean.
    if (listenersAdded_) RemoveListeners();
}

bool MakerPanel::TutorialFinished() {
    const Zelt::GuideHandOver& guide = Zelt::GuideHandOver::Current();
    if (guide.isFinished) return guide.isFinished();
    return engine::SaveFile::Default().GetBool("GuideIsFinished", false);
}

int MakerPanel::GuideNextID() { return Zelt::VessaData::Instance().GetInt("GuideNextID", -1); }

engine::GameObject* MakerPanel::Child(const char* path) const {
    engine::GameObject* root = panelObject();
    engine::GameObject* g = root ? root->Find(path) : nullptr;
    if (!g && root) engine::Log::Warning(std::string("MakerPanel: the template has no \"") + path + "\"");
    return g;
}

void MakerPanel::SetLabel(const char* path, int languageId) {
    if (auto* t = ComponentAt<engine::Text>(panelObject(), path)) t->SetText(Zelt::Tools::GetLanguage(languageId));
}

// ---------------------------------------------------------------------------------------------------------
// Construction

void MakerPanel::OnInit() {
    PanelBase::OnInit();
    isLoading = true;
    _instance = this;
    path = "Panel/MakerPanel";
    CallBack = [this](bool yes) { OnGoldAdAnswer(yes); };
    if (Zelt::ILoader* loader = Zelt::LoaderManager::Instance().loader.get()) {
        poseItemTemplate = loader->LoadPrefab("prefabs/PoseItem");
        faceItemTemplate = loader->LoadPrefab("prefabs/FaceItem");
    }
    AddListeners();
}

void MakerPanel::AddListeners() {
    if (listenersAdded_) return;
    listenersAdded_ = true;
    Bus::AddListener(Zelt::FrameEventType::OnAppHome, Zelt::Bind(this, &MakerPanel::OnAppHome));
    Bus::AddListener(Zelt::FrameEventType::OnAppBack, Zelt::Bind(this, &MakerPanel::OnAppBack));
    Bus::AddListener(EventType::OnGoldChange, Zelt::Bind(this, &MakerPanel::OnGoldChange));
    Bus::AddListener(EventType::GuideOver, Zelt::Bind(this, &MakerPanel::OnGuideOver));
    Bus::AddListener(EventType::TaskTouchScreenShotShare, Zelt::Bind(this, &MakerPanel::OnTaskShareRequest));
    Bus::AddListener(EventType::OnChangeTagToRole, Zelt::Bind(this, &MakerPanel::OnChangeTagToRole));
    Bus::AddListener(EventType::ShowNoticePartnerPanel, Zelt::Bind(this, &MakerPanel::OnShowNoticePartner));
    Bus::AddListener(EventType::ShowPoseVerticalPanel, Zelt::Bind(this, &MakerPanel::OnShowPoseVerticalPanel));
    Bus::AddListener(EventType::ShowCreateRoleRedBorder, Zelt::Bind(this, &MakerPanel::ShowCreateRoleRedBorder));
    Bus::AddListener(EventType::UpdateTaskRedPoint, Zelt::Bind(this, &MakerPanel::SetTaskRedPoint));
    Bus::AddListener(EventType::ShowCreateBGRedBorder, Zelt::Bind(this, &MakerPanel::ShowCreateBgRedBorder));
    Bus::AddListener(EventType::BgItemCreated, Zelt::Bind(this, &MakerPanel::OnBgItemCreated));
    Bus::AddListener(EventType::SetHomeNewRole, Zelt::Bind(this, &MakerPanel::OnRoleTouched));
    Bus::AddListener(EventType::SetHomeNewBG, Zelt::Bind(this, &MakerPanel::OnSceneTouched));
    Bus::AddListener(EventType::UpdateMakerPanelShow, Zelt::Bind(this, &MakerPanel::OnUpdateMakerPanelShow));
    Bus::AddListener(EventType::GuideClickBGButton, Zelt::Bind(this, &MakerPanel::OnSceneButton));
    Bus::AddListener(EventType::GuideClickBGAddButton, Zelt::Bind(this, &MakerPanel::OnAddSceneButton));
    Bus::AddListener(EventType::GuideClickRoleButton, Zelt::Bind(this, &MakerPanel::OnRoleButton));
    Bus::AddListener(EventType::GuideShowOrHideMask, Zelt::Bind(this, &MakerPanel::OnGuideShowOrHideMask));
    Bus::AddListener(EventType::GuideClickMakerCapsule, Zelt::Bind(this, &MakerPanel::OnCapsuleButton));
    Bus::AddListener(EventType::GuideSetCapsuleActive, Zelt::Bind(this, &MakerPanel::OnGuideSetCapsuleActive));
    Bus::AddListener(EventType::GuideSetMakerFriendActive, Zelt::Bind(this, &MakerPanel::OnGuideSetMakerFriendActive));
}

void MakerPanel::RemoveListeners() {
    if (!listenersAdded_) return;
    listenersAdded_ = false;
    Bus::RemoveListener(Zelt::FrameEventType::OnAppHome, Zelt::Bind(this, &MakerPanel::OnAppHome));
    Bus::RemoveListener(Zelt::FrameEventType::OnAppBack, Zelt::Bind(this, &MakerPanel::OnAppBack));
    Bus::RemoveListener(EventType::OnGoldChange, Zelt::Bind(this, &MakerPanel::OnGoldChange));
    Bus::RemoveListener(EventType::GuideOver, Zelt::Bind(this, &MakerPanel::OnGuideOver));
    Bus::RemoveListener(EventType::TaskTouchScreenShotShare, Zelt::Bind(this, &MakerPanel::OnTaskShareRequest));
    Bus::RemoveListener(EventType::OnChangeTagToRole, Zelt::Bind(this, &MakerPanel::OnChangeTagToRole));
    Bus::RemoveListener(EventType::ShowNoticePartnerPanel, Zelt::Bind(this, &MakerPanel::OnShowNoticePartner));
    Bus::RemoveListener(EventType::ShowPoseVerticalPanel, Zelt::Bind(this, &MakerPanel::OnShowPoseVerticalPanel));
    Bus::RemoveListener(EventType::ShowCreateRoleRedBorder, Zelt::Bind(this, &MakerPanel::ShowCreateRoleRedBorder));
    Bus::RemoveListener(EventType::UpdateTaskRedPoint, Zelt::Bind(this, &MakerPanel::SetTaskRedPoint));
    Bus::RemoveListener(EventType::ShowCreateBGRedBorder, Zelt::Bind(this, &MakerPanel::ShowCreateBgRedBorder));
    Bus::RemoveListener(EventType::BgItemCreated, Zelt::Bind(this, &MakerPanel::OnBgItemCreated));
    Bus::RemoveListener(EventType::SetHomeNewRole, Zelt::Bind(this, &MakerPanel::OnRoleTouched));
    Bus::RemoveListener(EventType::SetHomeNewBG, Zelt::Bind(this, &MakerPanel::OnSceneTouched));
    Bus::RemoveListener(EventType::UpdateMakerPanelShow, Zelt::Bind(this, &MakerPanel::OnUpdateMakerPanelShow));
    Bus::RemoveListener(EventType::GuideClickBGButton, Zelt::Bind(this, &MakerPanel::OnSceneButton));
    Bus::RemoveListener(EventType::GuideClickBGAddButton, Zelt::Bind(this, &MakerPanel::OnAddSceneButton));
    Bus::RemoveListener(EventType::GuideClickRoleButton, Zelt::Bind(this, &MakerPanel::OnRoleButton));
    Bus::RemoveListener(EventType::GuideShowOrHideMask, Zelt::Bind(this, &MakerPanel::OnGuideShowOrHideMask));
    Bus::RemoveListener(EventType::GuideClickMakerCapsule, Zelt::Bind(this, &MakerPanel::OnCapsuleButton));
    Bus::RemoveListener(EventType::GuideSetCapsuleActive, Zelt::Bind(this, &MakerPanel::OnGuideSetCapsuleActive));
    Bus::RemoveListener(EventType::GuideSetMakerFriendActive, Zelt::Bind(this, &MakerPanel::OnGuideSetMakerFriendActive));
    if (homeGateAttached_) {
        ::AdsInsert::Instance().DetachHomeGate();
        homeGateAttached_ = false;
    }
}

void MakerPanel::BindButton(const char* childPath, void (MakerPanel::*handler)(), Zelt::MarkButtonType* mark) {
    auto* button = ComponentAt<engine::Button>(panelObject(), childPath);
    if (!button) return;
    std::optional<Zelt::MarkButtonType> kind;
    if (mark) kind = *mark;
    button->onClick.AddListener(engine::Action<>(std::string("MakerPanel:") + childPath, [this, handler, kind] {
        if (kind) MarkButtonClick(*kind);
        (this->*handler)();
    }));
}

void MakerPanel::ApplyLanguageTexts() {
    if (!panelObject()) return;
    static const std::pair<const char*, int> labels[] = {
        {"UI/FuncBtns/RoleButton/Text", 10079},  {"UI/FuncBtns/BGButton/Text", 10080},
        {"UI/FuncBtns/StudioButton/Text", 10115}, {"UI/FuncBtns/TaskButton/Text", 10016},
        {"UI/CapsuleButton/Text", 10082},        {"UI/Vertical/GetGold/Text", 10083},
        {"UI/Vertical/SetButton/Text", 10084},   {"UI/Vertical/openContactBtn/Text", 10086},
        {"ScreenPanel/ScreenShoot/Text", 10087}, {"ScreenPanel/PickUp/Text", 10088},
        {"ScreenPanel/Share/Text", 10089},       {"UI/Vertical/LockBG/Text", 10097},
        {"UI/FriendButton/Text", 10103},
    };
    for (const auto& [p, id] : labels) SetLabel(p, id);
}

void MakerPanel::ApplyAddTexts() {
    if (!panelObject()) return;
    SetLabel("UI/Vertical/RoleVerticalGroup/Viewport/Content/Add/Text", 10002);
    SetLabel("UI/Vertical/BgVerticalGroup/Viewport/Content/Add/Text", 10005);
}

void MakerPanel::Inited() {
    PanelBase::Inited();
    engine::GameObject* root = panelObject();
    // 2.
    WirePhotoMode();
    // 3.
    ApplyLanguageTexts();
    // 4.
    if (auto* g = Child("BG/Content")) BGTransform = g->transform();
    BG = ComponentAt<engine::Image>(root, "BG");
    RoleContent = Child("Role");
    RoleGridTransform = Child("UI/Vertical/RoleVerticalGroup/Viewport/Content");
    BgGridTransform = Child("UI/Vertical/BgVerticalGroup/Viewport/Content");
    PoseTransform = Child("UI/Vertical/PoseVerticalGroup/Viewport/Content");
    if (auto* g = Child("UI/Vertical")) List = g->transform();
    Flex = ComponentAt<engine::Image>(root, "UI/Vertical/Flex");
    Flex2 = ComponentAt<engine::Image>(root, "UI/Vertical/Flex/Flex2");
    RoleSelect = ComponentAt<engine::Image>(root, "UI/FuncBtns/RoleButton/Select");
    BGSelect = ComponentAt<engine::Image>(root, "UI/FuncBtns/BGButton/Select");
    mRoleButtonNew = ComponentAt<engine::Image>(root, "UI/FuncBtns/RoleButton/New");
    mBGButtonNew = ComponentAt<engine::Image>(root, "UI/FuncBtns/BGButton/New");
    RoleVerticalGroup = ComponentAt<engine::CanvasGroup>(root, "UI/Vertical/RoleVerticalGroup");
    BgVerticalGroup = ComponentAt<engine::CanvasGroup>(root, "UI/Vertical/BgVerticalGroup");
    PoseVerticalGroup = Child("UI/Vertical/PoseVerticalGroup");
    if (auto* g = PoseVerticalGroup.get()) g->SetActive(false);
    Gold = ComponentAt<engine::Text>(root, "UI/Gold/Text");

    // 5.
    using M = Zelt::MarkButtonType;
    M task = M::TASK, photo = M::PHOTO_TAKE, gacha = M::GACHA, set = M::SET, role = M::CREATE_ROLE,
      scene = M::CREATE_SCENE, partner = M::PARTNER;
    BindButton("UI/Gold/AddButton", &MakerPanel::OnGoldButton);
    BindButton("BG", &MakerPanel::OnStageClick);
    BindButton("UI/Vertical/Flex", &MakerPanel::OnFoldButton);
    mGuideMask = ComponentAt<engine::Image>(root, "UI/Vertical/GuideMask");
    mRoleButton = ComponentAt<engine::Button>(root, "UI/FuncBtns/RoleButton");
    BindButton("UI/FuncBtns/RoleButton", &MakerPanel::OnRoleButton);
    mBgButton = ComponentAt<engine::Button>(root, "UI/FuncBtns/BGButton");
    BindButton("UI/FuncBtns/BGButton", &MakerPanel::OnSceneButton);
    if (auto* b = mBgButton.get()) b->onClick.AddListener(engine::Action<>("MakerPanel:BGButton:second", [] {}));
    SetLabel("UI/FuncBtns/TaskButton/RedPoint/Text", 10204);
    redPoint_ = Child("UI/FuncBtns/TaskButton/RedPoint");
    finishMark_ = Child("UI/FuncBtns/TaskButton/finish");
    if (auto* r = redPoint_.get()) redPointOn_ = r->activeSelf();
    BindButton("UI/FuncBtns/TaskButton", &MakerPanel::OnTaskButton, &task);
    mStudioBtn = ComponentAt<engine::Button>(root, "UI/FuncBtns/StudioButton");
    BindButton("UI/FuncBtns/StudioButton", &MakerPanel::OnStudioButton, &photo);
    mCapsuleButton = ComponentAt<engine::Button>(root, "UI/CapsuleButton");
    BindButton("UI/CapsuleButton", &MakerPanel::OnCapsuleButton, &gacha);
    BindButton("UI/Vertical/SetButton", &MakerPanel::OnSetButton, &set);
    BindButton("UI/Vertical/GetGold", &MakerPanel::OnGoldButton);
    if (auto* g = Child("UI/Vertical/openContactBtn")) g->SetActive(false);
    BindButton("UI/Vertical/RoleVerticalGroup/Viewport/Content/Add", &MakerPanel::OnAddRoleButton, &role);
    mBgAddButton = ComponentAt<engine::Button>(root, "UI/Vertical/BgVerticalGroup/Viewport/Content/Add");
    BindButton("UI/Vertical/BgVerticalGroup/Viewport/Content/Add", &MakerPanel::OnAddSceneButton, &scene);
    mCreateRoleRedBorder = ComponentAt<engine::Image>(root, "UI/Vertical/RoleVerticalGroup/Viewport/Content/Add/Select");
    mCreateBgRedBorder = ComponentAt<engine::Image>(root, "UI/Vertical/BgVerticalGroup/Viewport/Content/Add/Select");
    if (auto* b = mCreateRoleRedBorder.get()) b->gameObject()->SetActive(false);
    if (auto* b = mCreateBgRedBorder.get()) b->gameObject()->SetActive(false);

    // 6.
    mLockBgToggle = ComponentAt<engine::Toggle>(root, "UI/Vertical/LockBG");
    if (auto* t = mLockBgToggle.get()) {
        t->onValueChanged.AddListener(engine::Action<bool>("MakerPanel:LockBG", [this](bool on) { OnLockBgToggle(on); }));
        t->SetIsOn(true);
    }
    RefreshStageLayering();
    // 7.
    mFriendBtn = ComponentAt<engine::Button>(root, "UI/FriendButton");
    BindButton("UI/FriendButton", &MakerPanel::OnFriendButton, &partner);
    // 8.
    BuildSavedGrids();
    // 9.
    BuildPoseList();
    // 10.
    RefreshGoldText(GameData::Instance().Gold());
    // 11.
    std::string stageFile = engine::Paths::PersistentDataPath() + kStageFile;
    if (std::filesystem::exists(stageFile)) {
        if (auto record = Zelt::LocalDataManager::Instance().ReadData<LocalMakerRoleData>(kStageFile))
            PlaceSavedRoles(*record);
        else
            engine::Log::Warning("MakerPanel: the stage file could not be read; no roles are placed");
    }
    // 12.
    ApplyAddTexts();
    // 13.
    if (Zelt::IAds* ads = Zelt::AdsController::Instance().AdsInstance()) ads->ShowBanner(1);
    // 14.
    ::AdsInsert::Instance().AttachHomeGate();
    homeGateAttached_ = true;
    // 15.
    engine::SaveFile& save = engine::SaveFile::Default();
    const engine::SaveSettings& enc = DressData::Instance().EncryptSettings;
    GameData& data = GameData::Instance();
    if (save.HasKey(ConstClass::RoleAnimNewKey1, enc)) data.HasNewIconRoleAnimList1 = save.GetIntList(ConstClass::RoleAnimNewKey1, {}, enc);
    if (save.HasKey(ConstClass::RoleAnimNewKey2, enc)) data.HasNewIconRoleAnimList2 = save.GetIntList(ConstClass::RoleAnimNewKey2, {}, enc);
    // 16.
    InitPhotoSidePanel();
    BuildActionList();
    BuildPhotoPoseList();
    BuildFaceList();
    SortLockedActionsLast();
    SortLockedPosesLast(true);
    SortLockedFacesLast();
}

// ---------------------------------------------------------------------------------------------------------
// Show

void MakerPanel::OnShow(const engine::Args& para) {
    PanelBase::OnShow(para);
    int tab = 0;
    if (!para.empty()) {
        if (auto* v = std::any_cast<int>(&para[0])) tab = *v;
    }
    ShowTabGrid(tab == 0);
    QueueSignInPopup();
    RefreshPoseItemBadges(false);
    if (para.size() >= 2) {
        if (auto* cb = std::any_cast<std::function<void()>>(&para[1])) OpenCallBack = *cb;
    }
    TaskData::Instance().updateRedPoint();
}

void MakerPanel::OnShowed() {
    PanelBase::OnShowed();
    ::EntryAdScene::Instance().EntruInsertAdScenario(::InsertScene::HomePanelInsert);
    if (OpenCallBack) OpenCallBack();
    int next = GuideNextID();
    if (next != -1) CheckIsNeedUnlockModule(next);
}

// ---------------------------------------------------------------------------------------------------------
// The list and its tabs

void MakerPanel::ToggleVerticalList() {
    if (auto* list = List.get())
        engine::tween::DOAnchorPosX(list, close ? kListOutX : kListInX, kListSeconds).SetEase(engine::tween::Ease::OutBack);
    close = !close;
    SetShown(Flex.get(), close);
    SetShown(Flex2.get(), !close);
    if (!close)
        if (auto* g = PoseVerticalGroup.get()) g->SetActive(false);
    SelectTab(mIsClickRole);
}

void MakerPanel::ShowTabGrid(bool role) {
    SetShown(RoleSelect.get(), role);
    SetShown(BGSelect.get(), !role);
    Zelt::Helper::SetActive(RoleVerticalGroup.get(), role);
    Zelt::Helper::SetActive(BgVerticalGroup.get(), !role);
}

void MakerPanel::SelectTab(bool role) {
    mIsClickRole = role;
    ShowTabGrid(role);
    if (auto* g = PoseVerticalGroup.get()) g->SetActive(false);
    Zelt::CommonData::Instance().IsShowVerticalGroup = false;
    Bus::Broadcast(EventType::SetPoseBtnStatus);
}

void MakerPanel::OnRoleButton() {
    if (!close) ToggleVerticalList();
    SelectTab(true);
}

void MakerPanel::OnSceneButton() {
    if (!close) ToggleVerticalList();
    SelectTab(false);
}

void MakerPanel::OnFoldButton() {
    ToggleVerticalList();
    Zelt::CommonData::Instance().IsShowVerticalGroup = false;
    Bus::Broadcast(EventType::SetPoseBtnStatus);
}

void MakerPanel::OnStageClick() {
    RoomData& room = RoomData::Instance();
    if (RoomMoveItem* current = room.CurrentMoveItem.get()) {
        current->DisAssist();
        if (close) ToggleVerticalList();
    }
    SlideData::Instance().CurrentSelectRoleSpine.reset();
    room.CurrentSelectRoleSpine.reset();
    if (isShowVerticalGroupAnim) SlideSidePanel(false);
    Zelt::CommonData::Instance().IsShowVerticalGroup = close;
    Bus::Broadcast(EventType::SetPoseBtnStatus);
}

// ---------------------------------------------------------------------------------------------------------
// Buttons

void MakerPanel::OnGoldButton() { Zelt::PanelController::Instance().OpenByName("GetGoldPanel", {}); }
void MakerPanel::OnTaskButton() { Zelt::PanelController::Instance().OpenByName("TaskPanel", {}); }

void MakerPanel::OnStudioButton() {
    ::AdsInsert::Instance().HomePlayInsert(nullptr, "HomePanelInsert");
    EnterPhotoMode();
    ::EntryAdScene::Instance().EntryRewardAdScenario(::RewardScene::StudioReward);
}

void MakerPanel::OnCapsuleButton() {
    auto& panels = Zelt::PanelController::Instance();
    panels.Close("MakerPanel");
    panels.OpenByName("GachaPanel", {});
}

void MakerPanel::OnSetButton() {
    ::AdsInsert::Instance().HomePlayInsert(nullptr, "HomePanelInsert");
    Zelt::PanelController::Instance().OpenByName("SetPanel", {});
}

void MakerPanel::OnAddRoleButton() {
    auto& panels = Zelt::PanelController::Instance();
    panels.Close("MakerPanel");
    panels.OpenByName("DressPanel", {PanelOpenType::Create});
}

void MakerPanel::OnAddSceneButton() {
    auto& panels = Zelt::PanelController::Instance();
    panels.Close("MakerPanel");
    panels.OpenByName("RoomPanel", {PanelOpenType::Create});
}

void MakerPanel::OnFriendButton() {
    auto& panels = Zelt::PanelController::Instance();
    panels.Close("MakerPanel");
    panels.OpenByName("FriendPanel", {});
}

// ---------------------------------------------------------------------------------------------------------
// Show queue, tutorial gates, marks, gold, red point

namespace {
// The one sign-in opener of the show queue (found there by its address).
void OpenSignIn() { Zelt::PanelController::Instance().OpenByName("SignPanel", {}); }
}  // namespace

void MakerPanel::QueueSignInPopup() {
    if (!TutorialFinished()) return;
    if (Zelt::Helper::IsNewDay("SigninData") && GameData::Instance().SigninDay() <= 28) {
        // At most one sign-in opener waits in the queue: shows that find it there add nothing, so a child
        // who visits the hub often is not shown the calendar again and again.
        auto& queue = GameData::Instance().makerPanelShowActions;
        bool queued = std::any_of(queue.begin(), queue.end(), [](const std::function<void()>& entry) {
            auto* fn = entry.target<void (*)()>();
            return fn && *fn == &OpenSignIn;
        });
        if (!queued) queue.push_back(&OpenSignIn);
    }
    RunNextShowAction();
}

void MakerPanel::RunNextShowAction() {
    auto& queue = GameData::Instance().makerPanelShowActions;
    if (queue.empty()) return;
    std::function<void()> first = queue.front();
    // Removed before it runs: an entry that queues another (or triggers the queue again) sees the rest.
    queue.erase(queue.begin());
    if (first) first();
}

void MakerPanel::CheckIsNeedUnlockModule(int next) {
    Bus::Broadcast(EventType::GuideSetCapsuleActive, false);
    Bus::Broadcast(EventType::GuideSetGachaFriendActive, false);
    Bus::Broadcast(EventType::GuideSetMakerFriendActive, false);
    if (next > 12 || next == 0) Bus::Broadcast(EventType::GuideSetCapsuleActive, true);
    if (next > 17 || next == 0) {
        Bus::Broadcast(EventType::GuideSetGachaFriendActive, true);
        Bus::Broadcast(EventType::GuideSetMakerFriendActive, true);
    }
}

void MakerPanel::OnRoleTouched(int id) {
    auto& list = GameData::Instance().list_NewHomeRole;
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
    SetShown(mRoleButtonNew.get(), !list.empty());
}

void MakerPanel::OnSceneTouched(int id) {
    auto& list = GameData::Instance().list_NewHomeBG;
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
    SetShown(mBGButtonNew.get(), !list.empty());
}

void MakerPanel::RefreshGoldText(int amount) {
    if (auto* g = Gold.get()) g->SetText(std::to_string(amount));
}

void MakerPanel::SetTaskRedPoint(bool show) {
    engine::GameObject* point = redPoint_.get();
    engine::GameObject* done = finishMark_.get();
    if (!show) {
        if (point) point->SetActive(false);
        redPointOn_ = false;
        if (done) done->SetActive(true);
        return;
    }
    if (point && !redPointOn_) {
        redPointOn_ = true;
        ++redPointPops_;
        point->SetActive(true);
        point->transform()->SetLocalScale({0, 0, 1});
        engine::Ref<MakerPanel> self = this;
        auto pop = engine::tween::DOScale(point->transform(), 1.0f, 0.3f).SetEase(engine::tween::Ease::Linear);
        pop.OnComplete([self] {
            if (MakerPanel* hub = self.get()) hub->StartTaskPointEff();
        });
    }
    if (done) done->SetActive(false);
}

void MakerPanel::StartTaskPointEff() {
    // One loop however often the point is switched on: a new start replaces the running one.
    StopRoutine(pointRoutine_);
    pointRoutine_ = StartRoutine(TaskPointEff());
}

engine::Routine MakerPanel::TaskPointEff() {
    co_await engine::Seconds{2.0f};
    engine::GameObject* point = redPoint_.get();
    if (!point) co_return;
    engine::Ref<MakerPanel> self = this;
    pointTw = engine::tween::DOShakeAnchorPos(point->transform(), 0.6f, engine::Vector2{30, 0}, 50, 90, false, true)
                  .SetEase(engine::tween::Ease::Linear);
    pointTw.OnComplete([self] {
        if (MakerPanel* hub = self.get()) hub->StartTaskPointEff();
    });
}

// ---------------------------------------------------------------------------------------------------------
// Event handlers

void MakerPanel::OnAppHome() { Save(); }

void MakerPanel::OnAppBack(float) {
    if (auto card = MakerData::Instance().currentSelectBGGrid) card->createSmallItem();
}

void MakerPanel::OnTaskShareRequest() {
    engine::Ref<MakerPanel> self = this;
    Zelt::Tools::RepeatInterval(1, 0.2f, [self] {
        if (MakerPanel* hub = self.get()) hub->Share();
    }, nullptr);
}

void MakerPanel::OnChangeTagToRole() { SelectTab(true); }
void MakerPanel::ShowCreateRoleRedBorder(bool show) {
    if (auto* b = mCreateRoleRedBorder.get()) b->gameObject()->SetActive(show);
}
void MakerPanel::ShowCreateBgRedBorder(bool show) {
    if (auto* b = mCreateBgRedBorder.get()) b->gameObject()->SetActive(show);
}
void MakerPanel::OnShowNoticePartner() {
    if (auto* eff = Child("UI/FriendButton/Eff"))
        if (auto* animator = eff->GetComponent<engine::Animator>()) animator->Play("friendBtnAni");
}
void MakerPanel::OnGuideShowOrHideMask(bool on) { SetShown(mGuideMask.get(), on); }
void MakerPanel::OnGuideSetCapsuleActive(bool on) {
    if (auto* b = mCapsuleButton.get()) b->gameObject()->SetActive(on);
}
void MakerPanel::OnGuideSetMakerFriendActive(bool on) {
    if (auto* b = mFriendBtn.get()) b->gameObject()->SetActive(on);
}
void MakerPanel::OnGoldChange(int amount) { RefreshGoldText(amount); }
void MakerPanel::OnGuideOver() { QueueSignInPopup(); }
void MakerPanel::OnUpdateMakerPanelShow() { RunNextShowAction(); }
void MakerPanel::OnBgItemCreated() { RefreshStageLayering(); }

void MakerPanel::OnGoldAdAnswer(bool yes) {
    if (yes) {
        GameData::Instance().SetFirstRewardID(888);
        engine::Log::Info("MakerPanel: gold for an ad is offered by the gold window");
    }
    Zelt::PanelController::Instance().Close("Zelt.AskPanel");
}

void MakerPanel::GrantAdCoins() {
    GameData& data = GameData::Instance();
    data.Gold(data.Gold() + ParseGlobalInt("AdsCoins", MakerCommonData::Instance().GlobalValue("AdsCoins")));
}

// ---------------------------------------------------------------------------------------------------------
// The stage

std::vector<RoomMoveItem*> MakerPanel::StageElements() const {
    std::vector<RoomMoveItem*> out;
    engine::GameObject* layer = RoleContent.get();
    if (!layer) return out;
    for (auto* child : layer->children()) {
        if (!child->activeSelf()) continue;
        if (auto* e = child->GetComponent<RoomMoveItem>()) out.push_back(e);
    }
    return out;
}

void MakerPanel::BuildSavedGrids() {
    GameData& data = GameData::Instance();
    data.InitNewHomeRole();
    data.InitNewHomeBG();
    SetShown(mRoleButtonNew.get(), !data.list_NewHomeRole.empty());
    SetShown(mBGButtonNew.get(), !data.list_NewHomeBG.empty());

    Zelt::ILoader* loader = Zelt::LoaderManager::Instance().loader.get();
    if (!loader) return;
    const std::string& root = engine::Paths::PersistentDataPath();
    auto& records = Zelt::LocalDataManager::Instance();

    std::vector<int> scenes = SavedNumbers(root + "/RoomSave", "RoomSave");
    auto sceneTemplate = loader->LoadPrefab("prefabs/MakerBGGridItem");
    if (engine::GameObject* grid = BgGridTransform.get(); grid && sceneTemplate) {
        for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
            auto record = records.ReadData<LocalRoomData>("/RoomSave/RoomSave" + std::to_string(*it) + ".data");
            if (!record) continue;
            engine::GameObject* card = sceneTemplate->Instantiate(grid);
            auto item = std::make_shared<MakerBGGridItem>(card, std::shared_ptr<LocalRoomData>(std::move(record)),
                                                          it == scenes.rbegin());
            item->BindTap();
            sceneCards.push_back(item);
            if (it == scenes.rbegin()) item->OnSelect();
        }
    }

    if (sceneCards.size() > 1) StartRoutine(BuildCardMiniatures());

    std::vector<int> roles = SavedNumbers(root + "/BodySave", "BodySave");
    auto roleTemplate = loader->LoadPrefab("prefabs/MakerRoleGridItem");
    if (engine::GameObject* grid = RoleGridTransform.get(); grid && roleTemplate) {
        for (auto it = roles.rbegin(); it != roles.rend(); ++it) {
            auto record = records.ReadData<LocalRoleData>("/BodySave/BodySave" + std::to_string(*it) + ".data");
            if (!record) continue;
            engine::GameObject* card = roleTemplate->Instantiate(grid);
            roleCards.push_back(std::make_shared<MakerRoleGridItem>(card, std::shared_ptr<LocalRoleData>(std::move(record)),
                                                                    it == roles.rbegin()));
        }
    }
}

engine::Routine MakerPanel::BuildCardMiniatures() {
    for (std::size_t i = 0; i < sceneCards.size(); ++i) {
        co_await engine::NextFrame{};
        if (i >= sceneCards.size()) co_return;  // the hub let go of its cards meanwhile
        if (auto card = sceneCards[i]; card && !card->miniatureShown()) card->ShowMiniature();
    }
}

void MakerPanel::PlaceSavedRoles(const LocalMakerRoleData& record) {
    for (const auto& item : record.makerRoleItems) PlaceSavedRole(item);
}

void MakerPanel::PlaceSavedRole(const LocalRoomDataItem& item) {
    auto role = ::LocalDataManager::Instance().GetRoleByData(item.SaveID);
    if (!role) return;
    engine::GameObject* layer = RoleContent.get();
    Zelt::ILoader* loader = Zelt::LoaderManager::Instance().loader.get();
    auto tpl = loader && layer ? loader->LoadPrefab("prefabs/MakerMoveRoleItem") : nullptr;
    if (!tpl) return;
    engine::GameObject* go = tpl->Instantiate(layer);
    auto* element = go ? go->GetComponent<RoomMoveItem>() : nullptr;
    if (!element) return;
    std::shared_ptr<SpineItem> character;
    if (auto* holder = go->Find("Item/Role")) character = ::LocalDataManager::Instance().CreateRoleInstance(*role, holder);
    go->transform()->SetLocalScale({item.scale, item.scale, 1});
    engine::RectTransform* rect = element->m_Rect.get() ? element->m_Rect.get() : go->transform();
    rect->SetAnchoredPosition({item.posX, item.posY});
    MakerData& maker = MakerData::Instance();
    element->SaveDataID = item.SaveID;
    element->FaceID = item.FaceID;
    element->PoseID = item.PoseID;
    element->PoseSceneID = maker.SceneRoleID++;
    element->moveType = RoomMoveType::Role;
    element->RotateValue(item.RotateValue);
    if (item.isTurn) {
        element->Turn();
        element->isTurn = true;
        // A rebuilt flip is the saved state, not a change made in the studio.
        element->IsOperation = false;
    }
    if (character && item.PoseID > 0) {
        auto& poses = MakerCommonData::Instance().PoseTable;
        auto pose = poses.find(item.PoseID);
        if (pose != poses.end() && character->_SkeletonGraphic.get())
            character->_SkeletonGraphic->animationState()->SetAnimation(0, pose->second.poseName, false);
    }
    if (character && item.FaceID > 0) character->WearOn(std::to_string(item.FaceID));
    if (character && !maker.MakerSceneRoleDict.count(element->PoseSceneID))
        maker.MakerSceneRoleDict[element->PoseSceneID] = character;
}

void MakerPanel::Save() {
    if (!RoleContent.get()) return;
    std::vector<RoomMoveItem*> elements = StageElements();
    // An emptied stage is written too: the player removed those roles and elements, so they must not come
    // back with the next hub.
    LocalMakerRoleData record;
    record.SaveID = 0;
    for (RoomMoveItem* e : elements) {
        if (e->moveType != RoomMoveType::Role) continue;
        LocalRoomDataItem item;
        item.SaveID = e->SaveDataID;
        item.FaceID = e->FaceID;
        item.PoseID = e->PoseID;
        engine::RectTransform* rect = e->m_Rect.get() ? e->m_Rect.get() : e->transform();
        engine::Vector3 local = rect->localPosition();
        item.posX = local.x;
        item.posY = local.y;
        item.scale = e->transform()->localScale().y;
        item.isTurn = e->isTurn;
        item.RotateValue = e->RotateValue();
        record.makerRoleItems.push_back(std::move(item));
    }
    Zelt::LocalDataManager::Instance().SaveData(record, "MakerSave");
    SaveCurrentScene(elements);
}

void MakerPanel::SaveCurrentScene(const std::vector<RoomMoveItem*>& elements) {
    auto card = MakerData::Instance().currentSelectBGGrid;
    if (!card || !card->localRoomData) return;
    auto record = std::make_shared<LocalRoomData>();
    record->SaveID = card->localRoomData->SaveID;
    record->BGID = card->localRoomData->BGID;
    for (RoomMoveItem* e : elements)
        if (e->moveType != RoomMoveType::Role) record->localRoomDataItems.push_back(SceneItemOf(*e));
    Zelt::LocalDataManager::Instance().SaveData(*record, "RoomSave/RoomSave");
    card->localRoomData = record;
}

void MakerPanel::RefreshStageLayering() {
    OnLockBgToggle(mLockBgToggle.get() ? mLockBgToggle->isOn() : true);
    engine::GameObject* layer = RoleContent.get();
    if (!layer) return;
    std::vector<engine::GameObject*> roles;
    for (auto* child : layer->children())
        if (auto* e = child->GetComponent<RoomMoveItem>(); e && e->moveType == RoomMoveType::Role) roles.push_back(child);
    for (auto* r : roles) r->SetAsLastSibling();
}

void MakerPanel::OnLockBgToggle(bool on) {
    engine::GameObject* layer = RoleContent.get();
    if (layer) {
        for (auto* child : layer->children()) {
            auto* e = child->GetComponent<RoomMoveItem>();
            if (!e || e->moveType == RoomMoveType::Role) continue;
            if (on) e->unLockItem();
            else e->lockItem();
        }
    }
    if (!on) Bus::Broadcast(EventType::OnScreenshootHideLine);
}

// ---------------------------------------------------------------------------------------------------------
// Teardown

void MakerPanel::Destroy(Zelt::PanelBase* panel, const std::string& name) {
    // The base only schedules the objects' end, so the stage is still there to be written.
    PanelBase::Destroy(panel, name);
    Save();
    SingleTon<MakerData>::Reset();
    RemoveListeners();
    // The buttons go with the hub's lists that hold them.
    DressData& dress = DressData::Instance();
    dress.DressAllPoseItemList.clear();
    dress.ScreenActionItemList.clear();
    dress.ScreenPoseItemList.clear();
    dress.ScreenFaceItemList.clear();
    if (Zelt::CommonData::Instance().IsInStudio) Zelt::CommonData::Instance().IsInStudio = false;
    // The cards stay until the panel itself goes at the end of the frame: a card's own button may be what
    // closed the hub, and it still runs.
    if (_instance.get() == this) _instance = nullptr;
}

void RegisterHubPanels() { Zelt::PanelTypes::Register<MakerPanel>("MakerPanel"); }
