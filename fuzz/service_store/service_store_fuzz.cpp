// The local service store's texts: the bytes are read as the store's
// "service.txt" and as its "leaderboards.txt", each written back and loaded
// again, which must give the same state; names, details, attachments and
// board sizes stay within their limits.

#include "platform/service/LocalLeaderboards.h"
#include "platform/service/LocalServiceStore.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void FuzzStore(const std::uint8_t* data, std::size_t size)
{
    Platform::LocalServiceStore store;
    store.Load(reinterpret_cast<const char*>(data), size);
    if (std::strlen(store.PersonaName()) > Platform::LocalServiceStore::kMaxPersonaName)
        std::abort();
    const std::string text = store.Text();
    Platform::LocalServiceStore again;
    again.Load(text.data(), text.size());
    if (again.Text() != text || again.UserId() != store.UserId() ||
        std::strcmp(again.PersonaName(), store.PersonaName()) != 0 || again.UnlockedCount() != store.UnlockedCount())
        std::abort();
}

void FuzzBoards(const std::uint8_t* data, std::size_t size)
{
    using Platform::LocalLeaderboards;
    LocalLeaderboards boards;
    const bool read = boards.Load(reinterpret_cast<const char*>(data), size);
    for (int b = 0; b <= LocalLeaderboards::kBoards + 1; ++b) {
        const auto& entries = boards.Board(b);
        if (entries.size() > LocalLeaderboards::kMaxEntries || (!read && !entries.empty()))
            std::abort();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto& e = entries[i];
            if (e.details.size() > static_cast<std::size_t>(LocalLeaderboards::kMaxDetails) ||
                e.attachment.size() > LocalLeaderboards::kMaxAttachment || e.user == 0 ||
                (i > 0 && entries[i - 1].score < e.score))
                std::abort();
        }
    }
    const std::string text = boards.Text();
    LocalLeaderboards again;
    if (!again.Load(text.data(), text.size()) || again.Text() != text || again.DroppedLines() != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzStore(data, size);
    FuzzBoards(data, size);
    return 0;
}
