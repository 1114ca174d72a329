// The breakable wall gm0139: struck, it swaps to its broken meshes and asks
// its gm022a for the broken show step; no break while game flag 266 is set;
// the break prompt only while broken and the player within 5 of the
// child's bone 0; the prompt's acceptance lands at the wall's own Update and
// waits for flag 266, then restores the wall 300 frames later.

#include "SmallGimmickWorld.h"

#include "gimmick/arena/gm0139.h"
#include "gimmick/arena/gm0138.h"
#include "gimmick/gm02/gm022a.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "model/cModelMesh.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Drives the wall through its three inputs: hits on its damage box, the game flags in kFlagWord
// and the accepted prompt. Results are read from its action and step, its mesh flags and the
// commands it queues for its child. The child here is a gm0138, which is enough because the wall
// uses it only for a command queue and the place of its bone 0. Only the wall is stepped, so the
// child's commands stay queued until TakeCommands drains them.
struct Gm0139Test : SmallGimmickTest {
    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        // The flag word is global. A flag 266 left over from elsewhere would make the wall ignore
        // its hits, so the word is cleared before and after each test.
        GameFlags::ClearBits(gm0139::kFlagWord, ~0u);
    }
    void TearDown() override
    {
        GameFlags::ClearBits(gm0139::kFlagWord, ~0u);
        SmallGimmickTest::TearDown();
    }
    // A wall with a stand-in child (three bones, at `childAt`).
    gm0139* MakeWall(std::uint32_t id = gm0139::kId, D3DXVECTOR4 childAt = D3DXVECTOR4(0, 0, 20, 1))
    {
        auto* w = MakeSmall<gm0139>(id, "_09");
        if (w == nullptr)
            return nullptr;
        if (auto* c = MakeSmall<gm0138>(gm0138::kId)) {
            c->Position() = childAt;
            // The child never gets a frame of its own, so its matrices are brought up to date
            // here. Otherwise bone 0 would not be at childAt when the wall measures the distance
            // to the player.
            c->UpdateMatrices();
            w->child.Set(c);
        }
        return w;
    }
    static std::vector<std::pair<int, int>> TakeCommands(cObj& o)
    {
        std::vector<std::pair<int, int>> out;
        // Draining empties the queue, so a second call returns only what was sent in between. The
        // callback takes no captures, and the vector reaches it through the void pointer.
        ObjCommandQueue::Drain(
            o,
            [](cObj&, const ObjCommandQueue::cCommand& c, void* to) {
                static_cast<std::vector<std::pair<int, int>>*>(to)->emplace_back(c.command, c.value);
            },
            &out);
        return out;
    }
    // The tests read the action right after this call, so Strike has to leave the hit already
    // handled by the wall.
    void Hit(gm0139& w) { Strike(w, w.DamageBox(), 1, 10); }
    static bool Shown(const gm0139& w, const char* name)
    {
        // A name the model does not have counts as not shown.
        const cModelMesh* m = w.FindMesh(name);
        return m != nullptr && (m->GetFlags() & cModelMesh::kShown) != 0;
    }
    static bool SolidOff(const gm0139& w) { return (w.collisionMesh->GetFlags() & gm0139::kSolidOffFlag) != 0; }
};

TEST_F(Gm0139Test, InitTakesTheFiveIdsClearsFlags266And268AndRejectsItsFiveTypes)
{
    // All three flags are set first, so the result tells the two that Init clears from the one it
    // leaves alone.
    GameFlags::SetBits(gm0139::kFlagWord, gm0139::kFlag266 | gm0139::kFlag267 | gm0139::kFlag268);
    gm0139* w = MakeWall();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(GameFlags::Get(gm0139::kFlagWord), gm0139::kFlag267) << "266 and 268 cleared, 267 kept";
    ASSERT_NE(w->DamageBox(), nullptr);
    for (int t : gm0139::kRejectTypes)
        EXPECT_EQ(w->DamageBox()->IsRejectType(t), 1) << t;
    EXPECT_EQ(w->hittable, 1);
    for (std::uint32_t id : {gm0139::kIdB, gm0139::kIdC, gm0139::kIdE})
        EXPECT_NE(MakeSmall<gm0139>(id), nullptr) << std::hex << id;
    EXPECT_EQ(MakeSmall<gm0139>(0x50604), nullptr) << "another id fails";
}

TEST_F(Gm0139Test, AHitBreaksTheWallOnceAndAsksTheChildForItsBrokenStep)
{
    gm0139* w = MakeWall();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->child.Get(), nullptr);
    // A direction of length 4, so that the normalising shows: -4 / 4 gives -1.
    w->DamageBox()->SetHit(1, 10, D3DXVECTOR4(0.0f, 0.0f, -4.0f, 0.0f), D3DXVECTOR4(0, 0, 0, 1));
    Frame(*w);
    EXPECT_EQ(w->action, gm0139::kActionBroken);
    EXPECT_FLOAT_EQ(w->hitDirection.z, -1.0f) << "normalised";
    EXPECT_EQ(w->hittable, 0);
    EXPECT_TRUE(SolidOff(*w));
    EXPECT_FALSE(Shown(*w, "after")) << "the whole meshes hidden";
    EXPECT_TRUE(Shown(*w, "_09")) << "the broken ones shown";
    const auto sent = TakeCommands(*w->child.Get());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::make_pair(static_cast<int>(gm022a::kCommandShowStep), gm0139::kChildBroken));
    // The broken wall is not hittable, so the second hit neither restarts the action nor sends the
    // child another command.
    Hit(*w);
    EXPECT_EQ(w->step, 1) << "not broken again";
    EXPECT_TRUE(TakeCommands(*w->child.Get()).empty());
}

TEST_F(Gm0139Test, NoBreakWhileFlag266IsSet)
{
    gm0139* w = MakeWall();
    ASSERT_NE(w, nullptr);
    GameFlags::SetBits(gm0139::kFlagWord, gm0139::kFlag266);
    Hit(*w);
    EXPECT_EQ(w->action, gm0139::kActionWhole);
    EXPECT_FALSE(SolidOff(*w));
    GameFlags::ClearBits(gm0139::kFlagWord, gm0139::kFlag266);
    // A frame with the flag cleared and no new hit: a remembered hit would break the wall here.
    Frame(*w);
    EXPECT_EQ(w->action, gm0139::kActionWhole) << "the hit was dropped, not held";
    Hit(*w);
    EXPECT_EQ(w->action, gm0139::kActionBroken);
}

TEST_F(Gm0139Test, ThePromptOnlyWhileBrokenWithin5OfTheChildsBone0)
{
    gm0139* w = MakeWall();
    ASSERT_NE(w, nullptr);
    // Exactly at the child's bone 0, distance 0, so only the wall being whole can hold the prompt
    // back.
    player.centre = D3DXVECTOR4(0.0f, 0.0f, 20.0f, 1.0f);
    Frame(*w);
    EXPECT_EQ(player.breakOffers, 0) << "whole: no prompt";
    Hit(*w);
    EXPECT_EQ(player.breakOffers, 1);
    EXPECT_EQ(player.lastOffered, w);
    struct Case {
        D3DXVECTOR4 at;
        int offered;
    };
    // Distances from bone 0 at (0, 0, 20): 4.9 is inside and 5.1 outside. The offset (3, 0, -4) is
    // exactly 5 and still counts. The offset (4, 0, -4) is about 5.66 and fails although each axis
    // is below 5, so the limit is a straight distance.
    for (const Case& c : {Case{{0.0f, 4.9f, 20.0f, 1.0f}, 1}, Case{{0.0f, 0.0f, 25.1f, 1.0f}, 0},
                          Case{{3.0f, 0.0f, 16.0f, 1.0f}, 1}, Case{{4.0f, 0.0f, 16.0f, 1.0f}, 0}}) {
        player.breakOffers = 0;
        player.centre = c.at;
        Frame(*w);
        EXPECT_EQ(player.breakOffers, c.offered) << c.at.x << " " << c.at.y << " " << c.at.z;
    }
    // Back to distance 0, so that flag 267, and after it the lost child, is the only reason for no
    // prompt.
    player.centre = D3DXVECTOR4(0.0f, 0.0f, 20.0f, 1.0f);
    player.breakOffers = 0;
    GameFlags::SetBits(gm0139::kFlagWord, gm0139::kFlag267);
    Frame(*w);
    EXPECT_EQ(player.breakOffers, 0) << "none while flag 267 is set";
    GameFlags::ClearBits(gm0139::kFlagWord, gm0139::kFlag267);
    w->child.Clear();
    Frame(*w);
    EXPECT_EQ(player.breakOffers, 0) << "none without a child";
}

TEST_F(Gm0139Test, TheAcceptedPromptWaitsForFlag266AndRestoresTheWall300FramesOn)
{
    gm0139* w = MakeWall();
    ASSERT_NE(w, nullptr);
    w->EnterPairedAction(gm0139::kActionPrompted, 0);
    Frame(*w);
    EXPECT_EQ(w->action, gm0139::kActionWhole) << "accepted only while broken";
    Hit(*w);
    // Removes the broken step that the hit sent, so the next drain holds only the prompt's
    // command.
    TakeCommands(*w->child.Get());
    // The call only leaves a request; the action changes in the wall's own next frame.
    w->EnterPairedAction(gm0139::kActionPrompted, 0);
    EXPECT_EQ(w->action, gm0139::kActionBroken) << "not from the player's worker";
    Frame(*w);
    EXPECT_EQ(w->action, gm0139::kActionPrompted);
    const auto sent = TakeCommands(*w->child.Get());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second, gm0139::kChildPrompted);
    // Fifty frames without the flag show that no timer ends this wait.
    for (int f = 0; f < 50; ++f)
        Frame(*w);
    EXPECT_EQ(w->step, 1) << "waits for flag 266";
    GameFlags::SetBits(gm0139::kFlagWord, gm0139::kFlag266 | gm0139::kFlag268);
    // Two frames run with the flags set before the count starts; the wall is whole again on the
    // 300th frame after them.
    Frame(*w);
    Frame(*w);
    int frames = 0;
    while (w->action == gm0139::kActionPrompted && frames < 400) {
        Frame(*w);
        ++frames;
    }
    EXPECT_EQ(frames, 300);
    EXPECT_EQ(w->action, gm0139::kActionWhole);
    EXPECT_TRUE(Shown(*w, "after"));
    EXPECT_FALSE(SolidOff(*w));
    // After a prompt the restore clears both flags, so the wall can be broken again.
    EXPECT_EQ(GameFlags::Get(gm0139::kFlagWord) & (gm0139::kFlag266 | gm0139::kFlag268), 0u);
    Frame(*w);
    EXPECT_EQ(w->hittable, 1);
}

TEST_F(Gm0139Test, Flag266WhileBrokenRestoresAfter300FramesAndTheFlagStaysSet)
{
    gm0139* w = MakeWall();
    ASSERT_NE(w, nullptr);
    Hit(*w);
    TakeCommands(*w->child.Get());
    GameFlags::SetBits(gm0139::kFlagWord, gm0139::kFlag266);
    // This frame changes the action and the next one sends the child its restore command, so the
    // queue is read only after both.
    Frame(*w);
    EXPECT_EQ(w->action, gm0139::kActionRestore);
    Frame(*w);
    const auto sent = TakeCommands(*w->child.Get());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second, gm0139::kChildRestore);
    int frames = 0;
    while (w->action == gm0139::kActionRestore && frames < 400) {
        Frame(*w);
        ++frames;
    }
    EXPECT_EQ(frames, 300);
    EXPECT_FALSE(SolidOff(*w));
    // Unlike the restore after a prompt, this one leaves flag 266 set, and the wall refuses hits
    // until the flag is cleared.
    EXPECT_TRUE(GameFlags::Test(gm0139::kFlagWord, gm0139::kFlag266));
    Hit(*w);
    EXPECT_EQ(w->action, gm0139::kActionWhole) << "flag 266 still keeps it whole";
}

TEST_F(Gm0139Test, ReleaseRetiresTheChild)
{
    gm0139* w = MakeWall();
    ASSERT_NE(w, nullptr);
    // The plain pointer is kept because Release empties the wall's handle, and the child's state
    // is checked afterwards.
    cObj* c = w->child.Get();
    ASSERT_NE(c, nullptr);
    w->Release();
    EXPECT_TRUE(c->IsRetired());
    EXPECT_EQ(w->child.Get(), nullptr);
}

} // namespace
