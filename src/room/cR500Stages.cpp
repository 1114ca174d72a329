// Room 0x500's four shooting stages: each a timeline of steps (waves,
// waits, scenery groups, pack swaps, cues, a boss) run in order by
// RunSteps, then the next stage in the same task. Stage D's boss, its
// escorts and the course's end follow its table in code.

#include "room/cR500.h"

#include "enemy/CourseEnemyWords.h"
#include "file/ObjFileManager.h"
#include "gimmick/gm0033.h"
#include "gimmick/gm00/gm004f.h"
#include "player/PlayerCourseRide.h"
#include "obj/cGameObj.h"
#include "render/FadeManager.h"
#include "room/CourseServices.h"
#include "room/OpeningRooms.h"
#include "scene/BattleEntries.h"
#include "scene/ChapterRecords.h"
#include "state/GameProgress.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/RestartPoints.h"
#include "scene/ScenarioManager.h"
#include "sound/SoundApi.h"
#include "sound/bgm/BgmSelect.h"

namespace {

// Pack bits of the swaps.
enum : std::uint32_t {
    // A bit has an effect only through its row in kPackBits; a bit without a row is passed over
    // silently. Adding a pack means adding both.
    kP10 = 0x1, kP11 = 0x2, kP60 = 0x4, kPa0 = 0x8, kP00 = 0x10, kP22 = 0x20, kP78 = 0x40, kPb0 = 0x80, kPc0 = 0x100,
};

struct cPackBit {
    std::uint32_t bit;
    std::uint32_t id;
    int variant;
};
// The variant is part of a pack's identity here: it must be the same for request and release, and
// the same as in StagePacks, which requests the first packs of a stage.
constexpr cPackBit kPackBits[] = {
    {kP10, cR500::kEm0010, 1}, {kP11, cR500::kEm0011, 1}, {kP60, cR500::kEm0060, 1}, {kPa0, cR500::kEm00a0, 1},
    {kP00, cR500::kEm0000, 0}, {kP22, cR500::kEm0022, 0}, {kP78, cR500::kEm0078, 0}, {kPb0, cR500::kEm00b0, 0},
    {kPc0, cR500::kEm00c0, 0},
};

void ReleasePacks(std::uint32_t mask)
{
    for (const cPackBit& p : kPackBits)
        if (mask & p.bit)
            ObjFileManager::Release(static_cast<int>(p.id), p.variant, 0);
}

void RequestPacks(std::uint32_t mask)
{
    for (const cPackBit& p : kPackBits)
        if (mask & p.bit)
            ObjFileManager::Request(static_cast<int>(p.id), p.variant, 0);
}

constexpr int kWaveCue = 873, kCarrierCue = 874, kBossBannerCue = 875, kBossCue = 876, kRowCue = 877;
constexpr int kEm0078Cue = 879, kInterludeCue = 880, kBossDownCue = 888, kBossInCue = 889;
// Shared by the steps that start the boss music and by kBgmUp, which stops just this track. A boss
// step that plays another track would not be stopped there.
constexpr int kBossTrack = 272;
constexpr float kBgmStart = -655350.0f;

// Returns at once when the player is up. It keeps a boss from being brought in while the player is
// down.
void WaitWhilePlayerDown()
{
    while (cR500::PlayerAlive() == 0)
        ScenarioManager::Wait(1);
}

} // namespace

// One step of a stage's timeline.
struct cR500::cStageStep {
    enum eOp : std::uint8_t {
        kSetFlag,   // a: flag
        kBoard,     // cameraState 1 and the vehicle boards the player (when it exists)
        kWait,      // a: ScenarioManager::Wait frames
        kStage,     // a: stage wait frames
        kCue,       // a: cue
        kScenery,   // a: group
        kSwap,      // a: packs released, b: packs requested
        kDirect,    // a: count, b: word 2, pos, rule, mirrored, cue, wait
        kPairs,     // a: count, b: word 2: (0, 0, -400) and (0, 35, -400) mirrored, then cue and wait
        kCarrier,   // a: count, b: path (-1: 3, 4, 5 in turn), em0011, fire, pos.y as height, mirrored, cue, wait
        kRows,      // a: z, fire: three em0000 rows
        kEm0060,    // a: count, mirrored, cue 877, wait
        kEm0078,    // a: count, fire, mirrored
        kEm00a0,    // the pair at x = 60 and -60, cue 876
        kClear,     // a: all defeated ends it too
        kBossIntro, // a: banner kind, b: cue
        kPlayerUp,  // while the player is down
        kBgmPlay,   // a: track
        kBgmDown,   // every track faded to 0 over 120 frames
        kBgmUp,     // the boss track stopped, every track faded back to 1
        kBoss,      // a: 0 em0022, 1 em00b0
        // Holds the timeline inside DeckBattle until the enemy set is spent and the player is back
        // in the seat.
        kDeck,
        kResults,   // the verse's result sequence
        kHud,       // HUD special mode 2
        kVerse,     // a: verse
    };
    eOp op;
    // The tables fill the fields by position: op, a, b, pos, rule, fire, mirrored, cue, wait. So
    // S{S::kRows, -200, 0, {}, 0, 1} means z -200, rule 0, fire 1. A field put in the middle would
    // shift the values of the steps written out in full.
    int a = 0;
    int b = 0;
    // An explicit {} in a table replaces this default and does not bring it back. That does no
    // harm in the steps that do so, kRows, kEm0060 and kEm0078, as RunSteps does not read pos for
    // them.
    D3DXVECTOR4 pos{0.0f, 0.0f, -400.0f, 2.0f};
    int rule = kFireArgument;
    int fire = 0;
    int mirrored = 0;
    int cue = kWaveCue;
    int wait = 0;
};

namespace {

using S = cR500::cStageStep;

// These positions must stay above the tables. Run-time initialisation follows the order of
// definition within a source file, and the tables copy the values.
const D3DXVECTOR4 kHigh{0.0f, 35.0f, -400.0f, 2.0f};
const D3DXVECTOR4 kLow{0.0f, 0.0f, -400.0f, 2.0f};
// Has w 1 where kLow has 2, because SpawnCarrierEnemy adds 1 to it. Using kLow for a carrier wave
// would give 3.
const D3DXVECTOR4 kCarrierLow{0.0f, 0.0f, -400.0f, 1.0f};
const D3DXVECTOR4 kTrio{0.0f, 170.0f, -333.0f, 1.0f};
constexpr int R34 = cR500::kFireRule34;
constexpr int R24 = cR500::kFireRule24;

// A wave of six em0010. The fire field is 0 because the rule alone decides; a wait of 18 makes the
// whole wave last 108 stage frames.
S Direct(int word2, D3DXVECTOR4 pos, int rule, int mirrored, int wait)
{
    S s{S::kDirect, 6, word2, pos, rule, 0, mirrored, kWaveCue, wait};
    return s;
}
// The carrier step keeps its height in pos.y and the em0011 switch in rule.
S Carrier(int count, int path, int em0011, int fire, float height, int mirrored, int cue, int wait)
{
    // Only the y of this position is used: RunSteps hands it on as the height and takes x and z
    // from kTrio or kCarrierLow.
    S s{S::kCarrier, count, path, D3DXVECTOR4(0.0f, height, -400.0f, 1.0f), em0011, fire, mirrored, cue, wait};
    return s;
}
// For steps that need two numbers at most; the remaining fields keep the defaults of cStageStep.
S Op(S::eOp op, int a = 0, int b = 0)
{
    S s{op, a, b};
    return s;
}

// A pack is requested well before its first use: em0000 is asked for right after the first trio
// and spawned only after 430 stage frames and four carrier waves. RunSteps does not check that a
// pack is ready, so these waits are its loading time. A pack is released after the last wave that
// uses it, and the table ends with em0010, em0011 and em0060 requested for stage B.
const S kStageA[] = {
    Op(S::kHud), Op(S::kScenery, 0), Op(S::kVerse, 91), Op(S::kScenery, 0),
    Direct(7, kHigh, R34, 0, 18), Op(S::kStage, 20), Direct(7, kLow, R34, 1, 18), Op(S::kStage, 20),
    Direct(7, kHigh, R34, 0, 18), Op(S::kStage, 20), Direct(7, kLow, R34, 1, 18),
    Op(S::kSwap, kP10 | kP11, kP10 | kP11), Op(S::kStage, 190),
    Op(S::kScenery, 0), Op(S::kCue, kCarrierCue), Carrier(3, -1, 1, 1, 0.0f, 0, 0, -1),
    Op(S::kSwap, kP10 | kP11, kP00), Op(S::kStage, 430),
    Op(S::kScenery, 1), Carrier(6, 2, 0, 1, 0.0f, 1, kWaveCue, 24), Op(S::kStage, 30),
    Carrier(6, 2, 0, 1, 35.0f, 0, kWaveCue, 24), Op(S::kStage, 30), Carrier(6, 2, 0, 0, 0.0f, 1, kWaveCue, 24),
    Op(S::kStage, 30), Carrier(6, 2, 0, 0, 35.0f, 0, kWaveCue, 24),
    Op(S::kSwap, kP10 | kP11, kP10 | kP11), Op(S::kStage, 240),
    Op(S::kScenery, 1), S{S::kRows, -200, 0, {}, 0, 1}, Op(S::kStage, 60), S{S::kRows, -200, 0, {}, 0, 1},
    Op(S::kSwap, kP00, kP10 | kP11), Op(S::kStage, 214),
    Op(S::kScenery, 10), Carrier(6, 2, 0, 1, 35.0f, 1, kWaveCue, 24), Op(S::kStage, 20),
    Carrier(6, 2, 0, 1, 0.0f, 0, kWaveCue, 24), Op(S::kStage, 20), Direct(7, kHigh, R34, 0, 18), Op(S::kStage, 20),
    Direct(7, kLow, R34, 1, 18),
    Op(S::kSwap, kP10 | kP11, kP10 | kP11), Op(S::kStage, 240),
    Op(S::kScenery, 10), Op(S::kCue, kCarrierCue), Carrier(3, -1, 1, 1, 0.0f, 0, 0, 1),
    Op(S::kSwap, kP10 | kP11, kP00), Op(S::kStage, 450),
    Op(S::kScenery, 10), Carrier(6, 2, 0, 1, 35.0f, 1, kWaveCue, 24), Op(S::kStage, 20),
    Carrier(6, 2, 0, 1, 0.0f, 0, kWaveCue, 24), Op(S::kStage, 20), Carrier(6, 2, 0, 1, 35.0f, 1, kWaveCue, 24),
    Op(S::kStage, 20), Carrier(6, 2, 0, 1, 0.0f, 0, kWaveCue, 24),
    Op(S::kSwap, kP10 | kP11, kP22), Op(S::kStage, 240),
    Op(S::kScenery, 10), S{S::kRows, -200, 0, {}, 0, 1}, Op(S::kStage, 60), S{S::kRows, -200, 0, {}, 0, 1},
    Op(S::kSwap, kP00, kP10 | kP11), Op(S::kStage, 254),
    Op(S::kBossIntro, 0, kBossBannerCue), Op(S::kPlayerUp), Op(S::kBgmPlay, kBossTrack), Op(S::kScenery, 10),
    Op(S::kBoss, 0), Op(S::kCue, kBossCue), Op(S::kWait, 60), Op(S::kSwap, kP22, kP60),
    Op(S::kClear, 1), Op(S::kBgmUp), Op(S::kStage, 120),
    Op(S::kSetFlag, cR500::SCE_FLAG_SHOOTING_A_END),
};

// Begins with em0010 and uses em0060 next, the packs that kStageA leaves requested and that
// StagePacks lists when A is the last stage started. Changing the first waves of a stage means
// changing the end of the table before it and StagePacks as well. The kPairs step makes twelve
// enemies, six times two.
const S kStageB[] = {
    Op(S::kScenery, 0), Op(S::kScenery, 20),
    Direct(13, kHigh, R34, 0, 30), Direct(13, kLow, R34, 1, 30), S{S::kPairs, 6, 13, kLow, R34, 0, 1, kWaveCue, 30},
    Op(S::kSwap, kP10 | kP11, kP00), Op(S::kStage, 393),
    Op(S::kScenery, 20), S{S::kEm0060, 3, 0, {}, 0, 0, 0, kRowCue, 120}, S{S::kEm0060, 3, 0, {}, 0, 0, 1, kRowCue, 120},
    Op(S::kSwap, kP60, kP10 | kP11), Op(S::kStage, 120),
    Op(S::kScenery, 20), S{S::kRows, -200, 0, {}, 0, 0}, Op(S::kStage, 60), S{S::kRows, -200, 0, {}, 0, 0},
    Op(S::kSwap, kP00, kP60), Op(S::kStage, 314),
    Op(S::kDeck),
    Op(S::kScenery, 20), Carrier(6, 2, 0, 1, 0.0f, 1, kWaveCue, 24), Op(S::kStage, 20),
    Carrier(6, 2, 0, 1, 0.0f, 0, kWaveCue, 24),
    Op(S::kSwap, kP10 | kP11, kP00), Op(S::kStage, 300),
    Op(S::kScenery, 20), S{S::kEm0060, 3, 0, {}, 0, 0, 0, kRowCue, 120}, S{S::kEm0060, 3, 0, {}, 0, 0, 1, kRowCue, 120},
    Op(S::kSwap, kP60, kPb0), Op(S::kStage, 120),
    Op(S::kScenery, 20), S{S::kRows, -200, 0, {}, 0, 1}, Op(S::kStage, 60), S{S::kRows, -200, 0, {}, 0, 1},
    Op(S::kSwap, kP00, kP10 | kP11), Op(S::kStage, 314),
    Op(S::kBossIntro, 0, kBossBannerCue), Op(S::kBgmPlay, kBossTrack), Op(S::kScenery, 30), Op(S::kCue, kBossInCue),
    Op(S::kBoss, 1), Op(S::kWait, 60), Op(S::kSwap, kPb0, kP78),
    Op(S::kClear, 1), Op(S::kCue, kBossDownCue), Op(S::kBgmUp), Op(S::kResults),
    Op(S::kSetFlag, cR500::SCE_FLAG_SHOOTING_B_END),
};

// The boss step runs three times, 150 stage frames apart, with a single kClear after the third, so
// the three can be up together. The two kClear steps with 0 do not end on AllEnemiesDefeated; they
// need the last enemy to escape or the queue to be empty.
const S kStageC[] = {
    Op(S::kVerse, 92), Op(S::kScenery, 0),
    Direct(7, kLow, R34, 0, 18), Op(S::kStage, 20), Direct(7, kLow, R34, 1, 18),
    Op(S::kSwap, kP10 | kP11, kP00), Op(S::kStage, 190),
    Op(S::kScenery, 40), S{S::kEm0078, 3, 0, {}, 0, 1, 0, kEm0078Cue, 120},
    Op(S::kSwap, kP78, kP78), Op(S::kClear, 0), Op(S::kScenery, 40),
    S{S::kRows, -160, 0, {}, 0, 1}, Op(S::kStage, 60), S{S::kRows, -160, 0, {}, 0, 1},
    Op(S::kSwap, kP00, kP00), Op(S::kStage, 254),
    Op(S::kDeck), Op(S::kScenery, 50),
    S{S::kEm0078, 3, 0, {}, 0, 1, 1, kEm0078Cue, 120},
    Op(S::kSwap, kP78, kP60), Op(S::kClear, 0), Op(S::kScenery, 50),
    S{S::kRows, -200, 0, {}, 0, 1}, Op(S::kStage, 60), S{S::kRows, -200, 0, {}, 0, 1},
    Op(S::kSwap, kP00, kP22), Op(S::kStage, 254),
    Op(S::kScenery, 50), S{S::kEm0060, 3, 0, {}, 0, 0, 0, kRowCue, 120}, S{S::kEm0060, 3, 0, {}, 0, 0, 1, kRowCue, 120},
    Op(S::kSwap, kP60, kP10 | kP11), Op(S::kStage, 120),
    Op(S::kBossIntro, 0, kBossBannerCue), Op(S::kPlayerUp), Op(S::kBgmPlay, kBossTrack), Op(S::kScenery, 50),
    Op(S::kBoss, 0), Op(S::kCue, kBossCue), Op(S::kStage, 150), Op(S::kBoss, 0), Op(S::kCue, kBossCue),
    Op(S::kStage, 150), Op(S::kBoss, 0), Op(S::kCue, kBossCue), Op(S::kStage, 60), Op(S::kSwap, kP22, kP00),
    Op(S::kClear, 1), Op(S::kBgmUp), Op(S::kWait, 120),
    Op(S::kSetFlag, cR500::SCE_FLAG_SHOOTING_C_END),
};

// Stage D up to its em0060 run.
const S kStageD[] = {
    Op(S::kScenery, 60),
    Direct(14, kLow, R24, 1, 24), Op(S::kStage, 20), Direct(14, kLow, R24, 0, 24),
    Op(S::kSwap, kP10 | kP11, kPa0), Op(S::kStage, 188), Op(S::kScenery, 60),
    S{S::kRows, -160, 0, {}, 0, 1}, Op(S::kStage, 60), S{S::kRows, -160, 0, {}, 0, 1},
    Op(S::kSwap, kP00, kP10 | kP11), Op(S::kStage, 254),
    Op(S::kScenery, 60), Op(S::kEm00a0), Op(S::kWait, 192), Op(S::kSwap, kPa0, kP78),
    Op(S::kScenery, 60), Carrier(6, 2, 0, 1, 0.0f, 1, kWaveCue, 24), Op(S::kStage, 20),
    Carrier(6, 2, 0, 1, 0.0f, 0, kWaveCue, 24),
    Op(S::kSwap, kP10 | kP11, kP60), Op(S::kStage, 240),
    Op(S::kScenery, 60), S{S::kEm0078, 3, 0, {}, 0, 1, 1, kEm0078Cue, 120},
    Op(S::kSwap, kP78, kPa0), Op(S::kClear, 1), Op(S::kScenery, 80), Op(S::kClear, 0),
};

// Stage D after the em0060 run, up to the interlude's end.
const S kStageDMiddle[] = {
    Op(S::kSwap, kP60, kP10 | kP11), Op(S::kWait, 120),
    Op(S::kScenery, 70), Op(S::kEm00a0), Op(S::kWait, 192), Op(S::kSwap, kPa0, kPc0 | kP10 | kP11),
    Op(S::kScenery, 70), Carrier(6, 2, 0, 1, 0.0f, 1, kWaveCue, 24), Op(S::kStage, 20),
    Carrier(6, 2, 0, 1, 0.0f, 0, kWaveCue, 24),
    Op(S::kSwap, kP10 | kP11, 0), Op(S::kStage, 240),
};

// Takes the length from the array type, so a table can grow without a count to update. A pointer
// does not compile here.
template <std::size_t N>
constexpr int Count(const S (&)[N])
{
    return static_cast<int>(N);
}

} // namespace

// Runs the steps in order on the calling script task. A step that waits suspends the task, so the
// timeline stretches with the length of the waves, the deck battles and the player's time down.
void cR500::RunSteps(const cStageStep* steps, int count)
{
    for (int i = 0; i < count; ++i) {
        const cStageStep& s = steps[i];
        switch (s.op) {
        case S::kSetFlag:
            SetProgressFlag(s.a);
            break;
        case S::kBoard:
            // Without a vehicle the camera state is left alone too, so the two change together or
            // not at all.
            if (cGameObj* vehicle = OpeningRooms::FindPlaced(kGm0033, 0, -1)) {
                cameraState = 1;
                BoardVehicle(vehicle);
            }
            break;
        case S::kWait:
            ScenarioManager::Wait(s.a);
            break;
        case S::kStage:
            StageWait(static_cast<float>(s.a));
            break;
        case S::kCue:
            SoundPlaySe(kBank, s.a);
            break;
        case S::kScenery:
            SelectSceneryGroup(s.a);
            break;
        case S::kSwap:
            // Release comes before request. When a pack is in both masks, as in the swaps from
            // em0010 and em0011 to themselves, it is let go and then asked for again.
            ReleasePacks(static_cast<std::uint32_t>(s.a));
            RequestPacks(static_cast<std::uint32_t>(s.b));
            break;
        case S::kDirect:
        case S::kPairs:
            for (int k = 0; k < s.a; ++k) {
                // Worked out for each enemy, so a wave follows the difficulty. Under kFireRule34
                // it is 1 from difficulty 3 and 0 below.
                const int fire = FireFlag(static_cast<eFireRule>(s.rule), 0);
                cGameObj* e = SpawnCourseEnemy(kEm0010, s.pos, 1, s.b, fire);
                if (s.op == S::kDirect)
                    SetCarrierMirror(e, s.mirrored);
                // The second of a pair comes from above, at y 35, and is mirrored; the first keeps
                // the step's position and its carrier's own mirror value.
                if (s.op == S::kPairs)
                    SetCarrierMirror(SpawnCourseEnemy(kEm0010, kHigh, 1, s.b, fire), 1);
                SoundPlaySe(kBank, s.cue);
                StageWait(static_cast<float>(s.wait));
            }
            break;
        case S::kCarrier:
            for (int k = 0; k < s.a; ++k) {
                // A negative path makes a trio: k of 0, 1 and 2 gives paths 3, 4 and 5, which
                // become words 10, 11 and 12. The start point changes with it, from kCarrierLow to
                // kTrio. A trio of more than three would run on into path 6.
                const int path = s.b < 0 ? 3 + k : s.b;
                const D3DXVECTOR4 at = s.b < 0 ? kTrio : kCarrierLow;
                cGameObj* e = SpawnCarrierEnemy(at, path, s.rule, s.fire, s.pos.y);
                if (s.mirrored != 0)
                    SetCarrierMirror(e, 1);
                // The trios pass cue 0, as a separate kCue step has already announced the whole
                // wave.
                if (s.cue != 0)
                    SoundPlaySe(kBank, s.cue);
                // Trio waves: -1 a plain wait of one frame, 1 a stage wait.
                if (s.wait < 0)
                    ScenarioManager::Wait(1);
                else
                    StageWait(static_cast<float>(s.wait));
            }
            break;
        case S::kRows: {
            // The spacing follows the depth: rows at z -160 stand 160 apart, others 200.
            const float d = s.a == -160 ? 160.0f : 200.0f;
            for (int row = 0; row < 3; ++row) {
                for (int k = 0; k < 3; ++k) {
                    // For a spacing of 200, k of 0, 1 and 2 gives x -200, 0 and 200. The nine
                    // enemies come 40 stage frames apart, so one kRows step lasts 360. The fire
                    // value still passes through the em0000 rule in SpawnEm0000.
                    SpawnEm0000(D3DXVECTOR4(k * d - d, 0.0f, static_cast<float>(s.a), 1.0f), 1, 0, s.fire, 1.0f);
                    SoundPlaySe(kBank, kRowCue);
                    StageWait(40.0f);
                }
            }
            break;
        }
        case S::kEm0060:
            for (int k = 0; k < s.a; ++k) {
                SpawnEm0060(s.mirrored, 1.0f, nullptr);
                SoundPlaySe(kBank, s.cue);
                StageWait(static_cast<float>(s.wait));
            }
            break;
        case S::kEm0078:
            for (int k = 0; k < s.a; ++k) {
                cGameObj* e = SpawnEm0078(s.fire);
                if (s.mirrored != 0)
                    SetCarrierMirror(e, 1);
                SoundPlaySe(kBank, s.cue);
                StageWait(static_cast<float>(s.wait));
            }
            break;
        case S::kEm00a0:
            SpawnEm00a0(D3DXVECTOR4(60.0f, 0.0f, -400.0f, 1.0f));
            SpawnEm00a0(D3DXVECTOR4(-60.0f, 0.0f, -400.0f, 1.0f));
            SoundPlaySe(kBank, kBossCue);
            break;
        case S::kClear:
            WaitWaveClear(s.a);
            break;
        case S::kBossIntro:
            CourseServices::HudBannerOpen(s.a);
            SoundPlaySe(kBank, s.b);
            // The fade takes as long as the wait below, so the music is down when the banner
            // closes and the table's next steps bring in the boss track.
            SoundBgmFade(BgmSelect::kAll, 0.0f, 120.0f, kBgmStart, 0.0f);
            ScenarioManager::Wait(120);
            CourseServices::HudBannerClose();
            break;
        case S::kPlayerUp:
            WaitWhilePlayerDown();
            break;
        case S::kBgmPlay:
            SoundBgmPlay(0, s.a, 4);
            break;
        case S::kBgmDown:
            SoundBgmFade(BgmSelect::kAll, 0.0f, 120.0f, kBgmStart, 0.0f);
            break;
        case S::kBgmUp:
            SoundBgmStopTrack(0, kBossTrack, 10.0f);
            SoundBgmFade(BgmSelect::kAll, 1.0f, 120.0f, kBgmStart, 0.0f);
            break;
        case S::kBoss:
            if (s.a == 0)
                SpawnEm0022();
            else
                SpawnEm00b0();
            break;
        case S::kDeck:
            DeckBattle();
            break;
        case S::kResults:
            CourseServices::BattleResultSeqSetFlag4();
            CourseServices::BattleResultSeqEndAndWait();
            break;
        case S::kHud:
            CourseServices::HudSetSpecialMode(2);
            break;
        case S::kVerse:
            CourseServices::StartVerse(s.a);
            break;
        }
    }
}

void cR500::StageA(int)
{
    SetProgressFlag(SCE_FLAG_SHOOTING_A_START);
    // SetupTask goes on without a vehicle if none is placed yet, so the stage waits for it here.
    // The camera state and the boarding are repeated for that case.
    while (OpeningRooms::FindPlaced(kGm0033, 0, -1) == nullptr)
        ScenarioManager::Wait(1);
    cameraState = 1;
    BoardVehicle(OpeningRooms::FindPlaced(kGm0033, 0, -1));
    ScenarioManager::Wait(60);
    ScenarioManager::Wait(60);
    // The menu page opens only while this chapter record is not cleared, and menuPageOpened notes
    // that it did.
    if (ChapterRecordIsCleared(15, -2) == 0) {
        CourseServices::OpenMenuPage(2);
        menuPageOpened = 1;
    }
    ScenarioManager::Wait(1);
    RunSteps(kStageA, Count(kStageA));
    // The next stage is chained as the last act, after the table has set this stage's end flag.
    ChainScript(&cR500::StageB, 0);
}

void cR500::StageB(int)
{
    // Set before any step runs. From here on StagePacks lists em0078, the pack of stage C, in
    // place of em0060.
    SetProgressFlag(SCE_FLAG_SHOOTING_B_START);
    static const cStageStep kBoard[] = {Op(S::kBoard)};
    RunSteps(kBoard, 1);
    RunSteps(kStageB, Count(kStageB));
    ChainScript(&cR500::StageC, 0);
}

void cR500::StageC(int)
{
    // Taken before the stage's own flag goes up. At this point A and B have started and C has not,
    // the state for which StagePacks lists em0078, which kStageC needs.
    RoomSaveCheckpoint(0, roomId);
    SetProgressFlag(SCE_FLAG_SHOOTING_C_START);
    static const cStageStep kBoard[] = {Op(S::kBoard)};
    RunSteps(kBoard, 1);
    RunSteps(kStageC, Count(kStageC));
    ChainScript(&cR500::StageD, 0);
}

void cR500::StageD(int)
{
    SetProgressFlag(SCE_FLAG_SHOOTING_D_START);
    static const cStageStep kBoard[] = {Op(S::kBoard)};
    RunSteps(kBoard, 1);
    RunSteps(kStageD, Count(kStageD));
    // The em0060 run under scenery 70 and 80, with the interlude music.
    struct cRun {
        int mirrored;
        int flash; // scenery 70, W 5, scenery 80, W 135; else W 140
    };
    // Six em0060, the last three mirrored. Both branches below take 140 stage frames, 5 + 135 or
    // 140, so the spacing stays even and the run lasts 840.
    static constexpr cRun kRun[] = {{0, 1}, {0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 0}};
    for (int i = 0; i < 6; ++i) {
        if (kRun[i].flash != 0)
            SelectSceneryGroup(70);
        SpawnEm0060(kRun[i].mirrored, 1.0f, nullptr);
        SoundPlaySe(kBank, kRowCue);
        if (kRun[i].flash != 0) {
            StageWait(5.0f);
            SelectSceneryGroup(80);
            StageWait(135.0f);
        } else {
            StageWait(140.0f);
        }
        // Comes after the third enemy's wait, 420 stage frames into the run. A musicTimer still
        // running means the interlude is not started again.
        if (i == 2 && musicTimer < 1) {
            SoundBgmStop(BgmSelect::kAll, 60.0f);
            SoundBgmPlay(0, 167, 4);
            musicTimer = 1680;
        }
    }
    SelectSceneryGroup(70);
    RunSteps(kStageDMiddle, Count(kStageDMiddle));
    // The interlude's end.
    const int choice = musicChoice;
    // Both conditions must hold to go on waiting, so the interlude ends when the timer has run
    // down or when track 167 has stopped by itself, whichever comes first.
    while (musicTimer > 0 && CourseServices::SoundBgmIsTrackPlaying(0, 167) != 0)
        ScenarioManager::Wait(1);
    SoundBgmStopTrack(0, 167, 10.0f);
    CourseServices::HudBannerOpen(1);
    SoundPlaySe(kBank, kInterludeCue);
    ScenarioManager::Wait(120);
    CourseServices::HudBannerClose();
    // The boss and its escorts.
    SelectSceneryGroup(80);
    CourseServices::SoundBgmSetParam(1, 0.0f);
    // The choice made in SetupTask carries over: a course begun with track 86 gets 104 here, one
    // begun with 133 gets 134.
    const int bossTrack = choice != 0 ? 104 : 134;
    SoundBgmPlay(0, bossTrack, 4);
    SoundPlaySe(kBank, kBossInCue);
    // Must be set before EscortTask starts, because that task ends at once when it finds no boss.
    // If the spawn fails, the loop below leaves on its first pass for the same reason.
    watchedBoss.Set(SpawnEm00c0());
    ScenarioManager::Wait(60);
    StartScriptTask(&cR500::EscortTask, 0);
    // The boss is made, so its pack can go. The packs of em0010 and em0011 stay until the fight is
    // over, since the escorts are made from em0010.
    ReleasePacks(kPc0);
    for (;;) {
        cObj* boss = watchedBoss.Get();
        if (boss == nullptr || boss->IsRetired()) {
            watchedBoss.Set(nullptr);
            break;
        }
        // A defeated boss is left in watchedBoss, and EscortTask notices the defeat through its
        // own test. Only a boss that has gone or retired is cleared above.
        if (static_cast<cGameObj*>(boss)->IsDefeated() != 0)
            break;
        ScenarioManager::Wait(1);
    }
    // Clears away the escorts still queued. When the player is down they are left as they are.
    if (PlayerAlive() != 0) {
        for (int i = 0; i < kQueueScan; ++i) {
            cGameObj* e = GetQueuedEnemy(i);
            if (e == nullptr)
                break;
            e->ForceDeath(0);
        }
    }
    SoundPlaySe(kBank, kBossDownCue);
    ReleasePacks(kP10 | kP11);
    SoundBgmStopTrack(0, bossTrack, 120.0f);
    CourseServices::BattleResultSeqSetFlag4();
    CourseServices::BattleResultSeqEndAndWait();
    const int r1 = CourseServices::GetVerseResult(1), r2 = CourseServices::GetVerseResult(2);
    // Both verses must have a result of 7 or 8, in any mix: 7 and 8 set the mark, 8 and 6 do not.
    // The results are read after the result sequence has ended.
    if ((r1 == 7 || r1 == 8) && (r2 == 7 || r2 == 8))
        cGameProgress::SetMarkBit(2);
    ScenarioManager::Wait(30);
    StageDBonus();
    // Set after the bonus has been settled, so whoever sees this flag finds bonusGiven final.
    SetProgressFlag(SCE_FLAG_SHOOTING_D_END);
    ScenarioManager::Wait(240);
    gPlayerCourseRide.FinishRide();
    ScenarioManager::Wait(10);
    if (gm0033* ship = gm0033::Of(OpeningRooms::FindPlaced(kGm0033, 0, -1)))
        ship->StopSounds();
    ScenarioManager::Wait(20);
    // Control stays taken through the fade and the room request and is given back last, so the
    // player cannot act on the black screen.
    ScriptBeginControl(0xc0800000u);
    // Held black into the next room.
    FadeAndWait(0, 0xff000000u, 150, cFadeManager::kHold);
    ScenarioManager::Wait(30);
    CourseServices::RequestRoom(kNextRoom);
    ScriptEndControl(0);
}

void cR500::StageDBonus()
{
    // The two flags mark a miss, so both must be clear for the bonus. A difficulty equal to
    // kBonusDifficulty is enough.
    if (IsProgressFlagSet(SCE_FLAG_MISSING_PERFECT) != 0 || IsProgressFlagSet(SCE_FLAG_MISSING_NO_DAMAGE) != 0 ||
        gGameProgress.difficulty < kBonusDifficulty)
        return;
    cGameProgress::AddCurrency(kPerfectBonus);
    SoundPlaySe("core", 333);
    bonusGiven = 1;
}

void cR500::EscortTask(int)
{
    // Run again after each wait, as the boss may have gone in the meantime. The retired test comes
    // before the cast, so IsDefeated is not asked of a retired object.
    auto bossUp = [this]() {
        cObj* boss = watchedBoss.Get();
        return boss != nullptr && !boss->IsRetired() && static_cast<cGameObj*>(boss)->IsDefeated() == 0;
    };
    // Runs beside the boss loop of StageD and shares watchedBoss with it; either may clear the
    // field, so it is read afresh on each use. One call of the boss brings two sets of eight
    // pairs, 32 escorts, over 80 + 128 + 50 + 128 stage frames.
    while (watchedBoss.Get() != nullptr) {
        if (!bossUp()) {
            if (watchedBoss.Get() != nullptr && watchedBoss.Get()->IsRetired())
                watchedBoss.Set(nullptr);
            return;
        }
        while (bossUp() && CourseEnemyWords::For(watchedBoss.Get())->escortCall == 0)
            ScenarioManager::Wait(1);
        // Goes back to the head of the loop, where the clean-up for a lost boss is done in one
        // place.
        if (!bossUp())
            continue;
        // Cleared before the escorts are sent, so a call the boss makes while they are still
        // coming is kept and answered on the next turn.
        CourseEnemyWords::For(watchedBoss.Get())->escortCall = 0;
        StageWait(80.0f);
        for (int k = 0; k < 8 && bossUp(); ++k) {
            cGameObj* boss = static_cast<cGameObj*>(watchedBoss.Get());
            SpawnEscort(boss, 0, 1, 1);
            // The partner flies the same word 7 and the same offset as the escort above, but its
            // carrier is not set to mirror and its fire follows kFireRule24: on from difficulty 2.
            cGameObj* second = SpawnCourseEnemy(kEm0010, boss->Position(), 1, 7, FireFlag(kFireRule24, 0));
            if (gm004f* carrier = CourseCarrier(second))
                carrier->AttachTo(boss, -1, D3DXVECTOR4(0.0f, 0.0f, -230.0f, 1.0f));
            SoundPlaySe(kBank, kWaveCue);
            StageWait(16.0f);
        }
        StageWait(50.0f);
        for (int k = 0; k < 8 && bossUp(); ++k) {
            cGameObj* boss = static_cast<cGameObj*>(watchedBoss.Get());
            // Path 2 gives word 9 and the offset (400, 50, -100) for both; the mirror flag is what
            // sets the two apart.
            SpawnEscort(boss, 2, 1, 1);
            SpawnEscort(boss, 2, 1, 0);
            SoundPlaySe(kBank, kWaveCue);
            StageWait(16.0f);
        }
        ScenarioManager::Wait(1);
    }
}
