// A cue table: the input is copied to a block of exactly its size and
// registered as a cue bank under the first byte's kind (its embedded pack
// loaded as a cue sheet on the single-threaded runtime); every cue of the
// index (and a few past it) is looked up for its record, name and cue id,
// the core patches run, and the bank's name is matched. Nothing may read
// or write past the block.

#include "hw/memory/HwHeapOs.h"
#include "hw/sound/SoundPlayerList.h"
#include "platform/kit/Kit.h"
#include "sound/SdxTable.h"
#include "sound/SoundRuntime.h"
#include "sound/cSoundBank.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool StartRuntime()
{
    static Hw::cHeapSystem root;
    Kit::SuppressWarnings(true);
    if (root.Create(std::size_t(32) << 20) != 1)
        return false;
    if (!SoundRuntimeSetup({kSoundListHeapSize, CRIATOMEX_THREAD_MODEL_SINGLE}, &root))
        return false;
    // The runtime goes at exit before the root heap its static heaps use.
    std::atexit([] { SoundRuntimeShutdown(); });
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = StartRuntime();
    if (!started || size < 1 || size > (1u << 20))
        return 0;
    const std::int32_t kind = static_cast<std::int32_t>(data[0] % 4) - 1;
    std::vector<std::uint8_t> block(data + 1, data + size);
    void* p = block.empty() ? nullptr : block.data();
    const auto n = static_cast<std::uint32_t>(block.size());
    volatile std::uint32_t sink = 0;

    SdxTable t;
    if (t.Open(p, n, kind)) {
        for (std::uint32_t cue = 0; cue < 1024 && (cue < 8 || cue < t.CueCount() + 4); ++cue) {
            SdxCueRecord r{};
            if (t.Record(cue, &r))
                sink = sink + r.flags + r.cueId + static_cast<std::uint32_t>(r.stopGroup);
            sink = sink + static_cast<std::uint32_t>(t.RuntimeCueId(cue));
            if (const char* name = t.Name(cue))
                sink = sink + static_cast<std::uint32_t>(std::strlen(name));
            t.OrFlags(cue, 0x800);
        }
        sink = sink + t.PackSize() + static_cast<std::uint32_t>(t.OwnerId());
    }

    cSoundBank bank;
    if (bank.Create(p, n, kind, nullptr, nullptr)) {
        for (const char* name : {"core", "em0030", "pl0000", "r123", bank.Name()})
            sink = sink + (bank.Matches(name) ? 1u : 0u);
        sink = sink + bank.Flags() + (bank.IsLoaded() ? 1u : 0u) + (bank.IsKeptAtRoomEnd() ? 1u : 0u);
    }
    bank.Destroy();
    return 0;
}
