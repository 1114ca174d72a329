#include "prop/paired/et0078.h"

#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "obj/CameraValuePair.h"
#include "obj/ObjEffectPort.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "prop/paired/PairedFinishers.h"
#include "state/GameProgress.h"

#include <cstdio>
#include <iterator>
#include <numbers>

namespace double_attack_rows {

constexpr float kTurnRate = 0.05f, kTurnStep = std::numbers::pi_v<float> / 2.0f;
constexpr float kAngle = 90.0f, kFlatAngle = 0.0f;
constexpr float kApproachFrames = 70.0f;
// Sequence flag 3: the prop turns toward (or drifts after) the player.
constexpr int kFollowFlag = 3;
// Word 2's bits that end action 0 at once (script control, an event).
constexpr std::uint32_t kEventBits = 0x40000000u | 0x400000u;

constexpr FigureOps::BoneDrivenMesh kFade78[] = {{0, 32}, {1, 33}, {2, 34}, {3, 29}, {4, 30}, {5, 31}};
constexpr FigureOps::BoneDrivenMesh kFade79[] = {{0, 109}, {1, 111}, {2, 109}, {3, 110}, {4, 112},
                                                 {5, 110}, {6, 105}, {7, 106}, {8, 107}, {9, 108}};

template <std::size_t N>
constexpr int Count(const FigureOps::BoneDrivenMesh (&)[N])
{
    return static_cast<int>(N);
}

using Row = cDoubleAttackProp::cRow;
constexpr Row k78{et0078::kId, 5, true, 0x60070, 0x010, 0, 3, 1, false, false, kFade78, Count(kFade78), -1};
constexpr Row k79{et0079::kId, 5, false, et0079::kId, 0x000, 7, 8, 1, false, false, kFade79, Count(kFade79), -1};
constexpr Row k7d{et007d::kId,          5, false, et007d::kId, 0x000, 2, 3, 0, true, true, FinisherFade::kEt0065,
                  Count(FinisherFade::kEt0065), 8};
constexpr Row k7e{et007e::kId,          10, false, et007e::kId, 0x000, 7, 8, 1, false, true, FinisherFade::kEt0066,
                  Count(FinisherFade::kEt0066), 5};
constexpr Row k7f{et007f::kId,          10, false, et007f::kId, 0x000, 2, 5, 1, false, true, FinisherFade::kEt0067,
                  Count(FinisherFade::kEt0067), 68};

// et0078's homing strike: et0060's three motions with et0078's sequences.
constexpr std::uint32_t kEt0060 = 0x60060;
constexpr int kHomingStart = 0x030, kHomingWait = 0x031, kHomingStrike = 0x032;
constexpr int kHomingStartEffect = 30, kHomingStrikeEffect = 32;

// et007c: et0064's motions with et007c's sequences, em1000's effects.
constexpr std::uint32_t kEt0064 = 0x60064;
struct cKindRow {
    int motion;
    int effect;
};
constexpr cKindRow kKinds7c[] = {{0x000, 68}, {0x002, 69}};

constexpr AttackKindRow kTypes382[] = {{cDoubleAttackProp::kAttackType, false}};
constexpr AttackKindRow kTypes383[] = {{et007c::kAttackType, false}};

} // namespace double_attack_rows

namespace dr = double_attack_rows;

// ---- cDoubleAttackProp

bool cDoubleAttackProp::Hard()
{
    const std::int32_t d = gGameProgress.difficulty;
    return d == 3 || d == 4;
}

void cDoubleAttackProp::PackName(char* out, std::size_t size) const
{
    std::snprintf(out, size, "et%04x", static_cast<unsigned>(Row().id & 0xffffu));
}

cAtHit& cDoubleAttackProp::Volume(int i) const
{
    return *static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
}

int cDoubleAttackProp::Init()
{
    const cRow& row = Row();
    if (objId != row.id || LoadPairedPack(row.id, row.id, row.expression, true) == 0)
        return 0;
    InitCommon();
    SetAction(0, 0, 0, 0);
    flags.fetch_or(PairedProp::kObjFlagPaired);
    flatAttack = 0;
    ClearOwnWords();
    speedFactor = 1.0f;
    OnMoveObjList::Add(this, 1, 1);
    if (row.soundBone >= 0)
        soundPart = row.soundBone;
    SetMeshFlag8(0);
    return 1;
}

void cDoubleAttackProp::Update()
{
    ReadTimeScale();
    motion.SetSpeed(timeScale * speedFactor);
    speedFactor = 1.0f;
    Dispatch();
}

void cDoubleAttackProp::Dispatch()
{
    using Table = ObjActionTable<cDoubleAttackProp, 1>;
    static constexpr Table::Handler kTable[1] = {&cDoubleAttackProp::UpdateActionZero};
    RunPairedAction<cDoubleAttackProp, 1>(*this, kTable);
}

void cDoubleAttackProp::UpdateActionZero()
{
    if (step < 2 && StateWordHas(PairedProp::kDrivenEndBits))
        step = 2;
    if (Row().drift)
        UpdateDrift();
    else
        UpdateApproach();
}

EspHandle* cDoubleAttackProp::HandleOf(int n)
{
    switch (n) {
    case 1: return &motionEffects.effectA;
    case 3: return &motionEffects.effectC;
    default: return nullptr;
    }
}

void cDoubleAttackProp::PlayActionZero()
{
    char pack[8];
    PackName(pack, sizeof pack);
    const cRow& row = Row();
    PlayNamedMotion(pack, row.motionId, row.id, row.motion, Hard() ? 1 : 0);
}

void cDoubleAttackProp::StartActionEffect()
{
    const cRow& row = Row();
    StartEffect(HandleOf(row.handle), Hard() ? row.hardEffect : row.effect);
}

void cDoubleAttackProp::TurnToward(const D3DXVECTOR4& point)
{
    SetTargetAngleToPos(point);
    TurnToTargetAngle(dr::kTurnRate, dr::kTurnStep);
}

// Steps 0-1 run the motion (turning toward the player for 70 frames), 2
// ends handle 1's effects, 3 hides it.
void cDoubleAttackProp::UpdateApproach()
{
    switch (step) {
    case 0:
        PlayActionZero();
        StartActionEffect();
        countdown = dr::kApproachFrames;
        if (gPlayer != nullptr)
            CopyGround(gPlayer);
        step = 1;
        [[fallthrough]];
    case 1: {
        CameraValuePair::Submit(kCameraA, kCameraB, serial);
        const int end = motion.Update();
        MotionUpdated(end);
        if (end != 0) {
            step = 2;
        } else if (countdown > 0.0f) {
            countdown -= timeScale;
            if (gPlayer != nullptr)
                TurnToward(gPlayer->Position());
        }
        if (Row().rootMotion)
            motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    }
    case 2:
        countdown = PairedProp::kFadeFrames;
        motionEffects.effectA.KillAll(0);
        step = 3;
        break;
    default: Deactivate(); break;
    }
}

// As the approach without the turn; while sequence flag 3 is on the prop
// moves a tenth of the way to the player's centre a frame, turning only
// when the player is more than 4 units away.
void cDoubleAttackProp::UpdateDrift()
{
    switch (step) {
    case 0:
        PlayActionZero();
        StartActionEffect();
        if (gPlayer != nullptr)
            CopyGround(gPlayer);
        step = 1;
        [[fallthrough]];
    case 1:
        CameraValuePair::Submit(kCameraA, kCameraB, serial);
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        countdown = PairedProp::kFadeFrames;
        motionEffects.effectA.KillAll(0);
        step = 3;
        break;
    default: Deactivate(); break;
    }
    if (motion.seq.TestFlagA(dr::kFollowFlag) != 0 && gPlayer != nullptr) {
        const D3DXVECTOR4 to = gPlayer->centre - Position();
        D3DXVECTOR4 d;
        D3DXVec4Transform(&d, &to, &InverseRotationMatrix());
        if (d.x * d.x + d.z * d.z > et007d::kTurnBeyond)
            TurnToward(gPlayer->centre);
        const float k = timeScale * et007d::kDriftRate;
        const D3DXVECTOR4 local(d.x * k, 0.0f, d.z * k, 0.0f);
        D3DXVECTOR4 move;
        D3DXVec4Transform(&move, &local, &RotationMatrix());
        Position().x += move.x;
        Position().y += move.y;
        Position().z += move.z;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void cDoubleAttackProp::BuildAttackVolumes()
{
    const cSeqAttackFrame frame{0, flatAttack != 0 ? dr::kFlatAngle : dr::kAngle, -1, false, false};
    BuildSeqAttackVolumes(*this, windows_, Row().volumes, AttackTypeTable(dr::kTypes382), frame,
                          [this](int i) -> cAtHit& { return Volume(i); });
}

void cDoubleAttackProp::PostUpdate()
{
    if (IsActive() == 0) {
        for (int i = 0; i < Row().volumes; ++i)
            Volume(i).Reset();
        return;
    }
    UpdateMatrices();
    expression.Update();
    UpdateBoneFade(Row().fade, Row().fadeCount);
    BuildAttackVolumes();
}

void cDoubleAttackProp::UpdateFade()
{
    if (StateWordHas(dr::kEventBits))
        cModel::SetFadeAlpha(1.0f);
    else
        UpdateOcclusionFadeAnyMesh();
}

void cDoubleAttackProp::Release()
{
    cGameObj::Release();
    ReleasePairedBank();
}

// ---- et0078

const cDoubleAttackProp::cRow& et0078::Row() const
{
    return dr::k78;
}

void et0078::ClearOwnWords()
{
    motionFinished = strikeDone = actionOneRunning = 0;
    target.Clear();
}

int et0078::Init()
{
    if (cDoubleAttackProp::Init() == 0)
        return 0;
    if (variant == 1) {
        SetAction(0, kHomingAction, 0, 0);
        flatAttack = 1;
    }
    if (cModelMesh* mesh = GetMesh(1); mesh != nullptr && mesh->DrawState() != nullptr)
        mesh->DrawState()->flags |= 4u;
    return 1;
}

void et0078::Start(cGameObj* source, cGameObj* aim)
{
    PlayActionZero();
    StartActionEffect();
    fadeValue = 0.0f;
    Activate();
    target.Set(aim);
    motionFinished = 0;
    if (source != nullptr)
        CopyGround(source);
    HwDebugPrint("[et0078] start\n");
}

void et0078::Dispatch()
{
    actionOneRunning = 0;
    using Table = ObjActionTable<et0078, 2>;
    static constexpr Table::Handler kTable[2] = {&et0078::UpdateActionZero, &et0078::UpdateHoming};
    RunPairedAction<et0078, 2>(*this, kTable);
}

// Action 1: the rise, then a wait of up to 300 frames that ends early when
// the player will be within 8 units 40 frames on, the strike (strike-done
// at its end), and 60 frames later the prop retires.
void et0078::UpdateHoming()
{
    actionOneRunning = 1;
    constexpr char kPack[] = "et0078";
    switch (step) {
    case 0:
        PlayNamedMotion(kPack, dr::kEt0060, kId, dr::kHomingStart, 0);
        StartEffect(&motionEffects.effectC, dr::kHomingStartEffect);
        if (gPlayer != nullptr)
            CopyGround(gPlayer);
        step = 1;
        [[fallthrough]];
    case 1:
        motionFinished = motion.Update();
        if (motionFinished != 0)
            step = 2;
        break;
    case 2:
        PlayNamedMotion(kPack, dr::kEt0060, kId, dr::kHomingWait, 0, 20.0f, 0x40);
        countdown = kStrikeWait;
        step = 3;
        [[fallthrough]];
    case 3:
        motion.Update();
        if (RunCountdown()) {
            step = 4;
        } else if (gPlayer != nullptr) {
            const D3DXVECTOR4 p = gPlayer->Position();
            const D3DXVECTOR4 ahead = p + (p - gPlayer->previousPosition) * kLookAhead;
            const D3DXVECTOR4 d = ahead - Position();
            if (d.x * d.x + d.y * d.y + d.z * d.z < kStrikeReach * kStrikeReach)
                step = 4;
        }
        break;
    case 4:
        PlayNamedMotion(kPack, dr::kEt0060, kId, dr::kHomingStrike, 0, 10.0f);
        StartEffect(&motionEffects.effectA, dr::kHomingStrikeEffect);
        step = 5;
        [[fallthrough]];
    case 5:
        if (motion.Update() != 0) {
            step = 6;
            strikeDone = 1;
            HwDebugPrint("[et0078] strike done\n");
        }
        break;
    case 6:
        countdown = PairedProp::kFadeFrames;
        step = 7;
        break;
    case 7:
        if (RunCountdown()) {
            step = 8;
            Retire();
        }
        break;
    default: break;
    }
    if (motion.seq.TestFlagA(dr::kFollowFlag) != 0 && gPlayer != nullptr)
        TurnToward(gPlayer->Position());
}

et0078* AsEt0078(cObj* object)
{
    if (object == nullptr || object->objId != et0078::kId)
        return nullptr;
    return dynamic_cast<et0078*>(object);
}

// ---- et0079, et007d, et007e, et007f

const cDoubleAttackProp::cRow& et0079::Row() const
{
    return dr::k79;
}

const cDoubleAttackProp::cRow& et007d::Row() const
{
    return dr::k7d;
}

const cDoubleAttackProp::cRow& et007e::Row() const
{
    return dr::k7e;
}

const cDoubleAttackProp::cRow& et007f::Row() const
{
    return dr::k7f;
}

// ---- et007c

cAtHit& et007c::Volume(int i) const
{
    return *static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
}

int et007c::Init()
{
    if (objId != kId || LoadPackModel(kId) == 0)
        return 0;
    UpdateMatrices();
    PlayNamedMotion("et007c", dr::kEt0064, kId, dr::kKinds7c[0].motion, -1);
    motion.Update();
    SetAllBoneFlags(1);
    SetDrawLayer(8);
    SetSortKey(8);
    timeScale = timeScaleHandle.SetChannel(1);
    Deactivate();
    fadeValue = 0.0f;
    hitCoolDown = 0.0f;
    Scale() = D3DXVECTOR4(5.0f, 5.0f, 5.0f, 1.0f);
    OnMoveObjList::Add(this, 1, 1);
    SetMeshFlag8(0);
    SetMeshFlag10(1);
    kind = motionFinished = ended = 0;
    return 1;
}

void et007c::Start(cGameObj* source, int startKind)
{
    const dr::cKindRow& row = dr::kKinds7c[startKind == 1 ? 1 : 0];
    PlayNamedMotion("et007c", dr::kEt0064, kId, row.motion, 0);
    StartOwnerEffect(&motionEffects.effectA, kEm1000Bank, row.effect);
    fadeValue = 0.0f;
    Activate();
    kind = startKind;
    motionFinished = 0;
    if (source != nullptr)
        CopyGround(source);
    HwDebugPrint("[et007c] start kind %d\n", startKind);
}

// Step 0 waits for the end (the camera's close pair meanwhile); a script's
// control or an event ends it at once; step 1 ends handle 1's effects.
void et007c::Update()
{
    ReadTimeScale();
    if (step <= 0 && StateWordHas(PairedProp::kDrivenEndBits))
        step = 1;
    switch (step) {
    case 0:
        if (ended != 0)
            step = 1;
        else
            CameraValuePair::Submit(kCameraA, kCameraB, serial);
        break;
    case 1:
        motionEffects.effectA.KillAll(0);
        step = 2;
        Deactivate();
        break;
    default: Deactivate(); break;
    }
}

void et007c::BuildAttackVolumes()
{
    const cSeqAttackFrame frame{0, dr::kAngle, -1, false, hitCoolDown > 0.0f};
    BuildSeqAttackVolumes(*this, windows_, kVolumes, AttackTypeTable(dr::kTypes383), frame,
                          [this](int i) -> cAtHit& { return Volume(i); });
}

void et007c::PostUpdate()
{
    if (PlayerSidePaused())
        return;
    const auto reset = [this] {
        for (int i = 0; i < kVolumes; ++i)
            Volume(i).Reset();
    };
    StepPooledStrike(
        motionFinished, hitCoolDown, kHitCoolDown,
        [this] { return Volume(0).hit.load() != 0 || Volume(1).hit.load() != 0; }, [] {},
        [this] {
            if (IsActive() == 0)
                ended = 1;
            BuildAttackVolumes();
        },
        reset);
}

void et007c::Release()
{
    ObjKillEffectsByKey(PairedProp::kPropKey, this, 0);
    cGameObj::Release();
}

et007c* AsEt007c(cObj* object)
{
    if (object == nullptr || object->objId != et007c::kId)
        return nullptr;
    return dynamic_cast<et007c*>(object);
}

void InstallDoubleAttackPropMakes()
{
    ObjClassSetMake(ObjClasses::et0078, ObjClassMakeAs<et0078>);
    ObjClassSetMake(ObjClasses::et0079, ObjClassMakeAs<et0079>);
    ObjClassSetMake(ObjClasses::et007c, ObjClassMakeAs<et007c>);
    ObjClassSetMake(ObjClasses::et007d, ObjClassMakeAs<et007d>);
    ObjClassSetMake(ObjClasses::et007e, ObjClassMakeAs<et007e>);
    ObjClassSetMake(ObjClasses::et007f, ObjClassMakeAs<et007f>);
}
