#pragma once
// What the event actors ask of the content classes: the player character's
// event words, placement, weapons and companions, the members other owners
// keep as parts, cloth parts, partner props and model variants. The game
// installs its own (src/app); without one the player is only placed through
// the player view, every query answers none and nothing else happens.
// Tests install theirs.

#include "platform/math/D3DXMath.h"

class cCloth;
class cGameObj;

// The members of GetActorPart's owners, by the part id they answer.
enum eEventActorMember : int {
    kMemberCostumePart, // 0x10011: the costume part (the player's companion part)
    kMemberCompanion1a, // 0x1001a
    kMemberChild,       // 0x20101-0x20104 (index 0-3)
    kMemberChildArray,  // 0x20301-0x20303 (index into the child array)
    kMemberWeapon,      // 0x30100, 0x30101 (index 0, 1); an 0x20009 owner's five (index 0-4)
    kMemberHeldWeapon,  // 0x30109 and 0x30150, one member
    kMemberWeapon30141,
    kMemberWeapon30182,
    kMemberPart,    // 0x50181-0x50184 (index 0-3)
    kMemberPartner, // 0xb0002, 0xb000a, 0xb012f
};

class EventActorServices {
public:
    virtual ~EventActorServices() = default;

    // ---- the player character
    // Placed at the position and yaw, its idle motion restarted.
    virtual void WarpToIdle(cGameObj* player, const D3DXVECTOR4& position, const D3DXVECTOR4& angles, int resetCamera,
                            int resetRotation, int instant, int moveCamera, int snapToGround);
    // One of the four event weapon words (index 0-3).
    virtual void SetWeaponHeld(cGameObj*, int, int) {}
    virtual void ResetForEvent(cGameObj*) {}
    virtual void EndEventEffect(cGameObj*) {}
    // Bone flags 0xa on the player's first bone group: set, reset.
    virtual void SetBoneFlags(cGameObj*) {}
    virtual void ResetBoneFlags(cGameObj*) {}
    // The second group: set, cleared.
    virtual void SetBoneFlagsB(cGameObj*) {}
    virtual void ClearBoneFlagsB(cGameObj*) {}
    // The automatic weapon display switches: 0 the hand pair, 1 the foot pair.
    virtual int GetWeaponSwitch(cGameObj*, int) { return 1; }
    virtual void SetWeaponSwitch(cGameObj*, int, int) {}
    // The forced-shown switch of weapon object 0-3.
    virtual void SetWeaponForced(cGameObj*, int, int) {}
    virtual cGameObj* GetWeaponObject(cGameObj*, int) { return nullptr; }
    // The event companions (0 first, 1 second), or null.
    virtual cGameObj* GetEventCompanion(cGameObj*, int) { return nullptr; }
    virtual void CreateEventCompanions(cGameObj*, int, int) {}
    virtual void ReleaseEventCompanions(cGameObj*) {}
    virtual int GetCostumeNumber() { return 0; }
    virtual int IsAccessoryEquipped(int) { return 0; }

    // ---- other owners and actors
    virtual cGameObj* GetActorPart(cGameObj*, eEventActorMember, int) { return nullptr; }
    // Cloth part 0-19 of the object (GetAttachPoint), or null.
    virtual cCloth* GetClothPart(cGameObj*, int) { return nullptr; }
    // A prop that follows a partner finds it again; 0 when it is missing.
    virtual int FindPartner(cGameObj*) { return 0; }
    // Object flag 0x80 of a model-variant object and its five parts; its
    // event word (1 while an event plays it).
    virtual void SetDisabledWithParts(cGameObj*, int) {}
    virtual void SetVariantEventWord(cGameObj*, int) {}
    virtual int IsEventPartAllowed(cGameObj*) { return 1; }
    // The costume part's follow-mode pair and hidden word (controlled play).
    virtual void SetFollowMode(cGameObj*, int, int) {}
    virtual void SetHiddenWord(cGameObj*, int) {}
    // The bone-set word of the 0x21000 and 0x21002 objects.
    virtual void SetBoneSetWord(cGameObj*, int) {}
};

// The installed services (null: the defaults above).
void SetEventActorServices(EventActorServices* services);
EventActorServices& GetEventActorServices();
