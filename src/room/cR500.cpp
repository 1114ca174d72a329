/*
 * Runs the course ride frame by frame, with progress flags choosing the script tasks and placement
 * words giving speed and length. Start puts the fields and placement holds in their opening state,
 * while BeginLoad and IsReady test the same conditions so that loading waits for exactly what was
 * requested. Update starts the task that is due, then refreshes the lock-on table, records damage
 * and escapes, fires missiles at locked targets and advances speed and progress. The enemy queries
 * at the end walk the same queue as the escape sweep, up to kQueueScan entries, and depend on the
 * player being alive.
 */
#include "room/cR500.h"

#include "enemy/CourseEnemyWords.h"
#include "event/EventHookTables.h"
#include "event/EventManager.h"
#include "file/ObjFileManager.h"
#include "gimmick/CourseGimmicks.h"
#include "gimmick/gm00/gm003d.h"
#include "gimmick/gm00/gm003f.h"
#include "gimmick/gm05/gm0590.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/input/InputPoll.h"
#include "hw/math/cRandom.h"
#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "obj/ObjManager.h"
#include "obj/ObjSetManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "player/PlayerCourseRide.h"
#include "render/FadeManager.h"
#include "room/CourseServices.h"
#include "room/OpeningRooms.h"
#include "scene/BattleEntries.h"
#include "state/GameProgress.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/ScenarioManager.h"
#include "sound/SoundApi.h"
#include "sound/bgm/BgmSelect.h"

#include <algorithm>

std::int32_t cR500::courseMusicStarted = 0;
std::int32_t cR500::musicChoice = 0;
// Flips between 0 and 1 with each missile made; at 1 the launch is mirrored to negative x.
std::int32_t cR500::missileSide = 0;

namespace {

// Held as a pointer, so the table given to SetCourseHooks must outlive its use. Its members are
// tested one by one, so a table may replace one lookup and leave the others null.
const cR500::cCourseHooks* gCourseHooks = nullptr;

// Scenery ids: gm0036-gm003b and gm0590-gm05a1.
template <typename F>
void ForEachSceneryId(F f)
{
    // Both bounds are inclusive, giving 6 ids here and 18 below, 24 calls of f. Id 0x5003c, whose
    // placement word is the course speed, lies just past this range, so holding the scenery leaves
    // it alone.
    for (std::uint32_t id = 0x50036; id <= 0x5003b; ++id)
        f(id);
    for (std::uint32_t id = 0x50590; id <= 0x505a1; ++id)
        f(id);
}

cGameObj* Placed(std::uint32_t id, int entry = 0)
{
    return OpeningRooms::FindPlaced(id, entry, -1);
}

// Held while it rides.
cGameObj* Vehicle()
{
    return Placed(cR500::kGm0033);
}

constexpr float kBgmStartLevel = -655350.0f;
constexpr int kMusicChoiceBit = 0x800;

// The music choice: bit 0x800 of the held buttons.
void SampleMusicChoice()
{
    cR500::musicChoice = (gPadState[0].down & kMusicChoiceBit) != 0 ? 1 : 0;
}

// Reads musicChoice and not the pad, so SampleMusicChoice has to run first for the choice to be
// current.
void SelectCourseMusic()
{
    SoundBgmFade(BgmSelect::kAll, 1.0f, 120.0f, kBgmStartLevel, 0.0f);
    CourseServices::SoundBgmSelect(0, cR500::musicChoice != 0 ? 86 : 133);
    CourseServices::SoundBgmPlaySelected(0);
}

} // namespace

// ---- hooks

void cR500::SetCourseHooks(const cCourseHooks* hooks)
{
    gCourseHooks = hooks;
}

std::int32_t cR500::PlacementWord(std::uint32_t id)
{
    if (gCourseHooks != nullptr && gCourseHooks->placement != nullptr) {
        // A hook that finds no record gives 0; the real placement table is not searched as a
        // fallback.
        const ObiFile::ObiRecord* r = gCourseHooks->placement(id);
        return r != nullptr ? static_cast<std::int32_t>(r->range) : 0;
    }
    std::int32_t word = 0;
    bool found = false;
    // The walk goes on after a match, so found keeps the word of the first entry with this id and
    // later duplicates change nothing.
    ObjSetManager::ForEachEntry([&](const ObjSetEntry& e) {
        if (!found && e.fields.id == id) {
            word = static_cast<std::int32_t>(e.fields.range);
            found = true;
        }
    });
    return word;
}

cGameObj* cR500::FindTarget(const D3DXVECTOR4& origin, const D3DXVECTOR4& direction, float window, float range)
{
    if (gCourseHooks != nullptr && gCourseHooks->findTarget != nullptr)
        return gCourseHooks->findTarget(origin, direction, window, range);
    return TargetManager::FindInDirection(origin, direction, window, range, gPlayer, 0);
}

int cR500::CountLive(std::uint32_t id)
{
    if (gCourseHooks != nullptr && gCourseHooks->countLive != nullptr)
        return gCourseHooks->countLive(id);
    return ObjManager::CountById(id, 1);
}

void cR500::ResetStatics()
{
    courseMusicStarted = 0;
    musicChoice = 0;
    missileSide = 0;
}

// ---- scene flags and the event hook

void cR500::RegisterSceneFlags()
{
    SceneFlagRegisterName(SCE_FLAG_START, "SCE_FLAG_START");
    // The order matters to a reader of the phases: each group is set just before the names that
    // belong to it, and the two MISSING flags sit with stage A.
    SetPhaseGroup(ePhase500StartEvent);
    SceneFlagRegisterName(SCE_FLAG_START_EVENT_START, "SCE_FLAG_START_EVENT_START");
    SceneFlagRegisterName(SCE_FLAG_START_EVENT_END, "SCE_FLAG_START_EVENT_END");
    SetPhaseGroup(ePhase500ShootingA);
    SceneFlagRegisterName(SCE_FLAG_SHOOTING_A_START, "SCE_FLAG_SHOOTING_A_START");
    SceneFlagRegisterName(SCE_FLAG_SHOOTING_A_END, "SCE_FLAG_SHOOTING_A_END");
    SceneFlagRegisterName(SCE_FLAG_MISSING_PERFECT, "SCE_FLAG_MISSING_PERFECT");
    SceneFlagRegisterName(SCE_FLAG_MISSING_NO_DAMAGE, "SCE_FLAG_MISSING_NO_DAMAGE");
    SetPhaseGroup(ePhase500ShootingB);
    SceneFlagRegisterName(SCE_FLAG_SHOOTING_B_START, "SCE_FLAG_SHOOTING_B_START");
    SceneFlagRegisterName(SCE_FLAG_SHOOTING_B_END, "SCE_FLAG_SHOOTING_B_END");
    SetPhaseGroup(ePhase500ShootingC);
    SceneFlagRegisterName(SCE_FLAG_SHOOTING_C_START, "SCE_FLAG_SHOOTING_C_START");
    SceneFlagRegisterName(SCE_FLAG_SHOOTING_C_END, "SCE_FLAG_SHOOTING_C_END");
    SetPhaseGroup(ePhase500ShootingD);
    SceneFlagRegisterName(SCE_FLAG_SHOOTING_D_START, "SCE_FLAG_SHOOTING_D_START");
    SceneFlagRegisterName(SCE_FLAG_SHOOTING_D_END, "SCE_FLAG_SHOOTING_D_END");
}

void cR500::OnEventCall(int cut, float frame, int value)
{
    static_cast<void>(cut);
    static_cast<void>(frame);
    // Once value 5 has started the course music, further event values are ignored, so a repeat
    // cannot restart it. Value 6 leaves the marker at 0, which lets a later 5 still select the
    // music.
    if (courseMusicStarted != 0)
        return;
    if (value == 5) {
        SampleMusicChoice();
        SelectCourseMusic();
        courseMusicStarted = 1;
    } else if (value == 6) {
        SampleMusicChoice();
        const int track = musicChoice != 0 ? 182 : 134;
        SoundBgmPlay(0, track, 0);
        SoundBgmPlay(0, track, 4);
        SelectCourseMusic();
    }
}

// ---- the cRoom interface

void cR500::Start()
{
    EventHooks hooks;
    hooks.param = OnEventCall;
    // Both events share OnEventCall; Release unregisters by the same function, so the two places
    // must name the same hook.
    RegisterEventHooks(0, -1, 0x3f, hooks);
    RegisterEventHooks(0, -1, 0x75, hooks);
    SetProgressFlag(SCE_FLAG_START);
    SetPlacementHold(kGm0033, 0, 1);
    courseObjects[0].Set(nullptr);
    courseObjects[1].Set(nullptr);
    lockOn.Clear();
    courseMusicStarted = 0;
    musicChoice = 0;
    OpeningRooms::SetCameraRange(0.5f);
    CourseServices::ItemSetPickupScale(22.0f, 44.0f);
    progress = 0.0f;
    gPlayerCourseRide.courseMovement = 0;
    frameCounter = 0.0f;
    // On re-entry the count is rebuilt from the flag of the first deck battle, so it resumes at 0
    // or 1 even if more ladder flags are set.
    deckBattleCount = IsProgressFlagSet(kLadderDeckDone) != 0 ? 1 : 0;
    // With rideActive at 0 Update starts no stage, and with setupStarted at 0 it asks for
    // SetupTask once the start event is over.
    hitCounter = setupStarted = rideActive = 0;
    watchedBoss.Set(nullptr);
    itemCarrier.Set(nullptr);
    HoldAllScenery();
    // No scenery entry has the number -1, so this stands for no group selected.
    sceneryGroup = -1;
    musicTimer = 0;
    SetRoomEffectParam(0, 2, -1);
    courseSpeed = fireTimer = fireCooldown = 0.0f;
    burstCount = 0;
    CourseServices::SetBattleFlag4(1);
}

void cR500::BeginLoad()
{
    RequestStagePacks();
    // The character decides which missile file is used. IsReady, Release and FireMissile repeat
    // this choice and must change together with it, or a file that was not requested would be
    // waited for, released or spawned from.
    const std::uint32_t missile = gPlayerCourseRide.character == 1 ? kGm0041 : kGm003d;
    ObjFileManager::Request(static_cast<int>(missile), 0, 0);
    ObjFileManager::Request(static_cast<int>(kGm004f), 0, 0);
    if (IsProgressFlagSet(SCE_FLAG_START_EVENT_END) == 0) {
        EventManager::RequestEvent(0, 0x3f);
        EventManager::RequestEvent(0, 0x75);
    }
    CourseServices::RoomUiDataRequest();
}

int cR500::IsReady()
{
    const std::uint32_t missile = gPlayerCourseRide.character == 1 ? kGm0041 : kGm003d;
    if (AreStagePacksReady() == 0 || ObjFileManager::IsReady(static_cast<int>(missile), 0) == 0 ||
        ObjFileManager::IsReady(static_cast<int>(kGm004f), 0) == 0)
        return 0;
    // Must mirror the condition in BeginLoad: after the start event the two events are not
    // requested, so waiting for them could hold up the room for good.
    if (IsProgressFlagSet(SCE_FLAG_START_EVENT_END) == 0 &&
        (EventManager::IsLoaded(0, 0x3f) == 0 || EventManager::IsLoaded(0, 0x75) == 0))
        return 0;
    return CourseServices::RoomUiDataIsReady();
}

void cR500::Release()
{
    CourseServices::HudClearSpecialMode();
    gPlayerCourseRide.courseMovement = 1;
    const std::uint32_t missile = gPlayerCourseRide.character == 1 ? kGm0041 : kGm003d;
    ObjFileManager::Release(static_cast<int>(kGm004f), 0, 0);
    ObjFileManager::Release(static_cast<int>(missile), 0, 0);
    CourseServices::RoomUiDataRelease();
    cFadeManager::Set(-1, 0xff000000u, 0, 1, 0, 0, 123, -1);
    CourseServices::SetBattleFlag4(1);
    lockOn.Clear();
    EventHooks hooks;
    hooks.param = OnEventCall;
    UnregisterEventHooks(hooks);
}

// Update: the inputs are the progress flags, the player and its ride words,
// the queue of course enemies, the pad's fire presses and the placement
// words of gm0035 and gm003c; the state is the class's fields and the
// lock-on table; the outputs are the stage tasks started, the flags of
// misses and damage, the missiles, the course speed and progress handed to
// the player and the course objects, and the camera mode.
void cR500::Update()
{
    // While a script holds control no task is started, but the per-frame work further down still
    // runs.
    const bool free = ScenarioManager::IsScriptControlHeld() == 0;
    if (free) {
        if (IsProgressFlagSet(SCE_FLAG_START_EVENT_START) == 0) {
            ScenarioManager::BeginScriptControl(0);
            // The test above looks at a progress flag, so the task has to raise it before the next
            // free frame or it would be started again. The same goes for setupStarted and the
            // START flag of each stage.
            StartScriptTask(&cR500::StartEventTask, 0);
        } else if (IsProgressFlagSet(SCE_FLAG_START_EVENT_END) != 0 && setupStarted == 0) {
            StartScriptTask(&cR500::SetupTask, 0);
        }
        if (rideActive != 0) {
            // The chain rests on flags alone, so a re-entry with A_END set and B_START clear goes
            // straight to stage B. Between a stage's START and END none of the branches match.
            if (IsProgressFlagSet(SCE_FLAG_SHOOTING_A_START) == 0)
                StartScriptTask(&cR500::StageA, 0);
            else if (IsProgressFlagSet(SCE_FLAG_SHOOTING_A_END) != 0 && IsProgressFlagSet(SCE_FLAG_SHOOTING_B_START) == 0)
                StartScriptTask(&cR500::StageB, 0);
            else if (IsProgressFlagSet(SCE_FLAG_SHOOTING_B_END) != 0 && IsProgressFlagSet(SCE_FLAG_SHOOTING_C_START) == 0)
                StartScriptTask(&cR500::StageC, 0);
            else if (IsProgressFlagSet(SCE_FLAG_SHOOTING_C_END) != 0 && IsProgressFlagSet(SCE_FLAG_SHOOTING_D_START) == 0)
                StartScriptTask(&cR500::StageD, 0);
        }
    }
    MarkEntryLadder(deckBattleCount);
    // One cue at most per frame, with the remainder kept: 32 hits play a cue and leave 17, the
    // next frame plays another and leaves 2.
    if (hitCounter > kHitsPerCue - 1) {
        hitCounter -= kHitsPerCue;
        SoundPlaySe(kBank, kHitCue);
    }
    // Refreshed before UpdateMissileFire, since FireMissile takes its target from this table.
    LockOnTable::cView view{gPlayer, gPlayerCourseRide.riding, CameraManager::GetEye(0)};
    lockOn.Update(view);
    if (musicTimer > 0)
        --musicTimer;
    TrackNoDamage();
    SweepEscapedEnemies();
    UpdateMissileFire();
    UpdateCourseSpeed();
    UpdateCourseProgress();
    // Keeps the index inside kCameraModes, so 4 or more falls back to 0. State 0 requests no mode,
    // and the test below also keeps a negative state from indexing the table.
    if (cameraState > 3)
        cameraState = 0;
    static constexpr int kCameraModes[4] = {0, 6, 62, 63};
    if (cameraState > 0)
        CameraManager::MainCamera().RequestMode(kCameraModes[cameraState]);
    // Counted last, so the first Update after Start computes a progress of 0.
    frameCounter += 1.0f;
}

// ---- the per-frame machinery

void cR500::MarkEntryLadder(int level) const
{
    if (IsProgressFlagSet(SCE_FLAG_START_EVENT_END) == 0)
        return;
    SetProgressFlag(kLadderFirst);
    // Each level adds a pair of flags above 2446: level 3 sets 2447 to 2452, level 9 reaches 2464.
    // The cap at 9 keeps the pairs below kLadderLast, 2465, which needs level 10. Flags are only
    // raised here, so repeating this every frame is harmless.
    const int pairs = std::min(level, 9);
    for (int i = 0; i < pairs; ++i) {
        SetProgressFlag(kLadderDeckDone + 2 * i);
        SetProgressFlag(kLadderDeckDone + 2 * i + 1);
    }
    if (level >= 10)
        SetProgressFlag(kLadderLast);
}

void cR500::UpdateCourseSpeed()
{
    const std::int32_t kmh = PlacementWord(kGm003c);
    // Kilometres per hour become metres per frame at 60 frames a second: 216 * 1000 / 60 / 60 / 60
    // = 1.0.
    courseSpeed = static_cast<float>(kmh) * 1000.0f / 60.0f / 60.0f / 60.0f;
    gPlayerCourseRide.rideSpeed = courseSpeed;
    // The riding scenery travels at the player's lateral factor.
    gm0590::SetSpeedFactorHook([] { return GetRideLateralFactor(); });
    // Without the placed object the last ride height stays in force.
    if (cGameObj* speedObject = Placed(kGm003c))
        gPlayerCourseRide.rideHeight = speedObject->Position().y;
    for (cObjRef& ref : courseObjects)
        if (auto* o = dynamic_cast<gm003f*>(ref.Get()))
            o->speed = courseSpeed * GetRideLateralFactor();
}

void cR500::UpdateCourseProgress()
{
    // A negative duration word counts as none.
    const std::int32_t seconds = std::max<std::int32_t>(PlacementWord(kGm0035), 0);
    const float duration = static_cast<float>(seconds) * kFramesPerSecond;
    // A word of 120 seconds makes 7200 frames, so frame 1800 gives 0.25. The test avoids dividing
    // by zero when the word is absent or 0, and the clamp holds 1.0 after the course time has run
    // out.
    progress = duration > 0.0f ? std::clamp(frameCounter / duration, 0.0f, 1.0f) : 0.0f;
    cGameObj* source = Placed(kGm0035);
    if (source == nullptr)
        return;
    CourseGimmicks::SetProgress(source, progress);
    for (std::uint32_t id = 0x50036; id < 0x50036 + kProgressTargets; ++id)
        if (cGameObj* o = Placed(id))
            CourseGimmicks::SetProgressSource(o, source);
}

void cR500::TrackNoDamage()
{
    cPlayerView* view = MainPlayerView();
    if (view == nullptr)
        return;
    // While riding, the vitality is stored as the baseline. Off the vehicle it is no longer
    // refreshed, so with the interaction lock on, a drop below the last riding value counts as
    // damage.
    if (gPlayerCourseRide.riding != 0) {
        lastVitality = view->vitality;
        if (gPlayerCourseRide.damagedThisFrame != 0)
            SetProgressFlag(SCE_FLAG_MISSING_NO_DAMAGE);
    } else if (gPlayerCourseRide.interactionLock != 0 && view->vitality < lastVitality) {
        SetProgressFlag(SCE_FLAG_MISSING_NO_DAMAGE);
    }
}

int cR500::PlayerAlive()
{
    cPlayerView* view = MainPlayerView();
    return gPlayer != nullptr && view != nullptr && view->vitality > 0 ? 1 : 0;
}

std::int32_t cR500::GetEscapedWord(const cObj* enemy)
{
    // A dead player makes every enemy read as not escaped, so enemies leaving after the death cost
    // nothing.
    if (PlayerAlive() == 0)
        return 0;
    return CourseEnemyWords::Escaped(enemy);
}

void cR500::SweepEscapedEnemies()
{
    for (int i = 0; i < kQueueScan; ++i) {
        if (PlayerAlive() == 0)
            return;
        cGameObj* e = GetQueuedEnemy(i);
        if (e == nullptr)
            break;
        if (GetEscapedWord(e) == 0)
            continue;
        e->Deactivate();
        e->Retire();
        // Looked at after Retire: if the boss itself is the one that escaped, it is retired by now
        // and counts as a miss instead of passing for a boss still in the fight.
        cObj* boss = watchedBoss.Get();
        if (boss != nullptr && boss->IsRetired()) {
            watchedBoss.Set(nullptr);
            SetProgressFlag(SCE_FLAG_MISSING_PERFECT);
        } else if (boss != nullptr && static_cast<cGameObj*>(boss)->IsDefeated() == 0) {
            // the boss still fights: an escort's escape is no miss
        } else {
            SetProgressFlag(SCE_FLAG_MISSING_PERFECT);
        }
    }
}

void cR500::UpdateMissileFire()
{
    if (gPlayer == nullptr)
        return;
    // The burst count is dropped on the frame after the timer has reached 0, which ends a chain of
    // presses.
    if (fireTimer > 0.0f)
        fireTimer -= 1.0f;
    else
        burstCount = 0;
    if (fireCooldown > 0.0f)
        fireCooldown -= 1.0f;
    if ((gPadState[0].pressed & kFireButtons) == 0 || fireCooldown > 0.0f)
        return;
    // The result is not used, so a press that launches nothing still counts towards the burst.
    FireMissile();
    // The first press finds the timer at 0 and is not counted. With quick presses the fifth brings
    // the count to 4 and sets the lock, after which presses are ignored for 13 frames and accepted
    // again on the 14th.
    if (fireTimer > 0.0f)
        ++burstCount;
    fireTimer = kBurstFrames;
    if (burstCount >= kBurstPresses) {
        burstCount = 0;
        fireCooldown = kFireLockFrames;
    }
}

int cR500::FireMissile()
{
    // The cap applies to both missile ids separately, whichever character is riding. A refusal
    // here returns before the gauge is touched or the cue is played.
    if (gPlayerCourseRide.riding == 0 || gPlayerCourseRide.fireReady == 0 ||
        cGameProgress::HasGauge(kMissileCost) == 0 || CountLive(kGm003d) >= kMissileCap ||
        CountLive(kGm0041) >= kMissileCap)
        return 0;
    cGameObj* target = lockOn.PickLeastUsed();
    const std::uint32_t id = gPlayerCourseRide.character == 1 ? kGm0041 : kGm003d;
    ObjSpawnInfo spawn;
    spawn.position = gPlayer->Position();
    cGameObj* missile = static_cast<cGameObj*>(OpeningRooms::Create(id, &spawn));
    // The gauge is spent and the side flipped only when an object was really created; the fire cue
    // and the result 1 come either way.
    if (missile != nullptr) {
        ++missilesMade;
        missileSide = 1 - missileSide;
        D3DXVECTOR4 offset(5.5f, 2.0f, -10.0f, 1.0f);
        D3DXVECTOR4 vector(8.0f, gRandom.RangeFloat(1.5f, 3.5f), 0.0f, 1.0f);
        // Offset and launch vector are mirrored together, so the missile starts and swings out on
        // the same side. Starting from side 0, the first missile goes to x = -5.5 and the second
        // to 5.5.
        if (missileSide == 1) {
            offset.x = -offset.x;
            vector.x = -vector.x;
        }
        cGameProgress::SpendGauge(kMissileCost);
        if (auto* m = dynamic_cast<gm003d*>(missile))
            m->Launch(target, vector, offset);
        SetPadVibration(0, 1.0f, 0.0f, 7, 0);
    }
    SoundPlaySeOnObject("gm0033", kFireCue, Vehicle(), -1);
    ++gCourseServiceLog.fireCues;
    return 1;
}

// Here n is an entry number such as 30, not an index into kSceneryEntries. A number missing from
// that list holds the scenery of every group.
void cR500::SelectSceneryGroup(int n)
{
    sceneryGroup = n;
    ForEachSceneryId([&](std::uint32_t id) {
        for (int entry : kSceneryEntries)
            SetPlacementHold(id, entry, entry != n ? 1 : 0);
    });
}

void cR500::HoldAllScenery() const
{
    ForEachSceneryId([&](std::uint32_t id) {
        for (int entry : kSceneryEntries)
            if (entry != kLastGroupEntry)
                SetPlacementHold(id, entry, 1);
    });
    SetPlacementHold(kIt0302, 0, 1);
    SetPlacementHold(kIt0302, 1, 1);
}

int cR500::CountActiveEnemies() const
{
    int n = 0;
    for (int i = 0; i < kQueueScan; ++i) {
        cGameObj* e = GetQueuedEnemy(i);
        if (e == nullptr)
            break;
        // With the player dead the escaped word reads 0, so every queued enemy scanned counts as
        // active.
        n += GetEscapedWord(e) == 0 ? 1 : 0;
    }
    return n;
}

// An empty queue gives 1 while the player lives, so a caller must have queued its wave before
// asking. A dead player gives 0, so a wave is not reported beaten after the death.
int cR500::AllEnemiesDefeated() const
{
    if (PlayerAlive() == 0)
        return 0;
    for (int i = 0; i < kQueueScan; ++i) {
        cGameObj* e = GetQueuedEnemy(i);
        if (e == nullptr)
            break;
        if (e->IsDefeated() == 0)
            return 0;
    }
    return 1;
}

int cR500::LastEnemyEscaped() const
{
    cGameObj* last = nullptr;
    for (int i = 0; i < kQueueScan; ++i) {
        cGameObj* e = GetQueuedEnemy(i);
        if (e == nullptr)
            break;
        last = e;
    }
    // Tests just the last enemy in the queue, whatever the earlier ones did. An empty queue or a
    // dead player gives 0.
    return last != nullptr && GetEscapedWord(last) != 0 ? 1 : 0;
}
