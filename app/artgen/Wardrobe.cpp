/*
 * Turns a recipe (an id with a cut, colours and a motif) into the pictures of a garment, hairstyle
 * or face. FindRecipe looks an id up in a constant table, and DrawItem sends the recipe to the
 * painter of its category. The painter builds a Picture for each slot, and Builder::Put paints it
 * at once and stores it under slot and id. Shapes use the limb sizes of Shapes.h, so the clothes
 * follow a change there. Later layers cover earlier ones and details refer to a cloth by its layer
 * index, so layers cannot be reordered freely.
 */
#include "app/artgen/Wardrobe.h"

#include <cmath>
#include <string>

#include "app/artgen/Shapes.h"

namespace artgen {

using namespace body;

namespace {

constexpr float kPi = 3.14159265f;

// --- Small helpers ---
Sdf Arc(Vector2 c, float r, float a0, float a1, float thick, int segments = 10) {
    // An arc is a chain of round-ended strokes between points on the circle, with angles in
    // degrees counter-clockwise from +x. With 10 segments, 20 to 160 degrees advances 14 degrees a
    // step. Neighbours share an end point, so the union has no gaps. The float factor comes first
    // in the product, which keeps the division from truncating. segments must be at least 1, as
    // zero would leave Union without shapes.
    std::vector<Sdf> parts;
    for (int i = 0; i < segments; ++i) {
        float t0 = (a0 + (a1 - a0) * i / segments) * kPi / 180, t1 = (a0 + (a1 - a0) * (i + 1) / segments) * kPi / 180;
        parts.push_back(Capsule({c.x + r * std::cos(t0), c.y + r * std::sin(t0)},
                                {c.x + r * std::cos(t1), c.y + r * std::sin(t1)}, thick / 2));
    }
    return Union(parts);
}
// thick is split evenly about r: r = 12 and thick = 4 leave the band between 10 and 14.
Sdf Ring(Vector2 c, float r, float thick) { return Subtract(Circle(c, r + thick / 2), Circle(c, r - thick / 2)); }
// Both sides of the face: the shape drawn at +x and mirrored.
Sdf Pair(Sdf s) { return MirrorX(std::move(s)); }

const Rgba kNone{0, 0, 0, 0};
const Rgba kWhite = Hex(0xFFFFFF);
const Rgba kInk = Hex(0x3A2E3A);

// Lays the recipe's motif over layer base. The sizes are multiplied by scale, so the 0.8 used for
// sleeves turns the 26-unit dot spacing into 20.8. accent matters for Flowers alone, and Rainbow
// ignores both colours.
void AddMotif(Picture& p, int base, Motif m, unsigned colour, unsigned accent, float scale = 1) {
    Rgba c = Hex(colour);
    switch (m) {
        case Motif::None: break;
        case Motif::Stripes: p.Pattern(base, Stripes(24 * scale, 10 * scale), c); break;
        case Motif::Dots: p.Pattern(base, Dots(26 * scale, 5.5f * scale), c); break;
        case Motif::Hearts: p.Pattern(base, Tiled(36 * scale, Heart({0, 0}, 13 * scale)), c); break;
        case Motif::Stars: p.Pattern(base, Tiled(38 * scale, Star({0, 0}, 10 * scale, 4.5f * scale)), c); break;
        case Motif::Checks:
            p.Pattern(base, Stripes(28 * scale, 12 * scale), c, 0.55f);
            p.Pattern(base, Stripes(28 * scale, 12 * scale, 90), c, 0.55f);
            break;
        case Motif::Flowers: {
            // Five petals of radius 5 sit 6 units from the centre, 72 degrees apart, so they
            // overlap into one flower. The centres are tiled with the same 40-unit step as the
            // petals; a different step would make them drift off.
            std::vector<Sdf> petals;
            for (int i = 0; i < 5; ++i) {
                float a = i * 72 * kPi / 180;
                petals.push_back(Circle({std::cos(a) * 6 * scale, std::sin(a) * 6 * scale}, 5 * scale));
            }
            p.Pattern(base, Tiled(40 * scale, Union(petals)), c);
            p.Pattern(base, Tiled(40 * scale, Circle({0, 0}, 3.5f * scale)), Hex(accent));
            break;
        }
        case Motif::Rainbow: {
            // Six bands of 14 fill a period of 84. Each pass draws one band, shifted by 14 more
            // than the last, so the bands meet without overlap. The count, the period and the
            // array size have to change together.
            const unsigned bands[] = {0xF46D6D, 0xFFA94D, 0xFFD95A, 0x7FD8B2, 0x7EC8F2, 0xB49BF0};
            for (int i = 0; i < 6; ++i)
                p.Pattern(base, Move(Stripes(6 * 14 * scale, 14 * scale), {0, i * 14 * scale}), Hex(bands[i]));
            break;
        }
    }
}

// Collects the results of one DrawItem call. The id is appended to the slot name, so a recipe must
// not put the same slot twice, or two arts would share a name.
struct Builder {
    int id;
    std::vector<Art> arts;
    // Rasterises right away, so a picture has to be complete when it is put; layers added later
    // would not reach the stored art. Slot "hat" of recipe 108001 becomes "hat_108001".
    void Put(const std::string& slot, const Picture& p) {
        std::string name = slot + "_" + std::to_string(id);
        arts.push_back({slot, name, Paint(p, 1, name)});
    }
};

// A piece of cloth: filled, outlined, with the recipe's motif.
int Cloth(Picture& p, Sdf shape, const Recipe& r, float scale = 1) {
    // The returned layer index lets callers attach trim, prints and cuffs to this cloth. The motif
    // goes on directly, so anything added later lies above it.
    int b = p.Solid(std::move(shape), Hex(r.main));
    AddMotif(p, b, r.motif, r.second, r.accent, scale);
    return b;
}

// --- Hair (drawn light: the hair colour tints it) ---
const Rgba kHair = Hex(0xF4F1EE);
const Rgba kHairLine{0.52f, 0.5f, 0.5f, 1};
int HairSolid(Picture& p, Sdf s) { return p.Add({std::move(s), kHair, kHairLine, 4.5f}); }
void HairShine(Picture& p, int base, Vector2 c, float r) {
    p.Add({Arc(c, r, 110, 150, 7, 6), kWhite, kNone, 0, base, 0.85f});
    p.Add({Arc(c, r, 60, 95, 7, 6), kWhite, kNone, 0, base, 0.85f});
}

// The hair cap is the head's upper ellipse made larger: its top reaches 128 + 8 + 128 = 264,
// against 250 for the head, so the skull does not show above the hair.
Sdf Cap() { return Ellipse({0, kHeadCentreY + 8}, kHeadRx + 8, kHeadRy + 6); }

// The cut picks the hairline, and each case has to set shape, which is used unconditionally after
// the switch. Cuts outside 0 to 6 take the default style. Most variation comes from where Above(y)
// ends the fringe on the common cap: a higher y leaves more forehead bare.
void FrontHair(Builder& b, const Recipe& r) {
    Picture p;
    Sdf cap = Cap();
    Sdf shape;
    switch (r.cut) {
        case 0: {  // scalloped fringe
            std::vector<Sdf> s{Intersect(cap, Above(185))};
            // Seven circles from x = -96 to 96, 32 apart with radius 20, overlap into scallops
            // that reach down to y = 166. The intersection with the cap trims the outer ones,
            // which would otherwise stick out past the hair.
            for (float x = -96; x <= 96; x += 32) s.push_back(Circle({x, 186}, 20));
            shape = Intersect(Union(s), cap);
            break;
        }
        case 1:  // side-swept
            shape = Union({Intersect(cap, Polygon({{-220, 150}, {220, 212}, {220, 420}, {-220, 420}})),
                           Capsule({-112, 150}, {-60, 205}, 16, 10)});
            break;
        case 2: {  // curls
            std::vector<Sdf> s;
            for (int i = 0; i <= 9; ++i) {
                float a = (15 + i * 150.f / 9) * kPi / 180;
                s.push_back(Circle({std::cos(a) * 112, kHeadCentreY + std::sin(a) * 118}, 30));
            }
            for (float x = -70; x <= 70; x += 35) s.push_back(Circle({x, 200}, 24));
            shape = Union(s);
            break;
        }
        case 3:  // middle parting with long side locks
            shape = Union({Subtract(Intersect(cap, Above(182)), Polygon({{0, 226}, {-34, 170}, {34, 170}})),
                           Capsule({-110, 178}, {-108, 40}, 22, 16), Capsule({110, 178}, {108, 40}, 22, 16)});
            break;
        case 4: {  // spikes
            // The polygon covers the cap from far above it, and its lower edge zigzags: x runs
            // from -112 to 112 in steps of 28, with tips at y = 168 for even i and notches at 196
            // for odd i. That gives five tips.
            std::vector<Vector2> edge{{-130, 400}, {-130, 150}};
            for (int i = 0; i <= 8; ++i) edge.push_back({-112 + i * 28.f, i % 2 ? 196.f : 168.f});
            edge.push_back({130, 150});
            edge.push_back({130, 400});
            shape = Intersect(cap, Polygon(edge));
            break;
        }
        case 5:  // straight fringe with cheek-length locks
            shape = Union({Intersect(cap, Above(180)), Box({-108, 130}, {22, 62}, 14), Box({108, 130}, {22, 62}, 14)});
            break;
        case 6: {  // wispy pixie
            std::vector<Sdf> s{Intersect(cap, Above(196))};
            for (int i = 0; i < 6; ++i) {
                float x = -90 + i * 36.f;
                s.push_back(Capsule({x, 215}, {x + 14, 172}, 14, 5));
            }
            shape = Intersect(Union(s), Grow(cap, 4));
            break;
        }
        default:  // short fringe and a heart-shaped curl on top
            shape = Union({Intersect(cap, Above(190)), Heart({18, 282}, 38)});
            break;
    }
    int base = HairSolid(p, shape);
    HairShine(p, base, {0, 150}, 96);
    b.Put("bangs", p);
}

void BackHair(Builder& b, const Recipe& r) {
    Picture p;
    // Larger than the front hair's cap (radii 130 and 132 against 124 and 128), so it reaches past
    // that cap all round. The styles below join their lengths to it, and the union is outlined as
    // one mass of hair.
    Sdf back = Ellipse({0, kHeadCentreY + 6}, kHeadRx + 14, kHeadRy + 10);
    Sdf shape;
    switch (r.cut) {
        case 0: shape = Union({back, Box({0, 40}, {134, 80}, 44)}); break;  // bob
        case 1: shape = Union({back, Box({0, -40}, {130, 150}, 50)}); break;  // long straight
        case 2:  // pigtails
            shape = Union({back, Capsule({-122, 150}, {-162, -30}, 31, 22), Capsule({122, 150}, {162, -30}, 31, 22),
                           Circle({-128, 160}, 20), Circle({128, 160}, 20)});
            break;
        case 3:  // high ponytail to one side
            // The two strokes share the point (175, 40) and the radius 24 there, so the ponytail
            // bends without a step.
            shape = Union({back, Capsule({90, 230}, {175, 40}, 34, 24), Capsule({175, 40}, {160, -60}, 24, 14)});
            break;
        case 4: shape = Union({back, Circle({0, 282}, 56), Box({0, 80}, {128, 50}, 40)}); break;  // bun
        case 5: {  // cloud of curls
            std::vector<Sdf> s{back};
            for (int i = 0; i < 14; ++i) {
                float a = (-40 + i * 260.f / 13) * kPi / 180;
                s.push_back(Circle({std::cos(a) * 138, 110 + std::sin(a) * 140}, 44));
            }
            shape = Union(s);
            break;
        }
        case 6: {  // two braids
            std::vector<Sdf> s{back, Box({0, 60}, {126, 60}, 40)};
            // Six beads go down each side, 34 apart and 44 high, so they overlap. The braid tapers
            // as i grows: the half width falls from 26 to 18.5 and the centre moves inwards from
            // 118 to 108.
            for (float side : {-1.f, 1.f})
                for (int i = 0; i < 6; ++i) s.push_back(Ellipse({side * (118 - i * 2.f), 20 - i * 34.f}, 26 - i * 1.5f, 22));
            shape = Union(s);
            break;
        }
        default: {  // very long waves
            std::vector<Sdf> s{back, Box({0, -80}, {122, 190}, 50)};
            for (float side : {-1.f, 1.f})
                for (int i = 0; i < 7; ++i) s.push_back(Circle({side * (i % 2 ? 132.f : 118.f), 90 - i * 50.f}, 34));
            shape = Union(s);
            break;
        }
    }
    int base = HairSolid(p, shape);
    HairShine(p, base, {0, 150}, 120);
    b.Put("hair", p);
}

// --- Face parts ---
void Eyes(Picture& p, int cut, unsigned iris) {
    Rgba ink = kInk, col = Hex(iris);
    Vector2 e{kEyeX, 0};
    // Two highlights in proportion to the eye: for radii 16 and 21 the big one has radius 5.1 and
    // sits 5.6 outward of and 7.4 above the centre. It is called last, since dark layers added
    // later would cover it.
    auto shine = [&](float rx, float ry) {
        p.Add({Pair(Circle({e.x + rx * 0.35f, ry * 0.35f}, rx * 0.32f)), kWhite});
        p.Add({Pair(Circle({e.x - rx * 0.3f, -ry * 0.35f}, rx * 0.16f)), kWhite});
    };
    switch (cut) {
        case 0:  // round
            p.Add({Pair(Ellipse(e, 16, 21)), ink});
            shine(16, 21);
            break;
        case 1:  // big sparkly with a coloured iris
            p.Add({Pair(Ellipse(e, 22, 27)), ink});
            p.Add({Pair(Ellipse({e.x, -5}, 16, 17)), col});
            p.Add({Pair(Ellipse({e.x, -3}, 8, 9)), ink});
            shine(22, 27);
            break;
        case 2:  // sleepy half-closed
            p.Add({Pair(Intersect(Ellipse(e, 18, 20), Below(4))), ink});
            p.Add({Pair(Capsule({e.x - 21, 4}, {e.x + 21, 4}, 3)), ink});
            break;
        case 3:  // happy arcs
            p.Add({Pair(Arc(e + Vector2{0, -10}, 17, 20, 160, 7)), ink});
            break;
        case 4:  // almond cat eyes
            // Two circles of radius 34 with centres 44 apart overlap in a lens 24 high and about
            // 52 wide.
            p.Add({Pair(Intersect(Circle({e.x, -22}, 34), Circle({e.x, 22}, 34))), col, kInk, 3});
            p.Add({Pair(Ellipse(e, 4, 13)), ink});
            p.Add({Pair(Circle({e.x + 6, 6}, 3.5f)), kWhite});
            break;
        case 5:  // stars
            p.Add({Pair(Star(e, 24, 11)), col, Shade(col, 0.6f), 3.5f});
            p.Add({Pair(Circle({e.x + 6, 6}, 4)), kWhite});
            break;
        case 6:  // hearts
            p.Add({Pair(Heart(e, 40)), col, Shade(col, 0.6f), 3.5f});
            p.Add({Pair(Circle({e.x - 8, 6}, 4.5f)), kWhite});
            break;
        default:  // round with lashes
            p.Add({Pair(Ellipse(e, 17, 22)), ink});
            // The lashes start near the rim of the ellipse at 20, 42 and 64 degrees and run 9
            // units outward. Before mirroring, these angles face away from the nose.
            for (int i = 0; i < 3; ++i) {
                float a = (20 + i * 22) * kPi / 180;
                Vector2 from{e.x + std::cos(a) * 17, std::sin(a) * 21};
                p.Add({Pair(Capsule(from, from + Vector2{std::cos(a) * 9, std::sin(a) * 9}, 2.5f)), ink});
            }
            shine(17, 22);
            break;
    }
}

// The shape is drawn for the +x side, so e.x - 18 is the end near the nose. Raising that end (6
// down to -4) gives the worried look, lowering it (-6 up to 6) the determined one.
void Brows(Picture& p, int cut, unsigned colour) {
    Rgba c = Hex(colour);
    Vector2 e{kEyeX, 0};
    switch (cut) {
        case 0: p.Add({Pair(Arc(e + Vector2{0, -20}, 24, 55, 125, 7)), c}); break;
        case 1: p.Add({Pair(Capsule({e.x - 20, 0}, {e.x + 20, 2}, 7)), c}); break;
        case 2: p.Add({Pair(Arc(e + Vector2{0, -26}, 28, 45, 135, 4.5f)), c}); break;
        case 3: p.Add({Pair(Capsule({e.x - 18, 6}, {e.x + 18, -4}, 5)), c}); break;  // worried
        case 4: p.Add({Pair(Capsule({e.x - 18, -6}, {e.x + 18, 6}, 5.5f)), c}); break;  // determined
        default: p.Add({Pair(Ellipse(e, 11, 7)), c}); break;
    }
}

// y = 0 is the mouth's own level. Angles grow counter-clockwise, so an arc from 215 to 325 passes
// 270, the bottom of its circle, and curves as a smile: centre 16 and radius 24 put its lowest
// point at -8.
void Mouth(Picture& p, int cut) {
    Rgba red = Hex(0xD9485F), dark = Hex(0x7A2E3C), tongue = Hex(0xFF8FA3);
    switch (cut) {
        case 0: p.Add({Arc({0, 16}, 24, 215, 325, 6), dark}); break;
        case 1: {  // big grin
            int m = p.Add({Intersect(Circle({0, 6}, 26), Below(6)), dark, dark, 2});
            p.Add({Box({0, 2}, {20, 5}, 2), kWhite, kNone, 0, m});
            p.Add({Ellipse({0, -16}, 14, 8), tongue, kNone, 0, m});
            break;
        }
        case 2: p.Add({Ellipse({0, 0}, 11, 14), dark, Shade(dark, 0.7f), 2}); break;  // "o"
        case 3:                                                                          // tongue out
            p.Add({Ellipse({6, -12}, 11, 13), tongue, Shade(red, 0.7f), 3});
            p.Add({Arc({0, 14}, 24, 215, 325, 6), dark});
            break;
        case 4:  // cat mouth
            p.Add({Arc({-11, 4}, 11, 200, 340, 5), dark});
            p.Add({Arc({11, 4}, 11, 200, 340, 5), dark});
            break;
        default: p.Add({Arc({0, 10}, 14, 230, 310, 5), dark}); break;
    }
}

void FacePaint(Builder& b, const Recipe& r) {
    Picture p;
    Rgba c = Hex(r.main);
    // The cut decides the slot as well as the drawing: 0 to 2 go into "face", the rest into
    // "face_deco". Recipe 107004 has cut 3 and becomes "face_deco_107004". Coordinates here are
    // head space, where cheeks near y = 70 lie between the mouth (56) and the eyes (112).
    std::string slot = r.cut < 3 ? "face" : "face_deco";
    switch (r.cut) {
        case 0: p.Add({Pair(Ellipse({70, 70}, 24, 14)), c, kNone, 0, -1, 0.55f}); break;  // blush
        case 1:                                                                            // freckles
            for (Vector2 d : {Vector2{62, 78}, Vector2{76, 70}, Vector2{70, 86}, Vector2{84, 80}, Vector2{58, 66}})
                p.Add({Pair(Circle(d, 3.2f)), c, kNone, 0, -1, 0.8f});
            break;
        case 2: p.Add({Pair(Heart({72, 72}, 22)), c, kNone, 0, -1, 0.7f}); break;  // rosy hearts
        case 3: p.Add({Star({76, 76}, 19, 8.5f), c, Shade(c, 0.65f), 3}); break;    // star sticker
        case 4:                                                                       // whiskers
            for (int i = -1; i <= 1; ++i)
                p.Add({Pair(Capsule({58, 70 + i * 9.f}, {96, 72 + i * 16.f}, 2.2f)), c});
            break;
        default:  // rainbow sticker
            for (int i = 0; i < 4; ++i) {
                const unsigned bands[] = {0xF46D6D, 0xFFD95A, 0x7FD8B2, 0x7EC8F2};
                p.Add({Arc({-74, 62}, 22 - i * 5.f, 0, 180, 5, 8), Hex(bands[i])});
            }
            break;
    }
    b.Put(slot, p);
}

// --- Hats (they cover the forehead: the clash rules take the fringe off under them) ---
void Hat(Builder& b, const Recipe& r) {
    Picture p;
    // Shared crown of the cap, the beanies and the bunny hat. It peaks at 158 + 128 = 286, above
    // the hair cap's 264, and is cut level at 172. The beanies and the bunny hat add a band around
    // y = 182 afterwards, which lies over that cut edge.
    Sdf dome = Intersect(Ellipse({0, 158}, 130, 128), Above(172));
    switch (r.cut) {
        case 0: {  // cap
            p.Solid(Ellipse({-40, 178}, 122, 17), Shade(Hex(r.main), 0.85f));  // the peak
            Cloth(p, dome, r);
            p.Solid(Circle({0, 288}, 10), Hex(r.second));
            break;
        }
        case 1: {  // beanie with a pompom
            p.Solid(Circle({0, 292}, 30), Hex(r.second));
            Cloth(p, dome, r);
            p.Solid(Box({0, 182}, {130, 20}, 14), Hex(r.second));
            break;
        }
        case 2: {  // sun hat with a flower
            p.Solid(Ellipse({0, 188}, 196, 36), Hex(r.main));
            Cloth(p, Intersect(Ellipse({0, 170}, 112, 112), Above(186)), r);
            p.Solid(Box({0, 200}, {110, 13}, 6), Hex(r.second));
            // Five petals of radius 11 lie 13 units around (80, 204), which leaves a small hole
            // between them; the yellow centre added after the loop covers it.
            for (int i = 0; i < 5; ++i) {
                float a = i * 72 * kPi / 180;
                p.Solid(Circle({80 + std::cos(a) * 13, 204 + std::sin(a) * 13}, 11), Hex(r.accent), 3);
            }
            p.Solid(Circle({80, 204}, 8), Hex(0xFFD95A), 3);
            break;
        }
        case 3: {  // witch hat with stars
            p.Solid(Ellipse({0, 186}, 182, 30), Hex(r.main));
            int cone = Cloth(p, RoundPolygon({{-104, 192}, {104, 192}, {40, 330}, {96, 420}, {10, 350}}, 6), r);
            (void)cone;
            p.Solid(Box({0, 206}, {100, 14}, 4), Hex(r.second));
            break;
        }
        case 4: {  // cat-ear beanie
            // The ears go in before the dome, so the crown hides their inner corners at (-60, 266)
            // and (60, 266).
            p.Solid(RoundPolygon({{-118, 230}, {-60, 266}, {-104, 322}}, 8), Hex(r.main));
            p.Solid(RoundPolygon({{118, 230}, {60, 266}, {104, 322}}, 8), Hex(r.main));
            Cloth(p, dome, r);
            p.Solid(Box({0, 182}, {130, 18}, 12), Hex(r.second));
            break;
        }
        default: {  // bunny ears
            for (float s : {-1.f, 1.f}) {
                p.Solid(Capsule({s * 44, 250}, {s * 70, 420}, 30, 26), Hex(r.main));
                p.Solid(Capsule({s * 45, 262}, {s * 68, 408}, 15, 12), Hex(r.second), 0);
            }
            Cloth(p, dome, r);
            p.Solid(Box({0, 182}, {130, 18}, 12), Hex(r.second));
            break;
        }
    }
    b.Put("hat", p);
}

// --- Clothes of the torso and arms ---
Sdf ShirtBody(float hem = -18) {
    // Growing the torso by 7 puts the shirt just outside the body's outline. hem cuts it level,
    // and the ellipse around (0, 200) opens a neckline that dips to y = 178.
    return Subtract(Intersect(Grow(TorsoShape(), 7), Above(hem)), Ellipse({0, 200}, 30, 22));
}
Sdf ShortSleeve() { return Capsule({0, 4}, {0, -54}, kUpperArmR0 + 9, kUpperArmR1 + 9); }
// Upper and lower sleeve meet at the elbow with the same radius, 17 + 5 = 22, so the joint shows
// no step. The upper one runs 2 past the elbow to keep the two overlapping. Changing one radius
// means changing the other.
Sdf LongUpper() { return Capsule({0, 4}, {0, -kUpperArm - 2}, kUpperArmR0 + 6, kUpperArmR1 + 5); }
Sdf LongLower(float extra = 0) { return Capsule({0, 2}, {0, -kForeArm + 6}, kForeArmR0 + 5 + extra, kForeArmR1 + 5 + extra); }

void Emblem(Picture& p, int base, int kind, unsigned colour) {
    Rgba c = Hex(colour);
    if (kind == 1) p.Add({Heart({0, 96}, 44), c, Shade(c, 0.6f), 3.5f, base});
    if (kind == 2) p.Add({Star({0, 98}, 30, 13), c, Shade(c, 0.6f), 3.5f, base});
}

void Top(Builder& b, const Recipe& r) {
    // cut 0-3 short sleeves, 4-7 long sleeves; some carry a print on the chest.
    bool longSleeves = r.cut >= 4;
    // Long and short sleeves use separate slot families: long gives "lsts_body" and four arm
    // pieces, short gives "ssts" and one sleeve for each arm. Prints and hoodie details are
    // attached to base before the body is put, because Put paints at once.
    Picture body;
    int base = Cloth(body, ShirtBody(), r);
    body.Add({Arc({0, 200}, 30, 200, 340, 8), Shade(Hex(r.main), 0.85f), kNone, 0, base});  // collar band
    if (r.cut == 2 || r.cut == 6) Emblem(body, base, 1, r.accent);
    if (r.cut == 3 || r.cut == 7) Emblem(body, base, 2, r.accent);
    if (r.cut == 5) {  // hoodie: a pocket and strings
        body.Add({Box({0, 30}, {44, 22}, 10), Shade(Hex(r.main), 0.9f), Shade(Hex(r.main), 0.6f), 3, base});
        body.Add({Capsule({-12, 176}, {-14, 130}, 3), Hex(r.accent), kNone, 0, base});
        body.Add({Capsule({12, 176}, {14, 130}, 3), Hex(r.accent), kNone, 0, base});
    }
    if (longSleeves) {
        b.Put("lsts_body", body);
        for (const char* s : {"R", "L"}) {
            Picture up, down;
            Cloth(up, LongUpper(), r, 0.8f);
            int d = Cloth(down, LongLower(), r, 0.8f);
            down.Add({Box({0, -kForeArm + 10}, {26, 8}, 4), Shade(Hex(r.main), 0.85f), kNone, 0, d});  // cuff
            b.Put(std::string("lsts_arm") + s + "_up", up);
            b.Put(std::string("lsts_arm") + s + "_down", down);
        }
    } else {
        b.Put("ssts", body);
        for (const char* s : {"R", "L"}) {
            Picture sleeve;
            Cloth(sleeve, ShortSleeve(), r, 0.8f);
            b.Put(std::string("ssts_arm") + s, sleeve);
        }
    }
}

void Dress(Builder& b, const Recipe& r) {
    // cut: 0 sundress, 1 gown, 2 party, 3 rainbow, 4 sailor, 5 strawberry, 6 winter (long sleeves)
    Picture p;
    float hem = r.cut == 1 ? -250.f : -112.f, flare = r.cut == 1 ? 150.f : 118.f;
    // The bodice goes down to 40 and the skirt starts at 62, so they overlap and the union is one
    // piece with a single outline. The waistband from 48 to 68 lies across the join.
    Sdf bodice = Intersect(Grow(TorsoShape(), 7), Above(40));
    if (r.cut == 0) bodice = Intersect(bodice, Below(150));  // straps instead of shoulders
    Sdf skirt = RoundPolygon({{-54, 62}, {54, 62}, {flare, hem}, {-flare, hem}}, 12);
    int base = Cloth(p, Subtract(Union({bodice, skirt}), Ellipse({0, 200}, 30, 24)), r);
    if (r.cut == 0)
        for (float s : {-1.f, 1.f}) p.Solid(Capsule({s * 40, 150}, {s * 44, 186}, 6), Hex(r.main), 3);
    p.Add({Box({0, 58}, {62, 10}, 5), Hex(r.second), Shade(Hex(r.second), 0.65f), 3, base});  // waistband
    if (r.cut == 1 || r.cut == 2) {  // a bow at the waist
        p.Solid(RoundPolygon({{0, 58}, {-34, 76}, {-34, 40}}, 4), Hex(r.accent), 3);
        p.Solid(RoundPolygon({{0, 58}, {34, 76}, {34, 40}}, 4), Hex(r.accent), 3);
        p.Solid(Circle({0, 58}, 9), Hex(r.accent), 3);
    }
    if (r.cut == 4) p.Solid(RoundPolygon({{-60, 186}, {60, 186}, {0, 120}}, 6), Hex(r.second), 3.5f);  // sailor collar
    // Frilled hem.
    std::vector<Sdf> frills;
    // Circles of radius 12 every 24 units touch in a scalloped row: a flare of 118 gives ten, from
    // x = -108 to 108. Clipping them to the skirt shrunk by 2 leaves its outline uncovered.
    for (float x = -flare + 10; x <= flare - 10; x += 24) frills.push_back(Circle({x, hem + 4}, 12));
    p.Add({Intersect(Union(frills), Grow(skirt, -2)), Shade(Hex(r.main), 1.25f), kNone, 0, base, 0.9f});
    b.Put("dress_body", p);
    for (const char* s : {"R", "L"}) {
        // The sundress has no sleeves and yields just "dress_body". Cut 6 gives an upper and a
        // lower part for each arm, the remaining cuts a puffed upper part alone.
        if (r.cut == 0) continue;
        Picture up;
        if (r.cut == 6) {
            Cloth(up, LongUpper(), r, 0.8f);
            Picture down;
            int d = Cloth(down, LongLower(), r, 0.8f);
            down.Add({Box({0, -kForeArm + 10}, {28, 10}, 6), kWhite, kNone, 0, d});  // fur cuff
            b.Put(std::string("dress_arm") + s + "_down", down);
        } else {
            Cloth(up, Ellipse({0, -16}, kUpperArmR0 + 16, 34), r, 0.8f);  // puffed sleeve
        }
        b.Put(std::string("dress_arm") + s + "_up", up);
    }
}

void Coat(Builder& b, const Recipe& r) {
    // cut: 0 raincoat, 1 denim jacket, 2 puffer, 3 cardigan, 4 capelet (no sleeves), 5 long white coat
    Picture p;
    // The capelet has no arm pieces, so it is finished here and returns before the sleeve code.
    if (r.cut == 4) {
        int c = Cloth(p, Subtract(RoundPolygon({{-78, 186}, {78, 186}, {112, 70}, {-112, 70}}, 14), Ellipse({0, 200}, 30, 22)), r);
        // The white trim is the same outline, shrunk by 2 and kept below 84, which leaves a band
        // along the hem. It repeats the polygon above, and both copies must be edited together.
        p.Add({Intersect(Grow(RoundPolygon({{-78, 186}, {78, 186}, {112, 70}, {-112, 70}}, 14), -2), Below(84)),
               kWhite, kNone, 0, c, 0.9f});
        p.Solid(Circle({0, 174}, 10), Hex(r.accent), 3);
        b.Put("coat_body", p);
        return;
    }
    float hem = r.cut == 5 ? -120.f : (r.cut == 1 ? -10.f : -56.f);
    // Coats stand 12 units off the torso against 7 for shirts and dresses, so their edge lies
    // outside the clothes beneath. The second shape in the union opens the front from the neck
    // down.
    Sdf shape = Subtract(Intersect(Grow(TorsoShape(), 12), Above(hem)),
                         Union({Ellipse({0, 206}, 34, 28), RoundPolygon({{-12, 190}, {12, 190}, {12, hem - 20}, {-12, hem - 20}}, 0)}));
    // Widens the lower part with a box from hem to 60: for hem = -56 its centre is at y = 2 and
    // its half height is 58.
    if (r.cut != 1 && r.cut != 5) shape = Union({shape, Intersect(Box({0, (hem + 60) / 2}, {70, (60 - hem) / 2}, 14), Above(hem))});
    // The front opening, 14 wide, is cut after the box is joined, which would otherwise close it
    // again.
    shape = Subtract(shape, Box({0, 60}, {7, 200}, 0));
    int base = Cloth(p, shape, r);
    if (r.cut == 2)
        for (float y = hem + 30; y < 180; y += 34) p.Add({Capsule({-80, y}, {80, y}, 1.6f), Shade(Hex(r.main), 0.7f), kNone, 0, base});
    // Buttons go down from 150 in steps of 40, five of them for hem = -56, at x = 18, where they
    // clear the opening that ends at x = 7.
    if (r.cut == 0 || r.cut == 3)
        for (float y = 150; y > hem + 10; y -= 40) p.Solid(Circle({18, y}, 6), Hex(r.accent), 2.5f);
    if (r.cut == 1 || r.cut == 5)
        for (float s : {-1.f, 1.f})
            p.Add({Box({s * 38, 96}, {18, 14}, 4), Shade(Hex(r.main), 0.9f), Shade(Hex(r.main), 0.6f), 3, base});
    b.Put("coat_body", p);
    for (const char* s : {"R", "L"}) {
        Picture up, down;
        Cloth(up, Capsule({0, 6}, {0, -kUpperArm - 2}, kUpperArmR0 + 11, kUpperArmR1 + 10), r, 0.8f);
        int d = Cloth(down, Capsule({0, 2}, {0, -kForeArm + 2}, kForeArmR0 + 10, kForeArmR1 + 10), r, 0.8f);
        down.Add({Box({0, -kForeArm + 8}, {30, 9}, 4), Shade(Hex(r.main), 0.82f), kNone, 0, d});
        b.Put(std::string("coat_arm") + s + "_up", up);
        b.Put(std::string("coat_arm") + s + "_down", down);
    }
}

// --- Legs ---
void Bottom(Builder& b, const Recipe& r) {
    // cut: 0 shorts, 1 jeans, 2 pleated skirt, 3 tutu, 4 leggings, 5 flared skirt, 6 checked shorts
    Picture hip;
    // Skirts are one piece on the hip and return early, so they produce no leg art; shorts and
    // trousers go on to the loop below.
    bool skirt = r.cut == 2 || r.cut == 3 || r.cut == 5;
    if (skirt) {
        float flare = r.cut == 3 ? 130.f : 104.f, hem = r.cut == 3 ? -60.f : -84.f;
        Sdf s = RoundPolygon({{-58, 46}, {58, 46}, {flare, hem}, {-flare, hem}}, 10);
        int base = Cloth(hip, s, r);
        // The pleat lines follow the skirt's slant: the one ending at x = 75 starts at 75 * 0.55 =
        // 41 on top, close to the ratio of waist to hem, 58 / 104.
        if (r.cut == 2)
            for (float x = -75; x <= 75; x += 25)
                hip.Add({Capsule({x * 0.55f, 40}, {x, hem + 4}, 1.6f), Shade(Hex(r.main), 0.7f), kNone, 0, base});
        if (r.cut == 3) {
            std::vector<Sdf> frills;
            for (float x = -flare; x <= flare; x += 26) frills.push_back(Circle({x, hem + 6}, 16));
            hip.Add({Intersect(Union(frills), Grow(s, -2)), Shade(Hex(r.main), 1.3f), kNone, 0, base});
        }
        hip.Add({Box({0, 40}, {60, 8}, 4), Hex(r.second), Shade(Hex(r.second), 0.65f), 3, base});
        b.Put("bottom", hip);
        return;
    }
    int base = Cloth(hip, Box({0, 16}, {62, 32}, 12), r);
    hip.Add({Box({0, 40}, {64, 7}, 3), Shade(Hex(r.main), 0.8f), kNone, 0, base});
    if (r.cut == 1) hip.Add({Capsule({0, 36}, {0, -10}, 1.6f), Shade(Hex(r.main), 0.6f), kNone, 0, base});
    b.Put("bottom", hip);
    // Cuts 1 and 4 run on down the shin and need a lower piece; the shorts stop at -54 of the
    // 130-unit thigh and yield none.
    bool longLegs = r.cut == 1 || r.cut == 4;
    for (const char* s : {"R", "L"}) {
        Picture up;
        // At the knee both long pieces have radius 23 + extra: 29 for jeans, 26 for the tighter
        // leggings. Using one extra for both keeps the joint even.
        float extra = r.cut == 4 ? 3.f : 6.f;
        if (longLegs)
            Cloth(up, Capsule({0, 8}, {0, -kThigh - 4}, kThighR0 + extra, kThighR1 + extra), r, 0.8f);
        else
            Cloth(up, Capsule({0, 8}, {0, -54}, kThighR0 + 5, kThighR1 + 6), r, 0.8f);
        b.Put(std::string("pants_leg") + s + "_up", up);
        if (longLegs) {
            Picture down;
            int d = Cloth(down, Capsule({0, 2}, {0, -kShin + 22}, kShinR0 + extra, kShinR1 + extra), r, 0.8f);
            if (r.cut == 1) down.Add({Box({0, -kShin + 26}, {30, 8}, 3), Shade(Hex(r.main), 0.8f), kNone, 0, d});
            b.Put(std::string("pants_leg") + s + "_down", down);
        }
    }
}

void Socks(Builder& b, const Recipe& r) {
    // cut: 0 ankle, 1 knee stripes, 2 dots, 3 rainbow, 4 frills, 5 bows
    float top = r.cut == 0 || r.cut == 4 ? -104.f : -14.f;
    for (const char* s : {"R", "L"}) {
        float side = s[0] == 'R' ? -1 : 1;
        Picture p;
        // Leg and foot are joined before Below(top) slices them, so top alone sets the length:
        // -104 ends low on the shin, -14 just under the knee. The foot grows by 3 here and by 5
        // for shoes, so a shoe reaches past the sock.
        Sdf sock = Intersect(Union({Capsule({0, 0}, {0, -kShin}, kShinR0 + 3, kShinR1 + 3), Grow(Foot(side), 3)}), Below(top));
        int base = Cloth(p, sock, r, 0.7f);
        p.Add({Box({0, top - 4}, {30, 6}, 2), Shade(Hex(r.main), 0.85f), kNone, 0, base});
        if (r.cut == 4)
            for (float x = -20; x <= 20; x += 13) p.Solid(Circle({x, top}, 7), Hex(r.second), 2.5f);
        if (r.cut == 5) {
            p.Solid(RoundPolygon({{0, top - 6}, {-16, top + 4}, {-16, top - 16}}, 3), Hex(r.accent), 2.5f);
            p.Solid(RoundPolygon({{0, top - 6}, {16, top + 4}, {16, top - 16}}, 3), Hex(r.accent), 2.5f);
        }
        b.Put(std::string("socks") + s, p);
    }
}

void Shoes(Builder& b, const Recipe& r) {
    // cut: 0 sneakers, 1 sandals, 2 rain boots, 3 ballet flats, 4 star sneakers, 5 bunny slippers, 6 boots
    for (const char* s : {"R", "L"}) {
        // R gives -1 and L gives +1, the sign Foot expects. The details below are multiplied by it
        // too, so that the two shoes mirror each other.
        float side = s[0] == 'R' ? -1 : 1;
        Picture p;
        Sdf foot = Grow(Foot(side), 5);
        Rgba m = Hex(r.main);
        switch (r.cut) {
            case 1:
                p.Solid(Intersect(foot, Below(kFootY - 8)), Hex(r.second));
                for (float x : {-14.f, 10.f}) p.Solid(Capsule({side * 9 + x, kFootY - 6}, {side * 9 + x + 6, kFootY + 14}, 5), m, 3);
                break;
            case 2:
            // Rain boots and boots share one drawing and differ in height: the shaft starts at -70
            // for cut 2 and at -52, a little higher, for cut 6.
            case 6: {
                float top = r.cut == 2 ? -70.f : -52.f;
                int bt = Cloth(p, Union({Capsule({0, top}, {0, kFootY + 8}, kShinR1 + 8), foot}), r);
                p.Add({Box({0, top + 2}, {30, 10}, 5), Shade(m, 0.85f), kNone, 0, bt});
                p.Add({Intersect(foot, Below(kFootY - 9)), Hex(r.second), kNone, 0, bt});
                break;
            }
            case 3: {
                p.Solid(Intersect(foot, Below(kFootY + 6)), m);
                p.Solid(Circle({side * 12, kFootY + 4}, 6), Hex(r.accent), 2.5f);
                break;
            }
            case 5: {
                p.Solid(Capsule({side * 2, kFootY + 10}, {side * -4, kFootY + 44}, 8, 6), m, 3);
                p.Solid(Capsule({side * 18, kFootY + 10}, {side * 26, kFootY + 42}, 8, 6), m, 3);
                int f = p.Solid(Grow(foot, 3), m);
                p.Add({Circle({side * 22, kFootY}, 4), kInk, kNone, 0, f});
                break;
            }
            // Draws cuts 0 and 4 and any cut without a case of its own. The white sole is the foot
            // grown by 4 and kept below y = -156, the three laces are 7 apart, and cut 4 gets the
            // star on top.
            default: {
                int sh = Cloth(p, Union({foot, Capsule({0, kFootY + 18}, {0, kFootY + 6}, kShinR1 + 5)}), r);
                p.Add({Intersect(Grow(foot, 4), Below(kFootY - 8)), kWhite, kNone, 0, sh});
                for (int i = 0; i < 3; ++i)
                    p.Add({Capsule({side * 2 - 10, kFootY + 18 - i * 7.f}, {side * 2 + 10, kFootY + 18 - i * 7.f}, 1.8f), kWhite, kNone, 0, sh});
                if (r.cut == 4) p.Add({Star({side * 18, kFootY + 2}, 9, 4), Hex(r.accent), kNone, 0, sh});
                break;
            }
        }
        b.Put(std::string("shoe") + s, p);
    }
}

// --- Accessories ---
void Glasses(Builder& b, const Recipe& r) {
    // cut: 0 round, 1 heart sunglasses, 2 star, 3 square, 4 cat-eye, 5 goggles
    Picture p;
    // The lens is see-through at 0.35, so the eyes remain visible; the heart sunglasses raise it
    // to 0.75.
    Rgba frame = Hex(r.main), lens = Hex(r.second, 0.35f);
    Vector2 e{kEyeX, 0};
    Sdf lensShape;
    switch (r.cut) {
        case 1: lensShape = Heart(e, 64); lens = Hex(r.second, 0.75f); break;
        case 2: lensShape = Star(e, 38, 20); break;
        case 3: lensShape = Box(e, {30, 24}, 8); break;
        case 4: lensShape = RoundPolygon({{e.x - 28, -16}, {e.x + 26, -14}, {e.x + 36, 24}, {e.x - 24, 14}}, 6); break;
        case 5: lensShape = Circle(e, 34); break;
        default: lensShape = Circle(e, 29); break;
    }
    p.Add({Pair(lensShape), lens, frame, r.cut == 5 ? 8.f : 5.5f});
    p.Add({Arc({0, -2}, 16, 30, 150, 5, 6), frame});
    if (r.cut == 5) p.Add({Pair(Capsule({kEyeX + 34, 4}, {kEyeX + 80, 8}, 6)), frame});
    b.Put("glasses", p);
}

void Earring(Builder& b, const Recipe& r) {
    // cut: 0 studs, 1 hoops, 2 hearts, 3 stars, 4 cherries, 5 pearl drops
    Picture p;
    Rgba c = Hex(r.main);
    // The hanging point is 4 units out from and 22 below the ear's centre, at (116, 88) in head
    // space. Studs sit right on it, and the other kinds are offset downwards from it.
    Vector2 e{kEarX + 4, kEarY - 22};
    switch (r.cut) {
        case 0: p.Add({Pair(Circle(e, 6)), c, Shade(c, 0.6f), 2}); break;
        case 1: p.Add({Pair(Ring(e + Vector2{0, -12}, 12, 4)), c}); break;
        case 2: p.Add({Pair(Heart(e + Vector2{0, -12}, 22)), c, Shade(c, 0.6f), 2.5f}); break;
        case 3: p.Add({Pair(Star(e + Vector2{0, -12}, 13, 6)), c, Shade(c, 0.6f), 2.5f}); break;
        case 4:
            p.Add({Pair(Arc(e + Vector2{8, -6}, 10, 100, 200, 2.5f, 5)), Hex(0x4E9A4E)});
            p.Add({Pair(Circle(e + Vector2{-4, -20}, 7)), c, Shade(c, 0.6f), 2});
            p.Add({Pair(Circle(e + Vector2{8, -22}, 7)), c, Shade(c, 0.6f), 2});
            break;
        default:
            p.Add({Pair(Capsule(e, e + Vector2{0, -14}, 2)), Hex(0xE3C27A)});
            p.Add({Pair(Circle(e + Vector2{0, -22}, 8)), c, Shade(c, 0.75f), 2});
            break;
    }
    b.Put("earring", p);
}

void Wings(Builder& b, const Recipe& r) {
    // cut: 0 butterfly, 1 fairy, 2 angel, 3 bat, 4 bee, 5 rainbow butterfly. Drawn for the left wing (+x)
    // and mirrored for the right.
    for (const char* s : {"R", "L"}) {
        float side = s[0] == 'R' ? -1 : 1;
        Picture p;
        // Mirrors a point for the right wing. The rotation angles are multiplied by side too;
        // without that both wings would tilt the same way.
        auto X = [&](Vector2 v) { return Vector2{v.x * side, v.y}; };
        switch (r.cut) {
            case 1:
                p.Add({Rotate(Ellipse(X({90, 60}), 96, 40), X({0, 0}), side * 30), Hex(r.main, 0.75f), Hex(r.second), 4});
                p.Add({Rotate(Ellipse(X({70, -40}), 62, 28), X({0, 0}), side * -20), Hex(r.main, 0.75f), Hex(r.second), 4});
                break;
            case 2: {
                std::vector<Sdf> f;
                // Five feathers step 26 outward and 22 down, from (40, 70) to (144, -18). Their
                // union is added as one layer, so no outlines show between them.
                for (int i = 0; i < 5; ++i) f.push_back(Ellipse(X({40.f + i * 26, 70.f - i * 22}), 44, 24));
                p.Solid(Union(f), Hex(r.main));
                break;
            }
            case 3: {
                std::vector<Vector2> v{X({0, 0}), X({60, 110}), X({170, 90}), X({150, 40}), X({120, 50}), X({100, 0}), X({70, 20})};
                p.Solid(RoundPolygon(v, 4), Hex(r.main));
                break;
            }
            case 4:
                p.Add({Ellipse(X({56, 60}), 52, 36), Hex(0xFFFFFF, 0.6f), Hex(r.main), 4});
                p.Add({Ellipse(X({48, -6}), 36, 24), Hex(0xFFFFFF, 0.6f), Hex(r.main), 4});
                break;
            default: {
                Sdf upper = Rotate(Ellipse(X({80, 70}), 82, 62), X({0, 0}), side * 18);
                Sdf lower = Ellipse(X({62, -34}), 52, 44);
                int a = Cloth(p, upper, r);
                int c = Cloth(p, lower, r);
                // Plain wings get a round spot on each part; a motif takes their place, as with
                // 117006, which uses cut 0 with Rainbow.
                if (r.motif == Motif::None) {
                    p.Add({Circle(X({96, 86}), 18), Hex(r.accent), kNone, 0, a});
                    p.Add({Circle(X({70, -40}), 13), Hex(r.accent), kNone, 0, c});
                }
                break;
            }
        }
        b.Put(std::string("wing") + s, p);
    }
}

void Neck(Builder& b, const Recipe& r) {
    // cut: 0 bow tie, 1 scarf, 2 pearls, 3 heart locket, 4 bandana, 5 flower lei. The neck bone sits at the
    // collar; y = 0 is the base of the neck.
    Picture p;
    Rgba c = Hex(r.main);
    switch (r.cut) {
        case 0:
            p.Solid(RoundPolygon({{0, -8}, {-34, 8}, {-34, -26}}, 5), c, 3.5f);
            p.Solid(RoundPolygon({{0, -8}, {34, 8}, {34, -26}}, 5), c, 3.5f);
            p.Solid(Box({0, -8}, {9, 10}, 4), Shade(c, 0.85f), 3);
            break;
        case 1: {
            int s1 = Cloth(p, Capsule({24, -10}, {38, -110}, 17, 15), r);
            (void)s1;
            Cloth(p, Box({0, 0}, {44, 16}, 14), r);
            break;
        }
        case 2:
            // Eleven pearls from 200 to 340 degrees, 14 apart: about 10.7 units between centres
            // against a diameter of 13, so they overlap into a closed string.
            for (int i = 0; i <= 10; ++i) {
                float a = (200 + i * 14) * kPi / 180;
                p.Solid(Circle({std::cos(a) * 44, 10 + std::sin(a) * 44}, 6.5f), c, 2);
            }
            break;
        case 3:
            p.Add({Arc({0, 14}, 40, 210, 330, 2.5f), Hex(0xE3C27A)});
            p.Solid(Heart({0, -38}, 26), c, 3);
            break;
        case 4: Cloth(p, RoundPolygon({{-44, 8}, {44, 8}, {0, -58}}, 6), r); break;
        default:
            // Nine flowers on a flattened circle from 195 to 345 degrees. Odd ones take main and
            // even ones second, so both ends of the lei have the second colour.
            for (int i = 0; i <= 8; ++i) {
                float a = (195 + i * 18.75f) * kPi / 180;
                Vector2 f{std::cos(a) * 46, 12 + std::sin(a) * 40};
                p.Solid(Circle(f, 11), i % 2 ? c : Hex(r.second), 3);
                p.Solid(Circle(f, 4), Hex(0xFFD95A), 2);
            }
            break;
    }
    b.Put("neckwear", p);
}

// Expressions: (eyes cut, brows cut, mouth cut).
struct Expression {
    int eyes, brows, mouth;
};
// Indexed by a face recipe's cut. The first row reads: happy arcs (3), curved brows (0), big grin
// (1).
const Expression kExpressions[] = {{3, 0, 1}, {0, 2, 2}, {7, 0, 3}, {2, 3, 5}, {6, 0, 1}, {5, 4, 0}, {4, 1, 4}};

void Face(Builder& b, const Recipe& r) {
    // The modulo wraps a cut past the table back into it: with seven rows, cut 7 gives row 0. The
    // cast to an unsigned type keeps even a negative cut in range.
    const Expression& e = kExpressions[std::size_t(r.cut) % std::size(kExpressions)];
    Picture eyes, brows, mouth;
    // main reaches the eyes alone, and matters in the rows whose eyes take an iris colour; the
    // brows have a fixed brown. A face fills the same three slots that separate eyes, brows and
    // mouth items use.
    Eyes(eyes, e.eyes, r.main);
    Brows(brows, e.brows, 0x5A3A2A);
    Mouth(mouth, e.mouth);
    b.Put("eyes", eyes);
    b.Put("brows", brows);
    b.Put("mouth", mouth);
}

// --- The catalogue's art ---
constexpr unsigned kPink = 0xFF9EC4, kRose = 0xF46D8E, kRed = 0xE8504F, kOrange = 0xFFA94D, kYellow = 0xFFD95A,
                   kMint = 0x7FD8B2, kGreen = 0x6CC46A, kTeal = 0x4FC3C9, kSky = 0x7EC8F2, kBlue = 0x5A8FE0,
                   kNavy = 0x34508C, kLilac = 0xC3A6F0, kPurple = 0x9B6FD6, kWhiteC = 0xFAFAF7, kCream = 0xFFF3D6,
                   kBrown = 0x9A6B4F, kDenim = 0x5B7FB8, kDark = 0x4A4458, kGold = 0xF2C14E;

// Returns a reference to a function-local static, so the table is built on the first call and
// lives until the program ends. Pointers to its entries, such as FindRecipe's, stay valid because
// the vector is const.
const std::vector<Recipe>& Recipes() {
    using M = Motif;
    // A row gives id, cut, main, second, accent and motif, in this order; a 0 fills a colour that
    // is skipped to reach a later field. 108003, 108103 and 108203 share cut 2 and differ in
    // colour. The cut must match the cases of the category's painter, and ids have to be unique,
    // as the search stops at the first match.
    static const std::vector<Recipe> all = {
        // Front hair (2).
        {102001, 0}, {102002, 1}, {102003, 2}, {102004, 3}, {102005, 4}, {102006, 5}, {102007, 6}, {102008, 7},
        // Back hair (3).
        {103001, 0}, {103002, 1}, {103003, 2}, {103004, 3}, {103005, 4}, {103006, 5}, {103007, 6}, {103008, 7},
        // Eyes (4): main is the iris colour.
        {104001, 0}, {104002, 1, kSky}, {104003, 2}, {104004, 3}, {104005, 4, kGreen}, {104006, 5, kYellow},
        {104007, 6, kRose}, {104008, 7},
        // Brows (5): main is the colour.
        {105001, 0, 0x6B4A36}, {105002, 1, 0x4A3426}, {105003, 2, 0x7A5A44}, {105004, 3, 0x6B4A36},
        {105005, 4, 0x4A3426}, {105006, 5, 0x8A6A54},
        // Mouths (6).
        {106001, 0}, {106002, 1}, {106003, 2}, {106004, 3}, {106005, 4}, {106006, 5},
        // Face paint (7): blush, freckles, hearts under 71; sticker, whiskers, rainbow under 72.
        {107001, 0, kRose}, {107002, 1, 0xB07A5A}, {107003, 2, kRose}, {107004, 3, kYellow}, {107005, 4, kDark},
        {107006, 5},
        // Hats (8).
        {108001, 0, kRed, kWhiteC}, {108002, 1, kMint, kWhiteC, 0, M::Stripes}, {108003, 2, kCream, kRose, kPink},
        {108004, 3, kPurple, kYellow, 0, M::Stars}, {108005, 4, kLilac, kPink}, {108006, 5, kWhiteC, kPink},
        {108103, 2, kSky, kBlue, kWhiteC}, {108203, 2, kLilac, kPurple, kYellow},
        // Tops (9): cuts 0-3 short sleeves, 4-7 long sleeves.
        {109001, 0, kWhiteC, 0, 0, M::None}, {109002, 0, kSky, kWhiteC, 0, M::Stripes},
        {109003, 2, kYellow, 0, kRose}, {109004, 4, kRose, kPink, 0, M::None},
        {109005, 5, kMint, 0, kWhiteC}, {109006, 4, kCream, kRed, 0, M::Dots},
        {109007, 3, kNavy, 0, kYellow}, {109008, 4, kWhiteC, 0, 0, M::Rainbow},
        {109102, 0, kPink, kWhiteC, 0, M::Stripes}, {109202, 0, kMint, kWhiteC, 0, M::Stripes},
        // Bottoms (10).
        {110001, 0, kDenim}, {110002, 1, kBlue}, {110003, 2, kRed, kRed, 0, M::Checks}, {110004, 3, kPink, kPink},
        {110005, 4, kPurple, kYellow, 0, M::Stars}, {110006, 5, kMint, kWhiteC, kYellow, M::Flowers},
        {110007, 6, kOrange, kYellow, 0, M::Checks},
        // Dresses (11).
        {111001, 0, kYellow, kWhiteC, 0, M::Flowers}, {111002, 1, kPink, kRose, kLilac},
        {111003, 2, kSky, kWhiteC, kBlue, M::Dots}, {111004, 3, kWhiteC, kLilac, 0, M::Rainbow},
        {111005, 4, kWhiteC, kNavy, kRed, M::None}, {111006, 5, kRed, kWhiteC, kGreen, M::Dots},
        {111007, 6, kTeal, kWhiteC, kWhiteC, M::None},
        {111103, 2, kLilac, kWhiteC, kPurple, M::Dots}, {111203, 2, kMint, kWhiteC, kGreen, M::Dots},
        // Coats (12).
        {112001, 0, kYellow, 0, kBlue}, {112002, 1, kDenim}, {112003, 2, kRose}, {112004, 3, kPink, 0, kWhiteC},
        {112005, 4, kRed, 0, kWhiteC}, {112006, 5, kWhiteC},
        // Socks (13).
        {113001, 0, kWhiteC}, {113002, 1, kWhiteC, kRose, 0, M::Stripes}, {113003, 2, kSky, kWhiteC, 0, M::Dots},
        {113004, 3, kWhiteC, 0, 0, M::Rainbow}, {113005, 4, kWhiteC, kWhiteC}, {113006, 5, kPink, 0, kRose},
        // Shoes (14).
        {114001, 0, kRed}, {114002, 1, kOrange, kBrown}, {114003, 2, kYellow, kDark}, {114004, 3, kPink, 0, kRose},
        {114005, 4, kBlue, 0, kYellow}, {114006, 5, kWhiteC}, {114007, 6, kBrown, kDark},
        // Glasses (15).
        {115001, 0, kDark, kSky}, {115002, 1, kRose, kDark}, {115003, 2, kGold, kYellow}, {115004, 3, kBlue, kSky},
        {115005, 4, kPurple, kLilac}, {115006, 5, kOrange, kSky},
        // Earrings (16).
        {116001, 0, kSky}, {116002, 1, kGold}, {116003, 2, kRose}, {116004, 3, kYellow}, {116005, 4, kRed},
        {116006, 5, kWhiteC},
        // Wings (17).
        {117001, 0, kOrange, 0, kYellow}, {117002, 1, kSky, kBlue}, {117003, 2, kWhiteC}, {117004, 3, kPurple},
        {117005, 4, kDark}, {117006, 0, kWhiteC, 0, 0, M::Rainbow},
        // Neck (18).
        {118001, 0, kRed}, {118002, 1, kTeal, kWhiteC, 0, M::Stripes}, {118003, 2, kWhiteC}, {118004, 3, kRose},
        {118005, 4, kBlue, kWhiteC, 0, M::Dots}, {118006, 5, kPink, kYellow},
        // The partners' garments (numbers 91 up), won from them as favour rewards.
        {111091, 1, kPink, kRose, kWhiteC, M::Flowers}, {114091, 3, kRose, 0, kPink}, {108091, 2, kCream, kRose, kYellow},
        {109091, 4, kMint, kWhiteC, 0, M::Stripes}, {110091, 3, kWhiteC, kWhiteC}, {116091, 0, kMint},
        {111092, 5, kLilac, kYellow, kPurple, M::Stars}, {108092, 3, kPurple, kYellow, 0, M::Stars}, {117091, 1, kLilac, kPurple},
        {112091, 4, kSky, 0, kWhiteC}, {118091, 1, kSky, kWhiteC, 0, M::Stripes}, {113091, 1, kWhiteC, kSky, 0, M::Stripes},
        // Faces (expressions).
        {520001, 0}, {520002, 1}, {520003, 2}, {520004, 3}, {520005, 4, kRose}, {520006, 5, kYellow}, {520007, 6, kGreen},
    };
    return all;
}

}  // namespace

// Linear search in table order. Returns null for an unknown id, so the caller has to check before
// passing the result to DrawItem, which takes a reference.
const Recipe* FindRecipe(int id) {
    for (auto& r : Recipes())
        if (r.id == id) return &r;
    return nullptr;
}

// Draws one recipe in a Builder of its own, so nothing is carried from one call to the next. A
// category with no case below gives an empty list, not an error.
std::vector<Art> DrawItem(const Recipe& r) {
    Builder b{r.id, {}};
    switch (CategoryOf(r.id)) {
        case 2: FrontHair(b, r); break;
        case 3: BackHair(b, r); break;
        // Eyes, Brows and Mouth take a Picture instead of the Builder, since Face draws with them
        // too; the picture and the slot name are therefore supplied here.
        case 4: {
            Picture p;
            Eyes(p, r.cut, r.main);
            b.Put("eyes", p);
            break;
        }
        case 5: {
            Picture p;
            Brows(p, r.cut, r.main);
            b.Put("brows", p);
            break;
        }
        case 6: {
            Picture p;
            Mouth(p, r.cut);
            b.Put("mouth", p);
            break;
        }
        case 7: FacePaint(b, r); break;
        case 8: Hat(b, r); break;
        case 9: Top(b, r); break;
        case 10: Bottom(b, r); break;
        case 11: Dress(b, r); break;
        case 12: Coat(b, r); break;
        case 13: Socks(b, r); break;
        case 14: Shoes(b, r); break;
        case 15: Glasses(b, r); break;
        case 16: Earring(b, r); break;
        case 17: Wings(b, r); break;
        case 18: Neck(b, r); break;
        case 20: Face(b, r); break;
        default: break;
    }
    // b.arts is a member, so a plain return would copy the vector; std::move hands it over, and b
    // is not used afterwards.
    return std::move(b.arts);
}

}  // namespace artgen
