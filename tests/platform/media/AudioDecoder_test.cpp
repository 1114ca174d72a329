/*
 * Checks the ADX, HCA and PCM test decoders on small streams held in memory. ADX headers and
 * samples are compared with what the codec library reads from the same bytes, PCM samples with the
 * values PcmTestValue gives. The decoding tests first let TryHeader recognise the stream, then
 * feed it from its first byte through DecodeInPieces, which limits input and output per call so
 * that a decoder has to carry state from one call to the next. A decoder used for another pass
 * gets a Reset first.
 */
#include "fixtures/AdxWriter.h"
#include "fixtures/LibavDecode.h"
#include "fixtures/PcmTestWriter.h"
#include "platform/media/AdxHeader.h"
#include "platform/media/AudioDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Platform;
using fixtures::Bytes;

namespace {

// Feeds data in pieces of step bytes; returns the planar output.
std::vector<std::vector<float>> DecodeInPieces(cAudioDecoder& d, const Bytes& data, int channels, std::size_t step,
                                               int maxFrames, int* result)
{
    std::vector<std::vector<float>> out{std::size_t(channels)};
    // Eight floats of slack follow the maxFrames a decoder may fill, all preset to 9.0f. The one
    // at index maxFrames is checked after each call, so a short overrun shows as a changed value
    // instead of damaging the heap.
    std::vector<std::vector<float>> buffers(std::size_t(channels), std::vector<float>(std::size_t(maxFrames) + 8, 9.0f));
    // Room for 8 channels, which the channels argument must not exceed; unused entries stay null.
    float* pointers[8] = {};
    for (int c = 0; c < channels; ++c)
        pointers[c] = buffers[std::size_t(c)].data();
    std::size_t at = 0;
    *result = kDecodeOk;
    while (at < data.size()) {
        const std::size_t size = std::min(step, data.size() - at);
        std::size_t used = 0;
        int frames = 0;
        *result = d.Decode(data.data() + at, size, &used, pointers, maxFrames, &frames);
        // Frames of the failing call are dropped: the caller gets what was decoded before it, and
        // the error in *result.
        if (*result != kDecodeOk)
            return out;
        EXPECT_LE(used, size);
        EXPECT_LE(frames, maxFrames);
        for (int c = 0; c < channels; ++c) {
            out[std::size_t(c)].insert(out[std::size_t(c)].end(), pointers[c], pointers[c] + frames);
            EXPECT_EQ(pointers[c][maxFrames], 9.0f) << "wrote past its buffer";
        }
        // With no bytes taken and no frames given, at would never move and the loop would not end.
        // No bytes but some frames is progress: the decoder is handing out samples it already
        // holds.
        if (used == 0 && frames == 0)
            break;
        // Advances by what was taken, not by size, so bytes the decoder left are offered again at
        // the start of the next piece.
        at += used;
    }
    return out;
}

TEST(MediaAdx, HeaderAgreesWithTheContainerReader)
{
    // 4800 frames fill exactly 150 blocks of 32. 10000 and 777 do not (777 needs 25 blocks, or 800
    // samples), so a part-filled last block is covered too.
    const fixtures::AdxSpec specs[] = {{1, 48000, 4800}, {2, 44100, 10000}, {2, 22050, 777}};
    for (const fixtures::AdxSpec& s : specs) {
        SCOPED_TRACE(testing::Message() << s.channels << " " << s.rate);
        const Bytes adx = fixtures::BuildAdx(s);
        ASSERT_FALSE(adx.empty());
        AudioFormatInfo info;
        ASSERT_TRUE(ParseAdxHeader(adx.data(), adx.size(), &info));
        fixtures::LibavDecoded ref;
        ASSERT_TRUE(fixtures::LibavDecodeAll(adx, "adx", &ref));
        EXPECT_EQ(info.channels, ref.channels);
        EXPECT_EQ(info.samplingRate, ref.rate);
        // The library counts what it decodes; the header's total may take
        // in the encoder's last block.
        EXPECT_GE(info.totalSamples, std::int64_t(s.frames));
        EXPECT_LE(std::llabs(info.totalSamples - std::int64_t(ref.samples[0].size())), 32);
        EXPECT_EQ(info.blockSize, 18u * std::uint32_t(s.channels));
        EXPECT_EQ(info.samplesPerBlock, 32u);
        EXPECT_FALSE(info.loops);
    }
}

TEST(MediaAdx, DecodesLikeTheCodecLibraryInAnyPieces)
{
    const fixtures::AdxSpec s{2, 48000, 3000};
    const Bytes adx = fixtures::BuildAdx(s);
    fixtures::LibavDecoded ref;
    ASSERT_TRUE(fixtures::LibavDecodeAll(adx, "adx", &ref));
    std::unique_ptr<cAudioDecoder> d = CreateAdxDecoder();
    ASSERT_NE(d, nullptr);
    AudioFormatInfo info;
    ASSERT_TRUE(d->TryHeader(adx.data(), adx.size(), &info));
    // A stereo block is 36 bytes for 32 frames: 7 splits every block, 36 is the size of one, 4096
    // spans many. The output limit of 50 frames is no multiple of 32, so blocks are split on the
    // way out as well.
    for (std::size_t step : {std::size_t(7), std::size_t(36), std::size_t(4096)}) {
        SCOPED_TRACE(step);
        d->Reset();
        int result = 0;
        // Cuts the input after 94 blocks: 3000 / 32 * 36 is 93 whole blocks (3348 bytes), and the
        // extra 36 bytes take in the part-filled last one. These hold 3008 frames, so the size
        // check is a minimum and only the first 3000 are compared.
        const auto out = DecodeInPieces(*d, Bytes(adx.begin(), adx.begin() + std::ptrdiff_t(info.dataOffset +
                                                                                              3000 / 32 * 36 + 36)),
                                        2, step, 50, &result);
        EXPECT_EQ(result, kDecodeOk);
        ASSERT_GE(out[0].size(), 3000u);
        for (int c = 0; c < 2; ++c)
            for (std::size_t i = 0; i < 3000; ++i)
                ASSERT_EQ(out[std::size_t(c)][i], ref.samples[std::size_t(c)][i]) << c << " " << i;
    }
}

// The same wave with its data at offset: room for every header field.
Bytes WidenHeader(const Bytes& adx, std::size_t offset)
{
    // Bytes 2 and 3 are a big-endian offset; the samples start 4 bytes after it.
    const std::size_t data = std::size_t((adx[2] << 8) | adx[3]) + 4;
    // Keeps at most the first 0x18 bytes, and never the 6-byte mark that ends where the data
    // begins.
    Bytes out(adx.begin(), adx.begin() + std::ptrdiff_t(std::min<std::size_t>(data - 6, 0x18)));
    // Zeros fill the gap so that the mark again ends right at the data. For offset 0x60 the mark
    // starts at 0x5A and the stored offset becomes 0x5C.
    out.resize(offset - 6, 0);
    for (char ch : std::string("(c)CRI"))
        out.push_back(static_cast<std::uint8_t>(ch));
    out.insert(out.end(), adx.begin() + std::ptrdiff_t(data), adx.end());
    out[2] = static_cast<std::uint8_t>((offset - 4) >> 8);
    out[3] = static_cast<std::uint8_t>(offset - 4);
    return out;
}

TEST(MediaAdx, LoopFieldsByVersion)
{
    Bytes adx = WidenHeader(fixtures::BuildAdx({1, 48000, 3200}), 0x60);
    AudioFormatInfo base;
    ASSERT_TRUE(ParseAdxHeader(adx.data(), adx.size(), &base));
    const std::size_t data = base.dataOffset;
    // Versions 3 and 4 have their loop fields at different places. Version 5 gets the same bytes
    // at 0x18 and must not take them for a loop.
    struct Case {
        int version;
        std::size_t at;
        bool loops;
    } cases[] = {{3, 0x18, true}, {4, 0x24, true}, {5, 0x18, false}};
    for (const Case& c : cases) {
        Bytes h = adx;
        h[0x12] = static_cast<std::uint8_t>(c.version);
        // Samples and byte offsets have to agree: a mono block is 18 bytes for 32 samples, so
        // sample 320 is block 10, at 180 bytes, and sample 1600 is block 50, at 900 bytes. The
        // fields are stored big-endian below.
        const std::uint32_t fields[5] = {1, 320, std::uint32_t(data + 180), 1600, std::uint32_t(data + 900)};
        for (int k = 0; k < 5; ++k)
            for (int b = 0; b < 4; ++b)
                h[c.at + std::size_t(k) * 4 + std::size_t(b)] = static_cast<std::uint8_t>(fields[k] >> (24 - 8 * b));
        AudioFormatInfo info;
        ASSERT_TRUE(ParseAdxHeader(h.data(), h.size(), &info));
        EXPECT_EQ(info.loops, c.loops) << c.version;
        if (c.loops) {
            EXPECT_EQ(info.loopStartSample, 320);
            EXPECT_EQ(info.loopEndSample, 1600);
            EXPECT_EQ(info.loopStartOffset, data + 180);
            EXPECT_EQ(info.loopEndOffset, data + 900);
        }
    }
}

TEST(MediaHeaders, RefusedHeaders)
{
    const Bytes adx = fixtures::BuildAdx({1, 48000, 320});
    const Bytes pcm = fixtures::BuildPcmTest({});
    // Takes the bytes by value, so each case changes its own copy and adx and pcm stay intact.
    auto edited = [](Bytes b, std::size_t at, std::uint8_t v) {
        b[at] = v;
        return b;
    };
    struct Case {
        const char* name;
        Bytes data;
    } cases[] = {
        {"adx cut", Bytes(adx.begin(), adx.begin() + 20)},
        {"adx no copyright", edited(adx, adx[3] + 4 - 6 + 1u, 'x')},
        {"adx 0 channels", edited(adx, 7, 0)},
        {"adx 9 channels", edited(adx, 7, 9)},
        {"adx bit depth 3", edited(adx, 6, 3)},
        {"pcm cut", Bytes(pcm.begin(), pcm.begin() + 39)},
        {"pcm 0 channels", edited(pcm, 6, 0)},
        {"pcm 9 channels", edited(pcm, 6, 9)},
        {"pcm header size 8", edited(edited(pcm, 4, 8), 5, 0)},
        {"hca junk", Bytes{'H', 'C', 'A', 0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"empty", Bytes{}},
    };
    // Each input goes to all three decoders, so a decoder must refuse the other formats' headers
    // as well as damaged ones of its own.
    std::unique_ptr<cAudioDecoder> decoders[] = {CreateAdxDecoder(), CreateHcaDecoder(), CreatePcmTestDecoder()};
    for (const Case& c : cases)
        for (auto& d : decoders) {
            ASSERT_NE(d, nullptr);
            AudioFormatInfo info;
            EXPECT_FALSE(d->TryHeader(c.data.data(), c.data.size(), &info)) << c.name << " " << d->Mask();
        }
}

TEST(MediaPcm, DecodesHeaderThenFramesWithSkips)
{
    fixtures::PcmTestSpec s;
    s.channels = 2;
    s.frames = 300;
    const Bytes pcm = fixtures::BuildPcmTest(s);
    std::unique_ptr<cAudioDecoder> d = CreatePcmTestDecoder();
    AudioFormatInfo info;
    ASSERT_TRUE(d->TryHeader(pcm.data(), pcm.size(), &info));
    EXPECT_EQ(info.blockSize, 64u * 4u);
    d->Reset();
    int result = 0;
    // 13 bytes cut the header into several pieces, and 17 frames per call do not divide 300, so
    // the last call comes up short.
    auto out = DecodeInPieces(*d, pcm, 2, 13, 17, &result);
    ASSERT_EQ(out[1].size(), 300u);
    for (std::uint32_t i = 0; i < 300; ++i)
        ASSERT_EQ(out[1][i], fixtures::PcmTestValue(1, i));
    d->Reset();
    // Skip counts frames, not input bytes: the header is still fed, 295 frames come out and the
    // first is frame 5.
    d->Skip(5);
    out = DecodeInPieces(*d, pcm, 2, 4096, 64, &result);
    ASSERT_EQ(out[0].size(), 295u);
    EXPECT_EQ(out[0][0], fixtures::PcmTestValue(0, 5));
}

// A header just recognised is the start of the input: the first bytes fed
// are the header again, without a Reset (the movie player feeds it so).
TEST(MediaHeaders, RecognisedHeaderStartsTheInput)
{
    fixtures::PcmTestSpec pcmSpec;
    pcmSpec.channels = 2;
    pcmSpec.frames = 200;
    const struct {
        const char* name;
        Bytes data;
        std::unique_ptr<cAudioDecoder> decoder;
    } cases[] = {
        {"adx", fixtures::BuildAdx({2, 48000, 640}), CreateAdxDecoder()},
        {"pcm", fixtures::BuildPcmTest(pcmSpec), CreatePcmTestDecoder()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.decoder, nullptr);
        AudioFormatInfo info;
        ASSERT_TRUE(c.decoder->TryHeader(c.data.data(), c.data.size(), &info));
        int result = 0;
        const auto first = DecodeInPieces(*c.decoder, c.data, 2, 450, 64, &result);
        EXPECT_EQ(result, kDecodeOk);
        c.decoder->Reset();
        const auto again = DecodeInPieces(*c.decoder, c.data, 2, 450, 64, &result);
        // Without this, two empty results would compare equal.
        ASSERT_GE(first[0].size(), 200u);
        EXPECT_EQ(first, again);
    }
}

} // namespace
