#pragma once
// CustomColorPanel: the colour editor. Three sliders (hue, saturation, value), the preset swatches of
// "Table/total_color", a preview and Yes / No. It edits the dressing role's hair or body colour (shown on a
// preview character of its own) or the scene editor's word sticker (shown on a preview image); nothing
// reaches the target before Yes. A component placed in a screen's template ("CustomColorPanel"), shown and
// hidden only through its own canvas group.
#include <memory>
#include <string>
#include <vector>

#include "character/dress/ColorPickers.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine
class SpineItem;

enum class ColorType { Hair = 0, Body = 1, Word = 2 };

class CustomColorPanel : public engine::Component, public IColorEditor {
public:
    std::string_view TypeName() const override { return "CustomColorPanel"; }

    // --- Fields, in declaration order ---
    engine::Ref<engine::RectTransform> gridRoot;         // "BG/Grid"
    engine::Ref<engine::RectTransform> rolePreviewRoot;  // "BG/Role"
    engine::Ref<engine::RectTransform> wordPreviewRoot;  // "BG/ColorTransform"
    engine::Color parsedColor;
    engine::Color workingColor;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    static engine::Ref<CustomColorPanel> _instance;
    std::shared_ptr<SpineItem> previewRole;
    float hue = 0, saturation = 0, value = 0;
    engine::Ref<engine::Slider> hueSlider, saturationSlider, valueSlider;  // "BG/ColorR", "BG/ColorG", "BG/ColorB"
    engine::Ref<engine::Text> hueLabel, saturationLabel, valueLabel;       // their "Value" texts
    ColorType mode = ColorType::Hair;
    engine::Ref<engine::Image> wordPreviewImage;         // "BG/ColorTransform/Image"

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OpenHairCustom(engine::Color color, int frontHairId, int backHairId) override;
    void OpenBodyCustom(engine::Color color) override;
    void OpenWordCustom() override;
    void SetActive(bool show);

    void ColorRChange(float x);
    void ColorGChange(float x);
    void ColorBChange(float x);
    void ApplySwatchColor(const std::string& label);
    void ApplyPreviewColor();
    void OnClickYes();
    void OnClickNo();

    bool shown() const;
    // The swatches under `gridRoot`, in table order.
    const std::vector<engine::Ref<engine::GameObject>>& swatches() const { return swatches_; }

private:
    enum class Channel { Hue, Saturation, Value };
    void OnSlider(Channel which, float x);
    void SetSliders(float h, float s, float v);
    void ShowPreviews(bool role);

    std::vector<engine::Ref<engine::GameObject>> swatches_;
};

// Both pickers' swatch source: the rows of type 0 of "Table/total_color", in table order (id, colour text).
std::vector<std::pair<int, std::string>> SwatchRows();
// The colour text of a colour row, looked up again by its id ("" when the row is gone).
std::string SwatchLabel(int id);
