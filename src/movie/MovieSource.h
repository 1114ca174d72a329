#pragma once
// Where a movie's bytes come from: a file read piece by piece, or a block
// in memory.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class cMovieSource {
public:
    virtual ~cMovieSource() = default;
    // Bytes read at offset into out (fewer at the end, 0 past it).
    virtual std::size_t ReadAt(std::uint64_t offset, std::uint8_t* out, std::size_t size) = 0;
    virtual std::uint64_t Size() const = 0;
};

// Null when the file cannot be opened. Backslashes in the path are folder
// separators.
std::unique_ptr<cMovieSource> OpenMovieFile(const char* path);
// The whole source in memory; false when it cannot be read whole.
bool ReadMovieWhole(cMovieSource& source, std::vector<std::uint8_t>* out);
// Offset of the first stream data chunk (after the header and metadata
// sections), found by walking the chunk headers; 0 when there is none.
std::uint64_t UsfFindDataStart(cMovieSource& source);
