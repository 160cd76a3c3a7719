#pragma once
// The wear rules of the dressing role. Every tap on an unlocked wardrobe button, every category default of
// a new role, every selected item of a role loaded for editing and every reset of a category comes here.
// The registry of selected buttons is DressData.DressThumbItemDict (category, then sub-slot): a new item
// displaces what holds its sub-slot (in its own category, and by sub-slot in the others), a second tap
// takes an item off, and a category that would be left empty gets its default item back.
#include <memory>

#include "framework/singleton/Singleton.h"
#include "state/GameEnums.h"

class DressItem;

class DressItemMgr {
public:
    static DressItemMgr& Instance() { return SingleTon<DressItemMgr>::Instance(); }

    // The button last passed to OnClickDressItem (also set by a back-hair reset). It lives as long as the
    // singleton, so until the next tap it may name a button of a closed panel (whose views are gone).
    std::shared_ptr<DressItem> dressItem;

    // A tap on an unlocked button: the cross-category rule, then the same-category rule.
    void OnClickDressItem(std::shared_ptr<DressItem> item);
    // Selects without the cross-category rule and without changing dressItem (category defaults, a
    // loaded role's selection); a displaced button is only unmarked.
    void CreateByData(std::shared_ptr<DressItem> item);
    // Wears the id on the dressing role, leaving the registry alone.
    void EditByData(int id);
    // Takes every registered button off (Body entries only with includeBody); no default comes back.
    void ClearAll(bool includeBody);
    // The reset button of the open category.
    void ClearByType(BigEquipType category);

private:
    // The same-category rule for `item`; `replaceOnly` is CreateByData's gentler step 3.
    void Toggle(const std::shared_ptr<DressItem>& item, bool replaceOnly);
    // The default button of a category (its DeleteID), or null.
    static std::shared_ptr<DressItem> DefaultOf(BigEquipType category);
};
