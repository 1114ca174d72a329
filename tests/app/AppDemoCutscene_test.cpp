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
// its last cut.

#include "app/AppMainLoop.h"
#include "app/AppStartup.h"
#include "app/GameTask.h"
#include "camera/CameraManager.h"
#include "esp/EspCallEffect.h"
#include "demodata/DemoEventActors.h"
#include "demodata/DemoEventLooks.h"
#include "demodata/DemoEventMedia.h"
#include "demodata/DemoEvents.h"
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
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kPassLimit = 3000;

struct AppDemoCutscene : ::testing::Test {
    fixtures::DataDirBuilder game;
    char back[4096] = {};
    std::string gpu;

    void SetUp() override
    {
        for (const demodata::cGameFile& f : demodata::DemoGameFiles())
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
#if !defined(__SANITIZE_THREAD__)
        setenv("ZORVANE_GPU", "opengl", 1);
#endif
        ASSERT_EQ(AppInit(), 1) << AppFailedStep();
    }
    void TearDown() override
    {
        AppExit();
        // The passes' pump raised the overlay-pause bit of the inactive
        // window; later tests start as a fresh program does.
        ClearOsNotify(0);
        GameTask::SetSceneEntry(0, 0);
        unsetenv(kSettingsVariable);
        setenv("ZORVANE_GPU", gpu.c_str(), 1);
        if (back[0] != 0) {
            EXPECT_EQ(chdir(back), 0);
        }
    }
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

TEST_F(AppDemoCutscene, TheGameCameraShowsTheFixedShotThenTheKeyPathAndThePicturesDiffer)
{
    ASSERT_TRUE(PlayTo(0, 30.0f)) << "the event never reached cut 0 frame 30";
    const D3DXVECTOR4& eye = CameraManager::GetEye(0);
    EXPECT_FLOAT_EQ(eye.x, demodata::kDemoEventEye[0]);
    EXPECT_FLOAT_EQ(eye.y, demodata::kDemoEventEye[1]);
    EXPECT_FLOAT_EQ(eye.z, demodata::kDemoEventEye[2]);
    EXPECT_FLOAT_EQ(CameraManager::GetTarget(0).y, demodata::kDemoEventTarget[1]);
    EXPECT_EQ(CameraManager::MainCamera().controlMode, cCamera::kModeFreePlacement);
    Pass();
    const std::vector<std::uint32_t> fixed = Picture();

    ASSERT_TRUE(PlayTo(1, 60.0f));
    const fixtures::EventCameraKey key = demodata::DemoEventKey(60);
    EXPECT_FLOAT_EQ(CameraManager::GetEye(0).x, key.eye[0]);
    EXPECT_FLOAT_EQ(CameraManager::GetEye(0).y, key.eye[1]);
    EXPECT_FLOAT_EQ(CameraManager::GetEye(0).z, key.eye[2]);
    EXPECT_FLOAT_EQ(CameraManager::GetTarget(0).y, key.target[1]);
    Pass();
    const std::vector<std::uint32_t> keyed = Picture();

    for (int n = 0; n < kPassLimit && Event() != nullptr; ++n)
        Pass();
    EXPECT_EQ(Event(), nullptr);
    EXPECT_EQ(CameraManager::MainCamera().controlMode, cCamera::kModeFollow) << "following again";

    if (fixed.empty() || keyed.empty())
        GTEST_SKIP() << "no GL context: the cuts' pictures are not compared";
    ASSERT_EQ(fixed.size(), keyed.size());
    const auto differing = std::count_if(fixed.begin(), fixed.end(), [&, i = std::size_t{0}](std::uint32_t p) mutable {
        return p != keyed[i++];
    });
    EXPECT_GT(differing, static_cast<long>(fixed.size() / 100)) << "the two shots show the scene differently";
}

// The move track puts the player on its cut-0 mark at frame 0; the prop is
// spawned as actor 1 and found as the event's object; the takes place both
// at each cut; at the end the prop is gone and the player stays on its last
// mark.
TEST_F(AppDemoCutscene, TheActorsTakeTheirMarksAndThePropGoesAtTheEnd)
{
    ASSERT_TRUE(PlayTo(0, 0.0f)) << "the event never started";
    const cGameObj* player = SceneManager::GetPlayerObject();
    ASSERT_NE(player, nullptr);
    cGameObj& p = const_cast<cGameObj&>(*player);
    EXPECT_FLOAT_EQ(p.Position().x, demodata::kDemoPlayerMarks[0].x);
    EXPECT_FLOAT_EQ(p.Position().z, demodata::kDemoPlayerMarks[0].z);
    EXPECT_NEAR(p.Angles().y, demodata::kDemoPlayerMarks[0].yaw, 1e-5f);
    cObj* prop = FindCurrentEventObject(demodata::kDemoPropId, 0);
    ASSERT_NE(prop, nullptr) << "the prop is not the event's actor";
    EXPECT_FLOAT_EQ(prop->Position().x, demodata::kDemoPropMarks[0].x);
    EXPECT_FLOAT_EQ(prop->Position().z, demodata::kDemoPropMarks[0].z);

    ASSERT_TRUE(PlayTo(1, 30.0f));
    EXPECT_FLOAT_EQ(p.Position().x, demodata::kDemoPlayerMarks[1].x);
    EXPECT_FLOAT_EQ(FindCurrentEventObject(demodata::kDemoPropId, 0)->Position().x, demodata::kDemoPropMarks[1].x);

    for (int n = 0; n < kPassLimit && Event() != nullptr; ++n)
        Pass();
    EXPECT_EQ(Event(), nullptr);
    EXPECT_EQ(FindCurrentEventObject(demodata::kDemoPropId, 0), nullptr);
    EXPECT_EQ(ObjManager::CountById(static_cast<std::uint32_t>(demodata::kDemoPropId), 1), 0) << "the prop is gone";
    EXPECT_FLOAT_EQ(p.Position().x, demodata::kDemoPlayerMarks[2].x) << "left where the event put it";
    EXPECT_FLOAT_EQ(p.Position().z, demodata::kDemoPlayerMarks[2].z);
}

// The fade's colour now (0 without a fade).
std::uint32_t FadeColour()
{
    std::uint32_t argb = 0;
    return cFadeManager::GetColour(-1, &argb) != 0 ? argb : 0u;
}

TEST_F(AppDemoCutscene, TheEventOpensFromBlackLightsThePropAndFadesOutBeforeTheGameReturns)
{
    ASSERT_TRUE(PlayTo(0, 0.0f)) << "the event never started";
    EXPECT_EQ(FadeColour(), 0xff000000u) << "opaque black at frame 0";
    EXPECT_EQ(LightList::GetMaskSelector(), 1) << "the event's own light block";
    const int effectsBefore = EspManager::EffectCallCount();
    Pass();
    const std::vector<std::uint32_t> first = Picture();
    if (!first.empty()) {
        // At most 1/30 of the way in: every channel of the scene below 1/25.
        const auto dark = std::count_if(first.begin(), first.end(), [](std::uint32_t p) {
            return (p & 0xff) <= 10 && ((p >> 8) & 0xff) <= 10 && ((p >> 16) & 0xff) <= 10;
        });
        EXPECT_GT(dark, static_cast<long>(first.size() * 99 / 100)) << "the first frame of the event is black";
    }
    ASSERT_TRUE(PlayTo(0, 31.0f));
    EXPECT_EQ(FadeColour(), 0u) << "faded in by frame 30";

    ASSERT_TRUE(PlayTo(1, 5.0f));
    EXPECT_GT(EspManager::EffectCallCount(), effectsBefore) << "effect 1 of the event's bank at cut 1";
    Module* m = const_cast<Module*>(Event());
    EXPECT_NE(m->Vib().trackRecord, nullptr) << "the rumble runs";
    const Hw::cEventSoundSync voice = EventVoiceWatch().Read();
    EXPECT_STREQ(voice.bank, "ev01");
    EXPECT_EQ(voice.cue, demodata::kDemoEventCue);
    ASSERT_TRUE(PlayTo(1, 40.0f));
    EXPECT_EQ(m->Vib().trackRecord, nullptr) << "30 frames of rumble";

    ASSERT_TRUE(PlayTo(2, 58.0f));
    EXPECT_GE(FadeColour() >> 24, 0xf0u) << "nearly black at the end of cut 2";
    for (int n = 0; n < kPassLimit && Event() != nullptr; ++n)
        Pass();
    EXPECT_EQ(Event(), nullptr);
    EXPECT_EQ(FadeColour(), 0u) << "the fade goes with the event";
    EXPECT_EQ(LightList::GetMaskSelector(), 0);
    EXPECT_EQ(CameraManager::MainCamera().controlMode, cCamera::kModeFollow);
}

// The prop's mesh 0 takes the latest reached UV record of cut 1; the
// pillars of the room at the marks (piece 1 of room 0x102) vanish with cut
// 2 and return with the follow camera.
TEST_F(AppDemoCutscene, ThePropsTextureScrollsAndThePillarsVanishInTheLastShot)
{
    ASSERT_TRUE(PlayTo(1, 15.0f)) << "the event never reached cut 1";
    cObj* prop = FindCurrentEventObject(demodata::kDemoPropId, 0);
    ASSERT_NE(prop, nullptr);
    ASSERT_NE(prop->GetMesh(0), nullptr);
    EXPECT_FLOAT_EQ(prop->GetMesh(0)->DrawState()->uv1[0], 2 * demodata::kDemoScrollStep);
    ASSERT_TRUE(PlayTo(1, 55.0f));
    EXPECT_FLOAT_EQ(prop->GetMesh(0)->DrawState()->uv1[0], 6 * demodata::kDemoScrollStep) << "scrolled on";
    // The room's two pieces, in either order.
    ScrollPiece* pillars = ObjManager::FindScrollPiece(demodata::kDemoMarksRoom, 0, 0);
    ScrollPiece* floor = ObjManager::FindScrollPiece(demodata::kDemoMarksRoom, 0, 1);
    ASSERT_TRUE(pillars != nullptr && floor != nullptr);
    if (std::string(pillars->GetName()) != "pillars")
        std::swap(pillars, floor);
    ASSERT_STREQ(pillars->GetName(), "pillars");
    ASSERT_EQ(pillars->GetVisibilityGroup(), demodata::kPillarPiece);
    EXPECT_EQ(pillars->IsShown(), 1);
    ASSERT_TRUE(PlayTo(2, 5.0f));
    EXPECT_EQ(pillars->IsShown(), 0) << "hidden in the last shot";
    EXPECT_EQ(floor->IsShown(), 1) << "the floor stays";
    // Warm pixels (red well above blue): the pillars' texels and the warm
    // key light on the rest; with the room's pillars drawn again, half as
    // many more at least, in the same view of the game camera.
    const auto warm = [](const std::vector<std::uint32_t>& picture) {
        return std::count_if(picture.begin(), picture.end(), [](std::uint32_t p) {
            return int((p >> 16) & 0xff) > int(p & 0xff) + 24;
        });
    };
    ASSERT_TRUE(PlayTo(2, 25.0f));
    Pass();
    const std::vector<std::uint32_t> hidden = Picture();
    for (int n = 0; n < kPassLimit && Event() != nullptr; ++n)
        Pass();
    for (int n = 0; n < 10; ++n)
        Pass();
    EXPECT_EQ(pillars->IsShown(), 1) << "back with the follow camera";
    const std::vector<std::uint32_t> shown = Picture();
    if (!hidden.empty() && !shown.empty()) {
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
