#pragma once
// What the weapon sets' GL tests measure in a frame read back: how far two
// pixels differ, whether a pixel shows a look's colour, and how many pixels
// round a projected point pass a test.

#include "demodata/DemoPicture.h"
#include "demodata/DemoGameFilesOnce.h"
#include "demodata/DemoRooms.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace set_looks_gl {

// The settings file with its "[DEV_PAD]" lines replaced: the extra lines,
// then the pad script (groups of start, frames, bits, x and y).
inline void SetPad(std::vector<demodata::cGameFile>& files, const char* settings, const std::string& extra,
                   const std::string& pad)
{
    for (demodata::cGameFile& f : files) {
        if (f.path != settings)
            continue;
        std::string text(f.bytes.begin(), f.bytes.end()), kept;
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = text.find('\n', at);
            end = end == std::string::npos ? text.size() : end + 1;
            if (text.compare(at, 9, "[DEV_PAD]") != 0)
                kept += text.substr(at, end - at);
            at = end;
        }
        if (!kept.empty() && kept.back() != '\n')
            kept += '\n';
        kept += extra;
        kept += "[DEV_PAD] " + pad + "\n";
        f.bytes.assign(kept.begin(), kept.end());
    }
}

// The demo folder with a settings file of this name for the first room of
// stage 1 (no soldiers, so two runs play the same) with hand and foot code
// 6, and these further lines.
inline std::vector<demodata::cGameFile> ClawFirstRoomFiles(const char* name, const std::string& extra = "")
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    const std::string settings = "[INIT_STAGE] 1\n[INIT_ROOM] 0\n[WEP_A_HAND] CLOW\n[WEP_A_FOOT] CLOW\n" + extra;
    files.push_back({name, fixtures::Bytes(settings.begin(), settings.end())});
    return files;
}

inline void ReplacePack(std::vector<demodata::cGameFile>& files, const char* path, const fixtures::Bytes& bytes)
{
    for (demodata::cGameFile& f : files)
        if (f.path == path)
            f.bytes = bytes;
}

inline int ChannelSum(std::uint32_t a, std::uint32_t b)
{
    int sum = 0;
    for (int shift = 0; shift < 24; shift += 8)
        sum += std::abs(static_cast<int>((a >> shift) & 0xffu) - static_cast<int>((b >> shift) & 0xffu));
    return sum;
}

// Near the look's colour: each channel within this much after the frame's
// filter (which scales the scene's colours).
inline bool LooksLike(std::uint32_t pixel, std::uint32_t rgb)
{
    const int r = static_cast<int>((pixel >> 16) & 0xffu), g = static_cast<int>((pixel >> 8) & 0xffu),
              b = static_cast<int>(pixel & 0xffu);
    const int wr = static_cast<int>((rgb >> 16) & 0xffu), wg = static_cast<int>((rgb >> 8) & 0xffu),
              wb = static_cast<int>(rgb & 0xffu);
    // The hue: the strong channels high, the weak one low.
    const int lo = std::min({wr, wg, wb});
    auto high = [&](int got, int want) { return want == lo ? got < 110 : got > 150; };
    return high(r, wr) && high(g, wg) && high(b, wb);
}

// Pixels within `round` of (x, y) whose index passes the test.
template <class Test>
int CountRound(const demodata::cPicture& p, float x, float y, int round, Test test)
{
    int count = 0;
    const int x0 = std::max(0, static_cast<int>(x) - round), y0 = std::max(0, static_cast<int>(y) - round);
    const int x1 = std::min(p.width, static_cast<int>(x) + round), y1 = std::min(p.height, static_cast<int>(y) + round);
    for (int row = y0; row < y1; ++row)
        for (int col = x0; col < x1; ++col)
            count += test(static_cast<std::size_t>(row) * static_cast<std::size_t>(p.width) +
                          static_cast<std::size_t>(col))
                         ? 1
                         : 0;
    return count;
}

} // namespace set_looks_gl
