// The ambient figure's held props es0022 and es0050 on fixture packs: the
// motion of each type (es0050's one for every type), the end result of the
// step, and an owner's deactivation followed in the next post-update.

#include "ScenePropFixture.h"

#include "file/FileRegistry.h"
#include "fixtures/motion/MotWriter.h"
#include "hw/app/GameFlags.h"
#include "prop/scene/HeldSceneProps.h"

#include <string>
#include <vector>

namespace sceneprop_test {

namespace {

// The packs are built in memory and registered under the paths the props look up, such as
// es0022.dat\es0022_000.mot. They are members rather than locals of SetUp, so the pointers handed
// to FileRegistry::Add stay good for the whole test.
struct HeldPropTest : ScenePropFixture {
    fixtures::Bytes es0022Pack, es0050Pack, es0024Pack;
    fixtures::Bytes Pack(const char* tag, std::vector<const char*> motions)
    {
        // Needs at least one entry in models, since the last one becomes the pack's wmb. Every
        // motion is written from the same sample, so motions differ by address and not by content.
        // Pack("es0022", {"000"}) holds es0022.wmb, es0022.wtb and es0022_000.mot.
        std::vector<fixtures::DatMember> members = {{std::string(tag) + ".wmb", "wmb", models.back().bytes, false},
                                                    {std::string(tag) + ".wtb", "wtb", bank.bytes, false}};
        for (const char* m : motions)
            members.push_back({std::string(tag) + "_" + m + ".mot", "mot",
                               fixtures::WriteMot(fixtures::SampleMotion(6, 0)), false});
        return fixtures::BuildDat(members);
    }
    void SetUp() override
    {
        ScenePropFixture::SetUp();
        GameFlags::ClearBits(6, 0x20000000);
        // Must come before the three Pack calls, which read models.back().
        models.push_back(fixtures::WriteWmb(fixtures::MotionTestModel(kBones)));
        es0022Pack = Pack("es0022", {"000", "001", "002", "003", "004"});
        es0050Pack = Pack("es0050", {"000", "001", "002"});
        es0024Pack = Pack("es0024", {"001", "002", "003", "004"});
        ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
        ASSERT_EQ(FileRegistry::Add(es0024Pack.data(), static_cast<std::uint32_t>(es0024Pack.size()), "es0024.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(es0022Pack.data(), static_cast<std::uint32_t>(es0022Pack.size()), "es0022.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(es0050Pack.data(), static_cast<std::uint32_t>(es0050Pack.size()), "es0050.dat"), 1);
    }
    void TearDown() override
    {
        // A prop's motion points at the same data FindFile returns, so the props go before the
        // registry does.
        DestroyAll();
        FileRegistry::Destroy();
        ScenePropFixture::TearDown();
    }
    template <class T>
    T* MakeHeld(std::uint32_t id)
    {
        // A failed Make and an Init that does not answer 1 both come back as null, so one
        // ASSERT_NE in the test covers both.
        T* p = Make<T>(id);
        return p != nullptr && p->Init() == 1 ? p : nullptr;
    }
};

} // namespace

TEST_F(HeldPropTest, EachTypePlaysItsMotionAndEs0050PlaysOneForAll)
{
    auto* held = MakeHeld<es0022>(es0022::kId);
    auto* hand = MakeHeld<es0050>(es0050::kId);
    ASSERT_NE(held, nullptr);
    ASSERT_NE(hand, nullptr);
    // Types 5 and -2 lie outside the table and fall back to motion 000, yet motionType keeps the
    // raw number that was passed in.
    const struct {
        int type;
        const char* es0022;
    } cases[] = {{0, "000"}, {1, "001"}, {2, "002"}, {3, "003"}, {4, "004"}, {5, "000"}, {-2, "000"}};
    for (const auto& c : cases) {
        es0022::SetState(held, c.type);
        es0050::SetState(hand, c.type);
        EXPECT_EQ(held->motion.GetMotion().Data(), FindFile((std::string("es0022.dat\\es0022_") + c.es0022 + ".mot").c_str()))
            << c.type;
        EXPECT_EQ(hand->motion.GetMotion().Data(), FindFile("es0050.dat\\es0050_002.mot")) << c.type;
        EXPECT_EQ(held->motionType, c.type);
        EXPECT_EQ(held->motionFinished, 0);
    }
    int frames = 0;
    // The last case left held on type -2, so this runs motion 000 to its end. The cap of 30 turns
    // a motion that never finishes into a failed check instead of a hang.
    while (held->motionFinished == 0 && frames < 30) {
        held->Update();
        ++frames;
    }
    EXPECT_EQ(held->motionFinished, 1);
    // One update must not be enough, or the flag would say nothing about the motion having played.
    EXPECT_GT(frames, 1);
}

TEST_F(HeldPropTest, AnOwnerDeactivatedTakesItsHeldPropAlongInTheNextPostUpdate)
{
    auto* held = MakeHeld<es0022>(es0022::kId);
    auto* owner = MakeReady<cGameObj>(0xb0111, 4);
    ASSERT_NE(held, nullptr);
    ASSERT_NE(owner, nullptr);
    ASSERT_EQ(held->AttachToBone(owner, 1), 1);
    owner->Activate();
    held->PostUpdate();
    EXPECT_NE(held->IsActive(), 0);
    // Nothing reaches the held prop at this call. It reads its owner's state in its own
    // PostUpdate, so it follows one step later, and the same goes for the reactivation below.
    owner->Deactivate();
    held->PostUpdate();
    EXPECT_EQ(held->IsActive(), 0);
    owner->Activate();
    held->PostUpdate();
    EXPECT_NE(held->IsActive(), 0);
}

TEST_F(HeldPropTest, Es0024sTypeThreeRunsIntoZeroAndItsEffectStartsOncePerLife)
{
    auto* p = MakeHeld<es0024>(es0024::kId);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->effectStarted, 0);
    // The motion number is the state plus one: state 2 plays 003. State 3 stands last because the
    // loop after the table needs the prop still playing it.
    const struct {
        int state;
        const char* motion;
    } cases[] = {{1, "002"}, {2, "003"}, {0, "001"}, {3, "004"}};
    for (const auto& c : cases) {
        // The owner's write reaches it at its next Update.
        es0024::SetState(p, c.state);
        p->Update();
        EXPECT_EQ(p->motion.GetMotion().Data(), FindFile((std::string("es0024.dat\\es0024_") + c.motion + ".mot").c_str()))
            << c.state;
        EXPECT_EQ(p->effectStarted, 1);
    }
    int frames = 0;
    // Only Update is called here, so the change of motionType from 3 to 0 comes from the motion
    // ending and not from a SetState.
    while (p->motionType == 3 && frames < 30) {
        p->Update();
        ++frames;
    }
    EXPECT_EQ(p->motionType, 0) << "type 3 ran on into 0";
    EXPECT_EQ(p->motion.GetMotion().Data(), FindFile("es0024.dat\\es0024_001.mot"));
    // Out-of-range states are ignored; the display word is its own.
    es0024::SetState(p, 7);
    es0024::Show(p, 1);
    p->Update();
    // Still the 3 of the last case: running on into 0 changed motionType but not state, and the 7
    // was refused.
    EXPECT_EQ(p->state, 3);
    EXPECT_EQ(p->display, 1);
}

} // namespace sceneprop_test
