/*
 * Wraps one runtime player per cue and splits its data into a request block, which the setters
 * fill, and a worker block, which WorkerStep sends to the runtime. Snapshot moves the requests
 * across and publishes the worker's state and played time the other way. A wrapper is made by
 * Create, which adds it to the player list, then lives through alternating Snapshot and WorkerStep
 * calls, going from start requested through starting and playing to ended. The wrapper's lock
 * guards both blocks, while the published values are atomics that can be read without it.
 */
#include "sound/SoundCuePlayer.h"

#include "cue/CriAtomEx.h"
#include "cue/CriAtomExSoundObject.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "sound/SoundCueSheet.h"
#include "sound/SoundRuntime.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::int64_t kFramesPerSecond = 60;

void FreeAisacList(SoundCueAisacNode*& first, SoundCueAisacNode*& last)
{
    // The next pointer is read before the node is freed. Both ends are then nulled through the
    // references, so a second call on the same list does nothing.
    for (SoundCueAisacNode* node = first; node;) {
        SoundCueAisacNode* next = node->next;
        Hw::Free(node);
        node = next;
    }
    first = last = nullptr;
}

bool Changed(const SoundCuePlayerParams& p, int pair)
{
    // Each pair has its own bit, counted up from kPairChanged: pair 2 is tested with kPairChanged
    // shifted left by 2.
    return (p.flags & (SoundCuePlayerParams::kPairChanged << pair)) != 0;
}

// The second value, or the first when the second is 0.
float SecondOrFirst(const float pair[2]) { return pair[1] != 0.0f ? pair[1] : pair[0]; }

} // namespace

// Frames are rounded down while milliseconds keep their fraction: 1000 samples at 48000 Hz give
// 60000 / 48000 = 1 frame and about 20.8 ms. The product is 64-bit, so long playbacks don't
// overflow before the division.
SoundPlayedTime SoundPlayedTimeOf(std::int64_t samples, std::int32_t rate)
{
    if (samples <= 0 || rate <= 0)
        return {0, 0.0f};
    return {static_cast<std::int32_t>(samples * kFramesPerSecond / rate),
            static_cast<float>(samples) / static_cast<float>(rate) * 1000.0f};
}

// Only drops the AISAC pointers and frees nothing, so a block that still owns nodes must go
// through FreeAisacList first.
void SoundCuePlayerParams::Reset()
{
    flags = 0;
    for (float* pair : pairs) {
        pair[0] = 0.0f;
        pair[1] = 1.0f;
    }
    pairs[kCuePairBand][1] = kBandTop;
    std::memset(matrix, 0, sizeof matrix);
    aisacFirst = aisacLast = nullptr;
}

SoundCuePlayer* SoundCuePlayer::Create(SoundCueSheet* sheet, std::int32_t cueId, void* owner)
{
    if (!SoundRuntimeIsReady())
        return nullptr;
    SoundCuePlayer* p = new SoundCuePlayer;
    if (!p) {
        HwDebugPrint("[Sound] the player heap is full");
        return nullptr;
    }
    // Both blocks and the lock are made ready before the arguments are checked, because the
    // failure path calls FreeParts, which walks both lists and deletes the lock.
    p->request_.Reset();
    p->worker_.Reset();
    p->lock_.Init();
    p->lock_.SetRank(kLockRankSoundPlayer);
    if (!sheet || !sheet->IsLoaded() || cueId == -1) {
        p->FreeParts();
        delete p;
        return nullptr;
    }
    p->sheet_ = sheet;
    p->cueId_ = cueId;
    p->channels_ = sheet->WaveformChannels(cueId);
    p->owner_ = owner;
    // Published here as well as by Snapshot, so that IsFinished doesn't report a new wrapper as
    // finished before its first snapshot.
    p->publishedState_.store(kStartRequested, std::memory_order_release);
    p->workerState_ = kStartRequested;
    p->request_.flags |= SoundCuePlayerParams::kStart;
    // Joins the list last, when its fields are filled in; the failure paths above can therefore
    // delete the wrapper without taking it off the list.
    SoundListAdd(p);
    return p;
}

// Ends the runtime player at once but doesn't free the wrapper. It only sets the worker state to
// kFree, which WorkerStep then leaves alone and the next Snapshot publishes.
void SoundCuePlayer::Release(SoundCuePlayer* p)
{
    if (!p)
        return;
    HwLockGuard guard(p->lock_);
    if (p->player_) {
        const int status = criAtomExPlayer_GetStatus(p->player_);
        if (status == CRIATOMEXPLAYER_STATUS_PREP || status == CRIATOMEXPLAYER_STATUS_PLAYING) {
            SoundListEnter();
            criAtomExPlayer_Stop(p->player_);
            SoundListLeave();
        }
        // The player is detached from the sheet's sound object before it is destroyed, so the
        // object never refers to a destroyed player. End keeps the same order.
        criAtomExSoundObject_DeletePlayer(p->sheet_->SoundObject(), p->player_);
        criAtomExPlayer_Destroy(p->player_);
        p->player_ = nullptr;
    }
    p->workerState_ = kFree;
}

// Stores the values and marks the pair as changed under one lock, so a snapshot can't take one
// without the other. The pair index isn't checked and must be below kCuePairCount.
void SoundCuePlayer::SetPair(int pair, float a, float b)
{
    HwLockGuard guard(lock_);
    request_.pairs[pair][0] = a;
    request_.pairs[pair][1] = b;
    request_.flags |= SoundCuePlayerParams::kPairChanged << pair;
}

void SoundCuePlayer::SetBand(float a, float b)
{
    // A band of (0, 0) is widened to (0, kBandTop); (0, 500) is stored as given. The lock is taken
    // inside SetPair.
    SetPair(kCuePairBand, a, a == 0.0f && b == 0.0f ? SoundCuePlayerParams::kBandTop : b);
}

void SoundCuePlayer::SetPairs(const float pairs[kCuePairCount][2], std::uint32_t mask)
{
    // One lock covers the whole loop, so the chosen pairs reach the worker in the same snapshot.
    // Bit p of the mask selects pair p: a mask of 5 sets pairs 0 and 2 and leaves the rest alone.
    HwLockGuard guard(lock_);
    for (int p = 0; p < kCuePairCount; ++p) {
        if ((mask & (1u << p)) == 0)
            continue;
        float b = pairs[p][1];
        if (p == kCuePairBand && pairs[p][0] == 0.0f && b == 0.0f)
            b = SoundCuePlayerParams::kBandTop;
        request_.pairs[p][0] = pairs[p][0];
        request_.pairs[p][1] = b;
        request_.flags |= SoundCuePlayerParams::kPairChanged << p;
    }
}

// Channel i goes to column i at level a and to column kSentColumns + i at level b; all other cells
// become 0. PushParameters sends only the columns below kSentColumns.
void SoundCuePlayer::SetSendDiagonal(float a, float b)
{
    HwLockGuard guard(lock_);
    std::memset(request_.matrix, 0, sizeof request_.matrix);
    for (int i = 0; i < SoundCuePlayerParams::kMatrixRows; ++i) {
        request_.matrix[i][i] = a;
        request_.matrix[i][SoundCuePlayerParams::kSentColumns + i] = b;
    }
    request_.flags |= SoundCuePlayerParams::kMatrixChanged;
}

void SoundCuePlayer::SetSendMatrix(const float values[SoundCuePlayerParams::kMatrixRows *
                                                      SoundCuePlayerParams::kMatrixColumns])
{
    HwLockGuard guard(lock_);
    std::memcpy(request_.matrix, values, sizeof request_.matrix);
    request_.flags |= SoundCuePlayerParams::kMatrixChanged;
}

void SoundCuePlayer::SetSendFromPan(const SpatialChannel channels[kSpatialChannels], float level)
{
    static_assert(kSpatialChannels == SoundCuePlayerParams::kMatrixRows);
    HwLockGuard guard(lock_);
    for (int c = 0; c < kSpatialChannels; ++c) {
        // Starts at zero and is filled by QuadPan. Only columns 0, 1, 4 and 5 are copied to the
        // row, so 2, 3 and the columns from kSentColumns up stay 0. With a gain of 0.5 and a level
        // of 0.5, each pan gain is multiplied by 0.25.
        float gains[SoundCuePlayerParams::kSentColumns] = {};
        QuadPan(gains, channels[c].angle, channels[c].spread);
        float* row = request_.matrix[c];
        std::memset(row, 0, sizeof request_.matrix[c]);
        const float scale = channels[c].gain * level;
        for (int speaker : {0, 1, 4, 5})
            row[speaker] = gains[speaker] * scale;
    }
    request_.flags |= SoundCuePlayerParams::kMatrixChanged;
}

void SoundCuePlayer::AddAisac(const char* name, float value)
{
    // Allocated and filled before the lock is taken, which keeps the locked part down to linking
    // the node.
    auto* node = static_cast<SoundCueAisacNode*>(
        SoundListGetHeap()->Alloc(sizeof(SoundCueAisacNode), alignof(SoundCueAisacNode), Hw::kAllocNormal));
    if (!node) {
        HwDebugPrint("[Sound] no room for the AISAC control %s", name ? name : "");
        return;
    }
    // A name too long for the node is cut to fit and still terminated.
    std::snprintf(node->name, sizeof node->name, "%s", name ? name : "");
    node->value = value;
    node->next = nullptr;
    HwLockGuard guard(lock_);
    // Appended at the tail, so controls are applied in the order they were added and a later value
    // for the same name comes last.
    if (request_.aisacLast)
        request_.aisacLast->next = node;
    else
        request_.aisacFirst = node;
    request_.aisacLast = node;
    request_.flags |= SoundCuePlayerParams::kAisacChanged;
}

void SoundCuePlayer::RequestPause()
{
    HwLockGuard guard(lock_);
    // The request stays set until RequestResume clears it. A pause and resume between two
    // snapshots therefore never reach the runtime.
    request_.flags |= SoundCuePlayerParams::kPauseRequested;
}

void SoundCuePlayer::RequestResume()
{
    HwLockGuard guard(lock_);
    request_.flags &= ~SoundCuePlayerParams::kPauseRequested;
}

void SoundCuePlayer::RequestStop()
{
    HwLockGuard guard(lock_);
    request_.flags |= SoundCuePlayerParams::kStopRequested;
}

bool SoundCuePlayer::IsFinished() const
{
    // A range test, so it depends on the numeric order of the states. It sees the published state,
    // which can lag behind the worker's until the next Snapshot.
    const std::int32_t s = GetPublishedState();
    return s < kStartRequested || s > kStopping;
}

bool SoundCuePlayer::IsPlaying() const { return GetPublishedState() == kPlaying; }

bool SoundCuePlayer::IsPauseRequested() const
{
    HwLockGuard guard(lock_);
    return (request_.flags & SoundCuePlayerParams::kPauseRequested) != 0;
}

SoundCuePlayerParams SoundCuePlayer::RequestCopy() const
{
    HwLockGuard guard(lock_);
    SoundCuePlayerParams copy = request_;
    // The nodes still belong to the request block and are freed by the worker side later, so the
    // copy must not keep pointers to them.
    copy.aisacFirst = copy.aisacLast = nullptr;
    return copy;
}

bool SoundCuePlayer::IsStopRequested() const
{
    HwLockGuard guard(lock_);
    return (request_.flags & SoundCuePlayerParams::kStopRequested) != 0;
}

bool SoundCuePlayer::IsFreed() const
{
    const std::int32_t s = GetPublishedState();
    return s < kStartRequested || s > kEnded;
}

// Deletes the lock as well, so nobody may hold it or use the wrapper's locked methods afterwards.
void SoundCuePlayer::FreeParts()
{
    FreeAisacList(request_.aisacFirst, request_.aisacLast);
    FreeAisacList(worker_.aisacFirst, worker_.aisacLast);
    lock_.Delete();
}

// The request block becomes the worker block (its AISAC nodes move with
// it); the worker's state and played time are published.
void SoundCuePlayer::Snapshot()
{
    HwLockGuard guard(lock_);
    // The old worker nodes must be freed before the assignment overwrites the only pointers to
    // them.
    FreeAisacList(worker_.aisacFirst, worker_.aisacLast);
    worker_ = request_;
    publishedState_.store(workerState_, std::memory_order_release);
    publishedFrames_.store(workerFrames_, std::memory_order_release);
    publishedMs_.store(workerMs_, std::memory_order_release);
    // Clears the marks on the request side only; the worker block keeps its copy for the next
    // WorkerStep. A second Snapshot before that step would replace them, and the changes they mark
    // would not be sent.
    request_.flags &= ~SoundCuePlayerParams::kChangeBits;
    // The nodes now belong to the worker block. Leaving the pointers here would have two lists
    // free the same nodes.
    request_.aisacFirst = request_.aisacLast = nullptr;
}

void SoundCuePlayer::ApplyPause()
{
    const bool wanted = (worker_.flags & SoundCuePlayerParams::kPauseRequested) != 0;
    const bool applied = (applied_ & kPauseApplied) != 0;
    // The runtime is called only when the wish differs from what was last applied, which also
    // makes the XOR below a correct way to record the new setting.
    if (wanted == applied)
        return;
    criAtomExPlayer_Pause(player_, wanted);
    applied_ ^= kPauseApplied;
}

// Playing goes on while the runtime prepares or plays; a starting player
// moves to playing once the runtime plays. Anything else ends it.
void SoundCuePlayer::ReadStatus(bool prepStays)
{
    const int status = criAtomExPlayer_GetStatus(player_);
    if (status == CRIATOMEXPLAYER_STATUS_PREP && prepStays)
        return;
    if (status == CRIATOMEXPLAYER_STATUS_PLAYING) {
        // Only a starting player moves on; one that is stopping stays so while the runtime still
        // reports it as playing.
        if (workerState_ == kStarting)
            workerState_ = kPlaying;
        return;
    }
    End();
}

// Also works when no runtime player was ever made, as when a stop arrives before the start.
// Setting kStopIssued keeps a later stop request from entering the stop branch of WorkerStep.
void SoundCuePlayer::End()
{
    if (player_) {
        criAtomExSoundObject_DeletePlayer(sheet_->SoundObject(), player_);
        criAtomExPlayer_Destroy(player_);
        player_ = nullptr;
    }
    applied_ |= kStopIssued;
    workerState_ = kEnded;
}

// WorkerStep.
// In: the worker block of the last snapshot. State: the worker state, the
// applied pause and stop, the runtime player. Out: the runtime player
// created, started, paused, stopped or destroyed, its parameters sent, the
// played time read back.
void SoundCuePlayer::WorkerStep()
{
    HwLockGuard guard(lock_);
    // A released wrapper only waits for its snapshot.
    if (!SoundRuntimeIsReady() || workerState_ == kFree)
        return;
    // kStopIssued makes the stop go out once, though the request may stay set over many steps.
    // With a player, control falls through to the kStopping case in the same step; without one,
    // End leaves a state the switch ignores, so the cue never starts.
    if ((worker_.flags & SoundCuePlayerParams::kStopRequested) && !(applied_ & kStopIssued)) {
        if (player_) {
            criAtomExPlayer_Stop(player_);
            applied_ |= kStopIssued;
            workerState_ = kStopping;
        } else {
            End();
        }
    }
    switch (workerState_) {
    case kStartRequested:
        if (!(worker_.flags & SoundCuePlayerParams::kStart))
            return;
        // Checked again because the sheet may have been unloaded since Create accepted it.
        if (!sheet_->IsLoaded()) {
            End();
            return;
        }
        player_ = criAtomExPlayer_Create(nullptr, nullptr, 0);
        if (player_)
            criAtomExSoundObject_AddPlayer(sheet_->SoundObject(), player_);
        // If the player was created but the sheet has no handle, End detaches and destroys it.
        if (!player_ || !sheet_->Handle()) {
            End();
            return;
        }
        criAtomExPlayer_SetCueId(player_, sheet_->Handle(), cueId_);
        // Pause and parameters go in before the start, so the cue doesn't begin with default
        // levels or sound briefly when a pause is already wanted.
        ApplyPause();
        PushParameters();
        playbackId_ = criAtomExPlayer_Start(player_);
        workerState_ = kStarting;
        return;
    case kStarting:
    case kPlaying:
        ApplyPause();
        PushParameters();
        ReadStatus(true);
        return;
    case kStopping:
        // Parameters are still sent while stopping, since the sound can go on through its release.
        // Pause changes are no longer applied.
        PushParameters();
        ReadStatus(true);
        return;
    default:
        return;
    }
}

void SoundCuePlayer::PushParameters()
{
    if (!player_)
        return;
    SoundCuePlayerParams& w = worker_;
    // The setters re-enter the runtime's lock, which is cheap once held; it
    // is left before the update, which takes the player list's lock first.
    criAtomEx_Lock();
    // Each pair sends the member its parameter uses: volume the second, pair 3 the first. Pairs 4
    // and 5 prefer the second unless it is 0, so (0.3, 0) sends 0.3 and (0.3, 0.8) sends 0.8.
    if (Changed(w, kCuePairVolume))
        criAtomExPlayer_SetVolume(player_, w.pairs[kCuePairVolume][1]);
    if (Changed(w, kCuePair3))
        criAtomExPlayer_SetParameter3(player_, w.pairs[kCuePair3][0]);
    if (Changed(w, kCuePair4))
        criAtomExPlayer_SetParameter4(player_, SecondOrFirst(w.pairs[kCuePair4]));
    if (Changed(w, kCuePair5))
        criAtomExPlayer_SetParameter5(player_, SecondOrFirst(w.pairs[kCuePair5]));
    if (Changed(w, kCuePair6))
        criAtomExPlayer_SetParameter6(player_, w.pairs[kCuePair6][1]);
    if (Changed(w, kCuePairBand))
        criAtomExPlayer_SetParameterPair76(player_, w.pairs[kCuePairBand][0], w.pairs[kCuePairBand][1]);
    for (int send = 1; send <= 2; ++send) {
        const int pair = send == 1 ? kCuePairSend1 : kCuePairSend2;
        if (Changed(w, pair)) {
            criAtomExPlayer_SetParameter102(player_, send, w.pairs[pair][0]);
            criAtomExPlayer_SetParameter94(player_, send, w.pairs[pair][1]);
        }
    }
    if (w.flags & SoundCuePlayerParams::kMatrixChanged) {
        // Rows the cue has no channel for are silenced: with 2 channels, rows 2 and up become 0. A
        // negative count is treated as 0 and clears every row.
        for (int row = channels_ < 0 ? 0 : channels_; row < SoundCuePlayerParams::kMatrixRows; ++row)
            std::memset(w.matrix[row], 0, sizeof w.matrix[row]);
        // Only the levels that differ from those the runtime player holds
        // (all of them the first time). An owned wrapper's low-frequency
        // send of 1.0 would be overwritten by column 3 of the same row
        // before the update, so it is not sent.
        for (int i = 0; i < SoundCuePlayerParams::kMatrixRows; ++i)
            for (int j = 0; j < SoundCuePlayerParams::kSentColumns; ++j)
                if (!matrixSent_ || std::memcmp(&sentMatrix_[i][j], &w.matrix[i][j], sizeof(float)) != 0) {
                    criAtomExPlayer_SetParameter12(player_, i, j, w.matrix[i][j]);
                    // Remembers what was sent, so the next matrix costs runtime calls only for the
                    // cells that changed. The comparison is by bits, so 0.0 and -0.0 count as
                    // different.
                    sentMatrix_[i][j] = w.matrix[i][j];
                }
        matrixSent_ = true;
    }
    if (w.flags & SoundCuePlayerParams::kAisacChanged)
        for (const SoundCueAisacNode* node = w.aisacFirst; node; node = node->next)
            criAtomExPlayer_SetAisacControlByName(player_, node->name, node->value);
    criAtomEx_Unlock();
    // Values set on a player that is already playing take effect only with an update, so one
    // follows when something changed and is skipped otherwise.
    if (w.flags & SoundCuePlayerParams::kChangeBits) {
        SoundListEnter();
        criAtomExPlayer_UpdateAll(player_);
        SoundListLeave();
    }
    // Both start at 0, so if the call writes nothing, SoundPlayedTimeOf gets no samples and
    // returns zero time without dividing.
    std::int64_t samples = 0;
    std::int32_t rate = 0;
    criAtomExPlayback_GetNumPlayedSamples(playbackId_, &samples, &rate);
    const SoundPlayedTime played = SoundPlayedTimeOf(samples, rate);
    // Kept in worker fields until the next Snapshot publishes them, so readers see the time of an
    // earlier step.
    workerFrames_ = played.frames;
    workerMs_ = played.ms;
}
