#include "player/FootfallCueTable.h"
#include "player/pl0000.h"

#include "hw/app/GameFlags.h"
#include "esp/EspCallEffect.h"
#include "obj/TargetManager.h"
#include "obj/cMarkerTable.h"
#include "player/LandingFeedbackTable.h"
#include "player/PlayerVoiceTables.h"
#include "scene/ObjectSoundTable.h"
#include "scene/WeaponSetState.h"
#include "sound/SoundApi.h"

namespace {

constexpr int kAppWord = 2;
constexpr std::uint32_t kAppWallWalkArea = 0x100000;
constexpr std::uint32_t kAppWallWalkForced = 0x80000;
constexpr float kWallRunUpright = 0.7f;

} // namespace

bool pl0000::IsWallRunning() const
{
    return RotationMatrix()._22 <= kWallRunUpright && GameFlags::Test(kAppWord, kAppWallWalkArea) &&
           !GameFlags::Test(kAppWord, kAppWallWalkForced);
}

int pl0000::MapFootfallCue(int table, int entry) const
{
    return footfall::MapCue(table, entry, groundSurface, waterDepthClass, IsWallRunning());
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

// The installed table of that owner id, or null.
const ObjectSoundTable* FindSoundTable(const pl0000& p, std::uint32_t owner)
{
    for (int i = 0;; ++i) {
        const ObjectSoundTable* t = SoundTableForObject(&p, i);
        if (t == nullptr)
            return nullptr;
        if (t->ownerId == owner)
            return t;
    }
}

// Plays a cue of a table at once, outside the mapping; the sound id or 0.
int PlayCueNow(pl0000& p, std::uint32_t table, int cue)
{
    const ObjectSoundTable* t = FindSoundTable(p, table);
    if (t != nullptr && t->cues != nullptr && cue >= 0 && cue < t->cueCount)
        return SoundPlaySeOnObject(t->bankName, t->cues[cue].cue, &p, p.soundPart);
    return 0;
}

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

void pl0000::UpdateLoopSounds()
{
    constexpr std::uint32_t kLoopTable = 0x30005;
    constexpr int kFirstLoopCue = 3;
    constexpr float kLoopFadeFrames = 60.0f;
    for (int i = 0; i < 2; ++i) {
        if (loopSoundOn != 0) {
            if (loopSounds[i] == 0)
                loopSounds[i] = PlayCueNow(*this, kLoopTable, kFirstLoopCue + i);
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
    const bool wall = IsWallRunning();
    StartLandingEffect(*this, landing::Lead(kind, wall));
    const landing::cLandingFeedback f = landing::Lookup(kind, groundSurface, waterDepthClass, wall);
    StartLandingEffect(*this, f);
    return f.cue >= 0 ? PlayCueNow(*this, kOwnTable, f.cue) : 0;
}

int pl0000::MapSoundIndex(const ObjectSoundTable* table, int index)
{
    if (GameFlags::Test(kAppWord, kAppSilenced))
        return -1;
    const std::uint32_t id = table != nullptr ? table->ownerId : kOwnTable;
    const int mapped = MapSoundEntry(id, index);
    return mapped < 0 ? mapped : MapFootfallCue(static_cast<int>(id), mapped);
}

int pl0000::MapSoundEntry(std::uint32_t table, int entry)
{
    if (table == kOwnTable) {
        if (entry >= 0 && entry <= 3) {
            footstepRaised = 1;
            if (IsGrounded() == 0)
                return -1;
            if ((entry == 1 || entry == 3) && waterDepthClass > 2)
                return -1;
            if (entry == 0)
                PlayCueNow(*this, kEffectTable, 89);
            else if (entry == 2)
                PlayCueNow(*this, kEffectTable, 90);
            const bool left = entry == 0 || entry == 2;
            if (groundSurface == kWaterSplashSurface && inWater != 0) {
                const int d = waterDepthClass == 1 ? 0 : waterDepthClass == 2 || waterDepthClass == 3 ? 1 : 2;
                PlayCueNow(*this, kOwnTable, left ? kLeftSplash[d] : kRightSplash[d]);
                return -1;
            }
            if ((groundSurface == kWaterSplashSurface && (groundFlag & kGroundDryPatch) != 0) ||
                (groundSurface == footfall::kWaterSurface && waterDepthClass <= 1))
                return kDryStep[entry == 0 ? 0 : entry == 1 ? 1 : entry == 2 ? 2 : 3];
            return entry;
        }
        if (entry == 4) {
            footstepRaised = 1;
            return IsGrounded() == 0 || waterDepthClass > 2 ? -1 : entry;
        }
        if (entry == 18)
            return waterDepthClass >= 3 ? -1 : entry;
        return entry;
    }
    if (IsVoiceTable(table)) {
        if (calmVoice != 0 || TargetManager::FindNearestEnemy(kCalmRange, 1) == nullptr)
            return player_voice::CalmLine(entry);
        return entry;
    }
    if (table == kEffectTable) {
        int e = entry;
        if (calmVoice != 0)
            for (const auto& c : kCalmEffects)
                if (c[0] == e) {
                    e = c[1];
                    break;
                }
        if ((e == 89 || e == 90) && waterDepthClass >= 3)
            return -1;
        for (const cForward& f : kForwards)
            if (e >= f.first && e <= f.last) {
                PlayCueNow(*this, f.table, f.to + (e - f.first));
                return -1;
            }
        if (e == 2)
            footstepRaised = 1;
        return e;
    }
    if (const player_voice::cVariantLine* line = player_voice::FindVariantLine(table, entry)) {
        if (PlayerCharacterKind == 1)
            return line->first;
        if (PlayerCharacterKind == 2) {
            if (line->playSecond != 0) {
                PlayCueNow(*this, player_voice::kSecondVoiceTable, line->second);
                return -1;
            }
            return line->second;
        }
    }
    return entry;
}
