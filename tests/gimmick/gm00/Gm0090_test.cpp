// The chests gm0090, gm0091 and gm0095: strikes by action group, the one-hit
// attack kinds, the lid's seven frames, the drop asked for once per opening
// (never for parameters 20-24), the shake's draws, the come-back and the
// break-away.

#include "GimmickFixture.h"
#include "GimmickTestPlayer.h"

#include "fixtures/wmb/WmbWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm00/gm0090.h"
#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

// The first attack type of the player's action group, or -1.
int TypeOfGroup(int group, int from = 0)
{
    // Types 258 and 259 are passed over because the chest's hit volume rejects them, so a strike
    // with either could not stand for its group.
    for (int t = from; t < cDmgWk::kTypeCount; ++t)
        if (cGameObj::GetPlayerActionGroup(static_cast<std::uint32_t>(t)) == group && t != 258 && t != 259)
            return t;
    return -1;
}

// The player is a member here, so gPlayer is valid between SetUp and TearDown and must not be kept
// beyond them.
struct Chest : GimmickFixture {
    cGimmickTestPlayer player;

    void SetUp() override
    {
        GimmickFixture::SetUp();
        // The class makes are installed before a test calls Make, which has to turn an id into a
        // gm0090.
        InstallGimmickClassMakes();
        gPlayer = &player;
        PlacePlayer(0.0f, 2.0f);
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        GimmickFixture::TearDown();
    }
    void PlacePlayer(float x, float z)
    {
        player.Position() = D3DXVECTOR4(x, 0.0f, z, 1.0f);
        // The centre is derived from the position, so it is refreshed after every move; otherwise
        // it would still describe the old place.
        player.UpdateCenter();
    }
    // The three-bone model with a second mesh "lock_BREAK".
    void GiveChestModel(cObj& o)
    {
        fixtures::WmbModel m = fixtures::MotionTestModel(3);
        // The second mesh is a copy of the first and differs in name alone, which is what lets
        // BreakShown look it up and follow its shown flag.
        m.meshes.push_back(m.meshes[0]);
        m.meshes[1].name = "lock_BREAK";
        // ownPack receives a raw pointer and a size, so the bytes are kept in the fixture's packs;
        // a local buffer would be gone once this helper returned.
        packs.push_back(fixtures::BuildDat({{"m", "wmb", fixtures::WriteWmb(m).bytes, false},
                                            {"m", "wtb", bank.bytes, false}}));
        o.ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
    }
    // Model, variant and parameter are written before Init, which needs the model and settles the
    // shut or opened state from the variant. A failed Make or Init gives null, so callers assert
    // on the result first.
    gm0090* MakeChest(std::uint32_t id = gm0090::kIdGm0090, int variant = 0, std::uint32_t parameter = 0)
    {
        gm0090* c = Make<gm0090>(id);
        if (c == nullptr)
            return nullptr;
        GiveChestModel(*c);
        c->variant = variant;
        c->spawnWordA = parameter;
        if (c->Init() != 1)
            return nullptr;
        c->UpdateCenter();
        return c;
    }
    static void Frame(gm0090& c)
    {
        c.PreUpdate();
        c.Update();
        c.PostUpdate();
    }
    static void Strike(gm0090& c, int type, int power)
    {
        // The hit is placed before the frame starts, and the whole frame has run on return.
        // Counters read afterwards have therefore already moved by one step.
        c.HitVolume()->SetHit(type, power, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f));
        Frame(c);
    }
    static bool BreakShown(gm0090& c)
    {
        const cModelMesh* m = c.FindMesh("lock_BREAK");
        // A missing mesh also reads as not shown, so a false result alone does not prove that the
        // mesh exists.
        return m != nullptr && (m->GetFlags() & cModelMesh::kShown) != 0;
    }
};

TEST_F(Chest, TheRowServesItsThreeIdsShutOrOpenedByVariant)
{
    for (std::uint32_t id : {gm0090::kIdGm0090, gm0090::kIdGm0091, gm0090::kIdGm0095})
        for (int variant : {0, 1}) {
            SCOPED_TRACE(testing::Message() << std::hex << id << " variant " << variant);
            gm0090* c = MakeChest(id, variant);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->hp, gm0090::kHitPoints);
            EXPECT_NE(c->flags.load() & cObj::kFlagTargetable, 0u);
            Frame(*c);
            EXPECT_EQ(c->IsOpened(), variant);
            EXPECT_EQ(BreakShown(*c), variant == 0);
            // The lid stands at a right angle when variant 1 starts opened, except for gm0095,
            // whose lid angle stays 0 in both variants.
            const float lid = variant == 1 && id != gm0090::kIdGm0095 ? -kHalfPi : 0.0f;
            EXPECT_FLOAT_EQ(c->LidAngle(), lid);
            // An opened chest takes no strike.
            if (variant == 1) {
                Strike(*c, TypeOfGroup(0), 5000);
                EXPECT_EQ(c->hp, gm0090::kHitPoints);
            }
        }
}

TEST_F(Chest, EachActionGroupPlaysItsCueAndGroupOneDoesNoDamage)
{
    const struct {
        int group, cue;
        bool damages;
    } cases[] = {{1, 3, false}, {4, 4, true}, {6, 4, true}, {5, 5, true}, {0, 2, true}, {2, 2, true}};
    for (const auto& c : cases) {
        const int type = TypeOfGroup(c.group);
        // Groups without a usable type are skipped, and so are types 279 to 306, since most of
        // that range opens the chest at once and would fail the shut check below.
        if (type < 0 || (type >= 279 && type <= 306))
            continue;
        SCOPED_TRACE(testing::Message() << "group " << c.group << " type " << type);
        gm0090* chest = MakeChest();
        ASSERT_NE(chest, nullptr);
        Strike(*chest, type, 100);
        EXPECT_EQ(chest->lastCue, c.cue);
        EXPECT_EQ(chest->hp, c.damages ? gm0090::kHitPoints - 100 : gm0090::kHitPoints);
        // The strike's own frame uses up one shake frame, hence kShakeFrames - 1. Group 1 starts
        // no shake at all.
        EXPECT_EQ(chest->shakeFrames, c.damages ? gm0090::kShakeFrames - 1 : 0);
        EXPECT_EQ(chest->action, gm0090::kActionShut);
    }
}

TEST_F(Chest, TheOneHitKindsOpenAtOnceOthersTakeTheirPower)
{
    // The list sits on the edges of the two one-hit ranges: 279 and 285 are inside the first, 286
    // and 288 fall in the gap, 289 and 306 are inside the second and 307 is past it.
    for (int type : {279, 282, 285, 286, 288, 289, 300, 306, 307}) {
        if (cGameObj::GetPlayerActionGroup(static_cast<std::uint32_t>(type)) == 1)
            continue;
        SCOPED_TRACE(type);
        gm0090* chest = MakeChest();
        ASSERT_NE(chest, nullptr);
        Strike(*chest, type, 10);
        // With a power of 10, type 285 empties the hit points and opens the chest, while type 286
        // just takes 10 off and leaves it shut.
        const bool oneHit = (type >= 279 && type <= 285) || (type >= 289 && type <= 306);
        EXPECT_EQ(chest->action, oneHit ? gm0090::kActionOpening : gm0090::kActionShut);
        EXPECT_EQ(chest->hp <= 0, oneHit);
    }
    gm0090* chest = MakeChest();
    ASSERT_NE(chest, nullptr);
    for (int type : {258, 259, 406, 408})
        EXPECT_EQ(chest->HitVolume()->IsRejectType(type), 1) << type;
    // These are direct neighbours of the rejected types, so a reject test written as a range, such
    // as 406 to 408, would fail on 407.
    for (int type : {257, 260, 407})
        EXPECT_EQ(chest->HitVolume()->IsRejectType(type), 0) << type;
}

TEST_F(Chest, AFarStrikeCannotBreakIt)
{
    const int type = TypeOfGroup(0);
    ASSERT_GE(type, 0);
    PlacePlayer(0.0f, 6.5f);
    gm0090* chest = MakeChest();
    ASSERT_NE(chest, nullptr);
    Strike(*chest, type, 5000);
    // From 6.5 away even 5000 points stop at 1 hit point, so the chest stays shut however strong
    // the strike is.
    EXPECT_EQ(chest->hp, 1);
    EXPECT_EQ(chest->action, gm0090::kActionShut);
    // The same chest, now at 1 hit point, opens from 5.5 away. The limit is thus checked between
    // 5.5 and 6.5, not at an exact distance.
    PlacePlayer(0.0f, 5.5f);
    Strike(*chest, type, 5000);
    EXPECT_EQ(chest->action, gm0090::kActionOpening);
}

TEST_F(Chest, TheLidSwingsOverSevenFramesAndTheDropIsAskedForOnce)
{
    const int type = TypeOfGroup(0);
    ASSERT_GE(type, 0);
    for (std::uint32_t id : {gm0090::kIdGm0090, gm0090::kIdGm0095}) {
        SCOPED_TRACE(id);
        gm0090* chest = MakeChest(id);
        ASSERT_NE(chest, nullptr);
        Frame(*chest);
        Hw::cDebugCapture log;
        // The power equals the full hit points, so this also checks that reaching exactly 0 is
        // enough to open.
        Strike(*chest, type, gm0090::kHitPoints);
        ASSERT_EQ(chest->action, gm0090::kActionOpening);
        EXPECT_EQ(chest->lastCue, gm0090::kCueBreak);
        EXPECT_FALSE(BreakShown(*chest));
        std::vector<float> lids;
        // Eight frames cover the six remaining steps of the swing, the frame that sets the right
        // angle and one frame at rest.
        for (int f = 0; f < 8; ++f) {
            Frame(*chest);
            lids.push_back(chest->LidAngle());
        }
        EXPECT_EQ(chest->IsOpened(), 1);
        if (id == gm0090::kIdGm0095) {
            for (float a : lids)
                EXPECT_FLOAT_EQ(a, 0.0f);
        } else {
            // The strike's frame ran the first step (angle 0); then 1/7 ... 6/7,
            // then the open action's first frame puts it at a right angle.
            for (int f = 0; f < 6; ++f)
                EXPECT_NEAR(lids[f], -(f + 1) * kHalfPi / 7.0f, 1e-5f) << f;
            EXPECT_FLOAT_EQ(lids[6], -kHalfPi);
        }
        // Thirty more full-strength strikes on the opened chest must not raise the drop count
        // above 1.
        for (int f = 0; f < 30; ++f)
            Strike(*chest, type, gm0090::kHitPoints);
        EXPECT_EQ(chest->dropRequests, 1u);
        EXPECT_NE(log.Text().find("[" + std::string(chest->GetName()) + "] opened"), std::string::npos);
    }
}

TEST_F(Chest, ParametersTwentyToTwentyFourAndTheKeyOptionAskForNoDrop)
{
    const int type = TypeOfGroup(0);
    ASSERT_GE(type, 0);
    // 19 and 25 lie just outside the range without a drop, 20 and 24 are its ends.
    for (std::uint32_t parameter : {0u, 19u, 20u, 22u, 24u, 25u, 100u}) {
        for (bool key : {false, true}) {
            SCOPED_TRACE(testing::Message() << parameter << " key " << key);
            gm0090* chest = MakeChest(gm0090::kIdGm0090, 0, parameter);
            ASSERT_NE(chest, nullptr);
            // The option is set after Init and still counts, so it must be looked at when the
            // chest opens, not when it is made.
            if (key)
                chest->ChestFlags |= gm0090::kChestKeyOption;
            Strike(*chest, type, gm0090::kHitPoints);
            for (int f = 0; f < 10; ++f)
                Frame(*chest);
            ASSERT_EQ(chest->IsOpened(), 1);
            const bool none = key || (parameter >= 20 && parameter <= 24);
            EXPECT_EQ(chest->dropRequests, none ? 0u : 1u);
        }
    }
}

TEST_F(Chest, TheShakeDrawsXYThenZAndRestsAfterTenFrames)
{
    const int type = TypeOfGroup(0);
    ASSERT_GE(type, 0);
    gm0090* chest = MakeChest();
    ASSERT_NE(chest, nullptr);
    const D3DXVECTOR4 rest = chest->boneRest;
    // Strike is not used here because the generator has to be seeded between PreUpdate and Update.
    chest->HitVolume()->SetHit(type, 10, D3DXVECTOR4(0, 0, -1, 0), D3DXVECTOR4(0, 1, 0, 1));
    chest->PreUpdate();
    gRandom.SetSeed(0x1234);
    cRandom expect;
    expect.SetSeed(0x1234);
    chest->Update();
    // The second generator has the same seed, so its first three draws must match the chest's in
    // number, order and range. Swapping two axes or drawing once more beforehand would break the
    // match.
    const float x = expect.RangeFloat(-0.05f, 0.05f);
    const float y = expect.RangeFloat(-0.02f, 0.02f);
    const float z = expect.RangeFloat(-0.05f, 0.05f);
    const cModelNode* bone = chest->GetBone(1);
    ASSERT_NE(bone, nullptr);
    EXPECT_FLOAT_EQ(bone->translation.x, rest.x + x);
    EXPECT_FLOAT_EQ(bone->translation.y, rest.y + y);
    EXPECT_FLOAT_EQ(bone->translation.z, rest.z + z);
    EXPECT_FLOAT_EQ(bone->translation.w, rest.w);
    // Counting starts at 1 because the Update above already spent the first shake frame.
    for (int f = 1; f < gm0090::kShakeFrames; ++f) {
        Frame(*chest);
        EXPECT_LE(std::fabs(bone->translation.x - rest.x), 0.05f + 1e-6f);
        EXPECT_LE(std::fabs(bone->translation.y - rest.y), 0.02f + 1e-6f);
    }
    EXPECT_EQ(chest->shakeFrames, 0);
    // The bone must return to its rest value itself; leftover offsets would let the chest drift
    // with repeated strikes.
    EXPECT_FLOAT_EQ(bone->translation.x, rest.x);
    EXPECT_FLOAT_EQ(bone->translation.z, rest.z);
}

TEST_F(Chest, ItComesBackAfterNinetyAndAHundredTwentyFramesAndBreaksAway)
{
    gm0090* chest = MakeChest();
    ASSERT_NE(chest, nullptr);
    chest->BreakAway();
    Frame(*chest);
    EXPECT_EQ(chest->action, gm0090::kActionGone);
    EXPECT_EQ(chest->flags.load() & cObj::kFlagActive, 0u);
    chest->SetAction(cObj::kModeNormal, gm0090::kActionRespawn, 0, 0);
    int activeAt = -1, shutAt = -1;
    for (int f = 1; f <= 300 && shutAt < 0; ++f) {
        Frame(*chest);
        if (activeAt < 0 && (chest->flags.load() & cObj::kFlagActive) != 0)
            activeAt = f;
        if (chest->action == gm0090::kActionShut)
            shutAt = f;
    }
    // Frames count from the first one after SetAction: the chest turns active at 90, then waits
    // 120 more before it is shut again, 90 + 120 = 210.
    EXPECT_EQ(activeAt, 90);
    EXPECT_EQ(shutAt, 210);
}

} // namespace
