// The em0020 family's companion hold (300) on GL, with packs of our own:
// the hold brings out companion B (a green block round the player's legs
// and waist) and companion A (a yellow cube over the head), both attached
// to the player's bone 0, A's own bone following the player's bone 6.
// Both show where the bones place them while the hold
// waits for the enemy, neither before it, and both are gone once the
// enemy lets go.

#include "app/glsets/GreenObjectsGl.h"

#include "demodata/DemoCompanionPacks.h"
#include "model/node/cModelNode.h"
#include "obj/cObjRef.h"

#include <cstdio>
#include <vector>

namespace companion_hold_gl {

using demodata::cPicture;

constexpr char kSettings[] = "companion-hold-settings.txt";
constexpr std::uint32_t kEm0020 = 0x20020;
// Frames into the hold of the reading (past the held motion's first pass),
// and after the release.
constexpr int kHeldFrames = demodata::kCompanionHoldFrames + 10;
constexpr int kReleaseFrames = 3;
constexpr int kRound = 30;
constexpr int kMinPixels = 80;

// Yellow after the frame's filter: red and green alike and up, blue down
// (the figure's orange checks have far less green than red).
bool LooksYellow(std::uint32_t pixel)
{
    const int r = static_cast<int>((pixel >> 16) & 0xffu), g = static_cast<int>((pixel >> 8) & 0xffu),
              b = static_cast<int>(pixel & 0xffu);
    return r > 75 && g > 70 && b < 45 && std::abs(r - g) < 30;
}

D3DXVECTOR3 Above(const cModelNode& bone, float up)
{
    return D3DXVECTOR3(bone.world._41, bone.world._42 + up, bone.world._43);
}

class DemoCompanionHoldGl : public green_objects_gl::cGreenObjectsGl {
protected:
    static int YellowRound(const cPicture& p, const D3DXVECTOR3& at, int round)
    {
        float x = 0, y = 0;
        if (!Project(p, at, &x, &y))
            return 0;
        return set_looks_gl::CountRound(p, x, y, round, [&](std::size_t i) { return LooksYellow(p.pixels[i]); });
    }
};

TEST_F(DemoCompanionHoldGl, BothCompanionsShowOnThePlayersRootBoneThroughTheHoldAndGoWithTheRelease)
{
    std::vector<demodata::cGameFile> files = set_looks_gl::ClawFirstRoomFiles(kSettings);
    for (demodata::cGameFile& f : demodata::DemoCompanionPackFiles())
        files.push_back(std::move(f));
    int frame = 0;
    cPicture before;
    pl0000* player = Begin(files, kSettings,
                           {demodata::kHoldFamilyPackId, demodata::kCompanionAId, demodata::kCompanionBId}, frame,
                           before);
    if (IsSkipped())
        return;
    ASSERT_NE(player, nullptr);
    cScriptedPartner* enemy = AddPartner(kEm0020, player->Position());
    ASSERT_NE(enemy, nullptr);
    enemy->Angles().y = player->Angles().y;
    player->EnterAction300(enemy);
    ASSERT_TRUE(player->IsAction(0, 300));
    // The same two companions from the hold's first frame on.
    ASSERT_TRUE(PlayTo(1, ++frame));
    auto* a = dynamic_cast<cGameObj*>(player->companionModelA.Get());
    auto* b = dynamic_cast<cGameObj*>(player->companionModelB.Get());
    ASSERT_NE(a, nullptr) << "companion A made from its pack";
    ASSERT_NE(b, nullptr) << "companion B made from its pack";
    for (int f = 1; f < kHeldFrames - 1; ++f) {
        ASSERT_TRUE(PlayTo(1, ++frame));
        ASSERT_EQ(player->companionModelA.Get(), a) << "frame " << f << " of the hold";
        ASSERT_EQ(player->companionModelB.Get(), b) << "frame " << f << " of the hold";
    }
    EXPECT_TRUE(player->IsAction(0, 300));
    EXPECT_EQ(player->step, 2) << "the hold waits for the enemy's release";
    EXPECT_EQ(a->objId, demodata::kCompanionAId);
    EXPECT_EQ(b->objId, demodata::kCompanionBId);
    for (cGameObj* c : {a, b}) {
        EXPECT_EQ(c->GetAttachParent(), player);
        EXPECT_EQ(c->attachBone, 0);
    }
    const cModelNode* root = player->GetBone(0);
    ASSERT_NE(root, nullptr);
    EXPECT_NEAR(b->Root().world._41, root->world._41, 1e-3f) << "companion B on the player's bone 0";
    EXPECT_NEAR(b->Root().world._42, root->world._42, 1e-3f);
    EXPECT_NEAR(b->Root().world._43, root->world._43, 1e-3f);
    const D3DXVECTOR3 bAt = Above(*root, demodata::kCompanionBRaise);
    const cModelNode* aBone = player->GetBone(6);
    ASSERT_NE(aBone, nullptr);
    ASSERT_NE(a->GetBone(0), nullptr);
    EXPECT_NEAR(a->GetBone(0)->world._42, aBone->world._42, 1e-3f) << "companion A's bone on the player's bone 6";
    const D3DXVECTOR3 aAt = Above(*aBone, demodata::kCompanionARaise);
    ASSERT_TRUE(PlayTo(1, ++frame));
    const cPicture held = Presented();
    // The companions are let go with the hold: kept only by references
    // that clear themselves.
    cObjRef keptA, keptB;
    keptA.Set(a);
    keptB.Set(b);
    const int green = NewGreenRound(held, before, bAt, Scaled(kRound));
    const int greenBefore = GreenRound(before, bAt, Scaled(kRound));
    const int yellow = YellowRound(held, aAt, Scaled(kRound));
    const int yellowBefore = YellowRound(before, aAt, Scaled(kRound));

    player->linkSignal = 2;
    frame += kReleaseFrames;
    ASSERT_TRUE(PlayTo(1, frame));
    const cPicture released = Presented();
    EXPECT_FALSE(player->IsAction(0, 300));
    EXPECT_EQ(keptA.Get(), nullptr) << "companion A released";
    EXPECT_EQ(keptB.Get(), nullptr) << "companion B released";
    EXPECT_EQ(player->companionModelA.Get(), nullptr);
    EXPECT_EQ(player->companionModelB.Get(), nullptr);
    const int greenAfter = GreenRound(released, bAt, Scaled(kRound));
    const int yellowAfter = YellowRound(released, aAt, Scaled(kRound));
    std::printf("300's companions: B %d green pixels round the legs (%d before, %d after the release), A %d yellow "
                "over the head (%d before, %d after)\n",
                green, greenBefore, greenAfter, yellow, yellowBefore, yellowAfter);
    EXPECT_GE(green, ScaledCount(kMinPixels));
    EXPECT_GE(yellow, ScaledCount(kMinPixels));
    EXPECT_EQ(greenBefore, 0);
    EXPECT_EQ(yellowBefore, 0);
    EXPECT_LT(greenAfter, ScaledCount(kMinPixels) / 4);
    EXPECT_LT(yellowAfter, ScaledCount(kMinPixels) / 4);
}

} // namespace companion_hold_gl
