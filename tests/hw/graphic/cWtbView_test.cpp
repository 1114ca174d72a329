/*
 * Reads texture banks through a view and checks what it accepts. Attach tests the header and the
 * three arrays and refuses the whole bank if they do not fit. The place of a single image is
 * tested only when that texture is read, so one bad entry does not cost the others.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "hw/debug/HwDebug.h"
#include "fixtures/WtbWriter.h"
#include "hw/graphic/cWtbView.h"

namespace {

using fixtures::FixtureTexture;
using fixtures::WtbWriter;

// The images are 7, 5 and 0 bytes long. The empty one starts exactly at the end of the bank and
// must still give a non-null pointer.
const std::vector<FixtureTexture> kTextures = {
    {{'D', 'D', 'S', ' ', 1, 2, 3}, 0x00000002},
    {{'D', 'D', 'S', ' ', 9}, 0x80000000},
    {{}, 0x00000001},
};

TEST(cWtbView, ReadsEveryTexture)
{
    WtbWriter bank(kTextures);
    cWtbView view;
    ASSERT_TRUE(view.Attach(bank.bytes.data(), bank.bytes.size()));
    ASSERT_EQ(view.GetCount(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(view.GetSize(i), kTextures[i].image.size());
        EXPECT_EQ(view.GetFlags(i), kTextures[i].flags);
        ASSERT_NE(view.GetData(i), nullptr);
        if (!kTextures[i].image.empty()) {
            EXPECT_EQ(std::memcmp(view.GetData(i), kTextures[i].image.data(), kTextures[i].image.size()), 0);
        }
    }
    EXPECT_EQ(view.GetData(3), nullptr);
    EXPECT_EQ(view.GetSize(3), 0u);
    EXPECT_EQ(view.GetFlags(3), 0u);

    view.SetFlags(1, 0x20000000);
    EXPECT_EQ(view.GetFlags(1), 0x20000000u);
    view.SetFlags(3, 1); // out of range: nothing written
    EXPECT_EQ(view.GetFlags(2), 1u);
}

TEST(cWtbView, RejectsBanksThatDoNotHoldTogether)
{
    struct Case {
        const char* what;
        std::size_t field;
        std::uint32_t value;
    };
    // A count of 0x40000000 times 4 bytes is 0 in 32 bits, so the array size has to be computed in
    // a wider type for this case to be refused.
    const Case cases[] = {
        {"bad magic", 0, 0x00425458},
        {"count past the arrays", 8, 0x40000000},
        {"count that overflows 32 bits", 8, 0xFFFFFFFF},
        {"data-offset array outside", 12, 0xFFFFFFF0},
        {"size array outside", 16, 0x1000},
        {"flag array cut short", 20, 0},
    };
    for (const Case& c : cases) {
        WtbWriter bank(kTextures);
        std::uint32_t value = c.value;
        // This value depends on the size of the bank, so the 0 in the table is replaced here.
        // Eight bytes before the end leave space for two u32 flags.
        if (c.field == 20)
            value = static_cast<std::uint32_t>(bank.bytes.size() - 8); // room for 2 of 3 entries
        bank.Put(c.field, value);
        cWtbView view;
        Hw::cDebugCapture capture;
        EXPECT_FALSE(view.Attach(bank.bytes.data(), bank.bytes.size())) << c.what;
        // After a failed Attach the view behaves as empty and gives no access to the refused
        // bytes.
        EXPECT_EQ(view.GetCount(), 0u) << c.what;
        EXPECT_EQ(view.GetData(0), nullptr) << c.what;
        EXPECT_FALSE(capture.Text().empty()) << c.what;
    }
    cWtbView view;
    Hw::cDebugCapture capture;
    WtbWriter bank(kTextures);
    EXPECT_FALSE(view.Attach(bank.bytes.data(), cWtbView::kHeaderSize - 1)) << "shorter than the header";
    EXPECT_FALSE(view.Attach(nullptr, 64));
}

TEST(cWtbView, TextureOutsideTheBankIsRejectedAlone)
{
    struct Case {
        const char* what;
        bool offset;
        std::uint32_t value;
    };
    // Texture 1 is 5 bytes long, so an offset of 0xFFFFFFFF plus its size would wrap to 4 in 32
    // bits and look as if it were inside.
    const Case cases[] = {
        {"offset past the end", true, 0x7FFFFFFF},
        {"offset plus size wraps", true, 0xFFFFFFFF},
        {"size past the end", false, 0x10000},
    };
    for (const Case& c : cases) {
        WtbWriter bank(kTextures);
        // Adding 4 skips the entry of texture 0 and hits that of texture 1.
        bank.Put((c.offset ? bank.dataArray : bank.sizeArray) + 4, c.value);
        cWtbView view;
        ASSERT_TRUE(view.Attach(bank.bytes.data(), bank.bytes.size())) << c.what;
        // The capture starts after Attach, so the message naming texture 1 must come from the
        // reads below.
        Hw::cDebugCapture capture;
        EXPECT_EQ(view.GetData(1), nullptr) << c.what;
        EXPECT_EQ(view.GetSize(1), 0u) << c.what;
        EXPECT_TRUE(capture.Contains("texture 1")) << c.what;
        // The flags do not depend on the image's place, so they can still be read.
        EXPECT_EQ(view.GetFlags(1), kTextures[1].flags) << c.what;
        EXPECT_NE(view.GetData(0), nullptr) << c.what << ": the rest of the bank still reads";
    }
}

TEST(cWtbView, ReadsAMisalignedBank)
{
    WtbWriter bank(kTextures);
    // One extra byte allows the bank to start at an odd address, where its u32 fields are not
    // aligned and have to be read bytewise or by copy.
    std::vector<std::uint8_t> shifted(bank.bytes.size() + 1);
    std::memcpy(shifted.data() + 1, bank.bytes.data(), bank.bytes.size());
    cWtbView view;
    ASSERT_TRUE(view.Attach(shifted.data() + 1, bank.bytes.size()));
    EXPECT_EQ(view.GetSize(0), 7u);
}

} // namespace
