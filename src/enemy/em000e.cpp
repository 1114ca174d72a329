#include "enemy/em000e.h"

#include "esp/EspBankTable.h"
#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"

#include <atomic>

namespace {

constexpr const char* kModel = "core.dat\\et0000.wmb";
constexpr const char* kTextures = "core.dat\\et0000.wtb";
constexpr const char* kBank = "em000e.dat\\em0000.eff";
constexpr const char* kBankName = "em0000";

std::atomic<bool> gNoModelReported{false};
std::atomic<bool> gNoBankReported{false};

} // namespace

int em000e::Init()
{
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(kModel, &wmbSize);
    const void* wtb = FindFile(kTextures, &wtbSize);
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        if (!gNoModelReported.exchange(true))
            HwDebugPrint("[em000e] *** %s does not load: no em000e is made and the em0000 family has no effect "
                         "bank ***\n",
                         kModel);
        return 0;
    }
    LoadSoundBank();
    std::uint32_t bankSize = 0;
    if (const void* bank = FindFile(kBank, &bankSize)) {
        EspManager::RegisterBank(kBankOwner, kBankName, bank, bankSize);
        bankRegistered = EspManager::HasBank(kBankOwner);
    } else if (!gNoBankReported.exchange(true)) {
        HwDebugPrint("[em000e] %s is missing: the em0000 family has no effect bank\n", kBank);
    }
    Deactivate();
    return 1;
}

void em000e::Release()
{
    cGameObj::Release();
    if (bankRegistered != 0) {
        bankRegistered = 0;
        EspManager::ReleaseBank(kBankOwner, 0);
    }
}
