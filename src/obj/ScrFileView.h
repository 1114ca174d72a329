#pragma once
// The one view of a room's "scr" member: a 16-byte header (entry count at 4,
// offset of the shared texture bank at 8, kind byte at 12) and 140-byte
// entries, each naming its piece's model by an offset from the entry.
//
// Attach checks the member before anything reads it: the entries and the
// texture bank must start inside the member; a refused member gives no
// entries (the reason goes to the debug sink). The model and texture images
// carry no size of their own: each is handed on with the bytes from its
// start to the member's end, and its own reader checks it.

#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

struct ScrEntry {
    static constexpr std::size_t kSize = 140;
    static constexpr std::size_t kNameSize = 16;
    // Flags.
    static constexpr std::uint32_t kTurning = 0x80000000u;
    static constexpr std::uint32_t kMeshFlag2 = 0x40000000u;
    static constexpr std::uint32_t kCollision = 0x20000000u;
    static constexpr std::uint16_t kNone16 = 0xFFFF;
    static constexpr std::uint8_t kDefaultFade = 0xFF;

    const std::uint8_t* bytes = nullptr;

    // The name, zero-padded, not always ended: copied with its terminator.
    void CopyName(char (&out)[kNameSize + 1]) const;
    std::uint32_t ModelOffset() const;
    D3DXVECTOR3 Position() const { return Vec(20); }
    D3DXVECTOR3 Angles() const { return Vec(32); }
    D3DXVECTOR3 Scale() const { return Vec(44); }
    std::int16_t Group() const;
    std::uint16_t DrawLayer() const;
    // Read by the turning pieces only.
    D3DXVECTOR3 TurnPerFrame() const { return Vec(60); }
    std::uint32_t Flags() const;
    std::uint16_t VisibilityGroup() const;
    std::uint16_t MeshGroup() const;
    std::uint8_t FadeByte() const { return bytes[80]; }
    std::int8_t LinkKey() const { return static_cast<std::int8_t>(bytes[81]); }

private:
    D3DXVECTOR3 Vec(std::size_t at) const;
};

class ScrFileView {
public:
    static constexpr std::size_t kHeaderSize = 16;
    static constexpr std::uint8_t kUsableKind = 1;

    ScrFileView() = default;
    ScrFileView(const void* data, std::size_t size) { Attach(data, size); }

    // False (with a message) when the header, the entries or the texture
    // bank offset leave the member; the view then has no entries.
    bool Attach(const void* data, std::size_t size);
    bool IsValid() const { return data_ != nullptr; }

    std::uint8_t GetKind() const;
    std::uint32_t GetCount() const { return count_; }
    // The shared texture image and the bytes to the member's end.
    const void* GetSharedBlock(std::size_t* size) const;
    // Entry i, or one with null bytes when i is not below the count.
    ScrEntry GetEntry(std::uint32_t i) const;
    // The entry's model image and the bytes to the member's end; null when
    // it does not start inside the member (the piece is then refused).
    const void* GetEntryData(std::uint32_t i, std::size_t* size) const;

private:
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::uint32_t count_ = 0;
};
