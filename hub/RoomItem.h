#pragma once
// The scene editor's catalogue: one tab (RoomHorizontalItem) and one scrolling list (RoomVerticalItem) per
// category of "Table/roomfilepath", one cell (RoomItem) per row of "Table/deploy_room", and the placement of
// what a cell holds (RoomItemMgr). A cell shows its thumbnail and, while locked, how it unlocks (a rewarded
// ad or gold). Unlocked cells set the background or put a new element on the editor's layer; locked ones
// start their unlock, which is stored in the preference list "RoomItem" and shown in the reward window.
//
// Tabs, lists and cells are plain objects held by RoomData (std::shared_ptr) and bound to their template
// instance by Ref: a cell whose panel is gone does nothing.
#include <memory>

#include "engine/core/Object.h"
#include "state/GameEnums.h"
#include "state/TableRecords.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Sprite;
}  // namespace engine

class RoomMoveItem;

// One category tab: its own picture shows while it is not the open one, "Select" while it is.
class RoomHorizontalItem : public std::enable_shared_from_this<RoomHorizontalItem> {
public:
    // Builds the tab over its template instance and registers it in RoomData::RoomHorizontal.
    static std::shared_ptr<RoomHorizontalItem> Create(engine::GameObject* tab, RoomMoveType category);

    RoomMoveType category = RoomMoveType::Bg;
    engine::Ref<engine::Image> tabPicture;
    engine::Ref<engine::GameObject> selectedLook;  // "Select"
    engine::Ref<engine::GameObject> root;

    void SetActive(bool on);
    // Opens this tab's list (nothing when it is the open one already).
    void OnClick();

private:
    RoomHorizontalItem() = default;
};

// One category list: a scroll view whose "Viewport/Content" holds the category's cells.
class RoomVerticalItem {
public:
    RoomVerticalItem(engine::GameObject* list, RoomMoveType category);

    engine::Ref<engine::GameObject> transform;
    engine::Ref<engine::GameObject> CreateTransform;  // "Viewport/Content"
    engine::Ref<engine::CanvasGroup> listGroup;
    RoomMoveType category = RoomMoveType::Bg;

    void SetCanvasActive(bool on);
};

// One catalogue cell.
class RoomItem : public std::enable_shared_from_this<RoomItem> {
public:
    static std::shared_ptr<RoomItem> Create(engine::GameObject* cell, const RoomJsonObject& row);

    engine::Ref<engine::GameObject> transform;
    engine::Ref<engine::Image> show;  // "show": the thumbnail
    RoomJsonObject m_table;
    bool locked = true;

    // Marks found on first use (null when the template lacks them).
    engine::GameObject* AdsIcon();
    engine::GameObject* GoldItem();
    engine::GameObject* SelectBG();
    int id() const { return m_table.ID; }
    std::shared_ptr<engine::Sprite> Thumbnail() const;

    void SetState(unlockType kind);
    void OnClickItem();
    void SetActive();  // marked as the chosen background
    void Disable();    // unmarked
    // The unlock, once the ad has paid out or the gold has been paid.
    void OnUnlocked();
    // At most ConstClass::RoomItemMax placements of one item would be counted; nothing calls it.
    static bool TryCountPlacement(int id);

    static constexpr int kNewItemTextId = 10046;

private:
    RoomItem() = default;
    engine::GameObject* ChildCached(engine::Ref<engine::GameObject>& slot, const char* name);
    engine::Ref<engine::GameObject> ads_, gold_, selectBG_;
};

// Puts what an unlocked cell holds into the open editor.
class RoomItemMgr {
public:
    static RoomItemMgr& Instance();

    void OnClickRoomItem(const std::shared_ptr<RoomItem>& cell);
    // The new element becomes the current one with its frame shown, as after a press.
    void SelectNewItem(RoomMoveItem* element);
};
