/*
 * Turns hits on two post capsules into sound, wear and shaking. TakeStrike polls the posts and
 * starts the shake timer, which StepShake spends one call at a time; SwitchOff takes the barricade
 * out of play. Nothing here sets home or the starting durability, or calls SwitchOff when
 * durability runs out, so that is left to the user of the class.
 */
#include "gimmick/gm01/cBarricade.h"

#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/math/cRandom.h"
#include "obj/HitEffects.h"
#include "obj/ObjSoundPort.h"

#include <algorithm>

namespace {

constexpr float kBarricadeShakeX = 0.05f, kBarricadeShakeY = 0.01f;
constexpr std::uint32_t kBarricadeVolumeFlag = 0x2;
constexpr std::uint32_t kBarricadePassable = 0x2;
constexpr std::uint32_t kBarricadePostOff = 0x1;

} // namespace

int cBarricade::PlayHitSound(int type)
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

void cBarricade::SetupVolume(cDmgWk& v, float x, float radius, float height)
{
    v.SetCapsuleTwoBones(1, &hitOwner, -1, D3DXVECTOR4(x, 0.0f, 0.0f, 1.0f), radius, -1,
                         D3DXVECTOR4(x, height, 0.0f, 1.0f));
    v.flags &= ~kBarricadeVolumeFlag;
    v.AddRejectType(kRefusedType);
    for (int t = 1; t <= 7; ++t)
        v.AddRejectType(t);
}

cDmgWk* cBarricade::TakeStrike()
{
    cDmgWk* v = nullptr;
    // The scan ends at the first struck post: if both are hit in one frame, post 0 counts and post
    // 1's damage is dropped.
    for (int i = 0; i < kPosts && v == nullptr; ++i) {
        cDmgWk* p = Post(i);
        if (p != nullptr && (p->hit != 0 || p->IsHit() != 0))
            v = p;
    }
    if (v == nullptr)
        return nullptr;
    // One post's hit a frame.
    for (int i = 0; i < kPosts; ++i)
        if (cDmgWk* p = Post(i))
            p->hit = 0;
    // Only the hit word was cleared above, so the strike's type, power and contact can still be
    // read from v.
    lastCue = PlayHitSound(v->attackType);
    if (lastCue >= 0)
        ObjSoundPlaySeOnObject(kHitBank, lastCue, this, -1);
    // The clamp keeps an overkill from going negative: durability 30 against power 50 leaves 0.
    durability = std::max(0.0f, durability - static_cast<float>(v->power));
    SpawnPropHitEffect(*this, v->attackType, v->contact, v->hitDirection);
    shake = kShakeFrames;
    return v;
}

void cBarricade::SwitchOff()
{
    Deactivate();
    if (cHitScr* m = GetHitMesh())
        m->SetFlagsChain(kBarricadePassable);
    for (int i = 0; i < kPosts; ++i)
        if (cDmgWk* p = Post(i))
            p->flags |= kBarricadePostOff;
}

void cBarricade::StepShake()
{
    if (shake <= 0.0f)
        return;
    // Offsets start from home, not from the current position, so they do not add up over the
    // frames. Home must therefore be set before the first strike, or the body jumps towards the
    // origin.
    Position().x = home.x + kBarricadeShakeX * gRandom.Signed();
    Position().y = home.y + kBarricadeShakeY * gRandom.Signed();
    shake -= 1.0f;
}
