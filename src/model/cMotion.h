#pragma once
// The motion player: plays one ".mot" motion on the bones of a model, with
// crossfade from the previous pose, left-right mirroring, root motion,
// camera tracks, the sequence's speed ranges and flag windows, the motion's
// sounds and the effects its owner ties to the current motion.

#include "model/MotFile.h"
#include "model/cBoneMask.h"
#include "model/cMotionCameraSink.h"
#include "model/cMotionEffects.h"
#include "model/cMotionSoundList.h"
#include "model/cSeqPlayer.h"
#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

class cModel;
class cModelNode;
namespace Hw {
class cHeap;
}

class cMotion {
public:
    // Play flags.
    static constexpr std::uint32_t kPlayHold = 0x1;
    static constexpr std::uint32_t kPlayMirror = 0x2;
    static constexpr std::uint32_t kPlayLayered = 0x4;
    static constexpr std::uint32_t kPlayLayerRoots = 0x8;
    static constexpr std::uint32_t kPlayNoCamera = 0x10;
    static constexpr std::uint32_t kPlayKillEffectA = 0x20;
    static constexpr std::uint32_t kPlayKeepEffectC = 0x40;
    static constexpr std::uint32_t kPlayWholeWrap = 0x100;
    static constexpr std::uint32_t kPlayKeepSounds = 0x200;
    static constexpr std::uint32_t kPlayRootAtOnce = 0x400;
    static constexpr std::uint32_t kPlayCopyRootScale = 0x800;
    static constexpr std::uint32_t kPlayKeepTranslation = 0x10000;
    static constexpr std::uint32_t kPlayKeepScale = 0x20000;
    static constexpr std::uint32_t kPlayResetRotation = 0x40000;
    // Node flags read and written by the player.
    static constexpr std::uint32_t kNodeNoMotion = 0x8;
    static constexpr std::uint32_t kNodeWantsAnimated = 0x2000;
    static constexpr std::uint32_t kNodeAnimated = 0x4000;
    static constexpr std::uint32_t kNodeFadeAtOnce = 0x8000;
    static constexpr std::uint32_t kNodeNoReset = 0x10000;

    // Layer flags: a partial layer poses only the bones of its mask.
    static constexpr std::uint32_t kLayerPartial = 0x2;

    static constexpr int kMaxLayers = 5;
    static constexpr int kLayerRootCount = kMaxLayers + 1;
    static constexpr float kEffectFadeFrames = 30.0f;
    static constexpr std::size_t kCursorAlignment = 32;

    // One blended motion of a layered update: the walk's record index in
    // the motion and the cursors that follow it.
    struct MotEvalEntry {
        MotFile motion;
        int record;
        float weight;
        MotCursors cursors;
    };

    struct Layer {
        MotFile motion;
        float weight;
        std::int32_t mode;
        MotKeyCursor* cursors;
    };
    // World translation delta, previous root translation, rotation delta,
    // previous root rotation, a spare vector and the scale.
    struct LayerRoot {
        D3DXVECTOR4 posDelta;
        D3DXVECTOR4 posPrev;
        D3DXVECTOR4 rotDelta;
        D3DXVECTOR4 rotPrev;
        D3DXVECTOR4 spare;
        D3DXVECTOR4 scale;
    };

    cMotion();
    ~cMotion();
    cMotion(const cMotion&) = delete;
    cMotion& operator=(const cMotion&) = delete;

    // Set-up and release.
    void Bind(cModel* model, Hw::cHeap* heap);
    int AllocLayers();
    Layer* AddLayer(const MotFile& motion, float weight, int mode);
    void ResetLayers();
    void FreeLayers();
    void Release();
    void ClearChannels();
    // Marks the motion a partial layer posing only the mask's bones (null:
    // every bone again); the mask must outlive its use.
    void SetBoneMask(const cBoneMask* mask)
    {
        boneMask_ = mask;
        layerFlags_ = mask != nullptr ? layerFlags_ | kLayerPartial : layerFlags_ & ~kLayerPartial;
    }
    const cBoneMask* BoneMask() const { return boneMask_; }
    std::uint32_t LayerFlags() const { return layerFlags_; }
    void SetLoop() { motion_.SetFlags(MotLayout::kFlagLoop, true); }
    void ClearLoop() { motion_.SetFlags(MotLayout::kFlagLoop, false); }

    // Playing.
    void Play(const MotFile& motion, float blend, float start, float speed, std::uint32_t flags, int cameraSet);
    void PlaySeq(const MotFile& motion, const void* seq, std::size_t seqSize, float blend, float start, float speed,
                 std::uint32_t flags, int cameraSet);
    void PlayFromEnd(const MotFile& motion, float blend, float speed, std::uint32_t flags, int cameraSet);
    // One frame: the pose at the current frame, then the advance. Answers
    // whether the motion ended or wrapped (1 without a motion).
    int Update();
    void ApplyRootMotion(float translationScale, float rotationScale);

    // Track queries on the current motion (1 when the bone has the group).
    int EvalTrack(D3DXVECTOR3* out, int bone) const;
    int EvalTrackRotation(D3DXVECTOR3* out, int bone) const;
    int EvalTrackScale(D3DXVECTOR3* out, int bone) const;
    int EvalTrackAt(D3DXVECTOR3* out, int bone, float t) const;
    int EvalTrackRotationAt(D3DXVECTOR3* out, int bone, float t) const;
    int EvalTrackScaleAt(D3DXVECTOR3* out, int bone, float t) const;
    static void RootOffsetAt(const MotFile& motion, D3DXVECTOR3* out, const D3DXVECTOR3& v, float t);
    static void RootRotOffsetAt(const MotFile& motion, D3DXVECTOR3* out, const D3DXVECTOR3& v, float t);
    int UsesCameraTracks() const;
    void DebugPrintRotation(float y, int bone, int order) const;

    // Steps of the update.
    void SplitFrame();
    int UpdateChannelFlag(cModelNode* node, int record, int bone);
    void EvalRoot(int* record, int mirror);
    void EvalRootFade(int* record, float weight, int mirror);
    void UpdateRootDelta();
    void UpdateCameraTracks(const MotFile& motion, int record, int mirror);
    void EvalSingle() { EvalPose(false, false); }
    void EvalSingleFade() { EvalPose(false, true); }
    void EvalMirror() { EvalPose(true, false); }
    void EvalMirrorFade() { EvalPose(true, true); }
    int AdvanceFrame();
    void RebaseRoot(float last);

    // Layered paths: main motion and up to five layers.
    int BuildEntries(MotEvalEntry* entries) const;
    void EvalLayer() { EvalLayered(false, false, false); }
    void EvalLayerFade() { EvalLayered(false, false, true); }
    void EvalLayerMirror() { EvalLayered(false, true, false); }
    void EvalLayerMirrorFade() { EvalLayered(false, true, true); }
    void EvalLayers() { EvalLayered(true, false, false); }
    void EvalLayersFade() { EvalLayered(true, false, true); }
    void EvalLayersMirror() { EvalLayered(true, true, false); }
    void EvalLayersMirrorFade() { EvalLayered(true, true, true); }
    int BlendVec3Layer(D3DXVECTOR4* out, MotEvalEntry* entries, int bone, int channel) const;
    int BlendVec3Layers(D3DXVECTOR4* out, MotEvalEntry* entries, int count, int bone, int channel) const;
    int BlendRotationLayers(D3DXVECTOR4* rotation, MotEvalEntry* entries, int count, int bone, int order,
                            int mirror) const;
    int BlendRotationLayersFade(D3DXVECTOR4* rotation, MotEvalEntry* entries, int count, int bone, int order,
                                float weight, int mirror) const;
    void EvalRootLayers(MotEvalEntry* entries, int count, int mirror);

    // State.
    cModel* GetModel() const { return model_; }
    const MotFile& GetMotion() const { return motion_; }
    float GetFrame() const { return frame_; }
    void SetFrame(float frame) { frame_ = frame; }
    float GetPrevFrame() const { return prevFrame_; }
    float GetPrevPrevFrame() const { return prevPrevFrame; }
    float GetSpeed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    // The camera track set of the playing motion (as Play's cameraSet).
    void SetCameraSet(int set) { cameraSet_ = static_cast<std::uint8_t>(2 * set); }
    float GetLastStep() const { return lastStep; }
    float GetBlendFrames() const { return blendFrames_; }
    std::uint32_t GetPlayFlags() const { return playFlags_; }
    // The camera-track byte (2k: the camera path k of the motion), as Play
    // wrote it or as set since.
    std::uint8_t CameraTrackBase() const { return cameraSet_; }
    void SetCameraTrackBase(std::uint8_t cameraTrackBase) { cameraSet_ = cameraTrackBase; }
    void SetPlayFlags(std::uint32_t bits, int on) { playFlags_ = on != 0 ? playFlags_ | bits : playFlags_ & ~bits; }
    int GetEnded() const { return ended_; }
    int GetLayerCount() const { return layerCount; }
    // Counts the starts of Play: a layer taken before the last start is gone.
    std::uint32_t PlayCount() const { return playCount_; }
    int GetEntryCount() const { return entryCount_; }
    const LayerRoot* GetLayerRoots() const { return layerRoots; }
    int GetKeyCursorCount() const { return keyCursorCount; }
    const MotKeyCursor* GetKeyCursors() const { return keyCursors; }
    void SetHoldFlags(std::int32_t flags) { holdFlags = flags; }
    std::int32_t GetHoldFlags() const { return holdFlags; }
    void SetEffectFadeFrames(float frames) { effectFadeFrames = frames; }
    // The effects ended at each play (null: none); they must outlive their use.
    void SetEffects(cMotionEffects* effects) { effects_ = effects; }
    cMotionEffects* Effects() const { return effects_; }
    const D3DXVECTOR4& RootPos() const { return rootPos; }
    const D3DXVECTOR4& RootPosPrev() const { return rootPosPrev; }
    const D3DXVECTOR4& RootPosDelta() const { return rootPosDelta; }
    // Drops this frame's root translation (the root motion then moves nothing).
    void ClearRootPosDelta() { rootPosDelta = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f); }
    const D3DXVECTOR4& RootRot() const { return rootRot; }
    const D3DXVECTOR4& RootRotDelta() const { return rootRotDelta; }
    const D3DXVECTOR4& RootScale() const { return rootScale; }
    const D3DXVECTOR4& RootScaleDelta() const { return rootScaleDelta; }

    cSeqPlayer seq;
    cMotionSoundList sounds;

private:
    void ClearBinding();
    void FreeKeyCursors();
    void EvalRootStart();
    void ResetBones(std::uint32_t flags);
    struct RootValues {
        D3DXVECTOR4 pos;
        D3DXVECTOR4 rot;
        D3DXVECTOR4 scale;
        bool hasRotation;
    };
    // The root pseudo-bone's groups at the head of the walk, with defaults.
    RootValues EvalRootValues(const MotFile& motion, const MotCursors& cursors, int* record, int mirror) const;
    // The same into the given vectors (defaults first); whether a rotation
    // group was there.
    bool EvalRootInto(const MotFile& motion, const MotCursors& cursors, int* record, int mirror, D3DXVECTOR4* pos,
                      D3DXVECTOR4* rot, D3DXVECTOR4* scale) const;
    // World displacement of a root moved from posPrev to pos, turned back by rotPrev.
    D3DXVECTOR3 RootWorldDelta(const D3DXVECTOR4& pos, const D3DXVECTOR4& posPrev, const D3DXVECTOR4& rotPrev) const;
    void EvalPose(bool mirror, bool fade);
    // From `node` at list position `*index`: passes the nodes without motion
    // or with a bone below `nextBone` (each wanting the mark loses its
    // animated mark unless `keep`); the first other node, or null.
    cModelNode* PassRun(cModelNode* node, int* index, int nextBone, bool keep) const;
    void EvalLayered(bool several, bool mirror, bool fade);
    // The rotation blend of all paths: `several` picks the multi-layer rules,
    // `fade` the crossfade by `weight`.
    int BlendRotation(D3DXVECTOR4* rotation, MotEvalEntry* entries, int count, int bone, int order, float weight,
                      bool fade, bool mirror, bool several) const;
    // The first `count` layer root records against their motions at frame `last`.
    void RebaseLayerRoots(float last);
    MotCursors Cursors() const { return {keyCursors, keyCursorCount, peekMemos, segmentMemos}; }
    // Every key cursor back to none, and every look-ahead and segment memo
    // forgotten.
    void ResetKeyCursors();
    // The node that receives the curves of node `index` (null: none).
    cModelNode* ReceivingNode(cModelNode* node, int index, bool mirror) const;
    // A node the partial layer's mask leaves to the body's own motion.
    bool OutsideMask(const cModelNode* node) const;
    int LastFrame() const { return motion_ ? motion_.FrameCount() - 1 : -1; }

    cModel* model_ = nullptr;
    cCameraAttachTarget cameraTarget_;
    MotFile motion_;
    MotKeyCursor* keyCursors = nullptr;
    std::int32_t keyCursorCount = 0;
    MotPeekMemo* peekMemos = nullptr; // in the cursors' block, after them
    MotSegmentMemo* segmentMemos = nullptr; // in the same block, after the memos

    Hw::cHeap* cursorHeap = nullptr;
    float frame_ = 0.0f;
    float prevFrame_ = 0.0f;
    float prevPrevFrame = 0.0f;
    std::int32_t ceilFrame = 0;
    std::int32_t floorFrame = 0;
    float fraction_ = 0.0f;
    std::int32_t isFractional = 0;
    const void* mirrorTable = nullptr;
    float effectFadeFrames = kEffectFadeFrames;
    cMotionEffects* effects_ = nullptr;
    float blendFrames_ = 0.0f;
    float speed_ = 0.0f;
    float lastStep = 0.0f;
    std::uint32_t playFlags_ = 0;
    std::int32_t ended_ = 0;
    std::uint8_t cameraSet_ = 0;
    D3DXVECTOR4 rootPos{0, 0, 0, 1}, rootPosPrev{0, 0, 0, 1}, rootPosDelta{0, 0, 0, 0};
    D3DXVECTOR4 rootRot{0, 0, 0, 1}, rootRotPrev{0, 0, 0, 1}, rootRotDelta{0, 0, 0, 0};
    D3DXVECTOR4 rootScale{1, 1, 1, 1}, rootScalePrev{1, 1, 1, 1}, rootScaleDelta{0, 0, 0, 0};
    LayerRoot* layerRoots = nullptr;
    Layer* layers_ = nullptr;
    std::uint8_t layerCount = 0;
    std::uint32_t playCount_ = 0;
    std::uint8_t entryCount_ = 0;
    std::int32_t holdFlags = 0;
    const cBoneMask* boneMask_ = nullptr;
    std::uint32_t layerFlags_ = 0;
};
