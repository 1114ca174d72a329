#pragma once
// The armoured enemy's packs, laid out as the object file manager finds
// them under data/: "em/em0050.dat" (a box figure on the bones its volumes,
// pieces and effects name, bone 6 the head; meshes 0-22 as its mesh groups
// name them: the body 0, the armour plates 3-8 and their broken forms 9,
// 12-16, the look plates 1, 2, 10, 11, mesh 18 on the blade bone, the
// halves 19-22; a texture), "em/em005f.dat" (the family's "em0050.eff" with
// the effects its code starts, the charge's loop drawn (kEm0050ChargeRgb), the cue table "em0050", and the motions of
// its start and fighting loop with their sequences; the strikes' windows of
// kind 1 on bone 147) and "wp/wp0201.dat" (a plate, the held piece).
//
// In room 0x191 (DemoWeaponFamilies.h) set kEm0050Set holds one em0050 of
// start type 4 at kEm0050At, behind the player's start and facing it; it
// arms only within kEm0050ArmRadius of that point (the room's other demos
// never go there). The settings file ("demo-em0050-settings.txt") arms that
// set alone and plays a scripted pad: the stick pulled back (the player
// runs there) from kEm0050WalkFrom for kEm0050WalkFrames, then strikes,
// one tap every kEm0050TapStride frames in strings of four, then draws it
// out to mid range (kEm0050AwayFrom, kEm0050BackAfter). The finisher's
// settings ("demo-em0050-finisher-settings.txt") keep the gauge at 400 (the
// gauge prompt's) and fight it with the pad alone, no developer hit:
// kEm0050FinisherTaps strikes in strings of four, then the prompt's
// buttons (kEm0050PromptBits) every kEm0050PromptStride frames from
// kEm0050FirstPrompt: the first takes the prompt, the rest mash the
// takedown's gauge. The strikes land on its first damage volume, before
// the face (bone 6 stands low), and those taken in its active look fill
// its stun meter: it is stunned (action 33) before the prompt. The first
// train is short (kEm0050FirstPrompts): the player's takedown (302) at a
// low level leaves it a couple of thousand, the last blow's 100 do not
// kill it (effect 73, the heavy flinch); the next, full train takes the
// prompt again and the second takedown finishes it. The em0050 demo's
// strikes are the same and stun it too.

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"

#include <string>
#include <vector>

namespace demodata {

inline constexpr char kEm0050PackPath[] = "data/em/em0050.dat";
inline constexpr char kEm005fPackPath[] = "data/em/em005f.dat";
inline constexpr char kWp0201PackPath[] = "data/wp/wp0201.dat";
inline constexpr int kEm0050Meshes = 23;
// The head's bone (6) height; its helmet is drawn above, at 2.85.
inline constexpr float kEm0050HeadBoneY = 1.4f;
inline constexpr std::uint32_t kEm0050Argb = 0xFF5080C0u;
// The back armour's (mesh 3) colour, gone when armour bit 31 breaks.
inline constexpr std::uint32_t kEm0050ArmourArgb = 0xFF20E040u;
// The charge's running loop (effects 52, 103 of em0051 and 148 on the hard
// difficulties, on the enemy): a pink billboard beside the body's bone 1,
// gone as the loop ends (the next motion fades it).
inline constexpr std::uint32_t kEm0050ChargeRgb = 0xff30a0;
inline constexpr int kEm0050ChargeBone = 1;
inline constexpr float kEm0050ChargeAt[3] = {1.2f, 0.0f, 0.0f};
inline constexpr int kEm0050ChargeEffects[] = {52, 103, 148};
inline constexpr char kEm0050SettingsName[] = "demo-em0050-settings.txt";
inline constexpr int kEm0050Set = 8;
inline constexpr float kEm0050At[3] = {0.0f, 0.0f, -16.0f};
inline constexpr float kEm0050ArmRadius = 8.0f, kEm0050AreaRadius = 30.0f;
inline constexpr int kEm0050WalkFrom = 30, kEm0050WalkFrames = 110;
inline constexpr int kEm0050FirstTap = 150, kEm0050TapFrames = 4, kEm0050TapStride = 16, kEm0050Taps = 40;
// Once the strikes are over the player draws it out to mid range, twice
// (kEm0050DrawOuts, every kEm0050DrawOutStride frames): the stick pushed
// away (the player runs off, the em0050 walks after it) from
// kEm0050AwayFrom for kEm0050AwayFrames, then, kEm0050BackAfter frames
// from its start, pulled back and a little to the side in kEm0050BackPulls
// pulls of kEm0050PullFrames every kEm0050PullStride frames: the player
// runs back past it to the room's far end, where it stands with the
// em0050 ahead of the camera. There the em0050 charges, side-dashes and
// turns of its own choice after the first, and beams after the second.
inline constexpr int kEm0050AwayFrom = 1230, kEm0050AwayFrames = 150, kEm0050BackAfter = 270;
inline constexpr int kEm0050DrawOuts = 2, kEm0050DrawOutStride = 1070;
inline constexpr int kEm0050BackPulls = 8, kEm0050PullFrames = 20, kEm0050PullStride = 22;
inline constexpr float kEm0050BackSideways = 0.3f;
inline constexpr unsigned kEm0050HandBit = 0x80;
// The taps come in strings of kEm0050StringTaps with kEm0050StringGap
// strides between them: each string ends before its fifth press, the
// barrage whose guns fire, so no shot of the player's flies in the fight.
inline constexpr int kEm0050StringTaps = 4, kEm0050StringGap = 3;
// The frame of tap `tap`.
int Em0050TapFrame(int tap);
inline constexpr char kEm0050FinisherSettingsName[] = "demo-em0050-finisher-settings.txt";
inline constexpr int kEm0050Gauge = 400, kEm0050FinisherTaps = 40;
// The prompt's presses come in kEm0050Takedowns trains, the first of
// kEm0050FirstPrompts, the others of kEm0050Prompts, kEm0050TakedownStride
// frames apart, each about as long as a takedown: between them no press
// strikes (a fifth press in a row would fire the barrage's guns). The
// first comes 30 frames after the last strike.
inline constexpr int kEm0050FirstPrompt = 1236, kEm0050PromptFrames = 2, kEm0050PromptStride = 4,
                     kEm0050FirstPrompts = 20, kEm0050Prompts = 45, kEm0050Takedowns = 2,
                     kEm0050TakedownStride = 330;
inline constexpr unsigned kEm0050PromptBits = 0xa0;

// The model alone, with the bones of these ids (all when empty).
fixtures::Bytes Em0050Model(const std::vector<int>& boneIds = {}, int meshes = kEm0050Meshes);
// The model pack under the members "name.wmb" and "name.wtb" (em0051 the
// same figure).
fixtures::Bytes Em0050PackWith(fixtures::Bytes model, const char* name = "em0050");
fixtures::Bytes Em0050Pack();
// The family pack; without its motions when `motions` is false. Members
// of `extra` take the place of the demo's of the same name.
fixtures::Bytes Em005fPack(bool motions = true, std::vector<fixtures::DatMember> extra = {});
// The running demo's fighting motions and their sequences, members of the
// family pack (the tests' pack lacks them).
std::vector<fixtures::DatMember> Em0050FightMembers();
fixtures::Bytes Wp0201Pack();
fixtures::EtbSetSpec Em0050Set();
std::string Em0050SettingsText();
std::string Em0050FinisherSettingsText();
std::vector<cGameFile> DemoEm0050Files();

} // namespace demodata
