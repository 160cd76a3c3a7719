#pragma once
// The loading window: covers the screen while a heavy panel is built, its text spelling "LOADING.." one
// character every 0.1 s and starting again.
#include <string>

#include "engine/core/Object.h"
#include "framework/panels/PanelBase.h"

namespace engine {
class Text;
}

namespace Zelt {

class LoadingPanel : public PanelBase {
public:
    engine::Ref<engine::Text> loadingText;  // "LoadingText"
    std::string fullText = "LOADING..";
    std::string shownText;
    int num = 0;

    void OnInit() override;
    void Inited() override;
    // One step of the spelling: after the whole word, start again from its first character.
    void LoadText();
};

}  // namespace Zelt
