#include "OsTestEnv.h"

#include "hw/os/StartupWindow.h"
#include "platform/os/Clock.h"
#include "platform/window/JpegPicture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include <jpeglib.h>

namespace {

// A grey JPEG of the given size.
std::vector<std::uint8_t> EncodeJpeg(int width, int height)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3, 0x80);
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Three pictures told apart by their width, plus files that must not count.
std::string MakeFixture(const std::string& root)
{
    const std::string folder = root + "/data/startup";
    std::filesystem::create_directories(folder + "/sub.jpg");
    WriteFile(folder + "/b.jpg", EncodeJpeg(16, 8));
    WriteFile(folder + "/A.JPG", EncodeJpeg(8, 8));
    WriteFile(folder + "/c.jpg", EncodeJpeg(24, 8));
    WriteFile(folder + "/d.png", {1, 2, 3});
    return folder;
}

} // namespace

TEST(StartupWindow, PicksThePictureByUpTimeOverSortedFiles)
{
    cOffscreenEnv env;
    const std::string folder = MakeFixture(env.Folder());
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
    EXPECT_EQ(Hw::StartupWindow::HostPath(".\\data\\\\startup"), "./data/startup");
    EXPECT_EQ(Hw::StartupWindow::HostPath("/a//b"), "/a/b");
}

TEST(StartupWindow, ShowsTheChosenPictureAndCloses)
{
    cOffscreenEnv env;
    const std::string folder = MakeFixture(env.Folder());
    ASSERT_EQ(Hw::StartupWindow::Start(folder.c_str(), "*.jpg"), 1);
    EXPECT_EQ(Hw::StartupWindow::IsStarted(), 1);
    const std::int64_t limit = Platform::GetTicks() + 5 * Platform::kTicksPerSecond;
    while (!Hw::StartupWindow::IsWindowShown() && Platform::GetTicks() < limit) {
        Hw::StartupWindow::Update();
        Platform::SleepMilliseconds(5);
    }
    EXPECT_EQ(Hw::StartupWindow::IsWindowShown(), 1);
    Hw::StartupWindow::Close();
    EXPECT_EQ(Hw::StartupWindow::IsWindowShown(), 0);
    EXPECT_EQ(Hw::StartupWindow::IsStarted(), 0);
    Hw::StartupWindow::Close();
}

TEST(StartupWindow, EmptyFolderAndBadPictureShowNothing)
{
    cOffscreenEnv env;
    const std::string empty = env.Folder() + "/empty";
    std::filesystem::create_directories(empty);
    const std::string bad = env.Folder() + "/bad";
    std::filesystem::create_directories(bad);
    std::vector<std::uint8_t> broken = EncodeJpeg(16, 16);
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
    ASSERT_EQ(p.pixels.size(), 24u * 8u * 3u);
    EXPECT_NEAR(p.pixels[0], 0x80, 4);
    for (std::size_t cut : {std::size_t{0}, std::size_t{2}, std::size_t{20}, good.size() / 2}) {
        EXPECT_FALSE(Platform::DecodeJpeg(good.data(), cut, p)) << cut;
        EXPECT_EQ(p.width, 0);
        EXPECT_TRUE(p.pixels.empty());
    }
    const std::uint8_t junk[64] = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11};
    EXPECT_FALSE(Platform::DecodeJpeg(junk, sizeof junk, p));
}
