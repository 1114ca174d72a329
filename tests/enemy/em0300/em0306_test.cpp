// em0300's seed, sprouts and crawler on their demo packs: the seed's flight,
// landing, sprouting and the deaths in the air and off its ground; the
// sprouts' strikes from their windows; the crawler's growth, travel by its
// speed, vanish and blade boxes; no model, no object.

#include "enemy/em0300/Em0300World.h"

#include "demodata/DemoEm0300.h"
#include "enemy/em0300/em0306.h"
#include "file/ObjPackTables.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using em0300test::cEm0300World;

// A world with the packs of the seed, the sprout and the crawler. Only the test that needs the
// whole boss asks for the part packs too.
struct cSeedWorld : cEm0300World {
    bool seedReady = false;
    // Held as a member so it covers the sprouts a seed makes by itself during its steps, for as
    // long as the world lives.
    em0300test::cIdsWithoutLoad sproutIds{em0306::kId, em0307::kId, em0308::kId};
    explicit cSeedWorld(bool partPacks = false) : cEm0300World(partPacks)
    {
        seedReady = packReady && AddPack(demodata::Em0306Pack(), "em0306.dat") &&
                    AddPack(demodata::Em0307Pack(), "em0307.dat") && AddPack(demodata::Em0308Pack(), "em0308.dat");
    }
    // Makes a seed and sends it off. The place is set before Launch, so the flight begins at the
    // given point; a zero launch leaves the seed to the pull toward the player.
    em0306* Seed(const D3DXVECTOR4& at, const D3DXVECTOR4& launch)
    {
        ObjSpawnInfo spawn;
        spawn.position = at;
        em0306* s = AsEm0306(Make(em0306::kId, spawn, false));
        if (s != nullptr) {
            s->Position() = at;
            s->Launch(launch);
        }
        return s;
    }
    em0308* Crawler(int variant)
    {
        ObjSpawnInfo spawn;
        spawn.variant = variant;
        return AsEm0308(Make(em0308::kId, spawn, false));
    }
};

// Frames until the seed's action is 1 (or cap).
int FramesToDeath(em0306& s, int cap)
{
    // The count starts at 1 and the action is read after each step, so the result includes the
    // frame that killed the seed. A seed still alive after cap frames gives -1.
    for (int f = 1; f <= cap; ++f) {
        cEm0300World::Step(s);
        if (s.action == em0306::kActDie)
            return f;
    }
    return -1;
}

TEST(Em0306Seed, WithoutGroundItDiesInTheAirAfter180FramesAndRetires)
{
    cSeedWorld world;
    ASSERT_TRUE(world.seedReady);
    world.Player(D3DXVECTOR4(0.0f, 0.0f, -20.0f, 1.0f));
    // Up fast enough that the player's pull never brings it down in time.
    em0306* s = world.Seed(D3DXVECTOR4(0.0f, 5.0f, 0.0f, 1.0f), D3DXVECTOR4(0.0f, 5.0f, 0.0f, 0.0f));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->hp, em0306::kHitPoints);
    EXPECT_FLOAT_EQ(s->Scale().x, 0.1f);
    // The cap of 400 is far above 180, so the exact count is the seed's own limit and not the
    // loop's.
    EXPECT_EQ(FramesToDeath(*s, 400), 180);
    EXPECT_EQ(s->landed, 0);
    EXPECT_EQ(s->LiveSprouts(), 0);
    EXPECT_FLOAT_EQ(s->Scale().x, 1.0f) << "grown in flight";
    EXPECT_LT(s->launch.y, 5.0f) << "the player's down pulls it";
    for (int f = 0; f < 130 && !s->IsRetired(); ++f)
        cEm0300World::Step(*s);
    EXPECT_TRUE(s->IsRetired());
}

// The seed starts 4 above the floor with no launch of its own, so only the pull brings it down.
// The test then follows it through landing and sprouting, and at last takes the floor away.
TEST(Em0306Seed, ItLandsSproutsFourOnBoneEightAndDiesOnceItsGroundIsGone)
{
    cSeedWorld world;
    ASSERT_TRUE(world.seedReady);
    world.Player(D3DXVECTOR4(0.0f, 0.0f, -20.0f, 1.0f));
    em0306* s = world.Seed(D3DXVECTOR4(-20.0f, 4.0f, -20.0f, 1.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(s, nullptr);
    int f = 0;
    // Step 7 is where the seed rests once it has landed and sprouted; the cap only keeps a seed
    // that never lands from looping on.
    for (; f < 200 && s->step < 7; ++f)
        cEm0300World::Step(*s);
    ASSERT_EQ(s->step, 7) << "landed and sprouted";
    EXPECT_EQ(s->action, em0306::kActFlight);
    EXPECT_NEAR(s->Position().y, 0.0f, 1e-3f);
    // Still the full value, so the time before landing does not eat into it.
    EXPECT_FLOAT_EQ(s->lifetime, em0306::kLifeFrames);
    ASSERT_EQ(s->LiveSprouts(), em0306::kSprouts);
    for (int i = 0; i < em0306::kSprouts; ++i) {
        em0307* p = s->Sprout(i);
        ASSERT_NE(p, nullptr);
        // Each sprout's variant is its index in the seed, which is how the four differ.
        EXPECT_EQ(p->variant, i);
        EXPECT_EQ(p->GetAttachParent(), s);
    }
    // Still on the floor: it lives on.
    for (int k = 0; k < 5; ++k)
        cEm0300World::Step(*s);
    EXPECT_EQ(s->action, em0306::kActFlight);
    // The floor gone from under it: the next frame kills it and its sprouts.
    s->Position().y = 50.0f;
    // The matrices are rebuilt so that the seed's bones stand at the new height too when the next
    // frame looks for ground.
    s->UpdateMatrices();
    cEm0300World::Step(*s);
    EXPECT_EQ(s->action, em0306::kActDie);
    // The sprouts go one frame after the seed's death begins, so their count is read only after a
    // second step.
    cEm0300World::Step(*s);
    EXPECT_EQ(s->LiveSprouts(), 0);
}

TEST(Em0306Seed, ActionsOutsideItsTwoRunTheFlight)
{
    cSeedWorld world;
    ASSERT_TRUE(world.seedReady);
    // 2 is the first value past the table and -1 the first below it. As with the lurker, a step of
    // 1 afterwards shows that the flight's first step was really run.
    for (int a : {2, 7, -1}) {
        em0306* s = world.Seed(D3DXVECTOR4(0.0f, 20.0f, 0.0f, 1.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f));
        ASSERT_NE(s, nullptr);
        s->action = a;
        cEm0300World::Step(*s);
        EXPECT_EQ(s->action, em0306::kActFlight) << a;
        EXPECT_EQ(s->step, 1) << a;
    }
}

TEST(Em0307Sprout, StrikesFromItsWindowsThenSwaysOnItsOwnMotion)
{
    cSeedWorld world;
    ASSERT_TRUE(world.seedReady);
    // The sprout is made alone, without a seed to carry it, so what is seen here comes from its
    // own motion.
    ObjSpawnInfo spawn;
    spawn.variant = 2;
    em0307* p = AsEm0307(world.Make(em0307::kId, spawn, false));
    ASSERT_NE(p, nullptr);
    int most = 0;
    for (int f = 0; f < demodata::kEm0307Frames + 10 && p->action == em0307::kActEmerge; ++f) {
        cEm0300World::Step(*p);
        // The strike stands only during part of the motion, so the peak over all frames is kept. A
        // peak of 1 also shows that volumes do not pile up from frame to frame.
        most = std::max(most, p->activeStrikes);
        if (p->activeStrikes > 0) {
            EXPECT_EQ(p->strikeVolume(0).attackType, em0307::kStrikeType);
            EXPECT_EQ(p->strikeVolume(0).carriedValue, 1) << "the special reaction";
        }
    }
    EXPECT_EQ(most, 1) << "one volume from the emerge's window";
    EXPECT_EQ(p->action, em0307::kActSway);
    for (int f = 0; f < 30; ++f)
        cEm0300World::Step(*p);
    EXPECT_EQ(p->action, em0307::kActSway) << "it loops";
    p->action = 5;
    cEm0300World::Step(*p);
    EXPECT_EQ(p->action, em0307::kActEmerge) << "3 or more runs 0";
}

// The host at full size with its bones placed.
void FullSize(em0308& host)
{
    // The host is sized by hand because it is never stepped. Its w is kept as it was, and the
    // matrices follow the scale so that the bones spread to their full spacing.
    host.Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, host.Scale().w);
    host.UpdateMatrices();
}

// Frames of travel (steps 2-3) along the host from bone 8 to bone 12.
int TravelFrames(em0308& c)
{
    int travel = 0;
    for (int f = 0; f < 200 && c.step < 4; ++f) {
        // The step is read before the frame runs, so a frame counts as travel by the state it
        // started in. Growth before step 2 and everything from step 4 on are left out.
        if (c.step == 2 || c.step == 3)
            ++travel;
        cEm0300World::Step(c);
    }
    return travel;
}

TEST(Em0308Crawler, FastAndSlowTravelFromEightToTwelve)
{
    struct cRow {
        bool fast;
        int low, high;
    };
    // From bone 8 to bone 12 is four bones. The fast row centres on 40 frames, ten a bone, and the
    // slow one on 60, fifteen a bone, each with two frames of slack.
    for (const cRow r : {cRow{true, 38, 42}, cRow{false, 58, 62}}) {
        cSeedWorld world;
        ASSERT_TRUE(world.seedReady);
        // A second crawler serves as the host, purely as a chain of bones to travel along.
        em0308* host = world.Crawler(0);
        em0308* c = world.Crawler(0);
        ASSERT_NE(host, nullptr);
        ASSERT_NE(c, nullptr);
        FullSize(*host);
        c->Bind(host, 8, 12, r.fast);
        const int t = TravelFrames(*c);
        EXPECT_GE(t, r.low) << r.fast;
        EXPECT_LE(t, r.high) << r.fast;
        EXPECT_EQ(c->boneIndex, 12);
        // It stops exactly on the end bone, with no part of a step carried past it.
        EXPECT_FLOAT_EQ(c->progress, 0.0f);
        // It shrinks, vanishes and retires 121 frames later.
        for (int f = 0; f < 200 && !c->IsRetired(); ++f)
            cEm0300World::Step(*c);
        EXPECT_TRUE(c->IsRetired());
    }
}

TEST(Em0308Crawler, VariantOneStrikesWithSixBoxesOthersWithOne)
{
    for (const auto& [variant, boxes] : {std::pair{1, 6}, std::pair{0, 1}}) {
        cSeedWorld world;
        ASSERT_TRUE(world.seedReady);
        em0308* host = world.Crawler(0);
        em0308* c = world.Crawler(variant);
        ASSERT_NE(host, nullptr);
        ASSERT_NE(c, nullptr);
        FullSize(*host);
        // At the slow speed a bone takes about fifteen frames, so in the 14 run here the crawler
        // cannot get past bone 3. That is why its place can be bounded below.
        c->Bind(host, 2, 12, false);
        int most = 0;
        for (int f = 0; f < 14; ++f) {
            cEm0300World::Step(*c);
            most = std::max(most, c->activeBlades);
        }
        EXPECT_EQ(most, boxes) << variant;
        // On the chain: between bones 2 and 3 of the host.
        EXPECT_GT(c->Position().z, 1.9f) << variant;
        // At full size the host's bones lie one unit apart, so bones 2 and 3 are at z = 2 and 3,
        // with 0.1 of slack at each end.
        EXPECT_LT(c->Position().z, 3.1f) << variant;
    }
}

TEST(Em0308Crawler, WithoutAHostItKeepsItsPlaceAndWithoutAPlayerMakesNoCall)
{
    cSeedWorld world;
    ASSERT_TRUE(world.seedReady);
    em0308* c = world.Crawler(0);
    ASSERT_NE(c, nullptr);
    c->Position() = D3DXVECTOR4(3.0f, 1.0f, 2.0f, 1.0f);
    // With no host there is no chain to follow, and the end bone of 100 must do no harm.
    c->Bind(nullptr, 0, 100, false);
    for (int f = 0; f < 30; ++f)
        cEm0300World::Step(*c);
    EXPECT_FLOAT_EQ(c->Position().x, 3.0f);
    EXPECT_EQ(c->calls, 0);
    // A player three units away is the only thing changed, so the call that follows is owed to it.
    // The 30 frames are well under the cooldown, which leaves no time for a second.
    world.Player(D3DXVECTOR4(3.0f, 1.0f, 5.0f, 1.0f));
    for (int f = 0; f < 30; ++f)
        cEm0300World::Step(*c);
    EXPECT_EQ(c->calls, 1) << "once, then 300 frames of cooldown";
}

TEST(Em0306Load, NoModelNoObject)
{
    // The boss's pack is loaded but none of the three packs of these objects, so each Make has to
    // give null.
    cEm0300World world(false);
    ASSERT_TRUE(world.packReady);
    EXPECT_EQ(world.Make(em0306::kId, ObjSpawnInfo{}, false), nullptr);
    EXPECT_EQ(world.Make(em0307::kId, ObjSpawnInfo{}, false), nullptr);
    EXPECT_EQ(world.Make(em0308::kId, ObjSpawnInfo{}, false), nullptr);
}

// The manager's last object of the id.
cObj* LastMade(std::uint32_t id)
{
    cObj* last = nullptr;
    // Looks at the first 64 indexes and keeps the last hit, without stopping at a gap. An object
    // past the 64th would be missed.
    for (int n = 0; n < 64; ++n)
        if (cObj* o = ObjManager::FindByIdIndex(id, n))
            last = o;
    return last;
}

// Both spawns are made through the boss itself, so this checks the values it hands over: the
// seed's launch, and the crawler's host, bones, speed and variant.
TEST(Em0306Spawns, TheFaceShotLaunchesASeedAndTheCrawlerRunsFourBonesEitherSideOnTheFace)
{
    cSeedWorld world(true);
    ASSERT_TRUE(world.seedReady);
    em0300* boss = world.Boss();
    ASSERT_NE(boss, nullptr);
    cGameObj* player = world.Player(D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f));
    ASSERT_NE(player, nullptr);
    // One frame lets the boss settle its parts before its front face is asked for.
    cEm0300World::Frame(*boss);
    em0302* face = boss->FrontFace();
    ASSERT_NE(face, nullptr);
    // Counted before the shot, so the check after it sees exactly one new seed, and LastMade can
    // be taken to be that seed.
    const int seeds = ObjManager::CountById(em0306::kId, 1);
    ASSERT_EQ(boss->FireFaceShot(boss->faceIndex), 1);
    ASSERT_EQ(ObjManager::CountById(em0306::kId, 1), seeds + 1);
    em0306* seed = AsEm0306(LastMade(em0306::kId));
    ASSERT_NE(seed, nullptr);
    // The length of the launch, whatever its direction. The seed has not been stepped, so no pull
    // has altered it yet; the bounds put it at about 0.3.
    const float v = std::sqrt(seed->launch.x * seed->launch.x + seed->launch.y * seed->launch.y +
                              seed->launch.z * seed->launch.z);
    EXPECT_GT(v, 0.29f) << "launched along the shot's direction";
    EXPECT_LT(v, 0.32f);

    const cModelNode* b8 = face->GetBone(8);
    ASSERT_NE(b8, nullptr);
    // A point five units along z in bone 8's own frame, carried into the world. With the player's
    // centre there, bone 8 is the one the boss picks, and the crawler runs from 8 - 4 = 4 to 8 + 4
    // = 12.
    D3DXVECTOR3 local(0.0f, 0.0f, 5.0f), w;
    D3DXVec3TransformCoord(&w, &local, &b8->world);
    player->centre = D3DXVECTOR4(w.x, w.y, w.z, 1.0f);
    ASSERT_EQ(boss->SpawnFaceCrawler(), 8);
    em0308* crawler = AsEm0308(LastMade(em0308::kId));
    ASSERT_NE(crawler, nullptr);
    EXPECT_EQ(crawler->Host(), face);
    EXPECT_EQ(crawler->boneIndex, 4);
    EXPECT_EQ(crawler->endBone, 12);
    EXPECT_FLOAT_EQ(crawler->speed, em0308::kSlowSpeed) << "phase 0: never fast";
    EXPECT_EQ(crawler->variant, 1) << "phase 0: the slow blade's variant";
}

TEST(Em0306Seed, HitsTakeItsFourHundredPointsWithTenFramesOfHitStopBetween)
{
    cSeedWorld world;
    ASSERT_TRUE(world.seedReady);
    cGameObj* player = world.Player(D3DXVECTOR4(0.0f, 0.0f, -20.0f, 1.0f));
    ASSERT_NE(player, nullptr);
    em0306* s = world.Seed(D3DXVECTOR4(0.0f, 20.0f, 0.0f, 1.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->damageVolume(), nullptr);
    s->UpdateMatrices();
    // Lands one hit: a small sphere is set on the damage volume's own world point, which must be
    // brought up to date first. Only PreUpdate is run, so the hit is taken but the hit stop does
    // not count down. The attack is reset afterwards, so it cannot strike again in later frames.
    const auto strike = [&](int power) {
        cDmgWk& d = *s->damageVolume();
        d.UpdateWorld();
        const D3DXVECTOR4 mid = d.worldA;
        world.attack.Reset();
        world.attack.SetTypePower(280, power, 0.0f);
        world.attack.SetSphere(1, &player->hitOwner, D3DXVECTOR4(mid.x, mid.y, mid.z, 1.0f), 0.05f);
        world.attack.UpdateWorld();
        s->PreUpdate();
        world.attack.Reset();
    };
    strike(300);
    // 400 less 300. The seed survives and flies on, and the attack's type is kept as the kind of
    // hit.
    EXPECT_EQ(s->hp, 100);
    EXPECT_FLOAT_EQ(s->hitStop, 10.0f);
    EXPECT_EQ(s->hitKind, 280);
    EXPECT_EQ(s->action, em0306::kActFlight);
    strike(300);
    EXPECT_EQ(s->hp, 100) << "no hit during the hit stop";
    // Ten updates use up the hit stop of 10, after which hits count again.
    for (int f = 0; f < 10; ++f)
        s->Update();
    strike(300);
    // 300 is more than the 100 left; whether health stops at 0 or goes to -200 is left open.
    EXPECT_LT(s->hp, 1);
    EXPECT_EQ(s->action, em0306::kActDie);
}

} // namespace
