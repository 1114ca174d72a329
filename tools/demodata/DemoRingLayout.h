#pragma once
// The demo's ring menu scenes of "core.idd", which "[DEV_HUD] 505" opens
// in the centre of the screen: 505 (the ring's own element: a marker at
// the top of the wheel), 506 (an entry: part 1 at the centre, turned by
// the ring, carrying its star, part 2, 160 above it), 507 (the source: part
// 1) and 508 (the base: its anchor part 2 at the centre).

#include "fixtures/IddWriter.h"

namespace demodata {

inline constexpr int kRingScene = 505, kRingEntryScene = 506, kRingSourceScene = 507, kRingBaseScene = 508;
inline constexpr float kRingRadius = 160.0f;

void AddDemoRingScenes(fixtures::IddSpec& spec, std::uint16_t markerPattern, std::uint16_t entryPattern);

} // namespace demodata
