#pragma once
// The orb a character carries (ids et0015 and et0016): a game object with
// the object it belongs to and one attack volume.

#include "hit/cAtHit.h"
#include "obj/cGameObj.h"

class cObjHeap;

class et0015 : public cGameObj {
public:
    static constexpr std::uint32_t kFirstId = 0x60015;
    static constexpr std::uint32_t kSecondId = 0x60016;

    // A null owner leaves the one held.
    void SetOwner(cGameObj* object)
    {
        if (object != nullptr)
            owner = object;
    }
    cGameObj* GetOwner() const { return owner; }

private:
    cGameObj* owner = nullptr;
    cAtHit attack;
};

cObj* ObjCreateEt0015(cObjHeap& heap);
