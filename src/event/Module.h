#pragma once
// One event played from start to end: the event clock and the other units,
// one per kind of track, walked in a fixed order in every phase, and the
// Module's own state machine: 0 idle, 1 set-up, 2 wait for data, 3 start,
// 4 play, 5 end, 6 release (two frames), 7 movie. The event source (the
// event manager) says how the event is played, loads it into a slot and
// hands out its data; the event player owns the Module and its channel.

#include "event/EvObjSubstitution.h"
#include "event/EventData.h"
#include "event/units/CameraUnit.h"
#include "event/units/ConfigUnit.h"
#include "event/units/EnvUnit.h"
#include "event/units/MoveUnit.h"
#include "event/units/ObjUnit.h"
#include "event/units/ActionUnit.h"
#include "event/units/BgmUnit.h"
#include "event/units/ClothUnit.h"
#include "event/units/ControlUnit.h"
#include "event/units/CostumeUnit.h"
#include "event/units/EffectUnit.h"
#include "event/units/EtcUnit.h"
#include "event/units/FadeUnit.h"
#include "event/units/FilterUnit.h"
#include "event/units/FunctionUnit.h"
#include "event/units/LightUnit.h"
#include "event/units/LooksUnit.h"
#include "event/units/MessageUnit.h"
#include "event/units/ScrPieceUnits.h"
#include "event/units/SeUnit.h"
#include "event/units/VibUnit.h"

#include <cstdint>

class EventPlayer;
class EventSource;
class cGameObj;

class Module {
public:
    enum eState : int {
        kIdle = 0,
        kSetup = 1,
        kWaitData = 2,
        kStart = 3,
        kPlay = 4,
        kEnd = 5,
        kReleaseWait = 6,
        kMovie = 7,
    };
    // Flags word.
    enum : std::uint32_t {
        kActive = 0x1,
        kBackground = 0x2,
        kWaitingForData = 0x4,
        kSlotHeld = 0x8,
        kDataBound = 0x10,
        kUnitsStarted = 0x20,
    };
    // GameFlags word 2 bits of a foreground event, by kind.
    static constexpr std::uint32_t kNumberedEventBit = 0x40000000u;
    static constexpr std::uint32_t kSoftEventBit = 0x400000u;
    // The file manager's hold bit while a foreground event waits for data.
    static constexpr std::uint32_t kFileHoldBit = 0x2;
    // The loading indicator's request bit.
    static constexpr std::uint32_t kLoadingBit = 0x4;
    // Frames a wait in state 2 lasts before it is named in the debug print.
    static constexpr int kWaitLogFrames = 600;
    static constexpr int kReleaseFrames = 2;
    static constexpr int kUnitNameSize = 32;

    // What the Module calls outside the event system: the movie front's
    // event movies, the skip input and whether the player character is
    // dead. Tests replace them.
    struct cHooks {
        std::uint32_t (*startEventMovie)(int number);
        std::uint32_t (*startPlaceholderMovie)();
        void (*stopMovie)(std::uint32_t handle);
        int (*isMovieDone)(std::uint32_t handle);
        void (*stepMovie)(std::uint32_t handle);
        int (*skipInput)();
        int (*isPlayerDead)();
    };
    static void SetHooks(const cHooks& hooks);
    static void ResetHooks();

    Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // Owner set, state 0, no source, flags 0.
    void Attach(EventPlayer* owner);

    // ---- playback ----
    // Starts on an event with the installed event source; 1 when accepted,
    // else 0 and the Module stays inactive.
    int Play(int kind, int number, std::uint32_t startFlags);
    int PlayForeground(int kind, int number) { return Play(kind, number, 0); }
    int PlayBackground(int kind, int number) { return Play(kind, number, kBackground); }
    // While active, the state machine until a state waits.
    void Update();
    // Update, and for an event movie also its step.
    void UpdateNow();
    void Stop();
    int CanSkip() const;
    void Skip();
    void SetData(EventData* data);
    void ClearData();

    // ---- phases (each names its units, then "External") ----
    void SetupUnits(int playerSlot, std::uint32_t unitOptions);
    void StartUnits();
    void UpdateUnits();
    void PostObjectUnits();
    void LateUpdateUnits();
    void EndUnits();
    void ReleaseUnits();
    void SuspendUnits();
    void ResumeUnits();

    // ---- queries ----
    int IsPlaying() const { return state_ == kStart || state_ == kPlay || state_ == kEnd || state_ == kMovie; }
    int IsAlive() const { return (flags_ & kActive) != 0; }
    int IsWaitingForData() const { return (flags_ & kWaitingForData) != 0; }
    int IsYielding() const;
    int WantsForeground() const;
    int Is(int kind, int number) const { return kind_ == kind && number_ == number; }
    int GetKind() const { return kind_; }
    int GetNumber() const { return number_; }
    int GetState() const { return state_; }
    std::uint32_t GetFlags() const { return flags_; }
    int GetFileMode() const { return fileMode_; }
    int GetChannel() const { return channel_; }
    std::uint32_t GetMovie() const { return movie_; }
    const char* GetUnitName() const { return unitName_; }
    void SetUnitName(const char* name);

    // ---- for the units ----
    cGameObj* FindActor(int id, int index) const;
    cGameObj* GetActorPart(int partId, int ownerId, int ownerIndex, int partIndex) const;
    int IsTimeReached(int cut, float frame) const;
    // The development switches all answer 0.
    int IsDebugSwitch(int) const { return 0; }
    const EventSettings* GetSettings() const { return settings_; }
    const CameraCutSet* GetCutSet() const { return cutSet_; }
    // The camera unit captures the game camera into it.
    CameraCutSet* GetCutSetForCamera() const { return cutSet_; }
    const ActorTable* GetActorTable() const { return actors_; }
    // The bound track (the second message track is never bound); null while
    // no data is bound.
    const EventTrack* GetTrack(int track) const
    {
        return track >= 0 && track < kEventTrackCount ? tracks_[track] : nullptr;
    }

    EnvUnit& Env() { return env_; }
    const EnvUnit& Env() const { return env_; }
    CameraUnit& Camera() { return camera_; }
    const CameraUnit& Camera() const { return camera_; }
    ObjUnit& Obj() { return obj_; }
    const ObjUnit& Obj() const { return obj_; }
    MoveUnit& Move() { return move_; }
    EffectUnit& Effect() { return effect_; }
    VibUnit& Vib() { return vib_; }
    BgmUnit& Bgm() { return bgm_; }
    const BgmUnit& Bgm() const { return bgm_; }
    FadeUnit& Fade() { return fade_; }
    FilterUnit& Filter() { return filter_; }
    // The sound-effect unit the voice language plays.
    SeUnit& Se() { return UsesSeUnit() ? se_ : seAlt_; }
    const LightUnit& Light() const { return light_; }
    EvObjSubstitution& Substitution() { return substitution_; }
    const EvObjSubstitution& Substitution() const { return substitution_; }
    ActionUnit& Action() { return action_; }
    const ActionUnit& Action() const { return action_; }
    MessageUnit& Message() { return message_; }
    const MessageUnit& Message() const { return message_; }
    const FunctionUnit& Function() const { return function_; }
    const EtcUnit& Etc() const { return etc_; }
    const ScrAlphaUnit& ScrAlpha() const { return scrAlpha_; }
    // The loaded subtitle file of the event's message track, else null.
    const void* GetMessageText() const;
    std::size_t GetMessageTextSize() const;
    ConfigUnit& Config() { return config_; }
    const ConfigUnit& Config() const { return config_; }

private:
    // The handler of the state; 1 to run the next one in the same frame.
    int RunState();
    int StateSetup();
    int StateWaitData();
    int StateRelease();
    int StateMovie();
    void Finish(int chain);
    int StartMovie(bool placeholder);
    std::uint32_t KindBit() const;
    void RaiseKindBit() const;
    void ClearKindBit() const;
    bool IsBackground() const { return (flags_ & kBackground) != 0; }
    // Whether the voices are not Japanese: the sound-effect unit plays, else
    // its alternative.
    static bool UsesSeUnit();
    void NoteWait(const char* what);
    // A line in the debug log for the state entered.
    void NoteState() const;
    // Lines for the cut the playhead entered and for the end.
    void NotePlayhead();

    // Units, in their order.
    EnvUnit env_;
    CameraUnit camera_;
    EvObjSubstitution substitution_;
    ObjUnit obj_;
    MoveUnit move_;
    EffectUnit effect_;
    CostumeUnit costume_;
    LightUnit light_;
    FilterUnit filter_;
    FadeUnit fade_;
    ClothUnit cloth_;
    ScrHideUnit scrHide_;
    ScrAlphaUnit scrAlpha_;
    EtcUnit etc_;
    SeUnit se_;
    SeAltUnit seAlt_;
    BgmUnit bgm_;
    ActionUnit action_;
    MessageUnit message_;
    VibUnit vib_;
    FunctionUnit function_;
    ControlUnit control_;
    LooksUnit looks_;
    ConfigUnit config_;

    // The bound data.
    const EventSettings* settings_ = nullptr;
    CameraCutSet* cutSet_ = nullptr;
    const ActorTable* actors_ = nullptr;
    const EventTrack* tracks_[kEventTrackCount] = {};
    const EventMessageFile* messageFile_ = nullptr;

    char unitName_[kUnitNameSize] = {};
    EventPlayer* owner_ = nullptr;
    int kind_ = 0;
    int number_ = 0;
    int fileMode_ = 0;
    int state_ = kIdle;
    int releaseWait_ = 0;
    EventSource* source_ = nullptr;
    std::uint32_t flags_ = 0;
    std::uint32_t movie_ = 0;
    // The player's channel taken in state 1 (-1 none).
    int channel_ = -1;
    // Frames of the current wait in state 2, and whether it was named.
    int waitFrames_ = 0;
    // Frames the playhead moved since its first, and the cut last named.
    int playFrames_ = 0;
    int notedCut_ = -1;
};
