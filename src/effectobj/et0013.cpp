// The ground wave: start effect and loop sound, travel along the surfaces,
// heading toward the goal or a wander, the attack sphere, the trail, and
// its three ends (hit, expiry, block).

#include "effectobj/et0013.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjMath.h"
#include "obj/ObjSoundPort.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/TargetManager.h"
#include "obj/cBankHolderObj.h"
#include "scene/SceneManager.h"

#include <atomic>
#include <cmath>

namespace {

constexpr int kWaveFreezeWord = 6;
constexpr std::uint32_t kWaveFreezeBit = 0x10000000u;
// Passed as the key along with a null owner for the trail and end effects, so they do not carry
// the key 0 and this that KillByKey(0, this, 0) names.
constexpr int kWaveUnkeyed = static_cast<int>(0x80000000u);
constexpr int kWaveSlowRoom = 0x1b0;
constexpr float kWavePi = 3.14159265f;
constexpr float kWaveTurnMin = 0.2617994f;
constexpr float kWaveTurnMax = 1.5707964f;
constexpr float kWaveTurnStep = 0.5235988f;
constexpr float kWaveSearchWindow = 0.5235988f;
constexpr float kWaveSearchRange = 15.0f;
constexpr float kWaveBlockFade = 3.0f;
constexpr float kWaveEndFade = 60.0f;

std::atomic<bool> gWaveNoModelSaid{false};
std::atomic<bool> gWaveMadeSaid{false};

bool WaveFrozen()
{
    return GameFlags::Test(kWaveFreezeWord, kWaveFreezeBit);
}

} // namespace

// The cast is unchecked and rests on the id alone, so kId must stay unique to this class.
et0013* AsEt0013(cObj* object)
{
    return object != nullptr && object->objId == et0013::kId ? static_cast<et0013*>(object) : nullptr;
}

// Each row fills cVariant by position, so a field added or moved there has to be matched in every
// row. Variant 2 in room 0x1b0 gives bank 0x20600, speed 0.3, no trail, end or loop sound, and
// channel 1; in another room the same row has channel 2. Variants 3 and 4 stay on channel 1
// everywhere.
et0013::cVariant et0013::VariantOf(int variant, int room)
{
    // Variants 0-2 run on channel 1 in room 0x1b0, else on channel 2.
    const int enemyChannel = room == kWaveSlowRoom ? 1 : 2;
    switch (variant) {
    case 1: return {0x20040, 62, 63, 17, kLoopSound, 371, 50, 0.5f, 0, false, 0.5f, enemyChannel};
    case 2: return {0x20600, 16, kNoEffect, kNoEffect, kNoSound, 371, 100, 0.5f, 0, false, 0.3f, enemyChannel};
    case 3: return {0x30126, 14, 15, 16, kNoSound, 255, 1000, 1.0f, 1, true, 0.3f, 1};
    case 4: return {0x30051, 14, 15, 16, kNoSound, 224, 1000, 1.0f, 1, true, 0.3f, 1};
    default: return {0x20040, 11, 16, 17, kLoopSound, 371, 50, 0.5f, 0, false, 0.3f, enemyChannel};
    }
}

int et0013::Init()
{
    // Both members are required: Update, EndOnHit, FollowSurface and BuildAttack use them without
    // a null test, so a wave lacking either must fail here.
    waveHit = static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
    groundProbe = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    if (waveHit == nullptr || groundProbe == nullptr)
        return 0;
    if (PlaceholderModel(*this) == 0) {
        if (!gWaveNoModelSaid.exchange(true))
            HwDebugPrint("[et0013] no placeholder model in core.dat: no ground wave\n");
        return 0;
    }
    if (!gWaveMadeSaid.exchange(true))
        HwDebugPrint("[et0013] ground wave made (variant %d)\n", variant);
    UpdateMatrices();
    // The row has to be picked before the channel and the speed below are read from it.
    row = VariantOf(variant, SceneManager::GetRoomId());
    lifetime = kLifeFrames;
    waveHit->hitCount.store(0, std::memory_order_relaxed);
    timeScale = timeScaleHandle.SetChannel(row.channel);
    groundProbe->BeginOwnerQuery(&colOwner, 0, 0);
    speed = row.speed;
    loopSound = 0;
    recoilRequest = 0;
    actionTimer = 0.0f;
    headingTimer = kFirstHeadingFrames;
    step = kStart;
    OnMoveObjList::Add(this, 1, 1);
    if (gPlayer != nullptr)
        CopyGround(gPlayer);
    Deactivate();
    return 1;
}

// The last command drained wins: a blocked command with value 0 withdraws an earlier one that
// Update has not acted on yet.
void et0013::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == kCommandBlocked)
        recoilRequest = value != 0 ? 1 : 0;
}

// Handle 0 means no sound is held, so a second call does nothing and each end of the wave may call
// this freely.
void et0013::StopLoop(float frames)
{
    if (loopSound != 0)
        ObjSoundStop(loopSound, frames);
    loopSound = 0;
}

void et0013::Update()
{
    if (WaveFrozen())
        return;
    timeScale = timeScaleHandle.GetScale();
    // Drained before the test below, so a block queued since the last frame ends the wave in this
    // one, before it can move or build another attack.
    ObjCommandQueue::DrainInto(*this);
    if (recoilRequest != 0 && step != kEnded) {
        // Blocked: the sound stops quickly, the running effects play out.
        ClearGround();
        StopLoop(kWaveBlockFade);
        recoilRequest = 0;
        step = kEnded;
        Retire();
        return;
    }
    // The start runs on into travel within the same frame, so the wave already moves and attacks
    // in the frame its effect starts.
    if (step == kStart) {
        waveHit->hitCount.store(0, std::memory_order_relaxed);
        headingTimer = kFirstHeadingFrames;
        EspManager::CallEffectOnHandle(&effect, row.bank, row.start, &timeScaleHandle, this, 0, this, 0);
        if (row.loopSound != kNoSound) {
            const int handle = PlaySe(row.loopSound, static_cast<int>(kLoopSoundOwner), 0, 0);
            loopSound = static_cast<std::uint32_t>(handle);
        }
        step = kTravel;
        actionTimer = 0.0f;
    }
    if (step != kTravel) {
        recoilRequest = 0;
        return;
    }
    // A hit is looked at first; when it ends the wave, the lifetime is not ticked and no end
    // effect plays.
    if (EndOnHit() || EndOnExpiry())
        return;
    Steer();
    Move();
    BuildAttack();
    if (RetireAfter::Tick(actionTimer, timeScale)) {
        actionTimer = kTrailFrames;
        if (row.trail != kNoEffect)
            EspManager::CallEffectOnObject(row.bank, row.trail, &timeScaleHandle, this, kWaveUnkeyed, nullptr, 0);
    }
    recoilRequest = 0;
}

// BuildAttack runs later in Update than this test, so a hit scored by its sphere ends the wave at
// the next Update at the earliest.
bool et0013::EndOnHit()
{
    if (waveHit->hitCount.load(std::memory_order_relaxed) == 0 && recoilRequest == 0)
        return false;
    recoilRequest = 0;
    StopLoop(kWaveEndFade);
    EspManager::KillByKey(0, this, 0);
    Retire();
    step = kEnded;
    return true;
}

bool et0013::EndOnExpiry()
{
    if (!RetireAfter::Tick(lifetime, timeScale))
        return false;
    ClearGround();
    StopLoop(kWaveEndFade);
    EspManager::KillByKey(0, this, 0);
    if (row.end != kNoEffect) {
        // The end effect gets a copy of the position and no owner, because the wave retires just
        // below and the effect has to stand on its own.
        const D3DXVECTOR3 at(Position().x, Position().y, Position().z);
        EspManager::CallEffectAt(row.bank, row.end, &timeScaleHandle, &at, nullptr, kWaveUnkeyed, nullptr, 0);
    }
    Retire();
    step = kEnded;
    return true;
}

// Runs only when the heading timer is up, then draws the next wait: a random 0.5 gives (0.5 + 1) *
// 10 = 15 frames. The player's waves search for a target around their own yaw; the others take the
// player as goal.
void et0013::Steer()
{
    if (!RetireAfter::Tick(headingTimer, timeScale))
        return;
    headingTimer = (gRandom.RangeFloat(0.0f, 1.0f) + 1.0f) * 10.0f;
    cGameObj* goal = nullptr;
    if (row.playerSide)
        goal = TargetManager::FindFromObject(this, Angles().y, kWaveSearchWindow, kWaveSearchRange, nullptr, 1, 0);
    else
        goal = gPlayer;
    if (goal != nullptr) {
        const float h = GetAngleToPos(goal->Position());
        const float size = std::fabs(h);
        // Only an angle strictly between 15 and 90 degrees turns the wave toward its goal. At 1.0
        // radian (about 57 degrees) it turns; at 0.1 or 2.0, or with no goal, control drops to the
        // wander below, which shifts the yaw by up to 30 degrees either way.
        if (size > kWaveTurnMin && size < kWaveTurnMax) {
            Angles().y = ApproachAngle(Angles().y, h, 1.0f, kWaveTurnStep);
            return;
        }
    }
    const float wander = gRandom.RangeFloat(-1.0f, 1.0f);
    Angles().y = WrapAngle(Angles().y + wander * kWaveTurnStep);
}

// The old position is saved first because FollowSurface probes from it. The first matrix update
// brings in the yaw Steer just set, the second moves the probes' frame to the new position. With
// speed 0.3 and time scale 0.5 the step is 0.15 units.
void et0013::Move()
{
    SavePrevPosition();
    UpdateMatrices();
    const D3DXVECTOR3 ahead = ObjMath::Turned(D3DXVECTOR3(0.0f, 0.0f, speed), Root().world);
    Position().x += ahead.x * timeScale;
    Position().y += ahead.y * timeScale;
    Position().z += ahead.z * timeScale;
    UpdateMatrices();
    const D3DXVECTOR4 d = Position() - previousPosition;
    // A wave that did not move, for instance at time scale 0, would give the first probe a segment
    // of no length, so it keeps its surface untouched.
    if (d.x * d.x + d.y * d.y + d.z * d.z > 0.0f)
        FollowSurface();
}

// The order matters. The path just travelled comes first, so a wall crossed in this step wins over
// the floor under it. Next comes the ground from 0.3 above to 0.6 below. The last probe runs back
// from 0.6 below: past the edge of a ledge it meets the side face the wave has just passed, and
// the wave turns down over the edge.
void et0013::FollowSurface()
{
    const D3DXMATRIX& m = Root().world;
    auto at = [&m](float x, float y, float z) {
        const D3DXVECTOR3 p = ObjMath::Turned(D3DXVECTOR3(x, y, z), m);
        return D3DXVECTOR4(p.x + m._41, p.y + m._42, p.z + m._43, 1.0f);
    };
    const D3DXVECTOR4 previous = previousPosition;
    if (groundProbe->TestSegment(previous, Position(), kProbeFilter, 0) != 0) {
        SnapToward(previous);
        return;
    }
    const D3DXVECTOR4 above = at(0.0f, kLift, 0.0f);
    if (groundProbe->TestSegment(above, at(0.0f, -0.6f, 0.0f), kProbeFilter, 0) != 0) {
        SnapToward(above);
        return;
    }
    const D3DXVECTOR4 below = at(0.0f, -0.6f, 0.0f);
    if (groundProbe->TestSegment(below, at(0.0f, -0.6f, -0.6f), kProbeFilter, 0) != 0)
        SnapToward(below);
    // Nothing hit: the wave flies on straight.
}

// Reads the probe's last result, so it must directly follow a TestSegment that hit. With contact
// at height 0 and the point 0.9 straight above it, the wave lands at height 0.3. When the point is
// the contact itself there is no direction to divide by, and the wave sits on the contact.
void et0013::SnapToward(const D3DXVECTOR4& point)
{
    cColckResult& hit = groundProbe->Result();
    const D3DXVECTOR4 normal = hit.GetNormal();
    TurnUpToward(D3DXVECTOR3(normal.x, normal.y, normal.z), 1.0f, kWavePi);
    const D3DXVECTOR4 contact = hit.GetPos();
    D3DXVECTOR4 away = point - contact;
    const float length = std::sqrt(away.x * away.x + away.y * away.y + away.z * away.z);
    if (length > 0.0f) {
        away.x /= length;
        away.y /= length;
        away.z /= length;
    } else {
        away = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    }
    Position() = D3DXVECTOR4(contact.x + kLift * away.x, contact.y + kLift * away.y, contact.z + kLift * away.z, 1.0f);
    SetGround(hit);
    // BuildAttack reads the world matrix right after Move, so the turn and the new position must
    // be in it by then.
    UpdateMatrices();
}

void et0013::BuildAttack()
{
    const D3DXMATRIX& m = Root().world;
    const D3DXVECTOR3 up = ObjMath::Turned(D3DXVECTOR3(0.0f, kLift, 0.0f), m);
    // Turned leaves out the translation, so it is added by hand. The centre lies another 0.3 along
    // the wave's own up axis: on flat floor, with the wave snapped to 0.3, it is 0.6 above the
    // ground.
    const D3DXVECTOR4 centre(up.x + m._41, up.y + m._42, up.z + m._43, 1.0f);
    waveHit->SetTypePower(row.attackType, row.power, 0.0f);
    waveHit->SetSphere(row.filter, &hitOwner, centre, row.radius);
    if (row.playerSide && gPlayer != nullptr)
        waveHit->SetSecondOwner(&gPlayer->hitOwner);
}

void et0013::PostUpdate()
{
    if (!WaveFrozen())
        UpdateMatrices();
}
