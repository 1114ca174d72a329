// Room r500's effect anchor gm003e by its variant: a shot's companion
// (variant 2) keeps the shot it is handed, says once that the shot expired
// or went, and retires after 120 frames; the enemy marker (3) sits at its
// enemy's aim point at height 0 (scaled 8 for em00b0 and em00c0) until the
// enemy retires, is defeated or carries the expiry mark, or 60 frames with
// none; the ride follower (1) copies the player's ride at height 0, with
// the low-ride cue once below height 110. Without the core pack's
// placeholder model none is made.

#include "GimmickFixture.h"
#include "GimmickPackWorld.h"

#include "effectobj/ShotCompanion.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm00/gm003e.h"
#include "gimmick/gm00/gm003f.h"
#include "obj/ObjPlayerHooks.h"
#include "obj/ObjManager.h"
#include "obj/ShotCompanionCommands.h"

#include <string>

namespace {

struct cDefeatable : cGameObj {
    int IsDefeated() override { return hp <= 0 ? 1 : 0; }
};

struct Gm003eTest : GimmickFixture {
    gimmicktest::cNamedPacks named;
    cObjPlayerHooks savedHooks;
    static inline cObj* ride = nullptr;

    void SetUp() override
    {
        GimmickFixture::SetUp();
        InstallGimmickClassMakes();
        savedHooks = ObjPlayerHooks();
        cObjPlayerHooks hooks = savedHooks;
        hooks.riddenObject = [] { return ride; };
        SetObjPlayerHooks(hooks);
        ride = nullptr;
        named.Start();
        named.AddPlaceholder(wmb.bytes, bank.bytes);
    }
    void TearDown() override
    {
        while (!objects.empty()) {
            objects.back()->Destroy(true);
            objects.pop_back();
        }
        // The manager's objects go before the pack their models are on.
        ObjManager::Shutdown();
        ObjManager::Init(&env.heap);
        named.Stop();
        SetObjPlayerHooks(savedHooks);
        ride = nullptr;
        GimmickFixture::TearDown();
    }
    gm003e* MakeAnchor(int variant)
    {
        auto* g = Make<gm003e>(gm003e::kId);
        if (g == nullptr)
            return nullptr;
        g->variant = variant;
        g->Activate();
        return g->Init() == 1 ? g : nullptr;
    }
    static void Frame(gm003e& g)
    {
        g.PreUpdate();
        g.Update();
        g.PostUpdate();
    }
    // Frames until it retires, at most the limit (-1: it stays).
    static int FramesToGo(gm003e& g, int limit)
    {
        for (int f = 1; f <= limit; ++f) {
            Frame(g);
            if (g.IsRetired())
                return f;
        }
        return -1;
    }
};

TEST_F(Gm003eTest, NoneWithoutThePlaceholderModel)
{
    named.Stop();
    auto* g = Make<gm003e>(gm003e::kId);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Init(), 0);
}

TEST_F(Gm003eTest, AShotsCompanionKeepsItsShotSaysOnceItEndedAndGoesAfter120Frames)
{
    for (const bool expires : {true, false}) {
        SCOPED_TRACE(expires);
        // Any listed object stands in for the shot.
        auto* shot = dynamic_cast<cGameObj*>(ObjManager::Create(gm003f::kId, nullptr, -1));
        ASSERT_NE(shot, nullptr);
        auto* companion = dynamic_cast<gm003e*>(CreateShotCompanion(*shot));
        ASSERT_NE(companion, nullptr);
        EXPECT_EQ(companion->variant, 2);
        EXPECT_EQ(companion->action, gm003e::kActionRetire);
        EXPECT_EQ(companion->IsActive(), 0) << "an invisible anchor";
        EXPECT_EQ(companion->Position().x, 0.0f);
        companion->Update();
        EXPECT_EQ(companion->Tracked(), shot) << "handed over through the command queue";
        EXPECT_EQ(companion->trackedEnded, 0);
        if (expires) {
            ExpireShot(*shot, companion);
            EXPECT_EQ(shot->hp, kShotSpentHp);
        } else {
            shot->Retire();
        }
        companion->Update();
        EXPECT_EQ(companion->trackedEnded, 1);
        // Two frames gone; 120 in all.
        EXPECT_EQ(FramesToGo(*companion, 200), 118);
        EXPECT_EQ(companion->trackedEnded, 1);
    }
}

TEST_F(Gm003eTest, AMarkerSitsAtItsEnemyUntilTheEnemyEnds)
{
    struct Case {
        std::uint32_t enemyId;
        const char* end; // "retire", "defeat", "mark", "none"
        float scale;
    };
    const Case cases[] = {
        {0x20010, "retire", 1.0f}, {gm003e::kEm00b0, "defeat", 8.0f}, {gm003e::kEm00c0, "mark", 8.0f},
        {0x20010, "none", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        gm003e* g = MakeAnchor(gm003e::kActionMark);
        ASSERT_NE(g, nullptr);
        const bool none = std::string(c.end) == "none";
        cDefeatable foe;
        cDefeatable* enemy = nullptr;
        if (!none) {
            enemy = &foe;
            enemy->objId = c.enemyId;
            enemy->hp = 10;
            enemy->Position() = D3DXVECTOR4(40.0f, 25.0f, -300.0f, 1.0f);
            g->tracked.Set(enemy);
        }
        for (int f = 0; f < 5; ++f)
            Frame(*g);
        EXPECT_EQ(g->IsRetired(), false) << "it waits while the enemy lives";
        if (!none) {
            D3DXVECTOR4 aim;
            enemy->GetTargetPos(&aim);
            EXPECT_EQ(g->Position().x, aim.x);
            EXPECT_EQ(g->Position().z, aim.z);
            EXPECT_EQ(g->Position().y, 0.0f) << "at height 0";
            EXPECT_EQ(g->Scale().x, c.scale);
            const std::string end = c.end;
            if (end == "retire")
                enemy->Retire();
            else if (end == "defeat")
                enemy->hp = 0;
            else
                enemy->hp = kShotSpentHp;
            // Step 1 sees it, step 2 ends the effect, 8 more, then below 0.
            EXPECT_EQ(FramesToGo(*g, 40), 11);
            g->tracked.Set(nullptr);
        } else {
            // Past 60 frames alone (4 counted), then the same end.
            EXPECT_EQ(FramesToGo(*g, 200), 57 + 10);
        }
    }
}

TEST_F(Gm003eTest, TheRideFollowerCopiesTheRideAtHeightZeroWithTheLowCueOnceBelow110)
{
    gm003e* g = MakeAnchor(gm003e::kActionRide);
    ASSERT_NE(g, nullptr);
    Frame(*g);
    EXPECT_EQ(g->low, 0) << "no ride: nothing";
    cDefeatable vehicle;
    cDefeatable* ship = &vehicle;
    ride = ship;
    ship->Position() = D3DXVECTOR4(12.0f, 200.0f, -40.0f, 1.0f);
    ship->Angles() = D3DXVECTOR4(0.1f, 3.0f, -0.2f, 1.0f);
    Frame(*g);
    EXPECT_EQ(g->Position(), D3DXVECTOR4(12.0f, 0.0f, -40.0f, 1.0f));
    EXPECT_EQ(g->Angles(), ship->Angles());
    EXPECT_EQ(g->low, 0) << "a high ride";
    struct Step {
        float height;
        int low;
    };
    // Low once, kept while low, ended above 110, and again.
    for (const Step s : {Step{110.0f, 1}, Step{60.0f, 1}, Step{111.0f, 0}, Step{100.0f, 1}}) {
        ship->Position().y = s.height;
        Frame(*g);
        EXPECT_EQ(g->low, s.low) << s.height;
        EXPECT_EQ(g->Position().y, 0.0f);
    }
    EXPECT_EQ(g->IsRetired(), false);
    ride = nullptr;
}

} // namespace
