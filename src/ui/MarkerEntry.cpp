/*
 * Keeps a screen element over a moving object: Init opens it, Update moves it and counts its
 * frames, and both get the place from ScreenPoint. Ending takes two updates: the first lets the
 * element go and sets kFinishing, the next sets kDead. Init sets every field but flags, which must
 * hold a value before the first Update.
 */
#include "ui/MarkerEntry.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "hw/app/GameFlags.h"
#include "obj/cObj.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"

namespace {

constexpr float kLayoutHalfWidth = 640.0f, kLayoutHalfHeight = 360.0f;

} // namespace

// On 0 the output is left unwritten, so callers use the point only after a nonzero answer.
int cMarkerEntry::ScreenPoint(D3DXVECTOR4* out) const
{
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (object == nullptr || camera == nullptr)
        return 0;
    D3DXMATRIX rotation;
    const D3DXVECTOR4& angles = object->Angles();
    // The function takes yaw, pitch, roll, hence the order y, x, z.
    D3DXMatrixRotationYawPitchRoll(&rotation, angles.y, angles.x, angles.z);
    const D3DXVECTOR3 local(localOffset.x, localOffset.y, localOffset.z);
    D3DXVECTOR3 world;
    // Turns the offset without moving it; the object's position is added afterwards.
    D3DXVec3TransformNormal(&world, &local, &rotation);
    const D3DXVECTOR4& at = object->Position();
    world.x += at.x;
    world.y += at.y;
    world.z += at.z;
    D3DXVECTOR3 screen;
    // The result is moved from a top left origin with y down to a centred one with y up: (960,
    // 180) becomes (320, 180).
    camera->ProjectToScreen(&screen, world);
    *out = D3DXVECTOR4(screen.x - kLayoutHalfWidth, kLayoutHalfHeight - screen.y, 0.0f, 1.0f);
    return 1;
}

void cMarkerEntry::Init(cObj* target, const D3DXVECTOR4& offset, int frames)
{
    object = target;
    localOffset = offset;
    framesToShow = frames;
    framesShown = 0;
    state = kRunning;
    paused = 0;
    element = HudWorkManager::Create(kElementId, kElementPriority, -1);
    D3DXVECTOR4 at;
    if (element != nullptr && ScreenPoint(&at) != 0) {
        element->SetPartPosition(kMarkPart, at);
        element->SetPartTint(kMarkPart, D3DXVECTOR4(255.0f, 255.0f, 255.0f, 255.0f));
    }
}

void cMarkerEntry::Update()
{
    // Checked first, since the code below reads the object's transform.
    if (object == nullptr || object->IsRetired() || state == kFinishing) {
        flags |= kDead;
        return;
    }
    const int pausedNow = (GameFlags::Word(2).load() & GameFlags::kMenuPause) != 0 ? 1 : 0;
    // Sent only when the pause bit changes, so the play mode is not set again every frame.
    if (element != nullptr && pausedNow != paused)
        element->PlayAll(pausedNow != 0 ? cHudWork::kPause : cHudWork::kPlay);
    paused = pausedNow;
    if ((flags & kClosing) != 0) {
        ReleaseElement();
        state = kFinishing;
        return;
    }
    D3DXVECTOR4 at;
    if (element != nullptr && ScreenPoint(&at) != 0)
        element->SetPartPosition(kMarkPart, at);
    // Paused frames count too. With 3 frames to show the element closes on the third update; with
    // 0 it closes on the first.
    if (++framesShown >= framesToShow) {
        ReleaseElement();
        state = kFinishing;
    }
}

void cMarkerEntry::ReleaseElement()
{
    HudCloseHeld(element);
}

void cMarkerEntry::PlayElement(int mode)
{
    if (element != nullptr)
        element->PlayAll(mode);
}
