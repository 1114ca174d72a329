/*
 * Runs a floating platform that can bob, dip when the player lands on it, fade in and out, follow
 * a parent platform's visibility and turn gravity towards its own underside. Update drives it all
 * in a fixed order: visibility and player contact first, then motion, bob and dip offsets on the
 * root bone, then the state bodies, and last the matrices, from which the gravity direction is
 * read. The show and hide calls set the target and the state, and the Exec bodies carry the fades
 * out over later frames. Gravity goes through one list shared by all platforms: each posts a
 * claim, and ApplyGravityClaims hands the best one to the colliders and empties the list.
 */
#include "gimmick/base/cFloatPlatformObj.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cColliderSet.h"
#include "hit/cHitScr.h"
#include "hit/geom/GeomPrimitives.h"
#include "hit/geom/GeomTriangles.h"
#include "hw/math/cRandom.h"
#include "model/MotFile.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"
#include "obj/cObjSeqEvents.h"
#include "obj/cPlayerView.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

constexpr float kTwoPi = 6.2831855f;
// One thirtieth: at time scale 1 a fade-in has alpha 0.5 after 15 frames and is complete after 30.
constexpr float kFadeRate = 0.033333335f;
constexpr std::uint32_t kMeshNoShadowFlag = 0x20;
// Used together with the object pointer, so the kill and end calls name the same key and owner the
// effect was started with.
constexpr int kEffectKey = 0;
// The gravity turn while standing, and while only near.
constexpr float kStandRate = 1.0f, kStandAngle = 3.1415927f;
constexpr float kNearRate = 0.05f, kNearAngle = 0.017453292f;
// The static dip cycle and depth, read each frame.
float gDipCycle = cFloatPlatformObj::kDipCycle;
float gDipDepth = cFloatPlatformObj::kDipDepth;

// The point in the space of an affine matrix (a bone's world matrix: its
// last column 0, 0, 0, 1): (p - translation) times the inverse of its 3x3
// part, by cofactors. False when that part is singular.
bool FloatPlatformLocalPoint(const D3DXMATRIX& m, const D3DXVECTOR3& p, D3DXVECTOR3* out)
{
    const float c00 = m._22 * m._33 - m._23 * m._32, c01 = m._23 * m._31 - m._21 * m._33,
                c02 = m._21 * m._32 - m._22 * m._31;
    const float det = m._11 * c00 + m._12 * c01 + m._13 * c02;
    // Only an exact zero is refused; out is then left unwritten, so callers must test the result
    // before using it.
    if (det == 0.0f)
        return false;
    const float k = 1.0f / det;
    const float x = p.x - m._41, y = p.y - m._42, z = p.z - m._43;
    // Row vector times the inverse: component j pairs the vector with the
    // cofactors of row j.
    out->x = (x * c00 + y * c01 + z * c02) * k;
    out->y = (x * (m._13 * m._32 - m._12 * m._33) + y * (m._11 * m._33 - m._13 * m._31) +
              z * (m._12 * m._31 - m._11 * m._32)) *
             k;
    out->z = (x * (m._12 * m._23 - m._13 * m._22) + y * (m._13 * m._21 - m._11 * m._23) +
              z * (m._11 * m._22 - m._12 * m._21)) *
             k;
    return true;
}

// One platform's wish for this round; serial and standing serve only to rank it against the
// others.
struct cGravityClaim {
    D3DXVECTOR3 direction;
    float rate;
    float angle;
    std::uint32_t serial;
    std::int32_t standing;
};

// The best claim means something only while count is above zero, so emptying the list just resets
// count. All fields are accessed under the lock.
struct cGravityClaims {
    std::mutex lock;
    int count = 0;
    cGravityClaim best{};
    std::uint32_t lastApplied = 0;
};

cGravityClaims& Claims()
{
    static cGravityClaims c;
    return c;
}

// Standing wins over near, then the higher serial.
bool Beats(const cGravityClaim& a, const cGravityClaim& b)
{
    // A standing platform with serial 3 beats a near one with serial 9; between two near ones, 9
    // beats 3. With distinct serials the winner does not depend on the order of posting.
    if (a.standing != b.standing)
        return a.standing > b.standing;
    return a.serial > b.serial;
}

} // namespace

cFloatPlatformObj::~cFloatPlatformObj() = default;

// The order matters: effectNo gets its default before Configure, so a value chosen there is kept,
// and InitBob and ResetDip read the mode bits after it.
int cFloatPlatformObj::Init()
{
    if (InitModel() == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    mesh = CreateCollisionFromPack(0, -1, 1);
    if (mesh != nullptr)
        mesh->ClearFlagsChain(kMeshNoShadowFlag);
    effectNo = kNoEffect;
    Configure();
    BindRootBone();
    InitBob();
    ResetDip();
    // Show returns at once when shown is already set, so it is cleared first to make the call
    // below really switch the platform on.
    shown = 0;
    SetShown(1);
    return 1;
}

void cFloatPlatformObj::BindRootBone()
{
    rootBoneId = 0;
    rootBone = GetBone(rootBoneId);
    // With both flags clear, a player already standing here at the first Update counts as having
    // just landed.
    playerOn = playerOnPrev = 0;
    UpdateAttach();
    UpdateMatrices();
}

void cFloatPlatformObj::InitBob()
{
    if ((modeBits & kModeBob) == 0)
        return;
    bobAmplitude = gRandom.RangeFloat(1.5f, 2.0f);
    bobPeriod = gRandom.RangeFloat(900.0f, 1200.0f);
    // A random starting phase keeps platforms with the same settings from moving in step.
    bobPhase = gRandom.RangeFloat(0.0f, bobPeriod);
}

void cFloatPlatformObj::ResetDip()
{
    if ((modeBits & kModeDip) == 0)
        return;
    dipTime = 0.0f;
    dipRunning = 0;
}

void cFloatPlatformObj::SetModeBits(std::uint32_t bits)
{
    modeBits = bits;
    // Tested after the new bits are stored. The shown flag and the state stay as they are; Show,
    // Hide and the fades make their own Inert test.
    if (Inert() != 0) {
        MeshOff();
        Deactivate();
    }
}

void cFloatPlatformObj::PlayMotion(const char* motionPath, const char* sequencePath)
{
    std::uint32_t size = 0;
    void* data = motionPath != nullptr ? FindFile(motionPath, &size) : nullptr;
    const MotFile m = data != nullptr ? MotFile::Make(data, size) : MotFile{};
    // Without motion data the call changes nothing, so a motion already playing goes on. A missing
    // sequence is no obstacle: the motion plays without one.
    if (!m)
        return;
    std::uint32_t seqSize = 0;
    const void* seq = sequencePath != nullptr ? FindFile(sequencePath, &seqSize) : nullptr;
    motion.PlaySeq(m, seq, seq != nullptr ? seqSize : 0, 0.0f, 0.0f, 1.0f, 0, 0);
    motionPlaying = 1;
}

void cFloatPlatformObj::StepMotion()
{
    if (motionPlaying == 0)
        return;
    motion.SetSpeed(timeScale);
    motion.Update();
    cObjSeqEvents events(*this);
    // Events are fired for the step just taken, so this must follow the motion's Update.
    motion.seq.FireEvents(&events, motion.GetLastStep());
}

void cFloatPlatformObj::Update()
{
    // Read first, because motion, bob, dip and fades all advance by this value in the same frame.
    timeScale = timeScaleHandle.GetScale();
    UpdateAttach();
    FollowParent();
    UpdateStanding();
    StepMotion();
    StepBob();
    UpdateDip();
    RunStates();
    // Must come after every root bone offset and before UpdateGravity, which reads the bone's
    // world matrix.
    UpdateMatrices();
    UpdateGravity();
}

// Only a parent with id kGm0302 that is itself a platform controls visibility. The first frame
// with it copies its state at once, later frames fade after it, and losing it hides this platform
// at once. An object that never had such a parent is left alone.
void cFloatPlatformObj::FollowParent()
{
    cGameObj* parent = GetAttachParent();
    // A retired parent counts as gone: the link is lost.
    if (parent != nullptr && parent->IsRetired())
        parent = nullptr;
    if (parent != nullptr && attachBone == -1)
        attachBone = 0;
    const bool onSwitch = parent != nullptr && parent->objId == kGm0302;
    const auto* platform = onSwitch ? dynamic_cast<const cFloatPlatformObj*>(parent) : nullptr;
    if (followingParent == 0) {
        if (platform != nullptr) {
            SetShown(platform->IsPlatformShown());
            followingParent = 1;
        }
        return;
    }
    if (platform == nullptr) {
        SetShown(0);
        followingParent = 0;
        return;
    }
    // Called every frame, which is harmless because FadeShown acts only when the wanted state
    // differs from the current one.
    FadeShown(platform->IsPlatformShown());
}

void cFloatPlatformObj::UpdateStanding()
{
    // Bob and dip add to the bone's translation, so the pose is restored first; otherwise the
    // offsets would pile up from frame to frame.
    if ((modeBits & (kModeBob | kModeDip)) != 0)
        ResetBonePose(rootBoneId);
    // The previous value is kept so that UpdateDip can tell the frame of landing from the frames
    // of standing.
    playerOnPrev = playerOn;
    playerOn = IsPlayerOnMe();
}

int cFloatPlatformObj::IsPlayerOnMe() const
{
    // The cheap test first: only the platform stood on asks the view.
    if (gPlayer == nullptr || gPlayer->groundMesh == nullptr || gPlayer->groundObject != this)
        return 0;
    const cPlayerView* view = MainPlayerView();
    return view != nullptr && view->IsGrounded() != 0 ? 1 : 0;
}

int cFloatPlatformObj::IsOnGm0302() const
{
    const cGameObj* parent = GetAttachParent();
    return parent != nullptr && !parent->IsRetired() && parent->objId == kGm0302 ? 1 : 0;
}

void cFloatPlatformObj::StepBob()
{
    if ((modeBits & kModeBob) == 0 || rootBone == nullptr || bobPeriod <= 0.0f)
        return;
    // The squared sine stays between 0 and 1, so the bob only adds between nothing and the full
    // amplitude, twice per period. With period 1000 and amplitude 2 the offset is 0 at phase 0, 2
    // at 250, 0 at 500 and 2 again at 750.
    const float s = std::sin(bobPhase * kTwoPi / bobPeriod);
    rootBone->translation.y += bobAmplitude * s * s;
    bobPhase += timeScale;
    if (bobPhase >= bobPeriod)
        bobPhase -= bobPeriod;
}

// Depth from 0 to 1 over the cycle: a quick sink that slows towards the bottom, then a cosine
// return. A quarter through gives 0.75, halfway 1, three quarters 0.5. Both curves give 1 at the
// halfway point, so there is no jump.
float cFloatPlatformObj::DipFraction() const
{
    const float half = gDipCycle * 0.5f;
    if (dipTime < half) {
        const float u = 1.0f - dipTime / half;
        return 1.0f - u * u;
    }
    return (1.0f - std::cos(dipTime * kTwoPi / gDipCycle)) * 0.5f;
}

void cFloatPlatformObj::UpdateDip()
{
    if ((modeBits & kModeDip) == 0 || rootBone == nullptr)
        return;
    const float cycle = gDipCycle;
    const float half = cycle * 0.5f;
    // Only the change from off to on starts a dip; a player who stays does not repeat it, and one
    // who leaves does not stop it.
    if (playerOn != 0 && playerOnPrev == 0) {
        OnPlayerLanded();
        dipRunning = 1;
        // Rising back: the sink starts again from the depth reached.
        if (dipTime > half) {
            const float d = (1.0f - std::cos(dipTime * kTwoPi / cycle)) * 0.5f;
            // Inverts the sinking curve to find the time with the same depth, so the platform does
            // not jump. At three quarters of the cycle d is 0.5, which gives about 0.29 of the
            // half cycle. The max keeps rounding from putting a negative number under the root.
            dipTime = (1.0f - std::sqrt(std::max(0.0f, 1.0f - d))) * half;
        }
    }
    if (dipRunning != 0) {
        // The sinking half runs at double speed, so at time scale 1 it lasts a quarter of
        // gDipCycle and the return half of it.
        const float step = dipTime < half ? timeScale * 2.0f : timeScale;
        dipTime += step;
        if (dipTime >= cycle) {
            dipRunning = 0;
            dipTime = 0.0f;
        }
    }
    rootBone->translation.y += gDipDepth * DipFraction();
}

void cFloatPlatformObj::RunStates()
{
    // A body that ends its state runs the next one in the same frame; a
    // bounded number of them, so a member's bodies can never spin.
    for (int pass = 0; pass < kMaxStatePasses; ++pass) {
        int more = 0;
        switch (state) {
        case kHidden: more = ExecHidden(); break;
        case kFadingIn: more = ExecFadeIn(); break;
        case kShown: more = ExecShown(); break;
        case kFadingOut: more = ExecFadeOut(); break;
        default: return;
        }
        // A finished fade returns 1, so the shown or hidden body takes its first step in the same
        // frame.
        if (more == 0)
            return;
    }
}

void cFloatPlatformObj::UpdateGravity()
{
    if ((modeBits & kModeGravity) == 0 || shown == 0 || gPlayer == nullptr || rootBone == nullptr)
        return;
    const D3DXVECTOR3 centre(gPlayer->centre.x, gPlayer->centre.y, gPlayer->centre.z);
    D3DXVECTOR3 local;
    // The player's centre is moved into the root bone's space, so areas are given relative to the
    // platform and turn with it. A singular matrix means no claim, even while the player stands
    // here.
    if (!FloatPlatformLocalPoint(rootBone->world, centre, &local))
        return;
    if (IsInArea(local) == 0 && playerOn == 0)
        return;
    const D3DXVECTOR3 down(0.0f, -1.0f, 0.0f);
    D3DXVECTOR3 direction;
    // The platform's own down axis in world space; the translation plays no part, and any scale in
    // the bone carries into the length.
    D3DXVec3TransformNormal(&direction, &down, &rootBone->world);
    if (playerOn != 0)
        PostGravity(direction, kStandRate, kStandAngle);
    else
        PostGravity(direction, kNearRate, kNearAngle);
}

void cFloatPlatformObj::PostGravity(const D3DXVECTOR3& direction, float rate, float angle)
{
    const cGravityClaim claim{direction, rate, angle, serial, playerOn != 0 ? 1 : 0};
    cGravityClaims& c = Claims();
    std::lock_guard<std::mutex> hold(c.lock);
    if (c.count == 0 || Beats(claim, c.best))
        c.best = claim;
    // Counts losing claims too; zero is what marks best as stale.
    ++c.count;
}

void cFloatPlatformObj::ApplyGravityClaims()
{
    cGravityClaim best{};
    {
        cGravityClaims& c = Claims();
        std::lock_guard<std::mutex> hold(c.lock);
        // With no claim the colliders keep their last direction and turn rate, and lastApplied
        // keeps its serial.
        if (c.count == 0)
            return;
        best = c.best;
        c.count = 0;
        c.lastApplied = best.serial;
    }
    // Applied from a copy after the lock is released, so the collider calls never run while it is
    // held.
    cColliderSet::SetDirection(best.direction);
    cColliderSet::SetTurnRate(best.rate, best.angle);
}

int cFloatPlatformObj::PendingGravityClaims()
{
    cGravityClaims& c = Claims();
    std::lock_guard<std::mutex> hold(c.lock);
    return c.count;
}

void cFloatPlatformObj::ClearGravityClaims()
{
    cGravityClaims& c = Claims();
    std::lock_guard<std::mutex> hold(c.lock);
    // The old best claim may stay, since the next one posted replaces it unconditionally when
    // count is zero.
    c.count = 0;
    c.lastApplied = 0;
}

std::uint32_t cFloatPlatformObj::LastAppliedGravitySerial()
{
    cGravityClaims& c = Claims();
    std::lock_guard<std::mutex> hold(c.lock);
    return c.lastApplied;
}

int cFloatPlatformObj::IsInArea(const D3DXVECTOR3&)
{
    // No point is inside, so with this body a platform claims gravity only while the player stands
    // on it.
    return 0;
}

int cFloatPlatformObj::IsInQuadAreas(const PlatformArea& area, const D3DXVECTOR3& point)
{
    Geom::QuadCorner q[4];
    for (int i = 0; i < 4; ++i)
        q[i] = Geom::QuadCorner(area.corners[i][0], area.corners[i][1]);
    // The corners give the outline and lowY and highY its vertical range, all in the same space as
    // the point; UpdateGravity passes IsInArea a point local to the root bone.
    return Geom::PointInQuadPrism(point, q, area.lowY, area.highY);
}

int cFloatPlatformObj::IsInCylinderArea(const PlatformCylinder& cylinder, const D3DXVECTOR3& point)
{
    const D3DXVECTOR3 base(cylinder.x, cylinder.y, cylinder.z);
    return Geom::PointInUprightCylinder(point, base, cylinder.radius, cylinder.height);
}

void cFloatPlatformObj::SetSwitch(int code)
{
    // Codes 0 and 1 switch at once, 2 and 3 fade; any other code is ignored.
    switch (code) {
    case 0: SetShown(0); return;
    case 1: SetShown(1); return;
    case 2: FadeShown(0); return;
    case 3: FadeShown(1); return;
    default: return;
    }
}

void cFloatPlatformObj::Show(int fade)
{
    if (shown != 0)
        return;
    if (Inert() == 0)
        MeshOn();
    if (fade != 0) {
        // Starting the effect and activating the object are left to the first step of ExecFadeIn.
        state = kFadingIn;
    } else {
        if (effectNo != kNoEffect)
            EspManager::CallEffect(&effectHandle, effectBank, static_cast<int>(effectNo), nullptr, this, nullptr,
                                   nullptr, kEffectKey, this, 0, 255, 0, nullptr, 255, 1.0f);
        if (Inert() == 0)
            Activate();
        state = kShown;
    }
    stateStep = 0;
    // The flag holds the wanted state, so it is already set while the fade is still running.
    shown = 1;
}

void cFloatPlatformObj::Hide(int fade)
{
    if (shown == 0)
        return;
    // MeshOff comes at the start even of a fade, while Deactivate waits until the fade has ended.
    if (Inert() == 0)
        MeshOff();
    if (fade == 0) {
        if (effectNo != kNoEffect)
            EspManager::KillByKey(kEffectKey, this, 0);
        if (Inert() == 0)
            Deactivate();
        state = kHidden;
    } else {
        state = kFadingOut;
    }
    stateStep = 0;
    shown = 0;
}

void cFloatPlatformObj::SetShown(int on)
{
    if (on != 0)
        Show(0);
    else
        Hide(0);
}

void cFloatPlatformObj::FadeShown(int on)
{
    if (on != 0 && shown == 0) {
        if (Inert() == 0)
            MeshOn();
        SetState(kFadingIn);
        shown = 1;
    } else if (on == 0 && shown != 0) {
        if (Inert() == 0)
            MeshOff();
        SetState(kFadingOut);
        shown = 0;
    }
}

int cFloatPlatformObj::ExecHidden()
{
    if (stateStep == 0)
        stateStep = 1;
    return 0;
}

int cFloatPlatformObj::ExecShown()
{
    if (stateStep == 0)
        stateStep = 1;
    return 0;
}

void cFloatPlatformObj::ApplyFadeAlpha(float alpha)
{
    SetAlpha(alpha);
    if (effectNo == kNoEffect)
        return;
    // The handle carries the fade as white with the given alpha; a platform without an effect
    // leaves it untouched.
    effectHandle.flags |= EspHandle::kFlagColour;
    effectHandle.colour[0] = effectHandle.colour[1] = effectHandle.colour[2] = 1.0f;
    effectHandle.colour[3] = alpha;
}

int cFloatPlatformObj::ExecFadeIn()
{
    // An inert platform skips the fade and goes straight to the final state, with no effect and no
    // activation.
    if (Inert() != 0) {
        SetState(kShown);
        return 1;
    }
    if (stateStep == 0) {
        if (effectNo != kNoEffect)
            EspManager::CallEffectOnHandle(&effectHandle, effectBank, static_cast<int>(effectNo), nullptr, this,
                                           kEffectKey, this, 0);
        Activate();
        stateStep = 1;
        // The fade starts from zero even if it interrupts a fade-out that was still partly
        // visible.
        fadeTime = 0.0f;
    }
    fadeTime += timeScale;
    const float alpha = std::clamp(fadeTime * kFadeRate, 0.0f, 1.0f);
    ApplyFadeAlpha(alpha);
    if (alpha < 1.0f)
        return 0;
    SetState(kShown);
    return 1;
}

int cFloatPlatformObj::ExecFadeOut()
{
    if (Inert() != 0) {
        SetState(kHidden);
        return 1;
    }
    if (stateStep == 0) {
        // The effect is told to end over kFadeFrames by itself, so the later steps change only the
        // object's own alpha.
        if (effectNo != kNoEffect)
            EspManager::EndByKey(kFadeFrames, kEffectKey, this, 0);
        stateStep = 1;
        fadeTime = kFadeFrames;
    }
    fadeTime -= timeScale;
    const float alpha = std::clamp(fadeTime * kFadeRate, 0.0f, 1.0f);
    SetAlpha(alpha);
    if (alpha > 0.0f)
        return 0;
    // Done only once alpha has reached zero, so the object stays active for the whole fade.
    Deactivate();
    SetState(kHidden);
    return 1;
}
