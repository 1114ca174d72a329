#pragma once
// gm0033: the flying ship the player rides (room r500's riding section and
// the shooting stage). The rider writes its steering words, the dodge
// window and the body bone's angles each frame; the ship answers: inside a
// dodge window a hit on a large hull volume records a dodge (granted as a
// slow state in the first frame without the window), outside it a hit on a
// small bow volume hurts the player. It carries (action 1) with thrusters
// by the steering words, flies the set piece (action 3) or stands far away
// as the stage's copy (action 4). Its children are the escort gm003e, the
// pilot and the copy. What it asks of the player goes through the player's
// queue or the hooks the player installs.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class gm0033;

// What the mount asks of its rider; a null entry does nothing.
struct cFlyerRiderHooks {
    void (*mount)(cGameObj* rider, gm0033* mount) = nullptr;
    void (*dismount)(cGameObj* rider) = nullptr;
    void (*hit)(cGameObj* rider) = nullptr;
    // Nonzero while the rider may not mount (its blocking state).
    int (*blocked)(const cGameObj* rider) = nullptr;
};
void SetFlyerRiderHooks(const cFlyerRiderHooks& hooks);
const cFlyerRiderHooks& FlyerRiderHooks();

class cAtHit;
class cHitScr;
class cDmgWk;

class gm0033 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50033;
    static constexpr std::uint32_t kBank = 0x50033;
    static constexpr std::uint32_t kEscortId = 0x5003e, kPilotId = 0x10045;
    // The placement variant of the distant copy.
    static constexpr int kCopyVariant = 3;
    static constexpr int kRollCue = 2, kCarryCue = 0;
    static constexpr int kDestroyEffect = 7, kDestroyCue = 868, kDodgeCue = 885, kHurtCue = 887;
    enum eAction : int { kActionIdle = 0, kActionCarry = 1, kActionIdle2 = 2, kActionFlight = 3, kActionCopy = 4,
                         kActionCount = 5 };
    static constexpr int kSmallVolumes = 5, kLargeVolumes = 4;
    // Where the rider sits and the bow, on bone 1.
    static constexpr float kSeat[3] = {0.0f, 1.5f, -8.2f};
    static constexpr float kBow[3] = {0.0f, 1.5f, -5.0f};
    // Where a placement of variant 1 stands the player, in the ship's frame.
    static constexpr float kAboard[3] = {0.0f, 3.76f, 20.0f};
    static constexpr float kThrustFade = 30.0f, kFlightTopSpeed = 48.0f;

    // The ship when the object is one (null otherwise).
    static gm0033* Of(cObj* object);

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override {}
    void Release() override;

    // The room's: the rider (the player) aboard and off, the ride and bow
    // points (unchanged without bone 1), the collision's attribute bit 0,
    // the sounds stopped.
    void Mount(cGameObj* rider);
    // The shooting stage's mount, whose pack may lack the body bone: the
    // rider seated by the root (on bone 0's mesh when there is one).
    void MountRider(cGameObj* rider);
    // The rider placed on the seat and turned as the ship stands now (the
    // mounted rider's frame keeps it there).
    void SeatRider(cGameObj* rider);
    void Dismount(cGameObj* rider);
    void GetRidePoint(D3DXVECTOR4* out) const;
    void GetBowPoint(D3DXVECTOR4* out) const;
    void SetColAttr0();
    void ClearColAttr0();
    void StopSounds();
    // The course room's names of the operations above.
    void BoardPlayer(cGameObj* rider) { Mount(rider); }
    void ParkPlayer(cGameObj* rider) { Dismount(rider); }
    void GetDeckPosition(D3DXVECTOR4* out) const { GetBowPoint(out); }
    void GetSeatPosition(D3DXVECTOR4* out) const { GetRidePoint(out); }
    void DeckWallOn() { SetColAttr0(); }
    void DeckWallOff() { ClearColAttr0(); }
    // The player's: the wreck (once), the roll's cue, the object stood on
    // the copy's body mesh (nothing without an object, a copy or its bone 1).
    void Wreck();
    void PlayThrustCue();
    void GroundOnCopy(cGameObj* object);
    // The hit's damage is the rider's already; the rider staggers.
    void HitReaction(cGameObj* rider);
    // The copy, made on first use (null when it cannot be).
    cGameObj* Companion();

    cAtHit* Attack() const;
    cDmgWk* SmallVolume(int n) const;
    cDmgWk* LargeVolume(int n) const;
    // Bone 1 applied to the local point; false without bone 1.
    bool BoneOnePoint(const D3DXVECTOR3& local, D3DXVECTOR4* out) const;

    // Bone 1, the body: its angles (x pitch, y yaw, z roll) and offsets.
    D3DXVECTOR4 bodyAngles{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 bodyOffset{0.0f, 0.0f, 0.0f, 1.0f};
    // The steering words A-D (left, right, first and second vertical),
    // cleared by every Update; the two bank flags.
    std::int32_t flyerDirFlags[4] = {};
    std::int32_t bankFlags[2] = {};
    // Set by the rider in every frame a dodge is open (the locked frames of
    // its roll, the rider's "protection word"); closed by PreUpdate.
    std::uint32_t dodgeWindow = 0;
    std::uint32_t dodgeRecorded = 0;
    std::int32_t dodgeValue = 0;
    std::uint32_t wrecked = 0;
    std::uint32_t mounted = 0;
    // Effects 12, 13, 10 and 11 running.
    std::uint32_t thrusters[4] = {};
    std::uint32_t effectsStarted = 0;
    D3DXVECTOR4 restPosition{0.0f, 0.0f, 0.0f, 1.0f};
    // The set-piece flight's stopwatch, speed and swing length; its turn
    // and the homing move.
    float stopwatch = 0.0f;
    float speed = 0.0f;
    float swingLength = 0.0f;
    D3DXMATRIX flightTurn;
    D3DXVECTOR4 moveRecord{0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t hits = 0;
    // What it sent the player: slow worlds, grants (and the last value),
    // hurts (and the last power).
    std::int32_t slowWorlds = 0, dodgeGrants = 0, grantedValue = 0, hurts = 0, hurtPower = 0;
    // The last object stood on the copy (none: null).
    const cObj* boundObject = nullptr;
    cObjRef escort, pilot, companion;
    cHitScr* colMesh = nullptr;
    // A copy is the stage's far object: it makes none of its own.
    std::int32_t isCompanion = 0;

private:
    void EnterMounted(cGameObj* rider);
    // A placement of variant 1: the player (when there is one) at kAboard,
    // with the ship's yaw, rotation and inverse, in its mounted state.
    void StandPlayerAboard();
    void ActIdle();
    void ActCarry();
    void ActFlight();
    void ActCopy();
    void RecordDodge(cDmgWk& v);
    void GrantDodge();
    void HurtPlayer(cDmgWk& v);
    void RememberAttacker(const cDmgWk& v);
    void StepThrusters();
    void DecayBones();
};
