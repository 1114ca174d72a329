#pragma once
// Shared pieces of the cue runtime's tests: the kit's messages captured in
// order, a user allocator over the system heap that counts its blocks, and
// a configuration whose passes the test drives.

#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"
#include "platform/kit/Kit.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace cuetest {

class cMessages {
public:
    cMessages()
    {
        previous_ = Kit::SetErrorCallback(
            [](void* self, int level, const char* text) {
                static_cast<cMessages*>(self)->lines_.push_back((level == Kit::kLevelWarning ? "W|" : "E|") +
                                                                std::string(text));
            },
            this, &previousObject_);
    }
    ~cMessages() { Kit::SetErrorCallback(previous_, previousObject_); }
    cMessages(const cMessages&) = delete;
    cMessages& operator=(const cMessages&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    // The messages without their level marks, joined by newlines.
    std::string Text() const
    {
        std::string out;
        for (const std::string& l : lines_)
            out += l.substr(2) + "\n";
        return out;
    }
    bool Has(const std::string& needle) const { return Text().find(needle) != std::string::npos; }
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    Kit::ErrorCallback previous_ = nullptr;
    void* previousObject_ = nullptr;
};

struct cHeap {
    int blocks = 0;
    std::size_t bytes = 0;
};

inline void InstallAllocator(cHeap* heap)
{
    criAtom_SetUserAllocator(
        [](void* user, std::uint32_t size) -> void* {
            auto* h = static_cast<cHeap*>(user);
            ++h->blocks;
            h->bytes += size;
            return std::aligned_alloc(16, (size + 15) / 16 * 16);
        },
        heap);
    criAtom_SetUserFree(
        [](void* user, void* memory) {
            --static_cast<cHeap*>(user)->blocks;
            std::free(memory);
        },
        heap);
}

inline void RemoveAllocator()
{
    criAtom_SetUserAllocator(nullptr, nullptr);
    criAtom_SetUserFree(nullptr, nullptr);
}

// Passes run only when the test calls criAtomEx_ExecuteMain.
inline CriAtomExConfig SingleThreadConfig()
{
    CriAtomExConfig c = criAtomEx_DefaultConfig();
    c.thread_model = CRIATOMEX_THREAD_MODEL_SINGLE;
    return c;
}

} // namespace cuetest
