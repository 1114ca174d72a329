#include "weapon/cWeaponSetPack.h"

#include "esp/EspBankTable.h"
#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "weapon/WeaponBank.h"

namespace {

constexpr const char* kPlaceholderModel = "core.dat\\et0000.wmb";
constexpr const char* kPlaceholderTextures = "core.dat\\et0000.wtb";

constexpr cWeaponSetPack::cBank kBanks[] = {
    {0x300a2, 0x300a2, "wp00a2", "wp00a2.dat\\wp00a2.eff"}, {0x300a3, 0x30003, "wp0003", "wp00a3.dat\\wp0003.eff"},
    {0x300a4, 0x300a4, "wp00a4", "wp00a4.dat\\wp00a4.eff"}, {0x300a5, 0x30005, "wp0005", "wp00a5.dat\\wp0005.eff"},
    {0x300ac, 0x30002, "wp0002", "wp00ac.dat\\wp0002.eff"}, {0x300ad, 0x30041, "wp0041", "wp00ad.dat\\wp0041.eff"},
    {0x300ae, 0x30004, "wp0004", "wp00ae.dat\\wp0004.eff"}, {0x300af, 0x30045, "wp0045", "wp00af.dat\\wp0045.eff"},
};

} // namespace

const cWeaponSetPack::cBank* cWeaponSetPack::BankOf(std::uint32_t id)
{
    for (const cBank& b : kBanks)
        if (b.id == id)
            return &b;
    return nullptr;
}

int cWeaponSetPack::IsPackId(std::uint32_t id)
{
    return (id >= 0x300a2 && id <= 0x300a5) || (id >= 0x300a9 && id <= kLastId) ? 1 : 0;
}

int cWeaponSetPack::Init()
{
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(kPlaceholderModel, &wmbSize);
    const void* wtb = FindFile(kPlaceholderTextures, &wtbSize);
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        HwDebugPrint("[cWeaponSetPack] %s does not load: no pack object %05x\n", kPlaceholderModel,
                     static_cast<unsigned>(objId));
        return 0;
    }
    LoadSoundBank();
    if (const cBank* b = BankOf(objId))
        bankHeld = static_cast<std::uint32_t>(RegisterFileBank(b->owner, b->name, b->file));
    Deactivate();
    return 1;
}

void cWeaponSetPack::Release()
{
    cGameObj::Release();
    if (bankHeld != 0) {
        bankHeld = 0;
        if (const cBank* b = BankOf(objId))
            EspManager::ReleaseBank(b->owner, 0);
    }
}
