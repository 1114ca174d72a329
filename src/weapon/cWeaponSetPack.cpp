/*
 * Keeps a weapon set's effect banks and sounds in use for the life of an object that is
 * deactivated as soon as it is made. Init loads a placeholder model, the cue table and each bank
 * row of the id, noting successes in bankHeld; Release walks the same table in the same order to
 * give back just those banks.
 */
#include "weapon/cWeaponSetPack.h"

#include "esp/EspBankTable.h"
#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "weapon/WeaponBank.h"

namespace {

constexpr const char* kPlaceholderModel = "core.dat\\et0000.wmb";
constexpr const char* kPlaceholderTextures = "core.dat\\et0000.wtb";

// The owner is the weapon whose effects the bank holds and may differ from the pack id: 0x300a3
// registers for 0x30003.
constexpr cWeaponSetPack::cBank kBanks[] = {
    {0x300a2, 0x300a2, "wp00a2", "wp00a2.dat\\wp00a2.eff"}, {0x300a3, 0x30003, "wp0003", "wp00a3.dat\\wp0003.eff"},
    {0x300a4, 0x300a4, "wp00a4", "wp00a4.dat\\wp00a4.eff"}, {0x300a5, 0x30005, "wp0005", "wp00a5.dat\\wp0005.eff"},
    {0x300ac, 0x30002, "wp0002", "wp00ac.dat\\wp0002.eff"}, {0x300ad, 0x30041, "wp0041", "wp00ad.dat\\wp0041.eff"},
    {0x300ae, 0x30004, "wp0004", "wp00ae.dat\\wp0004.eff"}, {0x300af, 0x30045, "wp0045", "wp00af.dat\\wp0045.eff"},
    // The enemy weapons' pack holders (wp012d has no bank).
    {0x3012e, 0x30101, "wp0101", "wp012e.dat\\wp0101.eff"}, {0x3012f, 0x30109, "wp0109", "wp012f.dat\\wp0109.eff"},
    {0x30162, 0x30126, "wp0126", "wp0162.dat\\wp0126.eff"}, {0x30162, 0x30160, "wp0160", "wp0162.dat\\wp0160.eff"},
    {0x30162, 0x30163, "wp0163", "wp0162.dat\\wp0163.eff"}, {0x30162, 0x30165, "wp0165", "wp0162.dat\\wp0165.eff"},
};

} // namespace

// Gives the first matching row, so 0x30162, which has four, answers with the one owned by 0x30126.
const cWeaponSetPack::cBank* cWeaponSetPack::BankOf(std::uint32_t id)
{
    for (const cBank& b : kBanks)
        if (b.id == id)
            return &b;
    return nullptr;
}

int cWeaponSetPack::IsPackId(std::uint32_t id)
{
    // The ids 0x300a6 to 0x300a8 lie between the two ranges and are not packs.
    return (id >= 0x300a2 && id <= 0x300a5) || (id >= 0x300a9 && id <= kLastId) || IsHolderId(id) ? 1 : 0;
}

int cWeaponSetPack::IsHolderId(std::uint32_t id)
{
    return id == 0x3012d || id == 0x3012e || id == 0x3012f || id == 0x30162 ? 1 : 0;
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
    if (objId != 0x3012d)
        LoadSoundBank();
    // One bit a bank row of the id.
    std::uint32_t bit = 1;
    for (const cBank& b : kBanks)
        if (b.id == objId) {
            if (RegisterFileBank(b.owner, b.name, b.file) != 0)
                bankHeld |= bit;
            // Moves on even after a failed registration, so bits stay tied to rows: if the second
            // of four fails, bankHeld is 1 + 4 + 8 = 13.
            bit <<= 1;
        }
    Deactivate();
    return 1;
}

void cWeaponSetPack::Release()
{
    cGameObj::Release();
    std::uint32_t bit = 1;
    for (const cBank& b : kBanks)
        if (b.id == objId) {
            if ((bankHeld & bit) != 0)
                EspManager::ReleaseBank(b.owner, 0);
            // Must advance for each row of the id, held or not, to match the bits set in Init.
            bit <<= 1;
        }
    bankHeld = 0;
}
