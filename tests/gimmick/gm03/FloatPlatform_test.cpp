// The fading platforms: shown state and fades, the inert mode, the event
// commands, the dip, the bob's draws, a platform on a gm0302, gm0302's
// auto-hide, and the gravity claims of several platforms in one frame.

#include "GimmickFixture.h"
#include "GimmickTestPlayer.h"

#include "demodata/DemoGm012f.h"
#include "gimmick/Chapter9Gimmicks.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/base/cFloatPlatformObj.h"
#include "gimmick/gm03/gm03Platforms.h"
#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjContentClasses.h"

#include <cmath>
#include <set>
#include <thread>
#include <vector>

namespace {

// The model keeps its alpha in steps of 1/255.
constexpr float kAlphaStep = 1.0f / 255.0f;
constexpr std::uint32_t kGm0302 = 0x50302, kGm0330 = 0x50330, kGm0331 = 0x50331, kGm0335 = 0x50335;

// Makes platforms with a model and a test player whose ground is set by hand. The gravity claims
// are shared by all platforms, so they are cleared before and after each test, or one test's
// claims would be counted in the next.
struct FloatPlatform : GimmickFixture {
    cGimmickTestPlayer player;
    // Any non-null mesh the player stands on; only its presence is read.
    const cHitScr* someMesh = reinterpret_cast<const cHitScr*>(&player);

    void SetUp() override
    {
        GimmickFixture::SetUp();
        // Without the real classes installed, Make could not give the platform types that the
        // tests ask for.
        InstallGimmickClassMakes();
        cFloatPlatformObj::ClearGravityClaims();
    }
    void TearDown() override
    {
        // The player is a member of this fixture, so the global pointer must not outlive it.
        gPlayer = nullptr;
        cFloatPlatformObj::ClearGravityClaims();
        GimmickFixture::TearDown();
    }
    template <class T>
    T* MakePlatform(std::uint32_t id, float scaleX = 1.0f)
    {
        // The model and the scale are set before Init, which reads them: gm0335 chooses its modes
        // by the x scale. Null comes back both when the object is not made and when Init fails, so
        // callers have one check.
        T* p = Make<T>(id);
        if (p == nullptr)
            return nullptr;
        GiveModel(*p);
        p->Scale().x = scaleX;
        return p->Init() == 1 ? p : nullptr;
    }
    static void Frame(cFloatPlatformObj& p)
    {
        // The three stages in their order within a frame. The worker test calls Update alone,
        // without the other two.
        p.PreUpdate();
        p.Update();
        p.PostUpdate();
    }
    void StandOn(cFloatPlatformObj* p)
    {
        // The player stays set even for null, so StandOn(nullptr) means a player who stands
        // elsewhere and not a game without a player.
        gPlayer = &player;
        player.groundMesh = p != nullptr ? someMesh : nullptr;
        player.groundObject = p;
    }
    static float RootY(cFloatPlatformObj& p) { return p.rootBone->translation.y; }
};

TEST_F(FloatPlatform, EachClassIsMadeAsItsMemberAndStartsShownAndActive)
{
    for (std::uint32_t id : {kGm0302, kGm0330, kGm0331, 0x50332u, kGm0335}) {
        // The base type is enough for the checks, so one loop covers all five classes.
        auto* p = MakePlatform<cFloatPlatformObj>(id);
        ASSERT_NE(p, nullptr) << std::hex << id;
        EXPECT_EQ(p->state, cFloatPlatformObj::kShown) << std::hex << id;
        EXPECT_EQ(p->IsPlatformShown(), 1) << std::hex << id;
        EXPECT_NE(p->rootBone, nullptr);
        // gm0302 is inert: deactivated by its set-up and kept so.
        EXPECT_EQ(p->IsActive(), id == kGm0302 ? 0 : 1) << std::hex << id;
    }
}

TEST_F(FloatPlatform, TheEventCommandsShowAndHideAtOnceOrByFadesAndIgnoreTheRest)
{
    // Codes 0 and 1 hide and show at once, 2 and 3 do it by a fade. A fade towards the state
    // already held changes nothing, nor do codes outside 0 to 3.
    struct Case {
        int startShown;
        int code;
        int state;
        int shown;
    };
    const Case cases[] = {
        {1, 0, cFloatPlatformObj::kHidden, 0},   {0, 1, cFloatPlatformObj::kShown, 1},
        {1, 2, cFloatPlatformObj::kFadingOut, 0}, {0, 3, cFloatPlatformObj::kFadingIn, 1},
        {0, 2, cFloatPlatformObj::kHidden, 0},   {1, 3, cFloatPlatformObj::kShown, 1},
        {1, 4, cFloatPlatformObj::kShown, 1},    {0, -1, cFloatPlatformObj::kHidden, 0},
    };
    for (const Case& c : cases) {
        auto* p = MakePlatform<gm0330>(kGm0330);
        ASSERT_NE(p, nullptr);
        p->SetShown(c.startShown);
        // No frame runs after the command, so the state has to change inside the call.
        p->SetSwitch(c.code);
        EXPECT_EQ(p->state, c.state) << c.startShown << " code " << c.code;
        // The answer follows the target and not the alpha: fading out counts as hidden from its
        // start, and fading in as shown.
        EXPECT_EQ(p->IsPlatformShown(), c.shown) << c.startShown << " code " << c.code;
        EXPECT_EQ(p->stateStep, 0);
    }
}

TEST_F(FloatPlatform, AFadeTakesThirtyFramesAndAReversedFadeRestartsFromItsEnd)
{
    auto* p = MakePlatform<gm0330>(kGm0330);
    ASSERT_NE(p, nullptr);
    p->timeScaleHandle.SetChannel(3);
    const float scale = p->timeScaleHandle.GetScale();
    ASSERT_GT(scale, 0.0f);
    // Each frame adds the time scale to the fade: at scale 1 it takes 30 frames, at 0.5 it would
    // take 60. Rounding up counts the last partial step.
    const int frames = static_cast<int>(std::ceil(cFloatPlatformObj::kFadeFrames / scale));
    p->FadeShown(0);
    int n = 0;
    while (p->state == cFloatPlatformObj::kFadingOut && n < 100) {
        Frame(*p);
        ++n;
    }
    EXPECT_EQ(n, frames);
    EXPECT_EQ(p->state, cFloatPlatformObj::kHidden);
    EXPECT_EQ(p->IsActive(), 0);
    EXPECT_FLOAT_EQ(p->GetAlpha(), 0.0f);

    // Half way into the fade-in, fading out again starts from alpha 1.
    p->FadeShown(1);
    for (int i = 0; i < frames / 2; ++i)
        Frame(*p);
    EXPECT_EQ(p->state, cFloatPlatformObj::kFadingIn);
    // About half way, so alpha is near 0.5. This makes the jump to nearly 1 below clear.
    EXPECT_LT(p->GetAlpha(), 0.75f);
    p->FadeShown(0);
    Frame(*p);
    // One step down from 1, at scale 1 about 0.967, and not one step down from the half-way alpha.
    EXPECT_NEAR(p->GetAlpha(), 1.0f - scale / cFloatPlatformObj::kFadeFrames, kAlphaStep);
    // And back: the fade-in starts from alpha 0.
    p->FadeShown(1);
    Frame(*p);
    EXPECT_NEAR(p->GetAlpha(), scale / cFloatPlatformObj::kFadeFrames, kAlphaStep);
    EXPECT_EQ(p->IsActive(), 1);
}

TEST_F(FloatPlatform, AnInertPlatformNeverSwitchesCollisionOrActivationAndItsFadesEndAtOnce)
{
    const fixtures::Bytes pack = demodata::Gm012fPack();
    ASSERT_EQ(ColMeshManager::Startup(&env.heap), 1);
    // Shuts the collision meshes down at the end of the scope, also when a failed ASSERT leaves
    // the test early.
    struct cDown {
        ~cDown() { ColMeshManager::Shutdown(); }
    } down;
    for (const std::uint32_t id : {kGm0302, kGm0330}) {
        auto* p = Make<cFloatPlatformObj>(id);
        ASSERT_NE(p, nullptr);
        p->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        ASSERT_EQ(p->Init(), 1);
        ASSERT_NE(p->mesh, nullptr);
        const bool inert = id == kGm0302;
        const auto solid = [&] { return (p->mesh->GetFlags() & cRoomObj::kMeshDisabled) == 0; };
        const float alpha = p->GetAlpha();
        EXPECT_EQ(solid(), !inert);
        p->FadeShown(0);
        // The collision goes off in the call itself and not at the end of the fade, so nobody can
        // stand on a platform that is vanishing.
        EXPECT_FALSE(solid());
        Frame(*p);
        if (inert) {
            EXPECT_EQ(p->state, cFloatPlatformObj::kHidden);
            // The inert platform reaches hidden in one frame without its alpha being touched, so a
            // shown state cannot be read from the alpha.
            EXPECT_FLOAT_EQ(p->GetAlpha(), alpha);
            EXPECT_EQ(p->IsActive(), 0);
        } else {
            EXPECT_EQ(p->state, cFloatPlatformObj::kFadingOut);
        }
        p->SetShown(1);
        EXPECT_EQ(solid(), !inert);
        EXPECT_EQ(p->IsActive(), inert ? 0 : 1);
        p->FadeShown(0);
        // A fade reversed before any frame: the usual platform gets its collision and activation
        // back at once, while the inert one gets neither.
        p->FadeShown(1);
        Frame(*p);
        EXPECT_EQ(p->state, inert ? cFloatPlatformObj::kShown : cFloatPlatformObj::kFadingIn);
        EXPECT_EQ(p->IsActive(), inert ? 0 : 1);
        EXPECT_EQ(solid(), !inert);
        p->SetShown(0);
        EXPECT_FALSE(solid());
        EXPECT_EQ(p->IsActive(), 0);
        // Gone before the collision meshes are.
        objects.erase(std::find(objects.begin(), objects.end(), p));
        // The object is taken off the fixture's list before it is destroyed, so the list holds no
        // dead pointer.
        p->Destroy(true);
    }
}

TEST_F(FloatPlatform, TheDipSinksInHalfTheFramesItRisesAndALandingWhileRisingRestartsWithoutAJump)
{
    auto* p = MakePlatform<gm0335>(kGm0335);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->modeBits, cFloatPlatformObj::kModeBob | cFloatPlatformObj::kModeDip | cFloatPlatformObj::kModeGravity);
    // The bob also moves the root bone, so it would upset the heights compared below.
    p->modeBits = cFloatPlatformObj::kModeDip; // the dip alone
    p->timeScale = 1.0f;
    p->timeScaleHandle.SetChannel(3);
    ASSERT_FLOAT_EQ(p->timeScaleHandle.GetScale(), 1.0f);
    Frame(*p);
    const float rest = RootY(*p);
    StandOn(p);
    Frame(*p);
    // A second landing while sinking changes nothing.
    for (int i = 0; i < 4; ++i)
        Frame(*p);
    StandOn(nullptr);
    Frame(*p);
    StandOn(p);
    const float before = p->dipTime;
    ASSERT_LT(before, 40.0f);
    Frame(*p);
    // A step of 2 while sinking, even though the player has just left and landed again: the new
    // landing neither restarts nor slows the dip.
    EXPECT_FLOAT_EQ(p->dipTime, before + 2.0f);
    // Seven sinking frames have run so far: one on landing, four more, one without the player and
    // one after the return. At 2 each, dipTime is 14.
    int sink = 7;
    while (p->dipTime < 45.0f && sink < 100) {
        Frame(*p);
        ++sink;
    }
    EXPECT_EQ(sink, 23); // 22.5 frames at the doubled step
    // The depth is 2 units times the fraction, measured from the height at rest.
    EXPECT_NEAR(RootY(*p), rest - 2.0f * p->DipFraction(), 1e-4f);
    // Rising back: land again at three quarters of the cycle.
    while (p->dipTime < 67.0f)
        Frame(*p);
    StandOn(nullptr);
    Frame(*p);
    const float risingY = RootY(*p);
    StandOn(p);
    Frame(*p);
    // The landing moves the time from the rising half back into the sinking half, to a point of
    // about the same height. Starting over at 0 would lift the platform to its rest height in one
    // frame.
    EXPECT_LT(p->dipTime, 45.0f);
    EXPECT_NEAR(RootY(*p), risingY, 0.2f); // one frame's move, no jump
    EXPECT_LT(RootY(*p), risingY);         // sinking again
    // Left alone it ends at rest.
    StandOn(nullptr);
    int rise = 0;
    while (p->dipRunning != 0 && rise < 200) {
        Frame(*p);
        ++rise;
    }
    // Even from the top, the sink and the rise together take under 68 frames, so 90 bounds
    // whatever part is left.
    EXPECT_LT(rise, 90);
    EXPECT_FLOAT_EQ(p->dipTime, 0.0f);
    Frame(*p);
    EXPECT_FLOAT_EQ(RootY(*p), rest);
}

TEST_F(FloatPlatform, TheWholeDipLastsTwentyTwoAndAHalfPlusFortyFiveFrames)
{
    auto* p = MakePlatform<gm0335>(kGm0335);
    ASSERT_NE(p, nullptr);
    p->modeBits = cFloatPlatformObj::kModeDip;
    p->timeScaleHandle.SetChannel(3);
    ASSERT_FLOAT_EQ(p->timeScaleHandle.GetScale(), 1.0f);
    // The player stays on for the whole dip. Standing there neither holds the platform down nor
    // starts a second dip before the count ends.
    StandOn(p);
    int frames = 0;
    Frame(*p);
    ++frames;
    while (p->dipRunning != 0 && frames < 200) {
        Frame(*p);
        ++frames;
    }
    // 23 doubled steps (to 46: the sink's 22.5 frames), then 44 to 90.
    EXPECT_EQ(frames, 67);
}

TEST_F(FloatPlatform, Gm0335UsesTheGravityModeAloneFromAnXScaleOfTwo)
{
    struct Case {
        float scale;
        std::uint32_t bits;
    };
    // 7 is bob, dip and gravity together and 4 is gravity alone. The limit belongs to the upper
    // side: 2.0 gives 4 while 1.99 still gives 7.
    for (const Case c : {Case{2.0f, 4u}, Case{2.5f, 4u}, Case{1.99f, 7u}, Case{1.0f, 7u}}) {
        auto* p = MakePlatform<gm0335>(kGm0335, c.scale);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->modeBits, c.bits) << c.scale;
        EXPECT_EQ(p->effectNo, 0u);
    }
}

TEST_F(FloatPlatform, TheBobDrawsAmplitudePeriodAndPhaseInThatOrderFromTheSharedGenerator)
{
    auto* p = Make<gm0331>(kGm0331);
    ASSERT_NE(p, nullptr);
    GiveModel(*p);
    // Seeded right before Init, which is why the object is made by hand here: a draw between the
    // two would shift the numbers.
    gRandom.SetSeed(1234);
    // A copy with the same state repeats the draws without disturbing the shared generator.
    cRandom copy(gRandom);
    ASSERT_EQ(p->Init(), 1);
    const float amplitude = copy.RangeFloat(1.5f, 2.0f);
    const float period = copy.RangeFloat(900.0f, 1200.0f);
    // The phase is drawn from 0 up to the period just drawn, so these two cannot change places.
    const float phase = copy.RangeFloat(0.0f, period);
    EXPECT_FLOAT_EQ(p->bobAmplitude, amplitude);
    EXPECT_FLOAT_EQ(p->bobPeriod, period);
    EXPECT_FLOAT_EQ(p->bobPhase, phase);
    EXPECT_GE(p->bobAmplitude, 1.5f);
    EXPECT_LE(p->bobAmplitude, 2.0f);
    // The bob only lifts the platform.
    for (int i = 0; i < 50; ++i) {
        Frame(*p);
        EXPECT_GE(p->rootBone->translation.y, -1e-5f);
        EXPECT_LE(p->rootBone->translation.y, p->bobAmplitude + 1e-5f);
    }
}

TEST_F(FloatPlatform, APlatformOnAGm0302FollowsItAtOnceThenByFadesAndHidesAtOnceWhenTheLinkIsLost)
{
    auto* sw = MakePlatform<gm0302>(kGm0302);
    auto* p = MakePlatform<gm0335>(kGm0335);
    ASSERT_NE(sw, nullptr);
    ASSERT_NE(p, nullptr);
    // The switch is hidden while the platform is still shown, so the first frame has a difference
    // to take over.
    sw->SetShown(0);
    // Bone -1 names no particular bone; the link settles on bone 0, as checked below.
    ASSERT_EQ(p->AttachToBone(sw, -1), 1);
    Frame(*p);
    EXPECT_EQ(p->followingParent, 1);
    EXPECT_EQ(p->attachBone, 0);
    EXPECT_EQ(p->state, cFloatPlatformObj::kHidden) << "at once on the first sight";
    EXPECT_EQ(p->IsOnGm0302(), 1);
    sw->SetShown(1);
    // Only the platform runs a frame. The switch changes its shown state inside SetShown, so the
    // platform can see it without the switch being updated.
    Frame(*p);
    EXPECT_EQ(p->state, cFloatPlatformObj::kFadingIn) << "by a fade afterwards";
    // 40 frames are more than the 30 of a fade at scale 1.
    for (int i = 0; i < 40; ++i)
        Frame(*p);
    EXPECT_EQ(p->state, cFloatPlatformObj::kShown);
    sw->Retire();
    Frame(*p);
    EXPECT_EQ(p->followingParent, 0);
    EXPECT_EQ(p->state, cFloatPlatformObj::kHidden) << "hidden at once when lost";
    EXPECT_EQ(p->IsOnGm0302(), 0);
}

TEST_F(FloatPlatform, Gm0302FadesOutAfterItsLifetimeAndShowingItAgainRestartsTheCount)
{
    auto* sw = MakePlatform<gm0302>(kGm0302);
    ASSERT_NE(sw, nullptr);
    sw->timeScaleHandle.SetChannel(3);
    ASSERT_FLOAT_EQ(sw->timeScaleHandle.GetScale(), 1.0f);
    // The lifetime and the auto-hide are set before SetShown, because that call starts the count
    // from them.
    sw->SetLifetime(10.0f);
    sw->SetAutoHide(1);
    sw->SetShown(1); // already shown: the count starts all the same
    EXPECT_FLOAT_EQ(sw->GetTimeLeft(), 10.0f);
    for (int round = 0; round < 2; ++round) {
        int frames = 0;
        // The platform stops counting as shown when its fade-out begins, so this measures the
        // lifetime of 10 and not the 30 frames of the fade.
        while (sw->IsPlatformShown() != 0 && frames < 50) {
            Frame(*sw);
            ++frames;
        }
        EXPECT_EQ(frames, 10) << round;
        EXPECT_FLOAT_EQ(sw->GetTimeLeft(), 0.0f);
        Frame(*sw);
        EXPECT_GE(sw->GetTimeLeft(), 0.0f);
        // Showing it again fills the count within the call, and the second round checks that it
        // runs down in the same 10 frames.
        sw->FadeShown(1);
        EXPECT_FLOAT_EQ(sw->GetTimeLeft(), 10.0f);
    }
}

TEST_F(FloatPlatform, TheStoodOnPlatformWinsTheGravityClaimElseTheNewest)
{
    gPlayer = &player;
    player.centre = D3DXVECTOR4(0.0f, 5.0f, 0.0f, 1.0f); // inside gm0330's second area
    auto* older = MakePlatform<gm0330>(kGm0330);
    auto* newer = MakePlatform<gm0330>(kGm0330);
    ASSERT_NE(older, nullptr);
    ASSERT_NE(newer, nullptr);
    // The serials decide which platform is the newer, so they are set by hand. The older runs
    // first in each case, as it would by age.
    older->serial = 10;
    newer->serial = 11;
    struct Case {
        cFloatPlatformObj* standOn;
        std::uint32_t winner;
    };
    for (const Case c : {Case{nullptr, 11u}, Case{older, 10u}, Case{newer, 11u}}) {
        StandOn(c.standOn);
        player.centre = D3DXVECTOR4(0.0f, 5.0f, 0.0f, 1.0f);
        Frame(*older);
        Frame(*newer);
        // Both platforms leave a claim and neither wins during its own update. The choice falls in
        // ApplyGravityClaims, which also empties the list for the next frame.
        EXPECT_EQ(cFloatPlatformObj::PendingGravityClaims(), 2);
        cFloatPlatformObj::ApplyGravityClaims();
        EXPECT_EQ(cFloatPlatformObj::LastAppliedGravitySerial(), c.winner);
        EXPECT_EQ(cFloatPlatformObj::PendingGravityClaims(), 0);
    }
    // Out of the areas and not standing: no claim.
    StandOn(nullptr);
    player.centre = D3DXVECTOR4(100.0f, 5.0f, 0.0f, 1.0f);
    Frame(*older);
    EXPECT_EQ(cFloatPlatformObj::PendingGravityClaims(), 0);
}

TEST_F(FloatPlatform, TheAreaIsTestedInTheSpaceOfAMovedTurnedAndScaledPlatform)
{
    // X scale 2: the gravity mode alone, no bob to move the root bone.
    auto* p = MakePlatform<gm0335>(kGm0335, 2.0f);
    ASSERT_NE(p, nullptr);
    p->Position() = D3DXVECTOR4(10.0f, 1.0f, -3.0f, 1.0f);
    p->Angles() = D3DXVECTOR4(0.3f, 1.2f, 0.0f, 0.0f);
    StandOn(nullptr);
    gPlayer = &player;
    // A frame is needed for the root bone's matrix to take up the new place, turn and scale.
    // Claims it may have made are dropped before the cases begin.
    Frame(*p);
    cFloatPlatformObj::ClearGravityClaims();
    const D3DXMATRIX world = p->rootBone->world;
    // Points in the platform's space against its cylinder: centre (0, 5, 0),
    // radius 4.5, height 5.
    const struct {
        D3DXVECTOR3 local;
        // The cylinder reaches from height 5 to 10. Height 9.5 at radius 4 is inside; 10.5 is
        // above it, 4.5 below it, and radii 5 and 4.8 exceed 4.5.
        int claims;
    } cases[] = {
        {{0.0f, 7.0f, 0.0f}, 1}, {{4.0f, 6.0f, 0.0f}, 1},  {{0.0f, 9.5f, -4.0f}, 1}, {{5.0f, 6.0f, 0.0f}, 0},
        {{0.0f, 6.0f, 4.8f}, 0}, {{0.0f, 10.5f, 0.0f}, 0}, {{0.0f, 4.5f, 0.0f}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.local.x << " " << c.local.y << " " << c.local.z);
        D3DXVECTOR3 at;
        // The point is carried into the world, so the platform gets the expected answer only if it
        // undoes its move, turn and scale.
        D3DXVec3TransformCoord(&at, &c.local, &world);
        player.centre = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
        Frame(*p);
        EXPECT_EQ(cFloatPlatformObj::PendingGravityClaims(), c.claims);
        cFloatPlatformObj::ClearGravityClaims();
    }
}

TEST_F(FloatPlatform, FivePlatformsOnFiveWorkersClaimOneDirectionTheSameEveryRun)
{
    gPlayer = &player;
    player.centre = D3DXVECTOR4(0.0f, 5.0f, 0.0f, 1.0f);
    std::vector<gm0330*> platforms;
    for (int i = 0; i < 5; ++i) {
        auto* p = MakePlatform<gm0330>(kGm0330);
        ASSERT_NE(p, nullptr);
        // Serials 100 to 104, so the fifth platform is the newest and must win whichever thread
        // finishes first.
        p->serial = 100u + static_cast<std::uint32_t>(i);
        platforms.push_back(p);
    }
    std::set<std::uint32_t> winners;
    for (int run = 0; run < 20; ++run) {
        std::vector<std::thread> workers;
        for (gm0330* p : platforms)
            workers.emplace_back([p] { p->Update(); });
        // All workers are joined before the claims are read and applied, so the choice is made by
        // one thread from a complete list.
        for (std::thread& t : workers)
            t.join();
        // Five claims in each run show that none is lost when the threads add them together.
        EXPECT_EQ(cFloatPlatformObj::PendingGravityClaims(), 5);
        cFloatPlatformObj::ApplyGravityClaims();
        winners.insert(cFloatPlatformObj::LastAppliedGravitySerial());
    }
    EXPECT_EQ(winners, std::set<std::uint32_t>{104u});
}

} // namespace

namespace {

// A member whose hidden body always asks for another pass.
class cSpinningPlatform : public gm0330 {
public:
    using gm0330::gm0330;
    // Returning 1 asks for another pass in the same frame, so without a limit on the passes the
    // frame would never end.
    int ExecHidden() override
    {
        ++passes;
        return 1;
    }
    int passes = 0;
};

TEST_F(FloatPlatform, AFrameRunsAtMostFourStateBodies)
{
    ObjClassSetMake(ObjClasses::gm0330, ObjClassMakeAs<cSpinningPlatform>);
    auto* p = MakePlatform<cSpinningPlatform>(kGm0330);
    // The usual classes go back before the check below, which may leave the test early, so later
    // tests do not get the spinning class.
    InstallGimmickClassMakes();
    ASSERT_NE(p, nullptr);
    p->SetShown(0);
    Frame(*p);
    EXPECT_EQ(p->passes, cFloatPlatformObj::kMaxStatePasses);
    // A state outside 0..3 runs nothing.
    p->state = 7;
    Frame(*p);
    // Still the count of the first frame: state 7 has no body to run, so nothing was added.
    EXPECT_EQ(p->passes, cFloatPlatformObj::kMaxStatePasses);
}

} // namespace

namespace {

TEST_F(FloatPlatform, TheChapterNineSwitchCallsShowAndFadeARealPlatformAndLogOtherObjects)
{
    auto* p = MakePlatform<gm0335>(kGm0335);
    ASSERT_NE(p, nullptr);
    Chapter9Gimmicks::SetOn(p, 0);
    EXPECT_EQ(p->state, cFloatPlatformObj::kHidden);
    Chapter9Gimmicks::Trigger(p, 1);
    EXPECT_EQ(p->state, cFloatPlatformObj::kFadingIn);
    Chapter9Gimmicks::SetOn(p, 1);
    // A platform fading in already counts as shown, so switching it on leaves the fade running and
    // does not jump to its end.
    EXPECT_EQ(p->state, cFloatPlatformObj::kFadingIn) << "already shown: nothing";
    Chapter9Gimmicks::Trigger(p, 0);
    EXPECT_EQ(p->state, cFloatPlatformObj::kFadingOut);
    cGameObj other;
    // The id is a platform's but the object is a plain cGameObj, so the calls must not treat it as
    // one: they only log the id in hex with the value.
    other.objId = kGm0302;
    Hw::cDebugCapture log;
    Chapter9Gimmicks::SetOn(&other, 1);
    Chapter9Gimmicks::Trigger(&other, 0);
    // Nothing is checked for the null object beyond the call returning.
    Chapter9Gimmicks::SetOn(nullptr, 1);
    EXPECT_TRUE(log.Contains("[50302] switch 1")) << log.Text();
    EXPECT_TRUE(log.Contains("[50302] trigger 0")) << log.Text();
}

} // namespace
