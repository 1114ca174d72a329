/*
 * Tests the start-up splash, from choosing a picture to showing and closing its window, and the
 * JPEG decoder behind it. Start begins the work and returns 1 even if no picture is found, so
 * success is read from IsWindowShown after repeated calls of Update. The splash is one per
 * process, so a test closes it before the next Start. Fixture pictures are written into the
 * private folder of cOffscreenEnv, which must live as long as they are used.
 */
#include "EventWait.h"
#include "OsTestEnv.h"

#include "hw/os/StartupWindow.h"
#include "platform/os/Clock.h"
#include "platform/window/JpegPicture.h"
#include "fixtures/JpegWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using fixtures::EncodeJpeg;

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read right after the call.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Three pictures told apart by their width, plus files that must not count.
std::string MakeFixture(const std::string& root)
{
    const std::string folder = root + "/data/startup";
    // Creates the picture folder too. The folder sub.jpg matches the pattern by name but is no
    // file, so it must not be chosen.
    std::filesystem::create_directories(folder + "/sub.jpg");
    // Written out of order, so that the order of creation cannot pass for sorting.
    WriteFile(folder + "/b.jpg", EncodeJpeg(16, 8));
    WriteFile(folder + "/A.JPG", EncodeJpeg(8, 8));
    WriteFile(folder + "/c.jpg", EncodeJpeg(24, 8));
    WriteFile(folder + "/d.png", {1, 2, 3});
    return folder;
}

// Updates the splash as start-up would until its window shows or the
// milliseconds pass (by default the cap that only ends a hung run: the
// picture is read on a thread of its own).
void WaitForTheWindow(std::int64_t milliseconds = testwait::kHungAfterMs)
{
    // Multiplied before the division, so that fractions of a second are not lost.
    const std::int64_t limit = Platform::GetTicks() + milliseconds * Platform::kTicksPerSecond / 1000;
    while (!Hw::StartupWindow::IsWindowShown() && Platform::GetTicks() < limit) {
        Hw::StartupWindow::Update();
        // Leaves the reading thread some time between two updates.
        Platform::SleepMilliseconds(5);
    }
}

} // namespace

TEST(StartupWindow, PicksThePictureByUpTimeOverSortedFiles)
{
    cOffscreenEnv env;
    const std::string folder = MakeFixture(env.Folder());
    // Each picture holds for 15 seconds: the index is ms / 15000 modulo the 3 files. 45000 gives
    // 3, which wraps to 0, and 0xFFFFFFFF gives 286331, which leaves 2 and so c.jpg. A.JPG also
    // shows that the pattern ignores case.
    const struct {
        std::uint32_t ms;
        const char* name;
    } cases[] = {{0, "A.JPG"}, {14999, "A.JPG"}, {15000, "b.jpg"}, {30000, "c.jpg"}, {45000, "A.JPG"}, {0xFFFFFFFFu, "c.jpg"}};
    for (const auto& c : cases)
        EXPECT_EQ(Hw::StartupWindow::ChoosePicture(folder, "*.jpg", c.ms), folder + "/" + c.name) << c.ms;
    EXPECT_EQ(Hw::StartupWindow::ChoosePicture(env.Folder() + "/missing", "*.jpg", 0), "");
}

TEST(StartupWindow, HostPathTurnsBackslashesIntoOneSlash)
{
    // Each run of separators becomes one slash, whether it was made of backslashes or slashes.
    EXPECT_EQ(Hw::StartupWindow::HostPath(".\\data\\\\startup"), "./data/startup");
    EXPECT_EQ(Hw::StartupWindow::HostPath("/a//b"), "/a/b");
}

TEST(StartupWindow, ShowsTheChosenPictureAndCloses)
{
    cOffscreenEnv env;
    const std::string folder = MakeFixture(env.Folder());
    ASSERT_EQ(Hw::StartupWindow::Start(folder.c_str(), "*.jpg"), 1);
    EXPECT_EQ(Hw::StartupWindow::IsStarted(), 1);
    WaitForTheWindow();
    EXPECT_EQ(Hw::StartupWindow::IsWindowShown(), 1);
    Hw::StartupWindow::Close();
    EXPECT_EQ(Hw::StartupWindow::IsWindowShown(), 0);
    EXPECT_EQ(Hw::StartupWindow::IsStarted(), 0);
    // A second Close finds nothing open and must do no harm.
    Hw::StartupWindow::Close();
}

TEST(StartupWindow, TheFallbackFolderServesWhenTheFirstHasNoPicture)
{
    cOffscreenEnv env;
    const std::string pictures = MakeFixture(env.Folder());
    const std::string empty = env.Folder() + "/empty";
    std::filesystem::create_directories(empty);
    const struct {
        std::string folder, fallback;
        int shown;
    } cases[] = {
        {empty, pictures, 1},
        {env.Folder() + "/missing", pictures, 1},
        {pictures, empty, 1},
        {empty, env.Folder() + "/missing", 0},
    };
    // The fallback counts when the first folder is empty or missing; if it has no picture either,
    // no window comes up.
    for (const auto& c : cases) {
        ASSERT_EQ(Hw::StartupWindow::Start(c.folder.c_str(), "*.jpg", c.fallback.c_str()), 1);
        // A window that should stay away gives nothing to wait for, so that case gets one second
        // in which it could wrongly appear.
        if (c.shown)
            WaitForTheWindow();
        else
            WaitForTheWindow(1000);
        EXPECT_EQ(Hw::StartupWindow::IsWindowShown(), c.shown) << c.folder << " then " << c.fallback;
        Hw::StartupWindow::Close();
    }
}

TEST(StartupWindow, EmptyFolderAndBadPictureShowNothing)
{
    cOffscreenEnv env;
    const std::string empty = env.Folder() + "/empty";
    std::filesystem::create_directories(empty);
    const std::string bad = env.Folder() + "/bad";
    std::filesystem::create_directories(bad);
    std::vector<std::uint8_t> broken = EncodeJpeg(16, 16);
    // A third of the data keeps the file's beginning, so it is found and opened as a picture but
    // cannot be decoded to the end.
    broken.resize(broken.size() / 3);
    WriteFile(bad + "/x.jpg", broken);

    Hw::StartupWindow::Close(); // without a start: nothing
    for (const std::string& folder : {empty, bad, env.Folder() + "/missing"}) {
        ASSERT_EQ(Hw::StartupWindow::Start(folder.c_str(), "*.jpg"), 1);
        Platform::SleepMilliseconds(50);
        Hw::StartupWindow::Update();
        EXPECT_EQ(Hw::StartupWindow::IsWindowShown(), 0) << folder;
        Hw::StartupWindow::Close();
    }
    // Without a folder the call still returns 1, but nothing is started, so there is nothing to
    // close.
    EXPECT_EQ(Hw::StartupWindow::Start(nullptr, "*.jpg"), 1);
    EXPECT_EQ(Hw::StartupWindow::IsStarted(), 0);
}

TEST(JpegPicture, DecodesSizeAndRejectsDamagedData)
{
    const std::vector<std::uint8_t> good = EncodeJpeg(24, 8);
    Platform::RgbPicture p;
    ASSERT_TRUE(Platform::DecodeJpeg(good.data(), good.size(), p));
    EXPECT_EQ(p.width, 24);
    EXPECT_EQ(p.height, 8);
    // Three bytes a pixel without padding between rows: 24 * 8 * 3 = 576.
    ASSERT_EQ(p.pixels.size(), 24u * 8u * 3u);
    // JPEG is lossy, so the value may be a few steps off.
    EXPECT_NEAR(p.pixels[0], 0x80, 4);
    // The picture still holds the good result when the first cut is tried, so a failed decode has
    // to clear the size and the pixels, not just return false.
    for (std::size_t cut : {std::size_t{0}, std::size_t{2}, std::size_t{20}, good.size() / 2}) {
        EXPECT_FALSE(Platform::DecodeJpeg(good.data(), cut, p)) << cut;
        EXPECT_EQ(p.width, 0);
        EXPECT_TRUE(p.pixels.empty());
    }
    const std::uint8_t junk[64] = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11};
    EXPECT_FALSE(Platform::DecodeJpeg(junk, sizeof junk, p));
}

// Data that ends inside the scan used to decode as grey rows down to the
// declared size: a 103-byte file declaring 12860 x 14375 pixels made the
// decoder fill 550 MB.
TEST(JpegPicture, RejectsDataThatEndsBeforeThePicture)
{
    const std::vector<std::uint8_t> good = EncodeJpeg(256, 256);
    Platform::RgbPicture p;
    ASSERT_TRUE(Platform::DecodeJpeg(good.data(), good.size(), p));
    // The size can still be read from what is left; it is the end of the picture data that is
    // missing.
    EXPECT_FALSE(Platform::DecodeJpeg(good.data(), good.size() - 100, p));
    EXPECT_TRUE(p.pixels.empty());
    // A progressive file spreads the picture over several scans, so a cut near its end can leave
    // every row begun but not finished.
    const std::vector<std::uint8_t> progressive = EncodeJpeg(64, 48, true);
    ASSERT_TRUE(Platform::DecodeJpeg(progressive.data(), progressive.size(), p));
    EXPECT_FALSE(Platform::DecodeJpeg(progressive.data(), progressive.size() - 40, p));

    const std::uint8_t huge[] = {
        0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00, 0x08, 0xC3, 0x3D, 0x36, 0x37, 0x38, 0x38, 0xAB, 0xAA,
        0x56, 0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x3A, 0xB5, 0x2E, 0xB7, 0xB8, 0x09, 0x00,
        0x00, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xE9, 0x32, 0xFF, 0xDB, 0x00, 0x43, 0x01, 0x58, 0x09, 0x09,
        0x34, 0x34, 0x34, 0x34, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0x00, 0x00, 0x40, 0x00, 0x37, 0x3D,
        0x37, 0x30, 0x38, 0x33, 0x34, 0x36, 0x30, 0x31, 0x35, 0x30, 0x30, 0xFF, 0xC0, 0x00, 0x11, 0x08,
        0x38, 0x27, 0x32, 0x3C, 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x20, 0xFF, 0xDA,
        0x00, 0x08, 0x01, 0x01, 0x00, 0x01, 0x3F,
    };
    EXPECT_FALSE(Platform::DecodeJpeg(huge, sizeof huge, p));
    EXPECT_EQ(p.width, 0);
    EXPECT_TRUE(p.pixels.empty());
}
