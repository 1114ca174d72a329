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

    // Action 4: the orb drops. Until its fading is built it retires at once.
    void Drop()
    {
        SetAction(mode, kActionDrop, 0, 0);
        Retire();
    }
    // Sent at the point after the delay (frames); stays in flight.
    void Fire(const D3DXVECTOR4& point, int frames)
    {
        aim = point;
        delay = frames;
        flying = true;
    }
    bool IsFlying() const { return flying; }
    const D3DXVECTOR4& AimPoint() const { return aim; }
    int Delay() const { return delay; }

    static constexpr std::int32_t kActionDrop = 4;

    // Raised by the partner that holds et0016 while the partner is unseen;
    // logged when it changes.
    void SetHiddenWord(int hidden);
    std::int32_t hiddenWord = 0;

private:
    cGameObj* owner = nullptr;
    cAtHit attack;
    D3DXVECTOR4 aim{0.0f, 0.0f, 0.0f, 1.0f};
    int delay = 0;
    bool flying = false;
};

cObj* ObjCreateEt0015(cObjHeap& heap);
