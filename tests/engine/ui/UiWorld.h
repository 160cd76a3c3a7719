#pragma once
// A headless world with the UI set up (canvases, event system), and small scene builders for the UI tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Ui.h"
#include "support/TestWorld.h"

namespace engine::uitest {

// Records the pointer events it receives as "tag:kind".
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    bool drags = true;  // with false it has no drag handling (see DownUpClick)
    void Add(const char* kind) { if (log) log->push_back(tag + ":" + kind); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("end"); }
};
// Press, release and click only: a drag over it is nobody's.
struct DownUpClick : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void OnPointerDown(PointerEventData&) override { log->push_back(tag + ":down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(tag + ":up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(tag + ":click"); }
};

class UiWorld : public ::testing::Test {
public:
    UiWorld() {
        SetupUi(world.engine());
        canvas = world.Find("CanvasRoot/Canvas");
    }
    // An object whose rect is centred at `centre` (world units, canvas lower-left = 0, 0) under `parent`.
    GameObject* Box(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
        GameObject* g = GameObject::Create(name, parent ? parent : canvas);
        RectTransform* rt = g->transform();
        rt->SetSizeDelta(size);
        rt->SetPosition({centre.x, centre.y, 0});
        return g;
    }
    Image* ImageBox(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
        return Box(name, parent, centre, size)->AddComponent<Image>();
    }
    void Move(Vector2 worldPoint) {
        Input::PushPointerMove(WorldToScreen(worldPoint));
        world.Step();
    }

    testing::TestWorld world;
    GameObject* canvas = nullptr;
};

}  // namespace engine::uitest
