#include "event/EventSlot.h"

#include "event/EventActorTables.h"
#include "event/EventSource.h"
#include "event/RoomEventList.h"
#include "event/SoftEventFile.h"
#include "event/units/BgmUnit.h"
#include "event/units/SeUnit.h"
#include "file/FileManager.h"
#include "file/ObjFileManager.h"
#include "file/cDatPack.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "obj/ObjSet.h"
#include "state/GameProgress.h"
#include "scene/MovieFront.h"
#include "scene/SceneManager.h"
#include "scene/StageFlow.h"
#include "sound/SoundApi.h"
#include "ui/EventUiLayout.h"

#include <cstdio>

namespace {

// Placement requests of an event's cuts: key 1 and the event number.
constexpr int kPlacementKey = 2;
constexpr int kSoundBankKind = 3;
// Movie preparation modes (the player's open options).
constexpr std::uint32_t kMovieMode = 1, kMovieModeAlt = 2;
// Actor types of the actor table.
constexpr std::int32_t kTypeNumbered = 0, kTypeSpawned = 3;
constexpr std::size_t kActorType = 0x08;

const cDatPack* RoomPack(int room) { return StageFlow::GetRoomPack(room); }
Hw::cHeap* RoomResource(int number) { return StageFlow::FindRoomResource(number); }

constexpr EventSlot::cHooks kDefaultHooks = {SceneManager::GetRoomId, SceneManager::GetCurrentRoom, RoomPack,
                                             RoomResource,           StageFlow::AreWantedRoomsReady,
                                             MoviePrepareEvent,      MovieIsPrepared};
EventSlot::cHooks gHooks = kDefaultHooks;

bool NeedsNoPack(int id) { return id == 0x10000 || id == 0x10010 || id == 0x10011 || id == 0x30000; }

Hw::cHeap* DefaultArea() { return Hw::GetGameHeap(Hw::kHeapObject); }

} // namespace

void EventSlot::SetHooks(const cHooks& hooks) { gHooks = hooks; }
void EventSlot::ResetHooks() { gHooks = kDefaultHooks; }
const EventSlot::cHooks& EventSlot::Hooks() { return gHooks; }

void EventSlot::Setup(int index, int kind, int number, int fileMode)
{
    index_ = index;
    state_ = kFree;
    fileMode_ = fileMode;
    kind_ = kind;
    number_ = number;
    roomEntry_ = kind == 0 ? FindRoomEventEntry(gHooks.areaRoom(), number) : nullptr;
    replacements_ = FindActorReplacementList(gHooks.areaRoom(), kind, number);
    request_ = 0;
    movie_ = 0;
    loadArea_ = nullptr;
    seRecord_ = seAltRecord_ = musicRecord_ = nullptr;
    registeredBank_ = nullptr;
    selector_.Start(gHooks.areaRoom(), kind, number);
    users = 0;
    waitFrames_ = 0;
    failedPackNoted_ = false;
    flags_ = kInUse;
    if (roomEntry_ != nullptr && (roomEntry_->flags & RoomEventEntry::kSoundLater) != 0)
        flags_ |= kSoundDeferred | kKept;
    if (roomEntry_ != nullptr && (roomEntry_->flags & RoomEventEntry::kSoundOnKeep) != 0)
        flags_ |= kSoundDeferred;
}

void EventSlot::Begin()
{
    state_ = fileMode_ == EventSource::kFileMovie ? kMovie : kLoad;
    NoteState();
}

void EventSlot::NoteState() const
{
    char line[64];
    std::snprintf(line, sizeof line, "[EventSlot] %d event %d:%02x: state %d", index_, kind_, number_, state_);
    HwDebugNotice(line);
}

// EventSlot::StepStates. In: the slot's state, the file manager's requests, the
// room. State: the slot. Out: each handler in turn while one advances.
void EventSlot::StepStates()
{
    for (;;) {
        const int before = state_;
        const int more = RunState();
        if (state_ != before)
            NoteState();
        if (more == 0)
            break;
    }
}

int EventSlot::RunState()
{
    switch (state_) {
    case kLoad:
        return StateLoad();
    case kWaitPack:
        return StateWaitPack();
    case kPrepare:
        Prepare();
        state_ = kWaitPrepared;
        return 1;
    case kWaitPrepared:
        return StateWaitPrepared();
    case kReadyNoSound:
        if ((flags_ & kKept) == 0)
            return 0;
        PrepareSoundAndMusic();
        state_ = kWaitSound;
        return 1;
    case kWaitSound:
        if (!SoundWaitDone())
            return 0;
        state_ = kReady;
        return 1;
    case kMovie:
    case kWaitMovie:
        return StateMovie();
    default:
        return 0;
    }
}

// The room entry's pack area, else its room resource (missing: none yet),
// else the 180 MiB variable heap.
Hw::cHeap* EventSlot::PackArea(bool* missing) const
{
    *missing = false;
    if (roomEntry_ == nullptr)
        return DefaultArea();
    if (roomEntry_->packArea != nullptr)
        return roomEntry_->packArea;
    if (!IsRoomResource(roomEntry_->packResource))
        return DefaultArea();
    Hw::cHeap* heap = gHooks.roomResource(roomEntry_->packResource);
    *missing = heap == nullptr;
    return heap;
}

int EventSlot::StateLoad()
{
    if (kind_ != 0) {
        ReadSoftEvent();
        return 1;
    }
    bool missing = false;
    loadArea_ = PackArea(&missing);
    if (missing)
        return 0;
    char name[kNameSize];
    std::snprintf(name, sizeof name, "event\\ev%02x.dat", number_ & 0xff);
    const std::uint32_t arg = roomEntry_ != nullptr ? roomEntry_->requestArg : 0;
    request_ = FileManager::Request(kFileClassOther, name, loadArea_, kFileRefEvent, static_cast<int>(arg));
    if (request_ == 0)
        return 0;
    flags_ |= kPackRequested;
    state_ = kWaitPack;
    return 1;
}

// A soft event: entry n of the current room's "sev" file, read and
// prepared; past its entries (or without the file) it plays as nothing.
void EventSlot::ReadSoftEvent()
{
    const int room = gHooks.currentRoom();
    const cDatPack* pack = gHooks.roomPack(room);
    void* file = pack != nullptr ? pack->FindByExt(SoftEventFile::kExtension, 0) : nullptr;
    const std::uint32_t size = file != nullptr ? pack->SizeByExt(SoftEventFile::kExtension, 0) : 0;
    const SoftEventFile sev(static_cast<std::uint8_t*>(file), size);
    std::uint8_t* block = nullptr;
    std::size_t blockSize = 0;
    if (kind_ == 1 && sev.GetEntry(number_, &block, &blockSize)) {
        ReadData(block, blockSize);
        state_ = kPrepare;
        return;
    }
    HwDebugPrint("[EventSlot] soft event %02x: room %03x has no such entry (%d); it plays as nothing", number_,
                 room, sev.Count());
    data_.SetIdentity(kind_, number_);
    data_.Read(nullptr, 0);
    state_ = kReady;
}

int EventSlot::StateWaitPack()
{
    const bool failed = FileManager::HasFailed(request_) != 0;
    if (!failed && FileManager::IsLoaded(request_) == 0) {
        if (++waitFrames_ == kWaitLogFrames)
            HwDebugPrint("[EventSlot] event %02x still waits for its pack after %d frames", number_, kWaitLogFrames);
        return 0;
    }
    if (gHooks.areaRoom() == kRoomWaitingForRooms && gHooks.wantedRoomsReady() == 0)
        return 0;
    waitFrames_ = 0;
    if (failed) {
        HwDebugPrint("[EventSlot] event %02x: its pack did not load; it plays without data", number_);
        data_.SetIdentity(kind_, number_);
    } else {
        std::uint32_t size = 0;
        auto* block = static_cast<std::uint8_t*>(FileManager::GetData(request_, &size));
        ReadData(block, size);
    }
    state_ = kPrepare;
    return 1;
}

const EventTrack* EventSlot::SoundTrack() const
{
    return gGameProgress.voiceSelection != 0 ? data_.GetSeTrack() : data_.GetSeAltTrack();
}

void EventSlot::ReadData(std::uint8_t* block, std::size_t size)
{
    data_.SetIdentity(kind_, number_);
    if (data_.Read(block, size) == 0)
        HwDebugPrint("[EventSlot] event %d:%02x: its data is refused; it plays without it", kind_, number_);
    const EventBlock cues = SoundTrack()->GetExtra();
    if (cues && SoundRegisterBank(cues.data, static_cast<std::uint32_t>(cues.size), kSoundBankKind) != 0)
        registeredBank_ = cues.data;
}

bool EventSlot::NeedsPack(int actor, int* id, int* word)
{
    const ActorTable* actors = data_.GetActorTable();
    const std::uint8_t* record = actors->GetRecord(actor);
    if (record == nullptr)
        return false;
    const ActorReplacement replacement(replacements_);
    const int own = actors->FindIdOf(actor), index = actors->FindIndexOf(actor);
    *id = replacement.GetId(own, index);
    *word = replacement.GetSpawnWordA(own, index);
    switch (EventLayout::LoadS32(record + kActorType)) {
    case kTypeNumbered:
        selector_.Select(*id, index);
        return selector_.HasRow() == 0 && !NeedsNoPack(*id);
    case kTypeSpawned:
        return true;
    default:
        return false;
    }
}

void EventSlot::RequestActorPacks()
{
    for (int i = 0, id = 0, word = 0; i < data_.GetActorTable()->Count(); ++i)
        if (NeedsPack(i, &id, &word))
            ObjFileManager::Request(id, word, kFileRefEvent);
}

// Every pack the actors need is in; one that failed for good counts as in
// (its actor will be missing), named once.
int EventSlot::AreActorPacksLoaded()
{
    for (int i = 0, id = 0, word = 0; i < data_.GetActorTable()->Count(); ++i) {
        if (!NeedsPack(i, &id, &word) || ObjFileManager::IsLoaded(id, word) != 0)
            continue;
        if (ObjFileManager::HasFailed(id, word) == 0)
            return 0;
        if (!failedPackNoted_)
            HwDebugPrint("[EventSlot] event %02x: the pack of actor %x did not load", number_, id);
        failedPackNoted_ = true;
    }
    return 1;
}

void EventSlot::ReleaseActorPacks()
{
    for (int i = 0, id = 0, word = 0; i < data_.GetActorTable()->Count(); ++i)
        if (NeedsPack(i, &id, &word))
            ObjFileManager::Release(id, word, kFileRefEvent);
}

void EventSlot::RequestCutPlacements()
{
    const CameraCutSet* set = data_.GetCutSet();
    for (int cut = 0; cut < set->GetCutCount(); ++cut) {
        EventCameraState state;
        set->Sample(&state, 0, cut, 0, 0.0f);
        ObjSetAddRequest(D3DXVECTOR4(state.eye.x, state.eye.y, state.eye.z, 1.0f), kPlacementKey, number_);
    }
}

// EventSlot::Prepare. In: the read data. Out: the actors' packs, the cuts'
// placements, the message file and UI layout asked for; the sound and music
// prepared unless they wait.
void EventSlot::Prepare()
{
    RequestActorPacks();
    if (kind_ == 0)
        RequestCutPlacements();
    data_.GetMessageFile().Request(kind_, number_);
    if (kind_ == 0)
        EventUiLayoutRequest(number_);
    flags_ |= kActorsPrepared;
    if ((flags_ & kSoundDeferred) == 0)
        PrepareSoundAndMusic();
}

int EventSlot::StateWaitPrepared()
{
    if ((flags_ & kActorsPrepared) != 0) {
        if (AreActorPacksLoaded() == 0 || data_.GetMessageFile().IsLoaded() == 0)
            return 0;
        if (kind_ == 0 && EventUiLayoutIsLoaded(number_) == 0)
            return 0;
    }
    if ((flags_ & kSoundPrepared) != 0 && !SoundWaitDone())
        return 0;
    state_ = (flags_ & kSoundPrepared) != 0 ? kReady : kReadyNoSound;
    return 1;
}

void EventSlot::PrepareSound()
{
    const EventTrack* track = SoundTrack();
    const std::uint8_t*& kept = gGameProgress.voiceSelection != 0 ? seRecord_ : seAltRecord_;
    for (int i = 0; i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        if (SeUnit::IsSeBankCueReady(r, kind_, number_) != 0) {
            SeUnit::PrestartCue(r, kind_, number_);
            kept = r.Data();
            break;
        }
    }
}

void EventSlot::PrepareMusic()
{
    const EventTrack* music = data_.GetBgmTrack();
    for (int i = 0; i < music->Count(); ++i) {
        const EventRecord r = music->GetKey(i);
        if (BgmUnit::BgmRequestHasMusic(r) != 0) {
            BgmUnit::BgmRequestPrepare(r);
            musicRecord_ = r.Data();
            break;
        }
    }
}

bool EventSlot::SoundWaitDone()
{
    if (IsSoundAndMusicReady())
        return true;
    if (++soundWaitFrames_ < kSoundWaitFrames)
        return false;
    HwDebugPrint("[EventSlot] event %02x starts without its prepared sound after %d frames", number_,
                 kSoundWaitFrames);
    return true;
}

void EventSlot::PrepareSoundAndMusic()
{
    soundWaitFrames_ = 0;
    PrepareSound();
    PrepareMusic();
    flags_ |= kSoundPrepared;
}

bool EventSlot::IsSoundReady() const
{
    const std::uint8_t* cue = gGameProgress.voiceSelection != 0 ? seRecord_ : seAltRecord_;
    return cue == nullptr || SeUnit::IsCueReady(EventRecord(const_cast<std::uint8_t*>(cue)), kind_, number_) != 0;
}

bool EventSlot::IsMusicReady() const
{
    return musicRecord_ == nullptr || BgmUnit::BgmRequestIsLoaded(EventRecord(const_cast<std::uint8_t*>(musicRecord_)));
}

int EventSlot::StateMovie()
{
    if (state_ == kMovie) {
        bool missing = false;
        loadArea_ = PackArea(&missing);
        if (missing)
            return 0;
        const bool alt = roomEntry_ != nullptr && (roomEntry_->requestArg & 1) != 0;
        movie_ = gHooks.prepareMovie(number_, loadArea_, alt ? kMovieModeAlt : kMovieMode);
        if (movie_ == 0)
            return 0;
        state_ = kWaitMovie;
        return 1;
    }
    if (gHooks.isMoviePrepared(movie_) == 0)
        return 0;
    state_ = kMovieReady;
    return 1;
}

// EventSlot::Release. A movie is stopped; otherwise what the slot took is
// given back: the cue table, the actors' packs, the placements, the message
// file and layout, the reader and the pack.
void EventSlot::Release()
{
    if (!IsInUse())
        return;
    if (fileMode_ == EventSource::kFileMovie) {
        if (movie_ != 0)
            MovieStop(movie_);
    } else {
        if (registeredBank_ != nullptr)
            SoundReleaseBank(registeredBank_);
        if ((flags_ & kActorsPrepared) != 0) {
            ReleaseActorPacks();
            if (kind_ == 0)
                ObjSetCancelRequests(kPlacementKey, number_);
            data_.GetMessageFile().Release();
            if (kind_ == 0)
                EventUiLayoutRelease(number_);
        }
        data_.Clear();
        if ((flags_ & kPackRequested) != 0)
            FileManager::ReleaseRef(request_, kFileRefEvent);
    }
    state_ = kFree;
    flags_ = 0;
    users = 0;
    request_ = 0;
    movie_ = 0;
    replacements_ = nullptr;
    registeredBank_ = nullptr;
    seRecord_ = seAltRecord_ = musicRecord_ = nullptr;
    NoteState();
}

void EventSlot::GetStatusText(char* out, std::size_t size) const
{
    const char* what = fileMode_ == EventSource::kFileMovie ? "　　　動画"
                       : kind_ == 0                          ? "　　　Ｅｖ"
                       : kind_ == 1                          ? "ソフトＥｖ"
                                                             : "　不明Ｅｖ";
    std::snprintf(out, size, IsLoaded() != 0 ? "%s%02x準備終了" : "%s%02x準備中", what, number_);
}
