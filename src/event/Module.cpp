#include "event/Module.h"

#include "event/EventPlayer.h"
#include "event/EventSource.h"
#include "file/FileManager.h"
#include "file/ObjectId.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/SkipInput.h"
#include "obj/cGameObj.h"
#include "state/GameProgress.h"
#include "scene/MovieFront.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneManager.h"
#include "ui/LoadingIndicator.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kAppFlagWord = 2;
constexpr int kMovieFlagWord = 6;
constexpr std::uint32_t kMoviesUnskippable = 0x8000;
constexpr std::uint32_t kMovieStartFlags = 1;
// Options of the clock: a background Module; skip once by itself.
constexpr std::uint32_t kEnvBackground = 0x1;
constexpr std::uint32_t kEnvSkipOnce = 0x2;

// Not held: a movie the event's slot prepared (held) plays on from there.
std::uint32_t StartEventMovie(int number) { return MovieStartEventNow(number, nullptr, kMovieStartFlags); }
void StopMovie(std::uint32_t handle) { MovieStop(handle); }

int IsPlayerDead()
{
    const cGameObj* player = SceneManager::GetPlayerObject();
    return player != nullptr && player->hp <= 0 ? 1 : 0;
}

constexpr Module::cHooks kDefaultHooks = {StartEventMovie, MovieStartDummy, StopMovie,          MovieIsDone,
                                          MovieStep,       IsSkipInputTriggered, IsPlayerDead};
Module::cHooks gHooks = kDefaultHooks;

} // namespace

void Module::SetHooks(const cHooks& hooks) { gHooks = hooks; }
void Module::ResetHooks() { gHooks = kDefaultHooks; }

Module::Module()
    : env_(this), camera_(this), obj_(this), move_(this), effect_(this), costume_(this), light_(this), filter_(this),
      fade_(this), cloth_(this), scrHide_(this), scrAlpha_(this), etc_(this), se_(this), seAlt_(this), bgm_(this),
      action_(this), message_(this), vib_(this), function_(this), control_(this), looks_(this), config_(this)
{
    SetUnitName("Module");
}

void Module::Attach(EventPlayer* owner)
{
    owner_ = owner;
    state_ = kIdle;
    source_ = nullptr;
    flags_ = 0;
}

void Module::SetUnitName(const char* name)
{
    std::strncpy(unitName_, name, kUnitNameSize - 1);
    unitName_[kUnitNameSize - 1] = '\0';
}

std::uint32_t Module::KindBit() const
{
    return kind_ == 0 ? kNumberedEventBit : kind_ == 1 ? kSoftEventBit : 0u;
}
void Module::RaiseKindBit() const { GameFlags::SetBits(kAppFlagWord, KindBit()); }
void Module::ClearKindBit() const { GameFlags::ClearBits(kAppFlagWord, KindBit()); }

bool Module::UsesSeUnit() { return gGameProgress.voiceSelection != 0; }

// ---- playback ----

int Module::Play(int kind, int number, std::uint32_t startFlags)
{
    flags_ = startFlags | kActive;
    kind_ = kind;
    number_ = number;
    channel_ = -1;
    waitFrames_ = 0;
    source_ = GetEventSource();
    fileMode_ = source_ != nullptr ? source_->ProbeFile(kind, number) : EventSource::kFileNone;
    switch (fileMode_) {
    case EventSource::kFileData:
        if (source_->RequestEvent(kind, number) == 0) {
            flags_ = 0;
            return 0;
        }
        flags_ |= kSlotHeld;
        if (!IsBackground())
            RaiseKindBit();
        state_ = kSetup;
        NoteState();
        return 1;
    case EventSource::kFileMovie:
        return StartMovie(false);
    case EventSource::kFilePlaceholder:
        return StartMovie(true);
    default:
        state_ = kIdle;
        flags_ = 0;
        return 0;
    }
}

// A movie event: refused when the player's skip chain skipped the last
// event (reported as skipped), else started with the numbered event's bit.
int Module::StartMovie(bool placeholder)
{
    if (owner_ != nullptr && owner_->IsChainSkipped()) {
        if (!placeholder) {
            source_->Release(kind_, number_);
            source_ = nullptr;
        }
        owner_->SetLastSkipped(1);
        state_ = kIdle;
        flags_ = 0;
        return 0;
    }
    movie_ = placeholder ? gHooks.startPlaceholderMovie() : gHooks.startEventMovie(number_);
    if (movie_ == 0) {
        state_ = kIdle;
        flags_ = 0;
        return 0;
    }
    if (owner_ != nullptr)
        owner_->SetLastSkipped(0);
    GameFlags::SetBits(kAppFlagWord, kNumberedEventBit);
    state_ = kMovie;
    NoteState();
    return 1;
}

// Module::Update. In: the state, the source, the clock. State: the state
// machine. Out: each state's handler in turn while one asks to go on.
void Module::Update()
{
    if (!IsAlive())
        return;
    int shown = state_;
    for (;;) {
        const int more = RunState();
        if (state_ != shown) {
            shown = state_;
            NoteState();
        }
        if (more == 0)
            break;
    }
}

void Module::NoteState() const
{
    char line[64];
    std::snprintf(line, sizeof line, "[Module] event %d:%02x: state %d", kind_, number_, state_);
    HwDebugNotice(line);
}

void Module::NotePlayhead()
{
    char what[48];
    ++playFrames_;
    if (env_.IsEnded()) {
        std::snprintf(what, sizeof what, "ended at frame %d", playFrames_);
    } else if (env_.GetCut() != notedCut_) {
        const bool first = notedCut_ < 0;
        notedCut_ = env_.GetCut();
        if (first)
            return;
        std::snprintf(what, sizeof what, "cut %d at %.0f", env_.GetCut(), env_.GetAbsoluteFrame());
    } else {
        return;
    }
    char line[160];
    cGameObj* player = SceneManager::GetPlayerObject();
    if (player != nullptr)
        std::snprintf(line, sizeof line, "[Module] event %d:%02x: %s; player at (%.3f, %.3f, %.3f)", kind_, number_,
                      what, player->Position().x, player->Position().y, player->Position().z);
    else
        std::snprintf(line, sizeof line, "[Module] event %d:%02x: %s; no player", kind_, number_, what);
    HwDebugNotice(line);
}

void Module::UpdateNow()
{
    Update();
    if (fileMode_ == EventSource::kFileMovie && movie_ != 0)
        gHooks.stepMovie(movie_);
}

int Module::RunState()
{
    switch (state_) {
    case kSetup:
        return StateSetup();
    case kWaitData:
        return StateWaitData();
    case kStart:
        StartUnits();
        flags_ |= kUnitsStarted;
        state_ = kPlay;
        playFrames_ = -1;
        notedCut_ = -1;
        return 1;
    case kPlay:
        UpdateUnits();
        NotePlayhead();
        if (env_.WantsSuspend()) {
            SuspendUnits();
            flags_ |= kBackground;
            ClearKindBit();
        } else if (env_.WantsResume()) {
            ScenarioManager::BeginScriptControl(kNumberedEventBit);
            ResumeUnits();
            flags_ &= ~kBackground;
            RaiseKindBit();
        }
        if (env_.IsEnded()) {
            state_ = kEnd;
            return 1;
        }
        return 0;
    case kEnd:
        Finish(1);
        state_ = kReleaseWait;
        releaseWait_ = kReleaseFrames;
        return 1;
    case kReleaseWait:
        return StateRelease();
    case kMovie:
        return StateMovie();
    default:
        return 0;
    }
}

int Module::StateSetup()
{
    channel_ = owner_ != nullptr ? owner_->TakeChannel() : -1;
    env_.SetEvent(kind_, number_);
    std::uint32_t options = 0;
    if (IsBackground())
        options = kEnvBackground;
    else if (owner_ != nullptr && owner_->IsChainSkipped())
        options = kEnvSkipOnce;
    SetupUnits(channel_, options);
    if (!IsBackground())
        FileManager::SetHoldBits(kFileHoldBit);
    state_ = kWaitData;
    return 1;
}

void Module::NoteWait(const char* what)
{
    if (++waitFrames_ == kWaitLogFrames)
        HwDebugPrint("[Module] event %d:%02x still waits for %s after %d frames", kind_, number_, what,
                     kWaitLogFrames);
}

int Module::StateWaitData()
{
    if (source_->IsLoaded(kind_, number_) == 0) {
        flags_ |= kWaitingForData;
        LoadingIndicator::Request(kLoadingBit);
        NoteWait("its data");
        return 0;
    }
    if (gHooks.isPlayerDead() != 0) {
        NoteWait("a living player");
        return 0;
    }
    if (!IsBackground())
        FileManager::ClearHoldBits(kFileHoldBit);
    SetData(source_->GetData(kind_, number_));
    flags_ &= ~kWaitingForData;
    flags_ |= kDataBound;
    waitFrames_ = 0;
    state_ = kStart;
    return 1;
}

int Module::StateRelease()
{
    if (releaseWait_ > 0) {
        --releaseWait_;
        return 0;
    }
    if ((flags_ & kSlotHeld) != 0) {
        source_->Release(kind_, number_);
        if ((flags_ & kDataBound) != 0)
            ClearData();
        flags_ &= ~(kSlotHeld | kDataBound);
    }
    flags_ = 0;
    state_ = kIdle;
    return 1;
}

int Module::StateMovie()
{
    if (gHooks.skipInput() != 0) {
        if (owner_ != nullptr)
            owner_->SetLastSkipped(1);
        gHooks.stopMovie(movie_);
    }
    if (gHooks.isMovieDone(movie_) != 0) {
        source_->Release(kind_, number_);
        GameFlags::ClearBits(kAppFlagWord, kNumberedEventBit);
        flags_ = 0;
        state_ = kIdle;
    }
    return 0;
}

void Module::Finish(int chain)
{
    if ((flags_ & kUnitsStarted) != 0) {
        EndUnits();
        flags_ &= ~kUnitsStarted;
    }
    if (!IsBackground() && owner_ != nullptr)
        owner_->SetLastSkipped(env_.GetSkippedToEnd());
    ReleaseUnits();
    if (channel_ >= 0 && owner_ != nullptr)
        owner_->FreeChannel(channel_);
    channel_ = -1;
    if (!IsBackground())
        ClearKindBit();
    if (chain == 1 && env_.HasChainedEvent() && owner_ != nullptr) {
        if (env_.chainAsSecond != 0)
            owner_->PlaySecond(env_.chainKind, env_.chainNumber, 1);
        else
            owner_->Play(env_.chainKind, env_.chainNumber, 1);
    }
}

// Module::Stop. Ends the Module in any state. A Module still setting up or
// waiting for its data gives back what it took so far: the kind's GameFlags
// bit, the file manager's hold bit and its channel. A movie is stopped and
// its slot given back.
void Module::Stop()
{
    if (IsAlive()) {
        if (state_ == kStart || state_ == kPlay || state_ == kEnd || state_ == kMovie) {
            Finish(0);
        } else if (state_ == kSetup || state_ == kWaitData) {
            if (!IsBackground()) {
                ClearKindBit();
                if (state_ == kWaitData)
                    FileManager::ClearHoldBits(kFileHoldBit);
            }
            if (channel_ >= 0 && owner_ != nullptr)
                owner_->FreeChannel(channel_);
            channel_ = -1;
        }
        if (state_ == kMovie) {
            gHooks.stopMovie(movie_);
            if (source_ != nullptr)
                source_->Release(kind_, number_);
        }
    }
    if ((flags_ & kSlotHeld) != 0) {
        source_->Release(kind_, number_);
        if ((flags_ & kDataBound) != 0)
            ClearData();
        flags_ &= ~(kSlotHeld | kDataBound);
    }
    state_ = kIdle;
    source_ = nullptr;
    flags_ = 0;
}

int Module::CanSkip() const
{
    switch (fileMode_) {
    case EventSource::kFileData:
        return state_ == kPlay && env_.CanSkip() ? 1 : 0;
    case EventSource::kFileMovie:
        return GameFlags::Test(kMovieFlagWord, kMoviesUnskippable) ? 0 : 1;
    case EventSource::kFilePlaceholder:
        return 1;
    default:
        return 0;
    }
}

void Module::Skip()
{
    if (fileMode_ == EventSource::kFileData) {
        env_.RequestSkip();
        return;
    }
    if (fileMode_ == EventSource::kFileMovie || fileMode_ == EventSource::kFilePlaceholder) {
        if (owner_ != nullptr)
            owner_->SetLastSkipped(1);
        gHooks.stopMovie(movie_);
    }
}

void Module::SetData(EventData* data)
{
    if (data == nullptr)
        return;
    settings_ = data->GetSettings();
    cutSet_ = data->GetCutSet();
    actors_ = data->GetActorTable();
    messageFile_ = &data->GetMessageFile();
    for (int i = 0; i < kEventTrackCount; ++i)
        tracks_[i] = i == kTrackMessage2 ? nullptr : data->GetTrack(i);
}

void Module::ClearData()
{
    settings_ = nullptr;
    cutSet_ = nullptr;
    actors_ = nullptr;
    messageFile_ = nullptr;
    for (const EventTrack*& t : tracks_)
        t = nullptr;
}

const void* Module::GetMessageText() const { return messageFile_ != nullptr ? messageFile_->GetData() : nullptr; }

std::size_t Module::GetMessageTextSize() const { return messageFile_ != nullptr ? messageFile_->GetSize() : 0; }

int Module::IsYielding() const
{
    if (state_ == kIdle)
        return 0;
    return state_ == kEnd || state_ == kReleaseWait || IsBackground() ? 1 : 0;
}

int Module::WantsForeground() const
{
    if (state_ == kIdle || state_ == kReleaseWait)
        return 0;
    return IsBackground() ? 0 : 1;
}

// ---- phases ----

void Module::SetupUnits(int playerSlot, std::uint32_t unitOptions)
{
    env_.Setup(playerSlot, unitOptions);
    camera_.Setup();
    obj_.Setup();
    move_.Setup();
    effect_.Setup();
    costume_.Setup();
    light_.Setup();
    filter_.Setup();
    fade_.Setup();
    cloth_.Setup();
    scrHide_.Setup();
    scrAlpha_.Setup();
    etc_.Setup();
    if (UsesSeUnit())
        se_.Setup();
    else
        seAlt_.Setup();
    bgm_.Setup();
    action_.Setup();
    message_.Setup();
    vib_.Setup();
    function_.Setup();
    control_.Setup();
    looks_.Setup();
    config_.Setup();
    SetUnitName("External");
}

void Module::StartUnits()
{
    env_.Start();
    camera_.Start();
    substitution_.Start(SceneManager::GetRoomId(), kind_, number_);
    obj_.Start();
    move_.Start();
    effect_.Start();
    costume_.Start();
    light_.Start();
    filter_.Start();
    fade_.Start();
    cloth_.Start();
    scrHide_.Start();
    scrAlpha_.Start();
    etc_.Start();
    if (UsesSeUnit())
        se_.Start();
    else
        seAlt_.Start();
    bgm_.Start();
    action_.Start();
    message_.Start();
    vib_.Start();
    function_.Start();
    control_.Start();
    looks_.Start();
    config_.Start();
    env_.StartHook();
    SetUnitName("External");
}

// Module::UpdateUnits. In: the clock, the bound data. Out: the playhead
// advanced; when the event has not ended, every unit's frame and the
// clock's time-scale step.
void Module::UpdateUnits()
{
    env_.PreStep();
    if (env_.IsEnded())
        return;
    camera_.Update();
    obj_.Update();
    move_.Update();
    effect_.Update();
    costume_.Update();
    light_.Update();
    filter_.Update();
    fade_.Update();
    cloth_.Update();
    scrHide_.Update();
    scrAlpha_.Update();
    etc_.Update();
    if (UsesSeUnit())
        se_.Update();
    else
        seAlt_.Update();
    bgm_.Update();
    action_.Update();
    // A rewind binds the subtitles again.
    if (env_.WasRepositioned() != 0 && env_.prevCut >= 0 &&
        (env_.GetCut() < env_.prevCut || (env_.GetCut() == env_.prevCut && env_.GetFrame() < env_.prevFrame)))
        message_.Rebind();
    message_.Update();
    vib_.Update();
    function_.Update();
    control_.Update();
    looks_.Update();
    config_.Update();
    env_.PostStep();
    SetUnitName("External");
}

void Module::PostObjectUnits()
{
    if (!IsAlive() || state_ != kPlay)
        return;
    obj_.PostObjects();
    SetUnitName("External");
}

void Module::LateUpdateUnits()
{
    if (!IsAlive() || state_ != kPlay)
        return;
    camera_.LateUpdate();
    obj_.LateUpdate();
    SetUnitName("External");
}

void Module::EndUnits()
{
    light_.EndFirst();
    obj_.End();
    move_.End();
    camera_.End();
    env_.End();
    effect_.End();
    costume_.End();
    light_.End();
    filter_.End();
    fade_.End();
    cloth_.End();
    scrHide_.End();
    scrAlpha_.End();
    etc_.End();
    if (UsesSeUnit())
        se_.End();
    else
        seAlt_.End();
    bgm_.End();
    action_.End();
    message_.End();
    vib_.End();
    function_.End();
    control_.End();
    looks_.End();
    config_.End();
    SetUnitName("External");
}

void Module::ReleaseUnits()
{
    obj_.Release();
    move_.Release();
    camera_.Release();
    env_.Release();
    effect_.Release();
    costume_.Release();
    light_.Release();
    filter_.Release();
    fade_.Release();
    cloth_.Release();
    scrHide_.Release();
    scrAlpha_.Release();
    etc_.Release();
    if (UsesSeUnit())
        se_.Release();
    else
        seAlt_.Release();
    bgm_.Release();
    action_.Release();
    message_.Release();
    vib_.Release();
    function_.Release();
    control_.Release();
    looks_.Release();
    config_.Release();
    SetUnitName("External");
}

void Module::SuspendUnits()
{
    camera_.Suspend();
    obj_.Suspend();
    env_.Suspend();
    SetUnitName("External");
}

void Module::ResumeUnits()
{
    camera_.Resume();
    obj_.Resume();
    env_.Resume();
    SetUnitName("External");
}

// ---- for the units ----

cGameObj* Module::FindActor(int id, int index) const
{
    if (id == 0 || id == EventLayout::kCameraActor)
        return nullptr;
    const int actor = actors_ != nullptr ? actors_->Find(id, index) : -1;
    cGameObj* object = actor >= 0 ? obj_.GetActorObject(actor) : nullptr;
    if (object == nullptr) {
        char name[16] = "?";
        MakeObjectName(name, sizeof name, id);
        HwDebugPrint("[Module] event %d:%02x: no actor %s (index %d)", kind_, number_, name, index);
    }
    return object;
}

cGameObj* Module::GetActorPart(int partId, int ownerId, int ownerIndex, int partIndex) const
{
    if (partId == 0 || partId == EventLayout::kCameraActor)
        return nullptr;
    const int owner = actors_ != nullptr ? actors_->Find(ownerId, ownerIndex) : -1;
    return obj_.GetActorPart(partId, owner, partIndex);
}

int Module::IsTimeReached(int cut, float frame) const
{
    std::uint8_t record[EventLayout::kRecordHeaderBytes] = {};
    EventLayout::StoreS32(record + EventLayout::kActorId, EventLayout::kCameraActor);
    EventLayout::StoreS32(record + EventLayout::kCut, cut);
    const bool fits = std::isfinite(frame) && std::fabs(frame) < 2.0e9f;
    EventLayout::StoreS32(record + EventLayout::kFrame, fits ? static_cast<std::int32_t>(frame) : 0);
    return camera_.IsRecordDue(EventRecord(record), 0);
}
