// em0500's fight props gm050b and gm050e on the demo room's packs: the
// push-back prop's second sequence hands the player to 353 and offers the
// counter (354) under its sequence, pinning the player (355) at its end
// only once the boss claimed it; the linked sequence follows the player's
// link result only in the steps that test it; the throw prop offers 358 and
// throws (359) at its end; a pack without motions never stalls a sequence.
// Both reach the player through its view, its paired hold and its queue.

#include "SmallGimmickWorld.h"

#include "camera/CameraObjectRequests.h"
#include "demodata/DemoEm0500Room.h"
#include "file/FileRegistry.h"
#include "hw/input/HwPad.h"
#include "SeqEventCount.h"
#include "model/cSeqPlayer.h"
#include "gimmick/gm05/gm050b.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/PlayerPairedHold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The player as the props see it: its offers and hand-overs by action
// number, and its paired hold, whose link result the test sets.
class cPropPlayer : public cGimmickTestPlayer {
public:
    void OfferEnemyAction(int action, cGameObj*, cGameObj* marker) override
    {
        offers.push_back(action);
        markers += marker != nullptr ? 1 : 0;
    }
    void EnterLinkedPropAction(int action, cGameObj*) override { enters.push_back(action); }
    cPlayerPairedHold* PairedHold() override { return &hold; }
    void Forget()
    {
        offers.clear();
        enters.clear();
        hold.linkState = 0;
    }
    std::vector<int> offers, enters;
    int markers = 0;
    cPlayerPairedHold hold;
};

struct Gm050bTest : SmallGimmickTest {
    cPropPlayer seen;
    fixtures::Bytes packB = demodata::Gm050bPack(), packE = demodata::Gm050ePack();
    bool ownsRegistry = false;
    cGameObj boss;

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        gPlayer = &seen;
        ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
    }
    void TearDown() override
    {
        for (const fixtures::Bytes* b : {&packB, &packE})
            FileRegistry::Remove(b->data());
        if (ownsRegistry)
            FileRegistry::Destroy();
        SmallGimmickTest::TearDown();
    }
    void Register(fixtures::Bytes& pack, const char* name)
    {
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), name), 1);
    }
    template <class T>
    T* Prop(std::uint32_t id, std::uint32_t placement)
    {
        T* g = MakeSmall<T>(id, "other", false);
        if (g == nullptr)
            return nullptr;
        g->spawnWordA = placement;
        return g->Init() == 1 ? g : nullptr;
    }
    // Frames until the prop reaches the action (at most `most`).
    static int RunTo(cGameObj& g, int action, int most = 2000)
    {
        for (int f = 0; f < most; ++f) {
            if (g.action == action)
                return f;
            Frame(g);
        }
        return -1;
    }
};

TEST_F(Gm050bTest, TheSecondSequenceHandsOverTo353AndOffersTheCounterUnderItsSequence)
{
    Register(packB, "gm050b.dat");
    for (bool claimed : {false, true}) {
        SCOPED_TRACE(claimed);
        seen.Forget();
        gm050b* g = Prop<gm050b>(gm050b::kId, 2);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->action, gm050b::kSequenceB);
        EXPECT_EQ(g->partner, nullptr);
        if (claimed)
            g->partner = &boss;
        ASSERT_GE(RunTo(*g, gm050b::kCounter), 0);
        EXPECT_EQ(seen.enters, std::vector<int>{353});
        EXPECT_TRUE(seen.offers.empty()) << "nothing offered before the counter's sequence";
        for (int f = 0; f < demodata::kLinkedPropOfferFrames + demodata::kGm0523MotionFrames; ++f)
            Frame(*g);
        EXPECT_FALSE(seen.offers.empty());
        for (int a : seen.offers)
            EXPECT_EQ(a, 354);
        EXPECT_EQ(seen.markers, 0) << "the counter's offer has no marker";
        EXPECT_LE(seen.offers.size(), static_cast<std::size_t>(demodata::kLinkedPropOfferFrames - 2 * demodata::kLinkedPropOfferFrom + 1));
        EXPECT_EQ(seen.enters, claimed ? (std::vector<int>{353, 355}) : std::vector<int>{353})
            << "pinned only once the boss claimed it";
    }
}

// The camera is asked once as the first sequence starts and held every
// frame it runs; nothing is written into the camera.
TEST_F(Gm050bTest, TheFirstSequenceBeginsTheCamerasSequenceOnceAndHoldsItWhileItRuns)
{
    Register(packB, "gm050b.dat");
    gm050b* g = Prop<gm050b>(gm050b::kId, 1);
    ASSERT_NE(g, nullptr);
    CameraObjectRequests::TakeWords();
    int begins = 0, holds = 0, frames = 0;
    for (; frames < 2000 && g->action != gm050b::kRetire; ++frames) {
        Frame(*g);
        const std::uint32_t words = CameraObjectRequests::TakeWords();
        begins += (words & CameraObjectRequests::kSequenceBegin) != 0 ? 1 : 0;
        holds += (words & CameraObjectRequests::kSequenceHold) != 0 ? 1 : 0;
    }
    ASSERT_EQ(g->action, gm050b::kRetire);
    EXPECT_EQ(begins, 1);
    EXPECT_GT(holds, 0);
    EXPECT_LT(holds, frames) << "not during the lead-in motion";
    for (int f = 0; f < 5; ++f)
        Frame(*g);
    EXPECT_EQ(CameraObjectRequests::TakeWords() & CameraObjectRequests::kSequenceHold, 0u) << "none once it retires";
}

// The pad pulses by the sequence's flag A bit, only in the sequences of
// actions 1 and 2 (the counter's and the finish's sequences never pulse).
TEST_F(Gm050bTest, OnlyTheSequencesOfActionsOneAndTwoPulseThePadByFlagBit)
{
    struct Case {
        int bit;
        float strength;
    };
    const Case bits[] = {{30, 0.5f}, {31, 1.0f}, {20, 0.2f}};
    const int actions[] = {gm050b::kSequenceA, gm050b::kSequenceB, gm050b::kCounter, gm050b::kFinish};
    for (const Case& c : bits) {
        fixtures::Bytes pack = demodata::Gm050bPack(0x80000000u >> c.bit);
        Register(pack, "gm050b.dat");
        for (int a : actions) {
            gm050b* g = Prop<gm050b>(gm050b::kId, 0);
            ASSERT_NE(g, nullptr);
            g->SetAction(cObj::kModeNormal, a, 0, 0);
            float strongest = 0.0f;
            for (int f = 0; f < demodata::kGm0523MotionFrames + 5; ++f) {
                Hw::StopPadVibration(0);
                Frame(*g);
                strongest = std::max(strongest, Hw::GetPadVibrationLeft(0));
            }
            const bool pulses = a == gm050b::kSequenceA || a == gm050b::kSequenceB;
            EXPECT_FLOAT_EQ(strongest, pulses ? c.strength : 0.0f) << "bit " << c.bit << " action " << a;
        }
        FileRegistry::Remove(pack.data());
    }
    Hw::StopPadVibration(0);
}

// The push-back prop fires the frame events of its running sequence; the
// throw prop's sequence only raises its flags.
TEST_F(Gm050bTest, OnlyThePushBackPropFiresItsSequencesFrameEvents)
{
    fixtures::Bytes b = demodata::Gm050bPack(0, true), e = demodata::Gm050ePack(true);
    Register(b, "gm050b.dat");
    Register(e, "gm050e.dat");
    cSeqEventCount count;
    gm050b* push = Prop<gm050b>(gm050b::kId, 0);
    gm050e* thrown = Prop<gm050e>(gm050e::kId, 0);
    if (push != nullptr && thrown != nullptr) {
        push->SetAction(cObj::kModeNormal, gm050b::kCounter, 0, 0);
        for (int f = 0; f < 10; ++f)
            Frame(*push);
        EXPECT_GT(count.played, 0) << "gm050b's counter sequence";
        count.played = 0;
        for (int f = 0; f < 2 * demodata::kGm0523MotionFrames + 10; ++f)
            Frame(*thrown);
        EXPECT_EQ(thrown->step, 5) << "its sequence runs";
        EXPECT_EQ(count.played, 0) << "gm050e's sequence";
    }
    EXPECT_NE(push, nullptr);
    EXPECT_NE(thrown, nullptr);
    FileRegistry::Remove(b.data());
    FileRegistry::Remove(e.data());
}

TEST_F(Gm050bTest, TheLinkedSequenceTakesAResultOnlyInTheStepsThatTestIt)
{
    Register(packB, "gm050b.dat");
    gm050b* g = Prop<gm050b>(gm050b::kId, 0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->action, gm050b::kIdle);
    g->StartLinked();
    Frame(*g);
    EXPECT_EQ(g->step, 1);
    seen.hold.linkState = 1;
    Frame(*g);
    EXPECT_EQ(g->step, 3) << "result 1 in step 1 plays 003";
    seen.hold.linkState = 4;
    for (int f = 0; f < demodata::kGm0523MotionFrames / 2; ++f)
        Frame(*g);
    EXPECT_EQ(g->action, gm050b::kLinked) << "result 4 in step 3 waits";
    ASSERT_GE(RunTo(*g, gm050b::kFinish), 0) << "and counts in step 5";
    ASSERT_GE(RunTo(*g, gm050b::kRetire), 0);
    for (int f = 0; f < gm050b::kLifetime + 2 && !g->IsRetired(); ++f)
        Frame(*g);
    EXPECT_TRUE(g->IsRetired()) << "retired after its lifetime";
}

TEST_F(Gm050bTest, TheThrowPropOffers358AndThrowsAtItsEnd)
{
    Register(packE, "gm050e.dat");
    gm050e* g = Prop<gm050e>(gm050e::kId, 0);
    ASSERT_NE(g, nullptr);
    g->partner = &boss;
    boss.Position() = D3DXVECTOR4(3.0f, 1.0f, 2.0f, 1.0f);
    for (int f = 0; f < 3 * demodata::kGm0523MotionFrames + demodata::kLinkedPropOfferFrames; ++f)
        Frame(*g);
    EXPECT_FLOAT_EQ(g->Position().x, 3.0f) << "snapped to its boss";
    EXPECT_FALSE(seen.offers.empty());
    for (int a : seen.offers)
        EXPECT_EQ(a, 358);
    EXPECT_EQ(seen.enters, std::vector<int>{359});
    // The answered counter: result 1 in step 3 plays 006 and retires.
    g->StartLinked();
    seen.hold.linkState = 1;
    ASSERT_GE(RunTo(*g, gm050e::kRetire, 4 * demodata::kGm0523MotionFrames), 0);
}

TEST_F(Gm050bTest, WithoutItsMotionsNoSequenceStalls)
{
    gm050b* b = Prop<gm050b>(gm050b::kId, 2);
    ASSERT_NE(b, nullptr);
    b->partner = &boss;
    for (int f = 0; f < 10; ++f)
        Frame(*b);
    EXPECT_EQ(seen.enters, (std::vector<int>{353, 355}));
    seen.Forget();
    gPlayer = nullptr;
    gm050e* e = Prop<gm050e>(gm050e::kId, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_GE(RunTo(*e, gm050e::kRetire, 10), 0) << "without a player the throw prop retires";
    EXPECT_TRUE(seen.enters.empty());
}

// The counter's sequence under bit 6 asks the player's queue for the slow
// world of a ridden boss's strike window (0.05 for 20 frames), once a
// frame; without a player nothing is asked or offered.
TEST_F(Gm050bTest, TheSlowWorldIsAskedOfThePlayersQueue)
{
    Register(packB, "gm050b.dat");
    gm050b* g = Prop<gm050b>(gm050b::kId, 0);
    ASSERT_NE(g, nullptr);
    g->SetAction(cObj::kModeNormal, gm050b::kCounter, 0, 0);
    Frame(*g);
    ASSERT_NE(g->scriptMotion, 0);
    std::vector<std::pair<int, int>> asked;
    const auto drain = [&] {
        ObjCommandQueue::Drain(
            seen,
            [](cObj&, const ObjCommandQueue::cCommand& c, void* into) {
                static_cast<std::vector<std::pair<int, int>>*>(into)->push_back({c.command, c.value});
            },
            &asked);
    };
    drain();
    EXPECT_TRUE(asked.empty()) << "no slow world outside bit 6";
    for (int f = 0; f < 2; ++f) {
        g->motion.seq.SetFlagA(gm050b::kSlowFlag);
        g->SequenceCalls(354);
    }
    drain();
    const std::vector<std::pair<int, int>> twice = {{kPlayerRideSlow, 20}, {kPlayerRideSlow, 20}};
    EXPECT_EQ(asked, twice);
    EXPECT_FLOAT_EQ(kPlayerRideSlowScale, 0.05f);
    gPlayer = nullptr;
    seen.Forget();
    g->motion.seq.SetFlagA(gm050b::kSlowFlag);
    g->motion.seq.SetFlagA(gm050b::kOfferFlag);
    g->SequenceCalls(354);
    asked.clear();
    drain();
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(seen.offers.empty());
}

} // namespace
