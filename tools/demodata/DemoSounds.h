#pragma once
// The demo game's sounds, every wave ADX so that the program's voice pools
// play them: the cue sheet of the demo's music tracks (looping chords), the
// room banks of the areas' common rooms ("r100", "r180": a footstep on every
// cue of the room list, which the player's footfalls name by ground and
// step), the player's effect bank ("pl0010": a swish, the step sound among
// them) and its voice bank ("pl0000": a shout). Empty when the codec
// library has no ADX encoder.

#include "fixtures/ByteWriter.h"

#include <cstdint>
#include <vector>

namespace demodata {

// The walk's left step on the plain floor, as the sound check names it.
inline constexpr char kFootstepBank[] = "r100";
inline constexpr int kFootstepCue = 20;

// The core cue table ("core" of "core.dat"): cue 0 a steady tone, the
// menus' cursor, decide and cancel cues (the cursor's a short blip, the
// decide's a rising chime, the cancel's a falling one), and the pause
// menu's opening, tab and pane cues on the same waves.
inline constexpr std::uint32_t kCoreToneCue = 0;
inline constexpr std::uint32_t kMenuDecideCue = 30, kMenuCursorCue = 31, kMenuCancelCue = 32;
inline constexpr std::uint32_t kPauseMenuMoveCues[] = {290, 296, 297};
inline constexpr std::uint32_t kPauseMenuDecideCues[] = {181, 285};
// The room gates' trips (280 the shop's, 281 the challenge's) and the
// challenge gate's announcement (282), on the decide's chime.
inline constexpr std::uint32_t kGateCues[] = {280, 281, 282};
fixtures::Bytes DemoCoreSoundTable();
// The "DAT" pack of the music table: one looping chord a sheet cue.
fixtures::Bytes DemoMusicSheetPack(int cues);
// A cue sheet pack named after its owner whose cue 0 plays one short ADX
// wave (no voice pool plays the PCM test format).
fixtures::Bytes DemoOneCueSheetPack(const char* owner);
// The room's sound bank ("sdx"); empty for a room without one.
fixtures::Bytes DemoRoomSoundBank(int room);
fixtures::Bytes DemoPlayerEffectBank();
// The voice bank's table; its sheet is read from the loose file
// kVoiceSheetPath (DemoPlayerVoiceSheet).
fixtures::Bytes DemoPlayerVoiceBank();
inline constexpr char kVoiceSheetPath[] = "data/se/pl0000.acb";
// The em0000 family's cue table "em0000" (of the family pack): the hit
// cues 14 and 17 a swish, the pain voices 24 and 25 and the dying cry 32 a
// shout.
fixtures::Bytes DemoEnemySoundBank();
// The cue table "wp0002" (entries 2 and 10) of the hand weapon's pack.
fixtures::Bytes DemoGunSetSoundTable();
fixtures::Bytes DemoPlayerVoiceSheet();
// A cue table of the owner whose numbers all play the swish.
fixtures::Bytes DemoSwishCueTable(const char* owner, const std::vector<std::uint32_t>& numbers);

} // namespace demodata
