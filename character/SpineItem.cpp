#include "character/SpineItem.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/assets/Material.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/time/Routine.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/loader/LoaderManager.h"
#include "state/ConstClass.h"
#include "state/MakerCommonData.h"
#include "character/HtmlColor.h"
#include "character/SpineManager.h"

const std::array<const char*, 21>& SpineItem::BodySlotNames() {
    static const std::array<const char*, 21> names = {
        "armR_up", "armR_down", "handR", "legR_up", "legR_down", "legL_up", "legL_down",
        "body", "neck", "armL_up", "head", "armL_down", "handL", "handshape1",
        "handshape2", "handshape3", "handshape4", "handshape5", "handshape6", "handshape7", "handshape8"};
    return names;
}

SpineItem::SpineItem(const std::string& group, engine::GameObject* parent, bool playIdle)
    : SpineItem(group, parent, playIdle, false) {}

SpineItem::SpineItem(const std::string& group, engine::GameObject* parent, bool playIdle, bool withFollower) {
    Zelt::ILoader* loader = Zelt::LoaderManager::Instance().loader.get();
    if (loader) {
        skeletonDataAsset = loader->GetGroupAssetsFromAB<engine::SkeletonData>(group, ConstClass::DefaultSpineName);
        material = loader->GetGroupAssetsFromAB<engine::Material>(group, ConstClass::DefaultSpineMatName);
    }
    if (!skeletonDataAsset) {
        engine::Log::Error("SpineItem: no skeleton data for the group \"" + group + "\"" +
                           (loader ? "" : " (no loader installed)"));
        return;
    }
    if (material) material->name = std::string(engine::SkeletonGraphic::kShaderName);
    engine::SkeletonGraphic* graphic =
        engine::SkeletonGraphic::NewSkeletonGraphicGameObject(skeletonDataAsset, parent, material);
    if (!graphic) return;
    _SkeletonGraphic = graphic;
    _Skeleton.graphic_ = graphic;
    if (playIdle) graphic->animationState()->SetAnimation(0, "Idle", true);
    graphic->allowMultipleCanvasRenderers = true;
    if (withFollower) {
        engine::GameObject* spawn = engine::GameObject::Create("Spawn", graphic->gameObject());
        auto* follower = spawn->AddComponent<engine::BoneFollower>();
        follower->skeletonGraphic = graphic;
        spawn->transform()->SetLocalScale({1, 1, 1});
        spawn->transform()->SetLocalPosition({0, 0, 0});
        follower->SetBone("role");
        _boneFollowerGraphic = follower;
    }
}

// --- Slots ------------------------------------------------------------------------------------------------

engine::Slot* SpineItem::GetSlotCached(const std::string& name) {
    engine::Skeleton* skeleton = _Skeleton.get();
    if (!skeleton) return nullptr;
    auto it = slotCache.find(name);
    if (it == slotCache.end()) it = slotCache.emplace(name, skeleton->FindSlotIndex(name)).first;
    int index = it->second;
    const auto& slots = skeleton->slots();
    // The graphic could have been re-initialised with other data: trust the index only where it still fits.
    if (index < 0 || std::size_t(index) >= slots.size() || slots[std::size_t(index)]->name() != name)
        return skeleton->FindSlot(name);
    return slots[std::size_t(index)].get();
}

const std::vector<engine::Slot*>& SpineItem::BodySlots() {
    engine::Skeleton* skeleton = _Skeleton.get();
    if (bodySlotIndex_.empty() && skeleton)
        for (const char* name : BodySlotNames()) bodySlotIndex_.push_back(skeleton->FindSlotIndex(name));
    bodySlots_.clear();
    for (std::size_t k = 0; k < bodySlotIndex_.size(); ++k) bodySlots_.push_back(GetSlotCached(BodySlotNames()[k]));
    return bodySlots_;
}

// --- Colours ----------------------------------------------------------------------------------------------

void SpineItem::BodyColorID(const std::string& text) {
    bodyColorID_ = text;
    if (text.empty()) return;  // no colour (a record without one): the slots keep theirs, nothing to report
    engine::Color c;
    if (!ParseHtmlColor(text, c)) {
        engine::Log::Warning("SpineItem: the body colour \"" + text + "\" does not parse; the colour is kept");
        return;
    }
    parsedColor = c;
    for (engine::Slot* slot : BodySlots())
        if (slot) slot->color = parsedColor;
}

void SpineItem::HairColorID(const std::string& text) {
    hairColorID_ = text;
    if (text.empty()) return;  // no colour, as for the body
    engine::Color c;
    if (!ParseHtmlColor(text, c)) {
        engine::Log::Warning("SpineItem: the hair colour \"" + text + "\" does not parse; the colour is kept");
        return;
    }
    parsedColor = c;
    for (const char* name : {"bangs", "hair"})
        if (engine::Slot* slot = GetSlotCached(name)) slot->color = parsedColor;
}

// --- Wearing ----------------------------------------------------------------------------------------------

std::shared_ptr<const engine::SkeletonData> SpineItem::ItemData(const std::string& id) {
    auto& dict = SpineManager::Instance().skeletonDict;
    auto it = dict.find(id);
    if (it != dict.end()) return it->second;
    Zelt::ILoader* loader = Zelt::LoaderManager::Instance().loader.get();
    if (!loader) return nullptr;  // nothing was asked, so nothing is cached as missing
    // Kept also when nothing loaded, so a missing item is asked for once per run.
    auto data = loader->GetGroupAssetsFromAB<engine::SkeletonData>(id, ConstClass::DefaultSpineName);
    dict.emplace(id, data);
    return data;
}

void SpineItem::WearOn(const std::string& id) {
    auto data = ItemData(id);
    if (!data) {
        auto* launcher = Zelt::GameLanuch::_instance.get();
        if (launcher && launcher->isDebug) engine::Log::Error("spine not find:" + id);
        return;
    }
    const auto& lists = MakerCommonData::Instance().SpineJsonDataDict;
    auto list = lists.find(id);
    if (list == lists.end()) return;

    auto* launcher = Zelt::GameLanuch::_instance.get();
    const engine::Skin* skin = data->defaultSkin();
    for (const auto& pair : list->second.attachList) {
        engine::Slot* slot = GetSlotCached(pair.soltname);
        if (!slot) continue;  // the character has no such slot
        int index = data->FindSlotIndex(pair.soltname);
        // None when the item's skin lacks it: the slot is emptied.
        slot->SetAttachment(skin && index >= 0 ? skin->GetAttachment(index, pair.attachname) : nullptr);
        // The clash rules apply one frame later, on the launcher, so they outlive whichever panel wore this.
        if (launcher && launcher->gameObject()->activeInHierarchy()) {
            launcher->StartRoutine(ResolveClashNextFrame(pair.soltname));
        } else {
            engine::After(0, [owner = Owner(), slotName = pair.soltname] {
                if (SpineItem* item = owner.get()) item->ApplyClash(slotName);
            });
        }
    }
    int number = 0;
    auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), number);
    if (ec != std::errc() || end != id.data() + id.size()) {
        engine::Log::Error("SpineItem: the worn id \"" + id + "\" is not a number; it is not recorded");
        return;
    }
    SaveData.emplace(number, true);
}

engine::Routine SpineItem::ResolveClashNextFrame(std::string slotName) {
    return ClashRoutine(Owner(), std::move(slotName));
}

// Parameters by value: the routine outlives the call that started it.
engine::Routine SpineItem::ClashRoutine(ClashOwner owner, std::string slotName) {
    co_await engine::NextFrame{};
    if (SpineItem* item = owner.get()) item->ApplyClash(slotName);
}

void SpineItem::ApplyClash(const std::string& slotName) {
    if (!_Skeleton) return;  // the graphic is gone
    const auto& table = MakerCommonData::Instance().ClashTable;
    auto row = table.find(slotName);
    if (row == table.end()) return;
    const ClashObject& clash = row->second;
    // The item that covers is gone when it was taken off before the routine ran: it covers nothing.
    engine::Slot* covering = GetSlotCached(slotName);
    if (!covering || !covering->attachment()) return;
    if (clash.equipped != "null") {
        engine::Slot* equipped = GetSlotCached(clash.equipped);
        if (!equipped || !equipped->attachment()) return;
    }
    for (const std::string& covered : clash.unload) {
        engine::Slot* slot = GetSlotCached(covered);
        if (!slot) continue;
        // Remember only what is there: a second routine for the same slot (an item worn twice in one frame)
        // finds it already emptied and must not forget what the first one put away.
        if (slot->attachment()) hiddenAttachments[covered] = slot->attachment();
        slot->SetAttachment(nullptr);
    }
}

void SpineItem::TakeOff(const std::string& id) {
    auto data = ItemData(id);
    if (!data) return;
    // The slots the item's default skin names, in its export's order.
    if (const engine::Skin* skin = data->defaultSkin()) {
        for (int index : skin->slotIndices()) {
            const std::string& slotName = data->slots()[std::size_t(index)].name;
            if (engine::Slot* slot = GetSlotCached(slotName)) slot->SetAttachment(nullptr);
            // What the clash rules put away from this item's own slots belonged to it: it goes with it, so a
            // later coat cannot bring back the sleeves of a dress no longer worn.
            hiddenAttachments.erase(slotName);
            if (slotName == "coat_body") RestoreSleeves();
        }
    }
    int number = 0;
    auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), number);
    if (ec == std::errc() && end == id.data() + id.size()) SaveData.erase(number);
}

void SpineItem::RestoreSleeves() {
    auto holds = [this](const char* name) {
        engine::Slot* s = GetSlotCached(name);
        return s && s->attachment();
    };
    auto restore = [this](auto& names) {
        for (const char* name : names) {
            auto it = hiddenAttachments.find(name);
            if (it == hiddenAttachments.end()) continue;
            if (engine::Slot* slot = GetSlotCached(name)) slot->SetAttachment(it->second);
        }
    };
    if (holds("dress_body")) restore(dressSleeveSlots);
    else if (holds("lsts_body")) restore(lsts_body);
    else if (holds("ssts")) restore(ssts);
}

void SpineItem::ClearAllSlot() {
    engine::Skeleton* skeleton = _Skeleton.get();
    if (!skeleton || !skeletonDataAsset) return;
    const auto& body = BodySlots();
    // The character's own export lists its slots; the parsed data holds the same list in the same order.
    for (const auto& slotData : skeletonDataAsset->slots()) {
        bool isBody = false;
        for (engine::Slot* b : body)
            if (b && b->name() == slotData.name) isBody = true;
        if (isBody) continue;
        if (engine::Slot* slot = GetSlotCached(slotData.name)) slot->SetAttachment(nullptr);
    }
}
