#pragma once
// The special game mode, the playable ending: the staff roll runs over one
// long BGM track while the player is moved through four rooms in turn and
// fights in each. The ending timer follows the track's playback position
// (or counts frames when the track does not play) and decides when each
// room section ends and the next room is asked for; for the sections the
// weapon sets are replaced by fixed ones and restored afterwards. A death
// ends the current section early. Game task only.

#include <cstdint>

namespace EndingMode {

constexpr int kBgmGroup = 0;
constexpr int kBgmTrack = 159;
constexpr int kLastState = 12;
constexpr int kTechnique = 22;
constexpr int kLoadoutWords = 14;

struct cLoadout {
    bool saved = false;
    bool technique = false;
    std::uint32_t words[kLoadoutWords] = {};
};

} // namespace EndingMode

int IsSpecialGameMode();
// The mode's state (0 while it is off).
int SpecialGameModeState();
int SpecialModeIsBusy();
void SpecialModeStart();
// Section 0: SpecialModeStart; 1-4: straight to that room's hold state,
// without waiting for the timer.
void SpecialModeStartAt(int section);
void SpecialModeUpdate();
// Scene entry: the loadout of the state's room.
void SpecialModeApplyLoadout();
void SpecialModeSaveLoadout();
int SpecialModeRestoreLoadout();
void SpecialModeSetWeaponSet1(int w0, int w2, int w1, int w3);
void SpecialModeSetWeaponSet2(int w0, int w2, int w1, int w3);
// From a room script's task at its end.
void SpecialModeOnRoomScriptEnd();
// The room scripts' name: the section ends (a second call does not return).
inline void EndSpecialModeIfActive() { SpecialModeOnRoomScriptEnd(); }
// A death in the mode: the current section ends early, once.
void SpecialModeOnDeath();
// Game task start: everything cleared, death-once set. The restoring form
// puts the loadout back first.
void SpecialModeReset();
void SpecialModeResetRestoring();
void SpecialModeSetState(int state, int step);
void SpecialModeNextState();
void SpecialModeOff();
int SpecialModeTimer();
int SpecialModeSubStep();
const EndingMode::cLoadout& SpecialModeLoadout();
