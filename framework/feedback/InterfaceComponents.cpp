/*
 * Implements small interface components and registers them, under their type names, for use in
 * templates. Most act once, in Awake or Start, or answer a click, a touch or an animation event.
 * AniEvent passes animation events on to the bus, and UnderLine also describes its fields so that
 * templates can read and write them. RegisterFeedbackComponents has to run before templates that
 * use these names are loaded.
 */
#include "framework/feedback/InterfaceComponents.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/Template.h"
#include "engine/media/EventMethods.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/feedback/AudioCtr.h"
#include "framework/feedback/CommonObject.h"
#include "framework/tools/Tools.h"

namespace Zelt {

namespace tw = engine::tween;

// --- ButtonScale ---

void ButtonScale::Start() {
    // Without a Button on the same object the component does nothing.
    if (auto* b = gameObject()->GetComponent<engine::Button>())
        b->onClick.AddListener(engine::Action<>(this, &ButtonScale::OnClickBounce));
}

void ButtonScale::OnClickBounce() {
    engine::RectTransform* rt = transform();
    // Ends a bounce still in progress, so two tweens don't pull at the scale together. A click
    // 0.15 s after the first lands halfway through the way back, at 1.075, and the new bounce
    // rises from there.
    tw::Kill(rt);
    // The completion callback runs later, when this component may be gone, so it holds a Ref and
    // checks it instead of capturing this.
    engine::Ref<ButtonScale> self(this);
    tw::DOScale(rt, kPeak, kSeconds).SetEase(tw::Ease::OutBack).OnComplete([self] {
        if (ButtonScale* s = self.get()) s->ScaleBack();
    });
}

void ButtonScale::ScaleBack() {
    if (engine::RectTransform* rt = transform()) tw::DOScale(rt, 1.0f, kSeconds).SetEase(tw::Ease::Linear);
}

// Both halves of the bounce are tweens on this transform, so one Kill covers whichever is running.
void ButtonScale::OnDestroy() { tw::Kill(transform()); }

// --- ChangeAllParticlesToUIParticle ---

void ChangeAllParticlesToUIParticle::Awake() {
    // Our particle systems already draw among the interface's graphics; only the touches are switched off.
    for (auto* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->SetRaycastTarget(false);
}

// --- AniEvent ---

void AniEvent::ShowRewardOKBtn() { EventCenter::Broadcast(::EventType::ShowRewardOkBtn); }
void AniEvent::ShowRewardByFriend() { EventCenter::Broadcast(::EventType::ShowReward); }

// --- UnderLine ---

void UnderLine::Start() { LayoutUnderline(Type); }

// Start calls this with the Type from the template. Nothing happens when the link text is absent,
// or for a type other than 0 and 1.
void UnderLine::LayoutUnderline(int type) {
    engine::GameObject* url = URL.get();
    auto* text = url ? url->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    if (type == 1) {
        if (engine::GameObject* line = Line_Image.get()) {
            engine::RectTransform* rt = line->transform();
            // Only the width follows the text: a 200 by 4 line under a text 120 wide becomes 120
            // by 4.
            rt->SetSizeDelta({text->preferredWidth(), rt->sizeDelta().y});
        }
    } else if (type == 0) {
        engine::GameObject* under = URL_UderLine.get();
        auto* line = under ? under->GetComponent<engine::Text>() : nullptr;
        if (!line) return;
        // A single "_" is set first so that preferredWidth below measures one character in the
        // line's own font and size. The count is worked out from that width and the width of the
        // link text.
        line->SetText("_");
        int n = Tools::UnderscoreCount(text->preferredWidth(), line->preferredWidth());
        line->SetText(std::string(std::size_t(n), '_'));
    }
}

namespace {
// A link of the underline: written as a path ("" for none), read silently unless it is text.
void UnderLineRef(engine::PropertyList<UnderLine>& list, const char* key, engine::Ref<engine::GameObject> UnderLine::*field) {
    // The field is passed as a member pointer, so one writer and reader pair serves the three
    // links. Both lambdas capture key by pointer, which is fine for the string literals Fields()
    // passes.
    list.Custom(
        key,
        [key, field](const UnderLine& u, nlohmann::json& out, const engine::TemplateContext& ctx) {
            out[key] = ctx.PathOf((u.*field).get());
        },
        [key, field](UnderLine& u, const nlohmann::json& in, engine::TemplateContext& ctx) {
            auto it = in.find(key);
            // A missing key or a value that isn't text leaves the link as it was.
            if (it != in.end() && it->is_string()) ctx.Resolve(it->get<std::string>(), u.*field);
        });
}
}  // namespace

const engine::PropertyList<UnderLine>& UnderLine::Fields() {
    // Built on the first call and shared by every UnderLine, so Properties() can hand out its
    // address.
    static const engine::PropertyList<UnderLine> list =
        engine::PropertyList<UnderLine>()
            .With([](auto& l) { UnderLineRef(l, "URL", &UnderLine::URL); })
            .With([](auto& l) { UnderLineRef(l, "URL_UderLine", &UnderLine::URL_UderLine); })
            .With([](auto& l) { UnderLineRef(l, "Line_Image", &UnderLine::Line_Image); })
            .Custom("Type", [](const UnderLine& u, nlohmann::json& out, const engine::TemplateContext&) { out["Type"] = u.Type; },
                    [](UnderLine& u, const nlohmann::json& in, engine::TemplateContext& ctx) {
                        auto t = in.find("Type");
                        // An absent "Type" keeps the default 0, the underscore style. A value such
                        // as "1" in quotes or 1.5 is reported as an error and also leaves the
                        // field unchanged.
                        if (t == in.end()) return;
                        if (t->is_number_integer()) u.Type = t->get<int>();
                        else ctx.Error("UnderLine: \"Type\" is not an integer");
                    });
    return list;
}
const engine::PropertyListBase* UnderLine::Properties() const { return &Fields(); }

// --- X2InputField ---

bool X2InputField::touchScreenKeyboardSupported = false;

void X2InputField::OnPointerDown(engine::PointerEventData& e) {
    if (!AcceptsPointer(e)) return;
    if (auto* es = engine::EventSystem::current()) es->SetSelectedGameObject(gameObject());
    // Read before the base class handles the press, since that may give the field focus. Read
    // afterwards, a first tap could pass for a tap on a field already focused.
    bool wasFocused = isFocused();
    engine::InputField::OnPointerDown(e);
    if (touchScreenKeyboardSupported) {
        // Re-selecting brings the keyboard back.
        DeactivateInputField();
        if (auto* es = engine::EventSystem::current()) {
            // Clearing the selection first makes the next call a real change of selection, even
            // though this field was selected above.
            es->SetSelectedGameObject(nullptr);
            es->SetSelectedGameObject(gameObject());
        }
        ActivateInputField();
        // Leaves before the caret placement, the label update and e.Use() below, which belong to
        // the path without a touch keyboard.
        return;
    }
    if (wasFocused) {
        if (engine::Text* label = textComponent()) {
            // The press position is in screen space, while the character lookup takes a point
            // local to the label. When the conversion gives no point, the caret isn't moved here.
            if (auto local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(label->transform(), e.position)) {
                int index = label->GetCharacterIndexFromPosition(*local);
                SetCaretPosition(index);
                // Caret and anchor get the same index, so the selection is empty: a tap at index 3
                // gives 3 and 3, with no characters between them.
                SetSelectionAnchorPosition(index);
            }
        }
    }
    ForceLabelUpdate();
    e.Use();
}

// --- Registration ---

void RegisterFeedbackComponents() {
    // Later calls return at once, so each name is registered a single time. The flag is a plain
    // bool without locking, so calls must not overlap on different threads.
    static bool done = false;
    if (done) return;
    done = true;
    using engine::ComponentRegistry;
    ComponentRegistry::Register<AudioCtr>("AudioCtr");
    ComponentRegistry::Register<CommonObject>("CommonObject");
    ComponentRegistry::Register<ButtonScale>("ButtonScale");
    ComponentRegistry::Register<ChangeAllParticlesToUIParticle>("ChangeAllParticlesToUIParticle");
    ComponentRegistry::Register<AniEvent>("AniEvent");
    ComponentRegistry::Register<UnderLine>("UnderLine");
    ComponentRegistry::Register<X2InputField>("X2InputField");
    ComponentRegistry::Register<BasePanel>("BasePanel");
    // Animation events find these methods by text, so renaming a string here also means changing
    // the animations that use it.
    engine::RegisterEventMethod<AniEvent>("ShowRewardOKBtn", &AniEvent::ShowRewardOKBtn);
    engine::RegisterEventMethod<AniEvent>("ShowRewardByFriend", &AniEvent::ShowRewardByFriend);
}

}  // namespace Zelt
