// The title keys' scripted message-window answer lasts only the game whose
// settings hold them: the next game in the process, without those keys, lets
// its windows give their own answers.

#include "app/GameTask.h"
#include "hw/os/DevSettings.h"
#include "ui/element/HudFacadeState.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

void Apply(const char* text)
{
    DevSettings::Clear();
    DevSettings::SetText(text, std::strlen(text));
    DevSettings::Parse();
    DevSettingsApply();
}

TEST(DevTitleAnswer, TheTitleKeysAnswerYesOnlyForTheGameThatHasThem)
{
    struct cCase {
        const char* settings;
        int answer;
    };
    const cCase cases[] = {
        {"[DEV_TITLE_INPUT] 10 10 0\n", 1},
        {"", -1},
        {"[DEV_TITLE_CHOICES] 10 0\n", 1},
        {"[DEV_WINDOW] 1\n", -1},
    };
    for (const cCase& c : cases) {
        Apply(c.settings);
        EXPECT_EQ(HudFacadeState::Get().scripted.answer, c.answer) << '"' << c.settings << '"';
    }
    Apply("");
    DevSettings::Clear();
}

// The start room and phase are taken together, each with its default when
// its key is missing.
TEST(DevStartEntry, TheStartRoomAndPhaseEachTakeTheirKeyOrTheirDefault)
{
    struct cCase {
        const char* settings;
        int room, phase;
    };
    const cCase cases[] = {
        {"", 0, -1},
        {"[PHASE] 3\n", 0, 3},
        {"[INIT_STAGE] 1\n[INIT_ROOM] 20\n", 0x120, -1},
        {"[INIT_STAGE] 5\n[INIT_ROOM] 0\n[PHASE] 2\n", 0x500, 2},
    };
    for (const cCase& c : cases) {
        Apply(c.settings);
        EXPECT_EQ(GameTask::Record().sceneEntry[0], c.room) << '"' << c.settings << '"';
        EXPECT_EQ(GameTask::Record().sceneEntry[1], c.phase) << '"' << c.settings << '"';
    }
    Apply("");
    DevSettings::Clear();
    GameTask::SetSceneEntry(0, 0);
}

} // namespace
