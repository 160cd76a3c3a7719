#pragma once
// SlideItem: one of the studio's five slideshow rows, on its instance of "prefabs/SlideItem". Five snapshot
// slots (CGItem), an editable title stored in the save file, and three buttons: Play shows the row's
// snapshots one after another on the studio's show panel (each fades in over 1 s, holds 1 s and fades back
// over 1 s), Download exports them as one picture into the picture folder, Share exports and hands the
// picture to the share sheet. A plain object the studio creates, calls and disposes of.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Material;
class TemplateAsset;
struct Texture;
}  // namespace engine
class CGItem;

class SlideItem : public engine::Tracked, public std::enable_shared_from_this<SlideItem> {
public:
    SlideItem(engine::GameObject* rowObject, int rowNumber);
    ~SlideItem();
    SlideItem(const SlideItem&) = delete;
    SlideItem& operator=(const SlideItem&) = delete;

    engine::Ref<engine::GameObject> rowObject;
    engine::Ref<engine::GameObject> slotList;  // "Scroll View/Viewport/Content"
    engine::Ref<engine::Button> downloadButton, playButton, shareButton, editNameButton;
    engine::Ref<engine::InputField> titleField;  // "Name"
    bool IsPauseSlide = false;
    int rowNumber = 0;
    std::shared_ptr<engine::Material> greyMaterial;
    std::vector<std::unique_ptr<CGItem>> cgItems;
    std::vector<CGItem*> playItems;
    engine::Vector2 slotSceneSize{};
    engine::tween::Sequence slideTimeline;
    engine::tween::Tween fadeBack;  // the cover's fade back after a hold; stopped with the timeline
    CGItem* currentSlide = nullptr;
    int slideIndex = 0;
    double lastCaptureTime = 0;
    float captureInterval = 2.0f;
    std::shared_ptr<engine::TemplateAsset> slotTemplate;

    // "SlideTitleText_" + the row's place among its siblings (from 1).
    std::string TitleKey() const;

    void CreateSceneSlots();
    std::shared_ptr<class SweetHeartBaby> GetPresetScene(int index) const;
    void RefreshButtons();
    void SetButtonsGrey(const std::shared_ptr<engine::Material>& material);
    void OnTitleEdited(std::string text);
    void OnClickEditName();

    // --- Slideshow ---
    void OnClickPlay();
    void PlayNextSlide();
    void ShowSlide(CGItem* slot);
    void OpenShowPanel();
    void OnSlideStart();
    void OnHoldEnd();
    void OnSlideEnd(CGItem* slot);
    void RestoreSlotScene(CGItem* slot);
    void RestartSlideAnim();
    void StopSlideAnim();

    // --- Export ---
    void OnClickDownload();
    void OnClickShare();
    // Moves the filled slots into the capture list and starts the capture; `written` hears the picture's
    // path once it is written (never when the export stops early or fails).
    void CaptureRow(std::function<void(const std::string&)> written = {});
    // The filled slots in the capture list, laid out, the capture area sized.
    void StageForCapture();
    void ReturnSlotsFromCapture();
    // The capture area drawn off-screen from the capture list (null without a renderer).
    std::shared_ptr<engine::Texture> RenderCapture() const;
    // The file the next export writes: "Studio_<row>_<date>_<time>.png" in the picture folder, numbered
    // when that name is taken.
    std::string NextPicturePath() const;
    bool IsCapturing() const { return capturing_; }

    void Dispose();

    static constexpr float kCaptureScale = 0.75f;
    static constexpr float kCaptureWidth = 370.4f;
    static constexpr int kSavedToastId = 10121;
    static constexpr int kSaveFailedToastId = 10270;

private:
    engine::Routine CaptureRoutine(std::function<void(const std::string&)> written);
    void RefreshButtonsListener() { RefreshButtons(); }
    std::vector<CGItem*> FilledSlots() const;
    bool disposed_ = false;
    bool capturing_ = false;
    engine::RoutineHandle captureRoutine_;
};
