// The developer room-intro key ("[DEV_ROOM_INTRO] frame"): a key that does
// not parse is logged and ignored.

#include "app/DevRoomIntro.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DevRoomIntroTest, AKeyThatDoesNotParseIsLoggedAndIgnored)
{
    // Zero is the lowest frame the key takes: 0 passes without a message, while -1 and a word are
    // refused.
    const struct {
        const char* text;
        bool refused;
    } cases[] = {
        {"[DEV_ROOM_INTRO] 60\n", false},
        {"[DEV_ROOM_INTRO] 0\n", false},
        {"[DEV_ROOM_INTRO] -1\n", true},
        {"[DEV_ROOM_INTRO] sixty\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        DevSettings::SetText(text.data(), text.size());
        DevSettings::Parse();
        // A new capture for each case, opened after the parse, so the text checked comes from this
        // Configure.
        Hw::cDebugCapture capture;
        DevRoomIntro::Configure();
        EXPECT_EQ(capture.Contains("[DevRoomIntro] DEV_ROOM_INTRO wants"), c.refused) << capture.Text();
    }
    // Cleared before the last Configure, so no case's key carries into later tests.
    DevSettings::Clear();
    DevRoomIntro::Configure();
}

} // namespace
