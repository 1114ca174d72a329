// Room effect switches: the trigger data reader, the evaluation of the
// switches from triggers, requests, blocks and presets, the effects the
// switches start and end through their handles, the slots and groups of the
// rooms, and the room start and release that hand the pack over.

#include "EspTestSupport.h"
#include "obj/EspHandle.h"
#include "esp/EspManager.h"
#include "esp/RoomEffectSet.h"
#include "esp/SsdTriggers.h"
#include "file/cDatPack.h"
#include "fixtures/DatWriter.h"
#include "fixtures/SsdWriter.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/SlowMotionManager.h"

#include <functional>
#include <optional>
#include <set>

namespace {

using namespace esp_test;
using fixtures::SsdRecord;
using fixtures::SsdSpec;
using fixtures::TriggerSphere;

constexpr int kRoom = 0x12;
// The owner id of a room's effects and bank is 0xF000 plus the room number, here 0xF000 + 0x12.
constexpr std::uint32_t kRoomOwner = 0xF012;

// Switch s in a two-word mask.
fixtures::Ef2Switch Switch(std::uint32_t slot, std::initializer_list<int> switches)
{
    // Switches count from the top bit of each word. Switch 3 is 0x80000000 >> 3 = 0x10000000 in
    // word 0, and switch 40 is bit 40 % 32 = 8 from the top of word 1, 0x00800000. Only 0 to 63
    // fit the two masks.
    fixtures::Ef2Switch sw{slot, {0, 0}};
    for (int s : switches)
        sw.masks[s / 32] |= 0x80000000u >> (s % 32);
    return sw;
}

// The volume is a sphere of radius 1 around `at`, so triggers placed 10 apart never overlap.
// `slow` matters only with kSlowSwitch in the flags.
SsdRecord Trigger(int room, int s, std::uint32_t flags, const D3DXVECTOR3& at, int slow = 0)
{
    SsdRecord r;
    r.room = static_cast<std::uint16_t>(room);
    r.switchNo = static_cast<std::uint16_t>(s);
    r.flags = flags;
    r.slowSwitchNo = static_cast<std::uint16_t>(slow);
    r.volume = TriggerSphere(at, 1.0f);
    return r;
}

// Returns the whole set rather than testing one switch, so a comparison also catches switches that
// are on but should not be.
std::set<int> ActiveSwitches(int slot)
{
    std::set<int> on;
    for (int s = 0; s < RoomEffectSet::kSwitches; ++s)
        if (RoomEffectSet::IsActive(slot, s))
            on.insert(s);
    return on;
}

class RoomEffectSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fx.Ready());
        // Word 2 holds the bits that make a switch going off kill its effects instead of ending
        // them, so it has to start clear.
        for (int w : {2, 14})
            GameFlags::Store(w, 0);
    }
    void TearDown() override
    {
        // These values are global and outlive the fixture. Slow motion or a flag left on by the
        // last row of a test would change which switches the next test sees.
        SlowMotionManager::primaryRunning = 0;
        EspManager::EffectFlags() = 0;
        GameFlags::Store(2, 0);
    }

    // The room's block: effects 256 + j for the slots j of the switch
    // entries, each a root alone for 50 frames.
    const Bytes& Block(const std::vector<fixtures::Ef2Switch>& switches, const std::vector<std::uint32_t>& effects)
    {
        Ef2Spec spec;
        spec.switches = switches;
        for (std::uint32_t j : effects)
            spec.effects2.push_back(Effect(j, {Entry(0, 50)}));
        // Each block sits behind its own pointer, so the reference returned stays valid when a
        // later call makes the vector grow.
        keep.push_back(std::make_unique<Bytes>(fixtures::BuildEf2(cEffectSystem::WithTexture(spec))));
        return *keep.back();
    }
    const Bytes& Ssd(const SsdSpec& spec)
    {
        keep.push_back(std::make_unique<Bytes>(fixtures::BuildSsd(spec)));
        return *keep.back();
    }
    // Registers the room's bank and switches, and its triggers when given.
    int Room(int room, const Bytes& block, const Bytes* ssd = nullptr)
    {
        EspManager::RegisterRoomBank(room, block.data(), block.size());
        RoomEffectSet::Register(room, block.data(), block.size());
        if (ssd != nullptr)
            RoomEffectSet::RegisterTriggers(room, ssd->data(), ssd->size());
        // The slot is -1 when the room was refused, so callers check it before they use it as an
        // index.
        return RoomEffectSet::SlotOf(room);
    }
    static int Roots(int effect)
    {
        // The IsAlive test keeps instances that are still listed but already dead out of the
        // count.
        return static_cast<int>(cEffectSystem::Listed([effect](const EspInstance& i) {
                                    return i.IsAlive() && i.typeId == 100 && i.effectNumber == effect;
                                }).size());
    }

    cEffectSystem fx;
    std::vector<std::unique_ptr<Bytes>> keep;
    // Outside every trigger sphere used with this fixture, so Evaluate(far, far) leaves only
    // requests and presets to turn switches on.
    const D3DXVECTOR3 far{100, 100, 100};
};

TEST(SsdTriggers, TheReaderFindsRecordsByVersionAndChecksEveryOffset)
{
    struct cRow {
        const char* what;
        float version;
        std::size_t recordsAt;
    };
    // The header is 0x0c bytes for version 0.0 and 0x10 for the others. Version 0.5 shows that the
    // longer header does not start only at 1.0.
    const cRow rows[] = {{"version 0.0", 0.0f, 0x0c}, {"version 1.0", 1.0f, 0x10}, {"version 0.5", 0.5f, 0x10}};
    for (const cRow& row : rows) {
        SCOPED_TRACE(row.what);
        SsdSpec spec;
        spec.version = row.version;
        // The two records differ in room, switch, flags and place, so reading the wrong record or
        // a shifted field cannot pass.
        spec.records = {Trigger(0x12, 3, 0, {1, 0, 0}), Trigger(0x13, 40, 0x20000000u, {5, 0, 0}, 41)};
        const Bytes ssd = fixtures::BuildSsd(spec);
        ASSERT_TRUE(SsdTriggers::Check(ssd.data(), ssd.size()));
        const SsdTriggers t(ssd.data(), ssd.size());
        ASSERT_EQ(t.Count(), 2);
        // A record is 0x90 bytes with its flags at 0x08. For version 0.0 the second record's flags
        // are at 0x0c + 0x90 + 0x08 = 0xa4, otherwise at 0xa8. This checks the fixture's bytes
        // without the reader.
        EXPECT_EQ(fixtures::GetLE32(ssd, row.recordsAt + 0x90 + 0x08), 0x20000000u) << "the writer agrees";
        const SsdTriggers::Record r = t.At(1);
        EXPECT_EQ(r.room, 0x13);
        EXPECT_EQ(r.switchNo, 40);
        EXPECT_EQ(r.flags, 0x20000000u);
        EXPECT_EQ(r.slowSwitchNo, 41);
        // (1, 0.5, 0) lies 0.5 from the first centre, inside the radius of 1, while (5, 0, 0) lies
        // 4 away.
        EXPECT_EQ(t.Contains(t.At(0), {1, 0.5f, 0}), 1);
        EXPECT_EQ(t.Contains(t.At(0), {5, 0, 0}), 0);
        EXPECT_EQ(t.Contains(r, {5, 0, 0}), 1);
    }

    // Refused: what does not hold the records; reported: bad volumes and
    // switch numbers (the evaluation skips them).
    SsdSpec spec;
    spec.records = {Trigger(0x12, 3, 0, {1, 0, 0})};
    Bytes good = fixtures::BuildSsd(spec);
    struct cBad {
        const char* what;
        std::size_t cut;             // bytes kept (0: all)
        std::optional<std::uint16_t> count;
        std::optional<std::uint32_t> volumeAt;
        std::uint16_t switchNo;
        // `accepted` is the verdict of Check on the whole data, and `contained` is whether a
        // reader on the same bytes finds the point in its single record. A bad volume is accepted
        // but contains nothing.
        bool accepted;
        bool contained;
        const char* message;
    };
    // An empty optional keeps the value the writer computes. 0x0b is one byte less than the
    // shortest header. The cut at 0x10 + 0x90 + 20 = 180 bytes keeps the header and the record
    // whole, so only the volume is damaged. Switch 64 has a good volume, so it is reported and
    // still contains the point.
    const cBad bad[] = {
        {"too short for the header", 0x0b, {}, {}, 3, false, false, "ssd:"},
        {"more records than bytes", 0, 2, {}, 3, false, false, "do not fit"},
        {"a volume past the end", 0, {}, 0x10000, 3, true, false, "volume"},
        {"a volume cut short", 0x10 + 0x90 + 20, {}, {}, 3, true, false, "volume"},
        {"switch 64", 0, {}, {}, 64, true, true, "switch 64"},
        {"no records", 0, 0, {}, 3, true, false, nullptr},
    };
    for (const cBad& b : bad) {
        SCOPED_TRACE(b.what);
        SsdSpec s = spec;
        s.count = b.count;
        s.records[0].volumeAt = b.volumeAt;
        s.records[0].switchNo = b.switchNo;
        Bytes bytes = fixtures::BuildSsd(s);
        if (b.cut != 0)
            bytes.resize(b.cut);
        // The shortened buffer may still have the removed bytes in its spare capacity. The fresh
        // copy holds just the bytes that count, so a read past the end cannot find the old volume
        // there.
        const std::vector<std::uint8_t> exact(bytes.begin(), bytes.end());
        // The capture has to exist before Check runs, or the messages would be missed.
        Hw::cDebugCapture capture;
        EXPECT_EQ(SsdTriggers::Check(exact.data(), exact.size()), b.accepted);
        if (b.message != nullptr) {
            EXPECT_TRUE(capture.Contains(b.message)) << capture.Text();
        } else {
            EXPECT_EQ(capture.Text(), "");
        }
        const SsdTriggers t(exact.data(), exact.size());
        // The count is tested first, so At(0) is not called on a reader that holds no record.
        EXPECT_EQ(t.Count() == 1 && t.Contains(t.At(0), {1, 0, 0}) == 1, b.contained);
    }
    EXPECT_FALSE(SsdTriggers::Check(nullptr, 64));
}

TEST_F(RoomEffectSetTest, TriggersSetAndClearSwitchesTheLaterRecordWinning)
{
    const D3DXVECTOR3 a(0, 0, 0), b(10, 0, 0), c(20, 0, 0), d(30, 0, 0), e(40, 0, 0);
    SsdSpec spec;
    // The order of the records matters. At `a` switch 3 is set and then cleared, so it ends off;
    // at `b` switch 5 is cleared and then set, so it ends on. The records for switch 64 and room
    // 0x13 also sit at `a`, so the empty set expected there shows that neither gets through.
    spec.records = {
        Trigger(kRoom, 3, 0, a),
        Trigger(kRoom, 3, SsdTriggers::kClearSwitch, a),
        Trigger(kRoom, 5, SsdTriggers::kClearSwitch, b),
        Trigger(kRoom, 5, 0, b),
        Trigger(kRoom, 40, SsdTriggers::kTestPlayer, c),
        Trigger(kRoom, 7, SsdTriggers::kSlowSwitch, d, 8),
        Trigger(kRoom, 9, SsdTriggers::kSkipWithFlag, e),
        Trigger(kRoom, 10, SsdTriggers::kSkipWithoutFlag, e),
        Trigger(kRoom, 64, 0, a),       // not a switch: skipped
        Trigger(0x13, 11, 0, a),        // a room not registered
    };
    const int slot = Room(kRoom, Block({}, {}), &Ssd(spec));
    ASSERT_GE(slot, 0);
    struct cRow {
        const char* what;
        D3DXVECTOR3 eye, player;
        bool slow, flag;
        std::set<int> on;
    };
    // Evaluate works the trigger switches out afresh from the two positions. Switch 40 of one row
    // is gone in the next, when the player is no longer at `c`. The eye and the player each reach
    // only their own kind of trigger, and the last row has both at once.
    const cRow rows[] = {
        {"nowhere", far, far, false, false, {}},
        {"a clear after a set", a, far, false, false, {}},
        {"a set after a clear", b, far, false, false, {5}},
        {"the player's trigger by the eye", c, far, false, false, {}},
        {"the player's trigger by the player", far, c, false, false, {40}},
        {"the normal switch", d, far, false, false, {7}},
        {"the slow-motion switch", d, far, true, false, {8}},
        {"without the flag", e, far, false, false, {9}},
        {"with the flag", e, far, false, true, {10}},
        {"both positions", b, c, false, false, {5, 40}},
    };
    for (const cRow& row : rows) {
        SCOPED_TRACE(row.what);
        // Slow motion and the flag are set before Evaluate, which reads them. At `d` one record
        // gives switch 7, or 8 in slow motion. At `e` the flag decides which of two records is
        // skipped, leaving 9 without it and 10 with it.
        SlowMotionManager::primaryRunning = row.slow ? 1 : 0;
        EspManager::EffectFlags() = row.flag ? EspManager::EffectFlag(0) : 0;
        RoomEffectSet::Evaluate(row.eye, row.player);
        EXPECT_EQ(ActiveSwitches(slot), row.on);
    }
}

TEST_F(RoomEffectSetTest, RequestsBlocksAndPresetsShapeTheMask)
{
    // The room has no triggers and its block no switch entries, so the mask can come only from the
    // calls in the rows.
    const int slot = Room(kRoom, Block({}, {}));
    ASSERT_GE(slot, 0);
    using S = RoomEffectSet;
    struct cRow {
        const char* what;
        std::function<void()> act;
        bool slow;
        std::set<int> on;
    };
    // The rows are one sequence, each working on the state the earlier ones left, so they cannot
    // be reordered or run alone. The request for switch 3 from the first row is still stored while
    // mode 1 hides it, which is why mode 0 brings {3} back.
    const cRow rows[] = {
        {"a request", [] { S::SetRequest(kRoom, 3, 1); }, false, {3}},
        {"blocked by A", [] { S::SetAllowedA(kRoom, 3, 0); }, false, {}},
        {"allowed by A again", [] { S::SetAllowedA(kRoom, 3, 1); }, false, {3}},
        {"blocked by B", [] { S::SetAllowedB(kRoom, 3, 0); }, false, {}},
        {"all of B allowed", [] { S::AllowAllB(); }, false, {3}},
        {"presets in mode 0 are not used", [] { S::SetPresetA(kRoom, 20, 1); }, false, {3}},
        {"mode 1 clears them", [] { S::SetMode(kRoom, 1); }, false, {}},
        {"presets after the mode stay", [] {
             // Set A applies at normal speed and set B in slow motion, so only 21 shows here and
             // only 40 in the next row. Preset 20 is gone because the change from mode 0 to 1
             // cleared it. Setting mode 1 again is no change and clears nothing.
             S::SetPresetA(kRoom, 21, 1);
             S::SetPresetB(kRoom, 40, 1);
         }, false, {21}},
        {"preset B in slow motion", [] {}, true, {40}},
        {"a second mode change keeps them", [] { S::SetMode(kRoom, 1); }, false, {21}},
        {"back to the triggers", [] { S::SetMode(kRoom, 0); }, false, {3}},
        {"switch numbers outside 0-63", [] {
             // 64 and -1 are the nearest numbers on either side of the valid range; a request for
             // either leaves the mask as it was.
             S::SetRequest(kRoom, 64, 1);
             S::SetRequest(kRoom, -1, 1);
             S::SetPresetA(kRoom, 99, 1);
         }, false, {3}},
        {"another room", [] { S::SetRequest(0x13, 4, 1); }, false, {3}},
        {"a request cleared", [] { S::SetRequest(kRoom, 3, 0); }, false, {}},
    };
    for (const cRow& row : rows) {
        SCOPED_TRACE(row.what);
        row.act();
        SlowMotionManager::primaryRunning = row.slow ? 1 : 0;
        RoomEffectSet::Evaluate(far, far);
        EXPECT_EQ(ActiveSwitches(slot), row.on);
    }
    EXPECT_EQ(RoomEffectSet::Mode(slot), 0);
    // Going back to mode 0 stops the presets from being used but does not erase them. The last
    // argument picks the set: false for A, true for B.
    EXPECT_TRUE(RoomEffectSet::IsPreset(slot, 21, false));
    EXPECT_TRUE(RoomEffectSet::IsPreset(slot, 40, true));
}

TEST_F(RoomEffectSetTest, SwitchesStartTheirEffectsOnceAndEndThemWhenOff)
{
    // Entry 0 (effect 258) goes with switches 3 and 40, entry 1 (effect 261)
    // with switch 3; slot 70 is not a switch; 6 has no effect in the block.
    const Bytes& block = Block({Switch(2, {3, 40}), Switch(5, {3}), Switch(70, {3}), Switch(6, {41})}, {2, 5, 6 + 64});
    // Effect 326 (256 + 70) is in the block, so slot 70 is passed over for its number and not for
    // want of an effect. Switch 3 therefore starts two effects, not three.
    const int slot = Room(kRoom, block);
    ASSERT_GE(slot, 0);
    fixtures::Ef2Switch forty = Switch(0, {40});
    EXPECT_EQ(forty.masks[1], 0x00800000u) << "switch 40 in the second word";

    RoomEffectSet::SetRequest(kRoom, 3, 1);
    RoomEffectSet::Evaluate(far, far);
    EXPECT_TRUE(RoomEffectSet::IsStarted(slot, 3));
    EspHandle& handle = RoomEffectSet::SwitchHandle(slot, 3);
    EXPECT_EQ(handle.Count(), 2);
    EXPECT_EQ(Roots(258), 1);
    EXPECT_EQ(Roots(261), 1);
    // The anchor is the head of the handle's list and not an effect, so the walk starts at the
    // node after it.
    for (const EspLinkNode* n = handle.anchor.next; n != nullptr; n = n->next) {
        const EspInstance& root = *n->instance;
        EXPECT_EQ(root.ownerId, kRoomOwner);
        EXPECT_EQ(root.key, static_cast<int>(0x80000000u));
        EXPECT_EQ(root.keyOwner, 0u);
        EXPECT_EQ(root.CallFlags(), EspCall::kDebugOnly);
        EXPECT_EQ(root.timeScaleRef.GetNode(), GlobalTimeScaleHandles[0].GetNode());
    }
    RoomEffectSet::Evaluate(far, far);
    EXPECT_EQ(handle.Count(), 2) << "started once while on";
    // Restart forgets that the switches were started but leaves the running effects alone, so the
    // next evaluation adds two new roots to the two old ones.
    RoomEffectSet::Restart();
    RoomEffectSet::Evaluate(far, far);
    EXPECT_EQ(handle.Count(), 4) << "started again after a restart";

    // Switch 41 goes with slot 6, effect 262, which the block does not have. Because the switch
    // counts as started all the same, the call is not repeated at each evaluation.
    RoomEffectSet::SetRequest(kRoom, 41, 1);
    RoomEffectSet::Evaluate(far, far);
    EXPECT_TRUE(RoomEffectSet::IsStarted(slot, 41)) << "a failed call leaves the switch started";
    EXPECT_EQ(RoomEffectSet::SwitchHandle(slot, 41).Count(), 0);

    struct cRow {
        const char* what;
        std::uint32_t word2;
        bool killed;
    };
    // Either bit of word 2 is enough by itself to turn the ending into a kill.
    const cRow rows[] = {{"ended", 0, false}, {"killed (0x40000000)", 0x40000000u, true},
                         {"killed (0x400000)", 0x400000u, true}};
    for (const cRow& row : rows) {
        SCOPED_TRACE(row.what);
        RoomEffectSet::SetRequest(kRoom, 3, 1);
        RoomEffectSet::SetRequest(kRoom, 40, 1);
        // In the first row switch 3 is still on from above and only 40 starts. In the later rows
        // both were off, so both start again.
        RoomEffectSet::Evaluate(far, far);
        EspHandle& forty = RoomEffectSet::SwitchHandle(slot, 40);
        ASSERT_GE(forty.Count(), 1);
        EXPECT_EQ(forty.First()->effectNumber, 258);
        // Word 2 is set only around the evaluation that turns the switches off, so it cannot
        // affect how the next row starts its effects.
        GameFlags::Store(2, row.word2);
        RoomEffectSet::SetRequest(kRoom, 3, 0);
        RoomEffectSet::SetRequest(kRoom, 40, 0);
        RoomEffectSet::Evaluate(far, far);
        GameFlags::Store(2, 0);
        EXPECT_FALSE(RoomEffectSet::IsStarted(slot, 3));
        if (row.killed) {
            // Counts are not negative, so a sum of 0 means both handles are empty.
            EXPECT_EQ(handle.Count() + forty.Count(), 0);
        } else {
            ASSERT_GE(handle.Count(), 2);
            for (const EspLinkNode* n = handle.anchor.next; n != nullptr; n = n->next)
                EXPECT_EQ(n->instance->endLength, RoomEffectSet::kEndFrames);
            // No frame has run before this loop, and 31 is less than the 50 frames the effects
            // live. They can be gone by then only because the switches ended them.
            for (int i = 0; i < 31; ++i)
                cEffectSystem::Frame();
            EXPECT_EQ(handle.Count() + forty.Count(), 0) << "gone after the 30 frames";
        }
        // Clears what the row left. Both switches are off by now, so the next row's requests start
        // fresh effects.
        EspManager::KillAll();
        cEffectSystem::Frame();
    }
}

TEST_F(RoomEffectSetTest, SevenSlotsInThreeGroupsAndWhatAReleaseKeeps)
{
    const Bytes& block = Block({Switch(2, {3})}, {2});
    struct cRow {
        int room;
        int slot; // -1: refused
    };
    // Rooms 0x10 to 0x16 fill the seven slots in order, and 0x17 is refused although its group is
    // in use, because no slot is left. The group is the room number without its last hex digit.
    const cRow rows[] = {{0x10, 0}, {0x11, 1}, {0x12, 2}, {0x13, 3}, {0x14, 4}, {0x15, 5}, {0x16, 6}, {0x17, -1}};
    for (const cRow& row : rows)
        EXPECT_EQ(Room(row.room, block), row.slot) << std::hex << row.room;

    RoomEffectSet::SetRequest(0x13, 3, 1);
    RoomEffectSet::Evaluate(far, far);
    EXPECT_EQ(RoomEffectSet::SwitchHandle(3, 3).Count(), 1);
    // Release kills the effects and frees the slot, but the slot's request and started state stay
    // behind for the next room that gets it.
    RoomEffectSet::Release(0x13);
    EXPECT_EQ(RoomEffectSet::SlotOf(0x13), -1);
    EXPECT_EQ(RoomEffectSet::SwitchHandle(3, 3).Count(), 0) << "its effects are killed";
    // Frees slot 4, which room 0x31 takes further down.
    RoomEffectSet::Release(0x14);
    RoomEffectSet::Release(0x99); // not registered: nothing

    EXPECT_EQ(Room(0x20, block), 3) << "the first free slot, with the old slot's state";
    EXPECT_TRUE(RoomEffectSet::IsStarted(3, 3));
    RoomEffectSet::Evaluate(far, far);
    EXPECT_TRUE(RoomEffectSet::IsActive(3, 3)) << "the request is the slot's";
    EXPECT_EQ(RoomEffectSet::SwitchHandle(3, 3).Count(), 0) << "started already: not started again";
    // The inherited started state keeps the new room's switch from starting anything until Restart
    // clears it.
    RoomEffectSet::Restart();
    RoomEffectSet::Evaluate(far, far);
    EXPECT_EQ(RoomEffectSet::SwitchHandle(3, 3).Count(), 1) << "the handle works again";
    EXPECT_EQ(Room(0x31, block), 4) << "a third group";
    RoomEffectSet::Release(0x15);
    // Slot 5 is free at this point, so room 0x40 is refused only for being a fourth group besides
    // 0x1x, 0x2x and 0x3x. Room 0x22 then gets that very slot because its group is already in use.
    EXPECT_EQ(Room(0x40, block), -1) << "a fourth group";
    EXPECT_EQ(Room(0x22, block), 5) << "a group in use";
    EspManager::KillAll();
}

TEST_F(RoomEffectSetTest, TheRoomStartAndReleaseHandThePackOver)
{
    Ef2Entry persistent = Emitting(0, 1, 1, 0);
    // 0x8000 in the word at 0x000 makes what this entry creates persistent, which the IsPersistent
    // count below depends on.
    Param32(persistent, 0x000, 0x8000);
    Ef2Spec spec;
    spec.switches = {Switch(2, {3})};
    spec.effects2 = {Effect(2, {persistent})};
    const Bytes eff = fixtures::BuildEf2(cEffectSystem::WithTexture(spec));
    struct cRow {
        const char* what;
        float version;
        bool badSsd;
        bool triggers;
    };
    const cRow rows[] = {{"version 0.0", 0.0f, false, true}, {"version 2.0", 2.0f, false, true},
                         {"a bad ssd", 1.0f, true, false}};
    for (const cRow& row : rows) {
        SCOPED_TRACE(row.what);
        SsdSpec s;
        s.version = row.version;
        s.records = {Trigger(kRoom, 3, 0, {1, 2, 3})};
        // A count of 9 with a single record does not fit the data, so the triggers are refused.
        // The room still gets its bank and slot from the eff member.
        if (row.badSsd)
            s.count = 9;
        const Bytes pack = fixtures::BuildDat({{"r012.eff", "eff", eff}, {"r012.ssd", "ssd", fixtures::BuildSsd(s)}});
        const cDatPack dat(pack.data(), static_cast<std::uint32_t>(pack.size()));
        EspManager::OnRoomStart(kRoom, dat);
        EXPECT_EQ(EspManager::HasBank(kRoomOwner), 1);
        const int slot = RoomEffectSet::SlotOf(kRoom);
        ASSERT_GE(slot, 0);
        EXPECT_EQ(RoomEffectSet::HasTriggers(kRoom), row.triggers);
        // The eye is at the centre of the trigger's sphere, so the switch goes on exactly when the
        // triggers were taken over.
        RoomEffectSet::Evaluate({1, 2, 3}, far);
        EXPECT_EQ(RoomEffectSet::IsStarted(slot, 3), row.triggers);
        // The emitter needs frames to run before there is a particle to count.
        for (int i = 0; i < 3; ++i)
            cEffectSystem::Frame();
        const int persistentLeft = static_cast<int>(
            cEffectSystem::Listed([](const EspInstance& i) { return i.IsAlive() && i.IsPersistent() != 0; }).size());
        EXPECT_EQ(persistentLeft, row.triggers ? 1 : 0);
        // The eye leaves the sphere and the switch goes off. The persistent particle has to
        // survive this and go only with the room's release below.
        RoomEffectSet::Evaluate(far, far);
        EXPECT_FALSE(RoomEffectSet::IsStarted(slot, 3));
        EXPECT_EQ(cEffectSystem::CountType(0), persistentLeft) << "a switch going off spares persistent effects";

        EspManager::OnRoomRelease(kRoom);
        EXPECT_EQ(EspManager::HasBank(kRoomOwner), 0);
        EXPECT_EQ(RoomEffectSet::SlotOf(kRoom), -1);
        EXPECT_FALSE(RoomEffectSet::HasTriggers(kRoom));
        EXPECT_EQ(cEffectSystem::CountType(0), 0) << "persistent room effects go with the room";
        cEffectSystem::Frame();
    }
}

} // namespace
