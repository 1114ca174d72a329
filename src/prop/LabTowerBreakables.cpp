#include "prop/LabTowerBreakables.h"

#include "obj/cObj.h"

#include <unordered_map>

namespace {

std::unordered_map<std::uint32_t, std::uint32_t>& Bm0520States()
{
    static std::unordered_map<std::uint32_t, std::uint32_t> table;
    return table;
}

} // namespace

std::uint32_t bm0520::BreakState(const cObj* object)
{
    if (object == nullptr)
        return 0;
    auto it = Bm0520States().find(object->serial);
    return it != Bm0520States().end() ? it->second : 0;
}

void bm0520::SetBreakState(const cObj* object, std::uint32_t bits)
{
    if (object != nullptr)
        Bm0520States()[object->serial] = bits;
}

void bm0520::Clear()
{
    Bm0520States().clear();
}
