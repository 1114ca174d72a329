#include "state/GameProgress.h"

#include "hw/app/GameFlags.h"
#include "hw/input/HwPad.h"
#include "hw/input/cInputMapper.h"
#include "hw/os/HwOs.h"
#include "render/ScreenFilter.h"
#include "state/HudStatusWord.h"
#include "state/ProgressBits.h"
#include "state/ProgressPlayer.h"
#include "state/ProgressSceneHooks.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>

cGameProgress gGameProgress;
std::int32_t gGaugeUseTimer = 0;

namespace {
// The switch item bits and the mix count beside the record (the record
// has no word for them).
std::uint32_t gProgressSwitchBits = 0;
std::int32_t gProgressMixCount = 0;
} // namespace

namespace {

constexpr int kProgressClearSteps = 4;
ProgressRoomQuery gProgressRoomQuery = nullptr;
ProgressClearStep gProgressClearSteps[kProgressClearSteps] = {};

cGameProgress& G()
{
    return gGameProgress;
}

constexpr std::uint32_t kDefaultSchemes[cGameProgress::kSchemes][cGameProgress::kSchemeActions] = {
    {0x80, 0x20, 0x40, 0x10, 0x40, 0x2000, 0x800, 0x800, 0x4000, 0x1000, 0x1000, 0x400, 0x8000, 0x4, 0x400, 0},
    {0x40, 0x80, 0x20, 0x10, 0x20, 0x2000, 0x800, 0x800, 0x4000, 0x1000, 0x1000, 0x400, 0x8000, 0x4, 0x400, 0},
    {0x80, 0x20, 0x40, 0x10, 0x800, 0x2000, 0x800, 0x400, 0x4000, 0x1000, 0x1000, 0x400, 0x8000, 0x4, 0x400, 0},
};

constexpr std::uint32_t kPadCameraSpeedBits = 0x3E969697; // 0.29411766
constexpr int kInitialTechniques[] = {0, 1, 5, 11, 12};
constexpr int kResetVitalityUnits = 5;
constexpr int kResetGaugeUnits = 8;
constexpr int kLowVitalityUnits = 10;
constexpr int kLowGaugeUnits = 16;
constexpr float kGaugePerUnit = 50.0f;
constexpr int kVitalityPerUnit = 400;
constexpr int kVitalityPerBonus = 2000;
constexpr int kGaugeUseFrames = 180;
constexpr int kBonusFreeRoom = 0xF00;
constexpr int kNeverRecordedChapter = 19;
constexpr int kWrapLimit = 9999;
constexpr std::uint32_t kFirstPickupId = 0x90010;
constexpr int kSetting178 = 10;
constexpr std::uint32_t kBit31 = 0x80000000u, kBit30 = 0x40000000u, kBit29 = 0x20000000u;

// Set by the platform query at start-up; clear in this build.
int gPlatformSettingsFlag = 0;

struct cAreaRoom {
    int room;
    int index;
};
constexpr cAreaRoom kAreaRooms[] = {
    {0x1D0, 0},  {0x1C0, 1},  {0x1B0, 2},  {0x110, 3},  {0x120, 4},  {0x130, 5},  {0x140, 6},  {0x150, 7},
    {0x200, 8},  {0x210, 9},  {0x300, 10}, {0x310, 11}, {0x320, 12}, {0x400, 13}, {0x410, 14}, {0x500, 15},
    {0x510, 16}, {0x520, 17}, {0x530, 18}, {0x5A0, 19}, {0x5B0, 20}, {0x5C0, 21}, {0xB00, 22},
};

bool LowDifficulty()
{
    return G().difficulty < 2;
}

int BonusOrSuppressed(int stored)
{
    const cProgressPlayer* player = ProgressPlayer();
    if (player != nullptr && (player->BonusSuppressed() || ProgressRoomId() == kBonusFreeRoom))
        return 0;
    return stored;
}

// Enemies add to the gauge and read it from several workers at once: every
// access is atomic (relaxed), and changes from the value seen are retried.
std::atomic_ref<float> ProgressGauge() { return std::atomic_ref<float>(G().gauge); }

template <typename F>
void ChangeProgressGauge(F next)
{
    std::atomic_ref<float> gauge = ProgressGauge();
    float now = gauge.load(std::memory_order_relaxed);
    while (!gauge.compare_exchange_weak(now, next(now), std::memory_order_relaxed)) {
    }
}

void SubtractGauge(float x)
{
    ChangeProgressGauge([x](float now) { return std::max(now - x, 0.0f); });
    gGaugeUseTimer = kGaugeUseFrames;
}

// Counters read from save data may already stand at their limit.
void CountUp(std::int32_t& counter)
{
    if (counter < INT32_MAX)
        ++counter;
}

// Runs `reset` with the listed fields of the record kept.
template <class Fn>
void KeepAround(std::size_t offset, std::size_t size, Fn reset)
{
    auto* bytes = reinterpret_cast<std::uint8_t*>(&G());
    std::unique_ptr<std::uint8_t[]> kept(new std::uint8_t[size]);
    std::memcpy(kept.get(), bytes + offset, size);
    reset();
    std::memcpy(bytes + offset, kept.get(), size);
}

} // namespace

// ---- reset family ----

void cGameProgress::Clear()
{
    cGameProgress& g = G();
    std::memset(&g, 0, sizeof(g));
    gProgressSwitchBits = 0;
    gProgressMixCount = 0;
    g.checkpointValid = 0;
    g.checkpoint.areaRoom = 0;
    g.checkpoint.nextRoom = 0;
    g.checkpoint.roomOverride = -1;
    g.difficulty = 2;
    g.weaponSets.Reset();
    for (int t : kInitialTechniques)
        SetFlagSet3(t);
    g.variant = 0;
    g.variantClass = 0;
    g.vitalityUnits = kResetVitalityUnits;
    g.gaugeUnits = kResetGaugeUnits;
    g.gauge = 0.0f;
    g.bonusA = 0;
    g.bonusB = 0;
    UpdateMaxVitality();
    SetDefaultButtonConfigs();
    ResetCameraOptions();
    ResetOptionsB();
    g.optionsC &= ~(kBit31 | kBit30 | kBit29);
    ResetOptionGroup();
    ResetSoundSettings();
    g.settingF4A0 = 1;
    g.flagF52C = 1;
    g.values[0] = 5;
    g.values[1] = 5;
    g.values[2] = 1;
    g.valuePair[0] = -1;
    g.valuePair[1] = 0;
    g.chapter = -1;
    ResetChapterMarks();
    FillKeyBindings();
    g.keptSettings[kSetting178] = 1;
    for (ProgressClearStep step : gProgressClearSteps)
        if (step != nullptr)
            step();
}

int cGameProgress::GetCurrentRoom()
{
    return gGameProgress.checkpoint.areaRoom;
}

int cGameProgress::GetTargetRoom()
{
    const cCheckpointBlock& b = gGameProgress.checkpoint;
    return b.roomOverride != -1 ? b.roomOverride : b.nextRoom;
}

int cGameProgress::IsCheckpointValid()
{
    return gGameProgress.checkpointValid == 1 ? 1 : 0;
}

int ProgressRoomId()
{
    if (gProgressRoomQuery != nullptr)
        return gProgressRoomQuery();
    constexpr int kSceneWord = 2;
    return GameFlags::Test(kSceneWord, GameFlags::kInRoom) ? gGameProgress.checkpoint.areaRoom : -1;
}

bool SetProgressRoomQuery(ProgressRoomQuery query)
{
    gProgressRoomQuery = query;
    return true;
}

bool AddProgressClearStep(ProgressClearStep step)
{
    for (ProgressClearStep& slot : gProgressClearSteps) {
        if (slot == step)
            return true;
        if (slot == nullptr) {
            slot = step;
            return true;
        }
    }
    return false;
}

int GetPlatformSettingsFlag()
{
    return gPlatformSettingsFlag;
}

void SetPlatformSettingsFlag(int on)
{
    gPlatformSettingsFlag = on != 0 ? 1 : 0;
}

namespace {
std::atomic<std::int32_t> gRestartWord{0};
} // namespace

std::int32_t cGameProgress::IsRestart() { return gRestartWord.load(std::memory_order_relaxed) == 1 ? 1 : 0; }

void cGameProgress::SetRestart(std::int32_t word) { gRestartWord.store(word, std::memory_order_relaxed); }

void cGameProgress::ResetKeepOptions()
{
    cGameProgress& g = G();
    const float padSpeed = g.padCameraSpeed;
    const std::uint32_t a = g.optionsA, b = g.optionsB, d = g.optionsD, e = g.optionsE;
    const std::int32_t value = g.optionValue, sound = g.soundOutput;
    const float display = g.displayLevel, level0 = g.soundLevels[0], level1 = g.soundLevels[1];
    std::uint32_t kept[14];
    std::memcpy(kept, g.keptSettings, sizeof(kept));
    std::int32_t bindings[kKeyButtons][kKeySlots];
    std::memcpy(bindings, g.keyBindings, sizeof(bindings));
    const std::uint32_t s674 = g.setting674, s67C = g.setting67C;
    Clear();
    g.padCameraSpeed = padSpeed;
    g.optionsA = a;
    g.optionsB = b;
    g.optionsD = d;
    g.optionValue = value;
    g.displayLevel = display;
    g.optionsE = e;
    g.soundOutput = sound;
    g.soundLevels[0] = level0;
    g.soundLevels[1] = level1;
    std::memcpy(g.keptSettings, kept, sizeof(kept));
    std::memcpy(g.keyBindings, bindings, sizeof(bindings));
    g.setting674 = s674;
    g.setting67C = s67C;
}

void cGameProgress::ResetGameKeepSystem()
{
    KeepAround(0, kSystemSize, Clear);
}

void cGameProgress::ResetSystemKeepGame()
{
    KeepAround(kSystemSize, kGameSize, Clear);
}

void cGameProgress::ResetTechniques()
{
    G().techniquesUsable = 0;
    G().techniquesOwned = 0;
}

void cGameProgress::ResetScriptBits() { G().scriptBits = 0; }
void cGameProgress::ResetObjectBits()
{
    G().objectBits = 0;
    G().counter9AE8 = 0;
}
void cGameProgress::ResetAchievementCounters() { std::memset(G().achievementCounters, 0, sizeof(G().achievementCounters)); }
void cGameProgress::ResetMoveUse() { std::memset(G().moveUse, 0, sizeof(G().moveUse)); }
void cGameProgress::ResetRoomCounters()
{
    std::memset(G().counters9B30, 0, sizeof(G().counters9B30));
    G().purchases14 = 0;
    G().purchases16 = 0;
}
void cGameProgress::ResetUnlock5() { G().unlock5 = 0; }
void cGameProgress::ResetAccessoryRule() { G().accessoryRuleState = 0; }
void cGameProgress::ResetWrapCounter() { G().wrapCounter = 0; }
void cGameProgress::ResetPickups() { std::memset(G().pickups, 0, sizeof(G().pickups)); }
void cGameProgress::ResetChapterMarks()
{
    for (std::uint32_t& m : G().chapterMarks)
        m = 1;
}
void cGameProgress::ResetSoundSettings()
{
    G().soundOutput = 0;
    G().soundLevels[0] = 1.0f;
    G().soundLevels[1] = 1.0f;
}
void cGameProgress::ResetDifficulty() { G().difficulty = 2; }

void cGameProgress::ResetCameraOptions()
{
    std::memcpy(&G().padCameraSpeed, &kPadCameraSpeedBits, sizeof(float));
    G().optionsA = gPlatformSettingsFlag ? 0 : (kBit31 | kBit29);
}

void cGameProgress::ResetOptionsB()
{
    G().optionsB |= kBit31;
    if (gPlatformSettingsFlag)
        G().optionsB &= ~(kBit30 | kBit29);
    else
        G().optionsB |= kBit30 | kBit29;
}

void cGameProgress::ResetOptionGroup()
{
    G().optionsD |= kBit31;
    G().optionValue = -1;
    G().displayLevel = 0.0f;
    G().optionsE = (G().optionsE | kBit31) & ~kBit30;
    ResetSetting674();
    ResetVoiceSelection();
    ResetSetting67C();
}

void cGameProgress::ResetSetting674() { G().setting674 = 0; }
void cGameProgress::ResetVoiceSelection() { G().voiceSelection = GetClientLanguageIndex() == 0 ? 0 : 1; }
void cGameProgress::ResetSetting67C() { G().setting67C = 1; }

// ---- difficulty and units ----

void cGameProgress::SetDifficulty(int d) { G().difficulty = d; }

int cGameProgress::GetMaxSelectableDifficulty()
{
    if (ProgressBits::Test(G().unlock1, 3))
        return 4;
    return ProgressBits::Test(G().unlock1, 2) ? 3 : 2;
}

int cGameProgress::GetVitalityUnits() { return LowDifficulty() ? kLowVitalityUnits : G().vitalityUnits; }

void cGameProgress::SetVitalityUnits(int n)
{
    if (!LowDifficulty())
        G().vitalityUnits = n;
}

void cGameProgress::ResetVitalityUnits()
{
    if (!LowDifficulty())
        G().vitalityUnits = kResetVitalityUnits;
}

void cGameProgress::AddVitalityUnits(int n)
{
    G().vitalityUnits = static_cast<std::int32_t>(static_cast<std::uint32_t>(G().vitalityUnits) + static_cast<std::uint32_t>(n));
}

void cGameProgress::UpdateMaxVitality()
{
    const std::int64_t value = std::int64_t(GetBonusA()) * kVitalityPerBonus + std::int64_t(GetVitalityUnits()) * kVitalityPerUnit;
    const auto clamped = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    G().maxVitality[0] = clamped;
    G().maxVitality[1] = clamped;
}

int cGameProgress::GetBonusA() { return BonusOrSuppressed(G().bonusA); }
int cGameProgress::GetBonusB() { return BonusOrSuppressed(G().bonusB); }

// ---- magic gauge ----

int cGameProgress::GetGaugeUnits() { return LowDifficulty() ? kLowGaugeUnits : G().gaugeUnits; }

void cGameProgress::SetGaugeUnits(int n)
{
    if (!LowDifficulty())
        G().gaugeUnits = n;
}

float cGameProgress::GetGaugeCap() { return static_cast<float>(GetGaugeUnits()) * kGaugePerUnit; }

void cGameProgress::ResetGauge()
{
    ProgressGauge().store(0.0f, std::memory_order_relaxed);
    if (!LowDifficulty())
        G().gaugeUnits = kResetGaugeUnits;
}

void cGameProgress::AddGauge(float x)
{
    const cProgressPlayer* player = ProgressPlayer();
    if (!(x > 0.0f) || player == nullptr || player->GaugeBlocked())
        return;
    const float cap = GetGaugeCap();
    ChangeProgressGauge([x, cap](float now) { return std::min(now + x, cap); });
}

void cGameProgress::SetGauge(float x)
{
    if (!(x > 0.0f) || ProgressPlayer() == nullptr)
        return;
    ProgressGauge().store(std::min(x, GetGaugeCap()), std::memory_order_relaxed);
}

void cGameProgress::ClampGauge()
{
    const float cap = GetGaugeCap();
    ChangeProgressGauge([cap](float now) { return now > 0.0f && now > cap ? cap : now; });
}

void cGameProgress::ClearGauge() { ProgressGauge().store(0.0f, std::memory_order_relaxed); }
int cGameProgress::IsGaugeAtLeast400() { return HasGauge(400.0f); }
int cGameProgress::IsGaugeAtLeast200() { return HasGauge(200.0f); }
int cGameProgress::IsGaugeAtLeast150() { return HasGauge(150.0f); }
int cGameProgress::IsGaugeAtLeast50() { return HasGauge(50.0f); }
int cGameProgress::HasGauge(float x) { return x <= ProgressGauge().load(std::memory_order_relaxed) ? 1 : 0; }
void cGameProgress::SpendGauge400() { SubtractGauge(400.0f); }
void cGameProgress::SpendGauge200() { SubtractGauge(200.0f); }
void cGameProgress::SpendGauge150() { SubtractGauge(150.0f); }
void cGameProgress::SpendGauge(float x)
{
    SubtractGauge(x);
    HudStatusShow();
}

namespace {
std::atomic<std::uint32_t> gPropUseBits{0};
} // namespace

namespace {
std::atomic<int> gChallengeEntry{0};
std::atomic<int> gReturnCameraStores{0};
} // namespace

void cGameProgress::SetChallengeEntry(int word) { gChallengeEntry.store(word, std::memory_order_relaxed); }
int cGameProgress::GetChallengeEntry() { return gChallengeEntry.load(std::memory_order_relaxed); }
void cGameProgress::StoreReturnCamera() { gReturnCameraStores.fetch_add(1, std::memory_order_relaxed); }
int cGameProgress::ReturnCameraStores() { return gReturnCameraStores.load(std::memory_order_relaxed); }

void cGameProgress::ClearGateWords()
{
    gChallengeEntry.store(0, std::memory_order_relaxed);
    gReturnCameraStores.store(0, std::memory_order_relaxed);
}

void cGameProgress::SetPropUseBit(int n)
{
    if (static_cast<unsigned>(n) < 32u)
        gPropUseBits.fetch_or(0x80000000u >> n, std::memory_order_relaxed);
}

std::uint32_t cGameProgress::PropUseBits() { return gPropUseBits.load(std::memory_order_relaxed); }

void cGameProgress::ClearPropUseBits() { gPropUseBits.store(0, std::memory_order_relaxed); }

void cGameProgress::ResetGaugeState()
{
    if (!LowDifficulty())
        SubtractGauge(200.0f);
    // The words at 0x9AF8, 0x9B04, 0x9B0C and 0x9B10.
    for (int i : {3, 6, 8, 9})
        G().achievementCounters[i] = 0;
}

// ---- currency and counters ----

void cGameProgress::SetCurrency(int n) { G().currency = n; }

// Pickups collect on the object workers: the counter and the total are
// each changed in one atomic step, the cap applied inside the exchange.
int cGameProgress::AddCurrency(int n, int* before)
{
    std::atomic_ref<std::int32_t> currency(G().currency);
    std::int32_t from = currency.load();
    std::int32_t after = 0;
    do {
        const std::int64_t sum = std::int64_t(from) + n;
        after = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, kCurrencyCap));
    } while (!currency.compare_exchange_weak(from, after));
    if (before != nullptr)
        *before = from;
    // Wraps as the stored word always has.
    std::atomic_ref<std::int32_t>(G().currencyTotal).fetch_add(n);
    return after;
}

void cGameProgress::SpendCurrency(int n)
{
    const std::int64_t rest = std::int64_t(G().currency) - n;
    G().currency = rest <= 0 ? 0 : static_cast<std::int32_t>(std::min<std::int64_t>(rest, INT32_MAX));
}

void cGameProgress::AddRunningTotal(int n)
{
    G().runningTotal = static_cast<std::int32_t>(static_cast<std::uint32_t>(G().runningTotal) + static_cast<std::uint32_t>(n));
}

int cGameProgress::GetRunningTotal() { return G().runningTotal; }

int cGameProgress::AddWrapCounter(int n)
{
    // Breakables break on the object workers: one compare-and-swap an add.
    std::atomic_ref<std::int32_t> counter(G().wrapCounter);
    std::int32_t from = counter.load();
    std::int32_t after = 0;
    do {
        std::int64_t v = std::int64_t(from) + n;
        if (v < 0)
            v = 0;
        else if (v > kWrapLimit)
            v -= kWrapLimit + 1;
        after = static_cast<std::int32_t>(std::min<std::int64_t>(v, INT32_MAX));
    } while (!counter.compare_exchange_weak(from, after));
    return after;
}

int cGameProgress::GetWrapCounter() { return std::atomic_ref<std::int32_t>(G().wrapCounter).load(); }

void cGameProgress::CountMoveUse(int code)
{
    if (static_cast<unsigned>(code) >= static_cast<unsigned>(kMoveCodes))
        return;
    ++G().moveUse[code];
    if (cProgressPlayer* player = ProgressPlayer())
        player->NoteCounterChanged();
}

int cGameProgress::GetMoveUseCount(int code)
{
    return static_cast<unsigned>(code) < static_cast<unsigned>(kMoveCodes) ? static_cast<int>(G().moveUse[code]) : 0;
}

int cGameProgress::CountPickup(std::uint32_t objectId)
{
    const std::uint32_t i = objectId - kFirstPickupId;
    if (i >= 4)
        return 1;
    // Drops are rolled on the object workers; the four counters are read
    // together, so one lock covers the count and the sum.
    static std::mutex lock;
    const std::lock_guard<std::mutex> hold(lock);
    std::int8_t& counter = G().pickups[i];
    counter = static_cast<std::int8_t>(std::min(counter + 1, kPickupCap));
    int sum = 0;
    for (std::int8_t c : G().pickups)
        sum += c;
    return sum <= kPickupCap ? 1 : 0;
}

int cGameProgress::GetPickupCount(std::uint32_t objectId)
{
    const std::uint32_t i = objectId - kFirstPickupId;
    return i < 4 ? G().pickups[i] : 0;
}

void cGameProgress::NoteChapterReached(int c)
{
    if (c != kNeverRecordedChapter && c > G().highestChapter)
        G().highestChapter = c;
}

int cGameProgress::GetHighestChapter() { return G().highestChapter; }

void cGameProgress::SetValuePair(int a, int b)
{
    G().valuePair[0] = a;
    G().valuePair[1] = b;
}

int cGameProgress::GetValue(int i) { return static_cast<unsigned>(i) < 3u ? G().values[i] : 0; }

void cGameProgress::SetValue(int i, int v)
{
    if (static_cast<unsigned>(i) < 3u)
        G().values[i] = v;
}

void cGameProgress::CollectibleFound(int number)
{
    const int area = StageAreaIndex();
    if (area < 0 || static_cast<unsigned>(number) >= 32u)
        return;
    cCollectibleRecord& record = G().collectibles[area];
    if (ProgressBits::Test(record.bits, number))
        return;
    ProgressBits::Set(record.bits, number);
    CountUp(record.found);
    CountUp(G().collectiblesFound);
}

namespace {

std::uint8_t* StatisticsWordAt(int n)
{
    if (static_cast<unsigned>(n) >= static_cast<unsigned>(cGameProgress::kStatisticsWords))
        return nullptr;
    return reinterpret_cast<std::uint8_t*>(&G()) + offsetof(cGameProgress, collectibles) + 4 * static_cast<std::size_t>(n);
}

} // namespace

void cGameProgress::CountStatisticsWord(int n)
{
    std::uint8_t* at = StatisticsWordAt(n);
    if (at == nullptr)
        return;
    std::uint32_t word = 0;
    std::memcpy(&word, at, sizeof word);
    if (word < UINT32_MAX)
        ++word;
    std::memcpy(at, &word, sizeof word);
}

// ---- variant ----

void cGameProgress::SetVariant(int n)
{
    G().variant = n;
    G().variantClass = GetVariantClass(n);
}

int cGameProgress::GetVariantClass(int n)
{
    if (n >= 15 && n <= 30)
        return 1;
    return n == 31 ? 2 : 0;
}

// ---- bit sets ----

int cGameProgress::TestFlagSet1(int n) { return ProgressBits::Test(G().unlock1, n); }
void cGameProgress::SetFlagSet1(int n) { ProgressBits::Set(G().unlock1, n); }
void cGameProgress::ClearFlagSet1(int n) { ProgressBits::Clear(G().unlock1, n); }
void cGameProgress::SetUnlock8() { SetFlagSet1(8); }
void cGameProgress::SetUnlock9() { SetFlagSet1(9); }
int cGameProgress::TestUnlock8() { return TestFlagSet1(8); }
int cGameProgress::TestUnlock9() { return TestFlagSet1(9); }
int cGameProgress::TestUnlock2(int n) { return ProgressBits::Test(G().unlock2, n); }
void cGameProgress::RaiseUnlock2Mask(std::uint32_t mask) { G().unlock2 |= mask; }

void cGameProgress::SetUnlock2ByWeaponType(int type)
{
    if (type == 9)
        RaiseUnlock2Mask(0x400);
    else if (type == 17)
        RaiseUnlock2Mask(0x200);
}

void cGameProgress::SetUnlock2ByVariantType(int type)
{
    struct cRow {
        int type;
        std::uint32_t mask;
    };
    static constexpr cRow kRows[] = {{1, 0x2000000},  {4, 0x1000000},   {6, 0x800000},  {7, 0x400000},
                                     {10, 0x80000000}, {14, 0x200000},  {16, 0x40000},  {20, 0x80000},
                                     {22, 0x20000},    {23, 0x10000},   {26, 0x100000}, {30, 0x8000}};
    for (const cRow& r : kRows)
        if (r.type == type)
            RaiseUnlock2Mask(r.mask);
}

void cGameProgress::SetUnlock2ByExtraType(int type)
{
    static constexpr std::uint32_t kMasks[] = {0x40000000, 0x4000000, 0x10000000, 0x8000000, 0x20000000};
    if (static_cast<unsigned>(type) < 5u)
        RaiseUnlock2Mask(kMasks[type]);
}

void cGameProgress::SetUnlock2Mark2000() { RaiseUnlock2Mask(0x2000); }
void cGameProgress::SetUnlock2Mark4000() { RaiseUnlock2Mask(0x4000); }
void cGameProgress::SetUnlock2Mark800() { RaiseUnlock2Mask(0x800); }
void cGameProgress::SetUnlock2Mark1000() { RaiseUnlock2Mask(0x1000); }
int cGameProgress::TestFlagSet2(int n) { return ProgressBits::Test(G().unlock3, n); }
void cGameProgress::SetFlagSet2(int n) { ProgressBits::Set(G().unlock3, n); }
void cGameProgress::SetUnlock4(int n) { ProgressBits::Set(G().unlock4, n); }
int cGameProgress::TestUnlock4(int n) { return ProgressBits::Test(G().unlock4, n); }
void cGameProgress::SetUnlock5(int n) { ProgressBits::Set(G().unlock5, n); }
void cGameProgress::ClearUnlock5(int n) { ProgressBits::Clear(G().unlock5, n); }
int cGameProgress::TestUnlock5(int n) { return ProgressBits::Test(G().unlock5, n); }

void cGameProgress::SetFlagSet3(int n)
{
    ProgressBits::Set(G().techniquesUsable, n);
    ProgressBits::Set(G().techniquesOwned, n);
}

void cGameProgress::DisableTechnique(int n) { ProgressBits::Clear(G().techniquesUsable, n); }
void cGameProgress::ForgetTechnique(int n) { ProgressBits::Clear(G().techniquesOwned, n); }
void cGameProgress::SetTechniqueBit(int n) { ProgressBits::Set(G().techniquesOwned, n); }
int cGameProgress::TestFlagSet3(int n) { return ProgressBits::Test(G().techniquesUsable, n); }
void cGameProgress::SetMarkBit(int n) { ProgressBits::Set(G().markBits, n); }
void cGameProgress::SetSwitchBit(int n) { ProgressBits::Set(gProgressSwitchBits, n); }
void cGameProgress::ClearSwitchBit(int n) { ProgressBits::Clear(gProgressSwitchBits, n); }
int cGameProgress::TestSwitchBit(int n) { return ProgressBits::Test(gProgressSwitchBits, n) ? 1 : 0; }
void cGameProgress::CountMix()
{
    if (gProgressMixCount < 0x7FFFFFFF)
        ++gProgressMixCount;
}
int cGameProgress::GetMixCount() { return gProgressMixCount; }

// ---- control and options ----

void cGameProgress::SetDefaultButtonConfigs()
{
    std::memcpy(G().controlSchemes, kDefaultSchemes, sizeof(kDefaultSchemes));
    G().controlScheme = 0;
}

std::uint32_t cGameProgress::GetActionButtons(int action)
{
    const std::uint32_t scheme = G().controlScheme;
    if (scheme >= static_cast<std::uint32_t>(kSchemes) || static_cast<unsigned>(action) >= static_cast<unsigned>(kSchemeActions))
        return 0;
    return G().controlSchemes[scheme][action];
}

void cGameProgress::FillKeyBindings()
{
    // The mapper's table has the record's shape, so every binding GetBinding
    // answers is copied at once.
    static_assert(sizeof(gInputMapper.bindings) == sizeof(G().keyBindings));
    std::memcpy(G().keyBindings, gInputMapper.bindings, sizeof(G().keyBindings));
}

void cGameProgress::SetLevelSetting(int kind)
{
    G().padCameraSpeed = kind == 1 ? 0.5f : kind == 2 ? 1.0f : 0.0f;
}

int cGameProgress::GetLevelSetting()
{
    const float v = G().padCameraSpeed;
    if (v < 0.33f)
        return 0;
    return v > 0.66f ? 2 : 1;
}

void cGameProgress::SetLevelValue(float x) { G().padCameraSpeed = std::clamp(x, 0.0f, 1.0f); }
void cGameProgress::SetLevel2Value(float x) { G().keyCameraSpeed = std::clamp(x, 0.0f, 1.0f); }

void cGameProgress::ApplyDisplaySettings()
{
    ScreenFilter::SetFilterLevelFactor(G().displayLevel);
    Hw::SetPadVibrationAllowed(0, (G().optionsB & kBit31) != 0 ? 1 : 0);
}

// ---- checkpoint-side words ----

void cGameProgress::UpdateStageAreaIndex()
{
    int index = -1;
    for (const cAreaRoom& a : kAreaRooms)
        if (a.room == G().checkpoint.areaRoom)
            index = a.index;
    G().checkpoint.stageAreaIndex = index;
}

int cGameProgress::StageAreaIndex()
{
    const std::int32_t i = G().checkpoint.stageAreaIndex;
    return static_cast<unsigned>(i) < static_cast<unsigned>(kStageAreas) ? i : -1;
}

int IsProgressFlagSet(int n) { return ProgressBits::Test(G().checkpoint.progressFlags, n); }
void SetProgressFlag(int n) { ProgressBits::Set(G().checkpoint.progressFlags, n); }
void ClearProgressFlag(int n) { ProgressBits::Clear(G().checkpoint.progressFlags, n); }
int IsProgressFlagWindow(int a, int b) { return IsProgressFlagSet(a) && !IsProgressFlagSet(b) ? 1 : 0; }

void cGameProgress::ApplyAccessoryRule()
{
    constexpr int kRuleSlot = 2;
    constexpr int kAutoInputAccessory = 12;
    if (G().accessoryRuleState == 0)
        G().weaponSets.EquipAccessory(kRuleSlot, LowDifficulty() ? kAutoInputAccessory : 0);
    else if (G().accessoryRuleState == 1 && !LowDifficulty() && !G().weaponSets.IsAccessoryOwned(kAutoInputAccessory))
        G().weaponSets.EquipAccessory(kRuleSlot, 0);
}
