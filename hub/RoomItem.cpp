/*
 * Drives the scene editor's catalogue: tabs choose which list is visible, cells unlock or place
 * their item, and a manager turns a clicked cell into a background or a new stage element. An
 * unlocked cell goes straight to RoomItemMgr; a locked one starts an ad or a gold window, whose
 * success callback unlocks it and records the grant. Tabs, lists, the chosen background and the
 * selected element are shared through RoomData, whose currentOpenGroup must name the visible list
 * for tab switching to work. Button and reward callbacks hold cells and tabs weakly, so they never
 * keep them alive.
 */
#include "hub/RoomItem.h"

#include "character/HtmlColor.h"

#include <any>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "character/HtmlColor.h"
#include "character/dress/DressItem.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/ads/AdsController.h"
#include "framework/ads/AdsInsert.h"
#include "framework/ads/Analytics.h"
#include "framework/events/EventCenter.h"
#include "framework/loader/LoaderManager.h"
#include "framework/panels/PanelController.h"
#include "framework/panels/PanelTypes.h"
#include "framework/singleton/Singleton.h"
#include "framework/storage/Helper.h"
#include "framework/storage/VessaData.h"
#include "framework/tools/Tools.h"
#include "hub/RoomData.h"
#include "hub/RoomMoveItem.h"
#include "hub/RoomPanel.h"
#include "state/ConstClass.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"
#include "state/start/RewardPtrs.h"

namespace {

Zelt::ILoader* Loader() { return Zelt::LoaderManager::Instance().loader.get(); }

// Takes null, so a cell or tab lacking an optional child needs no check at the call.
void SetShown(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

// Opens a window of another screen by its registered name; until that screen exists the call is logged.
void OpenWindow(const std::string& name, engine::Args args) {
    if (!Zelt::PanelTypes::Has(name)) {
        engine::Log::Warning("RoomItem: the window " + name + " is not available");
        return;
    }
    Zelt::PanelController::Instance().OpenByName(name, std::move(args));
}

// An unknown category gives an empty string, which makes RoomItem::Create keep the prefab's own
// picture.
std::string ThumbGroupOf(RoomMoveType category) {
    auto& paths = MakerCommonData::Instance().RoomPath;
    auto it = paths.find(int(category));
    return it == paths.end() ? std::string() : it->second.path;
}

// Red, green and blue each drawn from 0 to 1, opaque, as the pickers write colours (RGBA8).
std::string RandomWordColour() {
    float r = engine::Random::Range(0.0f, 1.0f), g = engine::Random::Range(0.0f, 1.0f), b = engine::Random::Range(0.0f, 1.0f);
    return ToRgba8({r, g, b, 1});
}

// What an unlock stores and shows; it runs also when the cell is gone by the time the reward arrives, so a
// paid unlock is never lost.
void GrantUnlock(const RoomJsonObject& row, std::shared_ptr<engine::Sprite> thumbnail) {
    GameData& data = GameData::Instance();
    // Recorded before anything is shown, so the unlock holds even when no reward window is
    // registered.
    data.SetRoomItem(row.ID);
    // SpendGold_Item is a running total, read and written back with the price added: 300 already
    // spent and a price of 50 store 350.
    if (row.unlockType == unlockType::Gold) data.SpendGold_Item(data.SpendGold_Item() + row.productPrice);
    auto reward = std::make_shared<RewardPanelPtr>();
    reward->Des = Zelt::Tools::GetLanguage(RoomItem::kNewItemTextId);
    reward->show = std::move(thumbnail);
    // Captures no cell, so the task state can still be set if the catalogue closes before the
    // reward window does.
    RewardQueueClosed closed = [](const std::string&) { GameData::Instance().SetTaskState(2, true, true, nullptr); };
    OpenWindow("RewardPanel", {reward, closed});
    std::map<std::string, std::any> props;
    // Every unlock type other than Ads is reported as "Coin".
    props["unlock_type"] = std::string(row.unlockType == unlockType::Ads ? "ads" : "Coin");
    props["parts_class"] = std::string("background");
    props["parts_type"] = std::string(Zelt::EnumNames<RoomMoveType>::Name(int(row.categoryId)));
    props["dressID"] = row.ID;
    Zelt::AnalyticsSDK::Instance().EventTrack("UnlockDressItem", props);
}

}  // namespace

// --- RoomHorizontalItem ---

std::shared_ptr<RoomHorizontalItem> RoomHorizontalItem::Create(engine::GameObject* tab, RoomMoveType category) {
    std::shared_ptr<RoomHorizontalItem> item(new RoomHorizontalItem());
    item->category = category;
    item->root = tab;
    item->tabPicture = tab ? tab->GetComponent<engine::Image>() : nullptr;
    item->selectedLook = tab ? tab->Find("Select") : nullptr;
    // The registry owns the tab while its button only watches it, so a click after the registry
    // drops the tab does nothing. A second tab of the same category replaces the first entry.
    RoomData::Instance().RoomHorizontal()[category] = item;
    std::weak_ptr<RoomHorizontalItem> weak = item;
    if (auto* button = tab ? tab->GetComponent<engine::Button>() : nullptr)
        button->onClick.AddListener([weak] {
            if (auto self = weak.lock()) self->OnClick();
        });
    engine::GameObject* icon = tab ? tab->Find("show") : nullptr;
    auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
    auto& paths = MakerCommonData::Instance().RoomPath;
    auto row = paths.find(int(category));
    if (image && row != paths.end() && Loader())
        if (auto sprite = Loader()->GetGroupAssetsFromAB<engine::Sprite>("RoomSelectIcon", row->second.picName))
            image->SetSprite(std::move(sprite));
    // Tabs start unselected, and OnClick ignores the category that is already open, so whoever
    // builds the catalogue has to light the first tab with SetActive.
    item->SetActive(false);
    return item;
}

void RoomHorizontalItem::SetActive(bool on) {
    // The plain picture and the "Select" child are opposites: exactly one of them is meant to be
    // visible.
    if (engine::Image* picture = tabPicture.get()) picture->SetEnabled(!on);
    SetShown(selectedLook.get(), on);
}

void RoomHorizontalItem::OnClick() {
    RoomData& data = RoomData::Instance();
    if (category == data.currentOpenGroup) return;
    auto& lists = data.RoomVerticalGroup();
    auto& tabs = data.RoomHorizontal();
    // The old list and tab must be switched off before currentOpenGroup is overwritten, as that
    // field is the only record of which ones are showing. A category without a list or tab is
    // skipped.
    if (auto it = lists.find(data.currentOpenGroup); it != lists.end() && it->second) it->second->SetCanvasActive(false);
    if (auto it = tabs.find(data.currentOpenGroup); it != tabs.end() && it->second) it->second->SetActive(false);
    data.currentOpenGroup = category;
    if (auto it = lists.find(category); it != lists.end() && it->second) it->second->SetCanvasActive(true);
    SetActive(true);
    AdsInsert::Instance()._InsertLocation = InsertLocation::RoomPanel;
    AdsInsert::Instance().DressOrDiyPlayIntervlInsert(nullptr, Zelt::AdName(InsertScene::RoomPanelInsert));
    // Sent last, so listeners already find the new category open.
    Zelt::EventCenter::Broadcast(EventType::OnRoomTypeSelect, category);
}

// --- RoomVerticalItem ---

// The catalogue build registers the list under its category.
RoomVerticalItem::RoomVerticalItem(engine::GameObject* list, RoomMoveType cat) : category(cat) {
    transform = list;
    CreateTransform = list ? list->Find("Viewport/Content") : nullptr;
    listGroup = list ? list->GetComponent<engine::CanvasGroup>() : nullptr;
}

// Visibility goes through the canvas group, not through the list's own object.
void RoomVerticalItem::SetCanvasActive(bool on) { Zelt::Helper::SetActive(listGroup.get(), on); }

// --- RoomItem ---

std::shared_ptr<RoomItem> RoomItem::Create(engine::GameObject* cell, const RoomJsonObject& row) {
    // The cell must be owned by a shared_ptr from the start, because OnClickItem calls
    // shared_from_this.
    std::shared_ptr<RoomItem> item(new RoomItem());
    item->locked = true;
    item->transform = cell;
    item->m_table = row;
    engine::GameObject* thumb = cell ? cell->Find("show") : nullptr;
    item->show = thumb ? thumb->GetComponent<engine::Image>() : nullptr;
    if (engine::Image* image = item->show.get()) {
        std::string group = ThumbGroupOf(row.categoryId);
        if (Loader() && !group.empty())
            if (auto sprite = Loader()->GetGroupAssetsFromAB<engine::Sprite>(group, std::to_string(row.ID)))
                image->SetSprite(std::move(sprite));
    }
    std::weak_ptr<RoomItem> weak = item;
    if (auto* button = cell ? cell->GetComponent<engine::Button>() : nullptr)
        button->onClick.AddListener([weak] {
            if (auto self = weak.lock()) self->OnClickItem();
        });
    // The order matters: for an unlocked row SetState shows the cell, and the row's isActive then
    // has the last word, so an unlocked but inactive row ends up hidden.
    item->SetState(row.unlockType);
    SetShown(cell, row.isActive);
    return item;
}

// Looks the child up on first use and keeps it in the slot. A failed search leaves the slot empty
// and is repeated on the next call.
engine::GameObject* RoomItem::ChildCached(engine::Ref<engine::GameObject>& slot, const char* name) {
    if (!slot) {
        engine::GameObject* t = transform.get();
        slot = t ? t->Find(name) : nullptr;
    }
    return slot.get();
}
engine::GameObject* RoomItem::AdsIcon() { return ChildCached(ads_, "ads"); }
engine::GameObject* RoomItem::GoldItem() { return ChildCached(gold_, "gold"); }
engine::GameObject* RoomItem::SelectBG() { return ChildCached(selectBG_, "SelectBG"); }

std::shared_ptr<engine::Sprite> RoomItem::Thumbnail() const {
    engine::Image* image = show.get();
    return image ? image->sprite() : nullptr;
}

// Changes only the icons and the locked flag; the unlockType in m_table stays as loaded. Gold and
// Ads each show their own icon, and unLock hides both.
void RoomItem::SetState(unlockType kind) {
    switch (kind) {
        case unlockType::Gold:
            SetShown(GoldItem(), true);
            locked = true;
            break;
        case unlockType::Ads:
            SetShown(AdsIcon(), true);
            locked = true;
            break;
        case unlockType::unLock:
            SetShown(transform.get(), true);
            SetShown(AdsIcon(), false);
            SetShown(GoldItem(), false);
            locked = false;
            break;
        case unlockType::Gacha:
        case unlockType::Suit: locked = true; break;  // not unlocked from the catalogue
    }
}

void RoomItem::OnClickItem() {
    // Tests the flag and not m_table.unlockType, which still reads Ads or Gold after an unlock.
    if (!locked) {
        RoomItemMgr::Instance().OnClickRoomItem(shared_from_this());
        // Needed for backgrounds, since OnClickRoomItem returns for them without a broadcast; a
        // placed element has also announced itself in SelectNewItem.
        Zelt::EventCenter::Broadcast(EventType::OnRoomChange);
        return;
    }
    std::weak_ptr<RoomItem> weak = weak_from_this();
    // Row and thumbnail are copied into the callback because the catalogue may be closed before
    // the ad or payment ends; GrantUnlock then works from the copies alone.
    RoomJsonObject row = m_table;
    auto thumbnail = Thumbnail();
    auto unlocked = [weak, row, thumbnail] {
        if (auto self = weak.lock()) self->OnUnlocked();
        else GrantUnlock(row, thumbnail);
    };
    // Only Ads and Gold can be unlocked by a click; for Gacha and Suit the click has no effect.
    if (m_table.unlockType == unlockType::Ads) {
        GameData::Instance().SetFirstRewardID(m_table.ID);
        if (Zelt::IAds* ads = Zelt::AdsController::Instance().AdsInstance())
            ads->PlayStimulateAds(unlocked, Zelt::AdName(RewardScene::RoomPanelReward), DontRequireLocation::Roomitem);
        else engine::Log::Warning("RoomItem: no ad service to unlock " + std::to_string(m_table.ID));
    } else if (m_table.unlockType == unlockType::Gold) {
        // The price counts as spent once the window reports the payment (OnUnlocked), not when it opens.
        auto ptr = std::make_shared<UnlockDressGoldPtr>();
        ptr->GoldNum = m_table.productPrice;
        ptr->roomShow = thumbnail;
        ptr->callBack = unlocked;
        OpenWindow("GoldUnlockPanel", {ptr});
    }
}

void RoomItem::OnUnlocked() {
    if (!locked) return;  // a second report of the same unlock grants nothing more
    // The flag flips before the grant, so a report that arrives while GrantUnlock is running is
    // turned away by the check above.
    SetState(unlockType::unLock);
    GrantUnlock(m_table, Thumbnail());
}

void RoomItem::SetActive() { SetShown(SelectBG(), true); }
void RoomItem::Disable() { SetShown(SelectBG(), false); }

// Counts a placement of this id, or refuses it and leaves the count unchanged once the limit is
// reached. With a limit of 5, stored counts 0 to 4 pass and become 1 to 5, and a stored 5 returns
// false. Each id has its own key, such as RoomSum12.
bool RoomItem::TryCountPlacement(int id) {
    Zelt::VessaData& prefs = Zelt::VessaData::Instance();
    std::string key = "RoomSum" + std::to_string(id);
    int placed = prefs.GetInt(key, 0);
    if (placed > ConstClass::RoomItemMax - 1) return false;
    prefs.SetInt(key, placed + 1);
    return true;
}

// --- RoomItemMgr ---

RoomItemMgr& RoomItemMgr::Instance() { return SingleTon<RoomItemMgr>::Instance(); }

void RoomItemMgr::OnClickRoomItem(const std::shared_ptr<RoomItem>& cell) {
    if (!cell) return;
    RoomPanel* panel = RoomPanel::Instance.get();
    if (!panel) return;
    RoomData& data = RoomData::Instance();
    const int id = cell->id();
    const char* templ = nullptr;
    switch (cell->m_table.categoryId) {
        case RoomMoveType::Bg:
            panel->BGID(id);
            // Old highlight off first, new one on after: clicking the background already chosen
            // then leaves it lit, which the reverse order would not.
            if (data.CurrentSelectBGGrid) data.CurrentSelectBGGrid->Disable();
            data.CurrentSelectBGGrid = cell;
            cell->SetActive();
            return;
        case RoomMoveType::Decorate:
        case RoomMoveType::Word: templ = "prefabs/RoomMoveItem"; break;
        case RoomMoveType::Chat: templ = "prefabs/RoomChatItem"; break;
        // Other categories, Role among them, are not placed from a catalogue cell.
        default: return;
    }
    engine::GameObject* layer = panel->Content.get();
    // A missing loader, layer, template or component all lead to null here and to the one error
    // below.
    auto tpl = Loader() && layer ? Loader()->LoadPrefab(templ) : nullptr;
    engine::GameObject* go = tpl ? tpl->Instantiate(layer) : nullptr;
    RoomMoveItem* element = go ? go->GetComponent<RoomMoveItem>() : nullptr;
    if (!element) {
        engine::Log::Error(std::string("RoomItemMgr: cannot place item ") + std::to_string(id) + " from " + templ);
        return;
    }
    element->moveType = cell->m_table.categoryId;
    element->SaveDataID = id;
    // The loader is not tested again, since an element can exist only if it delivered the
    // template. The picture is looked up by the item id as text.
    element->SetSprite(Loader()->GetABAsset<engine::Sprite>(std::to_string(id)));
    if (element->moveType == RoomMoveType::Word) {
        element->ColorString(RandomWordColour());
        data.CurrentColorMoveItem = element;
    }
    element->SetOffset();
    SelectNewItem(element);
}

void RoomItemMgr::SelectNewItem(RoomMoveItem* element) {
    if (!element) return;
    RoomData& data = RoomData::Instance();
    // Only a different element loses its frame, so selecting the current one again does not switch
    // its frame off and on.
    if (RoomMoveItem* current = data.CurrentMoveItem.get(); current && current != element) current->DisAssist();
    data.CurrentMoveItem = element;
    // The element's own press handling: frame laid out and shown, a word becomes the colour target.
    element->ShowAssist();
    // Elements that are not words leave the colour target alone, so the colour editor keeps the
    // last word.
    if (element->moveType == RoomMoveType::Word) data.CurrentColorMoveItem = element;
    Zelt::EventCenter::Broadcast(EventType::OnRoomChange);
}
