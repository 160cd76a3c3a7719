/*
 * Builds and runs the wardrobe screen around the shared DressData registry. OnInit loads the
 * templates and adds the listeners; Inited needs those templates to make a tab and a list per
 * category, fill the lists with buttons and create the dressing role, which OnShow then dresses
 * with defaults or a saved record. A tab tap switches the open category and broadcasts it, and the
 * panel sets its reset and colour controls in answer. Change events reveal the save button, and
 * its visibility decides whether closing asks first. Destroy resets the registry and undoes the
 * listeners and the ad gate.
 */
#include "character/dress/DressPanel.h"

#include <algorithm>
#include <any>
#include <map>
#include <vector>

#include "character/DressData.h"
#include "character/SpineItem.h"
#include "character/SpineManager.h"
#include "character/dress/ColorPickers.h"
#include "character/dress/DressCirclePanel.h"
#include "character/dress/DressItem.h"
#include "character/dress/DressItemMgr.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Routine.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/media/Animator.h"
#include "engine/media/ParticleSystem.h"
#include "engine/storage/SaveFile.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiProps.h"
#include "framework/ads/ADS_Mediation.h"
#include "framework/ads/AdsInsert.h"
#include "framework/ads/Analytics.h"
#include "framework/events/EventCenter.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/loader/LoaderManager.h"
#include "framework/panels/GuideHandOver.h"
#include "framework/panels/PanelController.h"
#include "framework/panels/PanelTypes.h"
#include "framework/panels/TemplateLookup.h"
#include "framework/storage/Helper.h"
#include "framework/storage/LocalDataManager.h"
#include "framework/storage/VessaData.h"
#include "framework/tables/CommonData.h"
#include "framework/tools/Tools.h"
#include "framework/windows/AskPanel.h"
#include "state/ConstClass.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"
#include "character/SpineManager.h"
#include "state/Registries.h"
#include "state/records/SavedRecords.h"

namespace {

engine::GameObject* Child(engine::GameObject* root, const std::string& path) {
    return Zelt::TemplateChild("DressPanel", root, path);
}

template <class T>
T* ComponentAt(engine::GameObject* root, const std::string& path) {
    engine::GameObject* g = Child(root, path);
    return g ? g->GetComponent<T>() : nullptr;
}

void SetShown(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

// Takes the colour as the role stores it, without the leading sign: "FF8800" is parsed as
// "#FF8800".
engine::Color ParseColour(const std::string& hex) {
    engine::Color c = engine::Color::white();
    engine::ParseHexColor("#" + hex, c);
    return c;
}

// Returns 0 when nothing is worn in the sub-slot, so callers treat 0 as "no item" and not as an
// id.
int WornId(BigEquipType cat, int subSlot) {
    auto b = DressData::Instance().Worn(cat, subSlot);
    return b ? b->id() : 0;
}

SpineItem* DressRole() { return SpineManager::Instance().DressRole.get(); }

// Without an installed hook the tutorial counts as not finished, which also holds back the
// interstitial on closing.
bool TutorialFinished() {
    auto& hook = Zelt::GuideHandOver::Current().isFinished;
    return hook && hook();
}

// The listeners of OnInit, in their order; the same list removes them in Destroy.
template <class Panel, class Fn>
void EachListener(Panel* p, Fn&& fn) {
    // Each pass over this list makes its bindings anew, so removal depends on a second binding of
    // the same panel and method matching the one that was added. A listener added elsewhere would
    // not be removed by Destroy.
    fn(EventType::OnDressTypeSelect, Zelt::Bind(p, &Panel::OnDressTypeSelect));
    fn(EventType::OnDressTouchNewItem, Zelt::Bind(p, &Panel::OnDressTouchNewItem));
    fn(EventType::OnDressChange, Zelt::Bind(p, &Panel::OnDressChanged));
    fn(EventType::StartRoleSelectAnim, Zelt::Bind(p, &Panel::OnStartRoleSelectAnim));
    fn(EventType::StopRoleSelectAnim, Zelt::Bind(p, &Panel::OnStopRoleSelectAnim));
    fn(EventType::PopColorPanel, Zelt::Bind(p, &Panel::OnPopColorPanel));
    fn(EventType::SaveTipFx, Zelt::Bind(p, &Panel::OnSaveTipFx));
    fn(EventType::PlayDressFx, Zelt::Bind(p, &Panel::OnPlayDressFx));
    fn(EventType::GuideHideDressCloseBtn, Zelt::Bind(p, &Panel::OnGuideHideCloseBtn));
}

}  // namespace

// --- DressSelectItem ---

DressSelectItem::DressSelectItem(engine::GameObject* t, BigEquipType cat) : bigEquipType(cat) {
    // Every child is optional: a null template or a missing child leaves a null handle, and the
    // methods below test their handles before use.
    root = t;
    selectMark = t ? t->Find("Select") : nullptr;
    newDot = t ? t->Find("new") : nullptr;
    ItemBtn = t ? t->GetComponent<engine::Button>() : nullptr;
    bgImage = t ? t->GetComponent<engine::Image>() : nullptr;
    auto imageAt = [t](const char* path) -> engine::Image* {
        engine::GameObject* g = t ? t->Find(path) : nullptr;
        return g ? g->GetComponent<engine::Image>() : nullptr;
    };
    IdleImage = imageAt("animNoSelect/idle");
    JumpImage = imageAt("animNoSelect/jump");
    if (engine::Image* icon = imageAt("show")) {
        auto& paths = MakerCommonData::Instance().DressPath;
        auto it = paths.find(int(cat));
        auto& loader = Zelt::LoaderManager::Instance().loader;
        if (it != paths.end() && loader)
            if (auto sprite = loader->GetGroupAssetsFromAB<engine::Sprite>("DressSelectIcon", it->second.picName))
                icon->SetSprite(std::move(sprite));
        // The motion tab shows its own animated children in place of the category icon, so the
        // icon is hidden there and animNoSelect is shown instead. All tabs start unselected.
        icon->gameObject()->SetActive(cat != BigEquipType::Anim);
    }
    animNoSelect = t ? t->Find("animNoSelect") : nullptr;
    animSelected = t ? t->Find("animSelected") : nullptr;
    SetShown(animNoSelect.get(), cat == BigEquipType::Anim);
    SetShown(animSelected.get(), false);
    SetShown(selectMark.get(), false);
    RushNewImg();
}

void DressSelectItem::OnClick() {
    auto& data = DressData::Instance();
    const BigEquipType cat = bigEquipType;
    if (cat != BigEquipType::Anim) {
        // This takes the first entry of DressHorizontal instead of looking up Anim, so it puts the
        // motion tab back to its unselected look only as long as that tab comes first in the
        // container.
        if (!data.DressHorizontal.empty())
            if (auto& first = data.DressHorizontal.begin()->second) first->SetSelectGo(true);
    } else {
        SetSelectGo(false);
        // The stored key keeps StartRoleTagAnimIfFirst from starting the hint again at later
        // openings, and the broadcast ends the one now running. Both come before the check for the
        // open tab, so they happen even when the motion tab is already open.
        engine::SaveFile::Default().SetBool(ConstClass::IsPlayedRoleTagAnim, true);
        Zelt::EventCenter::Broadcast(EventType::StopRoleSelectAnim);
    }
    // A tap on the open tab ends here: nothing is switched, no ad is offered and OnDressTypeSelect
    // is not broadcast.
    if (cat == data.currentOpenGroup) return;
    // The old list and tab are looked up through currentOpenGroup, so they must be hidden before
    // it is overwritten below. The broadcast comes last, when its listeners can already read the
    // new category.
    auto list = data.DressVerticalGroup.find(data.currentOpenGroup);
    if (list != data.DressVerticalGroup.end() && list->second) Zelt::Helper::SetActive(list->second->canvasGroup.get(), false);
    auto tab = data.DressHorizontal.find(data.currentOpenGroup);
    if (tab != data.DressHorizontal.end() && tab->second) tab->second->SetBGActive(false);
    data.currentOpenGroup = cat;
    list = data.DressVerticalGroup.find(cat);
    if (list != data.DressVerticalGroup.end() && list->second) Zelt::Helper::SetActive(list->second->canvasGroup.get(), true);
    SetBGActive(true);
    GameData::Instance().SetSaveTipFxCount(cat);
    AdsInsert::Instance()._InsertLocation = InsertLocation::DressPanel;
    AdsInsert::Instance().DressOrDiyPlayIntervlInsert(nullptr, Zelt::AdName(InsertScene::DressPanelInsert));
    Zelt::EventCenter::Broadcast(EventType::OnDressTypeSelect, cat);
}

void DressSelectItem::RushNewImg() {
    auto& counts = GameData::Instance().newGetDressBigType;
    // The category's number is the index into the counters. The list grows on demand in
    // OnDressTouchNewItem, so a category beyond its end simply has nothing new and shows no dot.
    std::size_t i = std::size_t(bigEquipType);
    SetShown(newDot.get(), i < counts.size() && counts[i] > 0);
}

// True means the unselected look: animNoSelect is shown and animSelected hidden. The tap on the
// motion tab therefore passes false.
void DressSelectItem::SetSelectGo(bool on) {
    SetShown(animNoSelect.get(), on);
    SetShown(animSelected.get(), !on);
}

void DressSelectItem::SetBGActive(bool on) {
    // A garment tab swaps its background image for the select mark. The motion tab only has its
    // background made transparent when opened, and closing it changes nothing here.
    if (bigEquipType != BigEquipType::Anim) {
        if (engine::Image* bg = bgImage.get()) bg->SetEnabled(!on);
        SetShown(selectMark.get(), on);
    } else if (on) {
        if (engine::Image* bg = bgImage.get()) bg->SetColor({1, 1, 1, 0});
    }
}

// --- DressVerticalGroupItem ---

// The panel registers the list under its category once it holds it.
DressVerticalGroupItem::DressVerticalGroupItem(engine::GameObject* t, BigEquipType) {
    canvasGroup = t ? t->GetComponent<engine::CanvasGroup>() : nullptr;
    CreateTransform = t ? t->Find("Viewport/Content") : nullptr;
}

void DressVerticalGroupItem::SetCanvasActive(bool on) { Zelt::Helper::SetActive(canvasGroup.get(), on); }

// --- DressPanel: build ---

DressPanel::DressPanel()
    : roleData(std::make_shared<LocalRoleData>()),
      testAnimNames{"Idle", "action1", "action2", "action3", "action4", "action5", "action6", "other/blink",
                    "other/wings"} {}

void DressPanel::OnInit() {
    PanelBase::OnInit();
    isLoading = true;
    path = "Panel/DressPanel";
    // Without a loader the templates stay null. Inited then builds tab and list objects over null
    // views and creates no item buttons.
    if (auto& loader = Zelt::LoaderManager::Instance().loader) {
        verticalGroupTemplate = loader->LoadPrefab("Prefabs/DressVerticalGroupItem");
        selectItemTemplate = loader->LoadPrefab("prefabs/DressSelectItem");
        dressItemTemplate = loader->LoadPrefab("prefabs/DressItem");
    }
    EachListener(this, [](auto key, auto action) { Zelt::EventCenter::AddListener(key, action); });
    GameData::Instance().InitDressShowNewData();
}

void DressPanel::Inited() {
    PanelBase::Inited();
    engine::GameObject* r = panelObject();
    itemGroup = Child(r, "UI/List/ItemGroup");
    tabContent = Child(r, "UI/List/Scroll View/Viewport/Content");
    player = Child(r, "Player");
    resetButton = Child(r, "UI/List/Hor/Reset");
    Color = Child(r, "UI/List/Hor/Color");
    saveButton = Child(r, "UI/Save");
    if (engine::GameObject* list = Child(r, "UI/List")) listRect = list->transform();
    flexImage = ComponentAt<engine::Image>(r, "UI/List/Flex");
    flexImage2 = ComponentAt<engine::Image>(r, "UI/List/Flex/Flex2");
    dressFx = ComponentAt<engine::ParticleSystem>(r, "dressFx");
    closeButton = ComponentAt<engine::Button>(r, "UI/Close");
    saveAnimator = saveButton ? saveButton->GetComponent<engine::Animator>() : nullptr;

    SetShown(Child(r, "UI/List/Flex"), false);
    auto bind = [&](const char* at, void (DressPanel::*fn)()) {
        if (auto* b = ComponentAt<engine::Button>(r, at)) b->onClick.AddListener(engine::Action<>(this, fn));
    };
    bind("UI/List/Flex", &DressPanel::ToggleListFold);
    bind("UI/List/Hor/Reset", &DressPanel::OnClickReset);
    bind("UI/List/Hor/Color", &DressPanel::OnClickColor);
    bind("UI/List/SetButton", &DressPanel::OnClickSet);
    // Save returns a bool, which does not fit the void methods that bind takes, so it gets a
    // lambda. The Ref in it turns a tap into nothing once the panel is gone.
    if (auto* b = ComponentAt<engine::Button>(r, "UI/Save")) {
        engine::Ref<DressPanel> self = this;
        b->onClick.AddListener([self] { if (DressPanel* p = self.get()) p->Save(); });
    }
    bind("UI/Close", &DressPanel::OnClickClose);
    bind("UI/TestAnim", &DressPanel::OnClickTestAnim);
    // The save button's animation stands still until the SaveTipFx event sets the speed to 1.
    if (engine::Animator* a = saveAnimator.get()) a->speed = 0;
    if (auto* label = ComponentAt<engine::Text>(r, "UI/ColorPanel/Text"))
        label->SetText(Zelt::Tools::GetLanguage(kColorTextId));
    {
        engine::Ref<DressPanel> self = this;
        askSaveCallback = [self](bool yes) { if (DressPanel* p = self.get()) p->OnAskSaveAnswer(yes); };
    }

    auto& common = MakerCommonData::Instance();
    auto& data = DressData::Instance();
    // The tab and list objects are owned by the panel's tree; the registry's handles only point at them.
    for (int k = 0; k < int(common.DressPath.size()); ++k) {
        auto row = common.DressPath.find(k);
        if (row == common.DressPath.end()) continue;
        const BigEquipType cat = BigEquipType(row->second.ID);
        engine::GameObject* list =
            verticalGroupTemplate ? engine::Instantiate(*verticalGroupTemplate, itemGroup.get()) : nullptr;
        auto group = std::make_shared<DressVerticalGroupItem>(list, cat);
        data.DressVerticalGroup[cat] = group;
        engine::GameObject* tab =
            selectItemTemplate ? engine::Instantiate(*selectItemTemplate, tabContent.get()) : nullptr;
        auto tabItem = std::make_shared<DressSelectItem>(tab, cat);
        data.DressHorizontal[cat] = tabItem;
        if (auto* b = tabItem->ItemBtn.get()) {
            // The listener must not keep the tab alive by itself. When the tab's last owner lets
            // go, the lock fails and a late tap does nothing.
            std::weak_ptr<DressSelectItem> weak = tabItem;
            b->onClick.AddListener([weak] { if (auto t = weak.lock()) t->OnClick(); });
        }
        // Starts true for the motion category only. The item loop below also sets it for each
        // garment category that has at least one row with hasAnim.
        data.DressSelectItemWithAnim[cat] = cat == BigEquipType::Anim;
        if (cat == BigEquipType::Anim && group->CreateTransform) {
            if (auto* grid = group->CreateTransform->GetComponentInChildren<engine::GridLayoutGroup>(true)) {
                grid->SetCellSize({float(ConstClass::RoleAnimCellSize), float(ConstClass::RoleAnimCellSize)});
                grid->SetSpacing({float(ConstClass::RoleAnimSpaceX), float(ConstClass::RoleAnimSpaceY)});
            }
        }
    }
    if (auto it = data.DressHorizontal.find(BigEquipType::Anim); it != data.DressHorizontal.end()) animTab = it->second;

    // These are addresses of rows in the shared table, and the buttons keep them, so that table
    // must not be rebuilt or moved while the wardrobe exists.
    std::vector<RoleAnimationTable*> motions;
    for (auto& [id, row] : common.RoleAnimationTable) motions.push_back(&row);
    int j = 0, i = 0;
    for (auto& [id, row] : common.DressTableData) {
        RoleAnimationTable* motion = nullptr;
        if (row.BigEquipTypeID == BigEquipType::Anim && !motions.empty()) {
            // Motion rows are paired with motions by position, not by id. With 5 motions, the
            // first Anim row gets motion 0 and the fifth motion 4; a sixth or seventh row is
            // clamped to motion 4 as well.
            motion = motions[std::size_t(std::clamp(i, 0, int(motions.size()) - 1))];
            ++i;
        }
        auto group = data.DressVerticalGroup.find(row.BigEquipTypeID);
        engine::GameObject* parent = group != data.DressVerticalGroup.end() && group->second
                                         ? group->second->CreateTransform.get()
                                         : nullptr;
        if (row.hasAnim && !data.DressSelectItemWithAnim[row.BigEquipTypeID])
            data.DressSelectItemWithAnim[row.BigEquipTypeID] = true;
        engine::GameObject* cell = dressItemTemplate && parent ? engine::Instantiate(*dressItemTemplate, parent) : nullptr;
        // The position still advances for a row that gets no button, so the index handed to the
        // others remains their place in the garment table. If row 2 has no cell, the next button
        // still gets index 3.
        if (!cell) {
            ++j;
            continue;
        }
        data.DressAllGridItem[row.ID] = DressItem::Create(cell, row, motion, j);
        ++j;
    }
    // Moves the locked motions behind the unlocked ones. Walking the list in order and sending
    // each locked one to the end keeps their order among themselves: A, b, C, d with b and d
    // locked becomes A, C, b, d.
    for (auto& b : data.DressAllAnimItemList)
        if (b && b->Trans && b->RoleAnimData && !b->RoleAnimData->isUnlock) b->Trans->SetAsLastSibling();
    // Stored unlocks can be applied only now that the buttons exist; ids without a button are
    // skipped. The won items follow, so an id found in both lists ends with the Gacha state.
    for (int owned : GameData::Instance().GetDressItem()) {
        auto it = data.DressAllGridItem.find(owned);
        if (it != data.DressAllGridItem.end() && it->second) it->second->SetState(unlockType::unLock);
    }
    for (int won : Zelt::VessaData::Instance().GetIntList(ConstClass::DressColorItem)) {
        if (!common.DressTableData.count(won)) continue;
        auto it = data.DressAllGridItem.find(won);
        if (it != data.DressAllGridItem.end() && it->second) it->second->SetState(unlockType::Gacha);
    }

    // The role has to exist before OnShow, since the defaults, the saved garments and the colours
    // are all put on it there.
    SpineManager::Instance().DressRole = std::make_shared<SpineItem>(ConstClass::DefaultRole, player.get(), true, true);
    if (SpineItem* role = DressRole()) {
        // The role stands on the stage's floor, a little above its lower edge.
        if (role->_SkeletonGraphic && player)
            role->_SkeletonGraphic->rectTransform()->SetAnchoredPosition(
                {0, -player->transform()->rect().height * 0.5f + kFloorMargin});
        // The effect becomes a child of the role's "Spawn" object at zero offset, so it plays
        // where that object is. If either is missing, the effect stays where the panel placed it.
        engine::ParticleSystem* fx = dressFx.get();
        engine::GameObject* spawn = role->_SkeletonGraphic ? role->_SkeletonGraphic->gameObject()->Find("Spawn") : nullptr;
        if (fx && spawn) {
            fx->gameObject()->SetParent(spawn, false);
            fx->transform()->SetLocalPosition({0, 0, 0});
        }
    }
    if (auto it = data.DressVerticalGroup.find(data.currentOpenGroup); it != data.DressVerticalGroup.end() && it->second)
        Zelt::Helper::SetActive(it->second->canvasGroup.get(), true);
    GameData::Instance().InitSaveTipFx();
    // Paired with DetachDressOrDiyGate in Destroy.
    AdsInsert::Instance().AttachDressOrDiyGate();
}

void DressPanel::OnDressTypeSelect(BigEquipType cat) {
    // The colour button opens the colour editor on what this tab colours: the skin on the body tab, the
    // hair on a hair tab while some hair is worn (with none there is nothing to see the colour on).
    SetShown(Color.get(), false);
    // On any tab but the hair tabs the colour strip is closed. The body tab has the colour button
    // and no reset, in line with ClearByType, which ignores the body; the other tabs have reset
    // and no colour button.
    if (cat != BigEquipType::FrontHair && cat != BigEquipType::BackHair) {
        if (IHairColorStrip* strip = IHairColorStrip::Current()) strip->DisActive();
        SetShown(resetButton.get(), cat != BigEquipType::Body);
        SetShown(Color.get(), cat == BigEquipType::Body);
        return;
    }
    // Set before the broadcast below, because OnPopColorPanel reads it to choose between the front
    // and the back hair strip. That handler also brings back the colour button hidden above.
    colorHairType = cat;
    SetShown(resetButton.get(), true);
    auto* worn = DressData::Instance().DressThumbItemDict.Find(cat);
    // A category whose items were all taken off can still have an empty map, so both cases count
    // as no hair worn.
    if (!worn || worn->empty()) {
        if (IHairColorStrip* strip = IHairColorStrip::Current()) strip->DisActive();
    } else {
        Zelt::EventCenter::Broadcast(EventType::PopColorPanel);
    }
}

void DressPanel::OnDressTouchNewItem(BigEquipType cat, int change) {
    auto& counts = GameData::Instance().newGetDressBigType;
    std::size_t i = std::size_t(cat);
    // Grows the counters to reach the category: with 6 entries, a change for category 9 makes 10
    // entries, the new ones starting at 0. The change may be negative, and the dot goes out once
    // the count is 0 or less.
    if (i >= counts.size()) counts.resize(i + 1, 0);
    counts[i] += change;
    auto& tabs = DressData::Instance().DressHorizontal;
    if (auto it = tabs.find(cat); it != tabs.end() && it->second) it->second->RushNewImg();
}

void DressPanel::OnPopColorPanel() {
    // Hair is worn on the open hair tab: its colour can be edited.
    SetShown(Color.get(), true);
    SpineItem* role = DressRole();
    IHairColorStrip* strip = IHairColorStrip::Current();
    if (!role || !strip) return;
    engine::Color colour = ParseColour(role->HairColorID());
    if (colorHairType == BigEquipType::BackHair) {
        strip->ShowBackHairPanel(colour, WornId(BigEquipType::BackHair, ConstClass::backHairSmallID));
    } else if (colorHairType == BigEquipType::FrontHair) {
        int id = WornId(BigEquipType::FrontHair, ConstClass::FrontHairSmallID);
        // No front hair is registered in its sub-slot. If the last handled button was a front
        // hair, the category's default id is passed instead; otherwise the strip gets 0. Back hair
        // has no such substitute and passes 0 directly.
        if (id == 0) {
            auto& last = DressItemMgr::Instance().dressItem;
            auto& paths = MakerCommonData::Instance().DressPath;
            auto row = paths.find(int(BigEquipType::FrontHair));
            if (last && last->category() == BigEquipType::FrontHair && row != paths.end()) id = row->second.DeleteID;
        }
        strip->ShowFrontHairPanel(colour, id);
    }
}

void DressPanel::OnClickColor() {
    SpineItem* role = DressRole();
    if (IColorEditor* editor = IColorEditor::Current(); editor && role) {
        // The open tab picks the editor: the body tab edits the skin colour, any other tab the
        // hair colour, together with the ids of the front and back hair worn, each 0 when there is
        // none.
        if (DressData::Instance().currentOpenGroup == BigEquipType::Body) {
            editor->OpenBodyCustom(ParseColour(role->BodyColorID()));
        } else {
            editor->OpenHairCustom(ParseColour(role->HairColorID()),
                                   WornId(BigEquipType::FrontHair, ConstClass::FrontHairSmallID),
                                   WornId(BigEquipType::BackHair, ConstClass::backHairSmallID));
        }
    }
    AdsInsert::Instance()._InsertLocation = InsertLocation::DressPanel;
    AdsInsert::Instance().DressOrDiyPlayIntervlInsert(nullptr, Zelt::AdName(InsertScene::DressPanelInsert));
}

void DressPanel::OnPlayDressFx(BigEquipType cat) {
    SpineItem* role = DressRole();
    engine::BoneFollower* follower = role ? role->_boneFollowerGraphic.get() : nullptr;
    auto& points = MakerCommonData::Instance().DicEffectPoint;
    auto row = points.find(int(cat));
    // A category without a row in DicEffectPoint plays no effect. Otherwise the follower is moved
    // to the row's bone first, so that the restarted particles begin at the new place.
    if (!follower || row == points.end()) return;
    follower->SetBone(row->second.bonePoint);
    follower->Initialize();
    if (engine::ParticleSystem* fx = dressFx.get()) fx->Restart();
}

void DressPanel::OnStartRoleSelectAnim() {
    // Any running hint is stopped first; otherwise two routines would flip the same two images
    // against each other.
    StopRoutine(tagAnim_);
    tagAnim_ = StartRoutine(ShowRoleTagAnim());
}

engine::Routine DressPanel::ShowRoleTagAnim() {
    co_await engine::Seconds(1);
    for (;;) {
        // The tab is read again in each round, and the routine ends by itself when there is none.
        // Otherwise it alternates 0.3 seconds of jump with 0.3 seconds of idle until it is
        // stopped.
        auto tab = animTab;
        if (!tab) co_return;
        auto flip = [&](bool jump) {
            SetShown(tab->JumpImage ? tab->JumpImage->gameObject() : nullptr, jump);
            SetShown(tab->IdleImage ? tab->IdleImage->gameObject() : nullptr, !jump);
        };
        flip(true);
        co_await engine::Seconds(0.3f);
        flip(false);
        co_await engine::Seconds(0.3f);
    }
}

void DressPanel::OnStopRoleSelectAnim() {
    StopRoutine(tagAnim_);
    tagAnim_ = {};
    // The routine may have been stopped in the middle of a jump, so the idle picture is restored
    // by hand.
    if (animTab) {
        SetShown(animTab->IdleImage ? animTab->IdleImage->gameObject() : nullptr, true);
        SetShown(animTab->JumpImage ? animTab->JumpImage->gameObject() : nullptr, false);
    }
}

void DressPanel::ToggleListFold() {
    // The target is chosen from the state before the flip: with flexState false the list moves to
    // x = -370.3 and the flag becomes true, and the next tap brings it back to 390.
    if (engine::RectTransform* rect = listRect.get())
        engine::tween::DOAnchorPosX(rect, flexState ? 390.0f : -370.3f, 0.25f).SetEase(engine::tween::Ease::OutBack);
    flexState = !flexState;
    if (engine::Image* a = flexImage.get()) a->SetEnabled(flexState);
    if (engine::Image* b = flexImage2.get()) b->SetEnabled(!flexState);
}

void DressPanel::OnClickTestAnim() {
    ++index;
    // The divisor must equal the number of names in testAnimNames, which is nine. Index 8 plays
    // "other/wings", 9 wraps to "Idle" and 10 plays "action1", looping on track 1.
    if (SpineItem* role = DressRole(); role && role->_SkeletonGraphic)
        role->_SkeletonGraphic->animationState()->SetAnimation(1, testAnimNames[std::size_t(index % 9)], true);
}

void DressPanel::OnClickReset() { DressItemMgr::Instance().ClearByType(DressData::Instance().currentOpenGroup); }

void DressPanel::OnClickSet() {
    if (Zelt::PanelTypes::Has("SetPanel")) Zelt::PanelController::Instance().OpenByName("SetPanel", {});
    else engine::Log::Warning("DressPanel: the settings window SetPanel is not available");
}

// --- Opening, saving, editing, closing ---

void DressPanel::OnShow(const engine::Args& para) {
    PanelBase::OnShow(para);
    // Create is the fallback when the arguments are empty or the first one is neither a
    // PanelOpenType nor an int.
    openType = PanelOpenType::Create;
    if (!para.empty()) {
        if (auto* t = std::any_cast<PanelOpenType>(&para[0])) openType = *t;
        else if (auto* n = std::any_cast<int>(&para[0])) openType = PanelOpenType(*n);
    }
    auto& data = DressData::Instance();
    if (openType == PanelOpenType::Create) {
        auto& common = MakerCommonData::Instance();
        // Every third opening for a new role allows an interstitial: the counter goes 1, 2, and at
        // 3 it returns to 0 and sets canPlayInsert.
        if (++common.CreateInsertNum > 2) {
            common.CreateInsertNum = 0;
            Zelt::CommonData::Instance().canPlayInsert = true;
        }
        for (auto& [k, row] : common.DressPath) {
            if (row.DeleteID == 0) continue;
            auto it = data.DressAllGridItem.find(row.DeleteID);
            if (it != data.DressAllGridItem.end()) DressItemMgr::Instance().CreateByData(it->second);
        }
        // The number is looked up as a garment id, not as a list position. An id without a button
        // leaves the role in its defaults; a hit goes through the same path as a player's tap.
        int pick = engine::Random::Range(0, 12);
        if (auto it = data.DressAllGridItem.find(pick); it != data.DressAllGridItem.end() && it->second)
            it->second->OnClickItem();
        // Opened after the outfit is on, because the hair tab's handler looks at the worn hair to
        // decide whether to show the colour controls.
        if (auto tab = data.DressHorizontal.find(BigEquipType::FrontHair); tab != data.DressHorizontal.end() && tab->second)
            tab->second->OnClick();
    } else if (openType == PanelOpenType::Edit) {
        std::shared_ptr<LocalRoleData> record;
        if (para.size() > 1) {
            if (auto* r = std::any_cast<std::shared_ptr<LocalRoleData>>(&para[1])) record = *r;
        }
        if (record) StartRoutine(LoadRoleRoutine(record));
        else engine::Log::Error("DressPanel: opened to edit without a role record");
    }
    // The change flag is cleared only at the first showing, after the default outfit was put on.
    // The save button, in contrast, is hidden at every showing.
    if (!shownOnce) {
        shownOnce = true;
        OnDressChange = false;
    }
    SetShown(saveButton.get(), false);
    StartRoleTagAnimIfFirst();
    EntryAdScene::Instance().EntryRewardAdScenario(RewardScene::DressPanelReward);
    EntryAdScene::Instance().EntruInsertAdScenario(InsertScene::DressPanelInsert);
}

engine::Routine DressPanel::LoadRoleRoutine(std::shared_ptr<LocalRoleData> record) {
    // Waits a frame so that OnShow has finished before the saved role is loaded. The record is
    // taken by value, which keeps it alive across the wait.
    co_await engine::NextFrame{};
    // The panel now shares the caller's record, so a successful Save also updates what the caller
    // holds.
    roleData = record;
    editSaveID = record->SaveID;
    auto& data = DressData::Instance();
    // A saved role has two lists. SelectData names the wardrobe buttons and restores their marks
    // and registry entries; RoleDataIDList names what the role itself wears and is put on
    // directly, without the registry. The colours follow, and an absent or empty one leaves the
    // role's current colour.
    std::vector<int> select = record->SelectData();
    for (int id : select) {
        auto it = data.DressAllGridItem.find(id);
        // An id the wardrobe no longer has (the tables changed since the save) is left out.
        if (it != data.DressAllGridItem.end()) DressItemMgr::Instance().CreateByData(it->second);
    }
    std::vector<int> worn = record->RoleDataIDList();
    for (int id : worn) DressItemMgr::Instance().EditByData(id);
    if (SpineItem* role = DressRole()) {
        if (record->HairColor && !record->HairColor->empty()) role->HairColorID(*record->HairColor);
        if (record->BodyColor && !record->BodyColor->empty()) role->BodyColorID(*record->BodyColor);
        role->isSettedHairColor = record->isSettedHairColor;
    }
    if (auto tab = data.DressHorizontal.find(BigEquipType::FrontHair); tab != data.DressHorizontal.end() && tab->second)
        tab->second->OnClick();
}

void DressPanel::StartRoleTagAnimIfFirst() {
    // The presence of the key counts, not its value. It is written when the motion tab is first
    // tapped, so until then the hint starts at each opening.
    if (!engine::SaveFile::Default().HasKey(ConstClass::IsPlayedRoleTagAnim)) {
        StopRoutine(tagAnim_);
        tagAnim_ = StartRoutine(ShowRoleTagAnim());
    }
}

void DressPanel::OnDressChanged() {
    OnDressChange = true;
    SetShown(saveButton.get(), true);
}

void DressPanel::OnSaveTipFx() {
    if (engine::Animator* a = saveAnimator.get()) a->speed = 1;
}

void DressPanel::OnGuideHideCloseBtn() {
    if (engine::Button* b = closeButton.get()) b->gameObject()->SetActive(false);
}

bool DressPanel::Save() {
    TrackSaveRole();
    SpineItem* role = DressRole();
    // The record is built on a copy: a failed write leaves the edited record (and its file) as they were.
    LocalRoleData record = *roleData;
    // The copy still carries the ids of the previous save. Without clearing, garments taken off
    // since then would come back on loading, and repeated saves would pile up duplicates.
    record.RoleDataIDList().clear();
    record.SelectData().clear();
    for (auto& [cat, map] : DressData::Instance().DressThumbItemDict)
        for (auto& [slot, b] : map)
            if (b) record.SelectData().push_back(b->id());
    if (role)
        for (auto& [id, on] : role->SaveData) record.RoleDataIDList().push_back(id);

    GameData& game = GameData::Instance();
    // Only the first save of a new role takes a number. If BodySaveDataNum is 5, the record gets
    // SaveID 5 and the counter moves to 6 after the write; a second save starts from the stored
    // record, keeps 5 and overwrites the same role.
    const bool firstSave = openType == PanelOpenType::Create && !hasSavedOnce;
    if (openType == PanelOpenType::Edit) {
        record.SaveID = editSaveID;
    } else if (firstSave) {
        record.SaveID = game.BodySaveDataNum();
        std::string name = Zelt::Tools::GetLanguage(kRoleNameTextId);
        // Replaces the three characters of the placeholder: with SaveID 5, "Role {0}" becomes
        // "Role 5". A text without the placeholder is used as it stands.
        if (auto at = name.find("{0}"); at != std::string::npos) name.replace(at, 3, std::to_string(record.SaveID));
        record.NickName = name;
        record.Des = Zelt::Tools::GetLanguage(kRoleDesTextId);
    }
    // Without a role the colours copied from the previous record are kept.
    if (role) {
        record.HairColor = role->HairColorID();
        record.BodyColor = role->BodyColorID();
        record.isSettedHairColor = role->isSettedHairColor;
    }
    if (!Zelt::LocalDataManager::Instance().SaveData(record, kSavePrefix)) {
        // Nothing advances on a failed write: the number is not taken, no show-off, no tasks.
        Zelt::Tools::ShowToast(Zelt::Tools::GetLanguage(kSaveFailedTextId));
        return false;
    }
    *roleData = std::move(record);
    if (firstSave) {
        hasSavedOnce = true;
        game.BodySaveDataNum(roleData->SaveID + 1);
        game.isCreateRoleGirdItem = true;
        game.SetNewHomeRole(roleData->SaveID);
    }
    // Hiding the button also marks the outfit as saved, since OnClickClose judges by its
    // visibility. It comes back with the next change event.
    SetShown(saveButton.get(), false);
    if (DressCirclePanel* circle = DressCirclePanel::Instance.get()) circle->CreateItemInit();
    game.SetTaskState(0, true, false, nullptr);
    game.SetTaskState(9, true, false, nullptr);
    Zelt::AnalyticsSDK::Instance().EventTrack("SaveRole");
    if (auto& saved = Zelt::GuideHandOver::Current().roleSaved) saved();
    return true;
}

void DressPanel::TrackSaveRole() {
    std::vector<std::pair<BigEquipType, int>> worn;
    for (auto& [cat, map] : DressData::Instance().DressThumbItemDict)
        for (auto& [slot, b] : map)
            if (b) worn.emplace_back(cat, b->id());
    if (worn.empty()) return;
    std::map<std::string, std::any> props;
    props["count"] = int(worn.size());
    std::vector<std::string> types;
    std::vector<int> faceDress;
    for (auto& [cat, id] : worn) {
        std::string name(Zelt::EnumNames<BigEquipType>::Name(int(cat)));
        // Each category name is listed once and keeps the first id found. FaceDress can have
        // several, so they are gathered and replace the single id after the loop: hair 12 with
        // face items 31 and 34 reports a count of 3 and FaceDress as 31 and 34.
        if (std::find(types.begin(), types.end(), name) == types.end()) {
            types.push_back(name);
            props[name] = id;
        }
        if (name == "FaceDress") faceDress.push_back(id);
    }
    props["type"] = types;
    if (!faceDress.empty()) props["FaceDress"] = faceDress;
    Zelt::AnalyticsSDK::Instance().EventTrack("SaveRole", props);
}

void DressPanel::OnClickClose() {
    // A visible save button means unsaved changes. When it is hidden or missing, there is nothing
    // to ask and the panel closes as if the player had answered no.
    if (!saveButton || !saveButton->activeSelf()) {
        OnAskSaveAnswer(false);
        return;
    }
    Zelt::PanelController::Instance().Open<Zelt::AskPanel>(
        {askSaveCallback, Zelt::Tools::GetLanguage(kAskSaveTextId)});
}

void DressPanel::OnAskSaveAnswer(bool yes) {
    Zelt::PanelController::Instance().Close<Zelt::AskPanel>();
    // Yes saves and leaves the wardrobe open, whether or not the write succeeds. Only the other
    // answer goes on to the ad, the close and the hub.
    if (yes) {
        Save();
        return;
    }
    AdsInsert::Instance()._InsertLocation = InsertLocation::DressPanel;
    // The interstitial is tied to the change flag and not to the save button. Saving does not
    // clear the flag, so closing after a saved change can still play it.
    if (TutorialFinished() && OnDressChange)
        AdsInsert::Instance().PlayDirectInsert(nullptr, Zelt::AdName(InsertScene::DressPanelInsert));
    Close();
    OpenHub();
}

void DressPanel::OpenHub() {
    if (!Zelt::PanelTypes::Has("MakerPanel")) {
        engine::Log::Warning("DressPanel: the home hub MakerPanel is not available");
        return;
    }
    Zelt::PanelController::Instance().OpenByName("MakerPanel", {0});
}

void DressPanel::RemoveListeners() {
    EachListener(this, [](auto key, auto action) {
        if (Zelt::EventCenter::HasKey(key)) Zelt::EventCenter::RemoveListener(key, action);
    });
}

bool DressPanel::RequestLeave(std::function<void()> left) {
    // The callback is stored before the close path runs, because with nothing to save that path
    // closes the panel without asking. If the player is asked and chooses to save, the panel stays
    // open and the callback waits for a later close.
    leave_.Keep(std::move(left));
    OnClickClose();
    return true;
}

void DressPanel::OnClosed() {
    PanelBase::OnClosed();
    // The close button's own path opens the hub right after the close; the asker goes on after that.
    leave_.PanelClosed();
}

void DressPanel::Destroy(Zelt::PanelBase* panel, const std::string& name) {
    PanelBase::Destroy(panel, name);
    // Drops the registry's tabs, lists and buttons, whose views belonged to this panel, so the
    // next wardrobe starts with an empty registry.
    SingleTon<DressData>::Reset();
    RemoveListeners();
    AdsInsert::Instance().DetachDressOrDiyGate();
}
