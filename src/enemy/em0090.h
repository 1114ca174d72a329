#pragma once
// What em0090 and em00c0 do toward the player's set pieces until their
// families exist: em0090 starts 307 with itself as the partner (its side
// is its action 12, which follows linkState and linkedFrame); em00c0
// starts 324 with the flag that picks the player's place.

#include <cstdint>

class cGameObj;
class cPlayerView;

namespace em0090 {

constexpr std::uint32_t kId = 0x20090;
constexpr std::int32_t kSetPieceAction = 12;
// The player's action it starts.
constexpr int kPlayerSetPiece = 307;
void StartSetPiece(cGameObj* enemy, cPlayerView* player);

} // namespace em0090

namespace em00c0 {

constexpr std::uint32_t kId = 0x200c0;
constexpr int kPlayerSetPiece = 324;
void StartSetPiece(cPlayerView* player, int flag);

} // namespace em00c0
