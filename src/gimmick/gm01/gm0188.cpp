/*
 * Turns strikes into visible wear. TakeHits, run from PreUpdate, poses the motion by the
 * durability lost and starts the break at zero. Update steps the shake while the object stands;
 * once broken, it advances the motion to its end and switches the object off.
 */
#include "gimmick/gm01/gm0188.h"

#include "hit/cDmgWk.h"
#include "obj/ObjSoundPort.h"
#include "state/GameProgress.h"

int gm0188::Init()
{
    Activate();
    flags.fetch_or(0x2u | 0x4u);
    if (GimmickInitModel() == 0)
        return 0;
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    LoadEffectBank(kId, "gm0188");
    for (int i = 0; i < kPosts; ++i)
        if (cDmgWk* v = Post(i))
            SetupVolume(*v, i == 0 ? -kPostX : kPostX);
    DisableCollision();
    durability = gGameProgress.difficulty == 0 || gGameProgress.difficulty == 1 ? kEasyDurability : kDurability;
    broken = 0;
    PlayMotionFile(kMotion, 0.0f, 0.0f, 0.0f);
    home = Position();
    shake = 0.0f;
    UpdateMatrices();
    return 1;
}

int gm0188::TakeHits()
{
    if (broken != 0 || TakeStrike() == nullptr)
        return 0;
    // The frame is set by hand from the durability lost: 450 left of 600 gives (600 - 450) / 600 *
    // 120 = 30. The break takes over at frame 120, where the wear range ends.
    motion.SetFrame((kDurability - durability) / kDurability * kWearFrames);
    motion.Update();
    if (durability <= 0.0f) {
        lastCue = 0;
        ObjSoundPlaySeOnObject(kHitBank, 0, this, -1);
        PlayMotionFile(kMotion, 0.0f, kWearFrames, 1.0f);
        broken = 1;
    }
    UpdateMatrices();
    return 1;
}

void gm0188::Update()
{
    if (broken != 0) {
        if (motion.Update() != 0 && motion.GetEnded() != 0) {
            motion.ClearChannels();
            SwitchOff();
        }
    } else {
        StepShake();
    }
    UpdateMatrices();
}
