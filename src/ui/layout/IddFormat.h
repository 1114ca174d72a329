#pragma once
// The ".idd" layout file as it lies in memory: little-endian, used in place,
// every offset relative to the structure that holds it. Header words 12, 20,
// 28 and 36 give the texture, pattern, scene and fourth tables; a table is
// {word, count, count x {key, offset from the table}}. The texture table's
// first item is a ".wtb" bank; the pattern table's first item is the pattern
// list; a scene is {word, node count, 8 bytes, node offsets from the scene};
// a node is a 224-byte header naming up to eight parameter blocks (A to H)
// by offsets from the node, 0 for a block that takes its defaults.

#include <cstddef>
#include <cstdint>

namespace Idd {

// File header.
constexpr std::size_t kTextureTableAt = 12;
constexpr std::size_t kPatternTableAt = 20;
constexpr std::size_t kSceneTableAt = 28;
constexpr std::size_t kFourthTableAt = 36;
constexpr std::size_t kFileHeaderSize = 40;

// Keyed table.
constexpr std::size_t kTableCountAt = 4;
constexpr std::size_t kTableRecordsAt = 8;
constexpr std::size_t kTableRecordSize = 8;

// Pattern list: count, then records {u16 id, u16, u16 cell count, u16 cell
// offset from the first record}; cells {u8 id, u8, u16 texture, four f32
// edges as fractions of the texture}.
constexpr std::size_t kPatternRecordsAt = 4;
constexpr std::size_t kPatternRecordSize = 8;
constexpr std::size_t kPatternIdAt = 0;
constexpr std::size_t kPatternCellCountAt = 4;
constexpr std::size_t kPatternCellsAt = 6;
constexpr std::size_t kCellSize = 20;
constexpr std::size_t kCellIdAt = 0;
constexpr std::size_t kCellTextureAt = 2;
constexpr std::size_t kCellLeftAt = 4;
constexpr std::size_t kCellTopAt = 8;
constexpr std::size_t kCellRightAt = 12;
constexpr std::size_t kCellBottomAt = 16;

// Scene.
constexpr std::size_t kSceneNodeCountAt = 4;
constexpr std::size_t kSceneNodesAt = 16;
// The most nodes a group is built from.
constexpr std::uint32_t kMaxSceneNodes = 256;
// The core layout's scene of node templates for the text players.
constexpr std::uint16_t kTemplateScene = 999;

// Node header.
constexpr std::size_t kNodeHeaderSize = 224;
enum eBlock : int { kBlockA, kBlockB, kBlockC, kBlockD, kBlockE, kBlockF, kBlockG, kBlockH, kBlockCount };
// The offset word of block b.
constexpr std::size_t BlockWordAt(int b) { return 4 + 4 * static_cast<std::size_t>(b); }
constexpr std::size_t kNodeChildIndexAt = 40;
constexpr std::size_t kNodeNumberAt = 44;
constexpr std::size_t kNodeOrderAt = 48;
constexpr std::size_t kNodeFlagsAt = 52;
constexpr std::size_t kNodeEdgeColourAt = 56; // four f32: red, green, blue, edge width
constexpr std::size_t kNodeTypeAt = 80;
constexpr std::size_t kNodePassAt = 81;
constexpr std::size_t kNodeTypeParamsAt = 84; // i16 from here, f32 from +100
constexpr std::size_t kNodeTypeFloatsAt = 100;
constexpr std::size_t kNodeTypeParamsSize = 124;
// Tree links: i16 indices in the scene, -1 none.
constexpr std::size_t kNodeParentAt = 208;
constexpr std::size_t kNodeFirstChildAt = 210;
constexpr std::size_t kNodeNextAt = 212;
constexpr std::size_t kNodePrevAt = 214;
constexpr std::size_t kNodeSelfAt = 216;
constexpr std::size_t kNodeTreeLinks = 5;

// Node flags (header +52).
constexpr std::uint32_t kNodeMaskInUse = 0x80000000u;
constexpr std::uint32_t kNodeShaderBit40 = 0x40000000u;
constexpr std::uint32_t kNodeShaderBit20 = 0x20000000u;
constexpr std::uint32_t kNodeScreenEffect = 0x10000000u;
constexpr std::uint32_t kNodeEmitter = 0x08000000u;
constexpr std::uint32_t kNodeParticle = 0x04000000u;
constexpr std::uint32_t kNodeShaderBit02 = 0x02000000u;
constexpr std::uint32_t kNodeEmitterOff = 0x00200000u;
constexpr std::uint32_t kNodeDepth = 0x00020000u;
constexpr std::uint32_t kNodeHidden = 0x00000004u;

// Key tracks hold at most this many keys (and a path this many points).
constexpr std::uint32_t kMaxKeys = 32;

// Track flag bits shared by the blocks.
constexpr std::uint32_t kTrackKeysOn = 0x20000000u;
constexpr std::uint32_t kTrackLoop = 0x10000000u;
constexpr std::uint32_t kTrackLinear = 0x04000000u;
constexpr std::uint32_t kTrackSmooth = 0x02000000u;
constexpr std::uint32_t kTrackJitter = 0x00000200u;

} // namespace Idd

// Block A (texture) and block B (mask texture).
struct IdPatternBlock {
    static constexpr std::size_t kSize = 64;
    static constexpr std::size_t kPatternId = 0;   // u16
    static constexpr std::size_t kFirstCell = 2;   // u8
    static constexpr std::size_t kCellCount = 3;   // u8, 0 = to the last cell
    static constexpr std::size_t kBlend = 4;       // u32 (block A)
    static constexpr std::size_t kSpeed = 8;       // u32 percent [100]
    static constexpr std::size_t kTrackFlags = 20; // u32
    static constexpr std::size_t kEffectRate = 24; // f32 [1.0]
    static constexpr std::size_t kRandomRange = 28; // u8
    static constexpr std::size_t kEffectKind = 62; // u8
    static constexpr std::size_t kTextureList = 63; // u8
    static constexpr std::uint32_t kTrackInvisible = 0x80000000u;
    static constexpr std::uint32_t kTrackAnimate = 0x20000000u;
    static constexpr std::uint32_t kTrackLoop = 0x10000000u;
    static constexpr std::uint32_t kTrackRandomStart = 0x200u;
};

// Block C: base position, origin, jitter, path points and keys.
struct IdPositionBlock {
    static constexpr std::size_t kSize = 880;
    static constexpr std::size_t kBase = 16;        // 4 x f32
    static constexpr std::size_t kAnchor = 32;      // u32 0..8
    static constexpr std::size_t kFlags = 36;       // u32 [0x05000000]
    static constexpr std::size_t kPointCount = 40;  // u32
    static constexpr std::size_t kKeyCount = 44;    // u32
    static constexpr std::size_t kJitterAmplitude = 48; // 2 x f32
    static constexpr std::size_t kJitterFrequency = 60; // 2 x f32
    static constexpr std::size_t kJitterDelay = 72;     // 2 x u16
    static constexpr std::size_t kJitterDuration = 78;  // 2 x u16
    static constexpr std::size_t kDecayBase = 84;       // 3 x f32 [1.0]
    static constexpr std::size_t kDecayDuration = 96;   // 2 x u16
    static constexpr std::size_t kDepthScale = 104;     // f32
    static constexpr std::size_t kPoints = 112;         // 32 x 4 x f32
    static constexpr std::size_t kPointSize = 16;
    static constexpr std::size_t kKeys = 624;           // 32 x {f32 position, u32 frame}
    static constexpr std::size_t kKeySize = 8;
    static constexpr std::uint32_t kPathLinear = 0x01000000u;
    static constexpr std::uint32_t kAlongPath = 0x100u;
    static constexpr std::uint32_t kDefaultFlags = 0x05000000u;
};

// Block D: scale in percent.
struct IdScaleBlock {
    static constexpr std::size_t kSize = 352;
    static constexpr std::size_t kBase = 0;          // 4 x f32 [100, 100, 0, 0]
    static constexpr std::size_t kUnread16 = 16;     // u32 [100]
    static constexpr std::size_t kFlags = 20;        // u32 [0x04640000]
    static constexpr std::size_t kKeyCount = 24;     // u8
    static constexpr std::size_t kJitterAmplitude = 28;
    static constexpr std::size_t kJitterFrequency = 40;
    static constexpr std::size_t kJitterDelay = 52;
    static constexpr std::size_t kJitterDuration = 58;
    static constexpr std::size_t kDecayBase = 64;    // 2 x f32 [1.0]; +72 f32 [1.0]
    static constexpr std::size_t kUnread72 = 72;
    static constexpr std::size_t kDecayDuration = 76;
    static constexpr std::size_t kKeys = 96;         // 32 x {f32 value, u32 frame}
    static constexpr std::size_t kKeySize = 8;
    static constexpr std::uint32_t kDefaultFlags = 0x04640000u;
};

// Block E: rotation in degrees, three key tracks.
struct IdRotationBlock {
    static constexpr std::size_t kSize = 832;
    static constexpr std::size_t kBase = 0;       // 3 x f32
    static constexpr std::size_t kAlignment = 16; // u32 0..8
    static constexpr std::size_t kFlags = 20;     // 3 x u32 [0x04000000 each]
    static constexpr std::size_t kKeyCounts = 32; // 3 x u32, read as bytes
    static constexpr std::size_t kKeys = 64;      // 3 x 32 x {f32 degrees, u32 frame}
    static constexpr std::size_t kTrackSize = 256;
    static constexpr std::size_t kKeySize = 8;
    static constexpr std::uint32_t kDefaultFlags = 0x04000000u;
};

// Block F: colour and alpha in 0..255.
struct IdColorBlock {
    static constexpr std::size_t kSize = 400;
    static constexpr std::size_t kBase = 0;          // 4 x f32 [255]
    static constexpr std::size_t kColourKeys = 16;   // 4 x 3 x f32 [255]
    static constexpr std::size_t kColourKeyCount = 4;
    static constexpr std::size_t kColourFrames = 64; // 4 x u32
    static constexpr std::size_t kColourFlags = 80;  // u32
    static constexpr std::size_t kAlphaFlags = 84;   // u32 [0x04000000]
    static constexpr std::size_t kAlphaKeyCount = 88; // u8
    static constexpr std::size_t kJitterAmplitude = 92;
    static constexpr std::size_t kJitterFrequency = 96;
    static constexpr std::size_t kJitterDelay = 100;
    static constexpr std::size_t kJitterDuration = 102;
    static constexpr std::size_t kDecayBase = 104;   // f32 [1.0]
    static constexpr std::size_t kDecayDuration = 108;
    static constexpr std::size_t kAlphaKeys = 144;   // 32 x {f32 alpha, u32 frame}
    static constexpr std::size_t kKeySize = 8;
    static constexpr std::uint32_t kDefaultAlphaFlags = 0x04000000u;
};

// Block G: segmented drawing and texture tiling.
struct IdTilingBlock {
    static constexpr std::size_t kSize = 32;
    static constexpr std::size_t kSegments = 0; // u32 [1]
    static constexpr std::size_t kSpread = 4;   // f32 [4.0]
    static constexpr std::size_t kMode = 8;     // u32
    static constexpr std::size_t kRepeat = 12;  // 2 x f32 [1.0]
    static constexpr std::size_t kScroll = 20;  // 2 x i32, 1/10000 of the texture
};

// Block H: particle emission.
struct IdEmitterBlock {
    static constexpr std::size_t kSize = 272;
    static constexpr std::size_t kSpawnRange = 0;
    static constexpr std::size_t kVelocity = 16;
    static constexpr std::size_t kVelocityRange = 32;
    static constexpr std::size_t kVelocityFactor = 48; // 3 x f32 [1.0]
    static constexpr std::size_t kScale = 64;          // 3 x f32 [1.0]
    static constexpr std::size_t kScaleRange = 80;
    static constexpr std::size_t kGrowth = 96;
    static constexpr std::size_t kGrowthRange = 112;
    static constexpr std::size_t kRotation = 128;
    static constexpr std::size_t kRotationRange = 144;
    static constexpr std::size_t kSpin = 160;
    static constexpr std::size_t kSpinRange = 176;
    static constexpr std::size_t kColour = 192;        // 4 x i16 [255]
    static constexpr std::size_t kColourRange = 200;
    static constexpr std::size_t kKeyValues = 208;     // 16 x i16 [255]
    static constexpr std::size_t kColourKeyFrames = 240;
    static constexpr std::size_t kAlphaKeyFrames = 248;
    static constexpr std::size_t kDuration = 256;      // u16
    static constexpr std::size_t kDelay = 258;         // u16
    static constexpr std::size_t kLifetime = 260;      // u16 [60]
    static constexpr std::size_t kCount = 262;         // u8
    static constexpr std::size_t kInterval = 263;      // u8
};

namespace Idd {
// Sizes of blocks A to H.
constexpr std::size_t kBlockSizes[kBlockCount] = {IdPatternBlock::kSize,  IdPatternBlock::kSize, IdPositionBlock::kSize,
                                                  IdScaleBlock::kSize,    IdRotationBlock::kSize, IdColorBlock::kSize,
                                                  IdTilingBlock::kSize,   IdEmitterBlock::kSize};
// A node record holds the header and the blocks one after another: where
// block b starts, and the whole size.
constexpr std::size_t NodeBlockAt(int b)
{
    std::size_t at = kNodeHeaderSize;
    for (int i = 0; i < b; ++i)
        at += kBlockSizes[i];
    return at;
}
constexpr std::size_t kNodeRecordSize = NodeBlockAt(kBlockCount);
} // namespace Idd
