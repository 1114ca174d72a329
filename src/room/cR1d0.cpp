/*
 * Plays a chain of opening events through a table of event hooks. Start prepares the player words
 * and registers the table, and Update launches event 77 once script control is free. From there
 * the hooks do the work: they hand each stage piece to enemy sets 0 and 1, steer the camera and
 * retire both sets afterwards. The shared pieceCounter picks the piece and must advance in event
 * order, so Start and Release both put it back to 0.
 */
#include "room/cR1d0.h"

#include "camera/CameraManager.h"
#include "enemy/em0000.h"
#include "event/EventHookTables.h"
#include "event/EventSystem.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSet.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "player/PlayerTutorialWords.h"
#include "room/OpeningRooms.h"
#include "state/GameProgress.h"
#include "scene/ScenarioManager.h"
#include "sound/SoundApi.h"

namespace {

using namespace OpeningRooms;

constexpr float kR1d0Near = 0.4f;
constexpr float kR1d0Blend = 30.0f;
constexpr float kR1d0FollowValueB = 6.5f;
constexpr int kR1d0Entries = 5;
constexpr int kR1d0SoundPauseFlags = 2, kR1d0SoundPauseBank = 2;

// The two arrays run in parallel: entry 0 pairs kGm01e0 with event 78, entry 1 kGm01e2 with 80,
// and entry 2 kGm01e4 with 83.
const std::uint32_t kR1d0PieceIds[cR1d0::kPieces] = {cR1d0::kGm01e0, cR1d0::kGm01e2, cR1d0::kGm01e4};
const int kR1d0PieceEvents[cR1d0::kPieces] = {78, 80, 83};

struct cR1d0HookRow {
    int event;
    EventHooks hooks;
};
// Start and Release walk this same table, so a row added here is both registered and removed.
const cR1d0HookRow kR1d0HookRows[] = {
    {77, {nullptr, nullptr, nullptr, cR1d0::HookE77}},
    {78, {cR1d0::HookHandover, cR1d0::HookFollow, nullptr, nullptr}},
    {79, {cR1d0::HookClear, nullptr, nullptr, cR1d0::HookBack30}},
    {80, {cR1d0::HookHandover, cR1d0::HookFollow, nullptr, cR1d0::HookBack80}},
    {81, {cR1d0::HookClear, nullptr, nullptr, cR1d0::HookBack30}},
    {83, {cR1d0::HookHandover, cR1d0::HookFollow, nullptr, nullptr}},
    {84, {cR1d0::HookClear, nullptr, nullptr, nullptr}},
};

void R1d0ResetCamera(float frames)
{
    CameraManager::MainCamera().Reset(frames, 1);
}

} // namespace

std::int32_t cR1d0::pieceCounter = 0;

constinit const EnemySetHookRow cR1d0::kEnemySetHooks[] = {
    {0, 0, -1, -1, 0, cR1d0::OnSetMember},
    {EnemySetHookRow::kEnd, 0, -1, -1, 0, nullptr},
};

void cR1d0::Start()
{
    SetCameraRange(kR1d0Near);
    cPlayerTutorialWords& w = PlayerTutorialWords();
    w.introWordA = 0.0f;
    w.tutorialGaugeWordC = 0;
    w.tutorialGaugeWordB = 0;
    w.guideWordA = 1;
    w.drillWord = 1;
    w.introWordB = 0.0f;
    w.tutorialMoveWordA = 1;
    w.introWordC = 1;
    gSpawnState = 0;
    cGameProgress::ClearFlagSet3(0);
    GameFlags::SetBits(kSceneWord, kOpeningSceneBit);
    GameFlags::SetBits(kOpeningWord, kOpeningBit);
    SoundPause(kR1d0SoundPauseFlags, kR1d0SoundPauseBank, -1);
    pieceCounter = 0;
    SetPlacementHoldById(kEm0000, 0, kRoom);
    SetPlacementHoldById(kPl0019, 0);
    for (const cR1d0HookRow& r : kR1d0HookRows)
        RegisterEventHooks(0, -1, r.event, r.hooks);
}

void cR1d0::Update()
{
    if (ScriptControlTaken() || IsProgressFlagSet(kStartedFlag))
        return;
    StartScript(&cR1d0::Event77Script, 0, 0);
}

void cR1d0::Release()
{
    for (const cR1d0HookRow& r : kR1d0HookRows)
        UnregisterEventHooks(r.hooks);
    pieceCounter = 0;
}

void cR1d0::Event77Script(int)
{
    // Update tests this flag, so it is set before the event's long wait; otherwise the script
    // could be started again.
    SetProgressFlag(kStartedFlag);
    HwDebugPrint("[cR1d0] event %d\n", kFirstEvent);
    ScenarioManager::PlayEventAndWait(0, kFirstEvent);
    ScenarioManager::EndScriptControl(0);
}

void cR1d0::OnSetMember(cGameObj* object)
{
    if (object != nullptr && object->objId == kEm0000)
        MarkOpeningEnemy(object);
}

void cR1d0::HookE77(EventHookContext)
{
    for (int entry = 0; entry < kR1d0Entries; ++entry)
        if (auto* e = dynamic_cast<em0000*>(FindPlaced(kEm0000, entry, kRoom)); e != nullptr && !e->IsRetired())
            e->DropToGround();
    CameraBackToFollow(kR1d0Blend);
    // Pitch and roll go back to zero while the yaw is kept, so the player stands upright and still
    // faces the same way.
    if (gPlayer != nullptr) {
        gPlayer->Angles().x = 0.0f;
        gPlayer->Angles().z = 0.0f;
    }
}

void cR1d0::HookHandover(EventHookContext)
{
    CameraBackToFollow(kR1d0Blend);
    // The bound keeps a fourth call from reading past the arrays. The counter steps even when no
    // actor is found, so the next event still gets its own piece.
    if (pieceCounter < kPieces) {
        const int n = pieceCounter;
        if (cGameObj* actor = FindActor(0, kR1d0PieceEvents[n], static_cast<int>(kR1d0PieceIds[n]), 0)) {
            EnemySetLinkObject(0, actor, -1);
            EnemySetLinkObject(1, actor, 0);
        }
    }
    ++pieceCounter;
}

void cR1d0::HookFollow(EventHookContext)
{
    cCamera& camera = CameraManager::MainCamera();
    camera.SetFollowValueB(kR1d0FollowValueB);
    camera.SetScriptRequestA();
    camera.SetScriptRequestB();
    camera.AimAbovePlayer();
    camera.scriptWords.word = 0;
}

void cR1d0::HookClear(EventHookContext)
{
    // The counter is 2 after events 78 and 80, so the reset belongs to event 81; at 79 it is 1 and
    // at 84 it is 3.
    if (pieceCounter == 2)
        R1d0ResetCamera(80.0f);
    EnemySetRetireAll(0);
    EnemySetRetireAll(1);
}

void cR1d0::HookBack30(EventHookContext)
{
    R1d0ResetCamera(30.0f);
    cCamera& camera = CameraManager::MainCamera();
    camera.SetBlendValues(kR1d0Blend);
    camera.SyncFromView();
    camera.SyncAnglesFromView();
}

void cR1d0::HookBack80(EventHookContext)
{
    R1d0ResetCamera(80.0f);
}
