// Pictures of the dressing panel as a child sees it, at half the reference size: the front-hair tab it opens
// on, the tops with a new top worn, the motions, and the show-off circle after a save. The renderings land in
// <build>/golden for people to look at; DRESSUP_UPDATE_GOLDEN=1 rewrites the references.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "support/Golden.h"
#include "tests/character/dress/DressWorld.h"

using namespace dresstest;

namespace {

class DressGolden : public DressWorld {
public:
    DressGolden() { engine::Screen::SetSize(960, 540); }
    ~DressGolden() override { engine::Screen::SetSize(1920, 1080); }

    void ExpectPicture(engine::Renderer& renderer, const std::string& name) {
        engine::TexturePtr picture;
        renderer.RequestCapture([&](engine::TexturePtr t) { picture = t; });
        world.Step();
        ASSERT_TRUE(picture);
        engine::testing::ExpectMatchesGolden(*picture, std::string(DRESSUP_FIXTURES) + "/dress/" + name + ".png",
                                             "dress_" + name + ".png");
    }
};

}  // namespace

TEST_F(DressGolden, ThePanelOnThreeTabsAndTheShowOff) {
    engine::Renderer renderer(world.engine());
    BootGame();
    ASSERT_TRUE(OpenCreate());
    world.StepSeconds(0.5f);
    ExpectPicture(renderer, "fronthair");

    TapItem(109002);
    world.StepSeconds(1.0f);
    ExpectPicture(renderer, "top");

    TapTab(BigEquipType::Anim);
    world.StepSeconds(0.5f);
    ExpectPicture(renderer, "motions");

    ASSERT_TRUE(Panel()->Save());
    world.StepSeconds(1.6f);
    ExpectPicture(renderer, "showoff");
}

// The strip after a tap (pink hair), the colour editor over the wardrobe (sky blue picked from its swatches), and the
// new-motion popup once its pictures are in.
TEST_F(DressGolden, TheColourEditorTheStripAndTheNewMotionPopup) {
    engine::Renderer renderer(world.engine());
    BootGame();
    ASSERT_TRUE(OpenCreate());
    world.StepSeconds(0.5f);
    auto* strip = world.Find(kPanel + "/UI/List/MoreColorPanel/Color/Viewport/Content");
    ASSERT_TRUE(strip && strip->children().size() > 7);
    world.TapAt(Centre(strip->children()[7]));  // pink
    world.StepSeconds(0.2f);
    ExpectPicture(renderer, "strip");

    Panel()->OnClickColor();
    world.StepSeconds(0.3f);
    auto* grid = world.Find(kPanel + "/ColorEditor/BG/Grid");
    ASSERT_TRUE(grid && grid->children().size() > 11);
    world.TapAt(Centre(grid->children()[11]));  // sky blue
    world.StepSeconds(0.3f);
    ExpectPicture(renderer, "coloreditor");

    Zelt::PanelController::Instance().OpenByName("GetMotionPanel", {});
    world.StepSeconds(2.2f);
    ExpectPicture(renderer, "newmotion");
}
