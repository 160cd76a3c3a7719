// Templates on arbitrary text: parsed, built under the canvas with every engine component registered,
// woken, run for a frame, copied and destroyed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/Registry.h"
#include "engine/core/CanvasRoot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/time/Engine.h"
#include "engine/ui/Ui.h"

// One engine, canvas and UI setup is made on the first input and kept for the whole process, so
// whatever an input builds under the canvas is destroyed before the next one. Text that does not
// parse or build ends the run early.
DRESSUP_FUZZ_DEFAULTS

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Engine* engine = [] {
        engine::RegisterEngineComponents();
        auto* e = new engine::Engine();
        engine::CreateCanvasRoot();
        engine::SetupUi(*e);
        return e;
    }();
    fuzz::Quiet();
    nlohmann::json tree;
    if (!engine::Template::Parse(fuzz::Text(data, size), "Fuzz/Template", tree)) return 0;
    engine::GameObject* parent = engine->scene().FindPath("CanvasRoot/Canvas");
    engine::GameObject* built = engine::Template::Instantiate(tree, parent, "Fuzz/Template");
    if (!built) return 0;
    engine->Tick(1.0f / 60.0f);
    nlohmann::json again;
    engine::Template::Write(built, again);
    engine::DestroyImmediate(built);
    // A frame after the destruction makes a leftover reference to the object show up with this
    // input, not with a later one.
    engine->Tick(1.0f / 60.0f);
    return 0;
}
