/*
 * Runs a barrier that wears down under strikes and stays broken. PreUpdate takes the strikes and
 * sets broken once durability is used up; Update then keeps the barrier switched off, or steps its
 * shake while it stands.
 */
#include "gimmick/gm01/gm012c.h"

#include "esp/EspCallEffect.h"
#include "hit/cDmgWk.h"
#include "obj/ObjSoundPort.h"
#include "obj/TargetManager.h"

namespace {

const D3DXVECTOR4 kGm012cAim{0.0f, 3.2f, 0.1f, 1.0f};
constexpr std::uint32_t kGm012cFlag20 = 0x20;

} // namespace

gm012c* AsGm012c(cObj* object) { return dynamic_cast<gm012c*>(object); }

int gm012c::Init()
{
    Activate();
    if (GimmickInitModel() == 0)
        return 0;
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    LoadEffectBank(kId, "gm012c");
    // Post 0 stands at x -1.5 and the other at 1.5; a post without a volume is skipped.
    for (int i = 0; i < kPosts; ++i)
        if (cDmgWk* v = Post(i))
            SetupVolume(*v, i == 0 ? -kPostX : kPostX, kPostRadius, kPostHeight);
    durability = kDurability;
    broken = 0;
    home = Position();
    shake = 0.0f;
    UpdateMatrices();
    aimWord = 1;
    lockOnBone = subAimBone = 0;
    lockOnOffset = subAimOffset = kGm012cAim;
    // The old flags decide, so a barrier that is already targetable is not added twice.
    if ((flags.fetch_or(kFlagTargetable) & kFlagTargetable) == 0)
        TargetManager::Add(this);
    hp = kHitPoints;
    return 1;
}

void gm012c::PreUpdate()
{
    if (broken != 0)
        return;
    // The break needs a strike in this very frame, and the broken test above lets it happen only
    // once.
    if (TakeStrike() != nullptr && durability <= 0.0f) {
        lastCue = 0;
        ObjSoundPlaySeOnObject(kHitBank, 0, this, -1);
        if (effectBank != 0)
            EspManager::CallEffectOnObject(effectBank, 0, &timeScaleHandle, this, 0, this, 0);
        broken = 1;
    }
    UpdateMatrices();
}

void gm012c::Update()
{
    if (broken != 0) {
        hp = 0;
        flags.fetch_and(~kGm012cFlag20);
        SwitchOff();
    } else {
        StepShake();
    }
    UpdateMatrices();
}
