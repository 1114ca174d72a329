// Attack power table in a pack: the input as a ".dat" pack whose "atk"
// member is taken (or refused), then powers looked up for ids and attack
// numbers read from the input itself and a few fixed ones.

#include "file/cDatPack.h"
#include "state/AttackPowerTable.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > UINT32_MAX)
        return 0;
    const cDatPack pack(data, static_cast<std::uint32_t>(size));
    if (!AttackPowerTable::Load(pack))
        return 0;
    for (std::size_t at = 0; at + 6 <= size && at < 4096; at += 6) {
        std::uint32_t id;
        std::uint16_t number;
        std::memcpy(&id, data + at, 4);
        std::memcpy(&number, data + at + 4, 2);
        AttackPowerTable::GetPower(id, static_cast<std::int16_t>(number));
    }
    for (std::uint32_t id : {0u, 0x20000u, 0x20010u, 0xFFFFFFFFu})
        for (int attack : {-3, 0, 1, 17, 0x10011})
            AttackPowerTable::GetPower(id, attack);
    AttackPowerTable::Clear();
    return 0;
}
