#pragma once
// The body's measurements in bone space (units, y up), shared by the body and every garment so that
// clothes wrap the limbs they cover. Limbs hang along -y from their joint bone.
#include "app/artgen/Raster.h"

namespace artgen::body {

// Head (bone "head" at the top of the neck): a big round head for a friendly child figure.
inline constexpr float kHeadCentreY = 128, kHeadRx = 116, kHeadRy = 122;
inline constexpr float kEyesY = 112, kBrowsY = 154, kMouthY = 56;  // offsets of the face bones
inline constexpr float kEyeX = 46;                                // each eye this far from the middle
inline constexpr float kEarX = 112, kEarY = 110;
// Torso (bone "body" at the hip): shoulders at kShoulderY.
inline constexpr float kShoulderY = 178, kShoulderX = 62, kNeckY = 190;
// Arms: upper arm from the shoulder, forearm from the elbow, hand from the wrist.
inline constexpr float kUpperArm = 100, kForeArm = 92;
inline constexpr float kUpperArmR0 = 20, kUpperArmR1 = 17, kForeArmR0 = 17, kForeArmR1 = 15;
// Legs from the hip: thigh, then shin with the foot at its end.
inline constexpr float kHipX = 34, kHipY = -8, kThigh = 130, kShin = 140;
inline constexpr float kThighR0 = 27, kThighR1 = 23, kShinR0 = 23, kShinR1 = 19;
inline constexpr float kFootY = -148;

inline Sdf HeadShape() {
    return Union({Ellipse({0, kHeadCentreY + 4}, kHeadRx, kHeadRy - 4), Ellipse({0, 86}, 100, 82)});
}
inline Sdf TorsoShape() {
    return RoundPolygon({{-54, 184}, {54, 184}, {47, 76}, {55, 4}, {47, -20}, {-47, -20}, {-55, 4}, {-47, 76}}, 10);
}
inline Sdf UpperArm() { return Capsule({0, 0}, {0, -kUpperArm}, kUpperArmR0, kUpperArmR1); }
inline Sdf ForeArm() { return Capsule({0, 0}, {0, -kForeArm}, kForeArmR0, kForeArmR1); }
inline Sdf Thigh() { return Capsule({0, 0}, {0, -kThigh}, kThighR0, kThighR1); }
inline Sdf Shin() { return Capsule({0, 0}, {0, -kShin}, kShinR0, kShinR1); }
// side: -1 for the character's right (on the viewer's left), +1 for the left.
inline Sdf Foot(float side) { return Ellipse({side * 9, kFootY}, 30, 16); }

}  // namespace artgen::body
