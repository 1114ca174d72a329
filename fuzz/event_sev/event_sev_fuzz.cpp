// A room pack's soft event file ("sev"): its table read, every entry (at
// most 16) handed out inside the input, read as a soft event's data block
// and, when accepted, played out as that soft event on a stub source.

#include "EventPlay.h"
#include "Inside.h"
#include "event/SoftEventFile.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzzevent::cStage stage;
    std::vector<std::uint8_t> file(data, data + size);
    const SoftEventFile sev(file.empty() ? nullptr : file.data(), file.size());
    for (int n = 0; n < sev.Count() && n < 16; ++n) {
        std::uint8_t* block = nullptr;
        std::size_t blockSize = 0;
        if (!sev.GetEntry(n, &block, &blockSize))
            continue;
        fuzzcheck::Inside(file.data(), file.size(), block, blockSize);
        EventData event;
        event.SetIdentity(1, n);
        if (event.Read(block, blockSize) != 0)
            stage.PlayOut(event, 1, n);
    }
    return 0;
}
