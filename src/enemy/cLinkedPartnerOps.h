#pragma once
// What the player's linked actions ask of particular partners beyond the
// link fields. Reached through the partner object (a cast of the object),
// so an object that is not such a partner, or one that is gone, gets no
// call; each partner class overrides what it answers.

#include "platform/math/D3DXMath.h"
#include "sound/cObjRef.h"

#include <cstdint>
#include <vector>

class cGameObj;

// What the bosses em0300, em0500 and em0600 show the player's holds
// (326-362): em0300's side (1 or 2, else none) and variant, the platform
// it last found the player on, its grab nodes (world matrices) with the
// selected index; em0500's machine gm0523 (a gimmick's em0500 is its
// partner, as the forced entries read it). Written by
// the partner's own code (or a test's script); read by the player, who
// range-checks every index.
struct cBossLinkData {
    std::int32_t side = 0;
    std::int32_t variant = 0;
    cObjRef mountObject;
    std::vector<D3DXMATRIX> grabNodes;
    std::uint32_t grabIndex = 0;
    cObjRef gm0523Link;
};

class cLinkedPartnerOps {
public:
    virtual ~cLinkedPartnerOps() = default;
    // The ride on an em0010 (293): broken off (a jump, evade or loss), or
    // released at its end with the ride level.
    virtual void BreakRide() {}
    virtual void ReleaseRide(int level) { static_cast<void>(level); }
    // The weapon the partner holds (285), null without one.
    virtual cGameObj* HeldWeapon() { return nullptr; }
    // The press counter of the partner's side (286's and 287's last
    // motions raise it; the partner reads it).
    virtual void ClearLinkPresses() { linkPresses = 0; }
    virtual void AddLinkPress() { ++linkPresses; }
    int linkPresses = 0;
    // em0300: its action 35 started at once (its pose settled).
    virtual void StartAction35() {}
    // em0600: its em0612 made toward the player (kept; null when none).
    virtual cGameObj* SpawnEm0612() { return nullptr; }
    cBossLinkData bossLink;
    // The speed-mash throw (304) holds it at 0 through its mash and sets 1
    // for the throw.
    int linkFinishWord = 0;
    // The object a reference holds while it lives (retired: null).
    static cGameObj* LiveObject(const cObjRef& ref);
};

// The press-counted holds of em0040 (286) and em0050 (287, 288): the step
// the player's phase moves the partner to (phases 1 to lastPhase: step
// 2 x phase, unless it is there or in the step after), whether the main player still holds the partner in its link,
// and the last blow: 1500 damage below 2 presses, 3000 below 5, else
// 5000, then the survivor's or the dead partner's action.
int LinkPhaseStep(int step, int linkState, int lastPhase);
bool HeldInPlayerLink(const cGameObj& partner);
int LinkPressDamage(int presses);
void TakeLinkPressBlow(cGameObj& partner, int presses, std::int32_t survived, std::int32_t died);

// The object's partner operations, or null when it has none.
cLinkedPartnerOps* LinkedPartnerOps(cGameObj* object);

// Where the player stands for a partner's hold: 83 ahead of the partner and
// 1 up, turned by -120 degrees for side 1 and +120 for side 2 (another side
// no turn), facing back at it.
void PartnerStandPoint(cGameObj& partner, int side, D3DXVECTOR4* position, float* yaw);
