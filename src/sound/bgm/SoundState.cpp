/*
 * Turns game situations such as battle, night, water, slow motion and menus into calls on the
 * music manager, the track selector and the mix. A situation is a bit in gState, and a typical
 * enter or leave function tests its bit first, so a repeated call does nothing. Set and Drop copy
 * their changes to the sound log, from which BeginScene rebuilds the battle music and the logged
 * tracks after a checkpoint restart. Separate lock bits hold a battle or barrier against change.
 * Update runs the countdowns and ends the situations that finish by themselves.
 */
#include "sound/bgm/SoundState.h"

#include "camera/CameraManager.h"
#include "hw/app/GameFlags.h"
#include "sound/SoundSceneCalls.h"
#include "state/GameProgress.h"
#include "sound/SoundApi.h"
#include "sound/SoundManager.h"
#include "sound/bgm/BgmManager.h"
#include "sound/bgm/BgmSelector.h"
#include "sound/bgm/SoundLog.h"
#include "sound/environment/EnvSendState.h"
#include "sound/environment/SavedSoundState.h"
#include "sound/environment/SoundEnv.h"
#include "sound/environment/SoundMix.h"
#include "state/ProgressSceneHooks.h"

#include <atomic>

namespace SoundState {
namespace {

// Passed as a fade's start value, it lets the fade go on from the present level without a jump.
constexpr float kNow = SoundFader::kFromCurrent;
constexpr float kSlowEnterFrames = 20.0f;
constexpr float kSlowLeaveFrames = 15.0f;
constexpr std::int32_t kFinishMinFrames = 30;
constexpr std::int32_t kFinishShortFrames = 60;
constexpr float kSummonBattleStop = 40.0f;
constexpr std::uint32_t kSummonPlayFlags = 0x4;
constexpr std::int32_t kSummonTrack = 21;
constexpr std::int32_t kSummonTrackKind1 = 78;
constexpr float kNightFrames = 180.0f;
constexpr std::int32_t kNightSecondTrack = 96;
constexpr std::int32_t kDaySecondTrack = 43;
constexpr std::int32_t kWaterTrack = 48;
constexpr float kWaterFadeFrames = 15.0f;
constexpr int kWaterCue = 150;
constexpr float kWaterStopFrames = 3.0f;
// 0x204 is cBgmTrack::kNoDuckFull (0x200) plus 0x4, one of the two kGroupAlways bits.
constexpr std::uint32_t kDuckPlayFlags = 0x204;
constexpr std::int32_t kDuckCountdown = 5;
constexpr float kDuckEndFrames = 120.0f;
constexpr std::int32_t kRoomMusicTrack = 2;
constexpr std::uint32_t kRoomMusicFlags = 0x4;
constexpr int kRoomVoiceCue = 396;
constexpr int kRoomVoiceCueJapanese = 1396;
constexpr float kRoomMusicStopFrames = 60.0f;
constexpr std::int32_t kJingleTrack = 109;
constexpr std::int32_t kResultRoom = 0xf00;
constexpr std::int32_t kSubScreenHoldRoom = 0x1a0;
constexpr std::int32_t kMenuRoom = 0xa10;
constexpr int kRoomWord = 2;
constexpr std::uint32_t kInRoomBit = 0x1000;
constexpr std::uint32_t kSummonStopFlag = 0x8;

// Each word is atomic by itself, but the relaxed order used throughout gives no order between
// words: another thread may see a bit before the counter that belongs to it.
struct cState {
    std::atomic<std::uint32_t> bits{0};
    std::atomic<std::uint32_t> locks{0};
    std::atomic<std::int32_t> finishFrames{0};
    std::atomic<std::uint32_t> deferredEndFlags{0};
    std::atomic<std::int32_t> duckCountdown{0};
    std::atomic<std::int32_t> musicEffectWord{0};
    std::atomic<std::int32_t> areaType{1};
    std::atomic<std::int32_t> waterSound{0};
};

cState gState;

bool Has(std::uint32_t b) { return (gState.bits.load(std::memory_order_relaxed) & b) != 0; }
bool Locked(std::uint32_t l) { return (gState.locks.load(std::memory_order_relaxed) & l) != 0; }
void Lock(std::uint32_t l) { gState.locks.fetch_or(l, std::memory_order_relaxed); }
void Unlock(std::uint32_t l) { gState.locks.fetch_and(~l, std::memory_order_relaxed); }

// Changes the live bits and their mirror in the log together. Clear, Reset and SetBits store the
// live word directly, so the saved mirror can outlive a clear and still be read by RestoreFromLog.
void Set(std::uint32_t b)
{
    gState.bits.fetch_or(b, std::memory_order_relaxed);
    SoundLog::ChangeBits(b, true);
}

void Drop(std::uint32_t b)
{
    gState.bits.fetch_and(~b, std::memory_order_relaxed);
    SoundLog::ChangeBits(b, false);
}

// "Stop / fade bank b track t": the manager's operations on its track id.
std::int32_t IdOf(std::int32_t bank, std::int32_t track)
{
    return static_cast<std::int32_t>(BgmManager::TrackIdOf(bank, track));
}
void StopTrack(std::int32_t track, float frames) { BgmManager::Stop(IdOf(0, track), frames); }

bool InRoom(std::int32_t room)
{
    // The flag must be set as well, so a room id of 0 does not by itself count as being in room 0.
    return GameFlags::Test(kRoomWord, kInRoomBit) && ProgressRoomId() == room;
}

// Fades t in over 180 frames after the other field tracks make way.
void PlayFadingIn(std::int32_t track)
{
    BgmManager::StopOthers(0, track, -1, kNightFrames);
    // Has to be read before Play, which would make the answer true. A track already playing fades
    // on from its present level; a new one rises from 0.
    const bool was = BgmManager::IsTrackPlaying(0, track) != 0;
    const std::uint32_t id = BgmManager::Play(0, track, 0);
    BgmManager::FadeRevive(static_cast<std::int32_t>(id), 1.0f, kNightFrames, was ? kNow : 0.0f);
}

void PlayTwo(std::int32_t a, std::int32_t b)
{
    // With neither track given, the current music goes on; StopOthers would otherwise fade it out
    // with nothing to follow.
    if (a == -1 && b == -1)
        return;
    // Both tracks are spared in one call. Calling PlayFadingIn for each in turn would make the
    // second call stop the first track.
    BgmManager::StopOthers(0, a, b, kNightFrames);
    for (std::int32_t t : {a, b}) {
        if (t == -1)
            continue;
        const bool was = BgmManager::IsTrackPlaying(0, t) != 0;
        const std::uint32_t id = BgmManager::Play(0, t, 0);
        BgmManager::FadeRevive(static_cast<std::int32_t>(id), 1.0f, kNightFrames, was ? kNow : 0.0f);
    }
}

// Night and day by area type: 4-6 keep the music; the type that plays two
// tracks plays the situation's with the second; 3 the kept Day track 14;
// any other the situation's track.
void SwitchSituationMusic(std::int32_t type, std::int32_t twoTrackType, std::int32_t track, std::int32_t second)
{
    if (type >= 4 && type <= 6)
        return;
    // Night passes 7 as the two-track type and day passes 2. So type 7 at night plays the Night
    // track with track 96, but by day just the Day track.
    if (type == twoTrackType) {
        PlayTwo(track, second);
        return;
    }
    const std::int32_t t = type == 3 ? BgmSelector::kKeepDay : track;
    if (t != -1)
        PlayFadingIn(t);
}

void SetFrames(std::atomic<std::int32_t>& word, std::int32_t value) { word.store(value, std::memory_order_relaxed); }

// Rebuilds the music from the log, first the battle and then the logged tracks. IsRestoring is
// true for the whole run, and the log's entries are read but not cleared here.
void RestoreFromLog()
{
    Lock(kLockRestoring);
    const std::uint32_t saved = SoundLog::Bits();
    // Cleared only after the read above. From here Set writes back the bits it really sets, so the
    // mirror does not keep situations that were not restored.
    SoundLog::SetBits(0);
    if (SavedSoundStateHasMusic(saved) && !Locked(kBlockBattle) && !Has(kBattle)) {
        Set(kBattle);
        if (!Has(kBattleMusic)) {
            Set(kBattleMusic);
            SoundMix::BattleMusicEnter(BgmSelector::PlayBattle() != 0);
        }
    }
    const int count = SoundLog::Count();
    for (int i = 0; i < count; ++i) {
        const SoundLogEntry e = SoundLog::Entry(i);
        // Track number 0 marks an entry blanked by ForgetTrack.
        if (e.track == 0)
            continue;
        // The kNoGroup bit is taken out of the saved flags: 0x5 is played as 0x4.
        const std::uint32_t id = BgmManager::Play(0, e.track, e.flags & ~cBgmTrack::kNoGroup);
        // Target and start are the same and the length is 0 frames, so the track gets its saved
        // level at once instead of fading up to it.
        BgmManager::Fade(static_cast<std::int32_t>(id), e.level, 0.0f, e.level, 0.0f);
    }
    Unlock(kLockRestoring);
}

// The room's voice cue in the voice language.
int RoomVoiceCue()
{
    return VoiceLanguage() == 0 ? kRoomVoiceCueJapanese : kRoomVoiceCue;
}

bool CameraInWater()
{
    return (CameraManager::MainCamera().areaWords[0] & EnvSendState::kCameraWaterBit) != 0;
}

} // namespace

// Leaves the effect word, the area type, the water sound's handle and the log's mirror as they
// are. The handle has to survive, because StopWaterSound needs it to stop a sound that is still
// playing.
void Clear()
{
    gState.bits.store(0, std::memory_order_relaxed);
    gState.locks.store(0, std::memory_order_relaxed);
    SetFrames(gState.finishFrames, 0);
    gState.deferredEndFlags.store(0, std::memory_order_relaxed);
    SetFrames(gState.duckCountdown, 0);
}

void Reset()
{
    // Must be read before Clear, which wipes the bit.
    const bool keepSubScreen = SoundSpecialGameMode() && Has(kSubScreen);
    Clear();
    SetFrames(gState.musicEffectWord, 0);
    SetFrames(gState.areaType, 1);
    if (keepSubScreen)
        gState.bits.store(kSubScreen, std::memory_order_relaxed);
    else
        SoundLog::ChangeBits(kSubScreen, false);
}

std::uint32_t GetBits() { return gState.bits.load(std::memory_order_relaxed); }
void SetBits(std::uint32_t bits) { gState.bits.store(bits, std::memory_order_relaxed); }
std::uint32_t GetLocks() { return gState.locks.load(std::memory_order_relaxed); }
std::int32_t GetMusicEffectWord() { return gState.musicEffectWord.load(std::memory_order_relaxed); }
void SetMusicEffectWord(std::int32_t word) { SetFrames(gState.musicEffectWord, word); }
std::int32_t GetAreaType() { return gState.areaType.load(std::memory_order_relaxed); }
void SetAreaType(std::int32_t type)
{
    // Type 0 is ignored and the previous type stays in force.
    if (type != 0)
        SetFrames(gState.areaType, type);
}
std::int32_t GetFinishFrames() { return gState.finishFrames.load(std::memory_order_relaxed); }
std::int32_t GetDuckCountdown() { return gState.duckCountdown.load(std::memory_order_relaxed); }
std::int32_t GetWaterSound() { return gState.waterSound.load(std::memory_order_relaxed); }
bool Test(std::uint32_t bits) { return Has(bits); }
bool IsMenuHeld() { return Has(kMenuHeldBits); }
bool IsRestoring() { return Locked(kLockRestoring); }

void SlowEnter()
{
    if (Has(kSlow))
        return;
    Set(kSlow);
    SoundMix::SlowEnter();
    // The mix slows down in either case; the music's filters and balance follow only while the
    // effect word is not 0.
    if (GetMusicEffectWord() == 0)
        return;
    const BgmEnvTable& env = SoundEnv::GetBgmEnvTable();
    BgmManager::FadeFilterLow(BgmSelect::kAll, env.Levels().filterLowSlow, kSlowEnterFrames, kNow);
    BgmManager::FadeFilterHigh(BgmSelect::kAll, env.Levels().filterHighSlow, kSlowEnterFrames, kNow);
    BgmManager::FadeBalance(BgmSelect::kAll, env.Levels().balanceSlow, kSlowEnterFrames, kNow);
}

void SlowLeave()
{
    if (!Has(kSlow))
        return;
    Drop(kSlow);
    SoundMix::SlowLeave();
    // Done without asking for the effect word, since it may have changed after SlowEnter; the
    // filters open again even if it is 0 by now.
    BgmManager::FadeFilterLow(BgmSelect::kAll, BgmEnvTable::kFilterOpenLow, kSlowLeaveFrames, kNow);
    BgmManager::FadeFilterHigh(BgmSelect::kAll, BgmEnvTable::kFilterOpenHigh, kSlowLeaveFrames, kNow);
    BgmManager::ResetBalance(BgmSelect::kAll, kSlowLeaveFrames, kNow);
}

// Starts the finish and its countdown. A second call during a finish is ignored and does not
// lengthen it. The length is raised to at least 30 before the cue is chosen: 10 becomes 30 and
// plays cue 26, while 60 plays cue 25. With 30 frames, the thirtieth Update outside a menu calls
// FinishLeave.
void FinishEnter(std::int32_t frames, std::int32_t kind)
{
    if (Has(kFinish))
        return;
    Set(kFinish);
    if (frames < kFinishMinFrames)
        frames = kFinishMinFrames;
    if (kind == 1)
        SoundPlaySe("pl0010", 499);
    else if (kind == 2)
        SoundPlaySe("et0060", 100);
    else
        SoundPlaySe("pl0010", frames < kFinishShortFrames ? 26 : 25);
    SoundMix::WorldSlowEnter();
    SetFrames(gState.finishFrames, frames);
}

void FinishLeave()
{
    if (!Has(kFinish))
        return;
    Drop(kFinish);
    SoundMix::WorldSlowLeave();
    SetFrames(gState.finishFrames, 0);
}

void SummonEnter(std::int32_t kind)
{
    if (Has(kSummon))
        return;
    Set(kSummon);
    BgmManager::Stop(BgmSelect::kBattle, kSummonBattleStop);
    BgmManager::Play(0, kind == 1 ? kSummonTrackKind1 : kSummonTrack, kSummonPlayFlags);
    // SummonLeave does not take this lock off; it stays until BattleMusicOff or Clear.
    Lock(kLockSummonMusic);
    // A special duck that is running out uses track 21 too. Its ending is cancelled here, or
    // SpecialDuckEnd would later stop that track under the summon.
    if (Has(kSpecialDuckEnding)) {
        Drop(kSpecialDuckEnding);
        SoundMix::SpecialDuckLeave();
        SetFrames(gState.duckCountdown, 0);
    }
}

void SummonLeave()
{
    if (Has(kSummon))
        Drop(kSummon);
}

void BarrierEnter(std::uint32_t flags)
{
    // Flag 0x2 sets the lock before the test below, so such a call does not enter the barrier
    // itself and also keeps later calls out until BarrierLeave is given 0x2.
    if (flags & 0x2)
        Lock(kLockBarrier);
    if (Locked(kLockBarrier) || Has(kBarrier))
        return;
    Set(kBarrier);
    SoundMix::BarrierEnter();
}

void BarrierLeave(std::uint32_t flags)
{
    if (flags & 0x2)
        Unlock(kLockBarrier);
    if (Locked(kLockBarrier) || !Has(kBarrier))
        return;
    Drop(kBarrier);
    // A battle that ended behind the barrier left its music running and its flags stored.
    // EndBattle(0x8) during the barrier, for example, leads to BattleMusicOff(0x8) here. If the
    // battle is still on, its music continues.
    if (!Has(kBattle)) {
        BattleMusicOff(gState.deferredEndFlags.load(std::memory_order_relaxed));
        gState.deferredEndFlags.store(0, std::memory_order_relaxed);
    }
}

// Flag 0x1 locks the battle against EndBattle, 0x2 blocks battles from starting, this one
// included, and 0x10 changes the locks and does nothing more. The locks are bits and not counts,
// so one unlock undoes any number of earlier locks.
void BeginBattle(std::uint32_t flags, std::int32_t bank, std::int32_t track)
{
    if (flags & 0x1)
        Lock(kLockBattle);
    if (flags & 0x2)
        Lock(kBlockBattle);
    if ((flags & 0x10) || Locked(kBlockBattle) || Has(kBattle))
        return;
    Set(kBattle);
    BattleMusicOn(flags, bank, track);
}

void EndBattle(std::uint32_t flags)
{
    // The locks come off before the test, so one call with 0x1 can both release the battle and end
    // it.
    if (flags & 0x1)
        Unlock(kLockBattle);
    if (flags & 0x2)
        Unlock(kBlockBattle);
    if ((flags & 0x10) || Locked(kLockBattle) || !Has(kBattle))
        return;
    Drop(kBattle);
    // The barrier keeps the battle music going; the flags wait for BarrierLeave, which then ends
    // the music in the way asked for here.
    if (Has(kBarrier)) {
        gState.deferredEndFlags.store(flags, std::memory_order_relaxed);
    } else {
        gState.deferredEndFlags.store(0, std::memory_order_relaxed);
        BattleMusicOff(flags);
    }
}

void BattleMusicOn(std::uint32_t flags, std::int32_t bank, std::int32_t track)
{
    if (Has(kBattleMusic))
        return;
    Set(kBattleMusic);
    // The old battle music is stopped at once, and before PlayBattle, because the stop goes by
    // group and would catch the new track as well.
    if (bank != BgmManager::kNoBank && track != -1 && BgmSelector::SetBattle(bank, track))
        BgmManager::Stop(BgmSelect::kBattle, 0.0f);
    // Flag 0x4 starts no battle track. Flag 0x8 still plays it but tells the mix that there is
    // none.
    const std::int32_t r = (flags & 0x4) ? 0 : BgmSelector::PlayBattle();
    SoundMix::BattleMusicEnter((flags & 0x8) ? false : r != 0);
}

// Undoes BattleMusicOn and any summon music still locked. Flag 0x4 leaves the field music's level
// alone. Flag 0x8 does two things: it passes false to the mix and shortens the stop of track 21
// from 120 to 60 frames.
void BattleMusicOff(std::uint32_t flags)
{
    if (!Has(kBattleMusic))
        return;
    Drop(kBattleMusic);
    const bool changed = BgmSelector::ReturnToRoomBattle();
    SoundMix::BattleMusicLeave(!(flags & 0x8));
    if (!(flags & 0x4))
        BgmManager::Fade(BgmSelect::kField, 1.0f, 0.0f, kNow, 0.0f);
    if (changed)
        BgmManager::Stop(BgmSelect::kBattle, -1.0f);
    if (Locked(kLockSummonMusic)) {
        StopTrack(kSummonTrack, (flags & kSummonStopFlag) ? 60.0f : 120.0f);
        Unlock(kLockSummonMusic);
    }
}

void NightEnter()
{
    if (Has(kNight))
        return;
    Set(kNight);
    SwitchSituationMusic(GetAreaType(), 7, BgmSelector::Night().track, kNightSecondTrack);
}

void NightLeave()
{
    if (!Has(kNight))
        return;
    Drop(kNight);
    const std::int32_t type = GetAreaType();
    // RestoreDay has to run before Day().track is read below. Types 4 to 6 skip it, as their music
    // does not change with the time of day.
    if (type < 4 || type > 6)
        BgmSelector::RestoreDay();
    SwitchSituationMusic(type, 2, BgmSelector::Day().track, kDaySecondTrack);
}

void WaterEnter()
{
    if (Has(kWater))
        return;
    Set(kWater);
    SoundMix::CameraRegionChange();
    // Track 48 is faded to 0 and not stopped, so that WaterLeave can bring it back with a plain
    // fade to 1.
    BgmManager::Fade(IdOf(0, kWaterTrack), 0.0f, kWaterFadeFrames, kNow, 0.0f);
    // The handle can outlive the water bit through Clear; the test keeps a second loop from
    // starting over the first.
    if (gState.waterSound.load(std::memory_order_relaxed) == 0)
        gState.waterSound.store(SoundPlaySe("core", kWaterCue), std::memory_order_relaxed);
}

void WaterLeave()
{
    if (!Has(kWater))
        return;
    Drop(kWater);
    SoundMix::CameraRegionChange();
    BgmManager::Fade(IdOf(0, kWaterTrack), 1.0f, kWaterFadeFrames, kNow, 0.0f);
    StopWaterSound();
}

void StopWaterSound()
{
    // Reads and zeroes the handle in one step, so of two calls only one gets it and the other sees
    // 0.
    const std::int32_t id = gState.waterSound.exchange(0, std::memory_order_relaxed);
    if (id != 0)
        SoundStop(id, kWaterStopFrames);
}

void SubScreenEnter()
{
    // A refused enter leaves the bit clear, which makes the matching SubScreenLeave do nothing.
    if (Has(kSubScreen) || InRoom(0) || InRoom(kMenuRoom))
        return;
    Set(kSubScreen);
    SoundMix::MenuChange();
    SoundManager::HoldClass2();
    if (SoundSpecialGameMode() || InRoom(kSubScreenHoldRoom))
        BgmManager::SubScreenHold(true);
}

void SubScreenLeave()
{
    if (!Has(kSubScreen))
        return;
    Drop(kSubScreen);
    SoundMix::MenuChange();
    SoundManager::ReleaseClass2();
    if (SoundSpecialGameMode() || InRoom(kSubScreenHoldRoom))
        BgmManager::SubScreenHold(false);
}

// The explanation bits share one pause of the sound class: the first to enter pauses it and the
// last to leave resumes it. With two open, closing one changes nothing but its bit. Pass one bit
// at a time, since Has is true when any of the given bits is set.
void ExplanationEnter(std::uint32_t bit)
{
    bit &= kExplanations;
    if (bit == 0 || Has(bit))
        return;
    const bool others = Has(kExplanations & ~bit);
    Set(bit);
    if (!others) {
        SoundMix::MenuChange();
        SoundManager::PauseClass();
    }
}

void ExplanationLeave(std::uint32_t bit)
{
    bit &= kExplanations;
    if (bit == 0 || !Has(bit))
        return;
    Drop(bit);
    if (!Has(kExplanations)) {
        SoundMix::MenuChange();
        SoundManager::ResumeClass();
    }
}

void ReplayEnter()
{
    if (Has(kReplay))
        return;
    Set(kReplay);
    SoundMix::ReplayEnter();
}

void ReplayJingleEnter()
{
    // The jingle should be playing by the next Update, which takes a silent track 109 as the end
    // of the replay.
    if (!Has(kReplayJingle))
        Set(kReplayJingle);
}

void ResultEnter()
{
    if (Has(kResult))
        return;
    Set(kResult);
    SoundMix::PartialDuckEnter();
}

void ResultLeave()
{
    if (!Has(kResult))
        return;
    Drop(kResult);
    SoundMix::PartialDuckLeave();
}

void PauseEnter()
{
    if (!Has(kPause))
        Set(kPause);
}

void PauseLeave()
{
    if (Has(kPause))
        Drop(kPause);
}

void SpecialDuckEnter()
{
    if (Has(kSpecialDuck))
        return;
    Set(kSpecialDuck);
    // While the last duck is still running out, its mix change and track are in place, so neither
    // is started again.
    if (Has(kSpecialDuckEnding))
        return;
    SoundMix::SpecialDuckEnter();
    BgmManager::Play(0, kSummonTrack, kDuckPlayFlags);
}

void SpecialDuckLeave()
{
    if (!Has(kSpecialDuck))
        return;
    Drop(kSpecialDuck);
    if (Has(kSpecialDuckEnding))
        return;
    Set(kSpecialDuckEnding);
    // The duck outlasts its situation by at least five updates outside a menu. The fifth brings
    // the count to 0 and ends it if no battle is running; otherwise each later one tries again.
    SetFrames(gState.duckCountdown, kDuckCountdown);
}

void SpecialDuckEnd()
{
    if (!Has(kSpecialDuckEnding))
        return;
    Drop(kSpecialDuckEnding);
    StopTrack(kSummonTrack, kDuckEndFrames);
    SoundMix::SpecialDuckLeave();
    SetFrames(gState.duckCountdown, 0);
}

void RoomMusicEnter()
{
    if (!InRoom(0))
        return;
    Set(kRoomMusic);
    // There is no test of the bit, so a repeated call starts over. Music and voice are cut at once
    // first, or the new ones would sound on top of them.
    StopTrack(kRoomMusicTrack, 0.0f);
    const int cue = RoomVoiceCue();
    SoundStopCue("core", cue, 0.0f);
    BgmManager::Play(0, kRoomMusicTrack, kRoomMusicFlags);
    SoundPlaySe("core", cue);
}

void RoomMusicLeave()
{
    if (!Has(kRoomMusic))
        return;
    Drop(kRoomMusic);
    StopTrack(kRoomMusicTrack, kRoomMusicStopFrames);
    SoundStopCue("core", RoomVoiceCue(), kRoomMusicStopFrames);
}

void BeginScene()
{
    // At a mission start, or when coming from room 0xf00, the music and the area type are left as
    // they are.
    if (Has(kMissionStart) || SoundLastRoom() == kResultRoom)
        return;
    if (cGameProgress::IsRestart() == 1) {
        RestoreFromLog();
    } else {
        // Empties the mirror so that bits from an earlier scene are not taken for this one's at
        // the next restart.
        SoundLog::SetBits(0);
        if (!BgmSelector::IsAutoPlayOff())
            BgmSelector::PlayDay(0);
    }
    // Rooms 0x400 to 0x5ff get area type 6, for which the night and day switches keep the music:
    // 0x4a0 & 0xf00 is 0x400.
    const std::int32_t hundreds = ProgressRoomId() & 0xf00;
    if (hundreds == 0x400 || hundreds == 0x500)
        SetFrames(gState.areaType, 6);
}

// Update.
// In: the bits, the counters, the camera's water bit, the battle state and
// the replay jingle's track. Out: the special-duck end, water enter and
// leave, the finish's end and the replay's end with their music and scenes.
void Update()
{
    // Menus hold both countdowns still, but the water test below runs on, so water can start or
    // end while a menu is open.
    const bool menu = Has(kMenuBits);
    if (!menu && Has(kSpecialDuckEnding)) {
        std::int32_t c = GetDuckCountdown();
        if (c > 0)
            SetFrames(gState.duckCountdown, --c);
        if (c == 0 && SoundBattleRunning() == 0)
            SpecialDuckEnd();
    }
    const bool water = CameraInWater();
    if (Has(kWater) && !water)
        WaterLeave();
    else if (!Has(kWater) && water)
        WaterEnter();
    if (!menu) {
        std::int32_t f = GetFinishFrames();
        if (f > 0)
            SetFrames(gState.finishFrames, --f);
        if (f == 0 && Has(kFinish))
            FinishLeave();
    }
    // The end of the jingle ends the replay, and with it a battle that is not locked. Behind a
    // barrier, the stored flags are set to 0 and the battle music waits for BarrierLeave.
    if (Has(kReplayJingle) && BgmManager::IsTrackPlaying(0, kJingleTrack) == 0) {
        Drop(kReplay | kReplayJingle);
        if (!Locked(kLockBattle) && Has(kBattle)) {
            Drop(kBattle);
            gState.deferredEndFlags.store(0, std::memory_order_relaxed);
            if (!Has(kBarrier))
                BattleMusicOff(0);
        }
        SoundMix::StateEnd();
    }
}

} // namespace SoundState
