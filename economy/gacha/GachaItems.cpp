/*
 * Drives the tiles of the prize list and the swatches of the colour preview, and reports taps on
 * them as events. A tile is built once against the owned prizes and refreshed through RushItem
 * after a draw. The selected tile is kept in GachaData's currentSelect, which the tiles share, so
 * that a new selection can take the frame off the old one.
 */
#include "economy/gacha/GachaItems.h"

#include "economy/UiFind.h"
#include "engine/core/Colour.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/tools/Tools.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"
#include "state/Registries.h"

namespace {
constexpr const char* kTile = "GachaDressItem";
constexpr const char* kSwatch = "GachaColorItem";
constexpr int kOwnedTextId = 10052;

bool GarmentHasColor(int id) {
    auto& dress = MakerCommonData::Instance().DressTableData;
    auto it = dress.find(id);
    return it != dress.end() && it->second.hasColor;
}

bool Owned(int id) { return GameData::Instance().GetDressColorItem().count(id) > 0; }
}  // namespace

GachaDressItem::GachaDressItem(engine::GameObject* t, const GachaTable& r) : tile(t), row(r) {}

void GachaDressItem::Build(const std::map<int, bool>& ownedIds) {
    engine::GameObject* t = tile.get();
    if (!t) return;
    SelectBG = economy::Child(kTile, t, "SelectBG");
    ownedMark = economy::Child(kTile, t, "got");
    if (auto* label = economy::ComponentAt<engine::Text>(kTile, t, "got/Text")) label->SetText(Zelt::Tools::GetLanguage(kOwnedTextId));
    if (auto* show = economy::ComponentAt<engine::Image>(kTile, t, "show")) show->SetSprite(MakerCommonData::Instance().GetThumbByID(row.ID));
    if (auto* button = t->GetComponent<engine::Button>()) {
        // The button holds only a weak pointer, so its listener does not keep the tile alive and a
        // tap after the tile has gone does nothing.
        std::weak_ptr<GachaDressItem> weak = weak_from_this();
        button->onClick.AddListener(engine::Action<>([weak] {
            if (auto self = weak.lock()) self->OnSelect();
        }));
    }
    bool colours = GarmentHasColor(row.ID);
    if (auto* badge = economy::Child(kTile, t, "color")) badge->SetActive(colours);
    if (auto* rare = economy::Child(kTile, t, "rate")) {
        auto& gacha = GachaData::Instance().GachaTable;
        auto it = gacha.find(row.ID);
        rare->SetActive(it != gacha.end() && it->second.isRare);
        // Sits at 12.5 when the colour badge is shown too, and at 62.5 when it has the corner to
        // itself.
        rare->transform()->SetLocalPosition({60, colours ? 12.5f : 62.5f, 0});
    }
    RushItem(ownedIds);
}

void GachaDressItem::RushItem(const std::map<int, bool>& ownedIds) {
    if (owned) return;
    // A row with colours is not marked as owned even when its own id is in the map, so
    // MoveToEndIfOwned leaves it in place too.
    owned = !row.hasColor && ownedIds.count(row.ID) > 0;
    if (auto* mark = ownedMark.get()) mark->SetActive(owned);
}

void GachaDressItem::OnSelect() {
    auto& data = GachaData::Instance();
    // The test against `this` keeps a second tap on the same tile from taking off its own frame.
    if (data.currentSelect && data.currentSelect.get() != this) data.currentSelect->OnDisSelect();
    data.currentSelect = shared_from_this();
    // A garment without colours still becomes the current selection, but it opens no preview and
    // gets no frame.
    if (GarmentHasColor(row.ID)) {
        Zelt::EventCenter::Broadcast(EventType::OnClickGachaItem, row);
        if (auto* frame = SelectBG.get()) frame->SetActive(true);
    }
}

void GachaDressItem::OnDisSelect() {
    if (auto* frame = SelectBG.get()) frame->SetActive(false);
}

void GachaDressItem::MoveToEndIfOwned() {
    if (!owned) return;
    if (auto* t = tile.get()) t->transform()->SetAsLastSibling();
}

GachaColorItem::GachaColorItem(engine::GameObject* s) : swatch(s) {
    color = economy::ComponentAt<engine::Image>(kSwatch, s, "color");
    ownedMark = economy::Child(kSwatch, s, "got");
    if (auto* button = s ? s->GetComponent<engine::Button>() : nullptr)
        button->onClick.AddListener(engine::Action<>::Keyed(s, "GachaColorItem", [this] { OnSelect(); }));
}

void GachaColorItem::Init(const GachaGroup& v) {
    variant = v;
    engine::Color c;
    if (auto* img = color.get()) {
        // The table stores the digits without the "#" that the parser is told to require. Text
        // that does not parse leaves the swatch in its previous colour.
        if (engine::ParseColor("#" + v.iconColor, {engine::ColorForms::Hash::Required}, c)) img->SetColor(c);
        else engine::Log::Error("GachaColorItem: \"" + v.iconColor + "\" is not a colour");
    }
    // Reads the owned list afresh on each Init, so a variant won since the last preview shows its
    // mark.
    if (auto* mark = ownedMark.get()) mark->SetActive(Owned(v.spineID));
}

void GachaColorItem::OnSelect() { Zelt::EventCenter::Broadcast(EventType::OnClickGachaColorItem, variant.spineID); }

void GachaColorItem::SetActive(bool shown) {
    if (auto* s = swatch.get()) s->SetActive(shown);
}
