/*
 * Drives a paired blade prop that serves the player's special moves, flies as a thrown object or
 * follows a partner, by a role taken from the spawn variant. StartSpecial and StartSpecialTemp
 * look a kind up in a table and set motion, effect, tint and shown half. Each frame Update drains
 * commands and runs the role's handler, which may set driven; PostUpdate then reads driven to
 * choose between full display, fading and no attack at all. A hit stays in the attack volume from
 * one PostUpdate to the next, so whatever needs it must read it before the volume is rebuilt.
 */
#include "prop/paired/et0062.h"

#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "model/MotFile.h"
#include "model/MotQuery.h"
#include "model/node/cModelNode.h"
#include "obj/HitEffects.h"
#include "obj/HitShapeBuild.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjectSoundTable.h"
#include "obj/OnMoveObjList.h"
#include "obj/PairedPropWords.h"
#include "obj/Player.h"
#include "obj/PropCommands.h"
#include "state/GameProgress.h"
#include "state/StateFlags.h"

#include <atomic>
#include <cmath>
#include <iterator>

namespace et0062_rows {

// kS turns on bone scale compensation for the row's motion, kG lets a hit spend gauge, and kB
// shows half B in place of half A.
enum : std::uint8_t { kS = 1, kG = 2, kB = 4 };

struct cKindRow {
    std::int16_t motion;
    std::int8_t seq;
    std::int8_t effect;
    std::int8_t tint;
    std::uint8_t flags;
};

// Kinds 1-36; row 0 is every other kind.
constexpr cKindRow kSpecial[] = {
    {0x007, 0, 9, 0, 0},        {0x002, 0, 1, 0, kS},      {0x002, 0, 1, 0, kS | kG}, {0x001, 1, 0, 0, kS},
    {0x001, 0, 2, 0, kS | kG},  {0x003, 0, 7, 0, 0},       {0x005, 0, 8, 0, kB},      {0x005, 1, 8, 0, kB},
    {0x006, 0, 27, 0, 0},       {0x006, 1, 26, 0, 0},      {0x006, 2, 29, 0, kB},     {0x006, 3, 28, 0, kB},
    {0x006, 0, 27, 0, kB | kG}, {0x020, 0, 34, 1, 0},      {0x026, 2, 23, 1, 0},      {0x026, 3, 23, 1, kB},
    {0x021, 0, 1, 1, 0},        {0x021, 0, 1, 1, kG},      {0x020, 1, 0, 1, 0},       {0x020, 0, 2, 1, kG},
    {0x022, 0, 7, 1, 0},        {0x022, 0, 7, 1, kG},      {0x020, 3, 44, 2, 0},      {0x026, 4, 23, 2, 0},
    {0x026, 5, 23, 2, kB},      {0x021, 1, 1, 2, 0},       {0x021, 1, 1, 2, kG},      {0x020, 4, 0, 2, 0},
    {0x020, 3, 2, 2, kG},       {0x022, 1, 7, 2, 0},       {0x022, 1, 7, 2, kG},      {0x007, 0, 0, 3, 0},
    {0x002, 0, 1, 3, kS},       {0x002, 0, 1, 3, kS | kG}, {0x020, 1, 0, 3, 0},       {0x020, 0, 2, 3, kG},
    {0x003, 0, 7, 3, 0},
};
// One more than the kinds because row 0 is the fallback; a row added without raising the constant
// stops the build.
static_assert(std::size(kSpecial) == et0062::kSpecialKinds + 1);

// Kinds 1-23; row 0 is every other kind.
constexpr cKindRow kTemp[] = {
    {0x001, 2, 23, 0, kS}, {0x001, 2, 23, 0, kS | kB}, {0x002, 0, 24, 0, kS}, {0x003, 0, 25, 0, 0},
    {0x001, 2, 23, 0, kS}, {0x001, 2, 23, 0, kS | kB}, {0x006, 1, 26, 0, 0},  {0x006, 3, 28, 0, kB},
    {0x026, 0, 23, 1, 0},  {0x026, 0, 23, 1, kB},      {0x021, 0, 24, 1, 0},  {0x022, 0, 25, 1, 0},
    {0x027, 0, 23, 1, 0},  {0x027, 0, 23, 1, kB},      {0x026, 1, 23, 2, 0},  {0x026, 1, 23, 2, kB},
    {0x021, 1, 24, 2, 0},  {0x022, 1, 25, 2, 0},       {0x027, 1, 23, 2, 0},  {0x027, 1, 23, 2, kB},
    {0x001, 2, 23, 3, kS}, {0x001, 2, 23, 3, kS | kB}, {0x002, 0, 24, 3, kS}, {0x003, 0, 25, 3, 0},
};
static_assert(std::size(kTemp) == et0062::kTempKinds + 1);

// The row of a kind: unsigned, so a negative kind is outside too.
template <std::size_t N>
const cKindRow& RowOf(const cKindRow (&table)[N], int kind)
{
    const auto k = static_cast<unsigned>(kind);
    return table[k >= 1 && k < N ? k : 0];
}

constexpr FigureOps::BoneDrivenMesh kControls[] = {{0, 48}, {1, 49}, {2, 50}, {3, 106}, {4, 107}, {5, 108}};
// Meshes 0-2 are half A and 3-5 half B; HideHalves relies on this offset of three.
constexpr int kHalfMeshes = 3;

// Attack type of a window type by tint group (0 and 3 share a column).
int AttackTypeOf(int windowType, int tint)
{
    // Rows are window types 0-3 and columns are tints: window 2 gives 279 for tint 0 or 3, 298 for
    // tint 1 and 304 for tint 2. Types 4 to 7 ignore the tint, and any unknown type uses row 0.
    constexpr int kByTint[4][3] = {{280, 295, 301}, {283, 299, 305}, {279, 298, 304}, {284, 300, 306}};
    const int column = tint == 1 ? 1 : tint == 2 ? 2 : 0;
    switch (windowType) {
    case 1:
    case 2:
    case 3: return kByTint[windowType][column];
    case 4: return 294;
    case 5: return 293;
    case 6: return 312;
    case 7: return 314;
    default: return kByTint[0][column];
    }
}

// The two ranges are the tint 1 and tint 2 columns of AttackTypeOf, so a change to that table must
// be carried over here. Every other type, windows 4 to 7 included, sparks with 58.
int BladeSparkOf(int attackType)
{
    if (attackType == 295 || (attackType >= 298 && attackType <= 300))
        return 219;
    if (attackType == 301 || (attackType >= 304 && attackType <= 306))
        return 221;
    return 58;
}

} // namespace et0062_rows

using namespace PairedProp;

// Variant 7 lies between the partner variants but is idle, as are 0, negative values and anything
// above 20.
et0062::eRole et0062::RoleOf(std::int32_t variant)
{
    switch (variant) {
    case 1: return kRoleTemp;
    case 2:
    case 3:
    case 4:
    case 5: return kRoleThrown;
    case 6: return kRolePartner;
    default: return variant >= 8 && variant <= 20 ? kRolePartner : kRoleIdle;
    }
}

int et0062::Init()
{
    return ServesId(kId, objId) ? InitFromPack(objId) : 0;
}

// Leaves the prop loaded but inactive, with both halves enabled and no kind chosen; StartKind or
// the thrown role activates it later. It returns 0 as soon as the pack or the layer storage fails,
// before the object joins the move list.
int et0062::InitFromPack(std::uint32_t packId)
{
    if (LoadPairedPack(kId, packId, true) == 0)
        return 0;
    if (motion.AllocLayers() == 0)
        return 0;
    UpdateMatrices();
    kind = 0;
    InitCommon();
    Deactivate();
    fadeValue = 0.0f;
    for (std::int32_t& m : linkMode)
        m = 0;
    holdSpeedFactor = 1.0f;
    hitPause = 0.0f;
    OnMoveObjList::Add(this, 1, 1);
    EnableCollision();
    SetMeshFlag8(0);
    SetMeshFlag10(1);
    gaugeSpend = tintGroup = hitVibration = temporary = playerEffect = 0;
    vibrationDelay = 0.0f;
    scaleMotion = nullptr;
    halfA = halfB = 1;
    return 1;
}

void et0062::Release()
{
    if (playerEffect != 0 && gPlayer != nullptr) {
        playerEffect = 0;
        ObjKillEffectsByKey(31, gPlayer, 1);
    }
    // Effects are found through their owner, so they are ended before the base class releases this
    // object.
    ObjKillEffectsByKey(PairedProp::kPropKey, this, 1);
    cGameObj::Release();
    ReleasePairedBank();
}

// The member is used without a null test, so the object must already have its AtHit member when
// this is called.
cAtHit& et0062::Volume() const
{
    return *static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
}

int et0062::HasHit() const
{
    return Volume().hit.load(std::memory_order_relaxed) != 0 ? 1 : 0;
}

int et0062::IsBusy()
{
    // Mode 3 is left out on purpose of the test: a link in that mode alone does not make the prop
    // busy.
    for (int m = 0; m < kLinkModes; ++m)
        if (m != 3 && linkMode[m] != 0)
            return 1;
    return IsCarrying() != 0 || pairHeld != 0 ? 1 : 0;
}

// Empties the carry slots whose object has retired; the linked handles are not touched. Both
// Update and PostUpdate call it, since an object may retire between the two.
void et0062::DropDeadLinks()
{
    for (cCarrySlot& s : carry) {
        const cObj* o = s.object.Get();
        if (o != nullptr && o->IsRetired()) {
            s.flag = 0;
            s.object.Clear();
        }
    }
}

// ---- the player's instances

void et0062::StartKind(cGameObj* player, const D3DXVECTOR4& point, float yaw, int motionNumber, int seq, int effect)
{
    PlaceAt(player, point, yaw);
    PlayPartnerMotion(kPlayerPack, motionNumber, seq);
    StartEffect(&motionEffects.effectA, effect);
    Activate();
    fadeValue = 0.0f;
    motionEnded = 0;
    vibrationDelay = kVibrationDelay;
    if (player != nullptr)
        CopyGround(player);
}

// Kind 12 plays motion 0x006 sequence 0 with effect 27, shows half B alone and arms the gauge
// spend. A kind outside the table uses row 0.
void et0062::StartSpecial(cGameObj* player, int k, const D3DXVECTOR4& point, float yaw)
{
    const et0062_rows::cKindRow& row = et0062_rows::RowOf(et0062_rows::kSpecial, k);
    temporary = 0;
    tintGroup = row.tint;
    gaugeSpend = (row.flags & et0062_rows::kG) != 0 ? 1 : 0;
    halfA = (row.flags & et0062_rows::kB) != 0 ? 0 : 1;
    halfB = (row.flags & et0062_rows::kB) != 0 ? 1 : 0;
    StartKind(player, point, yaw, row.motion, row.seq, row.effect);
    // Remembers which motion data needs compensation. CommonTail compares it with the motion
    // playing now, so the compensation stops by itself when another motion takes over.
    scaleMotion = (row.flags & et0062_rows::kS) != 0 ? motion.GetMotion().Data() : nullptr;
    kind = k;
    cGameProgress::SetPropUseBit(0);
}

// Differs from StartSpecial in that it never spends gauge, leaves kind and the prop-use bit alone,
// and sets temporary, which turns off the core hit effect in CommonTail.
void et0062::StartSpecialTemp(cGameObj* player, int k, const D3DXVECTOR4& point, float yaw)
{
    const et0062_rows::cKindRow& row = et0062_rows::RowOf(et0062_rows::kTemp, k);
    temporary = 1;
    tintGroup = row.tint;
    gaugeSpend = 0;
    halfA = (row.flags & et0062_rows::kB) != 0 ? 0 : 1;
    halfB = (row.flags & et0062_rows::kB) != 0 ? 1 : 0;
    StartKind(player, point, yaw, row.motion, row.seq, row.effect);
    scaleMotion = (row.flags & et0062_rows::kS) != 0 ? motion.GetMotion().Data() : nullptr;
}

// ---- the frame

void et0062::Update()
{
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            static_cast<et0062&>(target).ApplyCommand(c.command, c.value);
        },
        nullptr);
    // Commands and retired objects are dealt with before the pause test, so neither piles up while
    // the player's side is paused.
    DropDeadLinks();
    if (PlayerSidePaused())
        return;
    // Both must be claimed anew each frame; a handler that does not set driven leaves the prop to
    // the fade in PostUpdate.
    driven = 0;
    linkHold = 0;
    // Has to come before hitPause is lowered, as that uses this frame's time scale.
    ReadTimeScale();
    if (hitPause > 0.0f)
        hitPause -= timeScale;
    switch (RoleOf(variant)) {
    case kRoleIdle: UpdateLinks(); break;
    case kRoleTemp: UpdateSpecialTemp(); break;
    case kRoleThrown: UpdateThrown(); break;
    case kRolePartner: UpdatePartner(); break;
    }
    TickVibrationDelay(vibrationDelay);
    if (driven != 0)
        ObjFireSeqEvents(*this);
}

// Clearing InterruptWord matters in UpdateIdle: an interrupt in the same frame would otherwise go
// on to step 2 and start new effects right after the abort.
void et0062::Abort()
{
    KillHandles();
    forcedFade = 1;
    InterruptWord = 0;
    driven = 0;
    HideNow();
}

void et0062::UpdateIdle()
{
    // The carried objects go with the prop.
    for (cCarrySlot& s : carry) {
        auto* o = dynamic_cast<cGameObj*>(s.object.Get());
        if (s.flag == 0 || o == nullptr)
            continue;
        o->Position() = Position();
        o->Angles() = Angles();
        o->SetRotationMatrix(RotationMatrix());
        // The inverse is derived from the rotation, so it is rebuilt after the matrix is copied.
        o->RebuildInverseRotation();
    }
    if (step >= 1 && (IsStateFlag(1) != 0 || IsStateFlag(9) != 0 || IsStateFlag(0) != 0))
        Abort();
    if (step < 2 && InterruptWord != 0)
        step = 2;
    forcedFade = 0;
    switch (step) {
    case 0: step = 1; [[fallthrough]];
    case 1:
        if (gaugeSpend != 0 && HitFlaggedTarget(Volume())) {
            // Cleared before the spend, so one started kind pays at most once however many frames
            // its hits last.
            gaugeSpend = 0;
            cGameProgress::SpendGauge150();
        }
        break;
    // An interrupted prop ends its running effects, starts one closing effect for each shown half,
    // then stays hidden for a 120-frame countdown before it returns to step 0. Tint 1 with half B
    // alone starts effect 55.
    case 2: {
        KillHandles();
        const int a = tintGroup == 1 ? 54 : tintGroup == 2 ? 56 : 50;
        const int b = tintGroup == 1 ? 55 : tintGroup == 2 ? 57 : 51;
        if (halfA != 0)
            StartEffect(&motionEffects.effectA, a);
        if (halfB != 0)
            StartEffect(&motionEffects.effectA, b);
        countdown = 120.0f;
        step = 3;
        break;
    }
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

void et0062::UpdateSpecialTemp()
{
    UpdateTemporary();
}

// Same closing effects as the interrupt in UpdateIdle, but with the 50 and 51 pair for every tint.
void et0062::InterruptTemporary()
{
    if (halfA != 0)
        StartEffect(&motionEffects.effectA, 50);
    if (halfB != 0)
        StartEffect(&motionEffects.effectA, 51);
}

// Start, flight, end and retirement of a thrown prop. For each type the loop and end motions
// follow the start: 0x00b, 0x00c, 0x00d for type 2. Type 1 shows half B, type 2 both halves, and
// the others half A.
void et0062::UpdateThrown()
{
    const int type = ThrownType();
    // Only steps before 6 can abort; later ones are already retiring, and going back to 6 would
    // restart their countdown.
    if (step < 6 && StateWordHas(PairedProp::kAbortBits)) {
        Abort();
        step = 6;
    }
    driven = 1;
    switch (step) {
    case 0: {
        const int start = type == 2 ? 0x00b : type == 3 ? 0x023 : 0x008;
        const int effect = type == 1 ? 59 : type == 2 ? 60 : 58;
        halfA = type == 1 ? 0 : 1;
        halfB = type == 1 || type == 2 ? 1 : 0;
        PlayPartnerMotion(kPlayerPack, start, 0);
        StartEffect(&motionEffects.effectC, effect);
        Activate();
        fadeValue = 1.0f;
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        if (gPlayer != nullptr)
            CopyGround(gPlayer);
        step = 1;
        break;
    }
    case 1:
    case 5:
        if (motion.Update() != 0)
            ++step;
        break;
    case 2: {
        const int loop = type == 2 ? 0x00c : type == 3 ? 0x024 : 0x009;
        PlayPartnerMotion(kPlayerPack, loop, 0, 0.0f, cMotion::kPlayKeepEffectC);
        // Velocity is in the prop's own space: type 3 flies along its y axis, the others along z.
        velocity = type == 3 ? D3DXVECTOR4(0.0f, 0.1f, 0.0f, 1.0f) : D3DXVECTOR4(0.0f, 0.0f, 0.1f, 1.0f);
        countdown = 60.0f;
        step = 3;
        break;
    }
    case 3: {
        // The probe reaches 4 units along the flight axis and is tested before the move, so ground
        // ahead stops the prop before it enters it. The hit frame neither moves the prop nor
        // advances the motion.
        const D3DXVECTOR4 a = type == 3 ? D3DXVECTOR4(0, 0, 0, 1) : D3DXVECTOR4(0, 2, 0, 1);
        const D3DXVECTOR4 b = type == 3 ? D3DXVECTOR4(0, 4, 0, 1) : D3DXVECTOR4(0, 2, 4, 1);
        const D3DXVECTOR4 wa = BonePoint(Root(), a), wb = BonePoint(Root(), b);
        cColInfo hit;
        if (ColQueryThreadSegment(&hit, wa, wb, kGroundMask, 0, nullptr) != 0) {
            SpawnHitEffect(HitEffects::kCoreBank, 58, hit.position, ForwardOf(*this), 0, 0.0f);
            SetPadVibration(0, 0.7f, 0.7f, 8, 0);
            step = 4;
            break;
        }
        D3DXVECTOR4 world;
        // A w of 0 makes the transform rotate the vector without adding any translation.
        const D3DXVECTOR4 local(velocity.x, velocity.y, velocity.z, 0.0f);
        D3DXVec4Transform(&world, &local, &RotationMatrix());
        Position().x += world.x * timeScale;
        Position().y += world.y * timeScale;
        Position().z += world.z * timeScale;
        float& push = type == 3 ? velocity.y : velocity.z;
        // Speed grows by 0.05 per update from 0.1 and reaches the cap of 1.0 after about 18
        // updates. The step is not time-scaled, while the movement is.
        push = std::fmin(push + 0.05f, 1.0f);
        countdown -= timeScale;
        // motion.Update() must stand first, or the motion would freeze until the countdown ran
        // out. The flight stops at the first motion end after 60 frames: a 25-frame loop at normal
        // speed stops at 75.
        if (motion.Update() != 0 && countdown <= 0.0f)
            step = 4;
        break;
    }
    case 4: {
        const int end = type == 2 ? 0x00d : type == 3 ? 0x025 : 0x00a;
        PlayPartnerMotion(kPlayerPack, end, -1);
        step = 5;
        if (motion.Update() != 0)
            step = 6;
        break;
    }
    case 6:
        countdown = 60.0f;
        step = 7;
        [[fallthrough]];
    // Repeated every frame until the countdown ends; driven is put back to 0 because the top of
    // the function sets it.
    case 7:
        driven = 0;
        Deactivate();
        ClearGround();
        if (RunCountdown())
            Retire();
        break;
    default: break;
    }
}

// A driven prop is shown at full alpha, an active but undriven one fades, and an inactive one only
// has its attack volume emptied so it cannot go on hitting.
void et0062::PostUpdate()
{
    DropDeadLinks();
    if (PlayerSidePaused())
        return;
    if (StateWordHas(0x400000) && mode == kModeEvent)
        driven = 1;
    if (driven != 0) {
        Activate();
        SetModelAlpha(1.0f);
        CommonTail();
    } else if (IsActive() != 0) {
        StepUndrivenFade(motionEnded);
        SetModelAlpha(fadeValue);
        CommonTail();
        SparkOnContact();
    } else {
        Volume().Reset();
    }
    // An interrupt lives for one frame. The pause return above skips this line, so one that
    // arrives during a pause is kept until the pause ends.
    InterruptWord = 0;
    TickHitVibration(hitVibration);
}

void et0062::CommonTail()
{
    if (scaleMotion != nullptr)
        if (const MotFile& m = motion.GetMotion(); m.IsValid() && m.Data() == scaleMotion)
            CompensateBoneScale(m, false);
    UpdateAttach();
    UpdateMatrices();
    expression.Update();
    // Must be read before BuildAttackVolumes, which resets the volume and with it the hit. The
    // matrices are updated earlier because the volume and sparks use bone positions.
    if (HasHit() != 0) {
        hitVibration = kHitVibration;
        if (temporary == 0)
            StartCoreHitEffect();
    }
    BuildAttackVolumes();
}

// Reports the hit left by the last volume, then builds a new one if a motion window is active. A
// hit starts hitPause, and no volume is built until that runs out, which keeps one swing from
// landing again on every frame.
void et0062::BuildAttackVolumes()
{
    cAtHit& v = Volume();
    if (HasHit() != 0) {
        if (cPairedPropWords* w = PairedPropWords(); w != nullptr && gPlayer != nullptr)
            w->MarkSpecialHit();
        hitPause = kHitPause;
    }
    v.Reset();
    if (hitPause > 0.0f)
        return;
    SeqWindow window;
    if (motion.seq.GetActiveWindows(&window, 1) < 1)
        return;
    const int type = et0062_rows::AttackTypeOf(window.kind, tintGroup);
    if (!BuildWindowVolume(v, window, type))
        return;
    if (halfA != 0)
        SparkAtBlade(type, 0);
    if (halfB != 0)
        SparkAtBlade(type, 1);
}

// Tests the blade's line against the ground, from the first bone of the half to 2.3 units along y
// beyond its last bone, and sparks where they meet. Returns 0 if a bone is missing or nothing is
// touched.
int et0062::SparkAtBlade(int attackType, int half)
{
    const cModelNode* from = GetBone(half == 0 ? 1 : 24);
    const cModelNode* to = GetBone(half == 0 ? 3 : 26);
    if (from == nullptr || to == nullptr)
        return 0;
    const D3DXVECTOR4 a = BonePoint(*from, D3DXVECTOR4(0, 0, 0, 1));
    const D3DXVECTOR4 b = BonePoint(*to, D3DXVECTOR4(0, 2.3f, 0, 1));
    cColInfo hit;
    if (ColQueryThreadSegment(&hit, a, b, kGroundMask, 0, nullptr) == 0)
        return 0;
    SpawnHitEffect(HitEffects::kCoreBank, et0062_rows::BladeSparkOf(attackType), hit.position, ForwardOf(*this), 0,
                   0.0f);
    return 1;
}

void et0062::UpdateTintedFade()
{
    const cTint& t = TintOf(tintGroup);
    UpdateBoneFade(et0062_rows::kControls, static_cast<int>(std::size(et0062_rows::kControls)), t.r, t.g, t.b,
                   modelAlpha);
}

void et0062::HideHalves()
{
    for (int m = 0; m < et0062_rows::kHalfMeshes; ++m) {
        if (halfA == 0)
            HideMesh(m);
        if (halfB == 0)
            HideMesh(m + et0062_rows::kHalfMeshes);
    }
}

void et0062::UpdateFade()
{
    if (IsActive() == 0)
        return;
    UpdateTintedFade();
    // Comes after the tinted fade, so the unused half is hidden last.
    HideHalves();
    for (std::int32_t m : linkMode)
        if (m != 0) {
            // One active link is enough; the break keeps the occlusion fade from running once per
            // linked mode.
            UpdateOcclusionFadeAnyMesh();
            break;
        }
}

// Only chooses the part for em0300's cues; the index itself comes back unchanged. Sequence flag 2
// swaps the ends: cue 122 plays from part 3 without it and from 58 with it, cue 120 the other way
// round.
int et0062::MapSoundIndex(const ObjectSoundTable* table, int index)
{
    constexpr std::uint32_t kEm0300Cues = 0x20300;
    constexpr std::int32_t kPartNear = 3, kPartFar = 58;
    if (table == nullptr || table->ownerId != kEm0300Cues)
        return index;
    const bool flag2 = motion.seq.TestFlagA(2) != 0;
    switch (index) {
    case 122:
    case 123: oneShotPart = flag2 ? kPartFar : kPartNear; break;
    case 120:
    case 121:
    case 125:
    case 126: oneShotPart = flag2 ? kPartNear : kPartFar; break;
    default: break;
    }
    return index;
}

// ---- links, carry and partners

void et0062::StartLink(int mode, cObj* object)
{
    if (static_cast<unsigned>(mode) >= static_cast<unsigned>(kLinkModes))
        return;
    step = 0;
    linkMode[mode] = 1;
    linked[mode].Set(object);
}

void et0062::EndLinks()
{
    for (int mode : {4, 5})
        if (linked[mode].Get() != nullptr) {
            // The partner is told before the handle is cleared, since the call reaches it through
            // that handle.
            CallLinked(mode, PropCommands::kLinkCancel);
            linked[mode].Clear();
            linkMode[mode] = 0;
        }
    if (linkMode[0] != 0) {
        KillHandles();
        linkMode[0] = 0;
    }
    Deactivate();
    KillHandles();
    driven = 0;
    ClearGround();
}

// Replaces whatever the slot held. A null object or a slot out of range returns 0 and changes
// nothing.
int et0062::TakeObject(cObj* object, int slot)
{
    if (object == nullptr || static_cast<unsigned>(slot) >= static_cast<unsigned>(kSlots))
        return 0;
    carry[slot].flag = 1;
    carry[slot].object.Set(object);
    step = 0;
    return 1;
}

int et0062::IsCarrying() const
{
    for (const cCarrySlot& s : carry) {
        const cObj* o = s.object.Get();
        // Tests for retirement itself, because a caller may ask before DropDeadLinks has emptied
        // the slot.
        if (s.flag != 0 && o != nullptr && !o->IsRetired())
            return 1;
    }
    return 0;
}

void et0062::DropCarried()
{
    for (cCarrySlot& s : carry) {
        s.flag = 0;
        s.object.Clear();
    }
}

// Even steps are where a phase begins, so phase 2 goes to step 4. Values out of range are ignored
// and the current step goes on; SetPhase6 and SetPhase7 differ only in their limit.
void et0062::SetPhase(int phase)
{
    if (static_cast<unsigned>(phase) <= 2u)
        step = 2 * phase;
}

void et0062::SetPhase6(int phase)
{
    if (static_cast<unsigned>(phase) <= 5u)
        step = 2 * phase;
}

void et0062::SetPhase7(int phase)
{
    if (static_cast<unsigned>(phase) < static_cast<unsigned>(kRideSteps))
        step = 2 * phase;
}

// Handles step and steering here and passes every other command to the shared ride handler,
// together with the hold speed factor.
void et0062::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == PropCommands::kSetStep)
        SetPhase7(value);
    else if (command == PropCommands::kSteer)
        steering = CommandFloat(value);
    else
        PropCommands::ApplyRideCommand(*this, holdSpeedFactor, command, value);
}

void et0062::FreezeSpecialTemp(float frames)
{
    if (variant == 1)
        SetFreeze(frames);
}

// The role test limits this to variants 2 to 5, so a call on any other instance has no effect.
void et0062::FreezeThrown(float frames)
{
    if (RoleOf(variant) == kRoleThrown)
        SetFreeze(frames);
}

// Accepts both the main and the twin id; the cast then confirms the class, so a mismatch gives
// null.
et0062* AsEt0062(cObj* object)
{
    if (object == nullptr || (object->objId != et0062::kId && object->objId != et0062::kTwinId))
        return nullptr;
    return dynamic_cast<et0062*>(object);
}
