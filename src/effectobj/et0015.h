#pragma once
// The orb a character carries (ids et0015 and et0016): a game object with
// the object it belongs to (a reference that clears when that object goes)
// and one attack volume; dismissed, it fades out over 60 frames.

#include "hit/cAtHit.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"

class cObjHeap;

class et0015 : public cGameObj {
public:
    static constexpr std::uint32_t kFirstId = 0x60015;
    static constexpr std::uint32_t kSecondId = 0x60016;
    static constexpr std::int32_t kActionVanish = 4;
    static constexpr float kVanishFrames = 60.0f;

    // A null owner leaves the one held.
    void SetOwner(cGameObj* object)
    {
        if (object != nullptr)
            owner.Set(object);
    }
    // Null once the owner is gone (the reference clears at its release).
    cGameObj* GetOwner() const { return static_cast<cGameObj*>(owner.Get()); }

    // Action 4: the key-0 effects end, the vanish effect and sound start,
    // and the orb retires after kVanishFrames frames.
    void Vanish();
    // Sent at the point after the delay (frames); stays in flight.
    void Launch(const D3DXVECTOR4& point, int frames)
    {
        aim = point;
        delay = frames;
        flying = true;
    }
    bool IsFlying() const { return flying; }
    const D3DXVECTOR4& AimPoint() const { return aim; }
    int Delay() const { return delay; }
    int IsVanishing() const { return vanishing; }

    // The vanish countdown, then the object's own update.
    void Update() override;

    // Raised by the partner that holds et0016 while the partner is unseen;
    // logged when it changes.
    void SetHiddenWord(int hidden);
    std::int32_t hiddenWord = 0;

private:
    cObjRef owner;
    cAtHit attack;
    D3DXVECTOR4 aim{0.0f, 0.0f, 0.0f, 1.0f};
    int delay = 0;
    bool flying = false;
    int vanishing = 0;
    float actionTimer = 0.0f;
};

cObj* ObjCreateEt0015(cObjHeap& heap);
