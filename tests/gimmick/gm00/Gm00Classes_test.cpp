// The first gimmick ids: the orbiting test object, the proximity motion,
// the set pieces and the placeholder class serving its 81 ids and every id
// without a row.

#include "GimmickFixture.h"

#include "gimmick/GimmickClassMakes.h"
#include "gimmick/base/GimmickNames.h"
#include "gimmick/gm00/gm0000.h"
#include "gimmick/gm00/gm0009.h"
#include "gimmick/gm00/gm00SetPieces.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/InputPoll.h"
#include "obj/ObjFactoryTable.h"
#include "obj/Player.h"
#include "obj/StaticModelObj.h"
#include "obj/catalogue/ObjClassNames.h"

#include <cmath>
#include <string>

namespace {

// Makes early gimmick classes by id, updates them by hand and checks when they move, trigger,
// retire or switch off. MakeReady builds an object with its own pack and runs Init, while
// PlacePlayer supplies the reference that gm0009 measures its distance from. The tests then call
// Update directly, one call per frame. The player pointer, key state and game flags are global, so
// they are put back after use to keep one test from affecting the next.
struct Gm00 : GimmickFixture {
    cGameObj* player = nullptr;

    void SetUp() override
    {
        GimmickFixture::SetUp();
        InstallGimmickClassMakes();
        gKeyState.Clear();
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        gKeyState.Clear();
        GimmickFixture::TearDown();
    }
    // The three-bone model with these extra members as the own pack.
    void GivePack(cObj& o, std::vector<fixtures::DatMember> extra)
    {
        // The vector extra is taken by value because its members are moved out into the file list,
        // behind the model and its textures.
        std::vector<fixtures::DatMember> files = {{"m", "wmb", wmb.bytes, false}, {"m", "wtb", bank.bytes, false}};
        for (auto& e : extra)
            files.push_back(std::move(e));
        packs.push_back(fixtures::BuildDat(files));
        o.ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
    }
    static fixtures::Bytes Motion(int frames)
    {
        fixtures::MotSpec mot;
        // The frame count is narrowed to 16 bits, so frames must stay within 65535. The curve
        // holds 1.0 throughout, which means that tests can follow the motion's frame number but
        // not a changing pose.
        mot.frameCount = static_cast<std::uint16_t>(frames);
        mot.curves.push_back(fixtures::MotFloatCurve(0, 0, std::vector<float>(frames, 1.0f)));
        return fixtures::WriteMot(mot);
    }
    template <class T>
    T* MakeReady(std::uint32_t id, std::vector<fixtures::DatMember> extra = {})
    {
        T* o = Make<T>(id);
        if (o == nullptr)
            return nullptr;
        // The pack must be in place before Init, which fails without a model. A null result covers
        // both a failed Make and a failed Init.
        GivePack(*o, std::move(extra));
        return o->Init() == 1 ? o : nullptr;
    }
    void PlacePlayer(const D3DXVECTOR4& at)
    {
        // The player object is made on the first call and reused later, so tests may also move it
        // directly through player. A failed ASSERT leaves just this helper, before gPlayer is set.
        if (player == nullptr) {
            player = Make<cGameObj>(0x50300);
            ASSERT_NE(player, nullptr);
            GiveModel(*player);
            ASSERT_EQ(player->LoadOwnModel(), 1);
        }
        player->Position() = at;
        gPlayer = player;
    }
    static bool Active(const cObj& o) { return (o.flags.load() & cObj::kFlagActive) != 0; }
};

// Height is left out because the test object bobs while it circles, and that would disturb the
// measured radius.
float FlatDistance(const D3DXVECTOR4& p) { return std::sqrt(p.x * p.x + p.z * p.z); }

// ---- the placeholder class

TEST_F(Gm00, ThePlaceholderClassServesItsEightyOneIdsAndAnIdWithoutARow)
{
    // The 60 ids listed here, 14 from the first loop and 6 from the second make the 80 asserted
    // below.
    std::vector<std::uint32_t> ids = {0x50005, 0x5000c, 0x50030, 0x50031, 0x50080, 0x5012a, 0x5013b, 0x5014c, 0x5014d,
                                      0x50164, 0x50167, 0x50169, 0x5016b, 0x5016c, 0x50172, 0x50176, 0x50177, 0x50178,
                                      0x5018e, 0x50190, 0x50193, 0x5022c, 0x5022d, 0x5022e, 0x50351, 0x50393, 0x50394,
                                      0x50398, 0x50399, 0x50416, 0x50417, 0x5041e, 0x5050a, 0x50524, 0x50537, 0x50540,
                                      0x50543, 0x50544, 0x50559, 0x50583, 0x5058a, 0x50609, 0x50630, 0x50a04, 0x50a06,
                                      0x50a07, 0x51004, 0x51100, 0x60030, 0x60031, 0x60032, 0x60093, 0xc0020, 0xc0021,
                                      0xc002c, 0xc0062, 0xc0069, 0xc0522, 0xc0523, 0xb032a};
    for (std::uint32_t id = 0x503e2; id <= 0x503ef; ++id)
        ids.push_back(id);
    for (std::uint32_t id = 0x50a09; id <= 0x50a0e; ++id)
        ids.push_back(id);
    // The named ids (68 gm, 7 bm, 4 et, 1 es); gm0058's default row is
    // shadowed by its own class's earlier row.
    ASSERT_EQ(ids.size(), 80u);
    // An id missing from the table must fall back to the same default class, so it goes through
    // the same checks.
    ids.push_back(0x5fffe); // no row of its own
    for (std::uint32_t id : ids) {
        SCOPED_TRACE(id);
        EXPECT_EQ(ObjFactoryClassOf(ObjFactoryLookup(id)), &ObjClasses::kDefaultClass);
        EXPECT_NE(Make<gm0005>(id), nullptr);
    }
    // The first ids with classes of their own are not placeholders.
    for (std::uint32_t id : {0x50000u, 0x50001u, 0x50006u, 0x50007u, 0x50009u})
        EXPECT_NE(ObjFactoryClassOf(ObjFactoryLookup(id)), &ObjClasses::kDefaultClass) << id;
}

TEST_F(Gm00, ThePlaceholderObeysSignalsZeroAndOneOnly)
{
    auto* o = MakeReady<StaticModelObj>(0x50030);
    ASSERT_NE(o, nullptr);
    struct Case {
        int code;
        bool activeBefore;
        bool activeAfter;
    };
    // Code 2 is tried from both states, so an unwanted switch in either direction would show. Code
    // -1 is tried from on and code 7 from off.
    for (const Case& c : {Case{0, true, false}, Case{1, false, true}, Case{2, true, true}, Case{2, false, false},
                          Case{-1, true, true}, Case{7, false, false}}) {
        SCOPED_TRACE(c.code);
        if (c.activeBefore)
            o->Activate();
        else
            o->Deactivate();
        o->SetSwitch(c.code);
        EXPECT_EQ(Active(*o), c.activeAfter);
    }
}

// ---- gm0000

TEST_F(Gm00, TheTestObjectAtTheOriginOnlyBobsAndRocksInPlace)
{
    auto* o = MakeReady<gm0000>(gm0000::kId);
    ASSERT_NE(o, nullptr);
    o->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    // The starting values lie outside the expected bob on the wrong sides, so the first frame
    // replaces both.
    float lowest = 10.0f, highest = -10.0f;
    // 120 frames are two full turns of the orbit, enough to show that a radius of 0 never carries
    // the object away from the origin.
    for (int i = 0; i < 120; ++i) {
        o->Update();
        EXPECT_NEAR(o->Position().x, 0.0f, 1e-5f);
        EXPECT_NEAR(o->Position().z, 0.0f, 1e-5f);
        EXPECT_LE(std::fabs(o->Angles().x), 0.3f + 1e-5f);
        EXPECT_LE(std::fabs(o->Angles().z), 0.3f + 1e-5f);
        lowest = std::min(lowest, o->Position().y);
        highest = std::max(highest, o->Position().y);
    }
    EXPECT_EQ(o->orbitRadius, 0.0f);
    EXPECT_GT(highest - lowest, 1.0f) << "it bobs";
}

TEST_F(Gm00, TheTestObjectCirclesAtItsPlacedDistanceOnceInSixtyFrames)
{
    auto* o = MakeReady<gm0000>(gm0000::kId);
    ASSERT_NE(o, nullptr);
    o->Position() = D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f);
    o->Update(); // action 0 starts the orbit
    EXPECT_EQ(o->action, gm0000::kActionOrbit);
    o->Update(); // measures the circle and moves one frame
    EXPECT_NEAR(o->orbitRadius, 10.0f, 1e-4f);
    // The position is copied after the first orbit step, so the later comparisons do not depend on
    // the angle at which the circle started.
    const D3DXVECTOR4 first = o->Position();
    EXPECT_NEAR(FlatDistance(first), 10.0f, 1e-3f);
    // At 6 degrees a frame, 30 frames turn 180 degrees, which flips the sign of both x and z; 30
    // more complete the 360.
    for (int i = 0; i < 30; ++i)
        o->Update();
    EXPECT_NEAR(o->Position().x, -first.x, 0.05f) << "half a circle in 30 frames";
    EXPECT_NEAR(o->Position().z, -first.z, 0.05f);
    for (int i = 0; i < 30; ++i)
        o->Update();
    EXPECT_NEAR(o->Position().x, first.x, 0.05f) << "the whole circle in 60";
    EXPECT_NEAR(o->Position().z, first.z, 0.05f);
    EXPECT_EQ(o->angularSpeed, 6.0f);
}

TEST_F(Gm00, KeyEightyFourTogglesTheTestObjectOnlyUnderTheDeveloperOptionAndItKeepsCircling)
{
    auto* o = MakeReady<gm0000>(gm0000::kId);
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->toggleKey) << "off unless the developer settings ask";
    o->Position() = D3DXVECTOR4(10.0f, 0.0f, 0.0f, 1.0f);
    // The first update just starts the orbit, so the key is pressed from the second one on.
    o->Update();
    gKeyState.SetPressed(gm0000::kToggleKey);
    o->Update();
    EXPECT_TRUE(Active(*o)) << "the key does nothing in a plain build";

    // The key is still down from before, so enabling the option is enough for the next update to
    // switch the object off.
    o->toggleKey = true;
    o->Update();
    EXPECT_FALSE(Active(*o));
    const D3DXVECTOR4 before = o->Position();
    // The key is released so that this update does not toggle again, and the movement can be
    // measured while the object is off.
    gKeyState.ClearPressed(gm0000::kToggleKey);
    o->Update();
    EXPECT_FALSE(Active(*o));
    // With a radius of 10, one 6 degree step covers about 1.05 units, well above the 0.1 asked
    // for.
    EXPECT_GT(std::fabs(o->Position().x - before.x) + std::fabs(o->Position().z - before.z), 0.1f)
        << "switched off, it still circles";
    gKeyState.SetPressed(gm0000::kToggleKey);
    o->Update();
    EXPECT_TRUE(Active(*o));
}

// ---- gm0009

struct Gm0009 : Gm00 {
    // The pack holds motions 000 to 002, so variants 0 to 2 have one to play and higher variants
    // do not. The variant is set before Init.
    gm0009* Box(int variant)
    {
        gm0009* o = Make<gm0009>(gm0009::kId);
        if (o == nullptr)
            return nullptr;
        o->variant = variant;
        GivePack(*o, {{"gm0009_000.mot", "mot", Motion(60)},
                      {"gm0009_001.mot", "mot", Motion(60)},
                      {"gm0009_002.mot", "mot", Motion(60)}});
        return o->Init() == 1 ? o : nullptr;
    }
};

TEST_F(Gm0009, TheMotionStartsOnlyStrictlyInsideNineUnits)
{
    gm0009* o = Box(0);
    ASSERT_NE(o, nullptr);
    o->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    // The object stands at the origin, so the player's x is the distance: 9.0 must not trigger and
    // 8.99 must.
    PlacePlayer(D3DXVECTOR4(9.0f, 0.0f, 0.0f, 1.0f));
    for (int i = 0; i < 5; ++i)
        o->Update();
    EXPECT_EQ(o->triggered, 0u) << "at exactly 9.0 it waits";
    Hw::cDebugCapture log;
    player->Position().x = 8.99f;
    o->Update();
    EXPECT_EQ(o->triggered, 1u);
    EXPECT_TRUE(log.Contains("[gm0009] triggered")) << log.Text();
    // The frame is read after the triggering update, so the comparison shows that later updates
    // advance the motion.
    const float frame = o->motion.GetFrame();
    o->Update();
    EXPECT_GT(o->motion.GetFrame(), frame) << "the motion plays";
}

TEST_F(Gm0009, ItRetiresOnlyOnceTheReferenceIsMoreThanThirtyAway)
{
    gm0009* o = Box(0);
    ASSERT_NE(o, nullptr);
    PlacePlayer(D3DXVECTOR4(1.0f, 0.0f, 0.0f, 1.0f));
    o->Update();
    ASSERT_EQ(o->triggered, 1u);
    // Exactly 30 is still close enough to stay. The object has to be triggered first, as the
    // assertion above makes sure.
    player->Position().x = 30.0f;
    o->Update();
    EXPECT_FALSE(o->IsRetired()) << "at 30 it stays";
    Hw::cDebugCapture log;
    player->Position().x = 30.5f;
    o->Update();
    EXPECT_TRUE(o->IsRetired());
    EXPECT_TRUE(log.Contains("[gm0009] retired")) << log.Text();
}

TEST_F(Gm0009, VariantTwoCuesOnceOnTheFirstFrameAfterOneHundredForty)
{
    gm0009* o = Box(2);
    ASSERT_NE(o, nullptr);
    PlacePlayer(D3DXVECTOR4(1.0f, 0.0f, 0.0f, 1.0f));
    o->Update();
    ASSERT_EQ(o->triggered, 1u);
    int cuedAt = -1;
    // The triggering update is not counted, so frame 1 is the first update after it, and the
    // expected 141 is the first count above 140. The packed motion has 60 frames, so the cue does
    // not wait for a frame inside it.
    for (int frame = 1; frame <= 200; ++frame) {
        o->Update();
        if (cuedAt < 0 && o->cueCount == 1)
            cuedAt = frame;
        EXPECT_LE(o->cueCount, 1u);
    }
    EXPECT_EQ(cuedAt, 141);
}

TEST_F(Gm0009, VariantOneMeasuresFromItsReferencePointAndWithoutAPlayerTheOthersWait)
{
    gm0009* point = Box(1);
    gm0009* near = Box(0);
    ASSERT_NE(point, nullptr);
    ASSERT_NE(near, nullptr);
    // Both boxes stand 3 units from the origin with no player. Variant 1 triggers by its own point
    // at the origin, while variant 0 has nothing to measure from and must neither trigger nor
    // retire.
    gPlayer = nullptr;
    point->Position() = D3DXVECTOR4(3.0f, 0.0f, 0.0f, 1.0f);
    near->Position() = D3DXVECTOR4(3.0f, 0.0f, 0.0f, 1.0f);
    for (int i = 0; i < 3; ++i) {
        point->Update();
        near->Update();
    }
    EXPECT_EQ(point->triggered, 1u) << "the origin is within 9";
    EXPECT_EQ(near->triggered, 0u) << "no player: it waits";
    EXPECT_FALSE(near->IsRetired());
}

TEST_F(Gm0009, AVariantAboveTwoTriggersWithoutAMotionAndStillRetires)
{
    // Variant 5 has no motion in the pack. Init must still succeed, and the trigger and the
    // retirement must work by distance alone.
    gm0009* o = Box(5);
    ASSERT_NE(o, nullptr);
    PlacePlayer(D3DXVECTOR4(1.0f, 0.0f, 0.0f, 1.0f));
    o->Update();
    EXPECT_EQ(o->triggered, 1u);
    player->Position().x = 40.0f;
    o->Update();
    EXPECT_TRUE(o->IsRetired());
}

TEST_F(Gm0009, NothingHappensWhileAnEventPlays)
{
    gm0009* o = Box(0);
    ASSERT_NE(o, nullptr);
    PlacePlayer(D3DXVECTOR4(1.0f, 0.0f, 0.0f, 1.0f));
    // The flag is global, so it is cleared again right after the one update it should block.
    GameFlags::SetBits(2, GameFlags::kEventSoundSync);
    o->Update();
    GameFlags::ClearBits(2, GameFlags::kEventSoundSync);
    EXPECT_EQ(o->triggered, 0u);
    // The player has not moved, so triggering now shows that the event delays the trigger and does
    // not use it up.
    o->Update();
    EXPECT_EQ(o->triggered, 1u);
}

// ---- the set pieces

TEST_F(Gm00, TheSetPiecesSwitchThemselvesOffAndAMissingModelFailsInit)
{
    auto* one = MakeReady<gm0001>(gm0001::kId);
    ASSERT_NE(one, nullptr);
    // gm0001 is already inactive after Init alone, without an update, whereas gm0006 stays active
    // in action 0.
    EXPECT_FALSE(Active(*one));
    auto* six = MakeReady<gm0006>(gm0006::kId);
    ASSERT_NE(six, nullptr);
    EXPECT_TRUE(Active(*six));
    EXPECT_EQ(six->action, 0);
    // No pack is given here, so Init finds no model and must report 0.
    auto* bare = Make<gm0009>(gm0009::kId);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Init(), 0);
}

TEST_F(Gm00, Gm0006sReleaseClearsStateFlagFourEvenWhenUnset)
{
    auto* six = MakeReady<gm0006>(gm0006::kId);
    ASSERT_NE(six, nullptr);
    // Flags are numbered from the top bit down: flag 0 is 0x80000000 and flag 4 is 0x08000000.
    const std::uint32_t bit = 0x80000000u >> gm0006::kStateFlag;
    const std::uint32_t keep = 0x80000000u;
    // Flag 0 is raised as a neighbour in the same word, to show that the release clears one bit
    // and not the whole word.
    GameFlags::SetBits(10, bit | keep);
    six->Release();
    EXPECT_FALSE(GameFlags::TestBit(gm0006::kStateFlag));
    EXPECT_TRUE(GameFlags::TestBit(0)) << "only flag 4 goes";
    GameFlags::ClearBits(10, keep);
    // Flag 4 is already clear for this second object. A release that toggled the bit would set it
    // here.
    auto* again = MakeReady<gm0006>(gm0006::kId);
    ASSERT_NE(again, nullptr);
    again->Release();
    EXPECT_FALSE(GameFlags::TestBit(gm0006::kStateFlag));
}

} // namespace
