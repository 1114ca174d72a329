/*
 * Loads a body in stages, the model first and then the motion layers, stopping at the first
 * failure and reporting it.
 */
#include "obj/FamilyBody.h"

#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "obj/cObjMot.h"

#include <cstdint>

namespace FamilyBody {

int LoadModelOnly(cObjMot& body, const char* tag, const char* model, const char* textures)
{
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(model, &wmbSize);
    const void* wtb = FindFile(textures, &wtbSize);
    // Only a missing model is caught before the load; whatever the texture lookup gave is passed
    // on, and LoadModel's answer decides.
    if (wmb == nullptr || body.LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        HwDebugPrint("[%s] %s does not load: no %s is made\n", tag, model, tag);
        return 0;
    }
    return 1;
}

int LoadModelAndLayers(cObjMot& body, const char* tag, const char* model, const char* textures)
{
    if (LoadModelOnly(body, tag, model, textures) == 0)
        return 0;
    if (body.motion.AllocLayers() == 0) {
        HwDebugPrint("[%s] no motion layers: no %s is made\n", tag, tag);
        return 0;
    }
    return 1;
}

} // namespace FamilyBody
