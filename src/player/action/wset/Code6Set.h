#pragma once
// The set of hand and foot codes 6 and 14 (guns worn on hands and feet,
// actions 132-164): its packs, banks, work words, the slot forms and the
// pieces its actions share.

#include "player/action/wset/WsetFrame.h"

#include <cstdint>

namespace wset::c6 {

constexpr int kFirst = 132;
constexpr int kLast = 148;
constexpr char kHandPack[] = "wp00ac.dat";
constexpr char kFootPack[] = "wp00ad.dat";
constexpr char kSharedPack[] = "pl0010.dat";
constexpr char kCode9Pack[] = "wp00a3.dat";
constexpr std::uint32_t kHandBank = 0x30002;
constexpr std::uint32_t kFootBank = 0x30041;
constexpr std::uint32_t kOwnBank = 0x10000;
constexpr std::uint32_t kCode9Bank = 0x30003;
// Sound table of the bank "wp0002" (both codes) and its two entries.
constexpr int kSoundTable = 0x30002;
constexpr int kSoundShort = 2;
constexpr int kSoundLong = 10;
constexpr float kFireFrames = 30.0f;

// The weapon codes of the set.
inline bool IsSetCode(int code) { return code == 6 || code == 14; }

// Work words of the set's actions (12 is the hold count, 16-19 the lunge).
enum eWork {
    companionUseDelay = 0,
    fireTimer = 1,
    kLoopCount = 2,
    kSecondTimer = 3,
};

// Actions 155-164 and their work words beside those above: the rise of
// 155, the aim delay, the air-hold delay of 159, the lunge damping rate of
// 162, the mash of 163 (its wait and its hold timer share a word); 18 is
// lungeValue, the amount of the four lunge floats 16-19.
constexpr int kFirstLate = 155;
constexpr int kLastLate = 164;
enum eLateWork {
    riseActive = 4,
    riseSpeed = 5,
    riseFrames = 6,
    aimDelay = 7,
    airHoldDelay = 8,
    lungeRate = 9,
    mashRate = 10,
    mashTimer = 11,
    idleCount = 13,
    lungeValue = 18,
};

// The side of an action: its button, its slots and its bank.
enum class eSide : std::uint8_t { kHand, kFoot };
inline int ButtonOf(eSide s) { return s == eSide::kHand ? kHandButton : kFootButton; }
inline int OtherButtonOf(eSide s) { return s == eSide::kHand ? kFootButton : kHandButton; }
inline int FirstSlotOf(eSide s) { return s == eSide::kHand ? 0 : 2; }

// The slot's form: 1 the second form (variant word 1), else 0.
int FormOf(int slot);

// The two weapons of a side: their own motion (code < 0: none), the
// cleared autoReturn (they hold their firing motion), effectState.
void SideMotion(pl0000& p, eSide side, int code);
void HoldSideMotion(pl0000& p, eSide side);
void SetSideEffectState(pl0000& p, eSide side, std::uint32_t state);

// An effect of a bank on a player handle (0-2): on the player alone
// (slot < 0) or as a pair on the player (sub-variant 0) and the weapon of
// the slot (sub-variant 3).
void Effect(pl0000& p, int handle, std::uint32_t bank, int effect, int slot);
// Entry of the "wp0002" sound table, joined to the motion's sound list so
// that it stops with the motion.
void MotionSound(pl0000& p, int entry);

// The attack start of a side: weaponSetAttack, the challenge count of the
// side, the turn.
void StartSideAttack(pl0000& p, eSide side);
// The per-frame words of the action: attack markers, the press buffers
// (15 or 20 frames, 0 unchanged) and the slot-shot words.
void RaiseSetWords(pl0000& p);

// ---- the dives, the rush, the flurry and the foot finishers (144-154)
// Their work words (the hold count 12 is the rush's speed; 16-19 the
// lunge); each start step sets the ones its action reads.
enum eDiveWork {
    fallFrames = 4,
    stompVibration = 5,
    shockDelay = 6,
    rushKeepFrames = 4,
    rushPressSkip = 5,
    rushMinFrames = 6,
    propTimer = 7,
    propCount = 8,
    kickIndex = 9,
    flurryPresses = 10,
    flurryTimer = 11,
    rushSpeed = 12,
};
constexpr int kFlurryFirst = 149;
constexpr int kFootFinisherLast = 154;
// The dives' landing and fall limits in the check (144, 146): true when
// the action changed.
bool DiveCheck(pl0000& p);
// The flurry props of a rush or flurry step under the special-prop
// condition: every 15 frames from the first, at most eight.
void PropRhythm(pl0000& p);
// The companion part at its follow offset 60 (mode 0) with the player's
// effect 184 on it (sub-variant 1); on the player too (sub-variant 0)
// always or only with a companion.
void CompanionEffect184(pl0000& p, bool playerAlways);
// The pair form of the combined finishers: 1 for the hands, 2 for the
// feet, each with code 6 or 14 in its second form.
int PairForm(const pl0000& p);
// The hand (foot) weapons' code by the slot's form (second, first) while
// the slot holds code 6 or 14.
void FormCode(pl0000& p, eSide side, int second, int first);

} // namespace wset::c6
