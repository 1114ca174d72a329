// The one-way doors gm0170, gm0174 and gm017b: the block once passed
// through, the frozen block, the side watch, the step cues by id; and the
// heading sector test they stand on.

#include "DoorFixture.h"

#include "gimmick/gm01/gm0170.h"
#include "hit/HitPhases.h"
#include "hit/cAtHit.h"
#include "obj/ObjMath.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

TEST(HeadingSector, TheWrappedHeadingFromQToPLessTheYawLiesWithinTheHalfAngle)
{
    struct Case {
        float px, pz, yaw, half;
        int within;
    };
    const D3DXVECTOR4 q(1.0f, 0.0f, 1.0f, 1.0f);
    const Case cases[] = {
        {1.0f, 5.0f, 0.0f, kPi / 2.0f, 1},           // straight ahead
        {1.0f, -3.0f, 0.0f, kPi / 2.0f, 0},          // behind
        {5.0f, 1.0f, 0.0f, kPi / 2.0f, 1},           // at the edge: included
        {5.0f, 0.9f, 0.0f, kPi / 2.0f, 0},           // just past it
        {1.0f, -3.0f, kPi, kPi / 2.0f, 1},           // turned about
        {1.0f, -3.0f, -kPi + 0.1f, 0.2f, 1},         // across the wrap
        {-3.0f, 1.0f, 3.0f * kPi / 2.0f, 0.1f, 1},   // a yaw past pi
        {5.0f, 5.0f, 0.0f, 2.0f * kPi, 1},           // a full turn passes all
    };
    for (const Case& c : cases)
        EXPECT_EQ(ObjMath::IsWithinHeadingSector(D3DXVECTOR4(c.px, 0.0f, c.pz, 1.0f), q, c.yaw, c.half), c.within)
            << c.px << " " << c.pz << " " << c.yaw << " " << c.half;
}

struct Gm0170Test : DoorFixture {
    gm0170* door = nullptr;

    void SetUp() override
    {
        DoorFixture::SetUp();
        door = MakeDoor<gm0170>(gm0170::kIdGm0170);
        ASSERT_NE(door, nullptr);
    }
    int RunTo(int action, int step, int limit = 300)
    {
        int frames = 0;
        while (!(door->action == action && door->step == step) && frames < limit) {
            Frame(*door);
            ++frames;
        }
        return frames;
    }
    // Opened with the player at z, the player at z2 when it settles; back
    // to idle.
    void PassThrough(float z, float z2)
    {
        PlacePlayer(0.0f, z);
        door->Open(0);
        RunTo(cSwingDoorObj::kActionSwing, cSwingDoorObj::kStepOpen);
        PlacePlayer(0.0f, z2 * 10.0f);
        RunTo(cSwingDoorObj::kActionSwing, cSwingDoorObj::kStepSettling);
        PlacePlayer(0.0f, z2);
        RunTo(cSwingDoorObj::kActionIdle, 0);
        Frame(*door);
    }
};

TEST_F(Gm0170Test, PassedThroughItIsBlockedAtIdleAndSteppingBackInFrontLiftsItTheNextFrame)
{
    Hw::cDebugCapture log;
    PassThrough(3.0f, -3.0f);
    EXPECT_EQ(door->blocked, 1u);
    EXPECT_EQ(door->IsBlocked(), 1);
    EXPECT_EQ(door->openingSideTaken, 0u);
    for (int i = 0; i < 5; ++i)
        Frame(*door);
    EXPECT_EQ(door->blocked, 1u) << "behind it stays blocked";
    PlacePlayer(0.0f, 3.0f);
    Frame(*door);
    EXPECT_EQ(door->blocked, 0u);
    EXPECT_EQ(Count(log.Text(), "[gm0170] blocked\n"), 1) << log.Text();
    EXPECT_EQ(Count(log.Text(), "[gm0170] unblocked\n"), 1);

    // Through and back to the same side: no block.
    PassThrough(3.0f, 3.0f);
    EXPECT_EQ(door->blocked, 0u);
    // From behind through to the front: blocked as well.
    PassThrough(-3.0f, 3.0f);
    EXPECT_EQ(door->blocked, 1u);
}

TEST_F(Gm0170Test, ABlockedOrFrozenDoorTakesNoHitAndSwingsNoMore)
{
    AtHitList::Startup();
    DmgWkList::Startup();
    struct cDown {
        ~cDown()
        {
            AtHitList::Shutdown();
            DmgWkList::Shutdown();
        }
    } down;
    cGameObj* attacker = Make<cGameObj>(0x50306);
    ASSERT_NE(attacker, nullptr);
    GiveModel(*attacker);
    ASSERT_EQ(attacker->LoadOwnModel(), 1);
    struct Case {
        const char* name;
        std::uint32_t blocked, frozen;
        bool opens;
    };
    for (const Case c : {Case{"free", 0, 0, true}, Case{"blocked", 1, 0, false}, Case{"frozen", 0, 1, false}}) {
        SCOPED_TRACE(c.name);
        gm0170* d = MakeDoor<gm0170>(gm0170::kIdGm0170);
        ASSERT_NE(d, nullptr);
        d->blocked = c.blocked;
        d->frozen = c.frozen;
        PlacePlayer(0.0f, -3.0f);
        attacker->Position() = D3DXVECTOR4(0.0f, 0.0f, -1.5f, 1.0f);
        attacker->UpdateMatrices();
        cAtHit strike;
        strike.SetSphere(1, &attacker->hitOwner, D3DXVECTOR4(1.0f, 2.0f, 0.0f, 1.0f), 1.5f);
        strike.SetTypePower(cSwingDoorObj::kWeakestOpeningAction, 1, 0.0f);
        UpdateHitVolumes();
        d->PreUpdate();
        EXPECT_EQ(d->action == cSwingDoorObj::kActionSwing, c.opens);
        d->Release();
        objects.erase(std::find(objects.begin(), objects.end(), d));
        d->Destroy(true);
    }
    // Blocked, a swing begun elsewhere does not run.
    door->SetBlocked();
    door->Open(0);
    for (int i = 0; i < 60; ++i)
        Frame(*door);
    EXPECT_EQ(door->step, cSwingDoorObj::kStepDelay) << "no dispatch while blocked";
}

TEST_F(Gm0170Test, FrozenItStaysBlockedInFrontAndTheSideWatchInFrontClearsBoth)
{
    door->SetBlocked();
    door->SetFrozen();
    PlacePlayer(0.0f, 3.0f);
    for (int i = 0; i < 5; ++i)
        Frame(*door);
    EXPECT_EQ(door->blocked, 1u);
    door->SetSideWatch();
    Frame(*door);
    EXPECT_EQ(door->blocked, 0u);
    EXPECT_EQ(door->frozen, 0u);
    // Watching, behind is blocked every frame, in front not.
    struct Case {
        float x, z;
        std::uint32_t blocked;
    };
    for (const Case c : {Case{0.0f, -3.0f, 1}, Case{2.0f, 0.5f, 0}, Case{2.0f, -0.5f, 1}, Case{0.0f, 3.0f, 0}}) {
        PlacePlayer(c.x, c.z);
        Frame(*door);
        EXPECT_EQ(door->blocked, c.blocked) << c.x << " " << c.z;
    }
}

TEST_F(Gm0170Test, TheSideWatchKeepsTheBlockWithThePlayerAtTheDoorsCentreOrWithoutAPlayer)
{
    door->SetSideWatch();
    // Frozen with the block, so that only the watch could change it.
    for (std::uint32_t before : {0u, 1u}) {
        door->blocked = before;
        door->frozen = before;
        PlacePlayer(door->centre.x, door->centre.z, door->centre.y);
        door->Update();
        EXPECT_EQ(door->blocked, before);
        gPlayer = nullptr;
        door->Update();
        EXPECT_EQ(door->blocked, before);
        gPlayer = &player;
    }
}

TEST_F(Gm0170Test, EachIdPlaysItsOwnCuesAsTheSwingBurstsOpenAndStartsClosing)
{
    struct Case {
        std::uint32_t id;
        const char* first;
        const char* second;
        std::uint32_t cues;
    };
    const Case cases[] = {
        {gm0170::kIdGm0170, "[gm0170] cue 3\n", "[gm0170] cue 4\n", 2},
        {gm0170::kIdGm017b, "[gm017b] cue 0\n", "[gm017b] cue 1\n", 2},
        {gm0170::kIdGm0174, nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        Hw::cDebugCapture log;
        door = MakeDoor<gm0170>(c.id);
        ASSERT_NE(door, nullptr);
        PassThrough(3.0f, 3.0f);
        EXPECT_EQ(door->cuesPlayed, c.cues) << std::hex << c.id;
        if (c.first != nullptr) {
            EXPECT_EQ(Count(log.Text(), c.first), 1) << log.Text();
            EXPECT_LT(log.Text().find(c.first), log.Text().find(c.second));
        }
    }
    // An id of no pack of its own.
    door->objId = 0x50175;
    EXPECT_EQ(door->Init(), 0);
}

} // namespace
