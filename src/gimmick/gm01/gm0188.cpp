#include "gimmick/gm01/gm0188.h"

#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/math/cRandom.h"
#include "obj/HitEffects.h"
#include "obj/ObjSoundPort.h"
#include "obj/catalogue/ObjClass.h"
#include "state/GameProgress.h"

#include <algorithm>

namespace {

constexpr float kPostRadius = 2.0f, kPostHeight = 7.0f, kPostX = 2.0f;
constexpr float kShakeX = 0.05f, kShakeY = 0.01f;
constexpr std::uint32_t kBarricadeMeshOff = 0x2;

} // namespace

void gm0188::SetupVolume(cDmgWk& v, float x)
{
    v.SetCapsuleTwoBones(1, &hitOwner, -1, D3DXVECTOR4(x, 0.0f, 0.0f, 1.0f), kPostRadius, -1,
                         D3DXVECTOR4(x, kPostHeight, 0.0f, 1.0f));
    v.flags &= ~0x2u;
    v.AddRejectType(kRefusedType);
    for (int t = 1; t <= 7; ++t)
        v.AddRejectType(t);
}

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

int gm0188::PlayHitSound(int type)
{
    switch (cGameObj::GetPlayerActionGroup(static_cast<std::uint32_t>(type))) {
    case 1: return 3;
    case 2:
    case 3: return 2;
    case 4: return 4;
    case 5: return 5;
    default: return -1;
    }
}

int gm0188::TakeHits()
{
    if (broken != 0)
        return 0;
    cDmgWk* v = nullptr;
    for (int i = 0; i < kPosts && v == nullptr; ++i) {
        cDmgWk* p = Post(i);
        if (p != nullptr && (p->hit != 0 || p->IsHit() != 0))
            v = p;
    }
    if (v == nullptr)
        return 0;
    // One post's hit a frame.
    for (int i = 0; i < kPosts; ++i)
        if (cDmgWk* p = Post(i))
            p->hit = 0;
    lastCue = PlayHitSound(v->attackType);
    if (lastCue >= 0)
        ObjSoundPlaySeOnObject("gm0188", lastCue, this, -1);
    durability = std::max(0.0f, durability - static_cast<float>(v->power));
    motion.SetFrame((kDurability - durability) / kDurability * kWearFrames);
    motion.Update();
    SpawnPropHitEffect(*this, v->attackType, v->contact, v->hitDirection);
    shake = kShakeFrames;
    if (durability <= 0.0f) {
        lastCue = 0;
        ObjSoundPlaySeOnObject("gm0188", 0, this, -1);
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
            Deactivate();
            if (cHitScr* m = GetHitMesh())
                m->SetFlagsChain(kBarricadeMeshOff);
            for (int i = 0; i < kPosts; ++i)
                if (cDmgWk* p = Post(i))
                    p->flags |= 0x1u;
        }
    } else if (shake > 0.0f) {
        Position().x = home.x + kShakeX * gRandom.Signed();
        Position().y = home.y + kShakeY * gRandom.Signed();
        shake -= 1.0f;
    }
    UpdateMatrices();
}
