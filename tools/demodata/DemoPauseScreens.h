#pragma once
// The pause menu's timelines for the demo's screen pack: the tab bar and
// the page screens of its four tabs, each one control track that plays for
// as long as the menu is open (their layouts are not in the demo: the
// screens show nothing of their own).

#include "fixtures/DatWriter.h"

#include <vector>

namespace demodata {

inline constexpr int kDemoPauseScreenFrames = 1000000;

std::vector<fixtures::DatMember> DemoPauseTimelines();

} // namespace demodata
