#pragma once
// Every camera: its projection, the view record the renderer reads, the
// matrices derived from both, the view frustum, the attachment to an
// object's bone, the timed blend from a snapshot to the new pose, the direct
// view with its follow point, trail and sway. The game camera (cCamera)
// derives from it. Angles are radians, distances world units, times frames.

#include "hit/geom/FrustumRecord.h"
#include "hw/math/cCameraView.h"
#include "model/cDrawCamera.h"
#include "model/cMotionCameraSink.h"
#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

class cModel;

namespace CameraConst {
constexpr float kPi = 3.14159265f;
constexpr float kDefaultFovy = 0.87266463f; // 50 degrees
constexpr float kDefaultNear = 0.1f;
constexpr float kDefaultFar = 6553.5f;
constexpr float kDefaultDistance = 5.5f;
constexpr int kNoBone = cMotionCameraSink::kNoBone; // bones at and above it: none
constexpr float kScreenWidth = 1280.0f;
constexpr float kScreenHeight = 720.0f;
constexpr int kTrailSlots = 8;
constexpr int kTrailRing = 16;
// GameFlags word 14: the frustum is not rebuilt.
constexpr std::uint32_t kFrustumFreeze = 0x8000000;
} // namespace CameraConst

namespace CameraMotion {
constexpr int kKeys = 0;     // "cam": a plain key list
constexpr int kChannels = 1; // "mot": tracks of the camera pseudo-bones
constexpr int kFlagScriptMode = 0x1;
constexpr int kFlagKeep = 0x2;
constexpr int kFlagMirror = 0x4;
constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kCountField = 6;
constexpr std::size_t kKeysField = 8;
constexpr std::size_t kHeaderBytes = 12;
constexpr int kEyeBone = 3936;
constexpr int kTargetBone = 3937;
} // namespace CameraMotion

// Blend curve (t in 0..1, strength k, curve 0 linear, 1 ease-in, 2 ease-out,
// 3 ease-in-out; other curves are linear).
float EvalCurve(float t, float strength, int curve);
// The frustum part: hands the lens and the screen size to the record.
class cCameraFrustum {
public:
    virtual ~cCameraFrustum() = default;
    virtual void SetProjectionParams(float fovy, float nearDistance, float farDistance);
    FrustumRecord& Frustum() { return frustum_; }
    const FrustumRecord& Frustum() const { return frustum_; }
    void SetFar(float x) { frustum_.SetFar(x); }

protected:
    FrustumRecord frustum_;
};

class cCameraBase : public cCameraFrustum, public cDrawCamera {
public:
    cCameraBase() = default;
    ~cCameraBase() override = default;

    // Virtual operations in slot order.
    virtual void SetupProjection();
    virtual void Update();
    virtual int ClearLockOn() { return 0; }
    virtual void Init();
    virtual void DetachTarget() {}
    virtual void UpdateView();
    virtual void ResetBehindPlayer(int type);

    Hw::cCameraView& View() { return view_; }
    const Hw::cCameraView& View() const final { return view_; }

    // Projection parameters.
    void SetFovy(float x) { fovy = x; }
    float GetFovy() const { return fovy; }
    void SetNear(float x) { nearClip = x; }
    float GetNear() const final { return nearClip; }
    void SetFar(float x) { farClip = x; }
    float GetFar() const final { return farClip; }
    void SetAspect(float x);
    float GetAspect() const { return aspect; }
    void SetFovyAll(float x);
    void SetFrustumNear(float x) { frustum_.SetNear(x); }
    float GetFrustumNear() const { return frustum_.GetNear(); }
    float GetFrustumFar() const { return frustum_.GetFar(); }
    int IsSphereVisible(const D3DXVECTOR3& centre, float radius) const final
    {
        return frustum_.TestSphere(centre, radius) ? 1 : 0;
    }
    // The test against the side planes through their own points: the record
    // measures every plane from its point, which is the eye unless a margin
    // pushed it out, so both tests are one.
    int IsSphereVisibleAlt(const D3DXVECTOR3& centre, float radius) const { return IsSphereVisible(centre, radius); }

    // View, projection and screen mapping.
    void UpdateProjection();
    void SetProjectionMatrix(const D3DXMATRIX& matrix);
    void UpdateMatrices();
    void SavePrevMatrices();
    // The frustum from fovy, near, far and the view (unless frozen).
    void UpdateFrustum();
    const D3DXMATRIX& GetProjection() const { return projection; }
    const D3DXMATRIX& GetProjectionInverse() const { return projectionInverse; }
    const D3DXMATRIX& GetViewProjection() const { return viewProjection; }
    const D3DXMATRIX& GetViewProjectionInverse() const { return viewProjectionInverse; }
    const D3DXMATRIX& GetPrevViewProjection() const { return prevViewProjection; }
    // Screen position (x, y in 1280 x 720, depth) of a world point.
    void ProjectToScreen(D3DXVECTOR3* out, const D3DXVECTOR3& point) const;
    void PlaceEyeFromAngles(const D3DXVECTOR4& target, const D3DXVECTOR4& angles, float distance,
                            const D3DXMATRIX* upObject);
    // NewUp = the rotation applied to (0, 1, 0) plus its translation row; (0, 1, 0) without one.
    void SetUpFromObject(const D3DXMATRIX* objectRotation);
    // 1, or 0 when the object's model lacks the bone (bone < 240).
    int AttachTo(int bone, const cCameraAttachTarget* object);
    void ClearAttachment();
    void FollowAttachment();
    int ApplyAttachment(int bone, const cCameraAttachTarget* object);
    void ApplyMatrixToView(const D3DXMATRIX* positionMatrix, const D3DXMATRIX& upMatrix);
    // The view, PrevEye and PrevTarget carried by a world move; nothing
    // while a cut volume drives the camera.
    void MoveViewByMatrix(const D3DXMATRIX& matrix);
    void TranslateView(const D3DXVECTOR4& offset);
    void AddViewAngles(const D3DXVECTOR4& angles);

    // Blending.
    void TakeSnapshot(float frames);
    void EndBlend() { BlendElapsed = BlendFrames; }
    void SmoothValue(float* out, float from, float to, float* counter, float lag) const;
    void BlendStep();
    void ApplyBlend(float t);

    // Direct view.
    void SetDirectView(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXVECTOR4& up, float roll,
                       float fovy, const cCameraAttachTarget* object, int bone);
    void SetDirectViewFromPoints(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXVECTOR4& up);
    void SetDirectViewBone(int bone) { direct.bone = bone; }
    void SetDirectViewFovy(float x) { direct.fovy = x; }
    void SetDirectViewRoll(float x) { direct.roll = x; }
    void SetFollowPointFromPlayer();
    void SetFollowPoint(const D3DXVECTOR4& point);
    void EnableKeepDistance() { direct.keepDistance = 1; }
    void EnableTrail() { direct.trail = 1; }
    void ResetTrail();
    void SetUpBlendFrames(float n);
    void SetFollowHeightGoal(float x) { direct.goals[0] = x; }
    void SetKeepDistanceGoal(float x) { direct.goals[1] = x; }
    void SetEyeHeightGoal(float x) { direct.goals[2] = x; }
    void StartSway(float interval, float amplitude);
    void StopSway() { sway.on = 0; }
    int IsSwayOn() const { return sway.on; }
    void UpdateSway();
    void DirectViewFrame();
    // The wanted pose from the shown view; SyncFromView also sets the
    // current angles, the distance and the snapshot (not the blend counters).
    void SyncFromView();
    void SyncAnglesFromView();
    void CopyCurrentView(int refresh);

    // Camera motions: "cam" key lists and "mot" motions whose pseudo-bones
    // carry eye, target, fovy and roll. The kind is told by the tag in the
    // first three bytes; data of neither kind only replaces the data.
    void PlayMotionByName(const void* data, std::size_t size, const cCameraAttachTarget* object, float blendFrames,
                          float speed, float startFrame, int flags);
    // The motion of the room's camera sets: room `group`, motion table `id`,
    // entry `index`; nothing when the entry is missing.
    void PlayMotionById(int group, int id, int index, const cCameraAttachTarget* object, float blendFrames, float speed,
                        float startFrame, int flags);
    // For non-null data: the play parameters without changing data or kind.
    void SetMotionParams(const void* data, const cCameraAttachTarget* object, float blendFrames, float speed,
                         float startFrame, int flags);
    void SetMotionParamsAlt(const void* data, const cCameraAttachTarget* object, float blendFrames, float speed,
                            float startFrame, int flags)
    {
        SetMotionParams(data, object, blendFrames, speed, startFrame, flags);
    }
    int StopMotion();
    int GetMotionResult() const { return motion.result; }
    // One step of the motion; 1 when it ended (and was dropped unless kept).
    int UpdateMotion();
    // Advances the frame by the speed; 1 when it passed either end.
    int StepMotionFrame();

    // The frame step every update copies from the game speed scale.
    static void SetGameSpeedScale(float scale);
    static float GameSpeedScale();

    // Projection.
    D3DXMATRIX projection{};
    D3DXMATRIX projectionInverse{};
    float aspect = CameraConst::kScreenWidth / CameraConst::kScreenHeight;
    float fovy = CameraConst::kDefaultFovy;
    float nearClip = CameraConst::kDefaultNear;
    float farClip = CameraConst::kDefaultFar;
    std::int32_t fixedAspect = 0;

protected:
    Hw::cCameraView view_{};

public:
    D3DXMATRIX viewProjection{};
    D3DXMATRIX viewProjectionInverse{};
    D3DXMATRIX prevViewProjection{};

    // Attachment.
    const cCameraAttachTarget* attachObject = nullptr;
    const D3DXMATRIX* attachBone = nullptr;
    float frameStep = 1.0f;

    // Camera motion (kind: CameraMotion::kKeys or kChannels).
    struct cMotionState {
        std::int32_t kind = 0;
        std::int32_t result = 0;
        const void* data = nullptr;
        std::size_t size = 0;
        float frame = 0.0f;
        float speed = 1.0f;
        std::int32_t flags = 0;
        float lastRoll = 0.0f;
        float blendInFrames = 0.0f;
    } motion;

    struct cDirectView {
        std::int32_t activeLastFrame = 0;
        D3DXVECTOR4 eye{0, 0, 0, 1};
        D3DXVECTOR4 target{0, 0, 1, 1};
        D3DXVECTOR4 up{0, 1, 0, 1};
        float roll = 0.0f;
        float fovy = CameraConst::kDefaultFovy;
        const cCameraAttachTarget* object = nullptr;
        std::int32_t bone = CameraConst::kNoBone;
        std::int32_t active = 0;
        std::int32_t resetReference = 0;
        std::int32_t followPoint = 0;
        std::int32_t keepDistance = 0;
        std::int32_t trailIndex = -1;
        D3DXVECTOR4 point{0, 0, 0, 1};
        D3DXVECTOR4 trailRing[CameraConst::kTrailRing]{};
        float upBlendLeft = 0.0f;
        float upBlendTotal = 0.0f;
        float goals[3] = {1.8f, 5.5f, 0.0f};    // follow height, keep distance, eye height
        float smoothed[3] = {1.8f, 4.5f, 0.0f};
        std::int32_t trail = 0;
        float trailCountdown = 0.0f;
        D3DXVECTOR4 trailGoal{0, 0, 0, 1};
        D3DXVECTOR4 trailAngles{0, 0, 0, 1};
    } direct;

    struct cSway {
        std::int32_t on = 0;
        std::int32_t word = -1;
        float countdown = 0.0f;
        float interval = 0.0f;
        float amplitude = 0.0f;
        D3DXVECTOR4 goal{0, 0, 0, 1};
        D3DXVECTOR4 angles{0, 0, 0, 1};
    } sway;

    std::uint8_t flagByte = 0; // bit 0: the up stays when a blend ends
    std::int32_t debugMenuOpen = 0;
    std::int32_t debugMenuCursor = 0;
    float debugMovedCountdown = 0.0f;
    float debugSpare = 0.0f;
    // The pad view's speed: rate x factor.
    float debugSpeedFactor = 0.1f;
    float debugSpeedRate = 1.0f;
    std::int32_t debugDistanceScaling = 0, debugObjectSnap = 0, debugRoll = 0;
    // The object the next pad-view step snaps to (cleared after each step).
    cModel* debugSnapObject = nullptr;

    // Turn-to-point values of the camera tracks.
    std::int32_t turnToPoint = 0;
    float turnDeadZone = 0.0f;
    float turnRate = 0.0f;
    D3DXVECTOR4 turnPoint{0, 0, 0, 1};

    float specialDistanceTime = 0.0f;
    float specialDistance = 0.0f;
    std::int32_t controlMode = 0;
    std::int32_t directViewRan = 0;
    std::int32_t inputOptions[4] = {0, 0, 0, 0};

    D3DXMATRIX FrameMatrix{};
    D3DXMATRIX FrameMatrixInv{};

    D3DXVECTOR4 PrevEye{0, 0, 0, 1};
    D3DXVECTOR4 PrevTarget{0, 0, 0, 1};
    D3DXVECTOR4 PrevUp{0, 1, 0, 1};
    float PrevFovy = CameraConst::kDefaultFovy;
    float PrevDistance = 0.0f;
    D3DXVECTOR4 spareDirections[4]{};
    D3DXVECTOR4 sparePoint{0, 0, 0, 1};

    float Distance = 0.0f;
    float lastViewDistance = 0.0f;
    float TargetPitch = 0.0f, TargetYaw = 0.0f, TargetRoll = 0.0f, TargetSpare = 0.0f;
    float CurPitch = 0.0f, CurYaw = 0.0f, CurRoll = 0.0f, CurSpare = 0.0f;

    D3DXVECTOR4 NewEye{0, 0, 0, 1};
    D3DXVECTOR4 NewTarget{0, 0, 0, 1};
    D3DXVECTOR4 newSpare{0, 0, 0, 1};
    D3DXVECTOR4 NewUp{0, 1, 0, 1};
    float TargetDistance = 0.0f;
    float TargetFovy = CameraConst::kDefaultFovy;

    float defaultFovy = CameraConst::kDefaultFovy;
    float DefaultDistance = CameraConst::kDefaultDistance;
    float defaultDistanceGoal = CameraConst::kDefaultDistance;
    float padPitchSpeed = 0.0f, padYawSpeed = 0.0f, mousePitchSpeed = 0.0f, mouseYawSpeed = 0.0f;
    std::int32_t pendingOffsetOn = 1;
    D3DXVECTOR4 pendingOffset{0, 0, 0, 1};
    D3DXVECTOR4 previousUp{0, 1, 0, 1};
    D3DXVECTOR4 lastUp{0, 1, 0, 1}, lastEye{0, 0, 0, 1}, lastTarget{0, 0, 0, 1};

    D3DXVECTOR4 viewOffsetTranslation{0, 0, 0, 1};
    D3DXVECTOR4 viewOffsetRotation{0, 0, 0, 1};

    float BlendFrames = 30.0f;
    float BlendElapsed = 0.0f;
    std::int32_t BlendCurve = 2;
    float BlendStrength = 20.0f;

    std::int32_t cameraAreaLock = 0;
    const void* snapObject = nullptr;
    std::int32_t modeWords[2] = {1, 1};

protected:
    float lens_[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // fovy, aspect, near, far of the projection
    bool lensValid_ = false;

    // Eye and target of the pose mapped into and out of the reference frame.
    D3DXVECTOR3 ToFrame(const D3DXVECTOR4& p) const;
    D3DXVECTOR3 FromFrame(const D3DXVECTOR3& p) const;
    void ClearViewOffset();
    void ClearBaseFrameWords();
    int ApplyMotionCam();
    int ApplyMotionMot();
    void ShowMotionView(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, float roll, float fovyValue);
    void SetViewPoints(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXVECTOR4& up)
    {
        view_.Set(eye, target, up);
    }
};

// The projection, view record, matrices, attachment, motion and direct view
// live in cCameraBase itself; the core is the same class.
using cCameraCore = cCameraBase;
