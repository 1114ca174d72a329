#pragma once
// Stage objects of kind bm built on the gimmick base (its model, the
// action tables, the wait slot): the thrown bomb bm0301 and the popping
// object bm0302.

#include "gimmick/base/cGimmickObj.h"
#include "obj/EspHandle.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cAtHit;
class cDmgWk;
struct cColInfo;

// bm0301: held on a holder's bone, thrown, it flies under its own gravity,
// spins and bounces. From its 16th frame of flight its contact attack is
// armed; it explodes (a 30-frame blast) when that attack hits or at the
// first falling ground contact after its timer, and vanishes without a
// blast when an attack hits it first; 180 frames later it retires.
class bm0301 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    enum eAction : int { kActionIdle = 0, kActionFly = 1, kActionBlast = 2, kActionCount = 3 };
    enum eCue : int { kCueBlast = 10, kCueBounce = 12, kCueNear = 14 };
    static constexpr float kFuseFrames = 15.0f;
    static constexpr float kRetireFrames = 180.0f;
    static constexpr float kBlastFrames = 30.0f;
    static constexpr float kGravity = 0.01f;
    static constexpr float kNearSq = 100.0f;
    static constexpr int kAttackType = 411, kAttackPower = 300;
    static constexpr int kRejectType = 393;

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override { cRoomObj::Release(); }

    // The holder, its bone and the offset in the bone's frame; nothing for
    // a null holder.
    void SetHolder(cGameObj* holder, int bone, const D3DXVECTOR4& offset);
    void SetVelocity(const D3DXVECTOR4& v) { velocity = D3DXVECTOR4(v.x, v.y, v.z, 1.0f); }
    void Throw() { SetAction(kModeNormal, kActionFly, 0, 0); }
    // The quiet vanish of a hit (hit points 0, action 2 with parameter 1).
    void TakeHit();
    // The holder while it lives; a retired holder sets the bomb free.
    cGameObj* Holder();

    cDmgWk* Volume() const;
    cAtHit* Attack() const;

    D3DXVECTOR4 holderOffset{0.0f, 0.0f, 0.0f, 1.0f};
    cObjRef holder;
    std::int32_t holderBone = 0;
    std::int32_t contactAttack = 0;
    std::int32_t blast = 0;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    float actionTimer = 0.0f;
    float verticalSpeed = 0.0f;
    float spinY = 0.0f, spinZ = 0.0f;
    float fuse = 0.0f;
    std::int32_t nearSound = 0;

    void ActIdle() {}
    void ActFly();
    void ActBlast();

protected:
    // The ground probe of the flight step; 1 with the contact in info.
    virtual int ProbeGround(cColInfo* info, const D3DXVECTOR4& from, const D3DXVECTOR4& to);
};

// bm0302: pops once (hides its model, an effect directed away from the
// player and room cue 645) when the player comes closer than 5 units or an
// attack hits it; then stays, hidden and inert.
class bm0302 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    enum eAction : int { kActionWait = 0, kActionPop = 1, kActionCount = 2 };
    static constexpr int kRoomCue = 645;
    static constexpr float kPopRange = 5.0f;

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;
    // The gimmick's wait slot: the approach test.
    void ExecIdle() override;

    cDmgWk* Volume() const;
    EspHandle* Effect() const;

    void ActWait() { ExecIdle(); }
    void ActPop();

    float popRange = kPopRange;
};

// The names other code gives bm0301's holder, launch and velocity:
// AttachToCarrier = SetHolder, Launch = Throw, SetVelocity.
namespace bm0301Ops {

inline void AttachToCarrier(bm0301& b, cGameObj* holder, int bone, const D3DXVECTOR4& offset)
{
    b.SetHolder(holder, bone, offset);
}
inline void Launch(bm0301& b) { b.Throw(); }
inline void SetVelocity(bm0301& b, const D3DXVECTOR4& v) { b.SetVelocity(v); }

} // namespace bm0301Ops
