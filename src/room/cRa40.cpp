/*
 * Stages the game over for the kind given by the scene's entry point. BeginLoad reads the kind and
 * requests what it needs, Start runs KindTask for kinds 0 to 2, and Release gives back the same
 * set. KindTask poses the player for kind 0; for the others it sets the scene, turns the camera
 * through WaitForAnswer, and finishes the game over after the player quits.
 */
#include "room/cRa40.h"

#include "effectobj/et0020.h"
#include "esp/EspCallEffect.h"
#include "file/ObjFileManager.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "prop/scene/es0075.h"
#include "room/OpeningRooms.h"
#include "scene/GameOver.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "sound/SoundApi.h"
#include "ui/element/HudWorkData.h"

namespace {

constexpr std::uint32_t kA40Layouts[] = {0x50400000, 0x50401000};
constexpr int kA40SetKind = 1;

void RoomEffect(const void* owner)
{
    const D3DXVECTOR3 at(0.0f, 0.0f, 0.0f);
    // The effect is tied to the key and the owner together; KindTask ends it later with the same
    // pair.
    EspManager::CallEffectAt(cRa40::kEffectOwner, 0, nullptr, &at, nullptr, cRa40::kRoomEffectKey, owner, 0);
}

void SetUpForQuestion(int kind)
{
    GameOver::StartCamera(kind);
    // Control is taken and the player disabled before the question; a missing player is tolerated.
    ScenarioManager::BeginScriptControl(cRa40::kControl);
    if (gPlayer != nullptr)
        gPlayer->Disable();
}

} // namespace

void cRa40::BeginLoad()
{
    // The kind is needed this early because it decides whether the prop and pieces files are
    // requested; Release tests it again to return exactly those.
    kind = SceneManager::GetEntryPoint();
    for (std::uint32_t id : kA40Layouts)
        HudSystem::LoadWorkData(id);
    if (kind == kA40SetKind) {
        ObjFileManager::Request(static_cast<int>(es0075::kId), 0, 0);
        ObjFileManager::Request(static_cast<int>(et0020::kId), 0, 0);
    }
}

int cRa40::IsReady()
{
    for (std::uint32_t id : kA40Layouts)
        if (HudSystem::IsWorkDataReady(id) == 0)
            return 0;
    return 1;
}

void cRa40::Start()
{
    kind = SceneManager::GetEntryPoint();
    GameOver::EnterRoom();
    HwDebugPrint("[Ra40] game over: kind %d", kind);
    // Any other kind still enters the game over but starts no task.
    if (kind >= 0 && kind <= 2)
        StartScriptTask(&cRa40::KindTask, kind);
}

void cRa40::Release()
{
    for (std::uint32_t id : kA40Layouts)
        HudSystem::ReleaseWorkData(id);
    if (kind == kA40SetKind) {
        ObjFileManager::Release(static_cast<int>(es0075::kId), 0, 0);
        ObjFileManager::Release(static_cast<int>(et0020::kId), 0, 0);
    }
}

void cRa40::WaitForAnswer()
{
    while (GameOver::IsAnswered() == 0) {
        GameOver::UpdateCamera();
        ScenarioManager::Wait(1);
    }
    // An answer other than quitting keeps the task in this loop with the camera turning, so the
    // closing part of KindTask does not run.
    while (GameOver::IsQuitChosen() == 0) {
        GameOver::UpdateCamera();
        ScenarioManager::Wait(1);
    }
}

void cRa40::KindTask(int taskKind)
{
    // Kind 0 ends after starting the death action and never waits for the answer here.
    if (taskKind == 0) {
        ScenarioManager::BeginScriptControl(kControl);
        if (gPlayer != nullptr)
            gPlayer->SetAction(0, kDeathAction, 0, 0);
        return;
    }
    SetUpForQuestion(taskKind);
    cObj* prop = nullptr;
    cObj* pieces = nullptr;
    if (taskKind == kA40SetKind) {
        prop = OpeningRooms::Create(es0075::kId, nullptr);
        es0075::SetCommand(prop, es0075::kShow);
        RoomEffect(this);
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.variant = kPiecesVariant;
        pieces = OpeningRooms::Create(et0020::kId, &spawn);
    } else {
        RoomEffect(this);
    }
    WaitForAnswer();
    GameOver::ResetGauges();
    if (taskKind == kA40SetKind) {
        // Closing starts after quitting: the prop and pieces get their commands, the room effect
        // is ended and the prop's own effect begins.
        es0075::SetCommand(prop, es0075::kClose);
        if (pieces != nullptr)
            et0020::SetActionNo(pieces, kPiecesCommand);
        EspManager::EndByKey(30.0f, kRoomEffectKey, this, 0);
        if (prop != nullptr)
            EspManager::CallEffectOnObject(kEffectOwner, 1, nullptr, prop, kPropEffectKey, this, 0);
        // Without the prop nothing raises its end word.
        float previous = es0075::MotionFrame(prop);
        // Cues are tested against the span since the last pass, because motion frames may skip
        // whole numbers. Going from 24.5 to 25.5 plays the cue of frame 25 once; if a pass lands
        // exactly on 25, the next one starts after it and does not repeat it.
        while (prop != nullptr && es0075::EndWord(prop) == 0) {
            const float current = es0075::MotionFrame(prop);
            if (MotionPassed(kFirstCueFrame, previous, current))
                SoundPlaySe("core", kFirstCue);
            if (MotionPassed(kSecondCueFrame, previous, current))
                SoundPlaySe("core", kSecondCue);
            previous = current;
            ScenarioManager::Wait(1);
        }
    }
    // Kind 2 comes here straight after the gauges are reset, kind 1 once the prop's motion has
    // ended.
    GameOver::Finish();
}
