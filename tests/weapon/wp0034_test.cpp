// The holder of code 18: the codes it refuses, the displays it keeps,
// moves, dismisses with a fade and removes when the codes stop, and its own
// effects and return sound when a display comes back.

#include "FullBodyWorld.h"

#include "effectobj/et0044.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "weapon/wp0034.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using fullbody_world::Frame;
using weapon_world::cWeaponWorld;
using weapon_world::CountLive;
using weapon_world::Wp;

// Packs the holder's model with the banks and models of its displays. wp004d gets a model but no
// bank, and wp0049's texture is the one display texture added.
fixtures::Bytes HolderPack()
{
    std::vector<fixtures::DatMember> members = {
        {"wp0034.wmb", "wmb", fullbody_world::LayoutModel(5, 4)},
        {"wp0034.wtb", "wtb", demodata::TextureImage()},
        {"wp0034.eff", "eff", weapon_world::TestBank()},
    };
    for (const char* bank : {"wp0049", "wp004a", "wp004b", "wp004c", "wp004e", "wp004f", "wp0050", "wp0051", "wp0052",
                             "wp0053"})
        members.push_back({std::string(bank) + ".eff", "eff", weapon_world::TestBank()});
    // The displays' models (one of each form) and their textures.
    for (const char* model : {"wp0049", "wp004a", "wp004b", "wp004c", "wp004d", "wp004e", "wp004f", "wp0050", "wp0051",
                              "wp0052", "wp0053"})
        members.push_back({std::string(model) + ".wmb", "wmb", fullbody_world::LayoutModel(2, 1)});
    members.push_back({"wp0049.wtb", "wtb", demodata::TextureImage()});
    return fixtures::BuildDat(members);
}

// One holder is made per test and driven through Code, which stands for a whole frame. Displays
// live as long as codes keep coming, so each call matters, including those that only pass time.
struct Wp0034Test : ::testing::Test {
    cWeaponWorld w;
    wp0034* holder = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        ASSERT_TRUE(w.AddPack(HolderPack(), "wp0034.dat"));
        holder = dynamic_cast<wp0034*>(w.Piece(Wp(0x34), 0, 3));
        ASSERT_NE(holder, nullptr);
    }
    void TearDown() override { w.DestroyMade(); }
    // One frame of the holder with the code (-1: none).
    void Code(int code)
    {
        // The code goes in between PreUpdate and Update, so Update sees whether this frame had
        // one. With -1 none is sent, and that is what makes the holder take its displays back.
        holder->PreUpdate();
        if (code >= 0)
            holder->SetActionCode(code);
        holder->Update();
        holder->PostUpdate();
    }
};

TEST_F(Wp0034Test, CodesOf110OrMoreAndAnUnattachedHolderChangeNothing)
{
    holder->SetActionCode(110);
    EXPECT_EQ(holder->primary.Get(), nullptr);
    EXPECT_EQ(holder->keepAlive, 0u);
    // 3 is under the limit of 110, so being detached is the one reason left to refuse it.
    holder->Detach(0);
    holder->SetActionCode(3);
    EXPECT_EQ(holder->primary.Get(), nullptr);
    EXPECT_EQ(holder->aOut, 0u);
}

TEST_F(Wp0034Test, Codes14Then22KeepBothDisplaysAndMoveThePrimary)
{
    // Code 14 brings out two displays, kinds 6 and 7. They are attached to the holder's own
    // holder, on bones 12 and 18, not to the wp0034.
    Code(14);
    et0044* first = holder->Primary();
    et0044* second = holder->Secondary();
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_EQ(first->Kind(), 6);
    EXPECT_EQ(second->Kind(), 7);
    EXPECT_EQ(first->GetAttachParent(), w.holder);
    EXPECT_EQ(first->attachBone, 12);
    EXPECT_EQ(second->attachBone, 18);
    EXPECT_EQ(first->actionCode, 14);
    EXPECT_EQ(holder->aApplied, 1u);
    Code(22);
    // Same pointers as before: code 22 moves the first display from bone 12 to 18 instead of
    // making a new one, so nothing lands in the dismissed slots.
    EXPECT_EQ(holder->Primary(), first);
    EXPECT_EQ(holder->Secondary(), second);
    EXPECT_EQ(first->attachBone, 18);
    EXPECT_EQ(first->actionCode, 22);
    EXPECT_EQ(holder->bOut, 1u);
    EXPECT_EQ(holder->dismissed[0].Get(), nullptr);
    // The stowed meshes of both sides hide while their displays are out.
    for (int m = 0; m < 4; ++m)
        EXPECT_EQ(holder->GetMesh(m)->GetFlags() & cModelMesh::kShown, 0u) << m;
}

TEST_F(Wp0034Test, AFrameWithoutACodeRemovesBothDisplaysAndPlaysTheReturn)
{
    Code(58);
    et0044* first = holder->Primary();
    et0044* second = holder->Secondary();
    ASSERT_TRUE(first != nullptr && second != nullptr);
    // Kinds 4 and 5 share one bank.
    EXPECT_EQ(CountLive(et0044::BankOfKind(4), wp0034::kShowEffect), 2);
    EXPECT_EQ(CountLive(wp0034::kOwner, 33), 1);
    // Vanish effects may already be alive, so the check takes the difference: one for each of the
    // two displays.
    const int vanishBefore = CountLive(0x30051, et0044::kVanishEffect);
    // One frame without a code is enough, and both displays retire within it. There is no fade
    // here, unlike a change of kind.
    Code(-1);
    EXPECT_TRUE(first->IsRetired());
    EXPECT_TRUE(second->IsRetired());
    EXPECT_EQ(first->dismissed + second->dismissed, 2u);
    EXPECT_EQ(CountLive(0x30051, et0044::kVanishEffect) - vanishBefore, 2);
    EXPECT_EQ(holder->primary.Get(), nullptr);
    EXPECT_EQ(holder->bOut + holder->bApplied, 0u);
    EXPECT_EQ(CountLive(wp0034::kOwner, 32), 1);
    EXPECT_EQ(holder->returnSounds, 1u);
    EXPECT_NE(holder->GetMesh(2)->GetFlags() & cModelMesh::kShown, 0u);
    // A second empty frame has nothing left to bring back, so the sound count stays at 1.
    Code(-1);
    EXPECT_EQ(holder->returnSounds, 1u);
}

TEST_F(Wp0034Test, AKindChangeFadesTheOldDisplaysOver60Frames)
{
    Code(0);
    et0044* old = holder->Primary();
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->Kind(), 0);
    // Code 32 wants kind 1 where code 0 gave kind 0, so the old display moves to the dismissed
    // list and fades while the new one is already primary.
    Code(32);
    et0044* now = holder->Primary();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->Kind(), 1);
    EXPECT_EQ(holder->dismissed[0].Get(), old);
    EXPECT_EQ(old->dismissed, 1u);
    EXPECT_FALSE(old->IsRetired());
    // Starts at 1 because the Code(32) that replaced the display was the first frame of its fade;
    // 59 more make 60. Sending 32 each time also keeps the new display out.
    int frames = 1;
    while (!old->IsRetired() && frames < 100) {
        Code(32);
        ++frames;
    }
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(holder->Primary(), now);
    // Codes 9, 10, 12 and 13 leave the display where the player stands.
    Code(9);
    et0044* standing = holder->Primary();
    // The display stands free: follow is set and it has no attach parent, unlike those of code 14.
    ASSERT_NE(standing, nullptr);
    EXPECT_EQ(standing->follow, 1u);
    EXPECT_EQ(standing->GetAttachParent(), nullptr);
    EXPECT_EQ(standing->actionCodes, 0);
}

} // namespace

namespace {

// Covers the growth at both ends. No code is sent, so the scale works without a display being out.
TEST_F(Wp0034Test, TheGrowRequestScalesBone1UpTo1Point5AndBackWithoutIt)
{
    const cModelNode* bone = holder->GetBone(wp0034::kGrowBone);
    ASSERT_NE(bone, nullptr);
    // Raised every frame: 0.1 a frame up to 1.5, cleared by the holder.
    for (int f = 1; f <= 8; ++f) {
        // The holder clears the request in the same frame, so it is raised again on each pass.
        // Frame 5 reaches 1.0 + 5 * 0.1 = 1.5, and frames 6 to 8 must stay there.
        holder->weaponGrowFrame = 1;
        Code(-1);
        EXPECT_NEAR(holder->growScale, std::min(1.0f + 0.1f * static_cast<float>(f), 1.5f), 1e-5f) << "frame " << f;
        EXPECT_EQ(holder->weaponGrowFrame, 0);
    }
    EXPECT_NEAR(bone->scale.x, 1.5f, 1e-5f);
    // Not renewed: back to 1.0 by 0.1 a frame.
    for (int f = 1; f <= 7; ++f)
        Code(-1);
    // Five frames bring 1.5 down to 1.0; the other two show that it does not sink below that.
    EXPECT_NEAR(holder->growScale, 1.0f, 1e-5f);
    EXPECT_NEAR(bone->scale.y, 1.0f, 1e-5f);
}

} // namespace
