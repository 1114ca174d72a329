/*
 * Decodes an MPEG elementary stream into 4:2:0 pictures that the caller takes one at a time. Feed
 * passes bytes through the parser, which cuts them into whole pictures for the codec, and finished
 * frames wait in a queue until Receive moves them out. Flush brings out what parser and codec
 * still hold at the end of the stream. A failure that stops the decoder lasts until Reset builds
 * everything anew.
 */
#include "platform/media/VideoDecoder.h"

#include "platform/kit/Kit.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <climits>
#include <deque>
#include <utility>
#include <vector>

namespace Platform {

cVideoPicture::~cVideoPicture() { Release(); }

cVideoPicture::cVideoPicture(cVideoPicture&& other) noexcept { *this = std::move(other); }

// Takes over the frame and the plane pointers into it; the source keeps its sizes and pointers but
// no longer owns what they refer to. Without the self test, Release would free the very frame
// being moved.
cVideoPicture& cVideoPicture::operator=(cVideoPicture&& other) noexcept
{
    if (this != &other) {
        Release();
        frame_ = std::exchange(other.frame_, nullptr);
        width_ = other.width_;
        height_ = other.height_;
        for (int p = 0; p < 3; ++p) {
            planes_[p] = other.planes_[p];
            pitches_[p] = other.pitches_[p];
        }
    }
    return *this;
}

// av_frame_free clears only the local pointer, so frame_ is set to null by hand. The plane
// pointers are left as they were and must not be used afterwards.
void cVideoPicture::Release()
{
    if (frame_) {
        AVFrame* f = static_cast<AVFrame*>(frame_);
        av_frame_free(&f);
    }
    frame_ = nullptr;
}

class cMpegVideoDecoder final : public cVideoDecoder {
public:
    explicit cMpegVideoDecoder(const AVCodec* codec) : codec_(codec) { Open(); }
    ~cMpegVideoDecoder() override { Close(); }

    bool Feed(const std::uint8_t* data, std::size_t size) override
    {
        // The library's parser (and the decoder, given a whole picture in
        // place) reads up to its padding size past the bytes it is given:
        // it parses a copy with that many zero bytes after it.
        if (ok_ && size > 0) {
            padded_.assign(data, data + size);
            padded_.resize(size + AV_INPUT_BUFFER_PADDING_SIZE, 0);
            data = padded_.data();
        }
        while (ok_ && size > 0) {
            // The parser takes its length as an int, so larger input goes in several steps.
            const int chunk = size > INT_MAX ? INT_MAX : static_cast<int>(size);
            // The parser may stop early, when a picture is complete; the loop then offers it the
            // remaining bytes.
            const int used = Parse(data, chunk);
            if (used < 0)
                return Broken("parser");
            data += used;
            size -= static_cast<std::size_t>(used);
        }
        return ok_;
    }

    // The parser sees the end of a picture by the start of the next, so empty input is needed to
    // release the last one. Only then may the null packet tell the codec to drain. The codec takes
    // no further data until Reset.
    bool Flush() override
    {
        if (!ok_)
            return false;
        Parse(nullptr, 0);
        if (avcodec_send_packet(context_, nullptr) < 0 && ok_)
            return Broken("flush");
        Collect();
        return ok_;
    }

    // Hands the oldest queued frame to out, which then owns it and frees its former one. Pictures
    // queued before a failure can still be taken.
    bool Receive(cVideoPicture* out) override
    {
        Collect();
        if (ready_.empty())
            return false;
        AVFrame* f = ready_.front();
        ready_.pop_front();
        out->Release();
        out->frame_ = f;
        out->width_ = f->width;
        out->height_ = f->height;
        for (int p = 0; p < 3; ++p) {
            out->planes_[p] = f->data[p];
            out->pitches_[p] = f->linesize[p];
        }
        return true;
    }

    // Discards queued pictures too, and is the way back after a failure.
    void Reset() override
    {
        Close();
        Open();
    }

private:
    void Open()
    {
        ok_ = codec_ != nullptr;
        parser_ = ok_ ? av_parser_init(codec_->id) : nullptr;
        context_ = ok_ ? avcodec_alloc_context3(codec_) : nullptr;
        packet_ = av_packet_alloc();
        decoded_ = av_frame_alloc();
        // Has to be set before the codec is opened.
        if (context_)
            context_->thread_count = 1;
        // All allocations are tested together; whatever did succeed is kept for Close to free.
        ok_ = parser_ && context_ && packet_ && decoded_ && avcodec_open2(context_, codec_, nullptr) >= 0;
        if (!ok_)
            Kit::Report("[Media] the MPEG video decoder cannot be opened");
    }

    // Leaves every pointer null and the queue empty, which Open relies on when Reset calls it
    // next.
    void Close()
    {
        for (AVFrame* f : ready_)
            av_frame_free(&f);
        ready_.clear();
        av_frame_free(&decoded_);
        av_packet_free(&packet_);
        avcodec_free_context(&context_);
        if (parser_)
            av_parser_close(parser_);
        parser_ = nullptr;
        sws_freeContext(scaler_);
        scaler_ = nullptr;
    }

    // Returns false so that callers can report and leave in one statement.
    bool Broken(const char* what)
    {
        Kit::Report("[Media] MPEG video %s failed", what);
        ok_ = false;
        return false;
    }

    // One parser step; whole packets go to the decoder.
    int Parse(const std::uint8_t* data, int size)
    {
        // Returns the bytes used. packet_ gets a size above zero only when a whole picture is
        // ready, and its data belongs to the parser or the input, not to the packet.
        const int used = av_parser_parse2(parser_, context_, &packet_->data, &packet_->size, data, size,
                                          AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
        if (used >= 0 && packet_->size > 0) {
            if (avcodec_send_packet(context_, packet_) < 0) {
                // A damaged picture: the decoder skips it and goes on.
                Kit::Report("[Media] MPEG picture refused by the decoder");
            }
            // Emptying the codec after each packet leaves it ready to accept the next one.
            Collect();
        }
        return used;
    }

    void Collect()
    {
        while (ok_ && avcodec_receive_frame(context_, decoded_) == 0) {
            AVFrame* f = av_frame_alloc();
            if (!f)
                return;
            if (decoded_->format == AV_PIX_FMT_YUV420P) {
                // Moves the buffers without copying pixels and leaves decoded_ blank for the next
                // frame.
                av_frame_move_ref(f, decoded_);
            } else if (!Convert(f)) {
                av_frame_free(&f);
                av_frame_unref(decoded_);
                continue;
            }
            ready_.push_back(f);
        }
    }

    // decoded_ into f as 4:2:0 planes.
    bool Convert(AVFrame* f)
    {
        // Reuses the scaler while size and format stay the same. Otherwise the old one is freed
        // and a new one returned, so the result must replace scaler_.
        scaler_ = sws_getCachedContext(scaler_, decoded_->width, decoded_->height,
                                       static_cast<AVPixelFormat>(decoded_->format), decoded_->width,
                                       decoded_->height, AV_PIX_FMT_YUV420P, SWS_POINT, nullptr, nullptr, nullptr);
        // The buffer allocation below works out its planes from these three fields.
        f->format = AV_PIX_FMT_YUV420P;
        f->width = decoded_->width;
        f->height = decoded_->height;
        const bool done = scaler_ && av_frame_get_buffer(f, 0) >= 0 &&
                          sws_scale(scaler_, decoded_->data, decoded_->linesize, 0, decoded_->height, f->data,
                                    f->linesize) > 0;
        av_frame_unref(decoded_);
        if (!done)
            Kit::Report("[Media] a decoded picture cannot be converted to 4:2:0");
        return done;
    }

    const AVCodec* codec_;
    AVCodecParserContext* parser_ = nullptr;
    AVCodecContext* context_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* decoded_ = nullptr;
    SwsContext* scaler_ = nullptr;
    // Owns its frames until Receive passes them on or Close frees them.
    std::deque<AVFrame*> ready_;
    // The bytes of the Feed under way, then the library's padding.
    std::vector<std::uint8_t> padded_;
    bool ok_ = false;
};

// Every value other than kVideoMpeg2 selects MPEG-1.
std::unique_ptr<cVideoDecoder> CreateMpegVideoDecoder(int codec)
{
    const AVCodec* c = avcodec_find_decoder(codec == kVideoMpeg2 ? AV_CODEC_ID_MPEG2VIDEO : AV_CODEC_ID_MPEG1VIDEO);
    if (!c)
        return nullptr;
    return std::make_unique<cMpegVideoDecoder>(c);
}

} // namespace Platform
