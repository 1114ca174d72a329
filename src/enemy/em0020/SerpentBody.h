#pragma once
// What the serpent bodies share (em0020, em0021 and em0022 have one
// skeleton): the damage capsules, two bones each and the radius as a share
// of the body's y scale; the attack types none of them takes; and the held
// prop wp0202 on bone 4.

class cGameObj;
class cObj;

namespace SerpentVolumes {

struct cCapsule {
    int a, b;
    float radius;
};
inline constexpr int kCount = 16;
inline constexpr cCapsule kCapsules[kCount] = {
    {1, 3, 1.2f},    {3, 4, 1.2f},    {18, 19, 1.2f},  {19, 20, 1.2f}, {20, 21, 1.15f}, {21, 22, 1.15f},
    {22, 23, 1.1f},  {23, 24, 1.1f},  {24, 25, 1.05f}, {25, 26, 1.05f}, {26, 27, 1.0f}, {27, 28, 1.0f},
    {28, 29, 0.95f}, {29, 30, 0.95f}, {30, 31, 0.9f},  {31, 32, 0.9f},
};
inline constexpr int kRejectedTypes[] = {412, 397, 398};

} // namespace SerpentVolumes

namespace SerpentBody {

// wp0202 made and held on the body's bone 4 (scale 3.5, 1.5 up the bone,
// turned a quarter about x); null when it is not made.
cObj* MakeHeldWeapon(cGameObj& body);

} // namespace SerpentBody
