/*
 * Keeps the registry of worn buttons in step with the dressing role: entries are added and erased
 * together with the select and deselect calls on the buttons concerned. Taps and selection by code
 * meet in one toggle rule, but only a tap first clears the same sub-slot in the other categories.
 * The resets walk a copy of the entries or their keys, because they erase from the live maps as
 * they go.
 */
#include "character/dress/DressItemMgr.h"

#include <vector>

#include "character/DressData.h"
#include "character/SpineItem.h"
#include "character/SpineManager.h"
#include "character/dress/DressItem.h"
#include "state/MakerCommonData.h"
#include "character/SpineManager.h"
#include "state/Registries.h"

// A DeleteID of 0 means the category has no default. A DeleteID that has no button in
// DressAllGridItem gives null as well, so callers test the result.
std::shared_ptr<DressItem> DressItemMgr::DefaultOf(BigEquipType category) {
    auto& paths = MakerCommonData::Instance().DressPath;
    auto it = paths.find(int(category));
    if (it == paths.end() || it->second.DeleteID == 0) return nullptr;
    auto& all = DressData::Instance().DressAllGridItem;
    auto b = all.find(it->second.DeleteID);
    return b == all.end() ? nullptr : b->second;
}

void DressItemMgr::OnClickDressItem(std::shared_ptr<DressItem> item) {
    if (!item) return;
    dressItem = item;
    const BigEquipType c = item->category();
    const int s = item->subSlot();
    auto& registry = DressData::Instance().DressThumbItemDict;
    // Cross-category rule: whatever another category wears in this sub-slot comes off.
    std::vector<BigEquipType> visited;
    // Matching categories are only noted here; their entries are erased once the loop is over. A
    // tap in sub-slot 3 takes off what every other category holds under key 3, and a category
    // emptied this way gets no default from this step.
    for (auto& [category, map] : registry) {
        if (category == c) continue;
        bool holds = false;
        for (auto& [slot, b] : map)
            if (b && b->subSlot() == s) holds = true;
        if (!holds) continue;
        if (auto* entry = map.Find(s))
            if (*entry) (*entry)->OnDisSelect();
        visited.push_back(category);
    }
    for (BigEquipType category : visited)
        if (auto* map = registry.Find(category)) map->Erase(s);
    Toggle(item, false);
}

void DressItemMgr::CreateByData(std::shared_ptr<DressItem> item) {
    if (item) Toggle(item, true);
}

void DressItemMgr::Toggle(const std::shared_ptr<DressItem>& item, bool replaceOnly) {
    const BigEquipType c = item->category();
    const int s = item->subSlot();
    auto& registry = DressData::Instance().DressThumbItemDict;
    auto* map = registry.Find(c);
    // The first item of a category creates its map and leaves the default alone. An emptied map
    // stays in the registry, so later items take the path below.
    if (!map) {
        registry[c][s] = item;
        item->OnSelect(true);
        return;
    }
    auto fallback = DefaultOf(c);
    if (auto* entry = map->Find(s)) {
        std::shared_ptr<DressItem> held = *entry;
        // Compared by id: with 12 held, 12 again goes off, while 15 displaces it. This holds for
        // CreateByData too, so selecting a held item a second time removes it.
        if (held && held->id() == item->id()) {
            // The worn item tapped again: off, and the default back into an emptied category.
            if (c == BigEquipType::Body) return;
            held->OnDisSelect();
            map->Erase(s);
            // The default returns only when no other sub-slot of the category is filled, and it is
            // registered under the slot just emptied, not under its own sub-slot.
            if (map->empty() && fallback) {
                fallback->OnSelect(true);
                (*map)[s] = fallback;
            }
            return;
        }
        if (held) {
            if (replaceOnly) held->ByReplace();
            else held->OnDisSelect();
        }
        map->Erase(s);
    } else if (fallback) {
        // A free sub-slot of a category with a default: the default's item leaves the role first. Its
        // registry entry under another sub-slot, if any, stays (it is saved and restored as selected).
        fallback->OnDisSelect();
    }
    (*map)[s] = item;
    item->OnSelect(true);
}

void DressItemMgr::EditByData(int id) {
    if (SpineItem* role = SpineManager::Instance().DressRole.get()) role->WearOn(std::to_string(id));
}

void DressItemMgr::ClearAll(bool includeBody) {
    auto& registry = DressData::Instance().DressThumbItemDict;
    std::vector<std::pair<BigEquipType, int>> entries;
    for (auto& [category, map] : registry)
        for (auto& [slot, b] : map) entries.emplace_back(category, slot);
    for (auto [category, slot] : entries) {
        if (category == BigEquipType::Body && !includeBody) continue;
        auto* map = registry.Find(category);
        auto* b = map ? map->Find(slot) : nullptr;
        if (!b) continue;
        if (*b) (*b)->OnDisSelect();
        map->Erase(slot);
    }
}

void DressItemMgr::ClearByType(BigEquipType category) {
    if (category == BigEquipType::Body) return;
    auto& registry = DressData::Instance().DressThumbItemDict;
    auto* map = registry.Find(category);
    if (!map) return;
    // The loop erases from the map and writes to it, so it walks a copy. A worn default is in that
    // copy too: it comes off and goes straight back on.
    std::vector<std::pair<int, std::shared_ptr<DressItem>>> entries(map->begin(), map->end());
    auto fallback = DefaultOf(category);
    for (auto& [slot, b] : entries) {
        // Taking back hair off hides the hair colour strip only for the button last handled.
        if (category == BigEquipType::BackHair) dressItem = entries.front().second;
        if (b) b->OnDisSelect();
        map->Erase(slot);
        if (fallback) {
            fallback->OnSelect(true);
            (*map)[slot] = fallback;
        }
    }
}
