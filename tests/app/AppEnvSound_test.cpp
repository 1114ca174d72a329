// The developer's sound check: which values are a bank and a cue, and the
// line it leaves on standard error (no bank is registered here: sound 0,
// and the check then waits for its bank).

#include "app/AppEnvSound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(AppEnvSound, ValuesAndTheirLines)
{
    struct Case {
        const char* value;
        const char* line; // null: nothing
    };
    const Case cases[] = {
        {nullptr, nullptr},
        {"", nullptr},
        {"core:0", "zorvane: sound check core:0 sound 0\n"},
        {"pl0000:12", "zorvane: sound check pl0000:12 sound 0\n"},
        {"core", "zorvane: ZORVANE_SOUND_CHECK=core is not bank:cue\n"},
        {":3", "zorvane: ZORVANE_SOUND_CHECK=:3 is not bank:cue\n"},
        {"core:", "zorvane: ZORVANE_SOUND_CHECK=core: is not bank:cue\n"},
        {"core:x1", "zorvane: ZORVANE_SOUND_CHECK=core:x1 is not bank:cue\n"},
        {"core:-1", "zorvane: ZORVANE_SOUND_CHECK=core:-1 is not bank:cue\n"},
        {"core:99999999999", "zorvane: ZORVANE_SOUND_CHECK=core:99999999999 is not bank:cue\n"},
    };
    for (const Case& c : cases) {
        if (c.value != nullptr)
            setenv("ZORVANE_SOUND_CHECK", c.value, 1);
        else
            unsetenv("ZORVANE_SOUND_CHECK");
        testing::internal::CaptureStderr();
        AppEnvSoundCheck();
        // A check whose bank is missing waits for it, silently while it is.
        AppEnvSoundCheckStep();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line ? c.line : "") << (c.value ? c.value : "unset");
    }
    unsetenv("ZORVANE_SOUND_CHECK");
}

} // namespace
