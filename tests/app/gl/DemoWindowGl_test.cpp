// The demo's message window ([DEV_WINDOW] 1) drawn over the demo's first
// room on the GL backend: once it has opened, the texels inside its frame
// (part 200 of scene 302, the checker) show the checker's two colours
// where the frame's corners put them.

#include "DemoGameGl.h"

#include "ui/element/HudFacade.h"
#include "ui/element/cHudMessageWindow.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/layout/cIdWorkBase.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using demo_gl::DemoGameGl;

// The checker's two texels.
constexpr std::uint32_t kCheckerA = 0xF0E8D8u, kCheckerB = 0x3070C0u;
constexpr int kInset = 6;

bool NearColour(std::uint32_t got, std::uint32_t want)
{
    for (int shift = 0; shift <= 16; shift += 8)
        if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > 3)
            return false;
    return true;
}

class DemoWindowGl : public DemoGameGl {
protected:
    // Layout pixels read: the layouts' design size.
    DemoWindowGl() : DemoGameGl(demo_gl::kDesignFrame) {}
};

} // namespace

TEST_F(DemoWindowGl, TheMessageWindowFrameShowsItsTexels)
{
    if (IsSkipped())
        return;
    ASSERT_TRUE(PlayTo(1, 40));
    const cHudMessageWindow* window = HudSystem::GetMessageWindow();
    ASSERT_NE(window, nullptr);
    const cIdWorkBase* frame = IdWorkManager::FindObject(window->GetGroupHandle(), cHudMessageWindow::kFrameA);
    ASSERT_NE(frame, nullptr);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < 4; ++i) {
        x0 = std::min(x0, frame->corners[i].x);
        y0 = std::min(y0, frame->corners[i].y);
        x1 = std::max(x1, frame->corners[i].x);
        y1 = std::max(y1, frame->corners[i].y);
    }
    const demodata::cPicture p = Presented();
    ASSERT_GT(p.width, 0);
    const float sx = static_cast<float>(p.width) / 1280.0f, sy = static_cast<float>(p.height) / 720.0f;
    int inside = 0, checker = 0;
    for (int y = static_cast<int>(y0 * sy) + kInset; y < static_cast<int>(y1 * sy) - kInset; ++y)
        for (int x = static_cast<int>(x0 * sx) + kInset; x < static_cast<int>(x1 * sx) - kInset; ++x) {
            if (x < 0 || y < 0 || x >= p.width || y >= p.height)
                continue;
            ++inside;
            const std::uint32_t got = p.pixels[static_cast<std::size_t>(y) * p.width + x];
            checker += NearColour(got, kCheckerA) || NearColour(got, kCheckerB) ? 1 : 0;
        }
    std::printf("%d of %d frame pixels are checker texels\n", checker, inside);
    EXPECT_GT(inside, 1000);
    // Filtered edges of the checker tiles blend the two colours.
    EXPECT_GT(checker, inside * 2 / 3);
}
