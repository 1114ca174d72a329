// The pose copies: et000a's chain (at most 20 images, the trail's delays
// and alphas handed to the followers through their queues, the fading
// snapshot) and et0009's copy of its holder, on the fixture's model data.

#include "EffectFixture.h"

#include "effectobj/et0000.h"
#include "effectobj/et0009.h"
#include "effectobj/et000a.h"
#include "hw/app/GameFlags.h"
#include "gimmick/base/GimmickTestPlayer.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace posecopies_test {

// A player that records which image asked for which past frame.
struct cPosePlayer : cGimmickTestPlayer {
    // Nothing is copied into the model; the call is only logged, in the order the images ask, and
    // the test compares that order as well.
    void CopyPoseHistory(cModel* model, int framesAgo) const override
    {
        asked.push_back({model, framesAgo});
    }
    // Mutable because CopyPoseHistory is const and still has to add to the list.
    mutable std::vector<std::pair<const cModel*, int>> asked;
};

struct PoseCopyTest : effectobj_test::cCoreFixture {
    et0000* holder = nullptr;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        RegisterCore({"et0000"});
        holder = Make<et0000>(et0000::kId);
        // A fatal failure inside SetUp makes gtest skip the test body, so the tests can use the
        // holder without checking it again.
        ASSERT_NE(holder, nullptr);
    }
    void TearDown() override
    {
        // The trail values reach the followers through their queues, and a test may end before the
        // followers have taken them, as after the last SetTrail of the trail test.
        ObjCommandQueue::Clear();
        // The objects go before the heaps their models were bound on.
        ObjManager::Shutdown();
        effectobj_test::cCoreFixture::TearDown();
    }
    // Returns null both when no head could be made and when Setup reports 0, so each caller has to
    // check the result before using it.
    et000a* Chain(std::uint32_t count)
    {
        auto* head = Make<et000a>(et000a::kId);
        if (head == nullptr || head->Setup(holder, wmb.bytes.data(), wmb.bytes.size(), bank.bytes.data(),
                                           bank.bytes.size(), et000a::kPlayerOwner, count) == 0)
            return nullptr;
        return head;
    }
    static int Images()
    {
        // Counts the objects of this id until the lookup finds none. The head is included, so a
        // chain of 20 images is one head and 19 followers.
        int n = 0;
        while (ObjManager::FindByIdIndex(et000a::kId, n) != nullptr)
            ++n;
        return n;
    }
};

TEST_F(PoseCopyTest, AChainAskedForTwentyFiveImagesHasTwenty)
{
    et000a* head = Chain(25);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->chainCount, 20u);
    EXPECT_EQ(Images(), 20);
    for (int n = 0; n < et000a::kFollowers; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NE(head->Follower(n), nullptr);
        EXPECT_EQ(head->Follower(n)->isHead, 0);
        EXPECT_EQ(head->Follower(n)->variant, n + 1) << "the follower's number in its spawn record";
    }
}

TEST_F(PoseCopyTest, TheTrailSpacesTheImagesByItsStepWithFallingAlphas)
{
    et000a* head = Chain(6);
    ASSERT_NE(head, nullptr);
    // Four images share the fall from 1.0 to 0.2 in steps of (1.0 - 0.2) / 4 = 0.2, so the head
    // has 0.8 and the fourth image 0.2. The delays are multiples of 3: 3, 6, 9 and 12. The two
    // images beyond the four get delay 1, alpha 0 and stay hidden.
    head->SetTrail(4, 3, 0.2f, 1.0f);
    struct Image {
        et000a* image;
        int delay;
        float alpha;
        int visible;
    } images[] = {{head, 3, 0.8f, 1},
                  {head->Follower(0), 6, 0.6f, 1},
                  {head->Follower(1), 9, 0.4f, 1},
                  {head->Follower(2), 12, 0.2f, 1},
                  {head->Follower(3), 1, 0.0f, 0},
                  {head->Follower(4), 1, 0.0f, 0}};
    // Each follower takes its values from its queue in its own Update, so all images are updated
    // before the first one is checked.
    for (const Image& i : images) {
        ASSERT_NE(i.image, nullptr);
        i.image->Update();
    }
    int n = 0;
    for (const Image& i : images) {
        SCOPED_TRACE(n++);
        EXPECT_EQ(i.image->delay, i.delay);
        EXPECT_NEAR(i.image->alpha, i.alpha, 1e-5f);
        EXPECT_EQ(i.image->visible, i.visible);
        EXPECT_EQ(i.image->IsActive(), i.visible);
        if (i.visible != 0) {
            EXPECT_NEAR(i.image->GetAlpha(), i.alpha, 1e-5f);
        }
    }
    // The head applies a trail to itself at once: visible is 0 before its next Update, while
    // switching the object off waits for that Update.
    head->SetTrail(0, 3, 0.2f, 1.0f);
    EXPECT_EQ(head->visible, 0);
    EXPECT_FALSE(std::isnan(head->alpha)) << "no images, no division by their count";
    head->Update();
    EXPECT_EQ(head->IsActive(), 0);
    // The chain has six images, yet activeCount keeps the 40 it was given; it is not cut to the
    // chain's length.
    head->SetTrail(40, 1, 0.0f, 1.0f);
    EXPECT_EQ(head->activeCount, 40u) << "more than the chain: only its followers are told";
}

TEST_F(PoseCopyTest, EachVisibleImageReplaysThePlayersPoseFromItsDelay)
{
    et000a* head = Chain(6);
    ASSERT_NE(head, nullptr);
    cPosePlayer player;
    gPlayer = &player;
    head->SetTrail(4, 3, 0.2f, 1.0f);
    // Head first, then the followers by number. The updates run in this order, and the expected
    // list relies on it.
    std::vector<et000a*> images{head};
    for (int n = 0; n < 5; ++n)
        images.push_back(head->Follower(n));
    for (et000a* i : images)
        i->Update();
    // This fixture's TearDown leaves gPlayer alone, so the test itself has to drop the pointer to
    // its local player.
    gPlayer = nullptr;
    const std::vector<std::pair<const cModel*, int>> expected{
        {head, 3}, {images[1], 6}, {images[2], 9}, {images[3], 12}};
    EXPECT_EQ(player.asked, expected) << "the hidden images ask for nothing";
}

TEST_F(PoseCopyTest, UnderScriptControlOrWithoutAHolderTheImagesStayDark)
{
    et000a* head = Chain(2);
    ASSERT_NE(head, nullptr);
    head->SetTrail(2, 1, 0.5f, 1.0f);
    // While this bit of word 2 is set the image is off. The next Update with the bit cleared
    // brings it back without a new SetTrail.
    GameFlags::SetBits(2, 0x80000000u);
    head->Update();
    GameFlags::ClearBits(2, 0x80000000u);
    EXPECT_EQ(head->IsActive(), 0);
    head->Update();
    EXPECT_EQ(head->IsActive(), 1);
    holder->Retire();
    head->Update();
    EXPECT_EQ(head->IsActive(), 0) << "a released holder: the image stops and stays";
}

TEST_F(PoseCopyTest, AFadingSnapshotNeverShowsAboveSixTenthsAndRetiresAtItsDuration)
{
    auto* snap = Make<et000a>(et000a::kId);
    ASSERT_NE(snap, nullptr);
    ASSERT_EQ(snap->SetupFade(holder, wmb.bytes.data(), wmb.bytes.size(), bank.bytes.data(), bank.bytes.size(), 0, 20.0f),
              1);
    float brightest = 0.0f;
    int frames = 0;
    // The limit of 100 ends the loop if the snapshot never retires; the frame count below then
    // fails instead of the test hanging.
    while (!snap->IsRetired() && frames < 100) {
        snap->Update();
        ++frames;
        brightest = std::max(brightest, snap->GetAlpha());
    }
    EXPECT_EQ(frames, 20);
    EXPECT_FLOAT_EQ(brightest, et000a::kFadeCeiling);
    EXPECT_FLOAT_EQ(snap->GetAlpha(), 0.0f);
}

TEST_F(PoseCopyTest, AModelThatDoesNotLoadRetiresTheCopy)
{
    // Sixteen bytes of one value are no model, and the null pointer with size 0 below covers the
    // case of no data. Both must make Setup return 0 and retire the object, with no followers
    // counted and no holder kept.
    const fixtures::Bytes junk(16, 0xEE);
    auto* image = Make<et000a>(et000a::kId);
    auto* copy = Make<et0009>(et0009::kId);
    ASSERT_TRUE(image != nullptr && copy != nullptr);
    EXPECT_EQ(image->Setup(holder, junk.data(), junk.size(), nullptr, 0, 0, 5), 0);
    EXPECT_TRUE(image->IsRetired());
    EXPECT_EQ(image->chainCount, 0u);
    EXPECT_EQ(copy->Setup(holder, nullptr, 0, nullptr, 0, et0009::kLinkedOwner), 0);
    EXPECT_TRUE(copy->IsRetired());
    EXPECT_EQ(copy->Holder(), nullptr);
}

TEST_F(PoseCopyTest, TheBodyCopyFollowsItsHolderUntilItGoes)
{
    auto* copy = Make<et0009>(et0009::kId);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->Setup(holder, wmb.bytes.data(), wmb.bytes.size(), bank.bytes.data(), bank.bytes.size(),
                          et0009::kLinkedOwner),
              1);
    EXPECT_FLOAT_EQ(copy->GetAlpha(), 0.0f) << "owner 0x20080: coloured (0, 0, 0, 0)";
    holder->Activate();
    holder->Position() = D3DXVECTOR4(3.0f, 0.0f, 1.0f, 1.0f);
    holder->UpdateMatrices();
    // The copy takes over the holder's active state in its own PostUpdate, so each change to the
    // holder needs one more call before it shows.
    copy->PostUpdate();
    EXPECT_EQ(copy->IsActive(), 1);
    holder->Deactivate();
    copy->PostUpdate();
    EXPECT_EQ(copy->IsActive(), 0);
    // The holder is switched on again before it retires, so that its earlier Deactivate is not
    // what keeps the copy dark.
    holder->Activate();
    holder->Retire();
    copy->PostUpdate();
    EXPECT_EQ(copy->IsActive(), 0) << "a gone holder: nothing more";
}

} // namespace posecopies_test
