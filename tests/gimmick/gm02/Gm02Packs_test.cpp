// The gm02 gimmicks made by the object manager from their own packs: the
// path piece gm0251 creates its sound holder gm025f (from the holder's
// pack), the holder rides bone 1 after it and the fall's cue 10 plays
// through the shared bank on the piece; the gate gm0204 rises, gm021c runs
// its three motions, and gm020b's zone 3 lights.

#include "Gm02Fixture.h"
#include "GimmickPackWorld.h"

#include "fixtures/motion/GimmickPackWriter.h"
#include "gimmick/gm02/gm020b.h"
#include "gimmick/gm02/gm025Path.h"
#include "gimmick/gm02/gm02Gates.h"
#include "hw/debug/HwDebug.h"

namespace {

using effectobj_test::cSoundLog;

// Builds packs in memory for five ids, so that ObjManager::Create makes the objects from files as
// the game would, instead of the test handing them a model.
struct PathPacks : Gm02Test {
    gimmicktest::cGimmickPackWorld packs;
    const std::vector<std::uint32_t> ids = {gm0251::kId, gm025f::kId, gm0204::kId, gm021c::kId, gm020b::kId};

    void SetUp() override
    {
        // The base world comes up first and goes down last, because the packs are stopped with its
        // heap.
        Gm02Test::SetUp();
        // Turns a few numbers into a pack. The effect bank is off unless asked for, and here only
        // gm0204 asks for it, which its test relies on.
        auto spec = [](const char* tag, int bones, std::vector<int> motions, int frames, bool collision,
                       bool bank = false) {
            fixtures::cGimmickPackSpec p(tag, bones);
            p.withBank = bank;
            p.motions = std::move(motions);
            p.frames = frames;
            p.withCollision = collision;
            return fixtures::GimmickPack(p);
        };
        ASSERT_TRUE(packs.Start(ids, {{gm0251::kId, spec("gm0251", 3, {0}, 12, true)},
                                      {gm025f::kId, spec("gm025f", 1, {}, 1, false)},
                                      {gm0204::kId, spec("gm0204", 3, {}, 1, true, true)},
                                      {gm021c::kId, spec("gm021c", 3, {0, 1, 2}, 30, true)},
                                      {gm020b::kId, spec("gm020b", 3, {0}, 5, false)}}));
    }
    void TearDown() override
    {
        // Must come before the base TearDown, while the heap passed here still stands.
        packs.StopAfterObjects({gm0251::kId, gm025f::kId, gm0204::kId, gm021c::kId, gm020b::kId}, &env.heap);
        Gm02Test::TearDown();
    }
};

TEST_F(PathPacks, TheManagersPlatformRidesItsHolderOnBone1AndItsFallCuePlaysThroughIt)
{
    // The cast gives null both when nothing was made and when the manager made another class, so
    // the next check covers both.
    auto* p = dynamic_cast<gm0251*>(ObjManager::Create(gm0251::kId, nullptr, -1));
    ASSERT_NE(p, nullptr);
    gm025f* h = p->Holder();
    ASSERT_NE(h, nullptr) << "made by CreateChildren";
    EXPECT_EQ(h->link.Parent(), p);
    EXPECT_EQ(h->link.Bone(), 1);
    EXPECT_EQ(h->IsActive(), 0);
    // Away from the origin, so that a holder which did not follow would be seen by its position.
    p->Position() = D3DXVECTOR4(2.0f, 3.0f, 4.0f, 1.0f);
    Hw::cDebugCapture log;
    p->Arm(2.0f, 5.0f, 0.4f);
    EXPECT_TRUE(log.Contains("[gm0251] armed"));
    // The piece runs before its holder in each round: the holder takes its place from bone 1, and
    // the exact comparisons below need the matrix of the same frame. Eight frames bound the wait
    // for the cue.
    for (int i = 0; i < 8 && cSoundLog::Count(10) == 0; ++i) {
        Frame(*p);
        Frame(*h);
    }
    ASSERT_EQ(cSoundLog::Count(10), 1);
    EXPECT_EQ(cSoundLog::plays.back().bank, "gm025f");
    // The bank is the holder's but the sound is placed on the piece, so both are checked.
    EXPECT_EQ(cSoundLog::plays.back().object, p);
    EXPECT_TRUE(log.Contains("[gm025f] cue 10"));
    const cModelNode* bone = p->GetBone(1);
    // _41 and _43 are the x and z translation of the bone's world matrix.
    EXPECT_EQ(h->Position().x, bone->world._41);
    EXPECT_EQ(h->Position().z, bone->world._43);
    EXPECT_EQ(h->IsActive(), 0) << "never active";
}

TEST_F(PathPacks, TheGateFromItsPackHasItsEffectBankAndRisesBone1To7Point5)
{
    auto* g = dynamic_cast<gm0204*>(ObjManager::Create(gm0204::kId, nullptr, -1));
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->GetBone(1), nullptr);
    EXPECT_NE(g->mesh, nullptr) << "collision file 0";
    EXPECT_EQ(g->effectBank, gm0204::kId) << "the moves' effect comes from its own bank";
    g->Raise();
    // Waits for the raised action itself; 300 leaves room above the 240 frames of the rise. The
    // height is then compared exactly, so the end must be set and not merely approached.
    FramesUntil(*g, [&] { return g->action == gm0204::kRaised; }, 300);
    EXPECT_EQ(g->GetBone(1)->translation.y, 7.5f);
}

TEST_F(PathPacks, TheMechanismRunsItsPackedMotionsAndTheZonesLightFromTheirPack)
{
    auto* m = dynamic_cast<gm021c*>(ObjManager::Create(gm021c::kId, nullptr, -1));
    ASSERT_NE(m, nullptr);
    m->Run();
    Frame(*m);
    EXPECT_EQ(m->motion.GetMotion().IsValid(), true);
    const int frames = FramesUntil(*m, [&] { return m->action != gm021c::kRun; });
    // One of the 30 frames was played before the count began, hence 29.
    EXPECT_NEAR(frames, 29, 1) << "gm021c_001's 30 frames";
    EXPECT_EQ(m->action, gm021c::kDone);

    auto* z = dynamic_cast<gm020b*>(ObjManager::Create(gm020b::kId, nullptr, -1));
    ASSERT_NE(z, nullptr);
    // Takes the player's place from the zone table itself, so the test holds if the zone's
    // coordinates change.
    const float* p = gm020b::kZoneTable[3].points[0];
    player.Position() = D3DXVECTOR4(p[0], p[1], p[2], 1.0f);
    Hw::cDebugCapture log;
    Frame(*z);
    EXPECT_TRUE(log.Contains("[gm020b] zone 3 lit"));
    EXPECT_EQ(z->zoneVisited[3], 1u);
}

} // namespace
