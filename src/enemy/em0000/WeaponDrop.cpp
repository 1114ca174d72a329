// The em0000 leaves things behind: the weapon it carried as a pickup, its
// other half when it is cut in two, and the four et0020 pieces.

#include "enemy/em0000.h"

#include "effectobj/et0020.h"
#include "enemy/em0000/PlayerWatch.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "weapon/EnemyWeaponCalls.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kPickupFlags = 0x80000000u;
constexpr float kWallBackOff = 0.3f;
constexpr float kRaisedStart = 1.0f;

constexpr int kCutCue = 112;
constexpr std::uint32_t kOwnCutFlag[2] = {0x40000000u, 0x10000000u};   // other kinds, kind 1
constexpr std::uint32_t kOtherCutFlag[2] = {0x80000000u, 0x20000000u}; // other kinds, kind 1
constexpr std::uint32_t kKeptSpawnFlags = 0x0ddfcf00u;
constexpr std::uint32_t kHalfDown = 0x2, kHalfDropped = 0x40;
constexpr int kCutEffect[2] = {14, 15};
constexpr int kHalfCategory = 6;

constexpr int kPieceCommands[5][4] = {
    {7, 8, 9, 10}, {23, 24, 25, 26}, {13, 16, 19, 22}, {29, 30, 31, 32}, {33, 34, 35, 36}};

D3DXVECTOR4 BoneZero(cGameObj& o)
{
    const cModelNode* b = o.GetBone(0);
    return b != nullptr ? D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f) : o.Position();
}

} // namespace

// em0000::DropWeapon. In: the player, the carried weapons, the drop words,
// mode (1: start above the root). Out: dropDone; a pickup of the carried
// weapon's id at its bone 0 (short of a wall between it and the enemy),
// the enemy's own weapon released; 1 when one was left.
int em0000::DropWeapon(int mode)
{
    if (gPlayer == nullptr || dropDone != 0)
        return 0;
    dropDone = 1;
    if (noWeaponDrop != 0)
        return 0;
    if (weaponWp0128 != 0)
        canDropWeapon = 1;
    // The start is the last carried of this order, the pickup the first of
    // the second.
    cObjRef* const startOrder[] = {&childWp0105, &childWp0109, &childWp010d, &childWp0101,
                                   &childWp0103, &childWp0107, &childWp0106, &childWp0128};
    cObjRef* const pickupOrder[] = {&childWp0105, &childWp0109, &childWp010d, &childWp0106,
                                    &childWp0101, &childWp0103, &childWp0107, &childWp0128};
    cGameObj* from = nullptr;
    for (cObjRef* slot : startOrder)
        if (cGameObj* w = Child(*slot))
            from = w;
    if (canDropWeapon == 0 || from == nullptr)
        return 0;
    if (cPlayerView* p = em0000Player::PlayerView())
        p->RollWeaponDropValue();

    D3DXVECTOR4 start = BoneZero(*from);
    const D3DXVECTOR4 body = BoneZero(*this);
    D3DXVECTOR4 wall;
    if (ColQueryThreadSegmentPos(&wall, start, body, 0, 0, nullptr) != 0) {
        D3DXVECTOR3 toward(body.x - wall.x, body.y - wall.y, body.z - wall.z);
        D3DXVec3Normalize(&toward, &toward);
        start = D3DXVECTOR4(wall.x + toward.x * kWallBackOff, wall.y + toward.y * kWallBackOff,
                            wall.z + toward.z * kWallBackOff, 1.0f);
    }
    if (mode == 1) {
        const D3DXVECTOR3 up(0.0f, kRaisedStart, 0.0f);
        D3DXVECTOR3 at;
        D3DXVec3TransformCoord(&at, &up, &Root().world);
        start = D3DXVECTOR4(at, 1.0f);
    }
    cObjRef* carried = nullptr;
    for (cObjRef* slot : pickupOrder)
        if (slot->Get() != nullptr) {
            carried = slot;
            break;
        }
    ObjSpawnInfo spawn;
    spawn.position = start;
    spawn.spawnFlags = kPickupFlags;
    spawn.rotation = gPlayer->RotationMatrix();
    const std::uint32_t id = carried->Get()->objId;
    const bool secondPart = carried == &childWp0106;
    RetireChild(*carried);
    cObj* pickup = ObjManager::Create(id, &spawn, -1);
    if (pickup != nullptr && meshMarkWord != 0) {
        pickup->SetMeshFlag40000(1);
        if (secondPart)
            if (cGameObj* part = wp0106::SecondPart(static_cast<cGameObj*>(pickup)))
                part->SetMeshFlag40000(1);
    }
    weaponDropped = 1;
    return 1;
}

// em0000::SliceInTwo. In: the cut's kind (1 or another), downFlag, the
// spawn flags, the pose. Out: the weapon, currency and item dropped, the
// children released, the cut action; a second em0000 of the same id with
// the other half's slice flag and this one's bone matrices.
void em0000::SliceInTwo(int kind)
{
    const int k = kind == 1 ? 1 : 0;
    const int dropped = DropWeapon(0);
    DropDefaultCurrency();
    DropItem(0);
    PlaySe(kCutCue, static_cast<int>(kFamilyOwner), 1, 0);
    spawnWordC |= kOwnCutFlag[k];
    ReleaseChildren(1);
    SetAction(kModeNormal, downFlag != 0 ? eActSlicedLying : eActSlicedStanding, 0, k != 0 ? 3 : 1);
    const D3DXVECTOR4 at = BoneZero(*this);
    const D3DXVECTOR3 p(at.x, at.y, at.z);
    EspManager::CallEffectAt(EspManager::kCoreOwner, kCutEffect[k], &timeScaleHandle, &p, nullptr, -1, this, 0);

    ObjSpawnInfo spawn;
    spawn.spawnWordC = kOtherCutFlag[k] | (spawnWordC & kKeptSpawnFlags) | (downFlag != 0 ? kHalfDown : 0u) |
                       (dropped != 0 ? kHalfDropped : 0u);
    spawn.position = Position();
    spawn.angles[1] = Angles().y;
    spawn.rotation = RotationMatrix();
    spawn.variant = variant;
    cObj* half = ObjManager::Create(objId, &spawn, kHalfCategory);
    em0000* other = AsEm0000(half);
    if (other == nullptr)
        return;
    other->Angles().y = Angles().y;
    other->SetRotationMatrix(RotationMatrix());
    other->RebuildInverseRotation();
    const int bones = std::min(GetBoneCount(), other->GetBoneCount());
    for (int i = 0; i < bones; ++i)
        if (cModelNode* to = other->GetBoneAt(i))
            if (const cModelNode* from = GetBoneAt(i))
                to->world = from->world;
}

void em0000::SpawnPieces(int pieceType)
{
    const int row = pieceType >= 1 && pieceType <= 4 ? pieceType : 0;
    ObjSpawnInfo spawn;
    spawn.position = Position();
    spawn.angles[1] = Angles().y;
    spawn.rotation = RotationMatrix();
    spawn.scale[0] = Scale().x, spawn.scale[1] = Scale().y, spawn.scale[2] = Scale().z;
    for (int i = 0; i < kExtraSlots; ++i) {
        if (childExtra[i].Get() == nullptr)
            childExtra[i].Set(ObjManager::Create(et0020::kId, &spawn, -1));
        cObj* piece = childExtra[i].Get();
        if (piece == nullptr)
            continue;
        et0020::SetActionNo(piece, kPieceCommands[row][i]);
        // Made for this death: gone 60 frames after its motion.
        if (auto* shard = dynamic_cast<et0020*>(piece))
            shard->retireAfterMotion = 1;
        childExtra[i].Clear();
    }
}
