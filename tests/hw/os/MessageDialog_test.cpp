// The message dialogs' codes over the system message queue, and the user
// index mapping of the active user.

#include "hw/os/MessageBoxQueue.h"
#include "hw/os/MessageDialog.h"
#include "hw/os/PlatformUser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The button index that Choose will answer with; set it before the Step that shows the dialog.
int gChoose = 0;
std::string gBody;

// Stands in for the real box: it answers at once and keeps a copy of the text, so the test can see
// what was formatted.
int Choose(const char*, const char* text, const char* const*, int)
{
    gBody = text;
    return gChoose;
}

int English() { return 1; }

SystemMessageTable TwoButtons()
{
    SystemMessageTable t{};
    t.kind = 2;
    // Every row gets the same texts, so the expectations do not depend on the row the language
    // selects.
    for (SystemMessageRow& row : t.rows)
        row = SystemMessageRow{"title", "%d saves", "OK", "Back", {}};
    return t;
}

} // namespace

TEST(MessageDialog, ClosedButtonAndReleaseCodes)
{
    Hw::MessageBoxQueue::SetShowFunction(Choose);
    SystemMessageQueue::SetLanguageSource(English);
    SystemMessageQueue::Startup();
    const SystemMessageTable t = TwoButtons();
    // The 3 takes the place of %d in the body.
    const std::uint32_t dialog = MessageDialogPost(0, &t, 3);
    ASSERT_NE(dialog, 0u);
    EXPECT_EQ(MessageDialogGetClosed(dialog), 0) << "shown";
    EXPECT_EQ(MessageDialogGetButton(dialog), -1);
    EXPECT_EQ(MessageDialogRelease(dialog), 2) << "a shown dialog stays";
    gChoose = 1;
    // The dialog is shown and answered inside this call, so gChoose has to be set by now.
    SystemMessageQueue::Step();
    EXPECT_EQ(gBody, "3 saves");
    EXPECT_NE(MessageDialogGetClosed(dialog), 0);
    EXPECT_EQ(MessageDialogGetButton(dialog), 1) << "the second button";
    EXPECT_EQ(MessageDialogRelease(dialog), 1);
    // The id just released and 0 are both unknown, and all three calls answer 3, which is
    // therefore no button index.
    for (std::uint32_t unknown : {dialog, 0u}) {
        EXPECT_EQ(MessageDialogGetClosed(unknown), 3);
        EXPECT_EQ(MessageDialogGetButton(unknown), 3);
        EXPECT_EQ(MessageDialogRelease(unknown), 3);
    }
    // The plain form does no formatting, so %d reaches the box as it stands.
    const std::uint32_t plain = MessageDialogPostPlain(0, &t);
    gChoose = 0;
    SystemMessageQueue::Step();
    EXPECT_EQ(gBody, "%d saves");
    EXPECT_EQ(MessageDialogGetButton(plain), 0);
    EXPECT_EQ(MessageDialogRelease(plain), 1);
    // Both functions live in this test, so they are taken out again for the tests that follow.
    Hw::MessageBoxQueue::SetShowFunction(nullptr);
    SystemMessageQueue::SetLanguageSource(nullptr);
}

TEST(PlatformUser, IndexZeroStandsForTheActiveUser)
{
    PlatformResetActiveUser();
    EXPECT_EQ(PlatformMapUserIndex(0), 0);
    EXPECT_EQ(PlatformMapUserIndex(2), 2);
    PlatformSetActiveUser(2);
    // With user 2 active, 0 and 2 trade places and 3 keeps its number, so no two users share an
    // index.
    EXPECT_EQ(PlatformMapUserIndex(0), 2);
    EXPECT_EQ(PlatformMapUserIndex(2), 0);
    EXPECT_EQ(PlatformMapUserIndex(3), 3);
    PlatformResetActiveUser();
    EXPECT_EQ(PlatformMapUserIndex(2), 2);
}
