/*
 * Runs movies in a fixed set of slots on top of the movie player. A start call finds the list
 * entry, reuses a live slot of the same movie or opens a free one, and returns the player's
 * handle, by which later calls find the slot. Update moves the slots through opening, ready,
 * playing and closing, while sound, vibration, fade and subtitles follow the player's time. Pause
 * reasons are bits of one word, and SubmitDraw hands the pictures of playing slots to the draw
 * sink. Startup must come before LoadTables, because it clears both tables.
 */
#include "scene/MovieFront.h"

#include "file/FileSystem.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/os/HwOs.h"
#include "hw/os/OsWindow.h"
#include "hw/thread/TaskManager.h"
#include "render/OTGManager.h"
#include "render/SceneFilterDrawItem.h"
#include "state/GameProgress.h"
#include "scene/MovieList.h"
#include "scene/MessFileSync.h"
#include "scene/MovieVib.h"
#include "scene/SceneHudCalls.h"
#include "sound/MovieFront.h"
#include "sound/Sound.h"
#include "sound/SoundApi.h"
#include "sound/bgm/BgmManager.h"
#include "sound/SoundDecibel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace MovieFront {

namespace {

constexpr int kStateFree = 0;
constexpr int kStateOpening = 1;
constexpr int kStateReady = 2;
constexpr int kStatePlaying = 3;
constexpr int kStateClosing = 4;

constexpr std::uint32_t kReducedFrameWord = 3;
constexpr std::uint32_t kReducedFrameBit = 0x80000000u;
constexpr int kCloseFrames = 2;
constexpr std::uint32_t kTableAlignment = 4096;

// Sound record done bits.
constexpr std::uint32_t kSoundStarted = 0x1;
constexpr std::uint32_t kSoundSecond = 0x2;
constexpr std::uint32_t kSoundEnded = 0x4;

// A slot is free when its handle is 0 and its state is kStateFree. The status bits record what has
// happened so far, the state says which handler runs next, and step 0 marks the first pass through
// a handler.
struct cSlot {
    std::uint32_t handle = 0;
    std::uint32_t status = 0;
    int state = kStateFree;
    int step = 0;
    int countdown = 0;
    bool hasEntry = false;
    cMovieEntry entry = {};
    std::uint32_t pause = 0;
    struct {
        int kind = 0;
        float value = 1.0f;
    } fade;
    struct {
        int kind = 0;
        std::uint32_t done = 0;
        int soundId = 0;
    } sound;
    std::uint32_t subtitle = 0;
    struct {
        int kind = 0;
        bool hasTrack = false;
        cMovieVibTrack track = {};
        std::uint32_t cursor = 0;
        bool endPulse = false;
    } vib;
    struct {
        bool requested = false;
        bool loaded = false;
    } subFile;
    cMessFileSync message;
    // The picture of one frame; two, one drawn while the other is entered.
    SceneFilterDrawItem items[2];
};

cSlot gSlots[kSlotCount];
int gSystemPaused = 0;
int gEnabled = 0;
// Index of the draw item filled in the current submit; it flips between 0 and 1.
int gDrawParity = 0;

bool DefaultActive()
{
    return IsOsNotifySet(1) == 0 && Hw::OsWindow::IsWindowActive() != 0;
}

ActiveQuery gActive = DefaultActive;

void DefaultDraw(std::uint32_t handle, int table, int priority, const cTextureBank* const planes[3])
{
    for (cSlot& s : gSlots) {
        if (s.handle != handle)
            continue;
        // The item of the previous submit is left unchanged, as it may still be in the process of
        // being drawn.
        SceneFilterDrawItem& item = s.items[gDrawParity];
        item.SetPlanes(planes[0], planes[1], planes[2]);
        OTGManager::Entry(&item, table, static_cast<std::uint32_t>(priority));
    }
}

DrawSink gDraw = DefaultDraw;

cSlot* Find(std::uint32_t handle)
{
    // Free slots hold handle 0, so without this test a lookup of 0 would return one of them.
    if (handle == 0)
        return nullptr;
    for (cSlot& s : gSlots)
        if (s.handle == handle)
            return &s;
    return nullptr;
}

void ResetSlot(cSlot& s)
{
    // The message sync must be closed while it still has its state; the assignment below
    // overwrites it.
    s.message.Close();
    s = cSlot{};
}

// The player is told only when the set of reasons changes, and it resumes when the last one goes.
// With kPauseUser and kPauseSystem both set, clearing one leaves the movie paused.
void SetPause(cSlot& s, std::uint32_t reasons)
{
    if (reasons == s.pause)
        return;
    s.pause = reasons;
    MovieFrontSetPause(s.handle, reasons != 0 ? 1 : 0);
}

void ApplyVolume(const cSlot& s)
{
    MovieFrontSetVolume(s.handle, VolumeDb(s.entry.volumeDb, s.entry.volumeCategory));
}

bool HoldsReducedFrame(const cSlot& s)
{
    return (s.entry.flags & MovieList::kFlagReducedFrame) != 0;
}

void DropReducedFrame(const cSlot& s)
{
    if (HoldsReducedFrame(s))
        GameFlags::ClearBits(kReducedFrameWord, kReducedFrameBit);
}

// Fills a free slot and starts the player on the file. A null area means the global heap. Returns
// 0 with the slot free again if the player gives no handle.
int Open(cSlot& s, const char* name, const cMovieEntry* entry, Hw::cHeap* area, std::uint32_t flags)
{
    if (name == nullptr || entry == nullptr || s.handle != 0 || s.state != kStateFree)
        return 0;
    // The handlers work from this copy of the entry, not from the movie list.
    s.entry = *entry;
    s.hasEntry = true;
    s.status = 0;
    s.pause = 0;
    MovieSettings settings;
    // A negative size becomes 0; cast directly, -1 would turn into 4294967295.
    settings.width = static_cast<std::uint32_t>(std::max<int>(0, entry->width));
    settings.height = static_cast<std::uint32_t>(std::max<int>(0, entry->height));
    settings.flags = flags;
    if (entry->gameSound == 1 || entry->kind == MovieList::kKindWholeFile)
        settings.flags |= kMovieWholeFile;
    if (entry->endMode == 2)
        settings.flags |= kMovieLoop;
    const int mode = entry->kind == MovieList::kKindWholeFile ? 8 : 0;
    s.handle = MovieFrontPlayFile(name, settings, area != nullptr ? area : Hw::GetGameHeap(Hw::kHeapGlobal), mode);
    if (s.handle == 0) {
        s = cSlot{};
        return 0;
    }
    ApplyVolume(s);
    // endMode 1 lets the slot close itself at the end, while endMode 2 loops above.
    if (entry->endMode == 1)
        s.status |= kStatusAutoRelease;
    s.fade.kind = entry->kind;
    s.fade.value = entry->kind == MovieList::kKindFadeIn ? 0.0f : 1.0f;
    s.sound.kind = entry->kind;
    s.vib.kind = entry->kind;
    // A movie without a track for its key just has no timed vibration events.
    if (const cMovieVibTrack* t = MovieVib::FindTrack(entry->vibrationKey)) {
        s.vib.hasTrack = true;
        s.vib.track = *t;
    }
    // Holds playback until the message file is there, so that the picture does not run ahead of
    // its subtitles.
    if (entry->flags & MovieList::kFlagSubtitles)
        SetPause(s, s.pause | kPauseSubtitles);
    MovieFrontSetFlag(s.handle, gGameProgress.voiceSelection != 1 ? 1 : 0);
    s.state = kStateOpening;
    s.step = 0;
    return 1;
}

// Returns the handle of a running copy or of a newly opened slot, 0 on failure. A held start
// leaves the movie paused in kStateReady until the same movie is started again without the hold.
std::uint32_t Acquire(const cMovieEntry* entry, Hw::cHeap* area, std::uint32_t flags, bool held)
{
    if (entry == nullptr)
        return 0;
    for (cSlot& s : gSlots) {
        // Both the id and the name must match for a slot to be shared.
        if (s.handle == 0 || !s.hasEntry || s.entry.id != entry->id || std::strcmp(s.entry.name, entry->name) != 0)
            continue;
        // A finished or closing slot is passed over, so the movie gets a fresh one.
        if (MovieIsDone(s.handle))
            continue;
        // This is how a prepared movie begins: the later play call finds the slot, drops the hold
        // and returns the same handle. A held request does not pause a movie that already runs.
        if (!held)
            SetPause(s, s.pause & ~kPauseHeld);
        return s.handle;
    }
    for (cSlot& s : gSlots) {
        if (s.handle != 0 || s.state != kStateFree)
            continue;
        // A failed open ends the search; the other free slots are not tried.
        if (!Open(s, entry->name, entry, area, flags))
            return 0;
        s.status |= kStatusStarted;
        if (held)
            SetPause(s, s.pause | kPauseHeld);
        return s.handle;
    }
    return 0;
}

void PlaySecondCue(cSlot& s)
{
    SoundPlaySe("core", 56);
    SoundStop(s.sound.soundId, 20.0f);
}

// Finishes the sounds belonging to the movie's kind when the slot closes. early is true when the
// movie was stopped before the player reached its end; kind 2 then leaves out its closing cue and
// just fades.
void EndSound(cSlot& s, bool early)
{
    switch (s.sound.kind) {
    case 2:
        if (!(s.sound.done & kSoundEnded)) {
            if (!early)
                SoundPlaySe("core", 56);
            SoundStop(s.sound.soundId, 20.0f);
        }
        break;
    case 3:
        if (early && !(s.sound.done & kSoundEnded))
            SoundStop(s.sound.soundId, 15.0f);
        break;
    case 4:
        // The 1024 request is made here only if TimedSound has not reached its time for it.
        if (!(s.sound.done & kSoundSecond))
            BgmManager::Play(0, 106, 1024);
        break;
    default:
        break;
    }
    s.sound.done |= kSoundEnded;
}

// Starts the sounds tied to the movie's time. The time tests stay true once passed, so the done
// bits are what makes each cue play once.
void TimedSound(cSlot& s, float t, float d)
{
    switch (s.sound.kind) {
    case 2:
        if (t > 0.0f && !(s.sound.done & kSoundStarted)) {
            s.sound.soundId = SoundPlaySe("core", 20);
            SoundFade(s.sound.soundId, 1.0f, 30.0f, 0.0f);
            s.sound.done |= kSoundStarted;
        }
        // True in the last third of a second: with a length of 10 seconds, from just past 9.667.
        // kSoundEnded is set too, so EndSound does not repeat the cue.
        if (d - t < 1.0f / 3.0f && !(s.sound.done & kSoundSecond)) {
            PlaySecondCue(s);
            s.sound.done |= kSoundSecond | kSoundEnded;
        }
        break;
    case 3:
        if (t >= 58.287f && !(s.sound.done & kSoundStarted)) {
            s.sound.soundId = SoundPlaySe("room", 540);
            s.sound.done |= kSoundStarted;
        }
        break;
    case 4:
        // Fires on the first update that has a valid time, while kind 2 waits until the time has
        // moved past 0.
        if (t >= 0.0f && !(s.sound.done & kSoundStarted)) {
            SoundBgmChannel(1, 0.0f);
            BgmManager::Play(0, 106, 16);
            s.sound.done |= kSoundStarted;
        }
        if (t >= 88.7f && !(s.sound.done & kSoundSecond)) {
            BgmManager::Play(0, 106, 1024);
            s.sound.done |= kSoundSecond;
        }
        break;
    default:
        break;
    }
}

void TimedVibration(cSlot& s, float t, float d)
{
    // Vibration events are timed in frames of 1/60 second.
    const float frame = t * 60.0f;
    // One pulse in the last 10 frames: a 10 second movie has 600, so it comes after frame 590.
    // endPulse keeps it from repeating.
    if (s.vib.kind == 2 && !s.vib.endPulse && frame > d * 60.0f - 10.0f) {
        SetPadVibration(0, 0.8f, 1.0f, 15, 0);
        s.vib.endPulse = true;
    }
    if (!s.vib.hasTrack)
        return;
    cMovieVibEvent e;
    // Skips events that are already over, also several at once after a time jump. The cursor only
    // moves forward, so events must be ordered by time.
    while (MovieVib::GetEvent(s.vib.track, s.vib.cursor, &e) && frame >= float(e.start) + float(e.length))
        ++s.vib.cursor;
    // Sent again on each update while the event lasts: start 100 and length 20 cover frames 100 to
    // 119. Strengths are divided by 100, so 80 gives 0.8.
    if (MovieVib::GetEvent(s.vib.track, s.vib.cursor, &e) && frame >= float(e.start))
        SetPadVibration(0, float(e.low) / 100.0f, float(e.high) / 100.0f, 2, 0);
}

void TimedUpdate(cSlot& s)
{
    float t = 0.0f;
    float d = 0.0f;
    // Without both a time and a length nothing timed is run in this step.
    if (!MovieFrontGetTime(t, s.handle) || !MovieFrontGetLength(d, s.handle))
        return;
    // Rises by 0.3 per second: 0.6 after 2 seconds and full after about 3.3.
    if (s.fade.kind == MovieList::kKindFadeIn && s.fade.value < 1.0f)
        s.fade.value = std::min(1.0f, t * 0.3f);
    TimedSound(s, t, d);
    // Subtitle frames count from 1, so 0.5 seconds gives 30 + 1 = 31.
    if (s.subtitle & 1)
        s.message.Sync(&s, static_cast<int>(t * 60.0f) + 1);
    TimedVibration(s, t, d);
}

// kMovieStreaming counts as preparing here and as playing in PlayerPlaying; which one applies
// depends on the slot's state.
bool PlayerPreparing(const cSlot& s)
{
    const std::int32_t st = MovieFrontGetStatus(s.handle);
    return st == kMovieLoaded || st == kMovieStreaming;
}

bool PlayerPlaying(const cSlot& s)
{
    const std::int32_t st = MovieFrontGetStatus(s.handle);
    return st == kMovieStreaming || st == kMoviePlaying;
}

// One state handler; true to run the next one in the same call.
bool StepOnce(cSlot& s)
{
    const bool subtitles = (s.entry.flags & MovieList::kFlagSubtitles) != 0;
    switch (s.state) {
    case kStateOpening:
        // Any status other than loaded or streaming goes on, not just kMoviePlaying. If the player
        // has already ended, kStatePlaying notices it.
        if (PlayerPreparing(s))
            return false;
        if (subtitles && !s.subFile.requested) {
            // A file that is nowhere is not waited for and not released.
            s.subFile.requested = SceneHud::RequestMessageFile(kMessageFileKind, s.entry.subtitleFile) == 1;
        }
        s.state = kStateReady;
        return true;
    case kStateReady:
        if (subtitles && !s.subFile.loaded) {
            if (!SceneHud::IsMessageFileReady(kMessageFileKind, s.entry.subtitleFile))
                return false;
            s.subFile.loaded = true;
        }
        // Set ahead of the hold test, so MovieIsPrepared answers 1 while a held movie waits here.
        s.status |= kStatusReady;
        if (s.pause & kPauseHeld)
            return false;
        if (subtitles) {
            s.message.Start(static_cast<std::uint32_t>(s.entry.subtitleFile));
            s.subtitle |= 1;
            // The subtitle pause ends only after the message sync has started.
            SetPause(s, s.pause & ~kPauseSubtitles);
        }
        s.state = kStatePlaying;
        s.step = 0;
        return true;
    case kStatePlaying:
        // Entry work, done once. kStatusPlaying also makes SubmitDraw show the slot and tells the
        // closing state that sounds may have been paused.
        if (s.step == 0) {
            if (s.entry.gameSound == 0)
                SoundPauseAll();
            if (HoldsReducedFrame(s))
                GameFlags::SetBits(kReducedFrameWord, kReducedFrameBit);
            s.status |= kStatusPlaying;
            s.step = 1;
        }
        // Repeated each step so that changes to the sound or music volume reach a running movie.
        ApplyVolume(s);
        TimedUpdate(s);
        // A finished movie without auto release stays in this state, still drawn, until MovieStop
        // closes it.
        if (s.status & kStatusFinished)
            return false;
        if (PlayerPlaying(s))
            return false;
        DropReducedFrame(s);
        // kStatusEnded marks a natural end. MovieStop sets just kStatusFinished, and the closing
        // state tells the two apart by this bit.
        s.status |= kStatusFinished | kStatusEnded;
        if (s.status & kStatusAutoRelease) {
            s.state = kStateClosing;
            s.step = 0;
            return true;
        }
        return false;
    case kStateClosing:
        if (s.step == 0) {
            EndSound(s, !(s.status & kStatusEnded));
            if (s.subtitle & 1)
                s.message.Close();
            s.subtitle = 0;
            // A kind 2 movie that ran to its end keeps its last pulse; in the other cases the
            // vibration is stopped.
            if (!(s.vib.kind == 2 && (s.status & kStatusEnded)))
                SetPadVibration(0, 0.0f, 0.0f, 0, 0);
            // Only a file this slot requested is released.
            if (s.subFile.requested)
                SceneHud::ReleaseMessageFile(kMessageFileKind, s.entry.subtitleFile);
            s.subFile = {};
            SetPause(s, s.pause | kPauseClosing);
            DropReducedFrame(s);
            // A movie stopped before it played never paused the game's sounds, so it must not
            // resume them. The test matches the one at the start of playing.
            if ((s.status & kStatusPlaying) && s.entry.gameSound == 0)
                SoundResumeAll();
            s.status &= ~kStatusPlaying;
            // The slot is no longer drawn from here on, and the player is stopped on the second
            // step after this one: the count goes from 2 to 1, then to 0.
            s.countdown = kCloseFrames;
            s.step = 1;
            return false;
        }
        if (--s.countdown > 0)
            return false;
        // Must come before ResetSlot, which wipes the handle.
        MovieFrontStop(s.handle);
        ResetSlot(s);
        return false;
    default:
        return false;
    }
}

// Runs on through states that are finished at once, so a movie that is ready can go from opening
// to playing in one call. It stops when a handler has to wait or the slot becomes free.
void Step(cSlot& s)
{
    while (s.state != kStateFree && StepOnce(s)) {
    }
}

void ClearAll()
{
    MovieList::Clear();
    MovieVib::Clear();
    for (cSlot& s : gSlots)
        ResetSlot(s);
    gSystemPaused = 0;
}

// The file buffer is freed right after load returns, so load must copy what it keeps. A missing
// file is reported but is no failure; lookups then find nothing.
void LoadTable(const char* name, int (*load)(const void*, std::uint32_t))
{
    void* data = nullptr;
    std::uint32_t size = 0;
    if (Hw::LoadFileAllocSync(&data, &size, name, Hw::GetGameHeap(Hw::kHeapGlobal), kTableAlignment, 0) == 0 ||
        data == nullptr) {
        HwDebugPrint("[MovieFront] no %s: its table stays empty\n", name);
        return;
    }
    load(data, size);
    Hw::Free(data);
}

} // namespace

int Startup()
{
    if (!MovieStartup())
        return 0;
    ClearAll();
    return 1;
}

// Stops the players directly, without the closing state, and shuts the movie system down last,
// when no slot holds a handle.
void Shutdown()
{
    for (cSlot& s : gSlots) {
        if (s.handle != 0)
            MovieFrontStop(s.handle);
        ResetSlot(s);
    }
    MovieList::Clear();
    MovieVib::Clear();
    MovieShutdown();
}

void LoadTables()
{
    LoadTable("MovieList.mld", MovieList::Load);
    LoadTable("MovieVib.mvd", MovieVib::Load);
}

void Update()
{
    MovieUpdate();
    // While the game is inactive the slots are not stepped, so cues, subtitles and vibration wait
    // along with the paused players.
    if (gActive()) {
        // gSystemPaused limits the loop to the moment of change. Only the system reason is
        // dropped, so a user pause or a hold survives a window switch.
        if (gSystemPaused == 1) {
            for (cSlot& s : gSlots)
                if (s.handle != 0)
                    SetPause(s, s.pause & ~kPauseSystem);
            gSystemPaused = 0;
        }
        for (cSlot& s : gSlots)
            Step(s);
        return;
    }
    if (gSystemPaused != 1) {
        for (cSlot& s : gSlots)
            if (s.handle != 0)
                SetPause(s, s.pause | kPauseSystem);
        gSystemPaused = 1;
    }
}

void SubmitDraw()
{
    // Flipped once per submit, ahead of the draw calls, so that all slots use the item not used
    // last time.
    gDrawParity ^= 1;
    for (const cSlot& s : gSlots) {
        if (!(s.status & kStatusStarted) || !(s.status & kStatusPlaying))
            continue;
        const cTextureBank* planes[3];
        bool all = true;
        for (int p = 0; p < 3; ++p) {
            planes[p] = MovieFrontGetPicture(s.handle, p);
            all = all && planes[p] != nullptr;
        }
        // A picture needs its three planes; with one missing the slot is not drawn this time.
        if (!all)
            continue;
        // Fade-in movies go to the later table with their own priority.
        if (s.entry.kind == MovieList::kKindFadeIn)
            gDraw(s.handle, kLateDrawTable, kLateDrawPriority, planes);
        else
            gDraw(s.handle, kDrawTable, 0, planes);
    }
}

void SetEnabled(int on)
{
    gEnabled = on;
}

int Enabled()
{
    return gEnabled;
}

bool IsPlaying()
{
    for (const cSlot& s : gSlots)
        if ((s.status & kStatusStarted) && (s.status & kStatusPlaying))
            return true;
    return false;
}

// Starts held: the movie gets ready but does not play until an unheld start of the same entry.
// Entries of kKindNotByName are refused.
std::uint32_t StartByName(const char* name, Hw::cHeap* area, std::uint32_t flags)
{
    const cMovieEntry* e = MovieList::FindByName(name);
    if (e == nullptr || e->kind == MovieList::kKindNotByName)
        return 0;
    return Acquire(e, area, flags, true);
}

std::uint32_t StartByNameNow(const char* name, Hw::cHeap* area, std::uint32_t flags)
{
    const cMovieEntry* e = MovieList::FindByName(name);
    if (e == nullptr || e->kind == MovieList::kKindNotByName)
        return 0;
    return Acquire(e, area, flags, false);
}

std::uint32_t StartById(int id, Hw::cHeap* area, std::uint32_t flags)
{
    return Acquire(MovieList::FindById(id), area, flags, false);
}

std::uint32_t StartByIdHeld(int id, Hw::cHeap* area, std::uint32_t flags)
{
    const cMovieEntry* e = MovieList::FindById(id);
    if (e == nullptr)
        return 0;
    // The name is looked up again because it may find a different entry than the id did, and that
    // entry decides whether a start by name is allowed.
    const cMovieEntry* byName = MovieList::FindByName(e->name);
    if (byName != nullptr && byName->kind == MovieList::kKindNotByName)
        return 0;
    return Acquire(e, area, flags, true);
}

// Stops the movies whose source lies in the given heap. Without play hooks MovieStop just moves a
// slot to kStateClosing; the player itself stops in later steps.
void StopForRoom(const Hw::cHeap* roomArea)
{
    for (cSlot& s : gSlots)
        if (s.state >= kStateOpening && s.state <= kStatePlaying && MovieFrontUsesSource(roomArea, s.handle) != 0)
            MovieStop(s.handle);
}

// Scales in linear terms and converts back: 0 dB at a sound volume of 0.5 gives about -6 dB.
// Category 0 follows the sound effect volume and 1 the music volume; others keep the entry's
// level.
float VolumeDb(float entryDb, int category)
{
    float linear = DecibelToLinear(entryDb);
    if (category == 0 || category == 1)
        linear *= category == 0 ? SoundGetSeVolume() : SoundGetBgmVolume();
    return LinearToDecibel(linear);
}

// On an unknown handle *out is left unwritten.
bool ViewSlot(std::uint32_t handle, cSlotView* out)
{
    const cSlot* s = Find(handle);
    if (s == nullptr)
        return false;
    *out = {s->state, s->status, s->pause, s->fade.value};
    return true;
}

void SetActiveQuery(ActiveQuery query)
{
    gActive = query != nullptr ? query : DefaultActive;
}

void SetDrawSink(DrawSink sink)
{
    gDraw = sink != nullptr ? sink : DefaultDraw;
}

} // namespace MovieFront

using MovieFront::Find;

namespace {
const cMoviePlayHooks* gPlayHooks = nullptr;
} // namespace

// The pointer is kept, so the hooks must outlive their use; null returns to the slots. Calls
// without a hook of their own, such as the pause and frame calls, go on working on the slots.
void MovieSetPlayHooks(const cMoviePlayHooks* hooks)
{
    gPlayHooks = hooks;
}

std::uint32_t MoviePrepare(int id)
{
    if (gPlayHooks != nullptr)
        return gPlayHooks->prepare(id);
    return MovieFront::StartByIdHeld(id, nullptr, 0);
}

std::uint32_t MoviePlay(int id, Hw::cHeap* owner)
{
    if (gPlayHooks != nullptr)
        return gPlayHooks->play(id);
    return MovieFront::StartById(id, owner, 0);
}

// Asks for the close and returns the slot's resulting state, 0 for an unknown handle. A slot
// already closing is left as it is, so repeated calls do not restart its countdown.
int MovieStop(std::uint32_t handle)
{
    if (gPlayHooks != nullptr)
        return gPlayHooks->stop(handle);
    auto* s = Find(handle);
    if (s == nullptr)
        return 0;
    if (s->state >= MovieFront::kStateOpening && s->state <= MovieFront::kStatePlaying) {
        s->status |= MovieFront::kStatusFinished;
        s->state = MovieFront::kStateClosing;
        // Step 0 makes the closing handler do its entry work; the step left from playing would be
        // 1 and skip it.
        s->step = 0;
        MovieFront::DropReducedFrame(*s);
    }
    return s->state;
}

// An unknown handle, 0 included, counts as done, so a wait on a movie that failed to start ends at
// once.
int MovieIsDone(std::uint32_t handle)
{
    if (gPlayHooks != nullptr)
        return gPlayHooks->isDone(handle);
    const auto* s = Find(handle);
    if (s == nullptr)
        return 1;
    if (s->state == MovieFront::kStateOpening || s->state == MovieFront::kStateReady)
        return 0;
    if (s->state == MovieFront::kStatePlaying)
        return (s->status & MovieFront::kStatusFinished) ? 1 : 0;
    return 1;
}

// Sleeps the calling task between tests, so Update has to run elsewhere. A held movie stays in
// kStateReady and is not done, so the hold must be dropped for this to return.
void MovieWaitDone(std::uint32_t handle)
{
    while (!MovieIsDone(handle))
        TaskSleep(1);
}

// With any reason set the call clears the user bit, otherwise it sets it. A movie paused only for
// another reason therefore stays as it is.
void MovieTogglePause(std::uint32_t handle)
{
    if (auto* s = Find(handle))
        MovieFront::SetPause(*s, s->pause != 0 ? s->pause & ~MovieFront::kPauseUser : s->pause | MovieFront::kPauseUser);
}

void MovieSetUserPause(std::uint32_t handle, int on)
{
    if (auto* s = Find(handle))
        MovieFront::SetPause(*s, on ? s->pause | MovieFront::kPauseUser : s->pause & ~MovieFront::kPauseUser);
}

// Counts 60 frames per second whatever the file's own rate: 2.5 seconds gives 150. Answers 0 when
// there is no slot or no time.
int MovieGetFrame(std::uint32_t handle)
{
    if (Find(handle) == nullptr)
        return 0;
    float t = 0.0f;
    if (!MovieFrontGetTime(t, handle))
        return 0;
    return static_cast<int>(t * 60.0f);
}

void MovieStep(std::uint32_t handle)
{
    if (auto* s = Find(handle))
        MovieFront::Step(*s);
}

// The number is written as at least two hex digits: 26 gives "movie\\ev1a.sfd". The buffer size
// bounds the result.
void MovieEventName(char* out, std::size_t size, int number)
{
    std::snprintf(out, size, "movie\\ev%02x.sfd", number);
}

void MovieDummyName(char* out, std::size_t size)
{
    std::snprintf(out, size, "%s", "dummy\\DummyEvxx.sfd");
}

std::uint32_t MovieStartEvent(int number, Hw::cHeap* area, std::uint32_t flags)
{
    char name[40];
    MovieEventName(name, sizeof name, number);
    return MovieFront::StartByName(name, area, flags);
}

std::uint32_t MovieStartEventNow(int number, Hw::cHeap* area, std::uint32_t flags)
{
    char name[40];
    MovieEventName(name, sizeof name, number);
    return MovieFront::StartByNameNow(name, area, flags);
}

std::uint32_t MovieStartDummy()
{
    char name[40];
    MovieDummyName(name, sizeof name);
    return MovieFront::StartByNameNow(name, nullptr, 1);
}

// Gives a held movie; poll MovieIsPrepared, then start the same event with MovieStartEventNow to
// let it run.
std::uint32_t MoviePrepareEvent(int number, Hw::cHeap* area, std::uint32_t options)
{
    return MovieStartEvent(number, area, options);
}

int MovieIsPrepared(std::uint32_t handle)
{
    if (gPlayHooks != nullptr)
        return gPlayHooks->isPrepared(handle);
    MovieFront::cSlotView view;
    // kStatusReady stays set until the slot is reset, so the answer remains 1 while the movie
    // plays and closes.
    return MovieFront::ViewSlot(handle, &view) && (view.status & MovieFront::kStatusReady) != 0 ? 1 : 0;
}
