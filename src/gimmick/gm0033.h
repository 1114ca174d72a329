#pragma once
// The flying mount gm0033 of the shooting stage, in least form: the words
// its rider writes (the body bone's angles and offsets, the protection word of a roll, the direction and bank flags),
// the roll cue, the destruction command, the companion it makes for the
// stage (the second gm0033 on whose body mesh the enemies' attack emitters
// stand), and the mount, dismount and hit routines that hand the rider to
// the player through the hooks the player installs.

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
};
void SetFlyerRiderHooks(const cFlyerRiderHooks& hooks);

class gm0033 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50033;
    static constexpr std::uint32_t kBank = 0x50033;
    static constexpr int kRollCue = 2;
    static constexpr int kDestroyEffect = 7, kDestroyCue = 868;
    // Where the rider sits: this local point, turned half a turn.
    static constexpr float kSeat[3] = {0.0f, 1.5f, -8.2f};

    // The mount when the object is one (null otherwise).
    static gm0033* Of(cObj* object);

    // The rider onto its seat, on the mount's bone-0 mesh, then mounted.
    void MountRider(cGameObj* rider);
    // The rider placed on the seat and turned as the mount stands now (the
    // mounted rider's frame keeps it there).
    void SeatRider(cGameObj* rider);
    void DismountRider(cGameObj* rider);
    // The hit's damage is the rider's already; the rider staggers.
    void HitReaction(cGameObj* rider);
    // Its effect, the room's cue, its looping effects ended (once).
    void Destroy();
    // The stage's companion, made on first use (null when it cannot be).
    cGameObj* Companion();
    // The object stood on the companion's body mesh (bone 1); nothing
    // without an object, a companion or its bone 1.
    void BindToCompanion(cGameObj* object);

    // Bone 1, the body: its angles (x pitch, y yaw, z roll) and offsets.
    D3DXVECTOR4 bodyAngles{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 bodyOffset{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t protectionWord = 0;
    // Left, right, first and second vertical; the two bank flags.
    std::int32_t flyerDirFlags[4] = {};
    std::int32_t bankFlags[2] = {};
    std::int32_t destroyed = 0;
    std::int32_t hits = 0;
    // The last object bound to the companion (none: null).
    const cObj* boundObject = nullptr;
    cObjRef companion;
    // A companion is the stage's second object: it makes none of its own.
    std::int32_t isCompanion = 0;
};
