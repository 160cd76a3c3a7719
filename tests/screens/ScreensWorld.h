#pragma once
// The game booted on the shipped content pack up to its title screen (the start tests' world), with the app
// screens registered; panels of later issues are probes that record how they were opened.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/device/Device.h"
#include "engine/ui/Text.h"
#include "framework/panels/PanelController.h"
#include "screens/AppScreens.h"
#include "state/start/StartWorld.h"

namespace screenstest {

using starttest::OpenCount;
using starttest::openings;

class ScreensWorld : public starttest::StartWorld {
public:
    ScreensWorld() { RegisterAppScreens(); }

    // Opens a panel by its type name and lets it settle for a frame.
    Zelt::PanelBase* Open(const std::string& name) {
        Zelt::PanelBase* p = Zelt::PanelController::Instance().OpenByName(name, {});
        world.Step(1);
        return p;
    }
    static engine::GameObject* Root(const Zelt::PanelBase* p) { return p ? p->panelObject() : nullptr; }
    bool IsOpen(const std::string& name) const {
        Zelt::PanelBase* p = Zelt::PanelController::Instance().Get(name);
        return p && !p->isCaching;
    }
    // Taps an object of a panel's template by its path below the template root.
    bool TapIn(const Zelt::PanelBase* p, const std::string& path) {
        engine::GameObject* root = Root(p);
        if (!root) return false;
        return world.Tap(root->Path() + "/" + path);
    }
    // Taps the centre of an object (copies of one template share a name, so a path cannot tell them apart).
    bool TapObject(engine::GameObject* g) {
        if (!g) return false;
        auto c = g->transform()->GetWorldCorners();
        world.TapAt({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
        return true;
    }
    // The text the toast window shows now ("" when it is not open).
    std::string ToastText() const {
        Zelt::PanelBase* toast = Zelt::PanelController::Instance().Get("Zelt.ToastTip");
        if (!toast || toast->isCaching || !toast->panelObject()) return {};
        auto* t = toast->panelObject()->GetComponentInChildren<engine::Text>();
        return t ? t->text() : std::string();
    }
};

}  // namespace screenstest
