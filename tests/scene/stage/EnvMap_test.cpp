// Environment maps by place: capture files bound into the six slots, the
// map of the room the player stands in and the 20-frame cross-fade to the
// next, held while a cut-scene plays; on the counting graphics device.

#include "fixtures/RoomPackWriter.h"
#include "model/ModelFixture.h"

#include "hw/app/GameFlags.h"
#include "obj/RoomContext.h"
#include "scene/EnvMapSet.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using namespace fixtures;

Bytes Bank()
{
    return model_test::TextureBank({0, 0, 0, 0}).bytes;
}

std::vector<Bytes> Banks(int n)
{
    return std::vector<Bytes>(static_cast<std::size_t>(n), Bank());
}

class EnvMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(env.ready);
        cGameProgress::Clear();
        // Without an override the room is the one in checkpoint.nextRoom, which the cross-fade
        // test changes to move the player.
        gGameProgress.checkpoint.roomOverride = -1;
        EnvMapSet::Init();
        EnvMapSet::Start();
    }
    void TearDown() override
    {
        EnvMapSet::Stop();
        for (int s = 0; s < EnvMapSet::kSlots; ++s)
            if (EnvMapSet::SlotKey(s) != -1)
                EnvMapSet::QueueRelease(EnvMapSet::SlotKey(s));
        // QueueRelease only asks for the release; the slots are emptied here. It has to happen
        // before kept and env are destroyed, as the slots refer to the file bytes and to graphics
        // resources.
        EnvMapSet::ProcessReleases();
        EnvMapSet::Init();
        GameFlags::Store(2, 0);
        cGameProgress::Clear();
    }
    void Register(int key, const Bytes& ctx)
    {
        // Register is given a pointer into the stored copy, so the bytes outlive the call and a
        // temporary can be passed in.
        kept.push_back(ctx);
        EnvMapSet::Register(key, kept.back().data(), kept.back().size());
    }
    void Step() { EnvMapSet::UpdateAreaAt(point); }

    model_test::cModelEnvironment env;
    std::vector<Bytes> kept;
    const float point[3] = {0, 0, 0};
};

TEST_F(EnvMapTest, CaptureFilesBindTheBanksThatLieInsideThemAtMostThirtyTwo)
{
    Bytes bad = BuildCtx(Banks(1));
    bad[0] = 'X';
    Bytes outside = BuildCtx(Banks(3));
    // The second entry of the offset table now points 16 bytes past the end of the file. Only bank
    // 1 is lost; banks 0 and 2 still bind.
    SetLE32(outside, kCtxOffsetsAt + 4, static_cast<std::uint32_t>(outside.size() + 16));
    Bytes truncated = BuildCtx(Banks(2));
    // The missing 40 bytes come off the end, so they cut the last bank and leave the first whole.
    truncated.resize(truncated.size() - 40);
    struct {
        const char* what;
        Bytes ctx;
        bool taken;
        std::vector<int> bound; // bank indices that find a column
        std::vector<int> missing;
    } const cases[] = {
        {"two banks", BuildCtx(Banks(2)), true, {0, 1}, {2}},
        {"thirty-three banks", BuildCtx(Banks(33)), true, {0, 31}, {32}},
        {"an empty bank in between", BuildCtx({Bank(), Bytes(), Bank()}), true, {0, 2}, {1}},
        {"a bank past the end", outside, true, {0, 2}, {1}},
        {"a cut bank", truncated, true, {0}, {1}},
        {"no capture file", bad, false, {}, {0}},
        {"a count past the offset table", BuildCtx(Banks(1), 1000), false, {}, {0}},
        {"the header alone", Bytes(bad.begin(), bad.begin() + 4), false, {}, {0}},
    };
    int key = 0x100;
    for (const auto& c : cases) {
        // Each case gets a key of its own, starting at 0x101, so a slot left over from the case
        // before cannot pass for this one.
        Register(++key, c.ctx);
        EXPECT_EQ(EnvMapSet::SlotKey(0) == key, c.taken) << c.what;
        for (int b : c.bound)
            EXPECT_EQ(EnvMapSet::FindColumn(key, b), b) << c.what << ", bank " << b;
        for (int b : c.missing)
            EXPECT_EQ(EnvMapSet::FindColumn(key, b), EnvMapSet::kNoColumn) << c.what << ", bank " << b;
        // Files that were refused are released as well; a key without a slot changes nothing.
        EnvMapSet::QueueRelease(key);
        EnvMapSet::ProcessReleases();
        EXPECT_EQ(EnvMapSet::SlotKey(0), -1) << c.what;
    }
    EXPECT_GT(EnvMapSet::MissingMaps(), 0) << "misses of banks past 0 are counted";
    EXPECT_EQ(EnvMapSet::FindColumn(-1, 0), EnvMapSet::kNoColumn);
    EXPECT_EQ(EnvMapSet::IsColumnValid(EnvMapSet::kBuiltinFirst), 1);
}

TEST_F(EnvMapTest, SixContainersAtMostAndARoomPackBringsItsOwn)
{
    for (int i = 0; i < EnvMapSet::kSlots + 1; ++i)
        Register(0x200 + i, BuildCtx(Banks(1)));
    for (int s = 0; s < EnvMapSet::kSlots; ++s)
        EXPECT_EQ(EnvMapSet::SlotKey(s), 0x200 + s);
    EXPECT_EQ(EnvMapSet::FindColumn(0x206, 0), EnvMapSet::kNoColumn) << "the seventh finds no slot";
    EXPECT_EQ(EnvMapSet::FindColumn(0x203, 0), 3 << 8);

    EnvMapSet::QueueRelease(0x203);
    EnvMapSet::ProcessReleases();
    RoomPackSpec spec;
    spec.room = 0x12c;
    spec.others = {RoomMember(0x12c, "ctx", BuildCtx(Banks(2)))};
    const Bytes pack = BuildRoomPack(spec);
    cRoomContext room;
    room.roomId = 0x12c;
    room.pack = cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size()));
    EnvMapSet::RegisterRoom(room);
    // Slot 3 was freed above, so bank 1 of the room's file becomes column 3 * 256 + 1 = 769.
    EXPECT_EQ(EnvMapSet::FindColumn(0x12c, 1), (3 << 8) | 1) << "the freed slot";
}

TEST_F(EnvMapTest, TheRoomsMapCrossFadesOverTwentyFramesAndHoldsDuringACutScene)
{
    Register(0x12b, BuildCtx(Banks(1)));
    Register(0x12c, BuildCtx(Banks(1)));
    const int columnB = EnvMapSet::FindColumn(0x12b, 0), columnC = EnvMapSet::FindColumn(0x12c, 0);
    gGameProgress.checkpoint.nextRoom = 0x12b;
    Step();
    // This refers to the live state, so the checks below see the result of each later Step without
    // fetching it again.
    const EnvMapSet::cAreaState& a = EnvMapSet::AreaState();
    EXPECT_EQ(a.columnA, columnB) << "the first map is taken as it is";
    EXPECT_EQ(a.target, columnB);
    EXPECT_EQ(a.inArea, 0) << "no environment area: the current room's map";
    // A blend of -1 means that no fade is running. The first map has to settle before the next
    // room is set, so that the fade measured below starts from 0.
    while (a.blend != -1.0f)
        Step();

    gGameProgress.checkpoint.nextRoom = 0x12c;
    Step();
    EXPECT_EQ(a.columnB, columnC);
    EXPECT_EQ(a.blend, 0.0f);
    // The flags and the faces are worked out here from the area state, so they are read only after
    // this call.
    EnvMapSet::PrepareDraw();
    EXPECT_NE(EnvMapSet::Flags() & EnvMapSet::kBlending, 0u);
    EXPECT_EQ(EnvMapSet::Face(2).indexA, columnB);
    EXPECT_EQ(EnvMapSet::Face(2).indexB, columnC);
    EXPECT_NE(EnvMapSet::Face(2).a.bank, nullptr);
    EXPECT_EQ(EnvMapSet::Face(2).a.index, 2u) << "face k is texture k of the bank";

    GameFlags::SetBits(2, 0x40000000);
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_EQ(a.blend, 0.0f) << "a cut-scene holds the fade";
    GameFlags::ClearBits(2, 0x40000000);
    int frames = 0;
    while (a.blend != -1.0f && frames < 100) {
        Step();
        ++frames;
    }
    // One frame of slack is allowed around the 20, since the steps that begin and end the fade may
    // or may not count.
    EXPECT_NEAR(frames, EnvMapSet::kBlendFrames, 1);
    EXPECT_EQ(a.columnA, columnC);

    // A map whose slot goes is no map; the fade stops.
    gGameProgress.checkpoint.nextRoom = 0x12b;
    // This step begins a fade to 0x12b, and its slot is taken away while the fade runs. After
    // PrepareDraw the lost column is gone and blending is off.
    Step();
    EnvMapSet::QueueRelease(0x12b);
    EnvMapSet::ProcessReleases();
    EnvMapSet::PrepareDraw();
    EXPECT_EQ(a.columnB, EnvMapSet::kNoColumn);
    EXPECT_EQ(a.blend, -1.0f);
    EXPECT_EQ(EnvMapSet::Flags() & EnvMapSet::kBlending, 0u);
}

// A draw worker resolves and binds columns while the game task fills and
// empties the slot: every answer is the slot's column or none.
TEST_F(EnvMapTest, ADrawWorkerBindsColumnsWhileSlotsComeAndGo)
{
    const Bytes ctx = BuildCtx(Banks(2));
    std::atomic<bool> stop{false};
    // The worker only counts wrong answers, and the test thread judges the total after the join.
    std::atomic<int> odd{0};
    std::thread worker([&] {
        while (!stop.load()) {
            const int column = EnvMapSet::FindColumn(0x300, 1);
            // The file always goes into slot 0, so bank 1 is column 1. Anything else but kNoColumn
            // would be a mixture of an old and a new slot state.
            if (column != EnvMapSet::kNoColumn && column != 1)
                odd.fetch_add(1);
            // The slot may be released between the lookup and the bind, and kNoColumn is passed on
            // as well, so BindColumn has to cope with both.
            EnvMapSet::BindColumn(column);
        }
    });
    for (int i = 0; i < 500; ++i) {
        EnvMapSet::Register(0x300, ctx.data(), ctx.size());
        EnvMapSet::QueueRelease(0x300);
        EnvMapSet::ProcessReleases();
    }
    stop.store(true);
    // The join comes before ctx, stop and odd go out of scope, as the worker uses the flags and
    // the slots point into ctx.
    worker.join();
    EXPECT_EQ(odd.load(), 0);
    EnvMapSet::ResetShaderTextures();
}

} // namespace
