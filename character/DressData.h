#pragma once
// The dressing panel's registry: its tabs, lists and wardrobe buttons, what the dressing role wears (by
// category, then sub-slot), and the hub's motion, pose and face buttons. A lazily created singleton; the
// dressing panel replaces it with a fresh one when it closes.
#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/storage/SaveFile.h"
#include "framework/singleton/Singleton.h"
#include "state/GameData.h"
#include "state/GameEnums.h"

class DressSelectItem;
class DressVerticalGroupItem;
class DressItem;
class ColorItem;
class PoseItem;
class FaceItem;

// A small map kept in insertion order: the wear rules visit categories in the order their maps were made
// and a save lists the selection in the order it was registered. A removed key leaves; a key added again
// goes to the end.
template <class K, class V>
class InsertionMap {
public:
    using value_type = std::pair<K, V>;
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    V* Find(const K& key) {
        for (auto& [k, v] : items_)
            if (k == key) return &v;
        return nullptr;
    }
    const V* Find(const K& key) const { return const_cast<InsertionMap*>(this)->Find(key); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }
    // The value under `key`, added (default) at the end when missing.
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        items_.emplace_back(key, V{});
        return items_.back().second;
    }
    void Erase(const K& key) {
        std::erase_if(items_, [&](const value_type& e) { return e.first == key; });
    }
    void Clear() { items_.clear(); }

private:
    std::vector<value_type> items_;
};

class DressData {
public:
    static DressData& Instance() { return SingleTon<DressData>::Instance(); }

    std::map<BigEquipType, std::shared_ptr<DressSelectItem>> DressHorizontal;
    std::map<BigEquipType, std::shared_ptr<DressVerticalGroupItem>> DressVerticalGroup;
    BigEquipType currentOpenGroup = BigEquipType::Anim;
    std::map<int, std::shared_ptr<DressItem>> DressAllGridItem;
    std::map<int, std::shared_ptr<DressItem>> DressAllLockItem;
    std::map<BigEquipType, std::vector<int>> AllUnlockItem;
    // The selected wardrobe buttons: category -> sub-slot -> button (the worn set of the wear rules).
    InsertionMap<BigEquipType, InsertionMap<int, std::shared_ptr<DressItem>>> DressThumbItemDict;
    std::map<int, std::shared_ptr<ColorItem>> DressColorDict;
    bool currentIsColor = false;
    std::vector<std::shared_ptr<DressItem>> DressAllAnimItemList;
    std::vector<std::shared_ptr<PoseItem>> DressAllPoseItemList;
    // Pose and face unlock maps, partner progress, motion new marks: AES under the configured password.
    engine::SaveSettings EncryptSettings = DressEncryptSettings();
    std::map<BigEquipType, bool> DressSelectItemWithAnim;
    std::vector<std::shared_ptr<DressItem>> ScreenActionItemList;
    std::vector<std::shared_ptr<PoseItem>> ScreenPoseItemList;
    std::vector<std::shared_ptr<FaceItem>> ScreenFaceItemList;

    // The button worn in a category's sub-slot, or null.
    std::shared_ptr<DressItem> Worn(BigEquipType category, int subSlot) const {
        auto* m = DressThumbItemDict.Find(category);
        auto* b = m ? m->Find(subSlot) : nullptr;
        return b ? *b : nullptr;
    }
};
