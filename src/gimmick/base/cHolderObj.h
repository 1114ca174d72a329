#pragma once
// The weapon stand: a room object that creates an et0011 marker and a
// wp0128 weapon and holds the weapon on a bone of its own, with an offset
// and a rotation; the progress flag is set when the weapon is taken, and
// the pick-up prompt's effects run while the player, holding a wp0128, is
// near. Freshly built it holds nothing.

#include "obj/cRoomObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cHolderObj : public cRoomObj {
public:
    static constexpr std::int32_t kNoFlag = -1;
    static constexpr std::int32_t kNoBone = -1;
    enum eHold : int { kTaken = 0, kAttached = 1 };
    static constexpr std::uint32_t kMarkerId = 0x60011;
    static constexpr std::uint32_t kWeaponId = 0x30128;
    static constexpr float kPromptRangeSq = 144.0f;
    static constexpr int kPromptEffect = 30;
    static constexpr int kPromptKey = 100;
    static constexpr float kPromptFade = 20.0f;

    // The marker and the weapon go with the holder.
    void Release() override;

    // The stand's operations.
    void CreateMarker();
    void SetAttach(std::int32_t bone, const D3DXVECTOR4& offset, const D3DXVECTOR4& rotation);
    // Once: the weapon at the holder's position, put on the stand.
    void CreateWeapon();
    void AttachWeapon();
    // The progress flag (unless none), the weapon let go, taken.
    void GiveWeapon();
    void DropWeapon();
    int HasWeapon() const { return heldObject.Get() != nullptr ? 1 : 0; }
    void ReleaseWeapon();
    // The marker and the weapon let go.
    void ReleaseStand();
    void ClearFlags();
    // The prompt's effects (the holder's on itself, the key weapon's on the
    // held weapon) started when the player's centre, alive and holding a
    // wp0128, comes within 12 units of the holder's, ended over 20 frames when it leaves; 1 while
    // near.
    int UpdatePrompt();

    cObjRef effectObject;
    cObjRef heldObject;
    std::int32_t progressFlag = kNoFlag;
    std::uint32_t holdState[2] = {};
    std::int32_t holdBone = kNoBone;
    D3DXVECTOR4 offsetPosition{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 offsetRotation{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t promptOn = 0;
};

// The stand's block as the stands' classes name it.
using WeaponStand = cHolderObj;
