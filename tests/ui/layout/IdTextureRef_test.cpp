// A layout object's texture reference bound to a texture bank or a movie,
// and the test of its first texture's width.

#include "fixtures/IddWriter.h"
#include "hw/debug/HwDebug.h"
#include "hw/graphic/GraphicFixture.h"
#include "ui/layout/IdDataEntry.h"
#include "ui/layout/IdTextureRef.h"

#include <gtest/gtest.h>

namespace {

// The loop gives the bank a hand-made record in which only the width changes: 0x10000000, two to
// the twenty-eighth, still passes, while one more, 0x10000001, fails, as 0 does.
TEST(IdTextureRef, AUsableTextureIsOneToTwoToTheTwentyEighthWide)
{
    const struct {
        UINT width;
        int valid;
    } cases[] = {{0x10000000, 1}, {0x10000001, 0}, {1, 1}, {0, 0}, {0xffffffffu, 0}};
    for (const auto& c : cases) {
        Hw::cTextureRecord record;
        record.info.Width = c.width;
        IdTextureRef ref;
        // The bank is handed the address of a local record, so it is cleared before the pass ends
        // and the record goes out of scope.
        ref.bank.Attach(&record, 1);
        EXPECT_EQ(ref.HasValidTexture(), c.valid) << std::hex << c.width;
        EXPECT_EQ(ref.bound, 0) << "the bound flag is not looked at";
        ref.bank.Clear();
    }
    IdTextureRef unbound;
    EXPECT_EQ(unbound.HasValidTexture(), 0);
    // The array pointer is real and only the count is 0, so this case is refused for its count and
    // not for a null pointer.
    Hw::cTextureRecord none[1];
    IdTextureRef empty;
    empty.bank.Attach(none, 0);
    EXPECT_EQ(empty.HasValidTexture(), 0) << "a bank without textures";
    empty.bank.Clear();
}

TEST(IdTextureRef, BindBankTwiceRebindsAndAMovieOverABankEndsUnbound)
{
    graphic_test::cGraphicFixture graphics;
    const fixtures::Bytes bank = fixtures::IddTestBank({{16, 8}, {4, 4}});
    IdDataEntry entry;
    IdTextureRef ref;
    ref.layoutEntry = &entry;
    ref.BindBank(bank.data(), bank.size(), 3);
    EXPECT_EQ(ref.bound, 1);
    EXPECT_EQ(ref.source, IdTextureRef::kSourceBank);
    EXPECT_EQ(ref.number, 3);
    EXPECT_EQ(ref.layoutKind, -1);
    EXPECT_EQ(ref.layoutNumber, 0);
    EXPECT_EQ(ref.cells, nullptr);
    EXPECT_EQ(ref.bank.GetCount(), 2u);
    EXPECT_EQ(ref.HasValidTexture(), 1);

    ref.BindBank(bank.data(), bank.size(), 4);
    EXPECT_EQ(ref.bound, 1) << "unbound and bound again";
    EXPECT_EQ(ref.number, 4);
    EXPECT_EQ(ref.bank.GetWidth(0), 16u);
    EXPECT_EQ(ref.layoutEntry, &entry) << "only a layout binding sets the entry";

    ref.BindMovie(5);
    EXPECT_EQ(ref.bound, 0) << "no movie gives a frame texture";
    EXPECT_FALSE(ref.bank.IsBound()) << "the bank's textures were let go";
    EXPECT_EQ(ref.HasValidTexture(), 0);

    ref.BindBank(bank.data(), bank.size(), 1);
    // The null bank still unbinds the reference, but it is refused before the number is taken, so
    // number keeps 1 instead of becoming 2.
    ref.BindBank(nullptr, 0, 2);
    EXPECT_EQ(ref.bound, 0);
    EXPECT_EQ(ref.number, 1) << "nothing else changes";
    ref.BindBank(bank.data(), bank.size(), 6);
    EXPECT_EQ(ref.bound, 1);
    EXPECT_EQ(ref.bank.GetCount(), 2u) << "a bank left holding textures is let go before the next bind";

    // The capture has to exist before the failing bind, since the report is read from it
    // afterwards. The 64 junk bytes are not null, so they get as far as the bank table. A failed
    // bind does not bring the old textures back: set 6 is gone although set 7 never came in.
    Hw::cDebugCapture capture;
    const fixtures::Bytes junk(64, 0x5a);
    EXPECT_EQ(ref.BindBank(junk.data(), junk.size(), 7), 0);
    EXPECT_EQ(ref.bound, 0) << "data the bank table refuses binds nothing";
    EXPECT_FALSE(ref.bank.IsBound()) << "the textures of set 6 were let go";
    EXPECT_EQ(ref.HasValidTexture(), 0);
    EXPECT_NE(capture.Text().find("texture set 7: the bank table refused its bank (64 bytes)"), std::string::npos);

    ref.BindBank(bank.data(), bank.size(), 1);
    ref.BindBank(nullptr, 0, 2);
    EXPECT_FALSE(ref.bank.IsBound()) << "an unbound reference holds no textures";
}

} // namespace
