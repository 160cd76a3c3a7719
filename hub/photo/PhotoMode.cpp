// Photo mode of the hub: the hub's controls hidden, the photo controls over the stage, three frames, the
// framed and the full capture written as PNG into the picture folder, a gallery picture under the stage's
// elements, sharing, and the way on to the studio.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

#include "character/DressData.h"
#include "character/dress/DressItem.h"
#include "character/pose/PoseItem.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/device/Device.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/ads/AdsController.h"
#include "framework/events/EventCenter.h"
#include "framework/feedback/ClickEffect.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/panels/PanelController.h"
#include "framework/storage/Helper.h"
#include "framework/tables/CommonData.h"
#include "framework/tools/Tools.h"
#include "framework/windows/ToastTip.h"
#include "hub/MakerPanel.h"
#include "hub/RoomMoveItem.h"
#include "hub/SlideData.h"
#include "state/MakerCommonData.h"

namespace {

using Bus = Zelt::EventCenter;

// Picture paths handed to a writer and not yet on disk, so two captures in one second get two names.
std::set<std::string>& PendingPictures() {
    // One set shared by the captures: a path enters before its write starts and leaves in the
    // writer's callback.
    static std::set<std::string> pending;
    return pending;
}

void ShowGroup(const engine::Ref<engine::CanvasGroup>& g, bool on) { Zelt::Helper::SetActive(g.get(), on); }

// Null once the image is gone, so callers need a single test for both image and rect.
engine::RectTransform* RectOf(const engine::Ref<engine::Image>& image) {
    engine::Image* i = image.get();
    return i ? i->gameObject()->transform() : nullptr;
}

void Toast(int textId) { Zelt::PanelController::Instance().Open<Zelt::ToastTip>({Zelt::ToastType::LangID, textId}); }

}  // namespace

// Finds the photo controls by their path, connects the buttons and leaves photo mode hidden until
// EnterPhotoMode. A child that isn't found gives a null control, which bind and the later methods
// pass over.
void MakerPanel::WirePhotoMode() {
    engine::GameObject* root = panelObject();
    UI = Child("UI");
    auto group = [this](const char* p) -> engine::CanvasGroup* {
        engine::GameObject* g = Child(p);
        return g ? g->GetComponent<engine::CanvasGroup>() : nullptr;
    };
    auto button = [this](const char* p) -> engine::Button* {
        engine::GameObject* g = Child(p);
        return g ? g->GetComponent<engine::Button>() : nullptr;
    };
    auto image = [this](const char* p) -> engine::Image* {
        engine::GameObject* g = Child(p);
        return g ? g->GetComponent<engine::Image>() : nullptr;
    };
    ScreenPanel = group("ScreenPanel");
    PhotoSetPanel = group("ScreenPanel/PhotoSetPanel");
    MaskPanel = group("ScreenPanel/MaskPanel");
    if (engine::GameObject* g = Child("ScreenPanel/MaskPanel/rectT")) rectT = g->transform();
    ScreenShoot = button("ScreenPanel/ScreenShoot");
    RectPattern = button("ScreenPanel/RectPattern");
    PickUp = button("ScreenPanel/PickUp");
    Delete = button("ScreenPanel/PhotoSetPanel/Delete");
    Mirror = button("ScreenPanel/PhotoSetPanel/Mirror");
    Rotate = button("ScreenPanel/PhotoSetPanel/Rotate");
    Slide = button("ScreenPanel/Slide");
    Icon_Full = image("ScreenPanel/RectPattern/Icon");
    Icon_23 = image("ScreenPanel/RectPattern/Icon/23");
    Icon_11 = image("ScreenPanel/RectPattern/Icon/11");
    // m_Index % 3 picks both an entry here and a PatternRect value, so the two orders have to
    // agree.
    pattern_Icon = {Icon_23, Icon_Full, Icon_11};
    PickUpPhoto = image("BG/PickUpPhoto");
    auto bind = [](engine::Button* b, const char* name, std::function<void()> fn) {
        if (b) b->onClick.AddListener(engine::Action<>(std::string("MakerPanel:") + name, [fn = std::move(fn)] {
            if (fn) fn();
        }));
    };
    bind(button("ScreenPanel/Return"), "Return", [this] { OnPhotoReturn(); });
    bind(button("ScreenPanel/Share"), "Share", [this] { Share(); });
    bind(ScreenShoot.get(), "ScreenShoot", [this] { OnScreenShoot(); });
    bind(RectPattern.get(), "RectPattern", [this] { NextFramePattern(); });
    bind(PickUp.get(), "PickUp", [this] { PickPhotoFromGallery(-1); });
    bind(Delete.get(), "Delete", [this] { ClearPickedPhoto(); });
    bind(Mirror.get(), "Mirror", [this] { MirrorPhoto(); });
    bind(Rotate.get(), "Rotate", [this] { RotatePhoto(); });
    bind(Slide.get(), "Slide", [this] { OpenStudio(); });
    engine::RectTransform* panelRect = root ? root->transform() : nullptr;
    const float panelHeight = panelRect ? panelRect->rect().height : 0;
    // Screen pixels per panel unit, vertically: a screen 2000 high over a panel 1000 high gives 2.
    // CaptureAndWrite turns the frame's height into pixels with it. A panel without height falls
    // back to 1.
    scaleY = panelHeight > 0 ? float(engine::Screen::height()) / panelHeight : 1;
    ShowGroup(MaskPanel, false);
    if (auto* p = PickUpPhoto.get()) p->SetEnabled(false);
    ShowGroup(PhotoSetPanel, false);
    ShowGroup(ScreenPanel, false);
}

// --- Entering and leaving ---

void MakerPanel::EnterPhotoMode() {
    auto& common = Zelt::CommonData::Instance();
    // The name and IsInStudio have their counterparts in ExitPhotoMode, which clears the flag and
    // reports the same name as closed.
    common.CurOpenPanelName = "PhotoPanel";
    common.IsInStudio = true;
    if (RoomMoveItem* selected = SlideData::Instance().CurrentSelectRole.get()) selected->DisPoseBtn();
    if (auto* ui = UI.get()) ui->SetActive(false);
    ShowGroup(ScreenPanel, true);
    if (Zelt::IAds* ads = Zelt::AdsController::Instance().AdsInstance()) ads->HideBanner();
    RefreshPoseItemBadges(true);
}

void MakerPanel::OnPhotoReturn() {
    Zelt::PanelController::Instance().OpenByName("MakerPanel", {0});
    ExitPhotoMode();
}

// Undoes EnterPhotoMode and also drops what was chosen meanwhile: the gallery picture, the
// selected role and the button marks.
void MakerPanel::ExitPhotoMode() {
    auto& common = Zelt::CommonData::Instance();
    common.IsInStudio = false;
    common.CurClosePanelName = "PhotoPanel";
    if (auto* ui = UI.get()) ui->SetActive(true);
    ShowGroup(ScreenPanel, false);
    // The picture hangs under "BG", not "ScreenPanel", so hiding the group above doesn't take it
    // off the stage.
    ClearPickedPhoto();
    if (Zelt::IAds* ads = Zelt::AdsController::Instance().AdsInstance()) ads->ShowBanner(1);
    SlideOutAndDeselect();
    SlideData::Instance().ResetSlideAllRole();
}

// Shared by ExitPhotoMode and OpenStudio, so both leave without a selected role or a marked
// action, pose or face button.
void MakerPanel::SlideOutAndDeselect() {
    SlideSidePanel(false);
    SlideData& slide = SlideData::Instance();
    slide.ResetSlideSelectRole();
    slide.ResetActionItemsBG();
    slide.ResetPoseItemsBG();
    slide.ResetFaceItemsBG();
}

// Doesn't go through ExitPhotoMode: IsInStudio and the gallery picture are left as they are.
void MakerPanel::OpenStudio() {
    SlideOutAndDeselect();
    // The studio comes with its own screen; until it is registered the panel controller logs the name.
    Zelt::PanelController::Instance().OpenByName("SlidePanel", {});
}

// --- Frames ---

void MakerPanel::RefreshPatternIcons() {
    // Switches the image component, not the object: by their paths the 23 and 11 icons are
    // children of the full one and would vanish with it if it were deactivated.
    for (int i = 0; i < int(pattern_Icon.size()); ++i)
        if (engine::Image* icon = pattern_Icon[std::size_t(i)].get()) icon->SetEnabled(i == m_Index % 3);
}

void MakerPanel::NextFramePattern() {
    // The counter only grows here and is reduced where it is used: 4 gives 4 % 3 = 1, the full
    // icon.
    m_Index += 1;
    patternRect = PatternRect(m_Index % 3);
    RefreshPatternIcons();
    const float W = float(engine::Screen::width()), H = float(engine::Screen::height());
    engine::Vector2 size{W, H};
    switch (patternRect) {
        // The screen's proportions turned on their side at full height: 1500 by 1000 gives 1000 *
        // 1000 / 1500, about 667 by 1000, which is 2:3. Other screens give other ratios.
        case PatternRect::Rect_23: size = {H * H / W, H}; break;
        case PatternRect::Rect_Full: size = {W, H}; break;
        case PatternRect::Rect_11: size = {H, H}; break;
    }
    isFullScreen = patternRect == PatternRect::Rect_Full;
    // The full pattern needs no mask, and isFullScreen also decides which capture OnScreenShoot
    // and Share take.
    ShowGroup(MaskPanel, !isFullScreen);
    if (auto* r = rectT.get()) r->SetSizeDelta(size);
}

// --- Captures ---

std::string MakerPanel::NextPicturePath() {
    std::tm t = engine::Time::LocalNow();
    char stamp[32];
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions. Fixed widths make the
    // names sort by time.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec);
    std::string folder = engine::Paths::PicturesPath();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::string path = folder + stamp + (n == 1 ? std::string() : "_" + std::to_string(n)) + ".png";
        // The disk check finds finished pictures, the set those still being written; a second
        // capture in the same second gets "_2". With the error code, exists() reports a failure as
        // false instead of throwing, and the name then counts as free.
        if (!std::filesystem::exists(path, ec) && !PendingPictures().count(path)) return path;
    }
}

void MakerPanel::OnScreenShoot() {
    // Sent before the routine starts, so the request to hide the line goes out ahead of the
    // picture.
    Bus::Broadcast(EventType::OnScreenshootHideLine);
    if (isFullScreen) StartRoutine(CaptureFullRoutine());
    else StartRoutine(CaptureFrameRoutine());
    MarkButtonClick(Zelt::MarkButtonType::Screenshot);
}

engine::Routine MakerPanel::CaptureFrameRoutine() { return CaptureAndWrite(true, nullptr); }

engine::Routine MakerPanel::CaptureFullRoutine() { return CaptureAndWrite(false, nullptr); }

// Hides the controls, waits for the frame to end, takes the picture, waits for the writer and then
// restores the controls. The result is how a waiting caller learns the outcome: written is set
// before ended.
engine::Routine MakerPanel::CaptureAndWrite(bool framed, std::shared_ptr<CaptureResult> result) {
    // Callers that don't wait pass null; a private result spares the code below a test.
    if (!result) result = std::make_shared<CaptureResult>();
    // Both captures ask first: without the permission the request is on its way and nothing is written.
    Zelt::GameLanuch* launcher = Zelt::GameLanuch::_instance.get();
    if (!launcher || !launcher->HasUserAuthorizedPermission()) {
        // Needed on this early way out too: ShareRoutine waits for ended and would otherwise never
        // go on.
        result->ended = true;
        ++capturesEnded_;
        co_return;
    }
    capturing_ = true;
    ShowGroup(ScreenPanel, false);
    Zelt::ClickEffect::Instance().SetActive(false);
    // The stage's bin is a control too, outside "UI": the picture leaves it out.
    engine::Ref<engine::GameObject> bin = panelObject() ? panelObject()->Find("Delete") : nullptr;
    // Only a bin that was showing is hidden and later brought back; one already hidden stays so.
    const bool binShown = bin && bin->activeSelf();
    if (binShown) bin->SetActive(false);
    // Gives the hidden controls a frame to disappear from before the screen is read.
    co_await engine::EndOfFrame{};
    engine::Renderer* renderer = engine::Renderer::Current();
    const int W = engine::Screen::width(), H = engine::Screen::height();
    engine::TexturePtr picture;
    if (renderer && framed && rectT.get()) {
        engine::GameObject* root = panelObject();
        const float panelWidth = root ? root->transform()->rect().width : float(W);
        // Screen pixels per panel unit, horizontally; the counterpart of scaleY.
        const float k = panelWidth > 0 ? float(W) / panelWidth : 1;
        const engine::Vector2 frame = rectT->sizeDelta();
        const engine::Vector3 at = rectT->localPosition();
        const float pw = k * frame.x, ph = frame.y * scaleY;
        // The frame's position is an offset from the screen's centre: at offset 0, a frame 500
        // pixels wide on a screen 1000 wide starts at (1000 - 500) / 2 = 250. The size is cut to
        // whole pixels.
        const engine::Rect area{at.x + (float(W) - pw) * 0.5f, at.y + (float(H) - ph) * 0.5f, std::trunc(pw), std::trunc(ph)};
        picture = renderer->ReadScreen(area);
    } else if (renderer && panelObject()) {
        // The stage alone, drawn off-screen: windows and toasts over the hub stay out of the picture.
        picture = renderer->RenderSubtree(panelObject(), W, H);
    }
    const std::string path = NextPicturePath();
    // Shared with the writer's callback, which holds its own reference. Both flags stay false when
    // there is no picture, so that case ends as not written.
    auto state = std::make_shared<std::pair<bool, bool>>(false, false);  // answered, written
    if (renderer && picture) {
        // Reserved before the write starts, as the file may not exist on disk for a while.
        PendingPictures().insert(path);
        renderer->WritePictureToFile(picture, path, [state, path](bool ok) {
            // Released on failure as well, so a name that was never written can be used again.
            PendingPictures().erase(path);
            *state = {true, ok};
        });
        // Raw pointers in the wait: the coroutine frame keeps the state (a capture that owns it trips the
        // compiler's handling of temporaries in co_await).
        const auto* answer = state.get();
        co_await engine::Until{[answer] { return answer->first; }};
    }
    co_await engine::NextFrame{};
    // The bin is tested again because it may have been destroyed during the waits.
    if (binShown && bin) bin->SetActive(true);
    result->written = state->second;
    // Comes before ended is set, so scrPathName already holds the new path when ShareRoutine
    // wakes.
    FinishCapture(state->second, path);
    result->ended = true;
}

// Brings the controls back whether or not the write succeeded. scrPathName changes only on
// success, so after a failure it still names the previous picture.
void MakerPanel::FinishCapture(bool written, const std::string& path) {
    capturing_ = false;
    ++capturesEnded_;
    ShowGroup(ScreenPanel, true);
    Zelt::ClickEffect::Instance().SetActive(true);
    if (!written) {
        engine::Log::Warning("MakerPanel: the picture was not saved: " + path);
        Toast(kPictureNotSavedTextId);
        return;
    }
    scrPathName = path;
    Zelt::Tools::ScanFile({path});
    Toast(kPictureSavedTextId);
}

void MakerPanel::Share() {
    Bus::Broadcast(EventType::OnScreenshootHideLine);
    StartRoutine(ShareRoutine());
    MarkButtonClick(Zelt::MarkButtonType::SHARE);
}

engine::Routine MakerPanel::ShareRoutine() {
    auto result = std::make_shared<CaptureResult>();
    // The capture runs as a routine of its own and reports through the shared result, which this
    // coroutine keeps alive while the raw pointer is polled.
    StartRoutine(CaptureAndWrite(!isFullScreen, result));
    const CaptureResult* capture = result.get();
    co_await engine::Until{[capture] { return capture->ended; }};
    co_await engine::NextFrame{};
    // Only a picture this request wrote is shared; the player left the app only when it was handed over.
    if (!result->written || scrPathName.empty()) co_return;
    Zelt::Tools::ShareSprite(scrPathName, "share", "share");
    MakerCommonData::Instance().ExitGameID = 3;
}

// --- The gallery picture ---

void MakerPanel::PickPhotoFromGallery(int maximumSize) {
    MarkButtonClick(Zelt::MarkButtonType::PHOTO_ADD);
    // Zero or a negative size, such as the -1 from the PickUp button, means the largest side
    // allowed; a bigger request is cut to it.
    const int limit = maximumSize > 0 ? std::min(maximumSize, kGalleryMaxSide) : kGalleryMaxSide;
    // The picker answers later, when the hub may be gone; the reference then reads empty and the
    // answer is dropped.
    engine::Ref<MakerPanel> self = this;
    engine::Device::PickImage("Select a PNG image", "image/png", [self, limit](std::optional<std::string> path) {
        MakerPanel* hub = self.get();
        if (!hub || !path) return;
        if (auto picture = engine::LoadPngFile(*path, limit)) hub->SetNativeSize(std::move(picture));
    });
}

void MakerPanel::SetNativeSize(std::shared_ptr<engine::Texture> picture) {
    if (!picture) return;
    // Kept because RotatePhoto has to fit the same picture again after a turn.
    m_Tex = picture;
    ShowGroup(PhotoSetPanel, true);
    engine::Image* photo = PickUpPhoto.get();
    if (!photo) return;
    photo->SetEnabled(true);
    photo->SetSprite(engine::Sprite::Create(picture, "PickUpPhoto"));
    // One unit per pixel first: FitPhotoToScreen may leave the size alone, and the previous
    // picture's would then remain.
    photo->gameObject()->transform()->SetSizeDelta({float(picture->width), float(picture->height)});
    FitPhotoToScreen(picture);
}

void MakerPanel::FitPhotoToScreen(const std::shared_ptr<engine::Texture>& picture) {
    engine::RectTransform* r = RectOf(PickUpPhoto);
    if (!picture || !r) return;
    const float w = float(picture->width), h = float(picture->height);
    const float W = float(engine::Screen::width()), H = float(engine::Screen::height());
    const int quarter = rotateCount % 4;
    if (quarter == 0 || quarter == 2) {
        // Upright or upside down, only the height is limited: on a screen 1000 high, 800 by 2000
        // becomes 400 by 1000. A picture that isn't taller keeps the size it has.
        if (h > H) r->SetSizeDelta({H / h * w, H});
    } else {
        // Turned a quarter: the picture's height lies across the screen; it keeps its proportions and fits.
        const float k = std::min({1.0f, W / h, H / w});
        // On a 1000 by 500 screen, 800 by 1200 gives the smallest of 1, 0.83 and 0.625: the rect
        // becomes 500 by 750 and, turned, covers 750 across and 500 down. The 1 keeps small
        // pictures from being enlarged.
        r->SetSizeDelta({w * k, h * k});
    }
}

void MakerPanel::MirrorPhoto() {
    isMirror = !isMirror;
    // A negative x scale flips the picture and leaves its fitted size alone.
    if (engine::RectTransform* r = RectOf(PickUpPhoto)) r->SetLocalScale({isMirror ? -1.0f : 1.0f, 1, 1});
}

void MakerPanel::RotatePhoto() {
    // Counted before the fit below, which chooses its branch by the number of quarter turns. With
    // no picture loaded the fit returns at once.
    rotateCount += 1;
    // A quarter turn clockwise on screen (angles turn anticlockwise).
    if (engine::RectTransform* r = RectOf(PickUpPhoto)) r->SetLocalRotation(r->localRotation() - 90);
    FitPhotoToScreen(m_Tex);
}

// Used by the Delete button and by ExitPhotoMode; harmless to repeat when no picture is shown.
void MakerPanel::ClearPickedPhoto() {
    ShowGroup(PhotoSetPanel, false);
    if (engine::Image* photo = PickUpPhoto.get()) photo->SetEnabled(false);
    if (engine::RectTransform* r = RectOf(PickUpPhoto)) {
        r->SetLocalScale({1, 1, 1});
        r->SetLocalRotation(0);
    }
    // Has to go back to 0 together with the rotation, or the next picture would be fitted as if
    // still turned.
    rotateCount = 0;
    isMirror = false;
    m_Tex = nullptr;
}
