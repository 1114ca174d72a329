#pragma once
// gm0507, the missile of the double's fight over the carrier (room 0x510),
// in two roles by spawn word A:
// - mounted (2): the room's spawner makes it on the launcher gm050d; it
//   waits hidden `launchDelay` frames, shows itself (2), shakes (1), then
//   waits `flightDelay` + 50 frames more, leaves the launcher, climbs and
//   dives in two passes onto a point of the carrier gm050c, where it
//   blows up (3). The default wait (99999) keeps it on the launcher.
// - thrown (1): the double makes it and links itself as its owner; it
//   homes in on the player, offers the player's counter (350) close by,
//   blasts on the ground or when its time runs out (4), and after the
//   counter plays its linked sequence with the player (5).
// It asks the room through R510Hooks; its marker (et0003) retires with it.
//
// The room's names: the spawner's `delay` is `launchDelay`, its `angle`
// `flightDelay` and its `thirdWord` `side`; the room's PlaySideCuesA-D are
// the cue pairs 901/902, 903/904, 905/906 and 907/908.

#include "obj/cObjRef.h"
#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;

class gm0507 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50507;
    static constexpr std::uint32_t kMarkerId = 0x60003, kDoubleBank = 0x21000;
    // Spawn word A: a missile the double throws, or one the room mounts
    // on its carrier.
    static constexpr std::uint32_t kThrown = 1;
    static constexpr std::uint32_t kMounted = 2;
    enum eAction : std::int32_t {
        kActionNone,
        kActionShake,
        kActionAppear,
        kActionFlight,
        kActionHoming,
        kActionLinked,
        kActionCount
    };
    static constexpr float kNeverLeaves = 99999.0f;
    // The carrier's point the passes circle (in its rest frame) and the
    // second pass's height.
    static constexpr float kAimX = 1057.0f, kAimZ = 1025.0f, kLowPass = 411.0f;
    static constexpr float kArrive = 3.0f, kFlightSpeed = 3.0f, kHomingSpeed = 1.5f;
    static constexpr int kFlightKey = 3, kBlastKey = 2, kTrailKey = 10;
    static constexpr int kBlastType = 356, kBlastPower = 500;
    static constexpr float kBlastRadius = 5.0f, kBlastAhead = 7.0f;
    static constexpr float kFinLimit = 0.33161256f;
    static constexpr std::uint32_t kMarkerParameter = 50;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}
    void Release() override;

    // The player's counter taken (its action 350).
    void StartLinked() { SetAction(kModeNormal, kActionLinked, 0, 0); }

    // The double that threw the missile (null: none, or it has retired;
    // the reference itself clears when the double is deleted).
    // The owner is also the missile's partner, the object the player's
    // hold on the missile reads; each update copies the link into it (null
    // once the owner is gone).
    void SetOwnerLink(cGameObj* owner)
    {
        ownerLink.Set(owner);
        partner = OwnerLink();
    }
    cGameObj* OwnerLink() const;

    cObjRef ownerLink;
    cObjRef marker;
    D3DXVECTOR4 flyDir{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 backDir{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 targetPoint{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 savedPos{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 savedAngles{0.0f, 0.0f, 0.0f, 1.0f};
    float flightDelay = kNeverLeaves;
    float climbHeight = 0.0f;
    float launchDelay = 0.0f;
    std::int32_t side = -1;

    float timer = 0.0f;
    float speed = 0.0f;
    std::int32_t passCount = 0;
    std::int32_t approachFrames = 0;
    float lifetime = 0.0f;
    float orbitAngle = 0.0f;
    float alpha = 1.0f;
    std::int32_t homing = 0;

    // The segment 10 along the local -Z against the background: at a hit
    // the impact effect and cue 1; 1 on a hit.
    int ProbeGround();
    // Turns the missile so that its -Z runs along the world direction.
    void FaceAlong(const D3DXVECTOR4& direction);
    // The local Z axis in the world.
    D3DXVECTOR4 LocalZ() const;

private:
    void ExecNone() {}
    void ExecShake();
    void ExecAppear();
    void ExecFlight();
    void ExecHoming();
    void ExecLinked();
    void ClampFins();
    void SetBlast();
    void SpawnMarker();
    // The room's ending retires the mounted missile (actions 1-3; in its
    // flight only until it dives).
    void RetireAtEnding();
    // One pass's aim: the point around the carrier, then the direction.
    void StartPass();
    void PlayOwn(int n, float speed);

    cAtHit* attack_ = nullptr;
};

// The object as a gm0507, or null.
gm0507* AsGm0507(cObj* object);
