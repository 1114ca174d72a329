#pragma once
// The table of texture banks in memory: each ".wtb" bank that was bound gets
// its device textures once, shared by every holder that binds the same
// data, until the memory range that holds the data is released. Beside it,
// the per-bank rows of 2D face textures made from cube textures, which are
// kept a few frames after their holder let go of them.

#include "hw/graphic/HwTexture.h"
#include "hw/memory/HwHeapVariable.h"
#include "hw/thread/HwCriticalSection.h"

#include <cstddef>
#include <cstdint>

// Per-texture flag bits of a ".wtb" bank.
constexpr std::uint32_t kWtbFlagNoTexture = 0x1;
constexpr std::uint32_t kWtbFlagOneLevel = 0x2;
constexpr std::uint32_t kWtbFlagB = 0x10000000;
constexpr std::uint32_t kWtbFlagA = 0x20000000;
constexpr std::uint32_t kWtbFlagNotOwned = 0x40000000;
constexpr std::uint32_t kWtbFlagCube = 0x80000000;

class TextureBankTable {
public:
    static constexpr int kEntries = 2048;
    static constexpr std::size_t kHeapSize = 0x40000;
    // Video memory counted for a cube texture per byte of its file.
    static constexpr std::int64_t kCubeBytesFactor = 8;

    struct cEntry {
        const void* bank = nullptr; // null = free
        std::size_t bankSize = 0;
        Hw::cTextureRecord* records = nullptr;
        std::uint32_t count = 0;
        std::int64_t videoMemory = 0; // counted at creation, given back at release
    };

    // Creates the record heap on `parent` and the lock; every entry free.
    static bool Startup(Hw::cHeap* parent);
    // Releases every entry, deletes the lock and destroys the heap.
    static void ReleaseAll();
    // Under the lock: the entry of the bank, made on first use. Null when
    // the bank does not hold together, has no textures, a texture cannot be
    // created, or the table is full.
    static const cEntry* Bind(const void* bank, std::size_t size, int lockable);
    // Releases every entry whose bank data starts in [start, start + bytes),
    // whatever the memory holds by now.
    static void ReleaseRange(const void* start, std::size_t bytes);

    // For tests and the debug pages.
    static int CountUsed();
    static Hw::cHeap* GetHeap();

private:
    // Called under the lock.
    static const cEntry* Acquire(const void* bank, std::size_t size, int lockable);
    static void ReleaseEntry(cEntry& entry);
};

// Six 2D textures made from the faces of one cube texture, then six face
// textures lent by a cube render target.
struct cCubeFaceRow {
    Hw::cTexture* faces[Hw::cTexture::kFaces];
    Hw::cTexture* overrides[Hw::cTexture::kFaces];
};

class DeferredTextureRelease {
public:
    static constexpr int kEntries = 48;
    // Frames an entry is kept after its owner let go of it.
    static constexpr std::int32_t kReleaseDelay = 3;

    struct cEntry {
        std::int32_t countdown = -1; // -1 free, 0 held, > 0 frames left
        std::uint32_t count = 0;
        cCubeFaceRow** rows = nullptr;
    };

    static void Startup();
    // The first free entry, held, for `count` rows; null when all are in use.
    static cEntry* AcquireCubeFaces(std::uint32_t count);
    // Once per frame: counts entries down and frees those that reach 0.
    static void TickCubeFaces();
    // Frees every entry at once (graphics shut-down).
    static void ReleaseAll();
    static int CountUsed();

private:
    static void Free(cEntry& entry);
};
