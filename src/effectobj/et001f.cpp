/*
 * Keeps one effect instance on a targeted object. RequestTarget queues the target's serial on the
 * marker, and the marker's Update drains the queue, turns the serial back into an object and calls
 * SetTarget, which starts, swaps or fades the effect and moves the marker. The marker moves only
 * when a command arrives, so following a moving target takes a new request each frame.
 */
#include "effectobj/et001f.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspCallEffect.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/cBankHolderObj.h"
#include "obj/cLinkedPartnerOps.h"

#include <cmath>

int et001f::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(1);
    HideAllMeshes();
    UpdateMatrices();
    target.Set(nullptr);
    markerOn = 0;
    return 1;
}

void et001f::RequestTarget(cObj* marker, const cObj* target)
{
    if (marker != nullptr && marker->objId == kId)
        ObjCommandQueue::Push(marker, kCommandTarget,
                              target != nullptr ? static_cast<std::int32_t>(target->serial) : 0);
}

void et001f::Update()
{
    ObjCommandQueue::Drain(
        *this,
        [](cObj& marker, const ObjCommandQueue::cCommand& c, void*) {
            if (c.command != kCommandTarget)
                return;
            // A serial that finds nothing, or finds a retired object, becomes null and takes the
            // fade path. With several commands queued, the last one drained decides.
            cObj* found = c.value != 0 ? ObjManager::FindBySerial(static_cast<std::uint32_t>(c.value)) : nullptr;
            auto* target = found != nullptr && !found->IsRetired() ? dynamic_cast<cGameObj*>(found) : nullptr;
            static_cast<et001f&>(marker).SetTarget(target);
        },
        nullptr);
}

cGameObj* et001f::Target() const
{
    return cLinkedPartnerOps::LiveObject(target);
}

void et001f::SetTarget(cGameObj* next)
{
    if (next == nullptr) {
        if (markerOn != 0)
            EspManager::EndByKey(kFadeFrames, 0, this, 0);
        markerOn = 0;
        target.Set(nullptr);
        UpdateMatrices();
        return;
    }
    const bool changed = Target() != next;
    // A swap kills the old instance at once; only the loss of the target fades it.
    if (changed && markerOn != 0)
        EspManager::KillByKey(0, this, 0);
    if (changed || markerOn == 0) {
        EspManager::CallEffectOnObject(kCoreBank, kEffect, &timeScaleHandle, this, 0, this, 0);
        markerOn = 1;
    }
    D3DXVECTOR4 at;
    next->GetTargetPos(&at);
    if (const cCameraBase* camera = CameraManager::GetCurrentCamera()) {
        const D3DXVECTOR4& eye = camera->View().GetEye();
        const D3DXVECTOR4& look = camera->View().GetTarget();
        const float dx = eye.x - look.x, dy = eye.y - look.y, dz = eye.z - look.z;
        const float n = std::sqrt(dx * dx + dy * dy + dz * dz);
        // Guards the division when eye and look-at point coincide. With the eye straight along +z
        // from the look-at point, dz / n is 1 and the marker moves 0.3 in z.
        if (n > 0.0f) {
            at.x += kTowardCamera * dx / n;
            at.y += kTowardCamera * dy / n;
            at.z += kTowardCamera * dz / n;
        }
    }
    Position() = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
    target.Set(next);
    UpdateMatrices();
}
