/*
 * Runs a rideable rocket as four actions, each a small machine of numbered steps, one of which
 * runs per Update. The player's words arrive through a command queue that Update drains before the
 * action, so a push or an aim counts in the frame that drains it. Both are one-frame flags: the
 * ride spends engineRequest and PostUpdate spends highlight. The flight and the dismount both end
 * in Blast, which restarts the shared countdown; the last step of either action runs it down and
 * then deactivates the rocket.
 */
#include "gimmick/gm00/gm0020.h"

#include "gimmick/gm00/gm00Ride.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/cMarkerTable.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjClass.h"
#include "sound/SoundApi.h"

#include <algorithm>

namespace {

using RocketActions = ObjActionTable<gm0020, gm0020::kActionCount>;

constexpr int kRkOwnChannel = 3, kRkRideChannel = 1;
constexpr float kRkSpotUpDot = 0.9f, kRkSpotLevel = 0.2f, kRkSpotReachSq = 6.25f;
// Radians per frame at time scale 1: 15 degrees about x and 1 degree about y. A full flight of 150
// frames therefore turns 2250 degrees, or 6.25 turns, about x.
constexpr float kRkTurnX = 0.2617994f, kRkTurnY = 0.0174533f;
constexpr std::uint32_t kRkCommonBank = 1;
constexpr int kRkFlightBlastEffect = 3, kRkDismountBlastEffect = 23, kRkMountEffect = 0;
constexpr std::uint32_t kRkMarkerMount = 4, kRkMarkerBlast = 1;
constexpr float kRkMarkerMountRadius = 10.0f, kRkMarkerBlastRadius = 30.0f, kRkMarkerLife = 2.0f;
constexpr float kRkLoopFade = 3.0f;
constexpr int kRkNoKeyOwnerKey = static_cast<int>(0x80000000u);
constexpr int kRkHp = 100;

// A local direction in world space: turned by the Euler angles (order 5),
// then by the rotation matrix.
D3DXVECTOR4 Turned(const D3DXVECTOR4& angles, const D3DXMATRIX& m, float x, float y, float z)
{
    D3DXVECTOR3 out;
    const D3DXVECTOR3 v = TurnByEuler(D3DXVECTOR3(x, y, z), D3DXVECTOR3(angles.x, angles.y, angles.z), EULER_ZYX);
    D3DXVec3TransformNormal(&out, &v, &m);
    // With w at 0 the result is a pure direction: adding it to a position leaves that position's w
    // alone.
    return D3DXVECTOR4(out.x, out.y, out.z, 0.0f);
}

} // namespace

cAtHit* gm0020::Attack() const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0));
}

cColck* gm0020::Query() const
{
    return static_cast<cColck*>(ObjClassMember(*this, ObjMem::Colck, 0));
}

// Only a missing model fails the setup. A missing or empty effect file just skips the registration
// and the rocket is still set up.
int gm0020::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    std::uint32_t size = 0;
    if (const void* bank = FindFile("gm0020.dat\\gm0020.eff", &size); bank != nullptr && size != 0)
        ObjRegisterEffectBank(kId, "gm0020", bank, size);
    LoadSoundBank();
    timeScale = timeScaleHandle.SetChannel(kRkOwnChannel);
    UpdateMatrices();
    reservedWord = 0;
    glowPhase = 0.0f;
    engineSound = 0;
    engineRequest = 0;
    if (cColck* q = Query())
        q->BeginOwnerQuery(&colOwner, 0, 0);
    SetAction(kModeNormal, kActionIdle, 0, 0);
    SetHp(kRkHp, -1);
    return 1;
}

void gm0020::Release()
{
    cGameObj::Release();
    StopEngine();
    ObjReleaseEffectBank(kId, 1);
}

// Only queues the word. engineRequest changes when the queue is next drained, so the caller need
// not care whether the rocket has already updated this frame.
void gm0020::SetMoveRequest()
{
    ObjCommandQueue::Push(this, gm00ride::kWordCommand, gm00ride::kEngineWord);
}

void gm0020::SetPoleHighlight()
{
    ObjCommandQueue::Push(this, gm00ride::kWordCommand, gm00ride::kHighlightWord);
}

// Several equal words in one drain set the same flag to 1, so repeated pushes in a frame count
// once.
void gm0020::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command != gm00ride::kWordCommand)
        return;
    if (value == gm00ride::kEngineWord)
        engineRequest = 1;
    else if (value == gm00ride::kHighlightWord)
        highlight = 1;
}

void gm0020::TakeCommands()
{
    ObjCommandQueue::DrainInto(*this);
}

void gm0020::PlayCue(int cue)
{
    lastCue = cue;
    ObjSoundPlaySeOnObject("gm0020", cue, this, -1);
}

std::uint32_t gm0020::PlayLoop(int cue)
{
    lastCue = cue;
    return ObjSoundPlaySeOnObject("gm0020", cue, this, -1);
}

// A handle of 0 means no loop is playing. Clearing it here lets the launch, the dismount and
// Release all call this in turn without stopping the same sound twice.
void gm0020::StopEngine()
{
    if (engineSound != 0)
        ObjSoundStop(engineSound, kRkLoopFade);
    engineSound = 0;
}

// Takes the translation row of bone 0's world matrix, or the object's position when there is no
// bone. The flag lets ActFly tell the two apart and pick another start for its probe.
D3DXVECTOR4 gm0020::BonePoint(bool* found)
{
    const cModelNode* bone = GetBoneAt(0);
    if (found != nullptr)
        *found = bone != nullptr;
    if (bone != nullptr)
        return D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    return D3DXVECTOR4(Position().x, Position().y, Position().z, 1.0f);
}

bool gm0020::PlayerOnMountSpot()
{
    cGameObj* player = gPlayer;
    return player != nullptr && gm00ride::StandsAt(*player, *this, kRkSpotUpDot, kRkSpotLevel, kRkSpotReachSq);
}

void gm0020::Update()
{
    static constexpr RocketActions::Handler kTable[kActionCount] = {&gm0020::ActIdle, &gm0020::ActRide,
                                                                     &gm0020::ActFly, &gm0020::ActDismount};
    TakeCommands();
    // Set afresh every frame, because ActRide and the first part of ActFly switch to the ride
    // channel; without this their time scale would carry over into later steps.
    timeScale = timeScaleHandle.SetChannel(kRkOwnChannel);
    motion.SetSpeed(timeScale);
    RocketActions::RunEntry(*this, kTable);
}

void gm0020::PostUpdate()
{
    UpdateMatrices();
    glowPhase = gm00ride::NextGlowPhase(glowPhase);
    brightness = gm00ride::PulseBrightness(glowPhase, highlight != 0);
    SetColor(brightness, brightness, brightness, 1.0f);
    // Cleared after use, so the glow lasts only while the highlight word keeps arriving.
    highlight = 0;
    UpdateMoveDelta();
}

// Steps by the time scale: at 0.5 a count of 150 takes 300 frames, and at 0 it stands still, which
// the watch is told about.
void gm0020::CountDownScaled()
{
    countdown -= timeScale;
    countdownWatch.Frame(timeScale == 0.0f, "gm0020", "countdown");
}

// Replaces the flight's attack sphere of radius 3 with one of radius 6. The countdown restarts at
// 30 and the callers deactivate at 25 or below, so at time scale 1 the rocket stays for five more
// frames.
void gm0020::Blast(std::uint32_t bank, int effect)
{
    const D3DXVECTOR4 at = BonePoint();
    const D3DXVECTOR3 p(at.x, at.y, at.z);
    EspManager::CallEffectAt(bank, effect, &timeScaleHandle, &p, nullptr, kRkNoKeyOwnerKey, nullptr, 0);
    motionEffects.effectA.KillAll(0);
    cMarkerTable::Add(kRkMarkerBlast, Position(), kRkMarkerBlastRadius, kRkMarkerLife);
    PlayCue(kCueBlast);
    if (cAtHit* a = Attack()) {
        a->SetTypePower(kAttackType, kAttackPower, 0.0f);
        a->SetSphere(1, &hitOwner, Position(), kBlastRadius);
    }
    countdown = kAfterBlast;
    countdownWatch.Reset();
    ++blasts;
    HwDebugPrint("[gm0020] explodes (action %d)\n", static_cast<int>(action));
}

void gm0020::ActIdle()
{
    // The offer is made anew in each idle frame while the player stands on the spot.
    if (cPlayerView* player = MainPlayerView(); player != nullptr && PlayerOnMountSpot())
        player->OfferFieldAction(this, kOfferedAction);
    if (step == 0) {
        PlayMotionFile("gm0020.dat\\gm0020_000.mot", 0.0f, 0.0f, 1.0f);
        step = 1;
    } else if (motion.GetMotion().IsValid()) {
        motion.Update();
    }
}

void gm0020::ActRide()
{
    timeScale = timeScaleHandle.SetChannel(kRkRideChannel);
    // The player's own time scale replaces the channel's, so rider and rocket motions advance at
    // the same rate.
    if (gPlayer != nullptr)
        timeScale = gPlayer->timeScale;
    motion.SetSpeed(timeScale);
    switch (step) {
    case 0:
        PlayMotionFile("gm0020.dat\\gm0020_001.mot", 0.0f, 0.0f, 1.0f);
        cMarkerTable::Add(kRkMarkerMount, Position(), kRkMarkerMountRadius, kRkMarkerLife);
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kId, kRkMountEffect, &timeScaleHandle, this,
                                       kRkNoKeyOwnerKey, nullptr, 0);
        PlayCue(kCueMount);
        countdown = kEngineStart;
        engineLevel = 0.0f;
        // Drops a push left over from before the ride.
        engineRequest = 0;
        step = 1;
        break;
    case 1:
        if (UpdateTransformBlendOnParent() != 0)
            step = 2;
        // The loop starts in the frame the count crosses zero. After that the outer test fails, so
        // it is not started again.
        if (countdown > 0.0f) {
            countdown -= timeScale;
            countdownWatch.Frame(timeScale == 0.0f, "gm0020", "engine start");
            if (countdown <= 0.0f && engineSound == 0)
                engineSound = PlayLoop(kCueEngine);
        }
        break;
    case 2:
        PlayMotionFile("gm0020.dat\\gm0020_002.mot", 0.0f, 0.0f, 1.0f);
        if (gPlayer != nullptr)
            velocity = gPlayer->Position();
        step = 3;
        break;
    default: UpdateTransformBlendOnParent(); break;
    }
    // The step's body runs in the frame the ride ends too.
    cPlayerView* player = MainPlayerView();
    if (player == nullptr || player->RidesObject(this) == 0) {
        SetAction(kModeNormal, kActionDismount, 0, 0);
        return;
    }
    // Moves 0.1 a frame whatever the time scale: ten frames of pushing raise the level from 0 to
    // 1, and ten without bring it back. The request is then cleared, so each frame needs its own
    // push.
    engineLevel = std::clamp(engineLevel + (engineRequest != 0 ? kEngineStep : -kEngineStep), 0.0f, 1.0f);
    if (engineSound != 0)
        SoundSetAisac(engineSound, "engine", engineLevel);
    engineRequest = 0;
}

void gm0020::ActFly()
{
    cAtHit* attack = Attack();
    // Tested before the switch, so a hit flagged since the last frame explodes the rocket now,
    // without another move.
    if (step == 3 && attack != nullptr && attack->hit.load(std::memory_order_relaxed) != 0)
        step = 4;
    previousPosition = Position();
    switch (step) {
    case 0:
        PlayMotionFile("gm0020.dat\\gm0020_003.mot", 0.0f, 0.0f, 1.0f);
        step = 1;
        break;
    case 1:
        timeScale = timeScaleHandle.SetChannel(kRkRideChannel);
        motion.SetSpeed(timeScale);
        // A launch motion that could not be loaded counts as ended, so the rocket still takes off.
        if (!motion.GetMotion().IsValid() || motion.Update() != 0)
            step = 2;
        motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    case 2:
        countdown = kFlightFrames;
        // A hit flag left from earlier would otherwise explode the rocket in its first flight
        // frame.
        if (attack != nullptr)
            attack->hit.store(0, std::memory_order_relaxed);
        // The heading is fixed here, 0.75 a frame along local minus x. The later spin does not
        // bend it: 150 frames at time scale 1 cover 112.5 units.
        velocity = Turned(Angles(), RotationMatrix(), -0.75f, 0.0f, 0.0f);
        PlayCue(kCueLaunch);
        StopEngine();
        Position() = Position() + Turned(Angles(), RotationMatrix(), 0.0f, 0.2f, 0.0f);
        previousPosition = Position();
        step = 3;
        break;
    case 3: {
        if (attack != nullptr) {
            attack->SetTypePower(kAttackType, kAttackPower, 0.0f);
            attack->SetSphere(1, &hitOwner, Position(), kFlightRadius);
        }
        // The corkscrew about a pivot one unit up the rocket.
        D3DXVECTOR4& a = Angles();
        const D3DXVECTOR4 up = Turned(a, RotationMatrix(), 0.0f, 1.0f, 0.0f);
        a.x = WrapAngle(a.x - timeScale * kRkTurnX);
        a.y = WrapAngle(a.y + timeScale * kRkTurnY);
        // up used the old angles and down uses the new ones, so the pivot itself advances by
        // velocity alone while the body circles it. Taking both after the turn would cancel them
        // and lose the corkscrew.
        const D3DXVECTOR4 down = Turned(a, RotationMatrix(), 0.0f, -1.0f, 0.0f);
        // Up to the pivot and down again: nothing at all while the angles hold.
        Position() = Position() + up + down + velocity * timeScale;
        bool boneFound = false;
        const D3DXVECTOR4 bone = BonePoint(&boneFound);
        const D3DXVECTOR4 from = boneFound ? bone : previousPosition;
        D3DXVECTOR4 ahead;
        bool met = false;
        // Without a usable direction of travel, as when time scale 0 keeps the rocket in place, no
        // segment is tested and the skip is counted.
        if (gm00ride::AheadOf(Position() - previousPosition, kLookAhead, &ahead)) {
            ++probes;
            cColck* q = Query();
            met = q != nullptr && q->TestSegment(from, from + ahead, 0, 0) != 0;
        } else {
            ++probesSkipped;
        }
        CountDownScaled();
        if (met || countdown <= 0.0f)
            step = 4;
        break;
    }
    case 4:
        Blast(kId, kRkFlightBlastEffect);
        step = 5;
        break;
    default:
        CountDownScaled();
        if (countdown <= kDeactivateAt)
            Deactivate();
        break;
    }
}

// The explosion comes on the action's 32nd frame: one to set up, 30 to count and one to blast. A
// slowed or stopped time scale does not delay it; only the wait after the blast is scaled.
void gm0020::ActDismount()
{
    switch (step) {
    case 0:
        countdown = kDismountFrames;
        StopEngine();
        step = 1;
        break;
    case 1:
        // Frames, not time-scaled frames.
        countdown -= 1.0f;
        if (countdown <= 0.0f)
            step = 2;
        break;
    case 2:
        Blast(kRkCommonBank, kRkDismountBlastEffect);
        step = 3;
        break;
    default:
        CountDownScaled();
        if (countdown <= kDeactivateAt)
            Deactivate();
        break;
    }
}
