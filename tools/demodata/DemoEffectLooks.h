#pragma once
// Looks of the demo weapon banks' effects: an effect with a look starts,
// beside its runnable entry, a flat-coloured billboard on a bone of the
// object the effect is started on (an entry of the call's sub-variant), so
// that a frame read back shows where it runs. Code 6's muzzle flashes of
// the hand burst (effects 50 and 51 of "wp0002", on hand A and hand B) and
// its dive's landing (96 and 140 of "wp0041", at the player's feet), the
// hand blows of code 7 (effects 10-13 and 15 of "wp0004", on both hands).

#include "fixtures/ByteWriter.h"
#include "fixtures/Ef2Writer.h"

#include <cstdint>
#include <span>
#include <vector>

namespace demodata {

struct cEffectLook {
    int effect;
    int subVariant;  // of the call that starts it (3 and 4: the pair's objects)
    int bone;        // of that object
    float at[3];     // from the bone, in its space (beside the weapon's boxes)
    std::uint32_t rgb;
    int life;        // frames
};

// Colours no other demo model shows: a pale cyan for code 6's flashes, a
// blue for its dive's landing; a
// magenta on hand A and a yellow-green on hand B for code 7's blows.
inline constexpr std::uint32_t kCode6MuzzleRgb = 0x30f0ff;
inline constexpr std::uint32_t kGun7BlowRgbA = 0xff20e0;
inline constexpr std::uint32_t kGun7BlowRgbB = 0xd0ff20;
inline constexpr float kEffectLookSize = 0.5f;

// wp0002's hand pieces follow the holder's hands on bones 2 (hand A, its
// boxes at x -0.9) and 18 (hand B, x 0.9); wp0004's on bones 1 and 7 (x
// -0.9 and 0.9). Code 6's billboards stand just outside the boxes, code
// 7's beside hand A's box on one side and hand B's on the other.
inline constexpr cEffectLook kCode6MuzzleLooks[] = {
    {50, 3, 2, {-1.2f, 0.0f, 0.0f}, kCode6MuzzleRgb, 120},
    {51, 3, 18, {1.2f, 0.0f, 0.0f}, kCode6MuzzleRgb, 120},
};
// The dive's landing (effects 96 and 140 of "wp0041", by foot form) on
// the player's bone 12 (at the figure's middle), low by the feet: a blue
// billboard either side of the figure, so one shows from any side.
inline constexpr std::uint32_t kCode6LandingRgb = 0x2020ff;
inline constexpr int kCode6LandingBone = 12;
inline constexpr cEffectLook kCode6LandingLooks[] = {
    {96, 0, kCode6LandingBone, {0.95f, -1.2f, 0.0f}, kCode6LandingRgb, 60},
    {96, 0, kCode6LandingBone, {-0.95f, -1.2f, 0.0f}, kCode6LandingRgb, 60},
    {140, 0, kCode6LandingBone, {0.95f, -1.2f, 0.0f}, kCode6LandingRgb, 60},
    {140, 0, kCode6LandingBone, {-0.95f, -1.2f, 0.0f}, kCode6LandingRgb, 60},
};
inline constexpr cEffectLook kGun7HandLooks[] = {
    {10, 3, 1, {-0.9f, 0.45f, 0.45f}, kGun7BlowRgbA, 90}, {10, 4, 7, {0.9f, -0.45f, -0.45f}, kGun7BlowRgbB, 90},
    {11, 3, 1, {-0.9f, 0.45f, 0.45f}, kGun7BlowRgbA, 90}, {11, 4, 7, {0.9f, -0.45f, -0.45f}, kGun7BlowRgbB, 90},
    {12, 3, 1, {-0.9f, 0.45f, 0.45f}, kGun7BlowRgbA, 90}, {12, 4, 7, {0.9f, -0.45f, -0.45f}, kGun7BlowRgbB, 90},
    {13, 3, 1, {-0.9f, 0.45f, 0.45f}, kGun7BlowRgbA, 90}, {13, 4, 7, {0.9f, -0.45f, -0.45f}, kGun7BlowRgbB, 90},
    {15, 3, 1, {-0.9f, 0.45f, 0.45f}, kGun7BlowRgbA, 90}, {15, 4, 7, {0.9f, -0.45f, -0.45f}, kGun7BlowRgbB, 90},
};

// The player's link line (effect 164 of "pl0000.eff", started on the line
// object): an orange billboard on each of the line's two bones, one at the
// hand it leaves and one at the far end.
inline constexpr std::uint32_t kTetherRgb = 0xff7010;
inline constexpr int kTetherEffect = 164;
inline constexpr cEffectLook kTetherLooks[] = {
    {kTetherEffect, 255, 0, {0.0f, 0.0f, 0.0f}, kTetherRgb, 600},
    {kTetherEffect, 255, 1, {0.0f, 0.0f, 0.0f}, kTetherRgb, 600},
};

// The core bank's markers ("core.eff" of "core.dat"): the ground rings
// and offer markers (21, 24, 29-36), the surface splashes (121, 122) and
// the stun star (22, started on the et0012 above a stunned enemy): a gold
// billboard on the holder's bone, raised from the point it is kept at (2
// up the owner) to clear the demo figure's head (3 tall).
inline constexpr std::uint32_t kStunStarRgb = 0xffe818;
inline constexpr int kStunStarEffect = 22;
inline constexpr float kStunStarRaise = 1.6f;
inline constexpr cEffectLook kStunStarLooks[] = {
    {kStunStarEffect, 255, 0, {0.0f, kStunStarRaise, 0.0f}, kStunStarRgb, 600},
};
inline constexpr int kCoreMarkerEffects[] = {21, 22, 24, 29, 30, 31, 32, 33, 34, 35, 36, 121, 122};

// The looks of the ground ring and the offer markers, only in the
// marker-looks folder ("demodata --marker-looks", DemoMarkerLooks.h): a
// violet billboard just above the feet of an enemy that keeps its ring
// (32, on the et0005 at its feet), and a pink one on an offer marker
// (et0011: the base effects 21, 31 and 34, the prompts 24, 29 and 30, the
// closings 35 and 36). Every other folder's core bank has none, so no
// other picture of the demo changes.
inline constexpr std::uint32_t kGroundRingRgb = 0xa040ff;
inline constexpr std::uint32_t kOfferMarkerRgb = 0xff60c0;
inline constexpr float kGroundRingRaise = 0.3f;
inline constexpr int kGroundRingEffect = 32;
// The lock-on marker (effect 3, started on the et001f at the target's lock
// point): a blue billboard there, also only in the marker-looks folder,
// whose core bank alone carries the effect.
inline constexpr std::uint32_t kLockMarkerRgb = 0x3060ff;
inline constexpr int kLockMarkerEffect = 3;
inline constexpr cEffectLook kCoreMarkerLooks[] = {
    {kGroundRingEffect, 255, 0, {0.0f, kGroundRingRaise, 0.0f}, kGroundRingRgb, 600},
    {kLockMarkerEffect, 255, 0, {0.0f, 0.0f, 0.0f}, kLockMarkerRgb, 600},
    {21, 255, 0, {0.0f, 0.0f, 0.0f}, kOfferMarkerRgb, 600},
    {31, 255, 0, {0.0f, 0.0f, 0.0f}, kOfferMarkerRgb, 600},
    {34, 255, 0, {0.0f, 0.0f, 0.0f}, kOfferMarkerRgb, 600},
    {24, 255, 0, {0.0f, 0.25f, 0.0f}, kOfferMarkerRgb, 600},
    {29, 255, 0, {0.0f, 0.25f, 0.0f}, kOfferMarkerRgb, 600},
    {30, 255, 0, {0.0f, 0.25f, 0.0f}, kOfferMarkerRgb, 600},
    {35, 255, 0, {0.0f, 0.0f, 0.0f}, kOfferMarkerRgb, 30},
    {36, 255, 0, {0.0f, 0.0f, 0.0f}, kOfferMarkerRgb, 30},
};

// The soldiers' shots (the family bank "em0000.eff"): a shot in flight
// (effects 12, 55 and 75, and 121 once sent back) carries a spring-green
// billboard on its bone, and its impacts (14, 77, 114) a white-yellow one
// where it burst. Only a shot starts them, so pictures without shots stay
// as they are.
inline constexpr std::uint32_t kShotRgb = 0x20ffa0;
inline constexpr std::uint32_t kShotBurstRgb = 0xffff80;
inline constexpr cEffectLook kShotLooks[] = {
    {12, 255, 0, {0.0f, 0.0f, 0.0f}, kShotRgb, 600},       {55, 255, 0, {0.0f, 0.0f, 0.0f}, kShotRgb, 600},
    {75, 255, 0, {0.0f, 0.0f, 0.0f}, kShotRgb, 600},       {121, 255, 0, {0.0f, 0.0f, 0.0f}, kShotRgb, 600},
    {14, 255, 0, {0.0f, 0.0f, 0.0f}, kShotBurstRgb, 30},   {77, 255, 0, {0.0f, 0.0f, 0.0f}, kShotBurstRgb, 30},
    {114, 255, 0, {0.0f, 0.0f, 0.0f}, kShotBurstRgb, 30},
};
// The ground strike's warning (effect 112 of the family bank, started on
// the et001b under the player): teal billboards just above the ground
// either side of the player's feet (the player stands over the strike's
// middle) for the 60 frames of the warning. Only a soldier's action 24 makes an
// et001b, and only the strike folder (DemoGroundStrike.h) has its motion.
inline constexpr std::uint32_t kWarningRingRgb = 0x10d0d0;
inline constexpr float kWarningRingRaise = 0.4f;
inline constexpr float kWarningRingSide = 1.1f;
inline constexpr int kWarningRingEffect = 112;
// The family bank's looks: the shots' and the warning's.
inline constexpr cEffectLook kFamilyLooks[] = {
    kShotLooks[0], kShotLooks[1], kShotLooks[2], kShotLooks[3], kShotLooks[4], kShotLooks[5], kShotLooks[6],
    {kWarningRingEffect, 255, 0, {kWarningRingSide, kWarningRingRaise, 0.0f}, kWarningRingRgb, 60},
    {kWarningRingEffect, 255, 0, {-kWarningRingSide, kWarningRingRaise, 0.0f}, kWarningRingRgb, 60},
};

// One runnable effect of the number with the billboards of its looks
// (drawn when `shown`).
fixtures::Ef2Effect LookedEffect(int effect, std::span<const cEffectLook> looks, bool shown = true);

// The looks' billboards of the number added to an effect's entries.
void AddLooks(fixtures::Ef2Effect& effect, std::span<const cEffectLook> looks, bool shown = true);
// The one white texture the looks draw with.
fixtures::Ef2Keyed LookTexture();

// A bank of runnable effects of these numbers, the looked ones with their
// billboards (drawn when `shown`, else present but disabled, so that a
// run without them starts the same effects) and one white texture.
fixtures::Bytes LookedWeaponBank(const std::vector<int>& effects, std::span<const cEffectLook> looks,
                                 bool shown = true);

} // namespace demodata
