#pragma once
// The marker gm0025 as the last chapter's rooms read it: touched when the
// player is within 6 units of it. Least form: the marker has no hit report
// of its own yet, so the distance alone decides; tests stand their own
// answer in.

#include <cstdint>

class cObj;

namespace gm0025 {

constexpr std::uint32_t kId = 0x50025;
constexpr float kTouchRange = 6.0f;

// 0 for null.
int IsTouched(cObj* marker);
using TouchQuery = int (*)(cObj* marker);
// Null restores the distance test.
void SetTouchQuery(TouchQuery query);

} // namespace gm0025
