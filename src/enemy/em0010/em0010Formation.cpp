// The leader's formation: its followers (made in category 4, kept compact,
// pruned as they go), the five ring routines that steer them, the set-piece
// entrance, and the barrier the full ring raises.
//
// Threads: the leader runs in category 3 and its followers in category 4,
// so the leader's writes into its own followers (moveDelta, chainTarget,
// actions) happen in its Update while no follower runs; they read them in
// theirs. No follower belongs to two leaders.

#include "enemy/em0010.h"

#include "enemy/em0010/em0010Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/cObjHit.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "scene/BattleControl.h"
#include "sound/SoundApi.h"

#include <algorithm>
#include <cmath>

using namespace em0010Shared;

namespace {

constexpr std::uint32_t kFollowerDeathWord = 0x02000000u;
constexpr float kSlotStep = 0.4f;
// Eight degrees in radians for each unit of timeScale, so the orbit ring makes a full turn in 45
// units.
constexpr float kOrbitSpin = 0.13962634f;
// Two and a half degrees for each unit of timeScale, a full turn in 144 units; patterns 3 and 4
// both spin at this rate.
constexpr float kBarrierSpin = 0.04363323f;
constexpr float kDegrees = kPi / 180.0f;
// Indexed by difficulty, held to 0 to 4. PruneFollowers adds the entry once for each follower
// lost, so two lost together at difficulty 2 add 60.
constexpr int kAngerPerLoss[5] = {20, 25, 30, 35, 50};

// A routine's shape: its ring radius (0: formationRadius), tilt and yaw
// rules, the drop along local y, whether it links the chain.
struct cPattern {
    float radius;
    bool chain;
    bool drop;
};
// The row index is the formationPattern value itself, the same index as kRoutines in RunFormation,
// so both tables must keep the same order. Row 2 holds the place of the pattern that has no
// routine.
constexpr cPattern kPatterns[6] = {
    {2.5f, true, false}, {0.0f, false, false}, {0.0f, false, false},
    {4.8f, true, true},  {4.0f, true, true},   {0.0f, false, true},
};

// fmod keeps the sign of its input, so a negative remainder is lifted by one turn: -1 becomes
// about 5.283.
float WrapTwoPi(float a)
{
    a = std::fmod(a, kTwoPi);
    return a < 0.0f ? a + kTwoPi : a;
}

// The same wrap in degrees: 725 gives 5 and -20 gives 340.
float Wrap360(float a)
{
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

// The record holds no slot number, so SpawnFollowers can build it once and use it for the whole
// ring. Yaw and rotation are both copied from the leader, so followers start turned the way it is.
ObjSpawnInfo FollowerRecord(em0010& leader, std::uint32_t startMode, const D3DXVECTOR4& at)
{
    ObjSpawnInfo r;
    r.spawnWordA = 0;
    r.variant = em0010::kFollower;
    r.spawnWordB = startMode;
    r.spawnFlags = 0;
    r.spawnWordC = kFollowerDeathWord;
    r.dropItem = -1;
    r.angles[0] = 0.0f;
    r.angles[1] = leader.Angles().y;
    r.angles[2] = 0.0f;
    r.rotation = leader.RotationMatrix();
    r.position = at;
    return r;
}

} // namespace

// Five followers stand 72 degrees apart. A count of zero or less gives a full turn instead of a
// division by zero.
float em0010::SlotAngleStep(int n)
{
    return n > 0 ? kTwoPi / static_cast<float>(n) : kTwoPi;
}

// Only em0010s are ever set into followers (the ref clears itself when one
// goes), so the cast needs no type check.
em0010* em0010::FollowerRef(int i) const
{
    // There is no range check here, and the result may be null or already retired. Follower is the
    // checked way in; PruneFollowers comes here directly because it has to see the retired ones.
    return static_cast<em0010*>(followers[i].Get());
}

// Gives null for an index outside the ring, a cleared ref or a retired follower. A defeated
// follower that has not retired yet is still returned, which is why CommandFollowers tests for
// that itself.
em0010* em0010::Follower(int i) const
{
    if (i < 0 || i >= followerCount)
        return nullptr;
    em0010* f = FollowerRef(i);
    return f != nullptr && !f->IsRetired() ? f : nullptr;
}

// Slots all start on the leader, so the ring opens outward from it as SteerRing eases each slot to
// its place.
void em0010::SpawnFollowers(int n)
{
    followerCount = std::clamp(n, 0, kMaxFollowers);
    for (D3DXVECTOR4& s : formationSlots)
        s = Position();
    formationCentre = Position();
    formationRadius = 4.0f;
    formationSpin = 0.0f;
    const ObjSpawnInfo record = FollowerRecord(*this, 0, Position());
    // The index rises only after a success and the count falls on a failure, so each pass closes
    // the gap by one and the loop must end. Asked for 6 with one failure, it leaves 5 followers in
    // entries 0 to 4 with no hole.
    for (int i = 0; i < followerCount;) {
        em0010* f = AsEm0010(ObjManager::Create(kFirstId, &record, kFollowerCategory));
        if (f == nullptr) {
            // A failed creation shrinks the ring; the same index is tried again.
            --followerCount;
            continue;
        }
        followers[i].Set(f);
        f->setWords.counted = 0;
        f->inFormation = 1;
        EnemySetRegisterObject(f, this);
        if (entranceSetPiece != 0)
            f->SetAction(kModeNormal, kActFollowerChain, 0, 0);
        ++i;
    }
}

// The new follower goes in at index followerCount and the count is raised last, so the list stays
// compact. At the cap, or when creation fails, nothing changes.
void em0010::SummonFollower()
{
    // The second test keeps the index inside the followers array whatever cap the difficulty
    // gives.
    if (followerCount >= FollowerCap(Difficulty()) || followerCount >= kMaxFollowers)
        return;
    const D3DXVECTOR4 at = Position() + FromBody(D3DXVECTOR4(0.0f, kSummonLift, 0.0f, 0.0f));
    const ObjSpawnInfo record = FollowerRecord(*this, 15, at);
    em0010* f = AsEm0010(ObjManager::Create(kFirstId, &record, kFollowerCategory));
    if (f == nullptr)
        return;
    followers[followerCount].Set(f);
    f->setWords.counted = 0;
    f->inFormation = 1;
    f->SetAction(kModeNormal, kActFollowerAppear, 0, 0);
    f->Position() = at;
    EnemySetRegisterObject(f, this);
    ++followerCount;
}

// Packs the living followers to the front in their old order. With entries 1 and 3 of five gone,
// entry 2 moves to 1, 4 moves to 2 and the count becomes 3. Slots belong to the index, so a moved
// follower also takes over another slot.
void em0010::PruneFollowers()
{
    int kept = 0;
    for (int i = 0; i < followerCount; ++i) {
        em0010* o = FollowerRef(i);
        const bool gone = o == nullptr || o->IsRetired() || o->IsDefeated() == 1;
        if (gone) {
            angerPoints += kAngerPerLoss[std::clamp(Difficulty(), 0, 4)];
            continue;
        }
        // kept never passes i, so this write cannot overwrite an entry that is still to be read.
        if (kept != i)
            followers[kept].Set(o);
        ++kept;
    }
    // Without this, the entries past the new count would still refer to followers that were moved
    // down or lost.
    for (int i = kept; i < followerCount; ++i)
        followers[i].Set(nullptr);
    followerCount = kept;
}

// Followers that are reacting, dead or away from the ring are passed over. A swoop or plain dive
// clears inFormation and so runs to its end, while a held dive keeps it set and can be replaced by
// a command.
void em0010::CommandFollowers(std::int32_t next)
{
    for (int i = 0; i < followerCount; ++i) {
        em0010* f = Follower(i);
        if (f == nullptr || f->IsDefeated() == 1)
            continue;
        if (f->inReaction == 0 && f->hp > 0 && f->inFormation != 0)
            f->SetAction(kModeNormal, next, 0, 0);
    }
}

// Each follower gets the position of the next and the last gets that of the first, which closes
// the loop. A lone follower is linked to itself. Next to a missing follower the old chainTarget
// stays.
void em0010::LinkFollowers()
{
    if (followerCount <= 0)
        return;
    em0010* const first = Follower(0);
    em0010* f = first;
    for (int i = 0; i < followerCount; ++i) {
        em0010* next = i + 1 < followerCount ? Follower(i + 1) : first;
        if (f != nullptr && next != nullptr)
            f->chainTarget = next->Position();
        f = next;
    }
}

// The routine of formationPattern (2 and any other value: none).
void em0010::RunFormation()
{
    using Routine = void (em0010::*)();
    static constexpr Routine kRoutines[6] = {&em0010::PatternOrbit,   &em0010::PatternSteepRing, nullptr,
                                             &em0010::PatternBarrier, &em0010::PatternLowRing,   &em0010::PatternFixedRing};
    const int p = formationPattern;
    if (p < 0 || p > 5 || kRoutines[p] == nullptr)
        return;
    (this->*kRoutines[p])();
}

// The number handed on picks the kPatterns row and also the branches on p inside SteerRing; the
// four routines below work the same way.
void em0010::PatternOrbit()
{
    SteerRing(0);
}
void em0010::PatternSteepRing()
{
    SteerRing(1);
}
void em0010::PatternBarrier()
{
    SteerRing(3);
}
void em0010::PatternLowRing()
{
    SteerRing(4);
}
void em0010::PatternFixedRing()
{
    SteerRing(5);
}

// One ring routine by its row: each slot eases toward its ring point (at
// most 0.4 a frame) and a follower in formation is sent there in one drift
// step.
void em0010::SteerRing(int p)
{
    const cPattern& shape = kPatterns[p];
    // Patterns 0, 1 and 3 follow the leader's bone 0 on each call; 4 and 5 keep the centre already
    // stored.
    if (p <= 1 || p == 3)
        formationCentre = BonePosition(0);
    float tilt = 0.0f;
    if (p == 0)
        tilt = -kPi / 6.0f;
    else if (p == 1)
        tilt = -90.0f;
    else
        tilt = formationTilt * kDegrees;
    if (p == 1)
        formationYaw = Angles().y;
    const float radius = shape.radius > 0.0f ? shape.radius : formationRadius;
    const float stepAngle = SlotAngleStep(followerCount);
    D3DXMATRIX tiltM, yawM;
    D3DXMatrixRotationX(&tiltM, tilt);
    const bool yawTurn = p == 0 || p == 3;
    D3DXMatrixRotationY(&yawM, (p == 3 ? formationYaw * kDegrees : formationYaw) - kPi);
    // The ring points lie at 0.6 of the radius: 4.8 gives 2.88 and 2.5 gives 1.5.
    const float reach = 0.6f * radius;
    for (int i = 0; i < followerCount; ++i) {
        // The ring point (0, 0, reach) turned by the slot's yaw, the tilt
        // and the ring's yaw: the yaw's z row carried through the other
        // two, the same sums the matrix products give its point.
        const float a = static_cast<float>(i) * stepAngle + formationSpin;
        // With four followers and no spin, slot 1 has a quarter turn and points along x.
        D3DXVECTOR4 row(std::sin(a), 0.0f, std::cos(a), 0.0f);
        D3DXVec4Transform(&row, &row, &tiltM);
        if (yawTurn)
            D3DXVec4Transform(&row, &row, &yawM);
        D3DXVECTOR4 local = row * reach;
        // Lowered before FromBody, so the drop follows the leader's own y axis and not the
        // world's.
        if (shape.drop)
            local.y -= 0.6f;
        const D3DXVECTOR4 world = FromBody(local);
        const D3DXVECTOR4 want(formationCentre.x + world.x, formationCentre.y + world.y,
                               formationCentre.z + world.z, 1.0f);
        D3DXVECTOR4 d = want - formationSlots[i];
        d.w = 0.0f;
        const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // A slot 2.0 away has its step scaled by 0.2 and moves 0.4; one within 0.4 lands on its
        // point. The test also keeps a zero length out of the division.
        if (len > kSlotStep)
            d = d * (kSlotStep / len);
        formationSlots[i] = formationSlots[i] + d;
        formationSlots[i].w = 1.0f;
        em0010* f = Follower(i);
        // The slot has moved by now even if its follower is away or missing, so a follower that
        // rejoins is sent to the ring's present shape and not to a stale point.
        if (f != nullptr && f->inFormation != 0) {
            f->moveDelta = formationSlots[i] - f->Position();
            f->moveDelta.w = 0.0f;
        }
    }
    if (shape.chain)
        LinkFollowers();
    // The angles advance after the slots are placed, so a change made here shows on the next call.
    // The first call of pattern 3 still uses the tilt left by the pattern before it.
    switch (p) {
    case 0:
        formationSpin = WrapTwoPi(formationSpin + kOrbitSpin * timeScale);
        formationTilt = Wrap360(formationTilt);
        formationYaw = Wrap360(formationYaw);
        break;
    case 3:
        formationTilt = -20.0f;
        formationSpin = WrapTwoPi(formationSpin + kBarrierSpin * timeScale);
        formationYaw = Wrap360(formationYaw + 4.0f * timeScale);
        break;
    case 4:
        formationTilt = 0.0f;
        formationSpin = WrapTwoPi(formationSpin + kBarrierSpin * timeScale);
        formationYaw = Wrap360(formationYaw + 4.0f * timeScale);
        break;
    // Patterns 1 and 5 come here: the spin is wrapped but not advanced, so the ring does not turn
    // by itself.
    default:
        if (p == 5)
            formationTilt = 0.0f;
        formationSpin = WrapTwoPi(formationSpin);
        formationTilt = Wrap360(formationTilt);
        formationYaw = Wrap360(formationYaw);
        break;
    }
}

void em0010::FormationEntrance()
{
    constexpr float kOffsets[7][3] = {
        {1.2588f, 1.2375f, -3.0474f},  {-1.5025f, 1.7482f, -2.6159f}, {-2.8273f, 1.1506f, -0.8617f},
        {-2.1645f, -0.3068f, 1.4854f}, {0.4398f, -1.3051f, 2.0268f},  {2.3401f, -1.14f, 0.7814f},
        {2.7459f, 0.1174f, -1.7323f},
    };
    Position() = D3DXVECTOR4(-188.49803f, -0.753849f, -44.495865f, 1.0f);
    if (gPlayer != nullptr) {
        SetTargetAngleToPos(gPlayer->Position());
        TurnToTargetAngle(1.0f, kPi);
    }
    // Position and yaw have just changed, and the follower offsets below go through Root().world,
    // so the matrices must be rebuilt first.
    UpdateMatrices();
    // The second bound is the length of kOffsets; followers past the seventh are not placed here.
    for (int i = 0; i < followerCount && i < 7; ++i) {
        em0010* f = Follower(i);
        if (f == nullptr)
            continue;
        // w is 1 so that the transform adds the leader's position as well as its rotation.
        const D3DXVECTOR4 offset(kOffsets[i][0], kOffsets[i][1], kOffsets[i][2], 1.0f);
        D3DXVECTOR4 at;
        D3DXVec4Transform(&at, &offset, &Root().world);
        at.w = 1.0f;
        f->Position() = at;
        f->PlayMotion(0x01a, 0.0f);
        f->motion.Update();
        if (gPlayer != nullptr) {
            f->SetTargetAngleToPos(gPlayer->Position());
            f->TurnToTargetAngle(1.0f, kPi);
        }
    }
    SetAction(kModeNormal, kActLeaderDrift, 0, 0);
    ShootAtPlayer(1);
    // Pattern 3 is also what UpdateBarrier asks for, so an entrance with four or more followers
    // can lead straight to the barrier.
    formationPattern = 3;
    CommandFollowers(kActFollowerChain);
}

// Switches on barrierOn. It goes up with pattern 3, a living leader out of reaction and at least 4
// followers; it comes down on death, on a pattern change or reaction, or at 3 followers or fewer.
// The volume follows one call late: it is still inactive on the call that raises the barrier and
// still active on the one that drops it.
void em0010::UpdateBarrier()
{
    cObjHit& shell = pushVolume(3);
    if (barrierOn != 0) {
        shell.Activate();
        if (hp <= 0) {
            EspManager::KillByKey(kKeyBarrier, this, 0);
            barrierOn = 0;
            return;
        }
        // Tested before the follower count, so a pattern change with only 2 followers left ends
        // the effect over time, without the break effect and sound of the next branch.
        if (formationPattern != 3 || inReaction != 0) {
            EspManager::EndByKey(30.0f, kKeyBarrier, this, 0);
            ClearGuard();
            barrierOn = 0;
        } else if (followerCount <= 3) {
            EspManager::KillByKey(kKeyBarrier, this, 0);
            EspManager::CallEffectOnObject(bankId, 31, &timeScaleHandle, this, -1, nullptr, 0);
            barrierOn = 0;
            ClearGuard();
            SoundPlaySeOnObject("core", 360, this, -1);
        }
        return;
    }
    shell.Deactivate();
    if (formationPattern == 3 && hp > 0 && inReaction == 0 && followerCount >= 4) {
        // This effect carries kKeyBarrier and the leader as owner so that the branches above can
        // end it; the second has no key and is left to run out.
        EspManager::CallEffectOnObject(bankId, 22, &timeScaleHandle, this, kKeyBarrier, this, 0);
        EspManager::CallEffectOnObject(bankId, 35, &timeScaleHandle, this, -1, nullptr, 0);
        barrierOn = 1;
        PlaySe(52, static_cast<int>(kLeaderId), 1, 0);
    }
}

// Acts only when fxState differs from the state last shown. The dive moves write fxState on every
// call, and without this test the effect would start again each time.
void em0010::UpdateFollowerFx()
{
    if (variant != kFollower || fxState == fxStateShown)
        return;
    const bool on = fxState != 0;
    EspManager::CallEffectOnObject(kLeaderId, on ? 27 : 15, &timeScaleHandle, this, on ? kKeyFxOn : kKeyFxOff, this,
                                   0);
    EspManager::KillByKey(on ? kKeyFxOff : kKeyFxOn, this, 0);
    fxStateShown = fxState;
}
