#pragma once
// The yes/no window: asks a question and hands the answer to a callback, which closes the window.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "framework/panels/PanelBase.h"

namespace engine {
class Button;
class Text;
}

namespace Zelt {

using AskCallback = std::function<void(bool)>;

// Parameters of the window as a record; declared for callers, the window takes the argument list.
struct AskPanelPtr {
    AskCallback callBack;
    std::string toastText;
    bool isPointCapsule = false;
};

class AskPanel : public PanelBase {
public:
    AskCallback callback;                   // the first open argument
    engine::Ref<engine::Text> messageText;  // "BG/toast"

    void OnInit() override;
    void Inited() override;
    // [AskCallback, question]
    void OnShow(const engine::Args& para) override;
    void OnSelect(bool choice);

private:
    void OnYes() { OnSelect(true); }
    void OnNo() { OnSelect(false); }
    // Puts the answers after the click sound the panel's show has just bound.
    void BindAnswers();
    engine::Ref<engine::Button> yesButton_, noButton_;
};

}  // namespace Zelt
