#include "event/EventSystem.h"

#include "esp/EspCallEffect.h"
#include "esp/EspManager.h"
#include "event/EventHookTables.h"
#include "event/EventManager.h"
#include "event/EventPlayer.h"
#include "obj/EventPlayerHook.h"
#include "event/EventSlot.h"
#include "event/EventSource.h"
#include "event/EventWrappers.h"
#include "model/GlobalClothWind.h"
#include "event/Module.h"
#include "event/RoomEventList.h"
#include "hw/app/GameFlags.h"
#include "hw/input/SkipInput.h"
#include "hw/math/HwAngle.h"
#include "hw/memory/HwHeapLayout.h"
#include "obj/cGameObj.h"
#include "scene/SceneEventCalls.h"
#include "scene/MovieFront.h"
#include "sound/SoundApi.h"
#include "ui/element/UiEventCalls.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kAppFlagWord = 2;
constexpr int kEventEffectKey = 0x80021;

// The override of the pause and skip questions.
struct EventSystem {
    int overrideActive = 0;
    EventPauseFunc overridePause = nullptr;
    EventCanSkipFunc overrideCanSkip = nullptr;
    EventSkipFunc overrideSkip = nullptr;
};
EventSystem gSystem;

int (*gSkipInput)() = IsSkipInputTriggered;
const cEventCallbacks* gCallbackRows = nullptr;
std::size_t gCallbackCount = 0;

EventPlayer& Player() { return EventPlayer::Instance(); }
Module* Current() { return Player().GetCurrent(); }

void OverrideOff()
{
    gSystem = EventSystem{};
}

// The callback rows as the hooks of their events.
void CallbackStart(EventHookContext context)
{
    const cEventCallbacks* row = FindEventCallbacks(context.module->GetNumber());
    if (row != nullptr && row->start != nullptr)
        row->start();
}

void CallbackFrame(EventHookContext context)
{
    const cEventCallbacks* row = FindEventCallbacks(context.module->GetNumber());
    if (row == nullptr || row->part == nullptr)
        return;
    const EnvUnit& env = context.module->Env();
    cEventPart part;
    part.value = static_cast<std::uint32_t>(env.GetCut());
    part.time = env.GetFrame();
    row->part(part);
}

void CallbackParam(int, float, int value)
{
    const cEventCallbacks* row = FindEventCallbacks(GetCurrentEventNumber());
    if (row != nullptr && row->argument != nullptr)
        row->argument(value);
}

const EventHooks kCallbackHooks = {CallbackStart, CallbackFrame, CallbackParam, nullptr};

} // namespace

// ---- the scene's hooks ----

void EventSystemStartup()
{
    EventManager::Reset();
    Player().Startup();
    GlobalClothWindOff();
    OverrideOff();
    SetEventPlayerFrameHook(EventSystemPostObjects);
}

void EventSystemUpdate()
{
    Player().Update();
    GlobalClothWindStep();
    if (gSystem.overrideActive != 0 && gSkipInput() != 0 && gSystem.overrideSkip != nullptr)
        gSystem.overrideSkip();
}

void EventSystemPostObjects() { Player().PostObjectsAll(); }

void EventSystemLateUpdate() { Player().LateUpdateAll(); }

void EventSystemStop()
{
    GlobalClothWindOff();
    Player().StopAll();
    EventManager::ReleaseAll();
    OverrideOff();
}

// ---- starts ----

int PlayEvent(int kind, int number, int noStep) { return Player().Play(kind, number, noStep); }

int PlayEventIfIdle(int kind, int number, int noStep) { return Player().PlayIfIdle(kind, number, noStep); }

int StartEventModule(int kind, int number, int noStep) { return Player().StartParallel(kind, number, noStep); }

int PreloadEvent(int kind, int number)
{
    return EventManager::RequestEvent(kind, number) != 0 ? EventManager::IsLoaded(kind, number) : 0;
}

// ---- queries ----

int IsCurrentEventPlaying()
{
    const Module* m = Current();
    return m != nullptr && m->IsPlaying() != 0 ? 1 : 0;
}

int IsEventPlaying(int kind, int number)
{
    Module* modules[EventPlayer::kPoolBlocks];
    const int n = Player().Snapshot(modules);
    for (int i = 0; i < n; ++i)
        if (modules[i]->IsAlive() != 0 && modules[i]->Is(kind, number) != 0 && modules[i]->IsPlaying() != 0)
            return 1;
    return 0;
}

int IsEventActive(int kind, int number) { return Player().Find(kind, number) != nullptr ? 1 : 0; }

int EventPlayerIsBusy() { return Current() != nullptr ? 1 : 0; }

int IsEventDataPending() { return Player().IsAnyWaiting(); }

int GetCurrentEventKind()
{
    const Module* m = Current();
    return m != nullptr ? m->GetKind() : 0;
}

int GetCurrentEventNumber()
{
    const Module* m = Current();
    return m != nullptr ? m->GetNumber() : 0;
}

int GetCurrentEventRoot()
{
    const Module* m = Current();
    return m != nullptr ? m->Env().GetCut() : 0;
}

float GetCurrentEventFrame()
{
    const Module* m = Current();
    return m != nullptr ? m->Env().GetFrame() : 0.0f;
}

int GetCurrentEventCutCount()
{
    const Module* m = Current();
    return m != nullptr && m->GetCutSet() != nullptr ? m->GetCutSet()->GetCutCount() : 0;
}

int GetCurrentEventActorCount()
{
    const Module* m = Current();
    return m != nullptr && m->GetActorTable() != nullptr ? m->GetActorTable()->Count() : 0;
}

int GetCurrentEventActorId(int i)
{
    const Module* m = Current();
    const ActorTable* actors = m != nullptr ? m->GetActorTable() : nullptr;
    return actors != nullptr && actors->GetRecord(i) != nullptr ? actors->FindIdOf(i) : -1;
}

int GetCurrentEventActorIndex(int i)
{
    const Module* m = Current();
    const ActorTable* actors = m != nullptr ? m->GetActorTable() : nullptr;
    return actors != nullptr && actors->GetRecord(i) != nullptr ? actors->FindIndexOf(i) : -1;
}

cObj* FindCurrentEventObject(int id, int index)
{
    const Module* m = Current();
    return m != nullptr ? m->FindActor(id, index) : nullptr;
}

cGameObj* FindEventActor(int kind, int number, int id, int index)
{
    const Module* m = Player().Find(kind, number);
    return m != nullptr ? m->FindActor(id, index) : nullptr;
}

Hw::cHeap* GetCurrentEventHeap()
{
    const Module* m = Current();
    const RoomEventEntry* entry = m != nullptr ? EventManager::FindRoomEventEntry(m->GetKind(), m->GetNumber()) : nullptr;
    if (entry != nullptr) {
        if (entry->objectArea != nullptr)
            return entry->objectArea;
        if (IsRoomResource(entry->objectResource))
            if (Hw::cHeap* heap = EventSlot::Hooks().roomResource(entry->objectResource))
                return heap;
    }
    return Hw::GetGameHeap(Hw::kHeapObject);
}

// ---- pause, skip and their override ----

void SetEventPaused(int flag)
{
    if (gSystem.overrideActive != 0) {
        if (gSystem.overridePause != nullptr)
            gSystem.overridePause(flag);
        return;
    }
    const Module* m = Current();
    if (m == nullptr)
        return;
    switch (m->GetFileMode()) {
    case EventSource::kFileData:
        SoundSetEventPaused(flag);
        break;
    case EventSource::kFileMovie:
    case EventSource::kFilePlaceholder:
        MovieSetUserPause(m->GetMovie(), flag);
        break;
    default:
        break;
    }
}

int CanSkipCurrentEvent()
{
    if (gSystem.overrideActive != 0)
        return gSystem.overrideCanSkip != nullptr ? gSystem.overrideCanSkip() : 0;
    const Module* m = Current();
    return m != nullptr ? m->CanSkip() : 0;
}

void SkipEvents()
{
    if (gSystem.overrideActive != 0) {
        if (gSystem.overrideSkip != nullptr)
            gSystem.overrideSkip();
        return;
    }
    Player().SkipAll();
}

void SetEventOverride(EventPauseFunc pause, EventCanSkipFunc canSkip, EventSkipFunc skip)
{
    gSystem.overrideActive = 1;
    gSystem.overridePause = pause;
    gSystem.overrideCanSkip = canSkip;
    gSystem.overrideSkip = skip;
    GameFlags::SetBits(kAppFlagWord, Module::kNumberedEventBit);
}

void ClearEventOverride()
{
    GameFlags::ClearBits(kAppFlagWord, Module::kNumberedEventBit);
    OverrideOff();
}

int IsEventOverrideActive() { return gSystem.overrideActive; }

void StopKeyedEffect(float frames)
{
    if (frames == 0.0f)
        EspManager::KillByKey(kEventEffectKey, nullptr, 0);
    else
        EspManager::EndByKey(frames, kEventEffectKey, nullptr, 0);
}

// GlobalClothWindStep. In: the wind's parameters. State: its phase, frame
// counter and restart delay. Out: the base wind and the offset toward the
// second direction by the wind's intensity.
void GlobalClothWindStep()
{
    GlobalClothWindRecord& w = GlobalClothWind();
    if (w.active == 0)
        return;
    if (w.delayCounter > 0.0f) {
        w.delayCounter -= 1.0f;
        w.intensity = 0.0f;
        return;
    }
    w.phase = WrapAngle(w.phase + w.phaseStep);
    w.intensity = std::clamp((std::sin(w.phase) * w.depth + 1.0f) * w.strength, 0.0f, 1.0f);
    w.baseWind = w.directionA;
    w.frameCounter += 1.0f;
    if (w.frameCounter > w.period) {
        w.frameCounter = 0.0f;
        w.delayCounter = w.restartDelay;
    }
    w.windOffset = (w.directionB - w.directionA) * w.intensity;
}

void GlobalClothWindOff()
{
    GlobalClothWindRecord& w = GlobalClothWind();
    w = GlobalClothWindRecord{};
}

void SetEventSkipInput(int (*skipInput)()) { gSkipInput = skipInput != nullptr ? skipInput : IsSkipInputTriggered; }

Hw::cEventSoundSyncChannel& EventVoiceWatch()
{
    static Hw::cEventSoundSyncChannel channel;
    return channel;
}

Hw::cEventSoundSync& EventSoundSync()
{
    static Hw::cEventSoundSync sync;
    return sync;
}

void SetEventCallbackTable(const cEventCallbacks* rows, std::size_t count)
{
    UnregisterEventHooks(kCallbackHooks);
    gCallbackRows = rows;
    gCallbackCount = rows != nullptr ? count : 0;
    for (std::size_t i = 0; i < gCallbackCount; ++i) {
        EventHooks hooks;
        hooks.start = gCallbackRows[i].start != nullptr ? CallbackStart : nullptr;
        hooks.frame = gCallbackRows[i].part != nullptr ? CallbackFrame : nullptr;
        hooks.param = gCallbackRows[i].argument != nullptr ? CallbackParam : nullptr;
        RegisterEventHooks(1, -1, gCallbackRows[i].event, hooks);
    }
}

const cEventCallbacks* FindEventCallbacks(int event)
{
    for (std::size_t i = 0; i < gCallbackCount; ++i)
        if (gCallbackRows[i].event == event)
            return &gCallbackRows[i];
    return nullptr;
}

void EventActionUnit(int unit, int value)
{
    if (Module* m = Current(); m != nullptr && m->GetState() == Module::kPlay)
        m->Action().Call(unit, value);
}

namespace {

// The effects' event objects (esp/EspManager.h).
[[maybe_unused]] const bool gEffectEventObjects = EspManager::SetEventObjectQuery(FindCurrentEventObject);

// The UI's cut-scene calls (ui/element/UiEventCalls.h).
[[maybe_unused]] const bool gUiCutsceneCalls = [] {
    cUiEventCalls& calls = UiEventCalls();
    calls.cutsceneRunning = IsCurrentEventPlaying;
    calls.cutscenePause = [](int on) { SetEventPaused(on != 0 ? 1 : 0); };
    // The pause screen's skip: the events that can be skipped are.
    calls.cutsceneResume = [] {
        if (CanSkipCurrentEvent() != 0)
            SkipEvents();
    };
    return true;
}();

// The scene's event calls (scene/SceneEventCalls.h).
[[maybe_unused]] const bool gSceneEventCalls = [] {
    cSceneEventCalls& calls = SceneEventCalls();
    calls.startup = [] {
        EventSystemStartup();
        InstallCutsceneCallbacks();
    };
    calls.update = EventSystemUpdate;
    calls.lateUpdate = EventSystemLateUpdate;
    calls.stop = EventSystemStop;
    calls.playerShutdown = [] { EventPlayer::Instance().Shutdown(); };
    calls.enablePreload = EventManager::EnablePreload;
    calls.roomPreloadReady = EventManager::IsRoomPreloadReady;
    calls.play = PlayEvent;
    calls.playParallel = [](int kind, int number, int noStep) {
        return EventPlayer::Instance().StartParallel(kind, number, noStep);
    };
    calls.isPlaying = IsEventPlaying;
    calls.currentIsPlaying = IsCurrentEventPlaying;
    calls.currentNumber = GetCurrentEventNumber;
    calls.playerCounter = GetEventPlayerCounter;
    return true;
}();

} // namespace
