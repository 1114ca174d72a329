// Screen timeline: the input as the "hudtl.dat" member "save100.htl", the
// screen opened through the screen manager (Load refuses or takes it),
// then 200 play steps with menu input words scripted from the input's own
// bytes, and the teardown.

#include "file/FileRegistry.h"
#include "hw/input/cInputMapper.h"
#include "hw/memory/HwHeapLayout.h"
#include "ui/UiSystem.h"
#include "ui/screen/HudScreenManager.h"
#include "ui/screen/cHudScreen.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A one-member pack {count 1, offsets, extensions, names, sizes} around the
// input.
std::vector<std::uint8_t> PackOf(const std::uint8_t* data, std::size_t size)
{
    const char name[16] = "save100.htl";
    constexpr std::size_t kOffsets = 24, kExts = 28, kNames = 32, kSizes = 52, kData = 64;
    std::vector<std::uint8_t> pack(kData + size, 0);
    const auto put = [&](std::size_t at, std::uint32_t v) { std::memcpy(&pack[at], &v, 4); };
    std::memcpy(pack.data(), "DAT\0", 4);
    put(4, 1);
    put(8, kOffsets);
    put(12, kExts);
    put(16, kNames);
    put(20, kSizes);
    put(kOffsets, kData);
    std::memcpy(&pack[kExts], "htl", 4);
    put(kNames, 16);
    std::memcpy(&pack[kNames + 4], name, 16);
    put(kSizes, static_cast<std::uint32_t>(size));
    if (size != 0)
        std::memcpy(&pack[kData], data, size);
    return pack;
}

bool Setup()
{
    Hw::InitHeaps();
    FileRegistry::Create(FileRegistry::kStartupEntries);
    HudSystem::SetWorkFactory({[](unsigned, int) -> cHudWork* { return nullptr; }, nullptr});
    HudScreenManager::Startup();
    // Before the heaps' own statics go at exit.
    std::atexit([] { HudScreenManager::Shutdown(); });
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = Setup();
    (void)ready;
    std::vector<std::uint8_t> pack = PackOf(data, size);
    if (FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "hudtl.dat") == 0)
        return 0;
    cHudScreen* screen = HudScreenManager::OpenScreen(0xB0100000u);
    for (int step = 0; screen != nullptr && step < 200; ++step) {
        const std::uint8_t b = size != 0 ? data[step % size] : 0;
        gInputMapper.recordB.pressed = (b & 0x0F) << 4;
        gInputMapper.recordB.repeat = b >> 4;
        HudScreenManager::Update();
        int index = b;
        screen->MoveCursorWrap(&index, b & 7, (b >> 3) & 3, (b >> 5) & 3, -1);
        screen->MoveCursorClamp(&index, b & 7, (b >> 3) & 3, (b >> 5) & 3, -1);
    }
    HudScreenManager::EndAll();
    gInputMapper.recordB = {};
    FileRegistry::Remove(pack.data());
    return 0;
}
