/*
 * Drives one colour swatch: Init paints it with its variant's icon colour and keeps the gacha row,
 * and a click swaps that variant onto the dressing role and announces the change. Init must run
 * before a click has any effect, since OnSelect needs the row.
 */
#include "character/dress/ColorItem.h"

#include <string>

#include "character/HtmlColor.h"
#include "character/SpineItem.h"
#include "character/SpineManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/events/EventCenter.h"

ColorItem::ColorItem(engine::GameObject* swatch) : transform(swatch) {
    if (!swatch) return;
    lockMark = swatch->Find("isunlock");
    if (engine::GameObject* g = swatch->Find("color")) color = g->GetComponent<engine::Image>();
    // Bound with the item's life token: a swatch that outlives its item calls nothing.
    if (auto* b = swatch->GetComponent<engine::Button>()) b->onClick.AddListener(engine::Action<>(this, &ColorItem::OnSelect));
}

void ColorItem::Init(const GachaGroup& variant, const GachaTable& row) {
    group = variant;
    gachaRow = row;
    engine::Color c = engine::Color::white();
    ParseHtmlColor(variant.iconColor, c);
    if (auto* img = color.get()) img->SetColor(c);
}

void ColorItem::OnSelect() {
    if (auto* mark = lockMark.get(); mark && mark->activeInHierarchy()) return;
    SpineItem* role = SpineManager::Instance().DressRole.get();
    if (!role || !gachaRow) return;
    // The sisters come off before the chosen variant goes on: TakeOff empties every slot an item's
    // skin names, so afterwards it would also clear slots the variants share.
    if (gachaRow->group)
        for (const GachaGroup& other : *gachaRow->group)
            if (other.spineID != group.spineID) role->TakeOff(std::to_string(other.spineID));
    role->WearOn(std::to_string(group.spineID));
    Zelt::EventCenter::Broadcast(EventType::OnDressChange);
}

void ColorItem::SetActive(bool locked) {
    if (auto* mark = lockMark.get()) mark->SetActive(locked);
}
