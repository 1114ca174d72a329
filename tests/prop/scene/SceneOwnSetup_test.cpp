// The scene props of their own set-up: the costume-hidden props, the show
// command, the flipbooks' channels and banks, es0601's random banks, es015d
// without its event partner and es0141's one-shot life.

#include "ScenePropFixture.h"

#include "file/FileRegistry.h"
#include "fixtures/motion/MotWriter.h"
#include "hw/math/cRandom.h"
#include "prop/scene/SceneOwnSetupProps.h"
#include "prop/scene/es0010.h"
#include "state/GameProgress.h"

namespace sceneprop_test {

namespace {

// Adds two things to the shared fixture: a pack builder with several texture files, and a reset of
// the costume value that one of the tests changes.
struct OwnSetupTest : ScenePropFixture {
    void TearDown() override
    {
        // The variant is a global that outlives the fixture. The costume test leaves it at 32, so
        // without this reset a later test in the same process would start with that costume.
        gGameProgress.variant = 0;
        ScenePropFixture::TearDown();
    }
    // k extra texture files before the model's own.
    static std::vector<fixtures::DatMember> Banks(const fixtures::WtbWriter& bank, int k)
    {
        // Each member t0, t1, ... holds the same texture bytes, so only names and positions tell
        // them apart. With k = 0 the list is empty and the pack ends up with just the model's own
        // .wmb and .wtb.
        std::vector<fixtures::DatMember> out;
        for (int i = 0; i < k; ++i)
            out.push_back({"t" + std::to_string(i), "wtb", bank.bytes, false});
        return out;
    }
    // Like MakeReady, but with three meshes and extra texture files placed in the pack before
    // Init. A null result means either that the factory gave no T or that Init did not return 1;
    // an object that was created is still destroyed in teardown.
    template <class T>
    T* MakeFlipbook(std::uint32_t id, int banks)
    {
        T* o = Make<T>(id);
        if (o == nullptr)
            return nullptr;
        GiveMeshes(*o, 3, "m", Banks(bank, banks));
        return o->Init() == 1 ? o : nullptr;
    }
};

} // namespace

TEST_F(OwnSetupTest, CostumePropsLeaveForCostumesFiveThirteenAndFifteenToThirty)
{
    for (std::uint32_t id : {0xb0139u, 0xb0165u})
        for (int costume = 0; costume <= 32; ++costume) {
            // A fresh prop for each costume, because one that has left would no longer be active
            // for the next value. All 66 props live until teardown.
            auto* p = MakeReady<es0139>(id, 2);
            ASSERT_NE(p, nullptr);
            p->Activate();
            // Set after Activate, so only the post-update sees the new costume. The prop for
            // costume 6, for example, is made and activated while the variant is still 5, and must
            // nevertheless be active at the end.
            gGameProgress.variant = costume;
            p->PostUpdate();
            // The loop covers both edges of the range: 14 and 31 stay, 15 and 30 leave. With 5 and
            // 13 that makes 18 of the 33 values for which the prop goes.
            const bool gone = costume == 5 || costume == 13 || (costume >= 15 && costume <= 30);
            EXPECT_EQ(p->IsActive(), gone ? 0 : 1) << std::hex << id << std::dec << " costume " << costume;
        }
}

TEST_F(OwnSetupTest, TheShowCommandShowsOrHidesEveryMesh)
{
    auto* p = MakeReady<es016b>(0xb016b, 3);
    ASSERT_NE(p, nullptr);
    // Makes the show command do real work: a command that left the flags alone would leave mesh 2
    // hidden and fail the first loop.
    p->HideMesh(2); // a mesh its model starts hidden
    p->SetSwitch(0);
    for (int m = 0; m < 3; ++m)
        EXPECT_NE(p->GetMesh(m)->GetFlags() & cModelMesh::kShown, 0u) << m;
    p->SetSwitch(1);
    for (int m = 0; m < 3; ++m)
        EXPECT_EQ(p->GetMesh(m)->GetFlags() & cModelMesh::kShown, 0u) << m;
    // Sent while every mesh is hidden, so a 2 that were taken as "show" would be noticed.
    p->SetSwitch(2);
    EXPECT_EQ(p->GetMesh(0)->GetFlags() & cModelMesh::kShown, 0u) << "other values do nothing";
}

TEST_F(OwnSetupTest, TheFlipbookHidesForMinusOneAndRoundsHalvesUp)
{
    // Must be filled before the prop is made, since GiveMeshes reads the list while it builds the
    // model. Bones 600, 601 and 602 drive meshes 0, 1 and 2 in that order.
    extraBones = {600, 601, 602};
    auto* p = MakeFlipbook<es0600>(0xb0600, 3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->BankCount(), 3);
    // Either of the two bits in 0x6 is enough to pass.
    EXPECT_NE(p->GetBone(600)->flags & 0x6u, 0u);
    p->GetBone(600)->extraChannels[1] = -1.0f;
    // The value that shows the rounding: 0.5 must become bank 1, where cutting off the fraction
    // would give bank 0. For the next bone 2.4 goes down to bank 2.
    p->GetBone(601)->extraChannels[1] = 0.5f;
    p->GetBone(602)->extraChannels[1] = 2.4f;
    p->PostUpdate();
    EXPECT_EQ(p->GetMesh(0)->GetFlags() & cModelMesh::kShown, 0u);
    EXPECT_NE(p->GetMesh(1)->GetFlags() & cModelMesh::kShown, 0u);
    EXPECT_EQ(p->GetMesh(1)->DrawState()->alternateTextures, p->Bank(1));
    EXPECT_EQ(p->GetMesh(2)->DrawState()->alternateTextures, p->Bank(2));
    // A value past the loaded banks keeps the texture it had.
    p->GetBone(602)->extraChannels[1] = 9.0f;
    p->PostUpdate();
    EXPECT_EQ(p->GetMesh(2)->DrawState()->alternateTextures, p->Bank(2));
    // es0601 shows and hides the same way and leaves the textures.
    auto* q = MakeFlipbook<es0601>(0xb0601, 3);
    ASSERT_NE(q, nullptr);
    // Read after Init and before the first post-update, so the comparison below is with whatever
    // the set-up gave the mesh, not with a fixed bank.
    const cTextureBank* given = q->GetMesh(1)->DrawState()->alternateTextures;
    // Rounded with halves up, -0.6 becomes -1 and hides the mesh, so an exact -1.0 is not
    // required. The 5.0 on the next bone only has to leave its mesh's texture as it was.
    q->GetBone(600)->extraChannels[1] = -0.6f;
    q->GetBone(601)->extraChannels[1] = 5.0f;
    q->PostUpdate();
    EXPECT_EQ(q->GetMesh(0)->GetFlags() & cModelMesh::kShown, 0u);
    EXPECT_EQ(q->GetMesh(1)->DrawState()->alternateTextures, given);
    EXPECT_EQ(q->GetDrawLayer(), 14);
}

TEST_F(OwnSetupTest, Es0601DrawsItsBanksAnewEachCreation)
{
    extraBones = {600, 601, 602};
    // 26 files: every pick finds one; the seeded draws give the banks.
    gRandom.SetSeed(1234);
    // The pack holds 27 texture files, the 26 extra ones and the model's own, while the prop
    // reports 32 banks, so the bank count is not simply the file count.
    auto* a = MakeFlipbook<es0601>(0xb0601, 26);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->BankCount(), 32);
    // The generator's state after a creation serves as a fingerprint of the draws made. The
    // comparisons below use this state and not the banks themselves.
    const std::uint32_t after = gRandom.GetSeed();
    auto* b = MakeFlipbook<es0601>(0xb0602, 26);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(gRandom.GetSeed(), after) << "the second creation drew again";
    // Back to the first seed: the third creation must take the generator through the same draws
    // and stop at the same state as the first.
    gRandom.SetSeed(1234);
    auto* c = MakeFlipbook<es0601>(0xb0603, 26);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(gRandom.GetSeed(), after) << "the same seed draws the same banks";
    // Too few files: the banks stop at the first missing one.
    auto* d = MakeFlipbook<es0601>(0xb0604, 0);
    // Init still succeeds with only the model's own texture file in the pack; a short bank list is
    // no failure.
    ASSERT_NE(d, nullptr);
    EXPECT_LT(d->BankCount(), 32);
}

TEST_F(OwnSetupTest, Es0167ScrollsItsMeshesByTheFirstChannelOfBonesThreeToFive)
{
    // Bone 3 comes from the model's four chained bones, so only 4 and 5 have to be added.
    extraBones = {4, 5};
    auto* p = MakeReady<es0167>(0xb0167, 3);
    ASSERT_NE(p, nullptr);
    // Three different values, so that a mesh reading another mesh's bone would show. They go into
    // channel index 0, where the flipbook test uses index 1.
    const float channel[3] = {0.25f, 0.5f, 0.75f};
    for (int i = 0; i < 3; ++i)
        p->GetBone(3 + i)->extraChannels[0] = channel[i];
    p->PostUpdate();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(p->GetMesh(i)->GetUvScroll()[0], channel[i]) << i;
        EXPECT_FLOAT_EQ(p->GetMesh(i)->GetUvScroll()[1], 0.0f) << i;
    }
    // es0140 marks its bones.
    extraBones = {30, 34, 152, 160};
    auto* q = MakeReady<es0140>(0xb0140, 2);
    ASSERT_NE(q, nullptr);
    for (int b : {30, 34, 152, 160})
        EXPECT_NE(q->GetBone(b)->flags & 0x1u, 0u) << b;
}

TEST_F(OwnSetupTest, Es015dWithoutItsEventPartnerHasNoLinks)
{
    // The four bones are in the model, so the zeros below are not due to bones that do not exist.
    extraBones = {196, 197, 198, 199};
    auto* p = MakeReady<es015d>(0xb015d, 2);
    ASSERT_NE(p, nullptr);
    for (int b = 196; b <= 199; ++b)
        EXPECT_EQ(p->HasBoneLink(b), 0) << b;
    EXPECT_EQ(p->GetDrawLayer(), 7);
}

TEST_F(OwnSetupTest, Es0141RetiresOneHundredEightyFramesAfterItsMotion)
{
    // The set-up is written out here because MakeReady's pack has no motion. The registry and the
    // prop's own pack are given the same bytes, both before Init runs.
    ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
    fixtures::MotSpec mot;
    mot.frameCount = 4;
    mot.curves.push_back(fixtures::MotFloatCurve(0, 0, std::vector<float>(4, 0.0f)));
    fixtures::WmbImage model = fixtures::WriteWmb(fixtures::MotionTestModel(kBones));
    fixtures::Bytes pack = fixtures::BuildDat({{"es0141.wmb", "wmb", model.bytes, false},
                                               {"es0141.wtb", "wtb", bank.bytes, false},
                                               {"es0141_302.mot", "mot", fixtures::WriteMot(mot), false}});
    ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "es0141.dat"), 1);
    auto* p = Make<es0141>(0xb0141);
    ASSERT_NE(p, nullptr);
    p->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
    ASSERT_EQ(p->Init(), 1);
    EXPECT_EQ(p->soundPart, 68);
    p->Activate();
    int frames = 0;
    int motionEnd = -1;
    // The limit of 400 ends the loop if the prop never retires; the assertions after it then fail
    // instead of the test hanging.
    while (!p->IsRetired() && frames < 400) {
        p->Update();
        ++frames;
        // Notes only the first update after which the step reads 2 or more; once motionEnd is set,
        // later updates leave it alone.
        if (motionEnd < 0 && p->step >= 2)
            motionEnd = frames;
    }
    EXPECT_FLOAT_EQ(p->Scale().x, es0141::kScale);
    ASSERT_GT(motionEnd, 0);
    EXPECT_TRUE(p->IsRetired());
    // If the step first reads 2 after update 10, the prop must first be found retired after update
    // 191.
    EXPECT_EQ(frames - motionEnd, 181) << "the step that ends it, then 180 frames";
    EXPECT_EQ(p->IsActive(), 0);
    // The fixture's teardown does not deal with the registry, so a test that creates it also ends
    // it.
    FileRegistry::Destroy();
}

TEST_F(OwnSetupTest, Es0010StandsOnTheCorePlaceholderAndRidesItsParent)
{
    ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
    auto* lone = Make<es0010>(es0010::kId);
    ASSERT_NE(lone, nullptr);
    GiveMeshes(*lone, 2); // its own pack's model is not the one it uses
    // The registry exists but is still empty. Init must fail although the prop has a complete pack
    // of its own.
    EXPECT_EQ(lone->Init(), 0) << "without the core placeholder";
    fixtures::WmbImage model = fixtures::WriteWmb(fixtures::MotionTestModel(kBones));
    fixtures::Bytes core = fixtures::BuildDat(
        {{"et0001.wmb", "wmb", model.bytes, false}, {"et0001.wtb", "wtb", bank.bytes, false}});
    ASSERT_EQ(FileRegistry::Add(core.data(), static_cast<std::uint32_t>(core.size()), "core.dat"), 1);
    // This one gets no own pack at all, so its successful Init shows that the model came from the
    // registered core pack.
    auto* p = Make<es0010>(es0010::kId);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->Init(), 1);
    auto* parent = MakeReady<es016b>(0xb016b, 2);
    ASSERT_NE(parent, nullptr);
    ASSERT_EQ(p->AttachToBone(parent, 1), 1);
    // Wipes what the attachment may have set, so the parent checked below can only have been put
    // there by the post-update.
    p->Root().parent = nullptr;
    p->PostUpdate();
    EXPECT_EQ(p->Root().parent, parent->GetBone(1)) << "the post-update rides the parent's bone";
    // Released while the core pack is still registered and its bytes still exist.
    p->Release();
    FileRegistry::Destroy();
}

} // namespace sceneprop_test
