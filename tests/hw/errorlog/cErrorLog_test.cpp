/*
 * Checks an error list that keeps its messages in a ring of 64 entries, merges repeats, echoes to
 * the debug sink and counts down the frames for which it is shown. New entries go in backwards, so
 * GetNewest() + 1 is the entry before the newest. The merged calls look back through several
 * entries, while the unmerged ones compare with the newest alone. The frame count source is static
 * and shared by all logs, so the fixture sets it before each test and removes it afterwards.
 */
#include "hw/errorlog/cErrorLog.h"

#include "hw/debug/HwDebug.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The frame number the log stamps on entries; tests move it by hand.
std::uint32_t gFrame = 0;
std::uint32_t TestFrame()
{
    return gFrame;
}

struct ErrorLogTest : ::testing::Test {
    void SetUp() override
    {
        cErrorLog::SetFrameCountSource(TestFrame);
        gFrame = 100;
        log = std::make_unique<cErrorLog>();
        log->Enable();
        log->SetMaxLines(5);
        log->SetDisplayFrames(60);
    }
    // The source would outlive the fixture's log, and the last test expects time 0 because no
    // source is set.
    void TearDown() override { cErrorLog::SetFrameCountSource(nullptr); }

    // Scans all slots, including those beyond the line limit, and compares the text alone, so
    // equal texts at different levels are counted together.
    int CountEntries(const char* text) const
    {
        int n = 0;
        for (int i = 0; i < cErrorLog::kEntryCount; ++i)
            n += std::string(log->GetEntry(i).text) == text;
        return n;
    }

    std::unique_ptr<cErrorLog> log;
};

TEST_F(ErrorLogTest, MergedRepeatsBecomeOneEntryWithACountAndTime)
{
    log->ErrorMerged("disk %d", 1);
    gFrame = 105;
    log->ErrorMerged("disk %d", 1);
    log->ErrorMerged("disk %d", 1);
    EXPECT_EQ(CountEntries("disk 1"), 1);
    const cErrorLog::Entry& e = log->GetEntry(log->GetNewest());
    EXPECT_STREQ(e.text, "disk 1");
    // Counts the repeats after the first message, so three calls give 2. The time is that of the
    // latest repeat, 105, not of the first at 100.
    EXPECT_EQ(e.repeats, 2u);
    EXPECT_EQ(e.time, 105u);
    EXPECT_EQ(e.level, cErrorLog::kLevelError);
    EXPECT_EQ(e.colour, cErrorLog::kColourError);
    EXPECT_EQ(log->GetNewest(), 63) << "the first entry goes into the slot before 0";
}

TEST_F(ErrorLogTest, MergingLooksOnlyAsFarAsMaxLinesQualifyingEntries)
{
    log->SetMaxLines(2);
    log->ErrorMerged("old");
    log->ErrorMerged("b");
    log->ErrorMerged("old"); // "b" is the one other entry before it
    EXPECT_EQ(CountEntries("old"), 1);
    log->ErrorMerged("c");
    log->ErrorMerged("d");
    log->ErrorMerged("old"); // "d", "c" fill the two looks
    // With two looks the search sees "d" and "c" and stops before the earlier "old", so a second
    // entry is added.
    EXPECT_EQ(CountEntries("old"), 2);
    // Entries below minLevel are skipped, not counted.
    log->SetMinLevel(cErrorLog::kLevelWarning);
    log->InfoMerged("x");
    log->InfoMerged("y");
    // The looks go to "old" and then to "d", which merges. If "x" and "y" used them up, a second
    // "d" would appear.
    log->ErrorMerged("d");
    EXPECT_EQ(CountEntries("d"), 1);
}

TEST_F(ErrorLogTest, UnmergedMessagesMergeOnlyWithTheNewestEntry)
{
    log->ErrorUnmerged("a");
    log->ErrorUnmerged("a");
    EXPECT_EQ(CountEntries("a"), 1);
    EXPECT_EQ(log->GetEntry(log->GetNewest()).repeats, 1u);
    log->ErrorUnmerged("b");
    // The "b" in between is now the newest entry, so the older "a" is not considered.
    log->ErrorUnmerged("a");
    EXPECT_EQ(CountEntries("a"), 2);
    // Same text at another level is another line.
    log->WarningUnmerged("a");
    EXPECT_EQ(CountEntries("a"), 3);
}

TEST_F(ErrorLogTest, TheSixtyFifthDistinctMessageOverwritesTheOldest)
{
    for (int i = 0; i < 65; ++i)
        log->Error("m%d", i);
    EXPECT_EQ(CountEntries("m0"), 0);
    EXPECT_EQ(CountEntries("m1"), 1);
    EXPECT_EQ(CountEntries("m64"), 1);
    EXPECT_STREQ(log->GetEntry(log->GetNewest()).text, "m64");
    // GetEntry wraps its index. The first message went to slot 63 and the 65th is there again, so
    // this asks for 126, which is slot 62 and the oldest message left.
    EXPECT_STREQ(log->GetEntry(log->GetNewest() + 63).text, "m1");
}

TEST_F(ErrorLogTest, LongTextsAreCutAt255Characters)
{
    const std::string longText(400, 'x');
    log->Error("%s", longText.c_str());
    // The level calls take a format, so a long text arrives through "%s" and is cut after
    // formatting; the entry stays terminated.
    EXPECT_EQ(std::string(log->GetEntry(log->GetNewest()).text), std::string(255, 'x'));
}

TEST_F(ErrorLogTest, EchoLimitSendsTheNoticeOnceAndStopsEchoing)
{
    // Turning the limit on also turns the echo on, as the next check shows.
    log->SetLimitMode(1);
    EXPECT_EQ(log->GetEcho(), 1);
    // Uses up the allowance with distinct texts before the capture opens, so that the sink text
    // below starts with the message that passes the limit.
    for (int i = 0; i < cErrorLog::kEchoLimit; ++i)
        log->ErrorUnmerged("n%d", i);
    Hw::cDebugCapture capture;
    log->ErrorUnmerged("over");
    log->ErrorUnmerged("over again");
    // The message that passes the limit is still echoed, then comes the notice, which says that
    // sending stops because there are too many messages. "over again" no longer reaches the sink.
    EXPECT_EQ(capture.Text(), "over\nエラーログが多すぎるため、デバッガへの送信を停止します。\n");
    EXPECT_EQ(log->GetEcho(), 0);
    EXPECT_EQ(log->GetMessageCount(), cErrorLog::kEchoLimit + 2) << "the notice is not counted";
    // "over again" is the newest entry and was stored after the notice, which is therefore one
    // step back. The echo limit does not keep messages out of the list.
    EXPECT_EQ(log->GetEntry(log->GetNewest() + 1).level, cErrorLog::kLevelNotice);
}

TEST_F(ErrorLogTest, EchoSkipsMergedRepeats)
{
    log->SetEcho(1);
    Hw::cDebugCapture capture;
    log->InfoMerged("once");
    log->InfoMerged("once");
    // Merges into the newest entry but is echoed all the same; of the three calls just the merged
    // repeat stays silent.
    log->InfoUnmerged("once");
    EXPECT_EQ(capture.Text(), "once\nonce\n");
}

TEST_F(ErrorLogTest, MessagesBelowMinLevelAreStoredButStartNoTimer)
{
    log->SetMinLevel(cErrorLog::kLevelError);
    log->Warning("quiet");
    EXPECT_EQ(CountEntries("quiet"), 1);
    EXPECT_EQ(log->GetRemaining(), 0);
    log->Error("loud");
    // A message at or above the minimum level starts the countdown with the display frames set in
    // SetUp.
    EXPECT_EQ(log->GetRemaining(), 60);
}

TEST_F(ErrorLogTest, DrawShowsTheNewestQualifyingLinesUpToMaxLines)
{
    log->SetMaxLines(3);
    log->SetMinLevel(cErrorLog::kLevelWarning);
    log->Error("e1");
    log->Info("skipped");
    log->Warning("w1");
    log->Error("e2");
    log->Error("e3");
    EXPECT_EQ(log->Draw(), 3);
    log->SetFullList(1);
    // The full list lifts the line limit but not the level filter: four of the five entries
    // qualify and the Info one stays out.
    EXPECT_EQ(log->Draw(), 4);
    log->Disable();
    EXPECT_EQ(log->Draw(), 0);
}

TEST_F(ErrorLogTest, LineTextsShowRepeatCounts)
{
    cErrorLog::Entry e{};
    std::snprintf(e.text, sizeof(e.text), "t");
    char line[300];
    // The count takes three places, blank when it is 0 or switched off. Above 999 it becomes a
    // star and the last two digits, so 1234 gives "*34" and 1000 gives "*00".
    const struct {
        int showCounts;
        std::uint32_t repeats;
        const char* expected;
    } cases[] = {
        {0, 5, "    t"}, {1, 0, "    t"}, {1, 7, "  7 t"}, {1, 999, "999 t"}, {1, 1000, "*00 t"}, {1, 1234, "*34 t"},
    };
    for (const auto& c : cases) {
        log->SetShowCounts(c.showCounts);
        e.repeats = c.repeats;
        log->FormatLine(e, line, sizeof(line));
        EXPECT_STREQ(line, c.expected) << c.repeats;
    }
}

TEST_F(ErrorLogTest, FrameEndCountsDownThenClearsWhenHidden)
{
    log->SetDisplayFrames(2);
    log->SetClearWhenHidden(1);
    log->Error("shown");
    log->FrameEnd();
    log->FrameEnd();
    EXPECT_EQ(log->GetRemaining(), 0);
    // The countdown has gone from 2 to 0 but the entry is still there. Clearing waits for the next
    // frame end that finds the log already hidden.
    EXPECT_EQ(CountEntries("shown"), 1);
    log->FrameEnd();
    EXPECT_EQ(CountEntries("shown"), 0);
    EXPECT_EQ(log->GetNewest(), 0);
}

TEST(ErrorLog, WorksWithoutEnableAndDumpsNothingThroughTheStubLog)
{
    cErrorLog log;
    log.Error("no lock yet");
    EXPECT_EQ(log.GetEntry(log.GetNewest()).time, 0u) << "no frame source: time 0";
    EXPECT_EQ(log.Draw(), 0) << "not enabled";
    log.DumpToFile(nullptr);
}

} // namespace
