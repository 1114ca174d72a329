#pragma once
// The part of a paired enemy's request (kPlayerPairedRequest) any game
// object takes from its queue: the enemy's frame (position, angles and both
// rotation matrices), its place on the enemy's bone 1 (position and angles
// (0, 0, 0, 1) under the bone) and the detach. A serial no longer alive, or
// an enemy without bone 1, leaves the object as it is.

#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"

#include <cstdint>

namespace PairedRequest {

// The request of the kind for the enemy.
inline std::int32_t Make(int kind, const cObj& enemy) { return PlayerBossRequest::Make(kind, enemy.serial); }
inline void Push(cObj* target, int kind, const cObj& enemy)
{
    ObjCommandQueue::Push(target, kPlayerPairedRequest, Make(kind, enemy));
}

// The enemy's frame onto the object.
inline void TakeFrame(cGameObj& self, cGameObj& enemy)
{
    self.Position() = enemy.Position();
    self.Angles() = enemy.Angles();
    self.SetRotationMatrix(enemy.RotationMatrix());
    self.RebuildInverseRotation();
}

// 1 when the value was one of the three kinds (taken or not).
inline int Apply(cGameObj& self, std::int32_t value)
{
    using namespace PlayerPairedRequest;
    const int kind = PlayerBossRequest::KindOf(value);
    if (kind != kTakeFrame && kind != kAttachBone1 && kind != kDetach)
        return 0;
    if (kind == kDetach) {
        self.Detach(0);
        return 1;
    }
    auto* enemy = dynamic_cast<cGameObj*>(ObjManager::FindBySerial(PlayerBossRequest::LowOf(value)));
    if (enemy == nullptr || enemy == &self || enemy->IsRetired())
        return 1;
    if (kind == kTakeFrame) {
        TakeFrame(self, *enemy);
    } else if (self.AttachToBone(enemy, 1) != 0) {
        self.Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        self.Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    return 1;
}

} // namespace PairedRequest
