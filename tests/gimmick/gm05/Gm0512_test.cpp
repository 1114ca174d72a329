// The swooping flyer gm0512 on its pack: the start beside and behind the
// player by its index bits, the hover that closes the gap, the dive on its
// sequence flag and the quiet death that ends the swoop, the body ram, and
// the hit effects of light and heavy attack types.

#include "SmallGimmickWorld.h"

#include "file/FileRegistry.h"
#include "fixtures/motion/EnemyShapedPacks.h"
#include "gimmick/gm05/gm0512.h"
#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "state/TimeScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Steps a flyer by calling Frame and reads its state after the calls, so a frame count here is a
// count of those calls. The fixture registers the pack and puts the player at the origin, and
// Flyer then makes, initialises and equips the object under test. Waiting loops have an upper
// bound, so a state that never comes fails an expectation instead of hanging the run. The time
// scale and the effect port are global: the tests that change them set them back for the tests
// that follow.
constexpr float kHalfPi = 1.5707964f;

// Keeps the pack bytes as a member because Remove finds the entry by the same data pointer that
// Add was given; the vector must not be resized or replaced in between.
struct Gm0512Test : SmallGimmickTest {
    fixtures::Bytes pack = fixtures::Gm0512Pack();
    bool ownsRegistry = false;

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        // The blend layers come from the default heap.
        Hw::SetDefaultHeap(ObjManager::Heap().GetHeap());
        // True only if this call created the registry. With any other result TearDown removes just
        // its own pack and leaves the registry standing.
        ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
        // A fatal failure here skips the test body, but gtest still runs TearDown.
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "gm0512.dat"), 1);
        PutPlayer(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    }
    void TearDown() override
    {
        FileRegistry::Remove(pack.data());
        if (ownsRegistry)
            FileRegistry::Destroy();
        SmallGimmickTest::TearDown();
        Hw::ClearDefaultHeap();
    }
    // Moves position and centre together, since Gap measures to the centre, and rebuilds the
    // matrices afterwards so they match the new place.
    void PutPlayer(const D3DXVECTOR4& at)
    {
        player.Position() = at;
        player.centre = at;
        player.UpdateMatrices();
    }
    // The serial has to be set before Init, because the starting side is picked from its low bits.
    // Gives null if the make or Init fails, so callers assert on the result before using it.
    gm0512* Flyer(std::uint32_t serial = 0)
    {
        gm0512* g = Make<gm0512>(gm0512::kId);
        if (g == nullptr)
            return nullptr;
        g->serial = serial;
        if (g->Init() != 1)
            return nullptr;
        g->CreateChildren();
        return g;
    }
    // Distance in the ground plane only; the flyer's height of 20 does not count. From the start
    // at (3, 20, -30) it gives about 30.15, not 36.
    float Gap(gm0512& g) const
    {
        const float dx = g.Position().x - player.centre.x, dz = g.Position().z - player.centre.z;
        return std::sqrt(dx * dx + dz * dz);
    }
    // One point of damage against 600 hit points, so repeated blows test the effects without
    // bringing on a death.
    static HitInfo Blow(int type)
    {
        HitInfo h;
        h.type = type;
        h.damage = 1;
        h.contact = D3DXVECTOR4(0.0f, 1.0f, 0.5f, 1.0f);
        return h;
    }
};

TEST_F(Gm0512Test, StartsBehindThePlayerBesideItByItsIndexBits)
{
    const float sides[4] = {3.0f, -3.0f, 6.0f, -6.0f};
    // Bit 0 picks the sign and bit 1 the wider pair. Serial 6 shows that higher bits are ignored:
    // 6 & 3 is 2, so it starts at +6 like serial 2.
    for (std::uint32_t serial : {0u, 1u, 2u, 3u, 6u}) {
        SCOPED_TRACE(serial);
        gm0512* g = Flyer(serial);
        ASSERT_NE(g, nullptr);
        EXPECT_FLOAT_EQ(g->Position().x, sides[serial & 3u]);
        EXPECT_FLOAT_EQ(g->Position().y, 20.0f);
        EXPECT_FLOAT_EQ(g->Position().z, -30.0f);
        EXPECT_EQ(g->hp, 600);
        EXPECT_FLOAT_EQ(g->Scale().x, 0.7f);
        EXPECT_EQ(g->action, gm0512::kSwoop);
    }
}

TEST_F(Gm0512Test, HoversAHundredAndTwentyFramesClosingInThenDivesAndLeavesQuietly)
{
    gm0512* g = Flyer();
    ASSERT_NE(g, nullptr);
    Hw::cDebugCapture log;
    Frame(*g);
    EXPECT_FLOAT_EQ(Gap(*g), gm0512::kStartGap);
    // Step 1 has to hold for all 119 passes; the next call after the loop is the one that moves on
    // to step 2.
    for (int f = 1; f < 120; ++f) {
        Frame(*g);
        ASSERT_EQ(g->step, 1) << f;
        // The gap of the frame's move, then one tenth less.
        EXPECT_NEAR(Gap(*g), 30.0f - 0.1f * static_cast<float>(f), 1e-3f) << f;
        // The move uses the gap before it shrinks. At f = 1 the flyer is 29.9 away while
        // approachGap already reads 29.8 for the next frame; at f = 119 they are 18.1 and 18.0.
        EXPECT_NEAR(g->approachGap, 30.0f - 0.1f * static_cast<float>(f + 1), 1e-3f) << f;
    }
    // The hover's 120th frame ends it.
    Frame(*g);
    EXPECT_EQ(g->step, 2);
    // The dive: forward at 2.5 once the sequence's flag rises.
    int dive = -1;
    for (int f = 0; f < 12 && g->action == gm0512::kSwoop && g->step <= 3; ++f) {
        const D3DXVECTOR4 before = g->Position();
        Frame(*g);
        // Both are read after the frame: step 3 with chasing at 0 marks a frame spent diving, and
        // only then must the ground distance covered equal the dive speed. If no such frame comes,
        // dive stays -1 and the check below the loop fails.
        if (g->chasing == 0 && g->step == 3) {
            const float dx = g->Position().x - before.x, dz = g->Position().z - before.z;
            EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), gm0512::kDiveSpeed, 1e-3f);
            dive = f;
        }
    }
    EXPECT_GE(dive, 0) << "it dived";
    int frames = 0;
    while (g->action == gm0512::kSwoop && frames < 40) {
        Frame(*g);
        ++frames;
    }
    EXPECT_EQ(g->action, gm0512::kQuietDeath);
    // The limit of 130 leaves room above the 121 frames demanded below. A flyer that never retires
    // also ends with a large count, which is why IsRetired is checked separately.
    for (frames = 0; frames < 130 && !g->IsRetired(); ++frames)
        Frame(*g);
    EXPECT_TRUE(log.Contains("[gm0512] #0 action 2")) << log.Text();
    EXPECT_TRUE(g->IsRetired());
    EXPECT_GE(frames, 121);
    EXPECT_EQ(g->hp, 0);
    // The gap stops at 8.
    gm0512* h = Flyer(1);
    ASSERT_NE(h, nullptr);
    Frame(*h);
    // The hover ends near 18, far from the limit, so the gap is set by hand, after the first frame
    // has put the flyer at its start gap. One step takes 8.05 to 7.95, which must be held at 8.
    h->approachGap = 8.05f;
    Frame(*h);
    EXPECT_FLOAT_EQ(h->approachGap, gm0512::kLeastGap);
}

TEST_F(Gm0512Test, ItsBodyRamsAtFullPower)
{
    gm0512* g = Flyer();
    ASSERT_NE(g, nullptr);
    Frame(*g);
    const cAtHit* body = g->BodyAttack();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->attackType, gm0512::kBodyAttackType);
    EXPECT_EQ(body->power, gm0512::kBodyAttackPower);
    EXPECT_FLOAT_EQ(body->radius, 5.0f);
    // Only kinds 1 and 2 have their own type; 0, 3 and the negative kind all fall back to 334.
    for (int kind : {0, 1, 2, 3, -1})
        EXPECT_EQ(gm0512::WindowType(kind), kind == 1 ? 335 : kind == 2 ? 336 : 334) << kind;
}

TEST_F(Gm0512Test, HeavyHitsAlwaysShowTheirEffectsLightOnesOnceInTenFrames)
{
    gm0512* g = Flyer();
    ASSERT_NE(g, nullptr);
    Frame(*g);
    // Heavy blows pass the cooldown but also start it, so all three count and the light one right
    // after them is refused.
    for (int i = 0; i < 3; ++i)
        g->OnHit(Blow(12));
    EXPECT_EQ(g->genericEffects, 3);
    EXPECT_EQ(g->ownEffects, 3);
    // A light type within the heavy hits' cooldown shows nothing.
    g->OnHit(Blow(2));
    EXPECT_EQ(g->genericEffects, 3);
    EXPECT_EQ(g->ownEffects, 3);
    // Ten frames at full time run the cooldown out. Of the three light blows that follow, the
    // first shows its effects and restarts it, so both counts rise by just one.
    for (int f = 0; f < 10; ++f)
        Frame(*g);
    for (int i = 0; i < 3; ++i)
        g->OnHit(Blow(2));
    EXPECT_EQ(g->genericEffects, 4);
    EXPECT_EQ(g->ownEffects, 4);
    // Types 27 and 277 show no own effect.
    for (int f = 0; f < 10; ++f)
        Frame(*g);
    g->OnHit(Blow(27));
    EXPECT_EQ(g->genericEffects, 5);
    EXPECT_EQ(g->ownEffects, 4);
}

TEST_F(Gm0512Test, ItsHitEffectCooldownRunsAtItsTimeScale)
{
    // Sets the time scale back in its destructor, so a failed ASSERT that leaves the test early
    // does not slow later tests. The groups are recomputed after both channels are set, so they
    // take in the two new values.
    struct cHalfTime {
        cHalfTime() { Set(0.5f); }
        ~cHalfTime() { Set(1.0f); }
        static void Set(float v)
        {
            TimeScaleManager::SetChannelValue(1, v);
            TimeScaleManager::SetChannelValue(2, v);
            TimeScaleManager::RecomputeGroups();
        }
    } half;
    gm0512* g = Flyer();
    ASSERT_NE(g, nullptr);
    Frame(*g);
    ASSERT_FLOAT_EQ(g->timeScale, 0.5f);
    g->OnHit(Blow(12));
    ASSERT_EQ(g->ownEffects, 1);
    // Ten frames at half time leave half the cooldown: a light hit shows
    // nothing yet, ten more and it does.
    for (int f = 0; f < 10; ++f)
        Frame(*g);
    // The cooldown starts at 10 and loses 0.5 a frame: 10 - 10 * 0.5 = 5.
    EXPECT_FLOAT_EQ(g->hitEffectCooldown, 5.0f);
    g->OnHit(Blow(2));
    EXPECT_EQ(g->ownEffects, 1);
    for (int f = 0; f < 10; ++f)
        Frame(*g);
    g->OnHit(Blow(2));
    EXPECT_EQ(g->ownEffects, 2);
}

TEST_F(Gm0512Test, ItsPhysicsDriftTurnsByItsAnglesXThenYThenZ)
{
    gm0512* g = Flyer();
    ASSERT_NE(g, nullptr);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    // An identity rotation with a matching inverse leaves the angles as the only thing that turns
    // the drift. Unit time scale and no gravity then make the move exactly one unit long.
    g->SetRotationMatrix(identity);
    g->RebuildInverseRotation();
    g->timeScale = 1.0f;
    g->gravity = 0.0f;
    g->ground.physics = 1;
    g->physicsVelocity = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f);
    // Two quarter turns tell the order apart: z before y would leave forward unchanged by the z
    // turn and end at +x instead of +y.
    g->Angles() = D3DXVECTOR4(0.0f, kHalfPi, kHalfPi, 1.0f);
    const D3DXVECTOR4 before = g->Position();
    g->PhysicsDrift();
    // Forward turned a quarter about y goes to +x, then about z to +y.
    EXPECT_NEAR(g->Position().x - before.x, 0.0f, 1e-5f);
    EXPECT_NEAR(g->Position().y - before.y, 1.0f, 1e-5f);
    EXPECT_NEAR(g->Position().z - before.z, 0.0f, 1e-5f);
}


// The effects started and not killed since: owner, effect, key, key owner.
struct cLiveEffect {
    std::uint32_t owner;
    int effect, key;
    const void* keyOwner;
};
// Global because the port's callbacks are plain functions and cannot capture a test's local list.
// Clear it before use, as entries outlast a test.
std::vector<cLiveEffect> gLive;

int StartLive(EspHandle*, std::uint32_t owner, int effect, TimeScaleHandle*, cObj*, const D3DXVECTOR3*,
              const D3DXVECTOR3*, int key, const void* keyOwner, std::uint32_t, int, int, cObj*, int, float)
{
    gLive.push_back({owner, effect, key, keyOwner});
    return 1;
}

// Drops every entry whose key and key owner both match; the same key under another owner stays.
int KillLive(int key, const void* keyOwner, int)
{
    std::erase_if(gLive, [&](const cLiveEffect& e) { return e.key == key && e.keyOwner == keyOwner; });
    return 1;
}

TEST_F(Gm0512Test, TheBurstDeathKeepsItsBurnEffect)
{
    const ObjEffectPort kept = GetObjEffectPort();
    ObjEffectPort port;
    port.callEffect = StartLive;
    port.killByKey = KillLive;
    // Installed before the flyer is made, so effects started during its setup are recorded too.
    SetObjEffectPort(port);
    gLive.clear();
    gm0512* g = Flyer();
    ASSERT_NE(g, nullptr);
    g->SetAction(0, gm0512::kBurstDeath, 0, 0);
    Frame(*g);
    EXPECT_EQ(g->burning, 1);
    // Looks at what is still live after the frame, not at what was started: a burn started and
    // then killed by its key would be gone from the list.
    const bool burn = std::any_of(gLive.begin(), gLive.end(),
                                  [](const cLiveEffect& e) { return e.owner == gm0512::kId && e.effect == 2; });
    EXPECT_TRUE(burn) << "the kill of key 2 left the burn alone";
    SetObjEffectPort(kept);
}


TEST_F(Gm0512Test, AfterTheBurstTheBodyHidesWhileItsHoldRunsOut)
{
    gm0512* g = Flyer();
    ASSERT_NE(g, nullptr);
    g->SetAction(0, gm0512::kBurstDeath, 0, 0);
    int f = 0;
    // Stops on the very frame the countdown reaches zero in step 3, when the body must still be
    // shown. The hiding comes one frame later.
    for (; f < 60 && !(g->step == 3 && g->childCountdown <= 0.0f); ++f)
        Frame(*g);
    ASSERT_LT(f, 60);
    EXPECT_EQ(g->IsActive(), 1) << "shown until the countdown ends";
    Frame(*g);
    EXPECT_EQ(g->IsActive(), 0);
    EXPECT_EQ(g->heldPart.Get(), nullptr);
    // Hidden is not finished: the object stays alive while its hold runs on.
    EXPECT_EQ(g->IsRetired(), false);
}

} // namespace
