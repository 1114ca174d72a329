/*
 * Exercises the table that maps owner ids to effect banks, from registration through lookup to
 * release. The table tests share a fixture whose Register helper takes a spec and hands back the
 * registered block, so lookups can be compared with known bytes. The table and the core pack are
 * global state, so tests that set a core pack clear it again before their local bytes go away. The
 * EspOwnerIds tests cover the conversion of ids and names on its own.
 */
#include "EspFixtures.h"
#include "esp/EspBankTable.h"
#include "esp/shader/EspParticleDrawRecord.h"
#include "hw/graphic/cTextureBank.h"
#include "hw/debug/HwDebug.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace EspManager;
using esp_test::TexturesSpec;
using fixtures::Bytes;
using fixtures::BuildEf2;
using fixtures::Ef2Spec;
using fixtures::PlaceholderWtb;

using EspBankTableTest = esp_test::cBankTableTest;

// The size may be smaller than the buffer, to test cutting, but must not exceed kOwnerNameSize.
std::string OwnerName(std::uint32_t owner, std::size_t size = kOwnerNameSize)
{
    char buffer[kOwnerNameSize] = {};
    GetOwnerName(owner, buffer, size);
    return buffer;
}

// Asking for a slot reserves nothing: GetBankSlot answers where an owner is or would go, while
// FindBank stays null until a registration has filled that slot.
TEST_F(EspBankTableTest, SmallIdsUseTheirFixedSlotOthersTheSearchedOnes)
{
    EspBank* fixed14 = GetBankSlot(14);
    ASSERT_NE(fixed14, nullptr);
    EXPECT_EQ(GetBankSlot(14), fixed14);
    EXPECT_NE(GetBankSlot(13), fixed14);
    EXPECT_EQ(FindBank(14), nullptr);
    Register(14, "dummy", {});
    EXPECT_EQ(FindBank(14), fixed14);

    // 15 is the first id searched: before its registration it shares the
    // first free slot with any other new owner.
    EspBank* first = GetBankSlot(15);
    EXPECT_EQ(GetBankSlot(0x20030), first);
    Register(15, "fifteen", {});
    EXPECT_EQ(FindBank(15), first);
    EXPECT_NE(GetBankSlot(0x20030), first);
    EXPECT_EQ(FindBank(0x20030), nullptr);
}

// The third call passes the very block of the first and adds a use, while the middle one does not
// count, so two releases empty the slot and free its texture records.
TEST_F(EspBankTableTest, UseCountsReleasesAndOtherData)
{
    const Bytes& block = Register(0x20030, "em0030", TexturesSpec({1}));
    Register(0x20030, "em0030", TexturesSpec({2})); // other data keeps the old
    EspManager::RegisterBank(0x20030, "em0030", block.data(), block.size());
    EspBank* bank = FindBank(0x20030);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->data, block.data());
    EXPECT_EQ(bank->useCount, 2);

    EXPECT_EQ(ReleaseBank(0x20030, 0), 1);
    EXPECT_EQ(HasBank(0x20030), 1);
    EXPECT_EQ(ReleaseBank(0x20030, 0), 1);
    EXPECT_EQ(HasBank(0x20030), 0);
    EXPECT_EQ(EspBank::TextureRecordsInUse(), 0);

    // The second argument decides whether releasing an owner without a bank is reported: 1 stays
    // silent, 0 logs the display name. Both return 0.
    Hw::cDebugCapture capture;
    EXPECT_EQ(ReleaseBank(0x20030, 1), 0);
    EXPECT_EQ(capture.Text(), "");
    EXPECT_EQ(ReleaseBank(0x20030, 0), 0);
    EXPECT_TRUE(capture.Contains("EM0030"));
}

TEST_F(EspBankTableTest, WithEverySearchedSlotInUseANewOwnerRegistersNothing)
{
    // The ids run up from 0x20010 without repeats, so each takes a searched slot of its own and
    // the last one fills the table.
    for (std::uint32_t i = 0; i < kSearchedSlots; ++i)
        Register(0x20000 + 16 + i, "em", {});
    EXPECT_EQ(HasBank(0x20000 + 16 + kSearchedSlots - 1), 1);
    Register(0x30001, "wp0001", {});
    EXPECT_EQ(HasBank(0x30001), 0);
    EXPECT_EQ(GetBankSlot(0x30001), nullptr);
    Register(3, "three", {}); // the fixed slots are apart
    EXPECT_EQ(HasBank(3), 1);
    // This owner was registered once, so one release frees its slot for the owner turned away
    // before.
    EXPECT_EQ(ReleaseBank(0x20000 + 16, 0), 1);
    Register(0x30001, "wp0001", {});
    EXPECT_EQ(HasBank(0x30001), 1);
}

TEST_F(EspBankTableTest, NoOwnerRefusedIdsAndMissingArguments)
{
    const Bytes block = BuildEf2({});
    // kNoOwner counts as present and releasable although no bank stands behind it, so a HasBank of
    // 1 does not prove that FindBank gives a pointer.
    EXPECT_EQ(HasBank(kNoOwner), 1);
    EXPECT_EQ(FindBank(kNoOwner), nullptr);
    EXPECT_EQ(ReleaseBank(kNoOwner, 0), 1);
    for (std::uint32_t refused : {0x7FFFFFFFu, 0x80000001u, 0xFFFFFFFFu}) {
        RegisterBank(refused, "x", block.data(), block.size());
        EXPECT_EQ(HasBank(refused), 0) << refused;
        EXPECT_EQ(GetBankSlot(refused), nullptr) << refused;
        EXPECT_EQ(ReleaseBank(refused, 0), 0) << refused;
    }
    RegisterBank(kNoOwner, "x", block.data(), block.size());
    RegisterBank(0x20030, nullptr, block.data(), block.size());
    RegisterBank(0x20031, "x", nullptr, 0);
    EXPECT_EQ(FindBank(0x20030), nullptr);
    EXPECT_EQ(FindBank(0x20031), nullptr);

    // Nothing is found or registered while the manager is not started.
    Register(0x20032, "x", {});
    Shutdown();
    EXPECT_EQ(FindBank(0x20032), nullptr);
    // The block itself is valid; it is the stopped manager that keeps 0x20033 out, and Init does
    // not make up for it later.
    RegisterBank(0x20033, "x", block.data(), block.size());
    Init();
    EXPECT_EQ(FindBank(0x20032), nullptr); // the start empties every slot
    EXPECT_EQ(FindBank(0x20033), nullptr);
}

TEST_F(EspBankTableTest, BindBankTakesTheBlockWithoutAUse)
{
    const Bytes block = BuildEf2(TexturesSpec({1}));
    BindBank(0x20030, "bound", block.data(), block.size());
    EspBank* bank = FindBank(0x20030);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->useCount, 0);
    EXPECT_EQ(EspBank::TextureRecordsInUse(), 0);
    EXPECT_EQ(ReleaseBank(0x20030, 0), 1);
    EXPECT_EQ(HasBank(0x20030), 0);
}

TEST(EspOwnerIds, RoomOwnerIds)
{
    // Rooms 0 to 0xFFF become 0xF000 + room, so 0x12 gives 0xF012; -11 and -12 give the fixed ids
    // 13 and 14. The other rooms here return 0 yet still write owner 11, so a caller must look at
    // the result and not at the id.
    const struct {
        int room;
        int result;
        std::uint32_t owner, secondForm;
    } cases[] = {{0x12, 1, 0xF012, 0xF012}, {0, 1, 0xF000, 0xF000},   {0xFFF, 1, 0xFFFF, 0xFFFF},
                 {0x1000, 0, 11, 0},        {-11, 1, 13, 0},          {-12, 1, 14, 0},
                 {-1, 0, 11, 0},            {-13, 0, 11, 0}};
    for (const auto& c : cases) {
        std::uint32_t owner = 99, viaAlias = 99;
        EXPECT_EQ(RoomOwnerId(c.room, &owner), c.result) << c.room;
        EXPECT_EQ(owner, c.owner) << c.room;
        EXPECT_EQ(BankIdOfRoom(c.room, &viaAlias), c.result) << c.room;
        EXPECT_EQ(viaAlias, c.owner) << c.room;
        // The one-argument form gives 0 for -11 and -12 too, although the other form accepts them.
        EXPECT_EQ(RoomOwnerId(c.room), c.secondForm) << c.room;
    }
}

TEST(EspOwnerIds, DisplayNames)
{
    // For object ids the bits above the low 16 choose the prefix and the low 16 follow as four
    // lowercase hex digits, so 0x300a0 reads WP00a0. Small ids without a name are padded to four
    // digits, as in [000f], while larger unknown ones such as 0x100 are not padded.
    const struct {
        std::uint32_t owner;
        const char* name;
    } cases[] = {
        {0, "INVALID"},
        {1, "CORE"},
        {2, "ROOM"},
        {11, "DEBUG"},
        {13, "不明なＩＤ[000d]"},
        {3, "不明なＩＤ[0003]"},
        {15, "不明なＩＤ[000f]"},
        {0x10010, "PL0010"},
        {0x20030, "EM0030"},
        {0x300a0, "WP00a0"},
        {0x40001, "BG0001"},
        {0x50002, "GM0002"},
        {0x60003, "ET0003"},
        {0xC0004, "BM0004"},
        {0xD0001, "無効(D)[d0001]"},
        {0xE0000, "無効(E)[e0000]"},
        {0xF012, "R012"},
        {0x70000, "不明なＩＤ[70000]"},
        {0x100, "不明なＩＤ[100]"},
        {0x80000000u, "不明なＩＤ[80000000]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OwnerName(c.owner), c.name) << std::hex << c.owner;
    // The size includes the terminator, so 3 leaves two characters of EM0030.
    EXPECT_EQ(OwnerName(0x20030, 3), "EM");
}

TEST(EspOwnerIds, ObjectOwnerIds)
{
    Hw::cDebugCapture capture;
    for (std::uint32_t id : {0x10000u, 0x20030u, 0x3ffffu, 0x40001u, 0x50000u, 0x60010u, 0xC0002u}) {
        EXPECT_EQ(ValidateObjectOwnerId(id), static_cast<int>(id)) << std::hex << id;
        EXPECT_EQ(BankIdOfObject(id), id) << std::hex << id;
    }
    EXPECT_EQ(capture.Text(), "");
    // The two functions fail differently: -1 from the check, 0 from the conversion. 0x80010000
    // shows that a set top bit is not masked away to leave a valid prefix.
    for (std::uint32_t id : {0u, 1u, 15u, 0xF012u, 0x70000u, 0x90001u, 0xD0000u, 0x80010000u}) {
        EXPECT_EQ(ValidateObjectOwnerId(id), -1) << std::hex << id;
        EXPECT_EQ(BankIdOfObject(id), 0u) << std::hex << id;
    }
    EXPECT_TRUE(capture.Contains("R012"));
}

// A pack holding one "eff" file (after another member).
Bytes PackWithEff(const Bytes& eff)
{
    // The txt member comes first, so a search that took the first file instead of going by
    // extension would fail.
    return fixtures::BuildDat({{"a.txt", "txt", Bytes(3, 0)}, {"x.eff", "eff", eff}});
}

TEST_F(EspBankTableTest, TheCorePackGivesThePresetTextures)
{
    EXPECT_EQ(PresetTextures(), nullptr);
    const Bytes pack = fixtures::BuildDat({{"x.eff", "eff", BuildEf2(TexturesSpec({7}))},
                                           {"pre_texture.wtb", "wtb", PlaceholderWtb()}});
    SetCorePack(cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size())));
    const cTextureBank* preset = PresetTextures();
    ASSERT_NE(preset, nullptr);
    EXPECT_GT(preset->GetCount(), 0u);
    EXPECT_EQ(EspRecordServices().presetTextures != nullptr ? EspRecordServices().presetTextures() : preset, preset);
    SetCorePack(cDatPack());
    EXPECT_EQ(PresetTextures(), nullptr);
    // An eff file alone is not enough: the preset textures come from the wtb member.
    const Bytes without = PackWithEff(BuildEf2(TexturesSpec({7})));
    SetCorePack(cDatPack(without.data(), static_cast<std::uint32_t>(without.size())));
    EXPECT_EQ(PresetTextures(), nullptr);
    SetCorePack(cDatPack());
}

TEST_F(EspBankTableTest, CoreAndRoomBanksComeFromTheirPacks)
{
    const Bytes pack = PackWithEff(BuildEf2(TexturesSpec({7})));
    RegisterCoreBank(); // no core pack handed over yet
    EXPECT_EQ(HasBank(kCoreOwner), 0);
    SetCorePack(cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size())));
    RegisterCoreBank();
    EspBank* core = FindBank(kCoreOwner);
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->Name(), "CORE");
    // Equality with a second cDatPack over the same bytes shows that the bank points into the
    // pack, so those bytes must outlive the bank.
    EXPECT_EQ(core->data, cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size())).FindByExt("eff", 0));
    EXPECT_EQ(ReleaseBank(kCoreOwner, 0), 1);
    EXPECT_EQ(HasBank(kCoreOwner), 0);
    SetCorePack(cDatPack());

    OnRoomStart(0x12, cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size())));
    EspBank* room = FindBank(0xF012);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->Name(), "R012");
    Hw::cDebugCapture capture;
    OnRoomRelease(0x12);
    EXPECT_EQ(HasBank(0xF012), 0);
    OnRoomRelease(0x12); // quiet
    EXPECT_EQ(capture.Text(), "");

    OnRoomStart(0x1000, cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size())));
    // A room whose pack has no eff file simply gets no bank.
    const Bytes noEff = fixtures::BuildDat({{"a.txt", "txt", Bytes(3, 0)}});
    OnRoomStart(0x13, cDatPack(noEff.data(), static_cast<std::uint32_t>(noEff.size())));
    EXPECT_EQ(HasBank(0xF013), 0);
}

TEST_F(EspBankTableTest, RoomBlocksAreCheckedWithTheirSwitchTable)
{
    // BuildEf2 reports the table offsets in layout, so one value of the switch table can be
    // spoiled while the rest of the block stays as built.
    fixtures::Ef2Layout layout;
    Bytes block = BuildEf2({}, &layout);
    fixtures::SetLE32(block, layout.tables[fixtures::Ef2Layout::kSwitches] + 4, 2); // past the end
    RegisterRoomBank(0x12, block.data(), block.size());
    EXPECT_EQ(HasBank(0xF012), 0);
    // The check follows the owner id and not the function called: the general RegisterBank refuses
    // the block for a room id too.
    RegisterBank(0xF013, "R013", block.data(), block.size());
    EXPECT_EQ(HasBank(0xF013), 0);
    RegisterRoomBank(-11, block.data(), block.size());
    EXPECT_EQ(HasBank(13), 0);
    RegisterBank(0x20030, "em0030", block.data(), block.size()); // not read for objects
    EXPECT_EQ(HasBank(0x20030), 1);
}

TEST_F(EspBankTableTest, TexturesAndModelsOfOtherBanks)
{
    // Texture 7 ends up in a chain in registration order: a, b, then core. The assertions below
    // depend on that order.
    Ef2Spec a = TexturesSpec({7, 600});
    a.models = {{3, fixtures::SampleModelPack()}};
    Register(0x20030, "a", a);
    Ef2Spec b = TexturesSpec({7});
    b.models = {{3, fixtures::SampleModelPack()}};
    Register(0x20040, "b", b);
    Register(kCoreOwner, "CORE", TexturesSpec({7}));
    Register(0x20050, "c", TexturesSpec({8}));
    const EspTextureRec* ofA = nullptr;
    const EspTextureRec* ofB = nullptr;
    const EspTextureRec* ofCore = nullptr;
    FindBank(0x20030)->FindTexture(7, &ofA);
    FindBank(0x20040)->FindTexture(7, &ofB);
    FindBank(kCoreOwner)->FindTexture(7, &ofCore);

    EXPECT_EQ(FindTexture(0x20040, 7), ofB);    // its own first
    EXPECT_EQ(FindTexture(0x20050, 7), ofA);    // else the first registered
    EXPECT_EQ(FindTexture(0x20060, 7), ofA);    // an owner without a bank
    EXPECT_EQ(FindTexture(kCoreOwner, 7), ofA); // core takes the chain head
    EXPECT_NE(FindTexture(0x20030, 600), nullptr);
    EXPECT_EQ(FindTexture(0x20050, 600), nullptr); // only its bank finds 600
    EXPECT_EQ(FindModel(0x20050, 3)->ownerId, 0x20030u);

    // This takes a's records out of the chains and b's move to the head; ofA must not be used from
    // here on.
    ReleaseBank(0x20030, 0);
    EXPECT_EQ(FindTexture(0x20050, 7), ofB);
    EXPECT_EQ(FindTexture(kCoreOwner, 7), ofB);
    EXPECT_EQ(FindModel(0x20050, 3)->ownerId, 0x20040u);
    ReleaseBank(0x20040, 0);
    EXPECT_EQ(FindTexture(0x20050, 7), ofCore);
}

} // namespace
