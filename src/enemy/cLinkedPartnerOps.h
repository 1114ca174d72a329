#pragma once
// What the player's linked actions ask of particular partners beyond the
// link fields. Reached through the partner object (a cast of the object),
// so an object that is not such a partner, or one that is gone, gets no
// call; each partner class overrides what it answers.

class cGameObj;
class cObjRef;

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
    // The speed-mash throw (304) holds it at 0 through its mash and sets 1
    // for the throw.
    int linkFinishWord = 0;

protected:
    // The object a reference holds while it lives (retired: null).
    static cGameObj* LiveObject(const cObjRef& ref);
};

// The object's partner operations, or null when it has none.
cLinkedPartnerOps* LinkedPartnerOps(cGameObj* object);
