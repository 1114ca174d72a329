#pragma once
// Room objects of kind bm that are no breakables: the thrown bomb bm0301
// and the popping object bm0302 (stage objects built like the gimmicks:
// the room object's model, action tables, a wait slot), the tumbling body
// bm0701 and the prop bm032b that sits on gm0165.

#include "obj/cRoomObj.h"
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
class bm0301 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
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
    // The room object's model; 0 without one.
    int GimmickInitModel() { return InitModel(); }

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
class bm0302 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    enum eAction : int { kActionWait = 0, kActionPop = 1, kActionCount = 2 };
    static constexpr int kRoomCue = 645;
    static constexpr float kPopRange = 5.0f;

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;
    // The room object's model; 0 without one.
    int GimmickInitModel() { return InitModel(); }
    // The wait slot: the approach test.
    virtual void ExecIdle();

    cDmgWk* Volume() const;
    EspHandle* Effect() const;

    void ActWait() { ExecIdle(); }
    void ActPop();

    float popRange = kPopRange;
};

// bm0701: a loose body that tumbles when hit and rests on its four bottom
// corners: linear and angular (Euler) velocity, gravity, damping, hit
// impulses and corner contacts; the first pad's raw bits push it as listed.
class bm0701 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr int kEulerOrder = 5;
    static constexpr float kDamping = 0.99f;
    static constexpr float kContactDamping = 0.4f;
    static constexpr float kGravity = 0.08f;
    static constexpr float kProbeRadius = 0.5f;
    // Moving less than this a frame (x, y and z summed) it is at rest.
    static constexpr float kRestSpeed = 0.005f;

    int Init() override;
    void PreUpdate() override;
    void Update() override { UpdateMatrices(); }
    void PostUpdate() override {}
    void Release() override { cRoomObj::Release(); }

    cDmgWk* Volume() const;
    // The turn carrying direction a into b (times fraction); the identity
    // for a zero direction or directions within cos 0.9999.
    static D3DXQUATERNION TurnBetween(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float fraction);
    // The hit of the frame along the direction from the volume's centre c.
    void ApplyHit(const D3DXVECTOR4& direction, const D3DXVECTOR4& centre);
    // One corner contact at point p with normal n of the probe centred at
    // probe: pushed out by the probe's depth along n.
    void ApplyContact(const D3DXVECTOR3& p, const D3DXVECTOR3& n, const D3DXVECTOR3& probe);

    D3DXVECTOR4 previousPos{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 v{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXQUATERNION q{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXQUATERNION previousQ{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 vWork{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 wWork{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 w{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 angularDamping{kDamping, kDamping, kDamping, 1.0f};
    D3DXVECTOR4 linearDamping{kDamping, kDamping, kDamping, 1.0f};
    std::uint32_t restLogged = 0;
    // Bone 0's angles as this body last wrote them, and their turn.
    D3DXVECTOR4 boneAngles{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXQUATERNION boneTurn{0.0f, 0.0f, 0.0f, 1.0f};

protected:
    // The corner probe; 1 with the contact in info.
    virtual int ProbeCorner(cColInfo* info, const D3DXVECTOR4& centre, float radius);

private:
    D3DXVECTOR3 BonePosition() const;
    void SetWorkFromQ();
    // ApplyContact on the bone at bonePos with q kept unit and wWork left
    // for the caller to refresh.
    void ContactStep(const D3DXVECTOR3& bonePos, const D3DXVECTOR3& p, const D3DXVECTOR3& n,
                     const D3DXVECTOR3& probe);
    // Bone 0's turn from its angles (kept while they are the last written).
    D3DXQUATERNION TurnOfAngles(const D3DXVECTOR4& angles);

    cObjMemberCache<cDmgWk, ObjMem::DmgWk, 1> volume_;
    // Both damping sets times k.
    void Damp(float k);
};

// The state word of the gimmick a bm032b sits on (gm0165's GetStateWord),
// handed in by the gimmicks; until then 0.
using Bm032bStateWord = int (*)(const cGameObj& parent);
void SetBm032bStateWord(Bm032bStateWord read);

// bm032b: follows the object it is attached to; when that is gm0165 whose
// state word is set it deactivates and goes out of sight.
class bm032b : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kParentId = 0x50165;

    int Init() override;
    void Update() override;
};
