#pragma once
// MPEG-1/2 video over the codec library: elementary-stream bytes in any
// split go through the library's parser into its decoder; pictures come out
// in display order as 4:2:0 planes (other layouts are converted). A picture
// holds the decoder's buffers by reference until it is released.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Platform {

class cVideoPicture {
public:
    cVideoPicture() = default;
    ~cVideoPicture();
    cVideoPicture(const cVideoPicture&) = delete;
    cVideoPicture& operator=(const cVideoPicture&) = delete;
    cVideoPicture(cVideoPicture&& other) noexcept;
    cVideoPicture& operator=(cVideoPicture&& other) noexcept;

    bool Valid() const { return frame_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Plane 0 Y, 1 U, 2 V (U and V at (width + 1) / 2 x (height + 1) / 2).
    const std::uint8_t* Plane(int plane) const { return planes_[plane]; }
    int Pitch(int plane) const { return pitches_[plane]; }
    void Release();

private:
    friend class cMpegVideoDecoder;
    void* frame_ = nullptr; // the library's frame
    int width_ = 0, height_ = 0;
    const std::uint8_t* planes_[3] = {};
    int pitches_[3] = {};
};

enum eVideoCodec : int { kVideoMpeg1 = 1, kVideoMpeg2 = 2 };

class cVideoDecoder {
public:
    virtual ~cVideoDecoder() = default;
    // False on a decoder failure (the data is then not usable).
    virtual bool Feed(const std::uint8_t* data, std::size_t size) = 0;
    // The stream has ended: what the parser and decoder still hold comes out.
    virtual bool Flush() = 0;
    // The next picture in display order; false when none is ready.
    virtual bool Receive(cVideoPicture* out) = 0;
    // Back to the start of a stream.
    virtual void Reset() = 0;
};

// Null when the library lacks the decoder.
std::unique_ptr<cVideoDecoder> CreateMpegVideoDecoder(int codec);

} // namespace Platform
