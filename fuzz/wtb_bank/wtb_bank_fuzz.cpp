// ".wtb" texture bank: attach the view as texture loading does, then read
// every texture's data, size and flags, rewrite the flags, and read each
// texture's image header as texture creation would next.

#include "Inside.h"
#include "hw/graphic/cWtbView.h"
#include "platform/gpu/D3DX.h"

#include <vector>

namespace {

constexpr std::uint32_t kMaxTextures = 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The view writes flags back into the bank, so it gets its own copy.
    std::vector<std::uint8_t> bank(data, data + size);
    cWtbView view;
    if (!view.Attach(bank.data(), bank.size()))
        return 0;
    const std::uint32_t count = view.GetCount() < kMaxTextures ? view.GetCount() + 1 : kMaxTextures;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* texture = view.GetData(i);
        const std::uint32_t bytes = view.GetSize(i);
        view.SetFlags(i, view.GetFlags(i) | 0x80000000u);
        if (!texture)
            continue;
        fuzzcheck::Inside(bank.data(), bank.size(), texture, bytes);
        D3DXIMAGE_INFO info{};
        D3DXGetImageInfoFromFileInMemory(texture, bytes, &info);
    }
    return 0;
}
