/*
 * Carries a machine's request to the player as one packed integer, then unpacks it and changes the
 * player directly. Kinds that need the machine look it up again by serial when applied, so no
 * pointer waits in the queue.
 */
#include "obj/PlayerMachineRequest.h"

#include "hw/math/HwMatrix.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "obj/cRoomObj.h"

namespace PlayerMachineRequest {

cRoomObj* FindLiveMachine(std::uint32_t serial)
{
    cObj* o = ObjManager::FindBySerial(serial);
    // A retired object counts as gone, and one of another class becomes null through the cast.
    return o != nullptr && !o->IsRetired() ? dynamic_cast<cRoomObj*>(o) : nullptr;
}

void Push(int kind, std::uint32_t serial)
{
    ObjCommandQueue::Push(gPlayer, kPlayerMachineRequest, Make(kind, serial));
}

bool Apply(cGameObj& player, cPlayerView& view, std::int32_t value, FindMachine find)
{
    // Kind 8 sets the sign bit; KindOf shifts the value as unsigned, so it reads back as 8 and not
    // -8.
    switch (KindOf(value)) {
    case kGroundOn: {
        cRoomObj* m = find(SerialOf(value));
        if (m == nullptr)
            return false;
        player.SetGroundMesh(m, m->GetHitMesh());
        return true;
    }
    case kGroundOff: player.ClearGround(); return true;
    case kPromptOn: view.promptWord = 1; return true;
    case kPromptOff: view.promptWord = 0; return true;
    case kAttach: {
        cRoomObj* m = find(SerialOf(value));
        if (m == nullptr)
            return false;
        // The previous position moves too, so the jump leaves no difference between the two.
        player.Position() = player.previousPosition = D3DXVECTOR4(1.0f, 0.7f, 0.0f, 1.0f);
        player.Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        player.AttachToBone(m, kAttachBone);
        return true;
    }
    case kDetach: {
        // The world matrix and centre are read before Detach, and the rotation matrix is rebuilt
        // once the new angles are in.
        D3DXVECTOR3 e;
        MatrixToEuler(&e, player.Root().world, EULER_ZYX);
        player.Angles() = D3DXVECTOR4(e.x, e.y, e.z, 0.0f);
        player.Position() = player.previousPosition = player.centre;
        player.UpdateRotationMatrix();
        player.Detach(0);
        return true;
    }
    case kDisableKind: ObjManager::SetKindDisabled(kPlayerKind, 1); return true;
    case kFall:
        player.PlayMotionFile(kFallMotion);
        player.SetAction(cObj::kModeEvent, 2, 0, 0);
        player.EventUpdate();
        return true;
    default: return false;
    }
}

} // namespace PlayerMachineRequest
