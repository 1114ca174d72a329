/*
 * Keeps a marker and a weapon through object references and moves the weapon on and off a stand.
 * CreateWeapon fills the reference, AttachWeapon uses the bone and offsets stored by SetAttach,
 * and giving or dropping the weapon leaves the reference in place until ReleaseWeapon clears it.
 * UpdatePrompt works apart from that, with promptOn remembering whether its effects were started.
 */
#include "gimmick/base/cHolderObj.h"

#include "esp/EspCallEffect.h"
#include "gimmick/base/cGimmickObj.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "state/GameProgress.h"
#include "scene/ScenarioManager.h"
#include "weapon/Wp0128Fly.h"

void cHolderObj::Release()
{
    ReleaseStand();
    cRoomObj::Release();
}

void cHolderObj::CreateMarker()
{
    effectObject.Set(ObjManager::Create(kMarkerId, nullptr, ObjManager::kCategoryAsTable));
}

void cHolderObj::SetAttach(std::int32_t bone, const D3DXVECTOR4& offset, const D3DXVECTOR4& rotation)
{
    holdBone = bone;
    offsetPosition = offset;
    offsetRotation = rotation;
}

void cHolderObj::CreateWeapon()
{
    // A repeated call does nothing while the first weapon still exists; after ReleaseWeapon a new
    // one can be made.
    if (heldObject.Get() != nullptr)
        return;
    cObj* weapon = ObjManager::Create(kWeaponId, nullptr, ObjManager::kCategoryAsTable);
    if (weapon == nullptr)
        return;
    heldObject.Set(weapon);
    weapon->Position() = Position();
    Wp0128MarkOnStand(weapon);
    Wp0128ReturnToStand(weapon);
}

void cHolderObj::AttachWeapon()
{
    cObj* weapon = heldObject.Get();
    if (weapon == nullptr)
        return;
    // SetAttach has to come first, or holdBone is still kNoBone here.
    Wp0128SetStand(weapon, this, holdBone, offsetPosition, offsetRotation);
    Wp0128ReturnToStand(weapon);
    holdState[kAttached] = 1;
    Wp0128MarkOnStand(weapon);
}

void cHolderObj::GiveWeapon()
{
    cObj* weapon = heldObject.Get();
    if (weapon == nullptr)
        return;
    if (progressFlag != kNoFlag)
        SetProgressFlag(progressFlag);
    Wp0128Release(weapon);
    // Only the flag records the taking: heldObject is kept, so HasWeapon does not turn 0 here.
    holdState[kTaken] = 1;
}

void cHolderObj::DropWeapon()
{
    cObj* weapon = heldObject.Get();
    if (weapon == nullptr)
        return;
    Wp0128Drop(weapon);
    holdState[kAttached] = 1;
}

void cHolderObj::ReleaseWeapon()
{
    cGimmickObj::ReleaseChild(heldObject);
    holdState[kTaken] = holdState[kAttached] = 0;
}

void cHolderObj::ReleaseStand()
{
    cGimmickObj::ReleaseChild(effectObject);
    ReleaseWeapon();
}

void cHolderObj::ClearFlags()
{
    promptOn = 0;
    holdState[kTaken] = holdState[kAttached] = 0;
}

int cHolderObj::UpdatePrompt()
{
    cGameObj* player = gPlayer;
    cPlayerView* view = MainPlayerView();
    // The player may interact while its state lets a trigger fire (alive).
    bool near = false;
    if (player != nullptr && view != nullptr && view->CanTrigger() != 0 &&
        static_cast<std::uint32_t>(ScenarioManager::GetPlayerHeldObjectId()) == kWeaponId) {
        const D3DXVECTOR4& p = player->centre;
        const D3DXVECTOR4& at = centre;
        const float x = p.x - at.x, y = p.y - at.y, z = p.z - at.z;
        // Squared distances avoid a root, and the limit itself counts: offsets of 8, 8 and 4 give
        // 64 + 64 + 16 = 144, which is near.
        near = x * x + y * y + z * z <= kPromptRangeSq;
    }
    if (near) {
        // Effects start only on the frame the player becomes near; near also implies that view is
        // not null.
        if (promptOn == 0) {
            promptOn = 1;
            EspManager::CallEffectOnObject(objId, kPromptEffect, &timeScaleHandle, this, kPromptKey, this, 0);
            // The key weapon's own effect on the held weapon.
            if (cObj* weapon = view->PeekHeldObject())
                EspManager::CallEffectOnObject(kWeaponId, kPromptEffect, &timeScaleHandle, weapon, kPromptKey, this, 0);
        }
        return 1;
    }
    if (promptOn != 0) {
        promptOn = 0;
        // Both effects were started with this key and this owner, so one call ends the pair.
        EspManager::EndByKey(kPromptFade, kPromptKey, this, 0);
    }
    return 0;
}
