#pragma once
// The sequence flag bits the weapon-set actions test (bit 0 the most
// significant), by name; a set whose bit means something else names it in
// its own block.

namespace wset {

// Word A.
constexpr int kEndWindow = 2;
constexpr int kCancelWindow = 4;
constexpr int kExitPoint = 6;
constexpr int kAttackInputWindow = 19;
constexpr int kSpecialPropWindow = 25;
// Word B.
constexpr int kDeflectWindow = 9;

// The set of hand codes 2 and 16.
namespace gun {
// B: the lunge (100, 105, 106) and the dive's fall (107, 101).
constexpr int kLungeOrDive = 0;
// B: the shot of the rev attack, the mash pulse, the rise, the stance's
// weak pulse.
constexpr int kRevShot = 3;
constexpr int kMashPulse = 5;
constexpr int kStancePulse = 10;
constexpr int kRiseWindow = 18;
} // namespace gun

} // namespace wset
