#pragma once
// The three situation tracks of the current room (Day, Night, Battle, each
// a (bank, track) pair) from the room's music entry, the built-in room
// table, the pairs saved for the scene, or the track last played with a
// field or battle flag. Bank 2 or track -1: not set; a Day track of 14
// keeps the current Day pair.

#include <cstdint>

struct BgmPair {
    std::int32_t bank;
    std::int32_t track;
    bool operator==(const BgmPair&) const = default;
};

// A room's music: flags (bit 0: no automatic Day track), Day, Night and
// Battle tracks (Battle 0 = track 2).
struct BgmRoomMusic {
    std::uint32_t flags;
    std::int32_t day;
    std::int32_t night;
    std::int32_t battle;
};

// A row of the built-in room table.
struct BgmRoomRow {
    std::int32_t room;
    BgmRoomMusic music;
};

namespace BgmSelector {

constexpr std::int32_t kKeepDay = 14;
constexpr std::int32_t kDefaultBattle = 2;
constexpr std::uint32_t kNoAutoPlay = 0x1;

// The room areas' music entry of a room ("rbm"), installed by them; false
// when the room has none.
using RoomMusicFinder = bool (*)(std::int32_t room, BgmRoomMusic* out);
void SetRoomMusicFinder(RoomMusicFinder finder);

// Null when the table has no row for the room.
const BgmRoomRow* FindRoomRow(std::int32_t room);

void Reset();
std::int32_t BeginScene();
void SetDay(std::int32_t bank, std::int32_t track);
void SetDaySaved(std::int32_t bank, std::int32_t track);
void RestoreDay();
void SetNight(std::int32_t bank, std::int32_t track);
void SetNightSaved(std::int32_t bank, std::int32_t track);
std::int32_t RestoreNight();
bool SetBattle(std::int32_t bank, std::int32_t track);
bool ReturnToRoomBattle();
std::uint32_t PlayDay(std::uint32_t flags);
std::uint32_t PlayNight(std::uint32_t flags);
std::uint32_t PlayBattlePair(std::uint32_t flags);
std::int32_t PlayBattle();
bool IsAutoPlayOff();
void SetForceAutoPlay(bool on);
bool IsLoggable(std::int32_t track);
void NoteTrack(std::int32_t bank, std::int32_t track, std::uint32_t flags);
BgmPair Day();
BgmPair Night();
BgmPair Battle();

// The situation the room scripts name: the Battle pair. Init sets it and
// lets go of the hold word, Hold raises the word, Refresh goes back to the
// room's own Battle track (as ReturnToRoomBattle; 1 when it changed).
void Init(std::int32_t bank, std::int32_t track);
void Hold();
int IsHeld();
bool Refresh();

} // namespace BgmSelector
