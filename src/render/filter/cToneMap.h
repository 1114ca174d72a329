#pragma once
// Double-buffered tone-map texture: each frame's tone table is written as
// grey texels into the buffer not written last, so the frame being drawn
// keeps its table. One texel layout everywhere: four bytes blue, green, red,
// alpha (grey, grey, grey, 255), 256 texels, written from a scratch buffer
// of its own row by row at the texture's pitch.

#include <cstdint>

class cToneMapTexture;

class cToneMap {
public:
    static constexpr int kEntries = 256;
    static constexpr int kBytesPerTexel = 4;
    static constexpr int kBuffers = 2;

    // Takes both textures (not owned) and writes the identity table into
    // each; false (nothing kept) when a texture cannot hold 256 texels.
    bool InitToneMap(cToneMapTexture* first, cToneMapTexture* second);
    void ReleaseToneMap();
    // Writes the table into the next buffer and uploads it.
    bool SetToneMapTable(const float* table);

    int BufferIndex() const { return bufferIndex_; }
    // The texture the colour filter samples: the buffer written last.
    cToneMapTexture* Current() const { return textures_[bufferIndex_]; }
    // Whether that buffer maps every level to itself in one row (the colour
    // filter then gives its input back).
    bool CurrentIsIdentity() const;
    const std::uint8_t* Scratch() const { return scratch_; }

private:
    static bool Fits(const cToneMapTexture* texture);
    // The next buffer gets the table (the start-up's write; SetToneMapTable
    // does it inside its profiler mark).
    bool WriteInitial(const float* table);
    bool Write(const float* table);

    cToneMapTexture* textures_[kBuffers] = {};
    int bufferIndex_ = 0;
    bool identity_[kBuffers] = {};
    std::uint8_t scratch_[kEntries * kBytesPerTexel] = {};
};
