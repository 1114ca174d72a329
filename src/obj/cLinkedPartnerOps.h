#pragma once
// What the player's linked actions ask of particular partners beyond the
// link fields. Reached through the partner object (a cast of the object),
// so an object that is not such a partner, or one that is gone, gets no
// call; each partner class overrides what it answers. The enemy classes
// implement it; the player reaches its partners through it (and through
// cEnemyObj), never through their headers.

#include "platform/math/D3DXMath.h"
#include "obj/cObjRef.h"

#include <cstdint>
#include <vector>

class cGameObj;
class cModelNode;

// Queued to the partner the player's catch (365) takes, at its start (a
// partner that does not know it drops it).
constexpr std::int32_t kPartnerCaught = 0x7e8a;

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
    // em0300: where the player is set on its exposed core (the point and
    // the core's z axis), for its queued snap.
    D3DXVECTOR4 coreSnapPoint{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 coreSnapAxis{0.0f, 0.0f, 1.0f, 0.0f};
    // em00d0: where its arena's edge puts the player back (its queued
    // push-out; the pin onto its core uses the core snap words).
    D3DXVECTOR4 pushOutPoint{0.0f, 0.0f, 0.0f, 1.0f};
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
    // em0080: 1 when its side word is negative (the takedown's other path).
    virtual int SideFlag() const { return 0; }
    int GetSideFlag() const { return SideFlag(); }
    // em00d0: the grab node that holds the player (null: none), and where
    // the player stands after the grab with the yaw that faces back to it
    // (0: no such point).
    virtual const cModelNode* GrabNode() { return nullptr; }
    virtual int GrabStandPoint(D3DXVECTOR4* position, float* yaw)
    {
        static_cast<void>(position);
        static_cast<void>(yaw);
        return 0;
    }
    // em00d0: the player's 364 took its finisher (called on the worker
    // that offered it, the partner's own).
    virtual void StartFinisher() {}
    // em0090: the player's 307 has taken it (its finisher, action 12).
    virtual void BeginSetPiece() {}
    // The speed-mash throw (304) holds it at 0 through its mash and sets 1
    // for the throw.
    int linkFinishWord = 0;
    // The object a reference holds while it lives (retired: null).
    static cGameObj* LiveObject(const cObjRef& ref);
};

// The object's partner operations, or null when it has none.
cLinkedPartnerOps* LinkedPartnerOps(cGameObj* object);
