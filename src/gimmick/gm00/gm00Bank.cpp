/*
 * Keeps one hold on a registered effect bank: Load takes it, Start needs it and Release gives it
 * back.
 */
#include "gimmick/gm00/gm00Bank.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "obj/ObjEffectPort.h"
#include "obj/cGameObj.h"

int cOwnEffectBank::Load(const cObj& object, std::uint32_t ownerId, const char* name, const char* path)
{
    // Must come before owner is overwritten, because Release gives back the bank under the old id.
    Release();
    owner = ownerId;
    std::uint32_t size = 0;
    const void* bank = nullptr;
    // A path that finds nothing makes Load return 0; it does not fall back to the pack's own
    // member.
    if (path != nullptr) {
        bank = FindFile(path, &size);
    } else if ((bank = object.ownPack.FindByExt("eff", 0)) != nullptr) {
        size = object.ownPack.SizeByExt("eff", 0);
    }
    if (bank == nullptr || size == 0)
        return 0;
    ObjRegisterEffectBank(owner, name, bank, size);
    registered = ObjHasEffectBank(owner);
    return registered;
}

void cOwnEffectBank::Release()
{
    if (registered == 0)
        return;
    registered = 0;
    ObjReleaseEffectBank(owner, 0);
}

int cOwnEffectBank::Start(cObj& object, int n) const
{
    return Start(object, n, n, &object);
}

int cOwnEffectBank::Start(cObj& object, int n, int key, cObj* keyOwner) const
{
    if (registered == 0)
        return 0;
    // Only a cGameObj has a time scale handle; other objects pass a null clock.
    auto* g = dynamic_cast<cGameObj*>(&object);
    TimeScaleHandle* clock = g != nullptr ? &g->timeScaleHandle : nullptr;
    return EspManager::CallEffectOnObject(owner, n, clock, &object, key, keyOwner, 0);
}
