// The em0030's decisions on the battle room's floor: the hiding queue in
// creation order, the shot from hiding under the camera, the warp back to a
// player lost behind a wall, the fall that kills without a defeat, and the
// leap's grip ahead that starts an attack from its own first step.

#include "enemy/em0030/Em0030World.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoWeaponFamilies.h"
#include "effectobj/et0002.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "obj/ObjManager.h"
#include "hw/math/cRandom.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using em0030test::At;
using em0030test::cCrawlerWorld;

constexpr float kFacingMinusX = 1.5707964f;

class Em0030DecisionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packsReady);
        player = world.Player(At(0, -10.0f));
        ASSERT_NE(player, nullptr);
    }
    // The camera from behind the player onto the point.
    static void Watch(const D3DXVECTOR4& point)
    {
        ASSERT_EQ(CameraManager::Init(), 1);
        CameraManager::SetCurrent(0);
        cCameraBase* camera = CameraManager::GetCurrentCamera();
        ASSERT_NE(camera, nullptr);
        camera->View().Set(point + D3DXVECTOR4(0.0f, 3.0f, -8.0f, 0.0f), point, D3DXVECTOR4(0, 1, 0, 0));
    }
    // A crawler numbered as the object manager numbers the objects it makes.
    em0030* Numbered(const D3DXVECTOR4& at, std::int32_t type, std::uint32_t wordB = 0)
    {
        em0030* e = world.Crawler(at, type, wordB);
        if (e != nullptr)
            e->serial = ++serials;
        return e;
    }

    // The frame's serial point (the target snapshot the queue counts on),
    // then the crawler's phases.
    static void StepAfterSerialPoint(em0030& e)
    {
        TargetManager::Update();
        cCrawlerWorld::Step(e);
    }

    cCrawlerWorld world;
    cGameObj* player = nullptr;
    std::uint32_t serials = 100;
};

TEST_F(Em0030DecisionsTest, OfFiveHiddenTheTwoFirstMadeComeOutTheThirdWhenOneDies)
{
    std::vector<em0030*> hidden;
    for (int i = 0; i < 5; ++i) {
        em0030* e = Numbered(At(float(i) * 3.0f - 6.0f, -16.0f), 0);
        ASSERT_NE(e, nullptr);
        hidden.push_back(e);
    }
    for (em0030* e : hidden)
        StepAfterSerialPoint(*e);
    const auto out = [&] {
        std::vector<int> v;
        for (em0030* e : hidden)
            v.push_back(e->action != em0030::kActHide ? 1 : 0);
        return v;
    };
    EXPECT_EQ(out(), (std::vector<int>{1, 1, 0, 0, 0}));
    // One of the first leaves the player's 100 units: the third comes out.
    hidden[1]->Position() = At(0, 200.0f);
    StepAfterSerialPoint(*hidden[2]);
    EXPECT_EQ(hidden[2]->action, em0030::kActEmerge);
    // One dies: the fourth.
    hidden[0]->hp = 0;
    StepAfterSerialPoint(*hidden[3]);
    StepAfterSerialPoint(*hidden[4]);
    EXPECT_EQ(hidden[3]->action, em0030::kActEmerge);
    EXPECT_EQ(hidden[4]->action, em0030::kActHide);
    // A raging one comes out whatever the count.
    hidden[4]->timedStateActive = 1;
    StepAfterSerialPoint(*hidden[4]);
    EXPECT_EQ(hidden[4]->action, em0030::kActEmerge);
}

TEST_F(Em0030DecisionsTest, OneWaitingForThePlayerStaysHiddenUntilItComesWithinTen)
{
    em0030* e = Numbered(At(0, 1.0f), 0, 0x40000000u);
    ASSERT_NE(e, nullptr);
    cCrawlerWorld::Frames(*e, 3);
    EXPECT_EQ(e->action, em0030::kActHide) << "11 units away";
    EXPECT_EQ(e->waitForPlayer, 1);
    player->Position() = player->centre = At(0, -8.0f);
    cCrawlerWorld::Frames(*e, 2);
    EXPECT_EQ(e->waitForPlayer, 0);
    EXPECT_EQ(e->action, em0030::kActEmerge);
}

TEST_F(Em0030DecisionsTest, AHiddenOneInViewShootsAfterSixteenFramesThenNotFor300)
{
    // Waiting for the player, 11 units off: it may only shoot.
    em0030* e = Numbered(At(0, 1.0f), 0, 0x40000000u);
    ASSERT_NE(e, nullptr);
    Watch(e->Position());
    e->shotCooldown = 0.0f;
    int shotAt = -1;
    for (int f = 0; f < 40 && shotAt < 0; ++f) {
        cCrawlerWorld::Step(*e);
        if (e->action == em0030::kActShoot)
            shotAt = f;
    }
    EXPECT_EQ(shotAt, 15) << "the 16th frame in view";
    EXPECT_FLOAT_EQ(e->shotCooldown, 300.0f) << "set in the frame of the shot";
    int backAt = -1, again = -1;
    for (int f = shotAt + 1; f < shotAt + 330 && again < 0; ++f) {
        cCrawlerWorld::Step(*e);
        if (backAt < 0 && e->action == em0030::kActHide)
            backAt = f;
        if (backAt >= 0 && e->action == em0030::kActShoot)
            again = f;
    }
    EXPECT_EQ(backAt - shotAt, 149) << "back to hiding in the 150th frame of the shot, without a shot (no bone 1 "
                                       "on the player)";
    EXPECT_GE(again - shotAt, 300);
    // Out of view the count starts again.
    Watch(e->Position() + D3DXVECTOR4(0.0f, 0.0f, 40.0f, 0.0f));
    e->shotCooldown = 0.0f;
    e->viewTime = 10.0f;
    e->SetAction(cObj::kModeNormal, em0030::kActHide, 0, 0);
    cCrawlerWorld::Step(*e);
    EXPECT_FLOAT_EQ(e->viewTime, 0.0f);
}

TEST_F(Em0030DecisionsTest, APlayerLostBehindAWallFor181FramesBringsItFourAbove)
{
    // Outside the room's wall at z 30, the player 40 units off inside.
    em0030* e = Numbered(At(0, 0.5f, 30.5f), 5);
    ASSERT_NE(e, nullptr);
    player->Position() = player->centre = At(0, -10.0f);
    int warpedAt = -1;
    for (int f = 0; f < 200 && warpedAt < 0; ++f) {
        cCrawlerWorld::Step(*e);
        if (e->action == em0030::kActStand)
            warpedAt = f;
    }
    ASSERT_GE(warpedAt, 0);
    EXPECT_EQ(warpedAt, 180) << "in its 181st frame blocked";
    EXPECT_NEAR(e->Position().y, 4.0f, 0.2f) << "four above the player, falling";
    EXPECT_NEAR(e->Position().z, -10.0f, 0.01f);
    EXPECT_FLOAT_EQ(e->lostTimer, 60.0f);
    EXPECT_EQ(e->CheckLostPlayer(), 0) << "no second warp while the timer runs";
}

TEST_F(Em0030DecisionsTest, AFallFasterThanOneAndAHalfKillsWithoutADefeat)
{
    for (int type : {5, 3}) {
        em0030* fast = Numbered(At(float(type), 6.0f, -16.0f), type);
        ASSERT_NE(fast, nullptr);
        cCrawlerWorld::Step(*fast);
        fast->velocity.y = -1.51f;
        fast->RunAction();
        EXPECT_EQ(fast->action, em0030::kActDeath) << type;
        EXPECT_EQ(fast->hp, 0);
        EXPECT_NE(fast->flags.load() & em0030::kFlagNoDefeat, 0u);
        em0030* slow = Numbered(At(float(type) - 2.0f, 6.0f, -16.0f), type);
        ASSERT_NE(slow, nullptr);
        cCrawlerWorld::Step(*slow);
        slow->velocity.y = -1.49f;
        slow->RunAction();
        EXPECT_NE(slow->action, em0030::kActDeath) << type;
    }
}

TEST_F(Em0030DecisionsTest, TheLeapsGripAheadSetsTheLandingOnlyForAClimb)
{
    // In flight before the wall at x -30, facing it: in view it may attack
    // (half the time), out of view it climbs.
    const auto inFlight = [this] {
        em0030* e = Numbered(At(-29.4f, 1.0f, -10.0f), 5);
        if (e != nullptr) {
            e->Angles().y = -kFacingMinusX;
            e->UpdateMatrices();
            e->SetAction(cObj::kModeNormal, em0030::kActLeap, 3, 0);
            e->groundFlag = 0;
        }
        return e;
    };
    bool sawAttack = false;
    for (std::uint32_t seed = 1; seed < 40 && !sawAttack; ++seed) {
        em0030* e = inFlight();
        ASSERT_NE(e, nullptr);
        Watch(e->Position());
        gRandom.SetSeed(seed);
        e->CheckLeap();
        if (e->action == em0030::kActLeap && e->step == 4)
            continue;
        sawAttack = true;
        EXPECT_EQ(e->step, 0) << "the attack " << e->action << " starts from its own first step";
    }
    EXPECT_TRUE(sawAttack);
    em0030* climbs = inFlight();
    ASSERT_NE(climbs, nullptr);
    Watch(climbs->Position() + D3DXVECTOR4(0.0f, 0.0f, 40.0f, 0.0f));
    climbs->CheckLeap();
    EXPECT_EQ(climbs->action, em0030::kActLeap);
    EXPECT_EQ(climbs->step, 4) << "the landing on the wall";
    EXPECT_LT(climbs->RotationMatrix()._22, 0.5f) << "its up axis along the wall's normal";
    EXPECT_NEAR(climbs->Position().x, -30.0f, 0.05f);
}

// The demo room's wall and ceiling strip, as the climb's one-sided queries
// meet them: the wall from the player's side with its normal toward -z,
// the ceiling from below with its normal down, neither from behind.
TEST_F(Em0030DecisionsTest, TheDemoRoomsWallFacesThePlayersSideAndItsCeilingFacesDown)
{
    const fixtures::Bytes faces = demodata::BattleFloorCollision(demodata::Em0030RoomFaces());
    ASSERT_NE(ColMeshManager::LoadRoom(faces.data(), faces.size(), nullptr, 0, demodata::kFamiliesRoom), nullptr);
    const float wall = demodata::kEm0030WallZ, top = demodata::kEm0030CeilingY;
    const float nearZ = demodata::kEm0030CeilingNearZ, x = 5.0f;
    const struct {
        const char* what;
        D3DXVECTOR4 from, to;
        bool hits;
        D3DXVECTOR3 normal;
    } cases[] = {
        {"toward the wall", {x, 1.0f, wall - 2.0f, 1}, {x, 1.0f, wall + 1.0f, 1}, true, {0, 0, -1}},
        {"the wall from behind", {x, 1.0f, wall + 1.0f, 1}, {x, 1.0f, wall - 2.0f, 1}, false, {}},
        {"up into the ceiling", {x, 1.0f, nearZ + 1.0f, 1}, {x, top + 1.0f, nearZ + 1.0f, 1}, true, {0, -1, 0}},
        {"down onto the ceiling", {x, top + 1.0f, nearZ + 1.0f, 1}, {x, 1.0f, nearZ + 1.0f, 1}, false, {}},
        {"up beside the strip", {x, 1.0f, nearZ - 1.0f, 1}, {x, top + 1.0f, nearZ - 1.0f, 1}, false, {}},
    };
    for (const auto& c : cases) {
        cColInfo info;
        const int hit = ColQueryThreadSegment(&info, c.from, c.to, 0, 0, nullptr);
        EXPECT_EQ(hit != 0, c.hits) << c.what;
        if (hit == 0 || !c.hits)
            continue;
        const D3DXVECTOR4& n = info.GetNormal();
        EXPECT_NEAR(n.x, c.normal.x, 1e-3f) << c.what;
        EXPECT_NEAR(n.y, c.normal.y, 1e-3f) << c.what;
        EXPECT_NEAR(n.z, c.normal.z, 1e-3f) << c.what;
    }
    ColMeshManager::RemoveRoom(demodata::kFamiliesRoom);
}

// The idle lets its motion loop this many times before it may attack: four
// on the easy settings, two on the middle one, none on the hard ones.
TEST_F(Em0030DecisionsTest, TheIdleWaitsFourTwoOrNoLoopsBeforeAnAttackByDifficulty)
{
    const int kept = gGameProgress.difficulty;
    const struct {
        int difficulty, loops;
    } cases[] = {{0, 4}, {1, 4}, {2, 2}, {3, 0}, {4, 0}};
    for (const auto& c : cases) {
        gGameProgress.difficulty = c.difficulty;
        em0030* e = Numbered(At(3.0f, -5.0f), 1);
        ASSERT_NE(e, nullptr);
        e->SetAction(cObj::kModeNormal, em0030::kActIdle, 0, 0);
        e->timeScale = 1.0f;
        e->ActIdle();
        EXPECT_EQ(e->workFlag, c.loops) << "difficulty " << c.difficulty;
        e->Retire();
    }
    gGameProgress.difficulty = kept;
}

// The shot from hiding flies at 0.3 a frame on the easy settings, 0.45 on
// the middle one and 0.6 on the hard ones. A second crawler stands in for
// the player: the shot aims at its bone 1.
TEST_F(Em0030DecisionsTest, TheShotFromHidingIsFasterOnTheHarderSettings)
{
    const int kept = gGameProgress.difficulty;
    em0030* aim = world.Crawler(At(0.0f, 6.0f), 1);
    ASSERT_NE(aim, nullptr);
    cGameObj* const realPlayer = gPlayer;
    gPlayer = aim;
    const struct {
        int difficulty;
        float speed;
    } cases[] = {{0, 0.3f}, {1, 0.3f}, {2, 0.45f}, {3, 0.6f}, {4, 0.6f}};
    for (const auto& c : cases) {
        gGameProgress.difficulty = c.difficulty;
        em0030* e = world.Crawler(At(0.0f, -6.0f), 0);
        ASSERT_NE(e, nullptr);
        std::vector<cObj*> before;
        for (int i = 0; cObj* o = ObjManager::FindByIdIndex(et0002::kId, i); ++i)
            before.push_back(o);
        e->FireShot();
        et0002* shot = nullptr;
        for (int i = 0; cObj* o = ObjManager::FindByIdIndex(et0002::kId, i); ++i)
            if (std::find(before.begin(), before.end(), o) == before.end())
                shot = dynamic_cast<et0002*>(o);
        ASSERT_NE(shot, nullptr) << "difficulty " << c.difficulty;
        const D3DXVECTOR4& v = shot->velocity;
        EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), c.speed, 1e-4f) << "difficulty " << c.difficulty;
        EXPECT_GT(v.z, 0.0f) << "toward the one it aims at";
        shot->Retire();
        e->Retire();
    }
    gPlayer = realPlayer;
    gGameProgress.difficulty = kept;
}

} // namespace
