/*
 * Builds a row of tappable hair swatches from the colour rows and turns a chosen swatch into the
 * dressed role's hair colour. Both taps and automatic selection go through SetColorHex, which
 * parses the text, and ApplyColor, which routes the result by the current mode. The isAutoApply
 * flag separates the two: it must be set before SetColorHex, because ApplyColor reads it to decide
 * whether to announce a dress change. Opening requests slide the strip in first, since that also
 * puts the mode back to Hair, without which the initial selection does nothing.
 */
#include "character/dress/MoreColorPanel.h"

#include "character/DressData.h"
#include "character/HtmlColor.h"
#include "character/dress/ColorItem.h"
#include "character/SpineItem.h"
#include "character/SpineManager.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/events/EventCenter.h"
#include "framework/loader/LoaderManager.h"
#include "state/GameData.h"
#include "state/TableRecords.h"

engine::Ref<MoreColorPanel> MoreColorPanel::_instance;

namespace {
// Yields null for a null swatch, a missing "color" child or a child without an Image, so callers
// test the result.
engine::Image* SwatchImage(engine::GameObject* swatch) {
    engine::GameObject* g = swatch ? swatch->Find("color") : nullptr;
    return g ? g->GetComponent<engine::Image>() : nullptr;
}
}  // namespace

void MoreColorPanel::Awake() {
    _instance = this;
    IHairColorStrip::Register(this, this);
    Zelt::EventCenter::AddListener(EventType::OnClickDressColorItem, Zelt::Bind(this, &MoreColorPanel::OnClickDressColorItem));
    rect = transform();
    engine::GameObject* content = gameObject()->Find("Color/Viewport/Content");
    if (!content) {
        engine::Log::Error("MoreColorPanel: the template has no \"Color/Viewport/Content\"");
        return;
    }
    // Set before the template loads: if loading fails, the strip still slides and
    // RandomSwatchIndex counts whatever children the content has.
    swatchRoot = content->transform();
    std::shared_ptr<engine::TemplateAsset> item;
    if (auto& loader = Zelt::LoaderManager::Instance().loader) item = loader->LoadPrefab("prefabs/HairColorItem");
    if (!item) {
        engine::Log::Error("MoreColorPanel: no swatch template \"prefabs/HairColorItem\"");
        return;
    }
    for (auto& [id, label] : SwatchRows()) {
        engine::GameObject* swatch = engine::Instantiate(*item, content);
        if (!swatch) continue;
        engine::Color c;
        ParseHtmlColor(label, c);
        if (auto* img = SwatchImage(swatch)) img->SetColor(c);
        if (auto* mark = swatch->Find("selected")) mark->SetActive(false);
        if (auto* b = swatch->GetComponent<engine::Button>()) {
            // The handler holds Refs and checks the panel before use, so a tap arriving after the
            // panel is gone does nothing. It keeps the row id, and OnSwatchTap looks the label up
            // again.
            engine::Ref<MoreColorPanel> self = this;
            engine::Ref<engine::GameObject> at = swatch;
            int rowId = id;
            b->onClick.AddListener(engine::Action<>([self, at, rowId] {
                if (auto* p = self.get()) p->OnSwatchTap(rowId, at.get());
            }));
        }
        swatches_.push_back(swatch);
    }
}

void MoreColorPanel::OnDestroy() {
    if (Zelt::EventCenter::HasKey(EventType::OnClickDressColorItem))
        Zelt::EventCenter::RemoveListener(EventType::OnClickDressColorItem, Zelt::Bind(this, &MoreColorPanel::OnClickDressColorItem));
    IHairColorStrip::Unregister(this);
    // Cleared only while it still points here, so a newer panel that has already registered itself
    // keeps its place.
    if (_instance.get() == this) _instance = nullptr;
}

void MoreColorPanel::SlideIn() {
    // A show while the strip is in starts no second slide.
    if (!isShown && rect) engine::tween::DOAnchorPosY(rect.get(), kShownY, kSlideSeconds);
    isShown = true;
    // Set even when the strip is already in, because SelectInitialHairColor returns early in any
    // other mode.
    mode = ColorType::Hair;
}

void MoreColorPanel::ShowFrontHairPanel(engine::Color, int) {
    SlideIn();
    SelectInitialHairColor();
}

// Leaves the role's colour and the marked swatch as they are, unlike the front-hair opening.
void MoreColorPanel::ShowBackHairPanel(engine::Color, int) { SlideIn(); }

void MoreColorPanel::DisActive() {
    if (!isShown) return;
    isShown = false;
    if (rect) engine::tween::DOAnchorPosY(rect.get(), kHiddenY, kSlideSeconds);
}

// The old mark goes off before the new one comes on, so passing the same swatch again leaves it
// marked. Null just clears the selection.
void MoreColorPanel::setSelectItem(engine::GameObject* swatch) {
    if (auto* old = selectedSwatch.get())
        if (auto* mark = old->Find("selected")) mark->SetActive(false);
    selectedSwatch = swatch;
    if (swatch)
        if (auto* mark = swatch->Find("selected")) mark->SetActive(true);
}

// Counts the content's children, the same list the caller indexes; -1 means there is none to pick.
int MoreColorPanel::RandomSwatchIndex() const {
    int n = swatchRoot ? int(swatchRoot->gameObject()->children().size()) : 0;
    return n > 0 ? engine::Random::Range(0, n) : -1;
}

void MoreColorPanel::SelectInitialHairColor() {
    if (mode != ColorType::Hair) return;
    isAutoApply = true;
    SpineItem* role = SpineManager::Instance().DressRole.get();
    if (!role) return;
    // A copy, because SetColorHex writes the role's colour before the loop below compares against
    // this text.
    const std::string stored = role->HairColorID();
    if (stored.empty()) {
        // No colour yet: a random preset (with no swatches there is nothing to draw from).
        int i = RandomSwatchIndex();
        if (i < 0) return;
        engine::GameObject* swatch = swatchRoot->gameObject()->children()[std::size_t(i)];
        engine::Image* img = SwatchImage(swatch);
        SetColorHex(ToRgba8(img ? img->color() : engine::Color::white()));
        setSelectItem(swatch);
        return;
    }
    // The role's own colour is re-applied, never replaced; the swatch showing exactly that text is marked.
    SetColorHex(stored);
    for (auto& s : swatches_) {
        engine::Image* img = SwatchImage(s.get());
        if (img && ToRgba8(img->color()) == stored) {
            setSelectItem(s.get());
            break;
        }
    }
}

void MoreColorPanel::SetColorHex(const std::string& hex) {
    // Reset first, so text that the parser leaves unread cannot carry over the previous colour.
    parsedColor = engine::Color();
    ParseHtmlColor(hex, parsedColor);
    if (mode == ColorType::Hair || mode == ColorType::Word) currentColor = parsedColor;
    ApplyColor();
}

void MoreColorPanel::ApplyColor() {
    switch (mode) {
        case ColorType::Hair:
            if (auto& role = SpineManager::Instance().DressRole) role->HairColorID(ToRgba8(currentColor));
            // Only a tap announces the change; a colour applied on opening does not count as an
            // edit by the player.
            if (!isAutoApply) Zelt::EventCenter::Broadcast(EventType::OnDressChange);
            break;
        case ColorType::Body:
            break;
        case ColorType::Word: {
            auto& target = WordStickerTarget::Current();
            // The target's image getter must be set and return something, and a setter must exist;
            // otherwise the colour goes nowhere and no room change is sent.
            if (target.image && target.image() && target.setColorString) {
                target.setColorString(ToRgba8(currentColor));
                Zelt::EventCenter::Broadcast(EventType::OnRoomChange);
            }
            break;
        }
    }
}

void MoreColorPanel::OnSwatchTap(int rowId, engine::GameObject* swatch) {
    isAutoApply = false;
    SetColorHex(SwatchLabel(rowId));
    setSelectItem(swatch);
    // Marks a colour the player picked; the automatic selection leaves this flag alone.
    if (auto& role = SpineManager::Instance().DressRole) role->isSettedHairColor = true;
}

void MoreColorPanel::OnClickDressColorItem(GachaTable row) {
    SlideIn();
    auto& views = DressData::Instance().DressColorDict;
    // Every variant view is put back to its initial state first, so nothing shown for an earlier
    // row remains.
    for (int i = 0; i < kVariantSwatches; ++i)
        if (auto it = views.find(i); it != views.end() && it->second) it->second->SetActive(true);
    if (row.group) {
        auto& owned = GameData::Instance().GetDressColorItem();
        const auto& variants = *row.group;
        // Position k in the group maps to view k, and variants past the eighth are ignored. With
        // three variants of which only the third is owned, views 0 and 2 are filled and switched,
        // while 1 and 3 to 7 stay as reset above.
        for (std::size_t k = 0; k < variants.size() && k < std::size_t(kVariantSwatches); ++k) {
            auto it = views.find(int(k));
            if (it == views.end() || !it->second) continue;
            // The first variant is the garment itself; the others show once won.
            if (k > 0 && !owned.count(variants[k].spineID)) continue;
            it->second->Init(variants[k], row);
            it->second->SetActive(false);
        }
    }
    SelectInitialHairColor();
}
