/*
 * Runs a capsule draw from the tap on the start button to the prize window, beside the prize list
 * and its colour preview. Coins fly, the handle turns, a capsule drops and opens, and then
 * GachaAnimOver is broadcast, which this panel hears itself in ShowReward; only there is the prize
 * stored and the gold charged. The steps are chained by InvokeAfter and tween completions, so
 * closed_, drawing_ and awaitingReveal_ hold back late or repeated ones. prizeID and GameData's
 * isRareDress have to keep describing the picked prize until its window closes.
 */
#include "economy/gacha/GachaPanel.h"

#include <algorithm>

#include "character/SpineItem.h"
#include "economy/RewardPanel.h"
#include "economy/UiFind.h"
#include "economy/gacha/CapsuleSprites.h"
#include "economy/gacha/CollectFx.h"
#include "economy/gacha/GachaItems.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/media/Animator.h"
#include "engine/media/ParticleSystem.h"
#include "engine/time/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ads/ADS_Mediation.h"
#include "framework/ads/AdsInsert.h"
#include "framework/events/EventCenter.h"
#include "framework/feedback/AudioCtr.h"
#include "framework/loader/LoaderManager.h"
#include "framework/panels/GuideHandOver.h"
#include "framework/panels/PanelController.h"
#include "framework/panels/PanelTypes.h"
#include "framework/storage/Helper.h"
#include "framework/storage/VessaData.h"
#include "framework/tables/LanguageManager.h"
#include "framework/tools/Tools.h"
#include "framework/windows/ToastTip.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"
#include "state/Registries.h"
#include "state/TaskData.h"

namespace tw = engine::tween;
using Bus = Zelt::EventCenter;
using engine::Random;
using engine::Vector3;

namespace {

constexpr const char* kOwner = "GachaPanel";
constexpr const char* kBallGroup = gacha::kCapsuleGroup;
constexpr const char* kStarGroup = "alertEff";
constexpr const char* kIconGroup = "DressSelectIcon";
constexpr const char* kReward = "GachaRewardPanel/";
constexpr const char* kGuideRewardKey = "GuideRewardID";

using gacha::CapsuleSprites;
using gacha::kCapsules;

std::shared_ptr<engine::Sprite> LoadGroupSprite(const char* group, const std::string& name) {
    Zelt::ILoader* loader = Zelt::LoaderManager::Instance().loader.get();
    return loader ? loader->GetGroupAssetsFromAB<engine::Sprite>(group, name) : nullptr;
}

int GlobalInt(const char* key) { return ParseGlobalInt(key, MakerCommonData::Instance().GlobalValue(key)); }

std::string GlobalText(const char* key) {
    const std::string* v = MakerCommonData::Instance().GlobalValue(key);
    return v ? *v : std::string();
}

bool TutorialFinished() {
    const Zelt::GuideHandOver& guide = Zelt::GuideHandOver::Current();
    // The hook decides when one is installed. Otherwise the saved flag does, and a missing flag
    // counts as an unfinished tutorial.
    if (guide.isFinished) return guide.isFinished();
    return engine::SaveFile::Default().GetBool("GuideIsFinished", false);
}

void SetAlpha(engine::Image* img, float a) {
    if (!img) return;
    engine::Color c = img->color();
    c.a = a;
    img->SetColor(c);
}

void Show(engine::GameObject* g, bool shown) {
    if (g) g->SetActive(shown);
}

// Every tween bound to an object of the subtree, or to one of its components.
void KillTweensUnder(engine::GameObject* g) {
    if (!g) return;
    tw::Kill(g);
    for (const auto& c : g->components()) tw::Kill(c.get());
    for (engine::GameObject* child : g->children()) KillTweensUnder(child);
}

// The two characters of the machine show a prize on a friendly face: eyes, brows, mouth and back hair of
// the first free wardrobe row of each, worn before the prize (which replaces them where it overlaps).
// `only`: the one category to put back (after a prize of that category was taken off); Anim: all of them.
BigEquipType CategoryOf(const std::string& id);
void WearBaseLook(SpineItem& role, BigEquipType only = BigEquipType::Anim) {
    for (int id : BaseLookIds()) {
        std::string wear = std::to_string(id);
        // Anim stands for "all" here but for "no category" in CategoryOf, so a caller that passes
        // on a looked-up category has to rule out Anim first, as PlayRewardPanel does.
        if (only == BigEquipType::Anim || CategoryOf(wear) == only) role.WearOn(wear);
    }
}

BigEquipType CategoryOf(const std::string& id) {
    auto& dress = MakerCommonData::Instance().DressTableData;
    // std::stoi throws on text that is not a number or does not fit an int. Such an id ends like
    // one without a wardrobe row, as Anim.
    try {
        auto it = dress.find(std::stoi(id));
        if (it != dress.end()) return it->second.BigEquipTypeID;
    } catch (const std::exception&) {
    }
    return BigEquipType::Anim;
}

void RestartFx(engine::ParticleSystem* fx) {
    if (!fx) return;
    fx->Restart();
    fx->Play();
}

}  // namespace

GachaPanel::GachaPanel() = default;
GachaPanel::~GachaPanel() {
    // Destroy, OnDestroy and this destructor can each be the one to unsubscribe. The flag makes
    // whichever comes first do it, and none may be dropped without checking the others, since the
    // bus entries are bound to this object.
    if (listening_) RemoveListeners();
}

engine::GameObject* GachaPanel::Find(const std::string& path) const { return economy::Child(kOwner, panelObject(), path); }

template <class T>
T* GachaPanel::At(const std::string& path) const {
    return economy::ComponentAt<T>(kOwner, panelObject(), path);
}

void GachaPanel::OnInit() {
    PanelBase::OnInit();
    path = "Panel/GachaPanel";
    // The gold offer's answers, which no window is ever given: yes would ask for the gold ad, no would put
    // the list and the machine back.
    adsCallBack = [this](bool yes) {
        if (!yes) {
            SlideDressList(false);
            MoveMachine(false);
        }
        Zelt::PanelController::Instance().Close("AskPanel");
    };
    adsAgainCallBack = adsCallBack;
    // Subscribes before Inited has looked up any part, so the handlers have to cope with empty
    // references.
    AddListeners();
}

void GachaPanel::AddListeners() {
    Bus::AddListener(EventType::OnClickGachaItem, Zelt::Bind(this, &GachaPanel::ShowColorPanel));
    Bus::AddListener(EventType::OnClickGachaColorItem, Zelt::Bind(this, &GachaPanel::PreviewColor));
    Bus::AddListener(EventType::OnGoldChange, Zelt::Bind(this, &GachaPanel::OnGoldChange));
    Bus::AddListener(EventType::OnLeafChange, Zelt::Bind(this, &GachaPanel::OnLeafChange));
    Bus::AddListener(EventType::GachaAnimOver, Zelt::Bind(this, &GachaPanel::ShowReward));
    Bus::AddListener(EventType::GuideClickStartCapsule, Zelt::Bind(this, &GachaPanel::StartGacha));
    Bus::AddListener(EventType::GuideClickCapsuleNo, Zelt::Bind(this, &GachaPanel::OnRewardNo));
    Bus::AddListener(EventType::GuideClickCapsuleFriend, Zelt::Bind(this, &GachaPanel::OpenFriendPanel));
    Bus::AddListener(EventType::GuideSetGachaFriendActive, Zelt::Bind(this, &GachaPanel::OnGuideSetGachaFriendActive));
    listening_ = true;
}

void GachaPanel::RemoveListeners() {
    // Mirrors AddListeners line by line: an event added there needs its counterpart here, with the
    // same method bound.
    Bus::RemoveListener(EventType::OnClickGachaItem, Zelt::Bind(this, &GachaPanel::ShowColorPanel));
    Bus::RemoveListener(EventType::OnClickGachaColorItem, Zelt::Bind(this, &GachaPanel::PreviewColor));
    Bus::RemoveListener(EventType::OnGoldChange, Zelt::Bind(this, &GachaPanel::OnGoldChange));
    Bus::RemoveListener(EventType::OnLeafChange, Zelt::Bind(this, &GachaPanel::OnLeafChange));
    Bus::RemoveListener(EventType::GachaAnimOver, Zelt::Bind(this, &GachaPanel::ShowReward));
    Bus::RemoveListener(EventType::GuideClickStartCapsule, Zelt::Bind(this, &GachaPanel::StartGacha));
    Bus::RemoveListener(EventType::GuideClickCapsuleNo, Zelt::Bind(this, &GachaPanel::OnRewardNo));
    Bus::RemoveListener(EventType::GuideClickCapsuleFriend, Zelt::Bind(this, &GachaPanel::OpenFriendPanel));
    Bus::RemoveListener(EventType::GuideSetGachaFriendActive, Zelt::Bind(this, &GachaPanel::OnGuideSetGachaFriendActive));
    // Tracked by its own flag because this event is joined at the end of Inited, later than the
    // others.
    if (okListening_) Bus::RemoveListener(EventType::ShowRewardOkBtn, Zelt::Bind(this, &GachaPanel::ShowRewardButtons));
    listening_ = false;
    okListening_ = false;
}

void GachaPanel::Inited() {
    PanelBase::Inited();
    GachaData::Instance().currentSelect = nullptr;
    if (auto* b = At<engine::Button>("LeftPanel/Close")) b->onClick.AddListener(engine::Action<>(this, &GachaPanel::OnClose));
    closeButton_ = Find("LeftPanel/Close");
    num = PartnerData::Instance().costNum;
    FindParts();
    // The mask is enabled for the length of a draw: StartGacha turns it on and
    // SlideDressList(false) turns it off again.
    if (auto* m = mask_.get()) m->SetEnabled(false);
    if (auto* b = At<engine::Button>("GachaBG/StartButton")) b->onClick.AddListener(engine::Action<>(this, &GachaPanel::StartGacha));
    if (auto* img = RewardImg.get()) {
        img->gameObject()->SetActive(false);
        // Starts transparent as well as inactive, so that PlayCapsuleDrop can activate it and fade
        // it in.
        img->SetColor({1, 1, 1, 0});
    }
    if (Zelt::ILoader* loader = Zelt::LoaderManager::Instance().loader.get()) {
        dressItemTemplate_ = loader->LoadPrefab("prefabs/GachaDressItem");
        colorItemTemplate_ = loader->LoadPrefab("prefabs/GachaColorItem");
    }
    ColorPanel = At<engine::CanvasGroup>("ColorPanel");
    if (auto* b = At<engine::Button>("ColorPanel/Close")) b->onClick.AddListener(engine::Action<>(this, &GachaPanel::CloseColorPanel));
    BuildList();
    if (auto* holder = Find("ColorPanel/Role")) colorSpine = std::make_unique<SpineItem>("10001", holder, false);
    int gold = GameData::Instance().Gold();
    goldText_ = At<engine::Text>("LeftPanel/Gold/Text");
    leafText_ = At<engine::Text>("LeftPanel/Leaf/Text");
    if (auto* t = goldText_.get()) t->SetText(std::to_string(gold));
    if (auto* t = leafText_.get()) t->SetText(std::to_string(GameData::Instance().Leaf()));
    // The prize window.
    rewardGroup_ = At<engine::CanvasGroup>("GachaRewardPanel");
    rewardAni = At<engine::Animator>(std::string(kReward) + "Ani");
    rewardBg_ = Find(std::string(kReward) + "Ani/BG");
    circle = At<engine::Image>(std::string(kReward) + "Ani/BG/ef");
    rewardLeafIcon_ = Find(std::string(kReward) + "Ani/BG/leaf/Image");
    if (auto* holder = Find(std::string(kReward) + "Ani/BG/Role")) {
        rewardSpine_ = std::make_unique<SpineItem>("10001", holder, false);
        WearBaseLook(*rewardSpine_);
    }
    titleIcon_ = At<engine::Image>(std::string(kReward) + "Ani/BG/title/icon");
    rewardLeafText_ = At<engine::Text>(std::string(kReward) + "Ani/BG/leaf/Text");
    colorBadge_ = Find(std::string(kReward) + "Ani/BG/color");
    rareBadge_ = Find(std::string(kReward) + "Ani/BG/rate");
    noButton_ = Find(std::string(kReward) + "Ani/BG/NoButton");
    yesButton_ = Find(std::string(kReward) + "Ani/BG/YesButton");
    if (auto* b = At<engine::Button>(std::string(kReward) + "Ani/BG/NoButton"))
        b->onClick.AddListener(engine::Action<>(this, &GachaPanel::OnRewardNo));
    if (auto* b = At<engine::Button>(std::string(kReward) + "Ani/BG/YesButton"))
        b->onClick.AddListener(engine::Action<>(this, &GachaPanel::OnRewardYes));
    if (auto* t = At<engine::Text>(std::string(kReward) + "Ani/BG/YesButton/des")) t->SetText(Zelt::Tools::GetLanguage(kYesDesTextId));
    if (auto* t = At<engine::Text>(std::string(kReward) + "Ani/BG/title/Text")) t->SetText(Zelt::Tools::GetLanguage(kTitleTextId));
    // Both price labels show the table's text as it stands, while ReadConfig parses the same key
    // into the number that is charged.
    std::string price = GlobalText("GachaConsumeCoins");
    if (auto* t = At<engine::Text>("GachaBG/StartButton/ExpendCoin")) t->SetText("x" + price);
    if (auto* t = At<engine::Text>(std::string(kReward) + "Ani/BG/YesButton/Text")) t->SetText(price);
    bool chinese = economy::IsChinese(Zelt::LanguageManager::Instance().TargetLanguage);
    Show(Find(std::string(kReward) + (chinese ? "Ani/BG/title/cn" : "Ani/BG/title/en")), true);
    ReadConfig();
    PreloadSprites();
    PreloadPrizes();
    Bus::AddListener(EventType::ShowRewardOkBtn, Zelt::Bind(this, &GachaPanel::ShowRewardButtons));
    okListening_ = true;
    if (auto* b = At<engine::Button>("LeftPanel/FriendButton")) b->onClick.AddListener(engine::Action<>(this, &GachaPanel::OpenFriendPanel));
    friendButton_ = Find("LeftPanel/FriendButton");
    friendEff_ = At<engine::Animator>("LeftPanel/FriendButton/Eff");
    if (auto* t = At<engine::Text>("LeftPanel/FriendButton/Text")) t->SetText(Zelt::Tools::GetLanguage(kFriendTextId));
    // Idle life: tilted balls, blinking arrows, the opening layer put away.
    for (std::size_t i = 1; i + 1 < ballsTr.size(); ++i)
        if (auto* b = ballsTr[i].get()) b->SetLocalRotation(float(Random::Range(45, 180)));
    StartRoutine(BlinkArrows(engine::Ref<GachaPanel>(this)));
    if (auto* g = animGroup_.get()) Zelt::Helper::SetActive(g, false);
    RefreshFriendHint();
}

std::shared_ptr<engine::Sprite> GachaPanel::GroupSprite(const char* group, const std::string& name) {
    // Decoding a picture from its bundle takes milliseconds: each is read once per opening of the machine,
    // so the frames of a draw stay light.
    std::string key = std::string(group) + "/" + name;
    auto it = sprites_.find(key);
    // A failed load is stored as null and found here as well, so a missing picture is not looked
    // for again by this panel.
    if (it != sprites_.end()) return it->second;
    return sprites_[key] = LoadGroupSprite(group, name);
}

void GachaPanel::PreloadSprites() {
    // The returned sprites are dropped on purpose: the calls are made to fill sprites_, from which
    // the draw then takes them.
    for (const CapsuleSprites& c : kCapsules)
        for (const char* name : {c.chute, c.right, c.left}) GroupSprite(kBallGroup, name);
    for (const char* name : {"circle1", "circle2", "star1-1", "star1-2", "star2-1", "star2-2"}) GroupSprite(kStarGroup, name);
    // The title icons of the categories the prizes belong to.
    auto& dress = MakerCommonData::Instance().DressTableData;
    auto& paths = MakerCommonData::Instance().DressPath;
    for (auto& [id, row] : GachaData::Instance().GachaTable) {
        // A row stands for its own id and for each colour variant, which may belong to different
        // wardrobe rows, so the icon is looked up for all of them.
        std::vector<int> ids{id};
        if (row.group)
            for (auto& g : *row.group) ids.push_back(g.spineID);
        for (int garment : ids) {
            auto d = dress.find(garment);
            if (d == dress.end()) continue;
            if (auto p = paths.find(int(d->second.BigEquipTypeID)); p != paths.end()) GroupSprite(kIconGroup, p->second.picName);
        }
    }
}

void GachaPanel::PreloadPrizes() {
    // Reading a garment from its bundle takes up to 1.5 ms, and the reveal would read the prize's the first
    // time it is worn in the run: every prize that can still be drawn is read once here instead.
    const std::map<int, bool> owned = GameData::Instance().GetDressColorItem();
    for (auto& [id, row] : GachaData::Instance().GachaTable) {
        // Row id and variants are tested one by one against the owned list: with two of three
        // variants owned, only the third and, if it is not owned, the row's own garment are read.
        std::vector<int> ids{id};
        if (row.group)
            for (auto& g : *row.group) ids.push_back(g.spineID);
        for (int prize : ids)
            if (!owned.count(prize)) SpineItem::ItemData(std::to_string(prize));
    }
}

void GachaPanel::FindParts() {
    if (auto* g = Find("GachaBG")) machine_ = g->transform();
    if (auto* balls = Find("GachaBG/BallContent"))
        for (engine::RectTransform* r : balls->GetComponentsInChildren<engine::RectTransform>(false)) ballsTr.emplace_back(r);
    if (auto* arrows = Find("GachaBG/Arrow"))
        for (engine::Image* img : arrows->GetComponentsInChildren<engine::Image>(false)) arrowsImg.emplace_back(img);
    targetFx_ = Find("GachaBG/TargetFx");
    if (auto* g = Find("GachaBG/GachaButton")) GachaButtonTr = g->transform();
    handleFx_ = At<engine::ParticleSystem>("GachaBG/GachaButton/GachaButtonFx");
    circleLine_ = At<engine::ParticleSystem>("GachaBG/CircleLine");
    RewardImg = At<engine::Image>("GachaBG/RewardImg");
    rewardFx_ = At<engine::ParticleSystem>("GachaBG/RewardImg/RewardFx");
    startButton_ = Find("GachaBG/StartButton");
    StartButtonFadeGroup = At<engine::CanvasGroup>("GachaBG/StartButton");
    mask_ = At<engine::Image>("Mask");
    if (auto* g = Find("LeftPanel")) leftPanel = g->transform();
    coinEffect = Find("LeftPanel/Gold/Image/CoinEffect");
    DotFx = At<engine::ParticleSystem>("LeftPanel/Gold/Image/Dot");
    if (auto* d = DotFx.get()) {
        // Remembered before the effect is first moved: OnFirstCoinArrived carries it to the
        // machine, and OnAllCoinsArrived brings it back to this place.
        dotStart_ = d->transform()->position();
        d->gameObject()->SetActive(false);
    }
    leafEffect_ = Find("LeftPanel/Leaf/LeafEffect");
    leafTarget_ = Find("LeftPanel/Leaf/Image");
    if (auto* g = Find("DressVerticalGroupItem")) DressVertical = g->transform();
    // Group and image sit on the same object. The group's alpha fades the whole opening layer, the
    // image's alpha only the dark background behind the capsule.
    animGroup_ = At<engine::CanvasGroup>("GachaAnimPanel");
    animDim_ = At<engine::Image>("GachaAnimPanel");
    if (auto* g = Find("GachaAnimPanel/gacha")) gachaHolder_ = g->transform();
    gachaLeft_ = At<engine::Image>("GachaAnimPanel/gacha/gachaLeft");
    gachaRight_ = At<engine::Image>("GachaAnimPanel/gacha/gachaRight");
    Reward = At<engine::Image>("GachaAnimPanel/Reward");
    light_ = At<engine::Image>("GachaAnimPanel/gacha/light");
    lightRate_ = At<engine::Image>("GachaAnimPanel/gacha/light_rate");
}

void GachaPanel::BuildList() {
    engine::GameObject* content = Find("DressVerticalGroupItem/Viewport/Content");
    auto& data = GachaData::Instance();
    // The dictionary belongs to GachaData and outlives the panel, so tiles of an earlier opening
    // have to go before new ones are made.
    data.GachaDressItemesDic.clear();
    if (content && dressItemTemplate_) {
        // The owned list is parsed from the preferences on each read: once for every tile.
        const std::map<int, bool> ownedIds = GameData::Instance().GetDressColorItem();
        for (auto& [id, row] : data.GachaTable) {
            auto tile = std::make_shared<GachaDressItem>(dressItemTemplate_->Instantiate(content), row);
            tile->Build(ownedIds);
            data.GachaDressItemesDic[id] = tile;
        }
        // Needs a pass of its own. If owned tiles were moved while the list was still growing,
        // later tiles would be added behind them: with A owned, a single pass leaves A, B, C,
        // while this one gives B, C, A.
        for (auto& [id, row] : data.GachaTable) {
            auto it = data.GachaDressItemesDic.find(id);
            if (it != data.GachaDressItemesDic.end()) it->second->MoveToEndIfOwned();
        }
    } else if (!dressItemTemplate_) {
        engine::Log::Error("GachaPanel: no template \"prefabs/GachaDressItem\"");
    }
    engine::GameObject* strip = Find("ColorPanel/ColorPanel");
    if (strip && colorItemTemplate_) {
        // The eight swatches are made once and reused; ShowColorPanel finds them under the keys 0
        // to 7.
        for (int k = 0; k < 8; ++k) GachaColorDict[k] = std::make_unique<GachaColorItem>(colorItemTemplate_->Instantiate(strip));
    } else if (!colorItemTemplate_) {
        engine::Log::Error("GachaPanel: no template \"prefabs/GachaColorItem\"");
    }
}

void GachaPanel::ReadConfig() {
    GachaNeedGold = GlobalInt("GachaConsumeCoins");
    GachaRewardLeaf_Rare = GlobalInt("GachaRareClover");
    GachaRewardLeaf_Ordinary = GlobalInt("GachaOrdinaryClover");
    GachaRewardGold = GlobalInt("GachaAdsCoins");
}

void GachaPanel::OnShow(const engine::Args& para) {
    PanelBase::OnShow(para);
    ::EntryAdScene::Instance().EntruInsertAdScenario(::InsertScene::GaChaPanelInsert);
}

void GachaPanel::StopEverything() {
    // Routines go first, so that no pending step can start a new tween after the kills below.
    StopAllRoutines();
    CancelInvoke();
    if (_CollectFx) _CollectFx->Stop();
    if (_LeafCollectFx) _LeafCollectFx->Stop();
    // The gold and leaf counters are bound to the panel itself and not to an object of the
    // subtree, so the walk below would miss them.
    tw::Kill(this);
    KillTweensUnder(panelObject());
    if (rewardBg_) RewardPanel::StopStars(rewardBg_.get());
}

void GachaPanel::Destroy(Zelt::PanelBase* panel, const std::string& name) {
    // A close mid-draw (the partner panel opened by the tutorial, the close button) ends the draw here:
    // no later delay, flight or tween reaches this panel.
    closed_ = true;
    // Has to run before the base class takes the panel down, because it walks the panel's objects
    // to find their tweens.
    StopEverything();
    PanelBase::Destroy(panel, name);
    // Both this dictionary and currentSelect hold shared pointers to tiles. Clearing only one of
    // them would keep the selected tile alive.
    GachaData::Instance().GachaDressItemesDic.clear();
    GachaData::Instance().currentSelect = nullptr;
    if (listening_) RemoveListeners();
}

void GachaPanel::OnDestroy() {
    closed_ = true;
    // Does nothing when Destroy has already run, as the flag is down by then. Stopping the two
    // effects again below is harmless because Stop only kills and clears.
    if (listening_) RemoveListeners();
    if (_CollectFx) _CollectFx->Stop();
    if (_LeafCollectFx) _LeafCollectFx->Stop();
    PanelBase::OnDestroy();
}

void GachaPanel::Update() {
    if (closed_) return;
    auto* group = rewardGroup_.get();
    // The ring turns only while the prize window is fully visible, by one degree a frame: 60
    // degrees a second at 60 frames a second.
    if (group && group->alpha() == 1)
        if (auto* ring = circle.get()) ring->transform()->SetLocalRotation(ring->transform()->localRotation() - 1);
}

// --- Rules ---

bool GachaPanel::PickAndTestGold() {
    auto& game = GameData::Instance();
    // Writes the pick into prizeID, and fails when nothing is left to win. Callers read
    // isRareDress only after this call, so that it goes with the new pick.
    if (!game.GetColorRandomID(prizeID)) {
        Zelt::PanelController::Instance().Open<Zelt::ToastTip>({Zelt::ToastType::LangID, kNothingLeftTextId});
        return false;
    }
    // The gold is only compared here, not taken. ShowReward charges it once the capsule has
    // opened.
    if (game.Gold() < GachaNeedGold) {
        OpenSeam("GetGoldPanel");
        return false;
    }
    return true;
}

void GachaPanel::OpenSeam(const std::string& panel) {
    // Asks the registry first, so a name without a registered panel type ends in a log line and
    // nothing is opened.
    if (!Zelt::PanelTypes::Has(panel)) {
        engine::Log::Info("GachaPanel: \"" + panel + "\" is not built yet");
        return;
    }
    Zelt::PanelController::Instance().OpenByName(panel, {});
}

void GachaPanel::StartGacha() {
    // A second start while a draw is under way (a double tap before the button has faded, the tutorial's
    // event) would pick again and drop and charge a second capsule for one prize window.
    if (closed_ || drawing_) return;
    // Tested before drawing_ and the mask are set: a refused start leaves the panel as it was,
    // ready for another tap.
    if (!PickAndTestGold()) return;
    drawing_ = true;
    if (auto* m = mask_.get()) m->SetEnabled(true);
    // Built on the first draw and reused afterwards. The constructor records the coins' places, so
    // it has to run while they are still at rest; later plays return them there.
    if (!_CollectFx && coinEffect && targetFx_)
        _CollectFx = std::make_unique<CollectFx>(this, coinEffect.get(), targetFx_.get(), [this] { OnFirstCoinArrived(); },
                                                 [this] { OnAllCoinsArrived(); }, 15, 3, 0.3f);
    if (_CollectFx) _CollectFx->PlayFx();
    if (auto* g = StartButtonFadeGroup.get()) {
        // The completion holds a reference that can turn empty instead of a raw pointer, and tests
        // it before use.
        engine::Ref<engine::CanvasGroup> ref = g;
        tw::DOFade(g, 0, 0.2f).OnComplete([ref] {
            if (auto* s = ref.get()) Zelt::Helper::SetActive(s, false);
        });
    }
    // Moves the label only. With 1000 gold and a price of 200 the label runs down to 800 while
    // GameData keeps 1000 until the reveal.
    CountGoldDown(GachaNeedGold);
    // Adds up over a run of draws and is spent when the machine moves back: an ordinary prize
    // followed by a rare one through the yes button makes 1 + 2 = 3 clovers.
    leafAddCount += GameData::Instance().isRareDress ? 2 : 1;
}

void GachaPanel::GachaAgain() {
    if (closed_) return;
    // When the pick or the gold fails, the prize window stays open with its buttons, because it is
    // hidden only after this test.
    if (!PickAndTestGold()) return;
    if (auto* g = rewardGroup_.get()) Zelt::Helper::SetActive(g, false);
    // Skips the coins and the handle: the machine is still in its forward position from the first
    // draw, so the next capsule can drop at once.
    DropCapsule();
    leafAddCount += GameData::Instance().isRareDress ? 2 : 1;
}

void GachaPanel::ShowReward() {
    if (closed_) return;
    auto& game = GameData::Instance();
    bool free = false;
    // DropCapsule arms this flag once per capsule, and clearing it here means that a repeated
    // GachaAnimOver cannot charge for the same capsule twice.
    if (awaitingReveal_) {
        awaitingReveal_ = false;
    } else if (prizeID == 0 && !TutorialFinished() && Zelt::VessaData::Instance().GetInt(kGuideRewardKey, 0) > 0) {
        // The tutorial resumes at its prize window after a restart: the prize it showed, for nothing.
        prizeID = Zelt::VessaData::Instance().GetInt(kGuideRewardKey, 0);
        free = true;
    } else {
        // No capsule of this panel waits to open: a reveal now would charge for a draw that never happened.
        engine::Log::Info("GachaPanel: no drawn prize to reveal");
        return;
    }
    GachaRewardPtr reward;
    reward.wearID = std::to_string(prizeID);
    if (auto* icon = titleIcon_.get()) {
        auto& dress = MakerCommonData::Instance().DressTableData;
        auto& paths = MakerCommonData::Instance().DressPath;
        auto row = dress.find(prizeID);
        if (row != dress.end()) {
            auto p = paths.find(int(row->second.BigEquipTypeID));
            if (p != paths.end()) icon->SetSprite(GroupSprite(kIconGroup, p->second.picName));
        } else {
            engine::Log::Error("GachaPanel: prize " + reward.wearID + " has no wardrobe row");
        }
    }
    // Stored before the owned list is read again further down, so that the tile of this very prize
    // gets its badge and moves to the end.
    game.SetDressColorItem(prizeID);
    int leaves = game.isRareDress ? GachaRewardLeaf_Rare : GachaRewardLeaf_Ordinary;
    if (!free) {
        // The real charge, long after the label has counted down: 1000 gold at a price of 200
        // becomes 800 here. A prize shown again for the tutorial skips this whole block, its
        // leaves and counters included.
        game.Gold(game.Gold() - GachaNeedGold);
        if (game.isRareDress) ::AdsInsert::Instance().SetRare(::AdsInsert::Instance().Rare() + 1);
        game.Leaf(game.Leaf() + leaves);
        game.CountGachaDraw();
    }
    if (auto* t = rewardLeafText_.get()) t->SetText("+" + std::to_string(leaves));
    Show(colorBadge_.get(), game.isColorDress);
    Show(rareBadge_.get(), game.isRareDress);
    Zelt::AudioCtr::Play(game.isRareDress ? "gachaRare" : "gacha");
    SetRewardStarSprites(game.isRareDress);
    PlayRewardPanel(reward);
    // Read once for the whole list, as in BuildList. Tiles that are already marked return early
    // from RushItem.
    const std::map<int, bool> ownedIds = game.GetDressColorItem();
    for (auto& [id, tile] : GachaData::Instance().GachaDressItemesDic) {
        tile->RushItem(ownedIds);
        tile->MoveToEndIfOwned();
    }
}

void GachaPanel::AskInterstitialAfterRare() {
    // Needs both a rare prize on screen and a count above 1: a count of 1 asks for nothing, 2 or
    // more does. ShowReward has already counted the current prize, unless it was shown for free.
    if (GameData::Instance().isRareDress && ::AdsInsert::Instance().Rare() > 1)
        ::AdsInsert::Instance().PlayDirectInsert(nullptr, "GaChaPanelInsert");
}

void GachaPanel::OnRewardYes() {
    if (closed_) return;
    // Asked before GachaAgain, while isRareDress still describes the prize on screen and not the
    // next pick.
    AskInterstitialAfterRare();
    auto& tasks = TaskData::Instance();
    // Despite its name, the call with an argument takes the new total, not an increment: after 4
    // draws this stores 5.
    tasks.addGachaTimes(tasks.addGachaTimes() + 1);
    GachaAgain();
    if (auto& ok = Zelt::GuideHandOver::Current().gachaOk) ok();
}

void GachaPanel::OnRewardNo() {
    if (closed_) return;
    AskInterstitialAfterRare();
    auto& tasks = TaskData::Instance();
    tasks.addGachaTimes(tasks.addGachaTimes() + 1);
    CloseReward();
}

void GachaPanel::CloseReward() {
    // Frees StartGacha for the next draw. Until this line the flag stays up, also through any
    // number of repeats by the yes button.
    drawing_ = false;
    SlideDressList(false);
    MoveMachine(false);
    if (auto* g = rewardGroup_.get()) Zelt::Helper::SetActive(g, false);
    if (rewardBg_) RewardPanel::StopStars(rewardBg_.get());
    // Checked once at the end of a run. OnRewardNo has counted the last draw just before, and the
    // yes button has counted the earlier ones without a check.
    TaskData::Instance().checkGachaTask();
}

void GachaPanel::OnClose() {
    if (closed_) return;
    // isRock is set when a capsule drops, so leaving without a draw asks for no advertisement.
    if (isRock) ::AdsInsert::Instance().PlayDirectInsert(nullptr, "GaChaPanelInsert");
    auto& panels = Zelt::PanelController::Instance();
    // From here on only locals and the event bus are used, no member of the panel that has just
    // been closed.
    panels.Close(kOwner);
    panels.OpenByName("MakerPanel", {0});
    Bus::Broadcast(EventType::FriendPanelRefreshUI);
}

void GachaPanel::OpenFriendPanel() {
    if (closed_) return;
    Zelt::PanelController::Instance().Close(kOwner);
    OpenSeam("FriendPanel");
}

void GachaPanel::RefreshFriendHint() {
    if (closed_) return;
    // `num` is the partner cost read in Inited, so the button's effect starts as soon as the
    // leaves cover it: at a cost of 10, 9 leaves do nothing and 10 do.
    if (GameData::Instance().Leaf() >= num)
        if (auto* eff = friendEff_.get()) eff->Play("Eff");
}

// --- Events heard ---

void GachaPanel::OnGoldChange(int gold) {
    if (auto* t = goldText_.get()) t->SetText(std::to_string(gold));
}

// Empty although it is subscribed: the leaf label is not set on a change of balance but counted up
// by CountLeafLabel. ShowReward credits the leaves well before the clovers fly, and an update here
// would give the sum away early.
void GachaPanel::OnLeafChange(int) {}

void GachaPanel::OnGuideSetGachaFriendActive(bool shown) { Show(friendButton_.get(), shown); }

// --- Timeline ---

void GachaPanel::InvokeAfter(float seconds, std::function<void()> action) {
    if (closed_) return;
    StartRoutine(AfterDelay(engine::Ref<GachaPanel>(this), seconds, std::move(action)));
}

// The parameters are taken by value so that they live in the coroutine's frame; references would
// dangle once InvokeAfter has returned. After the wait the panel is tested again, as it may have
// closed meanwhile.
engine::Routine GachaPanel::AfterDelay(engine::Ref<GachaPanel> self, float seconds, std::function<void()> action) {
    co_await engine::Seconds(seconds);
    if (self && !self->closed_ && action) action();
}

std::string GachaPanel::StringFormat(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: 1234567 has 6
        // left at i = 1 and 3 left at i = 4, giving 1,234,567. The test i > 0 keeps 123 from
        // becoming ",123".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

engine::Routine GachaPanel::BlinkArrows(engine::Ref<GachaPanel> self) {
    while (self && !self->closed_) {
        co_await engine::Seconds(0.1f);
        // Repeated after a wait, because the panel can go while the routine is suspended.
        if (!self || self->closed_) co_return;
        std::size_t n = self->arrowsImg.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!self || self->closed_) co_return;
            // The two yoyo loops fade an arrow in and out again over 0.4 s. The next one starts
            // after 0.15 s, so neighbours overlap and the light seems to run along the row.
            if (auto* img = self->arrowsImg[i].get()) tw::DOFade(img, 1, 0.2f).SetEase(tw::Ease::OutCubic).SetLoops(2, tw::LoopType::Yoyo);
            co_await engine::Seconds(0.15f);
        }
        co_await engine::Seconds(0.2f);
        if (n == 0) co_await engine::NextFrame{};
    }
}

void GachaPanel::CountGoldDown(int amount) {
    int from = GameData::Instance().Gold();
    // Lives on the heap because getter and setter share it after this function has returned.
    auto value = std::make_shared<int>(from);
    isCoiinAnim = true;
    engine::Ref<engine::Text> label = goldText_;
    tw::To([value] { return *value; },
           [value, label](int v) {
               *value = v;
               if (auto* t = label.get()) t->SetText(StringFormat(v));
           },
           from - amount, 1.0f)
        .SetEase(tw::Ease::OutCubic)
        .SetTarget(this)
        .OnComplete([this] { isCoiinAnim = false; });
}

void GachaPanel::OnFirstCoinArrived() {
    // Called for each coin, but dotPlay lets only the first one through. A coin's call comes 0.15
    // s before its landing, so none is left over when OnAllCoinsArrived lowers the flag after the
    // last landing.
    if (closed_ || dotPlay) return;
    if (auto* dot = DotFx.get()) {
        if (auto* target = targetFx_.get()) dot->transform()->SetPosition(target->transform()->position());
        dot->gameObject()->SetActive(true);
        RestartFx(dot);
    }
    ShakeMachine();
    dotPlay = true;
}

void GachaPanel::ShakeMachine() {
    if (auto* m = machine_.get()) tw::DOShakeAnchorPos(m, 1.5f, engine::Vector2{10, 0}, 50, 200, true, true);
    // Leaves out the first and the last entry: of ten transforms, 1 to 8 shake. Written as i + 1 <
    // size() because size() - 1 would wrap to a huge number on an empty list.
    for (std::size_t i = 1; i + 1 < ballsTr.size(); ++i) {
        engine::RectTransform* b = ballsTr[i].get();
        if (!b) continue;
        // Rewound before it is killed, so that a ball still shaking returns to its resting place.
        // Otherwise the new shake would start from the offset position and the balls would drift
        // from draw to draw.
        tw::Rewind(b);
        tw::Kill(b);
        float s = float(Random::Range(15, 20));
        tw::DOShakeAnchorPos(b, 2.0f, engine::Vector2{s, s}, 10, 90, false, true).SetLoops(3, tw::LoopType::Yoyo);
    }
}

void GachaPanel::OnAllCoinsArrived() {
    if (closed_) return;
    dotPlay = false;
    if (auto* dot = DotFx.get()) {
        dot->transform()->SetPosition(dotStart_);
        dot->gameObject()->SetActive(false);
    }
    // Handle, machine and list start together one second after the last coin has landed. The delay
    // goes through InvokeAfter, so a close in between drops all three.
    InvokeAfter(1.0f, [this] {
        TurnHandle();
        MoveMachine(true);
        SlideDressList(true);
    });
}

void GachaPanel::TurnHandle() {
    RestartFx(handleFx_.get());
    if (auto* h = GachaButtonTr.get()) {
        tw::Rewind(h);
        tw::Kill(h);
        engine::Ref<engine::RectTransform> ref = h;
        // Half a turn in 0.7 s, a pause of 0.3 s, then the other half. The second half starts at
        // 1.0 s, the moment the capsule drops.
        tw::DOLocalRotate(h, 180, 0.7f, tw::RotateMode::FastBeyond360).SetEase(tw::Ease::Flash).OnComplete([ref] {
            if (auto* r = ref.get())
                tw::DOLocalRotate(r, 360, 0.7f, tw::RotateMode::FastBeyond360).SetDelay(0.3f).SetEase(tw::Ease::Flash);
        });
    }
    InvokeAfter(1.0f, [this] { DropCapsule(); });
}

void GachaPanel::MoveMachine(bool forward) {
    engine::RectTransform* m = machine_.get();
    if (forward) {
        if (!m) return;
        tw::DOScale(m, 1.2f, 0.4f).SetEase(tw::Ease::Linear);
        tw::DOAnchorPos(m, {0, 0}, 0.4f).SetEase(tw::Ease::Linear);
        return;
    }
    // Puts the clovers over the leaf icon of the prize window. This has to happen before
    // OnMachineBack builds _LeafCollectFx, which records their starting places when it is
    // constructed.
    if (auto* leaves = leafEffect_.get())
        if (auto* icon = rewardLeafIcon_.get()) leaves->transform()->SetPosition(icon->transform()->position());
    if (!m) return;
    tw::DOScale(m, 1.0f, 0.4f).SetEase(tw::Ease::Linear);
    tw::DOAnchorPos(m, {-200, 0}, 0.4f).SetEase(tw::Ease::Linear).OnComplete([this] {
        if (!closed_) OnMachineBack();
    });
}

void GachaPanel::SlideDressList(bool out) {
    // An earlier slide may still be running. Without the kill, two tweens would pull the same
    // panel to different places.
    if (auto* l = leftPanel.get()) tw::Kill(l);
    if (auto* d = DressVertical.get()) tw::Kill(d);
    // Only the way back lifts the mask. On the way out it stays as StartGacha set it, until
    // CloseReward brings the list in again.
    if (!out)
        if (auto* m = mask_.get()) m->SetEnabled(false);
    Show(closeButton_.get(), !out);
    Show(friendButton_.get(), !out);
    if (auto* d = DressVertical.get()) tw::DOAnchorPosX(d, out ? 500.0f : -320.0f, 0.3f).SetEase(tw::Ease::OutCubic);
}

void GachaPanel::OnMachineBack() {
    if (auto* g = StartButtonFadeGroup.get()) {
        engine::Ref<engine::CanvasGroup> ref = g;
        tw::DOFade(g, 1, 0.2f).OnComplete([ref] {
            if (auto* s = ref.get()) Zelt::Helper::SetActive(s, true);
        });
    }
    // The clovers fly only after the machine has returned, and with nothing collected the count is
    // skipped.
    if (leafAddCount > 0) CountLeafUp(leafAddCount);
}

void GachaPanel::CountLeafUp(int count) {
    isLeafAnim = true;
    int balance = GameData::Instance().Leaf();
    // The leaves were already credited at the reveal, so the label starts below the balance: with
    // 53 leaves and a count of 3 it runs from 50 up to 53.
    leafCounter_ = balance - count;
    if (!_LeafCollectFx && leafEffect_ && leafTarget_)
        _LeafCollectFx = std::make_unique<CollectFx>(this, leafEffect_.get(), leafTarget_.get(), nullptr,
                                                     [this] { RefreshFriendHint(); }, 15, 3, 0.3f);
    if (_LeafCollectFx) {
        // As many clovers fly as were collected, up to the number of images under the effect; the
        // others stay transparent.
        _LeafCollectFx->HideChild(leafAddCount);
        _LeafCollectFx->PlayFx();
    }
    InvokeAfter(0.3f, [this, balance] {
        // Tweens the member that CountLeafLabel copies to the label. isLeafAnim is up since the
        // start of this method and falls on completion, which is what ends that routine.
        tw::To([this] { return leafCounter_; }, [this](int v) { leafCounter_ = v; }, balance, 0.5f)
            .SetEase(tw::Ease::OutCubic)
            .SetTarget(this)
            .OnComplete([this] {
                leafAddCount = 0;
                isLeafAnim = false;
            });
        StartRoutine(CountLeafLabel(engine::Ref<GachaPanel>(this)));
    });
}

engine::Routine GachaPanel::CountLeafLabel(engine::Ref<GachaPanel> self) {
    co_await engine::Seconds(0.1f);
    // Runs once a frame as long as the counter moves, and gives up as soon as the panel closes.
    while (self && !self->closed_ && self->isLeafAnim) {
        if (auto* t = self->leafText_.get()) t->SetText(StringFormat(self->leafCounter_));
        co_await engine::NextFrame{};
    }
}

void GachaPanel::DropCapsule() {
    if (closed_) return;
    // The upper bound is exclusive, so this gives 0 to 5, the indices of kCapsules. SetupOpenAnim
    // uses the same value, which makes the halves match the capsule that came down the chute.
    color = Random::Range(0, 6);
    if (auto* chute = RewardImg.get()) {
        auto sprite = GroupSprite(kBallGroup, kCapsules[color].chute);
        chute->SetSprite(sprite);
        if (sprite)
            if (auto* r = Reward.get()) r->SetSprite(sprite);
    }
    PlayCapsuleDrop();
    auto& game = GameData::Instance();
    game.OpenCapsuleProperty(game.OpenCapsuleProperty() + 1);
    game.TotalOpenGachaCount(game.TotalOpenGachaCount() + 1);
    Zelt::Tools::Log("OpenCapsule rewardID:" + std::to_string(prizeID));
    isRock = true;
    // Arms ShowReward. A reveal event that arrives without a dropped capsule finds the flag down
    // and charges nothing.
    awaitingReveal_ = true;
}

void GachaPanel::PlayCapsuleDrop() {
    RestartFx(circleLine_.get());
    Zelt::AudioCtr::Play("gacha");
    if (auto* m = mask_.get()) {
        engine::Ref<engine::Image> ref = m;
        // Timeline from the drop: the mask darkens from 0.2 to 1.2 s and clears from 1.25 to 1.55
        // s. Meanwhile the capsule fades in from 0.6 to 1.1 s with its burst at 1.05 s, and the
        // opening starts at 1.6 s, just after the mask has cleared.
        tw::DOFade(m, 0.8f, 1.0f).SetDelay(0.2f).OnComplete([ref] {
            if (auto* img = ref.get()) tw::DOFade(img, 0, 0.3f).SetDelay(0.05f);
        });
    }
    InvokeAfter(0.6f, [this] {
        if (auto* chute = RewardImg.get()) {
            chute->gameObject()->SetActive(true);
            tw::DOFade(chute, 1, 0.5f).SetEase(tw::Ease::OutCubic);
        }
        InvokeAfter(0.45f, [this] { RestartFx(rewardFx_.get()); });
    });
    InvokeAfter(1.6f, [this] { StartOpenAnim(); });
}

void GachaPanel::StartOpenAnim() {
    engine::Image* chute = RewardImg.get();
    if (auto* r = Reward.get()) {
        // The opening layer's capsule takes over exactly where the one in the chute lies, so the
        // change from one image to the other does not show.
        if (chute) r->transform()->SetPosition(chute->transform()->position());
        tw::DOFade(r, 1, 0.5f);
        r->transform()->SetLocalScale({1, 1, 1});
    }
    if (chute) {
        chute->gameObject()->SetActive(false);
        // Made transparent again for the next draw, whose fade-in starts from the colour left
        // here.
        chute->SetColor({1, 1, 1, 0});
    }
    bool rare = GameData::Instance().isRareDress;
    currentLight_ = rare ? lightRate_ : light_;
    Show(light_ ? light_->gameObject() : nullptr, !rare);
    Show(lightRate_ ? lightRate_->gameObject() : nullptr, rare);
    SetupOpenAnim();
}

void GachaPanel::SetupOpenAnim() {
    step = 0;
    if (auto* g = animGroup_.get()) Zelt::Helper::SetActive(g, true);
    SetAlpha(animDim_.get(), 0);
    for (auto [img, name] : {std::pair{gachaLeft_.get(), kCapsules[color].left}, std::pair{gachaRight_.get(), kCapsules[color].right}}) {
        if (!img) continue;
        img->SetSprite(GroupSprite(kBallGroup, name));
        // Follows SetSprite because the size is taken from the sprite just set, and the halves
        // differ from colour to colour.
        img->SetNativeSize();
    }
    StepOpenAnim();
}

void GachaPanel::StepOpenAnim() {
    if (closed_) return;
    engine::Image* dim = animDim_.get();
    engine::Image* light = currentLight_.get();
    engine::Image* left = gachaLeft_.get();
    engine::Image* right = gachaRight_.get();
    // Step 0 sets the starting pose and goes straight on to step 1, which lets the capsule grow
    // and calls back 0.2 s later for step 2. Step 3 has no case, so a further call does nothing
    // until SetupOpenAnim sets the step back to 0.
    switch (step) {
    case 0:
        if (dim) dim->SetColor({0, 0, 0, 0});
        if (auto* h = gachaHolder_.get()) h->SetLocalScale({1, 1, 1});
        for (engine::Image* half : {left, right})
            if (half) half->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        if (light) {
            light->transform()->SetLocalScale({0, 0, 0});
            light->SetColor(engine::Color::white());
            light->transform()->SetLocalRotation(0);
        }
        // The signs belong together in three places: the halves rest at 90 and -90 here and in
        // ResetOpenAnim, and SplitCapsule sends them outwards to 323 and -323.
        if (left) left->transform()->SetAnchoredPosition({90, 0});
        if (right) right->transform()->SetAnchoredPosition({-90, 0});
        step = 1;
        StepOpenAnim();
        break;
    case 1:
        if (dim) tw::DOFade(dim, 0.8f, 0.25f);
        if (auto* r = Reward.get()) {
            tw::DOAnchorPosY(r->transform(), 15, 0.3f).SetEase(tw::Ease::OutCubic);
            tw::DOScale(r->transform(), 2.5f, 0.3f).SetEase(tw::Ease::OutCubic);
        }
        if (light) {
            tw::DOScale(light->transform(), 1.35f, 1.0f).SetEase(tw::Ease::OutQuart);
            tw::DOLocalRotate(light->transform(), -70, 2.0f).SetEase(tw::Ease::OutSine);
        }
        step = 2;
        InvokeAfter(0.2f, [this] { StepOpenAnim(); });
        break;
    case 2:
        StartRoutine(SplitCapsule(engine::Ref<GachaPanel>(this)));
        // The reveal comes 0.7 s after the opening began, while the halves are still flying apart
        // (0.55 to 0.85 s). The prize window is therefore already coming up when the capsule layer
        // fades.
        InvokeAfter(0.5f, [] { Bus::Broadcast(EventType::GachaAnimOver); });
        if (dim) tw::DOFade(dim, 0, 1.0f).SetDelay(0.4f).SetEase(tw::Ease::Linear);
        // Step 2 runs at 0.2 s, so the light fades from 0.3 to 0.55 s and is gone at the moment
        // the capsule splits.
        if (light) tw::DOFade(light, 0, 0.25f).SetDelay(0.1f).SetEase(tw::Ease::InCirc);
        step = 3;
        break;
    default:
        break;
    }
}

engine::Routine GachaPanel::SplitCapsule(engine::Ref<GachaPanel> self) {
    co_await engine::Seconds(0.35f);
    if (!self || self->closed_) co_return;
    // The whole capsule vanishes in the same step in which the halves become active, so they seem
    // to break out of it.
    SetAlpha(self->Reward.get(), 0);
    engine::Image* left = self->gachaLeft_.get();
    engine::Image* right = self->gachaRight_.get();
    for (auto [half, angle, to] : {std::tuple{left, -30.0f, engine::Vector2{323, -46}}, std::tuple{right, 30.0f, engine::Vector2{-323, -46}}}) {
        if (!half) continue;
        half->gameObject()->SetActive(true);
        tw::DOScale(half->transform(), 0.8f, 0.2f);
        tw::DOLocalRotate(half->transform(), angle, 0.2f);
        tw::DOAnchorPos(half->transform(), to, 0.3f);
    }
    co_await engine::Seconds(0.5f);
    if (!self || self->closed_) co_return;
    if (auto* g = self->animGroup_.get()) {
        tw::DOFade(g, 0, 0.2f).OnComplete([self] {
            // Resets only after the fade, when the layer can no longer be seen; done earlier, the
            // halves would visibly jump back together.
            if (self && !self->closed_) self->ResetOpenAnim();
        });
    }
}

void GachaPanel::ResetOpenAnim() {
    if (auto* g = animGroup_.get()) Zelt::Helper::SetActive(g, false);
    for (auto [half, x] : {std::pair{gachaLeft_.get(), 90.0f}, std::pair{gachaRight_.get(), -90.0f}}) {
        if (!half) continue;
        half->gameObject()->SetActive(false);
        half->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        half->transform()->SetAnchoredPosition({x, 0});
        // The turn of 30 degrees is undone here and not in step 0, which restores only scale and
        // position. Without this line the next capsule would open with tilted halves.
        half->transform()->SetLocalRotation(0);
    }
}

void GachaPanel::SetRewardStarSprites(bool rare) {
    engine::GameObject* bg = rewardBg_.get();
    if (!bg) return;
    if (auto* ring = circle.get()) ring->SetSprite(GroupSprite(kStarGroup, rare ? "circle2" : "circle1"));
    auto burst = GroupSprite(kStarGroup, rare ? "star2-1" : "star1-1");
    auto side = GroupSprite(kStarGroup, rare ? "star2-2" : "star1-2");
    // Children without an image are passed over, and a missing group is skipped as a whole, so the
    // template may lack either.
    for (auto [group, sprite] : {std::pair{"star1", burst}, std::pair{"star2", side}})
        if (auto* g = bg->Find(group))
            for (engine::GameObject* child : g->children())
                if (auto* img = child->GetComponent<engine::Image>()) img->SetSprite(sprite);
    Show(bg->Find("star3"), rare);
}

void GachaPanel::PlayRewardPanel(const GachaRewardPtr& reward) {
    int id = 0;
    try {
        id = std::stoi(reward.wearID);
    } catch (const std::exception&) {
        // Zero stands for an id that could not be read; it is not saved below.
        id = 0;
    }
    // Remembers the prize, so that ShowReward can bring its window back for nothing when the game
    // restarts in the middle of the tutorial.
    if (id > 0) Zelt::VessaData::Instance().SetInt(kGuideRewardKey, id);
    if (auto* g = rewardGroup_.get()) Zelt::Helper::SetActive(g, true);
    // Both buttons stay away until ShowRewardOkBtn is heard, so the window cannot be answered
    // while it is still coming up.
    Show(noButton_.get(), false);
    Show(yesButton_.get(), false);
    if (auto* a = rewardAni.get()) a->Play();
    if (rewardSpine_) {
        if (!oldID.empty()) {
            // The order matters: the old prize comes off, the base piece it covered goes back on,
            // and only then is the new prize worn. After a mouth prize followed by a brow prize,
            // the character has its base mouth again under the new brows.
            rewardSpine_->TakeOff(oldID);
            // Put back the base look's piece the last prize covered (nothing for other categories).
            if (BigEquipType c = CategoryOf(oldID); c != BigEquipType::Anim) WearBaseLook(*rewardSpine_, c);
        }
        rewardSpine_->WearOn(reward.wearID);
        oldID = reward.wearID;
    }
    RewardPanel::StartStars(rewardBg_.get(), GameData::Instance().isRareDress);
}

void GachaPanel::ShowRewardButtons() {
    if (closed_) return;
    Show(noButton_.get(), true);
    Show(yesButton_.get(), true);
}

// --- Prize list and colour preview ---

void GachaPanel::ShowColorPanel(GachaTable row) {
    if (closed_) return;
    if (auto* g = ColorPanel.get()) Zelt::Helper::SetActive(g, true);
    if (colorSpine) {
        // Cleared first, so that nothing worn in an earlier preview stays on beside the garment of
        // this row.
        colorSpine->ClearAllSlot();
        WearBaseLook(*colorSpine);
    }
    // Carried from the first loop into the second: with three variants, swatches 0 to 2 are filled
    // and 3 to 7 hidden. With ten, the first loop stops at 8 and nothing is hidden; a row without
    // variants hides all eight.
    std::size_t k = 0;
    if (row.group) {
        for (const GachaGroup& v : *row.group) {
            auto it = GachaColorDict.find(int(k));
            if (it == GachaColorDict.end()) break;  // at most eight swatches
            it->second->SetActive(true);
            it->second->Init(v);
            ++k;
        }
    }
    for (; k < 8; ++k)
        if (auto it = GachaColorDict.find(int(k)); it != GachaColorDict.end()) it->second->SetActive(false);
    if (colorSpine && row.group && !row.group->empty()) colorSpine->WearOn(std::to_string(row.group->front().spineID));
    // Kept so that CloseColorPanel can find the tile whose frame it has to take off.
    showColorGachaID = row.ID;
}

void GachaPanel::PreviewColor(int id) {
    if (closed_) return;
    if (colorSpine) colorSpine->WearOn(std::to_string(id));
}

void GachaPanel::CloseColorPanel() {
    auto& tiles = GachaData::Instance().GachaDressItemesDic;
    // Only the frame goes; currentSelect still names the tile. A tap on the same tile opens the
    // preview again, because OnSelect sends its event whether or not the selection has changed.
    if (auto it = tiles.find(showColorGachaID); it != tiles.end()) it->second->OnDisSelect();
    if (auto* g = ColorPanel.get()) Zelt::Helper::SetActive(g, false);
}
