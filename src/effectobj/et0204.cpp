/*
 * Turns hits on three damage capsules into sparks and hit stops. PreUpdate reads the hits, Update
 * pins the object in place and counts the spark cooldown, and PostUpdate rebuilds the matrices, so
 * the spark's facing comes from the last matrices built.
 */
#include "effectobj/et0204.h"

#include "hit/cDmgWk.h"
#include "obj/Player.h"
#include "obj/cBankHolderObj.h"
#include "obj/catalogue/ObjMemberRecords.h"

#include <cmath>

namespace {

constexpr std::uint32_t kSpotVolumeFlag = 0x2;
constexpr float kSpotZ[et0204::kVolumes] = {0.0f, 1.5f, -1.5f};

} // namespace

cDmgWk* et0204::Volume(int n) const
{
    return static_cast<cDmgWk*>(Member(ObjMem::DmgWk, n));
}

bool et0204::IsLightAttack(int type)
{
    // Types in the gaps, such as 270 or 286 to 288, count as heavy.
    return (type >= 0 && type <= 10) || (type >= 256 && type <= 269) || (type >= 271 && type <= 285) ||
           (type >= 289 && type <= 292) || (type >= 324 && type <= 326);
}

int et0204::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    UpdateMatrices();
    Deactivate();
    sparkCooldown = 0.0f;
    for (int i = 0; i < kVolumes; ++i)
        if (cDmgWk* v = Volume(i)) {
            v->SetCapsule(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.0f, kSpotZ[i], 1.0f), 1.0f, 3.0f);
            v->flags |= kSpotVolumeFlag;
        }
    return 1;
}

void et0204::Update()
{
    // Written every frame, so a position given at creation does not last. The angle is 65 degrees
    // in radians.
    Position() = D3DXVECTOR4(-157.3f, -25.66f, 1065.56f, 1.0f);
    Angles().y = 1.134464f;
    timeScale = timeScaleHandle.GetScale();
    // Counts calls, not scaled time, and runs on below zero, which CheckHits reads as ready.
    sparkCooldown -= 1.0f;
}

void et0204::CheckHits()
{
    for (int i = 0; i < kVolumes; ++i) {
        cDmgWk* v = Volume(i);
        if (v == nullptr || v->IsHit() == 0)
            continue;
        const bool light = IsLightAttack(v->attackType);
        // One cooldown serves all three capsules: if two are hit in the same frame, only the first
        // sparks. The hit stop below does not depend on it.
        if (sparkCooldown <= 0.0f) {
            sparkCooldown = kSparkCooldown;
            D3DXVECTOR4 d = v->hitDirection;
            const float l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            // Moves the spark half a unit back against the hit direction; a zero direction leaves
            // it at the contact.
            if (l > 0.0f)
                d = d * (0.5f / l);
            const D3DXVECTOR4 at(v->contact.x - d.x, v->contact.y - d.y, v->contact.z - d.z, 1.0f);
            const D3DXMATRIX& m = Root().world;
            SpawnHitEffect(1, kSparkEffect, at, D3DXVECTOR4(-m._11, -m._12, -m._13, 0.0f), 0, 0.0f);
            ++sparks;
        }
        if (gPlayer != nullptr && v->attacker == &gPlayer->hitOwner && !light) {
            SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(v->attackType), false)));
            ++hitStops;
        }
    }
}
