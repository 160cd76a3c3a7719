#pragma once
// MoreColorPanel: the strip of preset hair swatches that slides in on the dressing panel while a hair
// category is shown. A tap colours the role's hair at once; a front-hair opening gives a role without a
// hair colour a random preset and otherwise re-applies (and marks) the colour it has. A component placed in
// the dressing panel's template ("MoreColorPanel").
#include <string>
#include <vector>

#include "character/dress/ColorPickers.h"
#include "character/dress/CustomColorPanel.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
class GachaTable;

class MoreColorPanel : public engine::Component, public IHairColorStrip {
public:
    static constexpr float kShownY = 259;
    static constexpr float kHiddenY = -317.95f;
    static constexpr float kSlideSeconds = 0.3f;

    std::string_view TypeName() const override { return "MoreColorPanel"; }

    // --- Fields, in declaration order ---
    static engine::Ref<MoreColorPanel> _instance;
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::RectTransform> swatchRoot;  // "Color/Viewport/Content"
    bool isShown = false;
    engine::Color parsedColor, currentColor;
    engine::Ref<engine::GameObject> selectedSwatch;
    bool isAutoApply = false;
    ColorType mode = ColorType::Hair;

    void Awake() override;
    void OnDestroy() override;

    void ShowFrontHairPanel(engine::Color color, int frontHairId) override;
    void ShowBackHairPanel(engine::Color color, int backHairId) override;
    void ShowWordPanel() {}
    void DisActive() override;

    void setSelectItem(engine::GameObject* swatch);
    void SelectInitialHairColor();
    void SetColorHex(const std::string& hex);
    void ApplyColor();
    int RandomSwatchIndex() const;
    // A tap on the swatch of colour row `rowId`.
    void OnSwatchTap(int rowId, engine::GameObject* swatch);
    // The wardrobe's request to show a gacha garment's colour variants (OnClickDressColorItem): the strip
    // slides in and the eight variant swatches of DressData.DressColorDict show the row's variants, the
    // first and the owned ones unlocked. Nothing in the game sends it yet.
    void OnClickDressColorItem(GachaTable row);
    static constexpr int kVariantSwatches = 8;

    const std::vector<engine::Ref<engine::GameObject>>& swatches() const { return swatches_; }

private:
    void SlideIn();
    std::vector<engine::Ref<engine::GameObject>> swatches_;
};
