#pragma once
// The em1000 family's packs, laid out as the object file manager finds
// them under data/: "em/em1003.dat" (the demo player's figure as
// "pl0010.wmb" with a texture of its own green, kEm1000Argb, and its
// second set "pl0010texA.wtb"),
// "em/em100f.dat" (the player's motions the double plays, each with its
// sequence: Em1000Motions, and the bank "em1000.eff") and "em/em100e.dat"
// (empty: the demo plays no linked action).

#include "demodata/DemoEffectLooks.h"
#include "demodata/DemoPadScript.h"
#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"
#include "fixtures/motion/SeqWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr char kEm1003PackPath[] = "data/em/em1003.dat";
inline constexpr char kEm100fPackPath[] = "data/em/em100f.dat";
inline constexpr char kEm100ePackPath[] = "data/em/em100e.dat";
inline constexpr std::uint32_t kEm1000Argb = 0xFF30B848u;
inline constexpr int kEm1000IdleFrames = 60, kEm1000WalkFrames = 40;

// The kind's body pack: its model and textures under the member names
// (em1003: "pl0010", em1001: "pl0041").
fixtures::Bytes Em1000BodyPack(const char* model);
fixtures::Bytes Em100fPack();

// Bit n of a sequence flag word, counted from the most significant bit.
constexpr std::uint32_t Em1000FlagBit(int n)
{
    return 0x80000000u >> n;
}
// One motion of "em100f.dat": its member, its sequences (null: none), its
// length, the root's travel per frame, its flag windows and whether one
// attack window covers its middle third.
struct cEm1000Motion {
    const char* motion;
    const char* seq;
    const char* strongSeq;
    int frames;
    bool loop = false;
    float forward = 0.0f;
    std::vector<fixtures::SeqFlagWindowSpec> flags = {};
    bool strikes = false;
};
// The demo's motions: idle, walk, jump, fall, land, the dodges, the back
// flip, the counter, the deflections, the companion form, the ground and
// air strings; the strings' sequences open window A bit 4 (the chain) and
// then bit 2 (the decision) in their last frames and strike in between.
std::vector<cEm1000Motion> Em1000Motions();
// With `strikePoses` the figure's attack motions ("pl0010_..." that strike)
// bend its column forward at bone 1, up to kEm1000StrikeLean radians in
// their middle (the demo's "em100f.dat" does); without, they stand as the
// others do.
inline constexpr float kEm1000StrikeLean = 0.7f;
fixtures::Bytes Em100fPackOf(const std::vector<cEm1000Motion>& motions, bool strikePoses = false);
// The members of such a pack (a motion named again brings only its sequence).
std::vector<fixtures::DatMember> Em100fMembersOf(const std::vector<cEm1000Motion>& motions, bool strikePoses = false);
fixtures::Bytes Em100ePack();
// The family's effect bank "em1000.eff" (effects 0-20, nothing drawn).
fixtures::DatMember Em1000BankMember();
// The motorcycle's pack "gm0026.dat": the bike (the player's figure under
// "gm0026.wmb"/".wtb", its wheels on bones 3 and 5), its motions
// "es009d_NNN.mot" and the rider's "pl0010_0a3"-"_0b6" with em1000's
// sequences (the turns open window A bit 3, the shot bit 6).
std::vector<cEm1000Motion> Em1000RideMotions();
fixtures::Bytes Gm0026RidePack();

// In room 0x191 (DemoWeaponFamilies.h) set kEm1000Set holds one em1003
// (variant 1, level 1) at kEm1000At; the settings file
// ("demo-em1000-settings.txt") arms that set alone.
inline constexpr int kEm1000Set = 22;
inline constexpr char kEm1000SettingsName[] = "demo-em1000-settings.txt";
inline constexpr float kEm1000At[3] = {0.0f, 0.0f, 12.0f};
fixtures::EtbSetSpec Em1000Set();
// That set under another number, the double (or another object) at another
// point.
// `yaw` in steps of 2 degrees (90 faces -z).
fixtures::EtbSetSpec Em1000SetOf(int number, const float (&at)[3], std::uint32_t objectId = 0x21003,
                                 std::int8_t yaw = 0);
std::string Em1000SettingsText();
// Its packs and the settings file.
std::vector<cGameFile> DemoEm1000Files();

// The duel: set kDuelSet of room 0x191 holds the same double at kDuelAt;
// "demo-duel-settings.txt" arms it alone, and its scripted pad strikes
// (Y) kDuelStrikes times kDuelStrikeStride frames apart from
// kDuelFirstStrike (the double has walked up by then), backs away
// kDuelBackFrames frames with the lock-on (R1) held, facing the double,
// then fires (X) kDuelShots times kDuelShotStride frames apart, still
// locked on. The landed strikes draw the double's counter.
inline constexpr int kDuelSet = 41;
inline constexpr char kDuelSettingsName[] = "demo-duel-settings.txt";
inline constexpr float kDuelAt[3] = {-9.0f, 0.0f, 10.0f};
inline constexpr int kDuelFirstStrike = 130, kDuelStrikeStride = 20, kDuelStrikes = 30;
inline constexpr int kDuelBackFrames = 60, kDuelShots = 10, kDuelShotStride = 10;
inline constexpr unsigned kDuelStrikeBit = 0x80, kDuelFireBit = 0x40, kDuelLockBit = 0x2000;
// `strikes` strikes kDuelStrikeStride frames apart from `first`.
std::vector<cPadStep> DuelStrikes(int first, int strikes);
// Once the duel is under way the double is set to its summoned strike of
// kind 1 (action 30, "[DEV_OBJ_ACTION]"): em1003's copy et0083 ("data/et/
// et0083.dat", preloaded with the room: a white box under the names of
// et0062's model and et007a's bank) strikes from the player's side with
// "em100f.dat\\et0062_002.mot" and its sequence "et007a_002_0.seq".
inline constexpr std::uint32_t kDuelDoubleId = 0x21003, kDuelCopyId = 0x60083;
inline constexpr char kDuelCopyPackPath[] = "data/et/et0083.dat";
inline constexpr int kDuelSummonFrame = 420, kDuelSummonAction = 30, kDuelCopyFrames = 40;
inline constexpr float kDuelCopyHalf = 0.5f;
inline constexpr std::uint32_t kDuelCopyArgb = 0xFFF0F0F0u;
fixtures::Bytes DuelCopyPack();
// The duel's muzzle flashes on GL: the demo gun set's pack whose bank
// draws the shot effects each gun piece starts as it fires (2 x piece and
// 40 + piece) as magenta billboards beside the piece's box (disabled when not
// `shown`); the GL test of the double's barrage puts it in its own game
// folder (the shared set's bank draws nothing, for every other picture).
inline constexpr std::uint32_t kDuelMuzzleRgb = 0xff30ff;
inline constexpr int kDuelMuzzleLife = 20;
inline constexpr float kDuelMuzzleOut = 0.6f;
// The look of gun piece `piece`'s flash.
cEffectLook DuelMuzzleLook(int piece);
fixtures::Bytes DuelMuzzleGunPack(bool shown);
// The duel's end ("demo-duel-end-settings.txt"): the same set and pad of
// strikes; at frame kDuelEndDownFrame, after its barrage has begun, the
// double is set to its knock-down (action 46, "[DEV_OBJ_ACTION]"): it falls
// and gets up (49 from its get-up step); a developer hit of kDuelEndHit at frame kDuelEndHitFrame (before
// any strike lands) leaves it 1 hit point, so the first strike that lands
// blows it away dead: it flies, dies, is defeated and drops its currency.
inline constexpr char kDuelEndSettingsName[] = "demo-duel-end-settings.txt";
inline constexpr int kDuelEndDownFrame = 90, kDuelEndDownAction = 46;
inline constexpr int kDuelEndHitFrame = 100, kDuelEndHit = 9999;
std::string DuelEndSettingsText();
// The duel's knock-down by a strike ("demo-duel-knockdown-settings.txt"):
// the same set and strikes; at frame kDuelDownStrikeFrame, while the double
// stands in its barrage at kDuelDownStrikeAt, a strike of the player of
// type kDuelDownStrikeType (a knock-down class) lands on its hurt volumes
// ("[DEV_ATTACK]" with the player's strikes' filter): its own hit intake
// knocks it down (46) and it gets up (49).
inline constexpr char kDuelDownSettingsName[] = "demo-duel-knockdown-settings.txt";
inline constexpr int kDuelDownStrikeFrame = 100, kDuelDownStrikeType = 35, kDuelDownStrikePower = 50;
inline constexpr float kDuelDownStrikeAt[3] = {-5.96f, 1.0f, 9.3f};
inline constexpr float kDuelDownStrikeRadius = 1.5f;
inline constexpr int kDuelDownStrikeFilter = 1;
std::string DuelDownSettingsText();
// The duel's counter ("demo-duel-counter-settings.txt"): the same set and
// strikes at difficulty 3, where the double counts three of every four
// strikes toward its counter (one in four at 0-1, one in two at 2): the
// third counted strike is countered (action 9). The strikes that land come
// from every side of the double (a strike from behind counts one time in
// four), so its pad strikes twice as many times as the duel's.
inline constexpr char kDuelCounterSettingsName[] = "demo-duel-counter-settings.txt";
inline constexpr int kDuelCounterDifficulty = 3, kDuelCounterStrikes = 2 * kDuelStrikes;
std::string DuelCounterSettingsText();
// The duel's deflection ("demo-duel-deflect-settings.txt"): the same set;
// from kDuelDeflectFirst, while the double walks up from afar, the pad
// fires (X) kDuelDeflectShots times kDuelDeflectStride frames apart. The
// player's pistols aim at the double's body (its lock-on point, the first
// bone at its middle); shots that meet its front more than 4 units away
// are deflected (action 10) and sent back.
inline constexpr char kDuelDeflectSettingsName[] = "demo-duel-deflect-settings.txt";
inline constexpr int kDuelDeflectFirst = 40, kDuelDeflectShots = 30, kDuelDeflectStride = 12;
std::string DuelDeflectSettingsText();
fixtures::EtbSetSpec DuelSet();
std::string DuelSettingsText();
// The duel's pad script.
std::vector<cPadStep> DuelPad();
// The settings arming `set` alone in room 0x191 with the pad script.
std::string DuelSettingsTextOf(int set, const std::vector<cPadStep>& pad);
std::vector<cGameFile> DemoDuelFiles();

} // namespace demodata
