#include "player/FootfallCueTable.h"
#include "player/pl0000.h"

#include "hw/app/GameFlags.h"
#include "esp/EspCallEffect.h"
#include "obj/TargetManager.h"
#include "obj/cMarkerTable.h"
#include "obj/cObjSeqEvents.h"
#include "obj/ObjManager.h"
#include "player/LandingFeedbackTable.h"
#include "player/PlayerVoiceTables.h"
#include "state/GameProgress.h"
#include "obj/ObjectSoundTable.h"
#include "state/WeaponSetState.h"
#include "sound/SoundApi.h"

namespace {

constexpr int kAppWord = 2;
constexpr std::uint32_t kAppWallWalkArea = 0x100000;
constexpr std::uint32_t kAppWallWalkForced = 0x80000;
constexpr float kWallRunUpright = 0.7f;

// The application word, read inline: every footfall reads it.
std::uint32_t AppWord()
{
    return GameFlags::FixedWord<kAppWord>().load(std::memory_order_acquire);
}

// The footfall path's helpers are file-local so that it inlines them (the
// members are interposable in a position-independent build).
bool WallRunning(const pl0000& p)
{
    return p.RotationMatrix()._22 <= kWallRunUpright &&
           (AppWord() & (kAppWallWalkArea | kAppWallWalkForced)) == kAppWallWalkArea;
}

int FootfallCue(const pl0000& p, int table, int entry)
{
    return footfall::MapCue(table, entry, p.groundSurface, p.mWaterDepthClass, WallRunning(p));
}

} // namespace

bool pl0000::IsWallRunning() const
{
    return WallRunning(*this);
}

int pl0000::MapFootfallCue(int table, int entry) const
{
    return FootfallCue(*this, table, entry);
}

namespace {

constexpr std::uint32_t kAppSilenced = 0x100;
constexpr std::uint32_t kOwnTable = 0;
constexpr std::uint32_t kEffectTable = 0x10010;
constexpr std::uint32_t kVoiceTables[] = {0x10000, 0x10020, 0x10023};
constexpr float kCalmRange = 20.0f;
constexpr int kWaterSplashSurface = 11;
constexpr int kLeftSplash[] = {94, 109, 79};
constexpr int kRightSplash[] = {95, 110, 80};
constexpr int kDryStep[] = {64, 65, 66, 67};
constexpr std::uint32_t kGroundDryPatch = 2;

// Effect sounds played from a weapon table instead: [first, last] -> start.
struct cForward {
    std::int16_t first;
    std::int16_t last;
    std::uint32_t table;
    std::int16_t to;
};
constexpr cForward kForwards[] = {
    {29, 29, 0x30009, 2},   {30, 30, 0x30009, 3},   {32, 41, 0x30009, 5},   {60, 60, 0x30009, 15},
    {116, 127, 0x30009, 16}, {132, 140, 0x30009, 30}, {146, 146, 0x30009, 28}, {154, 154, 0x30009, 29},
    {42, 46, 0x3000b, 5},   {113, 113, 0x3000b, 10}, {128, 128, 0x3000b, 11}, {129, 129, 0x3000b, 12},
    {157, 161, 0x30005, 1}, {164, 164, 0x30005, 6},
};
constexpr std::int16_t kCalmEffects[][2] = {{20, 149}, {94, 150}, {95, 151}, {101, 153}, {106, 148}, {107, 152}, {111, 210}};

bool IsVoiceTable(std::uint32_t table)
{
    for (std::uint32_t t : kVoiceTables)
        if (t == table)
            return true;
    return false;
}

} // namespace

namespace {


constexpr std::uint32_t kNoiseKey = 3;
constexpr float kLandingNoiseRadius = 8.0f;
constexpr float kNoiseFrames = 2.0f;
constexpr std::uint32_t kCoreBank = 1;
constexpr std::uint32_t kPlayerBank = 0x10000;

void StartLandingEffect(pl0000& p, const landing::cLandingFeedback& f)
{
    if (f.effect >= 0)
        EspManager::CallEffectMatrixDefault(f.playerBank != 0 ? kPlayerBank : kCoreBank, f.effect,
                                            &p.timeScaleHandle, &p.Root().world, -1, nullptr, 0);
}

} // namespace

int pl0000::PlayCueNow(std::uint32_t table, int cue, int offset)
{
    const ObjectSoundTable* t = GetObjectSoundTable(this, table);
    if (t != nullptr && t->cues != nullptr && cue >= 0 && cue < t->cueCount)
        return SoundPlaySeOnObject(t->bankName, t->cues[cue].cue + offset, this, soundPart);
    return 0;
}

void pl0000::UpdateLoopSounds()
{
    constexpr std::uint32_t kLoopTable = 0x30005;
    constexpr int kFirstLoopCue = 3;
    constexpr float kLoopFadeFrames = 60.0f;
    for (int i = 0; i < 2; ++i) {
        if (loopSoundOn != 0) {
            if (loopSounds[i] == 0)
                loopSounds[i] = PlayCueNow(kLoopTable, kFirstLoopCue + i);
        } else if (loopSounds[i] != 0) {
            SoundStop(loopSounds[i], kLoopFadeFrames);
            loopSounds[i] = 0;
        }
    }
}

int pl0000::PlayLandingFeedback(int kind)
{
    lastLandingFeedback = kind;
    cMarkerTable::Add(kNoiseKey, Position(), kLandingNoiseRadius, kNoiseFrames);
    RefreshGround();
    if (OnGimmickRide()) {
        constexpr std::uint32_t kGimmickTable = 4;
        EspManager::CallEffectMatrixDefault(kCoreBank, 128, &timeScaleHandle, &Root().world, -1, nullptr, 0);
        return PlayCueNow(kGimmickTable, 6);
    }
    const bool wall = IsWallRunning();
    StartLandingEffect(*this, landing::Lead(kind, wall));
    const landing::cLandingFeedback f = landing::Lookup(kind, groundSurface, mWaterDepthClass, wall);
    StartLandingEffect(*this, f);
    return f.cue >= 0 ? PlayCueNow(kOwnTable, f.cue) : 0;
}

bool pl0000::WearsPracticeWeapon() const
{
    for (const cObj* o : mWeaponObj[gGameProgress.weaponSets.GetActiveSet()])
        if (IsPracticeWeapon(o))
            return true;
    return false;
}

void pl0000::StartMouth(int shape)
{
    mouthShape = shape;
    mouthActive = 1;
}

int pl0000::PlayEchoLine(int entry)
{
    constexpr std::uint32_t kEchoTable = 0x10046;
    const int offset = PlayerCharacterKind == 1 ? 1000 : PlayerCharacterKind == 2 ? 2000 : 0;
    PlayCueNow(kEchoTable, entry, offset);
    return -1;
}

namespace {

constexpr int kLeftFootBone = 23;
constexpr int kRightFootBone = 27;
constexpr int kVoiceBone = 4;
constexpr std::uint32_t kGroundNoDust = 0x10000;
constexpr std::uint32_t kGroundBothFeetDust = 0x10000000;
constexpr std::uint32_t kGroundHardLanding = 128;
constexpr int kHardLandingCue = 173;
constexpr float kStepNoiseRadius = 4.0f;
constexpr int kEchoLine = 37;

// Echo-path entries of the weapon tables and the main character's lines
// of the 0x6002x tables while the echo word is set.
struct cEchoLine {
    std::uint32_t table;
    std::int16_t entry;
    std::int16_t mainLine;   // -1: the echo path
    std::int16_t firstLine;  // variant 1's line with the echo word (-1: the table's)
};
constexpr cEchoLine kEchoLines[] = {
    {0x30002, 20, -1, -1}, {0x30004, 11, -1, -1}, {0x30009, 0, -1, -1}, {0x3000b, 0, -1, -1},
    {0x3000b, 2, -1, -1},  {0x60024, 12, 14, 15}, {0x60025, 15, 19, 21}, {0x60025, 16, 20, 22},
    {0x60026, 7, 11, 13},  {0x60026, 8, 8, 14},   {0x60027, 10, 12, 13},
};

const cEchoLine* FindEchoLine(std::uint32_t table, int entry)
{
    for (const cEchoLine& e : kEchoLines)
        if (e.table == table && e.entry == entry)
            return &e;
    return nullptr;
}

// An effect of the bank at the bone's matrix (nothing without the bone).
void BoneEffect(pl0000& p, int bone, std::uint32_t bank, int effect)
{
    // A model without bones has a node for no bone id: skip the look-up.
    if (bone >= 0 && p.GetBoneCount() == 0) [[unlikely]]
        return;
    if (cModelNode* node = p.GetBone(bone))
        EspManager::CallEffectMatrixDefault(bank, effect, &p.timeScaleHandle, &node->world, -1, nullptr, 0);
}

// Surfaces 9-12 and 17 have their own dust, splashes and dry patches; the
// other rows of the table, and any surface past it, are plain.
constexpr std::uint32_t kSpecialRows = 0x21e00;
static_assert(footfall::kSurfaceRows <= 32);
bool PlainGround(int surface)
{
    if (static_cast<unsigned>(surface) < static_cast<unsigned>(footfall::kSurfaceRows)) [[likely]]
        return ((kSpecialRows >> surface) & 1u) == 0;
    return true;
}

// The rest of a step that is not a plain one: the special surfaces, then
// wall running. Out of line, so that the plain step's code stays short.
[[gnu::noinline]] int SpecialStep(pl0000& p, int entry, int bone, bool wall)
{
    const bool left = entry == 0 || entry == 2;
    const int dust = p.heavyStep != 0 ? 102 : 101;
    switch (p.groundSurface) {
    case 9:
    case 17:
        if ((p.groundFlag & kGroundNoDust) == 0)
            BoneEffect(p, bone, kCoreBank, p.heavyStep != 0 ? 136 : 135);
        return entry;
    case 10:
        BoneEffect(p, bone, kCoreBank, dust);
        if (wall)
            BoneEffect(p, bone, kPlayerBank, 106);
        p.PlayCueNow(kOwnTable, 22);
        return entry;
    default:
        break;
    }
    if (p.groundSurface == kWaterSplashSurface && p.mInWater != 0) {
        BoneEffect(p, bone, kCoreBank, 105);
        const int d = p.mWaterDepthClass == 1 ? 0 : p.mWaterDepthClass == 2 || p.mWaterDepthClass == 3 ? 1 : 2;
        p.PlayCueNow(kOwnTable, left ? kLeftSplash[d] : kRightSplash[d]);
        return -1;
    }
    if ((p.groundSurface == kWaterSplashSurface && (p.groundFlag & kGroundDryPatch) != 0) ||
        (p.groundSurface == footfall::kWaterSurface && p.mWaterDepthClass <= 1)) {
        BoneEffect(p, bone, kPlayerBank, dust);
        return kDryStep[entry];
    }
    if (p.groundSurface == kWaterSplashSurface || p.groundSurface == footfall::kWaterSurface)
        return entry;
    // Wall running on any other surface.
    BoneEffect(p, bone, kPlayerBank, 106);
    return footfall::CueAt(p.groundSurface, entry <= 1 ? 0 : 1, entry);
}

int FootBone(int entry)
{
    return entry == 0 || entry == 2 ? kLeftFootBone : kRightFootBone;
}

// The start of steps 0-3: the foot's sound part and the raised word; then
// nothing more in the air or, for a right step, in deep water (false); the
// noise of entries 2 and 3 and the effect-table cues of the left steps.
[[gnu::always_inline]] inline bool StepStart(pl0000& p, int entry, int bone)
{
    p.soundPart = bone;
    p.footstepRaised = 1;
    if (p.IsGrounded() == 0) [[unlikely]]
        return false;
    if ((entry == 1 || entry == 3) && p.mWaterDepthClass > 2) [[unlikely]]
        return false;
    if (entry == 2 || entry == 3)
        cMarkerTable::Add(kNoiseKey, p.Position(), kStepNoiseRadius, kNoiseFrames);
    if (entry == 0)
        p.PlayCueNow(kEffectTable, 89);
    else if (entry == 2)
        p.PlayCueNow(kEffectTable, 90);
    return true;
}

// A plain step's effects: at the foot, and on the companion part.
void PlainStepEffects(pl0000& p, int bone)
{
    BoneEffect(p, bone, kPlayerBank, 113);
    if (p.mCompanionPart != nullptr)
        EspManager::CallEffectOnObject(kPlayerBank, 114, &p.timeScaleHandle, p.mCompanionPart, -1, nullptr, 0);
}

// The cue of a plain step (entries 0-3 on a surface other than 9-12 and
// 17, not wall running: the step's effects change neither the rotation nor
// the flag word): footfall::MapCue, the surface being its row.
int PlainStepCue(const pl0000& p, int entry)
{
    return footfall::CueAt(p.groundSurface, entry, entry);
}

// The cue of a step on a special surface or while wall running.
[[gnu::noinline]] int SpecialStepCue(pl0000& p, int entry, int bone, bool wall)
{
    const int step = SpecialStep(p, entry, bone, wall);
    return step < 0 ? step : FootfallCue(p, 0, step);
}

// The cue of a plain step, read after its effects.
[[gnu::noinline]] int PlainStepCueAfterEffects(pl0000& p, int entry, int bone)
{
    PlainStepEffects(p, bone);
    return PlainStepCue(p, entry);
}

// The rest of a step after its start: its entry after the effects (kCue
// false) or its cue. A plain step on a model without bones and without a
// companion part starts no effect and calls nothing.
template <bool kCue>
[[gnu::always_inline]] inline int StepRest(pl0000& p, int entry, int bone)
{
    const bool wall = WallRunning(p);
    if (wall || !PlainGround(p.groundSurface)) [[unlikely]]
        return kCue ? SpecialStepCue(p, entry, bone, wall) : SpecialStep(p, entry, bone, wall);
    // Bones or a companion part (one test of both words).
    if ((static_cast<std::uintptr_t>(static_cast<unsigned>(p.GetBoneCount())) |
         reinterpret_cast<std::uintptr_t>(p.mCompanionPart)) != 0) [[unlikely]] {
        if constexpr (kCue)
            return PlainStepCueAfterEffects(p, entry, bone);
        PlainStepEffects(p, bone);
    }
    return kCue ? PlainStepCue(p, entry) : entry;
}

// Entries 0-3: -1 for a silent step, else the entry after the effects.
int Footstep(pl0000& p, int entry)
{
    const int bone = FootBone(entry);
    return StepStart(p, entry, bone) ? StepRest<false>(p, entry, bone) : -1;
}

// The cue of any sound but a right step of the own table: the other
// steps, which mark or play something of their own, and the other entries
// and tables.
[[gnu::noinline]] int OtherSoundCue(pl0000& p, const ObjectSoundTable* table, int entry)
{
    const std::uint32_t id = table != nullptr ? table->ownerId : kOwnTable;
    if (id == kOwnTable && entry >= 0 && entry <= 3) {
        const int bone = FootBone(entry);
        return StepStart(p, entry, bone) ? StepRest<true>(p, entry, bone) : -1;
    }
    const int mapped = p.MapSoundEntry(id, entry);
    return mapped < 0 ? mapped : FootfallCue(p, static_cast<int>(id), mapped);
}

} // namespace

void pl0000::StepEffect(int bone, std::uint32_t bank, int effect)
{
    BoneEffect(*this, bone, bank, effect);
}

int pl0000::MapFootstep(int entry)
{
    return Footstep(*this, entry);
}

int pl0000::MapBothFeet(int entry)
{
    soundPart = kLeftFootBone;
    footstepRaised = 1;
    if (IsGrounded() == 0 || mWaterDepthClass > 2)
        return -1;
    const int dust = heavyStep != 0 ? 102 : 101;
    if ((groundFlag & kGroundBothFeetDust) != 0)
        StepEffect(kLeftFootBone, kCoreBank, dust);
    if (groundSurface == 10) {
        StepEffect(kLeftFootBone, kCoreBank, dust);
        if (IsWallRunning())
            StepEffect(kLeftFootBone, kPlayerBank, 106);
    } else if (groundSurface == kWaterSplashSurface) {
        if (mInWater != 0)
            StepEffect(kLeftFootBone, kCoreBank, 105);
        if ((groundFlag & kGroundDryPatch) != 0)
            StepEffect(kLeftFootBone, kCoreBank, dust);
    } else if (groundSurface == footfall::kWaterSurface && mWaterDepthClass <= 1) {
        StepEffect(kLeftFootBone, kPlayerBank, 102);
    }
    return (groundFlag & kGroundHardLanding) != 0 ? kHardLandingCue : entry;
}

int pl0000::MapSoundIndex(const ObjectSoundTable* table, int index)
{
    if ((AppWord() & kAppSilenced) != 0) [[unlikely]]
        return -1;
    // Most sequence sounds are steps. A right step of the own table marks
    // and plays nothing of its own: its plain form runs here without a
    // call; the other sounds and every rarer part run out of line.
    if (index != 1 || (table != nullptr && table->ownerId != kOwnTable)) [[unlikely]]
        return OtherSoundCue(*this, table, index);
    return StepStart(*this, 1, kRightFootBone) ? StepRest<true>(*this, 1, kRightFootBone) : -1;
}

int pl0000::MapSoundEntry(std::uint32_t table, int entry)
{
    if (table == kOwnTable) {
        if (entry >= 0 && entry <= 3)
            return MapFootstep(entry);
        if (entry == 4)
            return MapBothFeet(entry);
        if (entry == 18)
            return mWaterDepthClass >= 3 ? -1 : entry;
        return entry;
    }
    if (IsVoiceTable(table)) {
        soundPart = kVoiceBone;
        StartMouth(entry >= 4 && entry <= 6 ? 2 : 1);
        int line = entry;
        if (calmVoice != 0 || WearsPracticeWeapon() || TargetManager::FindNearestEnemy(kCalmRange, 1) == nullptr)
            line = player_voice::CalmLine(entry);
        if (echoVoice != 0)
            return PlayEchoLine(entry == 128 || entry == 129 ? kEchoLine : line);
        return line;
    }
    if (table == kEffectTable) {
        int e = entry;
        if (calmVoice != 0)
            for (const auto& c : kCalmEffects)
                if (c[0] == e) {
                    e = c[1];
                    break;
                }
        if (e == 102 && cGameProgress::IsGaugeAtLeast400() != 0)
            e = 103;
        if ((e == 89 || e == 90) && mWaterDepthClass >= 3)
            return -1;
        if (e == kHardLandingCue && WearsPracticeWeapon())
            e = 252;
        for (const cForward& f : kForwards)
            if (e >= f.first && e <= f.last) {
                PlayCueNow(f.table, f.to + (e - f.first));
                return -1;
            }
        if (e == 2)
            footstepRaised = 1;
        return e;
    }
    if (table == 0x30005) {
        if (entry == 1 || entry == 2)
            cMarkerTable::Add(kNoiseKey, Position(), 6.0f, kNoiseFrames);
        else if (entry == 3 || entry == 6)
            cMarkerTable::Add(kNoiseKey, Position(), kStepNoiseRadius, kNoiseFrames);
    }
    if (table == 0x3000b && entry == 9)
        Vibrate(0.7f, 0.7f, 5);
    if (table == 0x60025 && entry == 3 && blendWeightB > 0.3f)
        return 4;
    const player_voice::cVariantLine* line = player_voice::FindVariantLine(table, entry);
    if (line == nullptr)
        return entry;
    if (table != 0x60029 && table != 0x6002c)
        StartMouth(1);
    if (echoVoice != 0)
        if (const cEchoLine* echoLine = FindEchoLine(table, entry)) {
            if (echoLine->mainLine < 0)
                return PlayEchoLine(kEchoLine);
            if (PlayerCharacterKind == 0)
                return echoLine->mainLine;
            if (PlayerCharacterKind == 1)
                return echoLine->firstLine;
        }
    if (PlayerCharacterKind == 1)
        return line->first;
    if (PlayerCharacterKind == 2) {
        if (line->playSecond != 0) {
            PlayCueNow(player_voice::kSecondVoiceTable, line->second);
            return -1;
        }
        return line->second;
    }
    return entry;
}

// pl0000::UpdateShotLoopSound. In: game word 2, the foot burst's cue word,
// the number of live et0040 shots. Out: cue 239 (many) or 240 (a few) kept
// playing, the other stopped; without shots, under the game word's top bits
// or once the cue word is clear, whatever plays stops.
void pl0000::UpdateShotLoopSound()
{
    constexpr std::uint32_t kEt0040 = 0x60040;
    constexpr int kManyCue = 239, kFewCue = 240, kMany = 9;
    const bool running = GameFlags::Get(kAppWord) < 0x40000000u && et0040CueOn != 0;
    const int alive = running ? ObjManager::CountById(kEt0040, 1) : 0;
    auto keep = [this](std::int32_t& sound, int cue) {
        if (sound == 0)
            sound = PlayCueNow(kEffectTable, cue);
    };
    auto stop = [](std::int32_t& sound, float frames) {
        if (sound != 0)
            SoundStop(sound, frames);
        sound = 0;
    };
    if (alive > kMany) {
        keep(et0040Sounds[0], kManyCue);
    } else if (alive > 0) {
        stop(et0040Sounds[0], 30.0f);
        keep(et0040Sounds[1], kFewCue);
    } else {
        stop(et0040Sounds[0], 3.0f);
        stop(et0040Sounds[1], 3.0f);
    }
}
