// The demo with hand weapon code 3 (the whip settings) on GL: the walking
// player's wp000b is given motion code 7 at one frame of play and the
// frame some frames later is read three times: with its two afterimages (4
// and 8 frames late, alpha 0.6 and 0.3), with them almost invisible (alpha
// 0.01) and opaque (alpha 1). They must trail the hand along the walk;
// inside their boxes the first picture must lie about their alpha's share
// of the way from the faint one to the opaque one, and round the boxes the
// floor must keep the faint picture's colour (a translucent afterimage adds
// nothing to the glare round it).

#include "DemoGameGl.h"

#include "demodata/DemoWeaponCodes.h"
#include "weapon/wp000b.h"

#include <cmath>

namespace {

using demodata::cPicture;
using demodata::cPixelRect;

constexpr int kCodeFrame = 40;
constexpr int kAfterimageReadFrame = 54;
constexpr int kAfterimageCode = 7;
constexpr float kFaintAlpha = 0.01f;
// Pixels taken off each side of a box's projected bounds.
constexpr int kEdge = 3;
// The least distance in pixels between the boxes' centres (at 1280 x 720).
constexpr float kApart = 24.0f;
// The afterimages' own maximum alphas.
constexpr float kMaxAlphas[2] = {0.6f, 0.3f};
// Inside a box: at least this many pixels; the opaque box moves them from
// the faint picture by this much (the three channels' sum) on average; the
// translucent one covers about its alpha's share of that.
constexpr int kMinBoxPixels = 60;
constexpr double kMinOpaqueChange = 60.0;
constexpr double kShareTolerance = 0.15;
// Round a box: the ring this many pixels wide outside its bounds (taken
// off the edge above), where the floor must stay within a step of the
// faint picture's colour in every channel.
constexpr int kRing = 24;
constexpr std::uint32_t kFloorSteps = 2;

// The afterimages' maximum alpha in a run: theirs, almost 0, 1.
enum class eImages { kFaint, kTranslucent, kOpaque };

struct cWhipReading {
    cPicture picture;
    bool weapon = false;
    // The projected centres of the weapon's box and of each afterimage's.
    float hand[2] = {};
    float image[2][2] = {};
    cPixelRect handBox, imageBox[2];
    float alpha[2] = {};
};

class DemoWhipAfterimagesGl : public demo_gl::DemoGameGl {
protected:
    // A figure's rectangle or a floor's colour read: a quarter frame.
    DemoWhipAfterimagesGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    static std::vector<demodata::cGameFile> WhipFiles()
    {
        std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
        const std::string text = demodata::DemoSettingsText() + demodata::HandWeaponSettingsLine("WHIP");
        for (demodata::cGameFile& f : files)
            if (f.path == demodata::kSettingsName)
                f.bytes.assign(text.begin(), text.end());
        return files;
    }

    // The box's centre and its projected bounds (through the world matrix
    // of the bone it hangs on), shrunk by a few pixels so that its edges
    // (blended with the rasteriser's coverage) stay out.
    static bool BoxAt(const cPicture& p, const D3DXMATRIX& bone, float centre[2], cPixelRect* bounds)
    {
        const auto project = [&](float dx, float dy, float dz, float out[2]) {
            const D3DXVECTOR3 local(demodata::kWhipBoxAt[0] + dx, demodata::kWhipBoxAt[1] + dy,
                                    demodata::kWhipBoxAt[2] + dz);
            D3DXVECTOR3 world;
            D3DXVec3TransformCoord(&world, &local, &bone);
            return Project(p, world, &out[0], &out[1]);
        };
        if (!project(0, 0, 0, centre))
            return false;
        const float h = demodata::kWhipBoxHalf;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (int corner = 0; corner < 8; ++corner) {
            float at[2];
            if (!project(corner & 1 ? h : -h, corner & 2 ? h : -h, corner & 4 ? h : -h, at))
                return false;
            x0 = std::min(x0, at[0]);
            y0 = std::min(y0, at[1]);
            x1 = std::max(x1, at[0]);
            y1 = std::max(y1, at[1]);
        }
        *bounds = {static_cast<int>(x0) + kEdge, static_cast<int>(y0) + kEdge, static_cast<int>(x1) - kEdge,
                   static_cast<int>(y1) - kEdge};
        return true;
    }

    static const D3DXMATRIX* BoxBone(cObj* o)
    {
        auto* g = dynamic_cast<cGameObj*>(o);
        const cModelNode* bone = g != nullptr ? g->GetBone(1) : nullptr;
        return bone != nullptr ? &bone->world : nullptr;
    }

    cWhipReading Read(eImages images)
    {
        cWhipReading r;
        Start(WhipFiles());
        if (IsSkipped() || HasFatalFailure())
            return r;
        EXPECT_TRUE(PlayTo(1, kCodeFrame)) << "after " << passes_ << " passes";
        pl0000* player = MainPlayer();
        auto* weapon = player != nullptr ? dynamic_cast<wp000b*>(player->mWeaponObj[0][0]) : nullptr;
        if (weapon == nullptr) {
            Stop();
            return r;
        }
        weapon->SetMotion(kAfterimageCode);
        wp000c* image[2] = {};
        for (int i = 0; i < 2; ++i) {
            image[i] = dynamic_cast<wp000c*>(weapon->afterimages[i].Get());
            if (image[i] != nullptr && images != eImages::kTranslucent)
                image[i]->SetDelay(image[i]->delay, images == eImages::kOpaque ? 1.0f : kFaintAlpha);
        }
        // The presented frame shows the objects of the frame before.
        EXPECT_TRUE(PlayTo(1, kAfterimageReadFrame - 1)) << "after " << passes_ << " passes";
        const D3DXMATRIX* now[3] = {BoxBone(weapon), BoxBone(image[0]), BoxBone(image[1])};
        D3DXMATRIX bones[3];
        for (int i = 0; i < 3; ++i)
            if (now[i] != nullptr)
                bones[i] = *now[i];
        EXPECT_TRUE(PlayTo(1, kAfterimageReadFrame)) << "after " << passes_ << " passes";
        r.picture = Presented();
        EXPECT_EQ(weapon->motionCode, kAfterimageCode);
        EXPECT_EQ(weapon->afterimageFlag, 1u);
        r.weapon = r.picture.width > 0 && now[0] != nullptr && now[1] != nullptr && now[2] != nullptr &&
                   BoxAt(r.picture, bones[0], r.hand, &r.handBox) &&
                   BoxAt(r.picture, bones[1], r.image[0], &r.imageBox[0]) &&
                   BoxAt(r.picture, bones[2], r.image[1], &r.imageBox[1]);
        for (int i = 0; i < 2 && r.weapon; ++i)
            r.alpha[i] = image[i]->alpha;
        Stop();
        return r;
    }
};

std::uint32_t ArgbChannel(std::uint32_t argb, int c)
{
    return (argb >> (16 - 8 * c)) & 0xffu;
}

TEST_F(DemoWhipAfterimagesGl, TheAfterimagesTrailTheHandTranslucently)
{
    const cWhipReading shown = Read(eImages::kTranslucent);
    if (IsSkipped() || HasFatalFailure())
        return;
    const cWhipReading faint = Read(eImages::kFaint);
    const cWhipReading opaque = Read(eImages::kOpaque);
    ASSERT_TRUE(shown.weapon && faint.weapon && opaque.weapon) << "no wp000b with both afterimages in hand slot 0";
    for (const cWhipReading* r : {&faint, &opaque}) {
        ASSERT_EQ(r->picture.width, shown.picture.width);
        ASSERT_EQ(r->picture.height, shown.picture.height);
    }
    const int w = shown.picture.width, h = shown.picture.height;
    // Along the walk: the later afterimage stands further from the hand.
    const auto distance = [&](const float a[2]) { return std::hypot(a[0] - shown.hand[0], a[1] - shown.hand[1]); };
    EXPECT_GT(distance(shown.image[0]), Scaled(kApart));
    EXPECT_GT(distance(shown.image[1]), distance(shown.image[0]) + Scaled(kApart));
    double share[2] = {};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("afterimage " + std::to_string(i));
        EXPECT_NEAR(shown.alpha[i], kMaxAlphas[i], 1e-4f);
        EXPECT_FLOAT_EQ(opaque.alpha[i], 1.0f);
        // Inside the box: how far the picture moves from the faint run's
        // towards the opaque run's.
        const cPixelRect r = shown.imageBox[i];
        double moved = 0, full = 0;
        int pixels = 0;
        for (int y = std::max(0, r.y0); y < std::min(h, r.y1); ++y)
            for (int x = std::max(0, r.x0); x < std::min(w, r.x1); ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x;
                const std::uint32_t s = shown.picture.pixels[at], f = faint.picture.pixels[at],
                                    o = opaque.picture.pixels[at];
                for (int c = 0; c < 3; ++c) {
                    moved += std::fabs(double(ArgbChannel(s, c)) - double(ArgbChannel(f, c)));
                    full += std::fabs(double(ArgbChannel(o, c)) - double(ArgbChannel(f, c)));
                }
                ++pixels;
            }
        share[i] = full > 0 ? moved / full : 0.0;
        std::printf("afterimage %d (alpha %.2f) at %.0f,%.0f, hand at %.0f,%.0f: %d pixels, %.1f from the faint "
                    "picture when opaque, %.2f of it shown\n",
                    i, shown.alpha[i], shown.image[i][0], shown.image[i][1], shown.hand[0], shown.hand[1], pixels,
                    pixels > 0 ? full / pixels : 0.0, share[i]);
        EXPECT_GE(pixels, ScaledCount(kMinBoxPixels));
        EXPECT_GE(full, kMinOpaqueChange * pixels);
        EXPECT_NEAR(share[i], kMaxAlphas[i], kShareTolerance);
        // The floor round the box: no glare of the afterimage.
        std::uint32_t worst = 0;
        int ring = 0;
        for (int y = std::max(0, r.y0 - kEdge - Scaled(kRing)); y < std::min(h, r.y1 + kEdge + Scaled(kRing)); ++y)
            for (int x = std::max(0, r.x0 - kEdge - Scaled(kRing)); x < std::min(w, r.x1 + kEdge + Scaled(kRing)); ++x) {
                const bool inBox = x >= r.x0 - 2 * kEdge && x < r.x1 + 2 * kEdge && y >= r.y0 - 2 * kEdge &&
                                   y < r.y1 + 2 * kEdge;
                const bool inOther = x >= shown.imageBox[1 - i].x0 - 2 * kEdge &&
                                     x < shown.imageBox[1 - i].x1 + 2 * kEdge &&
                                     y >= shown.imageBox[1 - i].y0 - 2 * kEdge &&
                                     y < shown.imageBox[1 - i].y1 + 2 * kEdge;
                const bool inHand = x >= shown.handBox.x0 - 2 * kEdge && x < shown.handBox.x1 + 2 * kEdge &&
                                    y >= shown.handBox.y0 - 2 * kEdge && y < shown.handBox.y1 + 2 * kEdge;
                if (inBox || inOther || inHand)
                    continue;
                const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x;
                for (int c = 0; c < 3; ++c) {
                    const std::uint32_t s = ArgbChannel(shown.picture.pixels[at], c),
                                        f = ArgbChannel(faint.picture.pixels[at], c);
                    worst = std::max(worst, s > f ? s - f : f - s);
                }
                ++ring;
            }
        std::printf("afterimage %d: the floor round it within %u of the faint picture over %d pixels\n", i, worst,
                    ring);
        EXPECT_GT(ring, 0);
        EXPECT_LE(worst, kFloorSteps) << "the floor round the afterimage changed colour";
    }
    EXPECT_LT(share[1], share[0]);
}

} // namespace
