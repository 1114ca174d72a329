#pragma once
// The demo's message window scenes of "core.idd": 302 (the window: frames
// 200 and 201, choice items 10 and 20, text anchor 92), 312 (the button
// guide along the bottom), 700 (the item cursor: root 900 with the shape
// 910 (the loop 912 under it), the glow 911 and the flash 920) and 912 (the event end
// banner), and the core pack's "comboLayout.cll".

#include "fixtures/DatWriter.h"
#include "fixtures/IddWriter.h"

#include <cstdint>
#include <vector>

namespace demodata {

inline constexpr int kWindowScene = 302, kGuideScene = 312, kCursorScene = 700, kEventEndScene = 912;
// The window frame's quad in layout space (y down): x 240-1040, y 500-640.
inline constexpr float kWindowFrameLeft = 240.0f, kWindowFrameTop = 500.0f, kWindowFrameWidth = 800.0f,
                       kWindowFrameHeight = 140.0f;

// A root node at centred (x, y) (y up) sized w x h with the pattern.
fixtures::IddNode DemoQuadNode(std::uint32_t number, int index, float x, float y, std::uint16_t pattern, float w,
                               float h);
// The nodes after the first made the first one's children (their
// positions then relative to it), in order: a root that moves them all.
void DemoLinkUnderRoot(std::vector<fixtures::IddNode>& nodes);
// The item cursor's mark: a fill of this colour and alpha (0-255), the
// size of the demo menus' rows, drawn over the item it stands on.
inline constexpr float kCursorTint[3] = {255.0f, 200.0f, 64.0f};
inline constexpr float kCursorAlpha = 110.0f, kCursorMarkWidth = 256.0f, kCursorMarkHeight = 40.0f;
std::vector<fixtures::IddNode> DemoCursorNodes(std::uint16_t markPattern);
// Adds the four scenes (their nodes use the given patterns).
void AddDemoWindowScenes(fixtures::IddSpec& spec, std::uint16_t framePattern, std::uint16_t markPattern);
// The members of "core.dat" beside the sound data's: the enemies' and the
// combo layout, and the core effect bank (its stun star drawn when
// `starShown`, else present but disabled; the ground ring's and the offer
// markers' looks with `markerLooks`).
std::vector<fixtures::DatMember> DemoCoreMembers(bool starShown = true, bool markerLooks = false);
// A small magenta cube ("marker.wmb", "marker.wtb" of "core.dat"), once
// the pole spin's launch marker; the spin now aims with the surface
// marker's effect 75, so nothing reads it, and the core pack keeps it as
// it was.
inline constexpr float kTargetMarkerHalfSize = 0.3f;
inline constexpr std::uint32_t kTargetMarkerArgb = 0xFFE020E0u;
std::vector<fixtures::DatMember> TargetMarkerMembers();

} // namespace demodata
