#pragma once
// Small template components of the interface: the press bounce, particles drawn inside the canvas, the
// animation-event relay, the link underline, the name editor's input field and an empty panel base.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"

namespace engine {
class GameObject;
}

namespace Zelt {

// A bounce to 1.15 (0.1 s, out-back) and back to 1 (0.1 s, linear) at every click of the button on its
// object; a new click restarts it from the current scale.
class ButtonScale : public engine::Component {
public:
    static constexpr float kPeak = 1.15f;
    static constexpr float kSeconds = 0.1f;
    std::string_view TypeName() const override { return "ButtonScale"; }
    void Start() override;
    void OnDestroy() override;
    void OnClickBounce();
    void ScaleBack();
};

// Makes every particle system of its subtree draw among the interface without catching touches.
class ChangeAllParticlesToUIParticle : public engine::Component {
public:
    std::string_view TypeName() const override { return "ChangeAllParticlesToUIParticle"; }
    void Awake() override;
};

// Animation events of the reward windows.
class AniEvent : public engine::Component {
public:
    std::string_view TypeName() const override { return "AniEvent"; }
    void ShowRewardOKBtn();     // broadcasts ShowRewardOkBtn
    void ShowRewardByFriend();  // broadcasts ShowReward
};

// Underlines a link text: by "_" characters (Type 0) or by sizing a line image to the text (Type 1).
class UnderLine : public engine::Component {
public:
    engine::Ref<engine::GameObject> URL;           // the link text
    engine::Ref<engine::GameObject> URL_UderLine;  // the underline text
    engine::Ref<engine::GameObject> Line_Image;    // the line image
    int Type = 0;

    std::string_view TypeName() const override { return "UnderLine"; }
    void Start() override;
    void LayoutUnderline(int type);

    // The template properties (engine/core/Properties.h).
    static const engine::PropertyList<UnderLine>& Fields();
    const engine::PropertyListBase* Properties() const override;
};

// The input field of the role name editor: on a touch-screen keyboard device a tap re-selects the field so
// the keyboard comes back; elsewhere a tap on the focused field puts the caret at the tapped character.
class X2InputField : public engine::InputField {
public:
    // Whether the device shows a touch-screen keyboard (phones do; the desktop has a real keyboard).
    static bool touchScreenKeyboardSupported;

    std::string_view TypeName() const override { return "X2InputField"; }
    void OnPointerDown(engine::PointerEventData& e) override;
};

// An empty screen base nothing derives from.
class BasePanel : public engine::Component {
public:
    std::string_view TypeName() const override { return "BasePanel"; }
    virtual void Init() {}
    virtual void Show() {}
    virtual void Hide() {}
};

// Registers the framework's feedback and interface components for templates and their animation-event
// methods; repeating is harmless.
void RegisterFeedbackComponents();

}  // namespace Zelt
