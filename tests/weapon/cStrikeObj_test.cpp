// The strike objects: inactive until started, the fade in over 20 frames
// and out over 10 after the motion, the attack kinds of their sequence
// windows, and the player kept out of their volume.

#include "WeaponWorld.h"

#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "hit/cAtHit.h"
#include "obj/Player.h"
#include "weapon/cStrikeObj.h"

#include <gtest/gtest.h>

namespace {

using weapon_world::cWeaponWorld;
using weapon_world::Wp;

// Builds a pack for wp0090 and one for wp0091, makes strike objects from them and reads their
// state after single frame steps. SetUp must add the packs before Strike can make an object, and a
// strike does nothing visible until Start gives it a source, a type and a place. The world's
// holder plays two parts: it is the source passed to Start in two tests, and through gPlayer it is
// the player in each test.
constexpr int kStrikeFrames = 30;

fixtures::Bytes Motion()
{
    fixtures::MotSpec spec;
    spec.frameCount = kStrikeFrames;
    spec.curves.push_back(fixtures::MotConstCurve(1, 5, 0.0f));
    return fixtures::WriteMot(spec);
}

// One attack window over the first frames, of the type.
fixtures::Bytes Sequence(std::int16_t type)
{
    fixtures::SeqSpec spec;
    fixtures::SeqWindowSpec window;
    // The window is open from frame 0, so a test that steps a single frame after Start already
    // finds the attack volume.
    window.start = 0.0f;
    window.end = 10.0f;
    window.kind = type;
    window.bone = 0;
    window.size[0] = 1.0f;
    spec.windows.push_back(window);
    return fixtures::WriteSeq(spec);
}

struct StrikeTest : ::testing::Test {
    cWeaponWorld w;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        // File names grow from the id: "wp0090" gives wp0090.wmb, wp0090_000.mot and
        // wp0090_001_0.seq. The two packs differ in the window types of _000_0 and _001_0 alone.
        for (const std::string id : {"wp0090", "wp0091"})
            ASSERT_TRUE(w.AddPack(fixtures::BuildDat({{id + ".wmb", "wmb", demodata::WeaponPiecesModel(4, {{1}})},
                                                      {id + ".wtb", "wtb", demodata::TextureImage()},
                                                      {id + "_000.mot", "mot", Motion()},
                                                      {id + "_001.mot", "mot", Motion()},
                                                      {id + "_000_0.seq", "seq", Sequence(id == "wp0090" ? 0 : 2)},
                                                      {id + "_001_0.seq", "seq", Sequence(id == "wp0090" ? 1 : 0)},
                                                      {id + "_001_1.seq", "seq", Sequence(1)}}),
                                  (id + ".dat").c_str()));
        gPlayer = w.holder;
    }
    // The global would otherwise point at a holder whose world ends with the fixture.
    void TearDown() override { gPlayer = nullptr; }
    // Returns null after recording the failure, so callers assert before they use the result.
    cStrikeObj* Strike(std::uint32_t id)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        auto* strike = dynamic_cast<cStrikeObj*>(w.Make(id, spawn));
        EXPECT_NE(strike, nullptr);
        return strike;
    }
    static void Frame(cObj& o) { enemytest::cSoldierMaker::Step(o); }
};

TEST_F(StrikeTest, AStrikeNeverStartedStaysInactiveAndInvisible)
{
    cStrikeObj* strike = Strike(Wp(0x90));
    ASSERT_NE(strike, nullptr);
    for (int f = 0; f < 5; ++f)
        Frame(*strike);
    EXPECT_EQ(strike->IsActive(), 0);
    EXPECT_FLOAT_EQ(strike->fadeAlpha, 0.0f);
    // The scale of 4 is there without a call to Start.
    EXPECT_FLOAT_EQ(strike->Scale().x, 4.0f);
}

TEST_F(StrikeTest, AStartedStrikeFadesInOver20FramesAndOutOver10)
{
    cStrikeObj* strike = Strike(Wp(0x90));
    ASSERT_NE(strike, nullptr);
    strike->Start(w.holder, 0, D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f));
    EXPECT_FLOAT_EQ(strike->Position().y, 2.0f);
    std::vector<float> alphas;
    // -1 means not seen yet. The loop runs until the strike goes inactive, with 60 frames as a
    // limit above the 30 of the motion plus 10 of fade.
    int ended = -1, stopped = -1;
    for (int f = 0; f < 60 && stopped < 0; ++f) {
        Frame(*strike);
        alphas.push_back(strike->fadeAlpha);
        if (ended < 0 && strike->motionEnded != 0)
            ended = f;
        if (strike->IsActive() == 0)
            stopped = f;
    }
    ASSERT_GE(alphas.size(), 20u);
    // The index is the frame, so alphas[18] follows the 19th step and alphas[19] the 20th.
    EXPECT_LT(alphas[18], 1.0f);
    EXPECT_FLOAT_EQ(alphas[19], 1.0f);
    // The end must not cut the fade in short; an end never seen (-1) fails here too.
    ASSERT_GE(ended, 19);
    EXPECT_EQ(stopped - ended, 10);
    EXPECT_FLOAT_EQ(strike->fadeAlpha, 0.0f);
}

TEST_F(StrikeTest, AStartTakesTheSourcesFacingAndTurnsWp0091Type1Round)
{
    D3DXMATRIX turned;
    D3DXMatrixRotationY(&turned, 1.0f);
    // The matrix is turned by 1.0 and the yaw set to 0.25, so the two disagree and the checks show
    // which one each value was taken from.
    w.holder->SetRotationMatrix(turned);
    w.holder->RebuildInverseRotation();
    w.holder->Angles() = D3DXVECTOR4(0.0f, 0.25f, 0.0f, 1.0f);
    // For wp0091 the expected yaw is 0.25 - 3.14159 = -2.89, while its matrix is expected
    // unturned, the same as wp0090's.
    const std::pair<std::uint32_t, float> cases[] = {{Wp(0x90), 0.25f}, {Wp(0x91), 0.25f - 3.14159265f}};
    for (auto [id, yaw] : cases) {
        cStrikeObj* strike = Strike(id);
        ASSERT_NE(strike, nullptr);
        strike->Start(w.holder, 1, D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f));
        EXPECT_FLOAT_EQ(strike->RotationMatrix()._11, turned._11) << std::hex << id;
        EXPECT_FLOAT_EQ(strike->RotationMatrix()._13, turned._13) << std::hex << id;
        // The inverse of a pure rotation is its transpose, hence _13 against _31.
        EXPECT_FLOAT_EQ(strike->InverseRotationMatrix()._13, turned._31) << std::hex << id;
        EXPECT_NEAR(strike->Angles().y, yaw, 1e-5f) << std::hex << id;
        EXPECT_FLOAT_EQ(strike->Position().x, 1.0f);
    }
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    w.holder->SetRotationMatrix(identity);
    w.holder->RebuildInverseRotation();
    w.holder->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
}

TEST_F(StrikeTest, TheWindowsBuildTheirAttackKindsAndNeverHitThePlayer)
{
    struct Case {
        std::uint32_t id;
        std::uint32_t type;
        int kind;
    };
    // wp0090's windows: type 1 in its _001 sequence, 0 in _000; wp0091's:
    // 1 in _001_1, 2 in _000_0, 0 in _001_0.
    const Case cases[] = {{Wp(0x90), 1, 283}, {Wp(0x90), 0, 280}, {Wp(0x91), 1, 284}, {Wp(0x91), 2, 22},
                          {Wp(0x91), 0, 281}};
    for (const Case& c : cases) {
        cStrikeObj* strike = Strike(c.id);
        ASSERT_NE(strike, nullptr);
        // Start gets no source here, so the second owner checked below has to come from gPlayer.
        strike->Start(nullptr, c.type, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
        Frame(*strike);
        cAtHit* hit = strike->AttackVolume();
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->attackType, c.kind) << std::hex << c.id << " type " << c.type;
        EXPECT_EQ(hit->secondOwner, &w.holder->hitOwner);
    }
}

} // namespace
