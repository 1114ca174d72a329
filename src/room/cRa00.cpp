/*
 * Shows the chapter map for the entry point, plays its map event and moves on to the chapter menu.
 * Start looks up the event row and registers one set of hooks for events 0 to 18; Update then runs
 * the trigger table, whose rows start the tasks as progress flags allow. While an event plays, the
 * static hooks arrange the pieces, place the markers and time the effects, telling events apart by
 * the current event number. Tasks and hooks share the static state, and an entry point without a
 * row goes straight to the menu.
 */
#include "room/cRa00.h"

#include "camera/CameraManager.h"
#include "event/EventHookArgs.h"
#include "event/EventSystem.h"
#include "gimmick/high/gm0a00.h"
#include "gimmick/high/gm1000.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSet.h"
#include "obj/cGameObj.h"
#include "room/OpeningRooms.h"
#include "room/RoomTriggerTable.h"
#include "state/GameProgress.h"
#include "scene/PlayerGuide.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/SceneManager.h"
#include "ui/TitleCard.h"
#include "sound/SoundApi.h"
#include "ui/element/HudFacade.h"

namespace {

constexpr int kA00MapWord = 14;
constexpr std::uint32_t kA00MapBit = 0x8000000u;
constexpr float kA00Near = 0.5f, kA00Far = 300.0f;
constexpr float kA00GuideStart = 100.0f, kA00GuideRange = 150.0f;
constexpr int kA00Events = 19;
constexpr int kA00GuideType = 2, kA00GuidePriority = 240;
constexpr int kA00LastCut = 3;
constexpr float kA00LastFrame = 320.0f;
// Event 10 lights gm0a05 as it reaches cut 3.
constexpr int kA00LightEvent = 10, kA00LightCut = 3, kA00LightEffect = 0;
// Event 18's camera, lifted off the map once the map is put away.
const D3DXVECTOR4 kA00CameraLift(0.0f, 1000.0f, 0.0f, 1.0f);

EventHookArgs::cHookClock gMapClockA00;

constexpr std::uint32_t kNoCtlA00 = RoomTriggerRow::kNoControl;
constexpr std::int32_t kNoFA00 = RoomTriggerRow::kNoFlag;
constexpr std::uint16_t kNoKA00 = RoomTriggerRow::kNoKey;
constexpr std::int32_t kNoPA00 = RoomTriggerRow::kNoPoint;

// The rows are linked by progress flags: the map event row opens on kStageIn, the flag of the row
// above it, and the jump row opens on kMapEventEnd. The kEnd row closes the table.
constexpr RoomTriggerRow kA00Triggers[] = {
    {kNoFA00, cRa00::kStageIn, nullptr, kNoKA00, cRa00::kStageIn, RoomScript<&cRa00::StageInTask>(), kNoCtlA00, kNoPA00},
    {cRa00::kStageIn, cRa00::kMapEventBegin, nullptr, kNoKA00, cRa00::kMapEventBegin,
     RoomScript<&cRa00::MapEventTask>(), 0, kNoPA00},
    {cRa00::kMapEventEnd, cRa00::kChapterJump, nullptr, kNoKA00, cRa00::kChapterJump,
     RoomScript<&cRa00::ChapterJumpTask>(), 0, kNoPA00},
    {kNoFA00, kNoFA00, nullptr, RoomTriggerRow::kEnd, kNoFA00, nullptr, 0, kNoPA00},
};
constexpr RoomTriggerTable kA00TriggerTable{kA00Triggers};
const RoomWatcherRow kA00Watchers[] = {{nullptr, kNoFA00, kNoFA00}};

constexpr cRa00::cMapEventRow MapRow(int event, int a, int b)
{
    return cRa00::cMapEventRow{{event, a, b}};
}

// A chapter an entry point gives the menu: 0-19, else 0.
int MenuChapterOf(int entryPoint)
{
    // The unsigned cast lets one comparison cover both ends: -1 becomes 4294967295 and gives 0, 19
    // stays 19, and 20 gives 0.
    return static_cast<unsigned>(entryPoint) < static_cast<unsigned>(cRa00::kRows) ? entryPoint : 0;
}

cGameObj* PieceA00(std::uint32_t id, int entry = -1)
{
    return OpeningRooms::FindPlaced(id, entry, cRa00::kRoom);
}

// A piece that is not placed is passed over silently, so callers may name pieces that are absent
// from the map.
void SetShown(std::uint32_t id, bool shown, int entry = -1)
{
    if (cGameObj* o = PieceA00(id, entry)) {
        if (shown)
            o->Enable();
        else
            o->Disable();
    }
}

} // namespace

// RowOf indexes this by entry point, so the order of the rows matters. Row 19 has event -1: entry
// point 19 gets no row, plays no event, and Start asks for the menu of chapter 19 at once.
constinit const cRa00::cMapEventRow cRa00::MapEventTable[kRows] = {
    MapRow(0, 0, 1),    MapRow(1, 0, 0),    MapRow(2, -1, 0),   MapRow(3, 0, 1),    MapRow(4, 1, 2),
    MapRow(5, 2, 3),    MapRow(6, 3, 4),    MapRow(7, 4, 5),    MapRow(8, 5, 6),    MapRow(9, 6, 7),
    MapRow(10, 7, 8),   MapRow(11, 9, 10),  MapRow(12, 10, 11), MapRow(13, 11, 12), MapRow(14, 14, 15),
    MapRow(15, 15, 16), MapRow(16, 16, 17), MapRow(17, 17, 18), MapRow(18, 18, 19), MapRow(-1, 0, 0),
};

// Static because the hooks and the skip function have no room object to reach it through. It
// outlives a visit, so Start has to reset it.
cRa00::cMapState cRa00::state;

const cRa00::cMapEventRow* cRa00::RowOf(int entryPoint)
{
    if (static_cast<unsigned>(entryPoint) >= static_cast<unsigned>(kRows))
        return nullptr;
    const cMapEventRow* row = &MapEventTable[entryPoint];
    // A row without an event would wait for an end no event raises.
    return row->words[0] < 0 ? nullptr : row;
}

EventHooks cRa00::Hooks()
{
    // Start and Release both take the set from here, which keeps what is unregistered equal to
    // what was registered.
    return EventHooks{MapEventStart, MapEventFrame, MapEventMessage, MapEventEnd};
}

void cRa00::RegisterFlagNames()
{
    SetPhaseGroup(0);
    SceneFlagRegisterName(kMissionStart, "SCE_FLAG_MISSION_START");
    SetPhaseGroup(1);
    SceneFlagRegisterName(kStageIn, "SCE_STAGE_IN");
    SceneFlagRegisterName(kMapEventBegin, "SCE_MAP_EVENT_BEGIN");
    SceneFlagRegisterName(kMapEventEnd, "SCE_MAP_EVENT_END");
    SceneFlagRegisterName(kChapterJump, "SCE_CHAPTER_JUMP");
}

void cRa00::BeginLoad()
{
    TitleCardPrepare(MenuChapterOf(SceneManager::GetEntryPoint()), 1);
}

int cRa00::IsReady()
{
    return TitleCardIsReady();
}

void cRa00::Start()
{
    const int entry = SceneManager::GetEntryPoint();
    // This range holds until the first Update, which sets the wider one and aims the guide at the
    // origin.
    PlayerGuide::SetRange(kA00GuideStart);
    // The map's flags of an earlier visit would hold its triggers back.
    for (int flag = kStageIn; flag <= kChapterJump; ++flag)
        ClearProgressFlag(flag);
    // kEventPlayed (0x10000000) is one of the four bits of kMapOver (0x78000000), so this clears
    // it too, and setting kMapOver anywhere also sets it.
    state.mapFlags &= ~kMapOver;
    state.mapEntry = RowOf(entry);
    HwDebugPrint("[Ra00] chapter map: entry point %d", entry);
    // There is no return here: the rest of the setup still runs, so Release finds everything it
    // undoes.
    if (state.mapEntry == nullptr) {
        state.mapFlags |= kMapOver;
        SceneManager::RequestRoomA10(MenuChapterOf(entry));
    }
    OpeningRooms::SetCameraRange(kA00Near);
    cCamera& camera = CameraManager::MainCamera();
    camera.SetFar(kA00Far);
    // The qualified name calls the frustum base's own SetFar, so the camera and its frustum both
    // get the distance 300.
    camera.cCameraFrustum::SetFar(kA00Far);
    GameFlags::SetBits(kA00MapWord, kA00MapBit);
    gMapClockA00 = EventHookArgs::cHookClock{};
    gm1000::SetSkipHook(SkipToChapterMenu);
    for (int n = 0; n < kA00Events; ++n)
        RegisterEventHooks(1, kRoom, n, Hooks());
}

void cRa00::Update()
{
    RunTriggerTable(*this, kA00TriggerTable);
    RunWatcherTable(*this, kA00Watchers);
    PlayerGuide::SetTarget(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    PlayerGuide::SetRange(kA00GuideRange);
}

void cRa00::Release()
{
    HudSystem::CloseButtonGuide(0);
    TitleCardUnload(0);
    GameFlags::ClearBits(kA00MapWord, kA00MapBit);
    PlayerGuide::SetRange(0.0f);
    // The hook is a static function, so it would stay callable after the room is gone and could
    // ask for the chapter menu from elsewhere.
    gm1000::SetSkipHook(nullptr);
    UnregisterEventHooks(Hooks());
}

void cRa00::StageInTask(int)
{
    // The stage-in step has no work of its own; its row matters for the flag, on which the map
    // event row opens.
    ScenarioManager::ExitTask();
}

void cRa00::MapEventTask(int)
{
    if (state.mapEntry != nullptr) {
        // The pieces are spawned and waited for before the event plays, so that the start hook can
        // find them when it shows and hides the map.
        for (std::uint32_t id : {kGm0a05, kGm0a02, kGm0a03, kGm0a04})
            SpawnSetObjectAndWait(id, -1);
        SpawnSetObjectAndWait(kEt1300, 0);
        if (SceneManager::GetEntryPoint() == 4)
            SoundPlaySe("et1300", 4);
        HwDebugPrint("[Ra00] map event %d", state.mapEntry->words[0]);
        ScenarioManager::PlayEventAndWait(1, state.mapEntry->words[0]);
        state.mapFlags |= kEventPlayed;
    }
    // Outside the test, so script control is given back even when there was no row and nothing was
    // played.
    ScenarioManager::EndScriptControl(0);
}

void cRa00::ChapterJumpTask(int)
{
    SceneManager::RequestRoomA10(MenuChapterOf(SceneManager::GetEntryPoint()));
    ScenarioManager::EndScriptControl(0);
}

void cRa00::SkipToChapterMenu()
{
    const int entry = SceneManager::GetEntryPoint();
    // Entry point 0 cannot be skipped, so its map event always plays on.
    if (entry == 0)
        return;
    SceneManager::RequestRoomA10(MenuChapterOf(entry));
    state.mapFlags |= kMapOver;
}

void cRa00::MapEventStart(EventHookContext)
{
    ShowPieces(GetCurrentEventNumber());
}

void cRa00::ShowPieces(int n)
{
    // Everything is hidden first, then shown by thresholds that add up with the event number.
    // Event 11 shows both gm0a01 entries, gm0a0d and gm0a0e (from 7), gm0a05 (from 10) and gm0a08
    // (from 11), and sets the second map word to 1; gm0a02 stays hidden until 14. Below 7, gm0a06
    // and gm0a07 stand in place of gm0a0d and gm0a0e.
    for (std::uint32_t id : {kGm0a05, kGm0a02, kGm0a03, kGm0a04, kGm0a06, kGm0a07, kGm0a0d, kGm0a0e, kGm0a08})
        SetShown(id, false);
    gm1000::MapWords().first = 0;
    gm1000::MapWords().second = n == 10 || n == 11 ? 1 : 0;
    SetShown(kGm0a01, true, 0);
    SetShown(kGm0a01, true, 1);
    if (n >= 7) {
        SetShown(kGm0a0d, true);
        SetShown(kGm0a0e, true);
    } else {
        SetShown(kGm0a06, true);
        SetShown(kGm0a07, true);
    }
    if (n >= 10)
        SetShown(kGm0a05, true);
    if (n >= 11)
        SetShown(kGm0a08, true);
    if (n >= 14)
        SetShown(kGm0a02, true);
    if (n >= 16) {
        SetShown(kGm0a03, true);
        SetShown(kGm0a04, true);
    }
    // Event 0 breaks the progression: it also shows four pieces that otherwise belong to later
    // events.
    if (n == 0)
        for (std::uint32_t id : {kGm0a05, kGm0a02, kGm0a03, kGm0a04})
            SetShown(id, true);
}

void cRa00::MapEventMessage(int, float, int value)
{
    // The banner's value 100 lies outside the chapter range 0 to 19, so the two kinds of message
    // cannot clash. It is handled first and works without a map row.
    if (value == kBannerMessage) {
        ChapterTitle::CreateBanner();
        HudSystem::ShowButtonGuide(kA00GuideType, kA00GuidePriority, 0.0f);
        return;
    }
    if (state.mapEntry == nullptr || static_cast<unsigned>(value) >= static_cast<unsigned>(kRows))
        return;
    cGameObj* chapters = PieceA00(kGm0a09);
    if (chapters == nullptr)
        return;
    D3DXVECTOR4 at;
    // The message value picks the point on gm0a09, and the zero offset asks for the point itself.
    // Both markers are then set there, looked up among the current event's objects; one that is
    // missing is skipped.
    chapters->AimPoint(value, D3DXVECTOR4(0, 0, 0, 0), &at);
    const D3DXVECTOR4 rotation(0, 0, 0, 1);
    for (std::uint32_t id : {kGm1003, kGm1000})
        if (auto* marker = dynamic_cast<cGameObj*>(FindCurrentEventObject(static_cast<int>(id), 0)))
            marker->SetPosRot(at, rotation, 1);
}

void cRa00::MapEventFrame(EventHookContext context)
{
    EventFrame(GetCurrentEventNumber(), context);
}

void cRa00::EventFrame(int n, EventHookContext context)
{
    // Due must be asked before Seen moves the clock on to this frame. Both run ahead of the early
    // returns, so the clock keeps up during events that have nothing to light.
    const int lightDue = EventHookArgs::Due(gMapClockA00, context, kA00LightCut, 0.0f);
    EventHookArgs::Seen(gMapClockA00, context);
    if (state.mapEntry == nullptr)
        return;
    if (n == kA00LightEvent && lightDue != 0) {
        if (auto* light = dynamic_cast<gm0a00*>(PieceA00(kGm0a05)))
            light->StartEffect(kA00LightEffect);
        return;
    }
    const int cut = EventHookArgs::GetCutNumber(context);
    // The comparison is strict: frame 320.0 still returns and 320.5 goes on. The steps below then
    // repeat on each later frame of the cut, which keeps the camera lifted.
    if (n != 18 || cut != kA00LastCut || EventHookArgs::GetCutTime(context) <= kA00LastFrame)
        return;
    EventHookArgs::SetCameraVector(context, kA00CameraLift);
    SetRoomFlagAll(0, kRoom);
    SetRoomEffectParam(0, 0, -1);
    ObjSetHold(kGm1000, 0, 1, -1);
    ObjSetHold(kGm0a00, 0, 1, -1);
    ObjSetHold(kGm0a08, -1, 1, -1);
    ObjSetHold(kGm0a01, 0, 1, -1);
    ObjSetHold(kGm0a01, 1, 1, -1);
    for (std::uint32_t id : {kGm0a05, kGm0a02, kGm0a03, kGm0a04})
        ObjSetHold(id, -1, 1, -1);
}

void cRa00::MapEventEnd(EventHookContext)
{
    EndEvent(GetCurrentEventNumber());
}

void cRa00::EndEvent(int n)
{
    struct cFadeRow {
        int event;
        int cue;
    };
    // Each event is listed at most once, so one call fades at most one cue. Events 4 and 5 share
    // cue 4, while an event not in the list, such as 9, fades nothing.
    static constexpr cFadeRow kFades[] = {{4, 4}, {5, 4}, {6, 5}, {7, 5}, {8, 6}, {14, 7}, {16, 8}};
    for (const cFadeRow& f : kFades)
        if (f.event == n)
            SoundFadeCue("et1300", f.cue, 0.0f, 120.0f, kSoundRampFromCurrent);
    const int entry = SceneManager::GetEntryPoint();
    // The title follows the entry point, not the event number, and is left out for entry point 0.
    if (entry != 0)
        TitleCardShowTitle(MenuChapterOf(entry));
}
