/*
 * Plays a motion on a model: it samples the curves at the current frame, writes the bone nodes and
 * measures how far the root moved. Play sets the motion and clears what the last one left; each
 * Update then splits the frame, evaluates the pose or the layers, and only afterwards advances the
 * frame. In EvalPose one record index runs forward through root, bones and camera tracks, so the
 * evaluation order must follow the record order. Root values are kept with their previous ones,
 * and the difference waits for the owner to call ApplyRootMotion.
 */
#include "model/cMotion.h"

#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/memory/HwHeap.h"
#include "model/MotPose.h"
#include "model/MotQuery.h"
#include "model/cModel.h"
#include "model/cMotionCameraSink.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>

namespace {

using namespace MotPose;

// Three channels each for translation, rotation and scale. Their numbers start at 0, 3 and 7, so
// the channel number is not an index into a bone's nine cursors.
constexpr int kChannelsPerBone = 9;
constexpr int kRootOrder = EULER_ZYX;
// Root channels taken at Play, in record order.
constexpr int kRootStartChannels[9] = {0, 1, 2, 3, 4, 5, 7, 8, 9};

// Several workers may run camera tracks in the same frame.
std::mutex gCameraLock;

const cMotion::LayerRoot kInitialLayerRoot = {
    {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {1, 1, 1, 1}};

} // namespace

cMotion::cMotion()
{
    ClearBinding();
}

cMotion::~cMotion()
{
    Release();
}

// Drops the pointers without freeing them, so it suits only an object that owns no cursor block,
// as in the constructor.
void cMotion::ClearBinding()
{
    motion_ = MotFile();
    keyCursors = nullptr;
    keyCursorCount = 0;
    peekMemos = nullptr;
    segmentMemos = nullptr;
    cursorHeap = nullptr;
}

// The heap may be null: the model is still set, but the cursors stay null, as they do when the
// allocation fails.
void cMotion::Bind(cModel* model, Hw::cHeap* heap)
{
    model_ = model;
    mirrorTable = model != nullptr ? model->GetMirrorPartnerTable() : nullptr;
    if (heap == nullptr || keyCursors != nullptr || model == nullptr)
        return;
    // Nine entries per bone and one further set of nine: a model with 50 bones gets 459.
    const int count = kChannelsPerBone * model->GetBoneCount() + kChannelsPerBone;
    // The cursors and both kinds of memo share a single allocation, laid out one after another.
    // Only keyCursors is ever freed, and the sizes here must match the pointer steps below.
    void* block = heap->Alloc((sizeof(MotKeyCursor) + sizeof(MotPeekMemo) + sizeof(MotSegmentMemo)) *
                                  std::size_t(count),
                              kCursorAlignment, Hw::kAllocNormal);
    if (block == nullptr)
        return;
    keyCursors = static_cast<MotKeyCursor*>(block);
    keyCursorCount = count;
    peekMemos = reinterpret_cast<MotPeekMemo*>(keyCursors + count);
    segmentMemos = reinterpret_cast<MotSegmentMemo*>(peekMemos + count);
    cursorHeap = heap;
    // The heap memory is raw, so all three arrays must be cleared before the first evaluation.
    ResetKeyCursors();
}

// Play and ClearChannels call this when the motion changes, so nothing remembered about one
// motion's keys is carried over to the next.
void cMotion::ResetKeyCursors()
{
    if (keyCursors == nullptr)
        return;
    std::memset(keyCursors, 0, sizeof(MotKeyCursor) * std::size_t(keyCursorCount));
    std::memset(peekMemos, 0, sizeof(MotPeekMemo) * std::size_t(keyCursorCount));
    std::memset(segmentMemos, 0, sizeof(MotSegmentMemo) * std::size_t(keyCursorCount));
}

void cMotion::FreeKeyCursors()
{
    Hw::Free(keyCursors);
    keyCursors = nullptr;
    keyCursorCount = 0;
    // The memos lie inside the block just freed, so they are only cleared. The heap pointer is
    // kept, and AllocLayers can still use it.
    peekMemos = nullptr;
    segmentMemos = nullptr;
}

int cMotion::AllocLayers()
{
    // Without a heap from Bind, the layer arrays come from the default heap.
    Hw::cHeap* heap = cursorHeap != nullptr ? cursorHeap : Hw::GetDefaultHeap();
    if (heap == nullptr)
        return 0;
    if (layerRoots == nullptr)
        layerRoots = static_cast<LayerRoot*>(
            heap->Alloc(sizeof(LayerRoot) * kLayerRootCount, kCursorAlignment, Hw::kAllocNormal));
    if (layers_ == nullptr)
        layers_ = static_cast<Layer*>(heap->Alloc(sizeof(Layer) * kMaxLayers, kCursorAlignment, Hw::kAllocNormal));
    if (layerRoots == nullptr || layers_ == nullptr) {
        FreeLayers();
        return 0;
    }
    for (int k = 0; k < kLayerRootCount; ++k)
        new (&layerRoots[k]) LayerRoot(kInitialLayerRoot);
    for (int k = 0; k < kMaxLayers; ++k)
        new (&layers_[k]) Layer{MotFile(), 0.0f, 0, nullptr};
    layerCount = 0;
    return 1;
}

// Needs a successful AllocLayers first and must come after Play, which overwrites the play flags
// and resets the layers. Returns null when the layers are full or the motion is empty.
cMotion::Layer* cMotion::AddLayer(const MotFile& motion, float weight, int mode)
{
    if (layerRoots == nullptr || layers_ == nullptr || layerCount >= kMaxLayers || !motion)
        return nullptr;
    playFlags_ |= kPlayLayered;
    Layer& layer = layers_[layerCount];
    layer.motion = motion;
    layer.weight = weight;
    layer.mode = mode;
    // Each layer walks its own motion, so it needs as many cursors as the main one. Without a Bind
    // heap the layer is still added, with null cursors.
    const std::size_t bytes = sizeof(MotKeyCursor) * std::size_t(keyCursorCount);
    if (layer.cursors == nullptr && cursorHeap != nullptr && bytes != 0)
        layer.cursors = static_cast<MotKeyCursor*>(cursorHeap->Alloc(bytes, kCursorAlignment, Hw::kAllocNormal));
    if (layer.cursors != nullptr)
        std::memset(layer.cursors, 0, bytes);
    ++layerCount;
    return &layer;
}

// Keeps the two arrays for reuse and frees just the cursors each layer owns.
void cMotion::ResetLayers()
{
    layerCount = 0;
    if (layerRoots != nullptr)
        for (int k = 0; k < kLayerRootCount; ++k)
            layerRoots[k] = kInitialLayerRoot;
    if (layers_ != nullptr)
        for (int k = 0; k < kMaxLayers; ++k) {
            Hw::Free(layers_[k].cursors);
            layers_[k].cursors = nullptr;
        }
}

void cMotion::FreeLayers()
{
    // Must come first, because the pointers to the layers' cursors are stored inside the array
    // freed below.
    ResetLayers();
    Hw::Free(layerRoots);
    Hw::Free(layers_);
    layerRoots = nullptr;
    layers_ = nullptr;
}

void cMotion::Release()
{
    FreeKeyCursors();
    FreeLayers();
}

// The nodes keep their present pose. With no motion set, the next Update returns 1 at once.
void cMotion::ClearChannels()
{
    motion_ = MotFile();
    seq.Reset();
    ResetKeyCursors();
}

// Must run after the frame changes and before evaluation, which reads the split fields beside the
// frame itself. Frame 12.25 gives floor 12 and fraction 0.25.
void cMotion::SplitFrame()
{
    const MotFrameSplit s = MotSplitFrame(frame_);
    // A non-finite frame plays as 0, a huge one as +-2^23.
    frame_ = s.t;
    floorFrame = s.f;
    ceilFrame = s.c;
    fraction_ = s.t - static_cast<float>(s.f);
    isFractional = s.i;
}

// Makes the root's value at the start frame its previous value, so starting at frame 40 does not
// report the first 40 frames as movement. At frame 0 the curves are not read: the previous
// position is zero, and the first delta starts from there.
void cMotion::EvalRootStart()
{
    rootPos.x = rootPos.y = rootPos.z = 0.0f;
    rootRot.x = rootRot.y = rootRot.z = 0.0f;
    rootScale = D3DXVECTOR4(1, 1, 1, 1);
    if (frame_ != 0.0f) {
        float* parts[9] = {&rootPos.x, &rootPos.y, &rootPos.z, &rootRot.x,   &rootRot.y,
                           &rootRot.z, &rootScale.x, &rootScale.y, &rootScale.z};
        int record = MotGetCurves(motion_);
        for (int k = 0; k < 9; ++k) {
            // The record index moves only on a match, so a channel listed out of order would be
            // missed and would block those after it.
            if (!MotIsCurve(motion_, record, MotLayout::kRootBone, kRootStartChannels[k]))
                continue;
            *parts[k] = MotEvalSplit(motion_, record, nullptr, frame_, floorFrame, ceilFrame, isFractional);
            ++record;
        }
    }
    rootPosPrev.x = rootPos.x;
    rootPosPrev.y = rootPos.y;
    rootPosPrev.z = rootPos.z;
    rootRotPrev.x = rootRot.x;
    rootRotPrev.y = rootRot.y;
    rootRotPrev.z = rootRot.z;
    rootScalePrev = rootScale;
}

// Starts after the root, which ApplyRootMotion and Update handle. Bit 0 of holdFlags leaves the
// whole pose alone.
void cMotion::ResetBones(std::uint32_t flags)
{
    if ((holdFlags & 1) != 0 || model_ == nullptr)
        return;
    for (cModelNode* node = model_->Root().next; node != nullptr; node = node->next) {
        if ((node->flags & kNodeNoReset) != 0 || OutsideMask(node))
            continue;
        // A crossfade blends from the values now in the nodes, so translation and scale are reset
        // only when there is none.
        if (blendFrames_ == 0.0f) {
            if ((flags & kPlayKeepTranslation) == 0)
                model_->GetRelativeBindPos(&node->translation, node->boneId);
            if ((flags & kPlayKeepScale) == 0)
                node->scale.x = node->scale.y = node->scale.z = 1.0f;
        }
        if ((flags & kPlayResetRotation) != 0)
            node->rotation = D3DXVECTOR4(0, 0, 0, 1);
    }
}

// Play: inputs the motion, crossfade frames, start frame, speed, play flags
// and camera set. Resets the frame, the root motion, the pose (per flags),
// the layers, the sequence, the motion's effects and sounds, and the key
// cursors.
void cMotion::Play(const MotFile& motion, float blend, float start, float speed, std::uint32_t flags, int cameraSet)
{
    blendFrames_ = blend;
    speed_ = speed;
    lastStep = 0.0f;
    motion_ = motion;
    frame_ = prevFrame_ = start;
    playFlags_ = flags;
    // Stored doubled because eye and target bones step by two per set, while lens bones step by
    // one. Set 1 is stored as 2, giving eye and target offsets of 2 and a lens offset of 1.
    cameraSet_ = static_cast<std::uint8_t>(2 * cameraSet);
    // The order matters: EvalRootStart samples with the split made here, and ResetBones looks at
    // the crossfade length stored above.
    SplitFrame();
    EvalRootStart();
    ResetBones(flags);
    ResetLayers();
    ++playCount_;
    seq.Reset();
    ended_ = 0;
    if (effects_ != nullptr)
        effects_->OnPlay(flags, effectFadeFrames);
    // A changed fade length lasts for one Play, then returns to the default.
    effectFadeFrames = kEffectFadeFrames;
    if ((flags & kPlayKeepSounds) == 0)
        sounds.StopAll();
    ResetKeyCursors();
}

void cMotion::PlaySeq(const MotFile& motion, const void* seqFile, std::size_t seqSize, float blend, float start,
                      float speed, std::uint32_t flags, int cameraSet)
{
    Play(motion, blend, start, speed, flags, cameraSet);
    // Must follow Play, whose reset would drop a sequence bound earlier.
    seq.Bind(seqFile, seqSize);
}

// Frames count from 0, so a motion of 30 frames starts at 29. The speed is passed on as given:
// playing backwards takes a negative one.
void cMotion::PlayFromEnd(const MotFile& motion, float blend, float speed, std::uint32_t flags, int cameraSet)
{
    Play(motion, blend, static_cast<float>(MotFrameCount(motion) - 1), speed, flags, cameraSet);
}

// Update: inputs the motion, the frame and the play flags; state the key
// cursors, the crossfade frames and the root motion; outputs the pose of
// the frame before the advance in the model's nodes, the advanced frame, the
// sequence's flags and the ended report.
int cMotion::Update()
{
    if (!motion_) {
        // An empty motion counts as ended, so a caller waiting for the end does not wait for ever.
        seq.Reset();
        return 1;
    }
    SplitFrame();
    const bool mirror = (playFlags_ & kPlayMirror) != 0;
    const bool fade = blendFrames_ > 0.0f;
    if ((playFlags_ & kPlayLayered) != 0)
        EvalLayered(layerCount != 1, mirror, fade);
    else
        EvalPose(mirror, fade);
    // Advancing after the evaluation leaves the nodes one step behind frame_. The sequence then
    // receives the interval just crossed, from the old frame to the new one.
    ended_ = AdvanceFrame();
    seq.SetFrames(prevFrame_, frame_, static_cast<float>(LastFrame()));
    if ((playFlags_ & kPlayCopyRootScale) != 0 && model_ != nullptr)
        model_->Root().scale = rootScale;
    return ended_;
}

bool cMotion::OutsideMask(const cModelNode* node) const
{
    // With no mask set, no node is outside it.
    return boneMask_ != nullptr && !boneMask_->Has(node->boneId);
}

cModelNode* cMotion::ReceivingNode(cModelNode* node, int index, bool mirror) const
{
    if (!mirror)
        return node;
    return MirrorTarget(model_, node, index);
}

int cMotion::UpdateChannelFlag(cModelNode* node, int record, int bone)
{
    return MarkAnimated(node, motion_, record, bone, (holdFlags & 1) != 0);
}

cMotion::RootValues cMotion::EvalRootValues(const MotFile& motion, const MotCursors& cursors, int* record,
                                            int mirror) const
{
    RootValues v;
    v.hasRotation = EvalRootInto(motion, cursors, record, mirror, &v.pos, &v.rot, &v.scale);
    return v;
}

// Writes the defaults first, so a missing group reads as no movement, no turn or unit scale. The
// groups are sought in the order 0, 3, 7 because the record index moves forward. The result says
// whether rotation curves exist, since a default rotation looks the same as a real zero.
bool cMotion::EvalRootInto(const MotFile& motion, const MotCursors& cursors, int* record, int mirror,
                           D3DXVECTOR4* pos, D3DXVECTOR4* rot, D3DXVECTOR4* scale) const
{
    const int root = MotLayout::kRootBone;
    *pos = D3DXVECTOR4(0, 0, 0, 1);
    *rot = D3DXVECTOR4(0, 0, 0, 1);
    *scale = D3DXVECTOR4(1, 1, 1, 1);
    bool hasRotation = false;
    if (MotSeekCurve(motion, record, root, 0))
        MotEvalVec3(&pos->x, &pos->y, &pos->z, motion, record, &cursors, frame_, floorFrame, ceilFrame, isFractional);
    if (MotSeekCurve(motion, record, root, 3)) {
        const int order = model_ != nullptr ? model_->Root().order : kRootOrder;
        // The last argument leaves mirroring out of the sampled pair; the sign changes below do it
        // once for the root.
        ApplyEulerRule(rot, EvalRotationPair(motion, record, cursors, frame_, floorFrame, ceilFrame, fraction_, false),
                       fraction_, order);
        hasRotation = true;
    }
    if (MotSeekCurve(motion, record, root, 7))
        MotEvalVec3(&scale->x, &scale->y, &scale->z, motion, record, &cursors, frame_, floorFrame, ceilFrame,
                    isFractional);
    // Mirrors across the plane x = 0: position (1, 2, 3) becomes (-1, 2, 3), and angles (10, 20,
    // 30) become (10, -20, -30).
    if (mirror != 0) {
        pos->x = -pos->x;
        rot->y = -rot->y;
        rot->z = -rot->z;
    }
    return hasRotation;
}

// Straight into the root vectors: a copy of returned values would read them
// back across the evaluation's narrower stores.
void cMotion::EvalRoot(int* record, int mirror)
{
    EvalRootInto(motion_, Cursors(), record, mirror, &rootPos, &rootRot, &rootScale);
}

// Position and scale move toward the sampled values by the weight, but rotation is taken whole.
// Without rotation curves the old root rotation stays.
void cMotion::EvalRootFade(int* record, float weight, int mirror)
{
    const RootValues v = EvalRootValues(motion_, Cursors(), record, mirror);
    BlendXyz(&rootPos, Xyz(v.pos), weight);
    if (v.hasRotation)
        rootRot = v.rot;
    BlendXyz(&rootScale, Xyz(v.scale), weight);
}

namespace {

// A crossfade of a bone without rotation curves toward the identity: a
// function of the angles' bits, the order and the weight alone, so bones
// at the same angles (most often all at rest) take the last result.
struct RestFade {
    std::uint32_t key[5] = {};
    // Stops the zeroed key from matching a real all-zero input before any result has been stored.
    bool valid = false;
    D3DXVECTOR4 result;

    void Apply(D3DXVECTOR4* rotation, int order, float weight)
    {
        // Compared a field at a time: a key gathered on the stack and read
        // back whole would wait on its narrower stores.
        const std::uint32_t k[5] = {std::bit_cast<std::uint32_t>(rotation->x), std::bit_cast<std::uint32_t>(rotation->y),
                                    std::bit_cast<std::uint32_t>(rotation->z), std::bit_cast<std::uint32_t>(weight),
                                    static_cast<std::uint32_t>(order)};
        // The match is on bits, so 0 and -0 count as different. That costs one more computation
        // and does not change the answer.
        if (valid && k[0] == key[0] && k[1] == key[1] && k[2] == key[2] && k[3] == key[3] && k[4] == key[4]) {
            *rotation = result;
            return;
        }
        D3DXQUATERNION goal;
        D3DXQuaternionIdentity(&goal);
        const D3DXQUATERNION old = MotPose::Quat(Xyz(*rotation), order);
        D3DXQUATERNION q;
        D3DXQuaternionSlerp(&q, &old, &goal, weight);
        QuaternionToEulerW1(rotation, q, order);
        // The key still holds the angles from before the fade, because k was filled before the
        // rotation was overwritten.
        std::memcpy(key, k, sizeof k);
        result = *rotation;
        valid = true;
    }
};

} // namespace

// Walks to the first node that accepts motion and has an id of at least nextBone, or to null. With
// nextBone 7, nodes 4, 5 and 6 are passed. It checks neither mask nor fade and knows no mirror
// partner, so the caller must rule these out. The index moves along with the node.
cModelNode* cMotion::PassRun(cModelNode* node, int* index, int nextBone, bool keep) const
{
    cModelNode* const* bones = model_->BoneNodes();
    const int count = model_->GetBoneCount();
    int at = *index;
    while (node != nullptr && ((node->flags & kNodeNoMotion) != 0 || node->boneId < nextBone)) {
        // Does for a passed node what EvalPose does for a bone without curves. Nodes that refuse
        // motion keep their mark, as they do there.
        if (!keep && (node->flags & (kNodeNoMotion | kNodeWantsAnimated)) == kNodeWantsAnimated)
            node->flags &= ~kNodeAnimated;
        // While the list runs through the bone array the next node is read
        // from the array and the link only checked, so one node's loads do
        // not wait on the last one's link.
        cModelNode* following = at + 1 < count && bones[at] == node ? bones[at + 1] : nullptr;
        cModelNode* link = node->next;
        ++at;
        // The list link decides the order; the array value is used only where both agree.
        if (following != nullptr && link == following) {
            node = following;
            // Keeps the array's value: the compiler may not take the link's.
            asm("" : "+r"(node));
        } else {
            node = link;
        }
    }
    *index = at;
    return node;
}

// One pass over the motion's records: the root, then each bone node in
// ascending id (mirrored: into its partner), then the camera tracks.
void cMotion::EvalPose(bool mirror, bool fade)
{
    // Mirroring without a partner table skips everything, including the camera tracks and the root
    // delta.
    if (model_ == nullptr || (mirror && mirrorTable == nullptr))
        return;
    const MotCursors cursors = Cursors();
    // With 4 frames left at speed 1 the weights are 1/5, 1/4, 1/3, 1/2 and then 1. Each blends
    // from the last blended pose, so the gap to a fixed goal shrinks evenly: 4/5, 3/5, 2/5, 1/5,
    // 0.
    const float j = fade ? 1.0f / (blendFrames_ + 1.0f) : 1.0f;
    int record = MotGetCurves(motion_);
    if (fade && (playFlags_ & kPlayRootAtOnce) == 0)
        EvalRootFade(&record, j, mirror ? 1 : 0);
    else
        EvalRoot(&record, mirror ? 1 : 0);
    const bool keep = (holdFlags & 1) != 0;
    RestFade restFade;
    // The bone of the record the walk stands on (none: above every bone).
    auto recordBone = [&] {
        const std::uint8_t* r = motion_.Record(record);
        return r != nullptr ? MotCurveBone(r) : INT_MAX;
    };
    // Kept up to date after each seek or evaluation below, since the shortcut for bones without
    // curves relies on it.
    int nextBone = recordBone();
    // Unmirrored and unfaded, a run of nodes below the next record's bone
    // (or without motion) is passed over in one tight walk.
    const bool runs = !fade && !mirror && boneMask_ == nullptr;
    int index = 0;
    for (cModelNode* node = model_->Root().next; node != nullptr; node = node->next, ++index) {
        if (runs) {
            node = PassRun(node, &index, nextBone, keep);
            if (node == nullptr)
                break;
        }
        // When mirrored, the curves are looked up by this node's id but written to the partner, so
        // flags, mask, rotation order and old values below are the target's.
        cModelNode* target = ReceivingNode(node, index, mirror);
        // The skipped bone's records are not consumed here; the seek for a later bone passes over
        // them.
        if ((target->flags & kNodeNoMotion) != 0 || OutsideMask(target))
            continue;
        const int bone = node->boneId;
        // Unfaded, a bone below the next record's has no curves: the seek
        // stays and the node only loses its animated mark.
        if (!fade && bone < nextBone) {
            if ((target->flags & kNodeWantsAnimated) != 0 && !keep)
                target->flags &= ~kNodeAnimated;
            continue;
        }
        MotSeekCurve(motion_, &record, bone, 0);
        UpdateChannelFlag(target, record, bone);
        // A bone without curves keeps its values unless a fade pulls them.
        if (!fade && MotIsBoneCurve(motion_, record, bone) == 0) {
            nextBone = recordBone();
            continue;
        }
        // A node marked to fade at once takes the full value even during a crossfade.
        const float weight = fade && (target->flags & kNodeFadeAtOnce) == 0 ? j : 1.0f;
        // Testing the first channel of a group stands for all three. Translation has no default:
        // without curves it stays as it is, even in a fade.
        if (MotIsCurve(motion_, record, bone, 0)) {
            D3DXVECTOR3 v;
            MotEvalVec3(&v.x, &v.y, &v.z, motion_, &record, &cursors, frame_, floorFrame, ceilFrame, isFractional);
            if (mirror)
                v.x = -v.x;
            TakeXyz(&target->translation, v, fade, weight);
        }
        const bool hasRotation = MotIsCurve(motion_, record, bone, 3) != 0;
        if (hasRotation || fade) {
            // Made in place: a copy of the returned pair would read it back
            // across the callee's narrower stores.
            const RotationPair pair =
                hasRotation ? EvalRotationPair(motion_, &record, cursors, frame_, floorFrame, ceilFrame, fraction_, mirror)
                            : RotationPair{};
            if (!fade) {
                ApplyEulerRule(&target->rotation, pair, fraction_, target->order);
            } else if (hasRotation) {
                // A fade goes through quaternions, since blending the angles one by one could
                // swing the bone off the direct path. Outside a fade the angles are written
                // directly.
                const D3DXQUATERNION goal = PairQuaternion(pair, fraction_, target->order);
                const D3DXQUATERNION old = Quat(Xyz(target->rotation), target->order);
                D3DXQUATERNION q;
                D3DXQuaternionSlerp(&q, &old, &goal, weight);
                QuaternionToEulerW1(&target->rotation, q, target->order);
            } else {
                restFade.Apply(&target->rotation, target->order, weight);
            }
        }
        // Scale, unlike translation, has a default: in a fade, a bone without scale curves is
        // drawn back toward 1.
        D3DXVECTOR3 s(1.0f, 1.0f, 1.0f);
        const bool hasScale = MotIsCurve(motion_, record, bone, 7) != 0;
        if (hasScale)
            MotEvalVec3(&s.x, &s.y, &s.z, motion_, &record, &cursors, frame_, floorFrame, ceilFrame, isFractional);
        if (hasScale || fade)
            TakeXyz(&target->scale, s, fade, weight);
        nextBone = recordBone();
    }
    // The walk has now passed the bones, so the record index can go straight on to the camera
    // bones.
    UpdateCameraTracks(motion_, record, mirror ? 1 : 0);
    UpdateRootDelta();
}

// Turns the root's step from motion space into the model's present facing. Without a model, the
// step is returned unturned.
D3DXVECTOR3 cMotion::RootWorldDelta(const D3DXVECTOR4& pos, const D3DXVECTOR4& posPrev,
                                    const D3DXVECTOR4& rotPrev) const
{
    const D3DXVECTOR3 d = Xyz(pos) - Xyz(posPrev);
    // No move: the turned delta is zero, leaving the rotation matrix's
    // translation row, which the product of the turns passes on unchanged.
    if (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f) {
        if (model_ == nullptr)
            return D3DXVECTOR3(0.0f, 0.0f, 0.0f);
        const D3DXMATRIX& r = model_->RotationMatrix();
        return D3DXVECTOR3(r.m[3][0], r.m[3][1], r.m[3][2]);
    }
    D3DXMATRIX m;
    if (model_ != nullptr) {
        cModelNode& root = model_->Root();
        D3DXMATRIX scale, back, turn, t;
        MatrixScaling(&scale, Xyz(root.scale));
        MatrixRotationEuler(&back, -Xyz(rotPrev), kRootOrder);
        MatrixRotationEuler(&turn, Xyz(root.rotation), kRootOrder);
        // D3DX multiplies row vectors, so the product applies from left to right: root scale, the
        // negated previous root angles, the node's own rotation, then the model's rotation.
        D3DXMatrixMultiply(&t, &scale, &back);
        D3DXMatrixMultiply(&t, &t, &turn);
        D3DXMatrixMultiply(&m, &t, &model_->RotationMatrix());
    } else {
        D3DXMatrixIdentity(&m);
    }
    D3DXVECTOR3 w;
    // Transforming as a normal ignores the translation row, which is therefore added by hand. This
    // keeps the result in line with the shortcut for no movement.
    D3DXVec3TransformNormal(&w, &d, &m);
    return D3DXVECTOR3(w.x + m.m[3][0], w.y + m.m[3][1], w.z + m.m[3][2]);
}

// Takes the differences before overwriting the previous values, and the position needs the old
// rotation too. Angles are subtracted as they are; ApplyRootMotion wraps the sum.
void cMotion::UpdateRootDelta()
{
    SetXyz(&rootPosDelta, RootWorldDelta(rootPos, rootPosPrev, rootRotPrev));
    rootRotDelta = rootRot - rootRotPrev;
    rootScaleDelta = rootScale - rootScalePrev;
    rootPosPrev = rootPos;
    rootRotPrev = rootRot;
    rootScalePrev = rootScale;
}

int cMotion::AdvanceFrame()
{
    // On hold, neither the current nor the previous frames move, and no end is reported.
    if ((playFlags_ & kPlayHold) != 0)
        return 0;
    const int last = LastFrame();
    const auto lastF = static_cast<float>(last);
    const float step = seq.ComputeStep(frame_, speed_, lastF);
    lastStep = step;
    prevPrevFrame = prevFrame_;
    prevFrame_ = frame_;
    frame_ += step;
    if (!std::isfinite(frame_))
        frame_ = 0.0f;
    if (blendFrames_ > 0.0f) {
        // Backwards play uses up the crossfade as forwards play does.
        blendFrames_ -= std::fabs(step);
        // Written as a negated test so that a NaN from the subtraction also ends the crossfade.
        if (!(blendFrames_ > 0.0f))
            blendFrames_ = 0.0f;
    }
    // A zero step counts as not forward, so a motion stopped at its last frame does not report an
    // end again.
    const bool forward = step > 0.0f;
    if ((motion_.Flags() & MotLayout::kFlagLoop) == 0) {
        // Landing exactly on the last frame is not yet the end. With last 29, a step from 28 to 29
        // returns 0; the next step goes beyond, is clamped to 29 and returns 1.
        if ((forward && frame_ <= lastF) || (!forward && frame_ >= 0.0f))
            return 0;
        frame_ = forward ? lastF : 0.0f;
        return 1;
    }
    // A loop wraps on reaching the last frame, not after it, so that frame stands for frame 0.
    // With last 30, 30.5 becomes 0.5, and -0.75 becomes 29.25.
    if ((forward && frame_ < lastF) || (!forward && frame_ >= 0.0f))
        return 0;
    // A remainder by zero would be NaN.
    if (last > 0) {
        // One remainder instead of stepping by whole loops: a huge step ends.
        frame_ = std::fmod(frame_, lastF);
        if (frame_ < 0.0f)
            frame_ += lastF;
    }
    if ((playFlags_ & kPlayWholeWrap) != 0)
        frame_ = std::floor(frame_);
    // Uses the root values from before the wrap, so it must run before the next evaluation
    // replaces them.
    RebaseRoot(lastF);
    return 1;
}

// Shifts the previous root values back by one loop, so the jump to the start is not taken for
// movement. Playing forwards, if the root goes from 0 to 100 and stood at 98, the previous x
// becomes -2. A next value of 3 then gives a step of 5, not -95.
void cMotion::RebaseRoot(float last)
{
    D3DXVECTOR3 p, r;
    if (MotFindBonePosition(&p, motion_, last, MotLayout::kRootBone))
        SetXyz(&rootPosPrev, Xyz(rootPos) - p);
    else
        SetXyz(&rootPosPrev, D3DXVECTOR3(0, 0, 0));
    if (MotFindBoneRotation(&r, motion_, last, MotLayout::kRootBone))
        SetXyz(&rootRotPrev, Xyz(rootRot) - r);
    else
        SetXyz(&rootRotPrev, D3DXVECTOR3(0, 0, 0));
    SetXyz(&rootScalePrev, D3DXVECTOR3(1, 1, 1));
    RebaseLayerRoots(last);
}

int cMotion::UsesCameraTracks() const
{
    return (motion_.Flags() & MotLayout::kFlagCamera) != 0 && (playFlags_ & kPlayNoCamera) == 0 ? 1 : 0;
}

// The record index is a copy, so the caller's position does not change. These curves are sampled
// without key cursors.
void cMotion::UpdateCameraTracks(const MotFile& motion, int record, int mirror)
{
    if ((motion.Flags() & MotLayout::kFlagCamera) == 0 || (playFlags_ & kPlayNoCamera) != 0)
        return;
    auto group = [&](D3DXVECTOR4* out) {
        MotEvalVec3(&out->x, &out->y, &out->z, motion, &record, nullptr, frame_, floorFrame, ceilFrame,
                    isFractional);
    };
    auto channel = [&](int bone, int ch, float* out) {
        if (!MotIsCurve(motion, record, bone, ch))
            return false;
        *out = MotEvalSplit(motion, record, nullptr, frame_, floorFrame, ceilFrame, isFractional);
        ++record;
        return true;
    };
    // Held until return, so reading the present field of view and setting the camera are not split
    // by another worker.
    std::lock_guard<std::mutex> hold(gCameraLock);
    cMotionCameraSink* camera = cMotionCameraSink::Get();
    if (camera == nullptr)
        return;
    // The camera's present value stands in when no curve gives one.
    float fovy = camera->GetFovy();
    float roll = 0.0f;
    const D3DXVECTOR4 up(0, 1, 0, 1);
    const int eyeBone = MotLayout::kCameraEyeBone + cameraSet_;
    // Missing eye or target curves leave the camera untouched, because it is set only at the very
    // end.
    if (!MotSeekCurve(motion, &record, eyeBone, 0))
        return;
    D3DXVECTOR4 eye(0, 0, 0, 1), target(0, 0, 0, 1);
    group(&eye);
    // Must be read here, right after the eye's position group, before channel moves the index on.
    const std::uint8_t* after = motion.Record(record);
    // Without values the camera attaches to the owner's root (bone -1).
    const int value =
        (motion.Flags() & MotLayout::kFlagCameraValue) != 0 && after != nullptr ? int(MotCurveSpare(after)) : -1;
    // Roll is looked up only after a field of view curve was found in the same place.
    if (channel(eyeBone, 3, &fovy))
        channel(eyeBone, 4, &roll);
    const int targetBone = MotLayout::kCameraTargetBone + cameraSet_;
    if (!MotSeekCurve(motion, &record, targetBone, 0))
        return;
    group(&target);
    // Halving undoes the doubling made in Play. Curves found here replace the values taken from
    // the eye bone.
    const int lensBone = MotLayout::kCameraLensBone + cameraSet_ / 2;
    if (channel(lensBone, 3, &fovy))
        channel(lensBone, 4, &roll);
    // A mirrored view also tilts the other way, so roll changes sign with the x positions.
    if (mirror != 0) {
        eye.x = -eye.x;
        target.x = -target.x;
        roll = -roll;
    }
    cameraTarget_.model = model_;
    camera->SetMotionCamera(eye, target, up, roll, fovy, &cameraTarget_, value);
}

void cMotion::ApplyRootMotion(float translationScale, float rotationScale)
{
    if (model_ == nullptr)
        return;
    cModelNode& root = model_->Root();
    root.translation = root.translation + rootPosDelta * translationScale;
    // Wrapping keeps the angle from growing without bound as turns add up over many loops.
    root.rotation.x = WrapAngle(root.rotation.x + rootRotDelta.x * rotationScale);
    root.rotation.y = WrapAngle(root.rotation.y + rootRotDelta.y * rotationScale);
    root.rotation.z = WrapAngle(root.rotation.z + rootRotDelta.z * rotationScale);
}

// Samples at frame_, which Update has already advanced, so the result belongs to the next pose and
// not to the one in the nodes. The rotation and scale versions do the same.
int cMotion::EvalTrack(D3DXVECTOR3* out, int bone) const
{
    return MotFindBonePosition(out, motion_, frame_, bone);
}

int cMotion::EvalTrackRotation(D3DXVECTOR3* out, int bone) const
{
    return MotFindBoneRotation(out, motion_, frame_, bone);
}

int cMotion::EvalTrackScale(D3DXVECTOR3* out, int bone) const
{
    return MotFindBoneScale(out, motion_, frame_, bone);
}

// Samples at any frame t without moving the playing frame or its split.
int cMotion::EvalTrackAt(D3DXVECTOR3* out, int bone, float t) const
{
    return MotFindBonePosition(out, motion_, t, bone);
}

int cMotion::EvalTrackRotationAt(D3DXVECTOR3* out, int bone, float t) const
{
    return MotFindBoneRotation(out, motion_, t, bone);
}

int cMotion::EvalTrackScaleAt(D3DXVECTOR3* out, int bone, float t) const
{
    return MotFindBoneScale(out, motion_, t, bone);
}

// Gives the offset that puts the motion's root at v on frame t. For v x = 10 and a root x of 4,
// the offset is 6.
void cMotion::RootOffsetAt(const MotFile& motion, D3DXVECTOR3* out, const D3DXVECTOR3& v, float t)
{
    D3DXVECTOR3 p;
    MotGetBonePosition(&p, motion, t, MotLayout::kRootBone);
    *out = v - p;
}

// Subtracts angle by angle without wrapping, so the result can lie outside one turn's usual range.
void cMotion::RootRotOffsetAt(const MotFile& motion, D3DXVECTOR3* out, const D3DXVECTOR3& v, float t)
{
    D3DXVECTOR3 r;
    MotGetBoneRotation(&r, motion, t, MotLayout::kRootBone);
    *out = v - r;
}

// Uses the split left by the last evaluation, so the printed values match the pose on the nodes
// and not the advanced frame.
void cMotion::DebugPrintRotation(float y, int bone, int order) const
{
    // Both start at zero because the results of the lookups below are not checked.
    D3DXVECTOR3 a(0, 0, 0), b(0, 0, 0), s;
    MotFindBoneRotation(&a, motion_, static_cast<float>(floorFrame), bone);
    MotFindBoneRotation(&b, motion_, static_cast<float>(ceilFrame), bone);
    Hw::EulerSlerp(&s, a, b, fraction_, order);
    DebugPrint2D(0.0f, y, "floor  %8.3f %8.3f %8.3f", a.x, a.y, a.z);
    DebugPrint2D(0.0f, y + 20.0f, "ceil   %8.3f %8.3f %8.3f", b.x, b.y, b.z);
    DebugPrint2D(0.0f, y + 40.0f, "slerp  %8.3f %8.3f %8.3f", s.x, s.y, s.z);
}
