/*
 * Exercises the instance lock, the folder listing and the message box on real files and without a
 * display. The tests that touch the disk first make a cTempFolder, which points XDG_RUNTIME_DIR at
 * a fresh directory and removes that directory at the end of the test. The variable is not put
 * back, so a later test that depends on it has to set it itself.
 */
#include "TempPattern.h"
#include "platform/window/FolderList.h"
#include "platform/window/InstanceLock.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Video.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

struct cTempFolder {
    std::string path;
    cTempFolder()
    {
        std::string pattern = TempPattern("zv-window-test-");
        // mkdtemp writes the final name over the pattern in place, hence the writable string.
        path = mkdtemp(pattern.data());
        setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
    }
    ~cTempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

} // namespace

TEST(InstanceLock, SecondHolderWaitsBoundedAndLeavesACloseRequest)
{
    cTempFolder tmp;
    Platform::cInstanceLock first;
    ASSERT_TRUE(first.Acquire("T", 0, 0));
    EXPECT_FALSE(first.IsCloseRequested());
    Platform::cInstanceLock second;
    // Fails after its bounded tries because first still holds the lock; the attempt leaves the
    // request checked next.
    EXPECT_FALSE(second.Acquire("T", 3, 5));
    EXPECT_TRUE(first.IsCloseRequested());
    first.Release();
    EXPECT_TRUE(second.Acquire("T", 0, 0));
    EXPECT_FALSE(second.IsCloseRequested());
    Platform::cInstanceLock other;
    EXPECT_TRUE(other.Acquire("U", 0, 0)); // another name, another lock
}

TEST(InstanceLock, RuntimeFolderFallsBackToTmp)
{
    cTempFolder tmp;
    EXPECT_EQ(Platform::cInstanceLock::RuntimeFolder(), tmp.path);
    setenv("XDG_RUNTIME_DIR", "relative", 1);
    EXPECT_EQ(Platform::cInstanceLock::RuntimeFolder(), "/tmp");
}

TEST(FolderList, MatchesIgnoringCaseAndSortsStably)
{
    cTempFolder tmp;
    // c.jpeg does not fit the pattern and d.jpg is a directory, so both stay out. A.JPG must
    // precede a.jpg whatever order the file system returns.
    for (const char* name : {"b.jpg", "A.JPG", "a.jpg", "c.jpeg", "C.Jpg"})
        std::ofstream(tmp.path + "/" + name) << "x";
    std::filesystem::create_directory(tmp.path + "/d.jpg");
    EXPECT_EQ(Platform::ListFolder(tmp.path, "*.jpg"), (std::vector<std::string>{"A.JPG", "a.jpg", "b.jpg", "C.Jpg"}));
    EXPECT_TRUE(Platform::ListFolder(tmp.path + "/none", "*.jpg").empty());
}

TEST(MessageBox, AnswersItselfWithoutADisplay)
{
    EXPECT_TRUE(Platform::IsHeadless());
    EXPECT_EQ(Platform::ShowMessageBox("c", "t", false), Platform::eMessageAnswer::Ok);
    // A question of the caller's buttons gets its last one: nobody said yes.
    const char* const buttons[] = {"YES", "NO"};
    // The answer is the index count - 1: two buttons give 1, one gives 0.
    EXPECT_EQ(Platform::ShowMessageBox("c", "t", buttons, 2), 1);
    EXPECT_EQ(Platform::ShowMessageBox("c", "t", buttons, 1), 0);
    Platform::SetMessageBoxAutoAnswer(Platform::eMessageAnswer::Cancel);
    EXPECT_EQ(Platform::ShowMessageBox("c", "t", false), Platform::eMessageAnswer::Cancel);
    Platform::ClearMessageBoxAutoAnswer();
}
