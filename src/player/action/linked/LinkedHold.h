#pragma once
// The hold that the boss-linked actions 326-365 share: the parts of the
// per-frame hold block, the vibration rows by sequence flag, and the
// struggle gauge's constants (the placements and the release check are
// pl0000's, in LinkedHold.cpp).

#include <cstdint>

namespace linked_hold {

// The first part of the block: the held flag, hand poses, the forced and
// linked frames, the costume part; the bone control off with kBoneCtrl,
// without the forced (linked) frame with kNoForced (kNoLinked).
enum : std::uint32_t {
    kBoneCtrl = 1u << 0,
    kNoForced = 1u << 1,
    kNoLinked = 1u << 2,
};
// The closing part of the block after the step machine, by piece.
enum : std::uint32_t {
    kEndRoot = 1u << 0,   // root motion (1.0, 1.0)
    kEndGuard = 1u << 1,  // hit stop and immunity 2.0
    kEndUpkeep = 1u << 2, // upkeep suspended
    kEndFlags = 1u << 3,  // object flag bits 0x2 and 0x4, the slope step
    kEndAll = kEndRoot | kEndGuard | kEndUpkeep | kEndFlags,
};

// One vibration window: while flag A `bit` is set, both motors at the
// strength for the frames.
struct cRumble {
    int bit;
    float strength;
    int frames;
};

// The struggle gauge: 1.0 to 3.0, +0.2 a press, -0.01 a frame, for 180
// frames of prompt (no presses required, kind 2, channel 10).
constexpr float kGaugeLow = 1.0f, kGaugeHigh = 3.0f, kGaugePress = 0.2f, kGaugeFall = 0.01f;
constexpr int kGaugeFrames = 180, kGaugePromptKind = 2, kGaugeChannel = 10, kGaugeButton = 4;

// The side turn of the partner-relative placements (parameter 1: -120
// degrees, 2: +120).
constexpr float kSideTurn = 2.0943952f;
constexpr int kStartPoseBone = 1024;

} // namespace linked_hold
