#pragma once
// The structure gm0502's 37 pieces: piece i on bone i + 6, radius 2, of
// its size; laid out as the tower's, they take hits but never break.

#include <array>
#include <cstddef>

namespace gm0502_pieces {

inline constexpr int kPieces = 37;
inline constexpr int kFirstBone = 6;
inline constexpr float kRadius = 2.0f;
inline constexpr std::array<float, kPieces> kSizes = {
    64, 96, 128, 96, 160, 128, 96, 96, 32, 64, 96, 96, 64, 96, 128, 64, 128, 96, 96,
    64, 128, 128, 64, 128, 96, 64, 64, 32, 96, 64, 128, 96, 96, 64, 96, 128, 64};

constexpr int BoneOf(int piece)
{
    return piece + kFirstBone;
}

} // namespace gm0502_pieces
