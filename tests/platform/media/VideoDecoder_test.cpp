#include "platform/media/VideoDecoder.h"

#include "fixtures/LibavDecode.h"
#include "fixtures/UsfWriter.h"

#include <gtest/gtest.h>

using namespace fixtures;

namespace {

// The picture's planes without their row padding.
std::vector<std::uint8_t> Tight(const Platform::cVideoPicture& p, int plane)
{
    const int w = plane ? (p.Width() + 1) / 2 : p.Width();
    const int h = plane ? (p.Height() + 1) / 2 : p.Height();
    std::vector<std::uint8_t> out;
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

    for (std::size_t piece : {std::size_t(1), std::size_t(13), stream.size()}) {
        SCOPED_TRACE(piece);
        auto decoder = Platform::CreateMpegVideoDecoder(Platform::kVideoMpeg1);
        ASSERT_TRUE(decoder);
        std::vector<Platform::cVideoPicture> pictures;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            ASSERT_TRUE(decoder->Feed(stream.data() + at, std::min(piece, stream.size() - at)));
            for (Platform::cVideoPicture p; decoder->Receive(&p);)
                pictures.push_back(std::move(p));
        }
        ASSERT_TRUE(decoder->Flush());
        for (Platform::cVideoPicture p; decoder->Receive(&p);)
            pictures.push_back(std::move(p));
        ASSERT_EQ(pictures.size(), reference.size());
        for (std::size_t i = 0; i < pictures.size(); ++i)
            for (int plane = 0; plane < 3; ++plane)
                EXPECT_EQ(Tight(pictures[i], plane), reference[i].planes[plane]) << i << " " << plane;
    }
}

TEST(VideoDecoder, GarbageGivesNoPictureAndNoCrash)
{
    auto decoder = Platform::CreateMpegVideoDecoder(Platform::kVideoMpeg2);
    ASSERT_TRUE(decoder);
    Bytes junk(4000);
    for (std::size_t i = 0; i < junk.size(); ++i)
        junk[i] = static_cast<std::uint8_t>(i * 131 + (i >> 3));
    decoder->Feed(junk.data(), junk.size());
    decoder->Flush();
    Platform::cVideoPicture p;
    EXPECT_FALSE(decoder->Receive(&p));
}
