// Every enemy-class figure of the model viewer, made on its enemy's demo
// packs and the viewer's poses in a battle world with a player, stepped
// alone for 120 frames: its frames run no action dispatch, no thread
// collision query and add no attack volume. The soldier in the same world
// shows that each counter sees its enemy's own frame.

#include "scene/battle/BattleWorld.h"

#include "demodata/DemoEm0010.h"
#include "demodata/DemoEm0020.h"
#include "demodata/DemoEm0022.h"
#include "demodata/DemoEm0040.h"
#include "demodata/DemoEm0050.h"
#include "demodata/DemoEm0070.h"
#include "demodata/DemoEm0080.h"
#include "demodata/DemoEm0090.h"
#include "demodata/DemoEm00a0.h"
#include "demodata/DemoEm00b0.h"
#include "demodata/DemoEm00c0.h"
#include "demodata/DemoEm00d0.h"
#include "demodata/DemoEm0100.h"
#include "demodata/DemoEm0200.h"
#include "demodata/DemoEm0300.h"
#include "demodata/DemoEm0400.h"
#include "demodata/DemoEm0500.h"
#include "demodata/DemoEm0600.h"
#include "enemy/figure/id0500.h"
#include "enemy/figure/id050d.h"
#include "enemy/figure/id0517.h"
#include "enemy/figure/id0518.h"
#include "enemy/figure/id0600.h"
#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "hit/ColQueryThread.h"
#include "hit/HitVolumeLists.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using Own = test::cObjectPackFiles::cOwnPack;

// The viewer's pack with every pose the figures start.
fixtures::Bytes ViewerPoses()
{
    // The members share one motion image, so they differ by name alone, which is what a figure's
    // lookup needs. A figure that starts another pose needs its name added here.
    std::vector<fixtures::DatMember> members;
    for (const char* name :
         {"em0000_000.mot", "em0020_125.mot", "em0040_900.mot", "wp0126_900.mot", "wp0127_900.mot", "em0070_000.mot",
          "pl0010_010.mot", "em0091_000.mot", "em0092_000.mot", "em0093_000.mot", "em0094_000.mot", "em0095_000.mot",
          "em0090_003.mot", "em0090_004.mot", "em0090_005.mot", "em0090_006.mot", "em0090_007.mot", "em0200_001.mot",
          "em0400_000.mot", "em0600_016.mot", "em0601_1ff.mot", "em0601_4ff.mot"})
        members.push_back({name, "mot", demodata::FamilyMotionImage({0x10, 40, true, 0.02f, 0, 0, 0})});
    return fixtures::BuildDat(members);
}

// A figure's packs, grouped by how they reach the world: own is handed to the world's constructor
// by object id, load lists the ids that must load, and loose goes into the file registry under a
// file name.
struct cPacks {
    std::vector<Own> own;
    // Loaded and checked before the figure is made (the other own packs are
    // loaded unchecked).
    std::vector<std::uint32_t> load;
    // The registry is given pointers into these bytes, so they have to stay here, unmoved, as long
    // as the world runs.
    std::vector<std::pair<fixtures::Bytes, std::string>> loose;
};

cPacks Em0040Packs()
{
    return {
        {{em0040::kFirstId, demodata::Em0040Pack()}, {em004f::kId, demodata::Em004fPack()}}, {em0040::kFirstId}, {}};
}
cPacks Em0050Packs()
{
    return {{{0x20050, demodata::Em0050Pack()}, {0x2005f, demodata::Em005fPack()}}, {0x20050, 0x2005f}, {}};
}
// No object ids here: the five packs are registered by file name and nothing is loaded by id.
cPacks Em0070Packs()
{
    return {{},
            {},
            {{demodata::Em0070Pack("em0070"), "em0070.dat"},
             {demodata::Em0070Pack("em0071"), "em0071.dat"},
             {demodata::Em0070Pack("em0073"), "em0073.dat"},
             {demodata::Em007xPack('f'), "em007f.dat"},
             {demodata::Em007xPack('e'), "em007e.dat"}}};
}
cPacks Em0078Packs()
{
    return {{{0x20078, demodata::Em0070Pack("em0078")}, {0x30201, demodata::Wp0201Pack()}}, {0x20078, 0x30201}, {}};
}
cPacks Em0020Packs()
{
    return {{},
            {},
            {{demodata::Em0020Pack(), "em0020.dat"},
             {demodata::Em002fPack(), "em002f.dat"},
             {demodata::Em0022Pack(), "em0022.dat"}}};
}
cPacks Em0080Packs()
{
    return {{{em0080::kId, demodata::Em0080Pack()}, {em0080::kHolderId, demodata::Em008fPack()}}, {em0080::kId}, {}};
}
cPacks Em0090Packs()
{
    cPacks p{{{em0090::kId, demodata::Em0090Pack()}}, {em0090::kId}, {}};
    // Adds 0x20091 to 0x20095. They are not in load, so a companion pack that fails to load does
    // not clear packsLoaded.
    for (int n = 1; n <= 5; ++n)
        p.own.push_back({0x20090u + static_cast<std::uint32_t>(n), demodata::Em0090CompanionPack(n)});
    return p;
}
cPacks Em0100Packs()
{
    return {{{em0100::kId, demodata::Em0100Pack()},
             {0x20101, demodata::Em0101Pack()},
             {0x20102, demodata::Em0102Pack()},
             {0x20103, demodata::Em0103Pack()},
             {0x20104, demodata::Em0104Pack()},
             {0x20105, demodata::Em0105Pack()},
             {0x20106, demodata::Em0106Pack()},
             {0x20107, demodata::Em0107Pack()}},
            {em0100::kId},
            {}};
}
cPacks Em020dPacks()
{
    return {{{em020d::kId, demodata::Em020dPack()},
             {0x20201, demodata::Em0200ArmPack(1)},
             {0x20202, demodata::Em0200ArmPack(2)},
             {0x20204, demodata::Em0204Pack()},
             {0x20205, demodata::Em0205Pack()},
             {0x2020c, demodata::Em020cPack()}},
            {em020d::kId},
            {}};
}
cPacks Em0300Packs()
{
    // 0x20305 and 0x50370 get packs without members: their ids can be found, but they hold no
    // data.
    return {{{0x20300, demodata::Em0300Pack()},
             {0x20301, demodata::Em0301Pack()},
             {0x20302, demodata::Em0302Pack()},
             {0x20303, demodata::Em0303Pack()},
             {0x20305, fixtures::BuildDat({})},
             {0x20306, demodata::Em0306Pack()},
             {0x20307, demodata::Em0307Pack()},
             {0x20308, demodata::Em0308Pack()},
             {0x50370, fixtures::BuildDat({})}},
            {0x20300},
            {}};
}
cPacks Em0400Packs()
{
    return {{{0x20400, demodata::Em0400Pack()},
             {0x20401, demodata::Em0401Pack()},
             {0x20402, demodata::Em0402Pack()},
             {0x20403, demodata::Em0403Pack()},
             {0x20404, demodata::Em0404Pack()},
             {0x2040e, demodata::Em040ePack()}},
            {0x20400},
            {}};
}
cPacks Em0500Packs()
{
    cPacks p{{{em0500::kId, demodata::Em0500Pack()}, {0x20508, demodata::Em0508Pack()}}, {em0500::kId}, {}};
    // i from 0 to 6 gives the ids 0x20501 to 0x20507. 0x20508 has a builder of its own and is
    // listed above.
    for (int i = 0; i < 7; ++i)
        p.own.push_back({0x20501u + static_cast<std::uint32_t>(i), demodata::Em0501Pack(i)});
    return p;
}
cPacks Em00b0Packs()
{
    cPacks p{{{em00b0::kId, demodata::Em00b0Pack()}, {0x200a2, demodata::Em00a2Pack()}}, {em00b0::kId}, {}};
    for (int n = 1; n <= 4; ++n)
        p.own.push_back({0x200b0u + static_cast<std::uint32_t>(n), demodata::Em00b0PartPack(n)});
    return p;
}
cPacks Em00c0Packs()
{
    cPacks p{{{em00c0::kId, demodata::Em00c0Pack()}}, {em00c0::kId}, {}};
    for (std::uint32_t id : {0x200c1u, 0x200c2u, 0x200c4u, 0x200c5u})
        p.own.push_back({id, demodata::Em00c0PartPack(id)});
    return p;
}
cPacks Em00d0Packs()
{
    return {{{0x200d0, demodata::Em00d0Pack()},
             {0x200d1, demodata::Em00d1Pack()},
             {0x200d2, demodata::Em00d2Pack()},
             {0x200d3, demodata::Em00d3Pack()},
             {0x200d5, demodata::Em00d5Pack()},
             {0x20308, demodata::Em0308Pack()}},
            {0x200d0},
            {}};
}
cPacks Em00e0Packs()
{
    return {{{0x200e0, demodata::Em00e0Pack()}, {0x20403, demodata::Em0403Pack()}}, {0x200e0}, {}};
}
cPacks Em0600Packs()
{
    return {{{em0600::kId, demodata::Em0600Pack()},
             {0x20601, demodata::Em0601Pack()},
             {0x2060c, demodata::Em060cPack()},
             {0x2060a, demodata::Em0600CompanionPack("em060a")},
             {0x20609, demodata::Em0609Pack()}},
            {em0600::kId},
            {}};
}
cPacks Em0510Packs()
{
    return {{{em0510::kId, demodata::Em0510Pack()}}, {em0510::kId}, {}};
}
cPacks SoldierPacks()
{
    // Brings no pack of its own, so em0000 has to come from what the battle world already
    // provides.
    return {{}, {em0000::kId}, {}};
}

struct cCounts {
    std::uint64_t dispatches = 0, queries = 0, attacks = 0;
};

// The three counters are running totals over all objects, so a single reading means nothing.
// StepAlone takes one before and one after and subtracts.
cCounts Now()
{
    return {ObjActionDispatchCount(), ColQueryThread::QueryCount(), AtHitList::AddCount()};
}

// The object's frames alone (hit intake, frame, after-frame), counted.
cCounts StepAlone(cObj& o, int frames)
{
    // Query counting has a switch, unlike the other two counters. It goes on before the first
    // reading and off after the last, so both readings cover the same frames.
    ColQueryThread::SetQueryCounting(true);
    const cCounts start = Now();
    for (int f = 0; f < frames; ++f) {
        // Stepping through the world would also run the player and the parts and add their counts.
        // The object is therefore stepped by hand, and the command queue's frame has to be begun
        // by hand too.
        ObjCommandQueue::BeginFrame();
        o.PreUpdate();
        o.Update();
        o.PostUpdate();
    }
    const cCounts end = Now();
    ColQueryThread::SetQueryCounting(false);
    return {end.dispatches - start.dispatches, end.queries - start.queries, end.attacks - start.attacks};
}

struct cCase {
    std::uint32_t id;
    // A function rather than the packs themselves, so each set is built when its case runs and
    // freed after it, instead of all 26 at once.
    cPacks (*packs)();
};

// The 26 figures on an enemy class (the golem forms each one).
const cCase kCases[] = {
    {0xa0500, SoldierPacks},          {id050d::kId, Em0050Packs},       {id050f::kFigureId, Em0070Packs},
    {id0511::kFigureId, Em0078Packs}, {id0514::kFigureId, Em0020Packs}, {id0515::kFigureId, Em0020Packs},
    {id0517::kFigureId, Em0080Packs}, {id0518::kFigureId, Em0090Packs}, {id0519::kFigureId, Em0090Packs},
    {id051a::kFigureId, Em0090Packs}, {id051b::kFigureId, Em0090Packs}, {id051c::kFigureId, Em0090Packs},
    {id051f::kFigureId, Em0040Packs}, {id0524::kFigureId, Em0090Packs}, {id0526::kFigureId, Em0090Packs},
    {id0600::kFigureId, Em0100Packs}, {id0601::kFigureId, Em020dPacks}, {id0602::kFigureId, Em0300Packs},
    {id0603::kFigureId, Em0400Packs}, {id0604::kFigureId, Em0500Packs}, {id0605::kFigureId, Em00b0Packs},
    {id0606::kFigureId, Em00c0Packs}, {id0607::kFigureId, Em00d0Packs}, {id0608::kFigureId, Em00e0Packs},
    {id0609::kFigureId, Em0600Packs}, {id060a::kFigureId, Em0510Packs},
};

struct cCounterWorld {
    // Declared before world, as are the poses. Members are destroyed in reverse order, so the
    // registered bytes last until the world is gone.
    cPacks packs;
    fixtures::Bytes poses = ViewerPoses();
    battletest::cBattleWorld world;
    bool packsLoaded = false;

    // given is moved from before world is built, so world has to read packs.own. This works
    // because packs is declared, and so initialised, first.
    explicit cCounterWorld(cPacks given) : packs(std::move(given)), world(packs.own)
    {
        // Every later step is joined with && to this flag: after one failure nothing more is
        // registered or loaded, and the flag stays false.
        packsLoaded =
            world.ready && FileRegistry::Add(poses.data(), static_cast<std::uint32_t>(poses.size()), "ra80.dat") == 1;
        for (auto& [bytes, name] : packs.loose)
            packsLoaded = packsLoaded &&
                          FileRegistry::Add(bytes.data(), static_cast<std::uint32_t>(bytes.size()), name.c_str()) == 1;
        for (std::uint32_t id : packs.load)
            packsLoaded = packsLoaded && world.LoadPack(id);
        // The parts' packs, as the viewer room has them in.
        for (const Own& own : packs.own)
            if (packsLoaded)
                world.LoadPack(own.id);
    }
    cObj* Make(std::uint32_t id)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.position = D3DXVECTOR4(2.0f, 0.0f, 1.0f, 1.0f);
        return ObjManager::Create(id, &spawn, -1);
    }
};

TEST(EnemyFigureCounters, NoFigureDispatchesAnActionQueriesCollisionOrAddsAnAttackVolumeIn120Frames)
{
    // The table's length is pinned, so a row that is dropped makes the test fail instead of
    // quietly covering fewer figures.
    ASSERT_EQ(std::size(kCases), 26u);
    for (const cCase& c : kCases) {
        char name[16];
        std::snprintf(name, sizeof name, "%x", static_cast<unsigned>(c.id));
        SCOPED_TRACE(name);
        // A new world for each case, so one figure's packs and objects are gone before the next.
        // The counters need no reset, since StepAlone works with differences.
        cCounterWorld w(c.packs());
        EXPECT_TRUE(w.packsLoaded);
        cObj* figure = w.Make(c.id);
        // An EXPECT and a continue, not an ASSERT: a figure that cannot be made fails the test,
        // yet the remaining ones are still checked.
        EXPECT_NE(figure, nullptr);
        if (figure == nullptr)
            continue;
        // Compared with the action the figure was made in, which need not be 0.
        const std::int32_t action = figure->action;
        const cCounts n = StepAlone(*figure, 120);
        EXPECT_EQ(n.dispatches, 0u);
        EXPECT_EQ(n.queries, 0u);
        EXPECT_EQ(n.attacks, 0u);
        EXPECT_EQ(figure->action, action);
        // A figure that had retired itself would also count zeros, so it must still be there after
        // the 120 frames.
        EXPECT_FALSE(figure->IsRetired());
        figure->Retire();
    }
}

// The counters see an enemy's own frame: the soldier dispatches its action
// every frame, and looks for the player through the thread queries.
TEST(EnemyFigureCounters, TheSoldiersOwnFramesAreCounted)
{
    cCounterWorld w(SoldierPacks());
    ASSERT_TRUE(w.packsLoaded);
    cObj* soldier = w.Make(em0000::kId);
    ASSERT_NE(soldier, nullptr);
    const cCounts n = StepAlone(*soldier, 120);
    // At least one dispatch a frame gives 120 or more in 120 frames, where each figure above gives
    // 0. If the counter stood still, the figures' zeros would prove nothing, and this would fail.
    EXPECT_GE(n.dispatches, 120u);
    soldier->Retire();
}

} // namespace
