/*
 * Serves a movie's bytes by offset, either from an open file or from a block of memory, and finds
 * where the stream data begins. The scan reads through the common interface, so it works on both
 * kinds of source.
 */
#include "movie/MovieSource.h"

#include "movie/UsfChunk.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Takes over the open file and closes it when destroyed.
class cFileSource final : public cMovieSource {
public:
    cFileSource(std::FILE* file, std::uint64_t size) : file_(file), size_(size) {}
    ~cFileSource() override { std::fclose(file_); }
    std::size_t ReadAt(std::uint64_t offset, std::uint8_t* out, std::size_t size) override
    {
        // Each read seeks first, so it does not depend on where the one before it ended.
        if (offset >= size_ || fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0)
            return 0;
        return std::fread(out, 1, size, file_);
    }
    std::uint64_t Size() const override { return size_; }

private:
    std::FILE* file_;
    std::uint64_t size_;
};

class cMemorySource final : public cMovieSource {
public:
    // Null data counts as size 0, which makes ReadAt return before it touches the pointer.
    cMemorySource(const std::uint8_t* data, std::size_t size) : data_(data), size_(data ? size : 0) {}
    std::size_t ReadAt(std::uint64_t offset, std::uint8_t* out, std::size_t size) override
    {
        if (offset >= size_)
            return 0;
        // The check above keeps this subtraction from wrapping: at offset 90 of 100 bytes, a
        // request for 32 gets 10.
        const std::size_t n = std::min<std::size_t>(size, size_ - std::size_t(offset));
        std::memcpy(out, data_ + offset, n);
        return n;
    }
    std::uint64_t Size() const override { return size_; }
    const std::uint8_t* Data() const override { return data_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

} // namespace

std::unique_ptr<cMovieSource> OpenMovieFile(const char* path)
{
    if (!path)
        return nullptr;
    std::string name = path;
    for (char& c : name)
        if (c == '\\')
            c = '/';
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (!f)
        return nullptr;
    // The size comes from the position at the file's end. Until the source takes the file over,
    // each failing exit has to close it.
    if (fseeko(f, 0, SEEK_END) != 0) {
        std::fclose(f);
        return nullptr;
    }
    const off_t size = ftello(f);
    if (size < 0) {
        std::fclose(f);
        return nullptr;
    }
    return std::make_unique<cFileSource>(f, static_cast<std::uint64_t>(size));
}

std::unique_ptr<cMovieSource> CreateMemorySource(const std::uint8_t* data, std::size_t size)
{
    return std::make_unique<cMemorySource>(data, size);
}

std::uint64_t UsfFindDataStart(cMovieSource& source)
{
    std::uint64_t at = 0;
    std::uint8_t head[UsfChunk::kHeaderSize];
    while (at < source.Size()) {
        const std::size_t got = source.ReadAt(at, head, sizeof head);
        if (got == 0)
            return 0;
        // Zero bytes between chunks are skipped and the header is read again from the first
        // nonzero byte: 5 zeros at offset 100 move the scan to 105.
        std::size_t zeros = 0;
        while (zeros < got && head[zeros] == 0)
            ++zeros;
        if (zeros > 0) {
            at += zeros;
            continue;
        }
        UsfChunkHeader h;
        if (UsfChunk::ReadHeader(head, got, &h) == 0)
            return 0;
        if (h.dataType == kUsfStreamData)
            return at;
        // Stepping over the whole chunk keeps payload bytes from being taken for a header.
        at += UsfChunk::Length(h.chunkSize);
    }
    return 0;
}
