/*
 * Works on a machine passed in by the caller and keeps no state of its own. A motion type becomes
 * a pack path, which serves both to play the motion and to place another object at a bone's
 * starting pose. Collapse switches the machine off, and IsCollapsed reads that state back from the
 * machine itself.
 */
#include "gimmick/gm0523.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "model/MotFile.h"
#include "model/MotQuery.h"
#include "obj/cGameObj.h"

#include <cstdio>

namespace gm0523_machine {

MotFile MotionOfType(int type)
{
    // Types outside 1 to 27 fall back to 0. The number is printed in hexadecimal, so type 27 asks
    // for gm0523_01b.mot and type 28 for gm0523_000.mot.
    const int t = type >= 1 && type <= gm0523::kLastType ? type : 0;
    char path[48];
    std::snprintf(path, sizeof(path), "%s\\gm0523_%03x.mot", gm0523::kPack, static_cast<unsigned>(t));
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    if (data == nullptr) {
        HwDebugPrint("[gm0523] %s is missing\n", path);
        return MotFile{};
    }
    return MotFile::Make(data, size);
}

} // namespace gm0523_machine

void gm0523::PlayMotion(cGameObj* machine, int type)
{
    if (machine == nullptr || machine->IsRetired())
        return;
    machine->motion.Play(gm0523_machine::MotionOfType(type), 0.0f, 0.0f, 1.0f, 0, 0);
}

int gm0523::PlaceByStartPose(cGameObj* machine, int type, cGameObj* object, int bone)
{
    if (machine == nullptr || object == nullptr || machine->IsRetired())
        return 0;
    const MotFile m = gm0523_machine::MotionOfType(type);
    if (!m.IsValid())
        return 0;
    D3DXVECTOR3 t(0.0f, 0.0f, 0.0f), r(0.0f, 0.0f, 0.0f);
    MotGetBoneStartPose(m, &t, &r, bone);
    D3DXMATRIX frame = machine->Root().world, pose, rotation;
    D3DXVECTOR3 at;
    // The position needs the machine's full matrix, so it is computed before the translation is
    // cleared below.
    D3DXVec3TransformCoord(&at, &t, &frame);
    frame._41 = frame._42 = frame._43 = 0.0f;
    MatrixRotationEuler(&pose, r, EULER_ZYX);
    // The bone's rotation applies first, then the machine's; with the translation gone the product
    // is a pure turn if the machine is unscaled.
    D3DXMatrixMultiply(&rotation, &pose, &frame);
    object->SetRotationMatrix(rotation);
    object->RebuildInverseRotation();
    object->Position() = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
    // The orientation now lives in the matrix, so the angles are zeroed; w is kept.
    object->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, object->Angles().w);
    return 1;
}

bool gm0523::IsCollapsed(cGameObj* machine)
{
    return machine != nullptr && machine->IsActive() == 0 &&
           (machine->flags.load() & cObj::kFlagCollision) == 0;
}

// The boss calls this from its worker: the object's flags are atomic, and
// the meshes' disabled bit is set as the gimmicks set their own from their
// phases.
void gm0523::Collapse(cGameObj* machine)
{
    // The last test makes repeats harmless: the two calls below bring about the state it looks
    // for, so the effect is not started again.
    if (machine == nullptr || machine->IsRetired() || IsCollapsed(machine))
        return;
    machine->Deactivate();
    machine->DisableCollision();
    ColMeshManager::SetFlagsByOwner(&machine->colOwner, cHitScrBase::kDisabled);
    EspManager::CallEffectOnObject(kCollapseBank, 0, &machine->timeScaleHandle, machine,
                                   static_cast<int>(0x80000000u), machine, 0);
}
