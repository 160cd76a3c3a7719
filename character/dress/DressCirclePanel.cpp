/*
 * Runs the closing show of the dressing panel as two lines that start together in CreateItemInit.
 * One is a chain of routines that moves the stage, builds the ring of thumbnails and pops them
 * out; the other is the role's motion, backed by a timeout. Whichever of motion and timeout ends
 * first goes through RaiseDone, which broadcasts CircleType::circle a single time. The panel
 * listens to that event itself, fades the mask in and then hands over to the hub. Callbacks hold
 * engine::Ref copies, because the panel can be gone by the time a tween or motion ends.
 */
#include "character/dress/DressCirclePanel.h"

#include <cmath>

#include "character/DressData.h"
#include "character/SpineItem.h"
#include "character/SpineManager.h"
#include "character/dress/DressItem.h"
#include "character/dress/DressPanel.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Properties.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/media/Animator.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "framework/ads/AdsInsert.h"
#include "framework/events/EventCenter.h"
#include "framework/loader/LoaderManager.h"
#include "framework/panels/GuideHandOver.h"
#include "framework/panels/PanelController.h"
#include "framework/tools/Tools.h"
#include "state/MakerCommonData.h"
#include "character/SpineManager.h"
#include "state/Registries.h"

engine::Ref<DressCirclePanel> DressCirclePanel::Instance;

namespace {

// Goes from garment to category to sprite group; a miss in either table gives an empty name.
std::string ThumbGroupOf(int garmentId) {
    auto& common = MakerCommonData::Instance();
    auto row = common.DressTableData.find(garmentId);
    if (row == common.DressTableData.end()) return {};
    auto path = common.DressPath.find(int(row->second.BigEquipTypeID));
    return path == common.DressPath.end() ? std::string() : path->second.path;
}

}  // namespace

// With a null object the references stay empty and Show does nothing, but the entry still keeps
// its place on the ring.
DressCirclePanel::CircleItem::CircleItem(engine::GameObject* t, int garmentId, engine::Vector2 target, bool last)
    : targetPos(target), isLast(last) {
    if (!t) return;
    rect = t->transform();
    engine::GameObject* s = t->Find("show");
    show = s ? s->GetComponent<engine::Image>() : nullptr;
    auto& loader = Zelt::LoaderManager::Instance().loader;
    if (engine::Image* image = show.get(); image && loader)
        if (auto sprite = loader->GetGroupAssetsFromAB<engine::Sprite>(ThumbGroupOf(garmentId), std::to_string(garmentId)))
            image->SetSprite(std::move(sprite));
    rect->SetAnchoredPosition({0, 0});
    rect->SetLocalScale({0, 0, 1});
    t->SetActive(true);
    animator = t->GetComponent<engine::Animator>();
    // The animator stays off until Show's move has ended, so its clip does not play during the
    // pop-out.
    if (engine::Animator* a = animator.get()) a->SetEnabled(false);
}

void DressCirclePanel::CircleItem::Show() {
    engine::RectTransform* r = rect.get();
    if (!r) return;
    engine::tween::DOScale(r, 0.8f, 0.4f).SetEase(engine::tween::Ease::OutBack);
    // The tween keeps its own reference to the animator instead of to this item, which lives in a
    // vector that can be cleared. Growing takes 0.4 s and moving 0.5 s, so the animator starts
    // after both.
    engine::Ref<engine::Animator> a = animator;
    engine::tween::DOAnchorPos(r, targetPos, 0.5f).SetEase(engine::tween::Ease::Linear).OnComplete([a] {
        if (engine::Animator* anim = a.get()) anim->SetEnabled(true);
    });
}

void DressCirclePanel::Awake() {
    Instance = this;
    if (auto& loader = Zelt::LoaderManager::Instance().loader) circleItemPrefab = loader->LoadPrefab("prefabs/CircleItem");
    // The circle's origin is put on the role's centre, so CurrentPosByIndex can work around (0,
    // 0).
    if (engine::RectTransform* centre = playerBG.get()) transform()->SetPosition(centre->position());
    Zelt::EventCenter::AddListener(CircleType::circle, Zelt::Bind(this, &DressCirclePanel::OnCircleDone));
}

void DressCirclePanel::OnDestroy() {
    // The removal has to build the same binding as Awake, from the same object and method.
    if (Zelt::EventCenter::HasKey(CircleType::circle))
        Zelt::EventCenter::RemoveListener(CircleType::circle, Zelt::Bind(this, &DressCirclePanel::OnCircleDone));
    // A newer panel may already have put itself here in its own Awake; that entry is kept.
    if (Instance.get() == this) Instance = nullptr;
}

namespace {
using Panel = DressCirclePanel;
// A number the template must give as one (anything else is reported).
void PanelNumber(engine::PropertyList<Panel>& list, const char* key, float Panel::*field) {
    list.Custom(
        key, [key, field](const Panel& p, nlohmann::json& out, const engine::TemplateContext&) { out[key] = p.*field; },
        [key, field](Panel& p, const nlohmann::json& in, engine::TemplateContext& ctx) {
            auto it = in.find(key);
            // A missing key keeps the default from the class, such as 330 for radius.
            if (it == in.end()) return;
            if (it->is_number()) p.*field = it->get<float>();
            else ctx.Error(std::string("DressCirclePanel: \"") + key + "\" is not a number");
        });
}
// A link read silently unless it is text (a missing component is reported by the resolution).
template <class T>
void PanelLink(engine::PropertyList<Panel>& list, const char* key, engine::Ref<T> Panel::*field) {
    list.Custom(
        key,
        [key, field](const Panel& p, nlohmann::json& out, const engine::TemplateContext& ctx) {
            // An empty link is left out of the output.
            if (p.*field) out[key] = ctx.PathOf((p.*field).get());
        },
        [key, field](Panel& p, const nlohmann::json& in, engine::TemplateContext& ctx) {
            auto it = in.find(key);
            if (it != in.end() && it->is_string()) ctx.Resolve(it->get<std::string>(), p.*field);
        });
}
}  // namespace

// The list is built on the first call and shared by all panels. Keys differ by case: playerBG is
// the RectTransform that gives the centre, playerBg the Image that CreateItemInit fades in. Angle
// is not in the list, since it is worked out from the number of garments.
const engine::PropertyList<DressCirclePanel>& DressCirclePanel::Fields() {
    static const engine::PropertyList<Panel> list = engine::PropertyList<Panel>()
        .With([](auto& l) { PanelNumber(l, "radius", &Panel::radius); })
        .With([](auto& l) { PanelNumber(l, "StartAngle", &Panel::StartAngle); })
        .With([](auto& l) { PanelLink(l, "playerBG", &Panel::playerBG); })
        .With([](auto& l) { PanelLink(l, "playerBg", &Panel::playerBg); })
        .With([](auto& l) { PanelLink(l, "UI", &Panel::UI); })
        .With([](auto& l) { PanelLink(l, "dressPanel", &Panel::dressPanel); })
        .With([](auto& l) { PanelLink(l, "fx_star", &Panel::fx_star); })
        .With([](auto& l) { PanelLink(l, "yellowMask", &Panel::yellowMask); })
        .With([](auto& l) { PanelLink(l, "BG", &Panel::BG); })
        .With([](auto& l) { PanelLink(l, "player", &Panel::player); });
    return list;
}
const engine::PropertyListBase* DressCirclePanel::Properties() const { return &Fields(); }

void DressCirclePanel::CreateItemInit() {
    // The upper bound is exclusive, so the ids drawn are 516001 to 516009.
    int r = engine::Random::Range(kFirstMotion, kMotionEnd);
    auto& motions = MakerCommonData::Instance().RoleAnimationTable;
    auto row = motions.find(r);
    SpineItem* role = SpineManager::Instance().DressRole.get();
    // Without a table row or a role no motion starts, and the timeout alone ends the show.
    if (row != motions.end() && role && role->_SkeletonGraphic) {
        auto entry = role->_SkeletonGraphic->animationState()->SetAnimation(0, row->second.aminName, false);
        engine::Ref<DressCirclePanel> self = this;
        if (entry)
            entry->Complete.Add([self](engine::TrackEntry&) {
                if (DressCirclePanel* c = self.get()) c->OnShowAnimComplete();
            });
    }
    FadeImage(playerBg.get(), 1, 1, nullptr);
    if (engine::GameObject* ui = UI.get()) ui->SetActive(false);
    // The garments pop out in front of the role, which was put on the stage after this circle.
    transform()->SetAsLastSibling();
    StartRoutine(MovePanelRoutine());
    StartRoutine(AnimTimeoutRoutine());
}

// The stage moves from 0.1 s to 0.6 s. The ring is built after another 0.4 s, at about 0.5 s, and
// popped out 0.1 s later, just as the move ends; changing one delay means checking the others.
engine::Routine DressCirclePanel::MovePanelRoutine() {
    co_await engine::Seconds(0.1f);
    if (engine::RectTransform* p = dressPanel.get()) {
        engine::tween::DOAnchorPos(p, {400, 0}, 0.5f);
        engine::tween::DOScale(p, 1.2f, 0.5f);
    }
    if (engine::RectTransform* bg = BG.get()) engine::tween::DOScale(bg, 1.25f, 0.5f);
    co_await BuildCircleRoutine();
}

engine::Routine DressCirclePanel::BuildCircleRoutine() {
    co_await engine::Seconds(0.4f);
    std::vector<int> categories =
        ParseGlobalIntList("displayType", MakerCommonData::Instance().GlobalValue("displayType"));
    dressIds.clear();
    list_CircleItem.clear();
    auto& registry = DressData::Instance().DressThumbItemDict;
    for (int c : categories) {
        currentBigEquipType = BigEquipType(c);
        // Categories with nothing worn and null entries are dropped before the count, so the ring
        // has no gaps.
        if (auto* worn = registry.Find(currentBigEquipType))
            for (auto& [slot, b] : *worn)
                if (b) dressIds.push_back(b->id());
    }
    const int n = int(dressIds.size());
    // Degrees between neighbours: 8 garments give 45. It must be set before the loop below,
    // because CurrentPosByIndex reads it. The test avoids a division by zero when nothing is worn.
    Angle = n > 0 ? float(2 * 3.14159265358979 / n * 57.29578) : 0;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* t = circleItemPrefab ? engine::Instantiate(*circleItemPrefab, gameObject()) : nullptr;
        list_CircleItem.emplace_back(t, dressIds[std::size_t(i)], CurrentPosByIndex(i), i == n - 1);
    }
    if (engine::GameObject* star = fx_star.get()) star->SetActive(true);
    StartRoutine(ShowCircleItemsRoutine());
}

engine::Routine DressCirclePanel::ShowCircleItemsRoutine() {
    co_await engine::Seconds(0.1f);
    for (auto& item : list_CircleItem) item.Show();
}

// Turns a place on the ring into an offset from the centre. With radius 330, Angle 45 and
// StartAngle 0, place 0 is (330, 0), place 1 about (233, 233) and place 2 about (0, 330).
engine::Vector2 DressCirclePanel::CurrentPosByIndex(int i) const {
    double a = (double(Angle) * i + StartAngle) * 0.017453292;
    return {float(radius * std::cos(a)), float(radius * std::sin(a))};
}

void DressCirclePanel::FadeImage(engine::Image* image, float alpha, float duration, std::function<void()> callback) {
    // Without an image the callback runs at once, so a template with no yellow mask still gets to
    // ReturnToMaker.
    if (!image) {
        if (callback) callback();
        return;
    }
    auto tween = engine::tween::DOFade(image, alpha, duration);
    if (callback) tween.OnComplete(std::move(callback));
}

// Reached when the motion has played through. A motion longer than the timeout still puts the role
// back to Idle here, but RaiseDone then has no further effect.
void DressCirclePanel::OnShowAnimComplete() {
    if (SpineItem* role = SpineManager::Instance().DressRole.get(); role && role->_SkeletonGraphic)
        role->_SkeletonGraphic->animationState()->SetAnimation(0, "Idle", true);
    RaiseDone();
}

void DressCirclePanel::RaiseDone() {
    if (showAniCallBack) return;
    // Set before the broadcast, so a call made during it returns above. No method of this class
    // resets it.
    showAniCallBack = true;
    Zelt::EventCenter::Broadcast(CircleType::circle);
}

// Covers a missing motion or one longer than 4 s. If the motion ends after 2.5 s, the flag is
// already set and this does nothing.
engine::Routine DressCirclePanel::AnimTimeoutRoutine() {
    co_await engine::Seconds(kTimeoutSeconds);
    if (!showAniCallBack) {
        engine::Log::Info("anim callback is play ,to play ienumerator");
        RaiseDone();
    }
}

void DressCirclePanel::OnCircleDone() {
    engine::Ref<DressCirclePanel> self = this;
    FadeImage(yellowMask.get(), 0.4f, 1, [self] {
        if (DressCirclePanel* c = self.get()) c->ReturnToMaker();
    });
}

void DressCirclePanel::ReturnToMaker() {
    AdsInsert::Instance()._InsertLocation = InsertLocation::DressPanel;
    auto& finished = Zelt::GuideHandOver::Current().isFinished;
    // An empty function counts as an unfinished guide, and no interstitial is asked for.
    if (finished && finished()) {
        Zelt::Tools::Log(std::string("弹广告"));
        AdsInsert::Instance().PlayDirectInsert(nullptr, Zelt::AdName(InsertScene::DressPanelInsert));
    } else {
        Zelt::Tools::Log(std::string("不弹广告"));
    }
    // This component belongs to the panel being closed, so the call after it is static and uses no
    // member.
    Zelt::PanelController::Instance().Close<DressPanel>();
    DressPanel::OpenHub();
}
