/*
 * Runs one row of snapshot slots: it fills the row from a template, greys its buttons while no
 * slot has data, plays the slots as a slideshow and draws them into a picture. The show and the
 * export both borrow the slots' real objects instead of copying them, so these must go back to
 * their old parents afterwards. The show is a loop of PlayNextSlide, ShowSlide, OnHoldEnd and
 * OnSlideEnd, driven by tween callbacks; the export is a coroutine run by the launcher. playItems
 * and currentSlide point into cgItems without owning the slots.
 */
#include "hub/studio/SlideItem.h"

#include <cmath>
#include <ctime>
#include <filesystem>

#include "engine/assets/Material.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/SaveFile.h"
#include "engine/time/Clock.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/core/Screen.h"
#include "framework/events/EventCenter.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/loader/LoaderManager.h"
#include "framework/tools/Tools.h"
#include "hub/SlideData.h"
#include "hub/studio/CGItem.h"
#include "hub/studio/SlidePanel.h"
#include "hub/studio/SweetHeartBaby.h"
#include "state/GameData.h"

namespace {

template <class T>
T* At(engine::GameObject* root, const char* path) {
    engine::GameObject* g = root ? root->Find(path) : nullptr;
    if (!g) {
        if (root) engine::Log::Error(std::string("SlideItem: the row has no \"") + path + "\"");
        return nullptr;
    }
    if constexpr (std::is_same_v<T, engine::GameObject>) return g;
    else return g->GetComponent<T>();
}

constexpr float kFadeSeconds = 1.0f, kHoldSeconds = 1.0f;

}  // namespace

// The order matters: rowObject must be set before TitleKey looks for its siblings, slotTemplate
// before CreateSceneSlots, and the slots and greyMaterial before RefreshButtons judges the row.
SlideItem::SlideItem(engine::GameObject* row, int number) : rowNumber(number) {
    rowObject = row;
    slotList = At<engine::GameObject>(row, "Scroll View/Viewport/Content");
    downloadButton = At<engine::Button>(row, "BtnsParent/BtnDownload");
    playButton = At<engine::Button>(row, "BtnsParent/BtnPlaySlide");
    shareButton = At<engine::Button>(row, "BtnsParent/BtnShare");
    editNameButton = At<engine::Button>(row, "EditNameBtn");
    titleField = At<engine::InputField>(row, "Name");
    if (auto* f = titleField.get()) {
        f->onEndEdit.AddListener(engine::Action<std::string>(this, &SlideItem::OnTitleEdited));
        engine::SaveFile& save = engine::SaveFile::Default();
        std::string key = TitleKey();
        // The default title reuses the number at the end of the key: "SlideTitleText_3" gives "3",
        // so the field shows text 10171 followed by "_3".
        std::string p = key.substr(key.rfind('_') + 1);
        f->SetTextWithoutNotify(save.HasKey(key) ? save.GetString(key) : Zelt::Tools::GetLanguage(10171) + "_" + p);
    }
    greyMaterial = engine::Resources::Load<engine::Material>("BtnGrayMat");
    if (auto* b = downloadButton.get()) b->onClick.AddListener(engine::Action<>(this, &SlideItem::OnClickDownload));
    if (auto* b = playButton.get()) b->onClick.AddListener(engine::Action<>(this, &SlideItem::OnClickPlay));
    if (auto* b = shareButton.get()) b->onClick.AddListener(engine::Action<>(this, &SlideItem::OnClickShare));
    if (auto* b = editNameButton.get()) b->onClick.AddListener(engine::Action<>(this, &SlideItem::OnClickEditName));
    if (Zelt::ILoader* loader = Zelt::LoaderManager::Instance().loader.get()) slotTemplate = loader->LoadPrefab("prefabs/CGItem");
    Zelt::EventCenter::AddListener(EventType::RefreshSlideItemBtnStatus, Zelt::Bind(this, &SlideItem::RefreshButtonsListener));
    CreateSceneSlots();
    RefreshButtons();
}

SlideItem::~SlideItem() { Dispose(); }

// The row's position decides, not rowNumber, which counts only when the row is gone or has no
// parent. Reordering the rows would therefore change which stored title a row reads and writes.
std::string SlideItem::TitleKey() const {
    int p = rowNumber;
    if (engine::GameObject* row = rowObject.get(); row && row->parent()) {
        const auto& siblings = row->parent()->children();
        for (std::size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i] == row) p = int(i) + 1;
    }
    return "SlideTitleText_" + std::to_string(p);
}

// The presets go to the first row that gets this far: it finds IsInitedSweetHeart false, offers
// preset i - 1 to slot i and then sets the flag, so later rows pass null. A row without a template
// or list leaves the flag alone.
void SlideItem::CreateSceneSlots() {
    engine::GameObject* list = slotList.get();
    if (!slotTemplate || !list) return;
    SlideData& slide = SlideData::Instance();
    for (int i = 1; i <= 5; ++i) {
        engine::GameObject* slot = slotTemplate->Instantiate(list);
        auto preset = slide.IsInitedSweetHeart ? nullptr : GetPresetScene(i - 1);
        cgItems.push_back(std::make_unique<CGItem>(slot, i, i + rowNumber * 100, preset, this));
    }
    slide.IsInitedSweetHeart = true;
}

std::shared_ptr<SweetHeartBaby> SlideItem::GetPresetScene(int index) const {
    const auto& list = SlideData::Instance().SweetHeartsSchemeList;
    return index >= 0 && index < int(list.size()) ? list[std::size_t(index)] : nullptr;
}

// The pointers are borrowed from cgItems and end with it. Slot order is kept, so filled slots 2
// and 4 play and export as 2, then 4.
std::vector<CGItem*> SlideItem::FilledSlots() const {
    std::vector<CGItem*> out;
    for (const auto& c : cgItems)
        if (c->IsHaveData()) out.push_back(c.get());
    return out;
}

void SlideItem::RefreshButtons() {
    SetButtonsGrey(FilledSlots().empty() ? greyMaterial : nullptr);
}

// The material doubles as the switch: a non-null one disables the buttons and is drawn on them,
// null enables them and takes the grey off. The edit-name button is left out, so an empty row can
// still be renamed.
void SlideItem::SetButtonsGrey(const std::shared_ptr<engine::Material>& material) {
    for (auto* b : {downloadButton.get(), playButton.get(), shareButton.get()}) {
        if (!b) continue;
        b->SetInteractable(!material);
        if (auto* picture = b->gameObject()->GetComponent<engine::Image>()) picture->SetMaterial(material);
    }
}

void SlideItem::OnTitleEdited(std::string text) {
    GameData::Instance().workID = rowNumber;
    GameData::Instance().active = "editname";
    if (!text.empty()) engine::SaveFile::Default().SetString(TitleKey(), text);
}

void SlideItem::OnClickEditName() {
    if (auto* f = titleField.get()) f->ActivateInputField();
}

// --- Slideshow ---

void SlideItem::OnClickPlay() {
    GameData::Instance().workID = rowNumber;
    GameData::Instance().active = "play";
    playItems = FilledSlots();
    PlayNextSlide();
}

// slideIndex names the next slide and is raised before that slide is shown, so the one on screen
// is slideIndex - 1, which RestartSlideAnim counts on. With three filled slots the calls show 0, 1
// and 2; the fourth finds slideIndex equal to the size, hides the panel and resets it to 0.
void SlideItem::PlayNextSlide() {
    if ((slideTimeline && slideTimeline.IsPlaying()) || (fadeBack && fadeBack.IsPlaying()) || playItems.empty()) return;
    if (slideIndex != int(playItems.size())) {
        CGItem* slot = playItems[std::size_t(slideIndex)];
        ++slideIndex;
        ShowSlide(slot);
        return;
    }
    if (engine::GameObject* show = SlidePanel::ShowPanelGo.get()) show->SetActive(false);
    slideIndex = 0;
}

void SlideItem::ShowSlide(CGItem* slot) {
    currentSlide = slot;
    SlideData& slide = SlideData::Instance();
    slide.CurSlideItem = weak_from_this().lock();
    engine::Image* cover = SlidePanel::ShowPanelFade.get();
    if (cover) cover->SetColor(engine::Color::white());
    if (engine::GameObject* scene = slot->SceneItemParent.get()) {
        engine::RectTransform* r = scene->transform();
        scene->SetParent(SlidePanel::ShowPanelSceneItemParent.get(), false);
        r->SetLocalScale({1, 1, 1});
        // The old size must be read before the screen size overwrites it, for RestoreSlotScene.
        // There is one field for it, so just one scene may be on loan at a time.
        slotSceneSize = r->sizeDelta();
        r->SetAnchoredPosition({0, 0});
        r->SetSizeDelta({float(engine::Screen::width()), float(engine::Screen::height())});
    }
    if (engine::Image* bg = SlidePanel::ShowPanelBG.get()) {
        Zelt::ILoader* loader = Zelt::LoaderManager::Instance().loader.get();
        bg->SetSprite(loader ? loader->GetABAsset<engine::Sprite>(std::to_string(slot->BGID())) : nullptr);
    }
    slideTimeline.Kill();
    // The two callbacks fire at 0, the cover clears from 0 to 1 s, and the appended hold runs to 2
    // s, where OnHoldEnd fires. Without a cover the hold starts at 0 and ends at 1 s.
    engine::tween::Sequence s = engine::tween::NewSequence();
    s.InsertCallback(0, [this] { OpenShowPanel(); });
    s.InsertCallback(0, [this] { OnSlideStart(); });
    if (cover) s.Insert(0, engine::tween::DOFade(cover, 0, kFadeSeconds));
    s.AppendInterval(kHoldSeconds);
    s.AppendCallback([this] { OnHoldEnd(); });
    slideTimeline = s;
}

void SlideItem::OpenShowPanel() {
    if (engine::GameObject* show = SlidePanel::ShowPanelGo.get()) show->SetActive(true);
}

// Pause is a flag read here and in OnHoldEnd, not a stop of the running tween. Pressed during the
// previous slide's fade back, it takes effect here: the new slide freezes at its start, and the
// cover is switched off because it is still opaque and would hide the slide.
void SlideItem::OnSlideStart() {
    engine::Image* cover = SlidePanel::ShowPanelFade.get();
    if (IsPauseSlide) {
        slideTimeline.Pause();
        if (cover) cover->gameObject()->SetActive(false);
    } else if (cover) {
        cover->gameObject()->SetActive(true);
    }
}

// A pause pressed during the fade-in or the hold takes effect here: without the fade back nothing
// calls OnSlideEnd, so the slide stays up until RestartSlideAnim or StopSlideAnim.
void SlideItem::OnHoldEnd() {
    if (IsPauseSlide) return;
    engine::Image* cover = SlidePanel::ShowPanelFade.get();
    CGItem* slot = currentSlide;
    if (!cover) {
        OnSlideEnd(slot);
        return;
    }
    fadeBack = engine::tween::DOFade(cover, 1, kFadeSeconds).OnComplete([this, slot] { OnSlideEnd(slot); });
}

// Both handles are emptied first because this runs inside a callback of one of them, and
// PlayNextSlide returns at once if either still reports that it is playing. The scene goes back
// before the next one is borrowed, as both use slotSceneSize.
void SlideItem::OnSlideEnd(CGItem* slot) {
    fadeBack = {};
    slideTimeline = {};
    RestoreSlotScene(slot);
    PlayNextSlide();
}

void SlideItem::RestoreSlotScene(CGItem* slot) {
    if (!slot) return;
    engine::GameObject* scene = slot->SceneItemParent.get();
    if (!scene) return;
    scene->SetParent(slot->SceneContentParent.get(), false);
    engine::RectTransform* r = scene->transform();
    r->SetLocalScale({CGItem::kSlotScale, CGItem::kSlotScale, 1});
    r->SetAnchoredPosition({0, 0});
    r->SetSizeDelta(slotSceneSize);
}

// Resuming does not continue the paused slide but moves on to the next. With slideIndex 2, the
// scene of playItems[1] goes back to its slot and playItems[2] is shown; if the paused slide was
// the last, PlayNextSlide closes the show.
void SlideItem::RestartSlideAnim() {
    if (!IsPauseSlide) return;
    IsPauseSlide = false;
    if (slideIndex >= 1 && slideIndex <= int(playItems.size())) RestoreSlotScene(playItems[std::size_t(slideIndex - 1)]);
    // The timeline and the fade back both go, without callbacks: the paused slide is over.
    slideTimeline.Kill();
    slideTimeline = {};
    fadeBack.Kill();
    fadeBack = {};
    if (engine::Image* cover = SlidePanel::ShowPanelFade.get()) cover->gameObject()->SetActive(true);
    PlayNextSlide();
}

void SlideItem::StopSlideAnim() {
    if (!slideTimeline && !fadeBack) return;
    // Killed without callbacks: a fade back left running would end the slide later and start the next one
    // on a closed show.
    slideTimeline.Kill();
    slideTimeline = {};
    fadeBack.Kill();
    fadeBack = {};
    RestoreSlotScene(currentSlide);
    if (engine::Image* cover = SlidePanel::ShowPanelFade.get()) cover->gameObject()->SetActive(true);
    slideIndex = 0;
}

// --- Export ---

void SlideItem::OnClickDownload() {
    GameData::Instance().workID = rowNumber;
    GameData::Instance().active = "saveall";
    CaptureRow();
}

void SlideItem::OnClickShare() {
    GameData::Instance().workID = rowNumber;
    GameData::Instance().active = "share";
    CaptureRow([](const std::string& path) { Zelt::Tools::ShareSprite(path, "share", "share"); });
}

// The time is noted before the last two checks, so a click refused there still starts the
// two-second wait: after one at 10.0 s, another at 11.5 s is refused and one at 12.0 s passes.
void SlideItem::CaptureRow(std::function<void(const std::string&)> written) {
    Zelt::GameLanuch* launcher = Zelt::GameLanuch::_instance.get();
    if (!launcher || !launcher->HasUserAuthorizedPermission()) return;
    double now = engine::Time::realtimeSinceStartup();
    if (lastCaptureTime > 0 && now - lastCaptureTime < captureInterval) return;
    lastCaptureTime = now;
    if (capturing_) return;
    playItems = FilledSlots();
    if (playItems.empty()) return;
    StageForCapture();
    SlideData::Instance().SetMaskIamge(true);
    if (engine::GameObject* camera = SlideData::Instance().MaskCamera()) camera->SetActive(true);
    capturing_ = true;
    captureRoutine_ = launcher->StartRoutine(CaptureRoutine(std::move(written)));
}

// The row lacks its filled slots from here until ReturnSlotsFromCapture. The layout is rebuilt
// after the slots are added, scaled and switched on, and preferredHeight is read last because it
// depends on them. A preferred height of 900 gives a select area 810 high.
void SlideItem::StageForCapture() {
    engine::GameObject* list = SlidePanel::ScreenshotParent.get();
    if (!list) return;
    for (CGItem* slot : FilledSlots())
        if (engine::GameObject* g = slot->Trans.get()) g->SetParent(list, false);
    for (engine::GameObject* c : list->children()) c->transform()->SetLocalScale({kCaptureScale, kCaptureScale, 1});
    if (engine::GameObject* go = SlidePanel::ScreenshotGo.get()) go->SetActive(true);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(list->transform());
    float height = 0;
    if (auto* layout = SlidePanel::CaptureListLayout.get()) height = layout->preferredHeight();
    if (engine::RectTransform* area = SlideData::Instance().SelectAreaTrans()) area->SetSizeDelta({kCaptureWidth, height - 90});
}

std::shared_ptr<engine::Texture> SlideItem::RenderCapture() const {
    engine::Renderer* renderer = engine::Renderer::Current();
    engine::GameObject* list = SlidePanel::ScreenshotParent.get();
    auto* layout = SlidePanel::CaptureListLayout.get();
    if (!renderer || !list || !layout) return nullptr;
    float height = layout->preferredHeight() - 90;
    if (!(height > 0)) return nullptr;
    // The capture area, centred on the capture list, in world units.
    auto corners = list->transform()->GetWorldCorners();
    float worldW = corners[2].x - corners[0].x, worldH = corners[2].y - corners[0].y;
    engine::Rect own = list->transform()->rect();
    // k is world units per layout unit. A list 900 high that spans 9 world units gives k = 0.01,
    // so the area is 3.704 wide in the world, while the picture is 370 pixels wide, rounded from
    // 370.4. A list of zero height falls back to 1 to avoid the division.
    float k = own.height > 0 ? worldH / own.height : 1;
    engine::Vector2 centre{corners[0].x + worldW / 2, corners[0].y + worldH / 2};
    engine::Rect area{centre.x - kCaptureWidth * k / 2, centre.y - height * k / 2, kCaptureWidth * k, height * k};
    return renderer->RenderSubtree(list, int(std::lround(kCaptureWidth)), int(std::lround(height)), area);
}

std::string SlideItem::NextPicturePath() const {
    std::tm t = engine::Time::LocalNow();
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &t);
    std::string base = engine::Paths::PicturesPath() + "/Studio_" + std::to_string(rowNumber) + "_" + stamp;
    std::string path = base + ".png";
    std::error_code ec;
    // Two exports within one second share a stamp, so the second name ends in "_2.png". The
    // error_code form of exists does not throw; a lookup that fails counts as not found.
    for (int n = 2; std::filesystem::exists(path, ec) && n < 1000; ++n) path = base + "_" + std::to_string(n) + ".png";
    return path;
}

// The launcher runs this coroutine, so it can outlive the row; self is tested after each wait
// before members are touched. The slots come back whether or not the picture was made. capturing_
// is cleared before the half-second wait, so a row destroyed in that time leaves the routine to
// end at its self test.
engine::Routine SlideItem::CaptureRoutine(std::function<void(const std::string&)> written) {
    engine::Ref<SlideItem> self(this);
    co_await engine::EndOfFrame{};
    std::string path;
    bool ok = false;
    if (self) {
        if (auto picture = RenderCapture()) {
            path = NextPicturePath();
            ok = engine::Renderer::SavePicture(*picture, path);
            if (ok) Zelt::Tools::ScanFile({path});
        } else {
            engine::Log::Error("SlideItem: the capture area could not be drawn");
        }
    }
    co_await engine::EndOfFrame{};
    if (!self) co_return;
    ReturnSlotsFromCapture();
    if (engine::GameObject* camera = SlideData::Instance().MaskCamera()) camera->SetActive(false);
    if (engine::GameObject* go = SlidePanel::ScreenshotGo.get()) go->SetActive(false);
    SlideData::Instance().SetMaskIamge(false);
    capturing_ = false;
    co_await engine::Seconds{0.5f};
    if (!self) co_return;
    // The saved toast only when the picture is really in the folder.
    Zelt::Tools::ShowToast(Zelt::Tools::GetLanguage(ok ? kSavedToastId : kSaveFailedToastId));
    if (ok && written) written(path);
}

// Walks all the row's slots, not just the captured ones, because the order must be rebuilt: if 2
// and 4 were away they would come back behind 5, but sending each slot to the end in turn gives 1
// to 5 again.
void SlideItem::ReturnSlotsFromCapture() {
    engine::GameObject* list = slotList.get();
    if (!list) return;
    for (const auto& c : cgItems) {
        engine::GameObject* g = c->Trans.get();
        if (!g) continue;
        g->SetParent(list, false);
        g->transform()->SetLocalScale({1, 1, 1});
        g->transform()->SetAsLastSibling();
    }
}

// The studio's Cleanup and the destructor both call this, and disposed_ makes the second call do
// nothing. The tweens go first because their callbacks hold this and a slot pointer, and the slots
// are freed only after playItems and currentSlide are emptied.
void SlideItem::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    slideTimeline.Kill();
    fadeBack.Kill();
    if (capturing_) {
        // The mask and the camera belong to the start scene: they must not stay on after the studio.
        if (Zelt::GameLanuch* launcher = Zelt::GameLanuch::_instance.get()) launcher->StopRoutine(captureRoutine_);
        if (engine::GameObject* camera = SlideData::Instance().MaskCamera()) camera->SetActive(false);
        SlideData::Instance().SetMaskIamge(false);
        capturing_ = false;
    }
    if (auto* b = downloadButton.get()) b->onClick.RemoveListener(engine::Action<>(this, &SlideItem::OnClickDownload));
    if (auto* b = playButton.get()) b->onClick.RemoveListener(engine::Action<>(this, &SlideItem::OnClickPlay));
    if (auto* b = shareButton.get()) b->onClick.RemoveListener(engine::Action<>(this, &SlideItem::OnClickShare));
    if (auto* b = editNameButton.get()) b->onClick.RemoveListener(engine::Action<>(this, &SlideItem::OnClickEditName));
    if (auto* f = titleField.get()) f->onEndEdit.RemoveListener(engine::Action<std::string>(this, &SlideItem::OnTitleEdited));
    playItems.clear();
    currentSlide = nullptr;
    for (auto& c : cgItems) c->Dispose();
    cgItems.clear();
    Zelt::EventCenter::RemoveListener(EventType::RefreshSlideItemBtnStatus, Zelt::Bind(this, &SlideItem::RefreshButtonsListener));
}
