/*
 * Builds a bank in a byte vector and keeps the positions of its arrays, so that a test can damage
 * a single field before passing the bytes on.
 */
#pragma once
// Writes ".wtb" texture banks for the tests: header, the three u32 arrays
// (data offsets, sizes, flags), then the images.

#include "hw/graphic/cWtbView.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace wtb_test {

struct FixtureTexture {
    std::vector<std::uint8_t> image;
    std::uint32_t flags;
};

struct WtbWriter {
    std::vector<std::uint8_t> bytes;
    std::size_t dataArray = 0, sizeArray = 0, flagArray = 0;

    // Goes through memcpy, so the position need not be aligned, but four bytes must exist from
    // there on.
    void Put(std::size_t at, std::uint32_t v) { std::memcpy(&bytes[at], &v, 4); }

    explicit WtbWriter(const std::vector<FixtureTexture>& textures)
    {
        const std::uint32_t n = static_cast<std::uint32_t>(textures.size());
        bytes.resize(cWtbView::kHeaderSize + 12 * n);
        Put(0, cWtbView::kMagic);
        Put(4, 1);
        Put(8, n);
        dataArray = cWtbView::kHeaderSize;
        sizeArray = dataArray + 4 * n;
        flagArray = sizeArray + 4 * n;
        Put(12, static_cast<std::uint32_t>(dataArray));
        Put(16, static_cast<std::uint32_t>(sizeArray));
        Put(20, static_cast<std::uint32_t>(flagArray));
        for (std::uint32_t i = 0; i < n; ++i) {
            // The image starts where the bytes end now, so this is read before the insert. Images
            // follow each other without padding, and an empty one gets the current end as its
            // offset and size 0.
            const std::size_t at = bytes.size();
            bytes.insert(bytes.end(), textures[i].image.begin(), textures[i].image.end());
            Put(dataArray + 4 * i, static_cast<std::uint32_t>(at));
            Put(sizeArray + 4 * i, static_cast<std::uint32_t>(textures[i].image.size()));
            Put(flagArray + 4 * i, textures[i].flags);
        }
    }
};

} // namespace wtb_test
