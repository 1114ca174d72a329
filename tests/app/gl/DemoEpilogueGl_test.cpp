// The epilogue presentation ([DEV_EPILOGUE] 1) over the demo's first room
// on the GL backend: two presented frames 60 frames apart both show the
// thumbnails' panel colours, and the panels have drifted to the right.

#include "DemoGameGl.h"

#include "ui/mess/ChapterInfoDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using demo_gl::DemoGameGl;

constexpr char kEpilogueSettings[] = "epilogue-gl.txt";
// Four of the demo panels' colours.
constexpr std::uint32_t kPanelColours[] = {0xD04040u, 0x40A040u, 0x4060D0u, 0xD0A030u};

bool NearPanel(std::uint32_t got)
{
    for (std::uint32_t want : kPanelColours) {
        bool near = true;
        for (int shift = 0; shift <= 16 && near; shift += 8)
            near = std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) <= 6;
        if (near)
            return true;
    }
    return false;
}

struct cPanelTexels {
    int count = 0;
    double meanX = 0.0;
};

cPanelTexels PanelTexels(const demodata::cPicture& p)
{
    cPanelTexels t;
    double sum = 0.0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (NearPanel(p.pixels[static_cast<std::size_t>(y) * p.width + x])) {
                ++t.count;
                sum += x;
            }
    t.meanX = t.count > 0 ? sum / t.count : 0.0;
    return t;
}

std::vector<char> PanelMask(const demodata::cPicture& p)
{
    std::vector<char> m(static_cast<std::size_t>(p.width) * p.height);
    for (std::size_t i = 0; i < m.size(); ++i)
        m[i] = NearPanel(p.pixels[i]) ? 1 : 0;
    return m;
}

// The horizontal shift (in pixels, -80..80) that best lays the first
// picture's panel texels onto the second's.
int BestShift(const demodata::cPicture& a, const demodata::cPicture& b)
{
    const std::vector<char> ma = PanelMask(a), mb = PanelMask(b);
    int best = 0;
    long bestScore = -1;
    for (int d = -80; d <= 80; ++d) {
        long score = 0;
        for (int y = 0; y < a.height; y += 2)
            for (int x = std::max(0, -d); x < a.width && x + d < b.width; ++x)
                score += ma[static_cast<std::size_t>(y) * a.width + x] & mb[static_cast<std::size_t>(y) * b.width + x + d];
        if (score > bestScore) {
            bestScore = score;
            best = d;
        }
    }
    return best;
}

std::vector<demodata::cGameFile> EpilogueFiles()
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    const std::string text = "[INIT_STAGE] 1\n[INIT_ROOM] 0\n[DEV_EPILOGUE] 1\n";
    files.push_back({kEpilogueSettings, fixtures::Bytes(text.begin(), text.end())});
    return files;
}

class DemoEpilogueGl : public DemoGameGl {
protected:
    // Layout pixels read: the layouts' design size.
    DemoEpilogueGl() : DemoGameGl(demo_gl::kDesignFrame) {}
    void SetUp() override { Start(EpilogueFiles(), kEpilogueSettings); }
};

} // namespace

TEST_F(DemoEpilogueGl, ThumbnailTexelsArePresentAndDrift)
{
    if (IsSkipped())
        return;
    ASSERT_TRUE(PlayTo(1, 60));
    ASSERT_EQ(ChapterInfoDisplay::IsStopped(), 0);
    const demodata::cPicture a = Presented();
    ASSERT_TRUE(PlayTo(1, 120));
    const demodata::cPicture b = Presented();
    const cPanelTexels first = PanelTexels(a), second = PanelTexels(b);
    const int shift = BestShift(a, b);
    std::printf("panel texels %d, then %d; the second frame's lie %d pixels to the right\n", first.count,
                second.count, shift);
    EXPECT_GT(first.count, 2000);
    EXPECT_GT(second.count, 2000);
    // 60 frames of a drift of 1800 layout units over 2300 frames: about 47.
    EXPECT_GT(shift, 10) << "the thumbnails drift to the right";
}
