// The flat layer UI code reads and writes a layout object through: base
// values of the own node, resets from the file node, getters of the own,
// shown and computed values, and the track-state queries.

#include "ui/layout/cIdWorkBase.h"

#include "file/archive/ByteLoad.h"
#include "ui/layout/IdNodeRecord.h"
#include "ui/layout/IdValues.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using ByteLoad::LE16;
using ByteLoad::LE32;
using ByteLoad::StoreLE16;
using ByteLoad::StoreLEF32;

namespace {

constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kUnitToByte = 255.0f;

// Block data is a run of bytes, so the values are read one by one at offsets 0, 4, 8 and 12
// instead of through a cast pointer. The caller's field must hold four floats.
D3DXVECTOR4 Vec4At(const std::uint8_t* p)
{
    return D3DXVECTOR4(IdReadFloat(p), IdReadFloat(p + 4), IdReadFloat(p + 8), IdReadFloat(p + 12));
}

// Writes exactly n floats and leaves what follows as it was. The setters with two or three values
// rely on this to keep the rest of a four-float base value.
void StoreVec(std::uint8_t* p, const float* v, int n)
{
    for (int i = 0; i < n; ++i)
        StoreLEF32(p + 4 * static_cast<std::size_t>(i), v[i]);
}

// Packs alpha (w) into the top byte, then x, y and z. For example (255, 128, 0, 255) gives
// 0xFFFF8000. Fractions are cut off, not rounded, so 127.5 becomes 127.
std::uint32_t PackARGB(const D3DXVECTOR4& c)
{
    const auto byte = [](float v) {
        // The order matters: std::clamp would let a NaN through, and casting that, or a value
        // outside the target's range, is undefined. The clamp also keeps a component from spilling
        // into the neighbouring byte.
        return static_cast<std::uint32_t>(std::clamp(IdFiniteOr0(v), 0.0f, 255.0f));
    };
    return byte(c.w) << 24 | byte(c.x) << 16 | byte(c.y) << 8 | byte(c.z);
}

// Where a track's flags word and key count lie in its block, and its play
// bits.
struct cTrackPlace {
    // Byte offset of the flags word from the start of the block that the track's view points to.
    std::size_t flags;
    std::size_t count;     // 0: no count
    bool wideCount;        // u32 (else u8)
    std::size_t points;    // position: its point count
    // Bit arguments for IdPlayState::Test, one for the track being on and one for it having ended.
    int on, ended;
};
// Indexed by eChannel, so the rows must keep the order of that enum. The three rotation axes share
// one block, with their flags words and key counts each 4 bytes apart. The cell and colour rows
// have count 0, so for them TrackHasKeys looks at the keys-on bit alone.
constexpr cTrackPlace kTracks[cIdWorkBase::kChannels] = {
    {IdPatternBlock::kTrackFlags, 0, false, 0, IdPlayState::kCellA, IdPlayState::kCellAEnded},
    {IdPatternBlock::kTrackFlags, 0, false, 0, IdPlayState::kCellB, IdPlayState::kCellBEnded},
    {IdPositionBlock::kFlags, IdPositionBlock::kKeyCount, true, IdPositionBlock::kPointCount, IdPlayState::kPosition,
     IdPlayState::kPositionEnded},
    {IdScaleBlock::kFlags, IdScaleBlock::kKeyCount, false, 0, IdPlayState::kScale, IdPlayState::kScaleEnded},
    {IdRotationBlock::kFlags, IdRotationBlock::kKeyCounts, false, 0, IdPlayState::kRotationX,
     IdPlayState::kRotationXEnded},
    {IdRotationBlock::kFlags + 4, IdRotationBlock::kKeyCounts + 4, false, 0, IdPlayState::kRotationY,
     IdPlayState::kRotationYEnded},
    {IdRotationBlock::kFlags + 8, IdRotationBlock::kKeyCounts + 8, false, 0, IdPlayState::kRotationZ,
     IdPlayState::kRotationZEnded},
    {IdColorBlock::kColourFlags, 0, false, 0, IdPlayState::kColour, IdPlayState::kColourEnded},
    {IdColorBlock::kAlphaFlags, IdColorBlock::kAlphaKeyCount, false, 0, IdPlayState::kAlpha,
     IdPlayState::kAlphaEnded},
};

} // namespace

// ---- setters of the own node

void cIdWorkBase::SetBasePosition(float x, float y, float z)
{
    const float v[3] = {x, y, z};
    // A null block means there is nothing to write to, and the call then does nothing. The other
    // setters built on OwnBlockForWrite behave the same way.
    if (std::uint8_t* c = OwnBlockForWrite(Idd::kBlockC))
        StoreVec(c + IdPositionBlock::kBase, v, 3);
}

void cIdWorkBase::SetBasePosition(float x, float y)
{
    // Only x and y are stored, so the base z of the node survives.
    const float v[2] = {x, y};
    if (std::uint8_t* c = OwnBlockForWrite(Idd::kBlockC))
        StoreVec(c + IdPositionBlock::kBase, v, 2);
}

void cIdWorkBase::SetBasePosition(const D3DXVECTOR4& v)
{
    SetBasePosition(v.x, v.y, v.z);
}

void cIdWorkBase::AddBasePosition(float x, float y, float z)
{
    // Reads and writes the own node's base, even while another node is shown. Repeated calls add
    // up: 10 and then 5 on a base x of 100 leave 115.
    const D3DXVECTOR4 b = GetBasePosition();
    SetBasePosition(b.x + x, b.y + y, b.z + z);
}

void cIdWorkBase::AddBasePosition(float x, float y)
{
    const D3DXVECTOR4 b = GetBasePosition();
    SetBasePosition(b.x + x, b.y + y);
}

void cIdWorkBase::AddBasePosition(const D3DXVECTOR4& v)
{
    AddBasePosition(v.x, v.y, v.z);
}

void cIdWorkBase::SetBaseRotation(float x, float y, float z)
{
    // The block holds degrees, as GetShownBaseRotation returns them. An argument of 1.5708 is
    // stored as about 90.
    const float v[3] = {x * kRadiansToDegrees, y * kRadiansToDegrees, z * kRadiansToDegrees};
    if (std::uint8_t* e = OwnBlockForWrite(Idd::kBlockE))
        StoreVec(e + IdRotationBlock::kBase, v, 3);
}

void cIdWorkBase::SetBaseRotation(const D3DXVECTOR4& v)
{
    SetBaseRotation(v.x, v.y, v.z);
}

void cIdWorkBase::SetBaseColor(float r, float g, float b, float a)
{
    const float v[4] = {r, g, b, a};
    if (std::uint8_t* f = OwnBlockForWrite(Idd::kBlockF))
        StoreVec(f + IdColorBlock::kBase, v, 4);
}

void cIdWorkBase::SetBaseColor(const D3DXVECTOR4& unit)
{
    // Scales all four factors, alpha included, without clamping: 0.5 is stored as 127.5 and 2.0 as
    // 510. Only the packed ARGB getters limit the result to a byte.
    SetBaseColor(unit.x * kUnitToByte, unit.y * kUnitToByte, unit.z * kUnitToByte, unit.w * kUnitToByte);
}

// Has a name of its own because the SetBaseColor overload for a vector already means factors from
// 0 to 1. Passing bytes to that one would multiply them by 255 again.
void cIdWorkBase::SetBaseColorBytes(const D3DXVECTOR4& bytes)
{
    SetBaseColor(bytes.x, bytes.y, bytes.z, bytes.w);
}

void cIdWorkBase::SetPattern(std::uint16_t pattern)
{
    // Changes the pattern id only. The first cell keeps its number, so a caller that needs another
    // cell in the new pattern must also call SetPatternCell.
    if (std::uint8_t* a = OwnBlockForWrite(Idd::kBlockA))
        StoreLE16(a + IdPatternBlock::kPatternId, pattern);
}

void cIdWorkBase::SetPatternCell(std::uint8_t cell)
{
    if (std::uint8_t* a = OwnBlockForWrite(Idd::kBlockA))
        a[IdPatternBlock::kFirstCell] = cell;
}

void cIdWorkBase::SetMaskPattern(std::uint16_t pattern)
{
    if (std::uint8_t* b = OwnBlockForWrite(Idd::kBlockB))
        StoreLE16(b + IdPatternBlock::kPatternId, pattern);
}

void cIdWorkBase::SetMaskCell(std::uint8_t cell)
{
    if (std::uint8_t* b = OwnBlockForWrite(Idd::kBlockB))
        b[IdPatternBlock::kFirstCell] = cell;
}

void cIdWorkBase::SetBaseScaleXY(float x, float y)
{
    const float v[2] = {x, y};
    if (std::uint8_t* d = OwnBlockForWrite(Idd::kBlockD))
        StoreVec(d + IdScaleBlock::kBase, v, 2);
}

void cIdWorkBase::SetBaseScale(float x, float y, float z)
{
    SetBaseScaleXY(x, y);
    // For any other object the z passed in is dropped and the stored one stays.
    if ((behaviourFlags & kDepthObject) != 0)
        if (std::uint8_t* d = OwnBlockForWrite(Idd::kBlockD))
            StoreLEF32(d + IdScaleBlock::kBase + 8, z);
}

void cIdWorkBase::SetBaseScale(const D3DXVECTOR4& v)
{
    SetBaseScale(v.x, v.y, v.z);
}

void cIdWorkBase::SetRepeatU(float value)
{
    // Zero means "no change" here, while negative values are passed on.
    if (value != 0.0f)
        SetRepeat(0, value);
}

void cIdWorkBase::SetRepeatV(float value)
{
    if (value != 0.0f)
        SetRepeat(1, value);
}

void cIdWorkBase::StopPositionAnimation()
{
    // Clears both bits in one write and keeps the rest of the flags word, such as the loop bit.
    // The base position, keys and path points are not touched.
    if (std::uint8_t* c = OwnBlockForWrite(Idd::kBlockC))
        ByteLoad::StoreLE32(c + IdPositionBlock::kFlags,
                            LE32(c + IdPositionBlock::kFlags) & ~(Idd::kTrackKeysOn | Idd::kTrackJitter));
}

int cIdWorkBase::FitScaleToCell(std::uint32_t cell, int limitX, int limitY, float factorX, float factorY)
{
    float w = 0.0f, h = 0.0f;
    // Without a cell size the call ends before anything is written, so the present scale stays.
    if (textureA.GetCellSize(&w, &h, cell) == 0)
        return 0;
    const D3DXVECTOR4 present = GetBaseScale();
    // For a 64 by 32 cell with factors 2 and 1 this gives 128 by 32. If limitX is set and the
    // present x is 100, x becomes 100 while y stays 32, so a limit on one axis can change the
    // proportions.
    float x = w * factorX, y = h * factorY;
    if (limitX != 0)
        x = std::min(x, present.x);
    if (limitY != 0)
        y = std::min(y, present.y);
    // The result becomes the present scale of the next call, so with a limit set repeated fits can
    // shrink that axis but not enlarge it again.
    SetBaseScaleXY(x, y);
    return 1;
}

void cIdWorkBase::CopyPatternFrom(const cIdWorkBase* other)
{
    if (other == nullptr || other->node == nullptr || node == nullptr ||
        (other->NodeFlags() & Idd::kNodeShaderBit02) == 0)
        return;
    for (int b : {Idd::kBlockA, Idd::kBlockB}) {
        std::uint8_t* mine = node->Block(b);
        // The pattern id and first cell must be saved before the copy, which overwrites the whole
        // block, and are put back after it.
        const std::uint16_t pattern = LE16(mine + IdPatternBlock::kPatternId);
        const std::uint8_t cell = mine[IdPatternBlock::kFirstCell];
        std::memcpy(mine, other->node->Block(b), IdPatternBlock::kSize);
        StoreLE16(mine + IdPatternBlock::kPatternId, pattern);
        mine[IdPatternBlock::kFirstCell] = cell;
    }
    // Replaces the whole flags word, not just one bit. As the source had to have kNodeShaderBit02,
    // this node has it too from now on and can itself serve as a source.
    ByteLoad::StoreLE32(node->Header() + Idd::kNodeFlagsAt, other->NodeFlags());
}

// ---- resets from the file node

namespace {

// The file node's block b, or null (no record, no file node, no block).
const std::uint8_t* FileBlockOf(const IdNodeRecord* r, int b)
{
    return r != nullptr ? r->FileBlock(b) : nullptr;
}

} // namespace

void cIdWorkBase::ResetPositionFromFile()
{
    std::uint8_t* c = OwnBlockForWrite(Idd::kBlockC);
    if (c == nullptr)
        return;
    if (const std::uint8_t* f = FileBlockOf(node, Idd::kBlockC))
        std::memcpy(c + IdPositionBlock::kBase, f + IdPositionBlock::kBase, 16);
    else
        std::memset(c, 0, 32);
}

// Restores the 16 bytes of the base angles and nothing else. Track flags and key counts changed at
// run time stay changed.
void cIdWorkBase::ResetRotationFromFile()
{
    std::uint8_t* e = OwnBlockForWrite(Idd::kBlockE);
    if (e == nullptr)
        return;
    if (const std::uint8_t* f = FileBlockOf(node, Idd::kBlockE))
        std::memcpy(e + IdRotationBlock::kBase, f + IdRotationBlock::kBase, 16);
    else
        std::memset(e + IdRotationBlock::kBase, 0, 16);
}

void cIdWorkBase::ResetScaleFromFile()
{
    std::uint8_t* d = OwnBlockForWrite(Idd::kBlockD);
    if (d == nullptr)
        return;
    // Used when the file node has no scale block: 100 in x and y, and 0 for the last two floats.
    static constexpr float kDefault[4] = {100.0f, 100.0f, 0.0f, 0.0f};
    if (const std::uint8_t* f = FileBlockOf(node, Idd::kBlockD))
        std::memcpy(d + IdScaleBlock::kBase, f + IdScaleBlock::kBase, 16);
    else
        StoreVec(d + IdScaleBlock::kBase, kDefault, 4);
}

void cIdWorkBase::ResetColorFromFile()
{
    std::uint8_t* c = OwnBlockForWrite(Idd::kBlockF);
    if (c == nullptr)
        return;
    // Without a file block the base is opaque white in byte units, which GetBaseColorARGB packs as
    // 0xFFFFFFFF.
    static constexpr float kDefault[4] = {255.0f, 255.0f, 255.0f, 255.0f};
    if (const std::uint8_t* f = FileBlockOf(node, Idd::kBlockF))
        std::memcpy(c + IdColorBlock::kBase, f + IdColorBlock::kBase, 16);
    else
        StoreVec(c + IdColorBlock::kBase, kDefault, 4);
}

namespace {

// Resets two fields of a pattern block, the id and the first cell, and both become 0 when there is
// no file block. The block's track flags are left alone, so DisableKeyTracks is not undone by it.
void ResetPatternBlock(IdNodeRecord* r, int b)
{
    if (r == nullptr)
        return;
    std::uint8_t* mine = r->Block(b);
    const std::uint8_t* f = r->FileBlock(b);
    StoreLE16(mine + IdPatternBlock::kPatternId, f != nullptr ? LE16(f + IdPatternBlock::kPatternId) : 0);
    mine[IdPatternBlock::kFirstCell] = f != nullptr ? f[IdPatternBlock::kFirstCell] : 0;
}

} // namespace

void cIdWorkBase::ResetPatternFromFile()
{
    ResetPatternBlock(node, Idd::kBlockA);
}

void cIdWorkBase::ResetMaskPatternFromFile()
{
    ResetPatternBlock(node, Idd::kBlockB);
}

// ---- getters

D3DXVECTOR4 cIdWorkBase::GetBasePosition() const
{
    // OwnBlock falls back to the default block when there is no node, so the own-node getters need
    // no null check.
    return Vec4At(OwnBlock(Idd::kBlockC) + IdPositionBlock::kBase);
}

D3DXVECTOR4 cIdWorkBase::GetBaseScale() const
{
    return Vec4At(OwnBlock(Idd::kBlockD) + IdScaleBlock::kBase);
}

D3DXVECTOR4 cIdWorkBase::GetBaseColor() const
{
    return Vec4At(OwnBlock(Idd::kBlockF) + IdColorBlock::kBase);
}

D3DXVECTOR4 cIdWorkBase::GetShownBasePosition() const
{
    // While no shown node is set, ShownBlock reads the own block, and the shown getters then
    // return the same as the own ones.
    return Vec4At(ShownBlock(Idd::kBlockC) + IdPositionBlock::kBase);
}

D3DXVECTOR4 cIdWorkBase::GetShownBaseRotation() const
{
    return Vec4At(ShownBlock(Idd::kBlockE) + IdRotationBlock::kBase);
}

D3DXVECTOR4 cIdWorkBase::GetShownBaseScale() const
{
    return Vec4At(ShownBlock(Idd::kBlockD) + IdScaleBlock::kBase);
}

D3DXVECTOR4 cIdWorkBase::GetShownBaseColor() const
{
    return Vec4At(ShownBlock(Idd::kBlockF) + IdColorBlock::kBase);
}

std::uint32_t cIdWorkBase::GetBaseColorARGB() const
{
    return PackARGB(GetBaseColor());
}

std::uint32_t cIdWorkBase::GetShownBaseColorARGB() const
{
    return PackARGB(GetShownBaseColor());
}

float cIdWorkBase::GetRepeatU() const
{
    return IdReadFloat(OwnBlock(Idd::kBlockG) + IdTilingBlock::kRepeat);
}

float cIdWorkBase::GetRepeatV() const
{
    return IdReadFloat(OwnBlock(Idd::kBlockG) + IdTilingBlock::kRepeat + 4);
}

void cIdWorkBase::GetScreenPosition(float* x, float* y, float* z) const
{
    // Each output is optional, and a null pointer just skips that coordinate.
    if (x != nullptr)
        *x = screenPosition.x;
    if (y != nullptr)
        *y = screenPosition.y;
    if (z != nullptr)
        *z = screenPosition.z;
}

D3DXVECTOR4 cIdWorkBase::GetBaseRotationRad() const
{
    // Reads the object's baseRotation member, not the node block that SetBaseRotation writes, so
    // the two can differ until that member is brought up to date. The w component is always 0.
    return D3DXVECTOR4(baseRotation[0], baseRotation[1], baseRotation[2], 0.0f);
}

int cIdWorkBase::HasFlag02000000() const
{
    return (NodeFlags() & Idd::kNodeShaderBit02) != 0 ? 1 : 0;
}

int cIdWorkBase::GetOtherNodeMark() const
{
    if (shownNode == nullptr || shownNode == node)
        return 0;
    // Only the low 16 bits are the number: a word of 0x00030007 gives 7.
    return static_cast<int>(LE32(shownNode->Header() + Idd::kNodeNumberAt) & 0xffff);
}

void cIdWorkBase::GetTextureCoords(float* uv)
{
    if (uv != nullptr)
        GetTexture(uv);
}

// ---- track-state queries

int cIdWorkBase::IsTrackKeysOn(int track) const
{
    // The extra tracks lie past kChannels and get 0 here, which also keeps them from indexing
    // beyond the tables. The views start out null, so they must be set before a valid channel is
    // asked for.
    if (track < 0 || track >= kChannels)
        return 0;
    return (LE32(views[track] + kTracks[track].flags) & Idd::kTrackKeysOn) != 0 ? 1 : 0;
}

int cIdWorkBase::IsTrackLooping(int track) const
{
    if (track < 0 || track >= kChannels)
        return 0;
    // The loop bit is read by itself. A track whose keys are off still counts as looping if the
    // bit is set.
    return (LE32(views[track] + kTracks[track].flags) & Idd::kTrackLoop) != 0 ? 1 : 0;
}

namespace {

// Keys on, and the counts the track needs are nonzero.
bool TrackHasKeys(const std::uint8_t* block, const cTrackPlace& t)
{
    if ((LE32(block + t.flags) & Idd::kTrackKeysOn) == 0)
        return false;
    // The count's width follows the table, since reading a one-byte count as 32 bits would take in
    // the bytes after it.
    if (t.count != 0 && (t.wideCount ? LE32(block + t.count) : block[t.count]) == 0)
        return false;
    // Only the position row has a point count. Keys without any path points do not count as a
    // keyed track.
    return t.points == 0 || LE32(block + t.points) != 0;
}

} // namespace

bool cIdWorkBase::TrackInactive(int track) const
{
    // The cell channels add the missing-texture and missing-cell bits of their own side, so a
    // missing mask does not stop the texture channel from counting as active.
    std::uint32_t bits = IdPlayState::kInactive;
    if (track == kCellA)
        bits |= IdPlayState::kTextureMissingA | IdPlayState::kCellMissingA;
    else if (track == kCellB)
        bits |= IdPlayState::kTextureMissingB | IdPlayState::kCellMissingB;
    return playState.Has(bits);
}

int cIdWorkBase::IsTrackRunning(int track) const
{
    // The extra tracks have no row in kTracks and no view, so they must be answered before the
    // range check, which would turn them all into 0.
    switch (track) {
    case kTrackScroll: return playState.Test(IdPlayState::kScroll) ? 1 : 0;
    case kTrackEmitter:
        return (NodeFlags() & Idd::kNodeEmitter) != 0 && playState.Test(IdPlayState::kEmitter) ? 1 : 0;
    case kTrackGridBurst: return playState.Test(IdPlayState::kGridBurst) ? 1 : 0;
    default: break;
    }
    if (track < 0 || track >= kChannels)
        return 0;
    if (!TrackHasKeys(views[track], kTracks[track]) || TrackInactive(track))
        return 0;
    // The ended bit is not looked at, so a track that has reached its end can still count as
    // running. IsFinished tests that bit separately for this reason.
    return playState.Test(kTracks[track].on) ? 1 : 0;
}

int cIdWorkBase::IsTrackEnded(int track) const
{
    // A track that does not exist, has no keys, is switched off or is inactive counts as ended, so
    // that it cannot hold up IsFinished.
    if (track < 0 || track >= kChannels)
        return 1;
    if (!TrackHasKeys(views[track], kTracks[track]) || !playState.Test(kTracks[track].on) || TrackInactive(track))
        return 1;
    return playState.Test(kTracks[track].ended) ? 1 : 0;
}

int cIdWorkBase::IsAnyTrackKeysOn() const
{
    for (int t = 0; t < kChannels; ++t)
        if (IsTrackKeysOn(t) != 0)
            return 1;
    return 0;
}

int cIdWorkBase::IsAnyTrackLooping() const
{
    for (int t = 0; t < kChannels; ++t)
        if (IsTrackLooping(t) != 0)
            return 1;
    return 0;
}

int cIdWorkBase::IsAnyTrackRunning() const
{
    if (playState.Has(IdPlayState::kInactive))
        return 1;
    // Covers the nine channels only. A scroll, an emitter or a grid burst still at work is not
    // found by this loop.
    for (int t = 0; t < kChannels; ++t)
        if (IsTrackRunning(t) != 0)
            return 1;
    return 0;
}

int cIdWorkBase::IsFinished() const
{
    // A track holds up the result only while it is keyed, on, active and not yet ended. With no
    // such track the answer is 1 at once. Jitter rows, scroll and emitter are not asked.
    for (int t : {kCellA, kCellB, kPosition})
        if (IsTrackRunning(t) != 0 && !playState.Test(kTracks[t].ended))
            return 0;
    for (int t : {kRotationX, kRotationY, kRotationZ, kScale, kColour, kAlpha})
        if (IsTrackEnded(t) == 0)
            return 0;
    return 1;
}

void cIdWorkBase::SetAllClocks(float value)
{
    // Tracks with their keys off keep their old clock. The value is stored as given, with no
    // wrapping or limiting to the animation range at this point.
    for (int t = 0; t < kChannels; ++t)
        if (IsTrackKeysOn(t) != 0)
            ChannelClock(t) = value;
    // The alpha row is left out, so its jitter clock runs on from where it was, as does the scroll
    // clock.
    for (int row : {kJitterScaleX, kJitterScaleY, kJitterPositionX, kJitterPositionY})
        jitterClocks[row] = value;
    emitterClock = value;
}

