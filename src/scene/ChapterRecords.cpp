/*
 * Keeps chapter progress for each difficulty, maps rooms and phases to chapters, and decides and
 * grants rewards. Clearing a chapter opens the next one and can open a harder difficulty, and many
 * reward conditions read those same records. A reward is available while its condition holds and
 * its granted bit is clear; RewardGrant sets the bit, which takes it off the lists. A step
 * registered at start-up opens the first chapters whenever the progress record is cleared.
 */
#include "scene/ChapterRecords.h"

#include "scene/ItemInventory.h"
#include "state/ProgressBits.h"
#include "state/ProgressSceneHooks.h"
#include "scene/EndingMode.h"

#include <cstring>

namespace {

constexpr int kLastChapter = 18;
constexpr int kExtraChapter = ChapterRecordWords::kExtraChapter;
constexpr std::uint32_t kOpened = ChapterRecordWords::kOpened, kCleared = ChapterRecordWords::kCleared;
constexpr std::uint32_t kFastClearFrames = 648000;

// A row covers the phases from firstPhase up to but not including endPhase, and searches take the
// first match, so row order matters. The first 0xB00 row has an empty range: no phase matches it,
// yet a search by room alone finds it. The row with room -1 ends the loops.
constexpr cChapterRow ChapterTable[] = {
    {0x1A0, 0, 0, 1},   {0x1C0, 1, 0, 3},   {0x1B0, 1, 1, 7},    {0x110, 2, 0, 10},  {0x120, 3, 0, 10},
    {0x130, 4, 0, 9},   {0x140, 4, 9, 19},  {0x150, 5, 0, 3},    {0x200, 6, 0, 19},  {0x210, 7, 0, 14},
    {0x210, 8, 14, 16}, {0x300, 9, 0, 7},   {0x310, 10, 0, 15},  {0x320, 11, 0, 14}, {0x320, 12, 14, 17},
    {0x400, 13, 0, 16}, {0x420, 14, 0, 5},  {0x500, 15, 0, 5},   {0x510, 15, 5, 17}, {0x520, 16, 0, 12},
    {0x530, 17, 0, 7},  {0x5A0, 18, 0, 18}, {0x5B0, 18, 0, 2},   {0x5D0, 18, 0, 2},  {0x5C0, 18, 0, 1},
    {0x5E0, 18, 0, 5},  {0xB00, -1, 0, 0},  {0xB00, 19, 1, 2},   {-1, -1, -1, -1},
};

// Together the two lists hold each type from 0 to 18 once; their order is the order in which
// RewardGetAvailable counts.
constexpr int kListA[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 15};
constexpr int kListB[] = {16, 17, 18, 9, 10, 11, 12, 13, 14};

bool ValidDifficulty(int d)
{
    // The cast turns a negative number into a very large one, so a single comparison checks both
    // ends.
    return static_cast<unsigned>(d) < static_cast<unsigned>(cGameProgress::kDifficulties);
}

using ChapterRecordWords::TestFlag;

void ClearOn(int c, int d)
{
    // The record is used below without a null test, so this check has to come first.
    if (static_cast<unsigned>(c) > static_cast<unsigned>(kExtraChapter) || !ValidDifficulty(d))
        return;
    ChapterRecordGet(c, d)->flags |= kCleared;
    if (c != kLastChapter)
        ChapterOpen(c + 1, d);
    // Finishing difficulty 2 opens chapters 0 to 18 on difficulty 3, and finishing 3 opens them on
    // 4.
    if ((d == 2 || d == 3) && AllChaptersCleared(d))
        for (int i = 0; i <= kLastChapter; ++i)
            ChapterMarkOpened(i, d + 1);
}

// Each chapter may be cleared on either difficulty 0 or 1, so a mixture of the two counts.
bool EachClearedOnLow()
{
    for (int c = 1; c <= kLastChapter; ++c)
        if (!ChapterRecordIsCleared(c, 0) && !ChapterRecordIsCleared(c, 1))
            return false;
    return true;
}

bool GradesAtLeast(int d, int grade)
{
    // Byte 0 of a chapter's summary is compared as its grade; chapter 0 is left out. The
    // difficulty must be valid, as the summary pointer is used directly.
    for (int c = 1; c <= kLastChapter; ++c)
        if (GetChapterSummary(d, c)[0] < grade)
            return false;
    return true;
}

bool FastClear()
{
    for (int d = 2; d <= 4; ++d) {
        std::uint32_t playTime;
        // The play time lies in a byte array, so it is copied out rather than read through a cast
        // pointer, which could break alignment and aliasing rules.
        std::memcpy(&playTime, GetDifficultySummary(d) + 4, sizeof(playTime));
        // The cleared test matters: without it a difficulty with a play time of 0 would pass.
        if (AllChaptersCleared(d) && playTime < kFastClearFrames)
            return true;
    }
    return false;
}

int DiscoveriesFound()
{
    int n = 0;
    for (int i = 1; i <= 100; ++i)
        n += ItemTestExtraBit(i);
    return n;
}

bool ClearedOnHigh()
{
    return AllChaptersCleared(2) || AllChaptersCleared(3) || AllChaptersCleared(4);
}

// Granted bit of a reward: unlock bits 1 for types 0-4, 3 for 5-18.
struct cGrantBit {
    std::uint32_t* word;
    int bit;
};
// The type indexes the array directly, so callers check it with ValidType first. Types 3 and 6
// both use bit 5, but in different words.
cGrantBit GrantBit(int type)
{
    static constexpr int kBits[kRewardTypes] = {2, 3, 4, 5, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 21, 22};
    return {type <= 4 ? &gGameProgress.unlock1 : &gGameProgress.unlock3, kBits[type]};
}

bool ValidType(int type)
{
    return static_cast<unsigned>(type) < static_cast<unsigned>(kRewardTypes);
}

template <std::size_t N>
int NthAvailable(const int (&list)[N], int index)
{
    int seen = 0;
    // The counter moves only on available rewards, so index 1 gives the second available one,
    // however many are skipped before it.
    for (int type : list)
        if (RewardIsAvailable(type) && seen++ == index)
            return type;
    return -1;
}

} // namespace

const cChapterRow* const ChapterStartTable = ChapterTable;

void ChapterMarkOpened(int c, int d)
{
    if (cChapterRecord* r = ChapterRecordGet(c, d))
        r->flags |= kOpened;
}

int ChapterIsOpened(int c, int d) { return TestFlag(c, d, kOpened); }

int AllChaptersCleared(int d)
{
    // Chapter 0 is not required.
    for (int c = 1; c <= kLastChapter; ++c)
        if (!ChapterRecordIsCleared(c, d))
            return 0;
    return 1;
}

void ChapterOpen(int c, int d)
{
    if (d == kAnyDifficulty) {
        for (int i = 0; i < cGameProgress::kDifficulties; ++i)
            ChapterMarkOpened(c, i);
    } else if (d <= 2) {
        // Difficulties 0 to 2 share their opened chapters: opening chapter 6 on 1 opens it on 0
        // and 2 as well.
        for (int i = 0; i <= 2; ++i)
            ChapterMarkOpened(c, i);
    } else {
        ChapterMarkOpened(c, d);
    }
}

void ChapterOpenAll(int d)
{
    for (int c = 0; c <= kLastChapter; ++c)
        ChapterOpen(c, d);
}

namespace {
// A cleared progress record has the first two chapters open.
void OpenFirstChapters()
{
    // Passing 2 takes the shared branch of ChapterOpen, so difficulties 0 and 1 get these chapters
    // too.
    ChapterOpen(0, 2);
    ChapterOpen(1, 2);
}
// The variable exists only so that its initialiser registers the step; its value is not read.
[[maybe_unused]] const bool gChaptersOpenWithProgress = AddProgressClearStep(OpenFirstChapters);
} // namespace

void ChapterSetCleared(int c, int d)
{
    if (d == kAnyDifficulty) {
        for (int i = 0; i < cGameProgress::kDifficulties; ++i)
            ClearOn(c, i);
    } else {
        ClearOn(c, d);
    }
}

int ChapterOfRoom(int room, int phase)
{
    if (phase < 0)
        return -1;
    // In the special mode the room is ignored, but a negative phase has already given -1.
    if (IsSpecialGameMode())
        return kLastChapter;
    // Room 0x210 is split by phase: 13 gives chapter 7, 14 gives chapter 8, and 16 is past both
    // ranges and gives -1.
    for (const cChapterRow* r = ChapterTable; r->room != -1; ++r)
        if (r->room == room && r->firstPhase <= phase && phase < r->endPhase)
            return r->chapter;
    return -1;
}

int ChapterFirstRoom(int c, int* room, int* phase)
{
    // A chapter with several rooms starts at its first row, so chapter 15 gives room 0x500 and
    // phase 0. Either output may be null.
    for (const cChapterRow* r = ChapterStartTable; r->room != -1; ++r)
        if (r->chapter == c) {
            if (room)
                *room = r->room;
            if (phase)
                *phase = r->firstPhase;
            return 1;
        }
    if (room)
        *room = -1;
    if (phase)
        *phase = -1;
    return 0;
}

int ChapterRoom(int c)
{
    int room = -1;
    ChapterFirstRoom(c, &room, nullptr);
    return room;
}

const cChapterRow* ChapterFindRow(int room)
{
    // The phase plays no part here, so room 0x210 gives the row of chapter 7 even in chapter 8's
    // phases.
    for (const cChapterRow* r = ChapterTable; r->room != -1; ++r)
        if (r->room == room)
            return r;
    return nullptr;
}

int NextChapter(int c)
{
    // The last chapter and the two marker values -1 and INT32_MAX stay as they are, so 18 does not
    // lead on to 19.
    return c == -1 || c == kLastChapter || c == INT32_MAX ? c : c + 1;
}

std::uint8_t* GetDifficultySummary(int d)
{
    return ValidDifficulty(d) ? gGameProgress.difficultySummaries[d] : nullptr;
}

std::int8_t* GetChapterSummary(int d, int c)
{
    cChapterRecord* r = ChapterRecordGet(c, d);
    return r != nullptr ? r->summary : nullptr;
}

std::uint8_t* GetBattleRecord(int d, int c, int v)
{
    cChapterRecord* r = ChapterRecordGet(c, d);
    // Battles count from 1, so entry 0 is refused.
    if (r == nullptr || v <= 0 || v >= cChapterRecord::kBattles)
        return nullptr;
    return r->battles[v];
}

std::uint8_t* GetCurrentDifficultySummary()
{
    return GetDifficultySummary(gGameProgress.difficulty);
}

// Tells only whether the condition holds now; whether the reward was already granted is
// RewardIsAvailable's concern.
int RewardConditionMet(int type)
{
    const cGameProgress& g = gGameProgress;
    switch (type) {
    case 0: return AllChaptersCleared(2);
    case 1: return AllChaptersCleared(3);
    case 2: return AllChaptersCleared(2) && GradesAtLeast(2, 7);
    case 3: return ChapterRecordIsCleared(kExtraChapter, kAnyDifficulty);
    case 4: return ChapterRecordIsCleared(kLastChapter, kAnyDifficulty);
    case 5: return AllChaptersCleared(4);
    case 6: return AllChaptersCleared(3);
    case 7: return g.chaptersFinishedHard >= 100;
    case 8: return AllChaptersCleared(2);
    case 9: return g.difficulty > 1 && EachClearedOnLow();
    case 10: return FastClear();
    case 11: return DiscoveriesFound() >= 50;
    case 12: return DiscoveriesFound() == 100;
    case 13: return g.currencyTotal >= 10000000;
    case 14: return g.variantClass != 2 && ClearedOnHigh();
    case 15: return ChallengeWonPercent() >= 100;
    case 16: return 1;
    case 17: return g.variantClass != 1 && cGameProgress::TestFlagSet3(2);
    case 18: return cGameProgress::TestFlagSet3(2);
    default: return 0;
    }
}

int RewardIsAvailable(int type)
{
    if (!ValidType(type))
        return 0;
    const cGrantBit b = GrantBit(type);
    return !ProgressBits::Test(*b.word, b.bit) && RewardConditionMet(type) ? 1 : 0;
}

void RewardGrant(int type)
{
    if (!ValidType(type))
        return;
    const cGrantBit b = GrantBit(type);
    // Neither the condition nor the bit is tested here, so ask RewardIsAvailable first; a second
    // call would add an item reward again.
    ProgressBits::Set(*b.word, b.bit);
    switch (type) {
    case 2: cGameProgress::SetUnlock2Mark2000(); break;
    case 3: cGameProgress::SetUnlock2Mark800(); break;
    case 5: ItemAdd(38, 1); break;
    case 6: ItemAdd(39, 1); break;
    case 7: ItemAdd(37, 1); break;
    case 8: gGameProgress.weaponSets.SetWeaponOwned(11); break;
    case 15:
        cGameProgress::SetFlagSet1(7);
        for (int d = 0; d < cGameProgress::kDifficulties; ++d)
            ChapterOpen(kExtraChapter, d);
        break;
    default: break;
    }
}

int RewardCountMet()
{
    int n = 0;
    // Rewards already granted are counted too, unlike in RewardCountAvailable.
    for (int type = 0; type < kRewardTypes; ++type)
        n += RewardConditionMet(type);
    return n;
}

int RewardCountAvailable(int listB)
{
    int n = 0;
    if (listB)
        for (int type : kListB)
            n += RewardIsAvailable(type);
    else
        for (int type : kListA)
            n += RewardIsAvailable(type);
    return n;
}

int RewardGetAvailable(int index, int listB)
{
    if (index < 0)
        return 0;
    const int type = listB ? NthAvailable(kListB, index) : NthAvailable(kListA, index);
    // Type 0 is a real reward and 0 is also the answer for none, so compare the index with
    // RewardCountAvailable to tell them apart.
    return type < 0 ? 0 : type;
}
