// The room sound areas on the real music: a room pack's music area starts,
// and on leaving fades, its track in the music manager; the room's music
// entry reaches the selector; the saved area bytes live in the progress
// record; the game sound API's area calls reach the areas.

#include "bgm/BgmRig.h"
#include "file/cDatPack.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/RoomSoundWriter.h"
#include "hw/memory/HwHeapOs.h"
#include "sound/SoundApi.h"
#include "sound/SoundAreaLink.h"
#include "sound/area/SoundAreaManager.h"
#include "sound/bgm/SoundLog.h"

#include <deque>

using namespace bgmtest;
using namespace fixtures;

namespace {

constexpr int kRoom = 0x120;
constexpr std::uint32_t kField = 0x4000, kBattle = 0x8000;
constexpr int kSceneWord = 2;
constexpr std::uint32_t kInRoom = 0x1000;

// A music area of radius 10 around the origin: group A plays the track and
// fades it to silence over 30 frames on leaving; group B picks the Day kind.
MusicAreaSpec AreaOf(int number, int track, std::int8_t night = 0)
{
    MusicAreaSpec m;
    m.number = number;
    m.night = night;
    m.a.action = 1;
    m.a.track = track;
    m.a.leave.kind = 1;
    m.a.leave.target = 0.0f;
    m.a.leave.frames = 30.0f;
    m.shape = SoundPath({{0, 0, 0}}, 10, 0);
    return m;
}

class SoundAreaLinkTest : public cBgmTest {
protected:
    void SetUp() override
    {
        cBgmTest::SetUp();
        ASSERT_EQ(heap_.Create(1u << 20), 1);
        SoundAreaLink::Install();
        SoundAreaManager::StartScene(&heap_);
        previous_ = SoundSetSeObserver({});
        gGameProgress.checkpoint.areaRoom = kRoom;
        GameFlags::SetBits(kSceneWord, kInRoom);
        Bank({TrackOf(1, 0, kField), TrackOf(5, 1), TrackOf(7, 2, kBattle), TrackOf(11, 3, kField)});
    }
    void TearDown() override
    {
        SoundAreaManager::EndScene();
        SoundAreaLink::Uninstall();
        SoundSetSeObserver(previous_);
        EXPECT_EQ(heap_.GetUsedSize(), 0u);
        heap_.Destroy();
        cBgmTest::TearDown();
    }
    // A room pack of the entries, kept alive as a loaded room is.
    void AddRoom(const Bytes& rbm, const Bytes& rse = {}, int room = kRoom)
    {
        RoomPackSpec spec;
        spec.room = room;
        if (!rbm.empty())
            spec.others.push_back(RoomMember(room, "rbm", rbm));
        if (!rse.empty())
            spec.others.push_back(RoomMember(room, "rse", rse));
        const Bytes& pack = packs_.emplace_back(BuildRoomPack(spec));
        SoundAreaManager::AddRoom(room, cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size())));
    }
    // One scene frame at the listener, then the sound worker's frames.
    void At(float x, int frames = 1)
    {
        SoundAreaManager::UpdateAt(D3DXVECTOR3(x, 0, 0));
        MusicFrame(frames);
    }

    Hw::cHeapSystem heap_;
    std::deque<Bytes> packs_;
    SoundSeObserver previous_;
};

TEST_F(SoundAreaLinkTest, EnteringPlaysTheAreaTrackAndLeavingFadesIt)
{
    MusicAreaSpec m = AreaOf(1, 5);
    m.b.action = 1;
    m.b.refKind = 1; // the Day kind: no field track yet, so the Day pair plays
    AddRoom(BuildRbm({m}, RoomMusicEntry(11, 14, 0)));
    BgmSelector::BeginScene();
    At(50, 5);
    EXPECT_EQ(BgmManager::CountPlaying(), 0) << "outside: nothing plays";
    At(2, 10);
    const std::uint32_t id = BgmManager::TrackIdOf(0, 5);
    ASSERT_NE(id, 0u) << "the area's track";
    EXPECT_NE(BgmManager::TrackIdOf(0, 11), 0u) << "the room's Day track from group B";
    cBgmTrack* t = Track(id);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_FLOAT_EQ(t->VolumeTarget(), 1.0f);
    At(3, 10);
    EXPECT_EQ(BgmManager::TrackIdOf(0, 5), id) << "staying inside keeps the same track";
    At(50);
    EXPECT_FLOAT_EQ(t->VolumeTarget(), 0.0f) << "the leave fade reached the track";
    const float leaving = t->Volume();
    MusicFrame(10);
    ASSERT_EQ(Track(id), t);
    EXPECT_LT(t->Volume(), leaving) << "fading";
    EXPECT_GT(t->Volume(), 0.0f);
    MusicFrame(40);
    EXPECT_EQ(Track(id), nullptr) << "silent, the track ends";
    EXPECT_NE(BgmManager::TrackIdOf(0, 11), 0u) << "group B's leave has no fade";
}

TEST_F(SoundAreaLinkTest, TheRoomMusicEntryReachesTheSelector)
{
    struct cCase {
        bool entry;
        BgmPair day;
        std::int32_t battle;
    };
    // With an "rbm" music entry (Day 5, Battle 7); without one, room 0x120's
    // row of the built-in table (Day 11, Battle 2).
    for (const cCase& c : {cCase{true, {0, 5}, 7}, cCase{false, {0, 11}, 2}}) {
        SCOPED_TRACE(c.entry);
        SoundAreaManager::EndScene();
        SoundAreaManager::StartScene(&heap_);
        BgmSelector::Reset();
        AddRoom(BuildRbm({AreaOf(1, 5)}, c.entry ? RoomMusicEntry(5, 14, 7) : Bytes{}));
        BgmRoomMusic found{};
        EXPECT_EQ(SoundAreaLink::FindRoomMusic(kRoom, &found), c.entry);
        EXPECT_FALSE(SoundAreaLink::FindRoomMusic(kRoom + 1, &found)) << "another room";
        EXPECT_EQ(BgmSelector::BeginScene(), c.battle);
        EXPECT_EQ(BgmSelector::Day(), c.day);
        SoundState::BeginScene();
        EXPECT_NE(BgmManager::TrackIdOf(0, c.day.track), 0u) << "the Day track starts the scene";
        BgmManager::Stop(BgmSelect::kAll, 0.0f);
        MusicFrame(3);
    }
}

TEST_F(SoundAreaLinkTest, TheNightBitAndTheSavedBytesComeFromTheSoundState)
{
    // Area 1 only at night, area 2 always; area 2 saved as off.
    SoundSavedSetSlot(2, 0);
    EXPECT_EQ(SoundLog::MusicAreas()[2], 2) << "the progress record's byte";
    cGameProgress::SetRestart(1);
    MusicAreaSpec day = AreaOf(2, 7);
    AddRoom(BuildRbm({AreaOf(1, 5, 2), day}));
    cGameProgress::SetRestart(0);
    At(0, 3);
    EXPECT_EQ(BgmManager::CountPlaying(), 0) << "not night; area 2 restarts off";
    SoundState::SetBits(SoundState::kNight);
    At(0, 3);
    EXPECT_NE(BgmManager::TrackIdOf(0, 5), 0u) << "night: area 1 plays";
    EXPECT_EQ(BgmManager::TrackIdOf(0, 7), 0u);
    SoundAreaControl(kRoom, 2, 1);
    At(0, 3);
    EXPECT_NE(BgmManager::TrackIdOf(0, 7), 0u) << "switched on by the room script";
    SoundAreaControl(kRoom, 1, 2);
    At(0);
    EXPECT_FLOAT_EQ(Track(BgmManager::TrackIdOf(0, 5))->VolumeTarget(), 0.0f) << "switched off: it leaves";
}

TEST_F(SoundAreaLinkTest, TheApiAreaCallsReachTheAreas)
{
    AmbientAreaSpec a;
    a.number = 3;
    a.cue = 4;
    a.flags = 0;
    a.shape = SoundPath({{0, 0, 0}}, 10, 0);
    EnvAreaSpec e;
    e.number = 4;
    e.preset = 6;
    e.shape = SoundPath({{0, 0, 0}}, 10, 0);
    AddRoom({}, BuildRse({a}, {}, {e}));
    std::vector<SoundSeCall> se;
    SoundSetSeObserver([&](const SoundSeCall& c) { se.push_back(c); });
    At(0);
    EXPECT_TRUE(se.empty()) << "the ambient area starts off";
    EXPECT_EQ(SoundAreaManager::GetEnvPreset(), 6);
    SoundAreaSetLevel(kRoom, 3, 1, 10.0f, 0.0f);
    EXPECT_EQ(SoundLog::AmbientAreas()[3], 1);
    ASSERT_FALSE(se.empty());
    EXPECT_EQ(se.front().kind, SoundSeCall::kPlayAt);
    EXPECT_EQ(se.front().cue, 4);
    SoundAreaFadeAmbient(kRoom, 3, 0.0f, 20.0f, 1.0f);
    EXPECT_EQ(SoundLog::AmbientAreas()[3], 2);
    EXPECT_EQ(se.back().kind, SoundSeCall::kFade);
    EXPECT_FLOAT_EQ(se.back().frames, 20.0f);
    SoundAreaEnableEnv(kRoom, 4, 0);
    At(0);
    EXPECT_EQ(SoundAreaManager::GetEnvPreset(), 0) << "the disabled area no longer picks its preset";
    SoundSetSeObserver({});
}

} // namespace
