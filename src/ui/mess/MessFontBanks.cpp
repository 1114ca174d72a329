/*
 * Binds a cached file's font bank when it is first asked for and keeps it in a fixed array of
 * places, each keyed by the cache entry and the address of its bank. Drop and DropAll free the
 * places again.
 */
#include "ui/mess/MessFontBanks.h"

#include "hw/debug/HwDebug.h"
#include "hw/graphic/cTextureBank.h"
#include "ui/mess/MessDataManager.h"

#include <cstdint>

namespace {

// As many places as the cache has entries.
struct cFontBankPlace {
    const MessDataEntry* entry = nullptr;
    const std::uint8_t* bytes = nullptr;
    bool failed = false;
    cTextureBank bank;
};
cFontBankPlace gFontBanks[MessDataManager::kEntries];

void ClearFontBankPlace(cFontBankPlace& p)
{
    if (p.bank.IsBound())
        p.bank.Unbind();
    p.entry = nullptr;
    p.bytes = nullptr;
    p.failed = false;
}

} // namespace

namespace MessFontBanks {

const cTextureBank* Get(const MessDataEntry* entry)
{
    if (entry == nullptr || entry->file.Bank() == nullptr)
        return nullptr;
    cFontBankPlace* free = nullptr;
    for (cFontBankPlace& p : gFontBanks) {
        // Only addresses are compared, so a new file at the old address would look like the old
        // one; Drop must run when an entry's data goes.
        if (p.entry == entry && p.bytes == entry->file.Bank())
            return p.failed ? nullptr : &p.bank;
        // The place just cleared can be picked as the free one right below.
        if (p.entry == entry)
            ClearFontBankPlace(p); // the entry holds another file now
        if (p.entry == nullptr && free == nullptr)
            free = &p;
    }
    if (free == nullptr)
        return nullptr;
    // The place is claimed even when Bind fails, so later calls answer null without another
    // attempt or message until the place is dropped.
    free->entry = entry;
    free->bytes = entry->file.Bank();
    free->failed = free->bank.Bind(entry->file.Bank(), entry->file.BankSize()) != 1;
    if (free->failed)
        HwDebugPrint("[MessFontBanks] %s: the font bank does not bind", entry->path);
    return free->failed ? nullptr : &free->bank;
}

void Drop(const MessDataEntry* entry)
{
    for (cFontBankPlace& p : gFontBanks)
        if (p.entry == entry)
            ClearFontBankPlace(p);
}

void DropAll()
{
    for (cFontBankPlace& p : gFontBanks)
        ClearFontBankPlace(p);
}

} // namespace MessFontBanks
