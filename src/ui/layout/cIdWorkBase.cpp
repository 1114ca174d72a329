/*
 * Holds the run-time state of one layout object: which node's data it reads, its play mode and
 * clocks, its fades, textures and place on screen. Blocks are read through the views table, which
 * ResolveBlocks points at the object's own node or at another shown node, so a change of node or
 * override bits must be followed by that call. PrepareFrame clears the last frame's draw state and
 * dead links; AdvanceFrame then turns position, scale and the parent's world matrix into screen
 * points, moves the clocks and picks a draw kind. Playback is kept as bits in playState plus
 * signed rates, positive for forwards and negative for reverse.
 */
#include "ui/layout/cIdWorkBase.h"

#include "file/archive/ByteLoad.h"
#include "hw/graphic/cTargetTexture.h"
#include "hw/os/HwOs.h"
#include "scene/MovieFront.h"
#include "ui/layout/IdCentred.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdDataNames.h"
#include "ui/layout/IdNodeRecord.h"
#include "ui/layout/IdSpecialTexture.h"
#include "ui/layout/IdValues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

using ByteLoad::LE16;
using ByteLoad::LE32;

namespace {

// Shared by all objects. While it is null, SetPositionOffset gives no offset.
cIdWorkBase::OffsetSource gOffsetSource = nullptr;
// Added to the position of root objects by PlaceRoot; callers change it through the reference that
// LayoutOffset returns.
D3DXVECTOR4 gLayoutOffset{0, 0, 0, 0};

// Root objects sit at the screen centre, 5000 units into the depth range.
constexpr float kRootDepth = 5000.0f;
// Every frame the object is shown in these display modes too.
constexpr std::uint32_t kAlwaysDisplayed = 0xf8;

// Nine-way offsets, in quad units: alignment moves the quad about its
// pivot, origin moves the placement.
constexpr float kAlignment[9][2] = {{0, 0},    {0, -0.5f},  {0.5f, -0.5f}, {0.5f, 0},   {0.5f, 0.5f},
                                    {0, 0.5f}, {-0.5f, 0.5f}, {-0.5f, 0},  {-0.5f, -0.5f}};
// Each entry is the kAlignment entry with its signs flipped, so equal indices cancel when
// AdvanceFrame adds them: index 2 gives 0.5 - 0.5 and -0.5 + 0.5.
constexpr float kOrigin[9][2] = {{0, 0},       {0, 0.5f},  {-0.5f, 0.5f}, {-0.5f, 0},  {-0.5f, -0.5f},
                                 {0, -0.5f},   {0.5f, -0.5f}, {0.5f, 0},  {0.5f, 0.5f}};

// The flag words of the tracks an IdTrackMask selects, in a node.
struct cTrackWord {
    IdTrackMask mask;
    int block;
    // Byte offset of the flag word within the block. The three rotation axes share block E, 4
    // bytes apart.
    std::size_t at;
};
constexpr cTrackWord kTrackWords[] = {
    {cIdWorkBase::kTrackPosition, Idd::kBlockC, IdPositionBlock::kFlags},
    {cIdWorkBase::kTrackScale, Idd::kBlockD, IdScaleBlock::kFlags},
    {cIdWorkBase::kTrackRotationX, Idd::kBlockE, IdRotationBlock::kFlags},
    {cIdWorkBase::kTrackRotationY, Idd::kBlockE, IdRotationBlock::kFlags + 4},
    {cIdWorkBase::kTrackRotationZ, Idd::kBlockE, IdRotationBlock::kFlags + 8},
    {cIdWorkBase::kTrackColour, Idd::kBlockF, IdColorBlock::kColourFlags},
    {cIdWorkBase::kTrackAlpha, Idd::kBlockF, IdColorBlock::kAlphaFlags},
};

// ShowOtherNode's masks: track bit, view override, own base value.
struct cShowBits {
    IdTrackMask track;
    std::uint32_t view, own;
};
constexpr cShowBits kShowBits[] = {
    {cIdWorkBase::kTrackPosition, cIdWorkBase::kShownPosition, cIdWorkBase::kOwnBasePosition},
    {cIdWorkBase::kTrackScale, cIdWorkBase::kShownScale, cIdWorkBase::kOwnBaseScale},
    {cIdWorkBase::kTrackRotationX, cIdWorkBase::kShownRotationX, cIdWorkBase::kOwnBaseRotationX},
    {cIdWorkBase::kTrackRotationY, cIdWorkBase::kShownRotationY, cIdWorkBase::kOwnBaseRotationY},
    {cIdWorkBase::kTrackRotationZ, cIdWorkBase::kShownRotationZ, cIdWorkBase::kOwnBaseRotationZ},
    {cIdWorkBase::kTrackColour, cIdWorkBase::kShownColour, cIdWorkBase::kOwnBaseColour},
    {cIdWorkBase::kTrackAlpha, cIdWorkBase::kShownAlpha, cIdWorkBase::kOwnBaseAlpha},
};
// ShowOtherNode clears this group and kOwnValueBits before it sets the requested bits, so no
// override survives from an earlier call.
constexpr std::uint32_t kViewBits = 0xff800000u;
// Bits 14 to 20: seven bits, as many as kShowBits has rows.
constexpr std::uint32_t kOwnValueBits = 0x001fc000u;

// Expects a pointer to block A, since the flag word is read at that block's own offset.
bool IsInvisibleNode(const std::uint8_t* textureBlock)
{
    return (LE32(textureBlock + IdPatternBlock::kTrackFlags) & IdPatternBlock::kTrackInvisible) != 0;
}

// Writes eight floats as u,v pairs: left top, right top, left bottom, right bottom. PatternTexture
// keeps the same order.
void FullTexture(float* uv)
{
    static constexpr float kFull[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    std::memcpy(uv, kFull, sizeof kFull);
}

// The cell's rectangle as the four corners, zeros for a missing cell; a
// reference of list kind 1 or 2 shows its whole texture.
void PatternTexture(const IdPatternRef& ref, std::uint32_t cell, float* uv)
{
    if (ref.bound == 0) {
        std::fill(uv, uv + 8, 0.0f);
        return;
    }
    // Only a layout source uses the cell index. A bound reference of a source not handled here
    // leaves uv as the caller passed it.
    if (ref.source == IdPatternRef::kSourceLayout) {
        const std::uint8_t* c = ref.FindCell(cell);
        if (c == nullptr) {
            std::fill(uv, uv + 8, 0.0f);
            return;
        }
        const float l = IdReadFloat(c + Idd::kCellLeftAt), t = IdReadFloat(c + Idd::kCellTopAt);
        const float r = IdReadFloat(c + Idd::kCellRightAt), b = IdReadFloat(c + Idd::kCellBottomAt);
        // A cell with left 0.25, top 0, right 0.5 and bottom 1 becomes (0.25,0) (0.5,0) (0.25,1)
        // (0.5,1).
        const float corners[8] = {l, t, r, t, l, b, r, b};
        std::memcpy(uv, corners, sizeof corners);
    } else if (ref.source == IdPatternRef::kSourceBank || ref.source == IdPatternRef::kSourceMovie) {
        FullTexture(uv);
    }
}

} // namespace

// Affects later SetPositionOffset calls only; an object that already holds an offset pointer keeps
// it.
void cIdWorkBase::SetOffsetSource(OffsetSource source)
{
    gOffsetSource = source;
}

D3DXVECTOR4& cIdWorkBase::LayoutOffset()
{
    return gLayoutOffset;
}

cIdWorkBase::cIdWorkBase()
{
    Reset();
}

// The movie and the node's inUse mark are given up in Release, not here.
cIdWorkBase::~cIdWorkBase() = default;

// ---- life

void cIdWorkBase::Retire()
{
    // This only marks the object. Relatives drop their links to it in their own next PrepareFrame,
    // through DropRetiredLinks.
    lifeFlags |= kRetired;
    state = kStateRetired;
}

// Gives back what the object holds. The node pointer itself stays set, with only its inUse mark
// cleared; Reset is what nulls it.
void cIdWorkBase::Release()
{
    StopMovie();
    textureA.Release();
    textureB.Release();
    if (node != nullptr)
        node->inUse = 0;
    lifeFlags &= ~kAlive;
    positionOffset = nullptr;
}

// Puts the object into its unbound state. Pointers and the movie handle are simply overwritten,
// without stopping the movie or clearing the node's inUse mark, so an object that holds either
// needs Release first.
void cIdWorkBase::Reset()
{
    movieHandle = 0;
    node = nullptr;
    shownNode = nullptr;
    customTexture = nullptr;
    customValue = 0;
    behaviourFlags &= ~kCustomCoordinates;
    scrollOffset[0] = scrollOffset[1] = 0;
    positionOffset = nullptr;
    pathAngle = 0.0f;
    SetClocks(0.0f);
    playMode = kStop;
    position = rotation = scale = D3DXVECTOR4(0, 0, 0, 1);
    D3DXMatrixIdentity(&localMatrix);
    D3DXMatrixIdentity(&worldMatrix);
    for (int i = 0; i < 4; ++i)
        corners[i] = prevCorners[i] = D3DXVECTOR4(0, 0, 0, 1);
    screenPosition = anchorPoint = centredPosition = centredAnchor = D3DXVECTOR4(0, 0, 0, 1);
    fadeAlpha = secondFade = 1.0f;
    extraScale = scaleProduct = animatedScale = D3DXVECTOR4(1, 1, 1, 1);
    ForEachRate([](float) { return 1.0f; });
    // ForEachRate does not cover scrollRate, so it is set separately here, in Play and in
    // PlayReverse.
    scrollRate = 1.0f;
    positionJitterFactor[0] = positionJitterFactor[1] = 1.0f;
    scaleJitterFactor[0] = scaleJitterFactor[1] = scaleJitterFactor[2] = 1.0f;
    alphaJitterFactor = 1.0f;
    // Pattern 0 with list kind 255 is also what RefreshPatternTexture leaves behind for a node
    // that can't be drawn.
    for (cCellChannel& c : cellChannels) {
        c.pattern = 0;
        c.cell = 0;
        c.prevCell = 255;
        c.listKind = 255;
    }
    ownAlpha = 1;
    lastEmission = kNeverFired;
    std::fill(jitterLastFire, jitterLastFire + kJitterRows, kNeverFired);
    // Both node pointers are null by now, so every view lands on the default record and can be
    // read before BindNode.
    ResolveBlocks();
}

// Returns 0 and changes nothing for a null record. Both node pointers are set before
// ResolveBlocks, because it derives the views from them.
int cIdWorkBase::BindNode(IdNodeRecord* record)
{
    if (record == nullptr)
        return 0;
    node = record;
    node->inUse = 1;
    shownNode = node;
    ResolveBlocks();
    drawPass = node->Header()[Idd::kNodePassAt];
    // Starting as stopped makes a PlayReverse that comes before any Play begin at the end of the
    // animation.
    playState.Raise(IdPlayState::kStopped);
    ComputeAnimRange();
    return 1;
}

// The number and id are cut to 16 bits, so 65537 would be stored as 1. The kind and number later
// select the layout in which patterns are looked up.
void cIdWorkBase::SetIds(int kind, int number, int id)
{
    layoutKind = static_cast<std::uint32_t>(kind);
    fileNumber = static_cast<std::uint16_t>(number);
    nodeId = static_cast<std::uint16_t>(id);
}

// ---- blocks

std::uint8_t* cIdWorkBase::OwnBlockForWrite(int b)
{
    // Null without a node, so writers skip their store instead of changing the default record that
    // reads fall back on.
    return node != nullptr ? node->Block(b) : nullptr;
}

// Always the own node's flags, even while another node is shown. Without a node the result is 0,
// so IsParticle is false and Stop does not retire the object.
std::uint32_t cIdWorkBase::NodeFlags() const
{
    return node != nullptr ? LE32(node->Header() + Idd::kNodeFlagsAt) : 0;
}

bool cIdWorkBase::IsParticle() const
{
    return (NodeFlags() & Idd::kNodeParticle) != 0;
}

// Chooses a source node for each view by its kShown bit, then rebuilds eight behaviour bits from
// the chosen blocks. A rule such as kNoParentScale therefore comes from the same node as the scale
// track itself.
void cIdWorkBase::ResolveBlocks()
{
    // The two nodes once, then only offsets (OwnBlock and ShownBlock).
    const std::uint8_t* own = node != nullptr ? node->Header() : IdNodeRecord::Defaults();
    // The own header stands in for a missing shown node, so a set override bit still yields a
    // readable block.
    const std::uint8_t* shown = shownNode != nullptr ? shownNode->Header() : own;
    // Both nodes share one block layout, so only the base differs: with kShownPosition set, the
    // position view is the shown header plus block C's offset, otherwise the own header plus that
    // same offset.
    const auto pick = [this, own, shown](std::uint32_t bit, int b) {
        return ((behaviourFlags & bit) != 0 ? shown : own) + IdNodeRecord::BlockAt(b);
    };
    views[kCellA] = pick(kShownTextureA, Idd::kBlockA);
    views[kCellB] = pick(kShownMask, Idd::kBlockB);
    views[kPosition] = pick(kShownPosition, Idd::kBlockC);
    views[kScale] = pick(kShownScale, Idd::kBlockD);
    views[kRotationX] = pick(kShownRotationX, Idd::kBlockE);
    views[kRotationY] = pick(kShownRotationY, Idd::kBlockE);
    views[kRotationZ] = pick(kShownRotationZ, Idd::kBlockE);
    views[kColour] = pick(kShownColour, Idd::kBlockF);
    views[kAlpha] = pick(kShownAlpha, Idd::kBlockF);

    // The flag words are read through the views, so this has to come after the views are set.
    const std::uint32_t scaleFlags = LE32(views[kScale] + IdScaleBlock::kFlags);
    const struct {
        bool on;
        std::uint32_t bit;
    } resolved[] = {
        {(scaleFlags & 0x10000u) != 0, kNoParentScale},
        {(scaleFlags & 0x20000u) != 0, kPositionUnscaled},
        {(LE32(views[kPosition] + IdPositionBlock::kFlags) & 0x80u) != 0, kSubtractPathAngle},
        {(LE32(views[kRotationX] + IdRotationBlock::kFlags) & 0x100000u) != 0, kSubtractRotationX},
        {(LE32(views[kRotationY] + IdRotationBlock::kFlags + 4) & 0x100000u) != 0, kSubtractRotationY},
        {(LE32(views[kRotationZ] + IdRotationBlock::kFlags + 8) & 0x100000u) != 0, kSubtractRotationZ},
        {(LE32(views[kColour] + IdColorBlock::kColourFlags) & 0x4000u) != 0, kOwnColour},
        {(LE32(views[kAlpha] + IdColorBlock::kAlphaFlags) & 0x2000u) != 0, kOwnAlpha},
    };
    // The old resolved bits are dropped first; otherwise a bit would stay set after its condition
    // ended.
    std::uint32_t flags = behaviourFlags & ~kResolvedBits;
    for (const auto& r : resolved)
        if (r.on)
            flags |= r.bit;
    // Stored only when changed: the word shares the line other threads read.
    if (flags != behaviourFlags)
        behaviourFlags = flags;
}

// Reads the tracks in blockMask from another node and marks those in ownValueMask as keeping their
// own base value. With kTrackPosition and kTrackAlpha in blockMask, those two views move to the
// other node while scale, rotation and colour stay with the own one. The record is neither copied
// nor marked in use, so it must stay valid for as long as it is shown.
void cIdWorkBase::ShowOtherNode(IdNodeRecord* other, IdTrackMask blockMask, IdTrackMask ownValueMask)
{
    if (other == nullptr) {
        ShowOwnNode();
        return;
    }
    shownNode = other;
    std::uint32_t flags = behaviourFlags & ~(kViewBits | kOwnValueBits);
    for (const cShowBits& b : kShowBits) {
        if ((blockMask & b.track) != 0)
            flags |= b.view;
        if ((ownValueMask & b.track) != 0)
            flags |= b.own;
    }
    // When exactly one of the two nodes is invisible, the own base scale is kept whatever
    // ownValueMask says.
    if (IsInvisibleNode(OwnBlock(Idd::kBlockA)) != IsInvisibleNode(other->Block(Idd::kBlockA)))
        flags |= kOwnBaseScale;
    // Must be stored before ResolveBlocks, which picks the views by these bits.
    behaviourFlags = flags;
    ResolveBlocks();
    ComputeAnimRange();
}

void cIdWorkBase::ShowOwnNode()
{
    shownNode = node;
    behaviourFlags &= ~kOverrideBits;
    ResolveBlocks();
    ComputeAnimRange();
}

// ---- play modes

void cIdWorkBase::SetPlayMode(int mode)
{
    // Modes outside the range are ignored before anything is recorded, which leaves kPlayReverse
    // as the only mode for the default case below.
    if (mode < kPlay || mode > kPlayReverse)
        return;
    playState.Raise(IdPlayState::kModeApplied);
    // Recorded even if the handler then returns early, as JumpToEnd does for an object that is not
    // playing.
    playMode = static_cast<std::uint8_t>(mode);
    switch (mode) {
    case kPlay: Play(); break;
    case kPause: Pause(); break;
    case kJumpToEnd: JumpToEnd(); break;
    case kStop: Stop(); break;
    default: PlayReverse(); break;
    }
}

// Takes a plain function pointer, so a lambda passed here can't capture anything.
void cIdWorkBase::ForEachRate(float (*f)(float))
{
    for (float& r : channelRates)
        r = f(r);
    for (float& r : jitterRates)
        r = f(r);
    emitterRate = f(emitterRate);
}

// Moves all the clocks together: 0 puts them at the start, animEnd at the end.
void cIdWorkBase::SetClocks(float value)
{
    cellChannels[kCellA].clock = cellChannels[kCellB].clock = value;
    positionClock = scaleClock = colourClock = alphaClock = value;
    std::fill(rotationClocks, rotationClocks + 3, value);
    std::fill(jitterClocks, jitterClocks + kJitterRows, value);
    emitterClock = scrollClock = value;
}

// Clocks are left alone, so a paused object goes on from where it stood and a stopped one starts
// at 0. Taking the absolute value turns reversed rates round but keeps their speed: -2 becomes 2.
void cIdWorkBase::Play()
{
    // Repeating Play while already playing forwards has no effect, so tracks that have ended are
    // not started again.
    if (playState.Has(IdPlayState::kPlaying) && !playState.Has(IdPlayState::kReverse))
        return;
    playState.Raise(IdPlayState::kPlaying);
    playState.Lower(IdPlayState::kReverse | IdPlayState::kStopped);
    playState.SetMask(IdPlayState::kOnBits | IdPlayState::kSecondBits);
    playState.ClearMask(IdPlayState::kEndedBits);
    ForEachRate([](float r) { return std::fabs(r); });
    scrollRate = std::fabs(scrollRate);
}

// Leaves clocks, rates and the reverse bit as they are and does not raise kStopped, so either
// direction can resume from the same point.
void cIdWorkBase::Pause()
{
    playState.Lower(IdPlayState::kPlaying);
    playState.ClearMask(IdPlayState::kOnBits);
}

// A particle has no end to rest at and is retired instead. Other objects must be playing; they
// stay in the playing state and only their clocks move.
void cIdWorkBase::JumpToEnd()
{
    if (IsParticle()) {
        Retire();
        return;
    }
    if (!playState.Has(IdPlayState::kPlaying))
        return;
    playState.Lower(IdPlayState::kStopped);
    SetClocks(animEnd);
}

// Rewinds the object and takes jitter back to rest, offsets to 0 and factors to 1. Rates keep
// their sign and speed, so after a reverse run it is Play that makes them positive again. A
// particle is retired at once, with none of this done.
void cIdWorkBase::Stop()
{
    if (IsParticle()) {
        Retire();
        return;
    }
    playState.Raise(IdPlayState::kStopped);
    playState.Lower(IdPlayState::kPlaying | IdPlayState::kReverse);
    playState.ClearMask(IdPlayState::kOnBits | IdPlayState::kSecondBits | IdPlayState::kEndedBits);
    SetClocks(0.0f);
    std::fill(positionJitter, positionJitter + 3, 0.0f);
    std::fill(scaleJitter, scaleJitter + 3, 0.0f);
    alphaJitter = 0.0f;
    scrollOffset[0] = scrollOffset[1] = 0;
    for (int row = 0; row < kJitterRows; ++row)
        *JitterFactor(row) = 1.0f;
}

void cIdWorkBase::PlayReverse()
{
    if (playState.Has(IdPlayState::kPlaying) && playState.Has(IdPlayState::kReverse))
        return;
    playState.Raise(IdPlayState::kPlaying | IdPlayState::kReverse);
    playState.SetMask(IdPlayState::kOnBits | IdPlayState::kSecondBits);
    playState.ClearMask(IdPlayState::kEndedBits);
    // Only a stopped object jumps to the end. One that is paused or turned round in mid-play runs
    // back from its current clocks.
    if (playState.Has(IdPlayState::kStopped)) {
        SetClocks(animEnd);
        playState.Lower(IdPlayState::kStopped);
    }
    ForEachRate([](float r) { return -std::fabs(r); });
    scrollRate = -std::fabs(scrollRate);
}

// ---- fades, visibility, speed

void cIdWorkBase::SetAlpha(int mode, float value)
{
    using S = IdPlayState;
    // Modes 0 and 1 start a fade out or in from the current alpha, with value as the step per
    // StepFades call: 0.25 takes a full alpha to 0 in four calls. Mode 2 sets the alpha at once,
    // without clamping, and cancels a running fade. Other modes do nothing.
    switch (mode) {
    case 0:
        fadeRate = value;
        playState.Lower(S::kFadeIn | S::kFadeDone);
        playState.Raise(S::kFadeOut);
        break;
    case 1:
        fadeRate = value;
        playState.Lower(S::kFadeOut | S::kFadeDone);
        playState.Raise(S::kFadeIn);
        break;
    case 2:
        fadeAlpha = value;
        playState.Lower(S::kFadeIn | S::kFadeOut);
        playState.Raise(S::kFadeDone);
        break;
    default: break;
    }
}

// Takes the same modes as SetAlpha but has its own value, rate and state bits, so both fades can
// run at once.
void cIdWorkBase::SetFade(int mode, float value)
{
    using S = IdPlayState;
    switch (mode) {
    case 0:
        secondFadeRate = value;
        playState.Lower(S::kSecondFadeIn | S::kSecondFadeDone);
        playState.Raise(S::kSecondFadeOut);
        break;
    case 1:
        secondFadeRate = value;
        playState.Lower(S::kSecondFadeOut | S::kSecondFadeDone);
        playState.Raise(S::kSecondFadeIn);
        break;
    case 2:
        secondFade = value;
        playState.Lower(S::kSecondFadeIn | S::kSecondFadeOut);
        playState.Raise(S::kSecondFadeDone);
        break;
    default: break;
    }
}

// Moves both fades one step and holds them at 0 or 1. From 0.1 with rate 0.25 the value would be
// -0.15; it becomes 0, the running bit is lowered and the done bit raised.
void cIdWorkBase::StepFades()
{
    const auto step = [this](float& value, float rate, std::uint32_t out, std::uint32_t in, std::uint32_t done) {
        if (playState.Has(out)) {
            value -= rate;
            if (value <= 0.0f) {
                value = 0.0f;
                playState.Lower(out);
                playState.Raise(done);
            }
        } else if (playState.Has(in)) {
            value += rate;
            if (value >= 1.0f) {
                value = 1.0f;
                playState.Lower(in);
                playState.Raise(done);
            }
        }
    };
    using S = IdPlayState;
    step(secondFade, secondFadeRate, S::kSecondFadeOut, S::kSecondFadeIn, S::kSecondFadeDone);
    step(fadeAlpha, fadeRate, S::kFadeOut, S::kFadeIn, S::kFadeDone);
}

void cIdWorkBase::SetVisible(int visible)
{
    // Passing 0 for subtree also clears kHiddenSubtree, whichever way visible is set.
    SetHideBits(visible, 0);
}

// The arguments have opposite senses: a non-zero visible clears its bit, while a non-zero subtree
// sets its own. Both bits are rewritten on each call.
void cIdWorkBase::SetHideBits(int visible, int subtree)
{
    behaviourFlags = visible != 0 ? behaviourFlags & ~kHidden : behaviourFlags | kHidden;
    behaviourFlags = subtree != 0 ? behaviourFlags | kHiddenSubtree : behaviourFlags & ~kHiddenSubtree;
}

// Multiplies the current rates, so calls add up: 2 and then 3 gives six times the speed. Loops by
// hand because ForEachRate can't carry the factor, and like it leaves scrollRate alone.
void cIdWorkBase::SetSpeed(float factor)
{
    for (float& r : channelRates)
        r *= factor;
    for (float& r : jitterRates)
        r *= factor;
    emitterRate *= factor;
}

// Drops the speed but keeps the direction: 2.5 becomes 1 and -0.5 becomes -1.
void cIdWorkBase::ResetSpeed()
{
    ForEachRate([](float r) { return r > 0.0f ? 1.0f : -1.0f; });
}

// ---- scale, tiling, offsets, tracks

void cIdWorkBase::SetRepeat(int axis, float value)
{
    // The axis must be 0 or 1, as it indexes two adjacent floats without a check. The value goes
    // into the node's own block and stays there until ResetTiling or another call replaces it.
    if (std::uint8_t* g = OwnBlockForWrite(Idd::kBlockG))
        ByteLoad::StoreLEF32(g + IdTilingBlock::kRepeat + 4 * static_cast<std::size_t>(axis), value);
}

// With repeat set, the tiling count takes the same value, so 3 gives three times the width and
// three repeats. With repeat 0 an earlier count stays in place.
void cIdWorkBase::SetScaleX(float value, int repeat)
{
    extraScale.x = value;
    if (repeat != 0)
        SetRepeat(0, value);
}

void cIdWorkBase::SetScaleY(float value, int repeat)
{
    extraScale.y = value;
    if (repeat != 0)
        SetRepeat(1, value);
}

void cIdWorkBase::SetScaleXY(float value, int repeat)
{
    SetScaleX(value, repeat);
    SetScaleY(value, repeat);
}

// Reads the repeat counts from the node's file block, since SetRepeat overwrites the working
// block. Without file data both counts become 1.
void cIdWorkBase::ResetTiling()
{
    extraScale.x = extraScale.y = 1.0f;
    const std::uint8_t* file = node != nullptr ? node->FileBlock(Idd::kBlockG) : nullptr;
    for (int axis = 0; axis < 2; ++axis)
        SetRepeat(axis, file != nullptr ? ByteLoad::LEF32(file + IdTilingBlock::kRepeat + 4 * axis) : 1.0f);
}

// Index -1 means no offset. The pointer is kept rather than its values, so what it points to must
// stay valid until it is replaced or released.
void cIdWorkBase::SetPositionOffset(int index)
{
    positionOffset = index != -1 && gOffsetSource != nullptr ? gOffsetSource(index) : nullptr;
}

// Clears one bit in each selected flag word and keeps the rest: kTrackRotationY touches only the
// second word in block E. The own node is changed, so a track viewed from another node is not
// affected.
void cIdWorkBase::DisableKeyTracks(IdTrackMask trackMask)
{
    for (const cTrackWord& t : kTrackWords)
        if ((trackMask & t.mask) != 0)
            if (std::uint8_t* b = OwnBlockForWrite(t.block))
                ByteLoad::StoreLE32(b + t.at, LE32(b + t.at) & ~Idd::kTrackKeysOn);
}

// Works as DisableKeyTracks does, on the jitter bit of the same words.
void cIdWorkBase::DisableJitter(IdTrackMask trackMask)
{
    for (const cTrackWord& t : kTrackWords)
        if ((trackMask & t.mask) != 0)
            if (std::uint8_t* b = OwnBlockForWrite(t.block))
                ByteLoad::StoreLE32(b + t.at, LE32(b + t.at) & ~Idd::kTrackJitter);
}

// ---- custom textures and movies

void cIdWorkBase::SetCustomTextureUV(const cTextureBank* texture, const float* uv, std::uint16_t value)
{
    // Only the pointer is kept, so the caller's texture must outlive its use here. A null uv still
    // sets the texture but turns custom coordinates off.
    customTexture = texture;
    customValue = value;
    SetCustomUV(uv);
}

// The eight floats are copied, so the caller's array can go afterwards. With null, GetTexture
// returns to the pattern's cell.
void cIdWorkBase::SetCustomUV(const float* uv)
{
    if (uv == nullptr) {
        behaviourFlags &= ~kCustomCoordinates;
        return;
    }
    std::memcpy(customUv, uv, sizeof customUv);
    behaviourFlags |= kCustomCoordinates;
}

// Uses the previous frame's render target as a custom texture over its full area. If there is no
// target, both the custom texture and its coordinates are dropped; list kind 2 is set in either
// case.
void cIdWorkBase::ShowPreviousFrame()
{
    if (node != nullptr)
        node->Block(Idd::kBlockA)[IdPatternBlock::kTextureList] = 2;
    cellChannels[kCellA].listKind = 2;
    const cTargetTexture* target = PrevFrameTarget();
    customTexture = target != nullptr ? &target->View() : nullptr;
    customValue = 0;
    if (target == nullptr) {
        behaviourFlags &= ~kCustomCoordinates;
        return;
    }
    FullTexture(customUv);
    behaviourFlags |= kCustomCoordinates;
}

// Setting the same handle again does nothing, so a running movie is not restarted. The new handle
// is stored after StopMovie, which zeroes the field, and before LoadTexture, which reads it;
// handle 0 makes LoadTexture bind the pattern instead.
void cIdWorkBase::SetMovie(std::uint32_t handle)
{
    if (handle == movieHandle)
        return;
    StopMovie();
    movieHandle = handle;
    LoadTexture();
}

// No movie is found by its id: the object's movie is cleared.
void cIdWorkBase::SetMovieById(int, int)
{
    SetMovie(0);
}

// Zeroing the handle makes a second call do nothing.
void cIdWorkBase::StopMovie()
{
    if (movieHandle != 0)
        MovieStop(movieHandle);
    movieHandle = 0;
}

// ---- owner, names, group

void cIdWorkBase::SetOwner(cHudWork* element)
{
    // The kOwnerSet bit is raised even for a null element, and SetAttached raises the same bit.
    owner = element;
    extraFlags |= kOwnerSet;
}

void cIdWorkBase::SetAttached(cIdWorkBase* object)
{
    attached = object;
    extraFlags |= kOwnerSet;
}

void cIdWorkBase::SetHideInReducedHud(int on)
{
    extraFlags = on != 0 ? extraFlags | kHideInReducedHud : extraFlags & ~kHideInReducedHud;
}

void cIdWorkBase::SetOutlineColor(float r, float g, float b, float a)
{
    outlineColour = D3DXVECTOR4(r * kIdByteToUnit, g * kIdByteToUnit, b * kIdByteToUnit, a * kIdByteToUnit);
}

// Falls back to numbers when no name is made: kind 3 with file 7 gives 3007. A null or zero-sized
// buffer is left untouched.
void cIdWorkBase::GetName(char* buffer, std::size_t size) const
{
    if (buffer == nullptr || size == 0)
        return;
    if (MakeLayoutName(buffer, size, static_cast<int>(layoutKind), fileNumber) == 0)
        std::snprintf(buffer, size, "%d%03d", static_cast<int>(layoutKind), fileNumber);
}

// Adds the node id and the node's own number: name 3007, id 12 and number 5 give 3007-12 M:5.
// Without a node the number is 0.
void cIdWorkBase::GetDebugName(char* buffer, std::size_t size) const
{
    if (buffer == nullptr || size == 0)
        return;
    char name[IdDataEntry::kPathSize];
    GetName(name, sizeof name);
    const std::uint32_t mark = node != nullptr ? LE32(node->Header() + Idd::kNodeNumberAt) : 0;
    std::snprintf(buffer, size, "%s-%d M:%d", name, nodeId, static_cast<int>(mark));
}

// Joins the two neighbours before clearing its own links, since those links are how it reaches
// them. On an object in no group it does nothing.
void cIdWorkBase::UnlinkFromGroup()
{
    if (groupPrev != nullptr)
        groupPrev->groupNext = groupNext;
    if (groupNext != nullptr)
        groupNext->groupPrev = groupPrev;
    groupPrev = groupNext = nullptr;
}

// ---- textures

bool cIdWorkBase::IsNodeDrawable() const
{
    // The invisible bit comes from the node texture A is viewed from, whereas the emitter and
    // hidden flags come from the own node.
    return !IsInvisibleNode(views[kCellA]) && (NodeFlags() & (Idd::kNodeEmitter | Idd::kNodeEmitterOff | Idd::kNodeHidden)) == 0 &&
           (behaviourFlags & kHidden) == 0 && !playState.Has(IdPlayState::kModeHidden);
}

// Returns 1 once ref is bound and 0 otherwise. List kind 0 looks in the object's own layout file,
// kind 1 by pattern id alone; other kinds are not bound here.
int cIdWorkBase::RequestPatternTexture(IdPatternRef& ref, int listKind, std::uint16_t patternId)
{
    switch (listKind) {
    case 0: return IdDataManager::BindPattern(ref, patternId, static_cast<int>(layoutKind), fileNumber);
    case 1: {
        if (IdDataManager::BindPatternById(ref, patternId) != 0)
            return 1;
        const cTextureBank* bank = nullptr;
        // Special textures are tried only after the lookup by id fails, so an ordinary pattern
        // wins if both have the same id.
        if (IdFindSpecialTexture(patternId, &bank) == 0)
            return 0;
        ref.SetTexture(bank, patternId);
        return 1;
    }
    default: return 0;
    }
}

// A result of 1 means there is nothing left to wait for, which includes nodes that can't be drawn
// and sources other than a layout. A layout source gives 0 until it is bound and ready.
int cIdWorkBase::NeedsPatternTexture(int channel)
{
    const IdPatternRef& ref = Texture(channel);
    if (!IsNodeDrawable() || ref.source != IdPatternRef::kSourceLayout)
        return 1;
    return ref.bound != 0 ? ref.IsReady() : 0;
}

int cIdWorkBase::NeedsTexture()
{
    return NeedsPatternTexture(kCellA);
}

int cIdWorkBase::NeedsMaskTexture()
{
    return NeedsPatternTexture(kCellB);
}

// Binds the pattern number already stored in the channel, as list kind 0, whereas
// RefreshPatternTexture takes both from the block. A movie takes the place of texture A only.
int cIdWorkBase::LoadPatternTexture(int channel)
{
    IdPatternRef& ref = Texture(channel);
    const std::uint32_t missing = channel == kCellA ? IdPlayState::kTextureMissingA : IdPlayState::kTextureMissingB;
    int bound;
    if (channel == kCellA && movieHandle != 0) {
        ref.SetMovie(movieHandle);
        bound = ref.bound;
    } else {
        bound = RequestPatternTexture(ref, 0, cellChannels[channel].pattern);
    }
    if (bound == 0) {
        playState.Raise(missing);
        return 0;
    }
    ComputeCellRange(channel);
    playState.Lower(missing);
    return 1;
}

int cIdWorkBase::LoadTexture()
{
    return LoadPatternTexture(kCellA);
}

int cIdWorkBase::LoadMaskTexture()
{
    return LoadPatternTexture(kCellB);
}

// Brings the binding in line with what the viewed block asks for now. Returns 1 when a texture is
// bound, and 0 when binding fails or the node can't be drawn.
int cIdWorkBase::RefreshPatternTexture(int channel)
{
    cCellChannel& c = cellChannels[channel];
    IdPatternRef& ref = Texture(channel);
    const std::uint32_t missing = channel == kCellA ? IdPlayState::kTextureMissingA : IdPlayState::kTextureMissingB;
    // A node that can't be drawn needs no texture, so its missing flag is lowered instead of
    // raised. The reference itself is not released.
    if (!IsNodeDrawable()) {
        c.listKind = 255;
        c.pattern = 0;
        playState.Lower(missing);
        return 0;
    }
    const std::uint8_t* block = views[channel];
    const std::uint8_t listKind = block[IdPatternBlock::kTextureList];
    const std::uint16_t pattern = LE16(block + IdPatternBlock::kPatternId);
    // A movie replaces texture A's pattern.
    const bool movie = channel == kCellA && movieHandle != 0;
    const std::int32_t wantSource = movie ? std::int32_t{IdPatternRef::kSourceMovie} : std::int32_t{listKind};
    const std::uint16_t wantNumber = movie ? 0 : pattern;
    // An unchanged request ends here, without a new lookup or cell range. If number 12 is bound
    // and the block now says 13, the test fails and binding goes ahead.
    if (ref.bound != 0 && ref.source == wantSource && ref.number == wantNumber)
        return 1;
    int bound;
    if (movie) {
        ref.SetMovie(movieHandle);
        bound = ref.bound;
    } else {
        bound = RequestPatternTexture(ref, listKind, pattern);
    }
    if (bound == 0) {
        playState.Raise(missing);
        return 0;
    }
    // Stored only after a successful bind, so a failed request leaves the channel's earlier
    // values.
    c.listKind = listKind;
    c.pattern = pattern;
    ComputeCellRange(channel);
    playState.Lower(missing);
    return 1;
}

int cIdWorkBase::RefreshTexture()
{
    return RefreshPatternTexture(kCellA);
}

int cIdWorkBase::RefreshMaskTexture()
{
    return RefreshPatternTexture(kCellB);
}

// Needs room for eight floats. Custom coordinates win over the pattern's cell, whatever is bound.
void cIdWorkBase::GetTexture(float* uv)
{
    if ((behaviourFlags & kCustomCoordinates) != 0) {
        std::memcpy(uv, customUv, sizeof customUv);
        return;
    }
    PatternTexture(textureA, cellChannels[kCellA].cell, uv);
}

// The mask ignores custom coordinates and gives zeros when the own node does not use one.
void cIdWorkBase::GetMaskTexture(float* uv)
{
    if ((NodeFlags() & Idd::kNodeMaskInUse) == 0) {
        std::fill(uv, uv + 8, 0.0f);
        return;
    }
    PatternTexture(textureB, cellChannels[kCellB].cell, uv);
}

// ---- the frame

void cIdWorkBase::PrepareFrame()
{
    ClearDrawState();
    DropRetiredLinks();
    displayMask |= kAlwaysDisplayed;
    // Repeated each frame because flag words can be written without it, as DisableKeyTracks and
    // DisableJitter do.
    ResolveBlocks();
    playState.Lower(IdPlayState::kInactive | IdPlayState::kHiddenByDisplay | IdPlayState::kInvisible);
}

// Clears links to retired relatives, both in the object and in its node record, paired by index.
// It reads the relative's lifeFlags, so a retired object must stay in memory until those linked to
// it have been through here.
void cIdWorkBase::DropRetiredLinks()
{
    cIdWorkBase** links[] = {&parent, &firstChild, &nextSibling, &prevSibling};
    IdNodeRecord** nodeLinks[] = {nullptr, nullptr, nullptr, nullptr};
    if (node != nullptr) {
        nodeLinks[0] = &node->parent;
        nodeLinks[1] = &node->firstChild;
        nodeLinks[2] = &node->next;
        nodeLinks[3] = &node->prev;
    }
    for (int i = 0; i < 4; ++i) {
        if (*links[i] == nullptr || ((*links[i])->lifeFlags & kRetired) == 0)
            continue;
        *links[i] = nullptr;
        if (nodeLinks[i] != nullptr)
            *nodeLinks[i] = nullptr;
    }
}

// Picks the quad's offsets from the nine-way tables; an index of 9 or more keeps the previous
// ones. AdvanceFrame and BuildCorners read the result, so a changed index shows there only after
// this call.
void cIdWorkBase::UpdateAnchorOffsets()
{
    const std::uint32_t origin = LE32(views[kPosition] + IdPositionBlock::kAnchor);
    const std::uint32_t alignment = LE32(views[kRotationX] + IdRotationBlock::kAlignment);
    if (origin < 9) {
        originOffset[0] = kOrigin[origin][0];
        originOffset[1] = kOrigin[origin][1];
    }
    if (alignment < 9) {
        alignmentOffset[0] = kAlignment[alignment][0];
        alignmentOffset[1] = kAlignment[alignment][1];
    }
}

// Expects this frame's position, scale and colour, and the parent's world matrix, to be ready when
// it is called.
void cIdWorkBase::AdvanceFrame()
{
    // The offsets are in quad units and so are multiplied by the scale: 0.5 with a width of 200
    // moves anchorPoint 100 from the position. screenPosition takes no such shift.
    const float ax = alignmentOffset[0] + originOffset[0], ay = alignmentOffset[1] + originOffset[1];
    anchorPoint = D3DXVECTOR4(position.x + ax * scale.x, position.y + ay * scale.y, position.z, position.w);
    screenPosition = position;
    if (parent != nullptr) {
        const D3DXMATRIX& m = parent->worldMatrix;
        // The direction's transform (w 0) as D3DXVec3TransformNormal sums
        // it, then the parent's translation.
        for (D3DXVECTOR4* p : {&anchorPoint, &screenPosition}) {
            const float x = p->x, y = p->y, z = p->z;
            *p = D3DXVECTOR4((x * m._11 + y * m._21 + z * m._31 + 0.0f * m._41) + m._41,
                             (x * m._12 + y * m._22 + z * m._32 + 0.0f * m._42) + m._42,
                             (x * m._13 + y * m._23 + z * m._33 + 0.0f * m._43) + m._43, p->w);
        }
    }
    // Restores the depth PlaceRoot took off: a root at depth 10, with no layout offset, is placed
    // at -4990 and comes back to 10 here.
    anchorPoint.z += kRootDepth;
    screenPosition.z += kRootDepth;
    centredAnchor = D3DXVECTOR4(IdToCentredX(anchorPoint.x), IdToCentredY(anchorPoint.y), anchorPoint.z, anchorPoint.w);
    centredPosition =
        D3DXVECTOR4(IdToCentredX(screenPosition.x), IdToCentredY(screenPosition.y), screenPosition.z, screenPosition.w);
    // Base angles are stored in degrees and are taken from the own node even while another is
    // shown.
    const std::uint8_t* e = OwnBlock(Idd::kBlockE);
    for (int axis = 0; axis < 3; ++axis)
        baseRotation[axis] = IdReadFloat(e + IdRotationBlock::kBase + 4 * axis) * kIdDegreesToRadians;

    // Copied before the clocks move and kUpdated is raised, so these hold the state in which the
    // object entered this step.
    prevBehaviourFlags = behaviourFlags;
    prevPlayState = playState;
    hiddenNode = IsInvisibleNode(OwnBlock(Idd::kBlockA)) ? 1 : 0;
    if (playState.Has(IdPlayState::kPlaying) && !playState.Has(IdPlayState::kFrozen))
        AdvanceClocks();
    // Halves the colour in place but not its alpha: 0.8 becomes 0.4. The colour must be set afresh
    // before each call, or it would be halved again.
    if (drawPass == 1) {
        colour.x *= 0.5f;
        colour.y *= 0.5f;
        colour.z *= 0.5f;
    }
    drawKind = ChooseDrawKind();
    playState.Raise(IdPlayState::kUpdated);
}

void cIdWorkBase::ClearDrawState()
{
    batchCount = 0;
    batchState = 0;
    batchNext = nullptr;
    batchTail = nullptr;
    playState.Lower(IdPlayState::kDrawn | IdPlayState::kBatched);
}

void cIdWorkBase::BeginTiming()
{
    timing.start = GetElapsedMs();
}

void cIdWorkBase::EndTimingA()
{
    // Needs BeginTiming first. A reading earlier than the start counts as 0, and the largest value
    // only ever grows here.
    timing.durationA = std::max(0.0f, GetElapsedMs() - timing.start);
    timing.largestA = std::max(timing.largestA, timing.durationA);
}

void cIdWorkBase::EndTimingB()
{
    EndTimingBAt(GetElapsedMs());
}

void cIdWorkBase::EndTimingBAt(float nowMs)
{
    timing.durationB = std::max(0.0f, nowMs - timing.start);
    timing.largestB = std::max(timing.largestB, timing.durationB);
}

// Only an object without a parent is placed, as children follow their parent's matrix. It adds to
// position in place, so it must run once per newly computed position.
void cIdWorkBase::PlaceRoot()
{
    if (parent != nullptr)
        return;
    const D3DXVECTOR4& o = gLayoutOffset;
    position = D3DXVECTOR4(position.x + o.x + kIdScreenCentreX, position.y + o.y + kIdScreenCentreY,
                           position.z + o.z - kRootDepth, position.w + o.w);
}

void cIdWorkBase::BuildCorners()
{
    // The old corners must be saved before the loop below overwrites them.
    std::copy(corners, corners + 4, prevCorners);
    const float ax = alignmentOffset[0], ay = alignmentOffset[1];
    // A unit quad about the pivot, shifted by the alignment: with ax 0.5, x runs from 0 to 1 and
    // the pivot lies on the left edge. Local z is 0, so the matrix's third row drops out below.
    const float local[4][2] = {{ax - 0.5f, ay + 0.5f}, {ax + 0.5f, ay + 0.5f}, {ax - 0.5f, ay - 0.5f}, {ax + 0.5f, ay - 0.5f}};
    const D3DXMATRIX& m = localMatrix;
    for (int i = 0; i < 4; ++i) {
        const float x = local[i][0], y = local[i][1];
        corners[i] = D3DXVECTOR4(x * m._11 + y * m._21 + m._41, x * m._12 + y * m._22 + m._42,
                                 x * m._13 + y * m._23 + m._43, 1.0f);
    }
}

// Counts as tiled if either repeat differs from 1 or either scroll word is non-zero. The exact
// comparison works because 1 is held exactly as a float.
int cIdWorkBase::IsShownNodeTiled() const
{
    const std::uint8_t* g = ShownBlock(Idd::kBlockG);
    return ByteLoad::LEF32(g + IdTilingBlock::kRepeat) != 1.0f || ByteLoad::LEF32(g + IdTilingBlock::kRepeat + 4) != 1.0f ||
                   LE32(g + IdTilingBlock::kScroll) != 0 || LE32(g + IdTilingBlock::kScroll + 4) != 0
               ? 1
               : 0;
}

int cIdWorkBase::HasShownNodeSegments() const
{
    // A count of 0 or 1 means the quad is not divided.
    return LE32(ShownBlock(Idd::kBlockG) + IdTilingBlock::kSegments) > 1 ? 1 : 0;
}

// The order sets the priority: tiling beats segments, and an outline is used only when neither
// applies.
std::uint32_t cIdWorkBase::ChooseDrawKind() const
{
    if (IsShownNodeTiled() != 0)
        return kDrawTiled;
    if (HasShownNodeSegments() != 0)
        return kDrawSegments;
    return outlineMode != 0 ? kDrawOutlined : kDrawQuad;
}
