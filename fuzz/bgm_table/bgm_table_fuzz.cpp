// A music track table: the input is copied to a block of exactly its size
// and attached; every track number of the index (and a few past it) is
// looked up for its record, cue and name, and the embedded pack is opened
// as the cue sheet loader would. Nothing may read past the block.

#include "file/cDatPack.h"
#include "sound/bgm/BgmBankTable.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::vector<std::uint8_t> table(data, data + size);
    BgmBankTable t;
    if (!t.Attach(table.empty() ? nullptr : table.data(), static_cast<std::uint32_t>(table.size())))
        return 0;
    volatile std::uint32_t sink = 0;
    for (std::uint32_t track = 0; track < 1024 && (track < 8 || t.HasIndex(track - 4)); ++track) {
        BgmTrackRecord r{};
        if (t.Record(track, &r))
            sink = sink + r.flags + r.cueId;
        sink = sink + static_cast<std::uint32_t>(t.CueId(track));
        if (const char* name = t.Name(track))
            sink = sink + static_cast<std::uint32_t>(std::strlen(name));
    }
    const cDatPack pack(t.CueSheetImage(), t.CueSheetImageSize());
    if (pack.Count() > 0)
        sink = sink + pack.GetSize(0);
    return 0;
}
