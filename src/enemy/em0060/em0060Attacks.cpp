// The em0060's attack volumes: the five of its motion sequence's windows
// (rebuilt every frame, types 334-336), the body sphere some actions set,
// the head's aim at the player, its four shots (et0002) and the four
// pieces (et0020) it sends out.

#include "enemy/em0060.h"
#include "enemy/em0060/em0060Shared.h"

#include "effectobj/et0002.h"
#include "effectobj/et0020.h"
#include "hit/cAtHit.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"

#include <cmath>

namespace em0060Attacks {

// Window kind 1 strikes with 335, 2 with 336, any other with 334.
constexpr AttackKindRow kKindRows[] = {{334, false}, {335, false}, {336, false}};
constexpr AttackTypeTable kKinds{kKindRows};
// The windows' strikes reach the player's side only; the body sphere of a
// thrown em0060 also reaches the other enemies.
constexpr int kSeqFilter = 0, kFilter = 1;
constexpr float kExtra = 120.0f;
constexpr float kBodyPause = 10.0f;
constexpr int kHoming = 17, kSpread = 18, kStraight = 19, kCarrier = 40;
constexpr int kHomingCue = 48, kStraightCue = 51, kCarrierCue = 4, kSystemCues = 7;
constexpr float kSpreadReach = 1.5f;
constexpr float kConeEdge = 0.5235988f;
constexpr int kShardCommands[3][4] = {{23, 24, 25, 26}, {13, 16, 19, 22}, {7, 8, 9, 10}};

// The root node's rotation (with the model scale).
D3DXMATRIX RootRotation(const D3DXMATRIX& world)
{
    D3DXMATRIX r = world;
    r._41 = r._42 = r._43 = 0.0f;
    return r;
}

D3DXVECTOR3 Xyz(const D3DXVECTOR4& v)
{
    return D3DXVECTOR3(v.x, v.y, v.z);
}

} // namespace em0060Attacks

namespace at = em0060Attacks;

cAtHit& em0060::seqAttacks(int n) const
{
    return *attacks_[n];
}

cAtHit& em0060::attackB() const
{
    return *attacks_[kSeqVolumes];
}

void em0060::BuildSeqAttacks()
{
    const cSeqAttackFrame frame{at::kSeqFilter, launchTimer > 0.0f ? 0.0f : at::kExtra, -1, timedStateActive != 0,
                                false};
    BuildSeqAttackVolumes(*this, seqWindows, kSeqVolumes, at::kKinds, frame,
                          [this](int i) -> cAtHit& { return seqAttacks(i); });
}

int em0060::AnyAttackHit() const
{
    for (int i = 0; i < kSeqVolumes; ++i)
        if (seqAttacks(i).hit.load() != 0)
            return 1;
    return 0;
}

void em0060::SetBodyAttack(float radius, int power, int type)
{
    if (attackBPause > 0.0f)
        return;
    cAtHit& v = attackB();
    if (v.hit.load() != 0) {
        attackBPause = at::kBodyPause;
        v.hit.store(0);
        return;
    }
    const cModelNode* bone = GetBone(0);
    const D3DXVECTOR4 centre =
        bone != nullptr ? D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f) : Position();
    v.SetTypePower(type, power, 0.0f);
    v.SetSphere(at::kFilter, &hitOwner, centre, radius);
}

void em0060::LookAtPlayer()
{
    if (gPlayer == nullptr)
        return;
    if (const cModelNode* head = gPlayer->GetBone(5)) {
        lookAtActive = 1;
        lookAtTarget = D3DXVECTOR4(head->world._41, head->world._42, head->world._43, 1.0f);
    }
}

namespace {

// One shot from bone 0: 0 when there is no player, no bone or no shot.
et0002* Shoot(em0060& e, const D3DXVECTOR4& direction, int type)
{
    const cModelNode* bone = e.GetBone(0);
    if (gPlayer == nullptr || bone == nullptr)
        return nullptr;
    et0002* shot = AsEt0002(ObjManager::Create(et0002::kId, nullptr, -1));
    if (shot == nullptr)
        return nullptr;
    shot->Start(D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f), direction, type);
    return shot;
}

} // namespace

void em0060::FireHomingShot(int index)
{
    if (gPlayer == nullptr || gPlayer->GetBone(2) == nullptr)
        return;
    const float x = index == 1 ? 0.1f : index == 2 ? -0.1f : 0.0f;
    const D3DXVECTOR4 d =
        em0060Shared::Through(D3DXVECTOR4(x, 0.0f, 0.1f, 0.0f), at::RootRotation(Root().world));
    if (et0002* shot = Shoot(*this, d, at::kHoming)) {
        shot->SetHoming(60.0f, 0.01f, 120.0f);
        PlaySe(at::kHomingCue, static_cast<int>(kOwner), 1, 0);
    }
}

D3DXVECTOR4 em0060::AimedDirection(float length, bool unscaled)
{
    const cModelNode* target = gPlayer != nullptr ? gPlayer->GetBone(2) : nullptr;
    const cModelNode* bone = GetBone(0);
    D3DXVECTOR4 aim = target != nullptr
                          ? D3DXVECTOR4(target->world._41, target->world._42, target->world._43, 1.0f)
                          : gPlayer != nullptr ? gPlayer->Position()
                                               : Position();
    // The spread first, then the turn: a point off the cone gives its edge.
    aim.x += at::kSpreadReach * gRandom.RangeFloat(-1.0f, 1.0f);
    aim.y += at::kSpreadReach * gRandom.RangeFloat(-1.0f, 1.0f);
    aim.z += at::kSpreadReach * gRandom.RangeFloat(-1.0f, 1.0f);
    const D3DXMATRIX root = at::RootRotation(Root().world);
    const D3DXVECTOR4 from = bone != nullptr ? D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f)
                                             : Position();
    const D3DXVECTOR4 forward = em0060Shared::Through(D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), root);
    const D3DXVECTOR4 up = em0060Shared::Through(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f), root);
    D3DXVECTOR3 to = at::Xyz(aim - from);
    D3DXVECTOR3 f = at::Xyz(forward);
    const float toLength = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    const float forwardLength = std::sqrt(f.x * f.x + f.y * f.y + f.z * f.z);
    if (toLength > 0.0f)
        to = to * (1.0f / toLength);
    if (forwardLength > 0.0f)
        f = f * (1.0f / forwardLength);
    D3DXMATRIX turn;
    MatrixTurnToward(&turn, f, to, at::Xyz(up), 1.0f, at::kConeEdge);
    D3DXMATRIX m = root * turn;
    if (unscaled) {
        D3DXVECTOR3 scale;
        MatrixGetScale(&scale, m);
        D3DXMATRIX inv;
        MatrixScaling(&inv, D3DXVECTOR3(scale.x > 0.0f ? 1.0f / scale.x : 1.0f, scale.y > 0.0f ? 1.0f / scale.y : 1.0f,
                                        scale.z > 0.0f ? 1.0f / scale.z : 1.0f));
        m = inv * m;
    }
    return em0060Shared::Through(D3DXVECTOR4(0.0f, 0.0f, length, 0.0f), m);
}

void em0060::FireSpreadShot()
{
    if (gPlayer == nullptr || GetBone(0) == nullptr)
        return;
    Shoot(*this, AimedDirection(1.0f, false), at::kSpread);
}

void em0060::FireStraightShot()
{
    const D3DXVECTOR4 d =
        em0060Shared::Through(D3DXVECTOR4(0.0f, -0.4f, 0.0f, 0.0f), at::RootRotation(Root().world));
    if (Shoot(*this, d, at::kStraight) != nullptr)
        PlaySe(at::kStraightCue, static_cast<int>(kOwner), 1, 0);
}

void em0060::FireCarrierShot()
{
    if (Position().z > 0.0f || gPlayer == nullptr || GetBone(0) == nullptr)
        return;
    if (Shoot(*this, AimedDirection(6.0f, true), at::kCarrier) != nullptr)
        PlaySe(at::kCarrierCue, at::kSystemCues, 1, 0);
}

// The four pieces, each made through the object manager and sent on with
// its command; the slots are emptied (the pieces go on by themselves).
// The pieces start as the enemy stands: its place, turn, frame and scale.
ObjSpawnInfo em0060::ShardRecord()
{
    ObjSpawnInfo record;
    record.position = Position();
    record.angles[0] = Angles().x;
    record.angles[1] = Angles().y;
    record.angles[2] = Angles().z;
    record.rotation = RotationMatrix();
    record.scale[0] = Scale().x;
    record.scale[1] = Scale().y;
    record.scale[2] = Scale().z;
    return record;
}

void em0060::SpawnShards(int kind)
{
    const ObjSpawnInfo record = ShardRecord();
    const int* commands = at::kShardCommands[kind == 1 ? 0 : kind == 2 ? 1 : 2];
    for (int i = 0; i < 4; ++i) {
        if (summons[i].Get() == nullptr)
            summons[i].Set(ObjManager::Create(et0020::kId, &record, -1));
        cObj* piece = summons[i].Get();
        if (piece == nullptr)
            continue;
        et0020::SetActionNo(piece, commands[i]);
        if (auto* shard = dynamic_cast<et0020*>(piece))
            shard->retireAfterMotion = 1;
        summons[i].Set(nullptr);
    }
}
