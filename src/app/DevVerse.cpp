/*
 * Adds one verse row, read from a developer key, to the verse list of every chapter from 0 to 19.
 * Configure first takes out what an earlier call installed, then checks the key and builds a row,
 * which Install appends to copies of the current lists. The copies live in gTables, and the
 * installed tables point into its vectors, so these must stay unchanged while installed.
 */
#include "app/DevVerse.h"

#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "scene/VerseTables.h"

#include <cstdio>
#include <vector>

namespace DevVerse {

namespace {

// The verse starts as its set arms (1), is graded as the set is cleared
// (5) and closed then (5).
constexpr std::uint8_t kStartsAsSetArms = 1;
constexpr std::uint8_t kAtClear = 5;
constexpr int kFirstChapter = 0, kLastChapter = 19;

const VerseRow kEndRow = {0, VerseRow::kEnd, 0, {0, 0}, 0, 0, 0, 0, 0, {0, 0, 0}, 0};

// The installed tables: each chapter's rows of the game with the developer
// row after them.
struct cDevTables {
    std::vector<std::vector<VerseRow>> lists;
    std::vector<ChapterVerseRow> chapters;
    cVerseTables tables{};
};
cDevTables gTables;

void Uninstall()
{
    // The pointer is withdrawn before the vectors are freed, or the installed tables would point
    // at freed rows. Tables that someone else has set since are left in place.
    if (&VerseTables() == &gTables.tables)
        SetVerseTables(nullptr);
    gTables = cDevTables{};
}

// The game's rows of a chapter row's list.
std::vector<VerseRow> RowsOf(const ChapterVerseRow* row)
{
    // A missing chapter row or a null list gives an empty result. The end row is not copied, so
    // the caller can append rows and close the list itself.
    std::vector<VerseRow> rows;
    if (row != nullptr)
        for (const VerseRow* r = row->verses; r != nullptr && r->group != VerseRow::kEnd; ++r)
            rows.push_back(*r);
    return rows;
}

void Install(const VerseRow& added)
{
    const cVerseTables& game = VerseTables();
    for (int chapter = kFirstChapter; chapter <= kLastChapter; ++chapter) {
        const ChapterVerseRow* found = nullptr;
        // The search runs on to the -1 row, so of two rows for one chapter the later counts.
        for (const ChapterVerseRow* r = game.chapters; r != nullptr && r->chapter != -1; ++r)
            if (r->chapter == chapter)
                found = r;
        std::vector<VerseRow> rows = RowsOf(found);
        rows.push_back(added);
        rows.push_back(kEndRow);
        gTables.lists.push_back(std::move(rows));
        gTables.chapters.push_back({chapter, nullptr, found != nullptr ? found->clearBonus : 0});
    }
    // The lists are complete: their rows stay where they are from now on.
    for (std::size_t i = 0; i < gTables.chapters.size(); ++i)
        gTables.chapters[i].verses = gTables.lists[i].data();
    // The closing row comes after the pointer pass, which pairs chapters and lists by index: 20 of
    // each, while this 21st row has no list.
    gTables.chapters.push_back({-1, nullptr, 0});
    gTables.tables = {gTables.chapters.data(), game.specialRoom};
    SetVerseTables(&gTables.tables);
}

} // namespace

void Configure()
{
    Uninstall();
    const char* value = DevSettings::GetString("DEV_VERSE");
    if (value == nullptr)
        return;
    unsigned room = 0;
    int set = 0, group = 0, verse = 0;
    long bonus = 0;
    char tail = 0;
    // The last %c catches trailing text: "120 3 1 7 500 x" converts six items and is refused,
    // while trailing blanks still give five. A group equal to kEnd would end the list early, so it
    // is refused too.
    if (std::sscanf(value, "%x %d %d %d %ld %c", &room, &set, &group, &verse, &bonus, &tail) != 5 || room > 0xfff ||
        set < 0 || set >= VerseRow::kEnd || group < 0 || group >= VerseRow::kEnd || verse < 1 || verse > 0xfe ||
        bonus < 0 || bonus > 0x7fffffffL) {
        HwDebugNotice("[DevVerse] DEV_VERSE wants a room (hex), a set, a group, a verse 1-254 and a bonus: ignored");
        return;
    }
    // Fields not set below keep the end row's values; the group must be overwritten or the row
    // would read as the list's end.
    VerseRow row = kEndRow;
    row.setNumber = static_cast<std::uint16_t>(set);
    row.group = static_cast<std::uint16_t>(group);
    row.room = static_cast<std::uint16_t>(room);
    row.verse[0] = row.verse[1] = static_cast<std::uint8_t>(verse);
    row.startKind = kStartsAsSetArms;
    row.gradingKind = row.closingKind = kAtClear;
    row.bonus = static_cast<std::uint32_t>(bonus);
    Install(row);
    char line[96];
    std::snprintf(line, sizeof line, "[DevVerse] verse %d: set %d of room %x, every chapter", verse, set, room);
    HwDebugNotice(line);
}

} // namespace DevVerse
