#pragma once
// The breakable barrier gm0008: a lock-on wall of nine hurt spheres and
// 1000 hit points. The first sphere struck in a frame takes the hit: damage,
// a cue and a spark by the attack, a 10-frame shake of bone 1; at 0 it plays
// its break effect and is switched off with its collision.

#include "gimmick/gm00/gm00Bank.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cDmgWk;
class cHitScr;

class gm0008 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50008;
    static constexpr int kVolumes = 9, kMaxHp = 1000;
    static constexpr float kSphereRadius = 1.4f, kShakeFrames = 10.0f, kShakeScale = 0.01f;
    static constexpr std::uint32_t kCollisionOff = 0x2;

    int Init() override;
    void PreUpdate() override { TakeHit(); }
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // The hit of the first struck sphere; 1 when one was taken.
    int TakeHit();
    // The cue of an attack action.
    static int PlayHitCue(int action);
    void Shake();
    cDmgWk* Volume(int n) const { return volumes_.Get(*this, n); }

    cHitScr* collisionMesh = nullptr;
    float shakeTimer = 0.0f;
    D3DXVECTOR4 shakeRest{0.0f, 0.0f, 0.0f, 1.0f};
    cOwnEffectBank bank;
    std::int32_t lastCue = -1;

private:
    // The spheres of the member block, looked up once.
    cObjMemberCache<cDmgWk, ObjMem::DmgWk, kVolumes> volumes_;
};
