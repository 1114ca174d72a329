#pragma once
// The demo game folder run in-process through its developer settings on the
// GL backend (a GL context of SDL's offscreen driver, headless), with the
// first-run display settings and the real pass list, at the back buffer size
// the test names (ZORVANE_BACK_BUFFER); whole presented frames are read back
// and world points projected into them. Start takes the folder's files (the
// demo's, or changed by a test).

#include "TempPattern.h"
#include "app/AppMainLoop.h"
#include "app/AppStartup.h"
#include "app/GameTask.h"
#include "demodata/DemoData.h"
#include "demodata/DemoPicture.h"
#include "demodata/DemoGameFilesOnce.h"
#include "demodata/DemoHudGauge.h"
#include "demodata/DemoRooms.h"
#include "demodata/DemoScenery.h"
#include "demodata/DemoShopScreens.h"
#include "fixtures/DataDirBuilder.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "model/node/cModelNode.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/gl/GlBackend.h"
#include "player/pl0000.h"
#include "player/side/hudfeed/PlayerHudFeed.h"
#include "render/FadeManager.h"
#include "render/shader/cModelShaderLib.h"
#include "scene/CarriedVitality.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"
#include "state/HudStatusWord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace demo_gl {

using demodata::cPicture;
using demodata::cPixelRect;

// SDL's headless drivers, the GL backend, frames back to back, and a
// runtime folder of the test's own for the single-instance lock and the
// service store.
class cGlAppEnv {
public:
    cGlAppEnv()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("ZORVANE_GPU", "opengl", 1);
        // Frames back to back: a pass is one frame however loaded the
        // machine is, so a run takes the same frames each time.
        setenv("ZORVANE_FREE_FRAMES", "1", 0);
        std::string pattern = TempPattern("zv-app-gl-");
        if (const char* dir = mkdtemp(pattern.data())) {
            folder_ = dir;
            setenv("XDG_RUNTIME_DIR", dir, 1);
            setenv("XDG_DATA_HOME", dir, 1);
        }
    }
    ~cGlAppEnv()
    {
        std::error_code ec;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ec);
    }

private:
    std::string folder_;
};

inline const cGlAppEnv gEnv;

// The demo game folder's files with the settings lines of the given keys
// taken out.
inline std::vector<demodata::cGameFile> DemoGameFilesWithout(std::initializer_list<const char*> keys)
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    for (demodata::cGameFile& f : files) {
        if (f.path != demodata::kSettingsName)
            continue;
        std::string text(f.bytes.begin(), f.bytes.end());
        for (const char* key : keys) {
            const std::size_t at = text.find(key);
            if (at != std::string::npos)
                text.erase(at, text.find('\n', at) + 1 - at);
        }
        f.bytes.assign(text.begin(), text.end());
    }
    return files;
}

// The room without the banner or the fixture list drawn over it
// ("[DEV_HUD]", "[DEV_LAYOUT]", "[DEV_LIST]").
inline std::vector<demodata::cGameFile> DemoGameFilesWithoutBanner()
{
    return DemoGameFilesWithout({"[DEV_HUD]", "[DEV_LAYOUT]", "[DEV_LIST]"});
}

// The back buffer a test renders at: a quarter of the 1280 x 720 frame where
// it reads a figure's rectangle or a floor's colour, the layouts' design size
// where it reads their pixels.
struct cFrameSize {
    int width, height;
    const char* text;
};
constexpr cFrameSize kQuarterFrame{640, 360, "640x360"};
// Where a test reads only large rectangles (a figure's box, a panel, a
// gauge, a floor's colour) and no text: a sixteenth of the frame.
constexpr cFrameSize kSixteenthFrame{320, 180, "320x180"};
constexpr cFrameSize kDesignFrame{1280, 720, "1280x720"};
// Where a test reads the game's state alone and no pixel: an eighth of the
// frame (the program's smallest back buffer is 64 a side).
constexpr cFrameSize kStateFrame{160, 90, "160x90"};

constexpr int kReadFrame = 90;
constexpr int kPassLimit = 4000;
// The floor patch: this far in front of the player towards the camera,
// this many pixels either side of its projection (at 1280 x 720).
constexpr float kFloorAhead = 1.5f;
constexpr int kPatch = 6;

// The rectangle's pixels that pass the test of their red, green and blue.
template <typename Kind>
int TexelsWhere(const cPicture& p, const cPixelRect& r, Kind&& kind)
{
    int n = 0;
    for (int y = std::max(r.y0, 0); y < std::min(r.y1, p.height); ++y)
        for (int x = std::max(r.x0, 0); x < std::min(r.x1, p.width); ++x) {
            const std::uint32_t c = p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                                             static_cast<std::size_t>(x)];
            if (kind(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF)))
                ++n;
        }
    return n;
}

// The pixels within a margin a channel of the colour (0xRRGGBB).
inline int ColourTexels(const cPicture& p, const cPixelRect& r, std::uint32_t rgb, int margin = 24)
{
    const int red = static_cast<int>((rgb >> 16) & 0xFF), green = static_cast<int>((rgb >> 8) & 0xFF),
              blue = static_cast<int>(rgb & 0xFF);
    return TexelsWhere(p, r, [&](int cr, int cg, int cb) {
        return std::abs(cr - red) <= margin && std::abs(cg - green) <= margin && std::abs(cb - blue) <= margin;
    });
}

// The checker's blue squares (0x3070c0), within a margin a channel.
inline int CheckerBlueTexels(const cPicture& p, const cPixelRect& r)
{
    return ColourTexels(p, r, 0x3070C0u);
}

// A label's white text: every channel above `least` (lower where a small
// frame blends the glyphs with their panel).
inline int WhiteTexels(const cPicture& p, const cPixelRect& r, int least = 200)
{
    return TexelsWhere(p, r, [least](int cr, int cg, int cb) { return cr > least && cg > least && cb > least; });
}

// The pixels of the rectangle that differ between two pictures.
inline int ChangedTexels(const cPicture& a, const cPicture& b, const cPixelRect& r)
{
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size())
        return 0;
    int n = 0;
    for (int y = std::max(r.y0, 0); y < std::min(r.y1, a.height); ++y)
        for (int x = std::max(r.x0, 0); x < std::min(r.x1, a.width); ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x);
            n += a.pixels[i] != b.pixels[i] ? 1 : 0;
        }
    return n;
}

// The soldier's lit green: green well above red and blue.
using demodata::SoldierTexels;

// A layout rectangle of the 1280 x 720 design in the picture, a few pixels
// inside its edges.
inline cPixelRect ScreenRect(const cPicture& p, const demodata::cDemoScreenRect& r)
{
    const float sx = static_cast<float>(p.width) / 1280.0f, sy = static_cast<float>(p.height) / 720.0f;
    return {static_cast<int>(r.x0 * sx) + 4, static_cast<int>(r.y0 * sy) + 4, static_cast<int>(r.x1 * sx) - 4,
            static_cast<int>(r.y1 * sy) - 4};
}

class DemoGameGl : public ::testing::Test {
protected:
    explicit DemoGameGl(cFrameSize frame) : frame_(frame) {}

    void SetUp() override { Start(demodata::DemoGameFilesOnce()); }
    void TearDown() override { Stop(); }

    // The program started in a game folder of these files with the named
    // settings file (skipped without a GL context).
    void Start(const std::vector<demodata::cGameFile>& files, const char* settings = demodata::kSettingsName)
    {
        game_ = std::make_unique<fixtures::DataDirBuilder>();
        for (const demodata::cGameFile& f : files)
            ASSERT_TRUE(game_->AddFile(f.path, f.bytes));
        ASSERT_NE(getcwd(back_, sizeof back_), nullptr);
        ASSERT_EQ(chdir(game_->Root().c_str()), 0);
        setenv(kSettingsVariable, game_->PathOf(settings).c_str(), 1);
        setenv(kBackBufferVariable, frame_.text, 1);
        // The HUD's status timer outlives a game of the program: a coin or a
        // hit in an earlier game would keep this one's HUD shown.
        HudStatusTimer.store(0, std::memory_order_relaxed);
        PlayerHudFeed::State().forceShown = 0;
        // So do the game progress and the vitality carried from room to room
        // (an earlier test's low vitality lost this one's duel): each game
        // starts from what the test program started with, as a new start of
        // the program would.
        static const cGameProgress fresh = gGameProgress;
        gGameProgress = fresh;
        ResetCarriedVitality();
        const int init = AppInit();
        // A start-up that failed part way is shut down too: what it started
        // (the sound's device and threads among them) must not run on into
        // the next test or the program's exit.
        started_ = true;
        ASSERT_EQ(init, 1) << AppFailedStep() << " " << (AppFailedDetail() ? AppFailedDetail() : "");
        passes_ = scene_ = played_ = 0;
        playing_ = false;
        const char* every = std::getenv("ZV_GL_DRAW_EVERY_FRAME");
        drawsOffAllowed_ = every == nullptr || std::strcmp(every, "1") != 0;
        drawsOffSeen_ = false;
        drawnRun_ = 0;
        if (Backend() == nullptr)
            GTEST_SKIP() << "no OpenGL 4.5 context: the device runs on the reference backend";
    }
    void Stop()
    {
        if (started_)
            std::printf("passes: %d drawn in play, %d drawn out of play, %d with the draws off\n", counts_.drawn,
                        counts_.drawnOut, counts_.off);
        counts_ = {};
        reads_ = 0;
        if (started_)
            AppExit();
        started_ = false;
        // The settings' first room stays in the game task record.
        GameTask::SetSceneEntry(0, 0);
        unsetenv(kSettingsVariable);
        unsetenv(kBackBufferVariable);
        if (back_[0] != 0) {
            EXPECT_EQ(chdir(back_), 0);
            back_[0] = 0;
        }
        game_.reset();
    }

    // A length in pixels of the 1280 x 720 frame, and a count of its pixels,
    // at this test's frame (the same part of the picture).
    int Scaled(int at1280) const { return at1280 * frame_.width / kDesignFrame.width; }
    float Scaled(float at1280) const
    {
        return at1280 * static_cast<float>(frame_.width) / static_cast<float>(kDesignFrame.width);
    }
    int ScaledCount(int at1280) const
    {
        return at1280 * frame_.width / kDesignFrame.width * frame_.height / kDesignFrame.height;
    }

    // The device's backend now (a settings reset makes a new one).
    static cGlBackend* Backend() { return dynamic_cast<cGlBackend*>(Hw::GetDevice()->Backend()); }

    // The HUD held shown by the feed's force word: with no foe near and
    // nothing to show the feed fades it out. A scene's start clears it.
    static void HoldHudShown() { PlayerHudFeed::State().forceShown = 1; }

    // Passes of the frame loop until frame `frame` of the scene's play state
    // (scenes counted from 1 as play begins); false at the pass limit. The
    // passes before the last kDrawnBeforeRead frames of play before that one
    // run with the draws off (nothing reads them), unless the test asked for
    // every frame drawn.
    bool PlayTo(int scene, int frame) { return PlayToDrawing(scene, frame, kDrawnBeforeRead); }

    // PlayTo for frames no reading follows (a wait for an event, say): all
    // of them run with the draws off. A reading after them needs a PlayTo
    // of kDrawnBeforeRead frames or more first, which Presented checks.
    bool PlayUnreadTo(int scene, int frame) { return PlayToDrawing(scene, frame, 0); }

    // One pass of the frame loop, counted as drawn for Presented's check,
    // or (`drawn` false, for a pass no reading follows within
    // kDrawnBeforeRead passes) with the draws off; false once the program
    // ends. For a test that counts passes, not frames of play.
    bool Pass(bool drawn = true)
    {
        const bool more = RunPass(!drawn);
        SetDrawsOff(false);
        return more;
    }

    // Every frame drawn from now on: for a reading that depends on a picture
    // kept from an earlier frame (a copy of the room under a pause, say).
    // ZV_GL_DRAW_EVERY_FRAME=1 asks it of every test.
    void DrawEveryFrame() { drawsOffAllowed_ = false; }

    // The play frames drawn before the one a test reads: the looks that
    // carry over from frame to frame (fades, trails, blends) settle in them.
    static constexpr int kDrawnBeforeRead = 16;

    cPicture Presented()
    {
        // A reading of a frame whose draws were off, or drawn only just
        // after frames without draws, would read what the test harness left out.
        EXPECT_TRUE(!drawsOffSeen_ || drawnRun_ >= kDrawnBeforeRead)
            << "the picture read follows " << drawnRun_ << " drawn passes after passes with the draws off";
        cPicture p;
        UINT w = 0, h = 0;
        cGlBackend* gl = Backend();
        EXPECT_TRUE(gl != nullptr && gl->ReadPresented(&p.pixels, &w, &h));
        p.width = static_cast<int>(w);
        p.height = static_cast<int>(h);
        EXPECT_EQ(p.width, frame_.width);
        EXPECT_EQ(p.height, frame_.height);
        LogPicture(p);
        return p;
    }

private:
    // The passes to the frame, those more than `drawn` before it with the
    // draws off; the draws on again after them.
    bool PlayToDrawing(int scene, int frame, int drawn)
    {
        const bool reached = PassesTo(scene, frame, drawn);
        SetDrawsOff(false);
        return reached;
    }

    bool PassesTo(int scene, int frame, int drawn)
    {
        for (; passes_ < kPassLimit; ++passes_) {
            if (!RunPass(Undrawn(scene, frame, drawn)))
                return false;
            const bool playing = SceneManager::GetState() == SceneManager::kStatePlay;
            if (playing && !playing_) {
                ++scene_;
                played_ = 0;
            }
            playing_ = playing;
            played_ += playing ? 1 : 0;
            if (scene_ == scene && played_ == frame)
                return true;
        }
        return false;
    }

    // One pass of the frame loop, with the draws off if asked (and allowed);
    // false once the program ends.
    bool RunPass(bool undrawn)
    {
        const bool off = SetDrawsOff(drawsOffAllowed_ && undrawn);
        const bool inPlay = SceneManager::GetState() == SceneManager::kStatePlay;
        if (AppMainLoopPass() == 0)
            return false;
        drawsOffSeen_ = drawsOffSeen_ || off;
        drawnRun_ = off ? 0 : drawnRun_ + 1;
        ++(off ? counts_.off : inPlay ? counts_.drawn : counts_.drawnOut);
        return true;
    }

    // Whether the next pass runs with the draws off on the way to the
    // frame: every pass but the last `drawn` frames of play before it. The
    // passes before play (a scene's loading and fade-in) are drawn only
    // where those frames begin in them: a frame of the next scene closer
    // than `drawn` to its start, and then only its last passes before play.
    bool Undrawn(int scene, int frame, int drawn) const
    {
        if (scene_ == scene - 1 && !playing_ && frame <= drawn)
            return !NearPlay(drawn - frame);
        return scene_ < scene - 1 || (scene_ == scene - 1 && (playing_ || frame > drawn)) ||
               (scene_ == scene && played_ + drawn < frame);
    }

    // Whether the next pass out of play may be one of the last `before`
    // before the scene's first frame of play: it is once the entry's fade
    // out has at most that many frames left (the passes after it are
    // fewer than those). An entry without a fade out is drawn whole; the
    // passes before the entry (the boot's load, the last scene's leave, the
    // wait for the equipment reload) are not.
    static bool NearPlay(int before)
    {
        const int state = SceneManager::GetState(), step = SceneManager::GetStep();
        if (state == SceneManager::kStateBeginPlay)
            return true;
        if (state != SceneManager::kStateEntry)
            return false;
        if (step == SceneManager::kEntryFadeOutStep)
            return cFadeManager::FramesLeft(cFadeManager::kScreenFadeId) <= before;
        return step > SceneManager::kEntryFadeOutStep || !SceneManager::EntryFadesOut(SceneManager::GetEntryFadeKind());
    }

    // ZV_GL_PICTURE_LOG=FILE: a line for each picture read (the test, the
    // reading's number in its game, a hash of its pixels), to compare two
    // ways of running the tests.
    void LogPicture(const cPicture& p)
    {
        const int read = reads_++;
        const char* log = std::getenv("ZV_GL_PICTURE_LOG");
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        FILE* f = log != nullptr && test != nullptr ? std::fopen(log, "a") : nullptr;
        if (f == nullptr)
            return;
        std::uint64_t hash = 14695981039346656037ull;
        for (std::uint32_t c : p.pixels)
            hash = (hash ^ c) * 1099511628211ull;
        std::fprintf(f, "%s.%s %d %dx%d %016llx\n", test->test_suite_name(), test->name(), read, p.width, p.height,
                     static_cast<unsigned long long>(hash));
        std::fclose(f);
    }

    // Whether the draws are off now.
    static bool SetDrawsOff(bool off)
    {
        cGlBackend* gl = Backend();
        return gl != nullptr && gl->SetDrawsOff(off) && off;
    }

protected:
    // A world point in the presented picture: the scene fills its width,
    // centred in its height.
    static bool Project(const cPicture& p, const D3DXVECTOR3& at, float* x, float* y)
    {
        const D3DXMATRIX& vp = cModelShaderLib::ViewSlot(0).matrices[cModelShaderLib::kViewProjection];
        const D3DXVECTOR4 in(at.x, at.y, at.z, 1.0f);
        D3DXVECTOR4 clip;
        D3DXVec4Transform(&clip, &in, &vp);
        if (clip.w <= 0.0f)
            return false;
        const float sceneHeight = static_cast<float>(p.width) * 9.0f / 16.0f;
        *x = (clip.x / clip.w + 1.0f) * 0.5f * static_cast<float>(p.width);
        *y = (static_cast<float>(p.height) - sceneHeight) * 0.5f + (1.0f - clip.y / clip.w) * 0.5f * sceneHeight;
        return true;
    }

    // How many pixels of the square `around` pixels of the 1280 x 720 frame
    // (scaled) on each side of the point's place in the picture `kind(r, g,
    // b)` takes; -1 when the point is behind the view.
    template <typename Kind>
    int PixelsAround(const cPicture& p, const D3DXVECTOR3& at, int around, Kind&& kind) const
    {
        float x = 0, y = 0;
        if (!Project(p, at, &x, &y))
            return -1;
        const int a = Scaled(around), cx = static_cast<int>(x), cy = static_cast<int>(y);
        int n = 0;
        for (int py = std::max(0, cy - a); py < std::min(p.height, cy + a + 1); ++py)
            for (int px = std::max(0, cx - a); px < std::min(p.width, cx + a + 1); ++px) {
                const std::uint32_t c =
                    p.pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(px)];
                n += kind(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                          static_cast<int>(c & 0xFF))
                         ? 1
                         : 0;
            }
        return n;
    }

    // The screen rectangle round boxes projected into the picture (corners
    // behind the camera left out).
    struct cScreenBounds {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;

        void AddBox(const cPicture& p, const D3DXVECTOR3& lo, const D3DXVECTOR3& hi, const D3DXMATRIX& world)
        {
            for (int corner = 0; corner < 8; ++corner) {
                const D3DXVECTOR3 local(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
                D3DXVECTOR3 at;
                D3DXVec3TransformCoord(&at, &local, &world);
                float x = 0, y = 0;
                if (!Project(p, at, &x, &y))
                    continue;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
        cPixelRect Rect() const
        {
            if (x0 > x1)
                return {};
            return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1) + 1, static_cast<int>(y1) + 1};
        }
    };

    // The projected box of a body (this height at scale 1 and half-width)
    // standing at the object's position.
    static cPixelRect BodyBox(const cPicture& p, cGameObj& o, float height, float radius)
    {
        const D3DXVECTOR4 at = o.Position();
        D3DXMATRIX place;
        D3DXMatrixTranslation(&place, at.x, at.y, at.z);
        cScreenBounds b;
        b.AddBox(p, D3DXVECTOR3(-radius, 0.0f, -radius), D3DXVECTOR3(radius, height * o.Scale().y, radius), place);
        return b.Rect();
    }

    // A model's bounds box through its root's world matrix.
    static cPixelRect ModelRect(const cPicture& p, cModel& model)
    {
        cScreenBounds b;
        b.AddBox(p, model.GetBoundsMin(), model.GetBoundsMax(), model.Root().world);
        return b.Rect();
    }

    // The figure's screen rectangle: each of its bones' one-unit segment of
    // the column, as a box of the column's radius through the bone's world
    // matrix. Tight around the posed figure, where its bounds cube spans
    // twice the frame.
    static cPixelRect FigureRect(const cPicture& p, cModel& model)
    {
        constexpr float r = demodata::kFigureRadius;
        constexpr float length = demodata::kFigureHeight / demodata::kBones;
        cScreenBounds b;
        for (int i = 0; i < demodata::kBones; ++i) {
            if (const cModelNode* bone = model.GetBone(i))
                b.AddBox(p, D3DXVECTOR3(-r, 0.0f, -r), D3DXVECTOR3(r, length, r), bone->world);
        }
        return b.Rect();
    }

    // A bone's world point of the object (its position without the bone).
    static D3DXVECTOR3 BoneAt(cGameObj& o, int bone)
    {
        const cModelNode* n = o.GetBone(bone);
        return n != nullptr ? D3DXVECTOR3(n->world._41, n->world._42, n->world._43)
                            : D3DXVECTOR3(o.Position().x, o.Position().y, o.Position().z);
    }

    // The floor between the player and the camera (kept inside the picture
    // when the player stands at its edge).
    cPixelRect FloorPatch(const cPicture& p, pl0000& player) const
    {
        const int patch = Scaled(kPatch);
        const D3DXVECTOR4& at = player.Position();
        float x = 0, y = 0;
        if (!Project(p, D3DXVECTOR3(at.x, demodata::kFloorHeight, at.z - kFloorAhead), &x, &y))
            return {};
        const int cx = std::clamp(static_cast<int>(x), patch, p.width - patch - 1);
        const int cy = std::clamp(static_cast<int>(y), patch, p.height - patch - 1);
        return {cx - patch, cy - patch, cx + patch + 1, cy + patch + 1};
    }

    // The reading at a frame of play: costume texels in the player's
    // figure rectangle, the mean brightness, and the floor patch's colour.
    demodata::cRgb ExpectPlayerAndLitFloorAt(int scene)
    {
        SCOPED_TRACE("scene " + std::to_string(scene));
        EXPECT_TRUE(PlayTo(scene, kReadFrame)) << "after " << passes_ << " passes: scene " << scene_ << ", frame "
                                               << played_;
        const cPicture picture = Presented();
        EXPECT_GT(picture.width, 0);
        pl0000* player = MainPlayer();
        EXPECT_NE(player, nullptr);
        if (picture.width == 0 || player == nullptr)
            return {};
        const cPixelRect rect = FigureRect(picture, *player);
        const int costume = demodata::CostumeTexels(picture, rect);
        const double mean = demodata::MeanBrightness(picture);
        const demodata::cRgb floor = demodata::MeanColour(picture, FloorPatch(picture, *player));
        std::printf("scene %d frame %d (%dx%d): %d costume texels in %d,%d - %d,%d; mean brightness %.1f; floor %s\n",
                    scene, kReadFrame, picture.width, picture.height, costume, rect.x0, rect.y0, rect.x1, rect.y1,
                    mean, demodata::Describe(floor).c_str());
        // A figure in the picture, far smaller than it.
        EXPECT_TRUE(rect.x1 > 0 && rect.y1 > 0 && rect.x0 < picture.width && rect.y0 < picture.height);
        EXPECT_LT(rect.x1 - rect.x0, picture.width / 2);
        EXPECT_LT(rect.y1 - rect.y0, picture.height);
        EXPECT_GE(costume, ScaledCount(demodata::kMinCostumeTexels));
        EXPECT_GT(mean, demodata::kMinMeanBrightness);
        EXPECT_TRUE(demodata::IsLit(floor)) << demodata::Describe(floor);
        return floor;
    }

    int passes_ = 0, scene_ = 0, played_ = 0;
    const cFrameSize frame_;

private:
    std::unique_ptr<fixtures::DataDirBuilder> game_;
    char back_[4096] = {};
    bool started_ = false;
    bool playing_ = false;
    bool drawsOffAllowed_ = true, drawsOffSeen_ = false;
    int drawnRun_ = 0;
    int reads_ = 0;
    // The passes of this game counted by PlayTo and Pass, for its closing
    // line.
    struct {
        int drawn = 0, drawnOut = 0, off = 0;
    } counts_;
};

// The HUD's action button while an offer shows it: the pixels of the key
// glyph's yellow (keyboard mode) and of the pad picture's cyan (pad mode)
// in the box of that half size (UI units round its anchor, 1280 x 720).
inline bool IsKeyTint(std::uint32_t c)
{
    const int r = static_cast<int>((c >> 16) & 0xFF), g = static_cast<int>((c >> 8) & 0xFF),
              b = static_cast<int>(c & 0xFF);
    return r > 180 && g > 160 && b < 110;
}

inline bool IsPadTint(std::uint32_t c)
{
    const int r = static_cast<int>((c >> 16) & 0xFF), g = static_cast<int>((c >> 8) & 0xFF),
              b = static_cast<int>(c & 0xFF);
    return r < 110 && g > 160 && b > 160;
}

struct cButtonTints {
    int key = 0, pad = 0;
};

inline cButtonTints ButtonRegion(const demodata::cPicture& p, float half)
{
    const float sx = static_cast<float>(p.width) / 1280.0f, sy = static_cast<float>(p.height) / 720.0f;
    const float cx = demodata::kActButtonX, cy = demodata::kActButtonY;
    const int x0 = std::max(static_cast<int>((640.0f + cx - half) * sx), 0);
    const int x1 = std::min(static_cast<int>((640.0f + cx + half) * sx), p.width);
    const int y0 = std::max(static_cast<int>((360.0f - cy - half) * sy), 0);
    const int y1 = std::min(static_cast<int>((360.0f - cy + half) * sy), p.height);
    cButtonTints n;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t c = p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                                             static_cast<std::size_t>(x)];
            n.key += IsKeyTint(c) ? 1 : 0;
            n.pad += IsPadTint(c) ? 1 : 0;
        }
    return n;
}

inline int ActionButtonPixels(const demodata::cPicture& p, float half)
{
    const cButtonTints n = ButtonRegion(p, half);
    return n.key + n.pad;
}

} // namespace demo_gl
