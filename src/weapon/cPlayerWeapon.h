#pragma once
// The base of the player's weapon objects: a game object on time-scale
// channel 1 with three factors, a switch word and a mark word, twelve
// weapon operations that the weapon classes fill in, and the words the
// player's actions share with them.

#include "obj/cGameObj.h"

#include <cstdint>

class cPlayerWeapon : public cGameObj {
public:
    static constexpr int kTimeChannel = 1;
    static constexpr std::uint32_t kUnsetMark = 0x80000000;

    cPlayerWeapon();

    // The weapon operations, at their defaults (the weapon classes fill
    // them in as their code needs).
    // After every shot of the weapon's slot (upgraded 0 or 1).
    virtual void OnShot(int upgraded) { static_cast<void>(upgraded); }
    // The slot's after-shot time ran out.
    virtual void OnAfterShot() {}
    // The weapon was attached to its holder.
    virtual void OnAttached() {}
    // The gesture of the player's motion (sequence flags B 26 and 17).
    virtual void OnGesture() {}
    // At the start of a hit of the hand strings, on both hand weapons.
    virtual void OnStringHit() {}
    virtual void WeaponOp5() {}
    virtual void WeaponOp6() {}
    // The object the weapon holds (a beam, a blade), or null.
    virtual cObj* HeldObject() { return heldObject; }
    // A pose of the weapon's own chosen by the player's actions.
    virtual void SetPose(int pose) { static_cast<void>(pose); }
    // A command of the player's actions (10, 12, 14 from the wire action).
    virtual void OnOwnerCommand(int command) { static_cast<void>(command); }
    // A signal of the player's kicks (25-27 the alternate kick's start,
    // recovery and hold; 53 and 59 the charge): kept for the weapon.
    virtual void SignalCode(int code) { lastSignal = code; }
    virtual int WeaponOp10() { return 0; }
    virtual int WeaponOp11() { return 0; }
    virtual void WeaponOp12(int value) { static_cast<void>(value); }

    // Words the player's actions, slot aims and move starters read or write.
    cObj* heldObject = nullptr;
    std::int32_t kind = 0;        // 2 and 3 pick the alternate walk and landing
    std::int32_t ready = 0;       // code 9, with the deployed word
    std::int32_t aim = 0;         // cleared every frame by the stance actions
    std::int32_t gunKind = 0;     // 0-9, taken by the slot aim
    std::int32_t state = 0;       // 2, 3, 4 and 7 count as busy
    std::int32_t variantWord = 0; // the weapon set's variant bit, every frame
    float charge = 0.0f;          // above 0 when charged
    std::int32_t wireActive = 0;
    // Whether the weapon's set is the one displayed (the player's
    // post-update tells it every frame).
    std::int32_t shownSet = 0;
    // The kind word of the weapon ids until the weapon classes set their
    // own: 2 for the hand pairs of codes 2 and 16, 3 for code 3's weapon.
    void TakeDefaultWords(std::uint32_t id);
    // The state word counts the weapon as busy.
    int IsBusy() const { return state == 2 || state == 3 || state == 4 || state == 7 ? 1 : 0; }

    float weaponFactors[3] = {1.0f, 1.0f, 1.0f};
    std::uint32_t weaponSwitch = 1;
    std::uint32_t weaponMark = kUnsetMark;
    // The effect-bank owner of the weapon's hit effects.
    std::int32_t effectOwner = 0;
    // Set while the weapon is deployed or in use (the code-9 weapon's move
    // index and the challenge limits read it).
    std::int32_t deployed = 0;
    // Blend length (frames) of the weapon's next pose change.
    float poseBlendFrames = 0.0f;
    // The last signal code given (0: none).
    std::int32_t lastSignal = 0;
};
