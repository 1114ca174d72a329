// Wave bank image: load it from memory and make every look-up, by id and
// by index, reading each entry it names.

#include "cue/Afs2Toc.h"
#include "cue/CriAtomAwb.h"
#include "platform/kit/Kit.h"

#include <cstdint>
#include <cstdlib>

// Parses the input's table of contents directly, then loads the same bytes as a bank and goes from
// index to id to wave info. A wave that is found must lie wholly inside the input, otherwise the
// run aborts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (Kit::SuppressWarnings(true), true);
    (void)quiet;
    // Sizes up to 1 MiB (1048576) pass, so the later cast to int32_t loses nothing.
    if (size > 1u << 20)
        return 0;
    Afs2Toc toc;
    if (ReadAfs2Toc(data, size, &toc)) {
        std::uint32_t index = 0, bytes = 0;
        std::uint64_t start = 0;
        for (std::uint32_t id = 0; id < 64; ++id)
            Afs2Find(toc, id, 0, &index, &start, &bytes);
    }
    std::uint64_t work[16];
    CriAtomAwbHn awb = criAtomAwb_LoadFromMemory(data, static_cast<std::int32_t>(size), work, sizeof work);
    if (!awb)
        return 0;
    const std::uint32_t count = criAtomAwb_GetNumContents(awb);
    unsigned sum = 0;
    for (std::uint32_t i = 0; i < count && i < 4096; ++i) {
        CriAtomAwbWaveInfo info;
        const std::uint32_t id = criAtomAwb_GetIdByIndex(awb, i);
        if (criAtomAwb_GetWaveInfo(awb, id, &info)) {
            if (info.address < data || info.address + info.size > data + size)
                std::abort();
            // Samples a byte in 97, starting with the first: a 200-byte wave is read at 0, 97 and
            // 194.
            for (std::uint32_t k = 0; k < info.size; k += 97)
                sum += info.address[k];
        }
        // The neighbouring id may name no entry, so the result is ignored.
        criAtomAwb_GetWaveInfo(awb, id + 1, &info);
    }
    criAtomAwb_Release(awb);
    return static_cast<int>(sum & 0);
}
