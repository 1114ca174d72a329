/*
 * Turns a camera's shown pose, kept in `view_`, and its lens into the view and projection matrices
 * and the frustum, and moves that pose toward the wanted one in NewEye, NewTarget and NewUp.
 * TakeSnapshot stores the shown pose as the start of a blend; BlendStep then eases from it, with
 * EvalCurve shaping the time. A direct view goes round this blend: its setters fill `direct`, and
 * DirectViewFrame builds the view from it, clears the requests and copies the result back to the
 * wanted values. Base Update saves the old matrices, runs the motion, rebuilds the matrices and
 * clears the one-frame words, in that order. Frame-based blends advance by frameStep, taken from
 * one speed scale shared by all cameras.
 */
#include "camera/cCameraBase.h"

#include "camera/CameraManager.h"
#include "camera/CameraPlayer.h"
#include "camera/CameraSystemCalls.h"
#include "camera/CameraTrackSet.h"
#include "camera/CameraVector.h"
#include "hw/app/GameFlags.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/math/HwLookMatrix.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/cModel.h"
#include "model/node/cModelNode.h"

#include <cmath>
#include <cstring>

using namespace CameraVector;

namespace {

constexpr int kFlagWord14 = 14;
// Maps curve strengths from 10 to 255 onto 0 to 1 for the exponents in CurveIn and CurveOut.
constexpr float kInvSpan = 0.0040816325f; // 1 / 245
// Used twice by UpdateView: as the shortest accepted eye-to-target length, and as the smallest
// side vector relative to that length.
constexpr float kPoseEpsilon = 1e-6f;
constexpr float kFollowEase = 0.05f;
constexpr float kKeepDistanceMargin = 2.0f;
constexpr float kTrailSwayFrames = 12.0f;
constexpr float kTrailSwayAmplitude = 0.06981317f; // 4 degrees
constexpr std::uint32_t kFinishShotFlag = 0x20000000;
// Zero in x, y and z, so it works both as a neutral offset and as a set of zero angles.
const D3DXVECTOR4 kUnitW(0.0f, 0.0f, 0.0f, 1.0f);

// Cameras copy this into frameStep in Init and Update, so a change made between updates reaches
// the blends with the next copy.
float gGameSpeedScale = 1.0f;

D3DXVECTOR3 Mix(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float t) { return a + (b - a) * t; }

// The aspect of the display, or of the constant screen when either size is not positive, which
// also keeps the division away from zero.
float ScreenAspect()
{
    const int w = Hw::GetDisplayWidth();
    const int h = Hw::GetDisplayHeight();
    if (w <= 0 || h <= 0)
        return CameraConst::kScreenWidth / CameraConst::kScreenHeight;
    return static_cast<float>(w) / static_cast<float>(h);
}

// Tests the height as well as the width, as ScreenHeight does in reverse, so both fall back
// together and a real size is not paired with a constant one.
float ScreenWidth()
{
    const int w = Hw::GetDisplayWidth();
    return w > 0 && Hw::GetDisplayHeight() > 0 ? static_cast<float>(w) : CameraConst::kScreenWidth;
}

float ScreenHeight()
{
    const int h = Hw::GetDisplayHeight();
    return h > 0 && Hw::GetDisplayWidth() > 0 ? static_cast<float>(h) : CameraConst::kScreenHeight;
}

// R applied to (0, 0, -distance) in the view record's Euler order, as a direction.
D3DXVECTOR3 ForwardOffset(const D3DXVECTOR4& angles, float distance, int order)
{
    // Callers subtract the result from the target. With zero angles and distance 3 it is (0, 0,
    // -3), so the eye stands 3 units on the +z side of the target.
    D3DXMATRIX r;
    MatrixRotationEuler(&r, Xyz(angles), order);
    return TransformDirection(D3DXVECTOR3(0.0f, 0.0f, -distance), r);
}

// Slow start, for t from 0 to 1. Below strength 10 the result mixes the straight line with the
// cosine curve: strength 5 at t = 0.5 gives 0.5 * 0.5 + 0.5 * 0.293, about 0.396. From 10 upward
// the curve is raised to a growing power, 1 at strength 10 and 11 at 255. The ends stay at 0 and
// 1.
float CurveIn(float t, float k)
{
    const float s = std::cos(t * CameraConst::kPi * 0.5f + CameraConst::kPi) + 1.0f;
    if (k < 10.0f)
        return (1.0f - 0.1f * k) * t + 0.1f * k * s;
    return std::pow(s, 1.0f + (k - 10.0f) * 10.0f * kInvSpan);
}

// Fast start, the counterpart of CurveIn on a sine. The exponent falls from 1 at strength 10 to
// 0.01 at 255. The strength 20 set in Init gives an exponent of about 0.96, so t = 0.5 yields
// about 0.72.
float CurveOut(float t, float k)
{
    const float s = std::sin(t * CameraConst::kPi * 0.5f);
    if (k < 10.0f)
        return (1.0f - 0.1f * k) * t + 0.1f * k * s;
    return std::pow(s, 1.0f - (k - 10.0f) * 0.99f * kInvSpan);
}

// The target turned about the eye by the angles (order 5) in the look pose.
D3DXVECTOR3 SwayTarget(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXVECTOR4& up,
                       const D3DXVECTOR4& angles)
{
    D3DXMATRIX pose, rotation, turned;
    // A pose without a usable direction or up cannot be turned, so the target comes back
    // unchanged.
    if (!LookPoseRows(&pose, Xyz(eye), Xyz(target) - Xyz(eye), Xyz(up)))
        return Xyz(target);
    MatrixRotationEuler(&rotation, Xyz(angles), EULER_ZYX);
    // The rotation stands first, so the angles act about the look pose's own axes before the pose
    // carries the point into the world. The target keeps its distance from the eye.
    D3DXMatrixMultiply(&turned, &rotation, &pose);
    const float d = Length(Xyz(target) - Xyz(eye));
    return TransformPoint(D3DXVECTOR3(0.0f, 0.0f, d), turned);
}

} // namespace

// Shapes a blend fraction: 1 eases in, 2 eases out, 3 joins an ease-in over the first half to an
// ease-out over the second, and other values leave t linear. Callers pass t below 1 and handle the
// finished blend themselves.
float EvalCurve(float t, float strength, int curve)
{
    switch (curve) {
    case 1:
        return CurveIn(t, strength);
    case 2:
        return CurveOut(t, strength);
    case 3:
        if (t < 0.5f)
            return 0.5f * CurveIn(2.0f * t, strength);
        if (t > 0.5f)
            return 0.5f + 0.5f * CurveOut(2.0f * (t - 0.5f), strength);
        return 0.5f;
    default:
        return t;
    }
}

void cCameraFrustum::SetProjectionParams(float fovy, float nearDistance, float farDistance)
{
    frustum_.Setup(fovy, nearDistance, farDistance, static_cast<unsigned>(ScreenWidth()),
                    static_cast<unsigned>(ScreenHeight()));
}

void cCameraBase::SetGameSpeedScale(float scale) { gGameSpeedScale = scale; }
float cCameraBase::GameSpeedScale() { return gGameSpeedScale; }

// Set-up ------------------------------------------------------------------

void cCameraBase::ClearViewOffset()
{
    viewOffsetTranslation = kUnitW;
    viewOffsetRotation = kUnitW;
}

// Returns the lens to its defaults and drops the view offset, a pinned aspect and the attachment.
// The wanted pose is left for Init to set.
void cCameraBase::SetupProjection()
{
    ClearViewOffset();
    view_.Reset();
    aspect = ScreenAspect();
    fovy = CameraConst::kDefaultFovy;
    nearClip = CameraConst::kDefaultNear;
    farClip = CameraConst::kDefaultFar;
    fixedAspect = 0;
    ClearAttachment();
    SetProjectionParams(fovy, nearClip, farClip);
}

void cCameraBase::Init()
{
    // Must come first, because it sets the fovy that TargetFovy and defaultFovy copy below.
    SetupProjection();
    frameStep = gGameSpeedScale;
    motion = cMotionState();
    DefaultDistance = defaultDistanceGoal = CameraConst::kDefaultDistance;
    TargetFovy = defaultFovy = fovy;
    debugMenuOpen = 0;
    debugSpare = 0.0f, debugSpeedFactor = 0.1f, debugSpeedRate = 1.0f;
    D3DXMatrixIdentity(&FrameMatrix);
    D3DXMatrixIdentity(&FrameMatrixInv);

    view_.PlaceFromTarget(D3DXVECTOR4(0.0f, 0.5f, 0.0f, 1.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 2.0f);
    // Taken before the snapshot so that PrevDistance holds the distance of the pose just placed.
    Distance = view_.GetDistance();
    TakeSnapshot(BlendFrames);
    view_.SetUp(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f));
    NewEye = view_.GetEye();
    NewTarget = view_.GetTarget();
    NewUp = view_.GetUp();

    UpdateView();
    // Set after the snapshot and the matrices, so the starting follow distance of 3.25 replaces
    // the one measured from the placed view.
    TargetDistance = Distance = 3.25f;
    debugDistanceScaling = debugObjectSnap = 1;
    // Replaces the length the snapshot was given. With frameStep 1 the blend eases for 29 steps
    // and lands on the wanted pose at the 30th.
    BlendFrames = 30.0f;
    BlendElapsed = 0.0f;
    BlendCurve = 2;
    BlendStrength = 20.0f;

    for (D3DXVECTOR4& v : spareDirections)
        v = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f);
    sparePoint = kUnitW;
    pendingOffset = kUnitW;
    sway = cSway();
    direct = cDirectView();
    modeWords[0] = modeWords[1] = 1;
    snapObject = nullptr;
}

// The base camera has no player to stand behind, so it starts over whatever type is asked for.
void cCameraBase::ResetBehindPlayer(int) { Init(); }

// Pins the aspect: UpdateProjection stops following the display size until SetupProjection clears
// fixedAspect.
void cCameraBase::SetAspect(float x)
{
    aspect = x;
    fixedAspect = 1;
}

// Writes the shown, wanted and direct-view values together. With one left out, BlendStep or
// DirectViewFrame could bring the old field of view back.
void cCameraBase::SetFovyAll(float x)
{
    SetFovy(x);
    TargetFovy = x;
    direct.fovy = x;
}

// View and projection -------------------------------------------------------

// Inputs: the view record's eye, target and up, the view offset, the lens
// (fovy, near, far, aspect or the screen's), GameFlags word 14.
// Outputs: the view record's matrices, projection, view x projection and the
// frustum. A degenerate pose keeps the last good view matrix.
void cCameraBase::UpdateView()
{
    // The view offset rotation turns the up vector alone, while the translation moves eye and
    // target equally, so the viewing direction is kept. The view record's own points are not
    // altered.
    D3DXVECTOR3 up = Xyz(view_.GetUp());
    if (viewOffsetRotation.x != 0.0f || viewOffsetRotation.y != 0.0f || viewOffsetRotation.z != 0.0f) {
        D3DXMATRIX offsetRotation;
        MatrixRotationEuler(&offsetRotation, Xyz(viewOffsetRotation), EULER_XYZ);
        up = TransformDirection(up, offsetRotation);
    }
    const D3DXVECTOR3 eye = Xyz(view_.GetEye()) + Xyz(viewOffsetTranslation);
    const D3DXVECTOR3 target = Xyz(view_.GetTarget()) + Xyz(viewOffsetTranslation);
    const D3DXVECTOR3 z = eye - target;
    const float zLength = Length(z);
    const D3DXVECTOR3 side = Cross(up, z);
    // Rejects an eye on top of its target, an up vector almost parallel to the line of sight, and
    // values that are not finite. None of these gives a usable side axis.
    if (zLength > kPoseEpsilon && Length(side) > kPoseEpsilon * zLength && std::isfinite(Dot(side, side))) {
        MatrixLookAt(&view_.view, eye, target, up);
        D3DXMATRIX rotation = view_.view;
        rotation._41 = rotation._42 = rotation._43 = 0.0f;
        D3DXMatrixTranspose(&view_.viewRotationT, &rotation);
    }
    // The order matters: UpdateMatrices multiplies the projection and the inverse view, so both
    // must be current before it runs.
    UpdateProjection();
    view_.UpdateInverse();
    UpdateMatrices();
    UpdateFrustum();
}

// The matrices are rebuilt only when the lens differs from the one they were
// built from.
void cCameraBase::UpdateProjection()
{
    const float lens[4] = {fovy, fixedAspect != 0 ? aspect : ScreenAspect(), nearClip, farClip};
    // A bytewise comparison of all four values. A display resize is noticed too, because the
    // aspect is read anew on each call unless it is pinned.
    if (lensValid_ && std::memcmp(lens, lens_, sizeof lens) == 0)
        return;
    MatrixPerspectiveFov(&projection, lens[0], lens[1], lens[2], lens[3]);
    MatrixInverse(&projectionInverse, projection);
    std::memcpy(lens_, lens, sizeof lens);
    lensValid_ = true;
}

// Installs a projection from outside. Dropping lensValid_ makes the next UpdateProjection rebuild
// from the lens, so the given matrix lasts until then.
void cCameraBase::SetProjectionMatrix(const D3DXMATRIX& matrix)
{
    projection = matrix;
    MatrixInverse(&projectionInverse, projection);
    lensValid_ = false;
}

void cCameraBase::UpdateMatrices()
{
    D3DXMatrixMultiply(&viewProjection, &view_.GetViewMatrix(), &projection);
    // The inverse of a product is the product of the inverses in reverse order, which spares a
    // general inversion. It relies on the view record's inverse being up to date.
    D3DXMatrixMultiply(&viewProjectionInverse, &projectionInverse, &view_.GetInverseViewMatrix());
}

// Has to run before the frame's UpdateView, otherwise the previous matrices would equal the new
// ones.
void cCameraBase::SavePrevMatrices()
{
    prevViewProjection = viewProjection;
    view_.spare = view_.view;
}

void cCameraBase::UpdateFrustum()
{
    // While the freeze flag is up the frustum stays where it was last built, though the view and
    // its matrices go on moving.
    if (GameFlags::Test(kFlagWord14, CameraConst::kFrustumFreeze))
        return;
    frustum_.SetFov(fovy);
    frustum_.SetFar(farClip);
    frustum_.SetNear(nearClip);
    frustum_.Build(view_.GetEye(), view_.GetTarget(), view_.GetUp());
}

// Results are in the constant screen's coordinates, not in display pixels, so they do not change
// with the window size.
void cCameraBase::ProjectToScreen(D3DXVECTOR3* out, const D3DXVECTOR3& point) const
{
    D3DVIEWPORT9 viewport{};
    viewport.X = 0;
    viewport.Y = 0;
    viewport.Width = static_cast<DWORD>(CameraConst::kScreenWidth);
    viewport.Height = static_cast<DWORD>(CameraConst::kScreenHeight);
    viewport.MinZ = 0.0f;
    viewport.MaxZ = 1.0f;
    Hw::ProjectToScreen(out, point, viewport, projection, view_.GetViewMatrix());
}

// Sets the wanted pose by angles. The shown eye and target stay until the next blend step.
void cCameraBase::PlaceEyeFromAngles(const D3DXVECTOR4& target, const D3DXVECTOR4& angles, float distance,
                                     const D3DXMATRIX* upObject)
{
    view_.distance = distance;
    NewTarget = target;
    NewEye = Point(Xyz(target) - ForwardOffset(angles, distance, view_.rotationOrder), target.w);
    // A blend of 0 frames makes the next BlendStep jump straight to the wanted pose.
    TakeSnapshot(0.0f);
    SetUpFromObject(upObject);
}

void cCameraBase::SetUpFromObject(const D3DXMATRIX* objectRotation)
{
    if (objectRotation == nullptr) {
        NewUp = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f);
        return;
    }
    // The axis is transformed as a point, so the matrix must be a pure rotation; a translation in
    // it would be added to the up vector.
    NewUp = Point(TransformPoint(D3DXVECTOR3(0.0f, 1.0f, 0.0f), *objectRotation));
}

namespace {
// The bone's world matrix, or null when the object's model lacks it.
const D3DXMATRIX* BoneMatrix(const cCameraAttachTarget& object, int bone)
{
    if (object.model == nullptr || object.model->HasBone(bone) == 0)
        return nullptr;
    // The pointer leads into the model's node, so it reads the bone's current matrix and is valid
    // only as long as the model.
    const cModelNode* node = object.model->GetBone(bone);
    return node != nullptr ? &node->world : nullptr;
}
} // namespace

// Binds the camera until ClearAttachment or the next call. Without an object it detaches and
// returns 1; with a bone number of kNoBone or above it keeps the object alone. A bone the model
// lacks returns 0, with the object still stored but no bone to follow.
int cCameraBase::AttachTo(int bone, const cCameraAttachTarget* object)
{
    attachObject = object;
    attachBone = nullptr;
    if (object != nullptr && bone < CameraConst::kNoBone) {
        attachBone = BoneMatrix(*object, bone);
        if (attachBone == nullptr)
            return 0;
    }
    return 1;
}

void cCameraBase::ClearAttachment()
{
    attachObject = nullptr;
    attachBone = nullptr;
}

void cCameraBase::FollowAttachment()
{
    // The eye is read as a point in the bone's space and written back in world space. It must be
    // set in bone space again before another call, or the bone's matrix is applied twice.
    if (attachBone != nullptr) {
        const D3DXVECTOR3 eye = TransformPoint(Xyz(view_.GetEye()), *attachBone);
        view_.PlaceFromEye(Point(eye), view_.GetAngles(), view_.GetDistance());
    }
    // Checked after the move, so a retired object still places the view once more before both
    // pointers are dropped.
    if (attachObject != nullptr && attachObject->Retired())
        ClearAttachment();
}

// The one-time form of AttachTo: it moves the view now and stores nothing. Having no object or no
// bone to apply counts as success; 0 means the bone was asked for and not found.
int cCameraBase::ApplyAttachment(int bone, const cCameraAttachTarget* object)
{
    if (object == nullptr || bone >= CameraConst::kNoBone)
        return 1;
    const D3DXMATRIX* m = BoneMatrix(*object, bone);
    if (m == nullptr)
        return 0;
    ApplyMatrixToView(m, *m);
    return 1;
}

void cCameraBase::ApplyMatrixToView(const D3DXMATRIX* positionMatrix, const D3DXMATRIX& upMatrix)
{
    if (positionMatrix == nullptr)
        return;
    // Eye and target take the translation as points, while up is only turned, by a matrix that may
    // differ from the first.
    const D3DXVECTOR3 eye = TransformPoint(Xyz(view_.GetEye()), *positionMatrix);
    const D3DXVECTOR3 target = TransformPoint(Xyz(view_.GetTarget()), *positionMatrix);
    const D3DXVECTOR3 up = TransformDirection(Xyz(view_.GetUp()), upMatrix);
    view_.Set(Point(eye), Point(target), Point(up));
}

void cCameraBase::MoveViewByMatrix(const D3DXMATRIX& matrix)
{
    // A cut volume holds its own view: the floor's move is not the shot's.
    if (CameraTrackSet::IsApplied() != 0)
        return;
    const D3DXVECTOR3 up = TransformDirection(Xyz(view_.GetUp()), matrix);
    view_.Set(Point(TransformPoint(Xyz(view_.GetEye()), matrix)),
              Point(TransformPoint(Xyz(view_.GetTarget()), matrix)), Point(up));
    // The blend's starting points move along with the view; otherwise a running blend would pull
    // the camera back toward the place it was carried from.
    PrevEye = Point(TransformPoint(Xyz(PrevEye), matrix));
    PrevTarget = Point(TransformPoint(Xyz(PrevTarget), matrix));
}

// Shifts the view and the blend's start together. All four components are added, so the offset
// needs w = 0 to leave the w of the points unchanged.
void cCameraBase::TranslateView(const D3DXVECTOR4& offset)
{
    view_.Set(view_.GetEye() + offset, view_.GetTarget() + offset, view_.GetUp());
    PrevEye = PrevEye + offset;
    PrevTarget = PrevTarget + offset;
}

void cCameraBase::AddViewAngles(const D3DXVECTOR4& angles)
{
    view_.RotateKeepEye(angles);
    // The roll is stored, not added, so a DirectViewFrame without a newer SetDirectView turns the
    // view by this value.
    direct.roll = angles.z;
}

// Blending ------------------------------------------------------------------

void cCameraBase::TakeSnapshot(float frames)
{
    // Starts a blend from what is shown now, so a change made halfway through another blend does
    // not jump. The wanted values may be set before or after this call.
    BlendFrames = frames;
    BlendElapsed = 0.0f;
    PrevEye = view_.GetEye();
    PrevTarget = view_.GetTarget();
    PrevUp = view_.GetUp();
    PrevFovy = fovy;
    PrevDistance = Distance;
}

// Eases from a fixed starting value, so the caller must keep `from` unchanged while the counter
// runs. With lag 20, counter 9 and step 1, e is 10 and the curve is read at 0.5.
void cCameraBase::SmoothValue(float* out, float from, float to, float* counter, float lag) const
{
    const float e = *counter + frameStep;
    // Also takes a lag of zero, which would otherwise divide by zero below. The value lands
    // exactly on its goal and the counter stays put.
    if (lag <= e) {
        *out = to;
        return;
    }
    const float t = EvalCurve(e / lag, BlendStrength, BlendCurve);
    *counter = e;
    *out = from + (to - from) * t;
}

void cCameraBase::BlendStep()
{
    const float e = BlendElapsed + frameStep;
    // The finished case copies the wanted values exactly and goes on doing so on later calls, so
    // the shown view then follows each change of the wanted pose at once.
    if (BlendFrames <= e) {
        view_.SetEye(NewEye);
        view_.SetTarget(NewTarget);
        SetFovy(TargetFovy);
        Distance = TargetDistance;
        // Bit 0 of flagByte keeps the shown up vector as it is here. ApplyBlend does not look at
        // this bit.
        if ((flagByte & 1) == 0)
            view_.SetUp(NewUp);
        return;
    }
    const float t = EvalCurve(e / BlendFrames, BlendStrength, BlendCurve);
    BlendElapsed = e;
    ApplyBlend(t);
}

// World to reference frame, and back in FromFrame. Whoever writes FrameMatrix must write its
// inverse too, or points drift on each round trip.
D3DXVECTOR3 cCameraBase::ToFrame(const D3DXVECTOR4& p) const { return TransformPoint(Xyz(p), FrameMatrixInv); }
D3DXVECTOR3 cCameraBase::FromFrame(const D3DXVECTOR3& p) const { return TransformPoint(p, FrameMatrix); }

void cCameraBase::ApplyBlend(float t)
{
    // Each step mixes from the snapshot rather than from the last shown pose, so t alone decides
    // the result and errors do not build up. Eye and target are mixed in the reference frame, up
    // in world space.
    const D3DXVECTOR3 eye = FromFrame(Mix(ToFrame(PrevEye), ToFrame(NewEye), t));
    const D3DXVECTOR3 target = FromFrame(Mix(ToFrame(PrevTarget), ToFrame(NewTarget), t));
    const D3DXVECTOR3 up = Mix(Xyz(PrevUp), Xyz(NewUp), t);
    view_.Set(Point(eye, view_.GetEye().w), Point(target, view_.GetTarget().w), Point(up, view_.GetUp().w));
    fovy = PrevFovy + (TargetFovy - PrevFovy) * t;
    Distance = PrevDistance + (TargetDistance - PrevDistance) * t;
}

// Base update ---------------------------------------------------------------

void cCameraBase::ClearBaseFrameWords()
{
    // Only the requests are dropped; the stored points, angles and smoothed values remain. Whoever
    // wants the effect must ask again each frame.
    direct.activeLastFrame = 0;
    direct.active = 0;
    direct.followPoint = 0;
    direct.keepDistance = 0;
    direct.trail = 0;
    snapObject = nullptr;
}

void cCameraBase::Update()
{
    SavePrevMatrices();
    frameStep = gGameSpeedScale;
    // Before UpdateView, so that a view changed by the motion reaches this frame's matrices.
    UpdateMotion();
    UpdateView();
    ClearBaseFrameWords();
}

// Direct view ---------------------------------------------------------------

void cCameraBase::SetDirectView(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXVECTOR4& up, float roll,
                                float fovyValue, const cCameraAttachTarget* object, int bone)
{
    direct.eye = eye;
    direct.target = target;
    direct.up = up;
    direct.roll = roll;
    direct.fovy = fovyValue;
    direct.object = object;
    direct.bone = bone;
    direct.active = 1;
}

void cCameraBase::SetDirectViewFromPoints(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXVECTOR4& up)
{
    view_.Set(eye, target, up);
    SetDirectView(eye, target, up, 0.0f, 0.0f, nullptr, -1);
}

void cCameraBase::SetFollowPointFromPlayer()
{
    direct.followPoint = 1;
    cCameraPlayerPoint player;
    // The point lies smoothed[0] units above the player's root, along the root's own up axis.
    // Without a player the last point is kept and still followed.
    if (CameraPlayerPoint(&player))
        direct.point = Point(TransformPoint(D3DXVECTOR3(0.0f, direct.smoothed[0], 0.0f), player.root));
}

void cCameraBase::SetFollowPoint(const D3DXVECTOR4& point)
{
    direct.followPoint = 1;
    direct.point = point;
}

void cCameraBase::ResetTrail()
{
    // A negative index makes DirectViewFrame fill the whole ring with the current target, so the
    // trail does not start from old points.
    direct.trailIndex = -1;
    direct.trailGoal = kUnitW;
    direct.trailAngles = kUnitW;
}

// Blends from the last view over n frames. With n = 10 the weight of the new view runs 0, 0.1 up
// to 0.9, then stays at 1; n = 0 turns the blend off.
void cCameraBase::SetUpBlendFrames(float n)
{
    direct.upBlendLeft = n;
    direct.upBlendTotal = n;
}

// Leaves the countdown alone. After a frame with the sway off it is zero, so UpdateSway draws a
// goal at once; a running sway finishes its current interval first.
void cCameraBase::StartSway(float interval, float amplitude)
{
    sway.interval = interval;
    sway.on = 1;
    sway.amplitude = amplitude;
}

// Inputs: the direct-view record, the pending offset, the last view
// snapshot, the player's root (follow point). State: the smoothed follow
// values, the trail ring and its sway. Output: the view record; the one-frame
// flags cleared.
void cCameraBase::DirectViewFrame()
{
    cDirectView& d = direct;
    if (d.followPoint != 0)
        d.eye.y += d.smoothed[2];
    view_.Set(d.eye, d.target, d.up);
    // The attachment comes before the roll: the pose is first carried from the bone's space into
    // the world, then turned about its final line of sight.
    ApplyAttachment(d.bone, d.object);
    view_.RotateKeepEye(D3DXVECTOR4(0.0f, 0.0f, d.roll, 0.0f));
    fovy = TargetFovy = d.fovy;

    const D3DXVECTOR3 offset = Xyz(pendingOffset);
    // The last points receive the same offset as the new ones, so the easing below does not see a
    // carried view as camera movement.
    lastEye = Point(Xyz(lastEye) + offset, lastEye.w);
    lastTarget = Point(Xyz(lastTarget) + offset, lastTarget.w);
    D3DXVECTOR3 eye = Xyz(view_.GetEye()) + offset;
    D3DXVECTOR3 target = Xyz(view_.GetTarget()) + offset;
    D3DXVECTOR3 up = Xyz(view_.GetUp());

    // The weight of the new view. It also scales the easing factors below, so at 0 the eased
    // points stay at their last places.
    float a = 1.0f;
    if (d.upBlendLeft > 0.0f && d.upBlendTotal > 0.0f) {
        a = 1.0f - d.upBlendLeft / d.upBlendTotal;
        d.upBlendLeft -= 1.0f;
        up = Normalised(up * a + Xyz(lastUp) * (1.0f - a));
    }

    if (d.followPoint != 0) {
        target = Xyz(d.point) + offset;
        // Runs after smoothed[2] has raised the eye, so that lift uses last frame's value, while
        // the kept distance below uses the new one.
        for (int i = 0; i < 3; ++i)
            d.smoothed[i] = kFollowEase * d.goals[i] + (1.0f - kFollowEase) * d.smoothed[i];
    }
    if (d.trail != 0) {
        if (d.trailIndex < 0) {
            for (int i = 0; i < CameraConst::kTrailSlots; ++i)
                d.trailRing[i] = Point(target);
            d.trailIndex = 0;
        } else {
            for (int i = 0; i < CameraConst::kTrailSlots; ++i)
                d.trailRing[i] = Point(Xyz(d.trailRing[i]) + offset);
            // The newest target goes into the current slot, and after the step the index points at
            // the oldest one. The camera therefore looks at where the target was kTrailSlots - 1
            // frames ago.
            d.trailRing[d.trailIndex] = Point(target);
            d.trailIndex = (d.trailIndex + 1) % CameraConst::kTrailSlots;
            target = Xyz(d.trailRing[d.trailIndex]);
        }
    }
    if (d.followPoint != 0 || d.trail != 0)
        target = target * (0.1f * a) + Xyz(lastTarget) * (1.0f - 0.1f * a);

    // The eye ends smoothed[1] from the target along their present direction. If the two coincide
    // there is no direction, and the eye stays.
    if (d.keepDistance != 0) {
        D3DXVECTOR3 direction = eye - target;
        const float distance = Length(direction);
        if (d.smoothed[1] + kKeepDistanceMargin > distance && distance > 0.0f)
            eye += direction * ((d.smoothed[1] + kKeepDistanceMargin - distance) / distance);
        direction = eye - target;
        if (Length(direction) > 0.0f)
            eye = target + Normalised(direction) * d.smoothed[1];
    }
    // Eased after the distance rule, so the shown eye approaches that distance instead of snapping
    // to it.
    if (d.keepDistance != 0 || d.followPoint != 0)
        eye = eye * (0.1f * a) + Xyz(lastEye) * (1.0f - 0.1f * a);

    if (d.trail != 0) {
        d.trailCountdown -= 1.0f;
        // A new goal comes every 12 frames, by which time 5 percent steps have covered about 46
        // percent of the way (1 - 0.95^12). The sway thus keeps drifting and does not settle on a
        // goal.
        if (d.trailCountdown <= 0.0f) {
            d.trailCountdown = kTrailSwayFrames;
            d.trailGoal.x = gRandom.RangeFloat(-1.0f, 1.0f) * kTrailSwayAmplitude;
            d.trailGoal.y = gRandom.RangeFloat(-1.0f, 1.0f) * kTrailSwayAmplitude;
        }
        d.trailAngles.x += (d.trailGoal.x - d.trailAngles.x) * kFollowEase;
        d.trailAngles.y += (d.trailGoal.y - d.trailAngles.y) * kFollowEase;
        const D3DXVECTOR4 slot = d.trailRing[d.trailIndex < 0 ? 0 : d.trailIndex];
        const D3DXVECTOR3 turned =
            SwayTarget(Point(eye), slot, Point(up), D3DXVECTOR4(d.trailAngles.x, d.trailAngles.y, 0.0f, 0.0f));
        // Replaces the target eased above: the turned ring point is approached at up to 30 percent
        // per frame.
        target = turned * (0.3f * a) + Xyz(lastTarget) * (1.0f - 0.3f * a);
    }
    view_.Set(Point(eye), Point(target), Point(up));

    pendingOffset = kUnitW;
    // Copies the finished view into the wanted pose and angles, so control after the direct view
    // continues from what was shown.
    SyncAnglesFromView();
    d.activeLastFrame = 1;
    // Each request lasts one frame. activeLastFrame remains for CopyCurrentView, which then leaves
    // this view alone.
    d.active = 0;
    d.followPoint = 0;
    d.keepDistance = 0;
    d.trail = 0;
    directViewRan = 1;
}

// Inputs: the view record and fovy. Outputs: the wanted pose, measured in
// the reference frame, the current angles and the snapshot.
void cCameraBase::SyncFromView()
{
    SyncAnglesFromView();
    view_.Set(NewEye, NewTarget, view_.GetUp());
    // Current angles equal to the wanted ones leave no turn outstanding. The blend's length and
    // elapsed time are untouched, unlike in TakeSnapshot.
    CurPitch = TargetPitch;
    CurYaw = TargetYaw;
    CurRoll = TargetRoll;
    CurSpare = TargetSpare;
    previousUp = view_.GetUp();
    Distance = view_.GetDistance();
    PrevEye = view_.GetEye();
    PrevTarget = view_.GetTarget();
    PrevUp = view_.GetUp();
    PrevFovy = fovy;
    PrevDistance = Distance;
}

void cCameraBase::SyncAnglesFromView()
{
    NewEye = view_.GetEye();
    NewTarget = view_.GetTarget();
    const D3DXVECTOR3 eye = ToFrame(NewEye);
    const D3DXVECTOR3 target = ToFrame(NewTarget);
    const D3DXVECTOR3 d = eye - target;
    // Measured from target to eye in the reference frame: an offset of (1, 0, 0) is a yaw of 90
    // degrees, and (0, 1, 1) a pitch of -45, so an eye above its target has negative pitch. This
    // matches the direction PlaceEyeFromAngles uses.
    TargetYaw = std::atan2(d.x, d.z);
    TargetPitch = std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z));
    TargetRoll = view_.GetAngles().z;
    NewUp = view_.GetUp();
    TargetDistance = view_.GetDistance();
    TargetFovy = fovy;
}

// Sway ----------------------------------------------------------------------

void cCameraBase::UpdateSway()
{
    if (sway.on == 0) {
        sway.word = -1;
        // A zero countdown makes the next sway choose its goal on its first frame.
        sway.countdown = 0.0f;
        return;
    }
    cCameraPlayerPoint player;
    const bool halved = CameraPlayerPoint(&player) && player.specialMovement != 0;
    // Halved on a local copy, so the requested amplitude returns when the player's special
    // movement ends.
    const float amplitude = halved ? sway.amplitude * 0.5f : sway.amplitude;
    sway.countdown -= 1.0f;
    if (sway.countdown <= 0.0f) {
        sway.countdown = sway.interval;
        sway.goal.x = gRandom.RangeFloat(-amplitude, amplitude);
        sway.goal.y = gRandom.RangeFloat(-amplitude, amplitude);
    }
    sway.angles.x = kFollowEase * sway.goal.x + (1.0f - kFollowEase) * sway.angles.x;
    sway.angles.y = kFollowEase * sway.goal.y + (1.0f - kFollowEase) * sway.angles.y;
    sway.angles.z = kFollowEase * sway.goal.z + (1.0f - kFollowEase) * sway.angles.z;
    // Only the target moves, turned about the eye, so the sway changes the viewing direction but
    // not the camera's position.
    const D3DXVECTOR3 target = SwayTarget(view_.GetEye(), view_.GetTarget(), view_.GetUp(), sway.angles);
    view_.SetTarget(Point(target, view_.GetTarget().w));
}

// Battle finish shot ----------------------------------------------------------

void cCameraBase::CopyCurrentView(int refresh)
{
    cCameraBase* current = CameraManager::GetCurrentCamera();
    if (refresh != 0) {
        // The current camera takes this camera's wanted pose unless a direct view placed it last
        // frame. A current camera must exist here and in the finish shot below.
        if (current->direct.activeLastFrame == 0)
            current->view_.Set(NewEye, NewTarget, NewUp);
        const Hw::cCameraView& shown = current->View();
        D3DXMATRIX look;
        MatrixLookAt(&look, Xyz(shown.GetEye()), Xyz(shown.GetTarget()), Xyz(shown.GetUp()));
        MatrixPerspectiveFov(&projection, CameraConst::kDefaultFovy, ScreenAspect(), nearClip, farClip);
        view_.SetViewMatrix(look);
        // Passes the matrix just built back in, to refresh its inverse and drop the cached lens.
        // The next UpdateProjection then returns to this camera's own lens.
        SetProjectionMatrix(projection);
    }
    UpdateMatrices();
    // The whole value must equal the flag; another bit set beside it also ends the function here.
    if (CameraBattleFinishFlag() != kFinishShotFlag)
        return;
    // While the finish shot runs the view is rebuilt whole from the shot's
    // pose, its wanted angles measured in the player's rotation frame.
    current->view_.Set(NewEye, NewTarget, NewUp);
    D3DXVECTOR3 d = Xyz(NewEye) - Xyz(NewTarget);
    if (cCameraPlayerPoint player; CameraPlayerPoint(&player))
        d = TransformDirection(d, player.inverseRotation);
    // Zero yaw lies a quarter turn from that of SyncAnglesFromView: an offset of (1, 0, 0) gives
    // 90 - 90 = 0 degrees. Without a player the offset is measured in world space.
    TargetYaw = std::atan2(d.x, d.z) - CameraConst::kPi * 0.5f;
    TargetPitch = std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z));
    TargetRoll = 0.0f;
    // Rebuilds the current camera's matrices at once, since its pose was replaced above.
    current->UpdateView();
}
