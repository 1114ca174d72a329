// Cue sheets: version gates and column limits, the row layouts, look-ups,
// the resolution down to a waveform, the in-place work, the load list with
// its refusals, the streamed bank without a path and corrupt images.

#include "TempPattern.h"
#include "CueTest.h"
#include "cue/AcbLayout.h"
#include "cue/CriAtomExAcb.h"
#include "cue/CriAtomExAcf.h"
#include "cue/CueExpansion.h"
#include "cue/ParameterSet.h"
#include "file/archive/CriFs.h"
#include "file/archive/CriFsIo.h"
#include "fixtures/AcbWriter.h"
#include "fixtures/AcfWriter.h"
#include "fixtures/AwbWriter.h"
#include "fixtures/CommandStream.h"
#include "fixtures/Corruption.h"
#include "fixtures/UtfWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace cuetest;
using namespace fixtures;

namespace {

// Runs each test on a newly started library with its own heap, message log and images. Tests may
// leave sheets and settings loaded, since TearDown releases both.
class CueSheets : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The allocator goes in before the library starts and comes out after it stops, so the
        // library's own blocks are counted too.
        InstallAllocator(&heap_);
        const CriAtomExConfig config = SingleThreadConfig();
        ASSERT_TRUE(criAtomEx_Initialize(&config, nullptr, 0));
        messages_.Clear();
    }
    void TearDown() override
    {
        // Sheets go first because the settings cannot be unregistered while a sheet is loaded. The
        // library stops last, and after that the heap must be empty.
        criAtomExAcb_ReleaseAll();
        if (IsAcfRegistered(false))
            criAtomEx_UnregisterAcf();
        criAtomEx_Finalize();
        EXPECT_EQ(heap_.blocks, 0);
        RemoveAllocator();
    }
    // The image is kept alive by the test: sheets read it in place.
    CriAtomExAcbHn Load(const AcbSpec& spec, const char* awbPath = nullptr)
    {
        // Growing the outer vector moves the Bytes objects but not the bytes they own, so sheets
        // loaded earlier keep valid pointers when another image is added.
        images_.push_back(BuildAcb(spec));
        return criAtomExAcb_LoadAcbData(images_.back().data(), static_cast<std::int32_t>(images_.back().size()),
                                        nullptr, awbPath, nullptr, 0);
    }

    // Settings of hash A5.. with the voice-limit group "voice"; the image
    // is kept alive by the test.
    bool RegisterVoiceSettings()
    {
        AcfSpec settings;
        settings.hash = Bytes(16, 0xA5);
        settings.voiceLimitGroups = {{"voice", 2}};
        images_.push_back(BuildAcf(settings));
        return criAtomEx_RegisterAcfData(images_.back().data(), static_cast<std::int32_t>(images_.back().size()),
                                         nullptr, 0);
    }

    cHeap heap_;
    cMessages messages_;
    std::vector<Bytes> images_;
};

TEST_F(CueSheets, VersionGatesAndColumnLimits)
{
    struct cCase {
        const char* name;
        std::uint32_t version;
        int headerColumns;
        // Maps a table's column in the header to the number of columns added to that table beyond
        // its usual layout.
        std::map<int, int> extra;
        bool loads;
        const char* message;
        // Tells whether both block tables are expected to be open after a successful load.
        bool blocks;
    };
    // The version gates are tested one step either side: 0x00065FFF is refused and 0x00066000
    // loads, 0x008100FF leaves the block tables closed and 0x00810100 opens them. A new enough
    // version is not sufficient for blocks, since a header of 32 columns still loads without them.
    // Too many columns refuse the sheet for the cue and track tables, but for cue names the load
    // goes on.
    const cCase cases[] = {
        {"older", 0x00065FFF, 64, {}, false, "E2010022307:ACB file is made by older format.", false},
        {"oldest", 0x00066000, 64, {}, true, nullptr, false},
        {"before blocks", 0x008100FF, 64, {}, true, nullptr, false},
        {"blocks", 0x00810100, 64, {}, true, nullptr, true},
        {"blocks, narrow header", 0x00810100, 32, {}, true, nullptr, false},
        {"header over its maximum", 0x01160000, 65, {}, false, "E2011053001:ACB file is made by newer format.", false},
        {"cue table over its maximum", 0x01160000, 64, {{kAcbColCues, 1}}, false, "MAX Field", false},
        {"synth table at its maximum", 0x01160000, 64, {{kAcbColSynths, 1}}, true, nullptr, true},
        {"track table over its maximum", 0x01160000, 64, {{kAcbColTracks, 2}}, false, "MAX Field", false},
        {"cue names over their maximum are skipped", 0x01160000, 64, {{kAcbColCueNames, 1}}, true, nullptr, true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        AcbSpec s = AcbSampleSpec();
        s.version = c.version;
        s.headerColumns = c.headerColumns;
        s.extraColumns = c.extra;
        messages_.Clear();
        CriAtomExAcbHn acb = Load(s);
        EXPECT_EQ(acb != nullptr, c.loads) << messages_.Text();
        if (c.message) {
            EXPECT_TRUE(messages_.Has(c.message)) << messages_.Text();
        }
        if (!acb) {
            // A refusal over column counts must also carry the general failure text. That text is
            // not demanded of a sheet below kAcbOldestVersion, whose own message is checked above.
            EXPECT_TRUE(messages_.Has("E2009120814:Failed to initialize CriAtomTblCsb.") || !c.message ||
                        c.version < kAcbOldestVersion)
                << messages_.Text();
            continue;
        }
        const CriAtomTblCsb* t = criAtomExAcb_GetTables(acb);
        EXPECT_EQ(t->Table(kAcbBlockSequences).IsOpen(), c.blocks);
        EXPECT_EQ(t->Table(kAcbBlocks).IsOpen(), c.blocks);
        criAtomExAcb_Release(acb);
    }
    // This covers the refused sheets as well: a failed load must not leave an entry in the load
    // list.
    EXPECT_EQ(criAtomExAcb_GetNumLoaded(), 0);
}

// A sheet whose tables go while a cue record still names it: the record
// loses the sheet and its reference, and releasing it later touches nothing.
TEST_F(CueSheets, CueRecordsLoseTheSheetTheyNamed)
{
    CriAtomExAcbHn acb = Load(AcbSampleSpec());
    ASSERT_NE(acb, nullptr) << messages_.Text();
    // Finding a cue attaches its record to the sheet and Reload replaces the tables, so both need
    // the writable form.
    CriAtomTblCsb* t = criAtomExAcb_GetWritableTables(acb);
    CueRecord cue;
    ASSERT_TRUE(CueExpansion::FindCue(kFindById, t, 1, nullptr, &cue)) << messages_.Text();
    // Read after FindCue, so the count already includes the reference held by the cue record.
    const int uses = t->Uses();
    ASSERT_TRUE(t->Reload(images_.back().data(), static_cast<std::uint32_t>(images_.back().size())));
    EXPECT_EQ(cue.sheet, nullptr);
    EXPECT_EQ(t->Uses(), uses - 1);
    // Reload has already given the reference back and cleared cue.sheet. A second give-back here
    // would bring the count down to uses - 2.
    CueExpansion::ReleaseCue(&cue);
    EXPECT_EQ(t->Attached(1).count, 0);
    EXPECT_EQ(t->Uses(), uses - 1);
    criAtomExAcb_Release(acb);
}

TEST_F(CueSheets, CueRowsInBothLayouts)
{
    AcbSpec s = AcbSampleSpec();
    CriAtomExAcbHn wide = Load(s);
    ASSERT_NE(wide, nullptr) << messages_.Text();
    const CriAtomTblCsb* t = criAtomExAcb_GetTables(wide);
    AcbCueRow row;
    ASSERT_TRUE(t->CueRow(0, &row));
    EXPECT_EQ(row.id, 1u);
    EXPECT_STREQ(row.userData, "wave");
    EXPECT_EQ(row.work, 3);
    EXPECT_EQ(row.length, 100u);
    ASSERT_EQ(row.mapCount, 2u);
    EXPECT_EQ(row.MapEntry(1), 2);
    EXPECT_EQ(criAtomExAcb_GetCueLengthById(wide, 2), 200);
    criAtomExAcb_Release(wide);

    // With six columns the row has no length to read, and the map is taken from controlMap
    // instead. The cue is still found, so its length is 0 and not an error value.
    s.cueColumns = 6;
    s.cues[0].controlMap = {9, 8, 7, 6};
    CriAtomExAcbHn narrow = Load(s);
    ASSERT_NE(narrow, nullptr) << messages_.Text();
    // The earlier pointer belonged to the wide sheet and ended with its release, so the tables
    // have to be fetched again.
    t = criAtomExAcb_GetTables(narrow);
    ASSERT_TRUE(t->CueRow(0, &row));
    EXPECT_EQ(row.length, 0u);
    ASSERT_EQ(row.mapCount, 4u);
    EXPECT_EQ(row.MapEntry(0), 9);
    EXPECT_EQ(row.MapEntry(3), 6);
    EXPECT_EQ(criAtomExAcb_GetCueLengthById(narrow, 2), 0);
}

TEST_F(CueSheets, LookUps)
{
    CriAtomExAcbHn acb = Load(AcbSampleSpec());
    ASSERT_NE(acb, nullptr) << messages_.Text();
    struct cCase {
        const char* name;
        std::int32_t id, index;
    };
    // Ids have gaps and drift away from the indexes, as with "self" at id 9 and index 6, so mixing
    // up the two would show. "Wave" misses because names are compared with regard to case.
    const cCase cases[] = {{"wave", 1, 0}, {"seq", 3, 2}, {"self", 9, 6}, {"Wave", -1, -1}, {"", -1, -1}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(criAtomExAcb_GetCueIdByName(acb, c.name), c.id);
        EXPECT_EQ(criAtomExAcb_GetCueIndexByName(acb, c.name), c.index);
        // The rows that miss carry -1, and a negative id has its own refusal, which is tested
        // separately below.
        if (c.id >= 0) {
            EXPECT_EQ(criAtomExAcb_GetCueIndexById(acb, c.id), c.index);
        }
    }
    EXPECT_TRUE(messages_.Has("E2010053100")) << messages_.Text();
    messages_.Clear();
    // Three kinds of bad input give three different codes: an id no cue has, a negative id and a
    // null name.
    EXPECT_EQ(criAtomExAcb_GetCueIndexById(acb, 4), -1);
    EXPECT_TRUE(messages_.Has("E2010053106"));
    EXPECT_EQ(criAtomExAcb_GetCueIndexById(acb, -1), -1);
    EXPECT_TRUE(messages_.Has("E2010053107"));
    EXPECT_EQ(criAtomExAcb_GetCueIdByName(acb, nullptr), -1);
    EXPECT_TRUE(messages_.Has("E2010053101"));
    EXPECT_FALSE(criAtomExAcb_ExistsId(acb, -5));
    // A null sheet means a search through the loaded sheets, so id 7 is found in the one loaded
    // above. The cue info call below works the same way with id 3.
    EXPECT_TRUE(criAtomExAcb_ExistsId(nullptr, 7));

    CriAtomExCueInfo info;
    ASSERT_TRUE(criAtomExAcb_GetCueInfoById(nullptr, 3, &info));
    EXPECT_EQ(info.type, kCueInfoTypeUnknown);
    EXPECT_EQ(info.length, 300u);
    ASSERT_TRUE(criAtomExAcb_GetCueInfoById(acb, 2, &info));
    EXPECT_EQ(info.type, kCueInfoType3);
    EXPECT_STREQ(info.userData, "synth");
    ASSERT_TRUE(criAtomExAcb_GetCueInfoById(acb, 6, &info));
    EXPECT_EQ(info.type, kCueInfoTypeBlock);
    EXPECT_FALSE(criAtomExAcb_GetCueInfoById(acb, 3, nullptr));
    EXPECT_TRUE(messages_.Has("E2010100101"));
    EXPECT_STREQ(criAtomExAcb_GetName(acb), "sample");
    EXPECT_EQ(FindAcbByName("sample"), acb);
    EXPECT_EQ(FindAcbByName("Sample"), nullptr);
    // The sample carries its waveforms in memory and has no streamed bank, so the second handle is
    // null without being an error. Asking with a null sheet reports one.
    EXPECT_NE(criAtomExAcb_GetAwbHandleForMemory(acb), nullptr);
    EXPECT_EQ(criAtomExAcb_GetAwbHandleForStream(acb), nullptr);
    EXPECT_EQ(criAtomExAcb_GetAwbHandleForStream(nullptr), nullptr);
    EXPECT_TRUE(messages_.Has("E2011011111"));
}

TEST_F(CueSheets, ResolutionReachesTheFirstWaveform)
{
    // The target of the "link" cue. The name "other_cue" leads to row 1, which is cue 50, and from
    // there to the second waveform with id 12. An answer of 11 would mean that row 0 was taken.
    // This sheet has to be loaded by the time the link is resolved.
    AcbSpec other;
    other.name = "other";
    other.cues = {{42, 1, 0, "", 0, {}, 0}, {50, 1, 1, "", 0, {}, 0}};
    other.cueNames = {{"other_cue", 1}};
    other.waveforms = {{11, 16, 2, 0, 0, 48000, 0, {}}, {12, 15, 1, 0, 0, 48000, 0, {}}};
    ASSERT_NE(Load(other), nullptr) << messages_.Text();
    CriAtomExAcbHn acb = Load(AcbSampleSpec());
    ASSERT_NE(acb, nullptr) << messages_.Text();
    const CriAtomTblCsb* t = criAtomExAcb_GetTables(acb);
    struct cCase {
        const char* cue;
        bool found;
        std::uint16_t waveId;
        int format, variant;
    };
    const cCase cases[] = {
        {"wave", true, 0, 2, 0},    // a waveform
        {"synth", true, 1, 0, 2},   // type 4 skipped, then waveform 1 (encoding 14)
        {"seq", true, 7, 2, 1},     // the note of track 0 (encoding 17)
        {"block", true, 7, 2, 1},   // the block sequence's track holds a note of the sequence
        {"none", false, 0, 0, 0},   // type 4
        {"link", true, 12, 0, 1},   // outside link by name into the other sheet
        {"self", false, 0, 0, 0},   // a synth naming itself ends at the depth cap
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.cue);
        AcbWaveformInfo info;
        // A miss has to come back as false. For the synth that names itself this also shows that
        // the walk ends.
        EXPECT_EQ(t->WaveformInfoByName(c.cue, &info, nullptr), c.found);
        if (!c.found)
            continue;
        EXPECT_EQ(info.waveId, c.waveId);
        EXPECT_EQ(info.format, c.format);
        EXPECT_EQ(info.variant, c.variant);
    }
    AcbWaveformInfo info;
    // Reads the waveform table directly by row, without going through a cue, to check the fields
    // that the resolution cases leave out.
    ASSERT_TRUE(t->WaveformRow(1, &info));
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.loop, 1);
    EXPECT_EQ(info.rate, 44100);
    EXPECT_EQ(info.samples, 44100u);
    EXPECT_EQ(info.extraSize, 4u);

    // Command indexes met on the way are applied to the set.
    AcbSpec volume = AcbSampleSpec();
    // The name and the ids are changed so that this third sheet does not repeat those of the
    // sample still loaded; cue 1 becomes 101, for example.
    volume.name = "volume";
    // The value 250 stored under command 36 is the one read back below as parameter 115. It gets
    // there because the resolution of "synth" passes this command on its way to the waveform.
    volume.commands[0] = CommandStream().Add16(36, {250}).End().Build();
    for (AcbCue& c : volume.cues)
        c.id += 100;
    CriAtomExAcbHn v = Load(volume);
    ASSERT_NE(v, nullptr) << messages_.Text();
    // Dividing by 8 and adding one rounds the byte size up to whole 64-bit words, which also gives
    // the set an aligned start. The vector must outlive the set, so Destroy comes before the end
    // of the test.
    std::vector<std::uint64_t> work(ParameterSet::WorkSize(32, 4, 4) / 8 + 1);
    ParameterSet* set = ParameterSet::Construct(32, 4, 4, work.data(), work.size() * 8);
    ASSERT_NE(set, nullptr);
    ASSERT_TRUE(criAtomExAcb_GetTables(v)->WaveformInfoByName("synth", &info, set));
    float effect = 0.0f;
    EXPECT_TRUE(set->GetFloat(115, &effect));
    EXPECT_EQ(effect, 250.0f);
    set->Destroy();
}

TEST_F(CueSheets, WorkColumnsAndCueLimitArea)
{
    AcbSpec s = AcbSampleSpec();
    CriAtomExAcbHn acb = Load(s);
    ASSERT_NE(acb, nullptr) << messages_.Text();
    auto* t = const_cast<CriAtomTblCsb*>(criAtomExAcb_GetTables(acb));
    // 0xFFFF is the value the work columns hold after a load, before anything has been written.
    EXPECT_EQ(t->SynthWork(0, 0), 0xFFFF);
    EXPECT_EQ(t->SynthWork(1, 1), 0xFFFF);
    EXPECT_TRUE(t->WriteSynthWork(1, 1, 7));
    EXPECT_EQ(t->SynthWork(1, 1), 7);
    // A row or column outside the table is refused with false, not clamped to the nearest one. The
    // same goes for the counter of row 1 below.
    EXPECT_FALSE(t->WriteSynthWork(2, 0, 7));  // no such row
    EXPECT_FALSE(t->WriteSynthWork(0, 2, 7));  // no such work column
    EXPECT_TRUE(t->WriteAisacCounter(0, 5));
    EXPECT_EQ(t->AisacCounter(0), 5);
    EXPECT_FALSE(t->WriteAisacCounter(1, 5));
    EXPECT_EQ(t->CueLimitLists(), 2);
    // All three nodes are free after the load, as no cue has been played yet.
    EXPECT_EQ(t->CueLimitFreeNodes(), 3u);
    criAtomExAcb_Release(acb);

    s.cueLimitAreaSize = 20;  // cannot hold 2 lists and 3 nodes
    EXPECT_EQ(Load(s), nullptr);
}

// Tables whose rows hold no bytes answer row 0 for every row, however many
// rows they claim: a load visits each kind of row once, not four billion times.
TEST_F(CueSheets, RowlessTablesOfManyRowsLoadAtOnce)
{
    ASSERT_TRUE(RegisterVoiceSettings());

    AcbSpec s = AcbSampleSpec();
    // The hash differs from the 0xA5 bytes of the settings, so the references are really looked
    // up. With an equal hash the huge reference table would not be put to the test.
    s.hash = Bytes(16, 1);
    // Every synth column constant: the work columns take no write.
    std::vector<std::pair<int, UtfCell>> synth(13, {kAcbU16, UtfCell::Int(0)});
    s.tables[kAcbColSynths] = BuildRowlessTable("Synth", synth, 0xFFFFFFFFu);
    // The one constant row names the group "voice", which the settings hold, so the check passes
    // without a warning for all the rows it stands for.
    s.tables[kAcbColAcfReferences] = BuildRowlessTable("AcfReference",
                                                       {{kAcbU8, UtfCell::Int(6)},
                                                        {kAcbString, UtfCell::Str("voice")},
                                                        {kAcbString, UtfCell::Str("")},
                                                        {kAcbU32, UtfCell::Int(0)}},
                                                       0xFFFFFFFFu);
    CriAtomExAcbHn acb = Load(s);
    ASSERT_NE(acb, nullptr) << messages_.Text();
    EXPECT_FALSE(messages_.Has("E2010022306:Failed in the consistency check of the ACF file.")) << messages_.Text();
    auto* t = const_cast<CriAtomTblCsb*>(criAtomExAcb_GetTables(acb));
    EXPECT_FALSE(t->WriteSynthWork(5, 0, 7));
    // The row reads the constant 0 and not 0xFFFF, since a constant column has no bytes per row in
    // which a load could place its start value.
    EXPECT_EQ(t->SynthWork(0xFFF0, 0), 0);
    criAtomExAcb_Release(acb);
}

TEST_F(CueSheets, TheLoadList)
{
    AcbSpec a = AcbSampleSpec();
    a.name = "first";
    CriAtomExAcbHn first = Load(a);
    ASSERT_NE(first, nullptr) << messages_.Text();
    // The same image again is refused.
    EXPECT_EQ(criAtomExAcb_LoadAcbData(images_.back().data(), static_cast<std::int32_t>(images_.back().size()),
                                       nullptr, nullptr, nullptr, 0),
              nullptr);
    EXPECT_TRUE(messages_.Has("E2011112901:Specified data area is already locked by other handle."));
    EXPECT_EQ(criAtomExAcb_LoadAcbData(nullptr, 10, nullptr, nullptr, nullptr, 0), nullptr);
    EXPECT_TRUE(messages_.Has("E2011091420"));

    // The content repeats the first sheet apart from the name, but it lies in a buffer of its own.
    // The lock goes by data area, so this one loads.
    AcbSpec b = AcbSampleSpec();
    b.name = "second";
    CriAtomExAcbHn second = Load(b);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(criAtomExAcb_GetNumLoaded(), 2);
    // Both hold cue 5: the one loaded last answers.
    EXPECT_EQ(FindAcbByCueId(5), second);
    EXPECT_EQ(FindAcbByCueName("seq"), second);
    criAtomExAcb_Release(second);
    // Releasing the later sheet uncovers the earlier one, which still holds cue 5.
    EXPECT_EQ(FindAcbByCueId(5), first);

    // Work from the caller.
    std::vector<std::uint64_t> work(criAtomExAcb_CalculateWorkSizeForLoadAcbData() / 8 + 1);
    images_.push_back(BuildAcb(b));
    // Sixteen bytes are too few and the load is refused. The same image loads right after, so a
    // failed load must not keep its data area locked.
    EXPECT_EQ(criAtomExAcb_LoadAcbData(images_.back().data(), static_cast<std::int32_t>(images_.back().size()),
                                       nullptr, nullptr, work.data(), 16),
              nullptr);
    EXPECT_TRUE(messages_.Has("E2010030110"));
    CriAtomExAcbHn own = criAtomExAcb_LoadAcbData(images_.back().data(),
                                                  static_cast<std::int32_t>(images_.back().size()), nullptr, nullptr,
                                                  work.data(), static_cast<std::int32_t>(work.size() * 8));
    ASSERT_NE(own, nullptr) << messages_.Text();
    // Ends every open handle, including the one placed in the caller's work, which is why that
    // vector is declared outside the calls and stays alive until here.
    criAtomExAcb_ReleaseAll();
    EXPECT_EQ(criAtomExAcb_GetNumLoaded(), 0);
    messages_.Clear();
    // With nothing loaded this is silent, while releasing a null handle is reported.
    criAtomExAcb_ReleaseAll();
    EXPECT_EQ(messages_.Text(), "");
    criAtomExAcb_Release(nullptr);
    EXPECT_TRUE(messages_.Has("E2010053120"));
}

TEST_F(CueSheets, StreamedWaveformsWithoutABank)
{
    AwbSpec bank;
    bank.entries = {{0, Bytes(32, 1)}};
    const Bytes header = BuildAwb(bank);
    struct cCase {
        const char* name;
        std::uint32_t version;
        const char* path;
        bool loads;
        const char* message;
    };
    // A sheet with a streamed waveform loads without a path and gives a warning, in each of the
    // three layouts. A path that is given but cannot be opened fails the whole load.
    const cCase cases[] = {
        {"no path", 0x01160000, nullptr, true, "W2010062801:AWB file's path is invalid. Streaming data is unavailable."},
        {"no path, middle layout", 0x00500000, "", true, "W2010062801"},
        {"no path, old layout", 0x00100000, nullptr, true, "W2010062801"},
        {"a path", 0x01160000, "stream.awb", false, "W2010053111:Failed to load AWB file."},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        AcbSpec s = AcbSampleSpec();
        s.version = c.version;
        s.streamAwbHeader = header;
        s.streamTocSize = 64;
        s.waveforms[0].streaming = 1;
        messages_.Clear();
        CriAtomExAcbHn acb = Load(s, c.path);
        EXPECT_EQ(acb != nullptr, c.loads) << messages_.Text();
        EXPECT_TRUE(messages_.Has(c.message)) << messages_.Text();
        if (!acb)
            continue;
        std::uint32_t size = 0;
        // The space for the bank's table is there even though no bank was opened. Its 64 bytes are
        // the streamTocSize set above.
        EXPECT_NE(criAtomExAcb_GetTables(acb)->StreamTocWork(&size), nullptr);
        EXPECT_EQ(size, 64u);
        EXPECT_EQ(criAtomExAcb_GetAwbHandleForStream(acb), nullptr);
        criAtomExAcb_Release(acb);
    }
}

TEST_F(CueSheets, SettingsHash)
{
    ASSERT_TRUE(RegisterVoiceSettings());
    struct cCase {
        const char* name;
        Bytes hash;
        std::uint32_t version;
        std::vector<AcbAcfReference> refs;
        bool warns;
    };
    // The second case names a missing reference and still does not warn, since an equal hash
    // settles the matter. With a different hash at 0x01160000 the references decide, and one
    // missing out of two is enough for the text. At 0x01150000 the different hash warns by itself,
    // with no references listed.
    const cCase cases[] = {
        {"all zero is never compared", Bytes(16, 0), 0x01160000, {{6, "missing", "", 0}}, false},
        {"equal hash", Bytes(16, 0xA5), 0x01160000, {{6, "missing", "", 0}}, false},
        {"other hash, references found", Bytes(16, 1), 0x01160000, {{6, "voice", "", 0}}, false},
        {"other hash, a reference missing", Bytes(16, 1), 0x01160000, {{6, "voice", "", 0}, {6, "missing", "", 0}}, true},
        {"other hash, old version", Bytes(16, 1), 0x01150000, {}, true},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        AcbSpec s = AcbSampleSpec();
        s.hash = c.hash;
        s.version = c.version;
        s.acfReferences = c.refs;
        messages_.Clear();
        CriAtomExAcbHn acb = Load(s);
        // The mismatch is reported but does not refuse the sheet, so all five cases must load.
        ASSERT_NE(acb, nullptr) << messages_.Text();
        EXPECT_EQ(messages_.Has("E2010022306:Failed in the consistency check of the ACF file."), c.warns)
            << messages_.Text();
        criAtomExAcb_Release(acb);
    }
}

TEST_F(CueSheets, CorruptImagesFailCleanly)
{
    const Bytes image = BuildAcb(AcbSampleSpec());
    int loaded = 0;
    auto tryImage = [&](Bytes& bytes) {
        CriAtomExAcbHn acb =
            criAtomExAcb_LoadAcbData(bytes.data(), static_cast<std::int32_t>(bytes.size()), nullptr, nullptr, nullptr, 0);
        if (!acb)
            return;
        ++loaded;
        const CriAtomTblCsb* t = criAtomExAcb_GetTables(acb);
        AcbWaveformInfo info;
        // Goes one row past the last, so that a row outside the table is asked for as well.
        // Results are ignored, because damaged data may give any answer as long as the reads stay
        // inside.
        for (std::uint32_t i = 0; i < t->CueCount() + 1; ++i) {
            AcbCueRow row;
            t->CueRow(i, &row);
            t->WaveformInfoById(static_cast<std::int32_t>(row.id), &info, nullptr);
        }
        // The next damaged image may lie at the same address. If this sheet stayed loaded, that
        // image would be refused as already locked and its damage would not be tested.
        criAtomExAcb_Release(acb);
    };
    for (std::size_t cut : {std::size_t(0), std::size_t(8), image.size() / 2, image.size() - 1}) {
        Bytes b(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(cut));
        b.resize(cut);
        if (!b.empty())
            tryImage(b);
    }
    Bytes copy = image;
    ForEachBitFlip(copy, 97, 300, tryImage);
    // Guards against a run in which every image is refused and the walk over the cues does not
    // happen at all.
    EXPECT_GT(loaded, 0);
    EXPECT_EQ(criAtomExAcb_GetNumLoaded(), 0);
}

// Adds a temporary data folder to the sheet fixture, for the tests that load by file name.
class CueSheetsFile : public CueSheets {
protected:
    void SetUp() override
    {
        std::string pattern = TempPattern("zv_acb_");
        // mkdtemp writes the final name into the buffer it is given, so the folder name is taken
        // from the pattern after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        criFs_SetDataFolder(folder_.c_str());
        CueSheets::SetUp();
    }
    void TearDown() override
    {
        // The base goes first, so that sheets and library are closed before the folder they loaded
        // from is removed.
        CueSheets::TearDown();
        criFs_SetDataFolder(nullptr);
        std::filesystem::remove_all(folder_);
    }
    std::string folder_;
};

TEST_F(CueSheetsFile, LoadsAFileThroughTheLoader)
{
    const Bytes image = BuildAcb(AcbSampleSpec());
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the loader opens it.
    std::ofstream(folder_ + "/se.acb", std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    // The file size is rounded up to 2048, then another 2048 and the work of the sheet itself are
    // added. A file of 5000 bytes would count as 6144 + 2048, plus the sheet's work.
    EXPECT_EQ(criAtomExAcb_CalculateWorkSizeForLoadAcbFile(nullptr, "se.acb"),
              static_cast<std::int64_t>((image.size() + 2047) / 2048 * 2048 + 2048 +
                                        criAtomExAcb_CalculateWorkSizeForLoadAcbData()));
    CriAtomExAcbHn acb = criAtomExAcb_LoadAcbFile(nullptr, "se.acb", nullptr, nullptr, nullptr, 0);
    ASSERT_NE(acb, nullptr) << messages_.Text();
    EXPECT_EQ(criAtomExAcb_GetCueIdByName(acb, "block"), 6);
    criAtomExAcb_Release(acb);

    EXPECT_EQ(criAtomExAcb_LoadAcbFile(nullptr, "missing.acb", nullptr, nullptr, nullptr, 0), nullptr);
    EXPECT_TRUE(messages_.Has("E2010052670:Can not open ACB file. (path = missing.acb)")) << messages_.Text();
    // Eight words make 64 bytes, less than the 2048 bytes that are added to any file, so the work
    // is refused as too small.
    std::vector<std::uint64_t> small(8);
    EXPECT_EQ(criAtomExAcb_LoadAcbFile(nullptr, "se.acb", nullptr, nullptr, small.data(), 64), nullptr);
    EXPECT_TRUE(messages_.Has("E2011122703"));
}

} // namespace
