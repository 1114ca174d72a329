/*
 * Runs a trap that bursts once when the player comes within its radius. Idle tests the distance
 * and switches to the burst, which hides the meshes and starts the effect, sound and vibration.
 * PostUpdate sets the attack box whatever the action, so the box doesn't depend on the burst. The
 * step value keeps the burst from repeating.
 */
#include "gimmick/gm03/gm0364.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hw/input/HwPad.h"
#include "obj/EspHandle.h"
#include "obj/ObjActionTable.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "sound/SoundApi.h"

#include <cmath>

namespace {

using TrapActions = ObjActionTable<gm0364, gm0364::kActionCount>;

const D3DXVECTOR4 kTrapHalf{9.0f, 3.0f, 1.5f, 0.0f};
constexpr float kTrapLift = 2.5f;
constexpr int kTrapCue = 644;

} // namespace

cAtHit* gm0364::Attack() const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0));
}

EspHandle* gm0364::Effect() const
{
    return static_cast<EspHandle*>(ObjClassMember(*this, ObjMem::Esp, 0));
}

int gm0364::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    triggerRadius = 10.0f;
    // The bank is loaded only under this id; an object of this class with another id skips it.
    if (objId == kId)
        LoadEffectBank(kId, "gm0364");
    return 1;
}

void gm0364::Update()
{
    static constexpr TrapActions::Handler kTable[kActionCount] = {&gm0364::ExecIdle, &gm0364::ExecBurst};
    timeScale = timeScaleHandle.GetScale();
    TrapActions::RunEntry(*this, kTable);
}

int gm0364::IsPlayerNear() const
{
    if (gPlayer == nullptr)
        return 0;
    const D3DXVECTOR4& p = const_cast<gm0364*>(this)->centre;
    const float x = gPlayer->centre.x - p.x, y = gPlayer->centre.y - p.y, z = gPlayer->centre.z - p.z;
    // Squares are compared to spare the root. The limit itself is outside: an offset of (6, 0, 8)
    // gives 100, which is not below 10 squared.
    return x * x + y * y + z * z < triggerRadius * triggerRadius ? 1 : 0;
}

void gm0364::ExecIdle()
{
    if (IsPlayerNear() != 0)
        SetAction(kModeNormal, kActBurst, 0, 0);
}

void gm0364::ExecBurst()
{
    // The action stays on the burst afterwards, so this makes the later calls do nothing.
    if (step != 0)
        return;
    HideAllMeshes();
    if (EspHandle* h = Effect()) {
        EspManager::CallEffectMatrix(h, effectBank, 0, &timeScaleHandle, nullptr, &Root().world, nullptr,
                                     static_cast<int>(0x80000000u), nullptr, 0x80000000u);
        if (gPlayer != nullptr) {
            const float x = centre.x - gPlayer->centre.x, y = centre.y - gPlayer->centre.y,
                        z = centre.z - gPlayer->centre.z;
            const float l = std::sqrt(x * x + y * y + z * z);
            // Coinciding centres give length 0; the test avoids the division and leaves the
            // velocity flag untouched.
            if (l > 0.0f) {
                // The unit vector points from the player to the trap, so an offset of (3, 0, 4)
                // gives (0.6, 0, 0.8).
                h->velocity[0] = x / l, h->velocity[1] = y / l, h->velocity[2] = z / l;
                h->flags |= EspHandle::kFlagVelocity;
            }
        }
    }
    SoundPlaySeOnObject("room", kTrapCue, this, -1);
    SetPadVibration(0, 0.0f, 0.6f, 15, 0);
    ++bursts;
    step = 1;
}

void gm0364::PostUpdate()
{
    if (cAtHit* a = Attack()) {
        D3DXMATRIX lift, box;
        D3DXMatrixTranslation(&lift, 0.0f, kTrapLift, 0.0f);
        // The lift is multiplied first, so it runs along the trap's own y axis and turns with it.
        D3DXMatrixMultiply(&box, &lift, &Root().world);
        a->SetTypePower(393, 0, 0.0f);
        a->SetBox(4, &hitOwner, box, kTrapHalf);
    }
    UpdateMatrices();
}

void gm0364::Release()
{
    // The effect is ended before the base release, while the object still holds its handle.
    if (EspHandle* h = Effect())
        h->KillAll(0);
    cRoomObj::Release();
}
