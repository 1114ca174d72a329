#pragma once
// What the GL tests of objects drawn in a green texture of their own share:
// the texture bank, a boxed model's pack in it, the test of a green pixel, the pixels of a rectangle
// green in one picture and not in another, and the wait for an object's
// packs.

#include "demodata/DemoEnemies.h"
#include "demodata/DemoPicture.h"
#include "file/ObjFileManager.h"
#include "fixtures/DatWriter.h"
#include "fixtures/DdsWriter.h"
#include "fixtures/WtbWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace green_looks_gl {

constexpr int kGreenSide = 16;
constexpr std::uint32_t kGreen = 0xFF20D040u;

// A texture bank of one green texture nothing else of the demo uses.
inline fixtures::Bytes GreenBank()
{
    fixtures::cDdsSpec spec;
    spec.width = spec.height = kGreenSide;
    fixtures::Bytes dds = fixtures::WriteDds(spec);
    constexpr std::size_t kPixels = 128;
    for (int i = 0; i < kGreenSide * kGreenSide; ++i)
        fixtures::SetLE32(dds, kPixels + 4 * static_cast<std::size_t>(i), kGreen);
    return fixtures::WtbWriter({{dds, 0}}).bytes;
}

// The object's pack: a boxed model in green, and further members.
inline fixtures::Bytes GreenBoxPack(const std::string& name, std::vector<fixtures::DatMember> more = {})
{
    std::vector<fixtures::DatMember> members{{name + ".wmb", "wmb", demodata::SoldierModelImage(1)},
                                             {name + ".wtb", "wtb", GreenBank()}};
    members.insert(members.end(), more.begin(), more.end());
    return fixtures::BuildDat(members);
}

inline bool IsGreen(std::uint32_t c)
{
    const int red = static_cast<int>((c >> 16) & 0xFF), green = static_cast<int>((c >> 8) & 0xFF),
              blue = static_cast<int>(c & 0xFF);
    return green > 60 && green > 2 * red && green > blue + 30;
}

// Pixels of the rectangle green in `a` and not in `b` (the picture without
// the object).
inline int NewGreen(const demodata::cPicture& a, const demodata::cPicture& b, const demodata::cPixelRect& r)
{
    int n = 0;
    for (int y = std::max(0, r.y0); y < std::min(a.height, r.y1); ++y)
        for (int x = std::max(0, r.x0); x < std::min(a.width, r.x1); ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) +
                                  static_cast<std::size_t>(x);
            n += IsGreen(a.pixels[i]) && !IsGreen(b.pixels[i]) ? 1 : 0;
        }
    return n;
}

// The object's packs asked for and played in (`play` runs one more frame
// of play and says whether it could), at most `limit` frames.
template <class Play>
bool PlayUntilLoaded(std::uint32_t id, int limit, Play play)
{
    ObjFileManager::Request(static_cast<int>(id), 0, 0);
    for (int i = 0; i < limit && ObjFileManager::IsLoaded(static_cast<int>(id), 0) == 0; ++i)
        if (!play())
            return false;
    return ObjFileManager::IsLoaded(static_cast<int>(id), 0) != 0;
}

} // namespace green_looks_gl
