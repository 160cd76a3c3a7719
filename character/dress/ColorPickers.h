#pragma once
// What the dressing panel and its wardrobe buttons ask of the two colour pickers (the hair swatch strip
// and the colour editor). The pickers are components of their own screen; each registers itself here when
// it wakes (and clears itself when it goes). While none is registered the calls reach nobody: there is no
// strip to slide and no editor to open.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Sprite;
}

class IHairColorStrip {
public:
    virtual ~IHairColorStrip() = default;
    virtual void DisActive() = 0;
    virtual void ShowFrontHairPanel(engine::Color color, int frontHairId) = 0;
    virtual void ShowBackHairPanel(engine::Color color, int backHairId) = 0;
    // The live strip, or null.
    static IHairColorStrip*& Current() {
        static IHairColorStrip* current = nullptr;
        return current;
    }
};

class IColorEditor {
public:
    virtual ~IColorEditor() = default;
    virtual void OpenHairCustom(engine::Color color, int frontHairId, int backHairId) = 0;
    virtual void OpenBodyCustom(engine::Color color) = 0;
    // The word sticker the scene editor recolours: its picture and colour (RRGGBBAA) for the preview and
    // sliders, and where a confirmed colour goes. Empty when no word is the colour target.
    struct WordTarget {
        std::shared_ptr<engine::Sprite> picture;
        std::string colour;
        std::function<void(const std::string&)> apply;
    };
    virtual void OpenWordCustom(WordTarget target) = 0;
    static IColorEditor*& Current() {
        static IColorEditor* current = nullptr;
        return current;
    }
};
