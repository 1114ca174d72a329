#include "file/archive/CrilaylaDecoder.h"

#include "fixtures/Corruption.h"
#include "fixtures/CrilaylaWriter.h"
#include "hw/debug/HwDebug.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace fixtures;

namespace {

struct cDecoderFixture : ::testing::Test {
    alignas(16) std::uint8_t work[CrilaylaDecoder::kMinWorkSize];
    CrilaylaDecoder* decoder = crifsdecomplayla_Create(work, sizeof(work));

    // Decodes into an exact-size buffer; empty on failure.
    Bytes Decode(const Bytes& image, std::uint64_t outputSize)
    {
        Bytes out(outputSize);
        const std::uint64_t n = CrilaylaDecoder::Decode(decoder, image.data(), image.size(), out.data(), out.size());
        return n == outputSize ? out : Bytes{};
    }
};

Bytes Plain()
{
    Bytes plain(kCrilaylaPlainSize);
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<std::uint8_t>(i);
    return plain;
}

// Literals 'a', 'b', 'c' then a copy with D = 0 and length 3, laid out by hand.
Bytes HandImage()
{
    Bytes image = {'C', 'R', 'I', 'L', 'A', 'Y', 'L', 'A', 6, 0, 0, 0, 6, 0, 0, 0,
                   0x00, 0x00, 0x70, 0x8C, 0x98, 0x30};
    const Bytes plain = Plain();
    image.insert(image.end(), plain.begin(), plain.end());
    return image;
}

Bytes Sample(std::size_t size, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i)
        b[i] = (i % 97 < 60) ? static_cast<std::uint8_t>("zorvane archive "[i % 16]) : static_cast<std::uint8_t>(rng());
    return b;
}

} // namespace

TEST_F(cDecoderFixture, HandBuiltImageDecodesFromTheEnd)
{
    ASSERT_NE(decoder, nullptr);
    const Bytes out = Decode(HandImage(), 262);
    ASSERT_EQ(out.size(), 262u);
    EXPECT_EQ(0, std::memcmp(out.data(), Plain().data(), 256));
    EXPECT_EQ(std::string(out.begin() + 256, out.end()), "cbacba");
    // The token writer produces the same bytes.
    CrilaylaTokenWriter w;
    w.Literal('a');
    w.Literal('b');
    w.Literal('c');
    w.Copy(0, 3);
    Bytes written = w.Finish(Plain().data(), 6);
    EXPECT_EQ(written, HandImage());
}

TEST_F(cDecoderFixture, DistanceZeroRepeatsAndLongestLengthFields)
{
    CrilaylaTokenWriter w;
    w.Literal('x');
    w.Literal('y');
    w.Literal('z');
    // All ones at every level then 0: 3 + 3 + 7 + 31 + 255 + 0.
    w.Bits(1, 1);
    w.Bits(0, 13);
    w.Bits(3, 2);
    w.Bits(7, 3);
    w.Bits(31, 5);
    w.Bits(255, 8);
    w.Bits(0, 8);
    const Bytes out = Decode(w.Finish(Plain().data(), 302), 302 + 256);
    ASSERT_FALSE(out.empty());
    for (std::size_t i = 256; i < out.size(); ++i)
        EXPECT_EQ(out[i], "xyz"[(out.size() - 1 - i) % 3]) << i;
    // Length examples: 244 and 309 through the writer's own encoding.
    for (std::uint64_t length : {3u, 5u, 6u, 12u, 13u, 43u, 244u, 309u}) {
        CrilaylaTokenWriter c;
        c.Literal(1);
        c.Literal(2);
        c.Literal(3);
        c.Copy(0, length);
        EXPECT_EQ(Decode(c.Finish(Plain().data(), static_cast<std::uint32_t>(3 + length)), 3 + length + 256).size(),
                  3 + length + 256)
            << length;
    }
}

TEST_F(cDecoderFixture, CompressorRoundTripsAndDecodesInPlace)
{
    for (std::size_t size : {256u, 257u, 1000u, 70000u}) {
        const Bytes source = Sample(size, static_cast<std::uint32_t>(size));
        const Bytes image = CrilaylaCompress(source.data(), source.size());
        EXPECT_EQ(Decode(image, size), source) << size;
        // In place: the stored bytes at the start of a buffer of the decoded size.
        if (image.size() <= size) {
            Bytes buffer(size);
            std::memcpy(buffer.data(), image.data(), image.size());
            EXPECT_EQ(CrilaylaDecoder::Decode(decoder, buffer.data(), image.size(), buffer.data(), size), size);
            EXPECT_EQ(buffer, source) << size;
        }
    }
}

TEST_F(cDecoderFixture, SizesKindAndSignature)
{
    const Bytes image = HandImage();
    std::uint64_t size = 0;
    EXPECT_EQ(CrilaylaDecoder::GetDecodedSize(decoder, image.data(), image.size(), &size), 0);
    EXPECT_EQ(size, 262u);
    EXPECT_EQ(CrilaylaDecoder::GetDecodedSize(decoder, image.data(), 11, &size), -1);
    EXPECT_EQ(CrilaylaDecoder::GetMethodKind(decoder), 0);
    EXPECT_EQ(CrilaylaDecoder::IsCompressed(decoder, "CRILAYL", 7), 0);
    EXPECT_EQ(CrilaylaDecoder::IsCompressed(decoder, "CRILAYLA", 8), 1);
    EXPECT_EQ(decoder->ops->decode, &CrilaylaDecoder::Decode);
    Hw::cDebugCapture capture;
    std::uint8_t small[299];
    EXPECT_EQ(crifsdecomplayla_Create(small, sizeof(small)), nullptr);
    EXPECT_TRUE(capture.Contains("E2011121301:crifsdecomplayla_Create wrok_size too small."));
}

TEST_F(cDecoderFixture, MalformedStreamsFail)
{
    Hw::cDebugCapture capture;
    const Bytes good = HandImage();
    EXPECT_TRUE(Decode(good, 261).empty()) << "output size must be exactly U + 256";
    EXPECT_TRUE(Decode(Bytes(good.begin(), good.begin() + 271), 262).empty()) << "under 272 bytes";
    {
        CrilaylaTokenWriter w; // copy reaching past the end of the output
        w.Literal(1);
        w.Copy(0, 3);
        EXPECT_TRUE(Decode(w.Finish(Plain().data(), 4), 260).empty());
    }
    {
        CrilaylaTokenWriter w; // copy longer than the room below
        w.Literal(1);
        w.Literal(2);
        w.Literal(3);
        w.Copy(0, 10);
        EXPECT_TRUE(Decode(w.Finish(Plain().data(), 5), 261).empty());
    }
    {
        CrilaylaTokenWriter w; // stream runs out before the output is full
        w.Literal(1);
        EXPECT_TRUE(Decode(w.Finish(Plain().data(), 40), 296).empty());
    }
}

TEST_F(cDecoderFixture, InPlaceWriteBelowTheReadPositionFails)
{
    // A long copy first, then many literals (9 bits per byte): decoded in
    // place, the output overtakes the stream bytes still to be read.
    std::mt19937 rng(5);
    CrilaylaTokenWriter w;
    w.Literal(1);
    w.Literal(2);
    w.Literal(3);
    w.Copy(0, 10000);
    for (int i = 0; i < 3000; ++i)
        w.Literal(static_cast<std::uint8_t>(rng()));
    const std::uint32_t decoded = 3 + 10000 + 3000;
    const Bytes image = w.Finish(Plain().data(), decoded);
    const std::uint64_t total = decoded + 256;
    ASSERT_LT(image.size(), total);
    EXPECT_EQ(Decode(image, total).size(), total) << "decodes into a separate buffer";
    Bytes buffer(total);
    std::memcpy(buffer.data(), image.data(), image.size());
    Hw::cDebugCapture capture;
    EXPECT_EQ(CrilaylaDecoder::Decode(decoder, buffer.data(), image.size(), buffer.data(), total), 0u);
    EXPECT_TRUE(capture.Contains("overruns the unread stream"));
}

TEST_F(cDecoderFixture, BitFlipsFailOrDecodeInsideTheBuffer)
{
    const Bytes source = Sample(2000, 7);
    const Bytes image = CrilaylaCompress(source.data(), source.size());
    Hw::cDebugCapture capture;
    // A decode either fills the whole exact-size output or fails with 0;
    // flips in the 256 plain bytes still decode, flips in the stream or the
    // sizes mostly fail.
    int decoded = 0, failed = 0;
    ForEachBitFlip(image, 99, 2000, [&](const Bytes& b) {
        std::uint64_t size = 0;
        if (CrilaylaDecoder::GetDecodedSize(decoder, b.data(), b.size(), &size) != 0 || size > (1u << 20))
            return;
        std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[size]);
        const std::uint64_t n = CrilaylaDecoder::Decode(decoder, b.data(), b.size(), out.get(), size);
        EXPECT_TRUE(n == 0 || n == size) << n << " of " << size;
        ++(n == size ? decoded : failed);
    });
    EXPECT_GT(decoded, 0);
    EXPECT_GT(failed, 0);
    // A cut image never decodes: the stream or the plain bytes are missing.
    ForEachTruncation(image, 7, [&](const Bytes& b) {
        Bytes out(source.size());
        EXPECT_EQ(CrilaylaDecoder::Decode(decoder, b.data(), b.size(), out.data(), out.size()), 0u) << b.size();
    });
}
