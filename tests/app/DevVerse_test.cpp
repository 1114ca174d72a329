// The developer verse key: "[DEV_VERSE] room set group verse bonus" binds
// the verse to the set in every chapter beside the game's own rows; a
// malformed key or none leaves the game's tables, also after a run that
// installed one, and tables a test installed stay.

#include "app/DevVerse.h"
#include "hw/os/DevSettings.h"
#include "scene/VerseTables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const ChapterVerseRow* ChapterRow(int chapter)
{
    for (const ChapterVerseRow* r = VerseTables().chapters; r != nullptr && r->chapter != -1; ++r)
        if (r->chapter == chapter)
            return r;
    return nullptr;
}

// The chapter's row for the set of the room, or null.
const VerseRow* RowFor(int chapter, int room, int set)
{
    const ChapterVerseRow* c = ChapterRow(chapter);
    for (const VerseRow* r = c != nullptr ? c->verses : nullptr; r != nullptr && r->group != VerseRow::kEnd; ++r)
        if (r->room == room && r->setNumber == set)
            return r;
    return nullptr;
}

void Configure(const std::string& text)
{
    DevSettings::SetText(text.data(), text.size());
    DevSettings::Parse();
    DevVerse::Configure();
}

struct DevVerseTest : ::testing::Test {
    void TearDown() override
    {
        Configure("");
        SetVerseTables(nullptr);
        DevSettings::Clear();
    }
};

// The game's own arena row: set 0 of room 0xb00 in chapter 19.
constexpr int kArenaChapter = 19, kArenaRoom = 0xb00;

TEST_F(DevVerseTest, TheKeyBindsTheSetInEveryChapterBesideTheGamesRows)
{
    const int clearBonus = ChapterRow(5)->clearBonus;
    Configure("[DEV_VERSE] 190 1 2 7 500\n");
    for (int chapter : {0, 1, 5, kArenaChapter}) {
        SCOPED_TRACE(chapter);
        const VerseRow* r = RowFor(chapter, 0x190, 1);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->group, 2);
        EXPECT_EQ(r->verse[0], 7);
        EXPECT_EQ(r->verse[1], 7);
        EXPECT_EQ(r->bonus, 500u);
        // Started as the set arms, graded and closed at its clear.
        EXPECT_EQ(r->startKind, 1);
        EXPECT_EQ(r->gradingKind, 5);
        EXPECT_EQ(r->closingKind, 5);
    }
    EXPECT_NE(RowFor(kArenaChapter, kArenaRoom, 0), nullptr) << "the game's row stays";
    EXPECT_EQ(ChapterRow(5)->clearBonus, clearBonus);
    // Read again (a new start): one row, not two.
    Configure("[DEV_VERSE] 190 1 2 7 500\n");
    int rows = 0;
    for (const VerseRow* r = ChapterRow(1)->verses; r->group != VerseRow::kEnd; ++r)
        rows += r->room == 0x190 ? 1 : 0;
    EXPECT_EQ(rows, 1);
}

TEST_F(DevVerseTest, AMalformedKeyOrNoneLeavesTheGamesTablesAndATestsOwnStay)
{
    for (const char* text : {"[DEV_VERSE] 190 1 2 0 500\n", "[DEV_VERSE] 190 1 2 255 500\n", "[DEV_VERSE] 190 1\n",
                             "[DEV_VERSE] 1000 1 2 3 4\n", "[DEV_VERSE] 190 1 2 3 -4\n", "[DEV_VERSE] 190 1 2 3 4 5\n",
                             ""}) {
        SCOPED_TRACE(text);
        // A run before installed one.
        Configure("[DEV_VERSE] 190 1 1 1 500\n");
        ASSERT_NE(RowFor(0, 0x190, 1), nullptr);
        Configure(text);
        EXPECT_EQ(ChapterRow(0), nullptr) << "the game's tables have no chapter 0";
        EXPECT_EQ(RowFor(1, 0x190, 1), nullptr);
        EXPECT_NE(RowFor(kArenaChapter, kArenaRoom, 0), nullptr);
    }
    static const VerseRow own[] = {{3, 3, 0x191, {1, 1}, 1, 5, 5, 0, 0, {}, 0},
                                   {0, VerseRow::kEnd, 0, {0, 0}, 0, 0, 0, 0, 0, {}, 0}};
    static const ChapterVerseRow chapters[] = {{1, own, 0}, {-1, nullptr, 0}};
    static const cVerseTables tables = {chapters, nullptr};
    SetVerseTables(&tables);
    Configure("");
    EXPECT_EQ(&VerseTables(), &tables);
}

} // namespace
