/*
 * Loads object models from registry paths and runs the life of an object that holds an effect
 * bank. The loaders fetch a model and its textures from the file registry and hand both to the
 * object's own load. Init needs the placeholder model first, then tries the bank and goes on
 * without it. What it learns about the bank is kept in bankRegistered, which later decides whether
 * Release has a use to give back.
 */
#include "obj/cBankHolderObj.h"

#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjEffectPort.h"

#include <cstdio>

namespace {

constexpr const char* kPlaceholder = "core.dat\\et0000.wmb";
constexpr const char* kPlaceholderTextures = "core.dat\\et0000.wtb";

} // namespace

int LoadModelFiles(cObj& object, const char* wmbPath, const char* wtbPath)
{
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(wmbPath, &wmbSize);
    const void* wtb = FindFile(wtbPath, &wtbSize);
    // A missing model ends the test before the object is touched, while missing textures are still
    // passed on as null.
    return wmb != nullptr && object.LoadModel(wmb, wmbSize, wtb, wtbSize) != 0 ? 1 : 0;
}

int LoadMotionModelFiles(cObjMot& object, const char* wmbPath, const char* wtbPath)
{
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(wmbPath, &wmbSize);
    const void* wtb = FindFile(wtbPath, &wtbSize);
    return wmb != nullptr && object.LoadModel(wmb, wmbSize, wtb, wtbSize) != 0 ? 1 : 0;
}

int LoadPackModel(cObj& object, const char* tag)
{
    char wmbPath[32], wtbPath[32];
    // snprintf returns the full length even when it cuts the text, and both paths are equally
    // long, so one check covers both. "em000e" gives 21 characters; a tag may have at most 11.
    const int n = std::snprintf(wmbPath, sizeof wmbPath, "%s.dat\\%s.wmb", tag, tag);
    std::snprintf(wtbPath, sizeof wtbPath, "%s.dat\\%s.wtb", tag, tag);
    // A tag too long for the paths names no file.
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof wmbPath)
        return 0;
    return LoadModelFiles(object, wmbPath, wtbPath);
}

int PlaceholderModel(cObj& object)
{
    return LoadModelFiles(object, kPlaceholder, kPlaceholderTextures);
}

int cBankHolderObj::Init()
{
    const cBankHolderSpec& spec = HolderSpec();
    if (PlaceholderModel(*this) == 0) {
        // exchange returns the old value, so only the first failing holder of the class prints.
        if (!spec.noModelReported.exchange(true))
            HwDebugPrint("[%s] *** %s does not load: no %s is made and the %s family has no effect bank ***\n",
                         spec.tag, kPlaceholder, spec.tag, spec.bankName);
        return 0;
    }
    LoadSoundBank();
    if (spec.bankPath != nullptr) {
        std::uint32_t bankSize = 0;
        if (const void* bank = FindFile(spec.bankPath, &bankSize)) {
            ObjRegisterEffectBank(spec.owner, spec.bankName, bank, bankSize);
            // Asked back from the effect port, because registering can be refused and Release must
            // not return a use that was never taken.
            bankRegistered = ObjHasEffectBank(spec.owner);
            if (bankRegistered == 0 && !spec.refusedReported.exchange(true))
                HwDebugPrint("[%s] %s does not register: the %s family has no effect bank\n", spec.tag,
                             spec.bankPath, spec.bankName);
        } else if (!spec.noBankReported.exchange(true)) {
            HwDebugPrint("[%s] %s is missing: the %s family has no effect bank\n", spec.tag, spec.bankPath,
                         spec.bankName);
        }
    }
    Deactivate();
    return 1;
}

void cBankHolderObj::Release()
{
    cGameObj::Release();
    if (bankRegistered != 0) {
        // Cleared before the call, so a second Release gives nothing back.
        bankRegistered = 0;
        ObjReleaseEffectBank(HolderSpec().owner, 0);
    }
}
