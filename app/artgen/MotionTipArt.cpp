// The new-motion tips window's sprites (Resources "UI/Motion/"): the arrow and plus between its pictures,
// a jumping figure, a music note and a star burst for the pictures themselves.
#include "app/artgen/Canvas.h"
#include "app/artgen/SceneArt.h"

namespace artgen {

namespace {
// Turns a point counted in rows from the top into the canvas's upward y. `h` must equal the canvas
// height, or the drawing shifts: with 200, the point (80, 44) becomes (80, 156).
struct Flip {
    float h;
    Vector2 operator()(float x, float y) const { return {x, h - y}; }
};
}  // namespace

void DrawMotionTipArt(const std::filesystem::path& generated, const WritePngFn& write) {
    const auto dir = generated / "Resources" / "UI" / "Motion";
    // A fat rounded arrow pointing right.
    {
        Canvas c(160, 120);
        Flip f{120};
        // Two head strokes meet the shaft's line at x 128. With radius 16 and the outline of 6 the
        // tip reaches 150 of the 160 columns.
        Sdf arrow = Union({Capsule(f(28, 60), f(104, 60), 16), Capsule(f(128, 60), f(92, 26), 16), Capsule(f(128, 60), f(92, 94), 16)});
        Picture p;
        // The outline is the joined shape grown by 6 and painted first; growing the union rather
        // than its strokes leaves no lines at the joints.
        p.Add({Grow(arrow, 6), Hex(0xC8557A)});
        p.Add({arrow, Hex(0xFF8FB8)});
        p.Add({Capsule(f(34, 54), f(96, 54), 4), Hex(0xFFC8DC)});
        c.Draw(p);
        write(dir / "arrow.png", *c.Texture());
    }
    // A round plus.
    {
        Canvas c(120, 120);
        Flip f{120};
        // With radius 16 and the outline of 6 the plus spans exactly 0 to 120, so a thicker
        // outline needs a larger canvas.
        Sdf plus = Union({Capsule(f(60, 22), f(60, 98), 16), Capsule(f(22, 60), f(98, 60), 16)});
        Picture p;
        p.Add({Grow(plus, 6), Hex(0xD6A21E)});
        p.Add({plus, Hex(0xFFD84D)});
        c.Draw(p);
        write(dir / "plus.png", *c.Texture());
    }
    // A little figure jumping for joy, arms up.
    {
        Canvas c(160, 200);
        Flip f{200};
        Rgba skin = Hex(0xFFE0C8), dress = Hex(0x8F7BFF), line = Hex(0x5A3A55);
        // This silhouette serves only the outline. The limbs, dress and head are painted again
        // below with the same numbers, so a change to one must be made in both places.
        Sdf body = Union({Circle(f(80, 44), 28), Polygon({f(62, 78), f(98, 78), f(116, 146), f(44, 146)}),
                          Capsule(f(64, 84), f(32, 40), 9), Capsule(f(96, 84), f(128, 40), 9),
                          Capsule(f(68, 146), f(58, 186), 9), Capsule(f(92, 146), f(102, 186), 9)});
        Picture p;
        p.Add({Grow(body, 5), line});
        // The limbs go under the dress, which hides where they join.
        p.Add({Union({Capsule(f(64, 84), f(32, 40), 9), Capsule(f(96, 84), f(128, 40), 9), Capsule(f(68, 146), f(58, 186), 9),
                      Capsule(f(92, 146), f(102, 186), 9)}), skin});
        p.Add({Polygon({f(62, 78), f(98, 78), f(116, 146), f(44, 146)}), dress});
        p.Add({Circle(f(80, 44), 28), skin});
        // Below takes an upward y, so row 38 becomes 162 through f. Cutting away what lies under
        // it leaves the hair on rows 10 to 38, clear of the eyes at 46.
        p.Add({Subtract(Circle(f(80, 40), 30), Below(f(0, 38).y)), Hex(0x7A4A2E)});
        p.Add({Circle(f(70, 46), 4), line});
        p.Add({Circle(f(90, 46), 4), line});
        // Removing the half above row 56 leaves a smiling mouth.
        p.Add({Subtract(Circle(f(80, 56), 8), Above(f(0, 56).y)), Hex(0xFF6F8F)});
        p.Add({Star(f(80, 112), 12, 5), Hex(0xFFFFFF)});
        c.Draw(p);
        write(dir / "figure.png", *c.Texture());
    }
    // A double music note.
    {
        Canvas c(160, 160);
        Flip f{160};
        // The second note is the first moved by (66, -14), and the slanted beam follows the same
        // step; keep them together when moving one.
        Sdf note = Union({Ellipse(f(50, 122), 22, 17), Ellipse(f(116, 108), 22, 17), Capsule(f(68, 120), f(68, 36), 7),
                          Capsule(f(134, 106), f(134, 22), 7), Capsule(f(68, 36), f(134, 22), 11)});
        Picture p;
        p.Add({Grow(note, 6), Hex(0x3A7FC0)});
        p.Add({note, Hex(0x6FB7F0)});
        c.Draw(p);
        write(dir / "note.png", *c.Texture());
    }
    // The round stage the figure jumps on.
    {
        Canvas c(240, 240);
        Flip f{240};
        Picture p;
        p.Add({Circle(f(120, 120), 116), Hex(0xFF8FC0)});
        p.Add({Circle(f(120, 120), 104), Hex(0xFFE3F1)});
        // The dots repeat without end, so the disc has to bound them. Their grid starts from the
        // canvas origin, not from the disc's centre.
        p.Add({Intersect(Circle(f(120, 120), 104), Dots(26, 4)), Hex(0xFFFFFF)});
        p.Add({Ellipse(f(120, 196), 60, 12), Hex(0xF4B8D4)});
        c.Draw(p);
        write(dir / "stage.png", *c.Texture());
    }
    // A star burst: the new motion.
    {
        Canvas c(180, 180);
        Flip f{180};
        Picture p;
        p.Add({Star(f(90, 90), 84, 52, 12), Hex(0xFFE98A)});
        p.Add({Grow(Star(f(90, 94), 46, 22), 6), Hex(0xE68A1E)});
        p.Add({Star(f(90, 94), 46, 22), Hex(0xFFC83D)});
        c.Draw(p);
        write(dir / "burst.png", *c.Texture());
    }
}

}  // namespace artgen
