/*
 * Drives the message queue against a recording show function and a language the test can change,
 * then checks what each box displayed and how its answer reads back. Posting fixes the body text,
 * and a later step shows one box by calling Record, whose return value becomes the pressed button.
 * The globals gShown, gAnswer and gLanguage link the test bodies to these callbacks, so a test
 * sets the answer and language before the step that should see them.
 */
#include "hw/os/SystemMessageQueue.h"

#include "hw/os/MessageBoxQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds copies of the strings, so a record stays readable after the table or the box behind it has
// changed.
struct cShown {
    std::string caption, text;
    bool okOnly;
    std::string buttons[2];
};
std::vector<cShown> gShown;
Platform::eMessageAnswer gAnswer = Platform::eMessageAnswer::Ok;
int gLanguage = 1;

// Ok presses button 0 and Cancel the last one, so a one-button box gives 0 for both answers and a
// two-button box gives 1 for Cancel. Both button entries are read whatever count says. A null text
// is stored as an empty string, because std::string cannot be built from null.
int Record(const char* caption, const char* text, const char* const* buttons, int count)
{
    gShown.push_back({caption, text, count == 1, {buttons[0] ? buttons[0] : "", buttons[1] ? buttons[1] : ""}});
    return gAnswer == Platform::eMessageAnswer::Ok ? 0 : count - 1;
}

int Language() { return gLanguage; }

// The rows point into function-static strings, so the table stays valid after the return. The next
// call assigns those strings again, so an earlier table should not be used after it. With argument
// "x", row 1 formats to "en x", which shows both the row and the argument used.
SystemMessageTable Table(int kind)
{
    SystemMessageTable t{};
    t.kind = kind;
    const char* names[kSystemMessageLanguages] = {"ja", "en", "fr", "it", "de", "es"};
    static std::string captions[kSystemMessageLanguages], formats[kSystemMessageLanguages];
    for (int i = 0; i < kSystemMessageLanguages; ++i) {
        captions[i] = std::string("caption-") + names[i];
        formats[i] = std::string(names[i]) + " %s";
        t.rows[i] = SystemMessageRow{captions[i].c_str(), formats[i].c_str(), "OK", nullptr, {}};
    }
    return t;
}

class SystemMessageQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gShown.clear();
        gAnswer = Platform::eMessageAnswer::Ok;
        gLanguage = 1;
        Hw::MessageBoxQueue::SetShowFunction(Record);
        SystemMessageQueue::SetLanguageSource(Language);
        // IdAfterTheLastIsOne ends with two boxes unshown, while the test after it expects its
        // first step to show its own box. The queue therefore has to start out empty here.
        SystemMessageQueue::Startup();
    }
    void TearDown() override
    {
        Hw::MessageBoxQueue::SetShowFunction(nullptr);
        SystemMessageQueue::SetLanguageSource(nullptr);
    }
};

} // namespace

TEST_F(SystemMessageQueueTest, NinePostsFillEightSlotsShownOldestFirst)
{
    SystemMessageTable t = Table(1);
    std::vector<std::uint32_t> ids;
    // Each argument is a temporary that dies when its post returns, yet the text is checked later,
    // at showing. The formatting has to be done while posting.
    for (int i = 0; i < 9; ++i)
        ids.push_back(SystemMessageQueue::PostFormatted(nullptr, &t, std::to_string(i).c_str()));
    EXPECT_EQ(ids[0], 1u);
    EXPECT_EQ(ids[8], 0u) << "the ninth finds no slot";
    EXPECT_EQ(SystemMessageQueue::Release(ids[2]), 2) << "a pending box stays";
    for (int i = 0; i < 8; ++i) {
        SystemMessageQueue::Step();
        ASSERT_EQ(gShown.size(), std::size_t(i + 1)) << "one box per step";
        EXPECT_EQ(gShown.back().text, "en " + std::to_string(i));
        EXPECT_EQ(SystemMessageQueue::GetState(ids[std::size_t(i)]), SystemMessageQueue::kAnswered);
        EXPECT_EQ(SystemMessageQueue::GetResult(ids[std::size_t(i)]), 0);
    }
    EXPECT_EQ(SystemMessageQueue::Release(ids[2]), 1);
    EXPECT_EQ(SystemMessageQueue::GetState(ids[2]), SystemMessageQueue::kNoSuchId);
    // Zero is what a refused post returns, so it must not name a box.
    EXPECT_EQ(SystemMessageQueue::GetResult(0), SystemMessageQueue::kNoSuchId);
}

TEST_F(SystemMessageQueueTest, IdAfterTheLastIsOne)
{
    SystemMessageTable t = Table(1);
    // The next id after the highest 32-bit value would wrap to 0, which already means a refused
    // post, so the count goes on at 1.
    Hw::MessageBoxQueue::SetNextId(0xFFFFFFFFu);
    EXPECT_EQ(SystemMessageQueue::PostFormatted(nullptr, &t, "a"), 0xFFFFFFFFu);
    EXPECT_EQ(SystemMessageQueue::PostFormatted(nullptr, &t, "b"), 1u);
}

TEST_F(SystemMessageQueueTest, CaptionAtShowingTextAtPostingAndButtonsByKind)
{
    struct cCase {
        int kind;
        int postLanguage, showLanguage;
        Platform::eMessageAnswer answer;
        const char* caption;
        const char* text;
        bool okOnly;
        int result;
    };
    // Language numbers are not row numbers. In these cases 0 picks row 0 (ja), 1 and 2 row 1 (en),
    // 3 row 4 (de), 4 row 2 (fr), 5 row 5 (es) and 6 row 3 (it), while the out-of-range 99 falls
    // back to en. Kind 1 shows one button and kind 2 shows two; Cancel on two is button 1,
    // reported as -1.
    const cCase cases[] = {
        {1, 1, 4, Platform::eMessageAnswer::Ok, "caption-fr", "en x", true, 0},
        {2, 0, 3, Platform::eMessageAnswer::Cancel, "caption-de", "ja x", false, -1},
        {2, 6, 5, Platform::eMessageAnswer::Ok, "caption-es", "it x", false, 0},
        {1, 99, 2, Platform::eMessageAnswer::Ok, "caption-en", "en x", true, 0},
    };
    for (const cCase& k : cases) {
        gShown.clear();
        SystemMessageTable t = Table(k.kind);
        t.args[0] = "x";
        gLanguage = k.postLanguage;
        const std::uint32_t id = SystemMessageQueue::PostWithTableArgs(nullptr, &t);
        // Changing the language between post and step tells apart what is read at each moment.
        gLanguage = k.showLanguage;
        gAnswer = k.answer;
        SystemMessageQueue::Step();
        ASSERT_EQ(gShown.size(), 1u);
        EXPECT_EQ(gShown[0].caption, k.caption);
        EXPECT_EQ(gShown[0].text, k.text);
        EXPECT_EQ(gShown[0].okOnly, k.okOnly);
        EXPECT_EQ(SystemMessageQueue::GetResult(id), k.result);
        SystemMessageQueue::Release(id);
    }
}

TEST_F(SystemMessageQueueTest, ButtonTextsOfTheShownRowAndThePlainBody)
{
    SystemMessageTable t = Table(2);
    // The percent signs would be taken as conversions by a formatter, so this text comes through
    // unchanged only if the plain path skips formatting.
    t.rows[1].format = "100% %s";
    t.rows[1].button = "Yes";
    t.rows[1].button2 = "No";
    t.rows[4].button2 = "Nein";
    const std::uint32_t plain = SystemMessageQueue::PostPlain(nullptr, &t);
    gLanguage = 3;
    const std::uint32_t second = SystemMessageQueue::PostPlain(nullptr, &t);
    gLanguage = 1;
    gAnswer = Platform::eMessageAnswer::Ok;
    SystemMessageQueue::Step();
    // Record reads the answer while the box is being shown, so it is set before each step. The
    // second box gets button 1: GetButton keeps that index, while GetResult turns it into -1.
    gAnswer = Platform::eMessageAnswer::Cancel;
    gLanguage = 3;
    SystemMessageQueue::Step();
    ASSERT_EQ(gShown.size(), 2u);
    EXPECT_EQ(gShown[0].text, "100% %s") << "a plain body is not formatted";
    EXPECT_EQ(gShown[0].buttons[0], "Yes");
    EXPECT_EQ(gShown[0].buttons[1], "No");
    EXPECT_EQ(gShown[1].text, "de %s") << "the body row of posting time";
    EXPECT_EQ(gShown[1].buttons[0], "OK") << "the buttons of showing time";
    EXPECT_EQ(gShown[1].buttons[1], "Nein");
    EXPECT_EQ(Hw::MessageBoxQueue::GetButton(plain), 0);
    EXPECT_EQ(Hw::MessageBoxQueue::GetButton(second), 1);
    EXPECT_EQ(SystemMessageQueue::GetResult(second), -1);
}
