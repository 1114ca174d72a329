#pragma once
// The heavy object gm0123: four deadly attack volumes in its attacking
// actions 1-3 with a cue every 30 frames, passable and hidden in 4 and 5,
// frozen in 6. Callers set its actions; the player marks its own part done.

#include "gimmick/gm00/gm00Bank.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;
class cDmgWk;
class cHitScr;
class cObjHit;

class gm0123 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50123;
    static constexpr int kActionCount = 7;
    static constexpr int kVolumes = 4;
    static constexpr int kAttackType = 396, kAttackPower = 3000;
    static constexpr float kCueFrames = 30.0f;
    static constexpr int kHitPoints = 650;
    static constexpr int kTimeChannel = 3;
    // The action parameter's effect requests: start effect 0, kill it.
    enum eEffectRequest : int { kEffectStart = 1, kEffectKill = 2 };

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;

    // The player's action that used it has ended.
    void MarkPlayerDone() { playerDone = 1; }
    cAtHit* Volume(int n) const { return volumes_.Get(*this, n); }
    cObjHit* Body() const { return body_.Get(*this, 0); }
    cDmgWk* Sphere() const { return sphere_.Get(*this, 0); }

    cHitScr* collisionMesh = nullptr;
    std::int32_t playerDone = 0;
    float soundTimer = 0.0f;
    float speedFactor = 1.0f;
    cOwnEffectBank bank;
    // The attack volumes were set this frame (tests read it).
    std::int32_t attackOn = 0;

private:
    void ActStand();
    void ActAttack();
    void ActAway();
    void ActFrozen();
    // The once-only part of an action's first frame: the collision's
    // passable bit, active, object flag 2.
    void EnterOnce(bool passable, bool active);
    cObjMemberCache<cAtHit, ObjMem::AtHit, kVolumes> volumes_;
    cObjMemberCache<cObjHit, ObjMem::ObjHit, 1> body_;
    cObjMemberCache<cDmgWk, ObjMem::DmgWk, 1> sphere_;
};
