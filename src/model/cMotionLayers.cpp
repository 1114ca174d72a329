// The layered paths of the motion player: the main motion and its layers
// walked side by side, blended per channel group, mirrored and crossfaded.

#include "model/MotPose.h"
#include "model/MotQuery.h"
#include "model/cModel.h"
#include "model/cMotion.h"

#include <algorithm>
#include <climits>
#include <cmath>

using namespace MotPose;

namespace {

bool Finite(const D3DXVECTOR3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Finite, and no part a negative zero (which adding a positive zero would turn).
bool KeptBySlerpAtZero(const D3DXQUATERNION& q)
{
    for (const float f : {q.x, q.y, q.z, q.w})
        if (!std::isfinite(f) || (f == 0.0f && std::signbit(f)))
            return false;
    return true;
}

} // namespace

// Slot 0 is the main motion and slot k + 1 is layer k, so the array needs room for layerCount + 1
// entries. The main motion gets what the layers leave of 1: layers at 0.25 and 0.35 leave it 0.4.
int cMotion::BuildEntries(MotEvalEntry* entries) const
{
    const int layers = layers_ != nullptr ? layerCount : 0;
    float sum = 0.0f;
    for (int k = 0; k < layers; ++k) {
        const Layer& layer = layers_[k];
        sum += layer.weight;
        // Layer cursor arrays are taken to be as long as the main motion's, hence the shared
        // count. A layer without cursors passes a count of 0, and the look-ahead and segment memos
        // stay with the main motion.
        entries[k + 1] = {layer.motion, MotGetCurves(layer.motion), layer.weight,
                          {layer.cursors, layer.cursors != nullptr ? keyCursorCount : 0, nullptr, nullptr}};
    }
    entries[0] = {motion_, MotGetCurves(motion_), 1.0f - sum, Cursors()};
    return layers + 1;
}

// The main motion decides whether the channel moves: without its curve nothing is evaluated, out
// stays as it was and the answer is 0, even if a layer has the curve.
int cMotion::BlendVec3Layers(D3DXVECTOR4* out, MotEvalEntry* entries, int count, int bone, int channel) const
{
    auto eval = [&](MotEvalEntry& e) {
        D3DXVECTOR3 v;
        MotEvalVec3(&v.x, &v.y, &v.z, e.motion, &e.record, &e.cursors, frame_, floorFrame, ceilFrame,
                    isFractional);
        return v;
    };
    MotEvalEntry& main = entries[0];
    if (!MotIsCurve(main.motion, main.record, bone, channel))
        return 0;
    const D3DXVECTOR3 v0 = eval(main);
    D3DXVECTOR4 sum(v0.x * main.weight, v0.y * main.weight, v0.z * main.weight, main.weight);
    bool layered = false;
    for (int k = 1; k < count; ++k) {
        MotEvalEntry& e = entries[k];
        if (!MotIsCurve(e.motion, e.record, bone, channel))
            continue;
        const D3DXVECTOR3 v = eval(e);
        // The sum is not divided by the weights that took part. With the main motion at 0.5 and x
        // = 10, one layer at 0.3 with x = 20 and another at 0.2 without the curve, x is 5 + 6 = 11
        // and w is 0.8.
        sum = sum + D3DXVECTOR4(v.x, v.y, v.z, 1.0f) * e.weight;
        layered = true;
    }
    // With no layer on this channel the main value is used unweighted, since a weight of 0.6 would
    // shrink 10 to 6. Only x, y and z are written then, so the caller's w survives.
    if (layered)
        *out = sum;
    else
        SetXyz(out, v0);
    return 1;
}

int cMotion::BlendVec3Layer(D3DXVECTOR4* out, MotEvalEntry* entries, int bone, int channel) const
{
    return BlendVec3Layers(out, entries, 2, bone, channel);
}

// Blends in quaternions and writes Euler angles back in the node's order. On entry rotation must
// still hold the previous pose when fade is set, as it is the start of the crossfade.
int cMotion::BlendRotation(D3DXVECTOR4* rotation, MotEvalEntry* entries, int count, int bone, int order,
                           float weight, bool fade, bool mirror, bool several) const
{
    MotEvalEntry& main = entries[0];
    if (!MotIsCurve(main.motion, main.record, bone, 3))
        return 0;
    bool layered = false;
    // This scan has to finish before the first pair is evaluated, because mirrorAfter depends on
    // it and decides whether pair() mirrors its angles.
    for (int k = 1; k < count; ++k)
        layered = layered || MotIsCurve(entries[k].motion, entries[k].record, bone, 3) != 0;
    // The multi-layer path without crossfade mirrors the blended angles
    // instead of each entry's.
    const bool mirrorAfter = mirror && several && !fade && layered;
    auto pair = [&](MotEvalEntry& e) {
        return EvalRotationPair(e.motion, &e.record, e.cursors, frame_, floorFrame, ceilFrame, fraction_,
                                mirror && !mirrorAfter);
    };
    auto eulerRule = [&](const RotationPair& p) {
        D3DXVECTOR4 e(0, 0, 0, 1);
        ApplyEulerRule(&e, p, fraction_, order);
        return e;
    };
    const RotationPair p0 = pair(main);
    // A lone motion without crossfade needs no quaternion: the Euler rule writes straight into
    // rotation.
    if (!layered && !fade) {
        ApplyEulerRule(rotation, p0, fraction_, order);
        if (!several)
            rotation->w = 1.0f;
        return 1;
    }
    D3DXQUATERNION q = several ? PairQuaternion(p0, fraction_, order) : Quat(Xyz(eulerRule(p0)), order);
    for (int k = 1; k < count; ++k) {
        MotEvalEntry& e = entries[k];
        if (!MotIsCurve(e.motion, e.record, bone, 3))
            continue;
        const RotationPair pk = pair(e);
        // A layer at weight 0 leaves q to the bit (q + 0 * qk) when qk is finite and no part of q is a
        // negative zero: no quaternion to build.
        if (e.weight == 0.0f && KeptBySlerpAtZero(q) && Finite(pk.a) && Finite(pk.b))
            continue;
        const D3DXQUATERNION qk = PairQuaternion(pk, fraction_, order);
        // The slerps are chained, so the layer order matters and the main entry's own weight is
        // not read. Two layers at 0.5 each leave the main motion a share of 0.25, the first layer
        // 0.25 and the second 0.5.
        D3DXQuaternionSlerp(&q, &q, &qk, e.weight);
    }
    if (fade) {
        // The old pose must be read here, before the conversion below overwrites rotation. A
        // weight of 1 ends on the new pose.
        const D3DXQUATERNION old = Quat(Xyz(*rotation), order);
        D3DXQuaternionSlerp(&q, &old, &q, weight);
    }
    QuaternionToEulerW1(rotation, q, order);
    if (mirrorAfter) {
        rotation->y = -rotation->y;
        rotation->z = -rotation->z;
    }
    return 1;
}

int cMotion::BlendRotationLayers(D3DXVECTOR4* rotation, MotEvalEntry* entries, int count, int bone, int order,
                                 int mirror) const
{
    return BlendRotation(rotation, entries, count, bone, order, 1.0f, false, mirror != 0, true);
}

int cMotion::BlendRotationLayersFade(D3DXVECTOR4* rotation, MotEvalEntry* entries, int count, int bone, int order,
                                     float weight, int mirror) const
{
    return BlendRotation(rotation, entries, count, bone, order, weight, true, mirror != 0, true);
}

// Root step of the layered paths: inputs the entries at the head of their
// walks; state the layer root records (per-layer previous values); outputs
// the root deltas. Without play flag 0x8 the main motion's root alone.
void cMotion::EvalRootLayers(MotEvalEntry* entries, int count, int mirror)
{
    if ((playFlags_ & kPlayLayerRoots) == 0 || layerRoots == nullptr) {
        EvalRoot(&entries[0].record, mirror);
        UpdateRootDelta();
        return;
    }
    D3DXVECTOR3 mainDelta(0, 0, 0);
    for (int k = 0; k < count; ++k) {
        MotEvalEntry& e = entries[k];
        LayerRoot& r = layerRoots[k];
        const RootValues v = EvalRootValues(e.motion, e.cursors, &e.record, mirror);
        // Both deltas need the previous values of this record, so posPrev and rotPrev are replaced
        // only at the end of the loop body.
        const D3DXVECTOR3 delta = RootWorldDelta(v.pos, r.posPrev, r.rotPrev);
        SetXyz(&r.posDelta, delta);
        SetXyz(&r.rotDelta, Xyz(v.rot) - Xyz(r.rotPrev));
        if (k == 0) {
            mainDelta = delta;
            SetXyz(&rootPosDelta, delta);
            SetXyz(&rootRotDelta, Xyz(r.rotDelta));
        } else {
            // Each layer adds only its difference from the main displacement. A main step of 2 and
            // a layer step of 4 at weight 0.5 give 2 + (4 - 2) * 0.5 = 3.
            SetXyz(&rootPosDelta, Xyz(rootPosDelta) + (delta - mainDelta) * e.weight);
            SetXyz(&rootRotDelta, Xyz(rootRotDelta) + Xyz(r.rotDelta) * e.weight);
        }
        SetXyz(&r.posPrev, Xyz(v.pos));
        SetXyz(&r.rotPrev, Xyz(v.rot));
    }
    rootScaleDelta = rootScale - rootScalePrev;
    rootPosPrev = rootPos;
    rootRotPrev = rootRot;
    rootScalePrev = rootScale;
}

// Layered update: inputs the main motion, the layers and their weights at
// the player's frame; state the key cursors of every entry and the layer
// root records; outputs the nodes' channels, the root deltas and the camera.
void cMotion::EvalLayered(bool several, bool mirror, bool fade)
{
    if (model_ == nullptr || (mirror && mirrorTable == nullptr))
        return;
    // The single-layer path reads layers_[0], so without a layer the general path takes over,
    // where BuildEntries yields the main motion alone at weight 1.
    if (!several && (layers_ == nullptr || layerCount < 1))
        several = true;
    MotEvalEntry entries[kMaxLayers + 1];
    int count = 2;
    if (several) {
        count = BuildEntries(entries);
    } else {
        const Layer& layer = layers_[0];
        entries[0] = {motion_, MotGetCurves(motion_), 1.0f - layer.weight, Cursors()};
        entries[1] = {layer.motion, MotGetCurves(layer.motion), layer.weight,
                      {layer.cursors, layer.cursors != nullptr ? keyCursorCount : 0, nullptr, nullptr}};
    }
    entryCount_ = static_cast<std::uint8_t>(count);
    EvalRootLayers(entries, count, mirror ? 1 : 0);
    // Share of the new pose in this frame's crossfade: 3 blend frames left give 0.25, and 0 left
    // give 1, which takes the new pose whole.
    const float j = fade ? 1.0f / (blendFrames_ + 1.0f) : 1.0f;
    const bool keep = (holdFlags & 1) != 0;
    // The lowest bone of the records the walks stand on (none: above every
    // bone).
    auto lowestRecordBone = [&] {
        int lowest = INT_MAX;
        for (int k = 0; k < count; ++k)
            if (const std::uint8_t* r = entries[k].motion.Record(entries[k].record))
                lowest = std::min(lowest, MotCurveBone(r));
        return lowest;
    };
    int nextBone = lowestRecordBone();
    int index = 0;
    for (cModelNode* node = model_->Root().next; node != nullptr; node = node->next, ++index) {
        // Curves are looked up by the bone of node, while flags, mask, rotation order and channels
        // are those of target. The two can differ when mirroring.
        cModelNode* target = ReceivingNode(node, index, mirror);
        if ((target->flags & kNodeNoMotion) != 0 || OutsideMask(target))
            continue;
        const int bone = node->boneId;
        // A bone below every walk's next record has no curves: no seek moves
        // and the node only loses its animated mark.
        if (bone < nextBone) {
            if ((target->flags & kNodeWantsAnimated) != 0 && !keep)
                target->flags &= ~kNodeAnimated;
            continue;
        }
        const float weight = fade && (target->flags & kNodeFadeAtOnce) == 0 ? j : 1.0f;
        for (int k = 0; k < count; ++k)
            MotSeekCurve(entries[k].motion, &entries[k].record, bone, 0);
        UpdateChannelFlag(target, entries[0].record, bone);
        auto take = [&](D3DXVECTOR4* channel, int first, bool negateX) {
            // Starting from the current channel keeps its w when BlendVec3Layers writes only x, y
            // and z.
            D3DXVECTOR4 v = *channel;
            if (!BlendVec3Layers(&v, entries, count, bone, first))
                return;
            if (negateX)
                v.x = -v.x;
            if (fade)
                BlendXyz(channel, Xyz(v), weight);
            else
                *channel = v;
        };
        take(&target->translation, 0, mirror);
        // If the main motion has no translation here, BlendVec3Layers returned before touching the
        // layers, and their records may still stand on their translation. This moves every walk on
        // to the rotation group.
        if (several && fade)
            for (int k = 0; k < count; ++k)
                MotSeekCurve(entries[k].motion, &entries[k].record, bone, 3);
        BlendRotation(&target->rotation, entries, count, bone, target->order, weight, fade, mirror, several);
        take(&target->scale, 7, false);
        // The evaluations above move the records, so the skip limit must be taken afresh before
        // the next node.
        nextBone = lowestRecordBone();
    }
    // Camera tracks come from the main motion alone, starting at the record where its walk over
    // the bones stopped.
    UpdateCameraTracks(motion_, entries[0].record, mirror ? 1 : 0);
}

// Shifts the stored previous roots back by the root's place at frame last, so that a wrap causes
// no jump. With a previous x of 98 and 100 at last, it becomes -2; a next x of 1 then gives a step
// of 3, the 2 left before the end plus 1 after it.
void cMotion::RebaseLayerRoots(float last)
{
    if (layerRoots == nullptr || layers_ == nullptr || (playFlags_ & kPlayLayered) == 0)
        return;
    // Record 0 belongs to the main motion and record k to layer k - 1, the same numbering as the
    // entries, so the loop includes layerCount itself.
    for (int k = 0; k <= layerCount; ++k) {
        const MotFile& m = k == 0 ? motion_ : layers_[k - 1].motion;
        LayerRoot& r = layerRoots[k];
        D3DXVECTOR3 p, a;
        SetXyz(&r.posPrev, MotFindBonePosition(&p, m, last, MotLayout::kRootBone) ? Xyz(r.posPrev) - p
                                                                                 : D3DXVECTOR3(0, 0, 0));
        SetXyz(&r.rotPrev, MotFindBoneRotation(&a, m, last, MotLayout::kRootBone) ? Xyz(r.rotPrev) - a
                                                                                  : D3DXVECTOR3(0, 0, 0));
        SetXyz(&r.scale, D3DXVECTOR3(1, 1, 1));
    }
}
