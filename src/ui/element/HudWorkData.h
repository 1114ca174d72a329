#pragma once
// The layout file of an element: kind of its category, file number of its
// (variant-remapped) id. Ids of the no-layout list need none and answer 1
// at once. Without the layout cache there is nothing to load: ready.

#include <cstdint>

namespace HudWorkData {
int Load(std::uint32_t hudId);
int IsReady(std::uint32_t hudId);
// Without the facade's active check (the element sweep).
int Release(std::uint32_t hudId);
} // namespace HudWorkData

namespace HudSystem {
inline int LoadWorkData(std::uint32_t hudId) { return HudWorkData::Load(hudId); }
inline int IsWorkDataReady(std::uint32_t hudId) { return HudWorkData::IsReady(hudId); }
// 0 before the facade's Start.
int ReleaseWorkData(std::uint32_t hudId);
} // namespace HudSystem
