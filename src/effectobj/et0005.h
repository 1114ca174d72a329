#pragma once
// The ground marker (et0005): a particle effect at an object's feet. An
// enemy or gimmick calls FollowOwner in each frame its marker should show
// and the marker stops in the first post-update without that call; the
// player keeps one and calls UpdatePlayerMarker every frame, a ring below
// it that grows opaque with the height above the ground.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cColck;
class EspHandle;

class et0005 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60005;
    static constexpr float kBurstFrames = 120.0f;

    // The placeholder model (0 without it), hidden, the ground query owned.
    int Init() override;
    void PreUpdate() override {}
    // The time scale from its handle, unless objects are frozen.
    void Update() override;
    // Stops the effect under script control or when no placement came this
    // frame; counts the burst down.
    void PostUpdate() override;
    void Release() override;

    // At the owner (on the ground below it for the em1000 family), turning,
    // its effect started when off.
    void FollowOwner(cGameObj* owner);
    // The same on a marker (an et0005; anything else is left alone).
    static void FollowOwner(cObj* marker, cGameObj* owner);
    // The player's ring straight below the player: type 0-3 picks the
    // effect; hidden when show is 0, over no ground or during a burst.
    void UpdatePlayerMarker(cGameObj* player, int show, int type, int opaque);
    // The effect ended (the em1000 family's with its closing effect).
    void Stop();
    // The player's marker flash; the ring stays hidden for kBurstFrames and
    // a second burst in that time does nothing.
    void Burst();

    // The effect an owner's marker starts: the em1000 family's own, the
    // room bank's in room 0x5a0, else CORE's.
    struct cMarkerEffect {
        std::uint32_t owner;
        int effect;
        bool ownerEffect;
    };
    static cMarkerEffect MarkerEffectFor(std::uint32_t ownerId, int room);
    // The player ring's effect of a type.
    static int PlayerMarkerEffect(int type);
    // The ring's showing from the ground test (hit, the face's surface
    // flags, the distance from the test's top point to the ground) when not
    // forced opaque (asked, or the room's intro running).
    struct cRingShow {
        bool visible;
        float alpha;
    };
    static cRingShow PlayerRingShow(bool hit, std::uint32_t surfaceFlags, float distance, bool opaque);

    int effectOn = 0;
    int placed = 0;
    int touched = 0;
    int ownerEffect = 0;
    float burstCooldown = 0.0f;
    int lastType = 0;
    // The handle the player marker's effect runs on (the object's effect
    // member, found at Init; null without one).
    EspHandle* markerHandle = nullptr;

private:
    cColck* GroundQuery();
    void TurnBone();
    void KillKeyed();
};

// The object as an et0005, or null when it is none.
et0005* AsEt0005(cObj* object);
