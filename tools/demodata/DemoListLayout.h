#pragma once
// The demo's fixture list scenes of "core.idd", which "[DEV_LIST] n" opens
// at the right of the screen: 501 (the frame: slot parts 1-7, slot 0 above
// the view and 6 below it, arrows 100 and 101, scroll bar 300), 502 (a
// row: its quad 1, label 2 and mark 3), 503 (the cursor: part 1) and 504
// (the row source: parts 1-3).

#include "fixtures/IddWriter.h"

namespace demodata {

inline constexpr int kListFrameScene = 501, kListRowScene = 502, kListCursorScene = 503, kListSourceScene = 504;
// Slot centres (centred coordinates, y up): x, the visible rows' first y and
// the step down.
inline constexpr float kListX = 510.0f, kListFirstY = 40.0f, kListStep = 56.0f;

void AddDemoListScenes(fixtures::IddSpec& spec, std::uint16_t framePattern, std::uint16_t markPattern);

} // namespace demodata
