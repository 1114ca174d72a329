// em0500's platform gm0523: its motion tables (the file by type, the
// placement's shorter one), the launch types' bounce to the next platform
// (type 8 always, 7 only in slow motion) and that platform's blink a frame
// later, the inactive frames of sequence flag A bit 7 that the platform
// search skips, the return to rest, the variant mesh and collision group,
// the break, and the two bounce searches on one list.

#include "SmallGimmickWorld.h"

#include "file/FileRegistry.h"
#include "fixtures/motion/Gm0523Packs.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "gimmick/gm05/gm0523.h"
#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"
#include "model/cModelMesh.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/cObjList.h"
#include "hw/thread/HwCriticalSection.h"
#include "obj/PlayerCore.h"
#include "obj/SlowMotionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace gm0523_test {

// Runs gm0523 platforms on a pack of 4-frame motions and checks which file plays, when a platform
// is active and which one a bounce search finds. Platforms are moved into the object manager's
// main list, since the searches look there. A bounce takes two frames: PreUpdate of the platform
// under the player raises the request, and after the queues' BeginFrame the target's Update and
// UpdateFade show the blink. The player core, the slow-motion word and the file registry are
// shared beyond a test, so SetUp and TearDown put them in order.
constexpr int kFrames = 4;

// A still motion; with a start `z` for the partner's bone 1024 when set.
fixtures::Bytes ShortMotion(float z = 0.0f)
{
    fixtures::MotSpec spec;
    spec.frameCount = static_cast<std::uint16_t>(kFrames);
    spec.curves = {fixtures::MotConstCurve(-1, 0, 0.0f), fixtures::MotConstCurve(-1, 1, 0.0f),
                   fixtures::MotConstCurve(-1, 2, 0.0f)};
    // A z of 0 adds no curve at all for bone 1024, which is not the same as a curve that holds 0.
    if (z != 0.0f)
        spec.curves.push_back(fixtures::MotConstCurve(1024, 2, z));
    return fixtures::WriteMot(spec);
}

// Platforms start in the base fixture's objects and move to the main list, which then owns them. A
// test that needs another pack calls Register again before it makes its platforms.
struct Gm0523Test : SmallGimmickTest {
    fixtures::Bytes motions;
    bool ownsRegistry = false;
    // The list nodes this fixture inserted, kept so that TearDown can erase exactly those.
    std::vector<cObjListBase::cNode*> listed;

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        // Remembers whether this call made the registry, so that TearDown destroys only one made
        // here.
        ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
        Register(fixtures::SeqSpec{});
        PlayerCore().grounded = 1;
        PlayerCore().bounceRequests = 0;
    }
    void TearDown() override
    {
        // Everything is retired first, then the collision meshes are pruned, and the nodes are
        // erased last. Erasing destroys the objects, so an earlier erase would leave the retire
        // loop reading freed memory.
        for (cObjListBase::cNode* n : listed)
            cObjListBase::ObjOf(n)->Retire();
        ColMeshManager::Prune();
        {
            // The inner block gives the lock back before the registry and the base fixture are
            // taken down.
            HwLockGuard hold(ObjManager::Lock());
            for (cObjListBase::cNode* n : listed)
                ObjManager::List(kObjListMain).Erase(n);
        }
        // A pack is removed by the data pointer it was added with, so this must happen while
        // motions still holds that buffer.
        FileRegistry::Remove(motions.data());
        if (ownsRegistry)
            FileRegistry::Destroy();
        PlayerCore().grounded = 0;
        player.groundMesh = nullptr;
        SlowMotionManager::primaryRunning.store(0);
        SmallGimmickTest::TearDown();
    }
    // The pack; the rest motion and _030 start bone 1024 at z 3 and 7 when
    // `poses`.
    void Register(const fixtures::SeqSpec& seq, bool poses = false)
    {
        // On SetUp's call motions is empty and there is nothing to remove. On a later call the old
        // pack has to leave the registry before the assignment below replaces its buffer.
        if (!motions.empty())
            FileRegistry::Remove(motions.data());
        // 000 is the rest motion and 030 the file of type 24. With different z values in them, a
        // partner's position tells which of the two placed it.
        static constexpr std::uint16_t kPosed[] = {0x000, 0x030};
        std::vector<fixtures::DatMember> members = fixtures::Gm0523MotionMembers(
            ShortMotion(), fixtures::WriteSeq(seq), poses ? std::span<const std::uint16_t>(kPosed) : std::span<const std::uint16_t>{});
        if (poses) {
            members.push_back({"gm0523_000.mot", "mot", ShortMotion(3.0f)});
            members.push_back({"gm0523_030.mot", "mot", ShortMotion(7.0f)});
        }
        motions = fixtures::BuildDat(members);
        ASSERT_EQ(FileRegistry::Add(motions.data(), static_cast<std::uint32_t>(motions.size()), gm0523::kPack), 1);
    }
    // On a three-bone model of four meshes.
    gm0523* Platform(const D3DXVECTOR4& at, std::uint32_t parameter = 0)
    {
        auto* g = Make<gm0523>(gm0523::kId);
        if (g == nullptr)
            return nullptr;
        fixtures::WmbModel m = fixtures::MotionTestModel(3);
        // The model's one mesh is copied three times under new names, so that each variant from 0
        // to 3 has a mesh of its own.
        for (const char* name : {"mesh1", "mesh2", "mesh3"}) {
            m.meshes.push_back(m.meshes[0]);
            m.meshes.back().name = name;
        }
        // The pack is stored in the fixture before its pointer goes to ownPack, so the bytes
        // outlive this call.
        packs.push_back(fixtures::BuildDat({{"m", "wmb", fixtures::WriteWmb(m).bytes, false},
                                            {"m", "wtb", bank.bytes, false},
                                            {"m", "col", collision, false}}));
        g->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        // Parameter and position come before Init, which picks the variant and sets the platform
        // up from them.
        g->spawnWordA = parameter;
        g->Position() = at;
        if (g->Init() != 1)
            return nullptr;
        // Only a platform whose Init succeeded moves to the list; a failed one stays with the base
        // fixture.
        List(g);
        return g;
    }
    // Into the main list, which destroys it at the end.
    void List(cObj* o)
    {
        // Leaving it in objects too would give it two owners and destroy it twice. The object must
        // still be in objects: find would otherwise return end(), which erase may not be given.
        objects.erase(std::find(objects.begin(), objects.end(), o));
        HwLockGuard hold(ObjManager::Lock());
        listed.push_back(ObjManager::List(kObjListMain).Insert(o, false));
    }
    // Looks a motion up by number, written as three lower-case hex digits: 0x40 becomes
    // "gm0523.dat\gm0523_040.mot". At 25 characters the path fits the buffer easily.
    static const void* File(std::uint16_t number)
    {
        char path[48];
        std::snprintf(path, sizeof path, "gm0523.dat\\gm0523_%03x.mot", static_cast<unsigned>(number));
        return FindFile(path, nullptr);
    }
    // The playing motion is told by its address in the pack, to be compared with File. Contents
    // would not do, since the pack writer is given one still motion for its files.
    static const void* Playing(gm0523& g) { return g.motion.GetMotion().Data(); }
};

TEST(Gm0523Table, TypesNameTheirFilesAndThePlacementTableEndsAt23)
{
    struct cRow {
        int type;
        std::uint16_t play, place;
        bool sequence, toRest;
    };
    // Up to type 23 both columns agree. Types 24, 26 and 27 play their own file but place by 000,
    // and 28 and -1 fall back to 000 in both. Types 7 and 8 share file 040, so the file alone
    // cannot tell them apart.
    const cRow rows[] = {{0, 0x000, 0x000, false, false},  {1, 0x001, 0x001, false, false},
                         {2, 0x002, 0x002, true, false},   {3, 0x003, 0x003, false, true},
                         {6, 0x006, 0x006, false, false},  {7, 0x040, 0x040, true, false},
                         {8, 0x040, 0x040, true, false},   {9, 0x041, 0x041, false, true},
                         {10, 0x007, 0x007, false, false}, {11, 0x008, 0x008, false, false},
                         {12, 0x010, 0x010, false, false}, {16, 0x014, 0x014, false, false},
                         {17, 0x016, 0x016, false, true},  {18, 0x016, 0x016, false, true},
                         {19, 0x017, 0x017, false, false}, {23, 0x023, 0x023, false, true},
                         {24, 0x030, 0x000, false, false}, {26, 0x032, 0x000, false, false},
                         {27, 0x034, 0x000, false, true},  {28, 0x000, 0x000, false, false},
                         {-1, 0x000, 0x000, false, false}};
    for (const cRow& r : rows) {
        SCOPED_TRACE(r.type);
        EXPECT_EQ(gm0523::MotionRow(r.type).number, r.play);
        EXPECT_EQ(gm0523::PlaceMotionNumber(r.type), r.place);
        EXPECT_EQ(gm0523::MotionRow(r.type).sequence, r.sequence);
        EXPECT_EQ(gm0523::MotionRow(r.type).toRest, r.toRest);
    }
    const auto numbers = fixtures::Gm0523MotionNumbers();
    // Ties the pack writer to the table: a type added with a file that the writer lacks fails
    // here, not in some later motion test.
    for (int type = 0; type <= gm0523::kLastType; ++type)
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), gm0523::MotionRow(type).number), numbers.end())
            << "the pack writer holds type " << type << "'s file";
}

TEST_F(Gm0523Test, OnlyTypeEightBouncesWithoutSlowMotionAndTheNextPlatformBlinksAFrameLater)
{
    gm0523* a = Platform(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    gm0523* b = Platform(D3DXVECTOR4(0.0f, 0.0f, 50.0f, 1.0f));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a->collision, nullptr);
    // The launch depends on the player standing on a, which is told by the ground mesh being a's
    // own collision.
    player.groundMesh = a->collision;
    struct cCase {
        int type;
        bool slow;
        int bounces;
    };
    for (const cCase c : {cCase{7, false, 0}, cCase{8, false, 1}, cCase{7, true, 1}}) {
        // The trace number joins both inputs: 70 is type 7 without slow motion, 80 type 8, and 71
        // type 7 in slow motion.
        SCOPED_TRACE(c.type * 10 + (c.slow ? 1 : 0));
        SlowMotionManager::primaryRunning.store(c.slow ? 1 : 0);
        // The count is cleared for each case, because type 8 has already raised it before the last
        // one runs.
        PlayerCore().bounceRequests = 0;
        a->PlayMotion(c.type);
        EXPECT_EQ(Playing(*a), File(0x040));
        EXPECT_EQ(a->motionType, c.type);
        // PreUpdate is called alone so that the request can be checked before b has had any
        // update.
        a->PreUpdate();
        EXPECT_EQ(PlayerCore().bounceRequests, c.bounces);
        b->Update();
        b->UpdateFade();
        EXPECT_EQ(b->Brightness(), 1.0f) << "not lit in the search's frame";
        // The mark reaches b through the command queues, and it is only after they begin a new
        // frame that b's Update acts on it.
        ObjCommandQueue::BeginFrame();
        // Read before the update, since the brightness must come from the phase as it stood. A lit
        // platform shows sin(phase) + 2, between 1 and 3; an unlit one shows exactly 1.
        const float phase = b->blinkPhase;
        b->Update();
        b->UpdateFade();
        EXPECT_FLOAT_EQ(b->Brightness(), c.bounces != 0 ? std::sin(phase) + 2.0f : 1.0f);
        // The bounce aims at bone 0 of the target, taken from its world matrix, not at the
        // platform's position.
        if (c.bounces != 0) {
            const cModelNode* bone = b->GetBone(0);
            ASSERT_NE(bone, nullptr);
            EXPECT_FLOAT_EQ(PlayerCore().bouncePoint.z, bone->world._43);
        }
    }
}

TEST_F(Gm0523Test, AnUntargetedPlatformShowsOneWhileItsPhaseRuns)
{
    gm0523* g = Platform(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->blinkPhase, 1.0f);
    for (int f = 0; f < 40; ++f) {
        Frame(*g);
        g->UpdateFade();
        EXPECT_EQ(g->Brightness(), 1.0f);
        // The phase runs on for 40 frames and is wrapped within half a turn either way, so it
        // cannot grow without limit.
        EXPECT_LE(std::fabs(g->blinkPhase), 3.1415927f);
    }
    // Without this check a phase that never moved would pass the whole loop.
    EXPECT_NE(g->blinkPhase, 1.0f);
}

TEST_F(Gm0523Test, SequenceFlagSevenMakesItInactiveAndTheSearchSkipsIt)
{
    fixtures::SeqSpec seq;
    // Flag bits count from the top, so the mask is 0x80000000 shifted right by the flag's number.
    // The window covers only the start of the 4-frame motion, which leaves frames in which the
    // platform is active again.
    seq.flagWindows.push_back({0.0f, 2.0f, 0x80000000u >> gm0523::kInactiveFlag, 0});
    // Replaces SetUp's pack before the platforms exist, so that they take their motions from this
    // one.
    Register(seq);
    gm0523* from = Platform(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    gm0523* g = Platform(D3DXVECTOR4(0.0f, 0.0f, 30.0f, 1.0f));
    ASSERT_NE(g, nullptr);
    Frame(*g);
    // Found while still at rest, since type 0 runs no sequence; this proves that distance and
    // angle fit before the flag is tried.
    EXPECT_EQ(ObjManager::FindBounceTarget(from, gm0523::kBounceAngle, gm0523::kBounceReach), g);
    // Type 7 is a type with a sequence, so playing it starts the flag window.
    g->PlayMotion(7);
    Frame(*g);
    EXPECT_EQ(g->IsActive(), 0);
    EXPECT_EQ(ObjManager::FindBounceTarget(from, gm0523::kBounceAngle, gm0523::kBounceReach), nullptr);
    for (int f = 0; f < kFrames && g->IsActive() == 0; ++f)
        Frame(*g);
    EXPECT_EQ(g->IsActive(), 1) << "active again past the window";
    EXPECT_EQ(ObjManager::FindBounceTarget(from, gm0523::kBounceAngle, gm0523::kBounceReach), g);
    // The platform called from is active and 30 away as well, but it lies on the opposite side, so
    // the search from g must come back empty.
    EXPECT_EQ(ObjManager::FindBounceTarget(g, gm0523::kBounceAngle, gm0523::kBounceReach), nullptr)
        << "never the asker itself";
}

TEST_F(Gm0523Test, TheEndingTypesReturnToRestAndTheOthersHoldTheirLastFrame)
{
    gm0523* g = Platform(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(g, nullptr);
    // The first six types have toRest set and the last three do not. They run one after another on
    // one platform, so each must also start cleanly from what the one before it left.
    for (int type : {3, 9, 17, 18, 23, 27, 4, 12, 24}) {
        SCOPED_TRACE(type);
        const bool toRest = type != 4 && type != 12 && type != 24;
        g->PlayMotion(type);
        // 12 frames are three times the motion's length, enough to pass its end and settle in what
        // follows.
        for (int f = 0; f < 3 * kFrames; ++f)
            Frame(*g);
        EXPECT_EQ(g->motionType, toRest ? 0 : type);
        EXPECT_EQ(Playing(*g), File(toRest ? 0x000 : gm0523::MotionRow(type).number));
    }
}

TEST_F(Gm0523Test, TheParameterPicksTheMeshAndTheCollisionGroup)
{
    const struct {
        std::uint32_t parameter;
        int mesh;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 0}};
    // Parameter 2 shows mesh 2 alone and enables collision group 3 alone, as groups count from 1.
    // Parameter 7 names no variant and falls back to mesh 0 with group 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameter);
        gm0523* g = Platform(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), c.parameter);
        ASSERT_NE(g, nullptr);
        ASSERT_NE(g->collision, nullptr);
        for (int m = 0; m < g->GetMeshCount(); ++m)
            EXPECT_EQ((g->GetMesh(m)->GetFlags() & cModelMesh::kShown) != 0, m == c.mesh) << m;
        for (int group = 1; group <= 4; ++group)
            EXPECT_EQ(g->collision->IsGroupEnabled(group) != 0, group == c.mesh + 1) << group;
    }
}

TEST_F(Gm0523Test, TheBreakLeavesItInactiveForGood)
{
    gm0523* g = Platform(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(gm0523::IsCollapsed(g));
    gm0523::Collapse(g);
    EXPECT_TRUE(gm0523::IsCollapsed(g));
    EXPECT_EQ(g->broken, 1);
    for (int f = 0; f < 2 * kFrames; ++f) {
        // Alternates a type that returns to rest with the rest itself, since starting a motion is
        // what could make the platform active again.
        g->PlayMotion(f % 2 == 0 ? 3 : 0);
        Frame(*g);
        EXPECT_EQ(g->IsActive(), 0);
    }
    // The broken platform is 20 ahead of this one, nearer than the 30 at which the same search
    // finds an active one, so only the break can hide it.
    gm0523* from = Platform(D3DXVECTOR4(0.0f, 0.0f, -20.0f, 1.0f));
    EXPECT_EQ(ObjManager::FindBounceTarget(from, gm0523::kBounceAngle, gm0523::kBounceReach), nullptr);
}

TEST_F(Gm0523Test, TypesPast23PlaceByTheRestMotionWhileTheyPlayTheirOwn)
{
    Register(fixtures::SeqSpec{}, true);
    // Stands away from the origin, so a placement that ignored the platform's own matrix would
    // miss.
    gm0523* g = Platform(D3DXVECTOR4(2.0f, 0.0f, 10.0f, 1.0f));
    ASSERT_NE(g, nullptr);
    const cModelNode* bone = g->GetBone(0);
    ASSERT_NE(bone, nullptr);
    cGameObj partner;
    // The partner starts turned on all three axes, so the zero angles expected below must have
    // been written by the placement.
    partner.Angles() = D3DXVECTOR4(0.3f, 0.2f, 0.1f, 1.0f);
    for (int type : {24, 25, 27}) {
        SCOPED_TRACE(type);
        g->PlayMotion(type);
        EXPECT_EQ(Playing(*g), File(gm0523::MotionRow(type).number));
        EXPECT_EQ(gm0523::PlaceByStartPose(g, type, &partner, 1024), 1);
        // With bone 0 at z 10 the partner lands at 13 by the rest motion; type 24's own file would
        // put it at 17.
        EXPECT_NEAR(partner.Position().z, bone->world._43 + 3.0f, 1e-4f) << "by the rest motion";
        EXPECT_NEAR(partner.Position().x, bone->world._41, 1e-4f);
        EXPECT_EQ(partner.Angles(), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    }
    // Without a partner there is nothing to place, and the call answers 0.
    EXPECT_EQ(gm0523::PlacePartnerAtStart(g, 24, nullptr, 1024), 0);
}

// The arena pieces' search (gm0241-gm0244) and the platforms' on one list:
// each answers only its own ids.
TEST_F(Gm0523Test, TheTwoBounceSearchesSeeOnlyTheirOwnIds)
{
    gm0523* from = Platform(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    gm0523* platform = Platform(D3DXVECTOR4(0.0f, 0.0f, 40.0f, 1.0f));
    cGameObj* piece = MakeSmall<cGameObj>(0x50244, "other", false);
    ASSERT_NE(platform, nullptr);
    ASSERT_NE(piece, nullptr);
    ASSERT_EQ(piece->LoadOwnModel(), 1);
    List(piece);
    piece->Position() = D3DXVECTOR4(0.0f, 0.0f, 20.0f, 1.0f);
    // No frame runs in this test, so the matrices are updated by hand to carry the new position
    // into the bones.
    piece->UpdateMatrices();
    ASSERT_NE(piece->GetBone(2), nullptr);
    // The search that takes a platform to start from looks for platforms, the one without it for
    // arena pieces. The piece at 20 is nearer than the platform at 40 and both are within 75, so
    // only the id can decide.
    EXPECT_EQ(ObjManager::FindBounceTarget(from, 1.2f, 75.0f), platform) << "the nearer piece is not a platform";
    EXPECT_EQ(ObjManager::FindBounceTarget(1.2f, 75.0f), piece) << "nor the platforms arena pieces";
    // With the piece inactive only platforms are left, and the arena search must find none rather
    // than settle for one of them.
    piece->Deactivate();
    EXPECT_EQ(ObjManager::FindBounceTarget(1.2f, 75.0f), nullptr) << "the platforms are not the arena's";
}

} // namespace gm0523_test
