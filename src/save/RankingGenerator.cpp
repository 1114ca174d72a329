/*
 * Computes repeatable ranking rows by arithmetic on a rank number, so the same settings give the
 * same table each time. Set stores the base, count and chapter that the other functions read, so
 * it has to run before FillTable. FillTable asks RowCount how many rows fit, and FillRow derives
 * names, scores and part values mostly from the rank RankBase assigns. Kind 0 takes its rank,
 * score and second value from constants.
 */
#include "save/RankingGenerator.h"

#include "file/archive/ByteLoad.h"
#include "save/RankingView.h"

#include <algorithm>
#include <cstring>

namespace RankingGenerator {

namespace {

const char* const kGeneratedNames[kNames] = {
    "Qmv3epGE",    "H3WwJ0Ma L4FV", "57SfI12oUgRC", "ausTxikjiBn",     "7Xocepy8rKSKrb",
    "6lYbO84",     "kCVjD",         "19d 8DZjd2y6rlY", "QmXtbTqjFGWEqeU", "v ae",
    "kb7Ahrwebbru", "lNJztMejrPe",  "WWWWWWWWWWWWWWW",
};
constexpr int kChapterParts = 15;
constexpr int kTotalParts = 19;

struct cGenerator {
    std::uint32_t base = 0;
    std::uint32_t count = 0;
    int chapter = 0;
};

cGenerator gGenerator;

std::uint32_t LTimes(std::uint32_t x, std::uint32_t n)
{
    for (std::uint32_t i = 0; i < n; ++i)
        x = L(x);
    return x;
}

bool Total()
{
    return gGenerator.chapter == kTotalChapter;
}

void Put32(std::uint8_t* at, std::uint32_t v)
{
    ByteLoad::StoreLE32(at, v);
}

void FillRow(int t, std::uint32_t x, std::uint8_t* row)
{
    using namespace RankingView;
    std::memset(row, 0, RankingView::kRowSize);
    const char* name = Name(t, x);
    std::memcpy(row + kRowName, name, std::min(std::strlen(name), kRankingNameSize));
    Put32(row + kRowRank, t == 0 ? kOwnRank : RankBase(t, x));
    row[kRowDetail1] = kOwnIcon;
    Put32(row + RankingView::kRowType, kTestResultType);
    // The constants agree with the formulas at rank 701: 802 * 801 + 3600 = 646002, and for the
    // total chapter 1702 * 1701 + 108000 = 3003102.
    Put32(row + kRowScore, t == 0 ? static_cast<std::uint32_t>(Total() ? kOwnTotalScore : kOwnScore) : Score(t, x));
    Put32(row + kRowSecond, t == 0 ? static_cast<std::uint32_t>(kOwnSecond) : SecondValue(t, x));
    const int parts = Total() ? kTotalParts : kChapterParts;
    for (int h = 0; h < parts; ++h) {
        const auto b = static_cast<std::uint32_t>(h);
        row[kRowPartFirst + 8 * h] = static_cast<std::uint8_t>(PartGrade(x, b));
        Put32(row + kRowPartFirst + 8 * h + 4, PartScore(t, x, b));
        Put32(row + kRowPartSecond + 8 * h, PartSecond(t, x, b));
    }
}

} // namespace

std::uint32_t L(std::uint32_t x)
{
    return x * 1664525u + 1013904223u;
}

void Set(std::uint32_t base, std::uint32_t count, int chapter)
{
    gGenerator = {base, count, chapter};
}

std::uint32_t Base()
{
    return gGenerator.base;
}

std::uint32_t Count()
{
    return gGenerator.count;
}

std::uint32_t RankBase(int t, std::uint32_t x)
{
    switch (t) {
    case 0:
        return kOwnRank;
    case 1:
        // Gives ranks from 0 to 1501 that do not follow the row order.
        return L(x) % kBoardEntries;
    case 2:
    case 3:
        return x + gGenerator.base;
    default:
        return 0;
    }
}

const char* Name(int t, std::uint32_t x)
{
    // The name depends on the rank alone, so kinds 2 and 3 show the same name for the same rank.
    return kGeneratedNames[LTimes(RankBase(t, x), 7) % kNames];
}

std::uint32_t Score(int t, std::uint32_t x)
{
    const std::uint32_t r = RankBase(t, x);
    return Total() ? (r + 1001) * (r + 1000) + 108000 : (r + 101) * (r + 100) + 3600;
}

std::uint32_t SecondValue(int t, std::uint32_t b)
{
    std::uint32_t c = L(b);
    // The offset runs from -5 to 4. A negative one wraps, and the later unsigned addition wraps it
    // back: 60630 + (2^32 - 5) gives 60625, which is kOwnSecond.
    const std::uint32_t d = (c >> 16) % 10 - 5;
    if (t > 3)
        return d + 100210;
    if (t == 0)
        return d + 60630;
    if (t == 1)
        c %= kBoardEntries;
    else if (t == 2 || t == 3)
        c = b + gGenerator.base;
    // Ranks past 1000 get 0; rank 1 gives 1002 * 10000 / 1000 * 10 = 100200 plus d.
    if (c > 1000)
        return 0;
    return d + ((1002 - c / 2) * (10001 - c) / 1000) * 10;
}

std::uint32_t PartGrade(std::uint32_t a, std::uint32_t b)
{
    const std::uint32_t v = LTimes(a, b + 1);
    return Total() ? 3 + v % 6 : v % 9;
}

std::uint32_t PartScore(int t, std::uint32_t a, std::uint32_t b)
{
    const std::uint32_t r = RankBase(t, a);
    const std::uint32_t v = L(b);
    return Total() ? (v % 100 + 100) * (r + 101) + 3600 : (v % 10 + 6) * (r + 7) + 3600;
}

std::uint32_t PartSecond(int t, std::uint32_t a, std::uint32_t b)
{
    const std::uint32_t r = RankBase(t, a);
    // The guard keeps 1001 - r from wrapping below zero; at r = 1001 the product is already 0.
    return r < 1002 ? (100 - L(b) % 100) * (1001 - r) : 0;
}

int RowCount(int t)
{
    if (t == 1)
        return kFriendsRows;
    if (t == 2 || t == 3) {
        // Compared before subtracting, since the unsigned difference would wrap for a base past
        // 1502. Base 1450 leaves room for 52 rows, the last at rank 1501.
        const std::uint32_t room = gGenerator.base < kBoardEntries ? kBoardEntries - gGenerator.base : 0;
        return static_cast<int>(std::min({gGenerator.count, static_cast<std::uint32_t>(RankingView::kPageRows), room}));
    }
    return 0;
}

void FillTable(int t, std::uint8_t* table)
{
    using namespace RankingView;
    const int rows = RowCount(t);
    Put32(table + 4, kBoardEntries);
    Put32(table + 8, static_cast<std::uint32_t>(rows));
    // Slot 0 belongs to the own entry, so page row i goes to slot i + 1; slots past the last row
    // keep their old bytes.
    for (int i = 0; i < rows; ++i)
        FillRow(t, static_cast<std::uint32_t>(i), table + RowAt(i + 1));
    FillRow(0, 0, table + RowAt(0));
}

} // namespace RankingGenerator
