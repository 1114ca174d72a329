#include "scene/EndingMode.h"

#include "hw/app/GameFlags.h"
#include "scene/BattleRecord.h"
#include "sound/SoundSceneCalls.h"
#include "state/GameProgress.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneManager.h"
#include "sound/bgm/BgmManager.h"
#include "scene/StaffRollDisplay.h"

#include <algorithm>
#include <cstring>
#include <iterator>

using namespace EndingMode;

namespace {

constexpr int kSceneWord = 2;
constexpr std::uint32_t kPauseMode = 0x4000000;
constexpr std::uint32_t kEventMode = 0x800000;
constexpr std::uint32_t kSectionEnding = 0x800;
constexpr int kBgmOption = 4;
constexpr int kHoldPlayFlags = 4;
constexpr int kOpeningFrames = 600;
constexpr int kTaskHalfFrames = 30;
constexpr int kScriptEndFrames = 60;
constexpr int kBusyStates[] = {2, 4, 5, 7, 8, 10, 11};
// The weapon-set words the sections clear after their loadout.
constexpr int kClearedWordFirst = 12;
constexpr int kClearedWordEnd = 15;

struct cStateRow {
    int threshold;
    int room;  // asked for when the state is left, -1 none
    int entry;
};
// Indexed by state 1-11.
constexpr cStateRow kStates[] = {
    {0, -1, 0},        {600, 0x120, 1},   {2300, -1, 0},  {4100, 0x210, 5}, {4400, -1, 0},  {6030, -1, 0},
    {7830, 0x5D0, 1}, {8130, -1, 0},     {9530, -1, 0},  {11330, 0x5E0, 4}, {11630, -1, 0}, {12760, -1, 0},
};

// A pending section end: frames to wait, then what comes next.
enum eEndStep : int { kEndNone, kEndFirstHalf, kEndSecondHalf, kEndBody, kEndRequest };

struct cRecord {
    int state = 0;
    int step = 0;
    int timer = 0;
    int bgm = 0;
    bool skipTimer = false;
    bool deathOnce = true;
    cLoadout loadout;
    eEndStep endStep = kEndNone;
    int endWait = 0;
};

cRecord gRecord;

const cStateRow& Row(int state)
{
    return kStates[state >= 1 && state <= 11 ? state : 0];
}

std::uint32_t* WeaponWords()
{
    static_assert(sizeof(WeaponSetState) >= sizeof(std::uint32_t) * kClearedWordEnd);
    return reinterpret_cast<std::uint32_t*>(&gGameProgress.weaponSets);
}

void UpdateTimer()
{
    cRecord& r = gRecord;
    if (GameFlags::Test(kSceneWord, kPauseMode) || r.skipTimer)
        return;
    if (r.bgm == 0) {
        ++r.timer;
    } else if (BgmManager::Exists(r.bgm)) {
        const int p = BgmManager::PlayedFrames(r.bgm);
        if (r.timer == 0 || p != 0) {
            r.timer = p;
        } else {
            ++r.timer;
            r.bgm = 0;
        }
    } else {
        ++r.timer;
        r.bgm = 0;
    }
    StaffRollDisplay::SetTimer(r.timer);
}

bool Reached(int threshold)
{
    return gRecord.skipTimer || gRecord.timer >= threshold;
}

void RequestStateRoom()
{
    const cStateRow& row = Row(gRecord.state);
    if (row.room >= 0)
        SceneManager::RequestRoom(row.room, row.entry, 0);
}

// The section-end sequence: 30 frames, the section-ending bit, 30 frames,
// then the body (after `firstWait` frames in place of the first half).
void BeginSectionEnd(int firstWait, bool halves)
{
    gRecord.endStep = halves ? kEndFirstHalf : kEndBody;
    gRecord.endWait = firstWait;
}

void StepSectionEnd()
{
    cRecord& r = gRecord;
    if (r.endStep == kEndNone || --r.endWait > 0)
        return;
    switch (r.endStep) {
    case kEndFirstHalf:
        GameFlags::SetBits(kSceneWord, kSectionEnding);
        r.endStep = kEndSecondHalf;
        r.endWait = kTaskHalfFrames;
        break;
    case kEndSecondHalf:
    case kEndBody:
        BattleEnd(0);
        if (r.state == 3 || r.state == 6 || r.state == 9)
            StaffRollDisplay::EndSection(r.state / 3);
        r.endStep = kEndRequest;
        r.endWait = 1;
        break;
    case kEndRequest:
        RequestStateRoom();
        SpecialModeNextState();
        r.endStep = kEndNone;
        break;
    default:
        r.endStep = kEndNone;
        break;
    }
}

void StepState()
{
    cRecord& r = gRecord;
    const int s = r.state;
    switch (s) {
    case 1:
        if (!Reached(kOpeningFrames))
            return;
        RequestStateRoom();
        r.state = 2;
        r.step = 0;
        return;
    case 2:
    case 5:
    case 8:
    case 11:
        if (r.step == 0) {
            r.bgm = static_cast<int>(BgmManager::Play(kBgmGroup, kBgmTrack, kHoldPlayFlags));
            r.deathOnce = false;
            r.step = 1;
        }
        if (!Reached(Row(s).threshold))
            return;
        if (SceneManager::GetState() == 2 && SceneManager::GetStep() == 2)
            SpecialModeNextState();
        return;
    case 3:
    case 6:
    case 9:
        if (GameFlags::Test(kSceneWord, kPauseMode | kEventMode | kSectionEnding) || r.deathOnce || r.skipTimer)
            return;
        if (r.timer < Row(s).threshold)
            return;
        GameFlags::SetBits(kSceneWord, kSectionEnding);
        r.deathOnce = true;
        BeginSectionEnd(kTaskHalfFrames, true);
        return;
    case 4:
    case 7:
    case 10:
        if (Reached(Row(s).threshold))
            SpecialModeNextState();
        return;
    default:
        return;
    }
}

void SetWeaponSet(int set, int hand, int foot, int handVariant, int footVariant)
{
    gGameProgress.weaponSets.SetWeapon(set, 0, hand);
    gGameProgress.weaponSets.SetWeapon(set, 1, foot);
    gGameProgress.weaponSets.SetVariant(set, 0, handVariant);
    gGameProgress.weaponSets.SetVariant(set, 1, footVariant);
}

// The player's loadout saved (once), the sections' own in its place.
void FixedLoadout(int hand1, int foot1, int hand2, int foot2, bool technique)
{
    SpecialModeSaveLoadout();
    SetWeaponSet(0, hand1, foot1, 0, 0);
    SetWeaponSet(1, hand2, foot2, 0, 0);
    if (technique)
        cGameProgress::SetFlagSet3(kTechnique);
    else
        cGameProgress::DisableTechnique(kTechnique);
    std::uint32_t* words = WeaponWords();
    std::fill(words + kClearedWordFirst, words + kClearedWordEnd, 0u);
    cGameProgress::ResetGauge();
    cGameProgress::UpdateMaxVitality();
}

} // namespace

int IsSpecialGameMode()
{
    return gRecord.state != 0 ? 1 : 0;
}

int SpecialGameModeState()
{
    return gRecord.state;
}

int SpecialModeIsBusy()
{
    return std::find(std::begin(kBusyStates), std::end(kBusyStates), gRecord.state) != std::end(kBusyStates) ? 1 : 0;
}

void SpecialModeStart()
{
    if (gRecord.state != 0)
        return;
    gRecord.bgm = static_cast<int>(BgmManager::Play(kBgmGroup, kBgmTrack, 0));
    BgmManager::OrRequestFlags(gRecord.bgm, kBgmOption);
    StaffRollDisplay::Start();
    gRecord.state = 1;
    gRecord.step = 0;
    gRecord.skipTimer = false;
}

void SpecialModeStartAt(int section)
{
    struct cEntry {
        int room, entry, state;
    };
    static constexpr cEntry kEntries[] = {{0x120, 1, 2}, {0x210, 5, 5}, {0x5D0, 1, 8}, {0x5E0, 4, 11}};
    if (section == 0) {
        SpecialModeStart();
        return;
    }
    if (section < 1 || section > 4)
        return;
    const cEntry& e = kEntries[section - 1];
    gRecord.timer = 0;
    SceneManager::RequestRoom(e.room, e.entry, 0);
    gRecord.state = e.state;
    gRecord.step = 0;
    gRecord.skipTimer = true;
}

void SpecialModeUpdate()
{
    if (gRecord.state == 0)
        return;
    UpdateTimer();
    StepState();
    StepSectionEnd();
}

void SpecialModeApplyLoadout()
{
    gRecord.endStep = kEndNone; // a pending section end ends with its room
    switch (gRecord.state) {
    case 2:
    case 7:
    case 8:
        FixedLoadout(0, 0, 0, 0, false);
        break;
    case 4:
    case 5:
        FixedLoadout(2, 1, 6, 7, true);
        break;
    case 11:
        SpecialModeRestoreLoadout();
        break;
    default:
        break;
    }
}

void SpecialModeSaveLoadout()
{
    cLoadout& l = gRecord.loadout;
    if (l.saved)
        return;
    l.technique = cGameProgress::TestFlagSet3(kTechnique) != 0;
    std::memcpy(l.words, WeaponWords(), sizeof l.words);
    l.saved = true;
}

int SpecialModeRestoreLoadout()
{
    cLoadout& l = gRecord.loadout;
    if (!l.saved)
        return 0;
    if (l.technique)
        cGameProgress::SetFlagSet3(kTechnique);
    else
        cGameProgress::DisableTechnique(kTechnique);
    std::memcpy(WeaponWords(), l.words, sizeof l.words);
    l.saved = false;
    return 1;
}

void SpecialModeSetWeaponSet1(int w0, int w2, int w1, int w3)
{
    SetWeaponSet(0, w0, w2, w1, w3);
}

void SpecialModeSetWeaponSet2(int w0, int w2, int w1, int w3)
{
    SetWeaponSet(1, w0, w2, w1, w3);
}

void SpecialModeOnRoomScriptEnd()
{
    if (gRecord.state == 0)
        return;
    if (gRecord.deathOnce) {
        // The calling task waits until it ends with its room.
        while (ScenarioManager::GetCurrentTask() != nullptr)
            ScenarioManager::Wait(1);
        return;
    }
    gRecord.deathOnce = true;
    BeginSectionEnd(kScriptEndFrames, false);
}

void SpecialModeOnDeath()
{
    if (gRecord.deathOnce)
        return;
    gRecord.deathOnce = true;
    BeginSectionEnd(kTaskHalfFrames, true);
}

void SpecialModeReset()
{
    gRecord = cRecord{};
}

void SpecialModeResetRestoring()
{
    SpecialModeRestoreLoadout();
    SpecialModeReset();
    StaffRollDisplay::Reset();
}

void SpecialModeSetState(int state, int step)
{
    gRecord.state = state;
    gRecord.step = step;
}

void SpecialModeNextState()
{
    ++gRecord.state;
    gRecord.step = 0;
}

void SpecialModeOff()
{
    gRecord.state = 0;
}

int SpecialModeTimer()
{
    return gRecord.timer;
}

int SpecialModeSubStep()
{
    return gRecord.step;
}

const cLoadout& SpecialModeLoadout()
{
    return gRecord.loadout;
}

namespace {

// The sound system's question (sound/SoundSceneCalls.h).
[[maybe_unused]] const bool gSoundSpecialMode = (SoundSceneCalls().specialGameMode = IsSpecialGameMode, true);

} // namespace
