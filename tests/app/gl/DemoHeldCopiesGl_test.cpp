// The demo's first room with the player standing in it, 60 frames of play
// (after a few) drawn twice from one command stream: by the program's GL backend, which
// holds whole copies back (its default), and by a mirror on a context of
// its own that runs every command as it comes. Every copy the frame makes
// is of an 8-bit target into one of its format, so both present the same
// pixels frame by frame, and the held replay makes fewer copies than it was
// asked for.

#include "DemoGameGl.h"

#include "platform/gpu/gl/GlContext.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int kFrames = 60;
// Frames the mirror draws before the comparison: the targets it has not
// drawn yet hold nothing of the frames before.
constexpr int kWarmFrames = 3;

class DemoHeldCopiesGl : public demo_gl::DemoGameGl {
protected:
    DemoHeldCopiesGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override
    {
        // The program's backend holds copies, whatever the environment says.
        if (const char* setting = std::getenv("ZORVANE_GL_FUSE"))
            saved_ = setting;
        unsetenv("ZORVANE_GL_FUSE");
        std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
        for (demodata::cGameFile& f : files) {
            if (f.path == demodata::kSettingsName) {
                const std::string text = "[INIT_STAGE] 1\n[INIT_ROOM] 0\n";
                f.bytes.assign(text.begin(), text.end());
            }
        }
        Start(files);
    }
    void TearDown() override
    {
        if (mirror_ != nullptr && Hw::GetDevice() != nullptr)
            if (cGlBackend* gl = Backend())
                gl->MirrorTo(nullptr);
        mirror_.reset();
        Stop();
        if (!saved_.empty())
            setenv("ZORVANE_GL_FUSE", saved_.c_str(), 1);
    }
    std::shared_ptr<cGlBackend> mirror_;
    std::string saved_;
};

TEST_F(DemoHeldCopiesGl, HeldCopiesPresentTheFramesOfTheCommandsRunOneByOne)
{
    cGlBackend* gl = Backend();
    ASSERT_NE(gl, nullptr);
    cGlBackendOptions oneByOne;
    oneByOne.fuse = false;
    mirror_ = cGlBackend::Create(GlCreateHeadlessContext(), oneByOne);
    if (!mirror_)
        GTEST_SKIP() << "no second headless OpenGL 4.5 context";
    gl->MirrorTo(mirror_);
    ASSERT_TRUE(PlayTo(1, kWarmFrames));
    gl->ResetStats();
    for (int frame = kWarmFrames + 1; frame <= kWarmFrames + kFrames; ++frame) {
        ASSERT_TRUE(PlayTo(1, frame)) << "play did not reach frame " << frame;
        const demodata::cPicture held = Presented();
        demodata::cPicture each;
        UINT w = 0, h = 0;
        ASSERT_TRUE(mirror_->ReadPresented(&each.pixels, &w, &h));
        ASSERT_EQ(each.pixels.size(), held.pixels.size()) << "frame " << frame;
        std::size_t differ = 0, first = 0;
        for (std::size_t p = 0; p < held.pixels.size(); ++p) {
            if (held.pixels[p] != each.pixels[p] && differ++ == 0)
                first = p;
        }
        ASSERT_EQ(differ, 0u) << "frame " << frame << ": first at (" << first % w << ", " << first / w << ") "
                              << std::hex << held.pixels[first] << " against " << each.pixels[first];
    }
    // The mirror holds nothing back; the program's backend asks for copies,
    // makes fewer, and draws from a copy's source in its place.
    const cGlStats stats = gl->Stats();
    EXPECT_EQ(mirror_->Stats().copiesHeld, 0u);
    EXPECT_GE(stats.copiesHeld, static_cast<std::uint64_t>(kFrames));
    EXPECT_LE(stats.copiesMade + kFrames, stats.copiesHeld);
    EXPECT_GT(stats.sourcesSampled, 0u);
    // Draws that might copy a texture are probed once for what they read,
    // not every frame; at this size the scene's copy into the back buffer
    // is one texel for texel (its top row too) and runs as a blit.
    EXPECT_LE(stats.copyProbes, 8u);
    EXPECT_GE(stats.drawsAsBlits, static_cast<std::uint64_t>(kFrames));
    EXPECT_EQ(mirror_->Stats().copyProbes + mirror_->Stats().drawsAsBlits, 0u);
}

} // namespace
