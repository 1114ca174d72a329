#pragma once
// What the paired finishers tell their props (et0024 beside the disarm and
// the slam, et0026 beside the prop finisher) until those classes exist:
// the prop objects are any game objects of those ids.

class cGameObj;

namespace et0024 {
constexpr unsigned kId = 0x60024;
// Ended: hit points 0 and its action 3.
void Finish(cGameObj* prop);
// The carry commands: lifted (object flag 0x2 cleared, action 1, hit
// points 0), carried idle (action 1 step 2), carried walking (action 1
// step 4), put down (action 2).
void Lift(cGameObj* prop);
void CarriedIdle(cGameObj* prop);
void CarriedWalk(cGameObj* prop);
void PutDown(cGameObj* prop);
} // namespace et0024

// The props of the ground and prop finishers (296, 298).
namespace et0025 {
constexpr unsigned kId = 0x60025;
} // namespace et0025
namespace et0027 {
constexpr unsigned kId = 0x60027;
} // namespace et0027
namespace et0028 {
constexpr unsigned kId = 0x60028;
} // namespace et0028

namespace et0026 {
constexpr unsigned kId = 0x60026;
void Finish(cGameObj* prop);
// The finisher's hit landed and the enemy lives: its action parameter 1.
void Signal(cGameObj* prop);
} // namespace et0026
