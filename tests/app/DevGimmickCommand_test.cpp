// The developer gimmick commands ("[DEV_GIMMICK_COMMAND] frame value, ..."):
// each is given once at its frame of play, frames of another state do not
// count, and a key that does not parse is logged and gives nothing. (The
// demo's run test sees the commands reach the room's gimmicks.)

#include "app/DevGimmickCommand.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "scene/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DevGimmickCommandTest : ::testing::Test {
    void TearDown() override
    {
        SceneManager::SetStateForTest(SceneManager::kStateWait, 0);
        DevSettings::Clear();
        DevGimmickCommand::Configure();
    }
    static void Configure(const std::string& value)
    {
        const std::string text = "[DEV_GIMMICK_COMMAND] " + value + "\n";
        DevSettings::SetText(text.data(), text.size());
        DevSettings::Parse();
        DevGimmickCommand::Configure();
    }
    // The values of the commands given in each frame of play (space
    // separated).
    static std::vector<std::string> Play(int frames)
    {
        static constexpr char kLine[] = "[DevGimmickCommand] command ";
        std::vector<std::string> given;
        SceneManager::SetStateForTest(SceneManager::kStatePlay, 0);
        for (int f = 0; f < frames; ++f) {
            Hw::cDebugCapture capture;
            DevGimmickCommand::Step();
            const std::string text = capture.Text();
            std::string values;
            for (std::size_t at = text.find(kLine); at != std::string::npos; at = text.find(kLine, at + 1)) {
                const std::size_t from = at + sizeof kLine - 1;
                values += (values.empty() ? "" : " ") + text.substr(from, text.find(' ', from) - from);
            }
            given.push_back(values);
        }
        return given;
    }
};

TEST_F(DevGimmickCommandTest, EachCommandIsGivenOnceAtItsFrameOfPlay)
{
    const struct {
        const char* value;
        std::vector<std::string> given;
    } cases[] = {
        {"2 5", {"", "", "5", "", ""}},
        {"0 1, 3 2", {"1", "", "", "2", ""}},
        // Two at one frame: both, in their order.
        {"1 0, 1 3", {"", "0 3", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Configure(c.value);
        EXPECT_EQ(Play(5), c.given);
    }
}

TEST_F(DevGimmickCommandTest, FramesOutsidePlayDoNotCount)
{
    Configure("1 4");
    SceneManager::SetStateForTest(SceneManager::kStateWait, 0);
    for (int f = 0; f < 3; ++f) {
        Hw::cDebugCapture capture;
        DevGimmickCommand::Step();
        EXPECT_FALSE(capture.Contains("[DevGimmickCommand]")) << capture.Text();
    }
    EXPECT_EQ(Play(3), (std::vector<std::string>{"", "4", ""}));
}

TEST_F(DevGimmickCommandTest, AKeyThatDoesNotParseIsLoggedAndGivesNothing)
{
    for (const char* value : {"x", "5", "-1 2", "4 2, 1 3", "0 1, 0 1, 0 1, 0 1, 0 1, 0 1, 0 1, 0 1, 0 1"}) {
        SCOPED_TRACE(value);
        Hw::cDebugCapture capture;
        Configure(value);
        EXPECT_TRUE(capture.Contains("DEV_GIMMICK_COMMAND wants")) << capture.Text();
        EXPECT_EQ(Play(6), std::vector<std::string>(6, ""));
    }
}

} // namespace
