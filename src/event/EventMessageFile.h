#pragma once
// The message file of a numbered event's message track (its subtitles):
// requested with the event's slot into the load area its file number
// names, kept until the slot is released. A file that does not exist, or a
// request with skip set, leaves the member idle (it reads as loaded).

#include <cstddef>

namespace Hw {
class cHeap;
}

class EventMessageFile {
public:
    static constexpr int kMessageKind = 3;
    static constexpr std::size_t kPathSize = 128;

    void Request(int skip, int fileNumber);
    // 1 when idle or once the request has finished.
    int IsLoaded() const;
    // The loaded file, else null.
    void* GetData() const;
    std::size_t GetSize() const;
    void Release();

    // Where a file number's message file loads, and the request's last
    // argument.
    static Hw::cHeap* LoadArea(int fileNumber, int* requestArg);

private:
    int request_ = 0;
};
