// The em0070's opening: the flying-piece copies of its armour-loss deaths,
// the fifteen start modes, the queries, volumes, head look, layer motions
// and body effects; the armour pieces' mesh groups and their display; the
// room scripts' strip calls and the weapon drops.

#include "enemy/em0070.h"
#include "enemy/em0070/em0070Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "model/cMeshCtrl.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/MotionNames.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cLookAtCtrl.h"
#include "weapon/cHeldWeapon.h"
#include "weapon/wp0109.h"
#include "weapon/wp0140.h"

#include <atomic>
#include <initializer_list>

namespace sh = em0070Shared;

namespace {

// 0.785398 radians is pi/4, or 45 degrees. It is mode 6's yaw and both angles given to the head
// look.
constexpr float kQuarterTurn = 0.785398f;

// The armour-loss copies: the bit of startDamage, the action and parameter
// with bit 2, with bit 3 and with bit 1 of it (-1: that column is not
// tested), and otherwise; the extra settings.
struct cCopyRow {
    std::uint32_t bit;
    int withBit2, withBit2Param, withBit3, withBit3Param, withBit1Param, otherParam;
    bool clearBody, noSwap;
};
// The rows run from bit 31 down and Start takes the first match, so a higher bit wins over a lower
// one. With 0x40000004 the second row gives action 46, parameter 1; with 0x08000008 the fifth
// gives 47, parameter 0.
constexpr cCopyRow kCopies[] = {
    {0x80000000u, 46, 0, -1, 0, 0, 0, false, false}, {0x40000000u, 46, 1, -1, 0, 1, 1, false, true},
    {0x20000000u, 46, 0, -1, 0, 0, 4, false, false}, {0x10000000u, 46, 0, -1, 0, 0, 5, false, false},
    {0x08000000u, -1, 0, 47, 0, 2, 2, true, false},  {0x04000000u, -1, 0, 47, 1, 3, 3, true, true},
    {0x02000000u, -1, 0, 47, 0, 2, 6, true, false},  {0x01000000u, -1, 0, 47, 1, 3, 7, true, true},
};

// The start modes: action, parameter, pack (0xc-0xf) and motion, play
// flags, and the inactive start.
struct cStartRow {
    std::int32_t action, parameter;
    int pack, motion;
    std::uint32_t playFlags;
    bool inactive;
};
// Used for modes 0, 9 and 13 and for any mode of 16 or more.
constexpr cStartRow kDefaultStart = {0, 0, 0xe, 0x010, 16, true};
// Indexed by the start mode itself, so the order of the rows must not change.
constexpr cStartRow kStarts[16] = {
    kDefaultStart,
    {1, 0, 0xe, 0x001, 16, true},
    {51, 0, 0xd, 0x700, 0, true},
    {52, 0, 0xd, 0x751, 0, true},
    {61, 0, 0xc, 0x802, 16, false},
    {66, 0, 0xc, 0x809, 0, false},
    {1, 1, 0xe, 0x02c, 16, true},
    {8, 0, 0xe, 0x02d, 0, true},
    {8, 0, 0xf, 0x000, 0, false},
    kDefaultStart,
    {69, 0, 0xf, 0x000, 0, false},
    {69, 1, 0xf, 0x000, 0, false},
    {70, 0, 0xf, 0x000, 0, false},
    kDefaultStart,
    {13, 0, 0xf, 0x070, 16, true},
    {5, 0, 0xf, 0x000, 16, true},
};

// The mesh groups of the six controls: control, group, meshes (-1 ends).
struct cGroupRow {
    int control, group;
    int meshes[6];
};
// A mesh may belong to several groups of one control, as 21 does in groups 1, 2 and 8 of control
// 0. Each list needs its -1: the entries after it are filled with 0, which would be read as mesh
// 0. Control 1 has no row.
constexpr cGroupRow kGroups[] = {
    {0, 0, {0, 1, 2, 44, -1}},      {0, 1, {23, 24, 21, 22, 44, -1}},
    {0, 2, {41, 45, 21, 22, -1}},   {0, 3, {42, -1}},
    {0, 4, {39, -1}},               {0, 5, {40, -1}},
    {0, 6, {41, -1}},               {0, 7, {45, -1}},
    {0, 8, {21, 22, 43, -1}},       {2, 0, {3, 15, -1}},
    {2, 1, {4, 17, -1}},            {2, 2, {5, 19, -1}},
    {2, 3, {25, 33, -1}},           {2, 4, {26, 35, -1}},
    {2, 5, {37, -1}},               {3, 0, {6, 16, -1}},
    {3, 1, {7, 18, -1}},            {3, 2, {8, 20, -1}},
    {3, 3, {27, 34, -1}},           {3, 4, {28, 36, -1}},
    {3, 5, {38, -1}},               {4, 0, {9, 10, 11, -1}},
    {4, 1, {29, 30, -1}},           {5, 0, {12, 13, 14, -1}},
    {5, 1, {31, 32, -1}},
};
// The highest group in the table is 8, so 9 holds no mesh in any control and selecting it shows
// none of that control's meshes. A new group must not take this number.
constexpr int kEmptyGroup = 9;

} // namespace

// The object id of the head piece for a spawn kind. Kinds 1 and 5 share one, and a kind not listed
// gets 0x30142.
std::uint32_t em0070::HeadPieceOfKind(std::int32_t kind)
{
    switch (kind) {
    case 1:
    case 5:
        return 0x30141;
    case 3:
        return 0x30143;
    case 4:
        return 0x30140;
    default:
        return 0x30142;
    }
}

// em0070::Start. Part 1: a copy of an armour-loss death (a bit of 31-24 in
// startDamage) starts its death with no reward. Part 2: the start mode's
// place, scale, motion and action (an unknown mode is the default). Then
// the queries, volumes, head look, layers and body effects.
void em0070::Start()
{
    const std::uint32_t damage = StartDamage();
    bool copy = false;
    for (const cCopyRow& row : kCopies) {
        if ((damage & row.bit) == 0)
            continue;
        copy = true;
        // The copy begins already dead, with its pieces gone. The drop and bonus marks are set as
        // if those had been given, so the copy does not pay them out a second time.
        hp = 0;
        pieceDamage |= kAllPieces;
        currencyDropped = itemDropped = 1;
        comboBonusGiven = 1;
        targetCounted = 0;
        noDamageTimer = 2.0f;
        // DropWeaponPickup gives up when this is set, so such a copy leaves no weapon pickup.
        if (row.noSwap)
            noWeaponSwap = 1;
        if (row.clearBody)
            flags.fetch_and(~kFlagBodyPush);
        // Bit 2 is tried before bit 3, and bit 3 before bit 1. A -1 in the row skips its column:
        // 0x08000004 passes over bit 2, finds neither 3 nor 1, and ends in action 44 with
        // parameter 2.
        if ((damage & 4u) != 0 && row.withBit2 >= 0)
            SetAction(kModeNormal, row.withBit2, 0, row.withBit2Param);
        else if ((damage & 8u) != 0 && row.withBit3 >= 0)
            SetAction(kModeNormal, row.withBit3, 0, row.withBit3Param);
        else if ((damage & 2u) != 0)
            SetAction(kModeNormal, 45, 0, row.withBit1Param);
        else
            SetAction(kModeNormal, 44, 0, row.otherParam);
        break;
    }
    const std::uint32_t startMode = StartMode();
    if (!copy) {
        const cStartRow& row = startMode < 16 ? kStarts[startMode] : kDefaultStart;
        usePlayerTime = 1;
        if (row.inactive)
            Deactivate();
        // Mode 8 alone keeps its body push and velocity; the others are held where they are
        // placed.
        if (startMode != 8) {
            flags.fetch_and(~(kFlagBodyPush | 4u));
            applyVelocity = 0;
            sweepQuery().RestartSweep();
        }
        const auto setScale = [this](float s) { Scale() = D3DXVECTOR4(s, s, s, 1.0f); };
        // Shared by modes 2 to 5: double size, both aim bones set to 4, and no catching.
        const auto big = [this, &setScale]() {
            setScale(2.0f);
            lockOnBone = subAimBone = 4;
            noCatch = 1;
        };
        bool half = false;
        switch (startMode) {
        case 1:
        case 6:
            closeRange = 0;
            entering = 1;
            if (startMode == 6) {
                Position() = D3DXVECTOR4(-255.0f, -50.0f, -290.0f, 1.0f);
                Angles().y = kQuarterTurn;
            }
            break;
        case 2:
            big();
            Position() = D3DXVECTOR4(-173.58f, -11.16f, 31.78f, 1.0f);
            Angles().y = -0.39008f;
            powerMode = 1;
            break;
        case 3:
            big();
            Position() = D3DXVECTOR4(-190.0f, -16.0f, -14.0f, 1.0f);
            Angles().y = 0.0f;
            kneelMode = 1;
            offerAgain = 0;
            // ApplyPieceDamage reads this bit as a piece already lost: control 2 shows its group 3
            // and backPiece[0] is retired.
            pieceDamage |= kPiece30;
            break;
        case 4:
            big();
            Position() = D3DXVECTOR4(0.0f, 43.0f, -163.7f, 1.0f);
            Angles().y = sh::kPi;
            scriptMode = 1;
            SetHp(1000, 1000);
            break;
        case 5:
            big();
            scriptMode = 1;
            offerAgain = 0;
            currencyAmount = 1000;
            armourOrder = 0;
            break;
        case 8:
            motionSet = 3;
            RetireChild(weapon);
            offerAllowed = 0;
            noCatch = 1;
            enemyCandidate = 0;
            break;
        case 10:
        case 11:
            noCatch = 1;
            setScale(startMode == 10 ? 4.0f : 1.5f);
            targetCounted = 0;
            enemyCandidate = 0;
            // The cast gives null for an empty or different item, so only a real held weapon has
            // its effects turned off, and only in mode 11.
            if (auto* item = dynamic_cast<cHeldWeapon*>(LiveObject(heldItem)); item != nullptr && startMode == 11)
                item->effectsOff = 1;
            break;
        case 12:
            noCatch = 1;
            Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            Angles().y = 0.0f;
            RetireChild(weapon);
            targetCounted = 0;
            enemyCandidate = 0;
            break;
        case 7:
            break;
        case 14:
        case 15:
            half = IsSmallVariant();
            break;
        // Modes 0, 9 and 13 and the unknown ones; mode 13 alone is doubled and has its currency
        // set.
        default:
            if (startMode == 13) {
                setScale(2.0f);
                currencyAmount = 1000;
            }
            half = IsSmallVariant();
            closeRange = 0;
            break;
        }
        if (half) {
            // setScale replaces the scale and does not multiply it, so a small variant in mode 13
            // ends at 0.5 and not at 1. This must therefore come after the switch.
            setScale(0.5f);
            enemyCandidate = 0;
        }
        // A missing motion is recorded for mode 5 only. The static flag is shared by all these
        // enemies, so the message is printed once, while startMotionMissing is set on each one
        // concerned.
        if (PlayMotion(row.pack, row.motion, 0.0f, row.playFlags) == 0 && startMode == 5) {
            startMotionMissing = 1;
            static std::atomic<bool> reported{false};
            if (!reported.exchange(true))
                HwDebugPrint("[em0070] start mode 5 without an em007c pack from another object: no motion\n");
        }
        motion.Update();
        SetAction(kModeNormal, row.action, 0, row.parameter);
    }
    // From here on copies and ordinary starts run the same code. The matrices are rebuilt after
    // the place, scale and motion are set, so the queries and effects below start from the final
    // body.
    UpdateMatrices();

    // Mode 4 has scale 2 but takes a fixed 0.5. Elsewhere the value follows the scale: 4 for a
    // doubled body, 1 for a halved one.
    if (startMode == 4)
        sweepQuery().BeginAttackSweep(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), 0.5f, -1, &colOwner, 2, 2);
    else
        sweepQuery().BeginAttackSweep(D3DXVECTOR4(0.0f, 2.5f, 0.0f, 1.0f), 2.0f * Scale().y, -1, &colOwner, 2, 2);
    groundQuery().BeginOwnerQuery(&colOwner, 0x400002, 0);
    SetupBodyHits(0);
    SetupBodyDamage(0);
    headLook().Set(this, 6, -1);
    headLook().SetOffset(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kQuarterTurn, kQuarterTurn);
    // One motion of pack 0xf per layer, in layer order. Each layer is bound to this body and set
    // to loop before it plays.
    constexpr int kLayerMotions[kLayers] = {0x002, 0x02b, 0x003};
    for (int i = 0; i < kLayers; ++i) {
        cMotion& layer = layerMotion(i);
        layer.Bind(this, Hw::GetDefaultHeap());
        layer.SetLoop();
        layer.Play(Motions(0xf).FindMotion(kLayerMotions[i]), 0.0f, 0.0f, 1.0f, 0, 0);
    }
    if (objId == kEm0072) {
        EspManager::CallEffectOnObject(kOwner, 55, &timeScaleHandle, this, 0, this, 1);
    } else if (objId == kEm0076) {
        EspManager::CallEffectOnObject(kOwner, 76, &timeScaleHandle, this, 0, this, 1);
    } else {
        EspManager::CallEffectOnObject(kOwner, 4, &timeScaleHandle, this, 0, this, 1);
        EspManager::CallEffectOnObject(kOwner, 37, &timeScaleHandle, this, 0, this, 3);
    }
    // Both values follow the height scale: 60 and 120 at scale 2, 15 and 30 at 0.5.
    SetMeshPairValue(0, 30.0f * Scale().y);
    SetMeshPairValue(1, 60.0f * Scale().y);
    HwDebugPrint("[em0070] id %x hp %d mode %u\n", static_cast<unsigned>(objId), static_cast<int>(hp),
                 static_cast<unsigned>(startMode));
}

void em0070::SetupPieceMeshes()
{
    for (const cGroupRow& row : kGroups) {
        for (int mesh : row.meshes) {
            if (mesh < 0)
                break;
            pieceMeshes(row.control).Add(*this, row.group, mesh);
        }
        // For this id mesh 21 also belongs to the group shown while the body is whole; the table
        // has it only in groups 1, 2 and 8 of control 0.
        if (row.control == 0 && row.group == 0 && objId == kEm0072)
            pieceMeshes(0).Add(*this, 0, 21);
    }
    // Comes last because a selection needs the groups to be filled first.
    ApplyPieceDamage();
}

// Works in two passes. The lost pieces first choose a group for each control, then the top bits of
// StartDamage override some of those choices and retire children. Nothing is applied until the
// end, so the last Select on a control is the one that counts.
void em0070::ApplyPieceDamage()
{
    cMeshCtrl* c[kMeshCtrls];
    for (int i = 0; i < kMeshCtrls; ++i)
        c[i] = &pieceMeshes(i);
    const auto empty = [&c](std::initializer_list<int> controls) {
        for (int n : controls)
            c[n]->Select(kEmptyGroup);
    };
    // A lost piece switches to the control's other group: for control 2 that is meshes 25 and 33
    // in place of 3 and 15. The back pieces are separate objects, so they are retired as well.
    c[2]->Select((pieceDamage & kPiece30) != 0 ? 3 : 0);
    if ((pieceDamage & kPiece30) != 0)
        RetireChild(backPiece[0]);
    c[3]->Select((pieceDamage & kPiece29) != 0 ? 3 : 0);
    if ((pieceDamage & kPiece29) != 0)
        RetireChild(backPiece[1]);
    c[4]->Select((pieceDamage & kPiece28) != 0 ? 1 : 0);
    c[5]->Select((pieceDamage & kPiece27) != 0 ? 1 : 0);
    c[0]->Select((pieceDamage & kPiece31) != 0 ? 1 : 0);

    const std::uint32_t d = StartDamage();
    const bool stripped = (d & kStripped) != 0;
    const auto bare = [this]() {
        RetireChild(heldItem);
        RetireChild(weapon);
        RetireChild(headPiece);
        RetireChild(backPiece[0]);
        RetireChild(backPiece[1]);
    };
    // One branch at most runs, the highest bit first, in the same order as kCopies. Here controls
    // 2 and 3 keep what the first pass chose; control 0 shows meshes 41, 45, 21 and 22 when
    // stripped, otherwise 41 alone.
    if ((d & 0x80000000u) != 0) {
        c[0]->Select(stripped ? 2 : 6);
        empty({4, 5});
        RetireChild(headPiece);
    } else if ((d & 0x40000000u) != 0) {
        c[0]->Select(3);
        empty({2, 3});
        bare();
    } else if ((d & 0x20000000u) != 0) {
        c[0]->Select(7);
        empty({2, 3, 4, 5});
        bare();
    } else if ((d & 0x10000000u) != 0) {
        c[0]->Select(8);
        empty({2, 3, 4, 5});
        bare();
    } else if ((d & 0x08000000u) != 0) {
        c[0]->Select(4);
        // Control 4 stays in both cases, and a stripped body also keeps control 2 and
        // backPiece[0]. heldItem is left alone, while the weapon goes either way.
        if (stripped) {
            empty({3, 5});
            RetireChild(weapon);
        } else {
            empty({2, 3, 5});
            RetireChild(weapon);
            RetireChild(backPiece[0]);
        }
        RetireChild(backPiece[1]);
        RetireChild(headPiece);
    } else if ((d & 0x04000000u) != 0) {
        c[0]->Select(5);
        // The mirror of the branch above: control 5 stays, and a stripped body also keeps control
        // 3, backPiece[1] and the weapon. Here heldItem goes either way.
        if (stripped) {
            empty({2, 4});
            RetireChild(heldItem);
            RetireChild(backPiece[0]);
        } else {
            empty({2, 3, 4});
            RetireChild(heldItem);
            RetireChild(weapon);
            RetireChild(backPiece[0]);
            RetireChild(backPiece[1]);
        }
        RetireChild(headPiece);
    } else if ((d & 0x02000000u) != 0) {
        // Only control 2 is left of the body's pieces; the next branch leaves only control 3.
        empty({0, 3, 4, 5});
        RetireChild(backPiece[1]);
        RetireChild(headPiece);
    } else if ((d & 0x01000000u) != 0) {
        empty({0, 2, 4, 5});
        RetireChild(heldItem);
        RetireChild(backPiece[0]);
        RetireChild(headPiece);
        RetireChild(weapon);
    }
    for (cMeshCtrl* m : c)
        m->Apply();
}

void em0070::StripArmourA()
{
    pieceDamage |= kAllPieces;
    // The word is changed before ApplyPieceDamage so that the refresh already runs with the new
    // bits.
    spawnWordC |= 0x80000000u | 4u;
    ApplyPieceDamage();
    // Looked up after the refresh, which may have retired the head piece.
    if (auto* head = dynamic_cast<wp0140*>(LiveObject(headPiece)))
        head->SwapLook();
}

void em0070::StripArmourB()
{
    pieceDamage |= kAllPieces;
    spawnWordC |= 0x40000000u | 4u;
    ApplyPieceDamage();
    if (auto* head = dynamic_cast<wp0140*>(LiveObject(headPiece)))
        head->SwapLook();
}

// Takes back the marks that StripArmourA and StripArmourB set, but still counts all pieces as
// lost. A missing head piece is made anew, except on a stripped body or the two ids excluded
// below.
void em0070::StripArmourKeepHead()
{
    pieceDamage |= kAllPieces;
    spawnWordC &= ~(0x80000000u | 0x40000000u | 4u);
    ApplyPieceDamage();
    if (LiveObject(headPiece) == nullptr && (StartDamage() & kStripped) == 0 && objId != kEm0072 &&
        objId != kEm0076) {
        cObj* o = ObjManager::Create(HeadPieceOfKind(SpawnKind()), nullptr, -1);
        // headPiece is set only once the object is known to be a game object, as the cast below
        // needs. If creation fails the body stays without a head piece and the last step is
        // skipped.
        if (o != nullptr && (o->flags.load() & kFlagGameObj) != 0) {
            headPiece.Set(o);
            static_cast<cGameObj*>(o)->AttachToBone(this, 6);
            if (auto* look = dynamic_cast<wp0140*>(o); look != nullptr && StartMode() == 5)
                look->alternateLook = 1;
        }
    }
    // Reached by a surviving head piece and a new one alike, so both get the same look change.
    if (auto* head = dynamic_cast<wp0140*>(LiveObject(headPiece)))
        head->SwapLook();
}

void em0070::DropWeapon()
{
    RetireChild(weapon);
}

// Where a segment 10 down from the point (the body's frame) meets the
// room; the point itself without a hit.
D3DXVECTOR4 em0070::PickupPoint(const D3DXVECTOR4& from) const
{
    // The segment is turned with the body, so on a tilted body it runs along the body's own down
    // and not straight down the world. Its w of 0 leaves the w of the start point unchanged in the
    // sum.
    const D3DXVECTOR4 down = sh::Through(D3DXVECTOR4(0.0f, -10.0f, 0.0f, 0.0f), RotationMatrix());
    D3DXVECTOR4 ground;
    if (ColQueryThreadSegmentPos(&ground, from, from + down, 0, 0, nullptr) == 0)
        return from;
    return D3DXVECTOR4(ground.x, ground.y, ground.z, 1.0f);
}

// Once per enemy: with a drop asked for by its death and a weapon with a
// bone 0, the pickup of its kind lies where the weapon was and the held
// one goes.
int em0070::DropWeaponPickup()
{
    // Without a player nothing is marked, so a later call can still succeed.
    if (gPlayer == nullptr || noWeaponSwap != 0)
        return 0;
    // Marked before the remaining tests, so a call without a drop request or without the weapon's
    // bone uses up the only try as well.
    noWeaponSwap = 1;
    cGameObj* held = LiveObject(weapon);
    const cModelNode* bone = held != nullptr ? held->GetBone(0) : nullptr;
    if (weaponDropRequest == 0 || bone == nullptr)
        return 0;
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.position = PickupPoint(D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f));
    spawn.rotation = gPlayer->RotationMatrix();
    spawn.spawnWordA = 0x80000000u;
    ObjManager::CreateWithFiles(IsSmallVariant() ? wp0109::kId150 : wp0109::kId, &spawn, -1);
    // Retired last, because the bone read for the pickup's position belongs to this weapon.
    RetireChild(weapon);
    return 1;
}
