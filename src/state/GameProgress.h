#pragma once
// The one record of the game's lasting state: the system part (options,
// control schemes, key bindings; the system save payload) and the game part
// (the game in progress; a chapter or continue save payload). Every
// subsystem reads the static instance directly; the operations below clamp
// or refuse as the game's rules say. The record is loaded from save data,
// so every index read from it or handed in by a caller is range-checked.

#include "platform/math/D3DXMath.h"
#include "state/ProgressBits.h"
#include "state/ProgressFlags.h"
#include "state/WeaponSetState.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

struct cChapterRecord {
    static constexpr int kBattles = 16;
    std::uint32_t flags;               // 1 opened, 2 cleared
    std::int8_t summary[20];           // byte 0: chapter grade
    std::uint8_t reserved[28];
    std::uint8_t battles[kBattles][20];  // battle v (1-15) at index v
    std::uint8_t reserved2[4];
};
static_assert(sizeof(cChapterRecord) == 376);

struct cCollectibleRecord {
    std::uint32_t bits;
    std::int32_t found;
};

// The checkpoint block: the current run's place in the game.
struct cCheckpointBlock {
    std::uint8_t point[176];
    float cameraView[3][4];
    std::uint32_t cameraViewValid;
    std::uint8_t reserved0[12];
    std::int32_t restartRequest;
    std::int32_t areaRoom;
    std::int32_t nextRoom;
    std::int32_t roomOverride;
    std::int32_t entryPoint;
    std::int32_t roomPhase;
    std::int32_t stageAreaIndex;
    std::uint32_t chapterEndWord;
    std::uint32_t runPlacementBits[32];
    std::uint8_t entryBytes[1024];
    std::uint32_t progressFlags[128];  // flags 0-4095
    std::uint8_t deferredParams[3072];
    std::uint8_t soundState[308];
    std::uint8_t scratch[256];
    std::uint32_t recomputeVitality;
    std::uint8_t reserved1[8];
};
static_assert(sizeof(cCheckpointBlock) == 5584);

struct cGameProgress {
    static constexpr std::size_t kSize = 72672;
    static constexpr std::size_t kSystemSize = 0x690;
    static constexpr std::size_t kGameSize = kSize - kSystemSize;
    static constexpr int kSchemes = 3;
    static constexpr int kSchemeActions = 16;
    static constexpr int kKeyButtons = 63;
    static constexpr int kKeySlots = 5;
    static constexpr int kChapters = 20;
    static constexpr int kDifficulties = 5;
    static constexpr int kStageAreas = 23;
    static constexpr int kMoveCodes = 5716;
    static constexpr int kItemCounts = 74;
    static constexpr std::int32_t kCurrencyCap = 99999999;
    static constexpr int kPickupCap = 5;

    // ---- system part ----
    std::uint8_t systemHeader[32];
    std::uint32_t userId[2];
    std::uint8_t reserved028[4];
    std::uint32_t controlSchemes[kSchemes][kSchemeActions];
    std::uint32_t controlScheme;
    float padCameraSpeed;
    std::uint32_t optionsA;
    std::uint32_t optionsB;
    std::uint32_t optionsC;
    std::uint32_t optionsD;
    std::int32_t optionValue;
    float displayLevel;
    std::uint32_t optionsE;
    float keyCameraSpeed;
    std::uint32_t unlock1;
    std::int32_t soundOutput;
    float soundLevels[2];
    std::uint32_t unlock2;
    std::uint8_t reserved128[4];
    std::int32_t highestChapter;
    std::uint8_t reserved130[12];
    std::uint32_t setting13C;
    std::uint8_t reserved140[8];
    // The display settings the system data keeps: our layout's version
    // (1), the option word, then the 14 display words (word 10, the
    // setting at 0x178, is vsync).
    std::uint32_t displayLayoutVersion;
    std::int32_t displayOptionWord;
    std::uint32_t keptSettings[14];
    std::int32_t keyBindings[kKeyButtons][kKeySlots];
    std::uint32_t setting674;
    std::uint32_t voiceSelection;
    std::uint32_t setting67C;
    std::uint8_t reserved680[16];

    // ---- game part ----
    std::uint8_t chapterHeader[32];
    std::uint8_t reserved6B0[16];
    std::uint32_t checkpointValid;
    std::uint32_t playTime;
    std::int32_t chapter;
    std::uint32_t chapterState;
    std::int32_t difficulty;
    std::uint8_t difficultySummaries[kDifficulties][20];
    cChapterRecord chapterRecords[kChapters * kDifficulties];
    std::uint32_t challengeBits[3];    // entered, won, second goal
    cCollectibleRecord collectibles[kStageAreas];
    std::int32_t collectiblesFound;
    std::uint32_t scriptBits;
    std::uint32_t objectBits;
    std::uint32_t counter9AE8;
    std::uint32_t achievementCounters[14];
    std::uint32_t markBits;
    std::uint32_t counters9B28[2];
    std::uint16_t counters9B30[8];
    std::uint32_t moveUse[kMoveCodes];
    std::uint32_t unlock3;
    std::uint32_t unlock4;
    std::uint32_t unlock5;
    std::int32_t chaptersFinishedHard;
    std::uint32_t settingF4A0;
    std::uint32_t galleryTutorialShown;
    std::uint32_t chapterMarks[kChapters];
    std::uint32_t countersF4F8[13];
    std::uint32_t flagF52C;
    std::uint32_t loadingPageToggle;
    std::uint32_t accessoryRuleState;
    std::uint8_t reservedF538[8];
    std::int32_t maxVitality[2];
    std::int32_t vitalityUnits;
    WeaponSetState weaponSets;
    std::uint32_t valueF59C;
    std::int32_t values[3];
    std::int32_t variant;
    std::int32_t savedVariant;
    std::int32_t variantClass;
    std::uint8_t reservedF5B8[4];
    std::uint32_t variantSwapPrepared;
    std::uint32_t variantSwapActive;
    std::int32_t valuePair[2];
    std::int32_t bonusB;
    std::int32_t bonusA;
    std::uint32_t techniquesUsable;
    std::uint32_t techniquesOwned;
    float gauge;
    std::int32_t gaugeUnits;
    std::int32_t currency;
    std::int32_t currencyTotal;
    std::int32_t shortcuts[3];
    std::int32_t itemCounts[kItemCounts];
    std::uint32_t itemObtained[3];
    std::uint32_t noticeShown[2];
    std::uint32_t discoveries[4];
    std::uint32_t discoveryCount;
    std::uint32_t placementBits[kStageAreas][32];
    std::uint32_t playerFlags[2];
    std::int32_t wrapCounter;
    std::uint16_t purchases14;
    std::uint16_t purchases16;
    std::uint16_t ShopVisitCount;      // the shop's visits so far
    std::uint16_t ShopRecordCount;     // records handed over in the shop
    std::uint8_t reserved102DC[4];
    std::uint8_t chapterTally[48];
    std::uint8_t chapterBonus[16];
    std::uint32_t runChallengeBits[2];
    std::int32_t verseState;
    std::int32_t verseNumber;
    std::uint8_t runningTally[20];
    std::uint8_t verseRecords[16][20];
    std::uint8_t reserved10484[4];
    std::uint32_t counter10488;
    std::int32_t runningTotal;
    std::uint8_t reserved10490[376];
    std::int8_t pickups[4];
    std::uint8_t reserved1060C[4];
    cCheckpointBlock checkpoint;

    // ---- reset family ----
    static void Clear();
    static void ResetKeepOptions();
    // The restart word: 1 once the checkpoint block (with the sound log)
    // was copied back for a retry or continue, 0 after any other save or
    // load path. Kept beside the record, not in its bytes.
    static std::int32_t IsRestart();
    static void SetRestart(std::int32_t word);
    static void ResetGameKeepSystem();
    static void ResetSystemKeepGame();
    static void ResetTechniques();
    static void ResetScriptBits();
    static void ResetObjectBits();
    static void ResetAchievementCounters();
    static void ResetMoveUse();
    static void ResetRoomCounters();
    static void ResetUnlock5();
    static void ResetAccessoryRule();
    static void ResetWrapCounter();
    static void ResetPickups();
    static void ResetChapterMarks();
    static void ResetSoundSettings();
    static void ResetSoundOptions() { ResetSoundSettings(); }
    static void ResetDifficulty();
    static void ResetCameraOptions();
    static void ResetOptionsB();
    static void ResetOptionGroup();
    static void ResetGameOptions() { ResetOptionGroup(); }
    static void ResetSetting674();
    static void ResetVoiceSelection();
    static void ResetSetting67C();

    // ---- difficulty and units ----
    static void SetDifficulty(int d);
    static int GetMaxSelectableDifficulty();
    static int GetMaxDifficulty() { return GetMaxSelectableDifficulty(); }
    static int GetVitalityUnits();
    static void SetVitalityUnits(int n);
    static void ResetVitalityUnits();
    static void AddVitalityUnits(int n);
    static void UpdateMaxVitality();
    // The menu rooms' name: the stored vitality from the vitality counts.
    static void RestoreVitality() { UpdateMaxVitality(); }
    static int GetBonusA();
    static int GetBonusB();

    // ---- magic gauge ----
    static int GetGaugeUnits();
    static void SetGaugeUnits(int n);
    static float GetGaugeCap();
    static void ResetGauge();
    static void AddGauge(float x);
    static void SetGauge(float x);
    static void ClampGauge();
    static void ClearGauge();
    static int IsGaugeAtLeast400();
    static int IsGaugeAtLeast200();
    static int IsGaugeAtLeast150();
    static int IsGaugeAtLeast50();
    static int HasGauge(float x);
    static void SpendGauge400();
    static void SpendGauge200();
    static void SpendGauge150();
    static void SpendGauge(float x);
    static void ResetGaugeState();

    // ---- prop-use bits (bit 0 the most significant): props set theirs
    // from the object workers, the menu pages read the word ----
    static void SetPropUseBit(int n);

    // ---- the room gates (words beside the record, not saved) ----
    // The challenge-entry word (1: the player agreed to enter a challenge).
    static void SetChallengeEntry(int word);
    static int GetChallengeEntry();
    // The camera a return from the gate's room comes back to: the least
    // form counts the stores.
    static void StoreReturnCamera();
    static int ReturnCameraStores();
    static void ClearGateWords();
    static std::uint32_t PropUseBits();
    static void ClearPropUseBits();

    // ---- currency and counters ----
    static void SetCurrency(int n);
    // The counter after this add (itself, whatever other adds run beside it);
    // `before`, when given, takes the counter this add started from.
    static int AddCurrency(int n, int* before = nullptr);
    static void SpendCurrency(int n);
    static void AddRunningTotal(int n);
    static int GetRunningTotal();
    // The break counter after this add (0-9999, wrapping).
    static int AddWrapCounter(int n);
    static int AddBreakCount(int n) { return AddWrapCounter(n); }
    static int GetWrapCounter();
    static void CountMoveUse(int code);
    static int GetMoveUseCount(int code);
    static int CountPickup(std::uint32_t objectId);
    static int CountItemDrop(std::uint32_t objectId) { return CountPickup(objectId); }
    static int GetPickupCount(std::uint32_t objectId);
    static void NoteChapterReached(int c);
    static void RaiseHighestChapter(int c) { NoteChapterReached(c); }
    static int GetHighestChapter();
    static void SetValuePair(int a, int b);
    // valuePair are the carried-weapon words: the weapon's object id (-1
    // none) and its value.
    static void SetCarriedWeapon(int id, int value) { SetValuePair(id, value); }
    static int GetValue(int i);
    static void SetValue(int i, int v);
    // The first collection of collectible gimmick `number` (0-31) in the
    // current stage area; nothing without an area.
    static void CollectibleFound(int number);
    // The statistics array: the words from the collectibles (word 46 the
    // treasures found) to the move-use table; 0 and nothing outside it.
    static constexpr int kStatisticsWords = 71;
    static inline std::uint32_t GetStatisticsWord(int n);
    // Adds 1 unless the word stands at its limit.
    static void CountStatisticsWord(int n);

    // ---- words of the run kept beside the saved record ----
    // Play mode 2 doubles the gauge enemies give; the gauge share switch.
    static int GetPlayMode();
    static void SetPlayMode(int mode);
    static int IsGaugeShareActive();
    static void SetGaugeShare(int on);
    // The weapon-switch word read at the player's spawn (weapon set 2 in
    // room 0x5a0).
    static int IsWeaponSwitchSet();
    static void SetWeaponSwitch(int on);
    // Tallies that enemies raise from their own workers (atomic adds).
    // The two perfect-dodge counters grow together.
    enum eTally : int { kTallyStatus, kTallyTimedKills, kTallyThrowKills, kTallyDodgesA, kTallyDodgesB, kTallyCount };
    static void CountTally(int tally);
    static void CountPerfectDodge();
    static int GetTally(int tally);
    static void ResetRunWords();

    // ---- variant ----
    static void SetVariant(int n);
    // The menu rooms' name: the costume number and its class.
    static void SetCostume(int n) { SetVariant(n); }
    // The title's start-variant choice: the variant and its class.
    static void SetStartVariant(int n) { SetVariant(n); }
    static int GetVariantClass(int n);

    // ---- bit sets ----
    static int TestFlagSet1(int n);
    static void SetFlagSet1(int n);
    static void SetFlag1(int n) { SetFlagSet1(n); }
    static void ClearFlagSet1(int n);
    static void SetUnlock8();
    static void SetUnlock9();
    static int TestUnlock8();
    static int TestUnlock9();
    static int TestUnlock2(int n);
    // The menus' name of the same bit set (the theatre's scene unlocks).
    static int TestFlagSetB(int n) { return TestUnlock2(n); }
    static void RaiseUnlock2Mask(std::uint32_t mask);
    static void SetUnlock2ByWeaponType(int type);
    // The shop's name: the new-content mark of a weapon given.
    static void NoteWeapon(int weapon) { SetUnlock2ByWeaponType(weapon); }
    static void SetUnlock2ByVariantType(int type);
    static void SetUnlock2ByExtraType(int type);
    static void SetUnlock2Mark2000();
    static void SetUnlock2Mark4000();
    // The results room's name: the class-clear bit 0x4000.
    static void SetClassClearBit() { SetUnlock2Mark4000(); }
    static void SetUnlock2Mark800();
    static void SetUnlock2Mark1000();
    static int TestFlagSet2(int n);
    static void SetFlagSet2(int n);
    static void SetFlag2(int n) { SetFlagSet2(n); }
    static void SetUnlock4(int n);
    static int TestUnlock4(int n);
    static void SetUnlock5(int n);
    static void ClearUnlock5(int n);
    static int TestUnlock5(int n);
    static void SetFlagSet3(int n);
    static void DisableTechnique(int n);
    // The usable bit of the third set.
    static void ClearFlagSet3(int n) { DisableTechnique(n); }
    static void ForgetTechnique(int n);
    static void ClearFlagSet3Next(int n) { ForgetTechnique(n); }
    // Bit n of the owned techniques alone (the usable bit is left).
    static void SetTechniqueBit(int n);
    // The item bit set is the second bit set.
    static void SetItemBit(int n) { SetFlagSet2(n); }
    // File n of the pause menu's file list, raised when it is first met:
    // the list reads the same set.
    static void SetFileBit(int n) { SetFlagSet2(n); }
    static int TestFlagSet3(int n);
    static inline int IsTechniqueOwned(int n);
    // The menus' name for it: bit n of flag set 3's companion words.
    static int TestFlagSet3Owned(int n) { return IsTechniqueOwned(n); }
    static void SetMarkBit(int n);
    static inline int TestMarkBit(int n);
    // The switch bits of the switch items 69-73 (bit n most significant
    // first, 0-31) and the mixing page's count of finished mixes. The saved
    // record has no word for them: they are held in memory only, cleared
    // with the record, and not saved.
    static void SetSwitchBit(int n);
    static void ClearSwitchBit(int n);
    static int TestSwitchBit(int n);
    static void CountMix();
    static int GetMixCount();

    // ---- control and options ----
    static std::uint32_t GetActionButtons(int action);
    // The three default control schemes, scheme 0 current.
    static void SetDefaultButtonConfigs();
    static void FillKeyBindings();
    static void SetLevelSetting(int kind);
    static int GetLevelSetting();
    static void SetLevelValue(float x);
    static void SetLevel2Value(float x);
    static void ApplyDisplaySettings();

    // ---- checkpoint-side words (Checkpoint.cpp) ----
    // The area room id; the room override when set, else the next room.
    static int GetCurrentRoom();
    static int GetTargetRoom();
    static int IsCheckpointValid();
    // The stored point; one on a placement's object follows its bone while
    // the object is there.
    static void GetRespawnPoint(D3DXVECTOR4* position, D3DXVECTOR4* direction, D3DXMATRIX* matrix);
    // The current camera's eye, target and up into the block, and back once.
    static void SaveCameraView();
    static void RestoreCameraView();
    // The player's name for it: a continued game's saved view, once.
    static void RestoreSavedCamera() { RestoreCameraView(); }
    static void UpdateStageAreaIndex();
    // The stage area index when it is 0-22, else -1.
    static int StageAreaIndex();

    // The accessory rule of the checkpoint reset.
    static void ApplyAccessoryRule();
};

static_assert(std::is_trivially_copyable_v<cGameProgress>);
static_assert(std::is_standard_layout_v<cGameProgress>);
static_assert(sizeof(cGameProgress) == cGameProgress::kSize);
static_assert(offsetof(cGameProgress, controlSchemes) == 0x2C);
static_assert(offsetof(cGameProgress, padCameraSpeed) == 0xF0);
static_assert(offsetof(cGameProgress, unlock1) == 0x114);
static_assert(offsetof(cGameProgress, highestChapter) == 0x12C);
static_assert(offsetof(cGameProgress, displayLayoutVersion) == 0x148);
static_assert(offsetof(cGameProgress, keptSettings) == 0x150);
static_assert(offsetof(cGameProgress, keyBindings) == 0x188);
static_assert(offsetof(cGameProgress, setting674) == 0x674);
static_assert(offsetof(cGameProgress, chapterHeader) == 0x690);
static_assert(offsetof(cGameProgress, difficulty) == 0x6D0);
static_assert(offsetof(cGameProgress, chapterRecords) == 0x738);
static_assert(offsetof(cGameProgress, challengeBits) == 0x9A18);
static_assert(offsetof(cGameProgress, collectiblesFound) == 0x9ADC);
static_assert(offsetof(cGameProgress, markBits) == 0x9B24);
static_assert(offsetof(cGameProgress, collectibles) + 4 * cGameProgress::kStatisticsWords == offsetof(cGameProgress, moveUse));
static_assert(offsetof(cGameProgress, moveUse) == 0x9B40);
static_assert(offsetof(cGameProgress, unlock3) == 0xF490);
static_assert(offsetof(cGameProgress, chapterMarks) == 0xF4A8);
static_assert(offsetof(cGameProgress, maxVitality) == 0xF540);
static_assert(offsetof(cGameProgress, weaponSets) == 0xF54C);
static_assert(offsetof(cGameProgress, weaponSets) + offsetof(WeaponSetState, accessorySlots) == 0xF590);
static_assert(offsetof(cGameProgress, values) == 0xF5A0);
static_assert(offsetof(cGameProgress, variantSwapPrepared) == 0xF5BC);
static_assert(offsetof(cGameProgress, techniquesUsable) == 0xF5D4);
static_assert(offsetof(cGameProgress, currencyTotal) == 0xF5E8);
static_assert(offsetof(cGameProgress, shortcuts) == 0xF5EC);
static_assert(offsetof(cGameProgress, itemObtained) == 0xF720);
static_assert(offsetof(cGameProgress, discoveryCount) == 0xF744);
static_assert(offsetof(cGameProgress, placementBits) == 0xF748);
static_assert(offsetof(cGameProgress, playerFlags) == 0x102C8);
static_assert(offsetof(cGameProgress, purchases14) == 0x102D4);
static_assert(offsetof(cGameProgress, chapterTally) == 0x102E0);
static_assert(offsetof(cGameProgress, verseRecords) == 0x10344);
static_assert(offsetof(cGameProgress, runningTotal) == 0x1048C);
static_assert(offsetof(cGameProgress, reserved10490) + sizeof(cGameProgress::reserved10490) == 0x10608);
static_assert(offsetof(cGameProgress, pickups) == 0x10608);
static_assert(offsetof(cGameProgress, checkpoint) == 0x10610);
static_assert(offsetof(cGameProgress, checkpoint) + sizeof(cCheckpointBlock) == cGameProgress::kSize);
static_assert(offsetof(cGameProgress, checkpoint) + offsetof(cCheckpointBlock, areaRoom) == 0x10704);
static_assert(offsetof(cGameProgress, checkpoint) + offsetof(cCheckpointBlock, runPlacementBits) == 0x10720);
static_assert(offsetof(cGameProgress, checkpoint) + offsetof(cCheckpointBlock, progressFlags) == 0x10BA0);
static_assert(offsetof(cGameProgress, checkpoint) + offsetof(cCheckpointBlock, soundState) == 0x119A0);
static_assert(offsetof(cGameProgress, checkpoint) + offsetof(cCheckpointBlock, scratch) == 0x11AD4);

extern cGameProgress gGameProgress;

// The player model variant (0, 1 or 2) of the current costume: it picks
// the model and the alternative UI patterns; other values count as 0.
inline int PlayerModelVariant()
{
    const int v = gGameProgress.variantClass;
    return v == 1 || v == 2 ? v : 0;
}

// Inline: the achievement pass reads dozens of these a frame.
inline int cGameProgress::IsTechniqueOwned(int n)
{
    return ProgressBits::Test(gGameProgress.techniquesOwned, n);
}

inline int cGameProgress::TestMarkBit(int n)
{
    return ProgressBits::Test(gGameProgress.markBits, n);
}

inline std::uint32_t cGameProgress::GetStatisticsWord(int n)
{
    std::uint32_t word = 0;
    if (static_cast<unsigned>(n) < static_cast<unsigned>(kStatisticsWords))
        std::memcpy(&word, reinterpret_cast<const std::uint8_t*>(&gGameProgress) + offsetof(cGameProgress, collectibles) +
                               4 * static_cast<std::size_t>(n),
                    sizeof word);
    return word;
}


// Frames left after the gauge was spent; other code reads and counts it.
extern std::int32_t gGaugeUseTimer;

// The platform's settings flag (set by its start-up query; clear in this
// build): the option resets leave the camera and display option bits clear
// while it is set.
int GetPlatformSettingsFlag();
void SetPlatformSettingsFlag(int on);
