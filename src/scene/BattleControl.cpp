/*
 * Runs the battle once a frame over one shared state, the enemy sets and the registered-enemy
 * list. BattleFrame steps the barrier feedback, then under the battle lock updates the set
 * triggers, the battle's progress and its music. Progress covers preload, run, start, all-clear,
 * clear delay and end, in that order. BattleSceneInit must come before the first frame because it
 * makes the lock, and BattleSceneEnd deletes it. Barrier, music and worker entries change the same
 * state between those steps.
 */
#include "scene/BattleControl.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/ObjFileManager.h"
#include "hit/ColGroupSets.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/thread/HwCriticalSection.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/RoomContext.h"
#include "obj/TargetManager.h"
#include "obj/cEnemyObj.h"
#include "scene/BattleEntries.h"
#include "scene/BattleFinishCamera.h"
#include "scene/BattleServices.h"
#include "scene/ClearFanfare.h"
#include "scene/BattleRecord.h"
#include "scene/BattleResults.h"
#include "scene/EnemySetTable.h"
#include "sound/SoundSceneCalls.h"
#include "state/GameProgress.h"
#include "obj/OwnerSoundTable.h"
#include "scene/RegisteredEnemyList.h"
#include "scene/SceneManager.h"
#include "scene/StageRoomState.h"
#include "sound/bgm/SoundState.h"
#include "scene/SceneUi.h"

#include <cassert>

namespace {

constexpr int kBarrierCount = 32;
constexpr int kBarrierKey = 0x30000;
constexpr int kBarrierGroupBase = 100;
constexpr int kSilentBarrierRoom = 0x110;
constexpr int kCloseSound = 2;
constexpr int kOpenSound = 3;
constexpr int kRoomOwnerKind = 2;
constexpr int kDefaultEffect = 0xFFFF;
constexpr int kCloseFeedbackFrames = 40;
constexpr int kOpenFeedbackFrames = 64;
constexpr int kVibrationFrames = 30;
constexpr float kOpenFade = 30.0f;
constexpr int kClearDelayFrames = 15;
constexpr float kMusicCountdown = 60.0f;
constexpr float kNearRadius = 30.0f;
constexpr float kWideRadius = 10000.0f;
// Equals kEventKind0, kPauseMode and kEventOther together (0x40000000 + 0x4000000 + 0x400000); any
// one of them halts the music step.
constexpr std::uint32_t kMusicHoldBits = 0x44400000;
constexpr std::uint32_t kFlagDefeatedKept = 0x10000;

BattleState gBattle;
HwCriticalSection gBattleLock;

// The battle lock (made by BattleSceneInit); held by the battle frame and
// the workers' register entry.
class cBattleLocked {
public:
    cBattleLocked()
    {
        assert(gBattleLock.IsInitialised());
        gBattleLock.Enter();
    }
    ~cBattleLocked() { gBattleLock.Leave(); }
    cBattleLocked(const cBattleLocked&) = delete;
    cBattleLocked& operator=(const cBattleLocked&) = delete;
};

// Without a player the sets follow the point the rooms follow (a walk of
// the developer settings), if there is one.
const D3DXVECTOR4* PlayerCentre()
{
    if (gPlayer != nullptr)
        return &gPlayer->centre;
    // Static because its address is returned: the pointer stays valid after the call, but the next
    // call without a player overwrites the point.
    static D3DXVECTOR4 followed;
    D3DXVECTOR3 p;
    if (StageRoomState::FollowPoint(&p) == 0)
        return nullptr;
    followed = D3DXVECTOR4(p, 1.0f);
    return &followed;
}

int SomeSetInUse()
{
    int any = 0;
    EnemySetTable::ForEach([&](EnemySet& s) { any |= s.IsInUse(); });
    return any;
}

int EveryInUseSetDefeated()
{
    // Starts at 1, so the answer is also 1 when no set is in use; callers check for sets or nodes
    // separately.
    int all = 1;
    EnemySetTable::ForEach([&](EnemySet& s) {
        if (s.IsInUse() && !s.IsDefeated())
            all = 0;
    });
    return all;
}

int InUseNodeCount()
{
    int n = 0;
    EnemySetTable::ForEach([&](EnemySet& s) {
        if (s.IsInUse())
            n += s.nodeCount;
    });
    return n;
}

int MemberDefeatedUnretired(const EnemySet& s)
{
    int any = 0;
    s.ForEachMember([&](cGameObj* o) {
        // A member with kFlagDefeatedKept is passed over, so it gives no cue for the clear delay.
        if (o->IsDefeated() && !o->IsRetired() && (o->flags.load() & kFlagDefeatedKept) == 0)
            any = 1;
    });
    return any;
}

void PlayerHooks()
{
    BattleState& b = gBattle;
    // Either hold bit keeps the start hook back. Once both are clear it runs one time per battle:
    // kHookRan blocks a repeat until the battle ends or a scene begins.
    if ((b.control & (BattleState::kHookHold | BattleState::kHookHoldSecond)) != 0)
        return;
    if ((b.control & BattleState::kBegun) != 0 && !GameFlags::Test(BattleFlags::kPlayerWord, BattleFlags::kHookRan)) {
        gPlayerRecord.BattleStartHook();
        GameFlags::SetBits(BattleFlags::kPlayerWord, BattleFlags::kHookRan);
        gPlayerRecord.EndSlowState();
    }
}

// The verse counts as cleared already (nothing more to start).
int VerseRecordCleared(int verse)
{
    // Verse 99 never counts as cleared, and verses 1 to 15 follow their stored record except in
    // chapter 19, where they never do. Any other number, such as 16, counts as cleared and so gets
    // no clear delay.
    if (verse == 99)
        return 0;
    if (verse >= 1 && verse <= 15) {
        if (gGameProgress.chapter == 19)
            return 0;
        return (StoredVerseRecord(verse).flags & VerseRecord::kCleared) != 0 ? 1 : 0;
    }
    return 1;
}

// A set's one-shot defeated notice: in use, taking part in the defeated
// test, its list complete and every member defeated, one of them still
// there.
int SetGivesDefeatNotice(EnemySet& s)
{
    if (!s.IsInUse() || (s.flags & EnemySet::kVerseDefeatTest) == 0 || (s.flags & EnemySet::kDefeatNotice) != 0)
        return 0;
    if (!s.IsDefeated() || !MemberDefeatedUnretired(s))
        return 0;
    // Marking the set here makes the notice one-shot: the next call returns 0 while the flag
    // stands.
    s.flags |= EnemySet::kDefeatNotice;
    return 1;
}

// BattleClearStep: whether the current verse's clear delay starts now.
// In: the verse, its rows and sets, the all-clear word, the registered
// list. Out: 1 to start the delay; a set's one-shot notice consumed.
int ClearCue()
{
    const int v = GetCurrentVerse();
    const VerseRow* row = GetCurrentVerseRow();
    if (v == 0 || row == nullptr || (row->options & VerseRow::kNoClearDelay) != 0 || VerseRecordCleared(v))
        return 0;
    int cue = 0;
    // Rows that grade or close on clear wait for the whole verse: all clear, its sets finished,
    // and one defeated member still there. Other rows take the notice of a single set.
    if (VerseAllRowsGradeOnClear(v) || (row->options & VerseRow::kClosesOnClear) != 0) {
        if (gBattle.allClear == 0 || !AreVerseSetsFinished(v))
            return 0;
        EnemySetTable::ForEach([&](EnemySet& s) {
            if (s.IsInUse() && s.verse == v && (s.flags & EnemySet::kVerseDefeatTest) != 0 &&
                MemberDefeatedUnretired(s))
                cue = 1;
        });
    } else {
        // The call runs for each set even after cue is 1, so sets defeated in the same frame use
        // up their notices together and don't start a second delay later.
        EnemySetTable::ForEach([&](EnemySet& s) { cue |= SetGivesDefeatNotice(s); });
    }
    return cue || RegisteredEnemyList::AnyDefeatedUnretired() ? 1 : 0;
}

void ClearStep()
{
    BattleState& b = gBattle;
    if (b.endDelay > 0) {
        // A cue in frame F stores 15 by default; frames F+1 to F+15 count it down, and the last
        // one starts the camera and marks the verse. No new cue is looked for while it runs.
        if (--b.endDelay == 0) {
            const VerseRow* row = GetCurrentVerseRow();
            if ((b.control & BattleState::kNoFinishCamera) == 0)
                StartBattleFinishCamera(row != nullptr ? row->CameraOptions() : 0);
            VerseMarkCleared(GetCurrentVerse());
        }
        return;
    }
    if (!GameFlags::Test(BattleFlags::kBattleWord, BattleFlags::kInProgress))
        return;
    // The override replaces the default only when a cue comes while its bit is set; a delay
    // already running keeps its length.
    if (ClearCue())
        b.endDelay = (b.progress & BattleState::kDelayOverride) != 0 ? static_cast<std::int32_t>(b.endDelayOverride)
                                                                     : kClearDelayFrames;
}

void ForceMusicOff()
{
    // musicOn stays as it is. With the countdown at 0, the next active music step that finds no
    // target near goes to -1 and ends the music, while a near target sets it back to 60.
    gBattle.musicForced = 0;
    gBattle.musicCountdown = 0.0f;
}

// BattleProgress: the sets' preload and run steps, the battle's start,
// all-clear, clear delay and end.
void BattleProgress()
{
    BattleState& b = gBattle;
    const D3DXVECTOR4* player = PlayerCentre();
    if (player != nullptr) {
        // Two passes, so each set has updated its preload before the first one runs.
        EnemySetTable::ForEach([&](EnemySet& s) { s.UpdatePreload(player); });
        EnemySetTable::ForEach([&](EnemySet& s) { s.UpdateRun(player); });
    }
    RegisteredEnemyList::Purge();

    const int inUse = SomeSetInUse();
    const int registered = RegisteredEnemyList::GetCount();
    const int inProgress = GameFlags::Test(BattleFlags::kBattleWord, BattleFlags::kInProgress) ? 1 : 0;
    // Sets in use decide alone whether a battle starts; the registered list counts only when there
    // are none. With no set in use and two registered enemies, one still undefeated, the battle
    // starts.
    if (!inProgress && (inUse ? !EveryInUseSetDefeated() : registered > 0 && !RegisteredEnemyList::AllDefeated()))
        GameFlags::SetBits(BattleFlags::kBattleWord, BattleFlags::kInProgress);

    const int nodes = InUseNodeCount();
    // Each side must be empty or defeated, and at least one must hold something. Three nodes all
    // defeated with nothing registered gives 1; no nodes and nothing registered gives 0, so an
    // empty room is not a cleared one.
    b.allClear = (nodes == 0 || EveryInUseSetDefeated()) && (registered == 0 || RegisteredEnemyList::AllDefeated()) &&
                         (nodes != 0 || registered != 0)
                     ? 1
                     : 0;
    // The flag is read again because it may have been set just above.
    if (GameFlags::Test(BattleFlags::kBattleWord, BattleFlags::kInProgress) && b.allClear) {
        PlayerHooks();
        const int v = GetCurrentVerse();
        if (v != 0 && AreVerseSetsFinished(v))
            SequencerSignalCleared();
    }

    ClearStep();

    // Defeating everyone is not enough to end the battle: the sets must also be out of use and the
    // list empty, unless the section ends. A verse that holds the battle, or a player with no hp
    // left, keeps it in progress.
    if (GameFlags::Test(BattleFlags::kBattleWord, BattleFlags::kInProgress) && !VerseHoldsBattle() &&
        (GameFlags::Test(BattleFlags::kSceneWord, BattleFlags::kSectionEnd) ||
         (!SomeSetInUse() && RegisteredEnemyList::GetCount() == 0)) &&
        (gPlayer == nullptr || gPlayer->hp > 0)) {
        // The release goes first because it may run a start hook still owed, and PlayerHooks needs
        // kBegun for that. kHookRan is cleared after it, so the next battle gets its own hook.
        BattleReleasePlayerHold();
        b.control &= ~BattleState::kBegun;
        GameFlags::ClearBits(BattleFlags::kPlayerWord, BattleFlags::kHookRan);
        ForceMusicOff();
        GameFlags::ClearBits(BattleFlags::kBattleWord, BattleFlags::kInProgress);
        b.progress &= ~BattleState::kEndCleared;
        HwDebugPrint("[Battle] battle ended\n");
    }
    // An override lasts to the end of one progress step, used or not; held or frozen frames don't
    // reach this line and leave it waiting.
    b.progress &= ~BattleState::kDelayOverride;
}

int FirstMusicNumber()
{
    int number = -1;
    EnemySetTable::ForEach([&](EnemySet& s) {
        // The first fitting set in table order wins. -1 means none found, so a set whose own
        // number is -1 doesn't stop the search.
        if (number == -1 && s.IsInUse() && (s.flags & EnemySet::kNoMusic) == 0 && s.version >= 4.2f)
            number = s.record.music;
    });
    return number;
}

void BattleMusicStep()
{
    BattleState& b = gBattle;
    if ((b.control & BattleState::kMusicDisabled) != 0 || (GameFlags::Get(BattleFlags::kSceneWord) & kMusicHoldBits) != 0 ||
        SceneUi::MenuIsOpen())
        return;
    // A closed barrier widens the reach from 30 to 10000, so distance inside it hardly lets the
    // music fall away.
    const float radius =
        (b.control & (BattleState::kBarrierClosed | BattleState::kWideMusic)) != 0 ? kWideRadius : kNearRadius;
    const auto near = [&]() { return gPlayer != nullptr && TargetManager::AnyInRange(gPlayer, radius) != 0; };
    if (b.musicOn != 0) {
        // Forced or kept music skips the countdown altogether.
        if (b.musicForced != 0 || (b.control & BattleState::kMusicKept) != 0)
            return;
        if (near()) {
            b.musicCountdown = kMusicCountdown;
            return;
        }
        // Starting from 60, the music ends on the 60th step with no target near. Steps skipped for
        // a menu or a hold bit don't count.
        b.musicCountdown -= 1.0f;
        if (b.musicCountdown <= 0.0f) {
            b.musicOn = 0;
            SoundState::EndBattle(0);
        }
        return;
    }
    if (b.musicForced != 0 || near()) {
        const int number = FirstMusicNumber();
        // A set's number 7 gives BeginBattle(0, 0, 7); with no number it is (0, 2, -1), the same
        // call as BattleMusicForceOn makes.
        SoundState::BeginBattle(0, number == -1 ? 2 : 0, number);
        b.musicOn = 1;
        b.musicCountdown = kMusicCountdown;
    }
}

void BarrierFeedbackStep()
{
    BattleState& b = gBattle;
    if (b.feedbackCountdown <= 0)
        return;
    if (--b.feedbackCountdown == 0) {
        // Kind 0 was stored by a closing barrier, 40 frames earlier, and kind 1 by an opening one,
        // 64 frames earlier.
        if (b.feedbackKind == 0)
            SetPadVibration(0, 0.2f, 0.5f, kVibrationFrames, 0);
        else
            SetPadVibration(0, 0.6f, 0.2f, kVibrationFrames, 0);
    }
}

void DisableInUseMembers()
{
    EnemySetTable::ForEach([](EnemySet& s) {
        if (s.IsInUse())
            s.ForEachMember([](cGameObj* o) { o->Disable(); });
    });
}

// BattleUpdate: the per-frame battle under the battle lock.
void BattleUpdate()
{
    cBattleLocked locked;
    EnemySetTable::ForEach([](EnemySet& s) {
        // Done before the held and frozen returns, so sets let go of a retired frame object even
        // while the battle stands still.
        if (s.frameBound != 0 && s.frames[0].object != nullptr && s.frames[0].object->IsRetired())
            s.UnbindFrames();
    });
    if (GameFlags::Test(BattleFlags::kPlayerWord, BattleFlags::kBattleHeld))
        return;
    if ((gBattle.progress & BattleState::kFrozen) != 0) {
        DisableInUseMembers();
        return;
    }
    // Anchors whose pack was not in when the room started.
    EnemySetTable::ForEach([](EnemySet& s) {
        if (s.anchorRequested != 0 && s.anchor.Get() == nullptr && ObjFileManager::IsReady(EnemySet::kAnchorId, 0) &&
            ObjFileManager::IsLoaded(EnemySet::kAnchorId, 0))
            s.CreateAnchor();
    });
    const D3DXVECTOR4* player = PlayerCentre();
    // The triggers run even when player is null, so UpdateTrigger must accept that; the preload
    // and run steps are skipped then.
    EnemySetTable::ForEach([&](EnemySet& s) { s.UpdateTrigger(player); });
    BattleProgress();
    cGameObj* focus = gBattle.Focus();
    // The flag test comes before the cast, since setWords is read only from enemies. A focus that
    // is no enemy stays until it is retired.
    const bool gone = focus == nullptr || focus->IsRetired() ||
                      ((focus->flags.load() & cObj::kFlagEnemy) != 0 &&
                       static_cast<cEnemyObj*>(focus)->setWords.focus == 0);
    if (gone) {
        GameFlags::ClearBits(BattleFlags::kBattleWord, BattleFlags::kFocusPresent);
        gBattle.focus.Clear();
        gBattle.focusPending = 0;
    }
    BattleMusicStep();
}

void BarrierEffect(int n, int ownerKind, int effect, int fallback)
{
    const int room = SceneManager::GetRoomId();
    const std::uint32_t owner =
        ownerKind == kRoomOwnerKind ? EspManager::RoomOwnerId(room) : static_cast<std::uint32_t>(ownerKind);
    // By default each barrier has a pair of effects: barrier 3 closes with 2 * 3 + 10 = 16 and
    // opens with 17.
    const int number = effect == kDefaultEffect ? 2 * n + fallback : effect;
    EspManager::CallEffectMatrixDefault(owner, number, nullptr, nullptr, kBarrierKey, nullptr, 0);
}

} // namespace

void BattleState::Reset()
{
    control = 0;
    feedbackCountdown = 0;
    feedbackKind = 0;
    musicOn = 0;
    musicForced = 0;
    musicCountdown = 0.0f;
    focus.Clear();
    endDelay = 0;
    endDelayOverride = 0;
    progress = 0;
    focusPending = 0;
    allClear = 0;
    // -1 because 0 is a valid barrier number.
    barrier = -1;
}

cGameObj* BattleState::Focus() const
{
    return static_cast<cGameObj*>(focus.Get());
}

Hw::cHeap* BattleHeap()
{
    Hw::cHeap* scene = Hw::GetGameHeap(Hw::kHeapScene);
    return scene != nullptr && scene->IsCreated() ? scene : Hw::GetDefaultHeap();
}

BattleState& Battle()
{
    return gBattle;
}

// ---- lifecycle

int BattleSceneInit()
{
    gBattleLock.Init();
    gBattle.Reset();
    BattleRecord::Reset();
    ClearFanfare::Reset();
    BattleStartCueEnd();
    GameFlags::ClearBits(BattleFlags::kBattleWord, BattleFlags::kInProgress | BattleFlags::kFocusPresent);
    GameFlags::ClearBits(BattleFlags::kPlayerWord, BattleFlags::kHookRan);
    return RegisteredEnemyList::Init();
}

void BattleSceneEnd()
{
    // The chapter's tally stands between scenes; the next room's start
    // turns it on again.
    SetChapterTallyEnabled(0);
    const int owner = EnemySetTable::OwnerRoom();
    if (owner != -1)
        EnemySetTable::Release(owner);
    RegisteredEnemyList::Shutdown();
    gBattle.feedbackCountdown = 0;
    gBattle.focus.Clear();
    // The workers' entries enter this lock, so none of them may still be running here.
    gBattleLock.Delete();
}

void BattleRoomCreate(const cRoomContext& room)
{
    ObjFileManager::Request(static_cast<int>(EnemySet::kAnchorId), 0, 0);
    RoomObjectPreload::Request(room.roomId);
    SelectChapterVerses();
    LoadBattleResultTable(room.roomId, room.pack);
    EnemySetTable::Load(room.roomId, room.pack);
}

int BattleRoomReady(int room)
{
    const int id = static_cast<int>(EnemySet::kAnchorId);
    return ObjFileManager::IsReady(id, 0) && ObjFileManager::IsLoaded(id, 0) && RoomObjectPreload::IsReady(room) &&
                   EnemySetTable::ArePacksReady(room)
               ? 1
               : 0;
}

int BattlePlayPacksReady()
{
    if (const D3DXVECTOR4* player = PlayerCentre())
        EnemySetTable::ForEach([&](EnemySet& s) { s.UpdatePreload(player); });
    return EnemySetTable::ArePacksSettled(EnemySetTable::OwnerRoom());
}

void BattleRoomStart(int room)
{
    // The chapter's tally runs in every room of a chapter; the title and the
    // menu rooms keep it off.
    SetChapterTallyEnabled(gGameProgress.chapter >= 0 && SceneManager::GetRoomId() > 0 ? 1 : 0);
    EnemySetTable::CreateAnchors(room);
    BattleRecord::RoomStart(room);
}

void BattleRoomRelease(int room)
{
    ObjFileManager::Release(static_cast<int>(EnemySet::kAnchorId), 0, 0);
    RoomObjectPreload::Release(room);
    ReleaseBattleResultTable(room);
    EnemySetTable::Release(room);
}

void BattleFrame()
{
    RegisteredEnemyList::Flush();
    // After game over the list is still flushed and purged, but barrier feedback, battle, fanfare
    // and start cue stand still.
    if (GameFlags::Test(BattleFlags::kSceneWord, BattleFlags::kGameOver)) {
        RegisteredEnemyList::Purge();
        return;
    }
    BarrierFeedbackStep();
    BattleUpdate();
    ClearFanfare::Update();
    BattleStartCueStep();
}

// ---- barriers

void BattleBarrierOn(int n, int flags, int ownerKind, int effect)
{
    if (n < 0 || n >= kBarrierCount)
        return;
    const int room = SceneManager::GetRoomId();
    EspManager::KillByKey(kBarrierKey, nullptr, 0);
    // Flag 2 mutes the barrier's sound and flag 1 skips the sound state's call. Barrier 0 of room
    // 0x110 closes without the sound whatever the flags.
    if ((flags & 2) == 0 && !(room == kSilentBarrierRoom && n == 0))
        PlayCoreSeByIndex(kCloseSound, nullptr);
    BarrierEffect(n, ownerKind, effect, 10);
    // Barrier n owns collision group n + 100, so the 32 barriers take groups 100 to 131.
    ColGroupSets::SetGroupBitAll(n + kBarrierGroupBase);
    gBattle.feedbackKind = 0;
    gBattle.feedbackCountdown = kCloseFeedbackFrames;
    if ((flags & 1) == 0)
        SoundState::BarrierEnter(0);
    gBattle.control |= BattleState::kBarrierClosed;
    gBattle.barrier = n;
}

void BattleBarrierOff(int n, int flags, int ownerKind, int effect)
{
    if (n < 0 || n >= kBarrierCount)
        return;
    EspManager::EndByKey(kOpenFade, kBarrierKey, nullptr, 0);
    if ((flags & 2) == 0)
        PlayCoreSeByIndex(kOpenSound, nullptr);
    BarrierEffect(n, ownerKind, effect, 11);
    ColGroupSets::ClearGroupBitAll(n + kBarrierGroupBase);
    gBattle.feedbackKind = 1;
    // Barriers share one countdown: opening one while the closing feedback is pending replaces it.
    gBattle.feedbackCountdown = kOpenFeedbackFrames;
    if ((flags & 1) == 0)
        SoundState::BarrierLeave(0);
    // One bit and one number stand for all the barriers, so opening any of them also returns the
    // music to its near radius unless kWideMusic is set.
    gBattle.control &= ~BattleState::kBarrierClosed;
    gBattle.barrier = -1;
}

// ---- asked by the sets and the sequencer

void BattleSetFocusEnemy(cGameObj* enemy)
{
    gBattle.focus.Set(enemy);
}

int BattleClearDelayRunning()
{
    return gBattle.endDelay > 0 ? 1 : 0;
}

int BattleClearDelay()
{
    return gBattle.endDelay;
}

void BattleReleasePlayerHold()
{
    // Only the first hold is dropped; while kHookHoldSecond is set PlayerHooks still does nothing.
    gBattle.control &= ~BattleState::kHookHold;
    PlayerHooks();
}

// ---- the battle music

void BattleMusicForceOn()
{
    gBattle.musicForced = 1;
    // Set here so that the music step takes the music as playing and doesn't begin it a second
    // time.
    gBattle.musicOn = 1;
    gBattle.musicCountdown = kMusicCountdown;
    SoundState::BeginBattle(0, 2, -1);
}

void BattleMusicForceOff()
{
    ForceMusicOff();
}

int BattleIsRunning()
{
    return GameFlags::Test(BattleFlags::kBattleWord, BattleFlags::kInProgress) ? 1 : 0;
}

int IsBattleMusicOn()
{
    return gBattle.musicOn;
}

// ---- the workers' entry

void SetCheckDelayOverride(int frames)
{
    // cBattleLocked asserts that the lock exists, so a call made before the scene has one stores
    // the delay directly.
    if (!gBattleLock.IsInitialised()) {
        SetBattleEndDelay(frames);
        return;
    }
    cBattleLocked locked;
    SetBattleEndDelay(frames);
}

void EnemySetRegisterObject(cGameObj* object, cGameObj* owner)
{
    if (object == nullptr)
        return;
    cBattleLocked locked;
    EnemySet* holder = nullptr;
    if (owner != nullptr)
        EnemySetTable::ForEach([&](EnemySet& s) {
            // The first in-use set that has the owner as a member takes the object. With no owner,
            // or one that belongs to no such set, it goes to the registered list.
            if (holder == nullptr && s.IsInUse() && s.HasMember(owner))
                holder = &s;
        });
    if (holder != nullptr)
        holder->AddMember(object);
    else
        RegisteredEnemyList::Register(object, owner);
}

namespace BattleControl {

void StartRoom(const cRoomContext& room)
{
    // Both steps run back to back without waiting for BattleRoomReady; a set whose anchor pack is
    // still loading gets its anchor later, in BattleUpdate.
    BattleRoomCreate(room);
    BattleRoomStart(room.roomId);
}

void ReleaseRoom(const cRoomContext& room)
{
    BattleRoomRelease(room.roomId);
}

} // namespace BattleControl

namespace {

// The sound state's question (sound/SoundSceneCalls.h).
[[maybe_unused]] const bool gSoundBattle = (SoundSceneCalls().battleRunning = BattleIsRunning, true);

} // namespace
