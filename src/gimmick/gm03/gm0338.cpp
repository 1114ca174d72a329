/*
 * Lets one class serve three breakable targets, told apart by objId throughout. Init puts each in
 * its whole state, SetOpen swaps the two meshes and the collision together, and Gm030bTargetReact
 * only plays the effects of a shot. Neither Init nor the reaction touches openState, so it changes
 * only through SetOpen.
 */
#include "gimmick/gm03/gm0338.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "scene/RoomObjectParams.h"
#include "state/TimeScale.h"

namespace {

constexpr int kShotKey = static_cast<int>(0x80000000u);
constexpr std::uint32_t kShotFlags = 0x80000000u;
// The effects of a shot keep the default time scale, not the target's.
TimeScaleHandle* const kDefaultScale = &gDefaultTimeScale;

struct cShotPlace {
    D3DXVECTOR3 position;
    D3DXVECTOR3 rotation;
};
const cShotPlace kGm0354Shot{{784.82f, 612.34f, 1134.76f}, {0.744f, 0.0f, -0.816f}};
const cShotPlace kGm0355Shot{{732.22f, 708.8f, 1120.35f}, {0.84f, 0.0f, 2.421f}};

void ShotAt(std::uint32_t bank, const cShotPlace& at)
{
    D3DXMATRIX turn, move, m;
    // Rotation is multiplied before translation, so the effect turns about its own origin and then
    // moves to the point. The other order would swing the position around the world origin.
    MatrixRotationEuler(&turn, at.rotation, 5);
    D3DXMatrixTranslation(&move, at.position.x, at.position.y, at.position.z);
    D3DXMatrixMultiply(&m, &turn, &move);
    EspManager::CallEffectMatrix(nullptr, bank, 1, kDefaultScale, nullptr, &m, nullptr, kShotKey, nullptr,
                                 kShotFlags);
}

} // namespace

int gm0338::Init()
{
    // Unknown ids are refused before the model is set up, so the default case below can only be
    // gm0355.
    if (!IsTargetId(objId) || InitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    switch (objId) {
    case kId:
        LoadEffectBank(kId, "gm0338");
        EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, 0, this, 0);
        ShowMesh(0);
        HideMesh(1);
        SetCollisionAttr(0);
        break;
    case kIdGm0354:
        LoadEffectBank(kIdGm0354, "gm0354");
        // This target has its meshes the other way round: mesh 1 is the whole one and mesh 0 the
        // broken one. SetOpen follows the same order.
        HideMesh(0);
        ShowMesh(1);
        SetRoomCollisionParam(1, kGroupGm0354, -1);
        break;
    default:
        LoadEffectBank(kIdGm0355, "gm0355");
        ShowMesh(0);
        HideMesh(1);
        SetRoomCollisionParam(1, kGroupGm0355, -1);
        break;
    }
    return 1;
}

void gm0338::SetOpen(int state)
{
    // Checked before anything changes, so a bad state leaves meshes, collision and openState
    // alone.
    if (state != 0 && state != 1)
        return;
    const bool open = state == 1;
    switch (objId) {
    case kId:
        open ? (ShowMesh(1), HideMesh(0)) : (ShowMesh(0), HideMesh(1));
        // The attribute is present while the target is whole and removed when it opens.
        open ? ClearCollisionAttr(0) : SetCollisionAttr(0);
        break;
    case kIdGm0354:
        open ? (ShowMesh(0), HideMesh(1)) : (ShowMesh(1), HideMesh(0));
        // The value is the reverse of the state: open passes 0 for the group, whole passes 1, as
        // in Init.
        SetRoomCollisionParam(open ? 0 : 1, kGroupGm0354, -1);
        break;
    case kIdGm0355:
        open ? (HideMesh(0), ShowMesh(1)) : (ShowMesh(0), HideMesh(1));
        SetRoomCollisionParam(open ? 0 : 1, kGroupGm0355, -1);
        break;
    default: return;
    }
    openState = state;
    HwDebugPrint("[gm%04x] open %d\n", static_cast<unsigned>(objId & 0xffffu), state);
}

void Gm030bTargetReact(cObj* target, cObj* shooter)
{
    static_cast<void>(shooter);
    // The cast yields null for a null target as well as for an object of another class, so both
    // are ignored.
    auto* t = dynamic_cast<gm0338*>(target);
    if (t == nullptr)
        return;
    switch (t->objId) {
    case gm0338::kId:
        EspManager::CallEffectOnObject(gm0338::kId, 10, kDefaultScale, t, kShotKey, nullptr, kShotFlags);
        break;
    case gm0338::kIdGm0354:
        // Two effects per shot: one at a fixed place in the world, wherever the target is, and one
        // on the target itself. gm0338 has only the latter.
        ShotAt(gm0338::kIdGm0354, kGm0354Shot);
        EspManager::CallEffectOnObject(gm0338::kIdGm0354, 0, kDefaultScale, t, kShotKey, nullptr, kShotFlags);
        break;
    default:
        ShotAt(gm0338::kIdGm0355, kGm0355Shot);
        EspManager::CallEffectOnObject(gm0338::kIdGm0355, 0, kDefaultScale, t, kShotKey, nullptr, kShotFlags);
        break;
    }
    HwDebugPrint("[gm%04x] shot\n", static_cast<unsigned>(t->objId & 0xffffu));
}
