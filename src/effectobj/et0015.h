#pragma once
// The orbs a character carries: et0015 the guard orb circling its owner,
// et0016 the strike orb hovering beside it that flies at a target, strikes
// with a small sphere and flies back. Six actions: rise, orbit, strike,
// return, vanish (the fade and retire after 60 frames) and parked. The
// owner is a reference that clears when the owner goes; a null SetOwner
// keeps the one held.

#include "hit/cAtHit.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"

class cObjHeap;

class et0015 : public cGameObj {
public:
    static constexpr std::uint32_t kFirstId = 0x60015;
    static constexpr std::uint32_t kSecondId = 0x60016;
    static constexpr std::uint32_t kPlayerBank = 0x10000;
    static constexpr int kPlayerSounds = 0x10010;
    enum : std::int32_t {
        kActionRise = 0,
        kActionOrbit = 1,
        kActionStrike = 2,
        kActionReturn = 3,
        kActionVanish = 4,
        kActionParked = 5
    };
    static constexpr float kVanishFrames = 60.0f;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // A null owner leaves the one held.
    void SetOwner(cGameObj* object)
    {
        if (object != nullptr)
            owner.Set(object);
    }
    // Null once the owner is gone (the reference clears at its release).
    cGameObj* GetOwner() const { return static_cast<cGameObj*>(owner.Get()); }

    // Action 4: the key-0 effects end, the vanish effect (key 1) and sound
    // start, and the orb retires 60 updates later. Once only.
    void Vanish();
    // Action 2 toward the point after the delay (frames), leaving along the
    // owner's facing with up to 30 degrees of spread.
    void Launch(const D3DXVECTOR4& point, float frames);
    int SetModel(const void* wmb, std::size_t wmbSize, const void* wtb, std::size_t wtbSize)
    {
        return LoadModel(wmb, wmbSize, wtb, wtbSize);
    }
    bool IsFlying() const { return action == kActionStrike || action == kActionReturn; }
    const D3DXVECTOR4& AimPoint() const { return strikeTarget; }
    int Delay() const { return static_cast<int>(launchDelay); }
    int IsVanishing() const { return vanishing; }
    bool IsStrikeOrb() const { return objId == kSecondId; }
    cAtHit& StrikeVolume() { return strikeHit; }

    // The six actions.
    void Rise();
    void Orbit();
    void Strike();
    void Return();
    void VanishStep();
    void Parked();

    // Raised by the partner that holds et0016 while the partner is unseen;
    // logged when it changes.
    void SetHiddenWord(int hidden);
    std::int32_t carrierHidden = 0;

    D3DXVECTOR4 trail[4] = {};
    float orbitYaw = 0.0f;
    float bobPhase = 0.0f;
    float ripplePhase = 0.0f;
    D3DXVECTOR4 strikeTarget{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
    float launchDelay = 0.0f;
    std::int32_t busy = 0;
    std::int32_t glowOn = 0;
    float actionTimer = 0.0f;
    float timer2 = 0.0f;
    std::int32_t attackLanded = 0;
    std::int32_t onceFlag = 0;
    float alpha = 0.0f;
    float uvOffset = 0.0f;

private:
    // The owner's carried displacement of the frame (zero without one).
    D3DXVECTOR4 OwnerCarry() const;
    void TurnVelocityToward(const D3DXVECTOR4& point, float rate);
    void FaceAlongPath();

    cObjRef owner;
    cAtHit strikeHit;
    int vanishing = 0;
};

cObj* ObjCreateEt0015(cObjHeap& heap);
