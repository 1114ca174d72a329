// The vent gm0407: no eruption without room 0x400's bit, at most five
// together with it, a place given back as an eruption ends; a player who
// stays where a vent hit them is spared for 240 frames, one who moves is
// hurt again at once.

#include "SmallGimmickWorld.h"

#include "gimmick/gm04/gm0407.h"
#include "hit/cAtHit.h"
#include "obj/RoomScriptFlags.h"

#include <algorithm>
#include <vector>

namespace {

// Vents are stepped frame by frame against two pieces of shared state: the flag word of room
// 0x400, which permits eruptions, and a common count of the vents now erupting. Both outlive a
// single vent, so they are reset before and after each test. The second test leaves eruptions
// aside and plays hits on the two attacks of one vent by setting their hit marks by hand.
struct Gm0407VentTest : SmallGimmickTest {
    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        SetRoom400FlagWord(0);
        ResetVentEruptions();
    }
    void TearDown() override
    {
        SetRoom400FlagWord(0);
        ResetVentEruptions();
        SmallGimmickTest::TearDown();
    }
    gm0407* Vent() { return MakeSmall<gm0407>(gm0407::kId); }
};

TEST_F(Gm0407VentTest, VentsEruptOnlyWithTheRoomsBitAndAtMostFiveTogether)
{
    std::vector<gm0407*> vents;
    // Six vents are one more than the limit, so with the bit set one of them has to wait.
    for (int i = 0; i < 6; ++i) {
        vents.push_back(Vent());
        ASSERT_NE(vents.back(), nullptr);
    }
    for (int f = 0; f < 60; ++f)
        for (gm0407* v : vents)
            Frame(*v);
    for (gm0407* v : vents) {
        EXPECT_EQ(v->erupting, 0);
    }
    SetRoom400FlagWord(kRoom400VentBit);
    int most = 0;
    for (int f = 0; f < 200; ++f) {
        int n = 0;
        for (gm0407* v : vents) {
            Frame(*v);
            n += v->erupting;
        }
        most = std::max(most, n);
        EXPECT_LE(n, kRoom400MostEruptions);
        // Compared after all six have been stepped, when the shared count must equal the number of
        // erupting vents.
        EXPECT_EQ(VentEruptionCount(), n);
    }
    // The limit must actually be reached; without this the test would pass even if no vent ever
    // erupted.
    EXPECT_EQ(most, kRoom400MostEruptions);
    for (int f = 0; f < 320; ++f)
        for (gm0407* v : vents)
            Frame(*v);
    int n = 0;
    for (gm0407* v : vents)
        n += v->erupting;
    // The count need not be 0 here. It has to agree with the vents, which it would not if an ended
    // eruption kept its place.
    EXPECT_EQ(VentEruptionCount(), n) << "ended eruptions gave their places back";
}

TEST_F(Gm0407VentTest, APlayerWhoStaysWhereHitIsSparedAndOneWhoMovesIsNot)
{
    gm0407* v = Vent();
    ASSERT_NE(v, nullptr);
    Frame(*v);
    ASSERT_EQ(v->AttackA()->active, 1);
    ASSERT_EQ(v->AttackB()->active, 1);
    player.centre = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    v->AttackA()->hit.store(1);
    Frame(*v);
    EXPECT_EQ(v->AttackA()->active, 0);
    // A move of 1.5 still counts as staying, while the 10.0 further down counts as moving away.
    player.centre.x = 1.5f;
    // The hit frame and these 237 make 238; the two frames after the loop bring it to 240, and the
    // attack must be active again by then.
    for (int i = 0; i < 237; ++i) {
        Frame(*v);
        ASSERT_EQ(v->AttackA()->active, 0) << i;
    }
    Frame(*v);
    Frame(*v);
    EXPECT_EQ(v->AttackA()->active, 1) << "re-armed after 240 frames";
    v->AttackB()->hit.store(1);
    Frame(*v);
    EXPECT_EQ(v->AttackB()->active, 0);
    player.centre.x = 10.0f;
    Frame(*v);
    EXPECT_EQ(v->AttackA()->active, 1) << "moving away re-arms it at once";
    EXPECT_EQ(v->AttackB()->active, 1);
}

} // namespace
