/*
 * Lets the player mix one colour, for hair, skin or a word sticker, with three HSV sliders or
 * ready-made swatches, and see it on a preview first. Awake finds the template's parts and binds
 * the controls; Start registers the editor, then builds the swatches and the preview role. An Open
 * call picks the mode and loads the starting colour, and slider and swatch changes then meet in
 * workingColor and the preview. Only the Yes button writes workingColor to the dressing role or
 * the sticker.
 */
#include "character/dress/CustomColorPanel.h"

#include <cmath>

#include "character/DressData.h"
#include "character/HtmlColor.h"
#include "character/SpineItem.h"
#include "character/SpineManager.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/loader/LoaderManager.h"
#include "framework/storage/Helper.h"
#include "framework/tools/Tools.h"
#include "state/ConstClass.h"
#include "state/MakerCommonData.h"

engine::Ref<CustomColorPanel> CustomColorPanel::_instance;

namespace {

constexpr int kYesTextId = 10043;
constexpr int kNoTextId = 10044;
// The sliders' ends are moved just inside 0..1: a hue of exactly 1 would wrap round to red.
constexpr float kLowEnd = 0.0000001f;
constexpr float kHighEnd = 0.9999999f;

engine::GameObject* Need(engine::GameObject* root, const char* path) {
    engine::GameObject* g = root->Find(path);
    if (!g) engine::Log::Error(std::string("CustomColorPanel: the template has no \"") + path + "\"");
    return g;
}

// A missing object is logged by Need, but an object that lacks the component gives null without a
// message, so callers test the result.
template <class T>
T* NeedComponent(engine::GameObject* root, const char* path) {
    engine::GameObject* g = Need(root, path);
    return g ? g->GetComponent<T>() : nullptr;
}

// Rounds up to a whole percent: 0.421 shows 43, and kHighEnd still shows 100.
void SetLabel(engine::Text* label, float x) {
    if (label) label->SetText(std::to_string(int(std::ceil(x * 100))));
}

}  // namespace

// Only rows of type 0 become swatches. The id travels with the label so that a click can look its
// row up again.
std::vector<std::pair<int, std::string>> SwatchRows() {
    std::vector<std::pair<int, std::string>> rows;
    for (auto& [id, row] : MakerCommonData::Instance().BodyColor)
        if (row.type == 0) rows.emplace_back(id, row.colorLabel);
    return rows;
}

std::string SwatchLabel(int id) {
    auto& table = MakerCommonData::Instance().BodyColor;
    auto it = table.find(id);
    return it == table.end() ? std::string() : it->second.colorLabel;
}

// The parts are kept even when null, and each later use tests them, so a template with a part
// missing loses only that part's function.
void CustomColorPanel::Awake() {
    engine::GameObject* root = gameObject();
    if (auto* g = Need(root, "BG/Grid")) gridRoot = g->transform();
    if (auto* g = Need(root, "BG/Role")) rolePreviewRoot = g->transform();
    if (auto* g = Need(root, "BG/ColorTransform")) wordPreviewRoot = g->transform();
    wordPreviewImage = NeedComponent<engine::Image>(root, "BG/ColorTransform/Image");
    hueSlider = NeedComponent<engine::Slider>(root, "BG/ColorR");
    saturationSlider = NeedComponent<engine::Slider>(root, "BG/ColorG");
    valueSlider = NeedComponent<engine::Slider>(root, "BG/ColorB");
    hueLabel = NeedComponent<engine::Text>(root, "BG/ColorR/Value");
    saturationLabel = NeedComponent<engine::Text>(root, "BG/ColorG/Value");
    valueLabel = NeedComponent<engine::Text>(root, "BG/ColorB/Value");
    if (auto* b = NeedComponent<engine::Button>(root, "BG/YesButton"))
        b->onClick.AddListener(engine::Action<>(this, &CustomColorPanel::OnClickYes));
    if (auto* b = NeedComponent<engine::Button>(root, "BG/NoButton"))
        b->onClick.AddListener(engine::Action<>(this, &CustomColorPanel::OnClickNo));
    if (auto* t = NeedComponent<engine::Text>(root, "BG/YesButton/Text")) t->SetText(Zelt::Tools::GetLanguage(kYesTextId));
    if (auto* t = NeedComponent<engine::Text>(root, "BG/NoButton/Text")) t->SetText(Zelt::Tools::GetLanguage(kNoTextId));
    canvasGroup = root->GetComponent<engine::CanvasGroup>();
    if (auto* s = hueSlider.get()) s->onValueChanged.AddListener(engine::Action<float>(this, &CustomColorPanel::ColorRChange));
    if (auto* s = saturationSlider.get())
        s->onValueChanged.AddListener(engine::Action<float>(this, &CustomColorPanel::ColorGChange));
    if (auto* s = valueSlider.get()) s->onValueChanged.AddListener(engine::Action<float>(this, &CustomColorPanel::ColorBChange));
}

void CustomColorPanel::Start() {
    _instance = this;
    // The first argument is the editor that callers reach, the second the object whose lifetime is
    // watched. Until this has run, IColorEditor::Current() does not return this panel.
    IColorEditor::Register(this, this);
    std::shared_ptr<engine::TemplateAsset> item;
    if (auto& loader = Zelt::LoaderManager::Instance().loader) item = loader->LoadPrefab("prefabs/HairColorItem");
    if (!item) engine::Log::Error("CustomColorPanel: no swatch template \"prefabs/HairColorItem\"");
    for (auto& [id, label] : SwatchRows()) {
        // Without a template or a grid only the swatches are skipped; the preview role below is
        // still built.
        if (!item || !gridRoot) break;
        engine::GameObject* swatch = engine::Instantiate(*item, gridRoot->gameObject());
        if (!swatch) continue;
        engine::Color c;
        ParseHtmlColor(label, c);
        if (auto* g = swatch->Find("color"))
            if (auto* img = g->GetComponent<engine::Image>()) img->SetColor(c);
        if (auto* mark = swatch->Find("selected")) mark->SetActive(false);
        if (auto* b = swatch->GetComponent<engine::Button>()) {
            // The listener holds a Ref and the row id, not a bare pointer or the label: a click
            // after the panel is freed does nothing, and the label is read from the table at the
            // click.
            engine::Ref<CustomColorPanel> self = this;
            int rowId = id;
            b->onClick.AddListener(engine::Action<>([self, rowId] {
                if (auto* p = self.get()) p->ApplySwatchColor(SwatchLabel(rowId));
            }));
        }
        swatches_.push_back(swatch);
    }
    if (rolePreviewRoot) {
        previewRole = std::make_shared<SpineItem>("10001", rolePreviewRoot->gameObject(), false);
        // The bare body has no face; the preview wears the default eyes, brows and mouth so a child sees a
        // friend, not a blank head. Only the colours and hair change after that.
        auto& paths = MakerCommonData::Instance().DressPath;
        for (BigEquipType cat : {BigEquipType::Eyes, BigEquipType::Brows, BigEquipType::Mouth}) {
            auto row = paths.find(int(cat));
            // A category without a row, or whose DeleteID is not positive, puts nothing on the
            // preview.
            if (row != paths.end() && row->second.DeleteID > 0) previewRole->WearOn(std::to_string(row->second.DeleteID));
        }
    }
}

void CustomColorPanel::OnDestroy() {
    // Both steps clear the entry only if it still names this panel, so a later panel that has
    // taken over stays registered.
    IColorEditor::Unregister(this);
    if (_instance.get() == this) _instance = nullptr;
}

bool CustomColorPanel::shown() const { return canvasGroup && canvasGroup->alpha() == 1; }

void CustomColorPanel::SetActive(bool show) { Zelt::Helper::SetActive(canvasGroup.get(), show); }

// Hair and skin share the role preview and the word sticker has its own, so one flag shows one and
// hides the other.
void CustomColorPanel::ShowPreviews(bool role) {
    if (rolePreviewRoot) rolePreviewRoot->gameObject()->SetActive(role);
    if (wordPreviewRoot) wordPreviewRoot->gameObject()->SetActive(!role);
}

// Moving a slider from here runs the same handlers as a drag, so mode must already be set. Callers
// also have to allow for workingColor and the preview changing during the call.
void CustomColorPanel::SetSliders(float h, float s, float v) {
    // Each slider's handler runs only when its value moves (the slider's own rule).
    if (auto* x = hueSlider.get()) x->SetValue(h);
    if (auto* x = saturationSlider.get()) x->SetValue(s);
    if (auto* x = valueSlider.get()) x->SetValue(v);
}

void CustomColorPanel::OpenHairCustom(engine::Color color, int frontHairId, int backHairId) {
    SetActive(true);
    ShowPreviews(true);
    // Set before SetSliders, whose handlers end in ApplyPreviewColor and choose their target by
    // mode; a leftover Body mode would tint the skin with the hair colour.
    mode = ColorType::Hair;
    auto& worn = DressData::Instance();
    if (previewRole) {
        if (worn.Worn(BigEquipType::FrontHair, ConstClass::FrontHairSmallID)) previewRole->WearOn(std::to_string(frontHairId));
        if (worn.Worn(BigEquipType::BackHair, ConstClass::backHairSmallID)) previewRole->WearOn(std::to_string(backHairId));
    }
    Hsv hsv = RgbToHsv(color);
    SetSliders(hsv.h, hsv.s, hsv.v);
    if (previewRole) {
        // Comes after SetSliders so that the exact opening colour replaces the in-between tints
        // its handlers gave the preview. The skin colour is copied from the dressing role, so the
        // new hair is seen against that role's own skin.
        previewRole->HairColorID(ToRgba8(color));
        if (auto& role = SpineManager::Instance().DressRole) previewRole->BodyColorID(role->BodyColorID());
    }
    // Assigned last because the handlers change workingColor one channel at a time, and a slider
    // already at its value runs none. This makes it the whole opening colour whatever they did.
    workingColor = HsvToRgb(hsv.h, hsv.s, hsv.v);
}

void CustomColorPanel::OpenBodyCustom(engine::Color color) {
    SetActive(true);
    ShowPreviews(true);
    mode = ColorType::Body;
    Hsv hsv = RgbToHsv(color);
    SetSliders(hsv.h, hsv.s, hsv.v);
    if (previewRole) previewRole->BodyColorID(ToRgba8(color));
    workingColor = HsvToRgb(hsv.h, hsv.s, hsv.v);
}

void CustomColorPanel::OpenWordCustom() {
    SetActive(true);
    ShowPreviews(false);
    mode = ColorType::Word;
    auto& target = WordStickerTarget::Current();
    engine::Image* sticker = target.image ? target.image() : nullptr;
    // With no sticker the panel stays open in Word mode, with the sliders and workingColor as they
    // were.
    if (!sticker) return;
    engine::Color c = sticker->color();
    if (auto* img = wordPreviewImage.get()) {
        img->SetSprite(sticker->sprite());
        img->SetNativeSize();
    }
    Hsv hsv = RgbToHsv(c);
    SetSliders(hsv.h, hsv.s, hsv.v);
    if (auto* img = wordPreviewImage.get()) img->SetColor(c);
    workingColor = HsvToRgb(hsv.h, hsv.s, hsv.v);
}

void CustomColorPanel::ColorRChange(float x) { OnSlider(Channel::Hue, x); }
void CustomColorPanel::ColorGChange(float x) { OnSlider(Channel::Saturation, x); }
void CustomColorPanel::ColorBChange(float x) { OnSlider(Channel::Value, x); }

// Splits workingColor into HSV, replaces the one channel that moved and joins it again. From pure
// red (0, 1, 1), moving the value slider to 0.5 gives HSV (0, 1, 0.5), which is RGB (0.5, 0, 0),
// and the label reads 50.
void CustomColorPanel::OnSlider(Channel which, float x) {
    Hsv hsv = RgbToHsv(workingColor);
    hue = hsv.h, saturation = hsv.s, value = hsv.v;
    // The low end matters because the colour is kept as RGB between calls: a value of exactly 0 is
    // black for every hue and saturation, and a saturation of 0 is grey for every hue, so the next
    // split could not get them back.
    if (x == 0) x = kLowEnd;
    else if (x == 1) x = kHighEnd;
    switch (which) {
        case Channel::Hue:
            workingColor = HsvToRgb(x, saturation, value);
            SetLabel(hueLabel.get(), x);
            break;
        case Channel::Saturation:
            workingColor = HsvToRgb(hue, x, value);
            SetLabel(saturationLabel.get(), x);
            break;
        case Channel::Value:
            workingColor = HsvToRgb(hue, saturation, x);
            SetLabel(valueLabel.get(), x);
            break;
    }
    ApplyPreviewColor();
}

// Refreshes the hue, saturation and value fields from workingColor and shows it on the current
// mode's preview. The role takes its colours as text, hence ToRgba8, while the sticker image takes
// the colour itself. The dressing role is not touched.
void CustomColorPanel::ApplyPreviewColor() {
    Hsv hsv = RgbToHsv(workingColor);
    hue = hsv.h, saturation = hsv.s, value = hsv.v;
    workingColor = HsvToRgb(hue, saturation, value);
    switch (mode) {
        case ColorType::Hair:
            if (previewRole) previewRole->HairColorID(ToRgba8(workingColor));
            break;
        case ColorType::Body:
            if (previewRole) previewRole->BodyColorID(ToRgba8(workingColor));
            break;
        case ColorType::Word:
            if (auto* img = wordPreviewImage.get()) img->SetColor(workingColor);
            break;
    }
}

void CustomColorPanel::ApplySwatchColor(const std::string& label) {
    // Cleared first so that the previous swatch's colour cannot carry over into this one.
    parsedColor = engine::Color();
    ParseHtmlColor(label, parsedColor);
    switch (mode) {
        case ColorType::Hair:
            if (previewRole) previewRole->HairColorID(label);
            // Set before SetSliders below, so each handler finds the other two channels already at
            // the new colour and only restates its own.
            workingColor = parsedColor;
            break;
        case ColorType::Body:
            if (previewRole) previewRole->BodyColorID(label);
            workingColor = parsedColor;
            break;
        case ColorType::Word:
            // The working colour follows through the slider handlers below.
            if (auto* img = wordPreviewImage.get()) img->SetColor(parsedColor);
            break;
    }
    Hsv hsv = RgbToHsv(parsedColor);
    hue = hsv.h, saturation = hsv.s, value = hsv.v;
    // In Word mode this is what updates workingColor. Going from red (0, 1, 1) to green (1/3, 1,
    // 1), only the hue slider moves, and its handler joins the new hue with the old saturation and
    // value into green.
    SetSliders(hsv.h, hsv.s, hsv.v);
}

void CustomColorPanel::OnClickYes() {
    SpineItem* role = SpineManager::Instance().DressRole.get();
    switch (mode) {
        case ColorType::Hair:
            if (role) {
                role->HairColorID(ToRgba8(workingColor));
                // A colour the player chose is theirs: the strip must not replace it with a random one.
                role->isSettedHairColor = true;
            }
            break;
        case ColorType::Body:
            if (role) role->BodyColorID(ToRgba8(workingColor));
            break;
        case ColorType::Word: {
            auto& target = WordStickerTarget::Current();
            // The sticker is asked for again here, since the one seen at opening may no longer be
            // selected; without one nothing is written.
            if (target.image && target.image() && target.setColorString) target.setColorString(ToRgba8(workingColor));
            break;
        }
    }
    SetActive(false);
    // Sent after the colour is written, so listeners that read the role see the new one. It goes
    // out in every mode, even when there was no role or sticker to write to.
    Zelt::EventCenter::Broadcast(EventType::OnDressChange);
}

// Hiding is enough to cancel, because until Yes is clicked the changes reach only the previews and
// this panel's own fields.
void CustomColorPanel::OnClickNo() { SetActive(false); }
