// The room sound areas on entries the fixture writer builds: music areas by
// priority and slot, their commands, ambient cues, environment and duck
// areas, and the reader's refusals. Music calls are checked on the recording
// link, cue calls on the game sound observer.

#include "fixtures/RoomSoundWriter.h"
#include "scene/RoomIntro.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/DevLog.h"
#include "hw/memory/HwHeapOs.h"
#include "sound/SoundApi.h"
#include "sound/area/AreaMusicLink.h"
#include "sound/area/SoundAreaManager.h"
#include "sound/bgm/SoundState.h"
#include "sound/environment/SoundFader.h"
#include "sound/environment/SoundEnv.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

using namespace fixtures;
using AreaMusic::cRecorder;
namespace Areas = SoundAreaManager;

constexpr int kRoom = 0x120;
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A music area around a point, playing `track` of bank 0 from group A.
MusicAreaSpec Music(int number, const D3DXVECTOR3& at, int track, int priority = 0, int slot = 0)
{
    MusicAreaSpec m;
    m.number = number;
    m.priority = priority;
    // Areas left in slot 0 do not compete with each other: several at one priority play side by
    // side. A non-zero slot has a single winner.
    m.slot = static_cast<std::int8_t>(slot);
    m.a.action = 1;
    m.a.track = track;
    // Kind 2 is also the value the recorder reports when the leave fade is applied, which lets a
    // test tell it from an entry fade.
    m.a.leave.kind = 2;
    m.a.leave.frames = 30;
    // One point with a radius of 10 gives a level that falls evenly with distance, 1 - distance /
    // 10. At 6 units it is 0.4, and from 10 units on the area is out of range. The expected levels
    // in the tests below come from this.
    m.shape = SoundPath({at}, 10, 0);
    return m;
}

// The shape is the same as for a music area, so the level is again 1 - distance / 10. A repeat of
// 0 leaves the cue without a timed restart.
AmbientAreaSpec Ambient(int number, int cue, const D3DXVECTOR3& at, int repeat = 0)
{
    AmbientAreaSpec a;
    a.number = static_cast<std::int16_t>(number);
    a.cue = static_cast<std::int16_t>(cue);
    a.repeat = static_cast<std::int16_t>(repeat);
    a.shape = SoundPath({at}, 10, 0);
    return a;
}

class SoundAreas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(heap_.Create(1u << 20), 1);
        AreaMusic::SetLink(&music);
        Areas::StartScene(&heap_);
        // The observer is in place before a test adds entries, because an ambient area in range
        // starts its cue while its entries are being added.
        SoundSetSeObserver([this](const SoundSeCall& c) { se.push_back(c); });
        DevLog::Clear();
        // Adding entries already uses the listener's position, so it is put at the origin here and
        // not left where an earlier test had it.
        Listen(D3DXVECTOR3(0, 0, 0));
    }
    void TearDown() override
    {
        // The scene ends first, while the link and the observer can still take the calls this
        // makes. Both refer to this fixture and must be cleared before it is destroyed.
        Areas::EndScene();
        SoundSetSeObserver({});
        AreaMusic::SetLink(nullptr);
        // Areas live in this heap, so any block the scene did not give back shows up here, for
        // each test of the fixture.
        EXPECT_EQ(heap_.GetUsedSize(), 0u);
        heap_.Destroy();
    }
    static void Listen(const D3DXVECTOR3& p)
    {
        const float pos[4] = {p.x, p.y, p.z, 1};
        SoundEnv::SetListener(pos, kIdentity);
    }
    // The entries stay alive as long as the test, as a room pack does.
    void AddRbm(const Bytes& rbm, int room = kRoom)
    {
        const Bytes& kept = entries_.emplace_back(rbm);
        // The two pointer and size pairs are the rse entry, then the rbm entry. A null with size 0
        // means the room has none of that kind.
        Areas::AddRoomEntries(room, nullptr, 0, kept.data(), kept.size());
    }
    void AddRse(const Bytes& rse, int room = kRoom)
    {
        const Bytes& kept = entries_.emplace_back(rse);
        Areas::AddRoomEntries(room, kept.data(), kept.size(), nullptr, 0);
    }
    // One call is one frame of the manager. Tests that depend on what was active last frame
    // therefore count these calls.
    static void At(float x, float y = 0, float z = 0) { Areas::UpdateAt(D3DXVECTOR3(x, y, z)); }
    // Tracks played through the link, in order.
    std::vector<int> Played() const
    {
        // A Day track started through kPlayDay is a separate operation and does not appear in this
        // list.
        std::vector<int> out;
        for (const cRecorder::Call& c : music.Of(cRecorder::kPlay))
            out.push_back(c.value);
        return out;
    }
    std::vector<SoundSeCall> Se(SoundSeCall::eKind kind) const
    {
        std::vector<SoundSeCall> out;
        for (const SoundSeCall& c : se)
            if (c.kind == kind)
                out.push_back(c);
        return out;
    }
    // The index runs over the areas of all rooms in the order they were added and is not the
    // area's number. The view starts zeroed, so a failed lookup reports the failure and yields no
    // flags.
    std::uint32_t Flags(int i) const
    {
        Areas::cMusicAreaView v{};
        EXPECT_TRUE(Areas::MusicArea(i, &v));
        return v.flags;
    }

    cRecorder music;
    std::vector<SoundSeCall> se;
    Hw::cHeapSystem heap_;
    // A deque keeps its elements where they are when it grows at the end, so the pointers handed
    // to AddRoomEntries stay valid as more entries are added. A vector could move them.
    std::deque<Bytes> entries_;
};

TEST_F(SoundAreas, SlotWinnerTakesOverWithoutASecondEnter)
{
    // Both at 0.4 at x = 6; at x = 7 the second has 0.5.
    AddRbm(BuildRbm({Music(1, {0, 0, 0}, 10, 0, 3), Music(2, {12, 0, 0}, 20, 0, 3)}));
    At(6);
    EXPECT_EQ(Areas::SlotWinner(3), 0) << "equal levels keep the first in list order";
    EXPECT_EQ(Played(), std::vector<int>{10});
    // The first area is down to 0.3 here but still in range, so the slot passes directly from one
    // active area to the other.
    At(7);
    EXPECT_EQ(Areas::SlotWinner(3), 1);
    EXPECT_EQ(Played(), std::vector<int>{10}) << "the first was active last frame: no Enter";
    const auto blendless = music.Of(cRecorder::kTrackIdOf);
    ASSERT_FALSE(blendless.empty());
    EXPECT_EQ(blendless.back().value, 20) << "the new winner is sustained";
    // Both areas are out of range, so the slot is empty and the next area to win it has to enter.
    At(100);
    EXPECT_EQ(Areas::SlotWinner(3), -1);
    const auto fades = music.Of(cRecorder::kApplyFadeRecord);
    ASSERT_FALSE(fades.empty());
    EXPECT_EQ(fades.back().value, 2) << "the last winner leaves with its leave fade";
    // Straight into the second's range from outside: it enters.
    At(17);
    EXPECT_EQ(Areas::SlotWinner(3), 1);
    EXPECT_EQ(Played(), (std::vector<int>{10, 20}));
}

TEST_F(SoundAreas, HigherPriorityDeactivatesLowerInEverySlot)
{
    // All four areas contain the listener. Priority is compared across slots before the slots pick
    // winners, so the priority 4 area in slot 2 loses although no other area uses its slot.
    AddRbm(BuildRbm({Music(1, {0, 0, 0}, 10, 4, 0), Music(2, {0, 0, 0}, 20, 4, 2), Music(3, {0, 0, 0}, 30, 5, 0),
                     Music(4, {0, 0, 0}, 40, 5, 1)}));
    At(1);
    EXPECT_EQ(Played(), (std::vector<int>{30, 40}));
    EXPECT_EQ(Flags(0) & Areas::kMusicActive, 0u);
    EXPECT_EQ(Flags(1) & Areas::kMusicActive, 0u);
    EXPECT_EQ(Areas::SlotWinner(2), -1);
    EXPECT_NE(Flags(2) & Areas::kMusicActive, 0u);
}

TEST_F(SoundAreas, EnterSustainAndLeaveCallTheMusicInOrder)
{
    MusicAreaSpec m = Music(1, {0, 0, 0}, 10);
    m.a.flags = 0x4;
    m.a.entry = {1, 0x1, 0.0f, 1.0f, 20.0f};
    m.a.situation = 3;
    m.a.blendOn = 1;
    m.a.blendOut = 0.0f;
    m.a.blendIn = 1.0f;
    m.a.filterOn = 1;
    m.a.lowOut = 100;
    m.a.lowIn = 0;
    m.a.highOut = 1000;
    m.a.highIn = 2000;
    m.a.silentAction = 1;
    m.a.silentValue = 600;
    // Group B refers to its music by kind and group A by track, so the recorded calls show which
    // group made them. The holds of 90 and 600 differ for the same reason.
    m.b.action = 1;
    m.b.refKind = 1; // the Day track: PlayDay without field tracks
    m.b.silentAction = 1;
    m.b.silentValue = 90;
    music.dayId = 0x77;
    AddRbm(BuildRbm({m}));
    // 5 units from the point gives level 0.5, which puts each blended value below halfway between
    // its out and in ends.
    At(5);
    std::vector<cRecorder::eOp> ops;
    for (const cRecorder::Call& c : music.calls)
        ops.push_back(c.op);
    using R = cRecorder;
    // Group B goes before group A both on entering and on sustaining, and the first frame does
    // both. Swapping the groups or putting off the sustain by a frame would break this list.
    const std::vector<R::eOp> expected = {
        R::kPlayDay,       R::kSetSilentHold,  R::kSetDaySaved,    R::kSetNightSaved,  R::kPlay,
        R::kApplyFadeRecord, R::kOrRequestFlags, R::kResetSilentHold,
        // Sustain: group B (the Day selector), then group A (picked by id).
        R::kSetPosition,   R::kTrackIdOf,      R::kSetPosition,    R::kSetBlendTarget, R::kFadeFilterLow,
        R::kFadeFilterHigh,
    };
    EXPECT_EQ(ops, expected);
    // The indices below follow the expected list: 1 is group B's silent hold, 5 the entry fade, 8
    // group B's position, and 11 to 13 the blend and the two filters.
    EXPECT_EQ(music.calls[1].selector, 0x77u);
    EXPECT_EQ(music.calls[1].value, 90);
    EXPECT_EQ(music.calls[5].value, 1);
    EXPECT_FLOAT_EQ(music.calls[5].f[2], 20.0f);
    EXPECT_EQ(music.calls[8].selector, static_cast<std::uint32_t>(BgmSelect::kField)) << "group B picks the Day kind";
    // Out plus (in - out) times the level: 0 to 1 gives 0.5, 100 to 0 gives 50, and 1000 to 2000
    // gives 1500.
    EXPECT_FLOAT_EQ(music.calls[11].f[0], 0.5f);
    EXPECT_FLOAT_EQ(music.calls[12].f[0], 50.0f);
    EXPECT_FLOAT_EQ(music.calls[13].f[0], 1500.0f);
    EXPECT_FLOAT_EQ(music.calls[13].f[2], SoundFader::kFromCurrent);
    // Leave: the blend and filter at level 0, the leave fade, group A's
    // silent hold.
    music.calls.clear();
    // At level 0 each value returns to its out end, so the blend is 0 and the high filter 1000.
    At(50);
    const auto blend = music.Of(R::kSetBlendTarget);
    ASSERT_EQ(blend.size(), 1u);
    EXPECT_FLOAT_EQ(blend[0].f[0], 0.0f);
    EXPECT_FLOAT_EQ(music.Of(R::kFadeFilterHigh).at(0).f[0], 1000.0f);
    EXPECT_EQ(music.Of(R::kApplyFadeRecord).size(), 2u);
    // The two holds act at different times: group B's 90 was set on entering, group A's 600 is set
    // on leaving, after the fades. Entering ended with a reset of the hold.
    ASSERT_EQ(music.Of(R::kSetSilentHold).size(), 1u);
    EXPECT_EQ(music.Of(R::kSetSilentHold)[0].value, 600);
    EXPECT_EQ(music.calls.back().op, R::kSetSilentHold);
}

TEST_F(SoundAreas, MusicReferencesTurnIntoSelectors)
{
    struct Case {
        int action, kind;
        std::uint32_t existing;
        std::uint32_t selector;
    };
    // Picks without playing (Sustain): action 1 and 2 pick, 3 inverts.
    const std::vector<Case> cases = {
        {1, 1, 0, 2},           {1, 2, 0, 3},           {1, 3, 0, 1},           {2, 1, 0, 2},
        {3, 0, 0, 1},           {3, 1, 0, 0x80000002u}, {3, 2, 0, 0x80000003u}, {3, 3, 0, 0x80000001u},
        {4, 1, 0, 0},           {2, 7, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << c.action << " kind " << c.kind);
        // Each case needs a new scene, or the area of the case before would still be listed and
        // add its own position calls. The first pass ends the scene that SetUp started.
        Areas::EndScene();
        music.Clear();
        Areas::StartScene(&heap_);
        MusicAreaSpec m = Music(1, {0, 0, 0}, 10);
        m.a.action = c.action;
        m.a.refKind = c.kind;
        AddRbm(BuildRbm({m}));
        At(1);
        const auto pos = music.Of(cRecorder::kSetPosition);
        // Sustaining sets a position for group B and then for group A, so the selector under test
        // is the second one.
        ASSERT_EQ(pos.size(), 2u);
        EXPECT_EQ(pos[1].selector, c.selector);
    }
}

TEST_F(SoundAreas, CommandsSwitchRestoreAndEraseAreas)
{
    AddRbm(BuildRbm({Music(1, {0, 0, 0}, 10), Music(2, {0, 0, 0}, 20), Music(3, {0, 0, 0}, 30)}));
    AddRbm(BuildRbm({Music(1, {0, 0, 0}, 40)}), kRoom + 1);
    // Command 6 keeps the named area on and switches the room's other areas off. Areas 1 and 3 go
    // off, while area 1 of the next room keeps its state because the room has to match too.
    Areas::MusicAreaCommand(kRoom, 2, 6);
    EXPECT_EQ(Flags(0) & Areas::kMusicOn, 0u);
    EXPECT_NE(Flags(1) & Areas::kMusicOn, 0u);
    EXPECT_EQ(Flags(2) & Areas::kMusicOn, 0u);
    EXPECT_NE(Flags(3) & Areas::kMusicOn, 0u) << "another room's area";
    ASSERT_EQ(DevLog::Count(), 2);
    EXPECT_STREQ(DevLog::Line(0), "ＢＧＭ当たり3番：オフ");
    EXPECT_STREQ(DevLog::Line(1), "ＢＧＭ当たり1番：オフ");
    // Area number 0 matches none of the three areas, and command 9 does not need it to: areas 1
    // and 3 both come back on and play below.
    Areas::MusicAreaCommand(kRoom, 0, 9);
    EXPECT_STREQ(DevLog::Line(0), "ＢＧＭ当たり3番：オン");
    Areas::MusicAreaCommand(kRoom, 2, 0);
    Areas::MusicAreaCommand(kRoom, 2, 13);
    EXPECT_EQ(DevLog::Count(), 5);

    // Off while the listener stays inside: it leaves; restore resumes it
    // without a second Enter.
    At(1);
    EXPECT_EQ(Played(), (std::vector<int>{10, 20, 30, 40}));
    // Command 2 clears the on state, and the next update drops the area although the listener has
    // not moved.
    Areas::MusicAreaCommand(kRoom, 1, 2);
    At(1);
    EXPECT_EQ(Flags(0) & Areas::kMusicActive, 0u);
    Areas::MusicAreaCommand(kRoom, 1, 3);
    EXPECT_STREQ(DevLog::Line(0), "ＢＧＭ当たり1番：復帰");
    At(1);
    EXPECT_NE(Flags(0) & Areas::kMusicActive, 0u);
    EXPECT_EQ(Played(), (std::vector<int>{10, 20, 30, 40}));
    // Erase: no Leave runs.
    const std::size_t fades = music.Of(cRecorder::kApplyFadeRecord).size();
    Areas::MusicAreaCommand(kRoom, 2, 4);
    EXPECT_STREQ(DevLog::Line(0), "ＢＧＭ当たり2番：消去");
    // Two updates let the state of the last frame run out too, so a leave that came a frame late
    // would still be counted.
    At(1);
    At(1);
    EXPECT_EQ(Flags(1) & (Areas::kMusicOn | Areas::kMusicActive | Areas::kMusicActiveLast), 0u);
    EXPECT_EQ(music.Of(cRecorder::kApplyFadeRecord).size(), fades);
}

TEST_F(SoundAreas, NightModeAndRestartBytesChooseTheAreasThatPlay)
{
    MusicAreaSpec offAtNight = Music(1, {0, 0, 0}, 10);
    offAtNight.night = 1;
    MusicAreaSpec onlyAtNight = Music(2, {0, 0, 0}, 20);
    onlyAtNight.night = 2;
    MusicAreaSpec savedOff = Music(3, {0, 0, 0}, 30);
    MusicAreaSpec savedOn = Music(4, {0, 0, 0}, 40);
    savedOn.flags = 0;
    // The night bit stops area 1 and allows area 2. With restart set, a saved byte of 1 turns an
    // area on and 2 turns it off, over the flags in its record; 0 leaves the record's flags in
    // force. That leaves tracks 20 and 40.
    music.bits = SoundState::kNight;
    music.restart = 1;
    music.savedMusic[3] = 2;
    music.savedMusic[4] = 1;
    AddRbm(BuildRbm({offAtNight, onlyAtNight, savedOff, savedOn}));
    At(0);
    EXPECT_EQ(Played(), (std::vector<int>{20, 40}));
    Areas::SaveMusicAreaState(5, 1);
    Areas::SaveMusicAreaState(64, 1);
    EXPECT_EQ(music.savedMusic[5], 1);
}

TEST_F(SoundAreas, TheRoomIntroUnderScriptControlStartsNoArea)
{
    AddRbm(BuildRbm({Music(1, {0, 0, 0}, 10), Music(2, {14, 0, 0}, 20)}));
    // The second area is 11 away and out of range, so the first is the only one active when the
    // intro starts.
    At(3);
    ASSERT_EQ(Played(), std::vector<int>{10});
    RoomIntro::Start(nullptr, nullptr);
    // The intro and this flag are both needed for the case. Below, clearing the flag alone lets
    // areas start again, before the intro is reset.
    GameFlags::SetBits(2, 0x80000000u);
    At(8);
    Areas::cMusicAreaView first{}, second{};
    ASSERT_TRUE(Areas::MusicArea(0, &first));
    ASSERT_TRUE(Areas::MusicArea(1, &second));
    EXPECT_NE(first.flags & Areas::kMusicActive, 0u) << "an active area stays active";
    // x = 8 gives the first area 1 - 8 / 10 = 0.2: an area that was already active keeps following
    // the listener.
    EXPECT_FLOAT_EQ(first.level, 0.2f);
    EXPECT_EQ(second.flags & Areas::kMusicActive, 0u) << "no area becomes active";
    EXPECT_EQ(second.level, 0.0f);
    // The raw level still comes from the shape, 0.4 at 6 units, while the effective level is held
    // at 0. This shows that the area was in range and was held back.
    EXPECT_GT(second.raw, 0.0f);
    GameFlags::ClearBits(2, 0x80000000u);
    At(8);
    RoomIntro::Reset();
    // Track 10 is not played again, since its area stayed active the whole time, and the second
    // area now enters normally.
    EXPECT_EQ(Played(), (std::vector<int>{10, 20}));
}

TEST_F(SoundAreas, RemovingARoomDropsItsAreasWinnersAndMusicEntry)
{
    AddRbm(BuildRbm({Music(1, {0, 0, 0}, 10, 0, 1)}, RoomMusicEntry(5, 6, 7)));
    AddRbm(BuildRbm({Music(1, {0, 0, 0}, 20)}, RoomMusicEntry(8, 9, 10)), kRoom + 1);
    ASSERT_NE(Areas::FindRoomMusic(kRoom), nullptr);
    EXPECT_EQ(Areas::FindRoomMusic(kRoom)[4], 5) << "the Day track";
    // There is one place for a room's music entry, and the first room has it. The second room's
    // areas are still added, as the count of 1 after the removal shows.
    EXPECT_EQ(Areas::FindRoomMusic(kRoom + 1), nullptr) << "the slot was taken";
    // Two updates make the area active both in this frame and in the last, so the removal has to
    // drop a slot winner that is in full use.
    At(0);
    At(0);
    Areas::RemoveRoom(kRoom);
    EXPECT_EQ(Areas::FindRoomMusic(kRoom), nullptr);
    EXPECT_EQ(Areas::MusicAreaCount(), 1);
    EXPECT_EQ(Areas::SlotWinner(1), -1);
    // These updates run over the remaining area after the removal. They have no expectation of
    // their own, but a leftover reference to the removed room would be used here.
    At(0);
    At(0);
}

TEST_F(SoundAreas, AmbientCuesPlayFollowAndStop)
{
    AmbientAreaSpec a = Ambient(3, 42, {0, 0, 0});
    a.flags = 3;
    a.nearFactor = 0.25f;
    a.duckGroup = 2;
    DuckAreaSpec d;
    d.group = 2;
    d.outside = 1.0f;
    d.inside = 0.5f;
    // The duck cylinder is far wider than the listener moves in this test, so group 2 stays at its
    // inside factor of 0.5 once updates run.
    d.shape = SoundCylinder({0, -10, 0}, 100, 100, 100, 0, 0);
    AddRse(BuildRse({a}, {d}, {}));
    const auto starts = Se(SoundSeCall::kPlayAt);
    ASSERT_EQ(starts.size(), 1u) << "in range at creation";
    EXPECT_EQ(starts[0].bank, "room");
    EXPECT_EQ(starts[0].cue, 42);
    // The start uses the plain level of 1.0. Ducking comes in with the first update, which is
    // where the 0.5 of group 2 appears.
    EXPECT_FLOAT_EQ(starts[0].parameter, 1.0f);
    ASSERT_EQ(Se(SoundSeCall::kSetNearFactor).size(), 1u);
    EXPECT_FLOAT_EQ(Se(SoundSeCall::kSetNearFactor)[0].parameter, 0.25f);
    At(5);
    auto moves = Se(SoundSeCall::kSetPosition);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves[0].parameter, 0.25f) << "level 0.5 ducked by 0.5";
    EXPECT_FLOAT_EQ(Areas::GroupFactor(2), 0.5f);
    EXPECT_FLOAT_EQ(Areas::GroupFactor(3), 1.0f);
    // x = 20 is beyond the radius of 10: the cue's level goes to 0 and it is stopped with a fade
    // of 120 frames, not cut.
    At(20);
    const auto stops = Se(SoundSeCall::kStop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].id, starts[0].id);
    EXPECT_FLOAT_EQ(stops[0].frames, 120.0f);
    EXPECT_FLOAT_EQ(Se(SoundSeCall::kSetPosition).back().parameter, 0.0f);
    // Back in range: a new cue; a one-shot that ended is started again.
    At(1);
    ASSERT_EQ(Se(SoundSeCall::kPlayAt).size(), 2u);
    // Stopping the cue from outside stands for a one-shot that has run out. The area is still in
    // range, so the next update finds its cue gone and plays another.
    SoundStop(Se(SoundSeCall::kPlayAt).back().id, 0);
    At(1);
    EXPECT_EQ(Se(SoundSeCall::kPlayAt).size(), 3u);
    // The room's release stops it at once.
    const int id = Se(SoundSeCall::kPlayAt).back().id;
    Areas::RemoveRoom(kRoom);
    EXPECT_EQ(Se(SoundSeCall::kStop).back().id, id);
    EXPECT_EQ(Se(SoundSeCall::kStop).back().frames, 0.0f);
    EXPECT_EQ(Areas::AmbientAreaCount(), 0);
    EXPECT_EQ(Areas::DuckAreaCount(), 0);
}

TEST_F(SoundAreas, RepeatIntervalRestartsTheCueEvery300Frames)
{
    AddRse(BuildRse({Ambient(1, 7, {0, 0, 0}, 300)}, {}, {}));
    std::vector<int> startFrames;
    for (int frame = 0; frame < 700; ++frame) {
        const std::size_t before = Se(SoundSeCall::kPlayAt).size();
        // The listener stays in range at a steady level, so the starts counted here come from the
        // interval and not from entering again.
        At(1);
        if (Se(SoundSeCall::kPlayAt).size() != before)
            startFrames.push_back(frame);
    }
    // Starts at f, f + 300 and f + 600 fit in 700 frames only if f is below 100, so this also
    // requires the first counted start to come early.
    ASSERT_GE(startFrames.size(), 3u);
    EXPECT_EQ(startFrames[1] - startFrames[0], 300);
    EXPECT_EQ(startFrames[2] - startFrames[1], 300);
    // A restart fades the old cue over 120 frames, the same fade as on leaving the range, so the
    // old and new cues overlap.
    for (const SoundSeCall& s : Se(SoundSeCall::kStop))
        EXPECT_FLOAT_EQ(s.frames, 120.0f);
}

TEST_F(SoundAreas, FadeAmbientSavesTheStateAndFadesTheHeldCue)
{
    AmbientAreaSpec a = Ambient(4, 9, {0, 0, 0});
    a.fadeOut = 0;
    a.fadeIn = 45;
    // The second area plays the same cue under another number, so a fade matched by cue and not by
    // area would show up as a second fade.
    AmbientAreaSpec other = Ambient(5, 9, {0, 0, 0});
    AddRse(BuildRse({a, other}, {}, {}));
    ASSERT_EQ(Se(SoundSeCall::kPlayAt).size(), 2u);
    const int id = Se(SoundSeCall::kPlayAt)[0].id;
    // A fade time of -1 means the area's own: fadeOut when switching off, fadeIn when switching
    // on. Off is saved as 2 and on as 1, while 0 means nothing was saved.
    Areas::SetAmbientOn(kRoom, 4, 0, -1.0f, 1.0f);
    EXPECT_EQ(music.savedAmbient[4], 2);
    EXPECT_EQ(music.savedAmbient[5], 0);
    auto fades = Se(SoundSeCall::kFade);
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0].id, id);
    EXPECT_FLOAT_EQ(fades[0].parameter, 0.0f);
    EXPECT_FLOAT_EQ(fades[0].frames, 60.0f) << "fade-out 0 means 60";
    EXPECT_FLOAT_EQ(fades[0].start, 1.0f);
    // A target above 0 counts as on even when it is not full volume, so the state becomes 1 and
    // the time is the area's fadeIn of 45.
    Areas::FadeAmbient(kRoom, 4, 0.5f, -1.0f, 0.0f);
    EXPECT_EQ(music.savedAmbient[4], 1);
    EXPECT_FLOAT_EQ(Se(SoundSeCall::kFade).back().frames, 45.0f);
}

TEST_F(SoundAreas, EnvironmentAreasPickTheStrongestPreset)
{
    EnvAreaSpec near;
    near.number = 1;
    near.preset = 4;
    near.shape = SoundPath({{0, 0, 0}}, 10, 0);
    EnvAreaSpec same = near;
    same.number = 2;
    same.preset = 5;
    EnvAreaSpec far;
    far.number = 3;
    far.preset = 6;
    far.shape = SoundPath({{8, 0, 0}}, 10, 0);
    AddRse(BuildRse({}, {}, {near, same, far}));
    EXPECT_EQ(Areas::EnvAreaCount(), 3);
    // At x = 2 the first two areas have 0.8 and the third, 6 away, has 0.4. At x = 7 they have 0.3
    // and the third 0.9.
    At(2);
    EXPECT_EQ(Areas::GetEnvPreset(), 4) << "ties keep the earlier area";
    EXPECT_FLOAT_EQ(Areas::GetEnvWeight(), 0.8f);
    At(7);
    EXPECT_EQ(Areas::GetEnvPreset(), 6);
    // The strongest area is disabled while the listener stays put, so the choice falls back to the
    // pair at 0.3, where the earlier one wins again.
    Areas::EnableEnvArea(kRoom, 3, 0);
    At(7);
    EXPECT_EQ(Areas::GetEnvPreset(), 4);
    At(-50);
    // Outside all areas the preset is 0 at full weight; the weight does not drop to 0 with the
    // levels.
    EXPECT_EQ(Areas::GetEnvPreset(), 0);
    EXPECT_FLOAT_EQ(Areas::GetEnvWeight(), 1.0f);
}

TEST_F(SoundAreas, DuckAreasLowerTheSoundsTheyList)
{
    DuckAreaSpec d;
    d.group = 1;
    d.pairs = 9; // at most four are read
    d.inside = 0.2f;
    d.owners[0] = 0x100;
    // A cue of -1 matches any cue of that owner, so 77 is ducked for 0x100. For 0x200 the cue has
    // to be 12, and for an owner not listed cue 12 has no effect.
    d.cues[0] = -1;
    d.owners[1] = 0x200;
    d.cues[1] = 12;
    d.shape = SoundPath({{0, 0, 0}}, 10, 0);
    AddRse(BuildRse({}, {d}, {}));
    At(0);
    EXPECT_FLOAT_EQ(Areas::SoundFactor(0x100, 77), 0.2f);
    EXPECT_FLOAT_EQ(Areas::SoundFactor(0x200, 12), 0.2f);
    EXPECT_FLOAT_EQ(Areas::SoundFactor(0x200, 13), 1.0f);
    EXPECT_FLOAT_EQ(Areas::SoundFactor(0x300, 12), 1.0f);
    At(5);
    // Halfway in, the factor lies midway between 1.0 outside and 0.2 inside: 1 - 0.8 * 0.5 = 0.6.
    EXPECT_FLOAT_EQ(Areas::GroupFactor(1), 0.6f);
}

TEST_F(SoundAreas, BadEntriesLeaveTheirAreasOut)
{
    MusicAreaSpec overrun = Music(1, {0, 0, 0}, 10);
    // The record now claims 50 points while its shape carries one.
    overrun.shape.countOverride = 50;
    // The overrunning shape is the last record, so its points run past the
    // entry's end.
    Bytes rbm = BuildRbm({Music(2, {0, 0, 0}, 20), overrun});
    AddRbm(rbm);
    EXPECT_EQ(Areas::MusicAreaCount(), 1) << "the shape whose points overrun is skipped";

    Bytes badVersion = BuildRbm({Music(3, {0, 0, 0}, 30)});
    // From here each entry has a single header field damaged. Such an entry is refused as a whole,
    // unlike the overrunning shape above, which costs one area.
    badVersion[4] = 2;
    AddRbm(badVersion);
    Bytes badList = BuildRbm({Music(3, {0, 0, 0}, 30)});
    // The list header starts at byte 16. The cases change its first byte, then its record count at
    // 8 bytes in, then an offset at 16 bytes in that is made to point far beyond the entry.
    badList[16] = 'x';
    AddRbm(badList);
    Bytes claims = BuildRbm({Music(3, {0, 0, 0}, 30)});
    claims[16 + 8] = 200; // more records than the table holds
    AddRbm(claims);
    Bytes outside = BuildRbm({Music(3, {0, 0, 0}, 30)});
    SetLE32(outside, 16 + 16, 0x7FFFFFF0u);
    AddRbm(outside);
    EXPECT_EQ(Areas::MusicAreaCount(), 1);

    // Every cut of whole entries: no read past the end.
    const Bytes fullRbm = BuildRbm({Music(1, {0, 0, 0}, 10), Music(2, {1, 0, 0}, 20, 0, 1)}, RoomMusicEntry(1, 2, 3));
    DuckAreaSpec d;
    d.pairs = 2;
    // The strip here and the prism pair below take the cuts through shape kinds other than the
    // single points used above.
    d.shape = SoundStrip({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, 5, 1);
    EnvAreaSpec e;
    e.shape = SoundPrismPair(0, 0, 1, 0, 1, 2, -1, 2);
    const Bytes fullRse = BuildRse({Ambient(1, 1, {0, 0, 0})}, {d}, {e});
    // Steps of 3 do not line up with 4-byte fields, so many cuts fall inside a field. The first
    // cut is an empty entry of size 0.
    for (std::size_t cut = 0; cut < fullRbm.size(); cut += 3) {
        // Each part is its own allocation of exactly the cut size, so a read past the end leaves
        // the buffer and does not land in the rest of the full entry.
        const Bytes part(fullRbm.begin(), fullRbm.begin() + cut);
        Areas::AddRoomEntries(kRoom + 2, nullptr, 0, part.data(), part.size());
        At(0);
        // The room goes before the part is destroyed at the end of the pass, since areas that were
        // accepted may still refer to its bytes.
        Areas::RemoveRoom(kRoom + 2);
    }
    for (std::size_t cut = 0; cut < fullRse.size(); cut += 3) {
        const Bytes part(fullRse.begin(), fullRse.begin() + cut);
        Areas::AddRoomEntries(kRoom + 2, part.data(), part.size(), nullptr, 0);
        At(0);
        Areas::RemoveRoom(kRoom + 2);
    }
    // The one area is still the first entry's: the cut entries went to another room number and
    // were all removed.
    EXPECT_EQ(Areas::MusicAreaCount(), 1);
}

TEST_F(SoundAreas, EachListHoldsSixtyFourAreas)
{
    std::vector<MusicAreaSpec> many;
    for (int i = 0; i < 70; ++i)
        many.push_back(Music(i, {static_cast<float>(i), 0, 0}, i));
    AddRbm(BuildRbm(many));
    // The list stops at the pool size, so 6 of the 70 areas are left out and the rest of the entry
    // is still accepted.
    EXPECT_EQ(Areas::MusicAreaCount(), Areas::kPoolBlocks);
    Areas::RemoveRoom(kRoom);
    // Removing the room empties a full list, and the heap check in TearDown then confirms that the
    // blocks went back.
    EXPECT_EQ(Areas::MusicAreaCount(), 0);
}

} // namespace
