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
    // All the bytes when the source is a block in memory, else null.
    virtual const std::uint8_t* Data() const { return nullptr; }
};

// Null when the file cannot be opened. Backslashes in the path are folder
// separators.
std::unique_ptr<cMovieSource> OpenMovieFile(const char* path);
// The caller's block (it must outlive the source).
std::unique_ptr<cMovieSource> CreateMemorySource(const std::uint8_t* data, std::size_t size);
// Offset of the first stream data chunk (after the header and metadata
// sections), found by walking the chunk headers; 0 when there is none.
std::uint64_t UsfFindDataStart(cMovieSource& source);
