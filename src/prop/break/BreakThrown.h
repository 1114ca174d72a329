#pragma once
// Room objects of kind bm that are no breakables: the tumbling body bm0701
// and the prop bm032b that sits on gm0165 (the thrown bomb bm0301 and the
// popping bm0302 stand on the gimmick base: gimmick/thrown).

#include "obj/cRoomObj.h"
#include "obj/EspHandle.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cAtHit;
class cDmgWk;
struct cColInfo;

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
