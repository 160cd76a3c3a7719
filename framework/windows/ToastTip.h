#pragma once
// The toast: a one-line message that slides up into place in 0.1 s and closes itself 1 s later. Kept for 5 s
// after it closes, so a quick next toast reuses it; a toast while one shows replaces its text and slides in
// again.
#include "framework/panels/PanelBase.h"

namespace Zelt {

// What the second open argument is.
enum class ToastType {
    LangID = 0,  // a language text id (int)
    Text = 1,    // the text itself
};

class ToastTip : public PanelBase {
public:
    static constexpr float kSlideFrom = -300;
    static constexpr float kSlideSeconds = 0.1f;
    static constexpr float kShowSeconds = 1.0f;

    void OnInit() override;
    // [ToastType, id or text]
    void OnShow(const engine::Args& para) override;
    void OpenAnimation() override;
    // Closes the toast.
    void Delet();
};

}  // namespace Zelt
