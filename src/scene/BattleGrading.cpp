/*
 * Turns counts from play into ranks and bonus amounts without touching shared state. A verse's
 * time, damage and combo become grades from 7 down to 3, the grades become points, and a table
 * turns the points into a rank. A chapter averages the points of its verse ranks, subtracts for
 * items used and looks up the result the same way. Storing and paying are left to the callers.
 */
#include "scene/BattleResults.h"

#include "scene/ComboRecord.h"

#include <cstring>

namespace {

struct cRankRow {
    int points;
    std::uint8_t rank;
    std::int32_t bonus;
};
constexpr cRankRow kVerseRanks[] = {{120, 8, 1000}, {105, 7, 800}, {75, 6, 600}, {45, 5, 400}, {15, 4, 200}, {0, 3, 0}};
constexpr cRankRow kChapterRanks[] = {{50, 8, 10000}, {40, 7, 8000}, {30, 6, 6000},
                                      {20, 5, 4000},  {10, 4, 2000}, {0, 3, 0}};
constexpr cRankRow kDifficultyRanks[] = {{50, 8, 0}, {35, 7, 0}, {25, 6, 0}, {15, 5, 0}, {5, 4, 0}, {0, 3, 0}};

// Rows must run from the highest threshold down, since the first one reached wins: 74 points in
// kVerseRanks miss 120, 105 and 75 and stop at 45, rank 5. Negative points take the last row.
template <std::size_t N>
const cRankRow& RankOf(const cRankRow (&table)[N], int points)
{
    for (const cRankRow& r : table)
        if (points >= r.points)
            return r;
    return table[N - 1];
}

// Item weights of the chapter grade, by item number.
constexpr int kItemWeights[14] = {0, 0, 0, 2, 4, 2, 4, 3, 6, 3, 6, 4, 10, 10};
constexpr int kFreeItem = 12;
constexpr std::int32_t kNoItemBonus = 5000;

// Below 40 five more, then down to whole tens.
int RoundScore(int score)
{
    // 34 becomes 39 and then 30, while 35 becomes 40.
    if (score < 40)
        score += 5;
    return score / 10 * 10;
}

} // namespace

int GradePoints(int grade)
{
    switch (grade) {
    case 7: return 40;
    case 6: return 30;
    case 5: return 20;
    case 4: return 10;
    default: return 0;
    }
}

int MedalPoints(int rank)
{
    return rank >= 4 && rank <= 8 ? (rank - 3) * 10 : 0;
}

void GradeTally(VerseRecord& tally, VerseBonus& bonus, const VerseRow* row, const VerseLimits* limits,
                int difficulty)
{
    tally.rank = tally.timeGrade = tally.comboGrade = tally.damageGrade = 7;
    bonus = VerseBonus{};
    if (limits != nullptr) {
        const cVerseLimitRow* block = limits->blocks[difficulty >= 0 && difficulty <= 4 ? difficulty : 2];
        // A value equal to its limit costs nothing. A time over two of the four limits drops from
        // 7 to 5, worth 20 points. With null limits the grades stay 7, so 120 points give rank 8.
        for (int i = 0; i < 4; ++i) {
            if (static_cast<float>(tally.time) > static_cast<float>(block[i].time) * 60.0f)
                --tally.timeGrade;
            if (tally.damage > block[i].damage)
                --tally.damageGrade;
            if (tally.combo < ComboThreshold(block[0].comboBase, i))
                --tally.comboGrade;
        }
    }
    const int points = GradePoints(tally.timeGrade) + GradePoints(tally.comboGrade) + GradePoints(tally.damageGrade);
    const cRankRow& r = RankOf(kVerseRanks, points);
    tally.rank = r.rank;
    bonus.rankBonus = r.bonus;
    if (row != nullptr)
        bonus.verseBonus = static_cast<std::int32_t>(row->bonus);
}

void ChapterGradeFrom(ChapterTally& tally, ChapterBonus& bonus, const ChapterVerseRow* chapterRow,
                      const VerseRecord* records, int count)
{
    tally.rank = 3;
    std::memset(tally.grades, 3, sizeof tally.grades);
    bonus = ChapterBonus{};
    int combo = 0;
    int medals = 0;
    for (int v = 1; v <= count; ++v) {
        combo += records[v].combo;
        medals += MedalPoints(records[v].rank);
    }
    tally.combo = combo;
    // The score is rounded here and again after the penalty: an average of 36 becomes 40, one use
    // of item 4 leaves 36, and that rounds to 40, rank 7.
    const int average = count > 0 ? RoundScore(medals / count) : 0;
    int penalty = 0;
    bool itemsUsed = false;
    for (int item = 0; item < 14; ++item) {
        penalty += kItemWeights[item] * tally.items[item];
        // Item 12 weighs 10 but keeps the no-item bonus; items 0 to 2 weigh nothing but forfeit
        // it.
        if (item != kFreeItem && tally.items[item] != 0)
            itemsUsed = true;
    }
    int score = average - penalty;
    if (score < 0)
        score = 0;
    const cRankRow& r = RankOf(kChapterRanks, RoundScore(score));
    tally.rank = r.rank;
    bonus.rankBonus = r.bonus;
    if (chapterRow != nullptr)
        bonus.chapterBonus = chapterRow->clearBonus;
    bonus.noItemBonus = itemsUsed ? 0 : kNoItemBonus;
}

int DifficultyGrade(int averageMedalPoints)
{
    return RankOf(kDifficultyRanks, averageMedalPoints).rank;
}
