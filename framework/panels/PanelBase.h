#pragma once
// The base of every screen and window. A panel is a component attached to "CanvasRoot" by PanelController
// plus the object tree instantiated from its template under one of the four layers. The virtual steps below
// run in this order on an open: OnInit (once), Init + placement, Inited (once), OnShow, OpenAnimation
// (OnShowing, shown, OnShowed); and on a close: CloseAnimation (OnClosing, hidden, OnClosed, cache policy).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/panels/Args.h"
#include "framework/panels/GuideHandOver.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace Zelt {

// What a close does with the panel.
enum class CacheType {
    Always = 0,    // kept hidden and reused by the next open
    Cache = 1,     // kept for 5 s, then destroyed unless reopened
    RealTime = 2,  // destroyed at close
};

// The layer under "CanvasRoot" (child of the same name).
enum class PanelOrder { Canvas = 0, CanvasEffect = 1, CanvasWindows = 2, CanvasTips = 3 };

// Button kinds for click analytics (MarkButtonClick does nothing).
enum class MarkButtonType {
    GACHA = 1,
    TASK = 2,
    SOCIAL = 3,
    PHOTO_TAKE = 4,
    Screenshot = 5,
    SHARE = 6,
    PHOTO_ADD = 7,
    CREATE_ROLE = 8,
    CREATE_SCENE = 9,
    PARTNER = 10,
    SET = 11,
};

class PanelBase : public engine::Component {
public:
    PanelBase();
    ~PanelBase() override;

    // --- State (subclasses set path, cacheType, panelOrder and isLoading in OnInit) ---
    std::string path;                                   // template resource path, "Panel/DressPanel"
    engine::Ref<engine::RectTransform> panelTransform;  // root of the instantiated template
    engine::Ref<engine::CanvasGroup> canvasGroup;       // on the template root; shows and hides the panel
    CacheType cacheType = CacheType::RealTime;
    PanelOrder panelOrder = PanelOrder::Canvas;
    bool isCaching = false;  // closed, kept for reuse
    bool isLoading = false;  // opens behind the loading window
    // Tutorial markers gathered at the last show.
    std::vector<GuideMarkerRef> guideInfos;

    // --- Virtual steps, in slot order ---
    virtual void OpenAnimation();   // OnShowing; drawn last in its layer; shown; OnShowed
    virtual void CloseAnimation();  // OnClosing; hidden; OnClosed; DestroyThisPanelObj
    virtual void OnInit() {}        // once, before the template exists
    virtual void Inited() {}        // once, after the template is placed in its layer
    virtual void OnShow(const engine::Args& para);  // every open: click sounds, ReportPanelDuration
    virtual void OnShowing() {}
    virtual void OnShowed();        // CheckGuideOnShow
    virtual void OnClosing() {}
    virtual void OnClosed();        // ReportPanelDuration
    // Releases the panel: tutorial markers, registry entry, objects, unused assets. Overrides call the base
    // version first.
    virtual void Destroy(PanelBase* panel, const std::string& name);
    // Adds a click action to `button`: a squeeze to 0.9 of its x scale and back (0.1 s each), then `callback`.
    virtual void OnClickEventForButton(engine::Button* button, std::function<void()> callback);
    // Asks the panel to go away the way its own close button does, so a panel holding the player's unsaved
    // work can ask first (and save); `left` runs once it has closed, never when the player stays. False when
    // the panel takes no such request (the default): it then stays open as it is.
    virtual bool RequestLeave(std::function<void()> left) {
        (void)left;
        return false;
    }

    // --- Non-virtual operations ---
    // Loads and instantiates the template at `path` (no parent); false (logged) when it cannot be built.
    bool Init();
    void Close();  // PanelController::Close with this panel's type name
    void DestroyThisPanelObj();
    void WaitCaching();
    void MarkButtonClick(MarkButtonType kind);
    void ReportPanelDuration();
    void CheckGuideOnShow();
    void RemoveGuideInfos();

    // The type name this panel is registered under ("MakerPanel", "Zelt.ToastTip").
    std::string PanelName() const;
    // The template root object (null before Init or after destruction).
    engine::GameObject* panelObject() const;

    // The delay before a closed Cache panel is destroyed.
    static constexpr float kCacheSeconds = 5.0f;
};

}  // namespace Zelt
