#pragma once
// A paired action's motion by its pack path, with its sequence ("..._0.seq"
// beside it) when seq is given: both null when absent.

#include "file/FileRegistry.h"
#include "model/MotFile.h"

#include <cstdint>
#include <cstring>

namespace player_paired {

inline MotFile FindMot(const char* path, const void** seq, std::uint32_t* seqSize)
{
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    if (seq != nullptr) {
        *seq = nullptr;
        *seqSize = 0;
        char seqPath[64] = {};
        const std::size_t n = std::strlen(path);
        if (n > 4 && n + 3 < sizeof(seqPath)) {
            std::memcpy(seqPath, path, n - 4);
            std::memcpy(seqPath + n - 4, "_0.seq", 7);
            *seq = FindFile(seqPath, seqSize);
        }
    }
    return data != nullptr ? MotFile::Make(data, size) : MotFile{};
}

// "pack\\pl0010_NNN.mot" (NNN the number in hex), with its sequence (the
// suffix, from seqPack when given) when seqSuffix is given: null when absent.
MotFile FindPackMotion(const char* pack, int number, const char* seqSuffix, const char* seqPack, const void** seq,
                       std::uint32_t* seqSize);

} // namespace player_paired
