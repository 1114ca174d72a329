// The demo banner of the demo settings (element 0x201) drawn over
// the demo's first room on the GL backend: at frames 30 and 90 of play the
// word's fully covered texels show where its corners put them (texture
// times vertex colour, within 1), the two frames differ (the counter and
// the star move), and the room outside the banner's objects is what the
// same frame shows without the banner (the room outside the sparks, the
// star's trail and every other object of the banner); the gauge behind the
// counter fills round once a second; at frame 130 the grid over the
// checker panel has burst (at frame 120) and its cells show their checker
// squares below their frame-90 places.

#include "DemoGameGl.h"

#include "demodata/DemoLayout.h"
#include "demodata/DemoScreens.h"
#include "ui/DevScreen.h"
#include "ui/element/cHudWork.h"
#include "ui/screen/HudScreenManager.h"
#include "ui/screen/cHudScreen.h"
#include "ui/layout/IdWorkManager.h"
#include "render/cFixedList.h"
#include "ui/layout/cIdWorkBase.h"
#include "ui/layout/cIdWorkGrid.h"
#include "ui/layout/cIdWorkRadial.h"
#include "ui/layout/cIdWorkTrail.h"

#include <algorithm>
#include <cmath>

namespace {

using demo_gl::DemoGameGl;

constexpr int kBannerGroup = 0;
constexpr int kFrames[] = {30, 90};
// Outside the objects' corners by this much, the room is compared.
constexpr int kMargin = 3;

struct cRect {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -(1 << 20), y1 = -(1 << 20);
    void Add(float x, float y)
    {
        x0 = std::min(x0, static_cast<int>(std::floor(x)) - kMargin);
        y0 = std::min(y0, static_cast<int>(std::floor(y)) - kMargin);
        x1 = std::max(x1, static_cast<int>(std::ceil(x)) + kMargin);
        y1 = std::max(y1, static_cast<int>(std::ceil(y)) + kMargin);
    }
    bool Holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

int Channel(std::uint32_t p, int shift)
{
    return static_cast<int>((p >> shift) & 0xFF);
}

// Each grid cell's centre on the screen (1280 x 720); a cell shows one
// checker square.
std::vector<D3DXVECTOR2> GridCellPoints(const cIdWorkGrid& g)
{
    std::vector<D3DXVECTOR2> out;
    const D3DXMATRIX& m = g.localMatrix;
    for (int i = 0; i < g.cellCount; ++i) {
        const cIdWorkGrid::cCell& c = g.cells[i];
        out.emplace_back(c.x * m._11 + c.y * m._21 + m._41, c.x * m._12 + c.y * m._22 + m._42);
    }
    return out;
}

// Every drawn object's corners (this frame's and the last), the banner's
// sparks with them, and the trail's ribbon.
std::vector<cRect> BannerRects()
{
    std::vector<cRect> rects;
    const cFixedList* list = IdWorkManager::GetList(IdWorkManager::kListObjects);
    for (cFixedList::cNode* n = list->Begin(); n != list->End(); n = n->next) {
        const auto* o = static_cast<const cIdWorkBase*>(n->value);
        if (o->groupHandle != kBannerGroup || o == IdWorkManager::FindObject(kBannerGroup, demodata::kNodeRoot))
            continue;
        cRect r;
        for (int i = 0; i < 4; ++i) {
            r.Add(o->corners[i].x, o->corners[i].y);
            r.Add(o->prevCorners[i].x, o->prevCorners[i].y);
        }
        if (const auto* trail = dynamic_cast<const cIdWorkTrail*>(o); trail != nullptr && trail->positions != nullptr)
            for (int v = 0; v < trail->vertexCount; ++v)
                r.Add(trail->positions[3 * v], trail->positions[3 * v + 1]);
        rects.push_back(r);
        if (const auto* grid = dynamic_cast<const cIdWorkGrid*>(o))
            for (const D3DXVECTOR2& c : GridCellPoints(*grid)) {
                // A turned cell stays within its half diagonal.
                const float reach = 0.71f * std::max(grid->scale.x / grid->columns, grid->scale.y / grid->rows);
                cRect cell;
                cell.Add(c.x - reach, c.y - reach);
                cell.Add(c.x + reach, c.y + reach);
                rects.push_back(cell);
            }
    }
    return rects;
}

// A blend of the checker's two colours (a cell smaller than its texels
// shows a mixed level of the texture).
bool IsCheckerColour(std::uint32_t p)
{
    constexpr std::uint32_t kLight = 0xF0E8D8u, kDark = 0x3070C0u;
    const float t = std::clamp(static_cast<float>(Channel(p, 16) - Channel(kDark, 16)) /
                                   static_cast<float>(Channel(kLight, 16) - Channel(kDark, 16)),
                               0.0f, 1.0f);
    for (const int shift : {8, 0}) {
        const float want = static_cast<float>(Channel(kDark, shift)) +
                           t * static_cast<float>(Channel(kLight, shift) - Channel(kDark, shift));
        if (std::fabs(static_cast<float>(Channel(p, shift)) - want) > 10.0f)
            return false;
    }
    return true;
}

class DemoBannerGl : public DemoGameGl {
protected:
    // Layout pixels read: the layouts' design size.
    DemoBannerGl() : DemoGameGl(demo_gl::kDesignFrame) {}
    void SetUp() override {}

    // The word's texels whose 3 x 3 neighbourhood is fully covered, at the
    // picture pixel its corners map their centres to, against white times
    // the word's colour.
    int CheckWord(const demodata::cPicture& p, int group = kBannerGroup)
    {
        const cIdWorkBase* word = IdWorkManager::FindObject(group, demodata::kNodeWord);
        EXPECT_NE(word, nullptr);
        if (word == nullptr)
            return 0;
        const uidata::cCoverage c = demodata::DemoWordCoverage();
        const D3DXVECTOR4* k = word->corners;
        const float sx = static_cast<float>(p.width) / 1280.0f, sy = static_cast<float>(p.height) / 720.0f;
        int checked = 0;
        for (int ty = 1; ty + 1 < c.height; ty += 2) {
            for (int tx = 1; tx + 1 < c.width; tx += 2) {
                bool full = true;
                for (int dy = -1; dy <= 1 && full; ++dy)
                    for (int dx = -1; dx <= 1 && full; ++dx)
                        full = c.At(tx + dx, ty + dy) == 255;
                if (!full)
                    continue;
                const float u = (static_cast<float>(tx) + 0.5f) / static_cast<float>(c.width);
                const float v = (static_cast<float>(ty) + 0.5f) / static_cast<float>(c.height);
                const float x = k[0].x + (k[1].x - k[0].x) * u + (k[2].x - k[0].x) * v;
                const float y = k[0].y + (k[1].y - k[0].y) * u + (k[2].y - k[0].y) * v;
                const int px = static_cast<int>(x * sx), py = static_cast<int>(y * sy);
                if (px < 0 || py < 0 || px >= p.width || py >= p.height)
                    continue;
                const std::uint32_t got = p.pixels[static_cast<std::size_t>(py) * p.width + px];
                const float want[3] = {word->colour.x, word->colour.y, word->colour.z};
                for (int i = 0; i < 3; ++i)
                    EXPECT_NEAR(Channel(got, 16 - 8 * i), 255.0f * want[i], 1.0f)
                        << "texel " << tx << "," << ty << " at " << px << "," << py;
                ++checked;
            }
        }
        return checked;
    }
};

} // namespace

TEST_F(DemoBannerGl, TheBannerShowsItsWordOverTheUnchangedRoom)
{
    // Without the fixture list, which the room beside it leaves out too.
    Start(demo_gl::DemoGameFilesWithout({"[DEV_LIST]"}));
    if (IsSkipped())
        return;
    demodata::cPicture pictures[2];
    std::vector<cRect> rects;
    float fills[2] = {};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(PlayTo(1, kFrames[i])) << "frame " << kFrames[i];
        pictures[i] = Presented();
        ASSERT_GT(pictures[i].width, 0);
        SCOPED_TRACE(kFrames[i]);
        EXPECT_GE(CheckWord(pictures[i]), 40);
        const auto* gauge = dynamic_cast<const cIdWorkRadial*>(IdWorkManager::FindObject(kBannerGroup, demodata::kNodeGauge));
        ASSERT_NE(gauge, nullptr);
        fills[i] = gauge->fill;
        for (const cRect& r : BannerRects())
            rects.push_back(r);
    }
    EXPECT_NE(pictures[0].pixels, pictures[1].pixels);
    EXPECT_GT(fills[0], 0.0f) << "the gauge fills";
    EXPECT_FLOAT_EQ(fills[0], fills[1]) << "round once a second: the same a second later";

    // The grid bursts at its frame 120 (the banner is built as the room
    // loads, so before play begins): by frame 130 of play its cells have
    // fallen below where frame 90 showed them.
    const auto* grid = dynamic_cast<const cIdWorkGrid*>(IdWorkManager::FindObject(kBannerGroup, demodata::kNodeGrid));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->cellCount, demodata::kGridColumns * demodata::kGridRows);
    const std::vector<D3DXVECTOR2> placed = GridCellPoints(*grid);
    ASSERT_TRUE(PlayTo(1, 130));
    ASSERT_GE(grid->scrollClock, static_cast<float>(demodata::kGridBurstFrame + 20)) << "burst 20 frames before";
    const demodata::cPicture burst = Presented();
    const std::vector<D3DXVECTOR2> fallen = GridCellPoints(*grid);
    const float bx = static_cast<float>(burst.width) / 1280.0f, by = static_cast<float>(burst.height) / 720.0f;
    int shown = 0, checker = 0;
    for (int i = 0; i < grid->cellCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(fallen[i].y, placed[i].y + 5.0f) << "below its frame-90 place";
        const int px = static_cast<int>(fallen[i].x * bx), py = static_cast<int>(fallen[i].y * by);
        if (px < 0 || py < 0 || px >= burst.width || py >= burst.height)
            continue;
        ++shown;
        checker += IsCheckerColour(burst.pixels[static_cast<std::size_t>(py) * burst.width + px]) ? 1 : 0;
    }
    EXPECT_GE(shown, grid->cellCount / 2);
    // A cell tumbling edge-on, or turned away, may leave its centre to the room.
    EXPECT_GE(checker, shown * 3 / 4) << "of " << shown << " cells on the screen";
    Stop();

    Start(demo_gl::DemoGameFilesWithoutBanner());
    ASSERT_TRUE(PlayTo(1, kFrames[1]));
    const demodata::cPicture room = Presented();
    ASSERT_EQ(room.pixels.size(), pictures[1].pixels.size());
    const float sx = static_cast<float>(room.width) / 1280.0f, sy = static_cast<float>(room.height) / 720.0f;
    // Each pixel's layout point, and the pixels inside any rectangle marked
    // once (a search of every rectangle a pixel was most of the test's time).
    std::vector<int> layoutX(static_cast<std::size_t>(room.width)), layoutY(static_cast<std::size_t>(room.height));
    for (int x = 0; x < room.width; ++x)
        layoutX[static_cast<std::size_t>(x)] = static_cast<int>(static_cast<float>(x) / sx);
    for (int y = 0; y < room.height; ++y)
        layoutY[static_cast<std::size_t>(y)] = static_cast<int>(static_cast<float>(y) / sy);
    std::vector<char> covered(room.pixels.size(), 0);
    for (const cRect& r : rects)
        for (int y = 0; y < room.height; ++y) {
            if (!r.Holds(r.x0, layoutY[static_cast<std::size_t>(y)]))
                continue;
            for (int x = 0; x < room.width; ++x)
                if (r.Holds(layoutX[static_cast<std::size_t>(x)], layoutY[static_cast<std::size_t>(y)]))
                    covered[static_cast<std::size_t>(y) * room.width + x] = 1;
        }
    int outside = 0, differ = 0;
    for (std::size_t i = 0; i < room.pixels.size(); ++i) {
        if (covered[i] != 0)
            continue;
        ++outside;
        differ += room.pixels[i] != pictures[1].pixels[i] ? 1 : 0;
    }
    std::printf("%d pixels outside the banner, %d differ\n", outside, differ);
    EXPECT_GT(outside, room.width * room.height / 2);
    EXPECT_EQ(differ, 0);
}

namespace {

// The demo folder with the banner given to the screen "core000" in place
// of "[DEV_HUD]" (and without the message window).
std::vector<demodata::cGameFile> DemoFilesWithBannerScreen()
{
    std::vector<demodata::cGameFile> files = demo_gl::DemoGameFilesWithout({"[DEV_HUD]", "[DEV_WINDOW]"});
    for (demodata::cGameFile& f : files)
        if (f.path == demodata::kSettingsName) {
            const std::string line = "[DEV_SCREEN] 0\n";
            f.bytes.insert(f.bytes.end(), line.begin(), line.end());
        }
    return files;
}

} // namespace

// The screen "core000" plays the banner over frames 0-120 and ends: its
// word's texels show at frame 30 of play, and once it has ended (by frame
// 150) the frame is the room's alone.
TEST_F(DemoBannerGl, TheBannerScreenShowsTheBannerForItsFramesAndEnds)
{
    Start(DemoFilesWithBannerScreen());
    if (IsSkipped())
        return;
    ASSERT_TRUE(PlayTo(1, 30));
    const cHudScreen* screen = DevScreen::GetScreen();
    ASSERT_NE(screen, nullptr) << "[DEV_SCREEN] 0 opened core000";
    const cHudWork* banner = screen->GetTrackWork(1);
    ASSERT_NE(banner, nullptr);
    const demodata::cPicture shown = Presented();
    EXPECT_GE(CheckWord(shown, banner->GetGroupHandle()), 40);
    // Read a few frames after the screen has closed; the room alone is read
    // at the same frame.
    constexpr int kEndLimit = 150, kAfterEnd = 4;
    int frame = 30;
    while (frame < kEndLimit && (DevScreen::GetScreen() != nullptr || HudScreenManager::GetOpenCount() != 0))
        ASSERT_TRUE(PlayTo(1, ++frame));
    frame += kAfterEnd;
    ASSERT_TRUE(PlayTo(1, frame));
    EXPECT_EQ(DevScreen::GetScreen(), nullptr) << "ended after its 120 frames";
    EXPECT_EQ(HudScreenManager::GetOpenCount(), 0);
    const demodata::cPicture after = Presented();
    Stop();

    Start(demo_gl::DemoGameFilesWithout({"[DEV_HUD]", "[DEV_WINDOW]", "[DEV_LAYOUT]"}));
    ASSERT_TRUE(PlayTo(1, frame));
    const demodata::cPicture room = Presented();
    ASSERT_EQ(room.pixels.size(), after.pixels.size());
    EXPECT_TRUE(room.pixels == after.pixels) << "no banner texels left at frame " << frame;
}
