// The travelling set pieces: a standing piece spawns one copy each time
// the last has moved far enough, and its copies travel at the base speed
// (they never spawn); travellers retire past z 300, riders past 400 at 48
// times the player's factor (48 without one or at 10000 and above); the
// fade over the first 1000 units from z -6000; gm05a1's box.

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "fixtures/motion/GimmickPackWriter.h"
#include "gimmick/gm05/gm0590.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "model/cModelMesh.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjPlayerHooks.h"
#include "obj/Player.h"
#include "scene/ComboManager.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Puts pieces into a chosen state by hand and checks how they spawn, travel, fade and answer hits.
// Rider, Standing and Touchable prepare a piece; movement tests then run whole frames, while hit
// tests write a volume's hit field themselves and call PreUpdate alone, which is where a hit is
// taken. A started pack world for the base id stands beside the test's own objects, and the two
// must be torn down in order. The box fitting is a static function and is also tested without any
// world.
struct Gm0590Test : SmallGimmickTest {
    gimmicktest::cGimmickPackWorld packs;
    const std::vector<std::uint32_t> ids = {gm0590::kId};

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        ASSERT_TRUE(packs.Start(ids, {{gm0590::kId, fixtures::GimmickPack(fixtures::cGimmickPackSpec("gm0590", 3))}}));
    }
    void TearDown() override
    {
        // The hook is static and would outlive the test that set it, even one that an ASSERT ended
        // early.
        gm0590::SetSpeedFactorHook(nullptr);
        // The test's own objects go before the manager's heap does.
        for (cObj* o : objects)
            o->Destroy(true);
        // The pointers are dead after Destroy, so the list is emptied before the base TearDown
        // runs.
        objects.clear();
        packs.StopAfterObjects({gm0590::kId}, &env.heap);
        SmallGimmickTest::TearDown();
    }
    // A piece of the id placed with parameter 1.
    gm0590* Rider(std::uint32_t id)
    {
        // The false leaves Init to this method, so that variant is already 1 when it runs.
        auto* g = MakeSmall<gm0590>(id, "other", false);
        if (g == nullptr)
            return nullptr;
        g->variant = 1;
        return g->Init() == 1 ? g : nullptr;
    }
    // Its first volume, made a touch volume.
    static cDmgWk* Touchable(gm0590& g)
    {
        // Changed after Init, so the volume keeps the shape Init gave it and only the reaction to
        // a hit differs.
        g.volumeKinds[0] = gm0590::kTouchVolume;
        return g.Volume(0);
    }
    gm0590* Standing()
    {
        auto* g = MakeSmall<gm0590>(gm0590::kId);
        if (g == nullptr)
            return nullptr;
        g->basePosition[2] = -3000.0f;
        g->speed = 0.0f;
        return g;
    }
};

TEST_F(Gm0590Test, AStandingPieceSpawnsOneCopyPerReadyStepAndItsCopiesTravelAtTheBaseSpeed)
{
    auto* g = Standing();
    ASSERT_NE(g, nullptr);
    Frame(*g);
    EXPECT_EQ(g->Next(), nullptr) << "not before its first frame has passed";
    Frame(*g);
    gm0590* first = g->Next();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Previous(), g);
    EXPECT_EQ(first->isCopy, 1);
    EXPECT_FLOAT_EQ(first->Position().z, gm0590::kSpawnAhead);
    // Only the standing piece is stepped here. The copy's travelled distance does not grow, so
    // however many frames pass the piece has no reason to spawn again.
    for (int i = 0; i < 10; ++i)
        Frame(*g);
    EXPECT_EQ(g->Next(), first) << "one copy until it has moved far enough";

    // The copy stands too (speed 0) but travels at 48 and never spawns.
    Frame(*first);
    EXPECT_FLOAT_EQ(first->travelled, gm0590::kBaseSpeed);
    EXPECT_EQ(first->Next(), nullptr);
    // At 48 a frame the copy has gone 2976 after 62 frames and 3024 after 63, where the loop ends.
    // The standing piece then needs just one frame to spawn the second copy.
    while (first->travelled <= 3000.0f)
        Frame(*first);
    Frame(*g);
    gm0590* second = g->Next();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    Frame(*g);
    EXPECT_EQ(g->Next(), second);
}

TEST_F(Gm0590Test, ATravellerRetiresPastZ300)
{
    auto* g = MakeSmall<gm0590>(gm0590::kId);
    ASSERT_NE(g, nullptr);
    // From 150 the first frame reaches 250, still short of 300; the second would reach 350 and
    // retires the piece.
    g->speed = 100.0f;
    g->Position().z = 150.0f;
    Frame(*g);
    EXPECT_FALSE(g->IsRetired());
    EXPECT_FLOAT_EQ(g->Position().z, 250.0f);
    Frame(*g);
    EXPECT_TRUE(g->IsRetired());
}

TEST_F(Gm0590Test, ARiderMovesAt48TimesThePlayersFactorAndRetiresPast400)
{
    // The step is 48 times the factor, so 2 gives 96 and 0.5 gives 24. The row at exactly 10000
    // fixes the edge: that value already falls back to the plain 48.
    const struct {
        float factor; // < 0: no hook
        float step;
    } cases[] = {{-1.0f, 48.0f}, {2.0f, 96.0f}, {0.5f, 24.0f}, {10000.0f, 48.0f}, {20000.0f, 48.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        // Static because the hook is a plain function pointer, so its lambda cannot capture the
        // case. The unary plus makes the lambda a pointer, which the conditional needs beside
        // nullptr.
        static float sFactor = 0.0f;
        sFactor = c.factor;
        gm0590::SetSpeedFactorHook(c.factor < 0.0f ? nullptr : +[] { return sFactor; });
        auto* g = MakeSmall<gm0590>(gm0590::kId, "other", false);
        ASSERT_NE(g, nullptr);
        g->variant = 1;
        ASSERT_EQ(g->Init(), 1);
        g->link = 1;
        g->chainLinked = 1;
        g->Position().z = 0.0f;
        Frame(*g);
        EXPECT_FLOAT_EQ(g->Position().z, c.step);
    }
    gm0590::SetSpeedFactorHook(nullptr);
    auto* g = MakeSmall<gm0590>(gm0590::kId, "other", false);
    ASSERT_NE(g, nullptr);
    g->variant = 1;
    ASSERT_EQ(g->Init(), 1);
    g->link = 1;
    // With the hook cleared the step is 48, so one frame takes the piece to 408, past the limit of
    // 400.
    g->Position().z = 360.0f;
    Frame(*g);
    EXPECT_TRUE(g->IsRetired());
}

TEST_F(Gm0590Test, APieceFadesInOverItsFirst1000UnitsFromZMinus6000)
{
    auto* g = MakeSmall<gm0590>(gm0590::kId);
    ASSERT_NE(g, nullptr);
    const cModelMesh* mesh = g->GetMesh(0);
    ASSERT_NE(mesh, nullptr);
    // Alpha is (z + 6000) / 1000 held between 0 and 1, so -5500 gives 500 / 1000 = 0.5. The
    // tolerance of 0.005 is a little over one step of a colour byte, 1 / 255.
    const struct {
        float z, alpha;
    } cases[] = {{-7000.0f, 0.0f}, {-6000.0f, 0.0f}, {-5500.0f, 0.5f}, {-5000.0f, 1.0f}, {0.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        g->Position().z = c.z;
        g->UpdateFade();
        EXPECT_NEAR(mesh->GetAlpha(), c.alpha, 0.005f) << "a byte of colour";
    }
}

TEST_F(Gm0590Test, TheLastIdsVolumeIsItsBox)
{
    gm0590* g = Rider(0x505a1);
    ASSERT_NE(g, nullptr);
    const cDmgWk* v = g->Volume(0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(g->volumeCount, 1);
    EXPECT_FLOAT_EQ(v->localA.y, 130.0f);
    EXPECT_FLOAT_EQ(v->boxSize.x, 340.0f);
    EXPECT_FLOAT_EQ(v->boxSize.y, 260.0f);
    EXPECT_FLOAT_EQ(v->boxSize.z, 320.0f);
}

TEST_F(Gm0590Test, ABreakVolumeIsLeftUntestedWhileThePlayerIsProtected)
{
    gm0590* g = Rider(0x505a1);
    ASSERT_NE(g, nullptr);
    cDmgWk* v = g->Volume(0);
    ASSERT_NE(v, nullptr);
    v->attackType = 10;
    v->hit = 1;
    // A protected player postpones the hit and does not discard it: the field stays 1 and the
    // first PreUpdate after the word is cleared takes it.
    player.protectedWord = 1;
    g->PreUpdate();
    EXPECT_EQ(v->hit, 1) << "not taken while the player may not be hit";
    player.protectedWord = 0;
    g->PreUpdate();
    EXPECT_EQ(v->hit, 0) << "taken once the player may be hit again";
}

TEST_F(Gm0590Test, ATouchVolumeReactsOnce)
{
    gm0590* g = Rider(0x5059c);
    ASSERT_NE(g, nullptr);
    cDmgWk* v = Touchable(*g);
    ASSERT_NE(v, nullptr);
    g->Activate();
    v->hit = 1;
    g->PreUpdate();
    EXPECT_EQ(g->hitHandled, 1);
    EXPECT_EQ(g->IsActive(), 0) << "the touched piece goes";
    // Switched on again by hand so that the second touch would have something to switch off.
    // hitHandled is still 1 from the first touch, and the piece stays active.
    g->Activate();
    v->hit = 1;
    g->PreUpdate();
    EXPECT_EQ(g->IsActive(), 1) << "a second touch does nothing";
}

TEST_F(Gm0590Test, TheStrikingPieceRidesWithTwoBoxesEitherSideOfIt)
{
    gm0590* g = Rider(gm0590::kIdStrikes);
    ASSERT_NE(g, nullptr);
    g->link = 1;
    g->chainLinked = 1;
    g->Position() = D3DXVECTOR4(5.0f, 2.0f, -100.0f, 1.0f);
    // The boxes stand on the matrix of the frame before (x does not change).
    Frame(*g);
    Frame(*g);
    const float x = 5.0f;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const cAtHit* a = g->AttackBox(i);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->active, 1);
        EXPECT_EQ(a->kind, kAtHitBox);
        EXPECT_EQ(a->attackType, 323);
        EXPECT_EQ(a->power, 0);
        EXPECT_FLOAT_EQ(a->attackValue, 120.0f);
        // The centres lie at 415 and -405 with a half width of 410, so the two boxes meet at the
        // piece's own x of 5 and reach out to 825 and -815.
        EXPECT_FLOAT_EQ(a->pointA.x, x + (i == 0 ? 410.0f : -410.0f));
        EXPECT_FLOAT_EQ(a->halfExtents.x, 410.0f);
        EXPECT_FLOAT_EQ(a->halfExtents.y, 165.0f);
        EXPECT_FLOAT_EQ(a->halfExtents.z, 15.0f);
    }
}

TEST_F(Gm0590Test, AShotTouchCountsIntoTheCombo)
{
    gm0590* g = Rider(0x5059c);
    ASSERT_NE(g, nullptr);
    cDmgWk* v = Touchable(*g);
    ASSERT_NE(v, nullptr);
    v->attackType = 10;
    v->hit = 1;
    ComboManager::Restore();
    g->PreUpdate();
    int counted = 0;
    // Both groups are summed because the test does not care which one took the hit. Inactive slots
    // are skipped, and the record is read before Shutdown.
    for (const ComboSlot* group : {ComboManager::Record().chain, ComboManager::Record().stack})
        for (int i = 0; i < ComboRecord::kSlots; ++i)
            if (group[i].active != 0 && group[i].category == 10)
                counted += group[i].count;
    ComboManager::Shutdown();
    EXPECT_EQ(counted, 1);
}

TEST_F(Gm0590Test, TheWeaponPiecesTouchReachesThePlayerThroughItsQueue)
{
    gm0590* g = Rider(0x50599);
    ASSERT_NE(g, nullptr);
    cDmgWk* v = Touchable(*g);
    ASSERT_NE(v, nullptr);
    // This id has six fitted volumes; cutting the count to 1 leaves just the touch volume for
    // PreUpdate to look at.
    g->volumeCount = 1;
    for (int i = 0; i < 2; ++i) {
        v->hit = 1;
        g->PreUpdate();
    }
    int n = 0;
    ObjCommandQueue::Drain(
        player,
        [](cObj&, const ObjCommandQueue::cCommand& c, void* context) {
            if (c.command == kPlayerChaseWeaponTouch)
                ++*static_cast<int*>(context);
        },
        &n);
    EXPECT_EQ(n, 1) << "once, on the player's queue";
}

// Records the last bullet asked for through the player hooks. The members are static because the
// hook is a plain function pointer with no context argument, so a test has to reset n before it
// counts.
struct Ricochets {
    static inline int n = 0;
    static inline const cObj* owner = nullptr;
    static inline int type = 0;
    static inline D3DXVECTOR4 at{}, direction{};
    static void Spawn(const cObj* o, int t, const D3DXVECTOR4& p, const D3DXVECTOR4& d, int)
    {
        ++n;
        owner = o;
        type = t;
        at = p;
        direction = d;
    }
};

TEST_F(Gm0590Test, AShotOnABreakVolumeGlancesBackAndOtherAttacksDoNot)
{
    const cObjPlayerHooks saved = ObjPlayerHooks();
    cObjPlayerHooks hooks = saved;
    hooks.spawnAimedBullet = &Ricochets::Spawn;
    SetObjPlayerHooks(hooks);
    Ricochets::n = 0;
    gm0590* g = Rider(0x505a1);
    ASSERT_NE(g, nullptr);
    cDmgWk* v = g->Volume(0);
    ASSERT_NE(v, nullptr);
    v->contact = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
    v->hitDirection = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f);
    v->attackType = 1;
    v->hit = 1;
    g->PreUpdate();
    // Read between the two strikes, so a bullet from attack type 1 cannot be mistaken for the one
    // from type 10.
    const int others = Ricochets::n;
    v->attackType = 10;
    v->hit = 1;
    g->PreUpdate();
    SetObjPlayerHooks(saved);
    EXPECT_EQ(others, 0);
    ASSERT_EQ(Ricochets::n, 1);
    EXPECT_EQ(Ricochets::owner, g);
    EXPECT_EQ(Ricochets::type, 10);
    EXPECT_FLOAT_EQ(Ricochets::at.z, 3.0f);
    const D3DXVECTOR4& d = Ricochets::direction;
    // The exact direction is left open: it must have unit length and, for a shot travelling along
    // +z, a negative z.
    EXPECT_NEAR(d.x * d.x + d.y * d.y + d.z * d.z, 1.0f, 1e-4f);
    EXPECT_LT(d.z, 0.0f) << "back toward the shooter";
}

} // namespace

TEST(Gm0590Boxes, TheModelsBoundsAreCutAlongTheLongerOfXAndZ)
{
    D3DXVECTOR4 c[3], h[3];
    // The box is 60 long in x and 10 in z, so x is cut into three slices of 20: centres -20, 0 and
    // 20, half width 10. Height and depth stay whole, which gives y centre 5 and half extents of
    // 5.
    ASSERT_EQ(gm0590::FitBoxes(D3DXVECTOR3(-30.0f, 0.0f, -5.0f), D3DXVECTOR3(30.0f, 10.0f, 5.0f), 3, c, h), 3);
    const float xs[3] = {-20.0f, 0.0f, 20.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(c[i].x, xs[i]) << i;
        EXPECT_FLOAT_EQ(c[i].y, 5.0f) << i;
        EXPECT_FLOAT_EQ(c[i].z, 0.0f) << i;
        EXPECT_FLOAT_EQ(h[i].x, 10.0f) << i;
        EXPECT_FLOAT_EQ(h[i].y, 5.0f) << i;
        EXPECT_FLOAT_EQ(h[i].z, 5.0f) << i;
    }
    // Here z is longer, 12 against 2, so the slices are 4 deep with centres -4, 0 and 4 and a half
    // depth of 2, while x keeps its half width of 1.
    ASSERT_EQ(gm0590::FitBoxes(D3DXVECTOR3(-1.0f, 0.0f, -6.0f), D3DXVECTOR3(1.0f, 2.0f, 6.0f), 3, c, h), 3);
    EXPECT_FLOAT_EQ(c[0].z, -4.0f);
    EXPECT_FLOAT_EQ(c[2].z, 4.0f);
    EXPECT_FLOAT_EQ(h[1].x, 1.0f);
    EXPECT_FLOAT_EQ(h[1].z, 2.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In order: bounds with no size, a minimum above the maximum, a NaN and an infinity. FitBoxes
    // reports each by returning 0 boxes.
    const struct {
        D3DXVECTOR3 lo, hi;
    } refused[] = {{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
                   {{1.0f, 0.0f, 0.0f}, {-1.0f, 1.0f, 1.0f}},
                   {{nan, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}},
                   {{-1.0f, 0.0f, 0.0f}, {std::numeric_limits<float>::infinity(), 1.0f, 1.0f}}};
    for (const auto& r : refused)
        EXPECT_EQ(gm0590::FitBoxes(r.lo, r.hi, 3, c, h), 0);
}

TEST_F(Gm0590Test, TheFittedIdsTakeTheirVolumesFromTheModel)
{
    // The expected volumes for each id. In the row with six, volume 0 is the box of the whole
    // model and volumes 1 to 5 are the slices.
    const struct {
        std::uint32_t id;
        int count;
        std::int32_t kinds[gm0590::kVolumes];
    } cases[] = {{0x50599, 6, {1, 0, 0, 0, 0, 0}},
                 {0x5059a, 3, {1, 1, 1}},
                 {0x5059b, 3, {0, 0, 0}},
                 {0x5059e, 3, {0, 0, 0}},
                 {0x505a0, 3, {1, 1, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        gm0590* g = Rider(c.id);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->volumeCount, c.count);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(g->volumeKinds[i], c.kinds[i]) << i;
            EXPECT_GT(g->Volume(i)->boxSize.x, 0.0f) << i;
        }
        // Laid end to end, the slices span the model's box.
        const int first = c.count == 6 ? 1 : 0;
        const cDmgWk* a = g->Volume(first);
        const cDmgWk* b = g->Volume(c.count - 1);
        // From the low face of the first slice to the high face of the last, with boxSize as half
        // extents. On the axis that is not cut this is just the model's own width, so the larger
        // of the two spans is the one along the cut.
        const float span = (b->localA.x + b->boxSize.x) - (a->localA.x - a->boxSize.x);
        const float spanZ = (b->localA.z + b->boxSize.z) - (a->localA.z - a->boxSize.z);
        const D3DXVECTOR3 e = g->GetBoundsMax() - g->GetBoundsMin();
        EXPECT_NEAR(std::max(span, spanZ), std::max(e.x, e.z), 1e-3f);
    }
    gm0590* w = Rider(0x50599);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Volume(0)->IsRejectType(266), 0) << "the weapon's touch reaches the whole-model box";
    // The slices refuse type 266, so the same touch is not also taken by a slice lying inside the
    // whole-model box.
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(w->Volume(i)->IsRejectType(266), 1) << i;
}

TEST_F(Gm0590Test, ATouchOnAFittedSliceBreaksThePiece)
{
    gm0590* g = Rider(0x5059a);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->volumeCount, 3);
    g->Activate();
    // The last slice is struck, not the first, to show that PreUpdate looks at all three volumes.
    g->Volume(2)->hit = 1;
    g->PreUpdate();
    EXPECT_EQ(g->hitHandled, 1);
    EXPECT_EQ(g->IsActive(), 0);
}
