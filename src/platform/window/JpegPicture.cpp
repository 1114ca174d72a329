/*
 * Decodes through libjpeg with its fatal errors turned into a false return: OnError jumps back to
 * the setjmp in DecodeJpeg, which destroys the decoder and empties the picture.
 */
#include "platform/window/JpegPicture.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace Platform {

namespace {

// base must stay the first member: OnError casts the jpeg_error_mgr pointer in info->err back to
// the whole ErrorManager.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void OnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void OnMessage(j_common_ptr, int) {}

} // namespace

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, RgbPicture& out)
{
    out = RgbPicture{};
    // jpeg_mem_src takes an unsigned long, which can be 32 bits wide, hence the upper limit on
    // size.
    if (data == nullptr || size == 0 || size > 0xFFFFFFFFu)
        return false;
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.emit_message = OnMessage;
    // Only plain data lives across the jump; the picture is sized after it.
    RgbPicture* volatile result = &out;
    if (setjmp(errors.jump) != 0) {
        // An error can land here before the decoder is fully created; info starts zeroed, and
        // destroying a decoder without a memory manager does nothing.
        jpeg_destroy_decompress(&info);
        *result = RgbPicture{};
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width == 0 || info.image_height == 0 ||
        info.image_width > kMaxJpegSide || info.image_height > kMaxJpegSide) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const int w = static_cast<int>(info.output_width);
    const int h = static_cast<int>(info.output_height);
    if (info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    result->pixels.resize(static_cast<std::size_t>(w) * h * 3);
    while (info.output_scanline < info.output_height) {
        // In a picture 100 pixels wide, row 2 starts at byte 2 * 100 * 3 = 600.
        JSAMPROW row = result->pixels.data() + static_cast<std::size_t>(info.output_scanline) * w * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    result->width = w;
    result->height = h;
    return true;
}

} // namespace Platform
