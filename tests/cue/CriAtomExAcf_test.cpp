// Global sound settings: registration rules, version and target gates, the
// look-ups with their texts, and corrupt images.

#include "TempPattern.h"
#include "CueTest.h"
#include "cue/CriAtomExAcf.h"
#include "cue/CriAtomSound.h"
#include "file/archive/CriFs.h"
#include "file/archive/CriFsIo.h"
#include "file/archive/UtfTable.h"
#include "fixtures/AcfWriter.h"
#include "fixtures/Corruption.h"
#include "fixtures/UtfWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace cuetest;
using namespace fixtures;

namespace {

// Returns a new copy on each call, so a test can change its settings without touching those of
// another.
AcfSpec FullSpec() { return AcfSampleSpec(); }

// Runs each test on a newly started library without settings. The message log is not cleared after
// the start, so tests that compare the whole text also rely on a silent start.
class CueSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallAllocator(&heap_);
        const CriAtomExConfig config = SingleThreadConfig();
        ASSERT_TRUE(criAtomEx_Initialize(&config, nullptr, 0));
    }
    void TearDown() override
    {
        if (IsAcfRegistered(false))
            criAtomEx_UnregisterAcf();
        criAtomEx_Finalize();
        EXPECT_EQ(heap_.blocks, 0);
        RemoveAllocator();
    }
    // Many callers pass a temporary image that is gone once this returns. Their later look-ups
    // therefore depend on the settings keeping their own copy of the bytes.
    bool Register(const Bytes& image)
    {
        return criAtomEx_RegisterAcfData(image.data(), static_cast<std::int32_t>(image.size()), nullptr, 0);
    }

    cHeap heap_;
    cMessages messages_;
};

TEST_F(CueSettings, LookUpsFindWhatTheFileHolds)
{
    ASSERT_TRUE(Register(BuildAcf(FullSpec()))) << messages_.Text();
    EXPECT_EQ(messages_.Text(), "");
    EXPECT_EQ(AcfGetVoiceLimitGroupIndex("voice"), 1);
    // The sound layer was not set up by the test. It gets its groups and their limits from the
    // registration.
    EXPECT_EQ(criAtomSound_GetNumGroups(), 2);
    EXPECT_EQ(criAtomSound_GetGroupLimit(0), 4);
    EXPECT_EQ(AcfGetCategoryIndexById(7), 2);
    EXPECT_TRUE(AcfCategoryMatches(7, "Voice"));
    AcfCategoryInfo info;
    ASSERT_TRUE(AcfGetCategoryInfo(2, &info));
    EXPECT_EQ(info.groupIndex, 1);
    EXPECT_STREQ(info.name, "Voice");
    EXPECT_EQ(AcfGetAisacControlId("Distance"), 1005);
    EXPECT_EQ(AcfGetAisacControlId("Speed"), 2001);
    EXPECT_EQ(AcfGetAisacControlId("Wind"), 7);
    EXPECT_EQ(AcfGetGlobalAisacIndex("GlobalB"), 1);
    // Bit 15 of a reference chooses the global table and the rest is the row, so 0x8001 is global
    // row 1 while a plain 1 is local row 1.
    const AcfAisacRow global = AcfGetAisacByReference(0x8001);
    EXPECT_TRUE(global.global);
    EXPECT_EQ(global.controlId, 12);
    // A local row with an auto modulation marks its control id.
    EXPECT_EQ(AcfGetAisacByReference(1).controlId, 3000 | 0x4000);
    EXPECT_EQ(AcfGetAisacByReference(0).controlId, 1005);
    EXPECT_FLOAT_EQ(AcfGetGameVariableById(9), 0.75f);
    EXPECT_FLOAT_EQ(AcfGetGameVariable("Time"), 0.25f);
    std::uint16_t selector = 0, label = 0;
    AcfGetSelectorLabelIndexes("Floor", "Wood", &selector, &label);
    EXPECT_EQ(selector, 0);
    EXPECT_EQ(label, 1);
    EXPECT_EQ(AcfGetDspSettingIndex("DspBusSetting_0"), 0);
    EXPECT_EQ(AcfGetDspSnapshotIndex(0, "Loud"), 2);
    // The name belongs to the setting itself and not to one of its snapshots, so this look-up
    // misses.
    EXPECT_EQ(AcfGetDspSnapshotIndex(0, "DspBusSetting_0"), kAcfNone);
    ASSERT_NE(GetAcfConsistencyBlock(), nullptr);
    EXPECT_EQ(GetAcfConsistencyBlock()[0], 0xA5);
    EXPECT_EQ(AcfGetTables()->CueLimitFreeNodes(), 5u);
    EXPECT_EQ(messages_.Text(), "");
}

TEST_F(CueSettings, CategoryInfoEvaluatesTheParameterBlocks)
{
    ASSERT_TRUE(Register(BuildAcf(AcfCategorySampleSpec()))) << messages_.Text();
    struct cCase {
        std::uint16_t index;
        const char* name;
        float volume;
        std::int32_t cueLimit;
    };
    // Each row gives its own pair of volume and limit, so values carried over from another
    // category would show. The -1 of "Voice" means that it has no cue limit.
    for (const cCase c : {cCase{0, "Se", 0.8f, 2}, cCase{1, "Bgm", 0.5f, 1}, cCase{2, "Voice", 0.25f, -1}}) {
        AcfCategoryInfo info;
        ASSERT_TRUE(AcfGetCategoryInfo(c.index, &info)) << c.name;
        EXPECT_STREQ(info.name, c.name);
        EXPECT_FLOAT_EQ(info.volume, c.volume) << c.name;
        EXPECT_EQ(info.cueLimit, c.cueLimit) << c.name;
    }
    // The first settings have to go before the second can be registered, as a second registration
    // is refused and would leave the first in force.
    criAtomEx_UnregisterAcf();
    // Without blocks: no limit, full volume.
    ASSERT_TRUE(Register(BuildAcf(FullSpec())));
    AcfCategoryInfo plain;
    ASSERT_TRUE(AcfGetCategoryInfo(0, &plain));
    EXPECT_EQ(plain.volume, 1.0f);
    EXPECT_EQ(plain.cueLimit, -1);
    EXPECT_EQ(messages_.Text(), "");
}

TEST_F(CueSettings, MissesReportTheirTexts)
{
    ASSERT_TRUE(Register(BuildAcf(FullSpec())));
    EXPECT_FALSE(AcfVoiceLimitGroupExists("drums"));
    EXPECT_EQ(AcfGetVoiceLimitGroupIndex("drums"), kAcfNone);
    EXPECT_EQ(AcfGetCategoryIndexById(2), kAcfNone);
    // Category 1 exists but has another name. The pair is compared as a whole, so this counts as a
    // mismatch and not as an unknown id.
    EXPECT_FALSE(AcfCategoryMatches(1, "Se"));
    EXPECT_FALSE(AcfAisacControlExists("Rain"));
    EXPECT_EQ(AcfGetAisacControlId("Rain"), kAcfNone);
    EXPECT_FALSE(AcfGlobalAisacExists("GlobalC"));
    EXPECT_FALSE(AcfGameVariableExistsById(4));
    EXPECT_EQ(AcfGetGameVariableById(4), -1.0f);
    EXPECT_EQ(AcfGetGameVariable("Fog"), -1.0f);
    EXPECT_FALSE(AcfSelectorExists("Weather"));
    // "Wood" is a label of "Floor". Asked for under "Mood" it misses, since labels are searched
    // within their own selector.
    EXPECT_FALSE(AcfSelectorLabelExists("Mood", "Wood"));
    std::uint16_t selector = 0, label = 0;
    // Both outputs are set to kAcfNone when the selector is missing, so a caller is not left with
    // the values it passed in.
    AcfGetSelectorLabelIndexes("Weather", "Wood", &selector, &label);
    EXPECT_EQ(selector, kAcfNone);
    EXPECT_EQ(label, kAcfNone);
    EXPECT_EQ(AcfGetSelectorRow("Weather"), kAcfNone);
    // The text is compared whole, so the order of the calls above matters. Fourteen calls give
    // twelve texts: 'Rain' and 'ID:4' are each asked for twice but reported once.
    EXPECT_EQ(messages_.Text(),
              "E2013080822:Specified voice limit group name 'drums' is not found.\n"
              "E2013013002:Specified voice limit group name 'drums' is not found.\n"
              "E2013013001:Specified category id '2' is not found.\n"
              "W2013080811:Specified category('Se') informarion is different from ACF.\n"
              "W2013080813:Specified aisac control 'Rain' is not found.\n"
              "W2013080812:Specified global aisac 'GlobalC' is not found.\n"
              "E2012091300:Not exist game-varialbe 'ID:4'\n"
              "E2012091301:Not exist game-varialbe 'Name:Fog'\n"
              "E2013080922:Specified selector 'Weather' is not found.\n"
              "E2013080933:Specified selector label 'Wood' is not found.\n"
              "E2013080942:Specified selector 'Weather' is not found.\n"
              "E2013081350:Specified selector 'Weather' is not found.\n");
}

TEST_F(CueSettings, WithoutSettingsOnlyTheBuiltInCategoriesResolve)
{
    // Ids 0 and 1 resolve to themselves without settings and without a message. Id 2 is the first
    // that needs a registered file.
    EXPECT_EQ(AcfGetCategoryIndexById(0), 0);
    EXPECT_EQ(AcfGetCategoryIndexById(1), 1);
    EXPECT_EQ(messages_.Text(), "");
    EXPECT_EQ(AcfGetCategoryIndexById(2), kAcfNone);
    EXPECT_EQ(AcfGetVoiceLimitGroupIndex("voice"), kAcfNone);
    EXPECT_FALSE(AcfGameVariableExistsById(3));
    EXPECT_EQ(AcfGetGameVariable("Time"), -1.0f);
    EXPECT_FALSE(IsAcfRegistered(true));
    criAtomEx_UnregisterAcf();
    EXPECT_EQ(GetAcfConsistencyBlock(), nullptr);
    // Six calls above each leave one text with a code of its own. The request for the consistency
    // block returns null without adding a line.
    EXPECT_EQ(messages_.Text(), "W2010110104:ACF file is not registered.\n"
                                "W2010110101:ACF file is not registered.\n"
                                "E2013080814:ACF file is not registered.\n"
                                "E2012092702:ACF file is not registered.\n"
                                "E2010091600:ACF is not registered.\n"
                                "E2010030102:ACF is not registered.\n");
}

TEST_F(CueSettings, RegisteringTwiceKeepsTheFirst)
{
    ASSERT_TRUE(Register(BuildAcf(FullSpec())));
    AcfSpec other = FullSpec();
    other.voiceLimitGroups = {{"other", 9}};
    EXPECT_FALSE(Register(BuildAcf(other)));
    EXPECT_EQ(messages_.Text(), "E2010030612:ACF is already registered.\n");
    // Index and limit still come from the first file, so the refused one, which holds a single
    // group "other", has replaced nothing.
    EXPECT_EQ(AcfGetVoiceLimitGroupIndex("voice"), 1);
    EXPECT_EQ(criAtomSound_GetGroupLimit(0), 4);
    // Unregistering empties the sound layer's groups and frees the buffer.
    criAtomEx_UnregisterAcf();
    EXPECT_EQ(criAtomSound_GetNumGroups(), 0);
    // The block that remains belongs to the running library. It goes in criAtomEx_Finalize.
    EXPECT_EQ(heap_.blocks, 1);
}

TEST_F(CueSettings, VersionGates)
{
    struct cCase {
        std::uint32_t version;
        bool loads;
        bool hasLateTables;
    };
    // 0x00045FFF is one step below the first accepted version. At 0x00046000 the settings load
    // without the react table, at 0x00060000 that table opens, and at 0x01050000 the late tables
    // open as well.
    for (const cCase& c : {cCase{0x00045FFF, false, false}, cCase{0x00046000, true, false},
                           cCase{0x00060000, true, false}, cCase{0x01050000, true, true}}) {
        SCOPED_TRACE(c.version);
        messages_.Clear();
        AcfSpec s = FullSpec();
        s.version = c.version;
        EXPECT_EQ(Register(BuildAcf(s)), c.loads);
        if (!c.loads) {
            // A refused version leaves two texts, the reason first and then the general failure of
            // the load.
            EXPECT_EQ(messages_.Text(),
                      "E2010031601:ACF file is made by older format.\n"
                      "E2010012613:Failed to initialize CriAtomTblAcf. Maybe, This ACF file was made by newer format. "
                      "Please update ADX2 library.\n");
            EXPECT_FALSE(IsAcfRegistered(false));
            continue;
        }
        const AcfTables* t = AcfGetTables();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Table(kAcfCategories).IsOpen(), true);
        EXPECT_EQ(t->Table(kAcfCategoryReacts).IsOpen(), c.version >= 0x00060000);
        for (eAcfTable late : {kAcfAisacs, kAcfGameVariables, kAcfDspSnapshots, kAcfSelectors})
            EXPECT_EQ(t->Table(late).IsOpen(), c.hasLateTables) << late;
        // The sheet-independent limit nodes and the name come with the late layout. Older versions
        // must answer with 0 and an empty name instead of failing.
        EXPECT_EQ(t->CueLimitNodes(), c.hasLateTables ? 5 : 0);
        EXPECT_STREQ(t->Name(), c.hasLateTables ? "fixture" : "");
        criAtomEx_UnregisterAcf();
    }
}

TEST_F(CueSettings, TargetGatesTheDspTables)
{
    for (std::uint8_t target : {0, 2, 6}) {
        SCOPED_TRACE(target);
        messages_.Clear();
        AcfSpec s = FullSpec();
        s.target = target;
        // Registration succeeds for target 2 as well. A target that does not match costs the DSP
        // tables, while the rest of the settings stays usable.
        ASSERT_TRUE(Register(BuildAcf(s)));
        const bool matches = target != 2;
        EXPECT_EQ(messages_.Text(), matches ? "" : "W2010071401:The target information(2) of the ACF does not match.\n");
        EXPECT_EQ(AcfGetDspSettingIndex("DspBusSetting_0"), matches ? 0 : kAcfNone);
        EXPECT_EQ(AcfGetTables()->Table(kAcfDspBuses).IsOpen(), matches);
        criAtomEx_UnregisterAcf();
    }
}

TEST_F(CueSettings, RegistrationRefusals)
{
    struct cCase {
        const char* name;
        AcfSpec spec;
        const char* message;
    };
    AcfSpec noGroups = FullSpec(), perPlayback = FullSpec(), categories = FullSpec(), groups = FullSpec();
    AcfSpec shortArea = FullSpec(), rowless = FullSpec();
    noGroups.writeVoiceLimitGroups = false;
    // Constant columns only: four billion equal rows, found too many at once.
    rowless.tables[kAcfCategoryColumn] =
        BuildRowlessTable("Category", {{UtfTable::kTypeU32, UtfCell::Int(0)}, {UtfTable::kTypeU16, UtfCell::Int(0)}},
                          0xFFFFFFFFu);
    perPlayback.categoriesPerPlayback = 5;
    // Seventeen categories are added to those the sample already has. The refusal must name the
    // categories and not the groups, as all of the new ones belong to group 0.
    for (std::uint32_t i = 0; i < 17; ++i)
        categories.categories.push_back({100 + i, 0});
    // Two categories are few enough, but one of them names group 16, the seventeenth counted from
    // 0. The index that is used sets the number of groups, not the number of categories.
    groups.categories = {{0, 0}, {1, 16}};
    // The product comes to 5 * 12 + 5 * 8 = 100 bytes, so the area is 99 bytes long and one byte
    // short.
    shortArea.cueLimitAreaSize = (2 * 2 + 1) * 12 + 5 * 8 - 1;
    const char* const kFailedLoad = "E2010012613:Failed to initialize CriAtomTblAcf. Maybe, This ACF file was made by "
                                    "newer format. Please update ADX2 library.\n";
    const cCase cases[] = {
        {"no voice-limit groups", noGroups, "E2010030613:Invalid ACF data.\n"},
        {"categories per playback", perPlayback,
         "E2012112101:The number of categories per playback(5) is over specified "
         "CriAtomExConfig.categories_per_playback.\n"},
        {"too many categories", categories,
         "E2010051300:Too many categories. (Increase max_categories of CriAtomExConfig.)\n"},
        {"rowless categories", rowless,
         "E2010051300:Too many categories. (Increase max_categories of CriAtomExConfig.)\n"},
        {"too many groups", groups,
         "E2010051302:Too many category groups. (Increase max_categories of CriAtomExConfig.)\n"},
        {"cue-limit area short", shortArea, kFailedLoad},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.Clear();
        EXPECT_FALSE(Register(BuildAcf(c.spec)));
        EXPECT_TRUE(messages_.Has(c.message)) << messages_.Text();
        EXPECT_FALSE(IsAcfRegistered(false));
        // A refused registration must give back the buffer it took. The single block left is the
        // library's own.
        EXPECT_EQ(heap_.blocks, 1);
    }
    // An empty name table finds nothing without reading a row.
    AcfSpec empty = FullSpec();
    empty.aisacControlNames.clear();
    ASSERT_TRUE(Register(BuildAcf(empty)));
    EXPECT_EQ(AcfGetAisacControlId("Distance"), kAcfNone);
}

TEST_F(CueSettings, WorkAreaAndLibraryRefusals)
{
    const Bytes image = BuildAcf(FullSpec());
    const std::int64_t need = criAtomEx_CalculateWorkSizeForRegisterAcfData(static_cast<std::int32_t>(image.size()));
    std::vector<std::uint8_t> work(static_cast<std::size_t>(need));
    // One byte less than the reported size is refused, and the exact size is accepted next with
    // the same buffer.
    EXPECT_FALSE(criAtomEx_RegisterAcfData(image.data(), static_cast<std::int32_t>(image.size()), work.data(),
                                           static_cast<std::int32_t>(need - 1)));
    EXPECT_EQ(messages_.Text(), "E2011122703:Invalid parameter.\n");
    EXPECT_TRUE(criAtomEx_RegisterAcfData(image.data(), static_cast<std::int32_t>(image.size()), work.data(),
                                          static_cast<std::int32_t>(need)));
    // With work from the caller the registration takes nothing from the heap, so the count stays
    // at the library's one block.
    EXPECT_EQ(heap_.blocks, 1);
    // Raises the count of loaded sheets by hand, which tests the rule without building a sheet.
    // Each raise needs its matching release, or later calls would be refused for the wrong reason.
    AcfNoteCueSheetLoaded();
    messages_.Clear();
    criAtomEx_UnregisterAcf();
    EXPECT_EQ(messages_.Text(), "E2010110404:ACB was loaded. Unload all ACB before unregistering ACF.\n");
    AcfNoteCueSheetReleased();
    criAtomEx_UnregisterAcf();
    AcfNoteCueSheetLoaded();
    messages_.Clear();
    // The order is fixed from both sides: settings are registered before the first sheet loads and
    // unregistered after the last one is released.
    EXPECT_FALSE(Register(image));
    EXPECT_EQ(messages_.Text(), "E2010110403:ACB is already loaded. Register ACF before loading ACB.\n");
    AcfNoteCueSheetReleased();

    criAtomEx_Finalize();
    messages_.Clear();
    EXPECT_FALSE(Register(image));
    // A stopped library gives a different code here, E2012092701, than a running one without
    // settings, which reports E2012092702.
    EXPECT_EQ(AcfGetGameVariable("Time"), -1.0f);
    EXPECT_EQ(messages_.Text(), "E2010021505:Need to initialize the library before registering ACF.\n"
                                "E2012092701:ACF file is not registered.\n");
    // TearDown unregisters and finalizes, so the library is started again to leave it in the state
    // the fixture expects.
    const CriAtomExConfig config = SingleThreadConfig();
    ASSERT_TRUE(criAtomEx_Initialize(&config, nullptr, 0));
}

TEST_F(CueSettings, FinalizeUnregisters)
{
    ASSERT_TRUE(Register(BuildAcf(FullSpec())));
    // The settings are left registered on purpose: stopping the library must drop them and free
    // their buffer without a separate call.
    criAtomEx_Finalize();
    EXPECT_FALSE(IsAcfRegistered(false));
    EXPECT_EQ(heap_.blocks, 0);
    const CriAtomExConfig config = SingleThreadConfig();
    ASSERT_TRUE(criAtomEx_Initialize(&config, nullptr, 0));
}

// Cut at every table boundary and a stride between, and with bad offsets
// and counts: each fails with the loader's text and reads nothing outside.
TEST_F(CueSettings, CorruptImagesFailCleanly)
{
    const Bytes image = BuildAcf(FullSpec());
    int failures = 0;
    // Damage does not always prevent a registration. An image that still registers is unregistered
    // at once, since otherwise the next attempt would be refused as a second registration.
    auto tryImage = [&](const Bytes& copy) {
        messages_.Clear();
        if (Register(copy)) {
            criAtomEx_UnregisterAcf();
            return;
        }
        ++failures;
        EXPECT_FALSE(IsAcfRegistered(false));
    };
    ForEachTruncation(image, 7, tryImage);
    // The header's data pool starts where its sub-tables are; cut at each.
    for (std::size_t at = 0; at + 4 <= image.size(); ++at)
        if (image[at] == '@' && image[at + 1] == 'U' && image[at + 2] == 'T' && image[at + 3] == 'F')
            for (std::size_t cut : {at, at + 8, at + 31, at + 33}) {
                if (cut == 0 || cut >= image.size())
                    continue;
                tryImage(Bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(cut)));
                // An image that registered would leave no such text, so this line also demands
                // that every one of these cuts is refused.
                EXPECT_TRUE(messages_.Has("E2010012613")) << cut;
            }
    // Offsets and counts of the header table.
    for (std::size_t field : {4u, 10u, 12u, 16u, 24u, 26u, 28u}) {
        Bytes bad = image;
        // Flipping the low seven bits changes the byte whatever it held, so each of these fields
        // is certain to be damaged.
        bad[field] ^= 0x7F;
        tryImage(bad);
    }
    ForEachBitFlip(image, 69, 400, tryImage);
    EXPECT_GT(failures, 0);
}

// Runs the settings tests that go through the file loader in a temporary folder of their own.
class CueSettingsFile : public CueSettings {
protected:
    void SetUp() override
    {
        std::string pattern = TempPattern("zv_acf_");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        // File names passed to the loader are looked up in this folder, which lets the tests use
        // short names such as core.acf.
        criFs_SetDataFolder(folder_.c_str());
        CueSettings::SetUp();
    }
    void TearDown() override
    {
        CueSettings::TearDown();
        criFs_SetDataFolder(nullptr);
        std::filesystem::remove_all(folder_);
    }
    std::string folder_;
};

TEST_F(CueSettingsFile, RegistersAFileThroughTheLoader)
{
    const Bytes image = BuildAcf(FullSpec());
    std::ofstream(folder_ + "/core.acf", std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    const std::int64_t need = criAtomEx_CalculateWorkSizeForRegisterAcfFile(nullptr, "core.acf");
    // The size is rounded up to 2048, and 2048 and 8 more are added. A file of 3000 bytes would
    // need 4096 + 2048 + 8 = 6152.
    EXPECT_EQ(need, static_cast<std::int64_t>((image.size() + 2047) / 2048 * 2048 + 2048 + 8));
    ASSERT_TRUE(criAtomEx_RegisterAcfFile(nullptr, "core.acf", nullptr, 0)) << messages_.Text();
    EXPECT_EQ(AcfRegistrationKind(), kAcfFromFile);
    EXPECT_EQ(AcfGetVoiceLimitGroupIndex("footsteps"), 0);
    // Without this the missing file below would be refused as a second registration, and its own
    // text would not appear.
    criAtomEx_UnregisterAcf();

    messages_.Clear();
    EXPECT_FALSE(criAtomEx_RegisterAcfFile(nullptr, "missing.acf", nullptr, 0));
    EXPECT_TRUE(messages_.Has("E2010052671:Can not open ACF file. (path = missing.acf)")) << messages_.Text();
    EXPECT_FALSE(IsAcfRegistered(false));
}

TEST(AcfControlIds, BandsMoveDownAndBit15Stays)
{
    struct cCase {
        std::uint16_t stored, mapped;
    };
    // Each step of 10000 in the stored id takes off another 9000: 10005 - 9000 = 1005, 20001 -
    // 18000 = 2001 and 32767 - 27000 = 5767. Ids below 10000 stay as they are. Bit 15 is set aside
    // for the calculation and put back afterwards, so 0x8000 | 10005 gives 0x8000 | 1005.
    for (const cCase& c : {cCase{5, 5}, cCase{9999, 9999}, cCase{10000, 1000}, cCase{10005, 1005},
                           cCase{19999, 10999}, cCase{20001, 2001}, cCase{29999, 11999}, cCase{30000, 3000},
                           cCase{32767, 5767}, cCase{0x8000 | 10005, 0x8000 | 1005}})
        EXPECT_EQ(AcfMapControlId(c.stored), c.mapped) << c.stored;
}

} // namespace
