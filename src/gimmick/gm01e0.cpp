/*
 * Notes the last effect and the hidden meshes asked of a stage piece and logs each request;
 * killing the effects also goes through the effect manager.
 */
#include "gimmick/gm01e0.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"

void gm01e0::StartOwnEffect(int n)
{
    ownEffect = n;
    HwDebugPrint("[gm%04x] own effect %d\n", static_cast<unsigned>(objId & 0xffff), n);
}

void gm01e0::KillOwnEffects()
{
    ownEffect = -1;
    EspManager::KillByKey(-1, this, 1);
    HwDebugPrint("[gm%04x] effects killed\n", static_cast<unsigned>(objId & 0xffff));
}

void gm01e0::ClearMeshDrawBit(int mesh, std::uint32_t bit)
{
    // One bit a mesh: mesh 3 sets 0x8. The range check keeps the shift inside 32 bits.
    if (mesh >= 0 && mesh < 32 && bit != 0)
        hiddenMeshes |= 1u << mesh;
    HwDebugPrint("[gm%04x] mesh %d draw bit %x off\n", static_cast<unsigned>(objId & 0xffff), mesh, bit);
}

gm01e0* AsStagePiece(cObj* object)
{
    return object != nullptr && object->objId >= gm01e0::kFirstId && object->objId <= gm01e0::kLastId
               ? dynamic_cast<gm01e0*>(object)
               : nullptr;
}
