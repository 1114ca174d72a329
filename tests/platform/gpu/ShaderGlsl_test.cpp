/*
 * Writes shader blobs with WriteShaderBlob and checks that GpuReadShaderGlsl returns the embedded
 * text unchanged, or fails when the block is absent, damaged or cut off.
 */
#include "hw/debug/HwDebug.h"
#include "platform/gpu/GpuShaderBlob.h"
#include "shaderblob/ShaderBlobWriter.h"

#include <gtest/gtest.h>

TEST(ShaderGlsl, ReadsTheTextOfTheGlslBlock)
{
    const std::string text = "void main() { oC0 = pc[0]; }";
    // The text is 28 characters, so with its terminator it takes 29 to 32 bytes and needs 3, 2, 1
    // or 0 bytes to fill the last DWORD.
    for (std::size_t extra : {0u, 1u, 2u, 3u}) { // every padding length
        const std::string glsl = text + std::string(extra, ' ');
        const std::vector<DWORD> blob =
            WriteShaderBlob(eGpuShaderKind::Pixel, {ShaderBlobVector("colour", 0)}, {}, glsl);
        std::string read;
        ASSERT_TRUE(GpuReadShaderGlsl(blob.data(), blob.size() * 4, &read));
        EXPECT_EQ(read, glsl);
    }
}

TEST(ShaderGlsl, RefusesBlobsWithoutAUsableBlock)
{
    Hw::cDebugCapture capture;
    std::string read;
    const std::vector<DWORD> plain = WriteShaderBlob(eGpuShaderKind::Vertex, {ShaderBlobVector("m", 0)});
    EXPECT_FALSE(GpuReadShaderGlsl(plain.data(), plain.size() * 4, &read));

    std::vector<DWORD> blob = WriteShaderBlob(eGpuShaderKind::Vertex, {}, {}, "abcdefg");
    // Find the GLSL comment and damage it three ways.
    std::size_t at = 0;
    // Starts past the version token at index 0, which lets 0 mean not found, and stops early
    // enough for blob[i + 1] to exist.
    for (std::size_t i = 1; i + 1 < blob.size(); ++i) {
        if ((blob[i] & 0xFFFF) == kGpuCommentToken && blob[i + 1] == kGpuGlslFourCC) {
            at = i;
        }
    }
    ASSERT_NE(at, 0u);
    std::vector<DWORD> unterminated = blob;
    unterminated[at + 3] = 0x41414141; // over "efg\0"
    EXPECT_FALSE(GpuReadShaderGlsl(unterminated.data(), unterminated.size() * 4, &read));
    EXPECT_TRUE(capture.Contains("not terminated"));
    std::vector<DWORD> empty = blob;
    // Zeroes "abcd", so the text ends before its first character.
    empty[at + 2] = 0;
    EXPECT_FALSE(GpuReadShaderGlsl(empty.data(), empty.size() * 4, &read));
    std::vector<DWORD> overlong = blob;
    // The token's upper half is the comment's length in DWORDs; 0x7000 runs far past the blob's
    // end.
    overlong[at] = kGpuCommentToken | (0x7000u << 16);
    EXPECT_FALSE(GpuReadShaderGlsl(overlong.data(), overlong.size() * 4, &read));
    // Cut short: the end token is gone.
    EXPECT_FALSE(GpuReadShaderGlsl(blob.data(), (blob.size() - 1) * 4, &read));
    EXPECT_FALSE(GpuReadShaderGlsl(nullptr, 64, &read));
}
