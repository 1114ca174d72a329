/*
 * Tests the reading of chunk headers and payloads. Chunks from the fixture writer are read back
 * field by field, then cut short or patched in one byte to see which reader refuses them. Header
 * and payload are judged separately, since a header can be readable while its payload is not.
 */
#include "movie/UsfChunk.h"

#include "fixtures/UsfWriter.h"

#include <gtest/gtest.h>

using namespace fixtures;

TEST(UsfChunk, HeaderFieldsAndPayloadOfAWrittenChunk)
{
    const Bytes payload = {1, 2, 3, 4, 5};
    Bytes c = UsfChunkBytes("@SFA", 7, 3, payload, 1234, 48000, 3);
    // Byte 15 holds two fields: with the data type 3 already in the low half it becomes 0x53, read
    // back as dataType 3 and typeHigh 5.
    c[15] |= 0x50;
    UsfChunkHeader h;
    ASSERT_EQ(UsfChunk::ReadHeader(c.data(), c.size(), &h), kUsfPayloadOffset);
    EXPECT_EQ(h.signature, kUsfAudio);
    // The stored size leaves out the chunk's first 8 bytes.
    EXPECT_EQ(h.chunkSize, c.size() - 8);
    EXPECT_EQ(h.paddingSize, 3);
    EXPECT_EQ(h.channel, 7);
    EXPECT_EQ(h.dataType, 3);
    EXPECT_EQ(h.typeHigh, 5);
    EXPECT_EQ(h.frameTime, 1234u);
    EXPECT_EQ(h.frameRate, 48000u);
    const UsfPayload p = UsfChunk::GetPayload(c.data(), c.size());
    ASSERT_EQ(p.size, payload.size());
    EXPECT_EQ(p.data, c.data() + 32);
    EXPECT_TRUE(std::equal(payload.begin(), payload.end(), p.data));
}

TEST(UsfChunk, ShortOrBadHeadersAreRefused)
{
    const Bytes good = UsfChunkBytes("@SFV", 0, 0, Bytes(8, 9));
    struct cCase {
        const char* what;
        std::size_t length;
        int patchAt;
        std::uint8_t value;
        bool header, payload;
    };
    const cCase cases[] = {
        {"whole", good.size(), -1, 0, true, true},
        {"15 bytes", 15, -1, 0, false, false},
        {"16 bytes: routing fields only", 16, -1, 0, false, false},
        {"31 bytes: header cut", 31, -1, 0, false, false},
        {"payload offset 0", good.size(), 9, 0, false, false},
        {"payload offset past the chunk", good.size(), 9, 0x22, true, false},
        {"payload offset past the bytes", good.size(), 9, 0xF0, false, false},
        {"padding past the payload", good.size(), 10, 0x01, true, false},
        {"chunk runs past the bytes", good.size() - 1, -1, 0, true, false},
    };
    for (const cCase& k : cases) {
        Bytes b = good;
        // A patchAt of -1 leaves the bytes whole, so only the length differs.
        if (k.patchAt >= 0)
            b[std::size_t(k.patchAt)] = k.value;
        UsfChunkHeader h;
        EXPECT_EQ(UsfChunk::ReadHeader(b.data(), k.length, &h) != 0, k.header) << k.what;
        EXPECT_EQ(UsfChunk::GetPayload(b.data(), k.length).data != nullptr, k.payload) << k.what;
    }
    // Started at 1 so that the zeros below must have been written by the failing call.
    std::uint32_t sig = 1, size = 1;
    EXPECT_FALSE(UsfChunk::ReadSignatureAndSize(good.data(), 15, &sig, &size));
    EXPECT_EQ(sig, 0u);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(UsfChunk::ReadPayloadOffset(good.data(), 15), 0);
    EXPECT_EQ(UsfChunk::ReadPaddingSize(good.data(), 15), 0);
}
