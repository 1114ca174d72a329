// The shot's life: fired with a record, one flight step a frame (hit
// answer, wall test, move, power decay, trail), one attack volume along the
// frame's path, then the end effects and a 120-frame linger.

#include "effectobj/et0004.h"
#include "effectobj/ShotCompanion.h"
#include "effectobj/ShotSteps.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "obj/ObjSoundPort.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/RetireAfter.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/cBankHolderObj.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "state/TimeScale.h"
#include "state/StateFlags.h"

#include <atomic>
#include <cmath>

namespace {

// Tested in each active Update; when the test holds, a shot ends, except those of kRescriptedType.
constexpr int kShotScriptWord4 = 2;
constexpr std::uint32_t kShotScriptBits4 = 0x80000000u | 0x40000000u;
// Surfaces that stop a shot outright: TestWall checks them before the usual impact effects and
// before a bounce.
constexpr std::uint32_t kEndSurfaces[] = {0x20000000u, 0x2u};
constexpr std::uint32_t kNoSecondEffect = 0x10000u;
// Used as the key of impact, trail and end effects. KillByKey in Finish names key 0, so these are
// left to play out.
constexpr int kShotUnkeyed = static_cast<int>(0x80000000u);

// Effect-bank owners.
constexpr std::uint32_t kCoreOwner = 1, kPl0000Owner = 0x10000, kRoom500Owner = 0xf500, kRoomC00Owner = 0xfc00;
constexpr std::uint32_t kWp0003 = 0x30003, kWp0005 = 0x30005, kWp0032 = 0x30032, kWp004a = 0x3004a,
                        kWp004c = 0x3004c, kWp004e = 0x3004e, kWp00a2 = 0x300a2, kWp00a4 = 0x300a4,
                        kWp0103 = 0x30103, kWp0106 = 0x30106, kWp0107 = 0x30107, kGm0580 = 0x50580;
constexpr std::uint32_t kWallMarkerId = 0x5003f;

// Both ends belong to the span.
bool InSpan(int t, int lo, int hi)
{
    return t >= lo && t <= hi;
}
bool Bouncer(int t)
{
    return t == 217 || t == 218;
}
bool IsOneOf(int t, std::initializer_list<int> types)
{
    for (int x : types)
        if (t == x)
            return true;
    return false;
}

float LengthOf(const D3DXVECTOR4& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
// Leaves w as it was, which is why callers set w themselves when the result is a point.
D3DXVECTOR4 Scaled(const D3DXVECTOR4& v, float k)
{
    return D3DXVECTOR4(v.x * k, v.y * k, v.z * k, v.w);
}
// A zero vector comes back as zero instead of dividing by nothing; Fire relies on this for a shot
// without direction.
D3DXVECTOR4 UnitOf(const D3DXVECTOR4& v)
{
    const float l = LengthOf(v);
    return l > 0.0f ? D3DXVECTOR4(v.x / l, v.y / l, v.z / l, 0.0f) : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
}
// Multiplies as a row vector and leaves the translation out, so it suits directions and
// velocities, not points.
D3DXVECTOR4 TurnBy(const D3DXMATRIX& m, const D3DXVECTOR4& v)
{
    return D3DXVECTOR4(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                       v.x * m._13 + v.y * m._23 + v.z * m._33, v.w);
}

bool SlowRunning()
{
    return SlowMotionManager::primaryRunning.load(std::memory_order_relaxed) != 0 ||
           SlowMotionManager::secondaryRunning.load(std::memory_order_relaxed) != 0;
}

bool PlayerFrozen()
{
    const cPlayerView* view = MainPlayerView();
    return view != nullptr && view->IsFrozen() != 0;
}

// The effect started at fire time and the members it sets.
struct cFireRow {
    std::uint32_t owner; // 0: none
    int effect;
    // kNoBank leaves the shot's effectBank as it is.
    std::uint32_t bank;
    // Flags that SetUp acts on when true; false changes nothing and does not undo an earlier
    // setting.
    bool endOnWall, typedMask, noWall;
};

// Types not listed, 0 and 1 among them, get the default fire effect. Types 127 and 325 have no
// owner, so they start no effect but still set a bank and switch wall tests off.
cFireRow FireRow(int t)
{
    switch (t) {
    case 2: return {kPl0000Owner, 8, et0004::kNoBank, false, false, false};
    case 3: return {kPl0000Owner, 24, et0004::kNoBank, false, false, false};
    case 5:
    case 6: return {kPl0000Owner, 51, et0004::kNoBank, true, false, false};
    case 7: return {kPl0000Owner, 176, et0004::kNoBank, false, false, false};
    case 8:
    case 9: return {kWp00a4, 8, kWp00a4, false, true, false};
    case 10: return {kRoom500Owner, 3, kRoom500Owner, false, true, false};
    case 124: return {kWp00a2, 24, kWp00a2, true, false, true};
    case 125: return {kWp00a2, 8, kWp00a2, true, false, true};
    case 126: return {kWp00a2, 26, kWp00a2, true, false, true};
    case 127: return {0, 0, kWp00a2, true, false, true};
    case 198: return {kWp0005, 2, et0004::kNoBank, true, false, false};
    case 217: return {kWp0003, 9, kWp0003, false, true, false};
    case 218: return {kWp0003, 4, kWp0003, false, true, false};
    case 221: return {kWp004c, 20, kWp004c, false, true, false};
    case 222: return {kWp004a, 0, kWp004a, true, true, false};
    case 223: return {kWp004a, 3, kWp004e, true, true, false};
    case 225: return {kWp0032, 60, kWp0032, false, true, false};
    case 226: return {kWp0032, 61, kWp0032, false, true, false};
    case 248: return {kWp0106, 20, kWp0106, false, true, false};
    case 273: return {kWp0103, 0, kWp0103, true, true, false};
    case 274: return {kWp0103, 3, kWp0103, true, true, false};
    case 275: return {kWp0107, 0, kWp0107, true, true, false};
    case 325: return {0, 0, kCoreOwner, true, false, true};
    case 326: return {kGm0580, 10, et0004::kNoBank, true, true, false};
    case 329: return {kRoomC00Owner, 0, kRoomC00Owner, false, true, false};
    default: return {kPl0000Owner, 1, et0004::kNoBank, false, false, false};
    }
}

struct cEffect {
    std::uint32_t owner; // 0: none
    int effect;
};

// The wall impact effect (the second one of types 0-7 only off the
// no-second surfaces).
cEffect WallEffect(int t)
{
    if (InSpan(t, 0, 4) || t == 225 || t == 329)
        return {kCoreOwner, 2};
    if (InSpan(t, 5, 7))
        return {kCoreOwner, 8};
    switch (t) {
    case 8: return {kWp00a4, 9};
    case 9: return {kWp00a4, 7};
    case 10: return {kRoom500Owner, 5};
    case 198: return {kWp0005, 1};
    case 217:
    case 218: return {kWp0003, 5};
    case 221: return {kWp004c, 21};
    case 222: return {kWp004a, 2};
    case 223: return {kWp004a, 5};
    case 226: return {kWp0032, 68};
    case 248: return {kWp0106, 21};
    case 273: return {kWp0103, 2};
    case 274: return {kWp0103, 5};
    case 275: return {kWp0107, 2};
    case 326: return {kGm0580, 11};
    default: return {0, 0};
    }
}
int WallSecondEffect(int t)
{
    // Types 225 and 329 get the same second effect as 0 to 4. -1 means none.
    if (InSpan(t, 0, 4) || t == 225 || t == 329)
        return 55;
    return InSpan(t, 5, 7) ? 56 : -1;
}

// The end effect when the shot did not stop at a wall (8 and 9 are the
// explosions' own).
cEffect EndRow(int t)
{
    // Types without a row, such as 0 to 7, end in the air without an effect. Type 223 shares the
    // effect of 222 here, although their wall effects differ.
    switch (t) {
    case 124: return {kWp00a2, 25};
    case 125: return {kWp00a2, 9};
    case 126: return {kWp00a2, 27};
    case 127: return {kWp00a2, 19};
    case 221: return {kWp004c, 21};
    case 222:
    case 223: return {kWp004a, 2};
    case 248: return {kWp0106, 21};
    case 273: return {kWp0103, 2};
    case 274: return {kWp0103, 5};
    case 275: return {kWp0107, 2};
    case 325: return {kCoreOwner, 154};
    case 326: return {kGm0580, 11};
    default: return {0, 0};
    }
}

cEffect TrailRow(int t)
{
    switch (t) {
    case 222: return {kWp004a, 1};
    case 223: return {kWp004a, 4};
    case 273: return {kWp0103, 1};
    case 274: return {kWp0103, 4};
    case 275: return {kWp0107, 1};
    default: return {0, 0};
    }
}

// The player's rotation moved to the point (the explosions of type 9).
D3DXMATRIX PlayerFrameAt(const D3DXVECTOR4& p)
{
    // Needs a player; callers test for one first and fall back to another frame or shape.
    D3DXMATRIX m = gPlayer->RotationMatrix();
    m._41 = p.x;
    m._42 = p.y;
    m._43 = p.z;
    return m;
}

// Shared by the shots, so the missing model is reported once and not for each of them.
std::atomic<bool> gNoModelReported{false};

} // namespace

// The owner is passed on through its handle's Set, while the rest is copied plainly. A field added
// to the record must be added here as well, or Fire will lose it.
ShotRecord& ShotRecord::operator=(const ShotRecord& other)
{
    if (this == &other)
        return *this;
    owner.Set(other.owner.Get());
    targetFilter = other.targetFilter;
    attackType = other.attackType;
    radius = other.radius;
    power = other.power;
    for (int i = 0; i < 3; ++i)
        spare[i] = other.spare[i];
    velocity = other.velocity;
    localVelocity = other.localVelocity;
    direction = other.direction;
    return *this;
}

// The id is compared before the cast, as the cast itself checks nothing. Null or another kind of
// object gives null.
et0004* AsEt0004(cObj* object)
{
    return object != nullptr && object->objId == et0004::kId ? static_cast<et0004*>(object) : nullptr;
}

cAtHit* et0004::AttackVolume() const
{
    return attackVolume;
}
cColck* et0004::WallQuery() const
{
    return wallQuery;
}

// The inverse of FromFrame. The shot's velocity is kept in its own frame, so turning the shot
// turns its flight with it.
D3DXVECTOR4 et0004::ToFrame(const D3DXVECTOR4& v) const
{
    return TurnBy(InverseRotationMatrix(), v);
}
D3DXVECTOR4 et0004::FromFrame(const D3DXVECTOR4& v) const
{
    return TurnBy(RotationMatrix(), v);
}

int et0004::Init()
{
    attackVolume = static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
    wallQuery = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    // The placeholder model is never drawn: a world without it still flies
    // its shots.
    if (PlaceholderModel(*this) == 0 && !gNoModelReported.exchange(true))
        HwDebugPrint("[et0004] no placeholder model: shots fly without one\n");
    UpdateMatrices();
    life = 0.0f;
    flightTime = 0.0f;
    endOnWall = 0;
    bounceCount = 0;
    // In units of flight time: a shot that has flown 5 frames no longer bounces. SetUp raises this
    // for types 217 and 218.
    bounceBudget = 5.0f;
    if (wallQuery != nullptr)
        wallQuery->BeginOwnerQuery(nullptr, 0, 0);
    timeScale = timeScaleHandle.SetChannel(1);
    Deactivate();
    // Set after Deactivate so that the call cannot undo it. The shot stays still until Fire sets
    // step to 1.
    live = 1;
    OnMoveObjList::Add(this, 1, 1);
    return 1;
}

// The factor is the growth for one frame of time scale and max limits the speed; ApplySpeedRamp
// applies both during flight.
void et0004::SetSpeedRamp(float factor, float max)
{
    speedFactor = factor;
    speedMax = max;
    speedRampOn = 1;
}

// Velocity (3, 4, 0) gives a pitch of about -53 degrees and a yaw of 90. Roll is cleared.
void et0004::FaceAlong(const D3DXVECTOR4& v)
{
    const float flat = std::sqrt(v.x * v.x + v.z * v.z);
    Angles().x = -std::atan2(v.y, flat);
    Angles().y = std::atan2(v.x, v.z);
    Angles().z = 0.0f;
}

// Starts a flight, and also restarts one after a bounce, when TestWall calls it with a changed
// copy of the record.
void et0004::Fire(const ShotRecord& record, int frames, const D3DXVECTOR4& start)
{
    shot = record;
    life = static_cast<float>(frames);
    step = 1;
    lastPos = referencePoint = frameStartPos = Position() = start;
    centre = start;
    // Placed a tenth of a frame's travel behind the start, so that the first wall test has a
    // direction to work with. With no velocity the two points coincide and TestWall finds nothing.
    referencePoint = start - Scaled(shot.velocity, 0.1f);
    referencePoint.w = 1.0f;
    firstFrame = 1;
    // A shot without velocity looks where the player looks, since its own direction is undefined.
    if (LengthOf(shot.velocity) > 0.0f) {
        FaceAlong(shot.velocity);
    } else if (gPlayer != nullptr) {
        const D3DXMATRIX& w = gPlayer->Root().world;
        FaceAlong(D3DXVECTOR4(w._31, w._32, w._33, 0.0f));
    }
    // The order matters: ToFrame below needs the rotation of the new angles, so the matrices are
    // brought up to date first.
    UpdateMatrices();
    SetUp(shot.attackType);
    shot.localVelocity = ToFrame(shot.velocity);
    if (groundFollowTimer > 0.0f)
        CopyGround(gPlayer);
}

// Builds the velocity from a direction and a speed. A record without a direction uses its owner's
// yaw, flat along the ground: 90 degrees gives +X. With neither, the velocity is zero. The
// caller's record is not changed.
void et0004::Fire(const ShotRecord& record, float speed, const D3DXVECTOR4& start)
{
    D3DXVECTOR4 d(record.direction.x, record.direction.y, record.direction.z, 0.0f);
    cObj* owner = record.owner.Get();
    if (LengthOf(d) == 0.0f && owner != nullptr) {
        const float yaw = owner->Angles().y;
        d = D3DXVECTOR4(std::sin(yaw), 0.0f, std::cos(yaw), 0.0f);
    }
    ShotRecord r = record;
    r.velocity = Scaled(UnitOf(d), speed);
    r.velocity.w = 0.0f;
    Fire(r, kSpeedLife, start);
}

// Runs on every Fire, so a bounced shot starts its effect again and gets its flags and bounce
// budget set anew.
void et0004::SetUp(int t)
{
    const cFireRow row = FireRow(t);
    const bool withPlayer = gPlayer != nullptr;
    if (row.owner != 0)
        EspManager::CallEffectOnObject(row.owner, row.effect, &timeScaleHandle, this, 0, this, 0);
    // These two types take the default row above and then add the effect of the weapon the player
    // holds. If there is no weapon bank, the second effect is left out.
    if ((t == 76 || t == 77) && withPlayer) {
        // The player's current weapon's bank: its fire effect and the
        // shot's own bank.
        endOnWall = 1;
        const std::uint32_t bank = gPlayerRecord.weaponBank.load(std::memory_order_relaxed);
        if (bank != cPlayerRecord::kNoWeaponBank) {
            EspManager::CallEffectOnObject(bank, t == 76 ? 44 : 38, &timeScaleHandle, this, 0, this, 0);
            effectBank = bank;
        }
    }
    if (row.bank != kNoBank)
        effectBank = row.bank;
    if (row.endOnWall)
        endOnWall = 1;
    if (row.typedMask || t == 77 || (t == 76 && withPlayer))
        wallMask = kTypedWallMask;
    if (row.noWall)
        wallCollision = 0;
    if (InSpan(t, 124, 126)) {
        // The handle is kept because Finish has to stop this sound.
        seHandle = static_cast<std::uint32_t>(PlaySe(3, static_cast<int>(kWp00a2), 1, 0));
        riseTimer = 15.0f;
    }
    // Large enough that the budget plays no part for these types; bounceCount limits them instead.
    if (Bouncer(t))
        bounceBudget = 999.9f;
    if (t == 10) {
        groundFollowTimer = 0.0f;
        companion.Set(CreateShotCompanion(*this));
    }
}

void et0004::Update()
{
    // Cleared ahead of the early returns, so PostUpdate builds no attack on a frame without
    // flight.
    moved = 0;
    if (ShotSteps::Paused() || !ShotSteps::BeginFrame(*this, effectBank, frameStartPos, lingerTimer))
        return;
    const float dt = timeScale;
    if (shot.attackType != kRescriptedType &&
        (GameFlags::Test(kShotScriptWord4, kShotScriptBits4) || IsStateFlag(9) != 0 || IsStateFlag(6) != 0)) {
        Finish();
        return;
    }
    // Not fired yet: the volume is kept reset and the reference point just behind the shot, while
    // the shot stays where it is.
    if (step == 0) {
        if (attackVolume != nullptr)
            attackVolume->Reset();
        const D3DXVECTOR4 d = UnitOf(FromFrame(shot.localVelocity));
        referencePoint = Position() - Scaled(d, 0.01f);
        trailTimer = 0.0f;
        UpdateMatrices();
        return;
    }
    if (step != 1) {
        UpdateMatrices();
        return;
    }
    // Dropping a retired owner makes the owner test below end the shot on this same call.
    if (cObj* owner = shot.owner.Get(); owner != nullptr && owner->IsRetired())
        shot.owner.Clear();
    // The exchange reads and clears the flag together, so one hit is answered once. The answer
    // comes before the wall test: a shot used up by a hit ends without wall effects.
    if (attackVolume != nullptr && attackVolume->hit.exchange(0, std::memory_order_relaxed) != 0) {
        hasHit = 1;
        const int t = shot.attackType;
        // These types fly through what they hit and only pause their attack for 2 frames; types
        // 217 and 218 pause for 5. The others have their life set to zero and end just below.
        if (IsOneOf(t, {3, 76, 77, 223, 274, 275})) {
            attackDelay = 2.0f;
        } else if (Bouncer(t)) {
            attackDelay = 5.0f;
        } else {
            life = 0.0f;
            attackDelay = t == kRescriptedType ? 0.0f : 2.0f;
        }
        attackVolume->firstVictim.store(nullptr, std::memory_order_relaxed);
    }
    if (shot.owner.Get() == nullptr || life <= 0.0f) {
        Finish();
        return;
    }
    // Tests the way already flown, before this frame's move. A bounce returns 0, and the flight
    // goes on in the same call with the new velocity.
    if (TestWall() == 1) {
        Finish();
        return;
    }
    // Changes the local velocity, so it must come before the world velocity is taken from it.
    ApplySpeedRamp();
    if (InSpan(shot.attackType, 124, 126)) {
        if (riseTimer > 0.0f) {
            riseTimer -= dt;
            // Falls from 1 to 0 over 15 frames. At normal time scale the added steps come to about
            // 1.05 units forward and 0.21 up, on top of the shot's own velocity.
            const float k = riseTimer * 0.0666667f;
            const D3DXVECTOR4 rise = TurnBy(Root().world, D3DXVECTOR4(0.0f, 0.03f, 0.15f, 0.0f));
            Position() = Position() + Scaled(rise, dt * k);
            Position().w = 1.0f;
        }
    } else {
        shot.velocity = FromFrame(shot.localVelocity);
    }
    if (shot.attackType == 326) {
        // The fall is in world space, so the result is written back to the local velocity;
        // otherwise the next frame would rebuild the old one and lose it.
        shot.velocity.y -= 0.005f * dt;
        shot.localVelocity = ToFrame(shot.velocity);
        FaceAlong(shot.localVelocity);
    }
    // Taken before the move: together with the new position it gives BuildAttack the path of this
    // frame.
    lastPos = Position();
    D3DXVECTOR4& p = Position();
    // The first move is a tenth of a frame and costs no life, so the shot is seen close to where
    // it was fired. With a velocity of 2 it moves 0.2.
    if (firstFrame != 0) {
        p = p + Scaled(shot.velocity, 0.1f);
        firstFrame = 0;
    } else {
        // Slow motion halves the step on top of the time scale. Life and the other counters shrink
        // by the same step, so the distance a shot can cover stays the same.
        const float s = SlowRunning() ? 0.5f * dt : dt;
        p = p + Scaled(shot.velocity, s);
        life -= s;
        flightTime += s;
        bounceBudget -= s;
    }
    p.w = 1.0f;
    centre = p;
    moved = 1;
    if (gPlayer != nullptr && !PlayerFrozen())
        DecayPower(dt);
    StartTrail();
    UpdateMatrices();
}

// Lowers the power and, after 3 frames of flight, changes the attack type itself: 0, 2 and 3
// become 1, while 5 to 7 become 6. Later choices by type therefore see the new one. Type 4, a
// bounced 0, loses power like type 1 but keeps its type.
void et0004::DecayPower(float step)
{
    float& power = shot.power;
    int& t = shot.attackType;
    if (t == 0) {
        power -= 0.5f * step;
        if (flightTime > 3.0f)
            t = 1;
    } else if (t == 1 || t == 4) {
        power -= 0.5f * step;
    } else if (t == 2 || t == 3) {
        power -= 1.0f * step;
        if (flightTime > 3.0f)
            t = 1;
    } else if (InSpan(t, 5, 7)) {
        // The fast loss stops at 5: with a step of 1, 12 becomes 5 and not 2, and then 4.5 on the
        // next frame.
        if (power > 5.0f)
            power = std::fmax(5.0f, power - 10.0f * step);
        else
            power -= 0.5f * step;
        if (flightTime > 3.0f) {
            t = 6;
            power = std::fmin(power, 10.0f);
        }
    }
    // Keeps at least 1, since BuildAttack cuts the power down to a whole number.
    if (power < 1.0f)
        power = 1.0f;
}

// Starts a trail effect at most once per frame of time scale; in slow time the gap between calls
// grows. Types without a row only run the timer.
void et0004::StartTrail()
{
    trailTimer -= timeScale;
    if (trailTimer > 0.0f)
        return;
    trailTimer = 1.0f;
    const cEffect row = TrailRow(shot.attackType);
    if (row.owner != 0)
        EspManager::CallEffectOnObject(row.owner, row.effect, &timeScaleHandle, this, kShotUnkeyed, nullptr, 0);
}

void et0004::ApplySpeedRamp()
{
    if (speedRampOn == 0)
        return;
    D3DXVECTOR4& v = shot.localVelocity;
    // Scales the growth by time: a factor of 1.1 at half speed multiplies by 1.05. Above the
    // maximum, the vector is shortened without changing its direction.
    v = Scaled(v, (speedFactor - 1.0f) * timeScale + 1.0f);
    const float l = LengthOf(v);
    if (l > speedMax)
        v = Scaled(v, speedMax / l);
}

// Mirrors the reversed direction about the normal and gives it back its old length. Velocity (1,
// -1, 0) on a floor with normal (0, 1, 0) becomes (1, 1, 0).
D3DXVECTOR4 et0004::ReflectVelocity(const D3DXVECTOR4& v, const D3DXVECTOR4& n)
{
    const D3DXVECTOR4 d = UnitOf(Scaled(v, -1.0f)), m = UnitOf(n);
    const float dm = d.x * m.x + d.y * m.y + d.z * m.z;
    const D3DXVECTOR4 r(2.0f * dm * m.x - d.x, 2.0f * dm * m.y - d.y, 2.0f * dm * m.z - d.z, 0.0f);
    return Scaled(UnitOf(r), LengthOf(v));
}

// Returns 1 if the shot must end and 0 if it flies on, whether nothing was hit or it bounced.
int et0004::TestWall()
{
    // Points backward, from the shot to where it came from.
    D3DXVECTOR4 d = referencePoint - Position();
    if (LengthOf(d) == 0.0f)
        return 0;
    d = UnitOf(d);
    // Reaches 0.4 further back, so that a wall just behind the reference point is not missed.
    D3DXVECTOR4 start = referencePoint + Scaled(d, 0.4f);
    start.w = 1.0f;
    if (wallCollision == 0 || wallQuery == nullptr || wallQuery->TestSegment(start, Position(), wallMask, 0) == 0)
        return 0;
    cColckResult& hit = wallQuery->Result();
    const D3DXVECTOR4 at = hit.GetPos();
    // Moved onto the wall first, because the sounds, the marker and the later effects use this
    // position.
    Position() = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
    const D3DXVECTOR4 normal = hit.GetNormal();
    const D3DXMATRIX impact = ShotSteps::TurnedOnto(normal, at);
    const int t = shot.attackType;
    for (std::uint32_t surface : kEndSurfaces) {
        if (hit.MatchSurface(surface) == 0)
            continue;
        if (impactSounds != 0)
            PlaySeAtPos(Position(), 14, 0, 0, 0);
        if (t == 10)
            SpawnWallMarker();
        else
            EspManager::CallEffectMatrixDefault(kCoreOwner, 89, &timeScaleHandle, &impact, kShotUnkeyed, nullptr, 0);
        // hitWall is still 0 on this way out, so Finish goes on to play the end effect as well.
        return 1;
    }
    const cEffect row = WallEffect(t);
    if (row.owner != 0) {
        D3DXMATRIX m = impact;
        // This explosion lines up with the player's rotation, not with the wall, matching the box
        // that Explode builds.
        if (t == 9 && gPlayer != nullptr)
            m = PlayerFrameAt(Position());
        EspManager::CallEffectMatrixDefault(row.owner, row.effect, &timeScaleHandle, &m, kShotUnkeyed, nullptr, 0);
        const int second = WallSecondEffect(t);
        // The second effect belongs to a first one and is dropped on surfaces carrying the
        // kNoSecondEffect bit.
        if (second >= 0 && (hit.GetSurfaceFlags() & kNoSecondEffect) == 0)
            EspManager::CallEffectMatrixDefault(kCoreOwner, second, &timeScaleHandle, &impact, kShotUnkeyed, nullptr, 0);
        if (t == 8 || t == 9)
            PlaySe(8, 0x30004, 1, 0);
    }
    // Tells Finish that the impact has been shown, so it skips EndEffect.
    hitWall = 1;
    // Each bounce sets endOnWall again further down, so it is cleared here for the first seven
    // walls. At the eighth it stays set and the shot ends.
    if (Bouncer(t)) {
        ++bounceCount;
        if (bounceCount < 8)
            endOnWall = 0;
    }
    if (impactSounds != 0) {
        if (Bouncer(t))
            PlaySeAtPos(Position(), 4, static_cast<int>(kWp0003), 0, 0);
        else if (t == 225 || t == 226)
            PlaySeAtPos(Position(), 2, static_cast<int>(kWp0032), 0, 0);
        else
            PlaySeAtPos(Position(), 13, 0, 0, 0);
    }
    // Other types come past here once at most: the bounce itself sets endOnWall, and more than 5
    // frames of flight use up the budget.
    if (endOnWall != 0 || bounceBudget <= 0.0f)
        return 1;
    // The bounce: off the jittered normal, homing on what lies ahead.
    endOnWall = 1;
    // The normal is shaken by up to this much on each axis, so equal shots do not bounce alike.
    const float s = Bouncer(t) ? 0.3f : 0.1f;
    const float jx = gRandom.RangeFloat(-1.0f, 1.0f), jy = gRandom.RangeFloat(-1.0f, 1.0f),
                jz = gRandom.RangeFloat(-1.0f, 1.0f);
    D3DXVECTOR4 jittered(normal.x + jx * s, normal.y + jy * s, normal.z + jz * s, 0.0f);
    shot.velocity = ReflectVelocity(shot.velocity, UnitOf(jittered));
    // Types 217 and 218 seek a target on odd bounces, the first, third and so on; the rest do so
    // on their single one. The angles below are 135 and 85 degrees.
    const bool homes = !Bouncer(t) || (bounceCount & 1) != 0;
    const float range = Bouncer(t) ? 40.0f : 20.0f;
    const float cone = Bouncer(t) ? 2.35619f : 1.48353f;
    // Backs off from the wall so the search does not begin inside it. Fire puts the shot back on
    // the wall point.
    Position() = Position() + Scaled(d, 0.1f);
    Position().w = 1.0f;
    if (homes) {
        D3DXVECTOR4 aim;
        if (TargetManager::FindInDirectionSeen(Position(), shot.velocity, cone, range, nullptr, 1, &aim) != nullptr) {
            const float speed = LengthOf(shot.velocity);
            // Only the direction changes toward the target; the speed is kept.
            shot.velocity = Scaled(UnitOf(aim - Position()), speed);
            shot.velocity.w = 0.0f;
        }
    }
    HwDebugPrint("[et0004] type %d bounces (%d)\n", t, bounceCount);
    ShotRecord r = shot;
    // Type 4 does not turn into type 1 later, as type 0 would in DecayPower.
    if (r.attackType == 0)
        r.attackType = 4;
    // The old flight's effects go before Fire starts new ones. The shot gets a fresh life of 90
    // frames, not what was left of the old one.
    EspManager::KillByKey(0, this, 0);
    Fire(r, 90, D3DXVECTOR4(at.x, at.y, at.z, 1.0f));
    if (groundFollowTimer > 0.0f)
        groundFollowTimer = 20.0f;
    return 0;
}

// Shapes this frame's volume by type. The capsules span lastPos to the new position, so a fast
// shot does not jump over a target between frames.
void et0004::BuildAttack()
{
    cAtHit* a = attackVolume;
    if (a == nullptr)
        return;
    const int t = shot.attackType;
    const int filter = shot.targetFilter;
    const cObj* owner = shot.owner.Get();
    a->SetTypePower(t, static_cast<int>(shot.power), 0.0f);
    if (IsOneOf(t, {8, 9, 77, 222, 223, 273, 274, 275})) {
        a->SetCapsuleDir(filter, &hitOwner, lastPos, Position(), shot.radius, shot.velocity);
    } else if (t == 76) {
        D3DXMATRIX euler;
        const D3DXVECTOR3 angles(Angles().x, Angles().y, Angles().z);
        MatrixRotationEuler(&euler, angles, 5);
        D3DXMATRIX m = euler;
        // The box takes its rotation from the angles, so its place has to be written into the
        // matrix by hand.
        m._41 = Position().x;
        m._42 = Position().y;
        m._43 = Position().z;
        a->SetBoxDir(filter, &hitOwner, m, D3DXVECTOR4(0.3f, 2.0f, 1.0f, 0.0f), shot.velocity);
    } else if (InSpan(t, 124, 127) || t == 325) {
        // These types use a sphere at the start of the frame's path and carry no direction.
        a->SetSphere(filter, &hitOwner, lastPos, shot.radius);
    } else {
        a->SetCapsuleDir(filter, &hitOwner, lastPos, Position(), shot.radius, shot.velocity);
        a->priorityClass = 0;
    }
    // The cast gives null both for a missing owner and for one that is not a game object; the
    // second owner is then set to null.
    const auto* go = dynamic_cast<const cGameObj*>(owner);
    a->SetSecondOwner(go != nullptr ? const_cast<cGameObjHitOwner*>(&go->hitOwner) : nullptr);
}

void et0004::PostUpdate()
{
    if (ShotSteps::Paused() || step == 0)
        return;
    const float dt = timeScale;
    if (moved != 0) {
        // Counts down on frames with movement, and no volume is built meanwhile. A delay of 2 at
        // normal time scale skips two frames and attacks on the third.
        if (attackDelay > 0.0f)
            attackDelay -= dt;
        else if (attackDisabled == 0)
            BuildAttack();
    }
    const int t = shot.attackType;
    // Topped up each frame, so for these types the timer does not run out while the time scale
    // stays below 2.
    if (IsOneOf(t, {8, 9, 325}) || InSpan(t, 124, 127))
        groundFollowTimer = 2.0f;
    if (groundFollowTimer > 0.0f) {
        groundFollowTimer -= dt;
        if (groundFollowTimer <= 0.0f) {
            OnMoveObjList::ResetMove(this);
            // When following the ground ends, the velocity is taken from the distance really
            // covered, ground motion included: 0.5 units at a time scale of 0.5 gives 1. A stopped
            // clock would divide by zero, so the old velocity is kept then.
            if (dt > 0.0f) {
                const D3DXVECTOR4 d = Position() - frameStartPos;
                shot.velocity = D3DXVECTOR4(d.x / dt, d.y / dt, d.z / dt, 0.0f);
                shot.localVelocity = ToFrame(shot.velocity);
            }
        }
    }
}

// Reuses the shot's own attack volume for the explosion of types 8 and 9, at a wall or in the air.
void et0004::Explode()
{
    cAtHit* a = attackVolume;
    const int t = shot.attackType;
    if (a == nullptr || (t != 8 && t != 9))
        return;
    const int power = static_cast<int>(shot.power);
    if (t == 8) {
        // Whole-number halving: 301 gives 150. Type 9 keeps its full power but spreads over a flat
        // box turned with the player, or a sphere without one.
        a->SetTypePower(8, power / 2, 0.0f);
        a->SetSphere(shot.targetFilter, &hitOwner, lastPos, 3.0f);
    } else {
        a->SetTypePower(9, power, 0.0f);
        if (gPlayer != nullptr)
            a->SetBox(shot.targetFilter, &hitOwner, PlayerFrameAt(lastPos), D3DXVECTOR4(5.0f, 1.0f, 5.0f, 0.0f));
        else
            a->SetSphere(shot.targetFilter, &hitOwner, lastPos, 5.0f);
    }
    const auto* go = dynamic_cast<const cGameObj*>(shot.owner.Get());
    a->SetSecondOwner(go != nullptr ? const_cast<cGameObjHitOwner*>(&go->hitOwner) : nullptr);
}

void et0004::EndEffect()
{
    const int t = shot.attackType;
    const D3DXMATRIX& m = Root().world;
    if (t == 8 || t == 9) {
        if (t == 9 && gPlayer != nullptr) {
            const D3DXMATRIX at = PlayerFrameAt(lastPos);
            EspManager::CallEffectMatrixDefault(kWp00a4, 7, &timeScaleHandle, &at, kShotUnkeyed, nullptr, 0);
        } else {
            EspManager::CallEffectMatrixDefault(kWp00a4, 9, &timeScaleHandle, &m, kShotUnkeyed, nullptr, 0);
        }
        // The same sound TestWall plays for these types; it is heard once, since a wall hit skips
        // this method.
        PlaySe(8, 0x30004, 1, 0);
        return;
    }
    if (t == 10) {
        // Type 10 leaves its ending to the companion that SetUp made.
        ExpireShot(*this, companion.Get());
        return;
    }
    const cEffect row = EndRow(t);
    if (row.owner == 0)
        return;
    // Type 127's end effect runs on the first global time scale and not on the shot's own.
    TimeScaleHandle* scale = t == 127 ? &GlobalTimeScaleHandles[0] : &timeScaleHandle;
    EspManager::CallEffectMatrixDefault(row.owner, row.effect, scale, &m, kShotUnkeyed, nullptr, 0);
    if (InSpan(t, 124, 126)) {
        PlaySe(4, static_cast<int>(kWp00a2), 1, 0);
        const float strength = t == 124 ? 0.7f : 1.0f;
        SetPadVibration(0, strength, strength, t == 126 ? 15 : 10, 0);
    } else if (t == 127) {
        PlaySe(11, static_cast<int>(kWp00a2), 1, 0);
    } else if (t == 325) {
        PlaySe(243, 0x10010, 1, 0);
    }
}

// Ends the flight. The end effect is for shots that did not show a wall impact, while Explode runs
// in both cases. Keyed effects are stopped after that, and the linger begins.
void et0004::Finish()
{
    HwDebugPrint("[et0004] type %d ends%s%s\n", shot.attackType, hitWall != 0 ? " at a wall" : "",
                 hasHit != 0 ? " after a hit" : "");
    if (hitWall == 0)
        EndEffect();
    Explode();
    live = 0;
    EspManager::KillByKey(0, this, 0);
    lingerTimer = kLingerFrames;
    if (seHandle != 0) {
        ObjSoundStop(seHandle, 3.0f);
        // Cleared so that a second call does not stop a sound that is no longer this shot's.
        seHandle = 0;
    }
}

// Relies on TestWall having moved the shot onto the wall already.
void et0004::SpawnWallMarker()
{
    ObjSpawnInfo info;
    info.position = Position();
    info.variant = 2;
    ObjManager::Create(kWallMarkerId, &info, -1);
}

void et0004::Release()
{
    // The effects refer to this object, so they are stopped before the base class releases it.
    EspManager::KillByKey(0, this, 0);
    cGameObj::Release();
}
