// The item pickups: a dropped item's warning, brightening and fade, items
// that never expire, the touch that sends an item flying to the player and
// collects it into the inventory (and waits for a living player), a plain
// pickup without a row, and a concealed variant-shown item revealed by the
// show command.

#include "obj/catalogue/ObjClassFixture.h"

#include "StubPlayerView.h"

#include "hw/app/GameFlags.h"
#include "obj/Player.h"
#include "scene/ItemCollect.h"
#include "prop/item/cItemPickup.h"
#include "scene/ItemInventory.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"
#include "hw/math/HwAngle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A spawn flag for MakeItem's second argument, not an id like the constants below. Without it the
// item counts as placed.
constexpr std::uint32_t kDroppedItem = 0x1;
constexpr std::uint32_t kOwnPackItem = 0x90022; // item 3, own pack, no flags
constexpr int kOwnPackItemNumber = 3;
constexpr std::uint32_t kNoRow = 0x90002;
constexpr std::uint32_t kVariantShown = 0x90202; // flags 0x30002

// Base fixture of the pickup tests: no room, an empty inventory and no global player, so an item
// is left alone until a test sets gPlayer.
struct Pickup : ObjClassFixture {
    cGameObj player;

    void SetUp() override
    {
        ObjClassFixture::SetUp();
        // Word 2 holds the in-room bit, so the tests on this fixture run outside any room unless
        // they set it.
        GameFlags::Store(2, 0);
        GameFlags::Store(6, 0);
        cGameProgress::Clear();
        ItemResetInventory();
        // Alive by default, because an item in its collect action waits while the player has no
        // hit points.
        player.hp = 100;
        gPlayer = nullptr;
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        ObjClassFixture::TearDown();
    }
    // Model and spawn flags are set before Init, which needs them: a dropped item comes out of it
    // falling, a placed one resting. Null covers both a failed creation and a failed Init, so
    // callers need a single check.
    cItemPickup* MakeItem(std::uint32_t id, std::uint32_t spawnFlags)
    {
        cItemPickup* p = Make<cItemPickup>(id);
        if (p == nullptr)
            return nullptr;
        GiveModel(*p);
        p->spawnFlags = spawnFlags;
        return p->Init() == 1 ? p : nullptr;
    }
    // One frame is Update followed by PostUpdate. The frame counts in these tests are counts of
    // this pair.
    static void Frames(cItemPickup& p, int n)
    {
        for (int i = 0; i < n; ++i) {
            p.Update();
            p.PostUpdate();
        }
    }
};

TEST_F(Pickup, ADroppedItemWarnsBrightensFadesAndRetiresAfter1800Frames)
{
    cItemPickup* p = MakeItem(kOwnPackItem, kDroppedItem);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->action, cItemPickup::kActFall);
    // The -1 marks a stage not seen yet, so that only the first frame of each stage is kept.
    int frames = 0, warnedAt = -1, fadingAt = -1;
    float brightest = 0.0f;
    // The cap ends the loop for an item that never retires; the count is then 1900 and fails the
    // check for 1800.
    while (!p->IsRetired() && frames < 1900) {
        Frames(*p, 1);
        ++frames;
        if (warnedAt < 0 && p->lifetimeStage == 1)
            warnedAt = frames;
        if (fadingAt < 0 && p->lifetimeStage == 2)
            fadingAt = frames;
        brightest = std::max(brightest, p->brightness);
    }
    // The frame is counted before the stage is read, so the numbers start at 1: the warning comes
    // with frame 1600 and lasts 180 frames, and the fade from 1780 takes the last 20.
    EXPECT_EQ(warnedAt, 1600);
    EXPECT_EQ(fadingAt, 1780);
    EXPECT_EQ(frames, 1800);
    EXPECT_FLOAT_EQ(brightest, 20.0f);
    EXPECT_FLOAT_EQ(p->lifetimeFade, 0.0f);
}

TEST_F(Pickup, PlacedAndVariantShownItemsNeverExpire)
{
    // Two separate reasons not to expire: the first id is spawned without the dropped flag, the
    // second is a variant-shown item.
    for (std::uint32_t id : {kOwnPackItem, kVariantShown}) {
        cItemPickup* p = MakeItem(id, 0);
        ASSERT_NE(p, nullptr) << std::hex << id;
        EXPECT_TRUE(p->TestFlags(cItemPickup::kFlagNoLifetime)) << std::hex << id;
        // The variant-shown item starts hidden, so both are put to rest to be compared in the same
        // state.
        p->SetAction(0, cItemPickup::kActRest, 0, 0);
        // Longer than the 1800 frames a dropped item lasts. With no player set, nothing can
        // collect the items in the meantime.
        Frames(*p, 1900);
        EXPECT_FALSE(p->IsRetired()) << std::hex << id;
        EXPECT_FLOAT_EQ(p->brightness, 1.0f) << std::hex << id;
    }
}

TEST_F(Pickup, ATouchedItemFliesToThePlayerAndIsCollectedOnceThePlayerLives)
{
    gPlayer = &player;
    // At a distance of 2, inside the touch radius of 3 that a placed item has.
    player.Position() = D3DXVECTOR4(2.0f, 0.0f, 0.0f, 1.0f);
    // A player without hit points can still be touched and flown to; only the collection at the
    // end waits.
    player.hp = 0;
    cItemPickup* p = MakeItem(kOwnPackItem, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->action, cItemPickup::kActRest);
    Frames(*p, 4); // the no-collect timer of a placed item: 5 frames
    EXPECT_EQ(p->action, cItemPickup::kActRest);
    Frames(*p, 1);
    EXPECT_EQ(p->action, cItemPickup::kActFly);
    int frames = 0;
    // The length of the flight is not fixed here; the cap only keeps a flight that never arrives
    // from hanging the test.
    while (p->action == cItemPickup::kActFly && frames < 100) {
        Frames(*p, 1);
        ++frames;
    }
    EXPECT_EQ(p->action, cItemPickup::kActCollect);
    Frames(*p, 3);
    EXPECT_FALSE(p->IsRetired()) << "no hit points: collection waits";
    EXPECT_EQ(ItemIsObtained(kOwnPackItemNumber), 0);
    player.hp = 1;
    // The first frame with a living player does it all: the item enters the inventory, is flagged
    // as collected and retires.
    Frames(*p, 1);
    EXPECT_TRUE(p->IsRetired());
    EXPECT_TRUE(p->TestFlags(cItemObj::kFlagCollected));
    EXPECT_NE(ItemIsObtained(kOwnPackItemNumber), 0);
}

TEST_F(Pickup, WithoutAPlayerNothingIsTouchedAndAnAutoCollectItemIsTouchedFromAfar)
{
    cItemPickup* p = MakeItem(kOwnPackItem, 0);
    ASSERT_NE(p, nullptr);
    p->SetAutoCollect();
    // Well past the 5-frame no-collect timer, so only the missing player can be holding the item
    // back.
    Frames(*p, 20);
    EXPECT_EQ(p->action, cItemPickup::kActRest);
    gPlayer = &player;
    // Far outside the touch radius of 3, so the auto-collect setting alone accounts for the
    // flight. The timer has already run out, so one frame is enough.
    player.Position() = D3DXVECTOR4(500.0f, 0.0f, 0.0f, 1.0f);
    Frames(*p, 1);
    EXPECT_EQ(p->action, cItemPickup::kActFly);
}

TEST_F(Pickup, AnIdWithoutARowIsAPlainPickupThatGivesNothing)
{
    gPlayer = &player;
    cItemPickup* p = MakeItem(kNoRow, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->row, nullptr);
    EXPECT_EQ(p->effectBank, 0u);
    // Goes straight to the collect action, which has to cope with the null row. The player is set
    // and has 100 hit points, since the collection would wait otherwise.
    p->SetAction(0, cItemPickup::kActCollect, 0, 0);
    Frames(*p, 1);
    EXPECT_TRUE(p->IsRetired());
}

TEST_F(Pickup, APickupDrawsInLayer14WithSortKey2)
{
    cItemPickup* p = MakeItem(kNoRow, 0);
    ASSERT_NE(p, nullptr);
    // The item has no row, so neither value is taken from the item table.
    EXPECT_EQ(p->GetDrawLayer(), 14);
    EXPECT_EQ(p->GetLightMask(), 2u) << "the sort key picks the lights it is drawn with";
}

TEST_F(Pickup, AConcealedItemWaits120FramesAfterTheShowCommandThenFadesInOver60)
{
    cItemPickup* p = MakeItem(kVariantShown, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->action, cItemPickup::kActHidden);
    EXPECT_EQ(p->IsActive(), 0);
    Frames(*p, 10);
    EXPECT_EQ(p->action, cItemPickup::kActHidden);
    EXPECT_EQ(p->IsActive(), 0);
    // The reveal starts with this call, not with the next frame, and the 120 frames are counted
    // from here.
    p->OnShowCommand(1);
    EXPECT_EQ(p->action, cItemPickup::kActReveal);
    // The whole delay passes with the item invisible and inactive.
    Frames(*p, 120);
    EXPECT_FLOAT_EQ(p->lifetimeFade, 0.0f);
    EXPECT_EQ(p->IsActive(), 0);
    // Halfway through the fade, 30 / 60 = 0.5, and the item is already active before it is fully
    // shown.
    Frames(*p, 30);
    EXPECT_NEAR(p->lifetimeFade, 0.5f, 1e-5f);
    EXPECT_NE(p->IsActive(), 0);
    Frames(*p, 30);
    EXPECT_EQ(p->action, cItemPickup::kActRest);
    EXPECT_FLOAT_EQ(p->lifetimeFade, 1.0f);
    // A hide command also works on an item that has finished its reveal and is resting.
    p->OnShowCommand(0);
    EXPECT_EQ(p->action, cItemPickup::kActHidden);
}

TEST_F(Pickup, ThePlacementsItemActionsPopAnItemOutOrRevealItAndAnItemWithoutFlag2IgnoresTheShowCommand)
{
    // 2 and 6 each choose an action, while 3 leaves the item in the rest a placed item starts
    // with. Each case gets a new item, so no action carries over.
    const struct {
        int asked;
        int action;
    } cases[] = {{2, cItemPickup::kActPopOut}, {6, cItemPickup::kActReveal}, {3, cItemPickup::kActRest}};
    for (const auto& c : cases) {
        cItemPickup* p = MakeItem(kOwnPackItem, 0);
        ASSERT_NE(p, nullptr);
        p->ItemAction(c.asked);
        EXPECT_EQ(p->action, c.action) << c.asked;
    }
    cItemPickup* plain = MakeItem(kOwnPackItem, 0);
    ASSERT_NE(plain, nullptr);
    // Both commands are sent, hide first: an item that obeyed either would leave its rest.
    plain->OnShowCommand(0);
    plain->OnShowCommand(1);
    EXPECT_EQ(plain->action, cItemPickup::kActRest);
}

} // namespace

namespace {

TEST_F(Pickup, It0128ShowsItsOwnModelOnlyAndWithoutOneDoesNotStart)
{
    // Made as a plain game object and not through MakeItem, which expects a cItemPickup and always
    // gives a model.
    cGameObj* a = Make<cGameObj>(0x90128);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(dynamic_cast<cItemObj*>(a), nullptr) << "not collected";
    EXPECT_EQ(a->Init(), 0);
    // A second object, so that the successful start does not build on one whose Init has already
    // failed.
    cGameObj* b = Make<cGameObj>(0x90128);
    GiveModel(*b);
    EXPECT_EQ(b->Init(), 1);
    EXPECT_GT(b->GetMeshCount(), 0);
}

} // namespace

namespace {

TEST_F(Pickup, FiveOrbitingPiecesGatherOnlyWhenAllHaveOrbitedSixtyFrames)
{
    // The count of pieces that have finished orbiting is shared between the items, so whatever an
    // earlier test left is cleared first.
    ItemPiecesReset();
    gPlayer = &player;
    std::vector<cItemPickup*> pieces;
    for (std::uint32_t id : {0x90129u, 0x90130u, 0x90131u, 0x90132u, 0x90133u}) {
        cItemPickup* p = MakeItem(id, 0);
        ASSERT_NE(p, nullptr) << std::hex << id;
        pieces.push_back(p);
    }
    // A frame: the pieces' updates, then the serial point.
    auto frames = [&](std::size_t count, int n) {
        for (int i = 0; i < n; ++i) {
            // Only the first `count` pieces are updated. A piece left out stands still and does
            // not begin its orbit.
            for (std::size_t k = 0; k < count; ++k)
                Frames(*pieces[k], 1);
            ItemPiecesSnapshot();
        }
    };
    frames(4, 100); // four touched at once (auto-collect), orbiting past 60 frames
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(pieces[k]->action, cItemPickup::kActOrbit);
        EXPECT_EQ(pieces[k]->step, 1) << "fewer than five: still orbiting";
        EXPECT_EQ(pieces[k]->IsOrbitDone(), 1);
    }
    // The fifth piece joins now. After 40 frames it is short of the 60 it needs, so the four that
    // are done keep waiting in step 1.
    frames(5, 40);
    EXPECT_EQ(pieces[4]->IsOrbitDone(), 0);
    EXPECT_EQ(pieces[0]->step, 1);
    // The fifth piece has now had 80 frames, so all five are done and move on together to step 3,
    // the gathering.
    frames(5, 40);
    for (cItemPickup* p : pieces)
        EXPECT_EQ(p->step, 3) << std::hex << p->objId;
    frames(5, 60);
    for (cItemPickup* p : pieces)
        EXPECT_TRUE(p->IsRetired()) << std::hex << p->objId;
    EXPECT_FALSE(pieces[0]->TestFlags(cItemObj::kFlagCollected)) << "gathered, not collected";
}

TEST_F(Pickup, ThePiecesOfAFrameReadOneCountSoAllFiveGatherInTheSameFrame)
{
    ItemPiecesReset();
    gPlayer = &player;
    std::vector<cItemPickup*> pieces;
    for (std::uint32_t id : {0x90129u, 0x90130u, 0x90131u, 0x90132u, 0x90133u}) {
        cItemPickup* p = MakeItem(id, 0);
        ASSERT_NE(p, nullptr) << std::hex << id;
        pieces.push_back(p);
    }
    // The first piece joins last, and is updated first in each frame.
    for (int i = 0; i < 100; ++i) {
        // Starts at 1, so the first piece has no frame of its own yet, while the other four pass
        // their 60.
        for (std::size_t k = 1; k < pieces.size(); ++k)
            Frames(*pieces[k], 1);
        ItemPiecesSnapshot();
    }
    int frames = 0;
    // Stops after the frame in which the first piece finishes its orbit; the cap guards against
    // one that never does.
    while (pieces[0]->IsOrbitDone() == 0 && frames < 200) {
        for (cItemPickup* p : pieces)
            Frames(*p, 1);
        ++frames;
        // The frame the fifth piece finished in: the others, updated after
        // it, still read the count of the serial point before.
        if (pieces[0]->IsOrbitDone() != 0) {
            // Step 1 holds for the first piece too: finishing its own orbit does not make it
            // gather in that same frame.
            for (cItemPickup* p : pieces)
                EXPECT_EQ(p->step, 1) << std::hex << p->objId;
        }
        // Comes after all updates of the frame. If the count were published between two pieces,
        // those updated later would gather a frame before the others.
        ItemPiecesSnapshot();
    }
    ASSERT_EQ(pieces[0]->IsOrbitDone(), 1);
    // A single frame after the new count moves all five, whatever their place in the update order.
    for (cItemPickup* p : pieces)
        Frames(*p, 1);
    for (cItemPickup* p : pieces)
        EXPECT_EQ(p->step, 3) << std::hex << p->objId;
}

} // namespace

namespace {

// A player that keeps a gather point and a special mode word, as the player
// class does.
struct cGatherPlayer : cStubPlayerView {
    // The stored point is set 1 up and 2 along z from the player, so a test can tell it from the
    // player's own position.
    void SetGatherPoint() override
    {
        ++gatherCalls;
        stored = D3DXVECTOR4(Position().x, Position().y + 1.0f, Position().z + 2.0f, 1.0f);
    }
    // Returns the point as it was stored, so it does not follow a player that moves later.
    D3DXVECTOR4 GatherPoint() const override { return stored; }
    int SpecialModeWord() const override { return special; }

    int gatherCalls = 0;
    int special = 0;
    D3DXVECTOR4 stored{0.0f, 0.0f, 0.0f, 1.0f};
};

// Adds a room and a player with a gather point to the base fixture. A test has to point gPlayer at
// viewPlayer itself.
struct PickupInRoom : Pickup {
    static constexpr int kInRoomWord = 2;
    static constexpr std::uint32_t kInRoom = 0x1000;
    cGatherPlayer viewPlayer;

    void SetUp() override
    {
        Pickup::SetUp();
        viewPlayer.hp = 100;
    }
    void TearDown() override
    {
        // The flag words are global, so the room must not stay set for the tests that follow.
        GameFlags::ClearBits(kInRoomWord, kInRoom);
        Pickup::TearDown();
    }
    // Sets only the in-room bit and the room number; no room is loaded. It can be called again to
    // change rooms, as the bit simply stays set.
    static void EnterRoom(int room)
    {
        GameFlags::SetBits(kInRoomWord, kInRoom);
        gGameProgress.checkpoint.areaRoom = room;
    }
};

TEST_F(PickupInRoom, TouchedItemsAreCollectedAtOnceInTwoRoomsAndTheCourseTakesThemFromAfarInSpecialMode)
{
    // At a distance of 2 the item is in reach and the room decides between collecting at once and
    // flying. At 400 it is far out of reach, so only the special mode can start the flight, and
    // that is also the one case with the fast approach.
    const struct {
        int room;
        int special;
        float playerX;
        int action;
        bool fast;
    } cases[] = {
        {0x300, 0, 2.0f, cItemPickup::kActCollect, false},
        {0x5a0, 0, 2.0f, cItemPickup::kActCollect, false},
        {0x230, 0, 2.0f, cItemPickup::kActFly, false},
        // The course room: from afar only while the special mode runs.
        {0x500, 1, 400.0f, cItemPickup::kActFly, true},
        {0x500, 0, 400.0f, cItemPickup::kActRest, false},
    };
    gPlayer = &viewPlayer;
    for (const auto& c : cases) {
        EnterRoom(c.room);
        viewPlayer.special = c.special;
        viewPlayer.Position() = D3DXVECTOR4(c.playerX, 0.0f, 0.0f, 1.0f);
        cItemPickup* p = MakeItem(kOwnPackItem, 0);
        ASSERT_NE(p, nullptr);
        Frames(*p, 6); // past a placed item's 5-frame no-collect timer
        EXPECT_EQ(p->action, c.action) << std::hex << c.room << " special " << c.special;
        EXPECT_EQ((p->stateBits & cItemPickup::kStateFastApproach) != 0, c.fast) << std::hex << c.room;
    }
}

TEST_F(PickupInRoom, OrbitingPiecesGatherAtThePointThePlayerStores)
{
    ItemPiecesReset();
    gPlayer = &viewPlayer;
    // The player double turns this into the stored point (3, 0 + 1, -4 + 2) = (3, 1, -2), which
    // the pieces are checked against.
    viewPlayer.Position() = D3DXVECTOR4(3.0f, 0.0f, -4.0f, 1.0f);
    std::vector<cItemPickup*> pieces;
    for (std::uint32_t id : {0x90129u, 0x90130u, 0x90131u, 0x90132u, 0x90133u}) {
        cItemPickup* p = MakeItem(id, 0);
        ASSERT_NE(p, nullptr) << std::hex << id;
        pieces.push_back(p);
    }
    // Enough for the 60 frames of orbit and the change to step 3, with a few frames to spare.
    for (int i = 0; i < 70; ++i) {
        for (cItemPickup* p : pieces)
            Frames(*p, 1);
        ItemPiecesSnapshot();
    }
    EXPECT_GE(viewPlayer.gatherCalls, 1);
    // Each piece holds its own copy of the point, and it must be the stored one, not the player's
    // position, whose z is -4.
    for (cItemPickup* p : pieces) {
        ASSERT_EQ(p->step, 3) << std::hex << p->objId;
        EXPECT_FLOAT_EQ(p->gatherPoint.x, 3.0f);
        EXPECT_FLOAT_EQ(p->gatherPoint.y, 1.0f);
        EXPECT_FLOAT_EQ(p->gatherPoint.z, -2.0f);
    }
    // Drawn in to the stored point as the radius closes.
    for (int i = 0; i < 50; ++i) {
        for (cItemPickup* p : pieces)
            Frames(*p, 1);
        ItemPiecesSnapshot();
    }
    for (cItemPickup* p : pieces) {
        const D3DXVECTOR4& at = p->Position();
        // The point's z is -2, hence the plus. The squared distance below 0.25 means within 0.5 of
        // the point on the ground plane; height is not checked.
        const float dx = at.x - 3.0f, dz = at.z + 2.0f;
        EXPECT_LT(dx * dx + dz * dz, 0.25f) << std::hex << p->objId;
    }
}

} // namespace

namespace {

// The two factors are global, so they are set back to 1 after each test, or later items would come
// out scaled.
struct PickupFactors : Pickup {
    void TearDown() override
    {
        ItemSetFactors(1.0f, 1.0f);
        Pickup::TearDown();
    }
};

TEST_F(PickupFactors, TheSizeFactorScalesADroppedItemAndAReachAbove1Point5WidensItsTouch)
{
    // The touch radius is 3 at plain factors. Size 4 with reach 0 takes 4 as the reach: 4 * 1.5 +
    // 3 = 9. Reach 3 widens the touch to 3 * 1.5 + 3 = 7.5 while the scale stays 1. Reach 1.5 is
    // not above the limit, so size 2 decides: 2 * 1.5 + 3 = 6.
    const struct {
        float size, reach;
        std::uint32_t spawnFlags;
        float scale, radius;
    } cases[] = {
        {1.0f, 1.0f, kDroppedItem, 1.0f, 3.0f},
        // The reach is the size when not above 0.
        {4.0f, 0.0f, kDroppedItem, 4.0f, 4.0f * 1.5f + 3.0f},
        {1.0f, 3.0f, kDroppedItem, 1.0f, 3.0f * 1.5f + 3.0f},
        // A reach of 1.5 leaves the radius to the scale.
        {2.0f, 1.5f, kDroppedItem, 2.0f, 2.0f * 1.5f + 3.0f},
        // A placed item keeps its size and radius.
        {4.0f, 4.0f, 0, 1.0f, 3.0f},
    };
    for (const auto& c : cases) {
        // Set before the item is made: scale and radius are checked right after Init, without a
        // single frame.
        ItemSetFactors(c.size, c.reach);
        cItemPickup* p = MakeItem(kOwnPackItem, c.spawnFlags);
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->Scale().x, c.scale) << c.size << " " << c.reach;
        EXPECT_FLOAT_EQ(p->Scale().z, c.scale) << c.size << " " << c.reach;
        EXPECT_FLOAT_EQ(p->touchRadius, c.radius) << c.size << " " << c.reach;
    }
}

} // namespace

namespace {

TEST_F(Pickup, ARestingItemSpinsByItsRowsStepOnTheGlobalClock)
{
    const struct {
        std::uint32_t id;
        float degrees; // the row's step a frame
    } rows[] = {{0x90005, 1.5f}, {0x90007, 1.2f}, {0x90006, -1.5f}, {0x90014, 2.5f}, {0x90015, 2.5f},
                {kOwnPackItem, 4.0f}};
    for (const auto& r : rows) {
        const ItemDefinition* row = ItemDef::Find(r.id, 0);
        ASSERT_NE(row, nullptr) << std::hex << r.id;
        // The rows keep their step in radians, so the degrees are converted: 1.5 degrees is about
        // 0.0262. A negative step turns the other way.
        EXPECT_NEAR(row->turnStep, r.degrees * Hw::kPi / 180.0f, 1e-6f) << std::hex << r.id;
    }
    const float saved = GameSpeedScale;
    // A scale other than 1 is needed to show that the spin follows the global clock.
    GameSpeedScale = 2.0f;
    cItemPickup* p = MakeItem(kOwnPackItem, 0);
    ASSERT_NE(p, nullptr);
    // One frame before the first reading, so that the difference below covers exactly one frame of
    // spin, whatever angle the item started with.
    Frames(*p, 1);
    const float before = p->Angles().y;
    Frames(*p, 1);
    // This item's step is 4 degrees, so at scale 2 it turns 8 degrees in the frame. The difference
    // is wrapped in case the angle passes the end of its range between the two readings.
    EXPECT_NEAR(WrapAngle(p->Angles().y - before), 2.0f * p->row->turnStep, 1e-5f);
    GameSpeedScale = saved;
}

TEST_F(Pickup, AVariantShownItemWithoutItsBoneTiltsItsWholeModel)
{
    for (int variant : {0, 1}) { // bone 2 is in the model, bone 3 is not
        // Not made through MakeItem, which runs Init at once: the variant has to be in place
        // before it, as it chooses the bone.
        cItemPickup* p = Make<cItemPickup>(0x90201);
        ASSERT_NE(p, nullptr);
        GiveModel(*p);
        p->variant = variant;
        ASSERT_EQ(p->Init(), 1);
        if (variant == 0) {
            ASSERT_NE(p->shownBone, nullptr);
            // The tilt of 45 degrees is applied once, either to the bone, with the model left
            // upright, or to the whole model when the bone is missing.
            EXPECT_FLOAT_EQ(p->shownBone->rotation.x, Hw::kPi / 4.0f);
            EXPECT_FLOAT_EQ(p->Angles().x, 0.0f);
        } else {
            EXPECT_EQ(p->shownBone, nullptr);
            EXPECT_FLOAT_EQ(p->Angles().x, Hw::kPi / 4.0f);
        }
    }
}

} // namespace
