/*
 * Draws the work size page before and after the debug mode is set to kWorkSizeMode, and compares
 * the captured text with the expected positions and sizes. The mode, the debug pages and the
 * handed-in content sizes are shared by the process, so the test sets the mode back to 0 and
 * forgets the pages at its end.
 */
#include "debug/WorkSize.h"

#include "hw/debug/HwDebug.h"
#include "obj/cObj.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST(WorkSize, ThePageShowsOnlyInDevelopmentStateThirteen)
{
    // 2048 bytes are 2.00 Kbyte, which the six-wide format pads to two leading spaces.
    WorkSizeSetContent(2048, 512);
    Hw::ForgetDebugPages();
    Hw::cDebugCapture capture;
    {
        Hw::cDebugPage page("WorkSize");
        WorkSizeDisplay();
    }
    EXPECT_EQ(capture.Text(), "");
    HwSetDebugMode(kWorkSizeMode);
    {
        Hw::cDebugPage page("WorkSize");
        WorkSizeDisplay();
    }
    HwSetDebugMode(0);
    const std::string text = capture.Text();
    EXPECT_NE(text.find("[WorkSize] (400, 90) 最低限必要なワークサイズ\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[WorkSize] (200, 120) cModel\n"), std::string::npos);
    char cObjRow[128];
    // The expected row is built from sizeof, because the size of cObj depends on the build.
    std::snprintf(cObjRow, sizeof cObjRow, "[WorkSize] (200, 136) 　　　　　　　　　　　　%6.2f Kbyte\n",
                  static_cast<double>(sizeof(cObj)) / 1024.0);
    EXPECT_NE(text.find(cObjRow), std::string::npos) << text;
    // A blank row after each group: cMotion (row 6) at 120 + 7 x 16.
    EXPECT_NE(text.find("[WorkSize] (200, 232) cMotion\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  2.00 Kbyte"), std::string::npos) << "pl0000's size as handed in";
    const cWorkSizeRow* rows = WorkSizeRows();
    EXPECT_STREQ(rows[kWorkSizeRows - 1].name, "ef0000");
    for (int i = 0; i < kWorkSizeRows; ++i)
        EXPECT_GT(rows[i].size, 0u) << rows[i].name;
    Hw::ForgetDebugPages();
}

} // namespace
