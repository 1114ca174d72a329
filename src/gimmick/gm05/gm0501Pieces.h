#pragma once
// The tower gm0501's pieces: the bone each sits on, its size and radius,
// the mesh hidden when the piece on a bone breaks and the debris effect of
// each size.

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace gm0501_pieces {

inline constexpr int kPieces = 77;
// Pieces 0-36 are the tower's stones, 37-76 its beams (size 1).
inline constexpr int kStones = 37;
inline constexpr float kStoneRadius = 2.0f, kBeamRadius = 7.0f, kBeamSize = 1.0f;

inline constexpr std::array<float, kStones> kStoneSizes = {
    128, 32, 64, 96, 96, 128, 64, 96, 128, 128, 64, 128, 128, 64, 128, 96, 64, 16, 64,
    96, 128, 160, 128, 160, 96, 16, 64, 64, 96, 64, 96, 64, 96, 96, 96, 64, 32};

// Piece 0 sits on bone 36, piece n on bone n + 37 (37 has no piece).
constexpr int BoneOf(int piece)
{
    return piece == 0 ? 36 : piece + 37;
}
constexpr float SizeOf(int piece)
{
    return piece >= 0 && piece < kStones ? kStoneSizes[static_cast<std::size_t>(piece)] : kBeamSize;
}
constexpr float RadiusOf(int piece)
{
    return piece < kStones ? kStoneRadius : kBeamRadius;
}

// The meshes of bones 36-113 (index bone - 36; bone 37 has none).
inline constexpr int kFirstMeshBone = 36, kLastMeshBone = 113;
inline constexpr std::array<std::string_view, kLastMeshBone - kFirstMeshBone + 1> kBoneMeshes = {
    "polymsh802", "",
    "polymsh750", "polymsh751", "polymsh752", "polymsh753", "polymsh754", "polymsh755", "polymsh756", "polymsh757",
    "polymsh779", "polymsh778", "polymsh777", "polymsh776", "polymsh775", "polymsh774", "polymsh773", "polymsh772",
    "polymsh771",
    "polymsh799", "polymsh798", "polymsh797", "polymsh796", "polymsh795", "polymsh794", "polymsh793", "polymsh792",
    "polymsh733", "polymsh734", "polymsh800", "polymsh781", "polymsh732", "polymsh731", "polymsh736", "polymsh738",
    "polymsh735", "polymsh737", "polymsh739",
    "polymsh809", "polymsh810", "polymsh806", "polymsh805", "polymsh727", "polymsh808", "polymsh807", "polymsh726",
    "polymsh722", "polymsh724", "polymsh720",
    "polymsh717", "polymsh719", "polymsh723", "polymsh721", "polymsh718", "polymsh714", "polymsh716", "polymsh712",
    "polymsh709", "polymsh711", "polymsh715", "polymsh713", "polymsh710",
    "polymsh706", "polymsh708", "polymsh704", "polymsh701", "polymsh703", "polymsh707", "polymsh705", "polymsh702",
    "polymsh695", "polymsh697", "polymsh699", "polymsh698", "polymsh700", "polymsh694", "polymsh804", "polymsh696"};

// The mesh of the bone, empty for none.
constexpr std::string_view MeshOfBone(int bone)
{
    return bone >= kFirstMeshBone && bone <= kLastMeshBone ? kBoneMeshes[static_cast<std::size_t>(bone - kFirstMeshBone)]
                                                           : std::string_view();
}

// The debris effect of a size (strictly within 0.01 of the row), -1 none.
struct cDebrisRow {
    float size;
    int effect;
};
inline constexpr std::array<cDebrisRow, 7> kDebris = {
    {{16, 10}, {32, 11}, {48, 12}, {64, 13}, {96, 14}, {128, 15}, {160, 16}}};
inline constexpr float kSizeMatch = 0.01f;

inline int DebrisEffectOf(float size)
{
    for (const cDebrisRow& row : kDebris)
        if (std::fabs(size - row.size) < kSizeMatch)
            return row.effect;
    return -1;
}

} // namespace gm0501_pieces
