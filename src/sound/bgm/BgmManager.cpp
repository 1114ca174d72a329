/*
 * Holds the music banks and their tracks behind one lock and carries out play, fade, stop and
 * query requests on them. AddBank attaches a track table and creates its cue sheet; Play chooses a
 * bank and adds a new track to that bank's list, which owns it. Requests with a selector go to the
 * matching tracks, and Update steps the tracks and deletes those no longer alive, so a track
 * pointer must not be kept once the lock is released. Functions here call one another while
 * holding the lock, so the same thread must be able to take it again.
 */
#include "sound/bgm/BgmManager.h"

#include "file/FileSystem.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/os/HwOs.h"
#include "hw/thread/HwCriticalSection.h"
#include "sound/SoundCueSheet.h"
#include "sound/SoundSceneCalls.h"
#include "sound/bgm/BgmSelector.h"
#include "sound/bgm/SoundLog.h"
#include "state/ProgressSceneHooks.h"

#include <algorithm>
#include <vector>

// The manager's access to a bank's insides.
struct BgmBankAccess {
    // The accessors return references, so that AddBank and ReleaseBank can assign through them as
    // well as read.
    static std::int32_t& Number(cBgmBank& b) { return b.bankNumber; }
    static SoundCueSheet*& Sheet(cBgmBank& b) { return b.cueSheet; }
    static BgmBankTable& Table(cBgmBank& b) { return b.table_; }
    static std::vector<cBgmTrack*>& Tracks(cBgmBank& b) { return b.tracks_; }
};

namespace {

using Access = BgmBankAccess;

constexpr std::size_t kTableAlignment = 4096;
constexpr float kStopBattleFrames = 10.0f;
constexpr float kRestoreStopFrames = 10.0f;
constexpr float kSceneEndFrames = 60.0f;
constexpr float kSpecialModeEndFrames = 10.0f;
constexpr int kFocusNotify = 1;
constexpr int kGalleryTransition = 5;
constexpr std::int32_t kEndingRoom = 0xa00;
constexpr std::uint32_t kCarryOnFlags = 0x4;

struct cManager {
    // M() builds the manager on its first call, so the lock is initialised before anyone can take
    // it.
    cManager() { lock.Init(); }
    HwCriticalSection lock;
    std::vector<cBgmBank*> banks;
    std::int32_t savedTracks[BgmManager::kSavedTracks] = {};
    int savedCount = 0;
    // 1 while the gate's hold is on the tracks, so that Update sets or clears it only when the
    // gate changes.
    int focusHeld = 0;
};

cManager& M()
{
    static cManager m;
    return m;
}

// Every alive track of every bank that the selector picks.
template <class F> void ForPicked(std::int32_t selector, F&& f)
{
    // f runs while the lists are being walked, so it must not add or remove tracks or banks.
    for (cBgmBank* b : M().banks)
        for (cBgmTrack* t : Access::Tracks(*b))
            if (t->IsAlive() && t->Matches(selector))
                f(*t);
}

template <class F> void ForEveryTrack(F&& f)
{
    // Unlike ForPicked this also reaches tracks that are no longer alive but not yet deleted by
    // Update.
    for (cBgmBank* b : M().banks)
        for (cBgmTrack* t : Access::Tracks(*b))
            f(*t);
}

// The first track of the bank with the number (alive only when asked).
cBgmTrack* FirstWithNumber(cBgmBank& bank, std::int32_t track, bool aliveOnly)
{
    for (cBgmTrack* t : Access::Tracks(bank))
        if (t->IsTrack(track) && (!aliveOnly || t->IsAlive()))
            return t;
    return nullptr;
}

cBgmTrack* FirstPicked(std::int32_t selector)
{
    // Does not ask whether the track is alive. Banks go in the order they were added and tracks
    // oldest first, so the earliest match wins.
    for (cBgmBank* b : M().banks)
        for (cBgmTrack* t : Access::Tracks(*b))
            if (t->Matches(selector))
                return t;
    return nullptr;
}

void ReleaseBank(cBgmBank* bank)
{
    // All tracks are stopped before the first is deleted, and the cue sheet goes last because the
    // tracks were started from it.
    for (cBgmTrack* t : Access::Tracks(*bank))
        t->Stop(0.0f);
    for (cBgmTrack* t : Access::Tracks(*bank))
        delete t;
    Access::Tracks(*bank).clear();
    SoundCueSheet::Destroy(Access::Sheet(*bank));
    // From here on IsLoaded is false for this bank.
    Access::Sheet(*bank) = nullptr;
}

// Returns the id of the track that now plays the number, or 0 when it could not be started.
std::uint32_t BankPlay(cBgmBank& bank, std::int32_t track, std::uint32_t flags)
{
    if (cBgmTrack* t = FirstWithNumber(bank, track, true)) {
        if (!t->IsStopping()) {
            // A track waiting at its start is let go by a request without kStartHeld and takes
            // over that request's flags. A track already under way keeps its own flags, and the
            // request only gets its id back.
            if (t->IsHeldAtStart() && !(flags & cBgmTrack::kStartHeld)) {
                t->ClearHold(cBgmTrack::kHoldStart);
                t->SetRequestFlags(flags);
            }
            return t->TrackId();
        }
        // A track on its way out is not revived: it is cut at once and a new one started. The old
        // object stays in the list until Update removes it.
        t->Stop(0.0f);
    }
    auto* t = new cBgmTrack;
    if (!t->Start(bank.Table(), bank.CueSheet(), track, flags)) {
        delete t;
        return 0;
    }
    // Added only after a successful start, so a failed request leaves nothing in the list.
    Access::Tracks(bank).push_back(t);
    HwDebugPrint("[BgmManager] bank %d: track %d started\n", bank.Number(), track);
    return t->TrackId();
}

// Either condition alone closes the gate, and Update steps no track while it is closed.
bool GateClosed() { return IsOsNotifySet(kFocusNotify) == 1 || SoundSubScreenClosed() == 0; }

void SetFocusHold(bool on)
{
    for (cBgmBank* b : M().banks)
        if (b->IsLoaded())
            for (cBgmTrack* t : Access::Tracks(*b)) {
                // The gate has a hold kind of its own, apart from those that SetHoldAll and
                // SubScreenHold use.
                if (on)
                    t->SetHold(cBgmTrack::kHoldFocus);
                else
                    t->ClearHold(cBgmTrack::kHoldFocus);
            }
}

} // namespace

// A bank owns its tracks and cue sheet, so deleting it cuts its music without a fade.
cBgmBank::~cBgmBank() { ReleaseBank(this); }

// Update deletes a bank from the list as soon as this is false.
bool cBgmBank::IsLoaded() const { return cueSheet != nullptr && cueSheet->IsLoaded(); }

namespace BgmManager {

void Init()
{
    HwLockGuard g(M().lock);
    // Banks and tracks are left as they are.
    M().focusHeld = 0;
}

void LoadBanks()
{
    for (int i = 0; i < 2; ++i) {
        // Once a run: a second call must not load a table again.
        if (FindBank(i) != nullptr)
            continue;
        void* data = nullptr;
        std::uint32_t size = 0;
        // A file that does not load skips only its own number; the other bank is still tried.
        if (!Hw::LoadFileAllocSync(&data, &size, kTableNames[i], Hw::GetGameHeap(Hw::kHeapGlobal), kTableAlignment,
                                   0))
            continue;
        // The table stays loaded for the run, also when it is refused.
        AddBank(data, size, kWaveBankNames[i], i);
    }
}

// Null when the number is taken, the table is refused or no cue sheet can be made. The bank reads
// the caller's table in place, so the table must outlive it.
cBgmBank* AddBank(const void* table, std::uint32_t size, const char* waveBank, std::int32_t number)
{
    HwLockGuard g(M().lock);
    if (FindBank(number) != nullptr)
        return nullptr;
    auto* bank = new cBgmBank;
    // Must come before the cue sheet, whose image is found through the attached table.
    if (!Access::Table(*bank).Attach(table, size)) {
        delete bank;
        return nullptr;
    }
    Access::Sheet(*bank) = SoundCueSheet::Create(const_cast<void*>(bank->Table().CueSheetImage()),
                                                 bank->Table().CueSheetImageSize(), waveBank, nullptr);
    if (Access::Sheet(*bank) == nullptr) {
        delete bank;
        return nullptr;
    }
    Access::Number(*bank) = number;
    // Listed last, once the table and sheet are in place, so the early exits above can delete the
    // bank without touching the list.
    M().banks.push_back(bank);
    return bank;
}

void ReleaseAll()
{
    HwLockGuard g(M().lock);
    std::vector<cBgmBank*> banks;
    // The manager's list is already empty while the banks' destructors run.
    banks.swap(M().banks);
    for (cBgmBank* b : banks)
        delete b;
}

// The lock ends with the call; the pointer stays good until Update or ReleaseAll deletes the bank.
cBgmBank* FindBank(std::int32_t number)
{
    HwLockGuard g(M().lock);
    for (cBgmBank* b : M().banks)
        if (b->Number() == number)
            return b;
    return nullptr;
}

// Goes by position in the list, not by bank number; null outside it.
cBgmBank* BankAt(int i)
{
    HwLockGuard g(M().lock);
    return i >= 0 && i < static_cast<int>(M().banks.size()) ? M().banks[static_cast<std::size_t>(i)] : nullptr;
}

// The requested bank must exist, or the answer is null even when bank 1 is there. Bank 1 steps in
// only for a track the requested bank has no record of: a track known only to bank 1 but asked of
// bank 0 gives bank 1. Bank 1 itself is not checked for the record, and may be missing, which
// gives null.
cBgmBank* ChooseBank(std::int32_t bank, std::int32_t track)
{
    HwLockGuard g(M().lock);
    cBgmBank* b = FindBank(bank);
    if (b == nullptr)
        return nullptr;
    // Filled only to learn whether the record exists.
    BgmTrackRecord r{};
    if (track < 0 || !b->Table().Record(static_cast<std::uint32_t>(track), &r))
        b = FindBank(1);
    return b;
}

std::uint32_t Play(std::int32_t bank, std::int32_t track, std::uint32_t flags)
{
    // In this mode one track of bank 0 is let through and all other requests get 0.
    if (SoundSpecialGameMode() && !(bank == 0 && track == kSpecialModeTrack))
        return 0;
    HwLockGuard g(M().lock);
    // Done before the bank is chosen, so battle tracks are stopped even if the new track then
    // fails to start.
    if (flags & cBgmTrack::kStopBattleFirst)
        ForPicked(BgmSelect::kBattle, [](cBgmTrack& t) { t.Stop(kStopBattleFrames); });
    cBgmBank* b = ChooseBank(bank, track);
    if (b == nullptr)
        return 0;
    // The jingle gets its own flags and is not reported to the selector. Other tracks are reported
    // under the bank that was asked for, not the one chosen, and before it is known whether they
    // start.
    if (track == kJingleTrack)
        flags |= kJingleFlags;
    else
        BgmSelector::NoteTrack(bank, track, flags);
    return BankPlay(*b, track, flags);
}

// Takes the lock and makes one call on each alive track that is picked. It reads the name selector
// from the function around it, so each user needs a parameter of that name. The call is made on t,
// so it reaches the track's method and not the function of the same name here.
#define BGM_FAN_OUT(call)                                                                                              \
    do {                                                                                                               \
        HwLockGuard g(M().lock);                                                                                       \
        ForPicked(selector, [&](cBgmTrack& t) { t.call; });                                                            \
    } while (0)

// This and the requests below act on tracks alive at the moment of the call; nothing is stored for
// a track started later.
void Fade(std::int32_t selector, float target, float frames, float from, float delay)
{
    BGM_FAN_OUT(Fade(target, frames, from, delay));
}
void FadeRevive(std::int32_t selector, float target, float frames, float from)
{
    BGM_FAN_OUT(FadeRevive(target, frames, from));
}
void ApplyFadeRecord(std::int32_t selector, const BgmFadeRecord& record) { BGM_FAN_OUT(ApplyFadeRecord(record)); }
void Stop(std::int32_t selector, float frames) { BGM_FAN_OUT(Stop(frames)); }
void FadeBalance(std::int32_t selector, float target, float frames, float from)
{
    BGM_FAN_OUT(FadeBalance(target, frames, from));
}
void ResetBalance(std::int32_t selector, float frames, float from) { BGM_FAN_OUT(ResetBalance(frames, from)); }
void FadeFilterLow(std::int32_t selector, float target, float frames, float from)
{
    BGM_FAN_OUT(FadeFilterLow(target, frames, from));
}
void FadeFilterHigh(std::int32_t selector, float target, float frames, float from)
{
    BGM_FAN_OUT(FadeFilterHigh(target, frames, from));
}
void SetSilentHold(std::int32_t selector, std::int32_t frames) { BGM_FAN_OUT(SetSilentHold(frames)); }
void ResetSilentHold(std::int32_t selector) { BGM_FAN_OUT(ResetSilentHold()); }
void RequestRoute(std::int32_t selector, std::int32_t route) { BGM_FAN_OUT(RequestRoute(route)); }
void ResetRoute(std::int32_t selector) { BGM_FAN_OUT(ResetRoute()); }
void SetPosition(std::int32_t selector, const float position[4]) { BGM_FAN_OUT(SetPosition(position)); }
void SetBlendTarget(std::int32_t selector, float value) { BGM_FAN_OUT(SetBlendTarget(value)); }
void OrRequestFlags(std::int32_t selector, std::uint32_t bits) { BGM_FAN_OUT(OrRequestFlags(bits)); }
void ClearRequestFlags(std::int32_t selector, std::uint32_t bits) { BGM_FAN_OUT(ClearRequestFlags(bits)); }
void SetRequestFlags(std::int32_t selector, std::uint32_t bits) { BGM_FAN_OUT(SetRequestFlags(bits)); }

#undef BGM_FAN_OUT

// Marks the tracks in the lists now, whatever their selector; a track started afterwards is not
// marked by this call.
void SetHoldAll(bool on)
{
    HwLockGuard g(M().lock);
    ForEveryTrack([on](cBgmTrack& t) {
        if (on)
            t.SetHold(cBgmTrack::kHoldAll);
        else
            t.ClearHold(cBgmTrack::kHoldAll);
    });
}

void SubScreenHold(bool on)
{
    HwLockGuard g(M().lock);
    ForEveryTrack([on](cBgmTrack& t) {
        if (on)
            t.SetHold(cBgmTrack::kHoldSubScreen);
        else
            t.ClearHold(cBgmTrack::kHoldSubScreen);
    });
}

void StopHeld()
{
    HwLockGuard g(M().lock);
    ForEveryTrack([](cBgmTrack& t) { t.StopIfHeld(); });
}

void ClearFlag1()
{
    HwLockGuard g(M().lock);
    ForEveryTrack([](cBgmTrack& t) { t.ClearRequestFlags(cBgmTrack::kNoGroup); });
}

void StopOthers(std::int32_t bank, std::int32_t keep1, std::int32_t keep2, float frames)
{
    HwLockGuard g(M().lock);
    // Bank 1 is searched as well, because ChooseBank may have placed tracks asked of the given
    // bank there. The two numbers to keep hold in both.
    for (std::int32_t number : {bank, std::int32_t{1}}) {
        cBgmBank* b = FindBank(number);
        if (b == nullptr)
            continue;
        for (cBgmTrack* t : Access::Tracks(*b))
            if (t->IsAlive() && t->Matches(BgmSelect::kField) && !t->IsTrack(keep1) && !t->IsTrack(keep2))
                t->Stop(frames);
    }
}

int AnyHasRequestFlags(std::int32_t selector, std::uint32_t bits)
{
    HwLockGuard g(M().lock);
    int any = 0;
    ForPicked(selector, [&](cBgmTrack& t) { any |= t.HasRequestFlags(bits) ? 1 : 0; });
    return any;
}

int Exists(std::int32_t selector)
{
    HwLockGuard g(M().lock);
    // FirstPicked does not ask for alive tracks, so a finished one still counts until Update
    // deletes it.
    return selector != BgmSelect::kNone && FirstPicked(selector) != nullptr ? 1 : 0;
}

int IsHeldAtStart(std::int32_t selector)
{
    HwLockGuard g(M().lock);
    if (selector == BgmSelect::kNone)
        return 0;
    // Only the first match is judged, even when the selector fits several.
    const cBgmTrack* t = FirstPicked(selector);
    return t != nullptr && t->IsHeldAtStart() ? 1 : 0;
}

std::int32_t PlayedFrames(std::int32_t selector)
{
    HwLockGuard g(M().lock);
    const cBgmTrack* t = FirstPicked(selector);
    return t != nullptr ? t->PlayedFrames() : 0;
}

// 0 means that no alive track has the number.
std::uint32_t TrackIdOf(std::int32_t bank, std::int32_t track)
{
    HwLockGuard g(M().lock);
    cBgmBank* b = ChooseBank(bank, track);
    const cBgmTrack* t = b != nullptr ? FirstWithNumber(*b, track, true) : nullptr;
    return t != nullptr ? t->TrackId() : 0;
}

int IsTrackPlaying(std::int32_t bank, std::int32_t track)
{
    HwLockGuard g(M().lock);
    cBgmBank* b = ChooseBank(bank, track);
    // Tracks in any state count, so the answer stays 1 until Update takes the track off the list.
    return b != nullptr && FirstWithNumber(*b, track, false) != nullptr ? 1 : 0;
}

int IsTrackStarted(std::int32_t bank, std::int32_t track)
{
    HwLockGuard g(M().lock);
    cBgmBank* b = ChooseBank(bank, track);
    const cBgmTrack* t = b != nullptr ? FirstWithNumber(*b, track, false) : nullptr;
    // Only a listed track that is not yet playing gives 0; with no such track the answer is 1, as
    // for a playing one.
    return t != nullptr && !t->IsPlaying() ? 0 : 1;
}

// Answered from the track table alone, so the track need not be playing; without a record the
// answer is 0.
int IsBattleTrack(std::int32_t bank, std::int32_t track)
{
    HwLockGuard g(M().lock);
    cBgmBank* b = ChooseBank(bank, track);
    BgmTrackRecord r{};
    if (b == nullptr || track < 0 || !b->Table().Record(static_cast<std::uint32_t>(track), &r))
        return 0;
    return (r.flags & BgmTrackRecord::kBattle) ? 1 : 0;
}

const char* TrackName(std::int32_t bank, std::int32_t track)
{
    HwLockGuard g(M().lock);
    cBgmBank* b = ChooseBank(bank, track);
    return b != nullptr && track >= 0 ? b->Table().Name(static_cast<std::uint32_t>(track)) : nullptr;
}

// Banks whose cue sheet is not loaded are left out of the count.
int CountPlaying()
{
    HwLockGuard g(M().lock);
    int n = 0;
    for (cBgmBank* b : M().banks)
        if (b->IsLoaded())
            n += static_cast<int>(std::count_if(Access::Tracks(*b).begin(), Access::Tracks(*b).end(),
                                                [](const cBgmTrack* t) { return t->IsAlive(); }));
    return n;
}

int CountRunning()
{
    HwLockGuard g(M().lock);
    int n = 0;
    for (cBgmBank* b : M().banks)
        if (b->IsLoaded())
            n += static_cast<int>(std::count_if(Access::Tracks(*b).begin(), Access::Tracks(*b).end(),
                                                [](const cBgmTrack* t) { return t->IsAlive() && t->IsRunning(); }));
    return n;
}

void SnapshotAudible()
{
    HwLockGuard g(M().lock);
    cManager& m = M();
    // Each call replaces the earlier snapshot. Only track numbers are kept, not their banks, which
    // is why RestoreSnapshot tries both banks.
    m.savedCount = 0;
    for (cBgmBank* b : m.banks) {
        if (!b->IsLoaded())
            continue;
        for (const cBgmTrack* t : Access::Tracks(*b)) {
            std::int32_t number = 0;
            // Only eight fit: the first eight audible tracks are kept.
            if (m.savedCount < kSavedTracks && t->IsAlive() && t->AudibleTrack(&number))
                m.savedTracks[m.savedCount++] = number;
        }
    }
}

void RestoreSnapshot()
{
    HwLockGuard g(M().lock);
    // Comes before the restart: a saved track that counts as stopping by then is cut by BankPlay
    // and begun anew, where a running one would just return its id.
    Stop(BgmSelect::kAll, kRestoreStopFrames);
    std::int32_t saved[kSavedTracks];
    const int count = M().savedCount;
    std::copy(M().savedTracks, M().savedTracks + count, saved);
    for (int i = 0; i < count; ++i) {
        const std::int32_t t = saved[i];
        Play(0, t, 0);
        // Bank 1 is not tried in this mode, matching the refusal in Play.
        if (SoundSpecialGameMode())
            continue;
        cBgmBank* bank1 = FindBank(1);
        if (bank1 == nullptr)
            continue;
        // BankPlay skips the jingle and selector handling in Play, so both are repeated here for
        // bank 1.
        std::uint32_t flags = 0;
        if (t == kJingleTrack)
            flags = kJingleFlags;
        else
            BgmSelector::NoteTrack(1, t, 0);
        // If Play has already fallen back to bank 1, the number is found alive there and no second
        // track is started.
        BankPlay(*bank1, t, flags);
    }
}

int SavedCount()
{
    HwLockGuard g(M().lock);
    return M().savedCount;
}

std::int32_t SavedTrack(int i)
{
    HwLockGuard g(M().lock);
    return i >= 0 && i < M().savedCount ? M().savedTracks[i] : -1;
}

void LogSnapshot()
{
    // Tested before the lock is taken, so a disabled log costs no waiting.
    if (!SoundLog::IsEnabled())
        return;
    HwLockGuard g(M().lock);
    SoundLog::ClearEntries();
    ForPicked(BgmSelect::kAll, [](cBgmTrack& t) { t.LogEntry(); });
}

// Update.
// In: the focus notice, the sub-screen's closed flag, the banks and their
// tracks. Out: every alive track stepped (or all held while the gate is
// closed); finished tracks and banks without a loaded cue sheet deleted.
void Update()
{
    HwLockGuard g(M().lock);
    cManager& m = M();
    if (GateClosed()) {
        // The hold is set once per closing, not each frame. The return below also means that no
        // finished track is deleted until the gate opens.
        if (m.focusHeld != 1) {
            SetFocusHold(true);
            m.focusHeld = 1;
        }
        return;
    }
    // Lifted before the loop, so the tracks are stepped without this hold in the same frame.
    if (m.focusHeld == 1) {
        SetFocusHold(false);
        m.focusHeld = 0;
    }
    // The index moves on only when nothing was erased: erasing entry 1 of 3 puts entry 2 in its
    // place, to be looked at next. The track loop works the same way.
    for (std::size_t i = 0; i < m.banks.size();) {
        cBgmBank* b = m.banks[i];
        if (b->IsLoaded()) {
            std::vector<cBgmTrack*>& tracks = Access::Tracks(*b);
            for (std::size_t j = 0; j < tracks.size();) {
                cBgmTrack* t = tracks[j];
                if (t->IsAlive())
                    t->Update();
                // Asked again after the step, so a track that ends in it is deleted in the same
                // frame, and one already finished is deleted without being stepped.
                if (!t->IsAlive()) {
                    tracks.erase(tracks.begin() + static_cast<std::ptrdiff_t>(j));
                    delete t;
                } else {
                    ++j;
                }
            }
        }
        // Asked a second time, not as an else, so a sheet that is no longer loaded after the
        // tracks were stepped is noticed in this frame.
        if (!b->IsLoaded()) {
            m.banks.erase(m.banks.begin() + static_cast<std::ptrdiff_t>(i));
            delete b;
        } else {
            ++i;
        }
    }
}

void EndScene()
{
    HwLockGuard g(M().lock);
    // In the special mode the selector is built from that track's id with kInvert added. The
    // second case stops nothing and only adds a flag to the alive tracks. Otherwise everything is
    // stopped over 60 frames.
    if (SoundSpecialGameMode()) {
        Stop(static_cast<std::int32_t>(TrackIdOf(0, kSpecialModeTrack) | BgmSelect::kInvert), kSpecialModeEndFrames);
    } else if (SoundEntryFadeKind() == kGalleryTransition || ProgressRoomId() == kEndingRoom) {
        OrRequestFlags(BgmSelect::kAll, kCarryOnFlags);
    } else {
        Stop(BgmSelect::kAll, kSceneEndFrames);
    }
    // Must follow the stops above, since it concerns tracks that are both stopping and held, and
    // those calls may just have made some of them so.
    ForEveryTrack([](cBgmTrack& t) { t.StopIfStoppingAndHeld(); });
}

} // namespace BgmManager
