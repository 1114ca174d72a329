// The Eve family: one unlit variant with one texture, bound by the common form.

#include "render/shader/ModelShaderFamilies.h"
#include "render/shader/cBindWork.h"

namespace {

constexpr cBindRow kEveRows[] = {
    {.id = 79, .fog = 44, .scroll = cBindRow::kScroll, .overrideSlot = 0},
};

constexpr auto kEveBinders = MakeBinders(kEveRows);

} // namespace

std::span<const cModelShaderBinder> EveBinders()
{
    return kEveBinders;
}
