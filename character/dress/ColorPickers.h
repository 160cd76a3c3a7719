#pragma once
// What the dressing panel, its wardrobe buttons and the scene editor ask of the two colour pickers (the hair
// swatch strip and the colour editor). The pickers are components placed in those screens' templates; each
// registers itself here when it wakes (the strip) or starts (the editor), and clears itself when it goes.
// While none is registered the calls reach nobody: there is no strip to slide and no editor to open.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Services.h"

namespace engine {
class Image;
}

// The one live picker of a kind, kept per running engine (a second game in the same process, as the tests
// boot them, starts with none) and forgotten once its object is freed.
template <class Picker>
class LivePicker {
public:
    static Picker* Current() {
        Entry& e = Slot();
        return e.owner.get() ? e.live : nullptr;
    }
    static void Register(Picker* live, engine::Object* owner) { Slot() = {live, owner}; }
    static void Unregister(const Picker* live) {
        if (Slot().live == live) Slot() = {};
    }

private:
    struct Entry {
        Picker* live = nullptr;
        engine::Ref<engine::Object> owner;
    };
    static Entry& Slot() { return engine::CurrentServices().Get<Entry>(); }
};

class IHairColorStrip {
public:
    virtual ~IHairColorStrip() = default;
    virtual void DisActive() = 0;
    virtual void ShowFrontHairPanel(engine::Color color, int frontHairId) = 0;
    virtual void ShowBackHairPanel(engine::Color color, int backHairId) = 0;
    // The live strip, or null (also once its object has been freed without saying goodbye).
    static IHairColorStrip* Current() { return LivePicker<IHairColorStrip>::Current(); }
    static void Register(IHairColorStrip* live, engine::Object* owner) { LivePicker<IHairColorStrip>::Register(live, owner); }
    static void Unregister(const IHairColorStrip* live) { LivePicker<IHairColorStrip>::Unregister(live); }
};

class IColorEditor {
public:
    virtual ~IColorEditor() = default;
    virtual void OpenHairCustom(engine::Color color, int frontHairId, int backHairId) = 0;
    virtual void OpenBodyCustom(engine::Color color) = 0;
    virtual void OpenWordCustom() = 0;
    // The live editor, or null (also once its object has been freed without saying goodbye).
    static IColorEditor* Current() { return LivePicker<IColorEditor>::Current(); }
    static void Register(IColorEditor* live, engine::Object* owner) { LivePicker<IColorEditor>::Register(live, owner); }
    static void Unregister(const IColorEditor* live) { LivePicker<IColorEditor>::Unregister(live); }
};

// The scene editor's selected word sticker as the pickers see it. The scene elements live in a later
// library, which fills these when it registers; unset, there is never a sticker.
struct WordStickerTarget {
    std::function<engine::Image*()> image;                     // the sticker's image, or null
    std::function<void(const std::string&)> setColorString;    // writes the sticker's colour text
    static WordStickerTarget& Current() {
        static WordStickerTarget target;
        return target;
    }
};
