#pragma once
// What em00c0 does toward the player's set piece until its family exists:
// it starts 324 with the flag that picks the player's place.

#include <cstdint>

class cPlayerView;

namespace em00c0 {

constexpr std::uint32_t kId = 0x200c0;
constexpr int kPlayerSetPiece = 324;
void StartSetPiece(cPlayerView* player, int flag);

} // namespace em00c0
