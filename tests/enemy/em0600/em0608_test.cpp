// em0608 outside room 0x5a0 falls onto the ground below (not the arena's
// sphere); at its crawl's end it vanishes, gone 121 frames later. Tilted on
// the floor, em0608 and em0609 turn upright at their own rates (1 and 10
// degrees a frame at most).

#include "enemy/em0600/Em0600World.h"

#include "enemy/em0600/em0608.h"
#include "enemy/em0600/em0609.h"
#include "enemy/em0600/em060a.h"
#include "enemy/em0600/em060b.h"
#include "enemy/em0600/em0611.h"
#include "obj/OnMoveObjList.h"
#include "scene/SceneManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using em0600test::cEm0600World;

// Checks how the fight's small enemies fall, crawl, turn upright, vanish and register as moved
// objects. Each test makes its own world and adds the packs it needs before making an object, then
// steps that object with Update and counts the calls as frames. Wherever a position or rotation is
// written from outside, the matrices are rebuilt before the first Update.
TEST(Em0608, OutsideTheArenaRoomItFallsOntoTheGround)
{
    cEm0600World world;
    ASSERT_TRUE(world.packReady);
    // The landing rule depends on the room, so the test stops here if the current room is the
    // arena; the ground checks below would not apply there.
    ASSERT_NE(SceneManager::GetRoomId(), em0608::kArenaRoom);
    ASSERT_TRUE(world.AddPack(demodata::Em0600CompanionPack("em0608"), "em0608.dat"));
    em0608* c = AsEm0608(world.Make(em0608::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(c, nullptr);
    // It starts half a unit above the floor at y 0, and ten updates must be enough to land it.
    c->Position() = D3DXVECTOR4(0.0f, 0.5f, -15.0f, 1.0f);
    c->UpdateMatrices();
    for (int f = 0; f < 10; ++f)
        c->Update();
    EXPECT_EQ(c->onGround, 1);
    EXPECT_NEAR(c->Position().y, 0.0f, 1e-3f);
    EXPECT_TRUE(c->IsAction(0, em0608::kActCrawl));
}

TEST(Em0608, AtItsCrawlsEndItVanishesAndGoes121FramesLater)
{
    cEm0600World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_TRUE(world.AddPack(demodata::Em0608Pack(), "em0608.dat"));
    em0608* c = AsEm0608(world.Make(em0608::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(c, nullptr);
    int crawled = 0;
    // The cap of 200 keeps the test from hanging if the crawl never ends; the assertion after the
    // loop then fails because the vanish was not reached.
    while (c->IsAction(0, em0608::kActCrawl) && crawled < 200) {
        c->Update();
        ++crawled;
    }
    ASSERT_TRUE(c->IsAction(0, em0608::kActVanish));
    EXPECT_NEAR(crawled, demodata::kEm0608CrawlFrames, 2);
    int vanished = 0;
    while (!c->IsRetired() && vanished < 400) {
        c->Update();
        ++vanished;
        // The update that retires it is counted but not checked for activity, so 121 is the number
        // of the call on which it goes.
        if (!c->IsRetired()) {
            EXPECT_EQ(c->IsActive(), 0) << vanished;
        }
    }
    EXPECT_TRUE(c->IsRetired());
    EXPECT_EQ(vanished, 121);
}

// The up axis's angle from straight up (radians).
float Tilt(cGameObj& o)
{
    // For a pure rotation, _22 is the cosine of the angle between the object's up axis and
    // straight up: at 60 degrees it is 0.5, and acos gives back 1.047. The clamp matters because
    // rounding can push the value just past 1, where acos returns NaN.
    return std::acos(std::fmin(1.0f, std::fmax(-1.0f, o.RotationMatrix()._22)));
}

TEST(Em0608, TiltedOnTheFloorTheCrawlersTurnUprightAtTheirRates)
{
    struct cCase {
        std::uint32_t id;
        float firstTurn;
    };
    constexpr float kDegree = 0.017453292f, kStart = 60.0f * kDegree;
    for (const cCase c : {cCase{em0608::kId, 1.0f * kDegree}, cCase{em0609::kId, 10.0f * kDegree}}) {
        cEm0600World world;
        ASSERT_TRUE(world.packReady);
        ASSERT_TRUE(world.AddPack(demodata::Em0608Pack(), "em0608.dat"));
        ASSERT_TRUE(world.AddPack(demodata::Em0609Pack(), "em0609.dat"));
        auto* o = dynamic_cast<cGameObj*>(world.Make(c.id, ObjSpawnInfo{}, false));
        ASSERT_NE(o, nullptr) << std::hex << c.id;
        o->hitStopLength = 0.0f;
        o->Position() = D3DXVECTOR4(0.0f, 0.0f, -15.0f, 1.0f);
        D3DXMATRIX tilt;
        D3DXMatrixRotationZ(&tilt, kStart);
        // The rotation is written directly as a matrix, so the inverse and the object's matrices
        // are refreshed by hand before the first Update.
        o->SetRotationMatrix(tilt);
        o->RebuildInverseRotation();
        o->UpdateMatrices();
        ASSERT_NEAR(Tilt(*o), kStart, 1e-4f);
        o->Update();
        // The first update must turn by the full rate: from 60 to 59 degrees for em0608, and from
        // 60 to 50 for em0609.
        EXPECT_NEAR(kStart - Tilt(*o), c.firstTurn, 0.1f * kDegree) << std::hex << c.id;
        float last = Tilt(*o);
        // Later turns may be smaller than the rate but must never stop. At a full 10 degrees a
        // frame em0609 would be upright after 6 updates, yet its tilt must still be falling on the
        // 11th, so its steps have to shrink on the way.
        for (int f = 0; f < 10 && !o->IsRetired(); ++f) {
            o->Update();
            EXPECT_LE(last - Tilt(*o), c.firstTurn + 0.1f * kDegree) << f;
            EXPECT_LT(Tilt(*o), last) << f;
            last = Tilt(*o);
        }
    }
}

} // namespace

namespace {

// The small enemies of the fight join the moved-object list at Init, so the
// meshes they stand on carry them.
TEST(Em0600Smalls, EachJoinsTheMovedObjectListAtInit)
{
    cEm0600World world;
    ASSERT_TRUE(world.packReady);
    ASSERT_TRUE(OnMoveObjList::IsStarted());
    for (const char* name : {"em0608", "em060a", "em060b"}) {
        const std::string pack = std::string(name) + ".dat";
        ASSERT_TRUE(world.AddPack(demodata::Em0600CompanionPack(name), pack.c_str())) << name;
    }
    ASSERT_TRUE(world.AddPack(demodata::Em0609Pack(), "em0609.dat"));
    for (std::uint32_t id : {em0608::kId, em0609::kId, em060a::kId, em060b::kId, em0611::kId}) {
        cObj* o = world.Make(id, ObjSpawnInfo{}, false);
        ASSERT_NE(o, nullptr) << std::hex << id;
        bool listed = false;
        for (cGameObj* e : OnMoveObjList::Entries())
            listed = listed || e == o;
        EXPECT_TRUE(listed) << std::hex << id;
        // The list is reached through static calls and is not tied to this world, so each object
        // is taken off before the world goes; otherwise its pointer could stay behind in the list.
        OnMoveObjList::Forget(static_cast<cGameObj*>(o));
    }
}

} // namespace
