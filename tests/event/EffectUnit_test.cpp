// The effect unit inside a Module: the event's bank and its cut effects, the
// record keys, once-only records across a rewind, skips that keep only the
// bank switches, the global core effect and the end.

#include "UnitFixture.h"

#include "event/units/EffectUnit.h"

using namespace unittest;
using namespace EffectLayout;

namespace {

// Feeds effect records through the Module and compares the calls the unit makes with the text log
// kept by units. Effect builds the record body, PlayTrack puts the records on this slot and PlayTo
// or PlayToEnd moves the clock. Has and Count accept a part of a log line. Keys are logged in
// hexadecimal, and units.Clear drops earlier lines so that a later check sees just the new calls.
constexpr int kEffectSlot = 1;

// Command 1 starts an effect and 2 ends one. Command 0 does neither, which leaves a record that
// carries just a switch or the keep flag.
Body Effect(std::int32_t command, std::int32_t kind, std::int32_t number)
{
    Body b(kRecordBytes);
    b.Put(kCommand, command).Put(kBankKind, kind).Put(kEffect, number);
    return b;
}

std::vector<fixtures::EventExtraSpec> OwnBank() { return {{fixtures::kEventEffectBank, fixtures::BuildEf2({})}}; }

class EffectUnitTest : public UnitTest {
protected:
    std::uint32_t Owner() { return module.Effect().bankOwner; }
    // Cut effects share the key 0x80020, whatever the cut, so one kill of that key ends them all.
    std::string CutEffect(int n)
    {
        return "effect on " + std::to_string(Owner()) + " " + std::to_string(n) + " key 80020 flags 410";
    }
};

TEST_F(EffectUnitTest, EachCutStartsTheBanksEffectOfItsNumber)
{
    // The pairs are owner and effect number: bank 3 has effects 0 and 2 but none for cut 1, which
    // therefore must start nothing.
    units.effects = {{3, 0}, {3, 2}};
    PlayTrack({10, 10, 10}, kEffectSlot, {}, OwnBank());
    ASSERT_EQ(Owner(), 3u);
    EXPECT_TRUE(units.Has("register 3 EVENT"));
    PlayToEnd();
    EXPECT_EQ(units.Count(CutEffect(0)), 1);
    EXPECT_EQ(units.Count(CutEffect(1)), 0);
    EXPECT_EQ(units.Count(CutEffect(2)), 1);
    // Each cut change ends the cut effects, and the end once more.
    EXPECT_GE(units.Count("kill 80020"), 3);
    EXPECT_TRUE(units.Has("release 3"));
}

TEST_F(EffectUnitTest, ACutWithTheKeepFlagKeepsThePreviousCutsEffects)
{
    units.effects = {{3, 0}};
    Body keep = Effect(0, 0, 0);
    keep.Put(kKeepCutEffects, 1);
    // The record sits at frame 5 of cut 1, yet the check comes at frame 1: the flag has to count
    // for the whole cut from its start, before the record is reached.
    PlayTrack({10, 10}, kEffectSlot, {CamRec(1, 5, keep)}, OwnBank());
    PlayTo(0, 5);
    ASSERT_TRUE(units.Has(CutEffect(0)));
    units.Clear();
    PlayTo(1, 1);
    EXPECT_EQ(units.Count("kill 80020"), 0) << "cut 1 keeps cut 0's effect";
}

TEST_F(EffectUnitTest, RecordsPlayUnderTheirKeysAndKeySlotsStayBelow32)
{
    Body slot = Effect(1, 0, 7);
    // Slots are cut to five bits: 0x25 & 0x1f = 5, giving key 0x80005. Keys from 0x80020 up belong
    // to the cut, kept and once-only effects, so a larger slot would collide with them.
    slot.Put(kKeySlot, 0x25);
    Body kept = Effect(1, 0, 8);
    kept.Put(kOptions, kKeyKept);
    Body stop = Effect(2, 0, 7);
    stop.Put(kKeySlot, 5).Put(kStopFrames, std::int16_t(12));
    PlayTrack({30}, kEffectSlot, {CamRec(0, 2, slot), CamRec(0, 3, kept), CamRec(0, 4, stop)});
    PlayTo(0, 5);
    EXPECT_TRUE(units.Has("effect 1 7 key 80005 flags 0")) << "slot 0x25 acts as 5, not cut key 0x80025";
    EXPECT_TRUE(units.Has("effect 1 8 key 80021 flags 0"));
    EXPECT_TRUE(units.Has("end 80005 over 12"));
}

TEST_F(EffectUnitTest, AOnceOnlyRecordDoesNotFireAgainAfterARewind)
{
    PlayTrack({10, 10}, kEffectSlot, [] {
        Body once = Effect(1, 0, 9);
        once.Put(kOptions, kOnceOnly);
        return std::vector<fixtures::EventRecordSpec>{CamRec(0, 5, once)};
    }());
    PlayTo(1, 2);
    EXPECT_EQ(units.Count("effect 1 9 key 80022"), 1);
    // The rewind passes the record at frame 5 a second time. The count must stay 1, although the
    // kept effects under key 0x80021 are killed by the same move.
    module.Env().RequestSetPosition(0, 0.0f);
    Frame();
    PlayTo(1, 2);
    EXPECT_EQ(units.Count("effect 1 9 key 80022"), 1);
    EXPECT_TRUE(units.Has("kill 80021")) << "the reposition kills the kept effects";
    PlayToEnd();
    EXPECT_TRUE(units.Has("kill 80022"));
}

TEST_F(EffectUnitTest, AFrameReachedByASkipAppliesOnlyTheBankSwitches)
{
    Body both = Effect(1, 0, 11);
    // One record holds both an effect and a bank switch, so the skip has to split it: the switch
    // is applied and effect 11 is dropped.
    both.Put(kSwitch, 1).Put(kSwitchOwner, 0xf100).Put(kSwitchBit, 3);
    PlayTrack({30, 30}, kEffectSlot, {CamRec(1, 5, both)});
    PlayTo(0, 3);
    // The skip point is the record's own frame, so the record is due on the very frame the skip
    // lands on.
    module.Env().SetSkipPoint(1, 5.0f);
    SkipFrame();
    ASSERT_EQ(module.Env().GetCut(), 1);
    ASSERT_EQ(module.Env().GetFrame(), 5.0f);
    EXPECT_TRUE(units.Has("switch 61696 3 1"));
    EXPECT_EQ(units.Count("effect 1 11"), 0);
    PlayToEnd();
    EXPECT_TRUE(units.Has("reset switches"));
}

TEST_F(EffectUnitTest, ASoftEventSwitchesTheRoomsEffectGroup)
{
    Body off = Effect(0, 0, 0);
    off.Put(kSwitch, 2).Put(kSwitchOwner, 0x100).Put(kSwitchBit, 4);
    fixtures::EventSpec spec = eventtest::CutsOfLength({10});
    fixtures::EventTrackSpec track;
    track.slot = kEffectSlot;
    track.records = {CamRec(0, 2, off)};
    spec.tracks = {track};
    // Kind 1 starts it as a soft event, where the switch goes to the room's effect group: state 0
    // for off, bit 4, owner 0x100 logged as 256.
    Play(spec, 1, 1);
    PlayTo(0, 3);
    EXPECT_TRUE(units.Has("room effect 0 4 256"));
}

TEST_F(EffectUnitTest, CoreEffect251StaysOnAfterTheEventUntilTheNextStart)
{
    PlayTrack({10}, kEffectSlot, {CamRec(0, 2, Effect(1, 0, kCoreOn))});
    PlayToEnd();
    EXPECT_TRUE(units.Has("core 251"));
    EXPECT_EQ(units.coreOn, 1);
    EXPECT_EQ(units.Count("effect 1 251"), 0) << "not played as a record effect";
    module.Stop();
    // The log is emptied first, so "core 250" can only come from the second start, which has no
    // records of its own.
    units.Clear();
    PlayTrack({10}, kEffectSlot, {});
    EXPECT_TRUE(units.Has("core 250"));
    EXPECT_EQ(units.coreOn, 0);
}

TEST_F(EffectUnitTest, EffectsFollowTheirActorOrItsBone)
{
    fixtures::EventSpec spec = eventtest::CutsOfLength({20});
    spec.hasActors = true;
    spec.actors = {actortest::Actor(actortest::kProp)};
    spec.actors[0].cuts = {{actortest::Take(eventtest::Motion(20))}};
    Body on = Effect(1, 0, 3);
    on.Put(kActorId, std::int32_t(actortest::kProp));
    // Copies the actor record and adds a bone the probe lacks; such a record must not attach
    // anything.
    Body bone = on;
    bone.Put(kEffect, 4).Put(kAttach, 1).Put(kBone, 99);
    // Bank kind 7 names no bank, so the record is passed over.
    Body kindless = Effect(1, 7, 5);
    fixtures::EventTrackSpec track;
    track.slot = kEffectSlot;
    track.records = {CamRec(0, 2, on), CamRec(0, 3, bone), CamRec(0, 4, kindless)};
    spec.tracks = {track};
    Play(spec);
    PlayTo(0, 5);
    EXPECT_TRUE(units.Has("effect on 1 3 key 80000 flags 0 parent"));
    EXPECT_EQ(units.Count("effect at bone"), 0) << "the probe has no bone 99";
    EXPECT_EQ(units.Count("effect 1 5"), 0);
}

} // namespace
