// The developer action key ("[DEV_OBJ_ACTION] frame id action"): a key that
// does not parse is logged and ignored.

#include "app/DevObjAction.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Puts each settings text through DevSettings and DevObjAction::Configure, and judges it by the
// logged message alone, as no frame is stepped.
TEST(DevObjActionTest, AKeyThatDoesNotParseIsLoggedAndIgnored)
{
    // Only the first row is accepted; the others each have one fault, such as a missing action, a
    // frame of -1 or an id of 0.
    const struct {
        const char* text;
        bool refused;
    } cases[] = {
        {"[DEV_OBJ_ACTION] 10 21003 30\n", false}, {"[DEV_OBJ_ACTION] 10 21003\n", true},
        {"[DEV_OBJ_ACTION] -1 21003 30\n", true},  {"[DEV_OBJ_ACTION] 10 0 30\n", true},
        {"[DEV_OBJ_ACTION] 10 21003 0\n", true},   {"[DEV_OBJ_ACTION] ten 21003 30\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        DevSettings::SetText(text.data(), text.size());
        DevSettings::Parse();
        // Made anew for each case, so an earlier refusal's message cannot count for this one.
        Hw::cDebugCapture capture;
        DevObjAction::Configure();
        EXPECT_EQ(capture.Contains("[DevObjAction] DEV_OBJ_ACTION wants"), c.refused) << capture.Text();
    }
    // The settings outlast the test, so Configure runs again once they are emptied.
    DevSettings::Clear();
    DevObjAction::Configure();
}

} // namespace
