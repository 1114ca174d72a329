// The object's frame: the visibility and texture step that opens it, the
// update of colour, position, rotation, scale, matrices and corners, and
// the reduced-HUD draw filter.

#include "ui/layout/cIdWorkBase.h"

#include "file/archive/ByteLoad.h"
#include "hw/app/AppGlobalFlags.h"
#include "hw/math/HwMatrix.h"
#include "platform/math/D3DXMathInline.h"
#include "ui/layout/IdNodeRecord.h"
#include "ui/layout/IdValues.h"
#include "ui/layout/IdWorkManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using ByteLoad::LE32;

namespace {

// Objects fainter than this are not drawn.
constexpr float kInvisibleAlpha = 0.0035f;
constexpr int kLayoutRotationOrder = EULER_ZYX;
// Bits of the scale block's flag word, read in UpdateScale. This one multiplies in the parent's x
// scale product only, the next one its y; z is not taken from the parent at all.
constexpr std::uint32_t kScaleUniformParent = 0x200000u;
constexpr std::uint32_t kScaleParentY = 0x400000u;

bool KeysOn(std::uint32_t flags)
{
    return (flags & Idd::kTrackKeysOn) != 0;
}

D3DXVECTOR4 ReadVec4(const std::uint8_t* p)
{
    return D3DXVECTOR4(IdReadFloat(p), IdReadFloat(p + 4), IdReadFloat(p + 8), IdReadFloat(p + 12));
}

bool InvisibleNode(const IdNodeRecord* r)
{
    return r != nullptr &&
           (LE32(r->Block(Idd::kBlockA) + IdPatternBlock::kTrackFlags) & IdPatternBlock::kTrackInvisible) != 0;
}

// Reduced-HUD rows: the node ids a layout keeps drawing.
constexpr std::uint16_t kCoreHidden[] = {1, 4, 5, 6, 14, 53, 400, 401, 402, 403, 404, 405, 406, 407, 408, 411, 412, 440};
constexpr std::uint16_t kCockpit16Shown[] = {5, 10, 11};

} // namespace

// Returns 0 when there is nothing to run this frame: the object is dead or retired, or its node is
// missing, unused or hidden. A return of 1 does not mean visible: an object hidden by layer or
// mode, or frozen, still returns 1 and tells the difference through its play-state bits.
int cIdWorkBase::UpdateVisibility()
{
    PrepareFrame();
    if ((lifeFlags & kAlive) == 0 || node == nullptr || node->inUse == 0 || (lifeFlags & kRetired) != 0 ||
        (NodeFlags() & Idd::kNodeHidden) != 0) {
        // This exit comes before the texture loads and leaves kModeHidden and kFrozen as the last
        // full pass set them.
        playState.Raise(IdPlayState::kInvisible | IdPlayState::kInactive);
        return 0;
    }
    const bool drawable = IsNodeDrawable();
    // Hidden when the mode mask holds a bit that displayMask lacks. With mode 0110 and displayMask
    // 0010, bit 0100 is left over and the object is hidden; a mode mask of 0 hides nothing. The
    // pause test below works the same way with pauseExemptMask.
    const bool modeHidden = (IdWorkManager::GetModeMask() & ~displayMask) != 0;
    const bool frozen = (IdWorkManager::GetPauseMask() & ~pauseExemptMask) != 0;
    if ((behaviourFlags & kHidden) != 0 || modeHidden || IdWorkManager::IsLayerHidden(static_cast<int>(layer)) != 0)
        playState.Raise(IdPlayState::kHiddenByDisplay | IdPlayState::kInvisible);
    if (!drawable)
        playState.Raise(IdPlayState::kInvisible);
    // These two bits are written both ways on each full pass, so they follow the masks; the hidden
    // and invisible bits above are only raised in this method.
    modeHidden ? playState.Raise(IdPlayState::kModeHidden) : playState.Lower(IdPlayState::kModeHidden);
    frozen ? playState.Raise(IdPlayState::kFrozen) : playState.Lower(IdPlayState::kFrozen);
    // A result of 0 is the one that leads to the load, here and for the mask, whatever the name
    // suggests.
    if (NeedsTexture() == 0)
        LoadTexture();
    if (NeedsMaskTexture() == 0)
        LoadMaskTexture();
    return 1;
}

// 1 lets the object draw. With the reduced HUD off everything passes; with it on,
// kHideInReducedHud is tested first and so beats any id listed in the tables.
int cIdWorkBase::PassesDrawFilter()
{
    if (!ReducedHudFlag())
        return 1;
    if ((extraFlags & kHideInReducedHud) != 0)
        return 0;
    const auto in = [this](const auto& ids) { return std::find(std::begin(ids), std::end(ids), nodeId) != std::end(ids); };
    switch (layoutKind) {
    // Layout 0 is listed by what it drops: id 5 returns 0 and id 7 returns 1. File 16 of layout 3
    // below is listed by what it keeps, so there id 5 returns 1 and id 7 returns 0.
    case 0: return in(kCoreHidden) ? 0 : 1;
    case 1:
    case 2:
    case 5:
    case 10: return 0;
    case 3:
        switch (fileNumber) {
        case 0: return nodeId == 0 ? 1 : 0;
        case 16: return in(kCockpit16Shown) ? 1 : 0;
        case 32:
        case 512: return 1;
        default: return 0;
        }
    default: return 1;
    }
}

// Needs the final scale, so it runs after UpdateScale. With x offsets adding up to 10 and a
// scale.x of 2, position.x drops by 20. As UpdateScale negates y, a positive stored scale makes a
// positive y offset raise position.y instead.
void cIdWorkBase::ApplyAnchor()
{
    UpdateAnchorOffsets();
    // Whole-vector stores here and in the updates: a read of two or four
    // lanes cannot be served from separate one-lane stores still in flight.
    position = D3DXVECTOR4(position.x - (alignmentOffset[0] + originOffset[0]) * scale.x,
                           position.y - (alignmentOffset[1] + originOffset[1]) * scale.y, position.z, position.w);
}

// The order matters: UpdatePosition sets the pathAngle that UpdateRotation adds to z and the
// position.z that UpdateScale uses for depth, ApplyAnchor needs the finished scale, and
// BuildMatrix needs all of them. Parent values are read as they stand, so a parent has to be
// updated before its children for them to follow it in the same frame.
void cIdWorkBase::Update()
{
    StepFades();
    UpdateCellA();
    UpdateCellB();
    UpdateScroll();
    UpdateColor();
    UpdatePosition();
    UpdateRotation();
    UpdateScale();
    ApplyAnchor();
    PlaceRoot();
    BuildMatrix();
    UpdateEmitter();
    BuildCorners();
}

void cIdWorkBase::UpdateColor()
{
    const std::uint8_t* f = views[kAlpha];
    const std::uint32_t alphaFlags = LE32(f + IdColorBlock::kAlphaFlags);
    if (KeysOn(alphaFlags) && f[IdColorBlock::kAlphaKeyCount] != 0) {
        EvalAlphaTrack();
    } else {
        // The unkeyed alpha comes from the object's own copy of the block when kOwnBaseAlpha is
        // set, else from the current view; the same choice recurs for colour, position, rotation
        // and scale.
        const std::uint8_t* base = (behaviourFlags & kOwnBaseAlpha) != 0 ? OwnBlock(Idd::kBlockF) : f;
        // Alpha stays within 0..1023 as the keyed value does.
        alphaByte = std::clamp(IdReadFloat(base + IdColorBlock::kBase + 12), 0.0f, kIdAlphaLimit);
        playState.Clear(IdPlayState::kAlpha);
    }
    StepJitterRow(kJitterAlpha);
    // With ownAlpha at 0 the object counts as fully opaque, and both the block's alpha and the
    // jitter are ignored.
    alphaValue = ownAlpha == 0 ? 255.0f : alphaByte + alphaJitter;
    alphaBeforeParent = alphaValue;
    if (parent != nullptr && (behaviourFlags & kOwnAlpha) == 0)
        alphaValue = parent->alphaValue * kIdByteToUnit * alphaValue;
    // The finite test has to sit inside the clamp: a NaN compares false with both limits, so
    // std::clamp would hand it through to the children.
    alphaValue = std::clamp(IdFiniteOr0(alphaValue), 0.0f, kIdAlphaLimit);
    // The two fades go into colour.w only. Children multiply by alphaValue, so they do not inherit
    // a parent's fades through it.
    colour.w = alphaValue * kIdByteToUnit * fadeAlpha * secondFade;
    if (colour.w < kInvisibleAlpha)
        playState.Raise(IdPlayState::kInvisible);

    const std::uint8_t* c = views[kColour];
    if (KeysOn(LE32(c + IdColorBlock::kColourFlags))) {
        EvalColorTrack();
    } else {
        const std::uint8_t* base = (behaviourFlags & kOwnBaseColour) != 0 ? OwnBlock(Idd::kBlockF) : c;
        for (int i = 0; i < 3; ++i)
            colourBytes[i] = IdReadFloat(base + IdColorBlock::kBase + 4 * static_cast<std::size_t>(i));
        playState.Clear(IdPlayState::kColour);
    }
    const bool inherit = parent != nullptr && (behaviourFlags & kOwnColour) == 0;
    for (int i = 0; i < 3; ++i) {
        // The factors build up down the tree: 0.5 here under a parent factor of 0.5 gives 0.25,
        // and that is what this object's own children multiply by.
        colourFactors[i] = colourBytes[i] * kIdByteToUnit;
        if (inherit)
            colourFactors[i] *= parent->colourFactors[i];
    }
    colour.x = colourFactors[0];
    colour.y = colourFactors[1];
    colour.z = colourFactors[2];
}

void cIdWorkBase::UpdatePosition()
{
    const std::uint8_t* c = views[kPosition];
    const std::uint8_t* baseBlock = (behaviourFlags & kOwnBasePosition) != 0 ? OwnBlock(Idd::kBlockC) : c;
    D3DXVECTOR4 base = ReadVec4(baseBlock + IdPositionBlock::kBase);
    // Added before y is negated, so the offset uses the stored direction of y: a base y of 30 with
    // an offset of 5 ends as -35.
    if (positionOffset != nullptr)
        base = base + D3DXVECTOR4(positionOffset[0], positionOffset[1], positionOffset[2], positionOffset[3]);
    base.y = -base.y;
    UpdatePositionJitter();
    const std::uint32_t flags = LE32(c + IdPositionBlock::kFlags);
    if (KeysOn(flags) && LE32(c + IdPositionBlock::kKeyCount) != 0 && LE32(c + IdPositionBlock::kPointCount) != 0) {
        EvalPositionTrack();
    } else {
        // No track means no movement along a path; the angle is cleared too, or UpdateRotation
        // would go on adding the last one to z.
        pathValue = D3DXVECTOR4(0, 0, 0, 1);
        pathAngle = 0.0f;
        playState.Clear(IdPlayState::kPosition);
    }
    // The parent's world matrix carries no scale, so a child's distance from its parent is scaled
    // here. Only the base is: a base x of 100 under a parent product of 0.5 gives 50, and a path x
    // of 20 is then added whole, making 70.
    if (parent != nullptr && (behaviourFlags & kPositionUnscaled) == 0) {
        const D3DXVECTOR4& p = parent->scaleProduct;
        base = D3DXVECTOR4(base.x * p.x, base.y * p.y, base.z * p.z, base.w * p.w);
    }
    position = D3DXVECTOR4(base.x + pathValue.x + positionJitter[0], base.y + pathValue.y + positionJitter[1],
                           base.z + pathValue.z, base.w + pathValue.w);
}

// Builds each axis in radians as base, plus path angle for z, plus the keyed offset in degrees,
// less the parent's angle if asked for. rotationSums is kept apart from rotation because children
// read it for that last step.
void cIdWorkBase::UpdateRotation()
{
    static constexpr std::uint32_t kOwnBits[3] = {kOwnBaseRotationX, kOwnBaseRotationY, kOwnBaseRotationZ};
    static constexpr std::uint32_t kSubtractBits[3] = {kSubtractRotationX, kSubtractRotationY, kSubtractRotationZ};
    for (int axis = 0; axis < 3; ++axis) {
        const std::size_t a = static_cast<std::size_t>(axis);
        const std::uint8_t* view = views[kRotationX + axis];
        const std::uint8_t* base = (behaviourFlags & kOwnBits[axis]) != 0 ? OwnBlock(Idd::kBlockE) : view;
        rotationSums[axis] = IdReadFloat(base + IdRotationBlock::kBase + 4 * a) * kIdDegreesToRadians;
        if (axis == 2)
            rotationSums[axis] += pathAngle;
        if (KeysOn(LE32(view + IdRotationBlock::kFlags + 4 * a)) && view[IdRotationBlock::kKeyCounts + 4 * a] != 0) {
            EvalRotationTrack(axis);
            // A key past a whole turn is left out for the frame.
            if (std::fabs(rotationOffsets[axis]) <= kIdRotationLimit)
                rotationSums[axis] += rotationOffsets[axis] * kIdDegreesToRadians;
        } else {
            rotationOffsets[axis] = 0.0f;
            // The play-state entries of the three axes lie three apart, hence the step.
            playState.Clear(IdPlayState::kRotationX + 3 * axis);
        }
        // The parent's world matrix already turns this object, so taking the parent's angle off
        // here counters that turn on the chosen axis.
        if (parent != nullptr && (behaviourFlags & kSubtractBits[axis]) != 0)
            rotationSums[axis] -= parent->rotationSums[axis];
    }
    if (parent != nullptr && (behaviourFlags & kSubtractPathAngle) != 0)
        rotationSums[2] -= parent->pathAngle;
    rotation = D3DXVECTOR4(rotationSums[0], rotationSums[1], rotationSums[2], 1.0f);
}

// Splits the scale in two: scale is the object's own size, while scaleProduct gathers animation,
// jitter, extra scale and depth and is the part children read. The last line multiplies the two
// for drawing.
void cIdWorkBase::UpdateScale()
{
    StepJitterRow(kJitterScaleX);
    StepJitterRow(kJitterScaleY);
    const std::uint8_t* d = views[kScale];
    const bool ownBase = (behaviourFlags & kOwnBaseScale) != 0;
    const D3DXVECTOR4 base = ReadVec4((ownBase ? OwnBlock(Idd::kBlockD) : d) + IdScaleBlock::kBase);
    const D3DXVECTOR4 flipped(base.x, -base.y, base.z, base.w);
    const std::uint32_t flags = LE32(d + IdScaleBlock::kFlags);
    if (KeysOn(flags) && d[IdScaleBlock::kKeyCount] != 0) {
        EvalScaleTrack();
        scale = flipped;
    } else {
        scaleClock = 0.0f;
        playState.Clear(IdPlayState::kScale);
        const IdNodeRecord* supplier = (behaviourFlags & kShownScale) != 0 && shownNode != nullptr ? shownNode : node;
        // Decides where the base scale goes. For a base x of 2, an ordinary node keeps it in scale
        // and its product starts from 1, so children do not see it; an invisible node starts its
        // product from 2, which children then take up.
        if (!ownBase && InvisibleNode(supplier)) {
            // A grouping node passes its scale on to its children only.
            scale = D3DXVECTOR4(1, 1, 1, 1);
            animatedScale = base;
        } else {
            animatedScale = D3DXVECTOR4(1, 1, 1, 1);
            scale = flipped;
        }
    }
    scaleProduct.x = (animatedScale.x + scaleJitter[0]) * extraScale.x;
    scaleProduct.y = (animatedScale.y + scaleJitter[1]) * extraScale.y;
    scaleProduct.z = animatedScale.z * extraScale.z;
    const IdNodeRecord* shown = shownNode != nullptr ? shownNode : node;
    if (shown != nullptr && (LE32(shown->Header() + Idd::kNodeFlagsAt) & Idd::kNodeDepth) != 0) {
        // A depth node grows or shrinks with its own z: a depth scale of 0.001 at z 200 gives a
        // factor of 1.2.
        const float k = 1.0f + IdReadFloat(views[kPosition] + IdPositionBlock::kDepthScale) * position.z;
        scaleProduct.x *= k;
        scaleProduct.y *= k;
        scaleProduct.z *= k;
    }
    if (parent != nullptr && (behaviourFlags & kNoParentScale) == 0) {
        if ((flags & kScaleUniformParent) != 0)
            scaleProduct.x *= parent->scaleProduct.x;
        if ((flags & kScaleParentY) != 0)
            scaleProduct.y *= parent->scaleProduct.y;
    }
    // Done before the product is used, since it feeds both this object's matrix and the positions
    // and scales of its children.
    for (float* v : {&scaleProduct.x, &scaleProduct.y, &scaleProduct.z})
        *v = IdClampValue(IdFiniteOr0(*v));
    scale = D3DXVECTOR4(scale.x * scaleProduct.x, scale.y * scaleProduct.y, scale.z * scaleProduct.z, scale.w);
}

// Row vectors: a corner is scaled, turned (z, then y, then x), moved, then
// carried by the parent's world matrix.
void cIdWorkBase::BuildMatrix()
{
    D3DXMatrixTranslation(&worldMatrix, position.x, position.y, position.z);
    if (parent != nullptr)
        worldMatrix = MatrixMultiplyInline(worldMatrix, parent->worldMatrix);
    if (rotation.x != 0.0f || rotation.y != 0.0f || rotation.z != 0.0f) {
        // Unchanged angles keep last frame's matrix.
        const float angles[3] = {rotation.x, rotation.y, rotation.z};
        // Compared bit for bit, so 0.0 against -0.0 merely costs a rebuild. When all angles are
        // zero this block is skipped and the stored key and matrix stay paired for later.
        if (std::memcmp(angles, rotationKey, sizeof angles) != 0) {
            MatrixRotationEuler(&rotationMatrix, D3DXVECTOR3(angles[0], angles[1], angles[2]), kLayoutRotationOrder);
            std::memcpy(rotationKey, angles, sizeof angles);
        }
        worldMatrix = MatrixMultiplyInline(rotationMatrix, worldMatrix);
    }
    if (scale.x != 1.0f || scale.y != 1.0f || scale.z != 1.0f) {
        D3DXMATRIX s;
        D3DXMatrixScaling(&s, scale.x, scale.y, scale.z);
        // Scale goes into localMatrix alone. Left in worldMatrix, it would reach the children a
        // second time, on top of scaleProduct.
        localMatrix = MatrixMultiplyInline(s, worldMatrix);
    } else {
        localMatrix = worldMatrix;
    }
}
