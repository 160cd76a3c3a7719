/*
 * Presents tutorial steps one after another on a single overlay and records progress. SetDataByID
 * copies a step's record from GuideEvent into current_, dresses the overlay from it and schedules
 * the start event; a tap or a timed end then reaches CallClickEvent, which stores the next ID,
 * retires the finished record and either shows the next step or hides the overlay. GuideUIManager
 * owns the overlay's creation and visibility, GuidePanel its content. Awake has to resolve the
 * template's children first, and a child that is not found is skipped wherever it would be used.
 */
#include "tutorial/overlay/GuidePanel.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Properties.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/loader/LoaderManager.h"
#include "framework/panels/TemplateLookup.h"
#include "framework/storage/VessaData.h"
#include "framework/tools/Tools.h"
#include "tutorial/guide/GuideConstClass.h"
#include "tutorial/guide/GuideEvent.h"
#include "tutorial/guide/MessageDispatcher.h"
#include "tutorial/overlay/AnchorExtensions.h"
#include "tutorial/overlay/GuidanceControllers.h"
#include "tutorial/overlay/GuideMask.h"

using engine::Vector2;
using Bus = Zelt::EventCenter;

namespace {
// Held as a Ref in the current services, so the panel found depends on which services are current
// and reads as none once the object is gone.
struct InstanceSlot {
    engine::Ref<GuidePanel> panel;
};
// Names of the pending calls. Invoke and CancelInvoke must use the same one, or an outdated call
// would stay scheduled.
constexpr const char* kStartCall = "CallStartEvent";
constexpr const char* kSelfEnd = "ClickEventDelay";
constexpr float kBlinkSeconds = 0.125f;
}  // namespace

// ---------------------------------------------------------------------------------------------------------
// GuideUIManager

void GuideUIManager::Init() { canvas_ = engine::FindObject("Canvas"); }

// Nothing is stored on a failed attempt, so the next call tries again from the start. An overlay
// that has been destroyed reads as null and is built anew.
void GuideUIManager::OpenGuidePanel() {
    engine::GameObject* overlay = overlay_.get();
    if (!overlay) {
        // The registry wakes before the panel layers of the start scene exist: then the layer is found here.
        if (!canvas_) canvas_ = engine::FindObject("Canvas");
        engine::GameObject* parent = canvas_.get();
        if (!parent) {
            engine::Log::Error("GuideUIManager: no \"Canvas\" to show the tutorial on");
            return;
        }
        std::shared_ptr<engine::TemplateAsset> tpl;
        if (auto* loader = Zelt::LoaderManager::Instance().loader.get()) tpl = loader->LoadPrefab(GuideConstClass::GuidePanPanelPath);
        // Resources is the fallback both when no loader exists and when the loader finds nothing.
        if (!tpl) tpl = engine::Resources::Load<engine::TemplateAsset>(GuideConstClass::GuidePanPanelPath);
        if (!tpl) {
            engine::Log::Error(std::string("GuideUIManager: no template ") + GuideConstClass::GuidePanPanelPath);
            return;
        }
        overlay = tpl->Instantiate(parent);
        overlay_ = overlay;
    } else {
        overlay->SetActive(true);
    }
    // Opening a panel may have put siblings after the overlay, so it is moved to the end on each
    // opening, not just the first.
    overlay->transform()->SetAsLastSibling();
}

void GuideUIManager::CloseGuidePanel() {
    if (engine::GameObject* overlay = overlay_.get()) overlay->SetActive(false);
}

// ---------------------------------------------------------------------------------------------------------
// GuidePanel

GuidePanel* GuidePanel::Instance() { return engine::CurrentServices().Get<InstanceSlot>().panel.get(); }

// Resolves the children by path once and keeps them as Refs. The later methods test each Ref
// before use, so renaming a child in the template makes its part of the overlay vanish without
// stopping the step.
void GuidePanel::Awake() {
    engine::CurrentServices().Get<InstanceSlot>().panel = this;
    engine::GameObject* root = gameObject();
    auto rectOf = [root](const char* path) -> engine::RectTransform* {
        engine::GameObject* g = Zelt::TemplateChild("GuidePanel", root, path);
        return g ? g->transform() : nullptr;
    };
    auto objectOf = [root](const char* path) { return root->Find(path); };
    auto imageOf = [root](const char* path) -> engine::Image* {
        engine::GameObject* g = root->Find(path);
        return g ? g->GetComponent<engine::Image>() : nullptr;
    };
    cloneContainer_ = rectOf("CloneContainer");
    clickArea_ = rectOf("ClickArea");
    aperture_ = rectOf("Aperture");
    blackBg_ = objectOf("BlackBg");
    finger_ = objectOf("Finger");
    maskContainer_ = objectOf("MaskContainer");
    if (engine::RectTransform* a = aperture_.get())
        for (int i = 0; i < a->childCount(); ++i)
            if (auto* img = a->GetChild(i)->gameObject()->GetComponent<engine::Image>()) apertureImages_.push_back(img);
    // Counts all children, with or without an image, because the blink's cycle length is based on
    // it.
    apertureCount_ = aperture_ ? aperture_->childCount() : 0;
    dialogBg_ = imageOf("DialogBgSprite");
    leftRole_ = imageOf("Role/LeftRoleSprite");
    rightRole_ = imageOf("Role/RightRoleSprite");
    if (engine::GameObject* t = root->Find("DialogBgSprite/Text")) dialogText_ = t->GetComponent<engine::Text>();
    if (engine::GameObject* m = root->Find("MaskContainer/CircleMask")) circle_ = m->GetComponent<CircleGuidanceController>();
    if (engine::GameObject* m = root->Find("MaskContainer/RectMask")) rect_ = m->GetComponent<RectGuidanceController>();
    if (engine::RectTransform* c = clickArea_.get()) {
        clickButton_ = c->gameObject()->GetComponent<engine::Button>();
        if (auto* b = clickButton_.get()) b->onClick.AddListener(engine::Action<>::Bind(this, &GuidePanel::CallClickEvent));
    }
}

// The blink repeats without end and has to be stopped here. The slot is emptied only if it still
// points to this panel, since one that woke later may have taken it over.
void GuidePanel::OnDestroy() {
    done_.clear();
    blink_.Kill();
    if (Instance() == this) engine::CurrentServices().Get<InstanceSlot>().panel = nullptr;
}

engine::RectTransform* GuidePanel::dialog() const { return dialogBg_ ? dialogBg_->transform() : nullptr; }

void GuidePanel::ShowGuideStepById(int id) {
    if (id == 0) {
        GuideUIManager::Instance().CloseGuidePanel();
        return;
    }
    SetDataByID(id);
    GuideUIManager::Instance().OpenGuidePanel();
}

// Switches the overlay to a step from whatever state the last one left: leftovers are cleared
// first, then each part is set from the new record. It does not open the overlay;
// ShowGuideStepById does that afterwards.
void GuidePanel::SetDataByID(int id) {
    if (engine::GameObject* old = copy_.get()) engine::Destroy(old);
    copy_ = nullptr;
    // A self-ending wait belongs to the step it was set for.
    CancelInvoke(kSelfEnd);
    // SetClickEventDelay locks the button, and the call that would have unlocked it has just been
    // cancelled. Without this line the new step could not be tapped away.
    if (auto* b = clickButton_.get()) b->SetInteractable(true);

    currentId_ = id;
    GuideEvent* registry = GuideEvent::Instance();
    // Without a registry the step keeps its ID but has no target.
    current_ = registry ? registry->GetGuideInfo(id) : GuideInfo(id, nullptr);
    transform()->SetAsLastSibling();
    CheckIsNeedUnlockModule(id);
    if (engine::GameObject* bg = blackBg_.get()) bg->SetActive(current_.IsShowBG);

    // The dialog: hidden without text; a role picture shows the bubble with that picture.
    engine::GameObject* bubble = dialogBg_ ? dialogBg_->gameObject() : nullptr;
    if (current_.GuideText.empty()) {
        if (bubble) bubble->SetActive(false);
    } else {
        if (auto* t = dialogText_.get()) {
            t->gameObject()->SetActive(true);
            t->SetText(current_.GuideText);
        }
        if (current_.RoleSprite && bubble) {
            bubble->SetActive(true);
            dialogBg_->SetSprite(current_.RoleSprite);
        }
        LayOutDialog();
    }
    // Both role images get the same picture, and without one both are hidden.
    for (auto* role : {leftRole_.get(), rightRole_.get()}) {
        if (!role) continue;
        if (current_.RoleSprite) role->SetSprite(current_.RoleSprite);
        role->gameObject()->SetActive(bool(current_.RoleSprite));
    }
    if (engine::GameObject* f = finger_.get()) f->SetActive(false);

    engine::RectTransform* target = current_.Trans.get();
    // Stays null unless a copy or a spotlight gives the tap a place; only then is the click area
    // fitted to an object at the end.
    engine::RectTransform* clickable = nullptr;
    engine::GameObject* masks = maskContainer_.get();
    auto showOnly = [](engine::Component* on, engine::Component* off) {
        if (on) on->gameObject()->SetActive(true);
        if (off) off->gameObject()->SetActive(false);
    };
    // A copy wins over the mask type: a Clone step hides both spotlights whatever MaskType says.
    if (current_.ShowType == ShowType::Clone) {
        if (engine::GameObject* c = CloneTarget(current_)) {
            copy_ = c;
            c->SetActive(true);
            clickable = c->transform();
        }
        if (masks) masks->SetActive(false);
    } else if (current_.MaskType == MaskType::Circle) {
        if (masks) masks->SetActive(true);
        showOnly(circle_.get(), rect_.get());
        if (auto* c = circle_.get()) {
            // The radius goes in ahead of the target, because 0 asks the next refresh to derive it
            // from the target's diagonal.
            c->SetCircleRadius(current_.GuideCircleMaskRadius);
            c->SetTarget(target);
        }
        clickable = target;
    } else if (current_.MaskType == MaskType::Rect) {
        if (masks) masks->SetActive(true);
        showOnly(rect_.get(), circle_.get());
        if (auto* r = rect_.get()) r->SetTarget(target);
        clickable = target;
    } else {
        if (masks) masks->SetActive(false);
        // With neither copy nor spotlight, a tap nearly anywhere ends the step. Both anchors meet
        // in the middle, so 4000 by 4000 is the area's full size and not an addition to the
        // parent's.
        if (engine::RectTransform* area = clickArea_.get()) {
            area->gameObject()->SetActive(true);
            area->SetAnchorMin({0.5f, 0.5f});
            area->SetAnchorMax({0.5f, 0.5f});
            area->SetSizeDelta({4000, 4000});
            area->SetLocalPosition({0, 0, 0});
        }
    }

    if (engine::RectTransform* a = aperture_.get()) {
        a->gameObject()->SetActive(current_.IsShowAperture);
        if (current_.IsShowAperture) {
            if (target) a->SetPosition(target->position());
            StartApertureBlink();
        }
    }
    if (clickable) ShowClickAreaOver(clickable);

    // Only one start event may be pending. The callback reads the current step when it fires, so a
    // step replaced within the 0.1 seconds never gets its own start event.
    CancelInvoke(kStartCall);
    Invoke(kStartCall, 0.1f, [this] { CallStartEvent(); });
}

// Works from current_, so the record has to be in place before the call.
void GuidePanel::LayOutDialog() {
    engine::RectTransform* d = dialog();
    if (!d) return;
    // Sized in the canvas's own units (the overlay covers the canvas), so it fits every screen size.
    engine::Rect screen = transform()->rect();
    float W = screen.width, H = screen.height;
    switch (current_.DialogDir) {
        case DialogDir::Mid: {
            d->SetAnchorMin({0.5f, 0.5f});
            d->SetAnchorMax({0.5f, 0.5f});
            // At a width of 1080 the bubble is 432 by about 309, and the sideways shift is 154,
            // since 1080 / 7 is cut to a whole number.
            d->SetSizeDelta({W / 2.5f, W / 3.5f});
            float shift = 0;
            if (current_.MidOffset == MidOffset::Left) shift = -float(int(W) / 7);
            else if (current_.MidOffset == MidOffset::Right) shift = float(int(W) / 7);
            d->SetLocalPosition({shift, 0, 0});
            break;
        }
        default: {
            AnchorExtensions::SetAnchor(d, AnchorPresets::MiddleCenter, 0, 0);
            bool sideways = current_.DialogDir == DialogDir::Left || current_.DialogDir == DialogDir::Right;
            // The direction's numeric value is passed as the parent's edge, so the enum's values
            // must stay in step with the edges this call expects.
            d->SetInsetAndSizeFromParentEdge(int(current_.DialogDir), 0, sideways ? W / 2.5f : H * 0.5f);
            // Sets both axes, as the inset call sizes only the one across the edge. A width of
            // 1080 gives 432 by 288 at the left or right; a height of 1920 gives 1440 by 960
            // otherwise.
            d->SetSizeDelta(sideways ? Vector2{W / 2.5f, W / 2.5f / 1.5f} : Vector2{H * 0.75f, H * 0.5f});
            break;
        }
    }
}

// The click area is a direct child of this panel, which is what CoverWorldRect needs to place it
// in the panel's local space.
void GuidePanel::ShowClickAreaOver(engine::RectTransform* clickable) {
    engine::RectTransform* area = clickArea_.get();
    if (!area) return;
    area->gameObject()->SetActive(true);
    // Over the clickable object's world rectangle, pivot, scale and turn included.
    CoverWorldRect(area, transform(), clickable);
}

void GuidePanel::CallStartEvent() {
    GuideEvent* registry = GuideEvent::Instance();
    if (!registry) return;
    // An empty done_ means no step has been finished since this panel was made, which tells a
    // resumed tutorial from one that reached step 15 by playing.
    if (currentId_ == 15 && !registry->IsClickGachaOK && done_.empty()) {
        // Resumed at the capsule's opening without a draw in this run: back to the start button.
        Bus::Broadcast(EventType::GuideSendGuideInfoByID, 14);
        // Schedules a start event for step 14, so the one for 15 must not run as well.
        SetDataByID(14);
        return;
    }
    if (!current_.StartEvent.empty()) registry->CallStartMethodByName(current_.StartEvent);
}

// Ends the current step. Progress is stored before any click method runs, so a handler that leaves
// the scene cannot lose it.
void GuidePanel::CallClickEvent() {
    GuideEvent* registry = GuideEvent::Instance();
    if (!registry) return;
    // Steps 4 and 8 wait for a save: until the registry's flag is set, a tap only hides the
    // overlay. The step stays current, and a later call finishes it once the flag is there.
    if ((currentId_ == 4 && !registry->IsClickRoleSave) || (currentId_ == 8 && !registry->IsClickBgSave)) {
        GuideUIManager::Instance().CloseGuidePanel();
        return;
    }
    transform()->SetAsLastSibling();
    // Taken as copies, because the handlers called below may show another step and so replace
    // current_.
    std::string click = current_.ClickEvent;
    int next = current_.NextID;
    int id = currentId_;
    // "GuideNextID" 0 is the finished tutorial for every later launch too (GuideEvent reads it on waking).
    Zelt::VessaData::Instance().SetInt(GuideConstClass::GuideNextID, next);
    // The record is removed before the message goes out, so receivers already find the registry
    // without the finished step.
    if (id > 0) {
        done_.push_back(id);
        registry->RemoveGuideInfoByID(id);
        MessageDispatcher::SendMessage(GuideConstClass::MsgRefrshGuideCollect, gameObject(), id);
    }
    // When a step follows, the click method runs first and the next step is laid out on top of
    // whatever it changed. At the end, or when the next record is not registered, the overlay is
    // hidden first, so a click method that opens it again is not undone.
    if (next != 0 && registry->IsHaveGuideInfo(next)) {
        if (!click.empty()) registry->CallClickMethodByName(click);
        SetDataByID(next);
        return;
    }
    if (IsInLoading) gameObject()->SetActive(false);
    else GuideUIManager::Instance().CloseGuidePanel();
    if (!click.empty()) registry->CallClickMethodByName(click);
}

// Locks the click area for the wait, so a tap cannot end the step early. A second call replaces
// the first wait instead of adding to it.
void GuidePanel::SetClickEventDelay(float seconds) {
    if (auto* b = clickButton_.get()) b->SetInteractable(false);
    CancelInvoke(kSelfEnd);
    Invoke(kSelfEnd, seconds, [this] {
        // Unlocked before the call, since CallClickEvent can return without showing a new step,
        // which is where the button would otherwise be enabled.
        if (auto* b = clickButton_.get()) b->SetInteractable(true);
        CallClickEvent();
    });
}

// Switches everything off and then on again by threshold: step 12 leaves all three off, 13 to 17
// turn on the capsule alone, and from 18 on all are on. Listeners therefore receive false before
// true, even when nothing changes overall.
void GuidePanel::CheckIsNeedUnlockModule(int id) {
    Bus::Broadcast(EventType::GuideSetCapsuleActive, false);
    Bus::Broadcast(EventType::GuideSetGachaFriendActive, false);
    Bus::Broadcast(EventType::GuideSetMakerFriendActive, false);
    if (id >= 13) Bus::Broadcast(EventType::GuideSetCapsuleActive, true);
    if (id >= 18) {
        Bus::Broadcast(EventType::GuideSetGachaFriendActive, true);
        Bus::Broadcast(EventType::GuideSetMakerFriendActive, true);
    }
}

// Returns null when the target or the container is gone, and the caller then shows the step
// without a copy.
engine::GameObject* GuidePanel::CloneTarget(const GuideInfo& record) {
    engine::RectTransform* target = record.Trans.get();
    engine::RectTransform* container = cloneContainer_.get();
    if (!target || !container) return nullptr;
    engine::GameObject* copy = engine::Instantiate(target->gameObject(), container->gameObject());
    engine::RectTransform* c = copy->transform();
    c->SetPosition(target->position());
    c->SetLocalScale(target->localScale());
    // Local rotation is relative to the container, so the container's own turn is taken off: a
    // target at 30 degrees in a container at 10 gets 20.
    c->SetLocalRotation(target->rotation() - container->rotation());
    // A picture, not a second control: its buttons go, and so do its markers (it is not a step's target).
    for (auto* b : copy->GetComponentsInChildren<engine::Button>(false)) engine::DestroyImmediate(b);
    // Removed at once rather than later, so the markers are gone before the caller activates the
    // copy.
    for (auto* m : copy->GetComponentsInChildren<engine::Component>(true))
        if (m->TypeName() == "GuideInfoCollect") engine::DestroyImmediate(m);
    return copy;
}

// Starts again from the first image. The old tween is killed first, otherwise two of them would
// advance the index and double the speed.
void GuidePanel::StartApertureBlink() {
    blinkIndex_ = 0;
    blink_.Kill();
    // The tween can outlast the panel, so it holds a Ref and does nothing once the panel is gone.
    engine::Ref<GuidePanel> self = this;
    blink_ = Zelt::Tools::RepeatInterval(-1, kBlinkSeconds, [self] {
        if (GuidePanel* p = self.get()) p->ApertureBlinkStep();
    }, nullptr);
    blink_.SetTarget(this);
}

// Shows one image at full scale and shrinks the others to nothing. The index runs past the images
// for a pause: with five children and a pause of 3 it goes from 0 to 7, and 5, 6 and 7 show none.
// At 0.125 seconds a step, that cycle takes one second.
void GuidePanel::ApertureBlinkStep() {
    for (std::size_t i = 0; i < apertureImages_.size(); ++i)
        if (auto* img = apertureImages_[i].get())
            img->transform()->SetLocalScale(int(i) == blinkIndex_ ? engine::Vector3{1, 1, 1} : engine::Vector3{0, 0, 0});
    ++blinkIndex_;
    if (blinkIndex_ > apertureCount_ + blinkPause_ - 1) blinkIndex_ = 0;
}

// Zero and negative values are ignored, as a stored 0 would mean "derive it from the target".
void GuidePanel::SetSpotlightRadius(float radius) {
    if (auto* c = circle_.get(); c && radius > 0) c->SetCircleRadius(radius);
}

const engine::PropertyList<GuidePanel>& GuidePanel::Fields() {
    // Makes the flag settable by name from the template; the list is built once, on first use.
    static const engine::PropertyList<GuidePanel> list = engine::PropertyList<GuidePanel>().Field("IsInLoading", &GuidePanel::IsInLoading);
    return list;
}
const engine::PropertyListBase* GuidePanel::Properties() const { return &Fields(); }
