#pragma once
// The set of foot weapon code 8 (actions 183-194, pack "wp00a5.dat"): the
// actions by role, their work words, the check rows, the kick skeleton
// shared by every member, the flurry loop and the spin.

#include "player/action/OwnMoves.h"
#include "player/action/StepRunner.h"

#include <cstdint>

namespace kick8 {

enum eKick8 : int {
    FootKickString = 183,
    DashJumpKick = 184,
    StickSpin = 185,
    KickFlurry = 186,
    DoubleHandKick = 187,
    DoubleHandDoubleKick = 188,
    DoubleHandTripleKick = 189,
    TripleHandKick = 190,
    AirDoubleHandKick = 191,
    AirTripleHandKick = 192,
    HandKick = 193,
    PauseKick = 194,
};
constexpr int kFirst = FootKickString;
constexpr int kLast = PauseKick;
constexpr int kFootCode = 8;
constexpr int kAltHandCode = 9;
constexpr int kRunAction = 6;

constexpr char kPack[] = "wp00a5.dat";
constexpr char kOwnPack[] = "pl0010.dat";
constexpr char kAltPack[] = "wp00a3.dat";
constexpr std::uint32_t kBank = 0x30005;
constexpr std::uint32_t kOwnBank = own_moves::kOwnBank;
constexpr int kCues = 0x30005;
constexpr int kCue = 7;
constexpr int kPlayerCues = 0x10010;
constexpr int kTurnCue = 0xc1;
constexpr int kOpeningEffect = 0x44;
constexpr int kHitEffect = 0x3f;
constexpr float kWindowFrames = 45.0f;
constexpr float kPropFrames = 15.0f;
constexpr int kNone = -1;

// Work words: ints 0-7, floats 8-15, the local velocity 16-19.
enum eWork {
    kLoopIndex = 0,   // flurry loop index; 185 spin level; 184 rising
    kPresses = 1,
    kExtensions = 2,  // spin extensions left; 185 loops left
    kFinisher = 3,    // 185 finisher requested
    kLevelTimer = 8,  // 185 level timer; 184 rise speed
    kWindow = 9,      // flurry and spin window; 184 rise time
    kHoldTime = 12,   // foot hold time; spin turn-sound timer
    kSavedYaw = 13,
    kCompanion = 14,  // companion delay; spin turn factor
    kCooldown = 15,
    kVecX = 16,
    kVecZ = 18,
};

// A motion and its sequence: the motion's pack and number, the
// sequence's pack (null: the motion's) and track (kNone: none).
struct cClip {
    const char* pack = nullptr;  // null: no motion
    std::int16_t number = 0;
    const char* seqPack = nullptr;
    std::int8_t seq = 0;
};

constexpr cClip Wp(int n, int seq = 0)
{
    return {kPack, static_cast<std::int16_t>(n), nullptr, static_cast<std::int8_t>(seq)};
}
constexpr cClip Own(int n, const char* seqPack = nullptr, int seq = 0)
{
    return {kOwnPack, static_cast<std::int16_t>(n), seqPack, static_cast<std::int8_t>(seq)};
}

// Plays a clip at the time scale from frame start; a clip without a motion
// plays nothing.
void PlayClip(pl0000& p, const cClip& c, float blend, float start = 0.0f, std::uint32_t flags = 0);

// ---- the skeleton (every member)

// The check of an action 183-194.
void Check(pl0000& p);
// The prologue every frame: the press buffers (when above 0), the combo
// timers, the attack words; 186 passes plain.
void Prologue(pl0000& p, int buffers, bool plain = false);
// Effect n of the foot weapon's bank on the player (sub-variant 0) and on
// the foot weapon (3) through a handle, or without one (handle null).
void FootPair(pl0000& p, EspHandle* handle, int effect);
// The foot hold: time-scaled frames down, 10 raise attackHold; cancel
// words drop it when cancelled is set.
void CountFootHold(pl0000& p, bool cancelled);
// The timed props of a loop: every 15 frames under the prop condition.
// kind < 0 alternates 25 (odd counts) and 29 (even).
void TimedProps(pl0000& p, int kind);
// The local velocity back to (0, 0, 0, 1).
void ResetVec(pl0000& p);
// Counts the companion delay down once; true when it ran out this time.
bool CountCompanion(pl0000& p);
// Sets companionAttackLatch when the companion exists.
void LatchCompanion(pl0000& p);
// The companion's follow offset with effect 0xb8 on the player and on it.
void CompanionSetUp(pl0000& p);
// The tail: facing, lunge (forward at B0 when above 0), decay, hits.
struct cTailRule {
    bool faceAlways = false;    // or only while the face timer runs
    bool faceNeedsTarget = false;
    float lungeB0 = 0.0f;
    bool hitEffect = false;
    float hitLift = 0.0f;
    float hitPause = 3.0f;
    bool skipFace = false;      // the spin owns the yaw
};
void Tail(pl0000& p, const cTailRule& rule);
// The end at the motion's end (or the fall when alwaysFall).
own_moves::eFrame EndAtEnd(pl0000& p, bool alwaysFall = false);
// The wrapped-angle spin stop: true when the window is out and the yaw
// reached (or this frame's turn would cross) the saved yaw.
bool SpinReachesStart(float yaw, float saved, float turn);

// ---- the flurry loop (186 at steps 2-9, 187 and 191 at steps 6-11)

struct cFlurry {
    int kickStep;            // the first loop kick's step (2 or 6)
    cClip opening;
    cClip loops[4];
    int loopCount;           // 4, or 2 (187 plays its two by step)
    int loopEffect;
    bool loopEffectOnHandle;  // 187's pair goes through actionEffects[0]
    cClip closing;
    float damp;              // the loop steps' damp floor
    int propKind;            // timed props (kNone: 186's alternating kinds)
    bool finisher;           // 186 parameter 3
    bool closeAtOut;          // 187, 191: the window out closes at A6 or the end
    bool downShots;          // 191: B5 and B6 shots
};
// The loop's steps; answers kLeft when the action ended.
own_moves::eFrame RunFlurry(pl0000& p, const cFlurry& f, const own_moves::cStepGo& go);
// The opening of the flurry inside 187 and 191 (step 4).
void OpenFlurry(pl0000& p, const cClip& opening);

// ---- the spin (188, 190, 192 from step 4)

struct cSpin {
    cClip opening;
    cClip spin;
    int effect;
    cClip closing;
    float damp;
    bool companion;   // 188: companionAttackRequest in steps 5 and 7
    bool alwaysFall;  // 192
};
own_moves::eFrame RunSpin(pl0000& p, const cSpin& s, const own_moves::cStepGo& go);

// ---- the members
void ExecKickString(pl0000& p);  // 183, 189, 193, 194, 187, 191
void ExecFlurry(pl0000& p);      // 186
void ExecSpinKick(pl0000& p);    // 188, 190, 192
void ExecStickSpin(pl0000& p);   // 185
void ExecDashJumpKick(pl0000& p);  // 184

// The sense of a circled stick from the eight sector timers: 1 when the
// rising steps are at least as many as the falling ones.
int CircleSense(const float (&timers)[8]);
// The run's check with foot code 8: a stick circled for more than 15
// frames starts the stick spin with its sense; true when it started.
bool RunCircleCheck(pl0000& p);
// The hand weapon has created its attached copy (the code-9 weapon).
bool AttachmentCreated(pl0000& p);

} // namespace kick8
