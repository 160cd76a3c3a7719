// The saved-scene builders of the game's LocalDataManager (declared in state/records), beside the element
// they build.
#include <stdexcept>

#include "engine/assets/Sprite.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "framework/loader/LoaderManager.h"
#include "hub/RoomMoveItem.h"
#include "state/records/LocalDataManager.h"

// Replaces what parent held, since the old children are cleared first, and then builds in list
// order. CreateRoomItem catches std::exception itself, so an item that fails that way doesn't stop
// the ones after it.
void LocalDataManager::CreateRoomInstance(const LocalRoomData& data, engine::GameObject* parent) {
    ClearChildren(parent);
    for (const auto& item : data.localRoomDataItems) CreateRoomItem(item, parent);
}

RoomMoveItem* LocalDataManager::CreateRoomItem(const LocalRoomDataItem& item, engine::GameObject* parent) {
    const char* path = nullptr;
    switch (item.type) {
        case RoomMoveType::Decorate:
        case RoomMoveType::Word: path = "prefabs/RoomMoveItem"; break;
        case RoomMoveType::Chat: path = "prefabs/RoomChatItem"; break;
        // Other types return null before anything is loaded or logged.
        default: return nullptr;
    }
    RoomMoveItem* element = nullptr;
    try {
        Zelt::ILoader* loader = Zelt::LoaderManager::Instance().loader.get();
        auto tpl = loader ? loader->LoadPrefab(path) : nullptr;
        // A missing loader and a missing template end here alike, so the loader can be used
        // unchecked below.
        if (!tpl) throw std::runtime_error(std::string("no template ") + path);
        engine::GameObject* go = tpl->Instantiate(parent);
        element = go ? go->GetComponent<RoomMoveItem>() : nullptr;
        if (!element) throw std::runtime_error(std::string(path) + " has no RoomMoveItem");
        std::string id = std::to_string(item.ID);
        // The picture's name is the ID in decimal: ID 305 asks for "305".
        element->SetSprite(loader->GetABAsset<engine::Sprite>(id));
        element->transform()->SetAnchoredPosition({item.posX, item.posY});
        element->transform()->SetLocalScale({item.scale, item.scale, 0});
        if (item.type == RoomMoveType::Chat) element->SetText(item.Text.value_or(""));
        if (item.isTurn) {
            element->Turn();
            element->isTurn = true;
            // A rebuilt flip is the saved state, not a change made in the studio.
            element->IsOperation = false;
        }
        element->moveType = item.type;
        element->SaveDataID = item.ID;
        // Decorate and Word share a prefab, so the type decides here whether a colour applies;
        // without a stored one the string is empty.
        if (item.type == RoomMoveType::Word) element->ColorString(item.ColorString.value_or(""));
        element->RotateValue(item.RotateValue);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("CreateRoomItem: ") + e.what());
    }
    // Null if the failure came before the component was found; after a later exception it is the
    // element with the steps done so far.
    return element;
}
