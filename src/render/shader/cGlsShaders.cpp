// The Gls family: lit variants, three of them translucent, bound by the common form.

#include "render/shader/ModelShaderFamilies.h"
#include "render/shader/cBindWork.h"

namespace {

constexpr cBindRow kGlsRows[] = {
    {.id = 129, .fog = 50, .light = 53, .scroll = cBindRow::kScroll, .overrideSlot = 0},
    {.id = 130, .fog = 43, .light = 46},
    {.id = 131, .fog = 43, .light = 46},
    {.id = 117, .fog = 43, .light = 46},
};

constexpr auto kGlsBinders = MakeBinders(kGlsRows);

} // namespace

std::span<const cModelShaderBinder> GlsBinders()
{
    return kGlsBinders;
}
