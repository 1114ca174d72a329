/*
 * Runs a target whose health is the sum of its parts' points. Init lays one hurt volume per part
 * on the same bone, PreUpdate turns a struck volume into damage on its part, and Update plays the
 * motion, hands the bone's movement to the player and adds the parts up again. PartHp is the real
 * state: hp and AllBroken are derived from it, so a change to hp alone lasts only until the next
 * Update.
 */
#include "gimmick/gm05/gm0570.h"

#include "hit/cDmgWk.h"
#include "model/node/cModelNode.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/ObjActionTable.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjClass.h"

namespace {

constexpr int kGm0570Side = 1;
constexpr std::uint32_t kGm0570HurtFlag = 2;
constexpr float kGm0570SphereRadius = 15.0f;
constexpr float kGm0570BoxScale = 2.0f;

} // namespace

// Each row is size, centre, rotation, with angles in radians. The first angle is the tilt of a
// ring (about 45, 90 or 135 degrees), the second the box's bearing around it. The row index is
// also the part and mesh index, so rows can't be reordered freely.
constexpr gm0570::cPartBox gm0570::kPartBoxes[kParts - 1] = {
    {{8, 6, 8, 1}, {0, 18, 0, 1}, {0, 0, 0, 1}},
    {{7, 6, 9, 1}, {5, 12, 12, 1}, {0.785398f, 0.349066f, 0, 1}},
    {{7, 6, 9, 1}, {12, 12, 5, 1}, {0.785398f, 1.22173f, 0, 1}},
    {{7, 6, 9, 1}, {12, 12, -5, 1}, {0.785398f, 2.00713f, 0, 1}},
    {{7, 6, 9, 1}, {5, 12, -12, 1}, {0.785398f, 2.79253f, 0, 1}},
    {{7, 6, 9, 1}, {-5, 12, -12, 1}, {0.785398f, -2.70526f, 0, 1}},
    {{7, 6, 9, 1}, {-12, 12, -5, 1}, {0.785398f, -1.91986f, 0, 1}},
    {{7, 6, 9, 1}, {-12, 12, 5, 1}, {0.785398f, -1.13446f, 0, 1}},
    {{7, 6, 9, 1}, {-5, 12, 12, 1}, {0.785398f, -0.349066f, 0, 1}},
    {{9, 6, 10, 1}, {7, 0, 16, 1}, {1.5708f, 0.349066f, 0, 1}},
    {{9, 6, 10, 1}, {16, 0, 7, 1}, {1.5708f, 1.22173f, 0, 1}},
    {{9, 6, 10, 1}, {16, 0, -7, 1}, {1.5708f, 2.00713f, 0, 1}},
    {{9, 6, 10, 1}, {7, 0, -16, 1}, {1.5708f, 2.79253f, 0, 1}},
    {{9, 6, 10, 1}, {-7, 0, -16, 1}, {1.5708f, -2.70526f, 0, 1}},
    {{9, 6, 10, 1}, {-16, 0, -7, 1}, {1.5708f, -1.91986f, 0, 1}},
    {{9, 6, 10, 1}, {-16, 0, 7, 1}, {1.5708f, -1.13446f, 0, 1}},
    {{9, 6, 10, 1}, {-7, 0, 16, 1}, {1.5708f, -0.349066f, 0, 1}},
    {{8, 6, 10, 1}, {5, -12, 12, 1}, {2.35619f, 0.349066f, 0, 1}},
    {{8, 6, 10, 1}, {12, -12, 5, 1}, {2.35619f, 1.22173f, 0, 1}},
    {{8, 6, 10, 1}, {12, -12, -5, 1}, {2.35619f, 2.00713f, 0, 1}},
    {{8, 6, 10, 1}, {5, -12, -12, 1}, {2.35619f, 2.79253f, 0, 1}},
    {{8, 6, 10, 1}, {-5, -12, -12, 1}, {2.35619f, -2.70526f, 0, 1}},
    {{8, 6, 10, 1}, {-12, -12, -5, 1}, {2.35619f, -1.91986f, 0, 1}},
    {{8, 6, 10, 1}, {-12, -12, 5, 1}, {2.35619f, -1.13446f, 0, 1}},
    {{8, 6, 10, 1}, {-5, -12, 12, 1}, {2.35619f, -0.349066f, 0, 1}},
    {{8, 6, 8, 1}, {0, -18, 0, 1}, {0, 0, 0, 1}},
};

cDmgWk* gm0570::Part(int i) const
{
    if (i < 0 || i >= kParts)
        return nullptr;
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, i));
}

int gm0570::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    SetMeshFlag8(0);
    SetAction(0, 0, 0, 0);
    for (int i = 0; i < kParts; ++i) {
        PartHp[i] = 1;
        cDmgWk* v = Part(i);
        if (v == nullptr)
            continue;
        if (i < kParts - 1) {
            const cPartBox& b = kPartBoxes[i];
            // The table's sizes are doubled on the way in: 8, 6, 8 becomes 16, 12, 16. Centres are
            // used as they stand.
            v->SetBoxRotated(kGm0570Side, &hitOwner, kBone,
                             D3DXVECTOR4(b.centre[0], b.centre[1], b.centre[2], b.centre[3]),
                             D3DXVECTOR4(b.size[0], b.size[1], b.size[2], b.size[3]) * kGm0570BoxScale,
                             D3DXVECTOR4(b.rotation[0], b.rotation[1], b.rotation[2], b.rotation[3]));
        } else {
            v->SetSphere(kGm0570Side, &hitOwner, kBone, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kGm0570SphereRadius);
        }
        v->flags |= kGm0570HurtFlag;
    }
    // One point per part, so hp starts at the same 27 that Update will sum from PartHp.
    SetHp(kParts, -1);
    TargetManager::Add(this);
    flags.fetch_or(kFlagTargetable | kFlagAlwaysLockable);
    CarryPlayer = 1;
    AllBroken = 0;
    return 1;
}

// The caller passes a part that still has points and its non-null volume; the volume's hit mark is
// cleared first so that this strike isn't counted again from it.
void gm0570::HitPart(int i, cDmgWk& v)
{
    v.hit = 0;
    const HitInfo hit = HitFromVolume(v);
    PartHp[i] -= damageFree[2] != 0 ? 0 : hit.damage;
    if (PartHp[i] <= 0) {
        // Clamping to 0 keeps overkill out of the sum: 5 damage on a one-point part would
        // otherwise leave -4 and cancel four whole parts. With damageFree[1] set the part returns
        // to 1 and never breaks.
        PartHp[i] = damageFree[1] != 0 ? 1 : 0;
        if (PartHp[i] == 0)
            HideMesh(i);
    }
    // Only the player's own hits stop the motion; the hit effect below is spawned for every
    // attacker.
    if (hit.attacker != nullptr && hit.attacker == gPlayer) {
        hitStopFrames = static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(hit.type), false));
        SetFreeze(hitStopFrames);
    }
    SpawnEnemyHitEffect(*this, hit.type, hit.contact, hit.direction, false, false);
}

void gm0570::PreUpdate()
{
    // hp is the sum from the last Update. While the hit stop counts down no further part can be
    // struck.
    if (hp <= 0 || hitStopFrames > 0.0f)
        return;
    // At most one part a frame: the lowest struck.
    for (int i = 0; i < kParts; ++i) {
        cDmgWk* v = Part(i);
        if (PartHp[i] <= 0 || v == nullptr || (v->hit == 0 && v->IsHit() == 0))
            continue;
        HitPart(i, *v);
        return;
    }
}

void gm0570::ExecRun()
{
    // The first run only starts the motion; it is advanced from the next run on.
    if (step == 0) {
        PlayMotionFile("gm0570.dat\\gm0570_000.mot", 0.0f, 0.0f, 1.0f);
        step = 1;
        return;
    }
    motion.Update();
}

void gm0570::Update()
{
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    // Counted in whole updates, whatever the time scale.
    if (hitStopFrames > 0.0f)
        hitStopFrames -= 1.0f;
    cModelNode* bone = GetBone(kBone);
    // Must be copied before the action and UpdateMatrices move the bone, or the step worked out
    // below would be nothing.
    if (bone != nullptr)
        PrevBone1 = bone->world;
    using Run = ObjActionTable<gm0570, 1>;
    static constexpr Run::Handler kTable[1] = {&gm0570::ExecRun};
    Run::RunEntry(*this, kTable);
    UpdateMatrices();
    // The player moves by bone 1's step on its own next update.
    cPlayerView* view = MainPlayerView();
    if (bone != nullptr && view != nullptr && CarryPlayer != 0) {
        D3DXMATRIX inverse, delta;
        if (D3DXMatrixInverse(&inverse, nullptr, &PrevBone1) != nullptr) {
            // Inverse of the old matrix times the new one: a bone that slid 3 along X without
            // turning gives a plain shift of 3 along X. A matrix with no inverse sends no request.
            D3DXMatrixMultiply(&delta, &inverse, &bone->world);
            view->RequestCarry(delta);
        }
    }
    // Cleared even when no request went out, so a missing player isn't carried later.
    CarryPlayer = 0;
    int sum = 0;
    for (int p : PartHp)
        sum += p;
    hp = sum;
    if (sum < 1)
        AllBroken = 1;
}
