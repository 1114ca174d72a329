/*
 * Checks the MPEG video decoder against the codec library decoding the same stream in one go.
 * Streams are encoded on the spot, joined into one run of bytes and passed to Feed in pieces that
 * need not match picture boundaries. Receive is called until it returns false, and once more after
 * Flush, which releases the pictures still held back. Planes are compared through Tight, since a
 * decoded picture's rows may be padded.
 */
#include "platform/media/VideoDecoder.h"

#include "fixtures/LibavDecode.h"
#include "fixtures/UsfWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace fixtures;

namespace {

// The picture's planes without their row padding.
std::vector<std::uint8_t> Tight(const Platform::cVideoPicture& p, int plane)
{
    // Chroma planes have half the size, rounded up so that an odd last column or row keeps its
    // sample: 48 gives 24, and 47 would give 24 too.
    const int w = plane ? (p.Width() + 1) / 2 : p.Width();
    const int h = plane ? (p.Height() + 1) / 2 : p.Height();
    std::vector<std::uint8_t> out;
    // Rows start Pitch bytes apart, but only the first w bytes of each are picture.
    for (int y = 0; y < h; ++y)
        out.insert(out.end(), p.Plane(plane) + y * p.Pitch(plane), p.Plane(plane) + y * p.Pitch(plane) + w);
    return out;
}

} // namespace

TEST(VideoDecoder, PiecesOfAnyLengthDecodeAsTheLibraryDoesWhole)
{
    std::vector<Bytes> packets = EncodeMpeg1(48, 32, 7, 3, 30, 1);
    ASSERT_EQ(packets.size(), 7u);
    Bytes stream;
    for (const Bytes& p : packets)
        stream.insert(stream.end(), p.begin(), p.end());
    std::vector<LibavPicture> reference;
    ASSERT_TRUE(LibavDecodeMpegVideo(stream, &reference));
    ASSERT_EQ(reference.size(), 7u);

    // One byte at a time splits every start code, 13 cuts at arbitrary places, and the full size
    // delivers everything in a single call. A fresh decoder per size keeps the passes independent.
    for (std::size_t piece : {std::size_t(1), std::size_t(13), stream.size()}) {
        SCOPED_TRACE(piece);
        auto decoder = Platform::CreateMpegVideoDecoder(Platform::kVideoMpeg1);
        ASSERT_TRUE(decoder);
        std::vector<Platform::cVideoPicture> pictures;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            ASSERT_TRUE(decoder->Feed(stream.data() + at, std::min(piece, stream.size() - at)));
            // One Feed may complete no picture or several, so this drains until Receive has
            // nothing more.
            for (Platform::cVideoPicture p; decoder->Receive(&p);)
                pictures.push_back(std::move(p));
        }
        // The end of the stream has to be announced: without Flush the last pictures could stay
        // inside the decoder and the count would fall short of 7.
        ASSERT_TRUE(decoder->Flush());
        for (Platform::cVideoPicture p; decoder->Receive(&p);)
            pictures.push_back(std::move(p));
        ASSERT_EQ(pictures.size(), reference.size());
        for (std::size_t i = 0; i < pictures.size(); ++i)
            for (int plane = 0; plane < 3; ++plane)
                EXPECT_EQ(Tight(pictures[i], plane), reference[i].planes[plane]) << i << " " << plane;
    }
}

// Each piece in a block of its own, with nothing after it: the library's
// parser reads past the end of what it is given, so the decoder must hand
// it a padded copy (under the address sanitizer a read past a piece fails).
TEST(VideoDecoder, EachPieceIsReadWithinItsOwnBytes)
{
    std::vector<Bytes> packets = EncodeMpeg1(48, 32, 7, 3, 30, 1);
    ASSERT_EQ(packets.size(), 7u);
    Bytes stream;
    for (const Bytes& p : packets)
        stream.insert(stream.end(), p.begin(), p.end());
    std::vector<LibavPicture> reference;
    ASSERT_TRUE(LibavDecodeMpegVideo(stream, &reference));
    for (std::size_t piece : {std::size_t(5), std::size_t(40), std::size_t(63), packets[0].size()}) {
        SCOPED_TRACE(piece);
        auto decoder = Platform::CreateMpegVideoDecoder(Platform::kVideoMpeg1);
        ASSERT_TRUE(decoder);
        std::size_t pictures = 0;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            const std::size_t n = std::min(piece, stream.size() - at);
            // Exactly n bytes on the heap, freed at the end of this round. The decoder may
            // therefore neither read past the piece nor go on using its address in a later Feed.
            const std::unique_ptr<std::uint8_t[]> own(new std::uint8_t[n]);
            std::copy(stream.begin() + static_cast<std::ptrdiff_t>(at),
                      stream.begin() + static_cast<std::ptrdiff_t>(at + n), own.get());
            ASSERT_TRUE(decoder->Feed(own.get(), n));
            for (Platform::cVideoPicture p; decoder->Receive(&p);)
                EXPECT_EQ(Tight(p, 0), reference[pictures++].planes[0]);
        }
        ASSERT_TRUE(decoder->Flush());
        for (Platform::cVideoPicture p; decoder->Receive(&p);)
            EXPECT_EQ(Tight(p, 0), reference[pictures++].planes[0]);
        EXPECT_EQ(pictures, reference.size());
    }
}

TEST(VideoDecoder, GarbageGivesNoPictureAndNoCrash)
{
    auto decoder = Platform::CreateMpegVideoDecoder(Platform::kVideoMpeg2);
    ASSERT_TRUE(decoder);
    Bytes junk(4000);
    // A fixed formula, so each run feeds the same 4000 bytes.
    for (std::size_t i = 0; i < junk.size(); ++i)
        junk[i] = static_cast<std::uint8_t>(i * 131 + (i >> 3));
    // The results of Feed and Flush are left unchecked: refusing the junk and swallowing it are
    // both acceptable, as long as no picture comes out.
    decoder->Feed(junk.data(), junk.size());
    decoder->Flush();
    Platform::cVideoPicture p;
    EXPECT_FALSE(decoder->Receive(&p));
}

// MPEG-2 pictures with 4:2:2 chroma come out as 4:2:0: the library's luma as
// it is, each chroma row one of the two rows it stands for.
TEST(VideoDecoder, FourTwoTwoPicturesComeOutAsFourTwoZero)
{
    const int width = 48, height = 32;
    std::vector<Bytes> packets = EncodeMpegVideo(2, true, width, height, 4, 2, 30, 1);
    ASSERT_EQ(packets.size(), 4u);
    Bytes stream;
    for (const Bytes& p : packets)
        stream.insert(stream.end(), p.begin(), p.end());
    std::vector<LibavPicture> reference;
    ASSERT_TRUE(LibavDecodeMpegVideo(stream, &reference, true));
    ASSERT_EQ(reference.size(), 4u);
    const std::size_t chromaWidth = width / 2;
    // 24 x 32 = 768 bytes: full height shows that the stream really is 4:2:2 and that the
    // reference was not reduced. With 4:2:0 planes the row lookups below would run past the end.
    ASSERT_EQ(reference[0].planes[1].size(), chromaWidth * height) << "the reference keeps every chroma row";

    auto decoder = Platform::CreateMpegVideoDecoder(Platform::kVideoMpeg2);
    ASSERT_TRUE(decoder);
    // The whole stream goes in before the first Receive, so the decoder has to queue all four
    // pictures.
    ASSERT_TRUE(decoder->Feed(stream.data(), stream.size()));
    ASSERT_TRUE(decoder->Flush());
    std::size_t n = 0;
    for (Platform::cVideoPicture p; decoder->Receive(&p); ++n) {
        ASSERT_LT(n, reference.size());
        ASSERT_EQ(p.Width(), width);
        ASSERT_EQ(p.Height(), height);
        EXPECT_EQ(Tight(p, 0), reference[n].planes[0]) << n;
        for (int plane = 1; plane < 3; ++plane) {
            const std::vector<std::uint8_t> got = Tight(p, plane);
            ASSERT_EQ(got.size(), chromaWidth * (height / 2));
            const std::uint8_t* full = reference[n].planes[plane].data();
            // Output row y stands for reference rows 2y and 2y + 1: row 5 must equal row 10 or row
            // 11 entirely. A blend of two differing rows fails.
            for (int y = 0; y < height / 2; ++y) {
                const auto row = got.begin() + static_cast<std::ptrdiff_t>(y * chromaWidth);
                const bool upper = std::equal(row, row + width / 2, full + 2 * y * chromaWidth);
                const bool lower = std::equal(row, row + width / 2, full + (2 * y + 1) * chromaWidth);
                EXPECT_TRUE(upper || lower) << "picture " << n << " plane " << plane << " row " << y;
            }
        }
    }
    EXPECT_EQ(n, reference.size());
}
