// The soldiers' strikes key of the developer settings: "[DEV_NO_STRIKES]"
// with a true word holds every em0000's own attacks; a false word, another
// value or no key leaves them free, also after a run that held them.

#include "app/DevStrikes.h"
#include "enemy/em0000.h"
#include "hw/os/DevSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DevStrikesTest : ::testing::Test {
    void TearDown() override
    {
        DevSettings::Clear();
        em0000::strikesHeld = 0;
    }
};

TEST_F(DevStrikesTest, OnlyATrueWordHoldsTheStrikesAndEveryOtherSettingFreesThem)
{
    const struct {
        const char* text;
        int held;
    } cases[] = {
        {"[DEV_NO_STRIKES] 1\n", 1}, {"[DEV_NO_STRIKES] on\n", 1}, {"[DEV_NO_STRIKES] 0\n", 0},
        {"[DEV_NO_STRIKES] 2\n", 0}, {"[DEV_NO_STRIKES] yes\n", 0}, {"[DEV_HIT] 10 5\n", 0}, {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Held by the run before: each start sets the word again.
        em0000::strikesHeld = 1;
        const std::string text = c.text;
        DevSettings::SetText(text.data(), text.size());
        DevSettings::Parse();
        DevStrikes::Configure();
        EXPECT_EQ(em0000::strikesHeld, c.held);
    }
}

} // namespace
