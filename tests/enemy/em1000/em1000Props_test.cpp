// em1000's per-use props made as the game makes them: each summon creates
// its prop through the object manager into the kind's two-slot ring (a
// third retires the first) and starts it; em1003 makes its own copy; the
// strikes at the double come only with the companion's variants; the
// scripted special's missile gm0507 and its double hold each other.

#include "enemy/em1000/Em1000World.h"

#include "file/ObjPackTables.h"
#include "fixtures/motion/PairedPropPacks.h"
#include "gimmick/gm05/gm0507.h"
#include "obj/ObjManager.h"
#include "prop/paired/et0078.h"
#include "prop/paired/et007a.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using em1000test::At;
using em1000test::cEm1000World;
using fixtures::Bytes;

constexpr int kMotionFrames = 4;
// A table list's end mark.
constexpr int kEndMark = -1;

// The props' packs hold their models (and et0078's and et007c's own
// motions with sequences); the copies' motions are the demo's
// "em100f.dat".
Bytes PropPack(const std::string& tag, int meshes, bool bank, const std::vector<std::string>& motions = {})
{
    std::vector<fixtures::DatMember> m;
    for (const std::string& n : motions) {
        m.push_back({n + ".mot", "mot", fixtures::PairedPropMotion(kMotionFrames, {}, 0.0f)});
        m.push_back({tag + n.substr(6) + "_0.seq", "seq", fixtures::PairedPropSequence({{0.0f, 100.0f, 0, 1}})});
    }
    return fixtures::PairedPropPack(tag, meshes, fixtures::kPairedPropBones, bank, m);
}

class Em1000PropsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        ASSERT_TRUE(world.AddPack(PropPack("et007a", 6, true), "et007a.dat"));
        ASSERT_TRUE(world.AddPack(PropPack("et007b", 3, true), "et007b.dat"));
        ASSERT_TRUE(world.AddPack(demodata::DuelCopyPack(), "et0083.dat"));
        ASSERT_TRUE(world.AddPack(fixtures::PairedPropPack("et0063", 3, fixtures::kPairedPropBones, false,
                                                           {{"et007b.eff", "eff", Bytes(16, 0)}}),
                                  "et0084.dat"));
        ASSERT_TRUE(world.AddPack(PropPack("et0078", 6, true, {"et0070_010", "et0060_030", "et0060_031",
                                                                "et0060_032"}),
                                  "et0078.dat"));
        ASSERT_TRUE(world.AddPack(PropPack("et0079", 10, true, {"et0079_000"}), "et0079.dat"));
        ASSERT_TRUE(world.AddPack(PropPack("et007c", 1, false, {"et0064_000", "et0064_002"}), "et007c.dat"));
        ASSERT_TRUE(world.AddPack(PropPack("et0062", 3, true), "et0062.dat"));
        // The props' files are in the registry already: the object manager
        // makes them without a pack of the file manager's.
        for (const int* p = ObjPackTables::Get().noPackIds; p != nullptr && *p != kEndMark; ++p)
            noPack.push_back(*p);
        for (std::uint32_t id : {et007a::kId, et007a::kOwnId, et007b::kId, et007b::kOwnId, et0078::kId,
                                 et0079::kId, et007c::kId, 0x60062u})
            noPack.push_back(static_cast<int>(id));
        noPack.push_back(kEndMark);
        tables = ObjPackTables::Get();
        tables.noPackIds = noPack.data();
        tables.sortedNoPackCount = 0;
        ObjPackTables::Set(&tables);
        player = world.Player(At(0.0f, 4.0f));
        ASSERT_NE(player, nullptr);
    }
    void TearDown() override
    {
        // The props go while the services they registered with still run.
        ObjManager::RetireAll();
        ObjManager::UpdateFrame();
        ObjPackTables::Set(nullptr);
    }
    static int Live(std::uint32_t id)
    {
        int n = 0;
        for (int i = 0; cObj* o = ObjManager::FindByIdIndex(id, i); ++i)
            n += o->IsRetired() ? 0 : 1;
        return n;
    }
    static bool Plays(const cObjMot& prop, const char* path)
    {
        const void* file = FindFile(path);
        return file != nullptr && prop.motion.GetMotion().Data() == file;
    }

    cEm1000World world;
    cObjPackTables tables{};
    std::vector<int> noPack;
    cGameObj* player = nullptr;
};

TEST_F(Em1000PropsTest, ACopyIsMadeInItsRingAndStartedAndAThirdRetiresTheFirst)
{
    em1000* e = world.Enemy(em1000::kId, 1, 2);
    ASSERT_NE(e, nullptr);
    std::vector<cObj*> made;
    for (int n = 0; n < 3; ++n) {
        e->SpawnEt007a(1);
        const em1000::cStrikeRing& ring = e->rings[em1000::kRingEt007a];
        et007a* prop = AsEt007a(ring.slots[(ring.index + 1) & 1].Get());
        ASSERT_NE(prop, nullptr) << n;
        EXPECT_EQ(prop->objId, et007a::kId);
        EXPECT_EQ(prop->IsActive(), 1) << "started at once";
        EXPECT_EQ(prop->kind, 1);
        EXPECT_TRUE(Plays(*prop, "em100f.dat\\et0062_002.mot"));
        made.push_back(prop);
    }
    EXPECT_NE(made[0]->IsRetired(), 0) << "the third summon retired the first";
    EXPECT_EQ(made[1]->IsRetired(), 0);
    EXPECT_EQ(Live(et007a::kId), 2);
}

TEST_F(Em1000PropsTest, KindFiveFollowsTheDoubleAndEm1003MakesItsOwnCopy)
{
    em1000* e = world.Enemy(em1000::kId, 1, 2);
    ASSERT_NE(e, nullptr);
    e->SpawnEt007a(et007a::kFollowKind);
    et007a* follower = AsEt007a(e->rings[em1000::kRingEt007a].slots[0].Get());
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->kind, et007a::kFollowKind);
    EXPECT_EQ(follower->follow.Get(), e) << "kind 5's source is the double";
    // The late strike of the low-hit-point special asks for kind 2: the same.
    e->SpawnEt007a(2);
    et007a* late = AsEt007a(e->rings[em1000::kRingEt007a].slots[1].Get());
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->kind, et007a::kFollowKind);
    EXPECT_EQ(late->follow.Get(), e);

    em1000* own = world.Enemy(em1000::kId1003, 1, 3);
    ASSERT_NE(own, nullptr);
    own->SpawnEt007a(1);
    et007a* copy = AsEt007a(own->rings[em1000::kRingEt007a].slots[0].Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->objId, et007a::kOwnId);
    EXPECT_EQ(copy->IsActive(), 1);
    EXPECT_GT(copy->GetMeshCount(), 0) << "et0083 holds et0062's model";
    own->SpawnEt007b(1);
    et007b* sword = AsEt007b(own->rings[em1000::kRingEt007b].slots[0].Get());
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->objId, et007b::kOwnId);
}

TEST_F(Em1000PropsTest, TheAttackPropsAreStartedByTheirSummons)
{
    em1000* e = world.Enemy(em1000::kId, 1, 2);
    ASSERT_NE(e, nullptr);
    e->SpawnEt007b(1);
    et007b* b = AsEt007b(e->rings[em1000::kRingEt007b].slots[0].Get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->IsActive(), 1);
    EXPECT_EQ(b->kind, 1);

    e->SpawnEt0078();
    et0078* hazard = AsEt0078(e->rings[em1000::kRingEt0078].slots[0].Get());
    ASSERT_NE(hazard, nullptr);
    EXPECT_EQ(hazard->IsActive(), 1);
    EXPECT_FLOAT_EQ(hazard->Scale().x, 0.7f);
    EXPECT_TRUE(Plays(*hazard, "et0078.dat\\et0070_010.mot"));
    EXPECT_EQ(hazard->strikeDone, 0);

    // Any kind but 1 plays kind 0's motion.
    e->SpawnEt007c(2);
    et007c* blade = AsEt007c(e->rings[em1000::kRingEt007c].slots[0].Get());
    ASSERT_NE(blade, nullptr);
    EXPECT_EQ(blade->IsActive(), 1);
    EXPECT_TRUE(Plays(*blade, "et007c.dat\\et0064_000.mot"));
}

TEST_F(Em1000PropsTest, TheStrikesAtTheDoubleComeOnlyWithTheCompanionsVariants)
{
    for (const std::int32_t variant : {1, 0}) {
        SCOPED_TRACE(variant);
        em1000* e = world.Enemy(em1000::kId, variant, 2);
        ASSERT_NE(e, nullptr);
        e->SpawnEt0079();
        cObj* o = e->rings[em1000::kRingEt0079].slots[0].Get();
        if (variant == 1) {
            EXPECT_EQ(o, nullptr);
            continue;
        }
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->objId, et0079::kId);
        EXPECT_NE(dynamic_cast<et0079*>(o), nullptr);
    }
}

TEST_F(Em1000PropsTest, TheMissileAndItsDoubleFindEachOtherAndEachLinkClearsWhenTheOtherGoes)
{
    em1000* e = world.Enemy(em1000::kId, 1, 2);
    ASSERT_NE(e, nullptr);
    // A missile of the catalogue's class on its own pack, as the object
    // manager makes it.
    const Bytes pack = PropPack("gm0507", 1, false);
    auto missileOf = [&](std::uint32_t spawnWord) -> gm0507* {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), gm0507::kId);
        if (o == nullptr)
            return nullptr;
        o->objId = gm0507::kId;
        o->spawnWordA = spawnWord;
        o->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        o->buildContext = &ObjManager::BuildContext();
        if (o->Init() == 0) {
            o->Destroy(true);
            return nullptr;
        }
        world.made.push_back(o);
        return AsGm0507(o);
    };
    // Retired, then deleted as the object manager's purge deletes it.
    auto purge = [&](cObj* o) {
        o->Retire();
        std::erase(world.made, o);
        o->Destroy(true);
    };
    gm0507* missile = missileOf(gm0507::kThrown);
    ASSERT_NE(missile, nullptr) << "the catalogue makes the missile's own class";
    EXPECT_EQ(missile->OwnerLink(), nullptr) << "no owner before the double links itself";
    ASSERT_EQ(e->LinkGm0507(missile), 1);
    EXPECT_EQ(e->gm0507Obj.Get(), missile);
    EXPECT_EQ(missile->OwnerLink(), e) << "the missile's owner is the double that threw it";
    EXPECT_EQ(missile->partner, e) << "and its partner, which the player's hold reads";
    missile->Update();
    EXPECT_EQ(missile->partner, e) << "kept while the owner lives";

    // The missile goes: the double's reference clears.
    purge(missile);
    EXPECT_EQ(e->gm0507Obj.Get(), nullptr);

    // The double goes: the owner link of a missile it linked answers null
    // once it retires and clears when it is deleted (the missile lives on);
    // the missile it holds goes with it.
    gm0507* kept = missileOf(gm0507::kThrown);
    gm0507* held = missileOf(gm0507::kThrown);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(e->LinkGm0507(kept), 1);
    ASSERT_EQ(e->LinkGm0507(held), 1);
    EXPECT_EQ(kept->OwnerLink(), e);
    e->Retire();
    EXPECT_EQ(kept->OwnerLink(), nullptr) << "a retired owner is no owner";
    kept->Update();
    EXPECT_EQ(kept->partner, nullptr) << "its update drops the partner with the owner";
    EXPECT_NE(held->IsRetired(), 0) << "the double's missile went with it";
    purge(e);
    EXPECT_EQ(kept->IsRetired(), 0);
    EXPECT_EQ(kept->ownerLink.Get(), nullptr) << "the link cleared itself";
    EXPECT_EQ(held->ownerLink.Get(), nullptr);

    // Without its pack no missile is made: the double holds none and its
    // timer does not start (the cool-down does).
    em1000* other = world.Enemy(em1000::kId, 1, 2);
    ASSERT_NE(other, nullptr);
    other->gm0507Timer = 0.0f;
    other->SpawnGm0507();
    EXPECT_EQ(other->gm0507Obj.Get(), nullptr);
    EXPECT_FLOAT_EQ(other->gm0507Timer, 0.0f);
    EXPECT_FLOAT_EQ(other->gm0507Cooldown, 300.0f);
}

// A strike set's first group stands at the player's own place and facing;
// its second at the double.
TEST_F(Em1000PropsTest, AStrikeSetStandsItsFirstGroupWhereThePlayerStands)
{
    em1000* e = world.Enemy(em1000::kId, 1, 2);
    ASSERT_NE(e, nullptr);
    player->Angles().y = 1.0f;
    player->UpdateMatrices();
    e->SpawnStrikeSet(2);
    auto* a = dynamic_cast<cGameObj*>(e->strikeGroupA[0].Get());
    ASSERT_NE(a, nullptr);
    EXPECT_NEAR(a->Position().x, player->Position().x, 1.0e-4f);
    EXPECT_NEAR(a->Position().y, player->Position().y, 1.0e-4f);
    EXPECT_NEAR(a->Position().z, player->Position().z, 1.0e-4f);
    EXPECT_NEAR(a->Angles().y, 1.0f, 1.0e-4f);
    auto* b = dynamic_cast<cGameObj*>(e->strikeGroupB[0].Get());
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->Position().z, e->Position().z, 1.0e-4f);
}

} // namespace
