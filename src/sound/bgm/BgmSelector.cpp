/*
 * Decides which music pair the Day, Night and Battle situations hold for the current room, and
 * keeps the choice in one shared struct. BeginScene fills the pairs at scene start: from the sound
 * log on a restart, otherwise with a saved pair ahead of the room's own entry. The setters also
 * write the track number to SoundLog, which is what a restart reads back. The play calls hand a
 * pair to BgmManager, and NoteTrack works the other way, turning a played track into a situation
 * pair. Only the finder pointer is atomic; the struct has no lock of its own.
 */
#include "sound/bgm/BgmSelector.h"

#include "hw/debug/HwDebug.h"
#include "state/GameProgress.h"
#include "sound/bgm/BgmManager.h"
#include "sound/bgm/SoundLog.h"
#include "state/ProgressSceneHooks.h"

#include <atomic>

namespace BgmSelector {
namespace {

constexpr BgmPair kUnset{BgmManager::kNoBank, -1};
constexpr std::uint32_t kAlreadyRunning = 0x2;

// Rooms whose pack has no music entry.
constexpr BgmRoomRow kRoomTable[] = {
    {0x3, {0, 1, 14, 2}},     {0x10, {0, 1, 14, 2}},    {0x11, {0, 4, 14, 2}},  {0x12, {0, 3, 14, 2}},
    {0x21, {0, 1, 14, 2}},    {0x93, {0, 5, 14, 2}},    {0x100, {0, 1, 14, 2}}, {0x110, {0, 11, 14, 2}},
    {0x120, {0, 11, 14, 2}},  {0x1a0, {1, 18, -1, 2}},  {0x1c0, {0, -1, 14, 2}}, {0x200, {0, 46, 46, 2}},
};

// Tracks never noted as situation tracks.
constexpr std::int32_t kUnloggable[] = {16, 17, 21, 66, 109, 211, 274};

// The live pairs start as bank 0, track -1, which PlayPair refuses; the saved ones start unset, so
// the room's entry is used until a Saved setter runs.
struct cSelector {
    bool hasRoomEntry = false;
    BgmRoomMusic roomEntry{};
    const BgmRoomRow* tableEntry = nullptr;
    int forceAutoPlay = 0;
    BgmPair dayPair{0, -1};
    BgmPair nightPair{0, -1};
    BgmPair battlePair{0, -1};
    BgmPair savedDay = kUnset;
    BgmPair savedNight = kUnset;
    int holdWord = 0;
};

cSelector gSel;
std::atomic<RoomMusicFinder> gFinder{nullptr};

// Both halves must be valid: {0, -1} and {2, 5} are equally unset.
bool IsSet(const BgmPair& p) { return p.bank != BgmManager::kNoBank && p.track != -1; }

// The room's music entry when there is one, else its table row.
const BgmRoomMusic* Entry()
{
    if (gSel.hasRoomEntry)
        return &gSel.roomEntry;
    // The pointer may lead into gSel itself, so its contents change with the next BeginScene.
    // Callers must handle null.
    return gSel.tableEntry != nullptr ? &gSel.tableEntry->music : nullptr;
}

std::int32_t EntryBattle()
{
    const BgmRoomMusic* e = Entry();
    return e == nullptr || e->battle == 0 ? kDefaultBattle : e->battle;
}

std::uint32_t PlayPair(const BgmPair& p, std::uint32_t flags)
{
    // A negative track returns 0, the same id as nothing playing, and never reaches the manager.
    return p.track < 0 ? 0 : BgmManager::Play(p.bank, p.track, flags);
}

} // namespace

void SetRoomMusicFinder(RoomMusicFinder finder) { gFinder.store(finder); }

const BgmRoomRow* FindRoomRow(std::int32_t room)
{
    for (const BgmRoomRow& row : kRoomTable)
        if (row.room == room)
            return &row;
    return nullptr;
}

void Reset()
{
    // Clearing this flag is enough to retire roomEntry, since Entry looks at it first. The live
    // pairs are not touched.
    gSel.hasRoomEntry = false;
    // BeginScene overwrites the row only when the room has one, so this is where it is dropped.
    gSel.tableEntry = nullptr;
    gSel.savedDay = gSel.savedNight = kUnset;
    gSel.forceAutoPlay = 0;
    gSel.holdWord = 0;
}

std::int32_t BeginScene()
{
    const std::int32_t room = ProgressRoomId();
    if (const BgmRoomRow* row = FindRoomRow(room))
        gSel.tableEntry = row;
    const RoomMusicFinder finder = gFinder.load();
    // The finder was loaded once into a local, so a change from another thread cannot come between
    // the null test and the call.
    gSel.hasRoomEntry = finder != nullptr && finder(room, &gSel.roomEntry);
    std::int32_t result;
    // The log holds track numbers without banks, so a restart puts them in bank 0. Saved pairs and
    // the room's entry are not consulted here.
    if (cGameProgress::IsRestart() == 1) {
        SetDay(0, SoundLog::Day());
        SetNight(0, SoundLog::Night());
        result = SoundLog::Battle();
    } else {
        const BgmRoomMusic* e = Entry();
        // With nothing saved, room 0x11 gives Day 4, Night 14 and Battle 2 when it has no entry of
        // its own. Here 14 is a real Night track; only Day treats it as "keep".
        if (IsSet(gSel.savedDay))
            SetDay(gSel.savedDay.bank, gSel.savedDay.track);
        else
            SetDay(0, e != nullptr ? e->day : -1);
        if (IsSet(gSel.savedNight))
            SetNight(gSel.savedNight.bank, gSel.savedNight.track);
        else
            SetNight(0, e != nullptr ? e->night : -1);
        result = EntryBattle();
    }
    SetBattle(0, result);
    HwDebugPrint("[BgmSelector] room 0x%x: Day track %d, Night track %d, Battle track %d\n", room,
                 gSel.dayPair.track, gSel.nightPair.track, result);
    return result;
}

void SetDay(std::int32_t bank, std::int32_t track)
{
    // Returns before the log is written too, so pair and log stay in step.
    if (track == kKeepDay)
        return;
    gSel.dayPair = {bank, track};
    SoundLog::SetDay(track);
}

void SetDaySaved(std::int32_t bank, std::int32_t track)
{
    if (track == kKeepDay)
        return;
    // The saved copy survives later SetDay calls, and RestoreDay goes back to it.
    gSel.dayPair = gSel.savedDay = {bank, track};
    SoundLog::SetDay(track);
}

void RestoreDay()
{
    if (IsSet(gSel.savedDay)) {
        SetDay(gSel.savedDay.bank, gSel.savedDay.track);
        return;
    }
    const BgmRoomMusic* e = Entry();
    SetDay(0, e != nullptr ? e->day : -1);
}

void SetNight(std::int32_t bank, std::int32_t track)
{
    gSel.nightPair = {bank, track};
    SoundLog::SetNight(track);
}

void SetNightSaved(std::int32_t bank, std::int32_t track)
{
    gSel.nightPair = gSel.savedNight = {bank, track};
    SoundLog::SetNight(track);
}

std::int32_t RestoreNight()
{
    if (IsSet(gSel.savedNight)) {
        SetNight(gSel.savedNight.bank, gSel.savedNight.track);
    } else {
        const BgmRoomMusic* e = Entry();
        SetNight(0, e != nullptr ? e->night : -1);
    }
    // The track now in force, -1 when neither a saved pair nor an entry supplied one.
    return gSel.nightPair.track;
}

bool SetBattle(std::int32_t bank, std::int32_t track)
{
    const BgmPair p{bank, track};
    // Compared before the overwrite; a change of bank alone counts.
    const bool changed = !(gSel.battlePair == p);
    gSel.battlePair = p;
    SoundLog::SetBattle(track);
    return changed;
}

bool ReturnToRoomBattle() { return SetBattle(0, EntryBattle()); }

std::uint32_t PlayDay(std::uint32_t flags) { return PlayPair(gSel.dayPair, flags); }
std::uint32_t PlayNight(std::uint32_t flags) { return PlayPair(gSel.nightPair, flags); }
std::uint32_t PlayBattlePair(std::uint32_t flags) { return PlayPair(gSel.battlePair, flags); }

std::int32_t PlayBattle()
{
    const auto id = static_cast<std::int32_t>(BgmManager::TrackIdOf(gSel.battlePair.bank, gSel.battlePair.track));
    std::int32_t result;
    if (!BgmManager::Exists(id) || BgmManager::IsHeldAtStart(id)) {
        BgmManager::Play(gSel.battlePair.bank, gSel.battlePair.track, 0);
        result = 0;
    } else {
        // Gives 1 only for a battle track that was already going and does not carry the bit. The
        // bit has to be read before the clear below takes it off the tracks, so a second call can
        // answer 1 where the first answered 0.
        result = BgmManager::AnyHasRequestFlags(id, kAlreadyRunning) ? 0 : 1;
    }
    BgmManager::ClearRequestFlags(BgmSelect::kAll, kAlreadyRunning);
    return result;
}

bool IsAutoPlayOff()
{
    // The force word beats the room's flag. Without an entry automatic play stays on; table room
    // 0x1a0 has the bit and turns it off.
    if (gSel.forceAutoPlay)
        return false;
    const BgmRoomMusic* e = Entry();
    return e != nullptr && (e->flags & kNoAutoPlay) != 0;
}

void SetForceAutoPlay(bool on) { gSel.forceAutoPlay = on ? 1 : 0; }

bool IsLoggable(std::int32_t track)
{
    for (std::int32_t t : kUnloggable)
        if (t == track)
            return false;
    return true;
}

void NoteTrack(std::int32_t bank, std::int32_t track, std::uint32_t flags)
{
    if ((flags & cBgmTrack::kStartHeld) || track < 0 || !IsLoggable(track))
        return;
    // The record may come from another bank than the one asked for, but the pair stores the
    // requested number.
    const cBgmBank* b = BgmManager::ChooseBank(bank, track);
    BgmTrackRecord r{};
    if (b == nullptr || !b->Table().Record(static_cast<std::uint32_t>(track), &r))
        return;
    // The two tests are independent: a track with both flags becomes the Day and the Battle pair.
    if (r.flags & BgmTrackRecord::kField)
        SetDay(bank, track);
    if (r.flags & BgmTrackRecord::kBattle)
        SetBattle(bank, track);
}

BgmPair Day() { return gSel.dayPair; }
BgmPair Night() { return gSel.nightPair; }
BgmPair Battle() { return gSel.battlePair; }

void Init(std::int32_t bank, std::int32_t track)
{
    SetBattle(bank, track);
    gSel.holdWord = 0;
}

void Hold() { gSel.holdWord = 1; }

int IsHeld() { return gSel.holdWord; }

bool Refresh() { return ReturnToRoomBattle(); }

} // namespace BgmSelector
