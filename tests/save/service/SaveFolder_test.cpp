// The save folder set-up: "<data home>/Zorvanela/save/", private, rid of
// unfinished replacements; without a usable data home saving is off.

#include "platform/os/Log.h"
#include "platform/service/TestFolder.h"
#include "save/SaveData.h"
#include "save/ServiceLayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for the test's length.
class cEnv {
public:
    cEnv(const char* name, const char* value) : name_(name)
    {
        // Copies the old value before it is changed, because the pointer from getenv may no longer
        // hold after setenv.
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~cEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    // Empty means the variable was not set, which differs from set to an empty string: the
    // destructor then removes it.
    std::optional<std::string> old_;
};

} // namespace

TEST(SaveFolderSetup, MakesThePrivateSaveFolderAndRemovesUnfinishedFiles)
{
    const fs::path home = UniqueTestFolder("zv_home_");
    fs::remove_all(home);
    const fs::path saves = home / "Zorvanela" / "save";
    fs::create_directories(saves);
    std::ofstream(saves / "data00.tmp") << "half";
    // The ending in capitals must be recognised too.
    std::ofstream(saves / "SYSTEM_DATA.TMP") << "half";
    std::ofstream(saves / "data01") << "kept";
    cEnv data("XDG_DATA_HOME", home.c_str());
    Platform::cLogCapture log;
    ASSERT_EQ(SaveFolderSetup(), 1);
    EXPECT_EQ(std::string(ServiceSavePath()), saves.string() + "/");
    EXPECT_EQ(std::string(SaveFolder()), ServiceSavePath());
    EXPECT_FALSE(fs::exists(saves / "data00.tmp"));
    EXPECT_FALSE(fs::exists(saves / "SYSTEM_DATA.TMP"));
    EXPECT_TRUE(fs::exists(saves / "data01"));
    EXPECT_TRUE(log.Contains("save folder " + saves.string() + "/"));

    // The second run starts with no folder at all, not even the data home.
    fs::remove_all(home);
    ASSERT_EQ(SaveFolderSetup(), 1);
    EXPECT_TRUE(fs::is_directory(saves)) << "made on the first run";
    // Only the owner may read, write or enter the folder.
    EXPECT_EQ(fs::status(saves).permissions() & fs::perms::all, fs::perms::owner_all);
    fs::remove_all(home);
    // The save path is global, so it is emptied for the tests that follow.
    ServiceSetSavePath("");
}

TEST(SaveFolderSetup, WithoutAUsableDataHomeSavingIsOffAndStartUpGoesOn)
{
    {
        cEnv data("XDG_DATA_HOME", nullptr);
        // HOME has to go as well, since it is the usual fallback when XDG_DATA_HOME is not set.
        cEnv home("HOME", nullptr);
        Platform::cLogCapture log;
        EXPECT_EQ(SaveFolderSetup(), 1);
        EXPECT_EQ(ServiceHasSavePath(), 0);
        EXPECT_TRUE(log.Contains("saving is off"));
    }
    // The path is 5 + 250 = 255 characters, and "/Zorvanela/save/" adds 16, which makes 271 and
    // passes the limit of 259. The single folder name of 250 would still be allowed by common file
    // systems, so it is the whole path that is too long.
    const std::string tooLong = "/tmp/" + std::string(250, 'x');
    cEnv data("XDG_DATA_HOME", tooLong.c_str());
    Platform::cLogCapture log;
    EXPECT_EQ(SaveFolderSetup(), 1);
    EXPECT_EQ(ServiceHasSavePath(), 0);
    EXPECT_TRUE(log.Contains("longer than 259 characters"));
    EXPECT_FALSE(fs::exists(tooLong));
}
