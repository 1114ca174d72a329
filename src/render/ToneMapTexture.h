#pragma once
// One buffer of the tone map: the texture the colour filter samples (in the
// default pool) and a lockable system-memory copy the rows are written into;
// an upload copies the written texels across. Made from the colour table
// bank of the core pack (a private copy of its data, so that each buffer
// gets textures of its own), or created empty at 256 x 1 A8R8G8B8 when
// there is no usable bank.

#include "hw/graphic/HwTexture.h"
#include "hw/graphic/cTextureBank.h"
#include "render/filter/cToneMapTexture.h"

#include <cstddef>
#include <cstdint>

class cToneMapDeviceTexture final : public cToneMapTexture {
public:
    static constexpr int kTexels = 256;
    static constexpr int kBytesPerTexel = 4;

    cToneMapDeviceTexture() = default;
    ~cToneMapDeviceTexture() override;
    cToneMapDeviceTexture(const cToneMapDeviceTexture&) = delete;
    cToneMapDeviceTexture& operator=(const cToneMapDeviceTexture&) = delete;

    // Texture 0 of a ".wtb" bank of `size` bytes: 2D, 256 x 1, four bytes a
    // texel. False (nothing kept) otherwise, with a message.
    bool CreateFromBank(const void* bank, std::size_t size);
    bool CreateEmpty();
    void Release();
    bool IsCreated() const { return sampled_.IsBound() && staging_.IsBound(); }

    int Width() const override;
    int Height() const override;
    std::size_t Pitch() const override;
    bool WriteRow(int row, const void* data, std::size_t bytes) override;
    bool Upload() override;

    // The holder the colour filter binds as its colour table (texture 0).
    const cTextureBank& Sampled() const { return sampled_; }
    // The lockable copy the rows are written into.
    const cTextureBank& Staging() const { return staging_; }

private:
    bool Fits() const;

    cTextureBank sampled_;
    cTextureBank staging_;
    // Bank copies the two holders were bound from (null when created empty).
    void* sampledImage_ = nullptr;
    void* stagingImage_ = nullptr;
    std::size_t imageSize_ = 0;
    Hw::cTextureRecord emptySampled_;
    Hw::cTextureRecord emptyStaging_;
    std::uint8_t texels_[kTexels * kBytesPerTexel] = {};
};
