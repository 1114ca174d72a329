/*
 * Runs a creature through a repeating leap: ActWait holds it hidden at home, ActRise drives it up,
 * ActBreakOut pitches it over and ActStrike sends it down and back to ActWait. The small variant
 * stays in ActSmall, which has its own hide, show and retire steps. The actions pass speed,
 * targetFound and targetPoint to one another, and a leap that finds no target still runs its full
 * course. Update settles the delay and time scale before the action, then sets the attack spheres
 * from the state the action left; PostUpdate moves the body chain after the matrices.
 */
#include "gimmick/gm00/gm00d0.h"

#include "camera/CameraManager.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "scene/SceneManager.h"
#include "state/ProgressFlags.h"

#include <atomic>
#include <cmath>
#include <numbers>

namespace {

using SerpentActions = ObjActionTable<gm00d0, gm00d0::kActionCount>;

// Static hooks shared by all instances. Each user loads the pointer once into a local, so the null
// test and the call see the same value even if the hook is replaced in between.
std::atomic<gm00d0::GateQuery> gSerpentGateQuery{nullptr};
std::atomic<gm00d0::PointSetQuery> gSerpentPointQuery{nullptr};

constexpr float kSerpentPi = std::numbers::pi_v<float>;
// Together with the object pointer this key names the body's effects: ShowBody starts them under
// it, and HideBody and ActSmall end them by it, so the three must use the same key.
constexpr int kSerpentKey = 0;
constexpr int kSerpentSmallFlagWord = 18;
constexpr std::uint32_t kSerpentSmallFlag = 0x2000;
constexpr std::uint32_t kSerpentShownFlag = 0x2;

// Turns a surface normal into the tilt for an effect lying on it. A level floor (0, 1, 0) gives no
// tilt; a normal leaning 45 degrees towards +x gives z = -pi/4.
D3DXVECTOR4 SerpentAngles(const D3DXVECTOR4& n)
{
    return D3DXVECTOR4(std::atan2(n.z, n.y), 0.0f, -std::atan2(n.x, n.y), 0.0f);
}

} // namespace

int gm00d0::delaysGiven = 0;
int gm00d0::lastDelay = 0;

void gm00d0::SetSerpentGateQuery(GateQuery query)
{
    gSerpentGateQuery.store(query);
}

void gm00d0::SetPointSetQuery(PointSetQuery query)
{
    gSerpentPointQuery.store(query);
}

int gm00d0::MayFall(int variant)
{
    // Only the bridge variant asks the room's hook, and with no hook installed the answer is 0, so
    // it stays down.
    if (variant == kBridgeVariant) {
        const GateQuery query = gSerpentGateQuery.load();
        return query != nullptr ? query() : 0;
    }
    return IsProgressFlagSet(kProminenceFlag) != 0 ? 1 : 0;
}

void gm00d0::SetStartDelay(cObj* serpent, int frames)
{
    if (serpent == nullptr)
        return;
    // The count and the last delay are recorded for any non-null object, even one that the cast
    // below rejects.
    ++delaysGiven;
    lastDelay = frames;
    if (auto* s = dynamic_cast<gm00d0*>(serpent)) {
        // The bit keeps SetUpDelay from replacing this delay on the first Update. A delay of 0
        // therefore counts as given too.
        s->stateBits |= kDelayGiven;
        s->startDelay = frames;
    }
    HwDebugPrint("[gm00d0] armed, delay %d\n", frames);
}

cAtHit* gm00d0::Volume(int n) const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, n));
}

int gm00d0::Init()
{
    // The gimmick model set-up of the own pack.
    if (InitModel() == 0)
        return 0;
    std::uint32_t size = 0;
    if (const void* bank = FindFile("gm00d0.dat\\gm00d0.eff", &size); bank != nullptr && size != 0)
        ObjRegisterEffectBank(kId, "gm00d0", bank, size);
    SetMeshFlag10(1);
    // ActWait returns to this placement before every leap, so it has to be saved before anything
    // moves the object.
    homePosition = Position();
    homeAngles = Angles();
    HideBody();
    attackCooldown = 0.0f;
    SetAction(kModeNormal, variant == kSmallVariant ? kActionSmall : kActionWait, 0, 0);
    motion.Update();
    UpdateMatrices();
    scrollU = scrollV = 0.0f;
    if (variant != kSmallVariant) {
        // A failed build is only logged; the object is still created and its actions still run.
        if (!chain.Build(*this, 0, &motion))
            HwDebugPrint("[gm00d0] no body chain (%d bones)\n", GetBoneCount());
        chain.Reset();
        PlayMotionFile("gm00d0.dat\\gm00d0_020.mot", 0.0f, 0.0f, 1.0f);
        if (SceneManager::GetRoomId() == static_cast<int>(kRoom))
            SetMeshFlag8(0);
    }
    return 1;
}

void gm00d0::Release()
{
    if (riseVoice != 0)
        ObjSoundStop(riseVoice, 3.0f);
    ObjReleaseEffectBank(kId, 1);
    cRoomObj::Release();
}

void gm00d0::ShowBody()
{
    // Without the effect bank the body is still activated and marked shown, so attacks do not
    // depend on the effects.
    if (ObjHasEffectBank(kId) != 0)
        EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, kSerpentKey, this, 0);
    Activate();
    flags.fetch_or(kSerpentShownFlag);
    stateBits |= kShown;
}

void gm00d0::HideBody()
{
    // Calls on a body that is already hidden do nothing, so the effects are ended once per
    // showing. This also makes the call from Init harmless, as nothing has been shown yet.
    if ((stateBits & kShown) == 0)
        return;
    EspManager::EndByKey(60.0f, kSerpentKey, this, 0);
    Deactivate();
    flags.fetch_and(~kSerpentShownFlag);
    stateBits &= ~kShown;
}

void gm00d0::SetUpDelay()
{
    if ((stateBits & kDelayGiven) != 0)
        return;
    startDelay = 0;
    // Spreads creatures without a given delay over seven start times 15 frames apart: entry 9
    // gives 9 % 7 = 2, so 30 frames. A negative entry or another action keeps 0.
    if (spawnEntryWord >= 0 && action == kActionWait)
        startDelay = (spawnEntryWord % 7) * 15;
    stateBits |= kDelayGiven;
}

void gm00d0::Update()
{
    // Indexed by action number, so the order must match eAction: 1 to 4 are the leap, 10 is the
    // small variant, and unused numbers need a filler that does nothing.
    static constexpr SerpentActions::Handler kTable[kActionCount] = {
        &gm00d0::ActNone, &gm00d0::ActWait, &gm00d0::ActRise, &gm00d0::ActBreakOut,
        &gm00d0::ActStrike, &gm00d0::ActNone, &gm00d0::ActNone, &gm00d0::ActNone,
        &gm00d0::ActNone, &gm00d0::ActNone, &gm00d0::ActSmall, &gm00d0::ActNone,
    };
    SetUpDelay();
    timeScale = timeScaleHandle.GetScale();
    SerpentActions::RunEntry(*this, kTable);
    BodyAttacks();
    ScrollTexture();
}

void gm00d0::PostUpdate()
{
    // The matrices come first so that the chain steps from where the head is this frame.
    UpdateMatrices();
    if (variant != kSmallVariant)
        chain.Step();
}

void gm00d0::BodyAttacks()
{
    // Clears the hit marks after the action has run. ActSmall reads them earlier in the same
    // Update, so moving this ahead of the action would lose its hits.
    for (int n = 0; n < kVolumes; ++n)
        if (cAtHit* a = Volume(n))
            a->hit.store(0);
    if (attackCooldown > 0.0f) {
        attackCooldown -= timeScale;
        return;
    }
    if ((stateBits & kShown) == 0)
        return;
    const bool small = variant == kSmallVariant;
    const int type = small ? 266 : variant == kBridgeVariant ? 331 : 407;
    const int power = small ? 200 : 100;
    // At scale 1 the radius is 2.0; the small variant's 0.75 gives 1.5. The eleven spheres sit on
    // every second bone, 0, 2, up to 20.
    const float radius = 2.0f * Scale().y;
    for (int n = 0; n < kVolumes; ++n)
        if (cAtHit* a = Volume(n)) {
            a->SetTypePower(type, power, 0.0f);
            a->SetSphereOnBone(0, &hitOwner, 2 * n, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), radius);
        }
}

void gm00d0::ScrollTexture()
{
    scrollU -= 0.04f * timeScale;
    scrollV += 0.02f * timeScale;
    // Taking off the floor keeps both offsets from 0 up to 1, also when they go negative: -0.02
    // becomes 0.98.
    scrollU -= std::floor(scrollU);
    scrollV -= std::floor(scrollV);
    SetUvScroll(scrollU, scrollV);
}

void gm00d0::Move()
{
    // The heading is the +z axis turned by pitch and yaw; roll is left out because it would not
    // change the direction. At speed 3.0 and time scale 1 the step is 2.4 units.
    const D3DXVECTOR3 d =
        TurnByEuler(D3DXVECTOR3(0.0f, 0.0f, 1.0f), D3DXVECTOR3(Angles().x, Angles().y, 0.0f), EULER_ZYX);
    const float step = speed * 0.8f * timeScale;
    Position().x += d.x * step;
    Position().y += d.y * step;
    Position().z += d.z * step;
}

void gm00d0::SteerToTarget()
{
    SetTargetAngleToPos(targetPoint);
    TurnToTargetAngle(1.0f, kTurnStep);
}

bool gm00d0::ChooseTarget()
{
    // Cleared first, so a failed choice never leaves the last leap's target in force.
    targetFound = 0;
    if (gPlayer == nullptr)
        return false;
    D3DXVECTOR4 point = gPlayer->centre;
    if (SceneManager::GetRoomId() == static_cast<int>(kRoom)) {
        if (variant == kBridgeVariant) {
            const float mx = gPlayer->Position().x - gPlayer->previousPosition.x;
            const float mz = gPlayer->Position().z - gPlayer->previousPosition.z;
            const float len = std::sqrt(mx * mx + mz * mz);
            // Aims 9 units ahead of the player's horizontal movement: a move of (3, 4) has length
            // 5 and shifts the point by (5.4, 7.2). A player standing still is aimed at directly,
            // which also avoids dividing by zero.
            if (len > 0.0f) {
                point.x += 9.0f * mx / len;
                point.z += 9.0f * mz / len;
            }
        } else {
            const PointSetQuery query = gSerpentPointQuery.load();
            const D3DXVECTOR4* points = nullptr;
            const int count = query != nullptr ? query(static_cast<int>(kRoom), 0, &points) : 0;
            if (count <= 0 || points == nullptr)
                return false;
            // The clamp keeps the index valid should the random value come out at count itself.
            const int pick = std::min(static_cast<int>(gRandom.RangeFloat(0.0f, static_cast<float>(count))), count - 1);
            point = points[pick];
            point.x += gRandom.RangeFloat(-1.0f, 1.0f);
            point.z += gRandom.RangeFloat(-1.0f, 1.0f);
        }
    }
    // Looks for ground within 2 units above and below the point. If there is none, the point
    // itself is used, with no tilt.
    const D3DXVECTOR4 above(point.x, point.y + 2.0f, point.z, 1.0f), below(point.x, point.y - 2.0f, point.z, 1.0f);
    D3DXVECTOR4 hit, normal;
    if (ColQueryThreadSegmentPosNormal(&hit, &normal, above, below, 0, 0, nullptr) != 0) {
        targetPoint = D3DXVECTOR4(hit.x, hit.y, hit.z, 1.0f);
        targetAngles = SerpentAngles(normal);
    } else {
        targetPoint = D3DXVECTOR4(point.x, point.y, point.z, 1.0f);
        targetAngles = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    }
    targetFound = 1;
    return true;
}

float gm00d0::CameraDistance() const
{
    return Hw::Distance(CameraManager::GetEye(0), centre);
}

void gm00d0::ActWait()
{
    if (step == 0) {
        Position() = D3DXVECTOR4(homePosition.x, homePosition.y, homePosition.z, Position().w);
        // A pitch of -pi/2 points the head straight up, which is the heading ActRise climbs on.
        Angles() = D3DXVECTOR4(-kSerpentPi * 0.5f, homeAngles.y, 0.0f, Angles().w);
        HideBody();
        chain.Reset();
        step = 1;
        return;
    }
    const bool bridge = SceneManager::GetRoomId() == static_cast<int>(kRoom) && variant == kBridgeVariant;
    if (MayFall(bridge ? kBridgeVariant : 0) == 0)
        return;
    // Counts whole frames, and only while the gate is open; a shut gate pauses the countdown where
    // it stands.
    if (startDelay > 0) {
        --startDelay;
        return;
    }
    speed = 3.0f;
    if (ChooseTarget()) {
        SetTargetAngleToPos(targetPoint);
        // A limit of pi allows the whole turn to be made at once, while the body is still hidden.
        TurnToTargetAngle(1.0f, kSerpentPi);
    }
    chain.Reset();
    ++leaps;
    HwDebugPrint("[gm00d0] #%d leaps\n", spawnEntryWord);
    SetAction(kModeNormal, kActionRise, 0, 0);
}

void gm00d0::ActRise()
{
    if (step == 0) {
        ShowBody();
        riseVoice = ObjSoundPlaySeOnObject("gm00d0", kCueRise, this, -1);
        surfaced = 0;
        step = 1;
    }
    // Slows the climb from 3.0 to 1.0 over 50 frames. ActBreakOut leaves the speed alone, so the
    // arc is flown at whatever is left.
    speed = std::fmax(speed - 0.04f, 1.0f);
    Move();
    // Within 3 units horizontally the bearing to the target would swing sharply with each small
    // move, so the heading is kept.
    if (targetFound != 0 && Hw::DistanceXZ(targetPoint, Position()) > 3.0f)
        SteerToTarget();
    if (surfaced == 0 && targetFound != 0 && Position().y >= kSurface) {
        surfaced = 1;
        if (ObjHasEffectBank(kId) != 0) {
            const D3DXVECTOR3 at(Position().x, kSurface, Position().z);
            EspManager::CallEffectAt(kId, 2, &timeScaleHandle, &at, nullptr, 0, nullptr, 0);
        }
        ObjSoundPlaySeOnObject("gm00d0", kCueSplash, this, -1);
    }
    if (Position().y >= kRiseEnd)
        SetAction(kModeNormal, kActionBreakOut, 0, 0);
}

void gm00d0::ActBreakOut()
{
    if (step == 0) {
        if (variant != kBridgeVariant) {
            if (ObjHasEffectBank(kId) != 0) {
                const D3DXVECTOR3 at(targetPoint.x, targetPoint.y, targetPoint.z);
                const D3DXVECTOR3 turn(targetAngles.x, targetAngles.y, targetAngles.z);
                EspManager::CallEffectAt(kId, 1, &timeScaleHandle, &at, &turn, 0, nullptr, 0);
            }
            ObjSoundPlaySeOnObject("gm00d0", kCueBreak, this, -1);
            ++surfaceBreaks;
        }
        step = 1;
    }
    // Chosen again every frame, so this variant follows the player until the dive starts; the
    // others keep the target they left with.
    if (variant == kBridgeVariant)
        ChooseTarget();
    Move();
    if (targetFound != 0 && Hw::DistanceXZ(targetPoint, Position()) > 3.0f)
        SteerToTarget();
    // Pitch that points at the target: 10 units below and 10 away gives +pi/4. Without a target it
    // is straight down, which takes 30 steps of about 6 degrees from the upward -pi/2.
    const float aim = targetFound == 0
                          ? kSerpentPi * 0.5f
                          : -std::atan2(targetPoint.y - Position().y, Hw::DistanceXZ(targetPoint, Position()));
    Angles().x += kTurnStep;
    if (Angles().x >= aim) {
        Angles().x = aim;
        SetAction(kModeNormal, kActionStrike, 0, 0);
    }
}

void gm00d0::ActStrike()
{
    if (step == 0) {
        nearFlag = nearCuePlayed = 0;
        cameraDistance = CameraDistance();
        parameter = 0;
        step = 1;
    }
    speed = std::fmin(speed + 0.02f, 2.0f);
    Move();
    // The parameter is the latch that allows one impact per dive. Without a target there is no
    // impact, and the dive just continues to kSinkEnd.
    if (parameter == 0 && targetFound != 0 && Position().y <= targetPoint.y + 0.5f) {
        const float d = gPlayer != nullptr ? Hw::Distance(gPlayer->centre, Position()) : 1e9f;
        // Closeness falls from 1 at the player to 0 at 12 units. At 6 units b is 0.5, giving
        // strengths 0.575 and 0.15; farther away, or with no player, they stay at 0.35 and 0.1.
        const float b = d < 12.0f ? 1.0f - d / 12.0f : 0.0f;
        SetPadVibration(0, 0.35f + 0.45f * b, 0.1f * (1.0f + b), 30, 0);
        if (variant != kBridgeVariant) {
            if (ObjHasEffectBank(kId) != 0) {
                const D3DXVECTOR3 at(targetPoint.x, targetPoint.y, targetPoint.z);
                EspManager::CallEffectAt(kId, 2, &timeScaleHandle, &at, nullptr, 0, nullptr, 0);
            }
            ObjSoundPlaySeOnObject("gm00d0", kCueImpact, this, -1);
        }
        ++impacts;
        parameter = 1;
    }
    const float camera = CameraDistance();
    // Plays only when the distance crosses 30 from outside, which needs last frame's value. A dive
    // that starts within 30 units is silent until it has first moved out.
    if (nearCuePlayed == 0 && cameraDistance > 30.0f && camera <= 30.0f) {
        ObjSoundPlaySeOnObject("gm00d0", kCueApproach, this, -1);
        nearCuePlayed = 1;
        ++approachCues;
    }
    cameraDistance = camera;
    if (Position().y <= kSinkEnd) {
        startDelay = 60;
        if (riseVoice != 0)
            ObjSoundStop(riseVoice, 3.0f);
        // Cleared so that Release does not stop a voice that has already been stopped.
        riseVoice = 0;
        SetAction(kModeNormal, kActionWait, 0, 0);
    }
}

void gm00d0::ActSmall()
{
    // A hit by any sphere switches them all off for 60 frames; BodyAttacks counts this down later
    // in the same Update.
    for (int n = 0; n < kVolumes; ++n)
        if (cAtHit* a = Volume(n); a != nullptr && a->hit.load() != 0)
            attackCooldown = 60.0f;
    // Steps from 10 on are the way out. The test stops there, so the flag coming back on cannot
    // cancel a retirement.
    if ((step < 10) && (!GameFlags::Test(kSerpentSmallFlagWord, kSerpentSmallFlag) || gPlayer == nullptr))
        step = 10;
    switch (step) {
    case 0:
        // Step 3 returns here after each showing, so the creature has an even chance of facing the
        // other way every time.
        if (gRandom.RangeFloat(0.0f, 1.0f) > 0.5f)
            Angles().y = WrapAngle(Angles().y + kSerpentPi);
        Scale() = D3DXVECTOR4(0.75f, 0.75f, 0.75f, Scale().w);
        HideBody();
        timer = 60.0f;
        step = 1;
        break;
    case 1: {
        if (motion.GetMotion().IsValid() == false || motion.GetEnded() != 0)
            PlayMotionFile("gm00d0.dat\\gm00d0_021.mot", 0.0f, 0.0f, 1.0f);
        Deactivate();
        timer -= timeScale;
        if (timer > 0.0f || gPlayer == nullptr)
            break;
        const float x = gPlayer->Position().x - Position().x, z = gPlayer->Position().z - Position().z;
        // The player must be within 30 units horizontally (900 is 30 squared) and less than 40
        // above; there is no limit below.
        if (x * x + z * z < 900.0f && gPlayer->Position().y - Position().y < 40.0f)
            step = 2;
        break;
    }
    case 2:
        PlayMotionFile("gm00d0.dat\\gm00d0_021.mot", 0.0f, 0.0f, 1.0f, 0, "gm00d0.dat\\gm00d0_021_0.seq");
        if (ObjHasEffectBank(kId) != 0)
            EspManager::CallEffectOnObject(kId, 5, &timeScaleHandle, this, kSerpentKey, this, 0);
        ShowBody();
        step = 3;
        break;
    case 3:
        motion.SetSpeed(timeScale);
        motion.Update();
        if (motion.seq.TestFlagA(30) != 0) {
            ObjSoundPlaySeOnObject("gm00d0", 8, this, -1);
            ObjSoundPlaySeOnObject("gm00d0", 7, this, -1);
        }
        if (motion.seq.TestFlagA(31) != 0)
            ObjSoundPlaySeOnObject("gm00d0", 9, this, -1);
        if (motion.GetEnded() != 0)
            step = 0;
        break;
    case 10:
        timer = 180.0f;
        // Removes the effects at once, unlike the gradual end in HideBody, and then leaves 180
        // frames before the object retires.
        EspManager::KillByKey(kSerpentKey, this, 0);
        step = 11;
        break;
    default:
        timer -= timeScale;
        if (timer <= 0.0f)
            Retire();
        break;
    }
}
