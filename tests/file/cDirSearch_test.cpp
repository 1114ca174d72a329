/*
 * Runs a wildcard folder search over a temporary folder and checks what it lists and when it
 * refuses to start. Begin already stands on the first match, so callers test IsValid first and
 * call Next only after using the entry. One object holds one search at a time: it must be closed
 * before another Begin, while Restart goes through the same pattern again.
 */
#include "file/cDirSearch.h"

#include "fixtures/DataDirBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using fixtures::DataDirBuilder;
using Hw::cDirSearch;

// Every entry the search lists, as "name:size" for files and "name/" for
// folders, sorted.
std::vector<std::string> List(cDirSearch& search)
{
    std::vector<std::string> names;
    // This runs the search to its end, so a caller that wants the entries again has to call
    // Restart.
    for (bool more = search.IsValid(); more; more = search.Next() != 0)
        names.push_back(search.IsDirectory() ? std::string(search.Name()) + "/"
                                             : std::string(search.Name()) + ":" + std::to_string(search.SizeLow()));
    // Sorting makes the result independent of listing order. It goes by byte value, which puts
    // "Data00" before "big.bin".
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(cDirSearch, NoMatchStartsWithNoEntryAMissingFolderFails)
{
    DataDirBuilder dir;
    dir.AddFile("a.txt", "x");
    cDirSearch search;
    // A return of 1 does not promise an entry, so IsValid has to be asked before Name is used.
    EXPECT_EQ(search.Begin((dir.Root() + "*.tmp").c_str()), 1) << "nothing matches: still started";
    EXPECT_EQ(search.IsValid(), 0);
    EXPECT_EQ(search.Name(), nullptr);
    EXPECT_EQ(search.Next(), 0);
    EXPECT_EQ(search.Begin((dir.Root() + "missing\\*").c_str()), 0) << "no such folder";
    EXPECT_EQ(search.Begin((dir.Root() + "a.txt/*").c_str()), 0) << "a file is no folder";
}

TEST(cDirSearch, NextBeforeBeginAndBeginWhileOpen)
{
    DataDirBuilder dir;
    dir.AddFile("one.dat", "1");
    cDirSearch search;
    EXPECT_EQ(search.Next(), 0) << "no search open";
    EXPECT_EQ(search.IsValid(), 0);
    ASSERT_EQ(search.Begin((dir.Root() + "*.DAT").c_str()), 1);
    // The pattern's capitals do not show in the result: Name gives the spelling on disk.
    EXPECT_STREQ(search.Name(), "one.dat") << "case ignored";
    EXPECT_EQ(search.Begin((dir.Root() + "*").c_str()), 0) << "a search is open";
    EXPECT_STREQ(search.Name(), "one.dat") << "and stays as it was";
    search.Close();
    EXPECT_EQ(search.IsValid(), 0);
    EXPECT_EQ(search.Begin((dir.Root() + "*").c_str()), 1) << "after Close";
}

TEST(cDirSearch, ListsFoldersAndFilesWithSizesAndLinksAsTheirFiles)
{
    DataDirBuilder dir;
    dir.AddFile("Data00", std::string(70, 'd'));
    dir.AddFile("sub/x.bin", "x");
    dir.AddLink("link.bin", "Data00");
    dir.AddLink("folderlink", "sub");
    dir.AddLink("dangling", "nothing");
    // The size is five times 2^32 plus 9, so SizeLow gives 9 and only Size gives the whole value.
    dir.AddSparseFile("big.bin", (5ull << 32) + 9);
    std::string root = dir.Root();
    std::replace(root.begin(), root.end(), '/', '\\');
    cDirSearch search;
    ASSERT_EQ(search.Begin(root.c_str()), 1) << "a trailing separator searches \"*\"";
    // A link to a file appears with its target's 70 bytes; the link to a folder and the dangling
    // one are not listed.
    EXPECT_EQ(List(search), (std::vector<std::string>{"../", "./", "Data00:70", "big.bin:9", "link.bin:70", "sub/"}));
    ASSERT_EQ(search.Restart(), 1);
    int dots = 0;
    for (bool more = search.IsValid(); more; more = search.Next() != 0) {
        dots += search.IsDot() + search.IsDotDot();
        if (search.NameIs("DATA00")) {
            EXPECT_EQ(search.IsFile(), 1);
            char name[4];
            search.GetName(name, sizeof name);
            EXPECT_STREQ(name, "Dat");
        }
        if (search.NameIs("big.bin")) {
            EXPECT_EQ(search.Size(), (5ull << 32) + 9);
        }
    }
    EXPECT_EQ(dots, 2);
    // The loop has run past the last entry, where the size and the file test both read as 0.
    EXPECT_EQ(search.SizeLow(), 0u);
    EXPECT_EQ(search.IsFile(), 0);
}

TEST(cDirSearch, APatternLongerThanItsBufferIsRefused)
{
    cDirSearch search;
    // With its NUL this text needs kPatternSize + 1 bytes, one more than the buffer has.
    const std::string pattern(cDirSearch::kPatternSize, 'p');
    EXPECT_EQ(search.Begin(pattern.c_str()), 0);
    EXPECT_EQ(search.Begin((std::string(cDirSearch::kPatternSize - 1, 'p') + "/").c_str()), 0)
        << "no room for the appended \"*\"";
}
