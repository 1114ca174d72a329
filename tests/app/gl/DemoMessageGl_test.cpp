// The demo's developer message ([DEV_MESSAGE] 1000000c) on the GL backend:
// 30 frames after it starts, the glyphs typed by then show the text colour
// inside their quads, the tail of the "g" of "Saving" whole below the
// baseline; after its close those texels are gone. The message is
// shown kMessageFrames (the demo's 300 read no more).

#include "DemoGameGl.h"
#include "MessGlyphReads.h"

#include "app/DevMessage.h"
#include "ui/mess/cMessPlayerHud.h"

#include <string>
#include <vector>

namespace {

using demo_gl::DemoGameGl;

constexpr int kTypedFrames = 30;
constexpr int kMessageFrames = 60;
constexpr int kClosedFrames = 340;
constexpr int kAfterCloseFrames = 4;
// The demo's checker panel covers the text's middle: the glyphs either side
// of it show some 440.
constexpr int kLeastTextPixels = 200;

struct cQuad {
    float x0, y0, x1, y1; // 1280 x 720 layout space
};

// Pixels inside the quads of the text colour in `a` and not in `b` (the
// demo's panels of the same cream stay in both).
int TextPixels(const demodata::cPicture& a, const demodata::cPicture& b, const std::vector<cQuad>& quads)
{
    if (a.width != b.width || a.height != b.height)
        return -1;
    const float sx = static_cast<float>(a.width) / 1280.0f, sy = static_cast<float>(a.height) / 720.0f;
    int n = 0;
    for (const cQuad& q : quads)
        for (int y = static_cast<int>(q.y0 * sy); y < static_cast<int>(q.y1 * sy); ++y)
            for (int x = static_cast<int>(q.x0 * sx); x < static_cast<int>(q.x1 * sx); ++x) {
                if (x < 0 || y < 0 || x >= a.width || y >= a.height)
                    continue;
                const std::size_t at = static_cast<std::size_t>(y) * a.width + x;
                n += demo_gl::MessTextTexel(a.pixels[at]) && !demo_gl::MessTextTexel(b.pixels[at]) ? 1 : 0;
            }
    return n;
}

// The demo's files with the message shown kMessageFrames.
std::vector<demodata::cGameFile> FilesWithShortMessage()
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    const std::string key = "[DEV_MESSAGE] 1000000c\n";
    for (demodata::cGameFile& f : files) {
        if (f.path != demodata::kSettingsName)
            continue;
        std::string text(f.bytes.begin(), f.bytes.end());
        const std::size_t at = text.find(key);
        if (at != std::string::npos)
            text.replace(at, key.size(), "[DEV_MESSAGE] 1000000c " + std::to_string(kMessageFrames) + "\n");
        f.bytes.assign(text.begin(), text.end());
    }
    return files;
}

class DemoMessageGl : public DemoGameGl {
protected:
    // Layout pixels read: the layouts' design size.
    DemoMessageGl() : DemoGameGl(demo_gl::kDesignFrame) {}
    void SetUp() override { Start(FilesWithShortMessage()); }
};

} // namespace

TEST_F(DemoMessageGl, TheDevMessageTypesItsGlyphsAndClears)
{
    if (IsSkipped())
        return;
    // Until the message has typed its first glyph (a run before this one in
    // the program may leave its player until the settings are read).
    const auto typedPlayer = [] {
        const auto* p = static_cast<const cMessPlayerHud*>(DevMessage::Player());
        return p != nullptr && !p->Objects().empty() ? p : nullptr;
    };
    for (int passes = 0; typedPlayer() == nullptr && passes < demo_gl::kPassLimit; ++passes)
        ASSERT_TRUE(Pass(false));
    const cMessPlayerHud* player = typedPlayer();
    ASSERT_NE(player, nullptr) << "the message never started";
    for (int i = 0; i < kTypedFrames; ++i)
        ASSERT_TRUE(Pass());
    std::vector<cQuad> quads;
    for (const cMessGlyphObject& o : player->Objects())
        if (!o.icon)
            quads.push_back({o.cx - o.w / 2.0f + 640.0f, 360.0f - o.cy - o.h / 2.0f, o.cx + o.w / 2.0f + 640.0f,
                             360.0f - o.cy + o.h / 2.0f});
    ASSERT_GE(quads.size(), 5u) << "glyphs typed by now";
    const demodata::cPicture typing = Presented();
    // The quads of "g" and "n" in "Saving" (the player goes with the close).
    demodata::cPixelRect gQuad, nQuad;
    ASSERT_TRUE(demo_gl::GlyphQuad(typing, *player, 'g', &gQuad) && demo_gl::GlyphQuad(typing, *player, 'n', &nQuad))
        << "the g and the n are typed";
    // Until the close (at most kClosedFrames), then a few frames for the
    // presented picture to be one drawn after it.
    int frames = 0;
    for (; frames < kClosedFrames && DevMessage::Player() != nullptr; ++frames)
        ASSERT_TRUE(Pass());
    EXPECT_EQ(DevMessage::Player(), nullptr) << "open after " << frames << " frames";
    EXPECT_LE(frames, kMessageFrames - kTypedFrames) << "closed by its shown frames";
    for (int i = 0; i < kAfterCloseFrames; ++i)
        ASSERT_TRUE(Pass());
    const demodata::cPicture closed = Presented();
    // The tail of the g reaches below the baseline the n stands on (the
    // cream of the panels behind left out).
    const demo_gl::cTailReading tail = demo_gl::ReadTail(typing, &closed, gQuad, nQuad);
    std::printf("the g's tail %d rows below the n, of a %d-row quad\n", tail.depth, tail.quadHeight);
    EXPECT_TRUE(tail.found) << "the g and the n show";
    EXPECT_GE(tail.depth * demo_gl::kTailDivisor, tail.quadHeight) << "the g is drawn whole, its tail below the baseline";
    const int shown = TextPixels(typing, closed, quads), left = TextPixels(closed, typing, quads);
    std::printf("%zu glyphs: %d text pixels while typing that went with the close, %d new after it\n", quads.size(),
                shown, left);
    EXPECT_GT(shown, kLeastTextPixels);
    EXPECT_LT(left, shown / 20);
}
