// The em0080's body methods: the time scale, the frame's clears and
// countdowns, the player's measurements and sight, the velocity and ground
// steps on any surface, the up-axis turns, the moves to the player and the
// walls, the fade, shake, stun object, looping sound and timed state.

#include "enemy/em0080.h"
#include "enemy/em0080/em0080Shared.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/EyeFade.h"
#include "obj/GroundHelpers.h"
#include "obj/Player.h"
#include "obj/StunMarker.h"
#include "obj/TargetManager.h"
#include "obj/cLookAtCtrl.h"
#include "obj/cPlayerView.h"
#include "sound/SoundApi.h"
#include "state/TimeScale.h"
#include "state/WeaponSetState.h"

#include <algorithm>
#include <cmath>

namespace em0080Body {

// Runs the body's per-frame upkeep through members that the methods share. UpdateTimeScale sets
// timeScale, the factor by which movement and the scaled timers advance, so a method that runs
// before it works with the last frame's value. BeginFrame clears the one-frame requests and counts
// the timers down; requests raised after it are read by the later Step and Update methods.
// Velocity is held in the body's own frame and turned into the world by StepVelocity, and
// StepGround then lands the moved body and tilts its up axis. The distance left by MeasureSpacing
// also steers UpdateFade.
constexpr float kOneDegree = 0.017453292f;
constexpr float kWallUp = 0.7f;
constexpr float kDescentFactor = 0.35f;
// Squares of 1.2 and 6, to be compared with squared distances.
constexpr float kNearSpacingSq = 1.44f, kFarSpacingSq = 36.0f;
constexpr std::uint32_t kRoomIntro = 0x100000u;
constexpr std::uint32_t kNoStatic = 0x1000u;
constexpr int kLoopSound = 77, kLoopEndSound = 78, kLoopKickSound = 79;
constexpr int kTimedStateSound = 119;
constexpr int kWallSound = 2;
constexpr int kWallDamage = 500;

D3DXVECTOR4 UpAxisOf(const D3DXMATRIX& m)
{
    return D3DXVECTOR4(m._21, m._22, m._23, 0.0f);
}

// The w of both inputs is ignored and the result is a point with w 1, so a direction with w 0 can
// be passed as b.
D3DXVECTOR4 AddScaled(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float k = 1.0f)
{
    return D3DXVECTOR4(a.x + b.x * k, a.y + b.y * k, a.z + b.z * k, 1.0f);
}

D3DXVECTOR3 Xyz(const D3DXVECTOR4& v)
{
    return D3DXVECTOR3(v.x, v.y, v.z);
}

} // namespace em0080Body

namespace bd = em0080Body;

namespace em0080Shared {

bool Frozen()
{
    return GameFlags::Test(6, 0x20000000u);
}

// Uses the rotation rows alone and returns w 0: directions and offsets go through here, while
// points that need the translation go through RootPoint.
D3DXVECTOR4 Through(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    return D3DXVECTOR4(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                       v.x * m._13 + v.y * m._23 + v.z * m._33, 0.0f);
}

D3DXVECTOR4 RootPoint(cGameObj& object, float x, float y, float z)
{
    const D3DXMATRIX& m = object.Root().world;
    return D3DXVECTOR4(x * m._11 + y * m._21 + z * m._31 + m._41, x * m._12 + y * m._22 + z * m._32 + m._42,
                       x * m._13 + y * m._23 + z * m._33 + m._43, 1.0f);
}

} // namespace em0080Shared

namespace sh = em0080Shared;

// em0080::UpdateTimeScale. In: timeBlend (the slide from the player's
// channel to the enemies'), usePlayerTime. Out: its scale and motion
// speed, passed to the six weapon children.
void em0080::UpdateTimeScale()
{
    if (timeBlend > 0.0f) {
        // The step ignores the time scale: a blend that starts at 1 lasts about 25 calls.
        timeBlend -= 0.04f;
        const float s1 = GlobalTimeScaleHandles[1].GetScale(), s2 = GlobalTimeScaleHandles[2].GetScale();
        // Guards the division below. At a scale of 0 the handle keeps its channel and own scale,
        // while timeBlend still runs down.
        if (s1 > 0.0f) {
            timeScaleHandle.SetChannel(1);
            // The blended scale is divided by s1 because the handle sits on channel 1. With s1
            // 0.5, s2 1 and timeBlend 0.5 the blend is 0.75, so the own scale is 1.5. The last
            // step writes 1, since the channel 2 branch below sets no own scale itself.
            timeScaleHandle.SetOwnScale(timeBlend > 0.0f ? ((s1 - s2) * timeBlend + s2) / s1 : 1.0f);
        }
    } else if (usePlayerTime != 0) {
        timeScaleHandle.SetChannel(1);
        timeScaleHandle.SetOwnScale(1.0f);
    } else {
        timeScaleHandle.SetChannel(2);
    }
    // A request for one call: whoever wants the player's time must raise it again before the next
    // one. While the blend runs it is dropped unread.
    usePlayerTime = 0;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    FanOut(pieces[0], pieces[1], pieces[2], pieces[3], wp0180Obj, wp0182Obj).Each([this](cObj& o) {
        if (auto* w = dynamic_cast<cGameObj*>(&o)) {
            w->timeScale = timeScale;
            w->motion.SetSpeed(timeScale);
        }
    });
}

void em0080::BeginFrame()
{
    // These hold for one frame. Code that needs one has to set it after this call, each frame
    // anew.
    fallRequest = evadeLock = attackActive = noEvade = noFade = noSeqAttack = fullGravity = 0;
    inReaction = noOffer = attacking = faceHold = lookAtRequest = keepSweepMask = 0;
    applyVelocity = 1;
    // Counts calls, not scaled time, so it runs out even while timeScale is 0.
    if (hitStopTime > 0.0f)
        hitStopTime -= 1.0f;
    // The last step can leave a timer slightly below 0, so test these with > 0 and not against
    // exactly 0.
    for (float* t : {&longWait, &midWait, &recoverTime, &guardTime, &attackWait, &weaponSetWait, &phaseTimer})
        if (*t > 0.0f)
            *t -= timeScale;
    flags.fetch_or(kFlagBodyPush | kFlagBackground);
    // Any value other than 1 or 2 counts as set 0, so exactly one of the three show flags ends up
    // 1.
    const int set = weaponSet == 1 || weaponSet == 2 ? weaponSet : 0;
    showSet0 = set == 0 ? 1 : 0;
    showSet1 = set == 1 ? 1 : 0;
    showSet2 = set == 2 ? 1 : 0;
    for (const cLimbAim& a : limbAim)
        if (a.enabled != 0)
            if (cModelNode* bone = GetBone(a.startBone))
                bone->flags &= ~0x20u;
    // Contact time adds up across short gaps: 20 of contact, a gap of 10 and 5 more give 25. Once
    // a gap passes 30 the sum starts again from 0.
    if (sweepQuery().GetHitCount() != 0) {
        sweepHitTime += timeScale;
        sweepFreeTime = 0.0f;
    } else {
        sweepFreeTime += timeScale;
        if (sweepFreeTime > 30.0f)
            sweepHitTime = 0.0f;
    }
    Activate();
    flags.fetch_or(kFlagTargetable);
    EnableSlopeAlign();
}

void em0080::MeasurePlayer()
{
    TestSight();
    MeasureSpacing();
}

// em0080::MeasureSpacing. In: the player, the target list's snapshot (the
// targets nearer to the player). Out: the spacing and the player's
// distance and height in the own frame; the defaults without a player.
void em0080::MeasureSpacing()
{
    spacingRadiusSq = bd::kNearSpacingSq;
    playerDistSq = 25.0f;
    closerCount = 0;
    playerDy = playerDyAbs = 0.0f;
    if (gPlayer == nullptr)
        return;
    closerCount = TargetManager::CountCloserTargets(this, gPlayer);
    if (closerCount >= 1 || weaponSet == 2)
        spacingRadiusSq = bd::kFarSpacingSq;
    // Measured in the own frame, so on a wall the height runs along the body's up axis. An offset
    // of (3, 2, 4) there gives playerDy 2 and playerDistSq 25, as height is left out of the
    // distance.
    const D3DXVECTOR4 d = sh::Through(gPlayer->Position() - Position(), InverseRotationMatrix());
    playerDy = d.y;
    playerDyAbs = std::fabs(d.y);
    playerDistSq = d.x * d.x + d.z * d.z;
}

// Casts from one unit above the player's centre to one unit above the own position, each along its
// owner's up axis, so the line does not graze the surface they stand on. Without a player the
// result is 0 and the blocked time stays as it was; a clear line resets it but keeps the last
// blocking normal.
int em0080::TestSight()
{
    sightClear = 0;
    if (gPlayer == nullptr)
        return 0;
    const D3DXVECTOR4 from = bd::AddScaled(gPlayer->centre, bd::UpAxisOf(gPlayer->RotationMatrix()));
    const D3DXVECTOR4 to = bd::AddScaled(Position(), bd::UpAxisOf(RotationMatrix()));
    D3DXVECTOR4 at, normal;
    if (ColQueryThreadSegmentPosNormal(&at, &normal, from, to, 0, 0, nullptr) != 0) {
        sightBlockedTime += timeScale;
        sightBlockNormal = normal;
        return 0;
    }
    sightClear = 1;
    sightBlockedTime = 0.0f;
    return 1;
}

// Rising at full gravity, descending at 0.35 of it unless fullGravity.
void em0080::StepVelocity()
{
    if (applyVelocity == 0)
        return;
    velocity.y = ApplyFallVelocity(velocity.y, gravity, timeScale, fullGravity != 0 ? 1.0f : bd::kDescentFactor);
    // Turning the own-frame velocity by the root matrix makes velocity.y act along the body's up
    // axis, so on a wall the fall pulls toward that wall.
    const D3DXVECTOR4 step = sh::Through(velocity, Root().world);
    D3DXVECTOR4& p = Position();
    p.x += step.x * timeScale;
    p.y += step.y * timeScale;
    p.z += step.z * timeScale;
}

// em0080::StepGround. In: the ground probe from the previous position.
// Out: the landing (velocity 0, on the ground) and the up axis turned at
// most a degree a frame toward a steep surface's normal, else toward the
// world's up; 1 when landed.
int em0080::StepGround()
{
    if ((flags.load() & kFlagBackground) == 0) {
        groundFlag = 0;
        return 0;
    }
    // With time stopped, groundFlag keeps its value, so a return of 0 here does not mean the body
    // is in the air.
    if (timeScale <= 0.0f)
        return 0;
    const bool contactGround = TurnUpOntoContact(*this);
    // A rising body skips the snap, which would otherwise zero its velocity and end the jump.
    if (velocity.y > 0.0f) {
        groundFlag = 0;
        return 0;
    }
    // The snap depth is given just to a body that was already on the ground and is moving by
    // velocity; one in the air passes 0. Read groundFlag before the code below rewrites it.
    const bool held = applyVelocity != 0 && groundFlag != 0;
    cColck& probe = groundQuery();
    if (GroundSnap(*this, probe, previousPosition, held, held ? kGroundSnapDepth : 0.0f) == 0) {
        groundFlag = 0;
        return 0;
    }
    velocity.x = velocity.y = velocity.z = 0.0f;
    groundFlag = 1;
    cColckResult& result = probe.Result();
    SetGround(result);
    // On these surfaces, or when the contact has already turned the body, the landing counts but
    // the turn below is skipped, so two turns do not compete in one frame.
    if ((result.GetSurfaceFlags() & 0x2000u) != 0 || contactGround)
        return 1;
    const D3DXVECTOR4& n = result.GetNormal();
    // A normal with y under 0.7 leans more than about 45 degrees from the world's up. (0.8, 0.6,
    // 0) becomes the new up axis; (0.6, 0.8, 0) is treated as floor and the body rights itself.
    if (n.y < bd::kWallUp) {
        TurnUpAxisToward(*this, bd::Xyz(n), 0.1f, bd::kOneDegree);
    } else {
        TurnUpAxisToward(*this, D3DXVECTOR3(0.0f, 1.0f, 0.0f), 0.1f, bd::kOneDegree);
        tilted = 0;
    }
    return 1;
}

void em0080::StepPhysics()
{
    // Overrides a 0 set earlier in the frame. The velocity step has to come first, because the
    // ground probe tests the way from the previous position to the moved one.
    applyVelocity = 1;
    StepVelocity();
    StepGround();
}

namespace em0080Body {

// The up axis turned at once, the root bone kept where it stood.
void AlignUpTo(em0080& e, const D3DXVECTOR3& up)
{
    const cModelNode* root = e.GetBone(0);
    const D3DXVECTOR4 before =
        root != nullptr ? D3DXVECTOR4(root->world._41, root->world._42, root->world._43, 1.0f) : e.Position();
    // The full blend and a limit of half a turn let the whole turn happen in one call.
    e.TurnUpToward(up, 1.0f, sh::kPi);
    // The bone's world matrix shows the turn only after this rebuild. The turn shifts the root
    // bone, so the position is moved by the difference and the matrices are built a second time to
    // match.
    e.UpdateMatrices();
    if (const cModelNode* after = e.GetBone(0)) {
        e.Position().x += before.x - after->world._41;
        e.Position().y += before.y - after->world._42;
        e.Position().z += before.z - after->world._43;
        e.UpdateMatrices();
    }
    e.tilted = 0;
}

} // namespace em0080Body

void em0080::AlignUpToWorld()
{
    bd::AlignUpTo(*this, D3DXVECTOR3(0.0f, 1.0f, 0.0f));
}

void em0080::AlignUpToPlayer()
{
    if (gPlayer != nullptr)
        bd::AlignUpTo(*this, bd::Xyz(bd::UpAxisOf(gPlayer->RotationMatrix())));
}

// Beside the player: a random point within 6 of its centre (kept inside
// the walls), dropped to the ground along the player's up axis.
void em0080::TeleportNearPlayer()
{
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4 c = gPlayer->centre;
    // Each axis is drawn separately, so the offsets fill a square in the player's ground plane: up
    // to 6 along an axis and about 8.5 at a corner, before the 0.3 added below.
    const float dx = gRandom.RangeFloat(-1.0f, 1.0f), dz = gRandom.RangeFloat(-1.0f, 1.0f);
    D3DXVECTOR4 off = sh::Through(D3DXVECTOR4(6.0f * dx, 0.0f, 6.0f * dz, 0.0f), gPlayer->RotationMatrix());
    const float len = std::sqrt(off.x * off.x + off.y * off.y + off.z * off.z);
    // Lengthens the offset by 0.3, so 3 becomes 3.3. A zero offset has no direction and is left
    // alone.
    if (len > 0.0f)
        off = off * ((len + 0.3f) / len);
    D3DXVECTOR4 point = bd::AddScaled(c, off);
    const D3DXVECTOR4 up = bd::UpAxisOf(gPlayer->RotationMatrix());
    const D3DXVECTOR4 from = bd::AddScaled(c, up), to = bd::AddScaled(point, up);
    D3DXVECTOR4 hit;
    if (ColQueryThreadSegmentPos(&hit, from, to, 0, 0, nullptr) != 0) {
        const D3DXVECTOR4 back = from - hit;
        const float b = std::sqrt(back.x * back.x + back.y * back.y + back.z * back.z);
        // Pulls the point 0.3 back from the wall toward the player. If the ray hits right at its
        // start, b is 0 and the hit itself is used, which avoids dividing by zero.
        point = b > 0.0f ? bd::AddScaled(hit, back, 0.3f / b) : hit;
    }
    // The drop reaches one unit down the player's up axis; if it meets nothing, the point stays
    // where it is.
    if (ColQueryThreadSegmentPos(&hit, point, bd::AddScaled(point, up, -1.0f), 0, 0, nullptr) != 0)
        point = hit;
    Position() = point;
    SetRotationMatrix(gPlayer->RotationMatrix());
    // MeasureSpacing reads the inverse rotation, so it must follow the new rotation.
    RebuildInverseRotation();
    CopyGround(gPlayer);
    // StepGround then returns early and clears groundFlag until BeginFrame raises this flag again.
    flags.fetch_and(~kFlagBackground);
    sweepQuery().RestartSweep();
}

// At the room intro: clinging to the surface behind it (action 5).
int em0080::IntroSnap()
{
    if (!GameFlags::Test(sh::kAppWord, bd::kRoomIntro))
        return 0;
    const D3DXVECTOR4 a = sh::RootPoint(*this, 0.0f, 1.0f, 0.0f);
    const D3DXVECTOR4 b = sh::RootPoint(*this, 0.0f, 1.0f, -1.5f);
    const D3DXVECTOR4 c = sh::RootPoint(*this, -0.7f, 1.0f, -1.5f);
    cColInfo info;
    const bool hitAB = ColQueryThreadSegment(&info, a, b, 0, 0, nullptr) != 0;
    // The second segment, sideways from the far end of the first, is tried only when the first
    // misses, so info holds whichever one hit.
    if (!hitAB && ColQueryThreadSegment(&info, b, c, 0, 0, nullptr) == 0)
        return 0;
    if ((info.GetSurfaceFlags() & bd::kNoStatic) != 0)
        return 0;
    Position() = info.GetPos();
    TurnUpToward(bd::Xyz(info.GetNormal()), 1.0f, sh::kPi);
    SetAction(kModeNormal, 5, 0, 1);
    return 1;
}

// A wall behind it: the crash (500 damage, action 35).
int em0080::HitWall()
{
    // Done before the rays, so the sweep filter gets these bits even when no wall is found.
    // Together they equal the 0xc00000 mask that the rays use.
    sweepQuery().Filter().AddFixedMask(0x800000u | 0x400000u);
    struct cRay {
        float ax, az, bx, bz;
    };
    constexpr cRay kRays[] = {{0.0f, 1.0f, 0.0f, -2.0f}, {0.0f, 0.0f, 1.0f, -2.0f}, {0.0f, 0.0f, -1.0f, -2.0f}};
    // The first ray to hit ends the loop, so a corner touched by several rays costs the damage
    // once.
    for (const cRay& r : kRays) {
        D3DXVECTOR4 at;
        if (ColQueryThreadSegmentPos(&at, sh::RootPoint(*this, r.ax, 1.0f, r.az), sh::RootPoint(*this, r.bx, 1.0f, r.bz),
                                     0xc00000u, 2, nullptr) == 0)
            continue;
        PlaySe(bd::kWallSound, static_cast<int>(kOwner), 1, 0);
        ApplyDamage(bd::kWallDamage, 0, 0);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        SetAction(kModeNormal, kActWallCrash, 0, 0);
        return 1;
    }
    return 0;
}

// em0080::UpdateFade. In: the camera's eye, the player's paired action.
// Out: alpha (its floor 0 only within 5 of a player paired with another
// object) and the colour on itself, the six weapons and wp0202.
void em0080::UpdateFade()
{
    const cModelNode* bone = GetBone(0);
    cPlayerView* player = MainPlayerView();
    if (gPlayer == nullptr || bone == nullptr)
        return;
    const D3DXVECTOR4 at(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    // Without a camera the body counts as far away, so this distance causes no fade.
    float distSq = 1.0e9f;
    if (const cCameraBase* camera = CameraManager::GetCurrentCamera())
        distSq = Hw::DistanceSq(camera->View().GetEye(), at);
    float floor = EyeFade::kMin;
    bool near = false;
    if (player != nullptr && player->ActionPartner() != nullptr && player->ActionPartner() != this &&
        playerDistSq < 100.0f) {
        near = true;
        if (playerDistSq < 25.0f)
            floor = 0.0f;
    }
    // Near means the eye is within 2 of the root bone, or the paired-player case above. A dead
    // body's alpha is not stepped here.
    if (hp > 0)
        alpha = EyeFade::Step(alpha, distSq < 4.0f || near, EyeFade::kStep, floor);
    // Comes after the step so that it wins; once the request ends, fading starts again from 1.
    if (noFade != 0 || (GameFlags::Get(sh::kAppWord) & EyeFade::kOpaqueBits) != 0)
        alpha = 1.0f;
    const float b = brightness;
    SetColor(b, b, b, alpha);
    Held().Each([b, this](cObj& o) { o.SetColor(b, b, b, alpha); });
}

void em0080::UpdateShake()
{
    if (shakeTime <= 0.0f)
        return;
    // Counted down before use, so the shake shrinks to nothing: from 30 the first shift is at most
    // 0.29 per axis, and the last is 0.
    shakeTime -= 1.0f;
    if (cModelNode* bone = GetBone(0)) {
        bone->translation.x += gRandom.RangeFloat(-1.0f, 1.0f) * 0.01f * shakeTime;
        bone->translation.z += gRandom.RangeFloat(-1.0f, 1.0f) * 0.01f * shakeTime;
    }
}

void em0080::UpdateIntroFx()
{
    if (GameFlags::Test(sh::kAppWord, bd::kRoomIntro)) {
        introFx = 1;
    } else if (introFx != 0) {
        // introFx remembers that the intro was on, so the effects are ended once, on the first
        // call after the flag drops.
        introFx = 0;
        EspManager::EndByKey(15.0f, 0, this, 1);
    }
}

void em0080::UpdateStunFx()
{
    if (hp > 0)
        DecayStun();
    if (stunTimer > 0.0f)
        stunTimer -= timeScale;
    // At the root point (0, 2, 0): the body's scale lifts it.
    StunMarker::Update(*this, stunFx, hp > 0 && stunTimer > 0.0f, StunMarker::kHeight * Scale().y);
}

void em0080::UpdateLoopSe()
{
    const auto stop = [this] {
        SoundStop(static_cast<std::uint32_t>(loopSe), 3.0f);
        loopSe = -1;
    };
    // A scripted scene cuts the loop without its end sound, and returns before the requests are
    // cleared at the bottom.
    if (GameFlags::Test(sh::kAppWord, sh::kScripted)) {
        if (loopSe >= 0)
            stop();
        return;
    }
    // A negative loopSe means nothing is playing. loopSeOn has to be raised for each call, or the
    // loop stops with its end sound.
    if (loopSeOn == 0 && loopSe >= 0) {
        stop();
        PlaySe(bd::kLoopEndSound, static_cast<int>(kOwner), 1, 0);
    } else if (loopSeOn != 0 && loopSe < 0) {
        loopSe = PlaySe(bd::kLoopSound, static_cast<int>(kOwner), 1, 0);
    }
    if (loopSeTime > 0.0f)
        loopSeTime -= timeScale;
    // At most one kick per 10 of scaled time; a kick asked for sooner is dropped by the clear
    // below, not kept for later.
    if (loopSeKick != 0 && loopSeTime <= 0.0f) {
        PlaySe(bd::kLoopKickSound, static_cast<int>(kOwner), 1, 0);
        loopSeTime = 10.0f;
    }
    loopSeKick = loopSeOn = 0;
}

// The base's timed state; wearing accessory 7 within 50 starts it at once.
void em0080::UpdateTimedState()
{
    bool accessory = false;
    if (StepTimedState(hp <= 0 || GameFlags::Test(sh::kAppWord, sh::kScripted), accessory) == 0)
        return;
    // 2500 is 50 squared. The total lands far above the 1000 tested next, so the state can begin
    // in this same call, if CanEnterTimedState agrees.
    if (accessory && gPlayer != nullptr && Hw::DistanceSq(gPlayer->Position(), Position()) < 2500.0f)
        damageTotal = 99999.0f;
    // BeginTimedState stands last because it starts the state: it runs when the other tests pass,
    // and the sound follows only if it succeeds.
    if (CanEnterTimedState() != 0 && damageTotal >= 1000.0f && BeginTimedState(600) != 0)
        PlaySe(bd::kTimedStateSound, static_cast<int>(kOwner), 1, 0);
}

void em0080::UpdateHeadLook()
{
    headLook().Update(lookAtPoint, lookAtRequest != 0);
    lookAtRequest = 0;
}

void em0080::StepFaceMotion()
{
    // A held face misses both the speed and the update; BeginFrame drops the hold, so it must be
    // asked for each frame.
    if (faceHold != 0)
        return;
    cMotion& face = faceMotion();
    face.SetSpeed(timeScale);
    face.Update();
}

void em0080::RampGlow()
{
    // Rises by a third per call whatever the time scale, so going from 1 to the cap of 10 takes 27
    // calls. UpdateFade then hands the value to the body and its held objects as their colour.
    if (glowOn != 0)
        brightness = std::min(10.0f, brightness + 1.0f / 3.0f);
}
