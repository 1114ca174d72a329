/*
 * Plays a sword-like prop's motions and sweeps one attack volume along with them, in a behaviour
 * picked by the spawn variant. The start methods look up a row for the requested kind and set
 * motion, effect, tint and gauge from it. Update then applies queued commands, runs down the
 * timers and steps the variant's state machine, which leaves its verdict in driven. PostUpdate
 * turns driven into visibility, reads the hit of the volume built in an earlier frame, and after
 * that builds the next volume. Update must therefore run before PostUpdate in a frame, and a hit
 * has to be read before the volume is rebuilt.
 */
#include "prop/paired/et0063.h"

#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hw/input/HwPad.h"
#include "model/node/cModelNode.h"
#include "obj/HitEffects.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjectSoundTable.h"
#include "obj/OnMoveObjList.h"
#include "obj/PairedPropWords.h"
#include "obj/PropCommands.h"
#include "obj/Player.h"
#include "state/GameProgress.h"

#include <cmath>
#include <iterator>

namespace et0063_rows {

constexpr char kEm002fPack[] = "em002f";
constexpr int kExtraEffect = 5;

// One start kind: motion and seq go to PlayPartnerMotion and effect to StartEffect. The tint picks
// the attack type column and the bone fade colour, and a nonzero gauge arms one gauge payment for
// the start.
struct cKindRow {
    std::int16_t motion;
    std::int8_t seq;
    std::int8_t effect;
    std::int8_t tint;
    std::int8_t gauge;
};

// Kinds 1-27; row 0 is every other kind.
constexpr cKindRow kSpecial[] = {
    {0x001, 0, 0, 0, 0},  {0x001, 2, 0, 0, 0},  {0x001, 1, 0, 0, 0},  {0x002, 0, 1, 0, 0},  {0x002, 0, 1, 0, 0},
    {0x004, 0, 4, 0, 0},  {0x002, 0, 3, 0, 1},  {0x001, 3, 10, 1, 0}, {0x001, 5, 10, 1, 0}, {0x001, 4, 10, 1, 0},
    {0x002, 2, 11, 1, 0}, {0x002, 2, 11, 1, 0}, {0x004, 2, 14, 1, 0}, {0x002, 2, 13, 1, 1}, {0x001, 3, 20, 2, 0},
    {0x001, 5, 20, 2, 0}, {0x001, 4, 20, 2, 0}, {0x002, 2, 21, 2, 0}, {0x002, 2, 21, 2, 0}, {0x004, 2, 24, 2, 0},
    {0x002, 2, 23, 2, 1}, {0x001, 6, 30, 3, 0}, {0x001, 8, 30, 3, 0}, {0x001, 7, 30, 3, 0}, {0x002, 4, 31, 3, 0},
    {0x002, 4, 31, 3, 0}, {0x004, 4, 34, 3, 0}, {0x002, 4, 33, 3, 1},
};
// RowOf falls back to row 0 for a kind past the table, so a missing row would go unnoticed at run
// time. This check ties the 28 rows to 27 kinds plus the fallback.
static_assert(std::size(kSpecial) == et0063::kSpecialKinds + 1);

// Kinds 1-19; row 0 is every other kind.
constexpr cKindRow kTemp[] = {
    {0x001, 2, 0, 0, 0},  {0x002, 1, 0, 0, 0},  {0x006, 0, 0, 0, 0},  {0x007, 0, 0, 0, 0},  {0x004, 1, 4, 0, 0},
    {0x001, 5, 10, 1, 0}, {0x002, 3, 14, 1, 0}, {0x006, 1, 14, 1, 0}, {0x007, 1, 14, 1, 0}, {0x004, 3, 14, 1, 0},
    {0x001, 5, 20, 2, 0}, {0x002, 3, 24, 2, 0}, {0x006, 1, 24, 2, 0}, {0x007, 1, 0, 2, 0},  {0x004, 3, 24, 2, 0},
    {0x001, 8, 30, 3, 0}, {0x002, 5, 34, 3, 0}, {0x006, 2, 34, 3, 0}, {0x007, 2, 34, 3, 0}, {0x004, 5, 34, 3, 0},
};
static_assert(std::size(kTemp) == et0063::kTempKinds + 1);

// The cast to unsigned lets one comparison reject negative kinds too. With the 28 rows of
// kSpecial, kind 27 gives the last row, while 28, 0 and -1 all give row 0.
template <std::size_t N>
const cKindRow& RowOf(const cKindRow (&table)[N], int kind)
{
    const auto k = static_cast<unsigned>(kind);
    return table[k >= 1 && k < N ? k : 0];
}

// Each of these kinds has the same table row as the kind before it: 3 and 4 are both motion 0x002,
// seq 0, effect 1. The additional effect is what sets the two apart on screen.
bool HasExtraEffect(int kind)
{
    return kind == 4 || kind == 11 || kind == 18 || kind == 25;
}

constexpr FigureOps::BoneDrivenMesh kControls[] = {{0, 9}, {1, 10}, {2, 11}};

// Attack type of a window type by tint group (columns: tint 1, 2, 3, 0).
int AttackTypeOf(int windowType, int tint)
{
    constexpr int kRows[5][4] = {
        {300, 306, 310, 284}, {299, 305, 311, 283}, {298, 304, 308, 282}, {298, 304, 313, 313}, {295, 301, 307, 281}};
    // Tints 1 to 3 map to columns 0 to 2 and anything else to column 3. Window type 3 with tint 2
    // reads kRows[1][1], which is 305; with tint 0 it reads 283.
    const int column = tint >= 1 && tint <= 3 ? tint - 1 : 3;
    switch (windowType) {
    case 1: return kRows[0][column];
    case 3: return kRows[1][column];
    case 4: return kRows[2][column];
    case 5: return kRows[3][column];
    // Window type 2 has no row of its own and lands here with the unlisted types: 295, 301, 307 or
    // 281 by tint.
    default: return kRows[4][column];
    }
}

// Maps an attack type back to a spark per tint: the ranges are the values AttackTypeOf yields for
// tints 1, 2 and 3. The tint 0 types fall through to 58, and so does 313. A new value in kRows
// needs a place here, or it gets 58 as well.
int BladeSparkOf(int t)
{
    if (t == 295 || (t >= 298 && t <= 300))
        return 219;
    if (t == 301 || (t >= 304 && t <= 306))
        return 221;
    if (t == 307 || t == 308 || t == 310 || t == 311)
        return 223;
    return 58;
}

} // namespace et0063_rows

using namespace PairedProp;

int et0063::Init()
{
    return ServesId(kId, objId) ? InitFromPack(objId) : 0;
}

int et0063::InitFromPack(std::uint32_t packId)
{
    // A failed load returns before anything else is set up, so a 0 result means the object must
    // not be used.
    if ((packId == kTwinId ? LoadTwinPack() : LoadPack()) == 0)
        return 0;
    UpdateMatrices();
    // Variants 1, 3 and 4 begin on the motion their own step 0 plays again later; the remaining
    // ones start on 0x001. Variant 1 takes its motion from another pack than the others.
    const int first = variant == 1 ? 0x010 : variant == 3 ? 0x008 : variant == 4 ? 0x00b : 0x001;
    PlayPartnerMotion(variant == 1 ? et0063_rows::kEm002fPack : kPlayerPack, first, -1);
    motion.Update();
    kind = 0;
    InitCommon();
    // The prop waits hidden at zero fade. A start call shows it, or for variants 1, 3 and 4 the
    // driven flag set by their update.
    Deactivate();
    fadeValue = 0.0f;
    holdSpeedFactor = 1.0f;
    hitPause = 0.0f;
    forcedFade = 0;
    OnMoveObjList::Add(this, 1, 1);
    SetMeshFlag8(0);
    SetMeshFlag10(1);
    tintGroup = gaugeSpend = hitVibration = temporary = 0;
    vibrationDelay = 0.0f;
    return 1;
}

void et0063::Release()
{
    // The effects are looked up by the key together with this object, so they are ended while the
    // object is still whole. The bank goes last, after the base class has let go of its own
    // resources.
    ObjKillEffectsByKey(PairedProp::kPropKey, this, 1);
    cGameObj::Release();
    ReleasePairedBank();
}

cAtHit& et0063::Volume() const
{
    return *static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
}

int et0063::HasHit() const
{
    // The flag is atomic, and the relaxed load orders nothing else. Do not rely on other fields of
    // the volume being up to date because this returned 1.
    return Volume().hit.load(std::memory_order_relaxed) != 0 ? 1 : 0;
}

int et0063::MapSoundIndex(const ObjectSoundTable* table, int index)
{
    constexpr std::uint32_t kSharedCues = 0x30002;
    // Swaps a single cue: index 18 becomes 19 for tint group 2, and just in the table owned by
    // 0x30002. A null table or another owner leaves the index as it came.
    return table != nullptr && table->ownerId == kSharedCues && index == 18 && tintGroup == 2 ? 19 : index;
}

// Common part of both start methods. They set tintGroup, gaugeSpend and temporary themselves,
// since nothing here touches those. Zeroing fadeValue and motionEnded restarts the fade that
// PostUpdate steps for an undriven prop.
void et0063::StartKind(cGameObj* player, const D3DXVECTOR4& point, float yaw, int motionNumber, int seq, int effect)
{
    PlaceAt(player, point, yaw);
    PlayPartnerMotion(kPlayerPack, motionNumber, seq);
    StartEffect(&motionEffects.effectA, effect);
    Activate();
    fadeValue = 0.0f;
    motionEnded = 0;
    vibrationDelay = 5.0f;
    if (player != nullptr)
        CopyGround(player);
}

void et0063::StartSpecial(cGameObj* player, int k, const D3DXVECTOR4& point, float yaw)
{
    const et0063_rows::cKindRow& row = et0063_rows::RowOf(et0063_rows::kSpecial, k);
    tintGroup = row.tint;
    gaugeSpend = row.gauge;
    temporary = 0;
    StartKind(player, point, yaw, row.motion, row.seq, row.effect);
    if (et0063_rows::HasExtraEffect(k))
        StartEffect(&motionEffects.effectA, et0063_rows::kExtraEffect);
    // Stores the number as requested, not the row used: kind 40 plays row 0 but is kept as 40.
    kind = k;
    cGameProgress::SetPropUseBit(0);
}

// Differs from StartSpecial in that it never arms the gauge payment, leaves kind as it was and
// sets temporary, which makes PostUpdate skip the core hit effect.
void et0063::StartSpecialTemp(cGameObj* player, int k, const D3DXVECTOR4& point, float yaw)
{
    const et0063_rows::cKindRow& row = et0063_rows::RowOf(et0063_rows::kTemp, k);
    tintGroup = row.tint;
    gaugeSpend = 0;
    temporary = 1;
    StartKind(player, point, yaw, row.motion, row.seq, row.effect);
}

// Steps 0 and 2 are the entry steps of UpdateEm002f that start a motion and move on to 1 and 3.
// Setting a phase again therefore replays its motion. Other phase values are ignored.
void et0063::SetPhase(int phase)
{
    if (phase == 0)
        step = 0;
    else if (phase == 1)
        step = 2;
}

void et0063::FreezeHook(float frames)
{
    if (variant == 2)
        SetFreeze(frames);
}

void et0063::ApplyCommand(std::int32_t command, std::int32_t value)
{
    // Stage changes are handled here because they need SetPhase's mapping. The rest goes to the
    // shared handler together with holdSpeedFactor, which step 3 of UpdateEm002f multiplies into
    // the motion speed.
    if (command == PropCommands::kSetStep)
        SetPhase(value);
    else
        PropCommands::ApplyRideCommand(*this, holdSpeedFactor, command, value);
}

void et0063::Update()
{
    // Drained ahead of the pause test, so commands queued during a pause still take effect at
    // once. The callback captures nothing and gets the object as a plain cObj, hence the cast.
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            static_cast<et0063&>(target).ApplyCommand(c.command, c.value);
        },
        nullptr);
    if (PlayerSidePaused())
        return;
    // Both flags are decided anew in each unpaused frame. A variant that wants full control of its
    // visibility has to set driven again every time, as the thrown and em002f updates do.
    driven = 0;
    forcedFade = 0;
    ReadTimeScale();
    // Counts in scaled frames: the 3.0 set on a hit lasts three updates at scale 1.0 and six at
    // 0.5.
    if (hitPause > 0.0f)
        hitPause -= timeScale;
    switch (variant) {
    case 1: UpdateEm002f(); break;
    case 2: UpdateSpecialTemp(); break;
    case 3:
    case 4: UpdateThrown(); break;
    default: UpdateIdle(); break;
    }
    TickVibrationDelay(vibrationDelay);
    if (driven != 0)
        ObjFireSeqEvents(*this);
}

// Steps 0 and 1 are the ready state, 2 reacts to an interrupt and 3 keeps the prop hidden until
// the countdown ends, then goes back to 0. The motion itself was begun by a start method,
// independently of these steps.
void et0063::UpdateIdle()
{
    if (step > 0 && StateWordHas(PairedProp::kAbortBits)) {
        KillHandles();
        forcedFade = 1;
        driven = 0;
        // Cleared before the test below, so that an abort and an interrupt in the same frame do
        // not also start the interrupt's effect and hold.
        InterruptWord = 0;
        HideNow();
    }
    // The limit of 2 keeps a second interrupt from restarting the effect and the 120 count while a
    // hold is already running.
    if (step < 2 && InterruptWord != 0)
        step = 2;
    switch (step) {
    case 0: step = 1; break;
    case 1:
        if (gaugeSpend != 0 && HitFlaggedTarget(Volume())) {
            // Disarmed at the first flagged hit, so one start pays the gauge at most once however
            // many frames the volume keeps hitting.
            gaugeSpend = 0;
            cGameProgress::SpendGauge150();
        }
        break;
    case 2:
        KillHandles();
        StartEffect(nullptr, 40);
        countdown = 120.0f;
        step = 3;
        break;
    case 3:
        forcedFade = 1;
        driven = 0;
        HideNow();
        if (RunCountdown())
            step = 0;
        break;
    default: break;
    }
}

void et0063::UpdateSpecialTemp()
{
    UpdateTemporary();
}

// Same clean-up as the abort in UpdateIdle, without a step change.
void et0063::AbortTemporary()
{
    KillHandles();
    forcedFade = 1;
    InterruptWord = 0;
    driven = 0;
    HideNow();
}

void et0063::InterruptTemporary()
{
    StartEffect(nullptr, tintGroup == 3 ? 41 : 40);
}

// Steps 0 and 1 play the opening motion, 2 and 3 the flight, 4 and 5 the end motion, 6 and 7 hide
// the prop and retire it. Type 0 (variant 3) flies along its local z axis, type 1 (variant 4)
// along its local y axis.
void et0063::UpdateThrown()
{
    const int type = variant - 3;
    // An abort jumps to step 6, so the limit makes it run once and leaves the closing countdown
    // alone. The switch enters 6 in the same frame and falls into 7, which clears driven again
    // after the line below has set it.
    if (step < 6 && StateWordHas(PairedProp::kAbortBits)) {
        KillHandles();
        InterruptWord = 0;
        driven = 0;
        forcedFade = 1;
        HideNow();
        step = 6;
    }
    driven = 1;
    switch (step) {
    case 0:
        PlayPartnerMotion(kPlayerPack, type == 0 ? 0x008 : 0x00b, 0);
        StartEffect(&motionEffects.effectC, 42);
        Activate();
        fadeValue = 1.0f;
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        step = 1;
        break;
    // Shared wait for the end of a motion: the increment leads from 1 to the flight in 2, and from
    // 5 to the closing in 6.
    case 1:
    case 5:
        if (motion.Update() != 0)
            ++step;
        break;
    case 2:
        PlayPartnerMotion(kPlayerPack, type == 0 ? 0x009 : 0x00c, 0, 0.0f, cMotion::kPlayKeepEffectC);
        velocity = type == 0 ? D3DXVECTOR4(0.0f, 0.0f, 0.1f, 1.0f) : D3DXVECTOR4(0.0f, 0.1f, 0.0f, 1.0f);
        countdown = 60.0f;
        step = 3;
        break;
    case 3: {
        // Ends of the probe in the root's local space. Type 0 looks 4 units along z at height 2,
        // type 1 looks 4 units along y from the origin. Contact ends the flight before this
        // frame's move.
        const D3DXVECTOR4 a = type == 0 ? D3DXVECTOR4(0, 2, 0, 1) : D3DXVECTOR4(0, 0, 0, 1);
        const D3DXVECTOR4 b = type == 0 ? D3DXVECTOR4(0, 2, 4, 1) : D3DXVECTOR4(0, 4, 0, 1);
        cColInfo hit;
        const bool contact =
            ColQueryThreadSegment(&hit, BonePoint(Root(), a), BonePoint(Root(), b), kGroundMask, 0, nullptr) != 0;
        if (!contact) {
            D3DXVECTOR4 world;
            // The w of 0 makes the transform turn the velocity without adding any translation from
            // the matrix.
            const D3DXVECTOR4 local(velocity.x, velocity.y, velocity.z, 0.0f);
            D3DXVec4Transform(&world, &local, &RotationMatrix());
            Position().x += world.x * timeScale;
            Position().y += world.y * timeScale;
            Position().z += world.z * timeScale;
            float& push = type == 0 ? velocity.z : velocity.y;
            // Gains 0.05 per update up to 1.0, after this frame's move was made with the old
            // speed. From 0.1 that takes about 18 updates. The gain is not scaled by time, while
            // the move is.
            push = std::fmin(push + 0.05f, 1.0f);
            countdown -= timeScale;
            // The motion update stands first because && would skip it while the countdown is still
            // running, and the motion would stand still.
            if (motion.Update() != 0 && countdown <= 0.0f)
                step = 4;
            break;
        }
        // At the wall: the end motion this frame, no spark.
        step = 4;
        [[fallthrough]];
    }
    case 4:
        PlayPartnerMotion(kPlayerPack, type == 0 ? 0x00a : 0x00d, -1);
        // An end motion that is already over after this first update skips the wait in step 5.
        step = motion.Update() != 0 ? 6 : 5;
        break;
    case 6:
        countdown = 60.0f;
        step = 7;
        [[fallthrough]];
    case 7:
        // With driven at 0 and the object inactive, PostUpdate takes its hidden branch and clears
        // the attack volume, so nothing can be hit during the countdown.
        driven = 0;
        Deactivate();
        ClearGround();
        if (RunCountdown())
            Retire();
        break;
    default: break;
    }
}

// The even steps start something and move on by themselves. Steps 1 and 3 hold, with no way out in
// this method, until SetPhase sets another step.
void et0063::UpdateEm002f()
{
    driven = 1;
    switch (step) {
    case 0:
        PlayPartnerMotion(et0063_rows::kEm002fPack, 0x010, -1);
        ObjCallEffect(nullptr, 0x60062, 52, &timeScaleHandle, this, nullptr, nullptr, PairedProp::kPropKey, this, 0,
                      kObjEffectAnyVariant, 0, nullptr, 6);
        hitVibration = 0;
        step = 1;
        break;
    case 1: motion.Update(); break;
    case 2:
        PlayPartnerMotion(et0063_rows::kEm002fPack, 0x011, 0);
        step = 3;
        break;
    case 3:
        motion.SetSpeed(holdSpeedFactor * timeScale);
        motion.Update();
        break;
    case 4:
        EndKeyedEffects(20.0f);
        step = 5;
        break;
    default: break;
    }
    constexpr int kCrashFlag = 30;
    // Tested outside the switch, so the flag works in whichever step the motion raises it.
    if (motion.seq.TestFlagA(kCrashFlag) != 0) {
        ObjCallEffectOnObject(0x20020, 38, &timeScaleHandle, this, PairedProp::kPropKey, this, 0);
        hitVibration = 5;
    }
    if (hitVibration > 0) {
        --hitVibration;
        SetPadVibration(0, 0.7f, 0.7f, 2, 0);
    }
}

void et0063::PostUpdate()
{
    if (PlayerSidePaused())
        return;
    // Decided before the fade: in the frame the fade-out hides the prop its
    // last volume's hit still counts.
    const bool shown = driven != 0 || IsActive() != 0;
    // A driven prop is shown at full alpha and follows its attachment. An undriven one stays where
    // it was placed and takes its alpha from the fade.
    if (driven != 0) {
        Activate();
        SetModelAlpha(1.0f);
        UpdateAttach();
        UpdateMatrices();
        expression.Update();
    } else if (shown) {
        StepUndrivenFade(motionEnded);
        SetModelAlpha(fadeValue);
        UpdateMatrices();
    }
    if (shown) {
        const cTint& t = TintOf(tintGroup);
        UpdateBoneFade(et0063_rows::kControls, static_cast<int>(std::size(et0063_rows::kControls)), t.r, t.g, t.b,
                       modelAlpha);
        // Has to come before BuildAttackVolumes, which resets the volume and with it the hit being
        // read here.
        if (HasHit() != 0) {
            hitVibration = 10;
            if (temporary == 0)
                StartCoreHitEffect();
        }
        BuildAttackVolumes();
    } else {
        // A hidden prop must not keep a volume from its last visible frame.
        Volume().Reset();
    }
    // Cleared at the end of the frame, so an interrupt is seen by one Update and does not trigger
    // again.
    InterruptWord = 0;
    TickHitVibration(hitVibration);
}

// Spaces out repeated hits. A hit sets hitPause to 3.0, and no volume is built while it is above
// 0. At scale 1.0 the next updates bring it to 2, 1 and 0, so the third PostUpdate after the hit
// builds again if a window is active.
void et0063::BuildAttackVolumes()
{
    cAtHit& v = Volume();
    if (HasHit() != 0) {
        if (cPairedPropWords* w = PairedPropWords(); w != nullptr && gPlayer != nullptr)
            w->MarkSpecialHit2();
        hitPause = 3.0f;
    }
    v.Reset();
    if (hitPause > 0.0f)
        return;
    SeqWindow window;
    if (motion.seq.GetActiveWindows(&window, 1) < 1)
        return;
    const int type = et0063_rows::AttackTypeOf(window.kind, tintGroup);
    if (BuildWindowVolume(v, window, type))
        SparkAtBlade(type);
}

// Probes the ground from bone 1's origin to a point 2.1 units along bone 7's local y axis and puts
// a spark at the contact. Returns 1 if one was spawned, and 0 without contact or when either bone
// is missing.
int et0063::SparkAtBlade(int attackType)
{
    const cModelNode* from = GetBone(1);
    const cModelNode* to = GetBone(7);
    if (from == nullptr || to == nullptr)
        return 0;
    cColInfo hit;
    if (ColQueryThreadSegment(&hit, BonePoint(*from, D3DXVECTOR4(0, 0, 0, 1)),
                              BonePoint(*to, D3DXVECTOR4(0, 2.1f, 0, 1)), kGroundMask, 0, nullptr) == 0)
        return 0;
    SpawnHitEffect(HitEffects::kCoreBank, et0063_rows::BladeSparkOf(attackType), hit.position, ForwardOf(*this), 0,
                   0.0f);
    return 1;
}

et0063* AsEt0063(cObj* object)
{
    // The id is checked as well as the type, so an object of a derived class under another id
    // gives null.
    if (object == nullptr || (object->objId != et0063::kId && object->objId != et0063::kTwinId))
        return nullptr;
    return dynamic_cast<et0063*>(object);
}
