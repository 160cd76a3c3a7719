/*
 * Paints the small sprites of the app screens and the contact rows' icons, and writes them as PNG
 * files. DrawScreensArt goes through them in blocks, where shapes are stacked in a Picture in
 * drawing order and handed to Save, which rasterises, checks and writes the file. Shapes are
 * placed around the origin with y up, and no state passes from one block to the next. The first
 * failure throws, so the sprites after it are not written.
 */
#include "app/artgen/ScreensArt.h"

#include <stdexcept>

#include "app/artgen/Raster.h"
#include "engine/render/Texture.h"

namespace artgen {
namespace {

// A picture that yields no texture throws before the disk is touched, and this check has to come
// before the texture is dereferenced below. A failed write throws too, and neither error is caught
// here. The file's stem names the painted result, so "UI/Screens/star.png" is painted as "star".
void Save(const std::filesystem::path& file, const Picture& picture, float scale = 1) {
    Painted p = Paint(picture, scale, file.stem().string());
    if (!p.texture) throw std::runtime_error("nothing painted for " + file.string());
    std::filesystem::create_directories(file.parent_path());
    if (!engine::SavePngFile(*p.texture, file.string())) throw std::runtime_error("cannot write " + file.string());
}

// The glint is a pattern on layer 0, the star added just before it, so the star has to stay the
// first layer.
Picture StarPicture(unsigned colour) {
    Picture p;
    p.Solid(Star({0, 0}, 46, 22, 5, 0), Hex(colour), 4);
    p.Pattern(0, Ellipse({-12, 14}, 9, 6), Hex(0xFFFFFF), 0.55f);  // a glint
    return p;
}

}  // namespace

void DrawScreensArt(const std::filesystem::path& resources) {
    const auto ui = resources / "UI" / "Screens";
    Save(ui / "star.png", StarPicture(0xFFD23F));
    Save(ui / "star_empty.png", StarPicture(0xF3DDE8));
    {
        Picture twinkle;  // a four-point sparkle for the night sky
        twinkle.Solid(Star({0, 0}, 30, 7, 4, 0), Hex(0xFFF6B0), 2);
        Save(ui / "twinkle.png", twinkle);
    }
    {
        Picture meteor;
        meteor.Add({Capsule({-46, 26}, {0, 0}, 2, 9), Hex(0xFFFFFF, 0.8f)});
        meteor.Solid(Star({4, -2}, 16, 8, 5, 0), Hex(0xFFE27A), 2);
        Save(ui / "meteor.png", meteor);
    }
    {
        Picture note;  // sound
        note.Solid(Union({Ellipse({-12, -20}, 14, 11), Box({0, 8}, {3, 30}), Box({12, 30}, {14, 6}, 3)}), Hex(0x8E6CF0), 3);
        Save(ui / "note.png", note);
    }
    {
        Picture bell;  // notices
        // Cutting the circle at y = -10 gives the dome a flat bottom. The bar from -20 to -8
        // overlaps the cut, so the union is outlined as one bell.
        bell.Solid(Union({Subtract(Circle({0, 4}, 30), Below(-10)), Box({0, -14}, {36, 6}, 5), Circle({0, -26}, 8),
                          Circle({0, 38}, 6)}),
                   Hex(0xFFB938), 3);
        Save(ui / "bell.png", bell);
    }
    {
        Picture heart;  // rating
        heart.Solid(Heart({0, 0}, 40), Hex(0xFF6FA5), 3);
        heart.Pattern(0, Ellipse({-14, 10}, 8, 5), Hex(0xFFFFFF), 0.5f);
        Save(ui / "heart.png", heart);
    }
    {
        Picture check;  // the chosen language and the switches that are on
        check.Solid(Circle({0, 0}, 30), Hex(0x5CC98A), 3);
        check.Add({Union({Capsule({-14, 0}, {-4, -11}, 5), Capsule({-4, -11}, {15, 12}, 5)}), Hex(0xFFFFFF)});
        Save(ui / "check.png", check);
    }
    {
        Picture globe;  // languages
        globe.Solid(Circle({0, 0}, 34), Hex(0x6EC6F5), 3);
        globe.Pattern(0, Union({Ellipse({-10, 10}, 14, 10), Ellipse({14, -12}, 12, 9)}), Hex(0x7EDB8E));
        Save(ui / "globe.png", globe);
    }
    {
        Picture gift;  // the award window's present
        gift.Solid(Box({0, -12}, {50, 38}, 8), Hex(0xFF7FAE), 4);
        gift.Solid(Box({0, 32}, {58, 12}, 6), Hex(0xFF9DC1), 4);
        gift.Add({Box({0, 4}, {8, 52}), Hex(0xFFD23F)});
        gift.Solid(Union({Ellipse({-18, 54}, 18, 11), Ellipse({18, 54}, 18, 11)}), Hex(0xFFD23F), 3);
        Save(ui / "gift.png", gift);
    }
    {
        Picture girl;  // the praise window's little star princess, in parts that bob on their own
        girl.Solid(Circle({0, 0}, 40), Hex(0xFFE0C8), 3);
        Save(ui / "girl_face.png", girl);
        // Holds the eyes and mouth until the end of this block, where the layers are copied into
        // the picture saved as girl_eyes.png.
        Picture eyes;
        eyes.Add({MirrorX(Ellipse({14, 4}, 5, 7)), Hex(0x4A3A5A)});
        eyes.Add({Capsule({-8, -14}, {8, -14}, 3), Hex(0xE05A7A)});
        Picture hairBack;
        hairBack.Solid(Union({Circle({0, 8}, 52), Box({0, -30}, {50, 34}, 18)}), Hex(0x9C6AD8), 4);
        Save(ui / "girl_hair_back.png", hairBack);
        Picture hairFront;
        // Taking a lower circle out of a higher one leaves a crescent: in the middle it runs from
        // y = 32 to 66, and it thins towards the sides.
        hairFront.Solid(Subtract(Circle({0, 20}, 46), Circle({0, -6}, 38)), Hex(0xB487EA), 4);
        Save(ui / "girl_hair_front.png", hairFront);
        Picture crown;
        crown.Solid(Polygon({{-30, -12}, {30, -12}, {36, 16}, {16, 2}, {0, 22}, {-16, 2}, {-36, 16}}), Hex(0xFFD23F), 3);
        Save(ui / "girl_crown.png", crown);
        Picture skirt;
        skirt.Solid(Polygon({{-24, 40}, {24, 40}, {64, -40}, {-64, -40}}), Hex(0xFF8FBF), 4);
        skirt.Pattern(0, Dots(22, 4), Hex(0xFFFFFF), 0.7f);
        Save(ui / "girl_skirt.png", skirt);
        Picture legs;
        legs.Solid(MirrorX(Box({14, 0}, {8, 34}, 6)), Hex(0xFFFFFF), 3);
        Save(ui / "girl_stocking.png", legs);
        Picture shoes;
        shoes.Solid(MirrorX(Ellipse({16, 0}, 15, 9)), Hex(0xE0457D), 3);
        Save(ui / "girl_shoes.png", shoes);
        Picture smile;  // eyes and mouth ride on the face
        smile.layers = eyes.layers;
        Save(ui / "girl_eyes.png", smile);
    }
    // The contact rows' icons.
    const auto sprites = resources / "Sprite";
    {
        Picture web;
        web.Solid(Circle({0, 0}, 40), Hex(0x4FA8F0), 3);
        web.Add({Subtract(Circle({0, 0}, 28), Circle({0, 0}, 23)), Hex(0xFFFFFF)});
        web.Add({Union({Box({0, 0}, {28, 2.5f}), Box({0, 0}, {2.5f, 28}), Subtract(Ellipse({0, 0}, 14, 28), Ellipse({0, 0}, 10, 26))}),
                 Hex(0xFFFFFF)});
        Save(sprites / "web.png", web);
    }
    {
        Picture mail;
        mail.Solid(Circle({0, 0}, 40), Hex(0xFF9A5C), 3);
        mail.Add({Box({0, 0}, {24, 17}, 3), Hex(0xFFFFFF)});
        // The flap's two strokes meet at (0, -2) and use the badge's own orange, so they read as
        // lines cut into the white envelope.
        mail.Add({Union({Capsule({-22, 14}, {0, -2}, 2.5f), Capsule({0, -2}, {22, 14}, 2.5f)}), Hex(0xFF9A5C)});
        Save(sprites / "mail.png", mail);
    }
}

}  // namespace artgen
