/*
 * Follows a message box from its record of six languages to the queue that shows it.
 * MessageBoxFormat picks the caption and text for a language and fills in the arguments, and
 * MessageBoxToUtf8 turns wide text into the bytes the queue works with. MessageBoxRequest hands
 * the result to Hw::MessageBoxQueue, whose Step calls the installed show function; the id stays
 * usable until it is released.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "hw/debug/HwDebug.h"
#include "hw/facade/MessageBoxText.h"
#include "hw/os/MessageBoxQueue.h"

namespace {

// The entries stand in the order jp, en, fr, it, de, es, which is not the order of the language
// numbers. The leading 1 makes okOnly true.
const MessageBoxRecord kRecord = {
    1,
    {
        {L"jp", L"jp %d"},
        {L"en", L"en %d %ls"},
        {L"fr", L"fr %d"},
        {L"it", L"it %d"},
        {L"de", L"de %d"},
        {L"es", L"es %d"},
    },
};

TEST(MessageBoxText, LanguageChoosesTheEntry)
{
    struct Case {
        int language;
        const wchar_t* caption;
    };
    // Language 3 takes the fifth entry and 4 the third, so the number is no index into the record.
    // Language 2 and numbers outside the range get English.
    const Case cases[] = {{0, L"jp"}, {1, L"en"}, {2, L"en"}, {3, L"de"}, {4, L"fr"},
                          {5, L"es"}, {6, L"it"}, {7, L"en"}, {-1, L"en"}};
    for (const Case& c : cases) {
        MessageBoxText out;
        // Passes the arguments English needs; formats with fewer placeholders ignore the surplus
        // one.
        ASSERT_TRUE(MessageBoxFormat(out, &kRecord, c.language, 5, L"x"));
        EXPECT_STREQ(out.caption, c.caption) << c.language;
        EXPECT_TRUE(out.okOnly);
    }
    MessageBoxText out;
    MessageBoxFormat(out, &kRecord, 1, 42, L"saved");
    EXPECT_STREQ(out.text, L"en 42 saved");
}

TEST(MessageBoxText, LongTextIsCutAndTerminated)
{
    std::wstring longText(2000, L'a');
    const MessageBoxRecord record = {0, {{L"c", L"%ls"}, {L"c", L"%ls"}, {}, {}, {}, {}}};
    MessageBoxText out;
    ASSERT_TRUE(MessageBoxFormat(out, &record, 1, longText.c_str()));
    EXPECT_FALSE(out.okOnly);
    // Strictly less, because the terminator needs a place within the maximum.
    EXPECT_LT(std::wcslen(out.text), kMessageBoxTextMax);
}

TEST(MessageBoxText, RecordWithoutTextIsRefused)
{
    Hw::cDebugCapture capture;
    // Just the first entry has text. Asking for English must fail and not fall back to Japanese.
    const MessageBoxRecord record = {1, {{L"c", L"jp"}, {}, {}, {}, {}, {}}};
    MessageBoxText out;
    EXPECT_FALSE(MessageBoxFormat(out, &record, 1));
    EXPECT_FALSE(MessageBoxFormat(out, nullptr, 0));
    EXPECT_TRUE(capture.Contains("MessageBox"));
}

TEST(MessageBoxText, Utf8ForTheQueue)
{
    EXPECT_EQ(MessageBoxToUtf8(L"OK"), "OK");
    // Covers sequences of two, three and four bytes, one character for each length.
    EXPECT_EQ(MessageBoxToUtf8(L"\u00e9\u30bb\U0001F600"), "\xC3\xA9\xE3\x82\xBB\xF0\x9F\x98\x80");
    // A lone surrogate and a value above the last code point 0x10FFFF. Each becomes U+FFFD, which
    // is EF BF BD in UTF-8.
    const wchar_t bad[] = {static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000), 0};
    EXPECT_EQ(MessageBoxToUtf8(bad), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(MessageBoxToUtf8(nullptr), "");
}

std::string gShownCaption;
std::string gShownText;
int gShownButtons = 0;

// Stands in for the real dialog: it records what would be shown and returns 0 at once, which later
// comes back as the box's result.
int ShowAndConfirm(const char* caption, const char* text, const char* const*, int count)
{
    gShownCaption = caption;
    gShownText = text;
    gShownButtons = count;
    return 0;
}

TEST(MessageBoxText, RequestQueuesTheFormattedTextUntilReleased)
{
    // All six entries are equal, so the result does not depend on the language in use.
    const MessageBoxRecord record = {1, {{L"c", L"n=%d"}, {L"c", L"n=%d"}, {L"c", L"n=%d"}, {L"c", L"n=%d"},
                                         {L"c", L"n=%d"}, {L"c", L"n=%d"}}};
    Hw::MessageBoxQueue::Init();
    Hw::MessageBoxQueue::SetShowFunction(ShowAndConfirm);
    const std::uint32_t id = MessageBoxRequest(0, &record, 7);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(MessageBoxGetState(id), 0);
    EXPECT_EQ(MessageBoxGetResult(id), -1);
    // A box still waiting cannot be released. The 2 reports that, and the request stays queued for
    // the Step below.
    EXPECT_EQ(MessageBoxRelease(id), 2);
    Hw::MessageBoxQueue::Step();
    EXPECT_EQ(gShownCaption, "c");
    EXPECT_EQ(gShownText, "n=7");
    EXPECT_EQ(gShownButtons, 1);
    EXPECT_EQ(MessageBoxGetState(id), 2);
    EXPECT_EQ(MessageBoxGetResult(id), 0);
    EXPECT_EQ(MessageBoxRelease(id), 1);
    // The id was given up by the release before, so a second one gets a different answer, 3.
    EXPECT_EQ(MessageBoxRelease(id), 3);
    Hw::MessageBoxQueue::SetShowFunction(nullptr);
}

TEST(MessageBoxText, RequestOfARecordWithoutTextQueuesNothing)
{
    Hw::cDebugCapture capture;
    Hw::MessageBoxQueue::Init();
    // 0 is never a valid id here; it tells the caller that nothing was queued.
    EXPECT_EQ(MessageBoxRequest(0, nullptr), 0u);
}

} // namespace
