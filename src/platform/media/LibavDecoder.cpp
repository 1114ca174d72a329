// ADX and HCA through the codec library. ADX: our header reader, then
// frames of the block size each fed as one packet, the header handed to the
// codec as its extra data. HCA: the container reader analyses the header
// (channels, rate, frame size, extra data); the data loops whole.

#include "platform/media/AdxHeader.h"
#include "platform/media/AudioDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <cstring>
#include <vector>

namespace Platform {
namespace {

// Samples per channel that decoded_ can hold: channel c starts at c * kMaxFrame, and whatever one
// block yields beyond this is dropped.
constexpr int kMaxFrame = 4096;

// Reads the container header through the library out of one memory block.
struct cMemoryReader {
    const std::uint8_t* data;
    // at stays within 0..size, so size - at cannot wrap.
    std::size_t size, at;
    // Copies what is left when count asks for more, and reports the end of file instead of a zero
    // count, as the library expects of a read callback.
    static int Read(void* self, std::uint8_t* out, int count)
    {
        auto* r = static_cast<cMemoryReader*>(self);
        const std::size_t n = std::min<std::size_t>(count > 0 ? std::size_t(count) : 0, r->size - r->at);
        if (n == 0)
            return AVERROR_EOF;
        std::memcpy(out, r->data + r->at, n);
        r->at += n;
        return static_cast<int>(n);
    }
    // Moves the read position; a target outside the block fails and leaves it where it was.
    // Landing exactly on size is allowed, and the next Read then reports the end.
    static std::int64_t Seek(void* self, std::int64_t offset, int whence)
    {
        auto* r = static_cast<cMemoryReader*>(self);
        // A question about the total size, not a move.
        if (whence == AVSEEK_SIZE)
            return static_cast<std::int64_t>(r->size);
        std::int64_t to = offset;
        // The mask drops the library's extra flag bits from whence and keeps the plain seek mode.
        if ((whence & 3) == SEEK_CUR)
            to += static_cast<std::int64_t>(r->at);
        else if ((whence & 3) == SEEK_END)
            to += static_cast<std::int64_t>(r->size);
        if (to < 0 || std::uint64_t(to) > r->size)
            return -1;
        r->at = static_cast<std::size_t>(to);
        return to;
    }
};

// What ProbeHca learns from the container; dataOffset stays -1 until a packet has been read.
struct cHcaProbe {
    int channels = 0, rate = 0, blockAlign = 0;
    std::int64_t dataOffset = -1;
    std::vector<std::uint8_t> extra;
};

// Opens the block as an HCA container through cMemoryReader, copies the stream parameters, then
// reads one packet to learn where the frames begin. Everything the library allocates is released
// before returning, so out holds only copies.
bool ProbeHca(const std::uint8_t* data, std::size_t size, cHcaProbe* out)
{
    const AVInputFormat* format = av_find_input_format("hca");
    if (!format)
        return false;
    cMemoryReader reader{data, size, 0};
    constexpr int kBuffer = 4096;
    // The I/O context takes this buffer over and may replace it, so after a successful allocation
    // it has to be freed through io->buffer.
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBuffer));
    AVIOContext* io = avio_alloc_context(buffer, kBuffer, 0, &reader, &cMemoryReader::Read, nullptr,
                                         &cMemoryReader::Seek);
    if (!io) {
        av_free(buffer);
        return false;
    }
    AVFormatContext* context = avformat_alloc_context();
    bool ok = false;
    if (context) {
        context->pb = io;
        // Marks the I/O context as ours: closing the input leaves it alone, and it is freed at the
        // end of this function.
        context->flags |= AVFMT_FLAG_CUSTOM_IO;
        if (avformat_open_input(&context, nullptr, format, nullptr) == 0) {
            if (context->nb_streams > 0) {
                const AVCodecParameters* p = context->streams[0]->codecpar;
                out->channels = p->ch_layout.nb_channels;
                out->rate = p->sample_rate;
                out->blockAlign = p->block_align;
                if (p->extradata && p->extradata_size > 0)
                    out->extra.assign(p->extradata, p->extradata + p->extradata_size);
                AVPacket* packet = av_packet_alloc();
                // The position of the first packet is the length of the header. An unknown
                // position is negative and fails the range check below.
                if (packet && av_read_frame(context, packet) == 0)
                    out->dataOffset = packet->pos;
                av_packet_free(&packet);
                ok = out->channels >= 1 && out->channels <= 8 && out->rate > 0 && out->blockAlign > 0 &&
                     out->dataOffset > 0 && std::uint64_t(out->dataOffset) <= size;
            }
            avformat_close_input(&context);
        } else {
            // A failed open has already freed the context and set the pointer to null, so this
            // call has nothing left to free.
            avformat_free_context(context);
        }
    }
    av_freep(&io->buffer);
    avio_context_free(&io);
    return ok;
}

// Turns a byte stream cut at arbitrary points into blocks, and blocks into samples handed out in
// pieces of the caller's size. Bytes pass through headerLeft_, then partial_ when a block is
// split, then DecodeBlock into decoded_, from which pendingAt_..pending_ is still to be delivered.
class cLibavDecoder final : public cAudioDecoder {
public:
    // A failed allocation here is not reported until Open, which refuses to run without both
    // objects.
    cLibavDecoder(AVCodecID id, std::uint32_t mask) : id_(id), mask_(mask)
    {
        packet_ = av_packet_alloc();
        frame_ = av_frame_alloc();
    }
    ~cLibavDecoder() override
    {
        Close();
        av_packet_free(&packet_);
        av_frame_free(&frame_);
    }

    std::uint32_t Mask() const override { return mask_; }

    // Fills a local description, opens the codec with it, and only then stores it and writes info.
    // A header that is not recognised leaves the current codec open, while a failed Open leaves
    // none, and Decode then returns an error.
    bool TryHeader(const std::uint8_t* data, std::size_t size, AudioFormatInfo* info) override
    {
        AudioFormatInfo f;
        std::vector<std::uint8_t> extra;
        if (id_ == AV_CODEC_ID_ADPCM_ADX) {
            if (!ParseAdxHeader(data, size, &f))
                return false;
            // ParseAdxHeader has checked that dataOffset lies within size, so this copy stays in
            // the input.
            extra.assign(data, data + f.dataOffset);
        } else {
            // The top bit of each magic byte may be set or clear: 0xC8C3C100 masks to 0x48434100
            // and is accepted as well.
            if (!data || size < 8 || (ByteMagic(data) & 0x7F7F7F7Fu) != 0x48434100u)
                return false;
            cHcaProbe probe;
            if (!ProbeHca(data, size, &probe))
                return false;
            f.format = kFormatHca;
            f.channels = probe.channels;
            f.samplingRate = probe.rate;
            f.preSeekLength = f.dataOffset = static_cast<std::uint64_t>(probe.dataOffset);
            f.blockSize = static_cast<std::uint32_t>(probe.blockAlign);
            f.samplesPerBlock = 1024;
            f.seekGranularity = 1024;
            // ProbeHca guarantees dataOffset <= size and a positive block size. The length follows
            // from the bytes given here, and a trailing part of a block is not counted: 5220 bytes
            // after the header in 512-byte blocks give 10 blocks, or 10240 samples.
            const std::uint64_t blocks = (size - f.dataOffset) / f.blockSize;
            f.totalSamples = static_cast<std::int64_t>(blocks * 1024);
            // For 512-byte blocks at 48000 Hz this is 512 * 8 * 48000 / 1024 = 192000 bits per
            // second.
            f.bitRate = static_cast<std::uint32_t>(std::uint64_t(f.blockSize) * 8 * f.samplingRate / 1024);
            extra = std::move(probe.extra);
        }
        if (!Open(f, extra))
            return false;
        info_ = f;
        extra_ = std::move(extra);
        *info = f;
        // Has to follow the assignment of info_, since Reset takes the header length from it.
        Reset();
        return true;
    }

    // Clears the codec's history as well as our own buffers, so nothing from before the reset
    // reaches the new output. The codec itself stays open.
    void Reset() override
    {
        if (context_)
            avcodec_flush_buffers(context_);
        headerLeft_ = info_.dataOffset;
        skip_ = 0;
        pending_ = pendingAt_ = 0;
        partial_.clear();
    }

    // Delivers leftover samples first and takes a new block only when none remain, until maxFrames
    // is reached or the input runs short. Running out of input is not an error: the call returns
    // kDecodeOk with fewer frames, possibly none.
    int Decode(const std::uint8_t* in, std::size_t size, std::size_t* consumed, float* const* out, int maxFrames,
               int* frames) override
    {
        *consumed = 0;
        *frames = 0;
        if (!context_)
            return kDecodeError;
        // The header may come in several pieces: with 36 bytes to pass and 20 given, 16 are left
        // for the next call.
        if (headerLeft_ > 0) {
            const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(headerLeft_, size));
            headerLeft_ -= take;
            *consumed += take;
            in += take;
            size -= take;
        }
        int written = 0;
        while (written < maxFrames) {
            // With 1024 samples decoded and room for 300, the other 724 wait here and the next
            // call delivers them before it touches its input.
            if (pendingAt_ < pending_) {
                const int n = std::min(pending_ - pendingAt_, maxFrames - written);
                for (int c = 0; c < info_.channels; ++c)
                    std::memcpy(out[c] + written, &decoded_[std::size_t(c) * kMaxFrame + pendingAt_],
                                sizeof(float) * std::size_t(n));
                pendingAt_ += n;
                written += n;
                continue;
            }
            // One block per packet; a block may straddle two inputs.
            const std::size_t block = info_.blockSize;
            const std::uint8_t* source = nullptr;
            // Once part of a block is held, the rest must join it even if the new input has a
            // whole block's length. With 36-byte blocks and 20 bytes given, 20 are held and the
            // next call takes 16 to complete the block.
            if (!partial_.empty() || size < block) {
                const std::size_t need = block - partial_.size();
                const std::size_t take = std::min(need, size);
                partial_.insert(partial_.end(), in, in + take);
                *consumed += take;
                in += take;
                size -= take;
                // Still incomplete: the bytes count as consumed and stay in partial_ for the next
                // call.
                if (partial_.size() < block)
                    break;
                source = partial_.data();
            } else {
                source = in;
                *consumed += block;
                in += block;
                size -= block;
            }
            const int result = DecodeBlock(source, block);
            // Only now, because source may point into partial_.
            partial_.clear();
            // The failed block is already counted in consumed, so a caller that carries on starts
            // at the following block. Frames written before it are still reported.
            if (result < 0) {
                *frames = written;
                return kDecodeError;
            }
        }
        *frames = written;
        return kDecodeOk;
    }

    // Replaces any skip still outstanding rather than adding to it.
    void Skip(std::int64_t samples) override { skip_ = samples > 0 ? samples : 0; }
    // Nothing to switch off: Decode takes blocks in the order they are fed and never follows the
    // loop range.
    void IgnoreLoops() override {}

private:
    static std::uint32_t ByteMagic(const std::uint8_t* p)
    {
        return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
    }

    // Frees the extra data along with the context and sets the pointer to null, so calling it
    // again is harmless.
    void Close()
    {
        avcodec_free_context(&context_);
    }

    // Replaces the codec context with one set up for f. The parameters and extra data must be in
    // place before avcodec_open2, which reads them. Each failure leaves context_ null.
    bool Open(const AudioFormatInfo& f, const std::vector<std::uint8_t>& extra)
    {
        Close();
        const AVCodec* codec = avcodec_find_decoder(id_);
        if (!codec || !packet_ || !frame_ || f.blockSize == 0)
            return false;
        context_ = avcodec_alloc_context3(codec);
        if (!context_)
            return false;
        av_channel_layout_default(&context_->ch_layout, f.channels);
        context_->sample_rate = f.samplingRate;
        context_->block_align = static_cast<int>(f.blockSize);
        if (!extra.empty()) {
            // Must come from the library's allocator because the context frees it. The zeroed
            // padding is there for bit readers that run past the end.
            context_->extradata = static_cast<std::uint8_t*>(av_mallocz(extra.size() + AV_INPUT_BUFFER_PADDING_SIZE));
            if (!context_->extradata) {
                Close();
                return false;
            }
            std::memcpy(context_->extradata, extra.data(), extra.size());
            context_->extradata_size = static_cast<int>(extra.size());
        }
        if (avcodec_open2(context_, codec, nullptr) < 0) {
            Close();
            return false;
        }
        decoded_.assign(std::size_t(f.channels) * kMaxFrame, 0.0f);
        // DecodeBlock overwrites only the first blockSize bytes, so the zero padding set here
        // lasts for all later packets.
        blockCopy_.assign(f.blockSize + AV_INPUT_BUFFER_PADDING_SIZE, 0);
        return true;
    }

    // Decodes one block into decoded_; the skip drops samples from its front.
    int DecodeBlock(const std::uint8_t* source, std::size_t block)
    {
        std::memcpy(blockCopy_.data(), source, block);
        packet_->data = blockCopy_.data();
        packet_->size = static_cast<int>(block);
        int result = avcodec_send_packet(context_, packet_);
        if (result < 0)
            return result;
        // The old samples may be overwritten because Decode calls this only after delivering all
        // of them.
        pending_ = pendingAt_ = 0;
        // One packet can yield several frames or none; they are joined end to end in decoded_.
        while ((result = avcodec_receive_frame(context_, frame_)) == 0) {
            const int n = std::min(frame_->nb_samples, kMaxFrame - pending_);
            const int channels = std::min(frame_->ch_layout.nb_channels, info_.channels);
            for (int c = 0; c < channels; ++c) {
                float* to = &decoded_[std::size_t(c) * kMaxFrame + pending_];
                // Each sample layout ends up as planar float. 16-bit values are divided by 32768,
                // so 16384 becomes 0.5 and -32768 becomes -1.
                if (frame_->format == AV_SAMPLE_FMT_S16P) {
                    const auto* s = reinterpret_cast<const std::int16_t*>(frame_->extended_data[c]);
                    for (int i = 0; i < n; ++i)
                        to[i] = s[i] / 32768.0f;
                } else if (frame_->format == AV_SAMPLE_FMT_FLTP) {
                    std::memcpy(to, frame_->extended_data[c], sizeof(float) * std::size_t(n));
                } else if (frame_->format == AV_SAMPLE_FMT_S16) {
                    // Interleaved samples all sit in plane 0: in stereo, sample 3 of channel 1 is
                    // s[3 * 2 + 1].
                    const auto* s = reinterpret_cast<const std::int16_t*>(frame_->extended_data[0]);
                    for (int i = 0; i < n; ++i)
                        to[i] = s[std::size_t(i) * frame_->ch_layout.nb_channels + c] / 32768.0f;
                } else {
                    av_frame_unref(frame_);
                    return -1;
                }
            }
            pending_ += n;
            av_frame_unref(frame_);
        }
        // These two codes only mean that the codec has no more output for now; others are real
        // failures.
        if (result != AVERROR(EAGAIN) && result != AVERROR_EOF)
            return result;
        // A skip may span blocks. With 1500 to drop and 1024 samples per block, the first block
        // goes whole, and the second starts at sample 476.
        if (skip_ > 0) {
            const int drop = static_cast<int>(std::min<std::int64_t>(skip_, pending_));
            skip_ -= drop;
            pendingAt_ = drop;
        }
        return 0;
    }

    AVCodecID id_;
    std::uint32_t mask_;
    AVCodecContext* context_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    AudioFormatInfo info_;
    std::vector<std::uint8_t> extra_, partial_, blockCopy_;
    std::vector<float> decoded_;
    // Header bytes still to be passed over before the first block.
    std::uint64_t headerLeft_ = 0;
    std::int64_t skip_ = 0;
    // Samples decoded per channel, and how many of them are already delivered or skipped.
    int pending_ = 0, pendingAt_ = 0;
};

} // namespace

// Looks the codec up first, so that a missing one shows as null here and not as a failed header
// later.
std::unique_ptr<cAudioDecoder> CreateAdxDecoder()
{
    if (!avcodec_find_decoder(AV_CODEC_ID_ADPCM_ADX))
        return nullptr;
    return std::make_unique<cLibavDecoder>(AV_CODEC_ID_ADPCM_ADX, kMaskAdx);
}

std::unique_ptr<cAudioDecoder> CreateHcaDecoder()
{
    if (!avcodec_find_decoder(AV_CODEC_ID_HCA))
        return nullptr;
    return std::make_unique<cLibavDecoder>(AV_CODEC_ID_HCA, kMaskHca);
}

} // namespace Platform
