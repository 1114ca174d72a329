// em020b, the seeker bombs: the fan to the waypoint facing the player, the
// pause, the dive along the facing that bursts on the scene, the removal and
// the shot-down tail, each retiring 121 frames later.

#include "enemy/em0200.h"
#include "enemy/em0200/em0200Shared.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "model/node/cModelNode.h"
#include "obj/FamilyBody.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/ObjActionTable.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"

#include <atomic>
#include <cmath>

namespace em020bBomb {

constexpr char kBank[] = "em020b.dat\\em020b.eff";
constexpr char kBankName[] = "em020b";
constexpr int kNoKey = static_cast<int>(0x80000000u);
constexpr std::uint32_t kFlightOff = 0x2000000u;
constexpr int kAppWord = 2;
// Roll angles in radians by spawn word A: -45, -70, -110 and -135 degrees, symmetric about -90 so
// that four bombs open as a fan.
constexpr float kFans[4] = {-0.7853982f, -1.2217305f, -1.9198622f, -2.3561945f};
constexpr float kTurnRate = 0.3f, kTurnStep = 0.5235988f;
// 15 units squared, compared with a squared distance to spare the square root.
constexpr float kNearSq = 225.0f;
std::atomic<bool> gBankReported{false};

const MotionNames& Names()
{
    static const MotionNames names("em020b.dat", "em020b", "em020b");
    return names;
}

bool Hard(int difficulty)
{
    return difficulty == 3 || difficulty == 4;
}

// Row vector times the upper 3x3 of m: the translation is left out and w becomes 0, so this suits
// directions and offsets but not positions.
D3DXVECTOR4 Turned(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    return D3DXVECTOR4(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                       v.x * m._13 + v.y * m._23 + v.z * m._33, 0.0f);
}

// a + b in x, y, z, a's w kept.
D3DXVECTOR4 Plus(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    return D3DXVECTOR4(a.x + b.x, a.y + b.y, a.z + b.z, a.w);
}

// Multiplies by the transpose, which undoes Turned only when m is a pure rotation. A matrix that
// carries scale would give a wrong length.
D3DXVECTOR4 TurnedBack(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    return D3DXVECTOR4(v.x * m._11 + v.y * m._12 + v.z * m._13, v.x * m._21 + v.y * m._22 + v.z * m._23,
                       v.x * m._31 + v.y * m._32 + v.z * m._33, 0.0f);
}

} // namespace em020bBomb

namespace bb = em020bBomb;
namespace sh = em0200Shared;

constinit const em020b::Handler em020b::ActionExecTable[kActionCount] = {
    &em020b::ActFlight, &em020b::ActFlight, &em020b::ActGone, &em020b::ActGone};

em020b::em020b(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cSpawnedEnemy>(cls, storage)
{
    damage_ = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, 0));
    attack_ = static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
}

// Length of the flight to the waypoint in frames at time scale 1. Index 2 gives 30 + 120 = 150, or
// 120 at difficulties 3 and 4; an index of 4 or more counts as 0. The later bombs of a fan
// therefore pause and dive 10 frames apart.
float em020b::FlightFrames(std::uint32_t index, int difficulty)
{
    const float i = static_cast<float>(index < 4 ? index : 0);
    return (i + 1.0f) * 10.0f + (bb::Hard(difficulty) ? 90.0f : 120.0f);
}

float em020b::PauseFrames(int difficulty)
{
    return difficulty == 2 ? 20.0f : bb::Hard(difficulty) ? 10.0f : 30.0f;
}

float em020b::DiveSpeed(int difficulty)
{
    return bb::Hard(difficulty) ? 1.0f : 0.5f;
}

float em020b::FanRoll(std::uint32_t index)
{
    return bb::kFans[index < 4 ? index : 0];
}

// em020b::Init. In: the pack "em020b.dat", its bank and sound table. Out:
// 50 hit points on its damage sphere, a target, its flight by spawn word
// B; 0 when the model does not load.
int em020b::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em020b", "em020b.dat\\em020b.wmb", "em020b.dat\\em020b.wtb") == 0)
        return 0;
    UpdateMatrices();
    std::uint32_t bankSize = 0;
    const void* bank = FindFile(bb::kBank, &bankSize);
    EspManager::RegisterBank(kOwner, bb::kBankName, bank, bankSize);
    if (EspManager::HasBank(kOwner) == 0 && !bb::gBankReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em020b] %s is not registered: its effects do not show\n", bb::kBank);
    LoadSoundBank();
    timeScale = timeScaleHandle.SetChannel(2);
    SetMeshFlag2(1);
    SetMeshFlag10(1);
    SetDrawLayer(8);
    SetSortKey(8);
    OnMoveObjList::Add(this, 1, 1);
    if (gPlayer != nullptr)
        CopyGround(gPlayer);
    // Only spawn word B equal to 1 selects the second flight; every other value takes the first.
    SetAction(kModeNormal, spawnWordB == 1 ? kActSecondFlight : kActFlight, 0, 0);
    Scale() = D3DXVECTOR4(4.0f, 4.0f, 4.0f, Scale().w);
    // Hits are ignored in PreUpdate until this has run out, so a bomb cannot be shot down in its
    // first frames.
    noDamageTimer = 10.0f;
    damageVolume().SetSphere(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 0.5f);
    damageVolume().flags |= 2;
    SetHp(kHp, kHp);
    TargetManager::Add(this);
    flags.fetch_or(kFlagTargetable | kFlagAlwaysLockable);
    lockOnBone = subAimBone = 0;
    if (const MotFile m = bb::Names().FindMotion(0x000)) {
        motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
        motion.Update();
    }
    return 1;
}

void em020b::Release()
{
    cEnemyObj::Release();
    EspManager::ReleaseBank(kOwner, 0);
}

// Takes this frame's hit on the damage sphere. The test on hp keeps a bomb that is already shot
// down from taking more damage and restarting its tail.
void em020b::PreUpdate()
{
    if (sh::Frozen() || hp <= 0 || noDamageTimer > 0.0f || damageVolume().IsHit() == 0)
        return;
    const HitInfo hit = HitFromVolume(damageVolume());
    const D3DXVECTOR4 local = bb::TurnedBack(hit.contact - Position(), RotationMatrix());
    hitHeading = WrapAngle(std::atan2(local.x, local.z) + sh::kPi);
    hitRelative = WrapAngle(hitHeading - Angles().y);
    hitRelativeAbs = std::fabs(hitRelative);
    lastHitKind = hit.type;
    hitPosition = hit.contact;
    SpawnEnemyHitEffect(*this, hit.type, hit.contact, hit.direction, false, false);
    ApplyDamage(hit.damage, 0, 0);
    // The action is changed only after ApplyDamage has lowered hp; a bomb that survives carries on
    // with its flight.
    if (hp <= 0)
        SetAction(kModeNormal, kActShotDown, 0, 0);
}

void em020b::RunActions()
{
    // One column: the entry, then the sequence's frame events.
    ObjActionTable<em020b, kActionCount>::Run(*this, ActionExecTable);
}

void em020b::Update()
{
    if (sh::Frozen())
        return;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    // Falls by one per unfrozen Update, without the time scale, unlike the flight's own timers.
    if (noDamageTimer > 0.0f)
        noDamageTimer -= 1.0f;
    // Cleared before the actions so that only a dive step run in this very frame can set it for
    // PostUpdate.
    diveAttack = 0;
    RunActions();
}

void em020b::PostUpdate()
{
    if (sh::Frozen())
        return;
    UpdateAttach();
    UpdateMatrices();
    // The box stands only in the dive's frames that met nothing.
    attackVolume().Reset();
    if (diveAttack == 0)
        return;
    const D3DXMATRIX& root = Root().world;
    // The root's third row is its z axis in the world, the direction the dive moves along.
    const D3DXVECTOR4 z(root._31, root._32, root._33, 0.0f);
    attackVolume().SetTypePower(kDiveType, kDivePower, 0.0f);
    attackVolume().SetBoxDir(0, &hitOwner, root, D3DXVECTOR4(0.1f, 0.2f, 0.5f, 0.0f), z);
}

// Runs the motions on their own counter beside the flight steps. Stages 0, 2 and 4 start a motion
// and the following odd stage advances it from the next call on. The first motion lasts until
// timerB runs out, the second plays once with an effect and a sound, and the third stays for the
// rest of the bomb's life.
void em020b::StepMotionStage()
{
    const auto play = [this](int number) {
        if (const MotFile m = bb::Names().FindMotion(number))
            motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
    };
    switch (motionStage) {
    case 0:
        play(0x002);
        motionStage = 1;
        break;
    case 1:
        motion.Update();
        timerB -= timeScale;
        if (timerB <= 0.0f)
            motionStage = 2;
        break;
    case 2:
        play(0x000);
        EspManager::CallEffectOnObject(kOwner, 0, &timeScaleHandle, this, 0, this, 0);
        PlaySe(1, static_cast<int>(kSoundTable), 0, 0);
        motionStage = 3;
        break;
    case 3:
        if (motion.Update() != 0)
            motionStage = 4;
        break;
    case 4:
        play(0x001);
        motionStage = 5;
        break;
    default: motion.Update(); break;
    }
}

void em020b::ActFlight()
{
    const int difficulty = gGameProgress.difficulty;
    // While this flag is set a bomb in any flight step is removed at once, without a burst; the
    // return keeps the motion stage from advancing on that frame.
    if (GameFlags::Test(bb::kAppWord, bb::kFlightOff)) {
        SetAction(kModeNormal, kActRemoval, 0, 0);
        return;
    }
    switch (step) {
    case 0: {
        motionStage = 0;
        const std::uint32_t i = spawnWordA;
        // The motion stages wait (i + 1) x 10, the flight that and 90 or 120.
        timerB = static_cast<float>((i < 4 ? i : 0) + 1) * 10.0f;
        timerA = FlightFrames(i, difficulty);
        // Stays at the bomb's own position when there is no player. The offset is then zero and
        // the bomb holds its place until the timer ends.
        waypoint = Position();
        if (gPlayer != nullptr) {
            D3DXMATRIX yaw, m, roll, r;
            D3DXMatrixRotationY(&yaw, GetAngleToPos(gPlayer->centre));
            D3DXMatrixMultiply(&m, &yaw, &RotationMatrix());
            D3DXMatrixRotationZ(&roll, FanRoll(i));
            // The roll comes first, then the turn towards the player, so the fan opens across the
            // line to the player. Index 0 rolls (-7, 0, 0) by -45 degrees into about (-4.95, 4.95,
            // 0) and index 3 into (4.95, 4.95, 0): up and to either side.
            D3DXMatrixMultiply(&r, &roll, &m);
            if (action == kActFlight) {
                waypoint = bb::Plus(waypoint, bb::Turned(D3DXVECTOR4(-7.0f, 0.0f, 0.0f, 0.0f), r));
            } else {
                waypoint = bb::Plus(waypoint, bb::Turned(D3DXVECTOR4(-5.5f, 0.0f, 0.0f, 0.0f), r));
                // This extra offset uses m, not r, so it is not rolled: all bombs of the second
                // flight shift the same 4 down and 5 forward.
                waypoint = bb::Plus(waypoint, bb::Turned(D3DXVECTOR4(0.0f, -4.0f, 5.0f, 0.0f), m));
            }
        }
        // From here on waypoint is no longer a position but the remaining offset in the bomb's
        // rotation frame, which step 1 counts down towards zero.
        waypoint = bb::TurnedBack(waypoint - Position(), RotationMatrix());
        PlaySe(0, static_cast<int>(kSoundTable), 0, 0);
        EspManager::CallEffectOnObject(kOwner, 4, &timeScaleHandle, this, 0, this, 0);
        step = 1;
        break;
    }
    case 1: {
        // Moves a tenth of what remains, at most 0.5 a frame. An offset of length 7 would give 0.7
        // and is cut to 0.5; below 5 the bomb eases in. The time scale is applied after the cap,
        // so it slows both cases alike.
        D3DXVECTOR4 v = waypoint * 0.1f;
        v.w = 0.0f;
        const float l2 = v.x * v.x + v.y * v.y + v.z * v.z;
        if (l2 > 0.25f)
            v = v * (0.5f / std::sqrt(l2));
        v = v * timeScale;
        waypoint = D3DXVECTOR4(waypoint.x - v.x, waypoint.y - v.y, waypoint.z - v.z, 1.0f);
        const D3DXVECTOR4 move = bb::Turned(v, RotationMatrix());
        Position() = bb::Plus(Position(), move);
        timerA -= timeScale;
        // The timer ends the flight, whether or not the waypoint has been reached.
        if (timerA <= 0.0f) {
            step = 2;
        } else if (gPlayer != nullptr) {
            const D3DXMATRIX& pr = gPlayer->Root().world;
            // Aims 1.5 units along the player's root y axis from its origin, above its base while
            // it stands upright.
            const D3DXVECTOR4 aim(pr._21 * 1.5f + pr._41, pr._22 * 1.5f + pr._42, pr._23 * 1.5f + pr._43, 1.0f);
            const D3DXVECTOR4 d = bb::TurnedBack(aim - Position(), RotationMatrix());
            const float flat = std::sqrt(d.x * d.x + d.z * d.z);
            // The minus sign is needed because a positive x angle tips the nose down: a target one
            // below and one ahead gives +45 degrees.
            Angles().x = ApproachAngle(Angles().x, -std::atan2(d.y, flat), bb::kTurnRate * timeScale, bb::kTurnStep);
            Angles().y = ApproachAngle(Angles().y, std::atan2(d.x, d.z), bb::kTurnRate * timeScale, bb::kTurnStep);
        }
        break;
    }
    // Steps 2 to 4 are the pause. They do not turn the bomb, so the dive keeps the facing reached
    // at the end of the flight and a player who moves now can leave its path.
    case 2:
        timerA = PauseFrames(difficulty);
        EspManager::CallEffectOnObject(kOwner, 3, &timeScaleHandle, this, 0, this, 0);
        step = 3;
        break;
    case 3:
        timerA -= timeScale;
        if (timerA <= 0.0f)
            step = 4;
        break;
    case 4:
        timerA = kDiveFrames;
        PlaySe(2, static_cast<int>(kSoundTable), 0, 0);
        step = 5;
        break;
    case 5: {
        previousPosition = Position();
        const D3DXMATRIX& root = Root().world;
        const float s = DiveSpeed(difficulty) * timeScale;
        D3DXVECTOR3 z(root._31, root._32, root._33);
        // The root's world axis can carry the model's scale, so it is normalised to keep DiveSpeed
        // in world units. A zero axis is left alone to avoid dividing by zero, and the bomb then
        // does not move.
        if (const float l = D3DXVec3Length(&z); l > 0.0f)
            z = z * (1.0f / l);
        Position() = bb::Plus(Position(), D3DXVECTOR4(z.x * s, z.y * s, z.z * s, 0.0f));
        ++diveFrames;
        D3DXVECTOR4 at;
        // Tests the whole path covered this frame, so a thin surface between two positions is not
        // skipped. On contact the bomb is put on the hit point and the break leaves diveAttack at
        // 0. Coming before the timer, a contact on the last dive frame still bursts.
        if (ColQueryThreadSegmentPos(&at, previousPosition, Position(), 0, 0, nullptr) != 0) {
            Position() = D3DXVECTOR4(at.x, at.y, at.z, Position().w);
            step = 6;
            break;
        }
        timerA -= timeScale;
        if (timerA <= 0.0f) {
            // No ground in reach: removed without the burst.
            SetAction(kModeNormal, kActRemoval, 0, 0);
            return;
        }
        diveAttack = 1;
        break;
    }
    // Runs in the Update after the contact, once PostUpdate has rebuilt the matrices at the hit
    // point; the burst effect is placed by Root().world and would otherwise appear where the bomb
    // was before its last move.
    case 6:
        EspManager::EndByKey(15.0f, 0, this, 0);
        EspManager::CallEffectMatrixDefault(kOwner, 1, &timeScaleHandle, &Root().world, bb::kNoKey, nullptr, 0);
        ++bursts;
        PlaySe(3, static_cast<int>(kSoundTable), 0, 0);
        if (gPlayer != nullptr && sh::DistSq(gPlayer->centre, Position()) < bb::kNearSq)
            SetPadVibration(0, 0.5f, 0.5f, 5, 0);
        timerA = 30.0f;
        step = 7;
        break;
    // Step 7 hides the burst bomb for 30 frames, then hands over to the removal, which adds its
    // own wait before the object retires.
    default:
        Deactivate();
        timerA -= timeScale;
        if (timerA <= 0.0f) {
            SetAction(kModeNormal, kActRemoval, 0, 0);
            return;
        }
        break;
    }
    StepMotionStage();
}

// 2 (shot down) and 3 (removal): the wait, then retired.
void em020b::ActGone()
{
    // Done once on entry. A shot-down bomb kills its running effects and starts its own at the
    // root's matrix, while a removal leaves the running effects alone.
    if (step == 0) {
        if (action == kActShotDown) {
            EspManager::KillByKey(0, this, 0);
            EspManager::CallEffectMatrix(nullptr, kOwner, 2, &timeScaleHandle, nullptr, &Root().world, nullptr,
                                         bb::kNoKey, nullptr, 0);
        }
        timerA = kRetireFrames;
        step = 1;
    }
    Deactivate();
    // Counts on global channel 2 rather than the bomb's own time scale, then retires the object.
    if (RetireAfter::Tick(timerA, GlobalTimeScaleHandles[2].GetScale()))
        Retire();
}
