#include "prop/paired/et007a.h"

#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hw/debug/HwDebug.h"
#include "obj/CameraValuePair.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjEffectPort.h"
#include "obj/OnMoveObjList.h"
#include "obj/PairedPropWords.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"

#include <iterator>

namespace et007a_rows {

constexpr char kStrikePack[] = "em100f";
constexpr char kMovePack[] = "em100e";
constexpr std::uint32_t kEt0062 = 0x60062, kEt0063 = 0x60063;
// The player's effects keyed 32 that a fixed move starts and must end.
constexpr int kPlayerKey = 32;
constexpr float kCameraA = 2.0f, kCameraB = 10.0f;
constexpr float kFlatAngle = 0.0f, kAngle = 90.0f;

// The fixed variants 2-9 of et007a: the motion of "em100e.dat" and the
// effect.
struct cFixedRow {
    int motion;
    int effect;
};
constexpr cFixedRow kFixed[] = {{0x011, 11}, {0x012, 12}, {0x013, 13}, {0x018, 18},
                                {0x019, 19}, {0x01a, 20}, {0x015, 15}, {0x017, 14}};
constexpr int kFirstFixed = 2;
static_assert(std::size(kFixed) == 8);

// The meshes faded by their control bones.
constexpr FigureOps::BoneDrivenMesh kControlsA[] = {{0, 48}, {1, 49}, {2, 50}, {3, 106}, {4, 107}, {5, 108}};
constexpr FigureOps::BoneDrivenMesh kControlsB[] = {{0, 9}, {1, 10}, {2, 11}};
constexpr int kHalfMeshes = 3;

constexpr AttackKindRow kKindsA[] = {{et007a::kTypeOther, false}, {et007a::kTypeKind1, false}};
constexpr AttackKindRow kKindsB[] = {{et007b::kTypeOther, false}, {et007b::kTypeKind1, false}};

} // namespace et007a_rows

namespace rw = et007a_rows;

// ---- what both copies share

void cDoubleCopy::StartCopy(cGameObj* source, int startKind, std::uint32_t modelId, int number, int effect)
{
    PlayNamedMotion(rw::kStrikePack, modelId, firstGroupId, number, 0);
    StartEffect(&motionEffects.effectA, effect);
    fadeValue = 0.0f;
    Activate();
    kind = startKind;
    motionEnded = 0;
    CopyGround(source);
    HwDebugPrint("[et%04x] start kind %d\n", static_cast<unsigned>(objId & 0xffffu), startKind);
}

bool cDoubleCopy::BeginFrame()
{
    if (PlayerSidePaused())
        return false;
    running = 0;
    ReadTimeScale();
    return true;
}

void cDoubleCopy::StepCopyFade()
{
    StepUndrivenFade(motionEnded);
    if (IsActive() == 0)
        ended = 1;
}

// ---- et007a

cAtHit& et007a::Volume(int i) const
{
    return *static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
}

cColck* et007a::Query() const
{
    return static_cast<cColck*>(Member(ObjMem::Colck, 0));
}

int et007a::Init()
{
    if (objId != kId && objId != kOwnId)
        return 0;
    if (LoadPairedPack(kId, objId, true, true) == 0)
        return 0;
    UpdateMatrices();
    kind = 0;
    InitCommon();
    if (cColck* q = Query())
        q->BeginOwnerQuery(&colOwner, 0, 0);
    Deactivate();
    fadeValue = 0.0f;
    OnMoveObjList::Add(this, 1, 1);
    EnableCollision();
    ended = motionEnded = 0;
    groupA = 1;
    groupB = 0;
    follow.Clear();
    flatAttack = 0;
    SetMeshFlag8(0);
    scaleMotion = nullptr;
    keyedEffect = 0;
    return 1;
}

void et007a::Start(cGameObj* source, int startKind)
{
    int number = 0x001, effect = 0;
    if (startKind == 1) {
        number = 0x002;
        effect = 1;
    } else if (startKind == kFollowKind) {
        number = 0x010;
        effect = 10;
        groupA = groupB = 1;
        follow.Set(source);
    }
    StartCopy(source, startKind, rw::kEt0062, number, effect);
    scaleMotion = motion.GetMotion().Data();
}

void et007a::Update()
{
    if (!BeginFrame())
        return;
    const auto v = static_cast<std::uint32_t>(variant);
    if (v == 1 || v == 10)
        UpdateStrike();
    else if (v >= rw::kFirstFixed && v < rw::kFirstFixed + std::size(rw::kFixed))
        UpdateFixed();
    else
        UpdateDriven();
    if (running != 0)
        ObjFireSeqEvents(*this);
}

// Between uses: the camera's close pair while it runs; the player's stop or
// its end hide it.
void et007a::UpdateDriven()
{
    RunDriven([this] {
        if (const cPairedPropWords* w = PairedPropWords(); w != nullptr && w->DoubleStopWord != 0) {
            Deactivate();
            step = 1;
        } else if (ended != 0) {
            step = 1;
        } else {
            CameraValuePair::Submit(rw::kCameraA, rw::kCameraB, serial);
        }
    });
}

// Variants 1 and 10: the flat strike of "em100f.dat", its sequence _0 or
// _1, then 60 frames out and ended.
void et007a::UpdateStrike()
{
    running = 1;
    flatAttack = 1;
    RunFixedStrike(running, ended, [this] {
        if (gPlayer != nullptr)
            CopyGround(gPlayer);
        PlayNamedMotion(rw::kStrikePack, rw::kEt0062, kId, 0x004, variant == 10 ? 1 : 0);
        scaleMotion = motion.GetMotion().Data();
        StartEffect(&motionEffects.effectA, 1);
    });
}

// Variants 2-9: one motion of "em100e.dat" with both halves shown; 60 frames
// after it the player's keyed effect (variants 8 and 9) ends and it stays
// inactive.
void et007a::UpdateFixed()
{
    running = 1;
    groupA = groupB = 1;
    const rw::cFixedRow& row = rw::kFixed[static_cast<std::size_t>(variant - rw::kFirstFixed)];
    switch (step) {
    case 0:
        if (gPlayer != nullptr)
            CopyGround(gPlayer);
        PlayNamedMotion(rw::kMovePack, rw::kEt0062, kId, row.motion, -1);
        if (variant == 2)
            ObjCallEffect(&motionEffects.effectA, EffectOwner(), row.effect, &timeScaleHandle, this, nullptr, nullptr,
                          rw::kPlayerKey, gPlayer, 0);
        else
            StartEffect(&motionEffects.effectA, row.effect);
        if (variant == 8 || variant == 9)
            keyedEffect = 1;
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        countdown = PairedProp::kFadeFrames;
        KillPlayerKeyedEffect();
        step = 3;
        break;
    default:
        running = 0;
        Deactivate();
        break;
    }
}

void et007a::KillPlayerKeyedEffect()
{
    if (keyedEffect == 0)
        return;
    keyedEffect = 0;
    ObjKillEffectsByKey(rw::kPlayerKey, gPlayer, 0);
}

void et007a::PoseUpdate()
{
    if (const MotFile& m = motion.GetMotion(); m.IsValid() && m.Data() == scaleMotion)
        CompensateBoneScale(m, true);
    UpdateAttach();
    UpdateMatrices();
    expression.Update();
}

void et007a::BuildAttackVolumes()
{
    const cSeqAttackFrame frame{0, flatAttack != 0 ? rw::kFlatAngle : rw::kAngle, -1, false, false};
    BuildSeqAttackVolumes(*this, windows_, kVolumes, AttackTypeTable(rw::kKindsA), frame,
                          [this](int i) -> cAtHit& { return Volume(i); });
}

void et007a::PostUpdate()
{
    if (PlayerSidePaused())
        return;
    if (running != 0) {
        Activate();
        SetModelAlpha(1.0f);
        PoseUpdate();
        BuildAttackVolumes();
        return;
    }
    if (IsActive() == 0) {
        for (int i = 0; i < kVolumes; ++i)
            Volume(i).Reset();
        return;
    }
    if (motionEnded != 0)
        follow.Clear();
    StepCopyFade();
    if (cObj* o = follow.Get(); o != nullptr && (o->flags.load() & cObj::kFlagGameObj) != 0) {
        auto* source = static_cast<cGameObj*>(o);
        Position() = source->Position();
        Angles() = source->Angles();
        SetRotationMatrix(source->RotationMatrix());
        RebuildInverseRotation();
    }
    SetModelAlpha(fadeValue);
    PoseUpdate();
    BuildAttackVolumes();
    SparkOnContact();
}

void et007a::UpdateFade()
{
    UpdateBoneFade(rw::kControlsA, static_cast<int>(std::size(rw::kControlsA)), 1.0f, 1.0f, 1.0f, modelAlpha);
    for (int m = 0; m < rw::kHalfMeshes; ++m) {
        if (groupA == 0)
            HideMesh(m);
        if (groupB == 0)
            HideMesh(m + rw::kHalfMeshes);
    }
}

void et007a::Release()
{
    KillPlayerKeyedEffect();
    ObjKillEffectsByKey(PairedProp::kPropKey, this, 0);
    cGameObj::Release();
    ReleasePairedBank();
}

et007a* AsEt007a(cObj* object)
{
    if (object == nullptr || (object->objId != et007a::kId && object->objId != et007a::kOwnId))
        return nullptr;
    return dynamic_cast<et007a*>(object);
}

// ---- et007b

cAtHit& et007b::Volume() const
{
    return *static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
}

int et007b::Init()
{
    if (objId != kId && objId != kOwnId)
        return 0;
    if (LoadPairedPack(kId, objId, false, true) == 0)
        return 0;
    PlayNamedMotion(rw::kStrikePack, rw::kEt0063, kId, 0x001, -1);
    motion.Update();
    kind = 0;
    InitCommon();
    Deactivate();
    fadeValue = 0.0f;
    weight = 1.0f;
    OnMoveObjList::Add(this, 1, 1);
    ended = motionEnded = flatAttack = 0;
    SetMeshFlag8(0);
    return 1;
}

void et007b::Start(cGameObj* source, int startKind)
{
    const bool one = startKind == 1;
    StartCopy(source, startKind, rw::kEt0063, one ? 0x002 : 0x001, one ? 1 : 0);
}

void et007b::Update()
{
    if (!BeginFrame())
        return;
    if (variant == 1)
        UpdateFixed();
    else
        UpdateDriven();
    if (running != 0)
        ObjFireSeqEvents(*this);
}

void et007b::UpdateDriven()
{
    RunDriven([this] {
        if (ended != 0)
            step = 1;
        CameraValuePair::Submit(rw::kCameraA, rw::kCameraB, serial);
    });
}

// Variant 1: "em100f.dat\et0063_001.mot" with its sequence, 60 frames out,
// ended; on the player's ground all along.
void et007b::UpdateFixed()
{
    running = 1;
    flatAttack = 1;
    RunFixedStrike(running, ended, [this] {
        PlayNamedMotion(rw::kStrikePack, rw::kEt0063, kId, 0x001, 0);
        StartEffect(&motionEffects.effectA, 0);
    });
    if (gPlayer != nullptr)
        CopyGround(gPlayer);
}

// A hit of the last frame goes to the player (through its queue) before the
// volume is rebuilt.
void et007b::BuildAttackVolume()
{
    if (Volume().hit.load() != 0 && gPlayer != nullptr)
        ObjCommandQueue::Push(gPlayer, kPlayerDoublePropHit, 1);
    const cSeqAttackFrame frame{0, flatAttack != 0 ? rw::kFlatAngle : rw::kAngle, -1, false, false};
    BuildSeqAttackVolumes(*this, window_, 1, AttackTypeTable(rw::kKindsB), frame,
                          [this](int) -> cAtHit& { return Volume(); });
}

void et007b::PostUpdate()
{
    if (PlayerSidePaused())
        return;
    if (running != 0) {
        Activate();
        SetModelAlpha(1.0f);
        UpdateAttach();
        UpdateMatrices();
        expression.Update();
        BuildAttackVolume();
        return;
    }
    if (IsActive() == 0) {
        Volume().Reset();
        return;
    }
    StepCopyFade();
    SetModelAlpha(fadeValue);
    UpdateMatrices();
    BuildAttackVolume();
}

void et007b::UpdateFade()
{
    UpdateBoneFade(rw::kControlsB, static_cast<int>(std::size(rw::kControlsB)), 1.0f, 1.0f, 1.0f, modelAlpha);
}

void et007b::Release()
{
    ObjKillEffectsByKey(PairedProp::kPropKey, this, 0);
    cGameObj::Release();
    ReleasePairedBank();
}

et007b* AsEt007b(cObj* object)
{
    if (object == nullptr || (object->objId != et007b::kId && object->objId != et007b::kOwnId))
        return nullptr;
    return dynamic_cast<et007b*>(object);
}
