// The program in-process on the demo game folder, whole passes of the frame
// loop (on the GL backend when it has a context, else, and always under
// ThreadSanitizer, on the reference one): "[DEV_EVENT] 1 10" plays the
// demo's event 1 through the event player, and the game camera shows its
// cuts: cut 0's fixed points, then at frame 60 of cut 1 (past its 30-frame
// blend) the key of its camera motion. On GL the pictures of the two cuts
// differ. The event opens from black, lights the prop with its own light,
// starts its effect, its cue and a rumble with cut 1 and fades out at the
// end; the prop's texture scrolls through cut 1 and the room's pillars are
// hidden in cut 2 until the game returns (on GL the picture with them has
// far more of their warm pixels). Event 2 waits for a decide before
// its last cut (on the reference backend: that test reads no picture).

#include "app/AppMainLoop.h"
#include "app/AppStartup.h"
#include "app/GameTask.h"
#include "camera/CameraManager.h"
#include "esp/EspCallEffect.h"
#include "demodata/DemoEventActors.h"
#include "demodata/DemoEventLooks.h"
#include "demodata/DemoEventMedia.h"
#include "demodata/DemoEvents.h"
#include "demodata/DemoGameFilesOnce.h"
#include "demodata/DemoRooms.h"
#include "demodata/DemoScenery.h"
#include "demodata/DemoSecondEvent.h"
#include "event/EventPlayer.h"
#include "event/EventSystem.h"
#include "event/Module.h"
#include "event/units/EventGameServices.h"
#include "fixtures/DataDirBuilder.h"
#include "hw/app/FramePacer.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/os/HwOs.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"
#include "obj/ScrollPiece.h"
#include "obj/cGameObj.h"
#include "model/light/LightList.h"
#include "platform/gpu/gl/GlBackend.h"
#include "render/FadeManager.h"
#include "render/Graphic.h"
#include "scene/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kPassLimit = 3000;
// The ordering table the menu rooms' fades draw in, after the UI.
constexpr int kMenuFadeTable = 123;

// The program started in a demo game folder of its own with the event's
// settings; Stop() ends it as a fresh program would start again.
struct cCutsceneProgram {
    fixtures::DataDirBuilder game;
    char back[4096] = {};
    std::string gpu;
    bool started = false;

    // On GL when asked (a test that reads pictures), else on the reference
    // backend.
    void Start(bool gl = true)
    {
        for (const demodata::cGameFile& f : demodata::DemoGameFilesOnce())
            if (f.path != demodata::kSettingsName) {
                ASSERT_TRUE(game.AddFile(f.path, f.bytes));
            }
        ASSERT_TRUE(game.AddFile(demodata::kSettingsName, std::string("[INIT_STAGE] 1\n[INIT_ROOM] 0\n"
                                                                      "[DEV_EVENT] 1 10\n")));
        ASSERT_NE(getcwd(back, sizeof back), nullptr);
        ASSERT_EQ(chdir(game.Root().c_str()), 0);
        setenv(kSettingsVariable, game.PathOf(demodata::kSettingsName).c_str(), 1);
        if (const char* was = std::getenv("ZORVANE_GPU"))
            gpu = was;
        // Under ThreadSanitizer a GL pass takes too long: the eyes only.
#if defined(__SANITIZE_THREAD__)
        gl = false;
#endif
        // The pictures at 640 x 360, a quarter of the 1280 x 720 frame: the
        // readings compare two pictures' shares of pixels (at 320 x 180 the
        // thin pillars keep too few of theirs).
        if (gl) {
            setenv("ZORVANE_GPU", "opengl", 1);
            setenv(kBackBufferVariable, "640x360", 1);
        }
        started = true;
        ASSERT_EQ(AppInit(), 1) << AppFailedStep();
    }
    void Stop()
    {
        if (!started)
            return;
        started = false;
        AppExit();
        // The passes' pump raised the overlay-pause bit of the inactive
        // window; later tests start as a fresh program does.
        ClearOsNotify(0);
        GameTask::SetSceneEntry(0, 0);
        unsetenv(kSettingsVariable);
        unsetenv(kBackBufferVariable);
        setenv("ZORVANE_GPU", gpu.c_str(), 1);
        if (back[0] != 0) {
            EXPECT_EQ(chdir(back), 0);
        }
    }
};

struct cEventOneRun;

struct AppDemoCutscene : ::testing::Test {
    cCutsceneProgram program;

    void TearDown() override { program.Stop(); }
    // The one run of event 1 from start-up that the first four tests read.
    static const cEventOneRun& EventOneRun();
    // One pass of the frame loop: the pump, the pre-application phase, the
    // update, draw and sound jobs, the frame's targets closed when it draws,
    // the transfer and the present.
    static void Pass()
    {
        HwOsUpdate();
        AppPreApp();
        AppKickSystemJobs();
        if (Hw::AppFramePacer().DrawsThisPass(false))
            EndFrameTargets();
        AppFrameEnd();
    }
    static const Module* Event() { return EventPlayer::Instance().Find(0, demodata::kDemoEvent); }
    // Passes until the event's playhead stands at (cut, frame); false past
    // the limit.
    static bool PlayTo(int cut, float frame)
    {
        for (int n = 0; n < kPassLimit; ++n) {
            const Module* m = Event();
            if (m != nullptr && m->GetState() == Module::kPlay && m->Env().GetCut() == cut &&
                m->Env().GetFrame() == frame)
                return true;
            Pass();
        }
        return false;
    }
    // The back buffer after the present, on GL (empty on the reference
    // backend, which draws nothing).
    static std::vector<std::uint32_t> Picture()
    {
        std::vector<std::uint32_t> pixels;
        IDirect3DDevice9Ex* device = Hw::GetDevice();
        if (dynamic_cast<cGlBackend*>(device->Backend()) == nullptr)
            return pixels;
        IDirect3DSurface9* back = nullptr;
        IDirect3DSurface9* copy = nullptr;
        D3DSURFACE_DESC desc{};
        D3DLOCKED_RECT locked{};
        if (device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back) == D3D_OK && back->GetDesc(&desc) == D3D_OK &&
            device->CreateOffscreenPlainSurface(desc.Width, desc.Height, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &copy,
                                                nullptr) == D3D_OK &&
            device->GetRenderTargetData(back, copy) == D3D_OK && copy->LockRect(&locked, nullptr, 0) == D3D_OK) {
            for (UINT y = 0; y < desc.Height; ++y) {
                const auto* row = static_cast<const std::uint32_t*>(locked.pBits) + y * (locked.Pitch / 4);
                pixels.insert(pixels.end(), row, row + desc.Width);
            }
            copy->UnlockRect();
        }
        if (copy != nullptr)
            copy->Release();
        if (back != nullptr)
            back->Release();
        return pixels;
    }
};

// The fade's colour now (0 without a fade).
std::uint32_t FadeColour()
{
    std::uint32_t argb = 0;
    return cFadeManager::GetColour(-1, &argb) != 0 ? argb : 0u;
}

// What the first four tests check, read as one run of event 1 passes their
// frames, in the order the playhead reaches them. A step's flag says the
// run got there; the run stops at the first frame it never reaches.
struct cEventOneRun {
    bool started = false;
    std::string failedStep;

    // Cut 0, frame 0.
    bool at0 = false;
    bool player = false;
    D3DXVECTOR4 playerAt0{};
    float playerYaw0 = 0;
    bool prop0 = false;
    D3DXVECTOR4 propAt0{};
    std::uint32_t fade0 = 0;
    int maskSelector0 = 0;
    int effectsBefore = 0;
    std::vector<std::uint32_t> first; // the pass after frame 0
    // Cut 0, frame 30.
    bool at0f30 = false;
    D3DXVECTOR4 eye0f30{};
    float targetY0f30 = 0;
    int controlMode0f30 = 0;
    std::vector<std::uint32_t> fixed;
    // Cut 0, frame 31.
    bool at0f31 = false;
    std::uint32_t fade0f31 = 0;
    // Cut 1, frame 5.
    bool at1f5 = false;
    int effects1f5 = 0;
    bool rumble1f5 = false;
    Hw::cEventSoundSync voice1f5{};
    // Cut 1, frame 15.
    bool at1f15 = false;
    bool prop1f15 = false;
    bool propMesh1f15 = false;
    float uv1f15 = 0;
    // Cut 1, frame 30.
    bool at1f30 = false;
    float playerX1f30 = 0;
    bool prop1f30 = false;
    float propX1f30 = 0;
    // Cut 1, frame 40.
    bool at1f40 = false;
    bool rumble1f40 = true;
    // Cut 1, frame 55.
    bool at1f55 = false;
    float uv1f55 = 0;
    bool pieces = false;
    std::string pillarsName;
    int pillarsGroup = -1;
    int pillarsShown1f55 = -1;
    // Cut 1, frame 60.
    bool at1f60 = false;
    D3DXVECTOR4 eye1f60{};
    float targetY1f60 = 0;
    std::vector<std::uint32_t> keyed;
    // Cut 2, frames 5, 25 and 58.
    bool at2f5 = false;
    int pillarsShown2f5 = -1;
    int floorShown2f5 = -1;
    bool at2f25 = false;
    std::vector<std::uint32_t> hidden;
    bool at2f58 = false;
    std::uint32_t fade2f58 = 0;
    // After the event, and 10 passes later.
    bool ended = false;
    int controlModeEnd = 0;
    bool propFoundEnd = true;
    int propCountEnd = -1;
    D3DXVECTOR4 playerAtEnd{};
    std::uint32_t fadeEnd = 0;
    int maskSelectorEnd = -1;
    int pillarsShownAfter = -1;
    std::vector<std::uint32_t> shown;
    // A black fade on the menu rooms' table (drawn after the UI), three
    // passes after it was set.
    std::vector<std::uint32_t> menuFaded;
};

// Plays event 1 once from start-up to 10 passes past its end, reading each
// test's facts at its frames; the program is stopped again.
void PlayEventOne(cEventOneRun& run)
{
    cCutsceneProgram program;
    program.Start();
    run.started = program.started && !::testing::Test::HasFatalFailure();
    if (const char* step = AppFailedStep())
        run.failedStep = step;
    if (!run.started) {
        program.Stop();
        return;
    }
    [&] {
        using T = AppDemoCutscene;
        if (!(run.at0 = T::PlayTo(0, 0.0f)))
            return;
        cGameObj* p = const_cast<cGameObj*>(SceneManager::GetPlayerObject());
        run.player = p != nullptr;
        if (p != nullptr) {
            run.playerAt0 = p->Position();
            run.playerYaw0 = p->Angles().y;
        }
        if (cObj* prop = FindCurrentEventObject(demodata::kDemoPropId, 0)) {
            run.prop0 = true;
            run.propAt0 = prop->Position();
        }
        run.fade0 = FadeColour();
        run.maskSelector0 = LightList::GetMaskSelector();
        run.effectsBefore = EspManager::EffectCallCount();
        T::Pass();
        run.first = T::Picture();

        if (!(run.at0f30 = T::PlayTo(0, 30.0f)))
            return;
        run.eye0f30 = CameraManager::GetEye(0);
        run.targetY0f30 = CameraManager::GetTarget(0).y;
        run.controlMode0f30 = CameraManager::MainCamera().controlMode;
        T::Pass();
        run.fixed = T::Picture();

        if (!(run.at0f31 = T::PlayTo(0, 31.0f)))
            return;
        run.fade0f31 = FadeColour();

        if (!(run.at1f5 = T::PlayTo(1, 5.0f)))
            return;
        run.effects1f5 = EspManager::EffectCallCount();
        Module* m = const_cast<Module*>(T::Event());
        run.rumble1f5 = m->Vib().trackRecord != nullptr;
        run.voice1f5 = EventVoiceWatch().Read();

        if (!(run.at1f15 = T::PlayTo(1, 15.0f)))
            return;
        cObj* prop = FindCurrentEventObject(demodata::kDemoPropId, 0);
        run.prop1f15 = prop != nullptr;
        run.propMesh1f15 = prop != nullptr && prop->GetMesh(0) != nullptr;
        if (run.propMesh1f15)
            run.uv1f15 = prop->GetMesh(0)->DrawState()->uv1[0];

        if (!(run.at1f30 = T::PlayTo(1, 30.0f)))
            return;
        if (p != nullptr)
            run.playerX1f30 = p->Position().x;
        if (cObj* now = FindCurrentEventObject(demodata::kDemoPropId, 0)) {
            run.prop1f30 = true;
            run.propX1f30 = now->Position().x;
        }

        if (!(run.at1f40 = T::PlayTo(1, 40.0f)))
            return;
        run.rumble1f40 = m->Vib().trackRecord != nullptr;

        if (!(run.at1f55 = T::PlayTo(1, 55.0f)))
            return;
        if (run.propMesh1f15)
            run.uv1f55 = prop->GetMesh(0)->DrawState()->uv1[0];
        // The room's two pieces, in either order.
        ScrollPiece* pillars = ObjManager::FindScrollPiece(demodata::kDemoMarksRoom, 0, 0);
        ScrollPiece* floor = ObjManager::FindScrollPiece(demodata::kDemoMarksRoom, 0, 1);
        run.pieces = pillars != nullptr && floor != nullptr;
        if (run.pieces) {
            if (std::string(pillars->GetName()) != "pillars")
                std::swap(pillars, floor);
            run.pillarsName = pillars->GetName();
            run.pillarsGroup = pillars->GetVisibilityGroup();
            run.pillarsShown1f55 = pillars->IsShown();
        }

        if (!(run.at1f60 = T::PlayTo(1, 60.0f)))
            return;
        run.eye1f60 = CameraManager::GetEye(0);
        run.targetY1f60 = CameraManager::GetTarget(0).y;
        T::Pass();
        run.keyed = T::Picture();

        if (!(run.at2f5 = T::PlayTo(2, 5.0f)))
            return;
        if (run.pieces) {
            run.pillarsShown2f5 = pillars->IsShown();
            run.floorShown2f5 = floor->IsShown();
        }

        if (!(run.at2f25 = T::PlayTo(2, 25.0f)))
            return;
        T::Pass();
        run.hidden = T::Picture();

        if (!(run.at2f58 = T::PlayTo(2, 58.0f)))
            return;
        run.fade2f58 = FadeColour();

        for (int n = 0; n < kPassLimit && T::Event() != nullptr; ++n)
            T::Pass();
        run.ended = T::Event() == nullptr;
        run.controlModeEnd = CameraManager::MainCamera().controlMode;
        run.propFoundEnd = FindCurrentEventObject(demodata::kDemoPropId, 0) != nullptr;
        run.propCountEnd = ObjManager::CountById(static_cast<std::uint32_t>(demodata::kDemoPropId), 1);
        if (p != nullptr)
            run.playerAtEnd = p->Position();
        run.fadeEnd = FadeColour();
        run.maskSelectorEnd = LightList::GetMaskSelector();
        for (int n = 0; n < 10; ++n)
            T::Pass();
        if (run.pieces)
            run.pillarsShownAfter = pillars->IsShown();
        run.shown = T::Picture();
        const int menuFade = cFadeManager::Set(0, 0xff000000u, 0xff000000u, 1, cFadeManager::kHold, 0,
                                               kMenuFadeTable, -1);
        for (int n = 0; n < 3; ++n)
            T::Pass();
        run.menuFaded = T::Picture();
        cFadeManager::Remove(menuFade);
    }();
    program.Stop();
}

const cEventOneRun& AppDemoCutscene::EventOneRun()
{
    static cEventOneRun run;
    static bool played = false;
    if (!played) {
        played = true;
        PlayEventOne(run);
    }
    return run;
}

TEST_F(AppDemoCutscene, TheGameCameraShowsTheFixedShotThenTheKeyPathAndThePicturesDiffer)
{
    const cEventOneRun& run = EventOneRun();
    ASSERT_TRUE(run.started) << run.failedStep;
    ASSERT_TRUE(run.at0f30) << "the event never reached cut 0 frame 30";
    const D3DXVECTOR4& eye = run.eye0f30;
    EXPECT_FLOAT_EQ(eye.x, demodata::kDemoEventEye[0]);
    EXPECT_FLOAT_EQ(eye.y, demodata::kDemoEventEye[1]);
    EXPECT_FLOAT_EQ(eye.z, demodata::kDemoEventEye[2]);
    EXPECT_FLOAT_EQ(run.targetY0f30, demodata::kDemoEventTarget[1]);
    EXPECT_EQ(run.controlMode0f30, cCamera::kModeFreePlacement);
    const std::vector<std::uint32_t>& fixed = run.fixed;

    ASSERT_TRUE(run.at1f60);
    const fixtures::EventCameraKey key = demodata::DemoEventKey(60);
    EXPECT_FLOAT_EQ(run.eye1f60.x, key.eye[0]);
    EXPECT_FLOAT_EQ(run.eye1f60.y, key.eye[1]);
    EXPECT_FLOAT_EQ(run.eye1f60.z, key.eye[2]);
    EXPECT_FLOAT_EQ(run.targetY1f60, key.target[1]);
    const std::vector<std::uint32_t>& keyed = run.keyed;

    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.controlModeEnd, cCamera::kModeFollow) << "following again";

    if (fixed.empty() || keyed.empty())
        GTEST_SKIP() << "no GL context: the cuts' pictures are not compared";
    ASSERT_EQ(fixed.size(), keyed.size());
    const auto differing = std::count_if(fixed.begin(), fixed.end(), [&, i = std::size_t{0}](std::uint32_t p) mutable {
        return p != keyed[i++];
    });
    std::printf("cuts: %ld of %zu pixels differ\n", static_cast<long>(differing), fixed.size());
    EXPECT_GT(differing, static_cast<long>(fixed.size() / 100)) << "the two shots show the scene differently";
}

// The move track puts the player on its cut-0 mark at frame 0; the prop is
// spawned as actor 1 and found as the event's object; the takes place both
// at each cut; at the end the prop is gone and the player stays on its last
// mark.
TEST_F(AppDemoCutscene, TheActorsTakeTheirMarksAndThePropGoesAtTheEnd)
{
    const cEventOneRun& run = EventOneRun();
    ASSERT_TRUE(run.started) << run.failedStep;
    ASSERT_TRUE(run.at0) << "the event never started";
    ASSERT_TRUE(run.player);
    EXPECT_FLOAT_EQ(run.playerAt0.x, demodata::kDemoPlayerMarks[0].x);
    EXPECT_FLOAT_EQ(run.playerAt0.z, demodata::kDemoPlayerMarks[0].z);
    EXPECT_NEAR(run.playerYaw0, demodata::kDemoPlayerMarks[0].yaw, 1e-5f);
    ASSERT_TRUE(run.prop0) << "the prop is not the event's actor";
    EXPECT_FLOAT_EQ(run.propAt0.x, demodata::kDemoPropMarks[0].x);
    EXPECT_FLOAT_EQ(run.propAt0.z, demodata::kDemoPropMarks[0].z);

    ASSERT_TRUE(run.at1f30);
    EXPECT_FLOAT_EQ(run.playerX1f30, demodata::kDemoPlayerMarks[1].x);
    ASSERT_TRUE(run.prop1f30);
    EXPECT_FLOAT_EQ(run.propX1f30, demodata::kDemoPropMarks[1].x);

    EXPECT_TRUE(run.ended);
    EXPECT_FALSE(run.propFoundEnd);
    EXPECT_EQ(run.propCountEnd, 0) << "the prop is gone";
    EXPECT_FLOAT_EQ(run.playerAtEnd.x, demodata::kDemoPlayerMarks[2].x) << "left where the event put it";
    EXPECT_FLOAT_EQ(run.playerAtEnd.z, demodata::kDemoPlayerMarks[2].z);
}

TEST_F(AppDemoCutscene, TheEventOpensFromBlackLightsThePropAndFadesOutBeforeTheGameReturns)
{
    const cEventOneRun& run = EventOneRun();
    ASSERT_TRUE(run.started) << run.failedStep;
    ASSERT_TRUE(run.at0) << "the event never started";
    EXPECT_EQ(run.fade0, 0xff000000u) << "opaque black at frame 0";
    EXPECT_EQ(run.maskSelector0, 1) << "the event's own light block";
    const std::vector<std::uint32_t>& first = run.first;
    if (!first.empty()) {
        // At most 1/30 of the way in: every channel of the scene below 1/25.
        const auto dark = std::count_if(first.begin(), first.end(), [](std::uint32_t p) {
            return (p & 0xff) <= 10 && ((p >> 8) & 0xff) <= 10 && ((p >> 16) & 0xff) <= 10;
        });
        EXPECT_GT(dark, static_cast<long>(first.size() * 99 / 100)) << "the first frame of the event is black";
    }
    ASSERT_TRUE(run.at0f31);
    EXPECT_EQ(run.fade0f31, 0u) << "faded in by frame 30";
    if (!run.menuFaded.empty()) {
        const auto dark = std::count_if(run.menuFaded.begin(), run.menuFaded.end(), [](std::uint32_t p) {
            return (p & 0xff) <= 10 && ((p >> 8) & 0xff) <= 10 && ((p >> 16) & 0xff) <= 10;
        });
        EXPECT_GT(dark, static_cast<long>(run.menuFaded.size() * 99 / 100)) << "a menu fade covers the screen";
    }

    ASSERT_TRUE(run.at1f5);
    EXPECT_GT(run.effects1f5, run.effectsBefore) << "effect 1 of the event's bank at cut 1";
    EXPECT_TRUE(run.rumble1f5) << "the rumble runs";
    EXPECT_STREQ(run.voice1f5.bank, "ev01");
    EXPECT_EQ(run.voice1f5.cue, demodata::kDemoEventCue);
    ASSERT_TRUE(run.at1f40);
    EXPECT_FALSE(run.rumble1f40) << "30 frames of rumble";

    ASSERT_TRUE(run.at2f58);
    EXPECT_GE(run.fade2f58 >> 24, 0xf0u) << "nearly black at the end of cut 2";
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.fadeEnd, 0u) << "the fade goes with the event";
    EXPECT_EQ(run.maskSelectorEnd, 0);
    EXPECT_EQ(run.controlModeEnd, cCamera::kModeFollow);
}

// The prop's mesh 0 takes the latest reached UV record of cut 1; the
// pillars of the room at the marks (piece 1 of room 0x102) vanish with cut
// 2 and return with the follow camera.
TEST_F(AppDemoCutscene, ThePropsTextureScrollsAndThePillarsVanishInTheLastShot)
{
    const cEventOneRun& run = EventOneRun();
    ASSERT_TRUE(run.started) << run.failedStep;
    ASSERT_TRUE(run.at1f15) << "the event never reached cut 1";
    ASSERT_TRUE(run.prop1f15);
    ASSERT_TRUE(run.propMesh1f15);
    EXPECT_FLOAT_EQ(run.uv1f15, 2 * demodata::kDemoScrollStep);
    ASSERT_TRUE(run.at1f55);
    EXPECT_FLOAT_EQ(run.uv1f55, 6 * demodata::kDemoScrollStep) << "scrolled on";
    ASSERT_TRUE(run.pieces);
    ASSERT_EQ(run.pillarsName, "pillars");
    ASSERT_EQ(run.pillarsGroup, demodata::kPillarPiece);
    EXPECT_EQ(run.pillarsShown1f55, 1);
    ASSERT_TRUE(run.at2f5);
    EXPECT_EQ(run.pillarsShown2f5, 0) << "hidden in the last shot";
    EXPECT_EQ(run.floorShown2f5, 1) << "the floor stays";
    // Warm pixels (red well above blue): the pillars' texels and the warm
    // key light on the rest; with the room's pillars drawn again, half as
    // many more at least, in the same view of the game camera.
    const auto warm = [](const std::vector<std::uint32_t>& picture) {
        return std::count_if(picture.begin(), picture.end(), [](std::uint32_t p) {
            return int((p >> 16) & 0xff) > int(p & 0xff) + 24;
        });
    };
    ASSERT_TRUE(run.at2f25);
    const std::vector<std::uint32_t>& hidden = run.hidden;
    EXPECT_EQ(run.pillarsShownAfter, 1) << "back with the follow camera";
    const std::vector<std::uint32_t>& shown = run.shown;
    if (!hidden.empty() && !shown.empty()) {
        std::printf("pillars: %ld warm pixels shown, %ld hidden, of %zu\n", static_cast<long>(warm(shown)),
                    static_cast<long>(warm(hidden)), shown.size());
        EXPECT_GT(warm(shown), warm(hidden) * 3 / 2) << "the pillars are drawn again";
    }
}

// The menu trigger bits scripted: a decide on the frames the test asks.
class cScriptedDecide : public EventGameServices {
public:
    std::uint32_t bits = 0;
    std::uint32_t GetMenuTriggerBits() override { return bits; }
};

TEST_F(AppDemoCutscene, TheSecondEventWaitsForDecideBeforeItsLastCut)
{
    // No picture is read: the reference backend.
    ASSERT_NO_FATAL_FAILURE(program.Start(false));
    ASSERT_TRUE(PlayTo(0, 0.0f));
    for (int n = 0; n < kPassLimit && Event() != nullptr; ++n)
        Pass();
    cScriptedDecide decide;
    SetEventGameServices(&decide);
    ASSERT_EQ(EventPlayer::Instance().Play(0, demodata::kDemoSecondEvent, 1), 1);
    const auto second = [] { return EventPlayer::Instance().Find(0, demodata::kDemoSecondEvent); };
    for (int n = 0; n < kPassLimit && !(second() != nullptr && second()->Function().IsWaiting() != 0); ++n)
        Pass();
    ASSERT_NE(second(), nullptr);
    ASSERT_EQ(second()->Function().IsWaiting(), 1) << "the wait record at frame 29";
    for (int n = 0; n < 90; ++n)
        Pass();
    EXPECT_EQ(second()->Env().GetCut(), 0) << "held before the last cut";
    decide.bits = 0x10;
    Pass();
    decide.bits = 0;
    for (int n = 0; n < 10; ++n)
        Pass();
    EXPECT_EQ(second()->Env().GetCut(), 1) << "the decide lets it go on";
    for (int n = 0; n < kPassLimit && second() != nullptr; ++n)
        Pass();
    EXPECT_EQ(second(), nullptr) << "it ends";
    SetEventGameServices(nullptr);
}

} // namespace
