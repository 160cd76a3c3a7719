/*
 * Defines the jointed paper-doll figure and turns it into pictures, animation keys and skeleton
 * JSON. Two fixed tables, bones and slots, tie the rest together by name: BodyArt paints pictures
 * named after slots, the motion functions key bones and swap hand slots, and SkeletonJson joins
 * bones, slots and pictures into one tree. Motions are collected in an AnimBuilder and become JSON
 * only when Build runs. A name misspelt in one place is not caught here, so names in the tables,
 * the pictures and the motions have to change together.
 */
#include "app/artgen/Rig.h"

#include <algorithm>
#include <map>

#include "app/artgen/Shapes.h"

namespace artgen {

using Json = nlohmann::ordered_json;
using namespace body;

// Offsets are relative to the parent bone and add up along the chain: the head sits at y = 300 +
// kNeckY + 18 above the root. Each parent stands before its children in the list, and SkeletonJson
// writes the list in this order. The table is built on the first call, and every caller shares it.
const std::vector<BoneDef>& Bones() {
    static const std::vector<BoneDef> bones = {
        {"root", "", 0, 0, 0},
        {"hip", "root", 0, 300, 0},
        {"role", "hip", 0, 60, 0},  // what the dressing panel's effects follow
        {"body", "hip", 0, 0, 0},
        {"neck", "body", 0, kNeckY, 0},
        {"head", "neck", 0, 18, 0},
        {"head_top", "head", 0, 262, 0},
        {"eyes", "head", 0, kEyesY, 0},
        {"brows", "head", 0, kBrowsY, 0},
        {"mouth", "head", 0, kMouthY, 0},
        {"armR_up", "body", -kShoulderX, kShoulderY, -8},
        {"armR_down", "armR_up", 0, -kUpperArm, 0},
        {"handR", "armR_down", 0, -kForeArm, 0},
        {"armL_up", "body", kShoulderX, kShoulderY, 8},
        {"armL_down", "armL_up", 0, -kUpperArm, 0},
        {"handL", "armL_down", 0, -kForeArm, 0},
        {"legR_up", "hip", -kHipX, kHipY, 0},
        {"legR_down", "legR_up", 0, -kThigh, 0},
        {"legL_up", "hip", kHipX, kHipY, 0},
        {"legL_down", "legL_up", 0, -kThigh, 0},
        {"wingR", "body", -24, 150, 0},
        {"wingL", "body", 24, 150, 0},
    };
    return bones;
}

// The position in this list is the stacking order, so moving an entry changes what covers what.
// Each arm is split over several places: the left upper arm comes before the head and the left
// forearm after it, which lets a raised forearm pass in front of the face while the shoulder stays
// behind.
const std::vector<SlotDef>& Slots() {
    static const std::vector<SlotDef> slots = {
        // Behind everything: wings, then the back hair.
        {"wingR", "wingR"},
        {"wingL", "wingL"},
        {"hair", "head", Tint::Hair},
        // The right arm stands behind the torso, with its sleeves.
        {"armR_up", "armR_up", Tint::Skin},
        {"armR_down", "armR_down", Tint::Skin},
        {"handR", "handR", Tint::Skin},
        {"lsts_armR_up", "armR_up"},
        {"lsts_armR_down", "armR_down"},
        {"ssts_armR", "armR_up"},
        {"dress_armR_up", "armR_up"},
        {"dress_armR_down", "armR_down"},
        {"coat_armR_up", "armR_up"},
        {"coat_armR_down", "armR_down"},
        // Legs and what covers them; shoes over the trouser hems.
        {"legR_up", "legR_up", Tint::Skin},
        {"legR_down", "legR_down", Tint::Skin},
        {"legL_up", "legL_up", Tint::Skin},
        {"legL_down", "legL_down", Tint::Skin},
        {"socksR", "legR_down"},
        {"socksL", "legL_down"},
        {"pants_legR_up", "legR_up"},
        {"pants_legR_down", "legR_down"},
        {"pants_legL_up", "legL_up"},
        {"pants_legL_down", "legL_down"},
        {"shoeR", "legR_down"},
        {"shoeL", "legL_down"},
        // Torso and the garments over it, from the skin outwards.
        {"body", "body", Tint::Skin},
        {"neck", "neck", Tint::Skin},
        {"bottom", "hip"},
        {"ssts", "body"},
        {"lsts_body", "body"},
        {"dress_body", "body"},
        {"coat_body", "body"},
        {"neckwear", "neck"},
        // The left arm's upper half in front of the torso.
        {"armL_up", "armL_up", Tint::Skin},
        {"lsts_armL_up", "armL_up"},
        {"ssts_armL", "armL_up"},
        {"dress_armL_up", "armL_up"},
        {"coat_armL_up", "armL_up"},
        // The head and face.
        {"head", "head", Tint::Skin},
        {"face", "head"},
        {"face_deco", "head"},
        {"eyes", "eyes"},
        {"brows", "brows"},
        {"mouth", "mouth"},
        {"glasses", "eyes"},
        {"bangs", "head", Tint::Hair},
        {"earring", "head"},
        {"hat", "head"},
        // The left forearm can come in front of the face.
        {"armL_down", "armL_down", Tint::Skin},
        {"lsts_armL_down", "armL_down"},
        {"dress_armL_down", "armL_down"},
        {"coat_armL_down", "armL_down"},
        {"handL", "handL", Tint::Skin},
        // Alternative hand shapes, shown by motions in place of a hand, on top of everything.
        {"handshape1", "handR", Tint::Skin},
        {"handshape2", "handR", Tint::Skin},
        {"handshape3", "handR", Tint::Skin},
        {"handshape4", "handR", Tint::Skin},
        {"handshape5", "handL", Tint::Skin},
        {"handshape6", "handL", Tint::Skin},
        {"handshape7", "handL", Tint::Skin},
        {"handshape8", "handL", Tint::Skin},
    };
    return slots;
}

// The pointer leads into the static table, so it stays valid for the rest of the program. An
// unknown name gives nullptr, which the caller has to test before use.
const SlotDef* FindSlot(const std::string& name) {
    for (auto& s : Slots())
        if (s.name == name) return &s;
    return nullptr;
}

// A linear search whose result can be compared between slots: the larger index is drawn later and
// so lies on top. "wingR" gives 0.
int SlotOrder(const std::string& name) {
    auto& s = Slots();
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i].name == name) return int(i);
    return -1;
}

// The same names, in the same order, as the slots tinted Tint::Skin in Slots(). The list is kept
// by hand, so a new skin slot has to be entered in both places.
const std::vector<std::string>& BodySlotNames() {
    static const std::vector<std::string> names = {
        "armR_up", "armR_down", "handR", "legR_up", "legR_down", "legL_up", "legL_down",
        "body", "neck", "armL_up", "head", "armL_down", "handL", "handshape1", "handshape2",
        "handshape3", "handshape4", "handshape5", "handshape6", "handshape7", "handshape8"};
    return names;
}

// --- The body's pictures ---
namespace {

// Skin is drawn white with a warm grey outline: the body colour multiplies both.
const Rgba kSkin{1, 1, 1, 1};
// Line and shade are tints of grey rather than black, because the slot colour is multiplied into
// them too: a darker body colour darkens its own outline in step.
const Rgba kSkinLine{0.74f, 0.6f, 0.56f, 1};
const Rgba kSkinShade{0.93f, 0.86f, 0.84f, 1};

// Adds one outlined skin shape and returns its layer index, which a later shade can name to be
// tied to that shape.
int SkinSolid(Picture& p, Sdf s) { return p.Add({std::move(s), kSkin, kSkinLine, 4}); }

// Paints the layers at scale 1 and keeps the result together with its slot. SkeletonJson later
// reads the painted centre and size to place the picture on the bone.
Art Make(const std::string& slot, const std::string& name, const Picture& p) {
    return {slot, name, Paint(p, 1, name)};
}

// A hand hanging along -y from the wrist; side -1 right hand, +1 left; the thumb points to the body.
Picture Hand(float side) {
    Picture p;
    // Mirrored through side: the right hand (-1) gets its thumb from (10, -10) to (21, -24), on
    // the +x side, which is towards the body because the right arm hangs at negative x.
    Sdf thumb = Capsule({-side * 10, -10}, {-side * 21, -24}, 8, 7);
    // Palm and thumb are merged before painting, so one outline runs round both and no line
    // crosses the joint.
    SkinSolid(p, Union({Circle({0, -20}, 20), thumb}));
    return p;
}

// Hand shapes: 0 open palm, 1 fist, 2 peace sign, 3 pointing finger.
Picture HandShape(float side, int shape) {
    Picture p;
    std::vector<Sdf> parts{Circle({0, -20}, 21)};
    // Adds a finger that starts 12 units from the palm's centre and points down at angle 0,
    // leaning towards +x as the angle grows. finger(0, 24) runs from (0, -32) to (0, -56), and the
    // tip is half a unit thinner than the base.
    auto finger = [&](float angle, float len, float r = 6.5f) {
        float a = angle * 3.14159265f / 180;
        Vector2 base{std::sin(a) * 12, -20 - std::cos(a) * 12};
        Vector2 tip{std::sin(a) * (12 + len), -20 - std::cos(a) * (12 + len)};
        parts.push_back(Capsule(base, tip, r, r - 0.5f));
    };
    switch (shape) {
        case 0:
            for (float a : {-33.f, -11.f, 11.f, 33.f}) finger(a, 18, 7.5f);
            // The thumb of the open palm: for the right hand the angle is +75, so it sticks out
            // towards the body, as in Hand.
            finger(-side * 75, 14, 8);
            break;
        case 1: parts.push_back(Circle({-side * 14, -14}, 9)); break;
        case 2:
            finger(-12, 24, 7.5f);
            finger(12, 24, 7.5f);
            break;
        default: finger(0, 24, 7.5f); break;
    }
    SkinSolid(p, Union(parts));
    // The shapes with folded fingers get two short knuckle lines, for example from (-8, -30) to
    // (-4, -34). The open palm has none. The last 0 is the index of the hand layer, the first one
    // added.
    if (shape == 1 || shape == 2 || shape == 3)
        for (float x : {-8.f, 4.f}) p.Add({Capsule({x, -30}, {x + 4, -34}, 1.5f), kSkinLine, {}, 0, 0});
    return p;
}

}  // namespace

// Gives one picture for each name in BodySlotNames: head, neck and body, five for each side, and
// eight hand shapes, 21 in all. Picture name and slot name are equal throughout.
std::vector<Art> BodyArt() {
    std::vector<Art> out;
    {
        Picture p;
        SkinSolid(p, Circle({-kEarX, kEarY}, 22));
        SkinSolid(p, Circle({kEarX, kEarY}, 22));
        // The 0 here and the 1 in the next line are the layer indexes of the two ears just added,
        // so nothing may be added to this picture before them.
        p.Add({Circle({-kEarX - 3, kEarY}, 10), kSkinShade, {}, 0, 0});
        p.Add({Circle({kEarX + 3, kEarY}, 10), kSkinShade, {}, 0, 1});
        // Added after the ears, so that the head covers their inner edges and they seem to grow
        // from behind it.
        int head = SkinSolid(p, HeadShape());
        (void)head;
        // A small soft nose between the eyes and the mouth.
        p.Add({Ellipse({0, 84}, 9, 6), kSkinShade, {}, 0});
        out.push_back(Make("head", "head", p));
    }
    {
        Picture p;
        SkinSolid(p, Box({0, 8}, {19, 30}, 10));
        out.push_back(Make("neck", "neck", p));
    }
    {
        Picture p;
        int t = SkinSolid(p, TorsoShape());
        p.Add({Ellipse({0, 150}, 30, 8), kSkinShade, {}, 0, t, 0.5f});  // collarbone shadow under the chin
        out.push_back(Make("body", "body", p));
    }
    for (const char* side : {"R", "L"}) {
        // The sign follows the bone table, where the right side has negative x. Only foot and hand
        // need it, as the other limb shapes are the same for both sides.
        float s = side[0] == 'R' ? -1 : 1;
        Picture up, down, thigh, shin;
        SkinSolid(up, UpperArm());
        SkinSolid(down, ForeArm());
        SkinSolid(thigh, Thigh());
        // Shin and foot are one picture because the skeleton has no ankle bone; the shoe slots
        // hang on the same lower leg bone for that reason.
        SkinSolid(shin, Union({Shin(), Foot(s)}));
        out.push_back(Make(std::string("arm") + side + "_up", std::string("arm") + side + "_up", up));
        out.push_back(Make(std::string("arm") + side + "_down", std::string("arm") + side + "_down", down));
        out.push_back(Make(std::string("leg") + side + "_up", std::string("leg") + side + "_up", thigh));
        out.push_back(Make(std::string("leg") + side + "_down", std::string("leg") + side + "_down", shin));
        out.push_back(Make(std::string("hand") + side, std::string("hand") + side, Hand(s)));
    }
    for (int i = 0; i < 8; ++i) {
        // Numbers 1 to 4 belong to the right hand and 5 to 8 to the left, each running palm, fist,
        // peace, pointing. With i = 5 this gives "handshape6", a left fist. AnimBuilder and the
        // slot table rely on the same split.
        float s = i < 4 ? -1 : 1;
        std::string name = "handshape" + std::to_string(i + 1);
        out.push_back(Make(name, name, HandShape(s, i % 4)));
    }
    return out;
}

// --- Animations ---
namespace {

using Keys = std::vector<std::pair<float, float>>;
using Keys2 = std::vector<std::tuple<float, float, float>>;

// Gathers the tracks of one animation and writes them out in Build. Setting the same channel of a
// bone again replaces its earlier keys, it does not add to them. Key times are stored as given, so
// callers must pass them in rising order.
class AnimBuilder {
public:
    AnimBuilder(std::string name, float duration) : name_(std::move(name)), duration_(duration) {}
    AnimBuilder& Rot(const std::string& bone, const Keys& keys) {
        Json k = Json::array();
        for (auto [t, v] : keys) k.push_back({{"time", t}, {"value", v}});
        Bone(bone)["rotate"] = k;
        return *this;
    }
    AnimBuilder& Move(const std::string& bone, const Keys2& keys) {
        Bone(bone)["translate"] = Pairs(keys);
        return *this;
    }
    AnimBuilder& Scale(const std::string& bone, const Keys2& keys) {
        Bone(bone)["scale"] = Pairs(keys);
        return *this;
    }
    // Shows `shape` in place of the hand (1..8) between t0 and t1.
    AnimBuilder& HandShape(int shape, float t0, float t1) {
        std::string hand = shape <= 4 ? "handR" : "handL";
        std::string slot = "handshape" + std::to_string(shape);
        // The shape's track and the hand's track switch at the same two times, so one of the two
        // is visible at any moment. Use one shape per hand in an animation: a second one would
        // overwrite the hand's track while the first shape kept its own.
        shown_[slot] = {{0, ""}, {t0, slot}, {t1, ""}};
        shown_[hand] = {{0, hand}, {t0, ""}, {t1, hand}};
        return *this;
    }
    // Held to the end (a pose keeps its last frame).
    AnimBuilder& HandShapeFrom(int shape, float t0) {
        std::string hand = shape <= 4 ? "handR" : "handL";
        std::string slot = "handshape" + std::to_string(shape);
        shown_[slot] = {{0, ""}, {t0, slot}};
        shown_[hand] = {{0, hand}, {t0, ""}};
        return *this;
    }
    // Leaves the builder unchanged and writes bones in the order they were first keyed. The slot
    // part has ten tracks in every animation: two hands and eight shapes, with a default where the
    // motion set none.
    Json Build() const {
        Json a;
        a["name"] = name_;
        a["duration"] = duration_;
        Json bones = Json::array();
        for (auto& [name, j] : bones_) {
            // Works on a copy, since the stored object holds only the channels and the bone's name
            // is added for the export.
            Json b = j;
            b["bone"] = name;
            bones.push_back(b);
        }
        a["bones"] = bones;
        // Every animation starts by putting the hands back, so a hand shape left by a held pose goes when
        // the next animation begins.
        Json slots = Json::array();
        for (const char* hand : {"handR", "handL"}) slots.push_back(SlotKeys(hand, Shown(hand, {{0, hand}})));
        for (int i = 1; i <= 8; ++i) {
            std::string s = "handshape" + std::to_string(i);
            slots.push_back(SlotKeys(s, Shown(s, {{0, ""}})));
        }
        a["slots"] = slots;
        return a;
    }

private:
    using Shows = std::vector<std::pair<float, std::string>>;
    // Finds the bone's entry or appends an empty one. A vector keeps the order of first use, which
    // a std::map would sort away. The reference is good only until the next new bone is added, so
    // callers use it within the same statement.
    Json& Bone(const std::string& name) {
        for (auto& [n, j] : bones_)
            if (n == name) return j;
        bones_.push_back({name, Json::object()});
        return bones_.back().second;
    }
    static Json Pairs(const Keys2& keys) {
        Json k = Json::array();
        for (auto [t, x, y] : keys) k.push_back({{"time", t}, {"x", x}, {"y", y}});
        return k;
    }
    Shows Shown(const std::string& slot, Shows dflt) const {
        auto it = shown_.find(slot);
        return it == shown_.end() ? dflt : it->second;
    }
    static Json SlotKeys(const std::string& slot, const Shows& keys) {
        Json k = Json::array();
        for (auto& [t, n] : keys) {
            Json key{{"time", t}};
            // An empty name stands for "show nothing" and is exported as null.
            key["name"] = n.empty() ? Json(nullptr) : Json(n);
            k.push_back(key);
        }
        return {{"slot", slot}, {"attachment", k}};
    }
    std::string name_;
    float duration_;
    std::vector<std::pair<std::string, Json>> bones_;
    std::map<std::string, Shows> shown_;
};

// Mirrors rotation keys for the other side of the body.
Keys Neg(Keys k) {
    // The parameter is a copy, so the caller's keys survive and can still be used for the first
    // side.
    for (auto& [t, v] : k) v = -v;
    return k;
}

// Both arms from the sides to the given angles (right arm; the left mirrors it) and back.
void ArmsTo(AnimBuilder& a, float t0, float tUp, float tHold, float t1, float up, float fore) {
    // Turning is counterclockwise for positive values, so an arm hanging down swings outwards with
    // a minus sign on the right and a plus sign on the left. The four times must rise.
    a.Rot("armR_up", {{t0, 0}, {tUp, -up}, {tHold, -up}, {t1, 0}});
    a.Rot("armL_up", {{t0, 0}, {tUp, up}, {tHold, up}, {t1, 0}});
    a.Rot("armR_down", {{t0, 0}, {tUp, -fore}, {tHold, -fore}, {t1, 0}});
    a.Rot("armL_down", {{t0, 0}, {tUp, fore}, {tHold, fore}, {t1, 0}});
}

// n hops of the whole figure between t0 and t1.
Keys2 Hops(float t0, float t1, int n, float height) {
    // The key at time 0 keeps the figure on the ground until t0. Hops(0.3, 1.5, 2, 30) has a step
    // of 0.6 and gives height 0 at 0.3, 30 at 0.6, 0 at 0.9, 30 at 1.2 and 0 at 1.5.
    Keys2 k{{0, 0, 0}};
    float step = (t1 - t0) / n;
    for (int i = 0; i < n; ++i) {
        k.push_back({t0 + step * i, 0, 0});
        k.push_back({t0 + step * (i + 0.5f), 0, height});
    }
    k.push_back({t1, 0, 0});
    return k;
}

// Each track ends on the values it began with, so the motion can repeat without a jump.
AnimBuilder Idle() {
    AnimBuilder a("Idle", 2.4f);
    a.Move("body", {{0, 0, 0}, {1.2f, 0, 2.5f}, {2.4f, 0, 0}});
    a.Rot("head", {{0, 0}, {0.6f, -2}, {1.2f, 0}, {1.8f, 2}, {2.4f, 0}});
    a.Rot("armR_up", {{0, 0}, {1.2f, -3}, {2.4f, 0}});
    a.Rot("armL_up", {{0, 0}, {1.2f, 3}, {2.4f, 0}});
    // A blink: the eyes are squeezed to a tenth of their height at 2.0 s and open again 0.1 s
    // later.
    a.Scale("eyes", {{0, 1, 1}, {1.9f, 1, 1}, {2.0f, 1, 0.1f}, {2.1f, 1, 1}});
    a.Rot("wingR", {{0, 0}, {1.2f, -6}, {2.4f, 0}});
    a.Rot("wingL", {{0, 0}, {1.2f, 6}, {2.4f, 0}});
    return a;
}

// The arm goes up in 0.35 s, the forearm swings, and the arm comes down in the last 0.35 s, so dur
// has to be well above 0.7. With both set, the right arm gets the negated keys.
AnimBuilder Wave(const std::string& name, float dur, bool both) {
    AnimBuilder a(name, dur);
    float up = 0.35f, down = dur - 0.35f;
    Keys waveKeys{{0, 0}, {up, 0}};
    // Swing keys lie 0.25 s apart. Starting 0.2 s after up makes the quotient below 0.8, 1.8, 2.8
    // and so on, well away from whole numbers, so its integer part reliably alternates between -25
    // and 25. The 0.1 s margin keeps the last swing before down.
    for (float t = up + 0.2f; t < down - 0.1f; t += 0.25f)
        waveKeys.push_back({t, int((t - up) / 0.25f) % 2 ? 25.f : -25.f});
    waveKeys.push_back({down, 0});
    waveKeys.push_back({dur, 0});
    a.Rot("armL_up", {{0, 0}, {up, 150}, {down, 150}, {dur, 0}});
    a.Rot("armL_down", waveKeys);
    a.HandShape(5, up - 0.05f, down + 0.05f);
    if (both) {
        a.Rot("armR_up", {{0, 0}, {up, -150}, {down, -150}, {dur, 0}});
        a.Rot("armR_down", Neg(waveKeys));
        a.HandShape(1, up - 0.05f, down + 0.05f);
    }
    a.Rot("head", {{0, 0}, {up, -5}, {down, -5}, {dur, 0}});
    a.Rot("body", {{0, 0}, {up, 3}, {down, 3}, {dur, 0}});
    return a;
}

// All phases are fractions of dur. For 1.3 s the crouch is at 0.286, take-off at 0.416, the peak
// at 0.65, landing at 0.91 and the soft settling at 1.105.
AnimBuilder Jump(const std::string& name, float dur, float height, bool spread, bool flip) {
    AnimBuilder a(name, dur);
    float c = 0.22f * dur, take = 0.32f * dur, peak = 0.5f * dur, land = 0.7f * dur, settle = 0.85f * dur;
    // Crouching moves the hip while flight moves the root, so the two add up without sharing a
    // track.
    a.Move("hip", {{0, 0, 0}, {c, 0, -22}, {take, 0, 0}, {land, 0, 0}, {settle, 0, -14}, {dur, 0, 0}});
    a.Move("root", {{0, 0, 0}, {take, 0, 0}, {peak, 0, height}, {land, 0, 0}, {dur, 0, 0}});
    float legOut = spread ? -22.f : -10.f, knee = spread ? 6.f : 22.f;
    // Thigh and shin turn in opposite directions when crouching (-14 and 28), which bends the
    // knee. These are the right leg's keys; the left leg uses their negatives.
    Keys thigh{{0, 0}, {c, -14}, {take, 0}, {peak, legOut}, {land, 0}, {settle, -10}, {dur, 0}};
    Keys shin{{0, 0}, {c, 28}, {take, 0}, {peak, knee}, {land, 0}, {settle, 18}, {dur, 0}};
    a.Rot("legR_up", thigh).Rot("legR_down", shin).Rot("legL_up", Neg(thigh)).Rot("legL_down", Neg(shin));
    float armUp = spread ? 120.f : 150.f;
    a.Rot("armR_up", {{0, 0}, {c, 20}, {peak, -armUp}, {settle, 0}, {dur, 0}});
    a.Rot("armL_up", {{0, 0}, {c, -20}, {peak, armUp}, {settle, 0}, {dur, 0}});
    if (spread) {
        a.HandShape(1, c, settle);
        a.HandShape(5, c, settle);
    }
    // Scaling x from 1 to -1 and back turns the figure over like a card, showing it mirrored at
    // the peak.
    if (flip) a.Scale("root", {{0, 1, 1}, {take, 1, 1}, {peak, -1, 1}, {land, 1, 1}, {dur, 1, 1}});
    a.Scale("mouth", {{0, 1, 1}, {take, 1, 1}, {peak, 1.15f, 1.3f}, {land, 1, 1}});
    return a;
}

// Swings between two mirrored postures, one per beat. The head tilts against the body, and sway
// widens only the sideways hip movement: 1 moves it by 12, 1.5 by 18.
AnimBuilder Dance(const std::string& name, float dur, float sway) {
    AnimBuilder a(name, dur);
    Keys body{{0, 0}}, armR{{0, 0}}, armL{{0, 0}}, head{{0, 0}}, foreR{{0, 0}}, foreL{{0, 0}};
    Keys2 hip{{0, 0, 0}};
    int beats = 4;
    for (int i = 0; i < beats; ++i) {
        // Beats fall at (i + 0.5) / 4.5 of the duration, for 2.4 s at about 0.27, 0.8, 1.33 and
        // 1.87. None meets the key at 0 or the closing key at dur.
        float t = dur * (i + 0.5f) / (beats + 0.5f);
        float s = i % 2 ? -1.f : 1.f;
        body.push_back({t, 8 * s});
        hip.push_back({t, 12 * s * sway, 0});
        armR.push_back({t, s > 0 ? -125.f : -30.f});
        armL.push_back({t, s > 0 ? 30.f : 125.f});
        foreR.push_back({t, s > 0 ? -20.f : 40.f});
        foreL.push_back({t, s > 0 ? -40.f : 20.f});
        head.push_back({t, -6 * s});
    }
    for (Keys* k : {&body, &armR, &armL, &head, &foreR, &foreL}) k->push_back({dur, 0});
    hip.push_back({dur, 0, 0});
    a.Rot("body", body).Move("hip", hip).Rot("armR_up", armR).Rot("armL_up", armL).Rot("head", head);
    a.Rot("armR_down", foreR).Rot("armL_down", foreL);
    return a;
}

// The upper arms stay almost still; the forearms fold inwards and beat between 96 and 116 degrees
// every 0.15 s, with the left mirroring the right.
AnimBuilder Clap(const std::string& name, float dur, bool jump) {
    AnimBuilder a(name, dur);
    float in = 0.3f, out = dur - 0.3f;
    Keys foreR{{0, 0}, {in, 116}}, foreL{{0, 0}, {in, -116}};
    int n = 0;
    for (float t = in + 0.15f; t < out; t += 0.15f, ++n) {
        float v = n % 2 ? 116.f : 96.f;
        foreR.push_back({t, v});
        foreL.push_back({t, -v});
    }
    foreR.push_back({out, 116});
    foreL.push_back({out, -116});
    foreR.push_back({dur, 0});
    foreL.push_back({dur, 0});
    a.Rot("armR_up", {{0, 0}, {in, -5}, {out, -5}, {dur, 0}}).Rot("armL_up", {{0, 0}, {in, 5}, {out, 5}, {dur, 0}});
    a.Rot("armR_down", foreR).Rot("armL_down", foreL);
    a.HandShape(1, in - 0.05f, out + 0.05f).HandShape(5, in - 0.05f, out + 0.05f);
    a.Rot("head", {{0, 0}, {in, 4}, {out, -4}, {dur, 0}});
    if (jump) a.Move("root", Hops(in, out, 3, 28));
    return a;
}

// Raises both arms, hops and opens the mouth wide. A hand shape of 0 leaves that hand as it is;
// otherwise pass 1 to 4 for the right and 5 to 8 for the left. The head keys need dur above 0.8 to
// stay in order.
AnimBuilder Cheer(const std::string& name, float dur, int hops, int handShapeR, int handShapeL) {
    AnimBuilder a(name, dur);
    ArmsTo(a, 0, 0.3f, dur - 0.3f, dur, 150, 10);
    a.Move("root", Hops(0.3f, dur - 0.3f, hops, 30));
    if (handShapeR) a.HandShape(handShapeR, 0.25f, dur - 0.25f);
    if (handShapeL) a.HandShape(handShapeL, 0.25f, dur - 0.25f);
    a.Rot("head", {{0, 0}, {0.4f, 5}, {dur * 0.5f, -5}, {dur - 0.3f, 5}, {dur, 0}});
    a.Scale("mouth", {{0, 1, 1}, {0.3f, 1.2f, 1.35f}, {dur - 0.3f, 1.2f, 1.35f}, {dur, 1, 1}});
    return a;
}

// Four steps of a quarter each, legs taking turns. The lifted leg is highest in the middle of its
// quarter, exactly where the root's hop peaks: for 2 s at 0.25, 0.75, 1.25 and 1.75.
AnimBuilder Hop(const std::string& name, float dur) {
    AnimBuilder a(name, dur);
    float q = dur / 4;
    a.Rot("legR_up", {{0, 0}, {q * 0.5f, -25}, {q, 0}, {q * 2.5f, -25}, {q * 3, 0}, {dur, 0}});
    a.Rot("legR_down", {{0, 0}, {q * 0.5f, 35}, {q, 0}, {q * 2.5f, 35}, {q * 3, 0}, {dur, 0}});
    a.Rot("legL_up", {{0, 0}, {q * 1.5f, 25}, {q * 2, 0}, {q * 3.5f, 25}, {dur, 0}});
    a.Rot("legL_down", {{0, 0}, {q * 1.5f, -35}, {q * 2, 0}, {q * 3.5f, -35}, {dur, 0}});
    a.Move("root", Hops(0, dur, 4, 24));
    a.Rot("armR_up", {{0, 0}, {q, -40}, {q * 2, 10}, {q * 3, -40}, {dur, 0}});
    a.Rot("armL_up", {{0, 0}, {q, -10}, {q * 2, 40}, {q * 3, 10}, {dur, 0}});
    a.Rot("body", {{0, 0}, {q, 4}, {q * 2, -4}, {q * 3, 4}, {dur, 0}});
    return a;
}

// Seen from the front, a bow is shown by lowering the head and squashing the body to 95 percent.
// Then the arms rise, starting at mid, so dur must be above 1.4 for the arm keys to stay in order.
AnimBuilder Bow(const std::string& name, float dur) {
    AnimBuilder a(name, dur);
    float mid = dur * 0.5f;
    a.Move("head", {{0, 0, 0}, {0.4f, 0, -14}, {mid, 0, -14}, {mid + 0.4f, 0, 0}, {dur, 0, 0}});
    a.Rot("head", {{0, 0}, {0.4f, 6}, {mid, 6}, {mid + 0.4f, -4}, {dur, 0}});
    a.Scale("body", {{0, 1, 1}, {0.4f, 1, 0.95f}, {mid, 1, 0.95f}, {mid + 0.4f, 1, 1}});
    ArmsTo(a, mid, mid + 0.4f, dur - 0.3f, dur, 120, 30);
    a.HandShape(1, mid + 0.3f, dur - 0.2f).HandShape(5, mid + 0.3f, dur - 0.2f);
    return a;
}

AnimBuilder Hug(const std::string& name, float dur) {
    AnimBuilder a(name, dur);
    float in = 0.4f, out = dur - 0.4f;
    // The left arm folds across the chest, the right hand shows at the other shoulder.
    a.Rot("armL_up", {{0, 0}, {in, 20}, {out, 20}, {dur, 0}}).Rot("armL_down", {{0, 0}, {in, -125}, {out, -125}, {dur, 0}});
    a.Rot("armR_up", {{0, 0}, {in, -20}, {out, -20}, {dur, 0}}).Rot("armR_down", {{0, 0}, {in, 125}, {out, 125}, {dur, 0}});
    a.HandShape(2, in - 0.1f, out + 0.1f);
    a.Rot("body", {{0, 0}, {in, 4}, {dur * 0.5f, -4}, {out, 4}, {dur, 0}});
    a.Rot("head", {{0, 0}, {in, 8}, {out, 8}, {dur, 0}});
    return a;
}

// A pose: reaches its posture in 0.4 s and holds it (the role keeps the last frame).
AnimBuilder Pose(const std::string& name, std::vector<std::pair<std::string, float>> rot,
                 std::vector<int> handShapes, float rootY = 0) {
    AnimBuilder a(name, 0.4f);
    for (auto& [bone, v] : rot) a.Rot(bone, {{0, 0}, {0.4f, v}});
    // The shape appears halfway through the movement and has no closing key. It is the next
    // animation's first slot keys that take it away.
    for (int h : handShapes) a.HandShapeFrom(h, 0.2f);
    if (rootY != 0) a.Move("root", {{0, 0, 0}, {0.4f, 0, rootY}});
    return a;
}

}  // namespace

// The order of these calls is the export order, which AnimationNames reports.
Json BodyAnimations() {
    std::vector<AnimBuilder> all;
    all.push_back(Idle());
    all.push_back(Wave("action1", 2.0f, false));
    all.push_back(Jump("action2", 1.3f, 130, false, false));
    all.push_back(Dance("action3", 2.4f, 1));
    all.push_back(Clap("action4", 1.8f, false));
    all.push_back(Cheer("action5", 1.8f, 2, 3, 7));
    all.push_back(Hop("action6", 2.0f));
    {
        // Short motions that key only eyes or wings, though Build gives them the hand and hand
        // shape tracks as well.
        AnimBuilder blink("other/blink", 0.3f);
        blink.Scale("eyes", {{0, 1, 1}, {0.15f, 1, 0.1f}, {0.3f, 1, 1}});
        all.push_back(blink);
        AnimBuilder wings("other/wings", 0.8f);
        wings.Rot("wingR", {{0, 0}, {0.4f, -18}, {0.8f, 0}}).Rot("wingL", {{0, 0}, {0.4f, 18}, {0.8f, 0}});
        all.push_back(wings);
    }
    // Poses.
    all.push_back(Pose("pose1", {{"armR_up", -35}, {"armR_down", 83}, {"armL_up", 35}, {"armL_down", -83}}, {2, 6}));
    all.push_back(Pose("pose2", {{"armR_up", -150}, {"armL_up", 150}, {"head", 4}}, {1, 5}));
    all.push_back(Pose("pose3", {{"armL_up", 150}, {"armL_down", -15}, {"head", -6}, {"body", 3}}, {5}));
    all.push_back(Pose("pose4", {{"armL_up", 15}, {"armL_down", -169}, {"head", -7}, {"armR_up", -10}}, {6}));
    all.push_back(Pose("pose5", {{"armL_up", 150}, {"armR_up", -80}, {"armR_down", -10}, {"legL_up", 28},
                                 {"legL_down", -12}, {"body", -4}},
                       {1, 5}));
    all.push_back(Pose("pose6", {{"armL_up", 15}, {"armL_down", -160}, {"head", 6}}, {7}));
    all.push_back(Pose("pose7", {{"armR_up", -150}, {"armR_down", 25}, {"armL_up", 35}, {"armL_down", -83}, {"head", -5}},
                       {1, 6}));
    // The nine celebrations of the show-off circle.
    all.push_back(Jump("celebrate1", 1.6f, 150, true, false));
    all.push_back(Jump("celebrate2", 1.8f, 110, false, true));
    all.push_back(Wave("celebrate3", 2.2f, true));
    all.push_back(Cheer("celebrate4", 2.0f, 3, 2, 6));
    all.push_back(Bow("celebrate5", 2.4f));
    all.push_back(Clap("celebrate6", 2.0f, true));
    all.push_back(Hug("celebrate7", 2.2f));
    all.push_back(Dance("celebrate8", 2.6f, 1.5f));
    all.push_back(Cheer("celebrate9", 2.4f, 4, 1, 5));
    Json out = Json::array();
    for (auto& a : all) out.push_back(a.Build());
    return out;
}

// Throws when an entry has no "name" or the name is not a string.
std::vector<std::string> AnimationNames(const Json& animations) {
    std::vector<std::string> names;
    for (auto& a : animations) names.push_back(a.at("name").get<std::string>());
    return names;
}

// Bones are written in full for both kinds of skeleton, with zero offsets left out to keep the
// text short. The body is exported with allSlots set; without it the result carries only slots
// that have a picture, and neither setup attachments nor colours.
Json SkeletonJson(const std::vector<Art>& arts, bool allSlots, const Json* animations) {
    Json root;
    Json bones = Json::array();
    for (auto& b : Bones()) {
        Json j{{"name", b.name}};
        if (!b.parent.empty()) j["parent"] = b.parent;
        if (b.x != 0) j["x"] = b.x;
        if (b.y != 0) j["y"] = b.y;
        if (b.rotation != 0) j["rotation"] = b.rotation;
        bones.push_back(j);
    }
    root["bones"] = bones;

    // For each slot, the first picture that is not empty. It decides whether the slot counts as
    // dressed and which attachment it starts with. The pointers lead into arts and are used only
    // during this call.
    std::map<std::string, const Art*> bySlot;
    for (auto& a : arts)
        if (!a.painted.empty() && !bySlot.count(a.slot)) bySlot[a.slot] = &a;
    Json slots = Json::array();
    Json skin = Json::object();
    for (auto& s : Slots()) {
        auto it = bySlot.find(s.name);
        bool dressed = it != bySlot.end();
        if (!allSlots && !dressed) continue;
        Json j{{"name", s.name}, {"bone", s.bone}};
        // The body shows its own skin in the setup pose; hand shapes wait for a motion.
        if (allSlots && dressed && s.name.rfind("handshape", 0) != 0) j["attachment"] = it->second->name;
        if (allSlots && s.tint == Tint::Skin) j["color"] = kSetupSkin;
        if (allSlots && s.tint == Tint::Hair) j["color"] = kSetupHair;
        slots.push_back(j);
    }
    root["slots"] = slots;
    // The skin takes all pictures of a slot, not just the first, keyed by name. Going through
    // Slots() keeps the draw order, and pictures whose slot is not in the table are left out.
    for (auto& s : Slots()) {
        Json perSlot = Json::object();
        for (auto& a : arts) {
            if (a.slot != s.name || a.painted.empty()) continue;
            perSlot[a.name] = {{"type", "region"},
                               {"sprite", a.name},
                               {"x", a.painted.centre.x},
                               {"y", a.painted.centre.y},
                               {"width", a.painted.size.x},
                               {"height", a.painted.size.y}};
        }
        if (!perSlot.empty()) skin[s.name] = perSlot;
    }
    root["skins"] = Json::array({{{"name", "default"}, {"attachments", skin}}});
    // Without animations the key is still written, as an empty array.
    root["animations"] = animations ? *animations : Json::array();
    return root;
}

}  // namespace artgen
