#pragma once
// What the tone map needs of a texture: its size, its row pitch, writing one
// row of texels and handing the written texels to the device. The texture
// classes implement it; the tone map only writes through it.

#include <cstddef>

class cToneMapTexture {
public:
    virtual ~cToneMapTexture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Bytes from one row to the next; at least Width() x 4.
    virtual std::size_t Pitch() const = 0;
    // Copies `bytes` bytes to the start of row `row`; false when refused.
    virtual bool WriteRow(int row, const void* data, std::size_t bytes) = 0;
    // Makes the rows written so far the ones the shader samples.
    virtual bool Upload() = 0;
};
