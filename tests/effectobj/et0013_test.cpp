// The ground wave (et0013): each spawn variant's effects, attack, speed
// and time-scale channel; the start effect and loop sound, the trail every
// 2 frames from the first; travel along floors and up walls, straight off
// a ledge; the heading toward the goal or a wander; and the three ends
// (hit, expiry, block) with what each does to the sound and the effects.

#include "EffectFixture.h"
#include "ShotRoom.h"
#include "SoundLog.h"

#include "demodata/DemoWeapons.h"
#include "effectobj/et0013.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjectSoundTable.h"
#include "obj/Player.h"
#include "effectobj/et0000.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace et0013_test {

// Runs ground waves in a small collision world and checks what they leave behind. The fixture
// starts the world with the effect and collision bytes, Wave creates a wave through ObjManager,
// and Step runs its three calls as one frame. Results are read from EspManager's running call
// count and last call, from the sound log and from the wave's accessors. gPlayer and gRandom are
// shared globals: the fixture clears gPlayer on both sides of a test, and tests whose path depends
// on random draws seed the generator or copy it. The variant table test needs no world.
constexpr std::uint32_t kPlayerRingBank = 0x30051;
// The same four bank ids that the variant table expects, so the effects of a wave of any listed
// variant have a bank in the test world.
constexpr std::uint32_t kBanks[] = {0x20040, 0x20600, 0x30126, 0x30051};
constexpr int kRoom = 0x7e2;
// The floor ends at z 2 (a ledge); a wall faces it at z 8.
constexpr float kLedgeZ = 2.0f, kWallZ = 8.0f;
// Far above the floor and the wall: nothing for the probes.
constexpr float kOpenAir = 50.0f;

// Variants 7 and -1 must give the same row as 0, so an unknown variant falls back to 0. For
// variants 0 and 1 the room changes the channel alone: 2 in room 0x191 and 1 in room 0x1b0.
// Variant 4 stays on channel 1 even in room 0x191.
TEST(Et0013Variants, EachVariantCarriesItsEffectsAttackSpeedAndChannel)
{
    struct Case {
        int variant, room;
        std::uint32_t bank;
        int start, trail, end, loop;
        int type, power;
        float radius;
        int filter;
        bool playerSide;
        float speed;
        int channel;
    } cases[] = {
        {0, 0x191, 0x20040, 11, 16, 17, 115, 371, 50, 0.5f, 0, false, 0.3f, 2},
        {7, 0x191, 0x20040, 11, 16, 17, 115, 371, 50, 0.5f, 0, false, 0.3f, 2},
        {-1, 0x191, 0x20040, 11, 16, 17, 115, 371, 50, 0.5f, 0, false, 0.3f, 2},
        {0, 0x1b0, 0x20040, 11, 16, 17, 115, 371, 50, 0.5f, 0, false, 0.3f, 1},
        {1, 0x191, 0x20040, 62, 63, 17, 115, 371, 50, 0.5f, 0, false, 0.5f, 2},
        {1, 0x1b0, 0x20040, 62, 63, 17, 115, 371, 50, 0.5f, 0, false, 0.5f, 1},
        {2, 0x1b0, 0x20600, 16, et0013::kNoEffect, et0013::kNoEffect, et0013::kNoSound, 371, 100, 0.5f, 0, false,
         0.3f, 1},
        {3, 0x1b0, 0x30126, 14, 15, 16, et0013::kNoSound, 255, 1000, 1.0f, 1, true, 0.3f, 1},
        {4, 0x191, kPlayerRingBank, 14, 15, 16, et0013::kNoSound, 224, 1000, 1.0f, 1, true, 0.3f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.variant) + " in room " + std::to_string(c.room));
        const et0013::cVariant v = et0013::VariantOf(c.variant, c.room);
        EXPECT_EQ(v.bank, c.bank);
        EXPECT_EQ(v.start, c.start);
        EXPECT_EQ(v.trail, c.trail);
        EXPECT_EQ(v.end, c.end);
        EXPECT_EQ(v.loopSound, c.loop);
        EXPECT_EQ(v.attackType, c.type);
        EXPECT_EQ(v.power, c.power);
        EXPECT_FLOAT_EQ(v.radius, c.radius);
        EXPECT_EQ(v.filter, c.filter);
        EXPECT_EQ(v.playerSide, c.playerSide);
        EXPECT_FLOAT_EQ(v.speed, c.speed);
        EXPECT_EQ(v.channel, c.channel);
    }
}

// A floor at y 0 over x +-30, z -30..2 and a wall facing it at z 8.
fixtures::Bytes LedgeAndWall()
{
    fixtures::ColBlockSpec spec;
    using V = D3DXVECTOR3;
    // The floor stops at z 2 and the wall stands at z 8, which leaves a gap of 6 with nothing
    // below for the wave to cross.
    effectobj_test::Quad(spec, V(-30, 0, -30), V(30, 0, -30), V(30, 0, kLedgeZ), V(-30, 0, kLedgeZ), V(0, 1, 0));
    // The wall reaches from y -10 to 20, so a wave flying level at y 0.3 meets it and has room to
    // climb. Its normal points back at the arriving wave, which is why a climbing wave's up axis
    // ends near z -1.
    effectobj_test::Quad(spec, V(-30, -10, kWallZ), V(30, -10, kWallZ), V(30, 20, kWallZ), V(-30, 20, kWallZ),
                         V(0, 0, -1));
    return fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
}

// The collision and effect bytes are members, so they live as long as the world started from them.
// A derived fixture can replace the collision in its constructor, since SetUp hands it over later.
struct Et0013Test : effectobj_test::cCoreFixture {
    fixtures::Bytes collision = LedgeAndWall();
    // These ids cover the start, trail and end effects named in the variant table, for example 11,
    // 16 and 17 for variant 0 and 62, 63 and 17 for variant 1.
    fixtures::Bytes effects = demodata::WeaponBank({11, 14, 15, 16, 17, 62, 63});
    effectobj_test::cShotWorld world;
    effectobj_test::cSoundLog sounds;
    et0000* player = nullptr;

    void SetUp() override
    {
        // The base goes first because world.Start below needs its heap.
        effectobj_test::cCoreFixture::SetUp();
        // A wave cannot be created without this registered model, as
        // InitFailsWithoutThePlaceholderModel shows.
        RegisterCore({"et0000"});
        // A fatal failure here leaves SetUp at once and GoogleTest skips the test body, but
        // TearDown still runs.
        ASSERT_TRUE(world.Start(&env.heap, effects, kBanks, collision, kRoom));
        // This switch outlives the fixture, so TearDown sets it back for the tests that follow.
        UseOwnerSoundTables(true);
        gPlayer = nullptr;
    }
    void TearDown() override
    {
        UseOwnerSoundTables(false);
        gPlayer = nullptr;
        world.Stop();
        effectobj_test::cCoreFixture::TearDown();
    }
    // The ASSERT ends this helper and not the calling test, which would then go on with gPlayer
    // unchanged. A second call makes another player and moves gPlayer to it.
    void MakePlayer(const D3DXVECTOR4& at)
    {
        player = Make<et0000>(et0000::kId);
        ASSERT_NE(player, nullptr);
        // Position and centre are set together, so code that aims at either one sees the same
        // point.
        player->Position() = player->centre = at;
        player->UpdateMatrices();
        gPlayer = player;
    }
    // A wave of the variant at the point, heading along the yaw.
    static et0013* Wave(const D3DXVECTOR4& at, float yaw, int variant = 4)
    {
        ObjSpawnInfo spawn;
        spawn.variant = variant;
        spawn.position = at;
        // Angle 1 is the yaw in radians: 0 heads along +z and pi/2 along +x.
        spawn.angles[1] = yaw;
        // The result is null when creation fails, so callers check it before stepping.
        return AsEt0013(ObjManager::Create(et0013::kId, &spawn, -1));
    }
    // Frame counts in these tests, such as the 120 frames of life, are numbers of calls to this
    // helper. The three calls keep the order of a frame.
    static void Step(et0013& w)
    {
        w.PreUpdate();
        w.Update();
        w.PostUpdate();
    }
    static D3DXVECTOR3 Up(const et0013& w)
    {
        // Direct3D matrices hold the local axes in their rows, so the second row is the up axis:
        // (0, 1, 0) on the floor and (0, 0, -1) on the wall.
        const D3DXMATRIX& r = w.RotationMatrix();
        return D3DXVECTOR3(r._21, r._22, r._23);
    }
};

TEST_F(Et0013Test, InitFailsWithoutThePlaceholderModel)
{
    FileRegistry::Destroy();
    // Making the registry again leaves it present but empty, so it is the lost model entry that
    // makes creation return null.
    ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
    EXPECT_EQ(Wave(D3DXVECTOR4(0.0f, kOpenAir, 0.0f, 1.0f), 0.0f), nullptr);
}

TEST_F(Et0013Test, AWaveCarriesItsStartEffectStraightAlongItsHeadingWithItsTrail)
{
    // A yaw of pi/2 points along +x, so x grows from 1.0 while z stays at 2.0.
    et0013* w = Wave(D3DXVECTOR4(1.0f, kOpenAir, 2.0f, 1.0f), 1.5707964f);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->IsActive()) << "the wave draws nothing";
    // The count runs on across tests, so the checks use differences and not totals.
    const int before = EspManager::EffectCallCount();
    Step(*w);
    // The start effect on the wave's own handle, then the first trail.
    EXPECT_EQ(EspManager::EffectCallCount() - before, 2);
    // The start effect comes before the trail within the frame, so the last call recorded is the
    // trail.
    const EspManager::cEffectCall trail = EspManager::LastEffectCall();
    EXPECT_EQ(trail.owner, static_cast<int>(kPlayerRingBank));
    EXPECT_EQ(trail.effect, 15);
    EXPECT_EQ(trail.parent, w);
    EXPECT_NEAR(w->Position().x, 1.3f, 1e-4f) << "0.3 a frame along its heading";
    EXPECT_NEAR(w->Position().z, 2.0f, 1e-4f);
    EXPECT_NEAR(w->Position().y, kOpenAir, 1e-4f);
    EXPECT_TRUE(sounds.plays.empty()) << "the player's waves have no loop sound";
    int trails = 0;
    // Frames 2-9: the heading holds until its first change on frame 10.
    for (int f = 2; f <= 9; ++f) {
        const int n = EspManager::EffectCallCount();
        Step(*w);
        trails += EspManager::EffectCallCount() - n;
    }
    // The first trail came on frame 1, so these eight frames add those of frames 3, 5, 7 and 9.
    EXPECT_EQ(trails, 4) << "a trail every 2 frames after the first";
    // Nine moves of 0.3 from x 1.0 end at 3.7.
    EXPECT_NEAR(w->Position().x, 1.0f + 9 * 0.3f, 1e-3f);
}

TEST_F(Et0013Test, AWaveEndsAfter120FramesWithItsEndEffectWhereItStands)
{
    et0013* w = Wave(D3DXVECTOR4(0.0f, kOpenAir, 0.0f, 1.0f), 0.0f);
    ASSERT_NE(w, nullptr);
    int frames = 0;
    float path = 0.0f;
    // The limit of 200 ends the loop if a wave fails to retire; the count check after it then
    // reports the failure.
    while (!w->IsRetired() && frames < 200) {
        const D3DXVECTOR4 was = w->Position();
        Step(*w);
        const D3DXVECTOR4 d = w->Position() - was;
        // The lengths of the moves are summed because the heading may wander from frame 10 on,
        // which would make the straight distance from the start too short.
        path += std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        ++frames;
    }
    EXPECT_EQ(frames, 120);
    EXPECT_EQ(w->Step(), et0013::kEnded);
    const EspManager::cEffectCall end = EspManager::LastEffectCall();
    EXPECT_EQ(end.owner, static_cast<int>(kPlayerRingBank));
    EXPECT_EQ(end.effect, 16);
    // With no parent the end effect stays where its matrix puts it, so the matrix is compared with
    // the wave's final position.
    EXPECT_EQ(end.parent, nullptr);
    EXPECT_NEAR(end.matrix._43, w->Position().z, 1e-3f);
    // 119 moves of 0.3 make a path of 35.7.
    EXPECT_NEAR(path, 119 * 0.3f, 1e-2f) << "it moved every frame but the last";
    EXPECT_NEAR(w->Position().y, kOpenAir, 1e-3f) << "nothing below: it stays level";
    const int n = EspManager::EffectCallCount();
    Step(*w);
    EXPECT_EQ(EspManager::EffectCallCount(), n) << "an ended wave starts nothing more";
}

TEST_F(Et0013Test, TheWavesSayWhatTheyLackOnceAProcess)
{
    // The capture has to exist before the waves are made, since the message is looked for in their
    // creation.
    Hw::cDebugCapture log;
    std::vector<et0013*> ring;
    for (int i = 0; i < 8; ++i)
        ring.push_back(Wave(D3DXVECTOR4(0.0f, 0.3f, 0.0f, 1.0f), 0.785398f * static_cast<float>(i)));
    for (et0013* w : ring)
        ASSERT_NE(w, nullptr);
    const std::string text = log.Text();
    std::size_t count = 0;
    for (std::size_t at = text.find("[et0013] ground wave made"); at != std::string::npos;
         at = text.find("[et0013] ground wave made", at + 1))
        ++count;
    // The message comes once a process, so an earlier test may have used it up. Zero is therefore
    // as good as one here, while eight waves must not give two.
    EXPECT_LE(count, 1u);
}

TEST_F(Et0013Test, AnEnemyWavePlaysItsLoopSoundAndCarriesItsAttackSphere)
{
    et0013* w = Wave(D3DXVECTOR4(0.0f, kOpenAir, 0.0f, 1.0f), 0.0f, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(w->Speed(), 0.5f);
    Step(*w);
    ASSERT_EQ(sounds.plays.size(), 1u);
    EXPECT_EQ(sounds.plays[0].bank, "em0040");
    EXPECT_EQ(sounds.plays[0].object, w);
    // The wave keeps the handle of the sound it started, which it needs later to stop that same
    // sound.
    EXPECT_EQ(w->LoopSound(), sounds.plays[0].handle);
    const cAtHit& hit = *w->WaveHit();
    EXPECT_EQ(hit.attackType, 371);
    EXPECT_EQ(hit.power, 50);
    EXPECT_EQ(hit.targetFilter, 0);
    EXPECT_NEAR(hit.pointA.y, kOpenAir + 0.3f, 1e-4f) << "0.3 up the wave's up axis";
    // One frame at 0.5 along +z brings the sphere to z 0.5 together with the wave.
    EXPECT_NEAR(hit.pointA.z, 0.5f, 1e-4f);
}

TEST_F(Et0013Test, ThePlayersWavesNeverHitThePlayer)
{
    // The player is made before the wave so that there is a hit owner to exempt. At x 100 it
    // stands far from the wave's path.
    MakePlayer(D3DXVECTOR4(100.0f, 0.0f, 0.0f, 1.0f));
    et0013* w = Wave(D3DXVECTOR4(0.0f, kOpenAir, 0.0f, 1.0f), 0.0f, 3);
    ASSERT_NE(w, nullptr);
    Step(*w);
    const cAtHit& hit = *w->WaveHit();
    EXPECT_EQ(hit.attackType, 255);
    EXPECT_EQ(hit.power, 1000);
    EXPECT_EQ(hit.targetFilter, 1);
    EXPECT_EQ(hit.secondOwner, &player->hitOwner);
}

TEST_F(Et0013Test, AWaveCrawlsTheFloorFliesStraightOffTheLedgeAndClimbsTheWall)
{
    // Heading changes draw from gRandom, so a fixed seed makes the path over the ledge and up the
    // wall the same on every run.
    gRandom.SetSeed(0x1357);
    et0013* w = Wave(D3DXVECTOR4(0.0f, 0.3f, 0.0f, 1.0f), 0.0f);
    ASSERT_NE(w, nullptr);
    bool offLedge = false, onWall = false, climbed = false;
    // At 0.3 a frame a straight wave covers the 8 units to the wall in about 27 frames and climbs
    // to y 2 in about 6 more; 80 leaves room for wandering.
    for (int f = 0; f < 80 && !climbed; ++f) {
        Step(*w);
        const D3DXVECTOR4& p = w->Position();
        if (p.z < kLedgeZ) {
            EXPECT_NEAR(p.y, 0.3f, 1e-4f) << "0.3 above the floor, frame " << f;
        } else if (!onWall && Up(*w).z > -0.5f) {
            // This branch is reached beyond the ledge while the up axis has not yet swung toward
            // the wall's normal, so the wave is crossing the gap.
            offLedge = true;
            EXPECT_NEAR(p.y, 0.3f, 1e-5f) << "level in the air, frame " << f;
        }
        // An up axis this close to z -1 means the wave has taken on the wall's normal.
        if (Up(*w).z < -0.99f) {
            onWall = true;
            // 0.3 from the hit toward where it came from: at most 0.3 off.
            EXPECT_GE(p.z, kWallZ - 0.3f - 1e-3f) << "frame " << f;
            EXPECT_LT(p.z, kWallZ) << "frame " << f;
        }
        // A height of 2 is well above the 0.3 at which the wave arrives, so reaching it takes a
        // real climb.
        climbed = onWall && p.y > 2.0f;
    }
    EXPECT_TRUE(offLedge);
    EXPECT_TRUE(onWall) << "the probe ahead found the wall and the up axis turned onto its normal";
    EXPECT_TRUE(climbed) << "forward now runs up the wall";
}

// The probes' filter is an exclusion mask over the faces' attributes: a
// floor of surface type 1 carries the wave, a wall with attribute 0x2 lets
// it through.
struct Et0013FilterTest : Et0013Test {
    Et0013FilterTest()
    {
        fixtures::ColBlockSpec spec;
        using V = D3DXVECTOR3;
        // This floor runs on to z 30 with no ledge, so the height has to stay at 0.3 both before
        // and behind the wall.
        effectobj_test::Quad(spec, V(-30, 0, -30), V(30, 0, -30), V(30, 0, 30), V(-30, 0, 30), V(0, 1, 0), 1u << 24);
        effectobj_test::Quad(spec, V(-30, -10, kWallZ), V(30, -10, kWallZ), V(30, 20, kWallZ), V(-30, 20, kWallZ),
                             V(0, 0, -1), 0x2);
        // The base has already filled this member with the ledge and wall; it is replaced before
        // SetUp passes it to the world.
        collision = fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
    }
};

TEST_F(Et0013FilterTest, TheWaveFollowsATypedFloorAndPassesAnExcludedWall)
{
    gRandom.SetSeed(0x1357);
    et0013* w = Wave(D3DXVECTOR4(0.0f, 0.3f, 0.0f, 1.0f), 0.0f);
    ASSERT_NE(w, nullptr);
    // A straight wave needs about 37 frames to reach z 11, so the limit of 60 allows for a
    // wandering path.
    for (int f = 0; f < 60 && w->Position().z < kWallZ + 3.0f; ++f) {
        Step(*w);
        EXPECT_NEAR(w->Position().y, 0.3f, 1e-4f) << "on the floor, frame " << f;
    }
    EXPECT_GT(w->Position().z, kWallZ + 1.0f) << "through the wall its mask excludes";
}

TEST_F(Et0013Test, AHitEndsTheWaveNextFrameKillingItsEffectsWithoutTheEndEffect)
{
    et0013* w = Wave(D3DXVECTOR4(0.0f, kOpenAir, 0.0f, 1.0f), 0.0f, 0);
    ASSERT_NE(w, nullptr);
    Step(*w);
    const std::uint32_t loop = w->LoopSound();
    ASSERT_NE(loop, 0u);
    ASSERT_EQ(w->StartEffect().Count(), 1);
    // The test writes the hit count itself in place of a real contact; the wave reads it on its
    // next step.
    w->WaveHit()->hitCount.store(1);
    // The next step is frame 2, which lies between the trails of frames 1 and 3, so any new call
    // would have to be an end effect.
    const int before = EspManager::EffectCallCount();
    Step(*w);
    EXPECT_TRUE(w->IsRetired());
    EXPECT_EQ(w->Step(), et0013::kEnded);
    EXPECT_EQ(EspManager::EffectCallCount(), before) << "no end effect on a hit";
    ASSERT_EQ(sounds.stops.size(), 1u);
    EXPECT_EQ(sounds.stops[0].handle, loop);
    EXPECT_FLOAT_EQ(sounds.stops[0].frames, 60.0f);
    EXPECT_EQ(w->StartEffect().Count(), 0) << "its key-0 effects are gone";
}

TEST_F(Et0013Test, ExpiryFadesTheSoundKillsTheEffectsAndShowsTheEndEffect)
{
    et0013* w = Wave(D3DXVECTOR4(0.0f, kOpenAir, 0.0f, 1.0f), 0.0f, 0);
    ASSERT_NE(w, nullptr);
    // The lifetime counts down, and the bound of -10 stops the loop for a wave that outlives it.
    while (!w->IsRetired() && w->Lifetime() > -10.0f)
        Step(*w);
    ASSERT_TRUE(w->IsRetired());
    EXPECT_EQ(EspManager::LastEffectCall().effect, 17);
    ASSERT_EQ(sounds.stops.size(), 1u);
    EXPECT_FLOAT_EQ(sounds.stops[0].frames, 60.0f);
    EXPECT_EQ(w->StartEffect().Count(), 0);
}

TEST_F(Et0013Test, ABlockedWaveStopsItsSoundOver3FramesAndKeepsItsEffects)
{
    et0013* w = Wave(D3DXVECTOR4(0.0f, kOpenAir, 0.0f, 1.0f), 0.0f, 0);
    ASSERT_NE(w, nullptr);
    Step(*w);
    const std::uint32_t loop = w->LoopSound();
    // The command is queued between two frames and is taken up within the next Step.
    ObjCommandQueue::Push(w, et0013::kCommandBlocked, 1);
    const int before = EspManager::EffectCallCount();
    Step(*w);
    EXPECT_TRUE(w->IsRetired());
    EXPECT_EQ(EspManager::EffectCallCount(), before);
    ASSERT_EQ(sounds.stops.size(), 1u);
    EXPECT_EQ(sounds.stops[0].handle, loop);
    EXPECT_FLOAT_EQ(sounds.stops[0].frames, 3.0f);
    // The handle is cleared as the sound is stopped, so the wave no longer refers to it.
    EXPECT_EQ(w->LoopSound(), 0u);
    EXPECT_EQ(w->StartEffect().Count(), 1) << "the start effect plays on";
}

// The heading change of frame 10: toward the goal while it lies between 15
// and 90 degrees off the base frame's forward, else a wander of up to 30
// degrees (the second draw of the change).
TEST_F(Et0013Test, TheHeadingTurnsTowardTheGoalInItsWindowElseWanders)
{
    constexpr float kDeg = 0.017453292f;
    struct Case {
        const char* name;
        int variant;
        bool player;
        float goalDegrees;
        bool turns;
    } cases[] = {
        {"enemy wave, player 60 degrees off", 0, true, 60.0f, true},
        {"enemy wave, player 40 degrees the other way", 0, true, -40.0f, true},
        {"enemy wave, player 10 degrees off", 0, true, 10.0f, false},
        {"enemy wave, player behind", 0, true, 120.0f, false},
        {"enemy wave, no player", 0, false, 0.0f, false},
        {"player's wave, no target", 4, false, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The player of the case before must not serve as the goal in the cases without one.
        gPlayer = nullptr;
        if (c.player) {
            // Yaw 0 is +z, so sine gives x and cosine gives z: 60 degrees puts the player near
            // (866, 500). At a distance of 1000, the 2.7 units the wave travels first hardly
            // change the angle.
            const float a = c.goalDegrees * kDeg;
            MakePlayer(D3DXVECTOR4(1000.0f * std::sin(a), kOpenAir, 1000.0f * std::cos(a), 1.0f));
        }
        et0013* w = Wave(D3DXVECTOR4(0.0f, kOpenAir, 0.0f, 1.0f), 0.0f, c.variant);
        ASSERT_NE(w, nullptr);
        for (int f = 1; f <= 9; ++f)
            Step(*w);
        EXPECT_FLOAT_EQ(w->Angles().y, 0.0f) << "no change before frame 10";
        // The copy is taken after frame 9 and before frame 10. It yields the same draws the wave
        // is about to make without using them up, and it must be read in the same order.
        cRandom copy(gRandom);
        // The first draw sets the frames until the next change, from 10 to 20; a draw of 0.5 gives
        // 15.
        const float timer = (copy.RangeFloat(0.0f, 1.0f) + 1.0f) * 10.0f;
        const float wander = copy.RangeFloat(-1.0f, 1.0f);
        Step(*w);
        EXPECT_NEAR(w->HeadingTimer(), timer, 1e-4f);
        // One change turns the wave by 30 degrees (0.5235988) toward the goal's side, so goals at
        // 60 and -40 degrees give +30 and -30. The goals at 10 and 120 degrees lie outside the
        // window and leave the wander.
        const float expected = c.turns ? (c.goalDegrees > 0.0f ? 0.5235988f : -0.5235988f)
                                       : WrapAngle(wander * 0.5235988f);
        EXPECT_NEAR(w->Angles().y, expected, 1e-4f);
        w->Retire();
    }
}

} // namespace et0013_test
