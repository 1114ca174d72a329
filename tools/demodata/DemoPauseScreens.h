#pragma once
// The pause menu's timelines for the demo's screen pack: the tab bar and
// the page screens of its four tabs, each one control track that plays for
// as long as the menu is open (their layouts are not in the demo: the
// screens show nothing of their own); and the filter set that dims the
// scene under the open menu.

#include "fixtures/DatWriter.h"

#include <cstdint>

#include <vector>

namespace demodata {

inline constexpr int kDemoPauseScreenFrames = 1000000;

std::vector<fixtures::DatMember> DemoPauseTimelines();

// The core filter bank ("menu.fls" of "core.dat"): set 19, the open menus'
// background, is the default look with the colour filter at
// kDemoPauseDimming of its brightness.
inline constexpr std::uint32_t kDemoPauseFilterSet = 19;
inline constexpr float kDemoPauseDimming = 0.45f;
std::vector<fixtures::DatMember> DemoPauseFilterMembers();

} // namespace demodata
