/*
 * Tests fifty table-driven conditions against the game's progress and unlocks the achievements
 * whose conditions hold. AchievementStep is the regular entry: Check tests the table, unlocks and
 * leaves one entry pending, Commit settles that entry, and Sync then marks the other unlocked
 * ones. The pending entry in gAchievementState links the three, and while it stands no new check
 * is made. Conditions are evaluated in two forms, Holds for a single entry and EntryHolds for the
 * whole pass, which have to give the same answers. AchievementInit switches everything off, so
 * AchievementSetEnabled has to follow it.
 */
#include "save/Achievements.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSet.h"
#include "save/AchievementNames.h"
#include "save/AchievementNotice.h"
#include "save/HwAchievements.h"
#include "save/ServiceUser.h"
#include "scene/BattleResults.h"
#include "scene/ChallengeTable.h"
#include "scene/ChapterRecords.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "state/ProgressBits.h"
#include "scene/SceneManager.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

namespace {

// A new kind needs a branch in both Holds and EntryHolds. The last branch of EntryHolds asserts
// kBooks, so a table row with a forgotten kind does not compile.
enum class eCondition : std::uint8_t {
    kChapters,       // chapters first..last cleared on the difficulty
    kStatistic,      // statistics word `first` at least `value` (unsigned)
    kGradedTopRanks, // after a graded battle: top-rank marks at least `value`
    kMark,           // mark bit `first`
    kSomeTechniques, // `value` of the technique list (not while game-flags bit 0x4)
    kAllTechniques,
    kWeapons,        // `value` of the nine weapon items usable
    kTreasure,       // treasure percentage at least `value`
    kSecretsFound,
    kSecretsCleared,
    kBooks,          // items 40 to 67 usable
};

// One row of the table. {kChapters, 2, 2, 5, 0} reads as chapters 2 to 5 cleared on difficulty 2.
struct cAchievementEntry {
    eCondition kind;
    // Read for kChapters alone; the other rows carry 0 here without meaning.
    std::int8_t difficulty;
    // A chapter, a statistics word, a mark bit or an item number, depending on kind.
    std::uint8_t first;
    // Inclusive end of the range, used by kChapters and kBooks.
    std::uint8_t last;
    std::uint32_t value;
};

constexpr std::int8_t kAny = kAnyDifficulty;

// Entry k at index k - 1.
constexpr cAchievementEntry kAchievementTable[kAchievementCount] = {
    {eCondition::kChapters, kAny, 1, 1, 0},
    {eCondition::kChapters, kAny, 5, 5, 0},
    {eCondition::kChapters, kAny, 8, 8, 0},
    {eCondition::kChapters, kAny, 12, 12, 0},
    {eCondition::kChapters, kAny, 14, 14, 0},
    {eCondition::kChapters, kAny, 17, 17, 0},
    {eCondition::kChapters, kAny, 18, 18, 0},
    {eCondition::kChapters, 2, 2, 5, 0},
    {eCondition::kChapters, 2, 6, 8, 0},
    {eCondition::kChapters, 2, 9, 12, 0},
    {eCondition::kChapters, 2, 13, 14, 0},
    {eCondition::kChapters, 2, 15, 18, 0},
    {eCondition::kChapters, 2, 1, 18, 0},
    {eCondition::kChapters, 3, 2, 5, 0},
    {eCondition::kChapters, 3, 6, 8, 0},
    {eCondition::kChapters, 3, 9, 12, 0},
    {eCondition::kChapters, 3, 13, 14, 0},
    {eCondition::kChapters, 3, 15, 18, 0},
    {eCondition::kChapters, 3, 1, 18, 0},
    {eCondition::kChapters, 4, 1, 18, 0},
    {eCondition::kStatistic, 0, 52, 0, 1},
    {eCondition::kStatistic, 0, 52, 0, 50},
    {eCondition::kStatistic, 0, 66, 0, 10},
    {eCondition::kStatistic, 0, 53, 0, 10},
    {eCondition::kGradedTopRanks, 0, 0, 0, 10},
    {eCondition::kStatistic, 0, 54, 0, 20},
    {eCondition::kMark, 0, 5, 0, 0},
    {eCondition::kStatistic, 0, 57, 0, 10},
    {eCondition::kStatistic, 0, 55, 0, 10},
    {eCondition::kStatistic, 0, 56, 0, 3},
    {eCondition::kStatistic, 0, 59, 0, 5},
    {eCondition::kStatistic, 0, 61, 0, 1},
    {eCondition::kStatistic, 0, 61, 0, 20},
    {eCondition::kStatistic, 0, 60, 0, 20},
    {eCondition::kStatistic, 0, 62, 0, 10},
    {eCondition::kStatistic, 0, 63, 0, 20},
    {eCondition::kSomeTechniques, 0, 0, 0, 3},
    {eCondition::kAllTechniques, 0, 0, 0, 0},
    {eCondition::kWeapons, 0, 0, 0, 3},
    {eCondition::kWeapons, 0, 0, 0, 7},
    {eCondition::kTreasure, 0, 0, 0, 50},
    {eCondition::kTreasure, 0, 0, 0, 100},
    {eCondition::kSecretsFound, 0, 0, 0, 100},
    {eCondition::kSecretsCleared, 0, 0, 0, 50},
    {eCondition::kSecretsCleared, 0, 0, 0, 100},
    {eCondition::kBooks, 0, 40, 67, 0},
    {eCondition::kMark, 0, 0, 0, 0},
    {eCondition::kMark, 0, 1, 0, 0},
    {eCondition::kMark, 0, 2, 0, 0},
    {eCondition::kMark, 0, 3, 0, 0},
};

constexpr int kListedTechniques[] = {8, 10, 6, 7, 15, 18, 16, 13, 14, 4, 3, 23};
// Every one but technique 4, which the all-techniques entry tests apart.
constexpr int kRequiredTechniques[] = {8, 10, 6, 7, 15, 18, 16, 13, 14, 3, 23};
// Needed for the all-techniques entry unless variantClass equals kOptionalVariantClass.
constexpr int kOptionalTechnique = 4;
constexpr std::int32_t kOptionalVariantClass = 1;
constexpr int kWeaponItems[] = {18, 19, 22, 25, 29, 33, 37, 38, 39};
// Game-flags word 2 bit that holds the technique entries back.
constexpr std::uint32_t kTechniquesHeld = 0x4;

// pendingId goes to the service calls and pendingEntry to the item bits and the name table.
// AchievementCheck gives both the same number, and -1 in both means nothing is pending.
struct cAchievementState {
    bool enabled = false;
    int pendingId = -1;
    int pendingEntry = -1;
};

cAchievementState gAchievementState;

// Both ends are included, so first equal to last tests one chapter.
bool ChaptersCleared(int difficulty, int first, int last)
{
    for (int c = first; c <= last; ++c)
        if (!ChapterRecordIsCleared(c, difficulty))
            return false;
    return true;
}

int CountTechniques()
{
    int n = 0;
    for (int t : kListedTechniques)
        n += cGameProgress::IsTechniqueOwned(t) ? 1 : 0;
    return n;
}

bool AllTechniques()
{
    for (int t : kRequiredTechniques)
        if (!cGameProgress::IsTechniqueOwned(t))
            return false;
    return cGameProgress::IsTechniqueOwned(kOptionalTechnique) || gGameProgress.variantClass == kOptionalVariantClass;
}

// Compares with exactly 1, so any other return value of ItemIsUsable does not count the item.
int CountWeapons()
{
    int n = 0;
    for (int item : kWeaponItems)
        n += ItemIsUsable(item) == 1 ? 1 : 0;
    return n;
}

// True while the shop trial runs, which sets this bit of word 2 because it may lend the player a
// technique.
bool TechniquesHeld()
{
    return (GameFlags::Word(2).load(std::memory_order_relaxed) & kTechniquesHeld) != 0;
}

// Values several entries test, read once a pass (-1: not yet).
struct cPassValues {
    // Each value is computed on first use and then reused for the life of the object. The maximum
    // with 0 matters for that: a negative percentage stored as it came would look like one not
    // read yet.
    int weapons = -1;
    int treasure = -1;
    int secretsCleared = -1;

    int Weapons() { return weapons >= 0 ? weapons : (weapons = CountWeapons()); }
    int Treasure() { return treasure >= 0 ? treasure : (treasure = std::max(TreasurePercent(), 0)); }
    int SecretsCleared()
    {
        return secretsCleared >= 0 ? secretsCleared : (secretsCleared = std::max(ChallengeWonPercent(), 0));
    }
};

// Runtime form, used by AchievementConditionHolds for one entry. A change here has to be made in
// EntryHolds as well.
bool Holds(const cAchievementEntry& e, cPassValues& pass)
{
    const auto percent = static_cast<int>(e.value);
    switch (e.kind) {
    case eCondition::kChapters:
        return ChaptersCleared(e.difficulty, e.first, e.last);
    case eCondition::kStatistic:
        return cGameProgress::GetStatisticsWord(e.first) >= e.value;
    case eCondition::kGradedTopRanks:
        if (!GetTopRankChanged())
            return false;
        // Testing this entry has a side effect: the flag is used up even when the count falls
        // short. With 9 marks the entry fails, and the marks are not counted again until the flag
        // is set anew.
        ClearTopRankChanged();
        return CountTopRanks() >= static_cast<int>(e.value);
    case eCondition::kMark:
        return cGameProgress::TestMarkBit(e.first) != 0;
    case eCondition::kSomeTechniques:
        return !TechniquesHeld() && CountTechniques() >= static_cast<int>(e.value);
    case eCondition::kAllTechniques:
        return !TechniquesHeld() && AllTechniques();
    case eCondition::kWeapons:
        return pass.Weapons() >= static_cast<int>(e.value);
    case eCondition::kTreasure:
        return pass.Treasure() >= percent;
    case eCondition::kSecretsFound:
        return ChallengeEnteredPercent() >= percent;
    case eCondition::kSecretsCleared:
        return pass.SecretsCleared() >= percent;
    case eCondition::kBooks:
        for (int item = e.first; item <= e.last; ++item)
            if (ItemIsUsable(item) != 1)
                return false;
        return true;
    }
    return false;
}

// The pass itself tests every entry from words read once, each entry's test
// fixed from its table row at compile time; Holds stays the plain form.
constexpr bool TableFitsTheWords()
{
    for (const cAchievementEntry& e : kAchievementTable) {
        // Computed for each row but used for the chapter rows alone.
        const bool difficulty =
            e.difficulty == kAny || (e.difficulty >= 0 && e.difficulty < cGameProgress::kDifficulties);
        // Guards the shortcuts of the fixed tests. cConditionWords stores 0 for a percentage it
        // skips, so a row asking for 0 would pass there by 0 >= 0 without the real value being
        // read.
        const bool fits = e.kind == eCondition::kChapters
                              ? difficulty && e.first <= e.last && e.last < ChapterRecordWords::kExtraChapter
                          : e.kind == eCondition::kMark  ? e.first < 32
                          // Owning no technique passes neither technique entry.
                          : e.kind == eCondition::kSomeTechniques ? e.value > 0
                          // A percentage of nothing found passes none.
                          : e.kind == eCondition::kTreasure || e.kind == eCondition::kSecretsFound ||
                                  e.kind == eCondition::kSecretsCleared
                              ? static_cast<int>(e.value) > 0
                          : e.kind == eCondition::kBooks ? e.first <= e.last && e.last < 32 * kItemUsableWords
                                                         : true;
        if (!fits)
            return false;
    }
    return true;
}
static_assert(TableFitsTheWords());
// HoldingEntries gives each entry one bit of a 64-bit word.
static_assert(kAchievementCount <= 64);

// Folds a list of numbers into one word, so membership can be tested with a single AND. The
// numbers have to be below 32.
template <std::size_t N>
constexpr std::uint32_t BitsOf(const int (&list)[N])
{
    std::uint32_t bits = 0;
    for (int n : list)
        bits |= ProgressBits::Mask(static_cast<std::uint32_t>(n));
    return bits;
}

using cItemBits = std::array<std::uint32_t, kItemUsableWords>;

template <std::size_t N>
constexpr cItemBits ItemBitsOf(const int (&list)[N])
{
    cItemBits bits{};
    // The upper part of the number picks the word: item 18 goes to word 0, and item 37 to word 37
    // >> 5 = 1.
    for (int n : list)
        bits[n >> 5] |= ProgressBits::Mask(static_cast<std::uint32_t>(n));
    return bits;
}

// Both ends are included. Items 40 to 67 give 24 bits in word 1 (40 to 63) and 4 bits in word 2
// (64 to 67).
constexpr cItemBits ItemRangeBits(int first, int last)
{
    cItemBits bits{};
    for (int n = first; n <= last; ++n)
        bits[n >> 5] |= ProgressBits::Mask(static_cast<std::uint32_t>(n));
    return bits;
}

constexpr std::uint32_t kListedTechniqueBits = BitsOf(kListedTechniques);
constexpr std::uint32_t kRequiredTechniqueBits = BitsOf(kRequiredTechniques);
constexpr cItemBits kWeaponItemBits = ItemBitsOf(kWeaponItems);
// The items the entries read (usable ones are obtained).
constexpr cItemBits kItemsRead = [] {
    // Starts from the weapon items and adds the range of each kBooks row, so a new book row is
    // covered without a change here.
    cItemBits read = kWeaponItemBits;
    for (const cAchievementEntry& e : kAchievementTable)
        if (e.kind == eCondition::kBooks)
            for (int w = 0; w < kItemUsableWords; ++w)
                read[w] |= ItemRangeBits(e.first, e.last)[w];
    return read;
}();
// Treasures found: the treasure percentage is this word x 100 / the total.
constexpr int kTreasureFoundWord = 46;
static_assert(kListedTechniques[0] >= 0 && kOptionalTechnique < 32 && kRequiredTechniqueBits != 0);

// ChaptersCleared unrolled: stops at the first chapter not cleared.
template <int D, int First, int... C>
bool ChaptersClearedFixed(std::integer_sequence<int, C...>)
{
    // The fold with && runs left to right and stops at the first false. With D = 2, First = 2 and
    // C = 0 to 3 it asks for chapters 2, 3, 4 and 5.
    return (ChapterRecordIsCleared(First + C, D) && ...);
}

// The words the conditions read, once a pass.
struct cConditionWords {
    std::uint32_t techniques;
    bool techniquesHeld;
    bool optionalVariant;
    std::uint32_t usable[kItemUsableWords];
    int treasure;
    int secretsFound;
    int secretsCleared;

    // The cheap words first: a call is skipped where the words it reads
    // cannot give its entries a pass (no technique owned, no item obtained,
    // no treasure found, no challenge bit).
    cConditionWords()
    {
        techniques = gGameProgress.techniquesOwned;
        // With no technique owned the flag is not read and this stays false. That lets nothing
        // through, because the count entry asks for more than 0 and the required mask is not
        // empty.
        techniquesHeld = techniques != 0 && TechniquesHeld();
        optionalVariant = gGameProgress.variantClass == kOptionalVariantClass;
        // usable must be filled on both paths, since the member has no initial value and
        // CountItems and AllItems read all its words.
        if (ObtainedAnyRead())
            ItemUsableBits(usable);
        else
            std::fill(std::begin(usable), std::end(usable), 0u);
        // A found count of 0 can only give 0 percent, so the call is left out.
        treasure = cGameProgress::GetStatisticsWord(kTreasureFoundWord) != 0 ? std::max(TreasurePercent(), 0) : 0;
        const auto& challengeBits = gGameProgress.challengeBits;
        const bool challenges = std::any_of(std::begin(challengeBits), std::end(challengeBits),
                                            [](std::uint32_t bits) { return bits != 0; });
        // Not clamped like the next line, which makes no difference to the test: a negative value
        // fails against any row, since the rows ask for more than 0.
        secretsFound = challenges ? ChallengeEnteredPercent() : 0;
        secretsCleared = challenges ? std::max(ChallengeWonPercent(), 0) : 0;
    }

    static bool ObtainedAnyRead()
    {
        // Masked with kItemsRead, so obtaining an item that no entry tests does not cause the
        // fuller ItemUsableBits call. A new condition on items has to add them to kItemsRead.
        for (int w = 0; w < kItemUsableWords; ++w)
            if ((gGameProgress.itemObtained[w] & kItemsRead[w]) != 0)
                return true;
        return false;
    }

    int CountItems(const cItemBits& bits) const
    {
        int n = 0;
        // Counts matching bits word by word. If 18, 19 and 37 are the usable weapon items, word 0
        // gives 2 and word 1 gives 1, which meets the entry that asks for 3.
        for (int w = 0; w < kItemUsableWords; ++w)
            n += std::popcount(usable[w] & bits[w]);
        return n;
    }
    bool AllItems(const cItemBits& bits) const
    {
        // Compares with the mask itself, because a nonzero result would accept a single item. A
        // word with an empty mask passes whatever it holds, as word 0 does for items 40 to 67.
        for (int w = 0; w < kItemUsableWords; ++w)
            if ((usable[w] & bits[w]) != bits[w])
                return false;
        return true;
    }
};

// Holds(kAchievementTable[I]) over the words read.
template <int I>
bool EntryHolds(const cConditionWords& w)
{
    // The row is a compile-time constant, so each instance keeps just the branch of its own kind.
    constexpr cAchievementEntry e = kAchievementTable[I];
    constexpr auto percent = static_cast<int>(e.value);
    if constexpr (e.kind == eCondition::kChapters) {
        // The sequence length is last - first + 1: chapters 2 to 5 give 4 offsets, 0 to 3.
        return ChaptersClearedFixed<e.difficulty, e.first>(std::make_integer_sequence<int, e.last - e.first + 1>{});
    } else if constexpr (e.kind == eCondition::kStatistic) {
        return cGameProgress::GetStatisticsWord(e.first) >= e.value;
    } else if constexpr (e.kind == eCondition::kGradedTopRanks) {
        if (!GetTopRankChanged())
            return false;
        // Cleared before the count, as in Holds, so evaluating the whole table uses up the flag
        // too.
        ClearTopRankChanged();
        return CountTopRanks() >= static_cast<int>(e.value);
    } else if constexpr (e.kind == eCondition::kMark) {
        return cGameProgress::TestMarkBit(e.first) != 0;
    } else if constexpr (e.kind == eCondition::kSomeTechniques) {
        return !w.techniquesHeld && std::popcount(w.techniques & kListedTechniqueBits) >= static_cast<int>(e.value);
    } else if constexpr (e.kind == eCondition::kAllTechniques) {
        // The equality demands every required bit. Technique 4 is outside that mask and is
        // replaced by the variant class where that applies.
        return !w.techniquesHeld && (w.techniques & kRequiredTechniqueBits) == kRequiredTechniqueBits &&
               ((w.techniques & ProgressBits::Mask(kOptionalTechnique)) != 0 || w.optionalVariant);
    } else if constexpr (e.kind == eCondition::kWeapons) {
        return w.CountItems(kWeaponItemBits) >= static_cast<int>(e.value);
    } else if constexpr (e.kind == eCondition::kTreasure) {
        return w.treasure >= percent;
    } else if constexpr (e.kind == eCondition::kSecretsFound) {
        return w.secretsFound >= percent;
    } else if constexpr (e.kind == eCondition::kSecretsCleared) {
        return w.secretsCleared >= percent;
    } else {
        static_assert(e.kind == eCondition::kBooks);
        return w.AllItems(ItemRangeBits(e.first, e.last));
    }
}

// In table order, so entry 25 clears its flag at its place.
template <int... I>
std::uint64_t HoldingEntries(const cConditionWords& w, std::integer_sequence<int, I...>)
{
    // Entry k lands in bit k - 1, so entries 1 and 25 holding give bits 0 and 24. The comma fold
    // fixes the order from left to right.
    std::uint64_t holds = 0;
    ((holds |= static_cast<std::uint64_t>(EntryHolds<I>(w)) << I), ...);
    return holds;
}

bool HasPending()
{
    return gAchievementState.pendingId != -1;
}

void ClearPending()
{
    gAchievementState.pendingId = -1;
    gAchievementState.pendingEntry = -1;
}

} // namespace

// Drops a pending entry without settling it and leaves the checks disabled.
int AchievementInit()
{
    ClearPending();
    gAchievementState.enabled = false;
    return 1;
}

void AchievementSetEnabled(int on)
{
    gAchievementState.enabled = on != 0;
}

int AchievementIsEnabled()
{
    return gAchievementState.enabled ? 1 : 0;
}

bool AchievementConditionHolds(int k)
{
    cPassValues pass;
    // The range test comes first, so 0 or 51 returns false before the table is indexed. Asking for
    // entry 25 uses up the top-rank flag, so this is not a pure query.
    return k >= 1 && k <= kAchievementCount && Holds(kAchievementTable[k - 1], pass);
}

// Reads the words once and tests the whole table on that snapshot. It uses up the top-rank flag as
// well, so an extra call can take the result away from the next AchievementCheck.
std::uint64_t AchievementHoldingEntries()
{
    const cConditionWords words;
    return HoldingEntries(words, std::make_integer_sequence<int, kAchievementCount>{});
}

// Does nothing unless checks are enabled, user 0 is signed in and the in-room bit is set.
void AchievementStep()
{
    if (!gAchievementState.enabled || !IsUserSignedIn(0) ||
        (GameFlags::Word(2).load(std::memory_order_relaxed) & GameFlags::kInRoom) == 0)
        return;
    // The in-room bit is not enough: room id 0 and kNoAchievementRoom are also left out.
    const int room = SceneManager::GetRoomId();
    if (room == 0 || room == static_cast<int>(kNoAchievementRoom))
        return;
    // The order lets one update do the whole job: Check sets the pending entry, Commit can clear
    // it, and only then does Sync do anything.
    AchievementCheck();
    AchievementCommit();
    AchievementSync();
}

// Every entry is tested: all that hold are unlocked, the last stays pending.
void AchievementCheck()
{
    // This return and the logged-on test come before the conditions are read, so a set top-rank
    // flag survives until a pass that can act on it.
    if (HasPending())
        return;
    // The logged-on state cannot change within the pass: asked once.
    if (!IsUserLoggedOn(0, 1))
        return;
    // The unlocks touch no progress word: the conditions are all tested
    // first, then the entries that hold are unlocked in table order.
    // An entry already set in this run is not handed over again (the
    // service would do nothing with it); the last that holds stays pending.
    const std::uint64_t holds = AchievementHoldingEntries();
    // Zero must not go further: last would become 0, which names no entry but would count as
    // pending.
    if (holds == 0)
        return;
    // Takes the lowest set bit and then removes it with send & (send - 1). Binary 101 unlocks
    // entry 1, becomes 100, unlocks entry 3 and ends at 0.
    for (std::uint64_t send = holds & ~AchievementMarkedEntries(); send != 0; send &= send - 1)
        AchievementUnlock(0, std::countr_zero(send) + 1);
    // Number of the highest set bit, counted from 1: binary 101 has 61 leading zeros, so last is
    // 3. It uses holds and not send, so an entry already handed over can be pending again.
    const int last = 64 - std::countl_zero(holds);
    gAchievementState.pendingId = last;
    gAchievementState.pendingEntry = last;
}

// Returns -1 with nothing pending, the service's error while the write has one, and 0 once the
// entry is settled.
int AchievementCommit()
{
    if (!HasPending())
        return -1;
    const int id = gAchievementState.pendingId;
    const int k = gAchievementState.pendingEntry;
    // An error leaves the entry pending, so the next step asks again. Until it is settled, Check
    // and Sync return early.
    if (const int error = AchievementGetWriteError(0, id))
        return error;
    // Announced once: an achievement whose condition goes on holding is
    // pending again every pass.
    if (AchievementIsUnlocked(0, id) && !ItemTestExtraBit(k)) {
        // The extra bit is what stops a second notice: when the entry is pending again,
        // ItemTestExtraBit is true and this block is skipped.
        ItemSetExtraBitAnnounced(k);
        AchievementNotice::Start();
        HwDebugPrint("[Achievements] %s unlocked", AchievementTableName(k));
    }
    // Cleared even if the service does not report the unlock yet. If the condition still holds,
    // the next check makes an entry pending again.
    ClearPending();
    return 0;
}

// Copies unlocks known to the service into the extra bits without a notice. If entries 1 and 3
// hold in one pass, 3 goes through Commit and 1 is marked here.
void AchievementSync()
{
    // With an entry still pending, marking it here would set its bit first and Commit would then
    // skip the notice.
    if (HasPending())
        return;
    for (int k = 1; k <= kAchievementCount; ++k)
        if (!ItemTestExtraBit(k) && AchievementIsUnlocked(0, k))
            ItemSetExtraBit(k);
}

// Takes an index from 0, unlike the entry numbers used elsewhere here: 0 asks for achievement 1.
// Gives 0 when user 0 is not signed in.
int AchievementIsUnlockedAt(int k)
{
    return IsUserSignedIn(0) ? AchievementIsUnlocked(0, k + 1) : 0;
}

// Gives the entry number from 1, or -1 when nothing is pending.
int AchievementPending()
{
    return gAchievementState.pendingEntry;
}
