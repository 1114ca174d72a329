/*
 * Plays a screen from a timeline file: Load builds one track object per record, and Update
 * requests the layouts and messages, waits for them and then advances one frame a call. Each play
 * step lets the control tracks hold, jump or advance the frame, hands the result to the enabled
 * tracks and sounds the cues of the frame just left. Subclasses steer it by moving the frame with
 * JumpToKey or by arming the close countdown. Teardown releases the data and closes the elements,
 * which the destructor alone does not do.
 */
#include "ui/screen/cHudScreen.h"

#include "hw/memory/HwHeap.h"
#include "sound/SoundApi.h"
#include "ui/FrontUi.h"
#include "ui/element/HudWorkData.h"
#include "ui/screen/cHudScreenTrack.h"

#include <cmath>
#include <limits>
#include <new>

namespace {

constexpr const char* kCoreSheet = "core";
constexpr const char* kRoomSheet = "room";
constexpr int kRoomBank = 1;

// A frame of a timeline read from a file: beyond an int's range it is held
// at the largest whole frame a float keeps there, NaN is frame 0.
int WholeFrame(float frame)
{
    constexpr float kMost = 2147483520.0f;
    if (frame > kMost)
        return static_cast<int>(kMost);
    // Written as a negated test so that NaN, which fails every comparison, is caught here too and
    // does not reach the cast, where it would be undefined behaviour.
    if (!(frame >= -kMost))
        return frame < 0.0f ? -static_cast<int>(kMost) : 0;
    return static_cast<int>(frame);
}

} // namespace

cHudScreen::cHudScreen() = default;

// Without a teardown the elements are left to the element manager.
cHudScreen::~cHudScreen()
{
    // The tracks were built with placement new in heap memory, so each destructor is called by
    // hand before the block is freed.
    if (tracks_ != nullptr) {
        for (int i = 0; i < trackCount_; ++i)
            tracks_[i].~cHudScreenTrack();
        Hw::Free(tracks_);
        tracks_ = nullptr;
    }
}

void cHudScreen::SetDead(int on)
{
    if (on != 0)
        flags_ |= kFinished;
    else
        flags_ &= ~kFinished;
}

void cHudScreen::SetPhase(int phase, int step)
{
    phase_ = phase;
    step_ = step;
}

void cHudScreen::SetCloseCountdown(int frames)
{
    // Counted only in play steps, not while data is awaited. With 10 the count stands at 0 after
    // ten steps, and the eleventh requests the end.
    countdownArmed_ = 1;
    countdown_ = frames;
}

int cHudScreen::AddLayoutData(std::uint32_t hudId, void* data)
{
    // Takes the first free slot and returns its number, or kExtraLayouts when all are taken and
    // nothing is stored. Add layouts before the first Update, which requests them once; a later id
    // would be waited for without having been requested here.
    for (int i = 0; i < kExtraLayouts; ++i) {
        if (extraIds_[i] != kNoLayout)
            continue;
        extraIds_[i] = hudId;
        extraData_[i] = data;
        return i;
    }
    return kExtraLayouts;
}

void cHudScreen::SetMessageFile(int kind, int number)
{
    messKind_ = kind;
    messNumber_ = number;
}

// Load: the file checked and bound in place, one track object per track
// record from heap, the extra layouts and the message file cleared, then
// the class's OnStart.
int cHudScreen::Load(Hw::cHeap* heap, const void* data, std::size_t size)
{
    // Every check comes before the first member is changed, so a failed Load leaves the screen as
    // it was.
    if (data == nullptr || heap == nullptr)
        return 0;
    cHtlFile file;
    if (file.Bind(data, size) == 0)
        return 0;
    const std::size_t count = static_cast<std::size_t>(file.TrackCount());
    // A count of 0 still makes an array: Update runs only with one.
    const std::size_t bytes = count > std::numeric_limits<std::size_t>::max() / sizeof(cHudScreenTrack)
                                  ? std::numeric_limits<std::size_t>::max()
                                  : (count == 0 ? 1 : count) * sizeof(cHudScreenTrack);
    void* memory = heap->Alloc(bytes, Hw::kObjectAlignment, Hw::kAllocNormal);
    if (memory == nullptr)
        return 0;
    // The file is read in place from here on, by the tracks and the cues too, so the caller's
    // buffer has to stay alive as long as the screen uses it.
    file_ = file;
    frame_ = previous_ = 0.0f;
    mainData_ = nullptr;
    messKind_ = -1;
    endFrame_ = static_cast<float>(file_.EndFrame());
    tracks_ = static_cast<cHudScreenTrack*>(memory);
    trackCount_ = file_.TrackCount();
    cueCount_ = file_.CueCount();
    for (int i = 0; i < trackCount_; ++i) {
        ::new (&tracks_[i]) cHudScreenTrack();
        tracks_[i].Init(file_.Track(i), file_.KeyTable(), file_.EventTable());
        tracks_[i].SetOwner(this);
    }
    for (int i = 0; i < kExtraLayouts; ++i) {
        extraIds_[i] = kNoLayout;
        extraData_[i] = nullptr;
    }
    // Runs after the extra layouts and message file are cleared, so that what OnStart registers
    // survives until the first Update requests it.
    OnStart();
    ready_ = 0;
    inputEnabled_ = 1;
    return 1;
}

void cHudScreen::RequestData()
{
    const std::uint32_t main = file_.MainLayout();
    if (main != kNoLayout)
        HudSystem::LoadWorkData(main);
    for (std::uint32_t id : extraIds_)
        if (id != kNoLayout)
            HudSystem::LoadWorkData(id);
    if (messKind_ != -1)
        MessDataManager::Request(messKind_, messNumber_);
}

int cHudScreen::IsDataReady() const
{
    const std::uint32_t main = file_.MainLayout();
    if (main != kNoLayout && HudSystem::IsWorkDataReady(main) == 0)
        return 0;
    for (std::uint32_t id : extraIds_)
        if (id != kNoLayout && HudSystem::IsWorkDataReady(id) == 0)
            return 0;
    // A screen without a message file, kind -1, has nothing more to wait for.
    return messKind_ == -1 || MessDataManager::IsReady(messKind_, messNumber_) != 0 ? 1 : 0;
}

void cHudScreen::ReleaseData()
{
    if (!file_.IsBound())
        return;
    const std::uint32_t main = file_.MainLayout();
    if (main != kNoLayout)
        HudSystem::ReleaseWorkData(main);
    for (std::uint32_t id : extraIds_)
        if (id != kNoLayout)
            HudSystem::ReleaseWorkData(id);
    if (messKind_ != -1)
        MessDataManager::Release(messKind_, messNumber_);
}

// Update: state 0 requests the data, state 1 waits for it, state 2 plays
// one step (the first in the update that found the data ready), state 3
// marks the screen finished. In: the timeline, the menu words the events
// read. State: the frames, the countdown. Out: the elements of the tracks,
// cues, the flags.
void cHudScreen::Update()
{
    if (tracks_ == nullptr)
        return;
    if (state_ == kRequestData) {
        RequestData();
        ready_ = 0;
        state_ = kWaitData;
    }
    if (state_ == kWaitData) {
        if (IsDataReady() == 0)
            return;
        state_ = kPlay;
        ready_ = 1;
    }
    if (state_ == kPlay) {
        PlayStep();
        return;
    }
    flags_ |= kFinished;
}

void cHudScreen::PlayStep()
{
    previous_ = frame_;
    // The action belongs to the frame shown last, so a hold or jump takes effect only after its
    // frame has been played.
    const int r = GetKeyEndAction(WholeFrame(frame_));
    if (r == Htl::kEndJump)
        frame_ = GetJumpFrame(frame_);
    else if (r != Htl::kEndHold)
        frame_ += 1.0f;
    // The end frame itself is still played. With an end of 60, reaching 61 stops before tracks and
    // cues, and the next Update sets the finished flag.
    if (frame_ > endFrame_) {
        state_ = kDone;
        return;
    }
    // frame_ is read afresh for each track, so a JumpToKey made while one track updates reaches
    // the tracks after it in the same step.
    for (int i = 0; i < trackCount_; ++i)
        if (tracks_[i].IsEnabled() != 0)
            tracks_[i].Update(WholeFrame(frame_), WholeFrame(previous_));
    PlayCues(frame_, previous_);
    if (countdownArmed_ != 0 && --countdown_ < 0)
        RequestEnd();
}

int cHudScreen::GetKeyEndAction(int frame) const
{
    // The first enabled control track with an action decides, so the order of the tracks in the
    // file is their priority.
    for (int i = 0; i < trackCount_; ++i) {
        const cHudScreenTrack& t = tracks_[i];
        if (t.IsEnabled() == 0 || t.IsControl() == 0)
            continue;
        const int r = t.GetEndAction(frame);
        if (r != 0)
            return r;
    }
    return 0;
}

float cHudScreen::GetJumpFrame(float frame) const
{
    const int f = WholeFrame(frame);
    for (int i = 0; i < trackCount_; ++i) {
        const cHudScreenTrack& t = tracks_[i];
        if (t.IsEnabled() == 0 || t.IsControl() == 0 || t.GetEndAction(f) != Htl::kEndJump)
            continue;
        const std::uint8_t* k = t.FindCoveringKey(f);
        if (k == nullptr)
            return frame;
        // A jump track of -1 means the key is looked for in this same track. If the target track
        // or key is missing, the frame is returned unchanged and the timeline stands still.
        const int jumpTrack = Htl::I32(k, HtlKey::kJumpTrack);
        const cHudScreenTrack* target = jumpTrack == -1 ? &t : FindControlTrack(jumpTrack);
        const std::uint8_t* to = target != nullptr ? target->FindKey(Htl::I32(k, HtlKey::kJumpKey)) : nullptr;
        if (to == nullptr)
            return frame;
        // A key starting at 40 with an offset of 5 gives frame 45. The sum is made in 64 bits so
        // that extreme file values cannot overflow an int.
        return static_cast<float>(static_cast<std::int64_t>(Htl::I32(to, HtlKey::kStart)) +
                                  Htl::I32(k, HtlKey::kJumpOffset));
    }
    return frame;
}

void cHudScreen::PlayCues(float frame, float previous)
{
    const int now = WholeFrame(frame), before = WholeFrame(previous);
    // A held frame sounds nothing, so a cue on it plays once, when the timeline moves on, and not
    // on every step of the hold.
    if (now == before)
        return;
    for (int i = 0; i < cueCount_; ++i) {
        const std::uint8_t* c = file_.Cue(i);
        if (Htl::I32(c, HtlCue::kEnabled) == 0)
            continue;
        std::int64_t at = Htl::I32(c, HtlCue::kFrame);
        const int keyId = Htl::I32(c, HtlCue::kKeyId);
        // With a key the cue's frame counts from the key's start: 5 on a key starting at 40 means
        // 45. Without one, or when the track or key is not found, it is a frame of the timeline
        // itself.
        if (keyId != -1) {
            const cHudScreenTrack* t = FindTrack(Htl::I32(c, HtlCue::kTrackId));
            const std::uint8_t* k = t != nullptr ? t->FindKey(keyId) : nullptr;
            if (k != nullptr)
                at += Htl::I32(k, HtlKey::kStart);
        }
        // Compared with the frame being left, so a cue at frame 0 sounds in the first step that
        // advances. Frames skipped by a jump do not sound.
        if (at == before)
            SoundPlaySe(Htl::I32(c, HtlCue::kBank) == kRoomBank ? kRoomSheet : kCoreSheet, Htl::I32(c, HtlCue::kNumber));
    }
}

void cHudScreen::CloseTracks()
{
    for (int i = 0; i < trackCount_ && tracks_ != nullptr; ++i)
        tracks_[i].Close();
}

void cHudScreen::Teardown()
{
    // OnEnd comes first, while the tracks and their elements can still be reached; the elements
    // are then closed before the track objects holding them are destroyed.
    OnEnd();
    ReleaseData();
    CloseTracks();
    if (tracks_ != nullptr) {
        for (int i = 0; i < trackCount_; ++i)
            tracks_[i].~cHudScreenTrack();
        Hw::Free(tracks_);
        tracks_ = nullptr;
    }
    // With no tracks left the lookups find nothing, and the null array makes Update return at once
    // and keeps the destructor from freeing it again.
    trackCount_ = 0;
    flags_ |= kTornDown;
}

cHudWork* cHudScreen::GetTrackWork(int trackId) const
{
    if (trackId == -1)
        return nullptr;
    const cHudScreenTrack* t = FindTrack(trackId);
    return t != nullptr ? t->GetWork() : nullptr;
}

cHudScreenTrack* cHudScreen::FindTrack(int trackId) const
{
    // Disabled tracks are passed over as if absent, and of tracks with the same id the first one
    // wins.
    for (int i = 0; i < trackCount_; ++i)
        if (tracks_[i].IsEnabled() != 0 && tracks_[i].GetId() == trackId)
            return &tracks_[i];
    return nullptr;
}

cHudScreenTrack* cHudScreen::FindControlTrack(int trackId) const
{
    for (int i = 0; i < trackCount_; ++i)
        if (tracks_[i].IsEnabled() != 0 && tracks_[i].IsControl() != 0 && tracks_[i].GetId() == trackId)
            return &tracks_[i];
    return nullptr;
}

int cHudScreen::GetControlTrackId() const
{
    for (int i = 0; i < trackCount_; ++i)
        if (tracks_[i].IsEnabled() != 0 && tracks_[i].IsControl() != 0)
            return tracks_[i].GetId();
    // Without an enabled control track the answer is 0, which may also be a real track id, so it
    // does not prove that one exists.
    return 0;
}

void cHudScreen::JumpToKey(int trackId, int keyId, int offset)
{
    if (trackId == -1 || keyId == -1)
        return;
    const cHudScreenTrack* t = FindTrack(trackId);
    const std::uint8_t* k = t != nullptr ? t->FindKey(keyId) : nullptr;
    // Only the frame moves here; the tracks follow when they are next updated. An unknown track or
    // key leaves the frame alone.
    if (k != nullptr)
        frame_ = static_cast<float>(static_cast<std::int64_t>(Htl::I32(k, HtlKey::kStart)) + offset);
}

int cHudScreen::GetKeyIndex(int trackId) const
{
    if (trackId == -1)
        return 0;
    const cHudScreenTrack* t = FindTrack(trackId);
    if (t == nullptr)
        return 0;
    int index = -1;
    // Two different misses: 0 when the track is unknown, -1 when the track exists but none of its
    // keys covers the current frame.
    return t->FindCoveringKey(WholeFrame(frame_), &index) != nullptr ? index : -1;
}

void cHudScreen::PlaySe(int cue)
{
    SoundPlaySe(kCoreSheet, cue);
}
