/*
 * Drives the modal text dialog with synthetic SDL events. Opening a dialog only makes it pending;
 * the tests queue text and keys first, and then PumpEvents or RunPendingModalJob runs it over the
 * queued events until one closes it. The fixture starts and stops the video layer around each
 * test.
 */
#include "platform/window/TextEntryDialog.h"

#include "platform/window/NativeWindow.h"
#include "platform/window/Video.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

void PushText(const char* text)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // snprintf cuts the text to the event's fixed array and always terminates it.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
    SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

class TextEntryDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_TRUE(Platform::VideoStartup());
        // Events left from the startup would otherwise be read by the dialog as input.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { Platform::VideoShutdown(); }
};

} // namespace

TEST_F(TextEntryDialogTest, ALongInitialTextIsCutAndTheDestinationGetsWhatFits)
{
    const std::string initial(200, 'a');
    Platform::TextEntryDialog dialog;
    ASSERT_EQ(dialog.OpenText(initial.c_str()), 1);
    // 200 characters go in and 131 are kept.
    EXPECT_EQ(std::string(dialog.Text()), std::string(131, 'a'));
    PushKey(SDLK_RETURN);
    Platform::PumpEvents(); // the window step runs the pending dialog
    EXPECT_EQ(Platform::ActiveTextEntryDialog(), nullptr);
    EXPECT_EQ(std::string(dialog.Text()), std::string(131, 'a'));

    char small[10] = "old";
    ASSERT_EQ(dialog.Open(small, sizeof small), 1);
    EXPECT_STREQ(dialog.Text(), "old");
    PushText("typed a");
    PushText(" long line");
    PushKey(SDLK_BACKSPACE);
    PushKey(SDLK_KP_ENTER);
    EXPECT_EQ(Platform::RunPendingModalJob(), Platform::TextEntryDialog::kOk);
    // "typed a long line" loses its last letter to the backspace; of the rest, nine characters and
    // the terminator fill the ten bytes.
    EXPECT_STREQ(small, "typed a l") << "9 bytes and a terminator";
    EXPECT_STREQ(dialog.Text(), "typed a long lin") << "the first key replaced the selected text";
    char copy[5];
    dialog.CopyText(copy, sizeof copy);
    EXPECT_STREQ(copy, "type");
}

TEST_F(TextEntryDialogTest, EscapeLeavesTheTextItHadAndASecondOpenIsRefused)
{
    char buffer[64] = "before";
    Platform::TextEntryDialog dialog;
    Platform::TextEntryDialog other;
    ASSERT_EQ(dialog.Open(buffer, sizeof buffer), 1);
    // The refused calls must leave the pending dialog active and its buffer alone.
    EXPECT_EQ(other.OpenText("x"), 0) << "one dialog pending at a time";
    EXPECT_EQ(other.Open(buffer, sizeof buffer), 0);
    EXPECT_EQ(Platform::ActiveTextEntryDialog(), &dialog);
    PushText("changed");
    PushKey(SDLK_ESCAPE);
    EXPECT_EQ(Platform::RunPendingModalJob(), Platform::TextEntryDialog::kCancel);
    EXPECT_STREQ(buffer, "before");
    EXPECT_STREQ(dialog.Text(), "before");
    EXPECT_EQ(other.OpenText("x"), 1) << "free again";
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(Platform::RunPendingModalJob(), Platform::TextEntryDialog::kCancel);
    // The dialog ended on the quit as on a cancel, yet the event must still be in the queue, where
    // the peek counts it without taking it out.
    SDL_PumpEvents();
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1) << "the quit is left for the pump";
}

TEST_F(TextEntryDialogTest, ADialogDestroyedWhilePendingLeavesNothingBehind)
{
    {
        Platform::TextEntryDialog dialog;
        ASSERT_EQ(dialog.OpenText("x"), 1);
    }
    // The destructor has to withdraw the pending job, or a later run would reach a dialog that no
    // longer exists.
    EXPECT_EQ(Platform::ActiveTextEntryDialog(), nullptr);
    EXPECT_FALSE(Platform::HasPendingModalJob());
}
