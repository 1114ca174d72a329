/*
 * Looks the file up, registers its block and reads the owner's bank back to learn the outcome.
 */
#include "weapon/WeaponBank.h"

#include "esp/EspBank.h"
#include "esp/EspBankTable.h"
#include "file/FileRegistry.h"

int RegisterFileBank(std::uint32_t owner, const char* name, const char* path)
{
    std::uint32_t size = 0;
    const void* data = path != nullptr ? FindFile(path, &size) : nullptr;
    if (data == nullptr)
        return 0;
    EspManager::RegisterBank(owner, name, data, size);
    const EspBank* bank = EspManager::FindBank(owner);
    // Comparing data pointers is needed because FindBank also succeeds for another block already
    // under this owner.
    return bank != nullptr && bank->data == data ? 1 : 0;
}
