// The path piece gm0251 made by the object manager from its own pack: it
// creates its sound holder gm025f (from the holder's pack), the holder
// rides bone 1 after it, and the fall's cue 10 plays through the shared
// bank on the piece.

#include "Gm02Fixture.h"
#include "GimmickPackWorld.h"

#include "fixtures/motion/GimmickPackWriter.h"
#include "gimmick/gm02/gm025Path.h"
#include "gimmick/gm02/gm02Gates.h"
#include "hw/debug/HwDebug.h"

namespace {

using effectobj_test::cSoundLog;

// Runs the whole creation path through ObjManager, with the pieces loading from packs built in
// memory. The packs start after the base fixture and stop before it, since stopping them needs the
// heap in env.
struct PathPacks : Gm02Test {
    gimmicktest::cGimmickPackWorld packs;
    const std::vector<std::uint32_t> ids = {gm0251::kId, gm025f::kId, gm0204::kId};

    void SetUp() override
    {
        Gm02Test::SetUp();
        fixtures::GimmickPackSpec piece{"gm0251", 3, {"mesh"}, {{"gm0251_000", 12}}, true, {}};
        // The holder needs a pack of its own, because creating gm0251 also creates gm025f. It
        // carries no motion; its place comes from the piece's bone.
        fixtures::GimmickPackSpec holder{"gm025f", 1, {"mesh"}, {}, false, {}};
        fixtures::GimmickPackSpec gate{"gm0204", 3, {"mesh"}, {}, true, {}};
        ASSERT_TRUE(packs.Start(ids, {{gm0251::kId, fixtures::BuildGimmickPack(piece)},
                                      {gm025f::kId, fixtures::BuildGimmickPack(holder)},
                                      {gm0204::kId, fixtures::BuildGimmickPack(gate)}}));
    }
    void TearDown() override
    {
        packs.StopAfterObjects({gm0251::kId, gm025f::kId, gm0204::kId}, &env.heap);
        Gm02Test::TearDown();
    }
};

TEST_F(PathPacks, TheManagersPlatformRidesItsHolderOnBone1AndItsFallCuePlaysThroughIt)
{
    auto* p = dynamic_cast<gm0251*>(ObjManager::Create(gm0251::kId, nullptr, -1));
    ASSERT_NE(p, nullptr);
    gm025f* h = p->Holder();
    ASSERT_NE(h, nullptr) << "made by CreateChildren";
    EXPECT_EQ(h->link.Parent(), p);
    EXPECT_EQ(h->link.Bone(), 1);
    EXPECT_EQ(h->IsActive(), 0);
    p->Position() = D3DXVECTOR4(2.0f, 3.0f, 4.0f, 1.0f);
    Hw::cDebugCapture log;
    p->Arm(2.0f, 5.0f, 0.4f);
    EXPECT_TRUE(log.Contains("[gm0251] armed"));
    // Eight frames leave room for the countdown of 2 and the fall after it. The piece steps before
    // the holder, so the holder copies the bone's matrix of the same frame and the exact
    // comparisons below hold.
    for (int i = 0; i < 8 && cSoundLog::Count(10) == 0; ++i) {
        Frame(*p);
        Frame(*h);
    }
    ASSERT_EQ(cSoundLog::Count(10), 1);
    // The sound comes from the holder's bank but is played on the piece.
    EXPECT_EQ(cSoundLog::plays.back().bank, "gm025f");
    EXPECT_EQ(cSoundLog::plays.back().object, p);
    EXPECT_TRUE(log.Contains("[gm025f] cue 10"));
    const cModelNode* bone = p->GetBone(1);
    EXPECT_EQ(h->Position().x, bone->world._41);
    EXPECT_EQ(h->Position().z, bone->world._43);
    EXPECT_EQ(h->IsActive(), 0) << "never active";
}

TEST_F(PathPacks, TheGateFromItsPackRisesBone1To7Point5)
{
    auto* g = dynamic_cast<gm0204*>(ObjManager::Create(gm0204::kId, nullptr, -1));
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->GetBone(1), nullptr);
    EXPECT_NE(g->mesh, nullptr) << "collision file 0";
    g->Raise();
    FramesUntil(*g, [&] { return g->action == gm0204::kRaised; }, 300);
    // Compared exactly: the rise has to end on 7.5 itself, not a little past it.
    EXPECT_EQ(g->GetBone(1)->translation.y, 7.5f);
}

} // namespace
