/*
 * Turns a pillar from whole to broken and drops its upper part as a separate object. A hit taken
 * in CheckHits is stored in lastHit first and reduces hp; at zero the broken action is selected,
 * and its first Update swaps the meshes and spawns the piece. FallDirection reads the angle of
 * that last hit, so Take must run before the break. The direction travels to the piece as its
 * spawn variant, which picks the fall motion. The action handlers use step 0 as their run-once
 * entry, so they rely on SetAction leaving step at 0.
 */
#include "gimmick/gm00/gm0050.h"

#include "esp/EspCallEffect.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "obj/HitEffects.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

using PillarActions = ObjActionTable<gm0050, gm0050::kActionCount>;
using PieceActions = ObjActionTable<gm0051, gm0051::kActionCount>;

constexpr float kPillarPi = std::numbers::pi_v<float>;
constexpr float kQuarterTurn = 0.7853982f, kThreeEighths = 2.3561945f;
// Doubles as a marker: SparkOf returns it unchanged and CheckHits tests it with ==, which holds
// because both use this same constant.
constexpr float kSparkRandomRoll = 2.0f * kPillarPi;
constexpr int kPillarChannel = 3;
constexpr std::uint32_t kPillarVolumeFlag = 0x4;
constexpr std::uint32_t kPillarChildMeshFlag = 0x10;
constexpr int kIntactAttr = 0, kBrokenAttr = 1;
constexpr int kPieceBone = 1;
constexpr int kPieceEffect = 0;

// Brings an angle in radians into [-pi, pi] by whole turns: 4.0 becomes 4.0 - 6.2832 = -2.2832.
// Either end value stays as it is.
float WrapPillar(float a)
{
    while (a > kPillarPi)
        a -= 2.0f * kPillarPi;
    while (a < -kPillarPi)
        a += 2.0f * kPillarPi;
    return a;
}

bool In(int a, int lo, int hi)
{
    return a >= lo && a <= hi;
}

} // namespace

// ---- the pillars' hit

void cPillarHit::Take(cGameObj& object, cDmgWk& v)
{
    const D3DXVECTOR4 at = object.Position();
    // With w at 0 the transform below can only rotate the offset; a translation in the matrix
    // would have no effect.
    const D3DXVECTOR4 off(v.contact.x - at.x, v.contact.y - at.y, v.contact.z - at.z, 0.0f);
    D3DXVECTOR4 local;
    D3DXVec4Transform(&local, &off, &object.InverseRotationMatrix());
    // Zero lies along local +z and the angle grows towards +x.
    hitAngle = std::atan2(local.x, local.z);
    // A hit angle of 3.0 with a yaw of -1.0 gives 4.0, which wraps to -2.2832; without the wrap
    // the sector tests in DirectionOfAngle would misread it.
    relativeAngle = WrapPillar(hitAngle - object.Angles().y);
    relativeAngleAbs = std::fabs(relativeAngle);
    object.ApplyDamage(v.power, 0, 0);
    float stop = kMinHitStop;
    // ApplyHitStop is called for the player's own attacks alone; other attackers, or a missing
    // player, leave the minimum. The larger value wins, so a result of 2 still freezes for 3.
    if (gPlayer != nullptr && v.attacker != nullptr && v.attacker == &gPlayer->hitOwner)
        stop = std::max(stop, static_cast<float>(object.ApplyHitStop(static_cast<std::uint32_t>(v.attackType), false)));
    object.SetFreeze(stop);
}

// ---- gm0050

cDmgWk* gm0050::HitVolume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

int gm0050::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    LoadSoundBank();
    if (cDmgWk* v = HitVolume()) {
        v->SetCapsule(1, &hitOwner, -1, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kRadius, kHeight);
        v->flags |= kPillarVolumeFlag;
    }
    SetHp(kMaxHp, kMaxHp);
    timeScale = timeScaleHandle.SetChannel(kPillarChannel);
    UpdateMatrices();
    SetAction(kModeNormal, kActionIntact, 0, 0);
    piecesMade = 0;
    return 1;
}

void gm0050::CreateChildren()
{
    SetMeshFlag(kPillarChildMeshFlag, 1);
}

gm0050::cSpark gm0050::SparkOf(int a)
{
    // The tests run from special to general and whatever is left gets the plain spark: 70 gives
    // the rolled spark at -1.5708, 63 the same spark at 0, 66 a random roll, and 75 matches no
    // range and ends as plain.
    if (a == kNoSparkAction)
        return {-1, 0.0f};
    if (In(a, 47, 62) || In(a, 69, 71) || a == 76 || In(a, 78, 112) || a == 229 || a == 232 || a == 234)
        return {kSparkRolled, -1.5708f};
    if (In(a, 63, 65) || a == 68 || In(a, 72, 74) || a == 77 || a == 230 || a == 233 || a == 235)
        return {kSparkRolled, 0.0f};
    if (In(a, 66, 67))
        return {kSparkRolled, kSparkRandomRoll};
    return {kSparkPlain, 0.0f};
}

int gm0050::CheckHits()
{
    cDmgWk* v = HitVolume();
    // Pending comes last because it clears the stored hit. With no hp or no player the test stops
    // earlier and the hit stays on the volume.
    if (hp <= 0 || gPlayer == nullptr || !cPillarHit::Pending(v))
        return 0;
    lastHit.Take(*this, *v);
    const int type = v->attackType;
    const cSpark spark = SparkOf(type);
    lastSpark = spark.effect;
    if (spark.effect >= 0) {
        const float roll = spark.roll == kSparkRandomRoll ? gRandom.RangeFloat(-kPillarPi, kPillarPi) : spark.roll;
        ::SpawnHitEffect(*this, HitEffects::kCoreBank, spark.effect, v->contact, v->hitDirection, 0, roll);
    }
    // Take has already applied the damage, so hp is the new value here. Holding it at 0 makes the
    // guard above refuse later hits, so the broken action isn't restarted.
    if (hp < 1) {
        hp = 0;
        SetAction(kModeNormal, kActionBroken, 0, 0);
    }
    return 1;
}

// Splits the circle into quarter-turn sectors, in radians: 0.5 gives 0, 1.0 gives 1, 3.0 gives 2
// and -1.0 gives 3.
int gm0050::DirectionOfAngle(float a)
{
    // Beyond 135 degrees either way the hit came from behind.
    if (std::fabs(a) > kThreeEighths)
        return 2;
    if (a > -kThreeEighths && a < -kQuarterTurn)
        return 3;
    if (a > kQuarterTurn && a < kThreeEighths)
        return 1;
    return 0;
}

int gm0050::FallDirection() const
{
    // The unsigned subtraction makes one test cover both ends: variant 1 to 4 becomes 0 to 3,
    // while 0 wraps to a huge number and, like 5 or more, falls through to the hit angle.
    const auto placed = static_cast<std::uint32_t>(variant) - 1u;
    if (placed < 4u)
        return static_cast<int>(placed);
    return DirectionOfAngle(lastHit.relativeAngle);
}

void gm0050::Update()
{
    static constexpr PillarActions::Handler kTable[kActionCount] = {&gm0050::ActIntact, &gm0050::ActBroken};
    timeScale = timeScaleHandle.SetChannel(kPillarChannel);
    motion.SetSpeed(timeScale);
    PillarActions::RunEntry(*this, kTable);
}

void gm0050::PostUpdate()
{
    UpdateMatrices();
    // Cleared at the end of the frame, so a highlight has to be requested again for the next one.
    highlight = 0;
}

// Sets meshes and collision bits once on entry. ActBroken sets the exact opposite, so a change to
// one side needs the same change in the other.
void gm0050::ActIntact()
{
    if (step != 0)
        return;
    step = 1;
    ShowMesh(0);
    HideMesh(1);
    if (collisionMesh != nullptr) {
        collisionMesh->SetAttrBitChain(kIntactAttr);
        collisionMesh->ClearAttrBitChain(kBrokenAttr);
    }
}

void gm0050::ActBroken()
{
    if (step != 0)
        return;
    step = 1;
    HideMesh(0);
    ShowMesh(1);
    if (collisionMesh != nullptr) {
        collisionMesh->ClearAttrBitChain(kIntactAttr);
        collisionMesh->SetAttrBitChain(kBrokenAttr);
    }
    // Sits behind the step guard; otherwise a new piece would be spawned on each Update of the
    // broken pillar.
    SpawnPiece();
}

void gm0050::SpawnPiece()
{
    ObjSpawnInfo spawn;
    spawn.position = Position();
    // The heading is split between the rotation matrix and the angles, as in cPillarHit::Take, so
    // the piece is given both.
    spawn.rotation = RotationMatrix();
    spawn.angles[0] = Angles().x;
    spawn.angles[1] = Angles().y;
    spawn.angles[2] = Angles().z;
    spawn.variant = FallDirection();
    // Counts attempts: it rises even when Create returns null, in which case `piece` keeps its
    // former reference.
    ++piecesMade;
    if (cObj* o = ObjManager::Create(kPieceId, &spawn, -1))
        piece.Set(o);
    HwDebugPrint("[gm0050] broken: piece falls %d\n", static_cast<int>(spawn.variant));
}

// ---- gm0051

int gm0051::FallMotionOf(int parameter)
{
    // The pillar's directions 0 to 3 pass through unchanged; anything else, such as 4 or -1, uses
    // motion 0.
    return parameter >= 1 && parameter <= 3 ? parameter : 0;
}

int gm0051::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, kPieceBone, 1);
    bank.Load(*this, kId, "gm0051");
    timeScale = timeScaleHandle.SetChannel(kPillarChannel);
    UpdateMatrices();
    SetAction(kModeNormal, kActionFall, 0, 0);
    return 1;
}

void gm0051::CreateChildren()
{
    SetMeshFlag(kPillarChildMeshFlag, 1);
}

void gm0051::Release()
{
    cGameObj::Release();
    bank.Release();
}

void gm0051::Update()
{
    // The handlers stand in the order of eAction, and the three carried actions share the empty
    // one.
    static constexpr PieceActions::Handler kTable[kActionCount] = {&gm0051::ActFall, &gm0051::ActStill,
                                                                   &gm0051::ActStill, &gm0051::ActStill};
    timeScale = timeScaleHandle.SetChannel(kPillarChannel);
    motion.SetSpeed(timeScale);
    PieceActions::RunEntry(*this, kTable);
}

// Step 0 starts the motion and the effect, step 1 advances the motion until it ends, and step 2
// matches no case, so the piece stays in its last pose.
void gm0051::ActFall()
{
    switch (step) {
    case 0: {
        fallMotion = FallMotionOf(variant);
        char path[32];
        // Direction 2 gives gm0051_002.mot. The whole path takes 25 characters and the terminator,
        // which fits the 32 bytes.
        std::snprintf(path, sizeof path, "gm0051.dat\\gm0051_%03d.mot", fallMotion);
        motionPlaying = PlayMotionFile(path, 0.0f, 0.0f, 1.0f);
        bank.Start(*this, kPieceEffect);
        HwDebugPrint("[gm0051] falls on motion %03d\n", fallMotion);
        step = 1;
        break;
    }
    case 1:
        // If the motion could not be started, the piece goes straight to lying and the motion is
        // not updated at all.
        if (motionPlaying == 0 || motion.Update() != 0) {
            step = 2;
            HwDebugPrint("[gm0051] lies\n");
        }
        break;
    default: break;
    }
}
