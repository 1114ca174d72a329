// The objects the debug rooms make: each id's factory row makes its
// content class (installed like the program's), which logs its making; the
// pole's column follows its own axis, the breakable gm7f09 has its hit
// points and the companions et1001 and et1003 follow the player's x and z.

#include "model/ModelFixture.h"

#include "effectobj/et0007.h"
#include "effectobj/et1000.h"
#include "gimmick/gm01/gm0125.h"
#include "gimmick/gm01/gm0150.h"
#include "gimmick/gm05/gm0500.h"
#include "gimmick/high/gm7f04.h"
#include "gimmick/high/gm7f09.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "prop/break/BreakOnePart.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Objects go through Make, which lists them, so TearDown can destroy them while env is still
// alive: gtest runs TearDown before the fixture's members are destructed.
struct DebugRoomObjects : ::testing::Test {
    model_test::cModelEnvironment env;
    std::vector<cObj*> objects;

    void SetUp() override { ASSERT_TRUE(env.ready); }
    void TearDown() override
    {
        // The companion test points gPlayer at a local of its own body. A failed ASSERT leaves
        // that body early, so the pointer is cleared here before the objects are destroyed.
        gPlayer = nullptr;
        for (cObj* o : objects)
            o->Destroy(true);
    }
    // Stands in for the manager's creation step: the factory picks the class by id, then the id
    // and build context are filled in. Init is left to the caller. A null from the factory is
    // returned and not listed for TearDown.
    cObj* Make(std::uint32_t id)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        objects.push_back(o);
        return o;
    }
};

TEST_F(DebugRoomObjects, EachIdMakesItsOwnClassWhichLogsItsMaking)
{
    struct cCase {
        std::uint32_t id;
        const char* name;
        std::function<bool(cObj*)> is;
    };
    // An id and its class need not match one to one: 0x57f04 and 0x5011a both log gm7f04, while
    // 0x61003 passes the et1000 cast yet logs its own name, et1003.
    const cCase cases[] = {
        {0x57f04, "gm7f04", [](cObj* o) { return AsGm7f04(o) != nullptr; }},
        {0x5011a, "gm7f04", [](cObj* o) { return AsGm7f04(o) != nullptr; }},
        {0x57f09, "gm7f09", [](cObj* o) { return AsGm7f09(o) != nullptr; }},
        {0x50150, "gm0150", [](cObj* o) { return AsGm0150(o) != nullptr; }},
        {0x50125, "gm0125", [](cObj* o) { return AsGm0125(o) != nullptr; }},
        {0x60007, "et0007", [](cObj* o) { return AsEt0007(o) != nullptr; }},
        {0x61000, "et1000", [](cObj* o) { return AsEt1000(o) != nullptr; }},
        {0x61003, "et1003", [](cObj* o) { return AsEt1000(o) != nullptr; }},
        {0xc000c, "bm000c", [](cObj* o) { return AsBm000c(o) != nullptr; }},
        {0xc0047, "bm000c", [](cObj* o) { return AsBm000c(o) != nullptr; }},
    };
    for (const cCase& c : cases) {
        cObj* o = Make(c.id);
        ASSERT_NE(o, nullptr) << std::hex << c.id;
        EXPECT_TRUE(c.is(o)) << std::hex << c.id << " is not its own class";
        o->variant = 1;
        o->Position() = D3DXVECTOR4(2.0f, 3.0f, -4.0f, 1.0f);
        // A new capture for each row, opened just before Init, keeps one row's log line from
        // satisfying the search of the next.
        Hw::cDebugCapture capture;
        o->Init();
        char want[96];
        // For the first row this gives "[gm7f04] 57f04 made: variant 1 at 2.00 3.00 -4.00".
        std::snprintf(want, sizeof want, "[%s] %05x made: variant 1 at 2.00 3.00 -4.00", c.name, c.id);
        EXPECT_NE(capture.Text().find(want), std::string::npos) << capture.Text();
    }
    // The held prop's shell is its own class; without its pack it is not made.
    cObj* shell = Make(0x50500);
    ASSERT_NE(shell, nullptr);
    EXPECT_NE(AsGm0500(shell), nullptr);
    // The factory does create the shell; it is Init that reports failure with 0. The object stays
    // listed and is destroyed in TearDown like the rest.
    EXPECT_EQ(shell->Init(), 0);
    // Neighbours of other classes are not taken for them.
    EXPECT_EQ(AsGm7f04(Make(0x5011b)), nullptr);
    EXPECT_EQ(AsBm000c(Make(0xc000d)), nullptr);
    EXPECT_EQ(AsEt1000(Make(0x60009)), nullptr);
}

TEST_F(DebugRoomObjects, ThePolesColumnFollowsItsOwnAxis)
{
    gm7f04* pole = AsGm7f04(Make(0x57f04));
    ASSERT_NE(pole, nullptr);
    pole->Position() = D3DXVECTOR4(10.0f, 0.0f, 0.0f, 1.0f);
    pole->UpdateRotationMatrix();
    // The probes bracket the column from both sides. With the base at x = 10, 12.4 lies 2.4 from
    // the axis and is inside, 12.6 lies 2.6 away and is outside; along the axis 6.9 is inside, 7.1
    // and -0.1 are not.
    EXPECT_EQ(pole->InColumn(D3DXVECTOR4(10.0f, 6.9f, 0.0f, 1.0f)), 1);
    EXPECT_EQ(pole->InColumn(D3DXVECTOR4(12.4f, 1.0f, 0.0f, 1.0f)), 1);
    EXPECT_EQ(pole->InColumn(D3DXVECTOR4(12.6f, 1.0f, 0.0f, 1.0f)), 0);
    EXPECT_EQ(pole->InColumn(D3DXVECTOR4(10.0f, 7.1f, 0.0f, 1.0f)), 0);
    EXPECT_EQ(pole->InColumn(D3DXVECTOR4(10.0f, -0.1f, 0.0f, 1.0f)), 0);
    // Turned a quarter about x (as room 0x028's last pole): the column runs
    // along +z.
    pole->Angles() = D3DXVECTOR4(1.5707964f, 0.0f, 0.0f, 0.0f);
    // The matrix is rebuilt after the angles change and before the next InColumn. A quarter turn
    // about x carries +y to +z, so the old inside point at y = 6 now lies 6 off the axis.
    pole->UpdateRotationMatrix();
    EXPECT_EQ(pole->InColumn(D3DXVECTOR4(10.0f, 0.0f, 6.0f, 1.0f)), 1);
    EXPECT_EQ(pole->InColumn(D3DXVECTOR4(10.0f, 6.0f, 0.0f, 1.0f)), 0);
    // On the axis but behind the base: the column extends one way from its position.
    EXPECT_EQ(pole->InColumn(D3DXVECTOR4(10.0f, 0.0f, -1.0f, 1.0f)), 0);
}

TEST_F(DebugRoomObjects, TheBreakableHasItsHitPointsAndTheCompanionsFollowThePlayer)
{
    gm7f09* breakable = AsGm7f09(Make(0x57f09));
    ASSERT_NE(breakable, nullptr);
    breakable->Init();
    EXPECT_EQ(breakable->hp, gm7f09::kHitPoints);
    EXPECT_EQ(breakable->maxHp, gm7f09::kHitPoints);

    cGameObj player;
    // The player's height, 9, differs from the objects' 2, so a copied y would show.
    player.Position() = D3DXVECTOR4(5.0f, 9.0f, -6.0f, 1.0f);
    gPlayer = &player;
    for (std::uint32_t id : {0x61000u, 0x61001u, 0x61003u}) {
        et1000* o = AsEt1000(Make(id));
        ASSERT_NE(o, nullptr) << std::hex << id;
        o->Position() = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
        o->Init();
        EXPECT_EQ(o->IsActive(), 0) << std::hex << id;
        o->Update();
        // Id 0x61000 stays at (1, 2, 3); the other two end at (5, 2, -6).
        const bool follows = id != 0x61000u;
        EXPECT_FLOAT_EQ(o->Position().x, follows ? 5.0f : 1.0f) << std::hex << id;
        EXPECT_FLOAT_EQ(o->Position().y, 2.0f) << "the height stays";
        EXPECT_FLOAT_EQ(o->Position().z, follows ? -6.0f : 3.0f) << std::hex << id;
    }
    gPlayer = nullptr;
    et1000* alone = AsEt1000(Make(0x61003));
    alone->Position() = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
    // With gPlayer null, Update has to leave the position alone.
    alone->Update();
    EXPECT_FLOAT_EQ(alone->Position().x, 1.0f) << "no player: it stays";
}

} // namespace
