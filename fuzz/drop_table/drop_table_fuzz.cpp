// Drop table in a pack: the input as a ".dat" pack whose "drp" member is
// attached (or refused), then every key of the table rolled, looked up and
// searched, on a seeded generator.

#include "file/cDatPack.h"
#include "state/DropTable.h"

#include "hw/app/GameFlags.h"
#include "hw/math/cRandom.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > UINT32_MAX)
        return 0;
    const cDatPack pack(data, static_cast<std::uint32_t>(size));
    if (!DropTable::Attach(pack))
        return 0;
    gRandom.SetSeed(static_cast<std::uint32_t>(size));
    for (int battle = 0; battle < 2; ++battle) {
        if (battle)
            GameFlags::SetBits(10, 0x80000000u);
        for (int key : {-1, 0, 0x10, 0x20, 0x30, 0x410, 0xFFFF, 0x10010}) {
            for (int n = -1; n < 3; ++n) {
                std::uint32_t id = 0;
                std::int32_t amount = 0;
                DropTable::Roll(key, &id, &amount, n);
                DropTable::IndexOf(key, id, amount, n);
                DropTable::IndexOf(key, kCurrencyDropId, amount, n);
                cDropEntry entry;
                if (DropTable::Find(key, n, &entry)) {
                    cDropOutcome o;
                    for (int i = -1; i <= entry.outcomeCount; ++i)
                        DropTable::Outcome(entry, i, &o);
                }
            }
            std::uint32_t id = 0;
            std::int32_t amount = 0;
            DropTable::RollVariant(key, &id, &amount);
        }
        GameFlags::ClearBits(10, 0x80000000u);
    }
    DropTable::Detach();
    return 0;
}
