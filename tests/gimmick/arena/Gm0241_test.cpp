// em0200's carried platform gm0241: its motion table (0, 11-14 and numbers
// past 1-58 play "gm0241_001" unmirrored), flag 0x40 left set by every
// motion but 43, the sequence's part breaks (C last hides all, drops the
// collider, sets flag 2), the shatter that a fully broken piece ignores,
// the boss's frame words honoured for one update, the blend rates sent to
// the player's queue, and the glow of a piece the bounce search marks.

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "fixtures/motion/GimmickPackWriter.h"
#include "gimmick/arena/gm0241.h"
#include "hit/cColliderSet.h"
#include "hit/cHitScr.h"
#include "hit/cObjHit.h"
#include "model/cModelMesh.h"
#include "obj/Player.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Drives a single gm0241 frame by frame and reads back its meshes, volumes, angles and command
// queues. SetUp registers the motion pack by name before a piece is made, since motions are looked
// up as "gm024a.dat\..." paths. Tests change a piece either by a direct call, which acts at once,
// or by a command pushed on its queue, which shows only after the next Frame. What the piece tells
// the player is read the other way round, by draining the player's queue.
struct Gm0241Test : SmallGimmickTest {
    gimmicktest::cNamedPacks named;

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        named.Start();
        named.registered.push_back(fixtures::PlatformMotionPack());
        // The registry gets the pointer of the element stored in named, not of the temporary, so
        // the bytes outlive SetUp.
        fixtures::Bytes& b = named.registered.back();
        ASSERT_EQ(FileRegistry::Add(b.data(), static_cast<std::uint32_t>(b.size()), "gm024a.dat"), 1);
    }
    void TearDown() override
    {
        named.Stop();
        SmallGimmickTest::TearDown();
    }
    gm0241* MakePiece(std::uint32_t id = gm0241::kId)
    {
        return MakeSmall<gm0241>(id, "BREAK_C_0", true, {}, "BREAK_A_0");
    }
    static bool MotionFlag(const gm0241& p) { return (p.mesh->GetFlags() & gm0241::kMotionFlag) != 0; }
    // A missing mesh answers false just like a hidden one, so a false result proves hiding only
    // where the same name is also seen shown in that test.
    static bool Shown(const gm0241& p, const char* name)
    {
        const cModelMesh* m = p.FindMesh(name);
        return m != nullptr && (m->GetFlags() & cModelMesh::kShown) != 0;
    }
    // Collects the follow rates waiting in the player's queue and leaves other commands out. The
    // callback captures nothing, so the vector travels through the void pointer, and each rate
    // comes back from the integer's bits, not by a numeric conversion. Draining also clears the
    // way for the next case, which expects exactly one rate.
    std::vector<float> TakeRates()
    {
        std::vector<float> out;
        ObjCommandQueue::Drain(
            player,
            [](cObj&, const ObjCommandQueue::cCommand& c, void* to) {
                if (c.command == kPlayerFloorFollowRates)
                    static_cast<std::vector<float>*>(to)->push_back(std::bit_cast<float>(c.value));
            },
            &out);
        return out;
    }
};

TEST_F(Gm0241Test, TheMotionTablePlays001UnmirroredOutsideItsNumbers)
{
    struct Case {
        int number;
        const char* file;
        std::uint32_t flags;
    };
    // Row 6 reads as path "gm024a.dat\gm0241_007.mot" with flags 2. Numbers 23 and 24 share file
    // 031 and differ in the flags alone, so both outputs have to be compared.
    const Case cases[] = {{0, "001", 0},  {11, "001", 0}, {14, "001", 0}, {59, "001", 0}, {-1, "001", 0},
                          {1, "000", 0},  {6, "007", 2},  {8, "008", 2},  {23, "031", 2}, {24, "031", 0},
                          {43, "022", 0}, {44, "02d", 0}, {53, "109", 0}, {54, "109", 0}, {58, "109", 2}};
    for (const Case& c : cases) {
        // 99 is in no row, so a call that leaves the flags unwritten fails.
        std::uint32_t flags = 99;
        const std::string file = gm0241::MotionFile(c.number, &flags);
        EXPECT_EQ(file, std::string("gm024a.dat\\gm0241_") + c.file + ".mot") << c.number;
        EXPECT_EQ(flags, c.flags) << c.number;
    }
}

TEST_F(Gm0241Test, Motion43AloneLeavesFlag40ClearAndItsSequenceBreaksThePartsWithCLast)
{
    gm0241* p = MakePiece();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->mesh, nullptr);
    EXPECT_TRUE(MotionFlag(*p)) << "Init's motion 0";
    for (int n : {1, 15, 17}) {
        p->PlayMotion(n);
        EXPECT_TRUE(MotionFlag(*p)) << n;
    }
    Frame(*p);
    EXPECT_EQ(p->partBroken[0], 0) << "a motion without a sequence breaks nothing";
    ObjCommandQueue::Push(p, gm0241::kCommandPlayMotion, 43);
    Frame(*p);
    EXPECT_EQ(p->motionNumber, 43);
    EXPECT_FALSE(MotionFlag(*p));
    // One counter bounds both loops: the first stops at 5 frames, the second at 10 in total. A
    // break that never comes then fails an expectation instead of hanging the test.
    int frames = 0;
    while (p->partBroken[0] == 0 && frames < 5) {
        Frame(*p);
        ++frames;
    }
    EXPECT_EQ(p->partBroken[0], 1);
    EXPECT_EQ(p->partBroken[1], 1);
    EXPECT_EQ(p->partBroken[3], 1);
    // Parts 0, 1 and 3 go together and 2 follows later; until then the piece is neither fully
    // broken nor has its solid-off flag set.
    EXPECT_EQ(p->partBroken[2], 0);
    EXPECT_FALSE(Shown(*p, "BREAK_A_0")) << "the break meshes hidden";
    EXPECT_EQ(p->fullyBroken, 0);
    EXPECT_EQ(p->mesh->GetFlags() & gm0241::kSolidOffFlag, 0u);
    while (p->partBroken[2] == 0 && frames < 10) {
        Frame(*p);
        ++frames;
    }
    EXPECT_EQ(p->fullyBroken, 1) << "C last";
    EXPECT_NE(p->mesh->GetFlags() & gm0241::kSolidOffFlag, 0u);
    if (p->collider != nullptr) {
        EXPECT_FALSE(p->collider->IsEnabled());
    }
    // The breaks have hidden the meshes, so they are shown again first; otherwise a shatter that
    // did nothing could not be told from one that hid them.
    p->ShowAllMeshes();
    p->Shatter();
    EXPECT_TRUE(Shown(*p, "BREAK_A_0")) << "a fully broken piece ignores the shatter";
}

TEST_F(Gm0241Test, TheShatterHidesAWholePieceWithABankOnly)
{
    gm0241* p = MakePiece(gm0241::kIdB);
    ASSERT_NE(p, nullptr);
    // Bank 0 is forced by hand, so the first Shatter returns with the meshes untouched; the same
    // piece then shatters once the bank is set.
    p->effectBank = 0;
    p->Shatter();
    EXPECT_TRUE(Shown(*p, "BREAK_C_0")) << "no bank: nothing";
    p->effectBank = gm0241::kIdB;
    ObjCommandQueue::Push(p, gm0241::kCommandShatter, 1);
    EXPECT_TRUE(Shown(*p, "BREAK_C_0")) << "not from the boss's worker";
    Frame(*p);
    EXPECT_FALSE(Shown(*p, "BREAK_C_0"));
    EXPECT_FALSE(Shown(*p, "BREAK_A_0"));
    EXPECT_EQ(p->fullyBroken, 0) << "the shatter sets no broken word";
}

TEST_F(Gm0241Test, TheBossesFrameWordsHoldForOneUpdate)
{
    gm0241* p = MakePiece();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->Volume(0), nullptr);
    const float yaw = p->Angles().y;
    // Volume word, push bit and turn share one 32-bit value, so the angle cannot keep a float's
    // full precision; the checks on it use a small tolerance.
    ObjCommandQueue::Push(p, gm0241::kCommandFrameWords,
                          gm0241::FrameWords(gm0241::kWordVolumeB, true, 0.0174533f));
    EXPECT_EQ(p->Volume(1)->IsActive(), 0);
    Frame(*p);
    EXPECT_EQ(p->Volume(0)->IsActive(), 0);
    EXPECT_EQ(p->Volume(1)->IsActive(), 1);
    EXPECT_NE(p->flags.load() & cObj::kFlagBodyPush, 0u);
    EXPECT_NEAR(p->Angles().y - yaw, 0.0174533f, 2e-6f) << "the boss's turn";
    Frame(*p);
    EXPECT_EQ(p->Volume(1)->IsActive(), 0) << "one update only";
    EXPECT_EQ(p->flags.load() & cObj::kFlagBodyPush, 0u);
    EXPECT_NEAR(p->Angles().y - yaw, 0.0174533f, 2e-6f) << "turned once";
    // The second word picks the other volume and turns back past the start: 0.0174533 - 0.02
    // leaves the yaw about 0.0025 below its first value, which also proves that the sign survives
    // the packing.
    const std::int32_t back = gm0241::FrameWords(gm0241::kWordVolumeA, false, -0.02f);
    ObjCommandQueue::Push(p, gm0241::kCommandFrameWords, back);
    Frame(*p);
    EXPECT_EQ(p->Volume(0)->IsActive(), 1);
    EXPECT_NEAR(p->Angles().y - yaw, 0.0174533f - 0.02f, 3e-6f) << "a negative turn";
}

// The boss's time scale holds for the Update after it came; then the
// piece's own handle again.
TEST_F(Gm0241Test, ItRunsOnTheBossesTimeScaleOfTheFrame)
{
    gm0241* p = MakePiece();
    ASSERT_NE(p, nullptr);
    Frame(*p);
    // Read after a frame has run, so it is the scale the piece takes from its own handle.
    const float own = p->timeScale;
    // The command value is an integer, so the scale is sent as the float's bits; a plain
    // conversion would turn 0.2 into 0.
    ObjCommandQueue::Push(p, gm0241::kCommandTimeScale, std::bit_cast<std::int32_t>(0.2f));
    Frame(*p);
    EXPECT_FLOAT_EQ(p->timeScale, 0.2f);
    EXPECT_FLOAT_EQ(p->motion.GetSpeed(), 0.2f);
    Frame(*p);
    EXPECT_FLOAT_EQ(p->timeScale, own);
}

TEST_F(Gm0241Test, ThePlayerStandingOnItGetsTheBlendRatesThroughItsQueue)
{
    gm0241* p = MakePiece();
    ASSERT_NE(p, nullptr);
    Frame(*p);
    EXPECT_TRUE(TakeRates().empty()) << "not standing: none";
    player.groundObject = p;
    struct Case {
        int motion;
        bool turning;
        float rate;
    };
    for (const Case& c : {Case{1, false, 0.01f}, Case{17, false, 0.05f}, Case{38, false, 0.05f}, Case{15, true, 0.05f}}) {
        p->PlayMotion(c.motion);
        // The word names no volume and turns by 0, so the bool is all that it tells the piece.
        if (c.turning)
            ObjCommandQueue::Push(p, gm0241::kCommandFrameWords, gm0241::FrameWords(0, true, 0.0f));
        Frame(*p);
        const std::vector<float> sent = TakeRates();
        ASSERT_EQ(sent.size(), 1u) << c.motion;
        EXPECT_FLOAT_EQ(sent[0], c.rate) << c.motion;
    }
    player.groundObject = nullptr;
}

TEST_F(Gm0241Test, AMarkedPieceGlowsOneFrame)
{
    gm0241* p = MakePiece();
    ASSERT_NE(p, nullptr);
    p->UpdateFade();
    EXPECT_FLOAT_EQ(p->glow, 1.0f);
    // The phase is read before the marked call because the glow must come from the phase as it
    // stood then. sin(phase) + 2 lies between 1 and 3, so a marked piece is never darker than the
    // plain 1.
    const float phase = p->pulsePhase;
    // One mark serves one UpdateFade: the second call after it is back at 1 without anything being
    // cleared by hand.
    p->MarkInUse(0);
    p->UpdateFade();
    EXPECT_FLOAT_EQ(p->glow, std::sin(phase) + 2.0f);
    p->UpdateFade();
    EXPECT_FLOAT_EQ(p->glow, 1.0f);
    EXPECT_EQ(p->GetGimmickMode(), p->motionNumber) << "the search reads the motion number";
}

} // namespace
