// The em0080's costume (six mesh controllers broken by hit-point share),
// the halves of a cut body, the children's disable, the four limb aims and
// their shots, the attack volumes (burst and sequence windows), the ground
// waves, the copies and the cut.

#include "enemy/em0080.h"
#include "enemy/em0080/em0080Shared.h"

#include "effectobj/et0002.h"
#include "effectobj/et000f.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hw/math/cRandom.h"
#include "model/PoseCopy.h"
#include "model/cMeshCtrl.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/TargetManager.h"
#include "obj/cLookAtCtrl.h"
#include "scene/BattleControl.h"
#include "state/TimeScale.h"
#include "weapon/cPlayerWeapon.h"

#include <algorithm>
#include <initializer_list>

namespace em0080Costume {

// Window kinds 1 and 6 strike with 335, 2 with 336, 3 with 337, others 334.
constexpr AttackKindRow kKindRows[] = {{334, false}, {335, false}, {336, false}, {337, false},
                                       {334, false}, {334, false}, {335, false}};
constexpr AttackTypeTable kKinds{kKindRows};
constexpr int kFilter = 1;
constexpr float kExtra = 120.0f;
constexpr std::uint32_t kEt0002 = 0x60002;
constexpr int kShotType = 11;
constexpr int kShotSound = 10;

// A costume bit, its share of the hit points and its effects (-1: none).
struct cPiece {
    std::uint32_t bit;
    float share;
    int effectA, effectB;
};

// The line waves' tables: six lines each, both ends in the wave's frame.
using cWaveLines = D3DXVECTOR4[et000f::kSegments][2];

constexpr cWaveLines kLevelLines = {
    {{-10, -1, 0, 1}, {10, -1, 0, 1}},   {{-10, 0, 0, 1}, {10, 0, 0, 1}},   {{-10, 1, 0, 1}, {10, 1, 0, 1}},
    {{-10, -1, -2, 1}, {10, -1, -2, 1}}, {{-10, 0, -2, 1}, {10, 0, -2, 1}}, {{-10, 1, -2, 1}, {10, 1, -2, 1}},
};
constexpr cWaveLines kUprightLines = {
    {{-1, -10, 0, 1}, {-1, 10, 0, 1}},   {{0, -10, 0, 1}, {0, 10, 0, 1}},   {{1, -10, 0, 1}, {1, 10, 0, 1}},
    {{-1, -10, -2, 1}, {-1, 10, -2, 1}}, {{0, -10, -2, 1}, {0, 10, -2, 1}}, {{1, -10, -2, 1}, {1, 10, -2, 1}},
};
constexpr cWaveLines kCrossedLines = {
    {{-10, 1, 0, 1}, {10, -1, 0, 1}}, {{-10, 3, 0, 1}, {10, -3, 0, 1}}, {{-10, 5, 0, 1}, {10, -5, 0, 1}},
    {{-10, -1, 0, 1}, {10, 1, 0, 1}}, {{-10, -3, 0, 1}, {10, 3, 0, 1}}, {{-10, -5, 0, 1}, {10, 5, 0, 1}},
};

// A wave's start (x, y of its maker's frame, 1 ahead) and lines, by type.
struct cWaveShape {
    float x, y;
    const cWaveLines* lines;
};

cWaveShape WaveShape(int type)
{
    switch (type) {
    case 1: return {0.0f, 2.0f, &kUprightLines};
    case 2: return {2.0f, 2.0f, &kUprightLines};
    case 3: return {-2.0f, 2.0f, &kUprightLines};
    case 4: return {0.0f, 1.5f, &kCrossedLines};
    default: return {0.0f, 1.0f, &kLevelLines};
    }
}

constexpr float kWaveSpin = 0.034906585f;
constexpr float kWaveSpeed = 0.2f, kFastWaveSpeed = 0.4f;

} // namespace em0080Costume

namespace co = em0080Costume;
namespace sh = em0080Shared;

void em0080::SetupCostumeMeshes()
{
    struct cGroup {
        int controller, group;
        std::initializer_list<int> meshes;
    };
    const cGroup groups[] = {
        {0, 0, {0, 19}}, {0, 1, {14}}, {0, 2, {17}}, {0, 3, {18}}, {0, 4, {15}}, {0, 5, {16}},
        {1, 0, {1, 6}},  {1, 1, {8, 9}}, {2, 0, {2}}, {2, 1, {10}}, {3, 0, {3}}, {3, 1, {11}},
        {4, 0, {4}},     {4, 1, {12}}, {5, 0, {5}}, {5, 1, {13}},
    };
    for (const cGroup& g : groups)
        for (int mesh : g.meshes)
            if (mesh < GetMeshCount())
                costumeMeshes(g.controller).Add(*this, g.group, mesh);
    for (int i = 0; i < kCostumePieces; ++i) {
        costumeMeshes(i).Select(0);
        costumeMeshes(i).Apply();
    }
}

// em0080::TestCostumeDamage. In: hit points over the maximum (0 for a
// maximum of 0). Out: every piece whose share was reached breaks, with
// its effects, in the order 29, 28, 27, 26 (shares by costumeOrder), 30, 31.
void em0080::TestCostumeDamage(int ignored)
{
    static_cast<void>(ignored);
    const float r = maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.0f;
    struct cShares {
        float b29, b28, b27, b26;
    };
    constexpr cShares kOrders[5] = {
        {0.9f, 0.8f, 0.6f, 0.5f}, {0.8f, 0.9f, 0.5f, 0.6f}, {0.9f, 0.6f, 0.8f, 0.5f},
        {0.5f, 0.9f, 0.6f, 0.8f}, {0.9f, 0.8f, 0.6f, 0.5f},
    };
    const cShares& s = kOrders[costumeOrder >= 0 && costumeOrder < 5 ? costumeOrder : 0];
    const co::cPiece pieces[] = {
        {1u << 29, s.b29, 34, -1}, {1u << 28, s.b28, 36, -1}, {1u << 27, s.b27, 35, -1},
        {1u << 26, s.b26, 36, -1}, {1u << 30, 0.7f, 39, 41},  {1u << 31, 0.3f, 39, -1},
    };
    for (const co::cPiece& p : pieces) {
        if ((costumeDamage & p.bit) != 0 || r > p.share)
            continue;
        costumeDamage |= p.bit;
        for (int effect : {p.effectA, p.effectB})
            if (effect >= 0)
                EspManager::CallEffect(nullptr, kOwner, effect, &GlobalTimeScaleHandles[2], this, nullptr, nullptr, 0,
                                       this, 0);
    }
}

// em0080::ApplyCostume: each controller's broken or whole group, a half
// body's group (its other controllers hidden, its weapons gone), applied.
void em0080::ApplyCostume()
{
    constexpr int kOrder[kCostumePieces] = {1, 2, 3, 4, 5, 0};
    for (int c : kOrder) {
        const std::uint32_t bit = c == 0 ? 0x80000000u : 1u << (31 - c);
        costumeMeshes(c).Select((costumeDamage & bit) != 0 ? 1 : 0);
    }
    struct cHalf {
        int bodyGroup;
        int hidden[3];
        std::initializer_list<cObjRef*> weapons;
    };
    const cHalf halves[4] = {
        {2, {1, 4, 5}, {&pieces[2], &pieces[3]}},
        {3, {1, 2, 3}, {&pieces[0], &pieces[1], &wp0180Obj, &wp0182Obj, &wp0202Obj}},
        {4, {1, 3, 5}, {&pieces[1], &pieces[3], &wp0202Obj}},
        {5, {1, 2, 4}, {&pieces[0], &pieces[2], &wp0180Obj, &wp0182Obj, &wp0202Obj}},
    };
    for (int i = 0; i < 4; ++i) {
        if ((this->*sh::startDamage & kHalfBits[i]) == 0)
            continue;
        const cHalf& h = halves[i];
        costumeMeshes(0).Select(h.bodyGroup);
        for (int c : h.hidden)
            costumeMeshes(c).Select(cMeshCtrl::kNoGroup);
        for (cObjRef* w : h.weapons)
            cPlayerWeapon::DropChild(*w);
    }
    for (int i = 0; i < kCostumePieces; ++i)
        costumeMeshes(i).Apply();
}

void em0080::PassDisable(int flag)
{
    FanOut(pieces[0], pieces[1], pieces[2], pieces[3], wp0180Obj, wp0182Obj, wp0202Obj, fxChild, stunFx, marker)
        .SetDisabled(*this, flag);
}

// ---- the limb aims

void em0080::ResetLimbAim(int n)
{
    struct cLimb {
        int startBone, endBone;
        int chain[3];
        float mx, my, mz;
    };
    constexpr cLimb kLimbRows[kLimbs] = {
        {8, 12, {9, 10, 11}, -0.31f, -0.02f, 0.07f},
        {14, 18, {15, 16, 17}, 0.31f, -0.02f, 0.07f},
        {20, 22, {20, 21, 22}, 0.0f, -0.15f, -0.06f},
        {24, 26, {24, 25, 26}, 0.0f, -0.15f, -0.06f},
    };
    if (n < 0 || n >= kLimbs)
        return;
    const cLimb& l = kLimbRows[n];
    cLimbAim& a = limbAim[n];
    a.enabled = 1;
    a.lookOffset = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    a.targetObj.Clear();
    a.fireTime = 0.0f;
    a.fireInterval = 6.0f;
    a.holdTime = 0.0f;
    a.fired = 0;
    a.firedTime = 0.0f;
    a.startBone = l.startBone;
    a.endBone = l.endBone;
    for (int i = 0; i < 3; ++i)
        a.chainBones[i] = l.chain[i];
    a.muzzleOffset = D3DXVECTOR4(l.mx, l.my, l.mz, 1.0f);
}

void em0080::StartLimbAim(int n, float fireTime, float y, float x, float limitA, float limitB)
{
    if (n < 0 || n >= kLimbs)
        return;
    cLimbAim& a = limbAim[n];
    a.fireTime = fireTime;
    a.lookOffset = D3DXVECTOR4(x, y, 0.0f, 1.0f);
    a.aiming = 1;
    a.targetObj.Clear();
    a.clearTarget = 0;
    cLookAtCtrl& look = limbLook(n);
    look.Set(this, a.startBone, -1);
    look.SetOffset(a.lookOffset, limitA, limitB);
    look.speed = 0.5f;
}

void em0080::SetLimbTargetObj(int n, cGameObj* object)
{
    if (n < 0 || n >= kLimbs)
        return;
    cLimbAim& a = limbAim[n];
    a.targetObj.Set(object);
    if (object != nullptr) {
        a.hasTargetPoint = 1;
        object->GetTargetPos(&a.targetPoint);
    }
}

void em0080::SetLimbTargetPos(int n, const D3DXVECTOR4& point)
{
    if (n < 0 || n >= kLimbs)
        return;
    cLimbAim& a = limbAim[n];
    a.targetObj.Clear();
    a.hasTargetPoint = 1;
    a.targetPoint = point;
}

void em0080::StopLimbAims()
{
    for (cLimbAim& a : limbAim) {
        a.aiming = 0;
        a.holdTime = 0.0f;
        a.hasTargetPoint = 0;
    }
}

// em0080::UpdateLimbAims. In: mode (1 and 3: only the limb `only` fires;
// 3: no target), the rate of the countdowns. Out: each aiming limb turned
// and its countdown stepped; 1 when a limb fired.
int em0080::UpdateLimbAims(int mode, int only, float rate)
{
    int any = 0;
    for (int i = 0; i < kLimbs; ++i) {
        cLimbAim& a = limbAim[i];
        if (a.enabled == 0 || a.aiming == 0)
            continue;
        a.holdTime = std::max(0.0f, a.holdTime - timeScale * rate);
        if (a.clearTarget != 0) {
            a.targetObj.Clear();
            a.hasTargetPoint = 0;
        }
        cLookAtCtrl& look = limbLook(i);
        if (a.hasTargetPoint != 0 && mode != 3)
            look.Update(a.targetPoint, true);
        else
            look.Update(Position(), false);
        a.fireTime -= timeScale * rate;
        if (a.fireTime > 0.0f)
            continue;
        a.fireTime = a.fireInterval;
        if ((mode == 1 || mode == 3) && i != only)
            continue;
        FireLimbShotJitter(i, look.aim);
        a.firedTime = 60.0f;
        a.fired = 1;
        any = 1;
    }
    return any;
}

void em0080::FireLimbShotJitter(int n, const D3DXMATRIX& matrix)
{
    const float jx = gRandom.RangeFloat(-1.0f, 1.0f), jy = gRandom.RangeFloat(-1.0f, 1.0f);
    const D3DXVECTOR4 v(0.02f * jx, 0.02f * jy, 2.0f, 0.0f);
    FireLimbShot(n, sh::Through(v, matrix));
}

void em0080::FireLimbShot(int n, const D3DXVECTOR4& direction)
{
    if (n < 0 || n >= kLimbs)
        return;
    const cLimbAim& a = limbAim[n];
    D3DXVECTOR4 muzzle(Position().x, Position().y + 1.0f, Position().z, 1.0f);
    if (const cModelNode* bone = GetBone(a.endBone)) {
        const D3DXMATRIX& m = bone->world;
        const D3DXVECTOR4& o = a.muzzleOffset;
        const float jx = gRandom.RangeFloat(-0.2f, 0.2f), jy = gRandom.RangeFloat(-0.2f, 0.2f),
                    jz = gRandom.RangeFloat(-0.2f, 0.2f);
        muzzle = D3DXVECTOR4(o.x * m._11 + o.y * m._21 + o.z * m._31 + m._41 + jx,
                             o.x * m._12 + o.y * m._22 + o.z * m._32 + m._42 + jy,
                             o.x * m._13 + o.y * m._23 + o.z * m._33 + m._43 + jz, 1.0f);
    }
    et0002* shot = AsEt0002(ObjManager::Create(co::kEt0002, nullptr, -1));
    if (shot == nullptr)
        return;
    shot->Start(muzzle, direction, co::kShotType);
    PlaySe(co::kShotSound, static_cast<int>(kOwner), 1, 0);
    if (cObj* gun = LiveObject(pieces[n]))
        EspManager::CallEffectOnObject(kOwner, 6 + n, &timeScaleHandle, gun, 0, this, 0);
}

// ---- the attack volumes

void em0080::SetBurstAttack()
{
    cAtHit& v = burstAttack();
    const cModelNode* bone = GetBone(0);
    const D3DXVECTOR4 centre =
        bone != nullptr ? D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f) : Position();
    v.SetTypePower(266, 400, 0.0f);
    v.SetSphere(co::kFilter, &hitOwner, centre, 2.5f);
}

void em0080::BuildSeqAttacks()
{
    const cSeqAttackFrame frame{co::kFilter, phaseTimer > 0.0f ? 0.0f : co::kExtra, -1, timedStateActive != 0,
                                noSeqAttack != 0};
    BuildSeqAttackVolumes(*this, seqWindows, kSeqVolumes, co::kKinds, frame,
                          [this](int i) -> cAtHit& { return seqAttack(i); });
}

int em0080::AnySeqAttackHit() const
{
    for (int i = 0; i < kSeqVolumes; ++i)
        if (seqAttack(i).hit.load() != 0)
            return 1;
    return 0;
}

// ---- the waves

// em0080::FireGroundWaves. In: the type (1-3: the wave's kind; 3 also no
// deflect for 300 frames). Out: up to twelve wp0183 around it, one a
// direction, each into a free linked slot; none once the slots are full.
int em0080::FireGroundWaves(int type)
{
    if (gPlayer == nullptr)
        return 0;
    const int kind = type >= 1 && type <= 3 ? type : 0;
    if (type == 3)
        noDeflectTime = 300.0f;
    const D3DXVECTOR4 start = sh::RootPoint(*this, 0.0f, 1.5f, 0.0f);
    int made = 0;
    for (int i = 0; i < 12; ++i) {
        ObjSpawnInfo spawn;
        spawn.position = start;
        spawn.angles[1] = Angles().y;
        spawn.rotation = RotationMatrix();
        spawn.variant = i;
        spawn.spawnWordA = static_cast<std::uint32_t>(kind);
        made += Launch(*this, spawn) != nullptr ? 1 : 0;
    }
    return made;
}

// em0080::FireWaveLines. In: the type (the start and the line table), the
// kind (1, 2: slow, 3: fast, else still; 2 and 3 may spin). Out: one line
// wave from its root's frame; nothing without a player.
et000f* em0080::FireWaveLines(int type, int kind)
{
    ++waveLineCalls;
    if (gPlayer == nullptr)
        return nullptr;
    return LaunchLineWave(type, kind, Root().world);
}

et000f* em0080::LaunchLineWave(int type, int kind, const D3DXMATRIX& moveFrame)
{
    const co::cWaveShape shape = co::WaveShape(type);
    D3DXVECTOR4 spin(0.0f, 0.0f, 0.0f, 1.0f);
    if (kind == 2 || kind == 3) {
        const int turn = gRandom.RangeInt(0, 2);
        spin.z = turn == 1 ? co::kWaveSpin : turn == 2 ? -co::kWaveSpin : 0.0f;
    }
    const float speed = kind == 1 || kind == 2 ? co::kWaveSpeed : kind == 3 ? co::kFastWaveSpeed : 0.0f;
    ObjSpawnInfo spawn;
    spawn.position = sh::RootPoint(*this, shape.x, shape.y, 1.0f);
    spawn.angles[1] = Angles().y;
    spawn.rotation = RotationMatrix();
    et000f* wave = AsEt000f(ObjManager::Create(et000f::kId, &spawn, -1));
    if (wave == nullptr)
        return nullptr;
    wave->SetVelocity(sh::Through(D3DXVECTOR4(0.0f, 0.0f, speed, 0.0f), moveFrame));
    wave->SetSpin(spin);
    wave->SetOwner(static_cast<std::int32_t>(kOwner));
    for (const auto& line : *shape.lines)
        wave->AddSegment(line[0], line[1]);
    return wave;
}

// ---- the copies and the cut

// em0080::SpawnClone. In: cloneCount. Out: a copy beside it in opening
// mode 1; both count one clone less and the family hears the new count
// through the command queue (each member applies it at its next Update).
em0080* em0080::SpawnClone()
{
    if (cloneCount <= 0)
        return nullptr;
    ObjSpawnInfo spawn;
    spawn.position = Position();
    spawn.angles[1] = Angles().y;
    spawn.rotation = RotationMatrix();
    spawn.spawnWordA = 1;
    em0080* copy = AsEm0080(ObjManager::Create(kId, &spawn, -1));
    if (copy == nullptr)
        return nullptr;
    --cloneCount;
    copy->cloneCount = cloneCount;
    const std::int32_t family = GetFamilyKey();
    copy->cloneFamily.store(family, std::memory_order_relaxed);
    TargetManager::SetFamilyCloneCount(family, cloneCount);
    EnemySetRegisterObject(copy, this);
    copy->setWords.counted = setWords.counted != 0 ? 1 : 0;
    EspManager::CallEffect(nullptr, kOwner, 2, &GlobalTimeScaleHandles[2], this, nullptr, nullptr, 0, this, 0);
    PlaySe(49, static_cast<int>(kOwner), 1, 0);
    PlaySe(95, static_cast<int>(kOwner), 1, 0);
    return copy;
}

// em0080::SplitBody. In: a (1: the lower cut). Out: the drops, its own
// half's ending and the other half made in the same pose (its Start takes
// the half's action).
em0080* em0080::SplitBody(int a)
{
    DropDefaultCurrency();
    DropItem(0);
    const std::uint32_t own = a == 1 ? kHalfBits[3] : kHalfBits[1];
    std::uint32_t other = a == 1 ? kHalfBits[2] : kHalfBits[0];
    this->*sh::startDamage |= own;
    const int halfIndex = a == 1 ? 3 : 1;
    SetAction(kModeNormal, evadeLock != 0 ? kActHalfDown : kActHalf, 0, halfIndex);
    if (const cModelNode* root = GetBone(0))
        EspManager::CallEffectMatrix(nullptr, 0, a == 1 ? 15 : 14, &GlobalTimeScaleHandles[2], nullptr, &root->world,
                                     nullptr, 0, this, 0);
    if (evadeLock != 0)
        other |= kHalfEndingBit;
    ObjSpawnInfo spawn;
    spawn.position = Position();
    spawn.angles[1] = Angles().y;
    spawn.rotation = RotationMatrix();
    spawn.spawnKey = this->*sh::spawnKind;
    spawn.variant = static_cast<std::int32_t>(this->*sh::spawnKind);
    spawn.spawnFlags = other;
    em0080* half = AsEm0080(ObjManager::Create(kId, &spawn, 6));
    if (half == nullptr)
        return nullptr;
    CopyBonePose(*this, *half);
    return half;
}
