// Pictures of the scene editor as a child sees it, at half the reference size: a scene built in it with the
// catalogue open on the decorations, and the same scene with the catalogue folded away. The renderings land
// in <build>/golden for people to look at; DRESSUP_UPDATE_GOLDEN=1 rewrites the references.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/InputField.h"
#include "support/Golden.h"
#include "tests/hub/room/RoomWorld.h"

using namespace roomtest;

namespace {

class RoomGolden : public RoomWorld {
public:
    RoomGolden() { engine::Screen::SetSize(960, 540); }
    ~RoomGolden() override { engine::Screen::SetSize(1920, 1080); }

    void ExpectPicture(engine::Renderer& renderer, const std::string& name) {
        engine::TexturePtr picture;
        renderer.RequestCapture([&](engine::TexturePtr t) { picture = t; });
        world.Step();
        ASSERT_TRUE(picture);
        engine::testing::ExpectMatchesGolden(*picture, std::filesystem::path(DRESSUP_FIXTURES) / "hub" / (name + ".png"),
                                             "room_" + name + ".png");
    }
    // Places the item of `id` from its cell and puts it at `pos` with `scale`.
    RoomMoveItem* Place(int id, engine::Vector2 pos, float scale = 1) {
        auto cell = Cell(id);
        EXPECT_TRUE(cell);
        if (!cell) return nullptr;
        RoomItemMgr::Instance().OnClickRoomItem(cell);
        RoomMoveItem* e = Elements().back();
        e->transform()->SetAnchoredPosition(pos);
        e->transform()->SetLocalScale({scale, scale, 1});
        return e;
    }
};

}  // namespace

TEST_F(RoomGolden, ASceneBuiltInTheEditorWithTheCatalogueOpenAndFolded) {
    engine::Renderer renderer(world.engine());
    BootGame();
    ASSERT_TRUE(OpenCreate());
    RoomItemMgr::Instance().OnClickRoomItem(Cell(20002));  // the garden
    Place(30009, {-700, -250}, 1.1f);                      // a tree
    Place(30025, {-360, -330}, 1.1f)->Turn();              // a cat, flipped
    RoomMoveItem* bubble = Place(40001, {-420, 160});
    bubble->SetText("Let's play!");
    RoomMoveItem* word = Place(50005, {-60, 330}, 0.9f);
    word->ColorString("FF6FA5FF");
    word->RotateValue(15);
    RoomMoveItem* bear = Place(30013, {-90, -300});
    (void)bear;  // the last placed shows its frame
    TapTab(RoomMoveType::Decorate);
    world.StepSeconds(0.5f);
    ExpectPicture(renderer, "editor_open");

    Panel()->ToggleList();
    world.StepSeconds(0.7f);
    ExpectPicture(renderer, "editor_folded");
}
