#pragma once
// One cached layout file: its kind and number, the bound image with its
// four table views, the texture bank the patterns draw from, the reference
// count with the release countdown, and the file manager's request.

#include "ui/layout/IdDataNames.h"
#include "ui/layout/IdSectionView.h"

#include <cstddef>
#include <cstdint>

namespace Hw {
class cHeap;
}

struct IdDataEntry {
    static constexpr std::size_t kPathSize = 64;
    // Bits of the pattern filter: two bits an id, set for every pattern of
    // the bound file.
    static constexpr std::uint32_t kFilterBits = 2048;

    int kind = kIdKindNone;
    int number = -1;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    IdSectionView textures;
    IdSectionViewFirst patterns;
    IdSectionView scenes;
    IdSectionView fourth;
    // The first item of the texture table, or for kind 4 the data itself.
    const std::uint8_t* bankSource = nullptr;
    std::size_t bankSize = 0;
    std::int32_t refCount = 0;
    std::int32_t unused = 0;
    std::int32_t countdown = 0;
    std::int32_t bindPending = 0;
    std::int32_t ready = 0;
    std::int32_t releasePending = 0;
    std::int32_t dead = 0;
    int request = 0; // file manager request id, 0 without one
    char path[kPathSize] = {};
    Hw::cHeap* heap = nullptr;
    // Reset hands the request over here: the file is given back only by a
    // later pump than the one that reset the entry, once the draw job that
    // may still read its textures has ended.
    int heldRequest = 0;
    std::int32_t heldData = 0;
    std::uint32_t resetPump = 0;
    // Set by the cache when it makes the entry; never 0, never reused.
    std::uint32_t serial = 0;
    // An id with either of its bits clear is no pattern of the file.
    std::uint64_t patternFilter[kFilterBits / 64] = {};

    // Stores the image (kind 4: a texture bank; other kinds: a layout file,
    // checked first) and binds the views; adds a user to the request. 0 for
    // null data, kind -1 or a file that fails its check (one log line; the
    // entry stays unbound).
    int Bind(const void* image, std::size_t bytes);
    // Forgets the data and the request (kept for ReleaseHeld), empties the
    // key and marks the entry dead; nothing for a dead entry.
    void Reset(std::uint32_t pump = 0);
    // Gives the held request back to the file manager: the user the bind
    // added and the entry's own reference.
    void ReleaseHeld();

    // The scene with this id, null when the file has none or is not bound.
    const std::uint8_t* FindScene(std::uint16_t id) const;
    std::uint32_t SceneCount() const { return scenes.Count(); }
    std::uint32_t PatternCount() const;
    // The first pattern record with that id, null when none (or unbound).
    const std::uint8_t* FindPattern(std::uint16_t id) const;
    bool MayHavePattern(std::uint16_t id) const;

private:
    void FillPatternFilter();
};
