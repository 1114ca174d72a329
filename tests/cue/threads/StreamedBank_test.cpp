// Streamed wave banks and file sources: banks whose TOC is read through a
// bind and the loader, carried by a cue sheet or packed in an archive, and
// players whose streamer reads the waves while they play.

#include "EventWait.h"
#include "TempPattern.h"
#include "cue/PlayerTest.h"
#include "cue/Afs2Toc.h"
#include "cue/AwbStreamed.h"
#include "cue/CriAtomExAcb.h"
#include "cue/CriAtomExVoicePool.h"
#include "platform/os/Clock.h"
#include "file/archive/CriFs.h"
#include "file/archive/CriFsIo.h"
#include "fixtures/AcbWriter.h"
#include "fixtures/AdxWriter.h"
#include "fixtures/AwbWriter.h"
#include "fixtures/CpkWriter.h"
#include "fixtures/PcmTestWriter.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace cuetest;
using fixtures::Bytes;

namespace {

// The square root of one half: the level at which a mono wave arrives at the first speaker.
constexpr float kCentre = 0.70710677f;

// Gives each case a data folder of its own on disk, so bank files are opened by plain names and
// cannot clash between runs.
class CueStreamedBank : public cPlayerTest {
protected:
    void SetUp() override
    {
        std::string pattern = TempPattern("zv_awbstream_");
        // mkdtemp replaces the end of the pattern in place, so the string holds the real folder
        // name only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        criFs_SetDataFolder(folder_.c_str());
        cPlayerTest::SetUp();
    }
    void TearDown() override
    {
        // The base is torn down first, so what it still holds open is closed before the folder
        // disappears.
        cPlayerTest::TearDown();
        criFs_SetDataFolder(nullptr);
        std::filesystem::remove_all(folder_);
    }
    void Write(const std::string& name, const Bytes& bytes)
    {
        // The stream closes when the function returns, so the file is complete before a case opens
        // it.
        std::ofstream out(folder_ + "/" + name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Status queries with file-system steps between them.
    static int Settle(CriAtomAwbHn awb)
    {
        int status = CRIATOMAWB_STATUS_LOADING;
        testwait::Until([&] { return (status = criAtomAwb_GetStatus(awb)) != CRIATOMAWB_STATUS_LOADING; },
                        [] {
                            // The load advances only in these steps. Without them the status would
                            // stay at loading, since this fixture has no server thread doing the
                            // work.
                            criFs_ExecuteServer();
                            Kit::Sleep1ms();
                        });
        return status;
    }

    std::string folder_;
};

Bytes PcmBank()
{
    fixtures::AwbSpec bank;
    fixtures::PcmTestSpec pcm;
    pcm.frames = 40;
    // The ids have gaps, so index and id cannot be confused: index 1 is id 7, and id 8 does not
    // exist.
    for (std::uint32_t id : {3u, 7u, 9u})
        bank.entries.push_back({id, fixtures::BuildPcmTest(pcm)});
    return fixtures::BuildAwb(bank);
}

TEST_F(CueStreamedBank, OpeningAStreamedBank)
{
    const Bytes afs2 = PcmBank();
    // Covers the handle alone, not the header of the bank; the cases below add or take away bytes
    // around this border.
    const std::int32_t handle = criAtomAwb_CalculateWorkSizeForLoadToc();
    ASSERT_GT(handle, 0);
    fixtures::CpkEntry a{"", "00002", 2, fixtures::BuildPcmTest({}), false, ""};
    fixtures::CpkEntry b{"", "00009", 9, Bytes(300, 7), false, ""};
    fixtures::CpkWriterOptions options;
    // The packed bank finds its contents through the archive's id table, here ids 2 and 9.
    options.itoc = fixtures::eCpkItoc::kIdTable;
    const fixtures::CpkImage cpk = fixtures::BuildCpk({a, b}, options);
    Write("bank.awb", afs2);
    Write("bank.cpk", cpk.bytes);
    Write("other.bin", Bytes(64, 'x'));
    // Compared again at the end: neither the opened banks nor the failed attempts may leave a
    // block behind.
    const int blocks = heap_.blocks;
    // An empty message means that nothing may be reported. The two kinds of small buffer differ in
    // this: 16 bytes beyond the handle fail silently for this header, while 2 bytes, less than the
    // minimum of 4, give an error.
    struct Case {
        const char* name;
        const char* path;
        std::int32_t work; // -1: allocated
        bool opens;
        std::uint32_t contents;
        const char* message;
    } cases[] = {
        {"allocated work reads the header again", "bank.awb", -1, true, 3, ""},
        {"given work holds the header", "bank.awb", handle + 64, true, 3, ""},
        {"given work too small for the header", "bank.awb", handle + 16, false, 0, ""},
        {"given work leaving under 4 bytes", "bank.awb", handle + 2, false, 0, "E2011062007"},
        {"given work under the handle", "bank.awb", handle - 1, false, 0, "E2011062007"},
        {"neither AFS2 nor CPK", "other.bin", -1, false, 0, "E2011041901:Illegal AWB file."},
        {"packed bank", "bank.cpk", -1, true, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.Clear();
        // Stays empty for the value -1, so the pointer below is null and the size 0, which asks
        // for allocated work.
        std::vector<std::uint64_t> work(c.work > 0 ? std::size_t(c.work) / 8 + 1 : 0);
        auto* at = c.work > 0 ? reinterpret_cast<std::uint8_t*>(work.data()) : nullptr;
        CriAtomAwbHn awb = criAtomAwb_LoadToc(nullptr, c.path, at, c.work > 0 ? c.work : 0);
        EXPECT_EQ(awb != nullptr, c.opens) << messages_.Text();
        if (*c.message) {
            EXPECT_TRUE(messages_.Has(c.message)) << messages_.Text();
        } else {
            // Checked for failed opens too: the header that does not fit returns null without a
            // word.
            EXPECT_EQ(messages_.Text(), "");
        }
        if (!awb)
            continue;
        EXPECT_EQ(criAtomAwb_GetType(awb), CRIATOMAWB_TYPE_STREAM);
        EXPECT_EQ(criAtomAwb_GetNumContents(awb), c.contents);
        criAtomAwb_Release(awb);
    }
    EXPECT_EQ(heap_.blocks, blocks);
}

TEST_F(CueStreamedBank, StatusStepsAndLookUps)
{
    const Bytes afs2 = PcmBank();
    Write("bank.awb", afs2);
    // Returns a handle before the header has been read, so a handle that is not null does not yet
    // mean a usable bank.
    CriAtomAwbHn awb = criAtomAwb_LoadTocAsync(nullptr, "bank.awb", nullptr, 0);
    ASSERT_NE(awb, nullptr);
    // The bind completes at once, the read of the TOC follows.
    EXPECT_EQ(criAtomAwb_GetStatus(awb), CRIATOMAWB_STATUS_LOADING);
    // A query made too early gives 0 and an error, so a caller cannot take it for an empty bank.
    EXPECT_EQ(criAtomAwb_GetNumContents(awb), 0u);
    EXPECT_TRUE(messages_.Has("E2011041814:Load Toc before calling function."));
    ASSERT_EQ(Settle(awb), CRIATOMAWB_STATUS_COMPLETE) << messages_.Text();
    EXPECT_EQ(criAtomAwb_GetNumContents(awb), 3u);
    EXPECT_EQ(criAtomAwb_GetIdByIndex(awb, 1), 7u);
    Afs2Toc toc;
    ASSERT_TRUE(ReadAfs2Toc(afs2.data(), afs2.size(), &toc));
    std::uint32_t index = 0, size = 0;
    std::uint64_t start = 0;
    // The expected place of wave 7 comes from parsing the same bytes in memory, independent of the
    // streamed path.
    ASSERT_EQ(Afs2Find(toc, 7, 0, &index, &start, &size), kAfs2Found);
    CriAtomAwbWaveInfo info;
    ASSERT_TRUE(criAtomAwb_GetWaveInfo(awb, 7, &info));
    EXPECT_EQ(info.offset, std::int64_t(start));
    EXPECT_EQ(info.size, size);
    // A streamed wave is described by its offset in the file; there is no address, because its
    // data is not in memory.
    EXPECT_EQ(info.address, nullptr);
    messages_.Clear();
    EXPECT_FALSE(criAtomAwb_GetWaveInfo(awb, 8, &info));
    EXPECT_TRUE(messages_.Has("E2011041810:Specified ID is out of range."));
    // A failed look-up overwrites the result, so the values of wave 7 from the call before do not
    // remain.
    EXPECT_EQ(info.offset, -1);
    EXPECT_NE(criAtomAwb_GetFileHandle(awb), nullptr);
    criAtomAwb_Release(awb);

    // An entry that ends past the file is out of range.
    Write("short.awb", fixtures::BuildAwbHeader(4, 2, 1, {1, 2}, {40, 60, 999999}, 80));
    awb = criAtomAwb_LoadToc(nullptr, "short.awb", nullptr, 0);
    ASSERT_NE(awb, nullptr);
    // Wave 1 runs from 40 to 60 and can be read; wave 2 would run from 60 to 999999. The bank
    // opens all the same, as the range is checked per wave.
    EXPECT_TRUE(criAtomAwb_GetWaveInfo(awb, 1, &info));
    EXPECT_FALSE(criAtomAwb_GetWaveInfo(awb, 2, &info));
    criAtomAwb_Release(awb);

    // An in-memory file path opens a memory bank at that address.
    char path[96];
    ASSERT_TRUE(criFs_IssueMemoryPath(afs2.data(), afs2.size(), path, sizeof path));
    awb = criAtomAwb_LoadTocAsync(nullptr, path, nullptr, 0);
    ASSERT_NE(awb, nullptr);
    // The type follows from the path and not from the function called. There is nothing to wait
    // for, so the count is right at once.
    EXPECT_EQ(criAtomAwb_GetType(awb), CRIATOMAWB_TYPE_ONMEMORY);
    EXPECT_EQ(criAtomAwb_GetNumContents(awb), 3u);
    messages_.Clear();
    // A memory bank has no file, so asking for its handle is a type error and not just an empty
    // answer.
    EXPECT_EQ(criAtomAwb_GetFileHandle(awb), nullptr);
    EXPECT_TRUE(messages_.Has("E2013040805:AWB type mismatch."));
    criAtomAwb_Release(awb);
    // The path is revoked only after the bank that was opened through it has been released.
    criFs_RevokeMemoryPath(afs2.data());
}

TEST_F(CueStreamedBank, BanksWhoseTocACueSheetCarries)
{
    const Bytes afs2 = PcmBank();
    Write("bank.awb", afs2);
    const std::size_t header = std::size_t(Afs2HeaderSize(afs2.data(), afs2.size()));
    // Just the header, as a cue sheet would carry it; the wave data stays in the file.
    const Bytes toc(afs2.begin(), afs2.begin() + std::ptrdiff_t(header));
    Bytes wrong = toc;
    // Breaks the first letter of the signature and leaves the size intact, so only the signature
    // check can refuse it.
    wrong[0] = 'X';
    const int blocks = heap_.blocks;
    struct Case {
        const char* name;
        const Bytes* header;
        // Kept apart from the bytes, so a case can claim one byte less than the header needs
        // without another copy.
        std::size_t size;
        const char* path;
        const char* message;
    } cases[] = {
        {"complete at once", &toc, toc.size(), "bank.awb", ""},
        {"not AFS2", &wrong, wrong.size(), "bank.awb", "E2011061601:AWB Header is not AFS2."},
        {"shorter than its header", &toc, toc.size() - 1, "bank.awb",
         "E2011121202:Input data size is smaller than need AFS2 header size"},
        {"no such file", &toc, toc.size(), "missing.awb", "E2011062801:Can not create AWB handle in ACB."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.Clear();
        CriAtomAwbHn awb = criAtomAwb_CreateFromAcbToc(c.header->data(), std::int32_t(c.size), nullptr, c.path,
                                                       nullptr, 0);
        // A case without a message is one that opens, so the table needs no separate flag.
        EXPECT_EQ(awb != nullptr, *c.message == 0);
        if (*c.message) {
            EXPECT_TRUE(messages_.Has(c.message)) << messages_.Text();
        }
        if (!awb)
            continue;
        // Complete without a single file-system step, because the header came from memory and not
        // from the file.
        EXPECT_EQ(criAtomAwb_GetStatus(awb), CRIATOMAWB_STATUS_COMPLETE);
        EXPECT_EQ(criAtomAwb_GetNumContents(awb), 3u);
        CriAtomAwbWaveInfo info;
        EXPECT_TRUE(criAtomAwb_GetWaveInfo(awb, 9, &info));
        criAtomAwb_Release(awb);
    }
    // The missing file is noticed after the header was accepted, so what was taken up to then has
    // to be given back as well.
    EXPECT_EQ(heap_.blocks, blocks);
}

// A cue sheet with streamed waveforms opens its bank from the file: newer
// sheets through the header copy they carry, older ones from the file alone.
TEST_F(CueStreamedBank, ACueSheetOpensItsStreamedBank)
{
    const Bytes afs2 = PcmBank();
    Write("sheet.awb", afs2);
    const std::size_t header = std::size_t(Afs2HeaderSize(afs2.data(), afs2.size()));
    const Bytes toc(afs2.begin(), afs2.begin() + std::ptrdiff_t(header));
    struct Case {
        const char* name;
        // Chooses the way to the header: the newer number uses the copy in the sheet, the older
        // one reads the file.
        std::uint32_t version;
        const char* path;
        bool opens;
    } cases[] = {
        {"header carried", 0x01160000, "sheet.awb", true},
        {"from the file alone", 0x00500000, "sheet.awb", true},
        {"no such file", 0x01160000, "missing.awb", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::AcbSpec spec = fixtures::AcbSampleSpec();
        spec.version = c.version;
        // Filled in for the older version too, so it is the version that decides.
        spec.streamAwbHeader = toc;
        spec.streamTocSize = 4096;
        // One streamed waveform is enough to make the sheet open a bank file. Without one the
        // missing file would not matter.
        spec.waveforms[0].streaming = 1;
        Bytes image = fixtures::BuildAcb(spec);
        messages_.Clear();
        CriAtomExAcbHn acb = criAtomExAcb_LoadAcbData(image.data(), std::int32_t(image.size()), nullptr, c.path,
                                                      nullptr, 0);
        // A sheet whose streamed bank cannot be opened fails as a whole, rather than loading with
        // just its memory waves.
        EXPECT_EQ(acb != nullptr, c.opens) << messages_.Text();
        if (!acb)
            continue;
        CriAtomAwbHn awb = criAtomExAcb_GetAwbHandleForStream(acb);
        ASSERT_NE(awb, nullptr) << messages_.Text();
        // The bank read from the file alone may still be loading when the sheet is ready, so all
        // cases wait for it.
        EXPECT_EQ(Settle(awb), CRIATOMAWB_STATUS_COMPLETE);
        EXPECT_EQ(criAtomAwb_GetNumContents(awb), 3u);
        // Only the sheet is released; the bank handle was borrowed from it.
        criAtomExAcb_Release(acb);
    }
}

TEST_F(CueStreamedBank, StreamedAdxRendersLikeTheCodecLibrary)
{
    const Bytes adx = fixtures::BuildAdx({2, 48000, 48000});
    ASSERT_FALSE(adx.empty());
    fixtures::LibavDecoded ref;
    // The reference comes from libav, so the streamed decoder is compared with a separate
    // implementation.
    ASSERT_TRUE(fixtures::LibavDecodeAll(adx, "adx", &ref));
    fixtures::AwbSpec spec;
    // Wave 4 stands in front, so wave 9 begins further inside the file and a lost offset would
    // play the wrong data.
    spec.entries.push_back({4, fixtures::BuildPcmTest({})});
    spec.entries.push_back({9, adx});
    const Bytes afs2 = fixtures::BuildAwb(spec);
    Write("bank.awb", afs2);
    fixtures::CpkWriterOptions options;
    options.itoc = fixtures::eCpkItoc::kIdTable;
    Write("bank.cpk", fixtures::BuildCpk({{"", "00004", 4, spec.entries[0].data, false, ""},
                                          {"", "00009", 9, adx, false, ""}},
                                         options)
                          .bytes);
    // Here the bank is itself an entry of an archive, so the wave's offset in the bank has to be
    // added to the bank's place in the archive.
    Write("outer.cpk", fixtures::BuildCpk({{"se", "inner.awb", 1, afs2, false, ""}}).bytes);
    const Bytes toc(afs2.begin(), afs2.begin() + std::ptrdiff_t(Afs2HeaderSize(afs2.data(), afs2.size())));
    CriFsBinderHn binder = nullptr;
    ASSERT_EQ(criFsBinder_Create(&binder), 0);
    CriFsBinderId outer = 0;
    ASSERT_EQ(criFsBinder_BindCpk(binder, nullptr, "outer.cpk", nullptr, 0, &outer), 0);
    int bound = kBinderBinding;
    // Binding is not finished when the call returns. The status has to leave binding before a path
    // inside the archive can be opened.
    testwait::Until([&] { return bound != kBinderBinding; },
                    [&] {
                        criFs_ExecuteServer();
                        criFsBinder_GetStatus(outer, &bound);
                        Kit::Sleep1ms();
                    });
    ASSERT_EQ(bound, kBinderComplete);

    const char* kinds[] = {"TOC read from the file", "TOC from a cue sheet", "packed bank", "bank inside an archive"};
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kinds[kind]);
        // Four routes to the same wave 9. Just the last one goes through the binder, since its
        // bank exists only inside the archive.
        CriAtomAwbHn awb = kind == 0   ? criAtomAwb_LoadToc(nullptr, "bank.awb", nullptr, 0)
                           : kind == 1 ? criAtomAwb_CreateFromAcbToc(toc.data(), std::int32_t(toc.size()), nullptr,
                                                                     "bank.awb", nullptr, 0)
                           : kind == 2 ? criAtomAwb_LoadToc(nullptr, "bank.cpk", nullptr, 0)
                                       : criAtomAwb_LoadToc(binder, "se/inner.awb", nullptr, 0);
        ASSERT_NE(awb, nullptr) << messages_.Text();
        // A new player for each route, so no state of the streamer is carried over. The last
        // argument gives it the streamer that file data needs.
        AtomPlayer* p = MakePlayer(2, 48000, Platform::CreateAdxDecoder(), true);
        ASSERT_NE(p, nullptr) << messages_.Text();
        ASSERT_TRUE(p->SetWaveId(awb, 9)) << messages_.Text();
        const std::vector<float> out = PlayOut(p, 2000);
        EXPECT_EQ(p->GetStatus(), kAtomPlayerPlayEnd) << messages_.Text();
        ExpectHeardLike(out, ref);
        // At the end of the wave the streamer has to be idle as well, or it could still read from
        // the bank released below.
        EXPECT_EQ(p->GetStreamerStatus(), cAtomStreamer::kStopped);
        p->Stop();
        criAtomAwb_Release(awb);
        EXPECT_EQ(messages_.Text(), "");
    }
    // A content of a binder by its id.
    CriFsBinderId packed = 0;
    // The same archive is now bound directly, and the wave is named by binder and id without a
    // bank handle.
    ASSERT_EQ(criFsBinder_BindCpk(binder, nullptr, "bank.cpk", nullptr, 0, &packed), 0);
    int status = kBinderBinding;
    testwait::Until([&] { return status != kBinderBinding; },
                    [&] {
                        criFs_ExecuteServer();
                        criFsBinder_GetStatus(packed, &status);
                        Kit::Sleep1ms();
                    });
    ASSERT_EQ(status, kBinderComplete);
    AtomPlayer* p = MakePlayer(2, 48000, Platform::CreateAdxDecoder(), true);
    ASSERT_TRUE(p->SetContentId(binder, 9));
    const std::vector<float> out = PlayOut(p, 2000);
    EXPECT_EQ(p->GetStatus(), kAtomPlayerPlayEnd) << messages_.Text();
    ExpectHeardLike(out, ref);
    // Both binds are undone before the binder that holds them is destroyed.
    criFsBinder_Unbind(packed);
    criFsBinder_Unbind(outer);
    criFsBinder_Destroy(binder);
}

// Frames from the first value up to, but not including, the second: 0 to 40000 is 40000 frames.
struct Range {
    std::uint32_t from, to;
};

// One way of playing and the source frames that must be heard, in order. An empty list stands for
// silence.
struct FlowCase {
    const char* name;
    bool loops;
    int loopLimit;
    std::int64_t startMs;
    std::vector<Range> heard;
};

TEST_F(CueStreamedBank, StreamedFilesLoopAndSeekSampleAccurately)
{
    // 80000 bytes of frames: five packets, the loop and seek points inside
    // packets.
    fixtures::PcmTestSpec s;
    s.frames = 40000;
    // The end is exclusive, so the loop is 20002 frames long. Both points are away from round
    // numbers, so a loop that jumps on packet borders would be audible as wrong frames.
    s.loopStart = 10001;
    s.loopEnd = 30003;
    s.loops = true;
    Write("loop.pcm", fixtures::BuildPcmTest(s));
    s.loops = false;
    Write("plain.pcm", fixtures::BuildPcmTest(s));
    // At 48 frames per ms, 500 ms is frame 24000. 700 ms is frame 33600, past the loop end of
    // 30003, and goes back by the loop length of 20002 to 13598. 1000 ms is frame 48000, past the
    // end of the 40000. With a loop the frames after 30003 are not played, even once the limit is
    // used up.
    const FlowCase cases[] = {
        {"plain", false, -1, 0, {{0, 40000}}},
        {"loop limit 1 plays the range once more", true, 1, 0, {{0, 30003}, {10001, 30003}}},
        {"start 500 ms", false, -1, 500, {{24000, 40000}}},
        {"start past the loop end wraps", true, 0, 700, {{13598, 30003}}},
        {"start past the end plays nothing", false, -1, 1000, {}},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        AtomPlayer* p = MakePlayer(1, 48000, Platform::CreatePcmTestDecoder(), true);
        // The two files hold the same frames and differ only in the loop flag.
        ASSERT_TRUE(p->SetFile(nullptr, c.loops ? "loop.pcm" : "plain.pcm"));
        p->SetLoopLimit(c.loopLimit);
        p->SetStartTime(c.startMs);
        const std::vector<float> out = PlayOut(p, 2000);
        EXPECT_EQ(p->GetStatus(), kAtomPlayerPlayEnd) << messages_.Text();
        std::vector<float> heard;
        const std::vector<float> left = Speaker(out, 0);
        // Cuts the silence before the wave starts and after it ends. A wanted range therefore has
        // to begin and end on samples other than zero, or the count would be short. If the output
        // is all silence, first reaches the end and nothing is left.
        std::size_t first = 0, last = left.size();
        while (first < last && left[first] == 0.0f)
            ++first;
        while (last > first && left[last - 1] == 0.0f)
            --last;
        for (std::size_t i = first; i < last; ++i)
            heard.push_back(left[i] / kCentre);
        std::vector<float> want;
        for (const Range& r : c.heard)
            for (std::uint32_t i = r.from; i < r.to; ++i)
                want.push_back(fixtures::PcmTestValue(0, i));
        // Stops here if the counts differ, because the loop below indexes both lists by the wanted
        // size.
        ASSERT_EQ(heard.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i)
            ASSERT_NEAR(heard[i], want[i], 1e-5f) << "frame " << i;
        p->Stop();
    }
    EXPECT_EQ(messages_.Text(), "");

    // Files need a streamer; a file that cannot be opened is a stream error.
    AtomPlayer* memoryOnly = MakePlayer(1, 48000, Platform::CreatePcmTestDecoder());
    // Setting the file succeeds even without a streamer; the error appears only once the player
    // runs.
    ASSERT_TRUE(memoryOnly->SetFile(nullptr, "plain.pcm"));
    PlayOut(memoryOnly, 10);
    EXPECT_EQ(memoryOnly->GetStatus(), kAtomPlayerError);
    EXPECT_TRUE(messages_.Has("E2009031603:Player without streaming flag can not play files."));
    AtomPlayer* missing = MakePlayer(1, 48000, Platform::CreatePcmTestDecoder(), true);
    ASSERT_TRUE(missing->SetFile(nullptr, "missing.pcm"));
    // More steps than above, as the failed open has to come back from the streamer before the
    // player can report it.
    PlayOut(missing, 50);
    EXPECT_EQ(missing->GetStatus(), kAtomPlayerError);
    EXPECT_TRUE(messages_.Has("W2010120920:Streaming playback error."));
    missing->StopAndWait();
    // The error state is not final: a stop takes the player out of it.
    EXPECT_EQ(missing->GetStatus(), kAtomPlayerStop);
}

TEST_F(CueStreamedBank, ReleasedStreamedBankStopsItsVoicesFirst)
{
    fixtures::PcmTestSpec s;
    // One second of sound per wave, so none of them ends during the ten steps below.
    s.frames = 48000;
    fixtures::AwbSpec spec;
    for (std::uint32_t id : {1u, 2u, 3u})
        spec.entries.push_back({id, fixtures::BuildPcmTest(s)});
    Write("bank.awb", fixtures::BuildAwb(spec));
    CriAtomAwbHn awb = criAtomAwb_LoadToc(nullptr, "bank.awb", nullptr, 0);
    ASSERT_NE(awb, nullptr);
    std::vector<AtomPlayer*> playing;
    for (std::uint32_t id : {1u, 2u, 3u}) {
        AtomPlayer* p = MakePlayer(1, 48000, Platform::CreatePcmTestDecoder(), true);
        ASSERT_TRUE(p->SetWaveId(awb, id)) << messages_.Text();
        p->Start();
        p->Pause(false);
        playing.push_back(p);
    }
    for (int i = 0; i < 10; ++i) {
        for (AtomPlayer* p : playing)
            WaitStreamer(p);
        criAtomEx_ExecuteMain();
    }
    for (AtomPlayer* p : playing)
        EXPECT_EQ(p->GetStatus(), kAtomPlayerPlaying) << messages_.Text();
    // Players and streamers still use the bank's file, so the release has to stop both before the
    // file can be closed.
    criAtomAwb_Release(awb);
    for (AtomPlayer* p : playing) {
        EXPECT_EQ(p->GetStatus(), kAtomPlayerStop);
        EXPECT_NE(p->GetStreamerStatus(), cAtomStreamer::kReading);
    }
    // No file is left open, neither by the bank nor by a streamer that was stopped in the middle
    // of a wave.
    EXPECT_EQ(criFsIo_OpenCount(), 0u);
}

// The server thread plays streamed waves in real time while the game
// thread opens the bank (pumping the passes itself), stops and releases.
TEST(CueStreamedThreads, ServerThreadPlaysAStreamedBank)
{
    // The fixture is not used because the library is started with another thread model, so folder
    // and allocator are set up by hand.
    std::string pattern = TempPattern("zv_awbthreads_");
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string folder = pattern;
    criFs_SetDataFolder(folder.c_str());
    fixtures::PcmTestSpec s;
    // A quarter of a second without a loop: wave 1 ends by itself in real time, while wave 2,
    // built from the same values with a loop added, goes on.
    s.frames = 12000;
    fixtures::AwbSpec spec;
    spec.entries.push_back({1, fixtures::BuildPcmTest(s)});
    s.loops = true;
    s.loopStart = 100;
    s.loopEnd = 11000;
    spec.entries.push_back({2, fixtures::BuildPcmTest(s)});
    const Bytes bank = fixtures::BuildAwb(spec);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the bank is opened.
    std::ofstream(folder + "/bank.awb", std::ios::binary)
        .write(reinterpret_cast<const char*>(bank.data()), std::streamsize(bank.size()));
    cHeap heap;
    InstallAllocator(&heap);
    CriAtomExPlatformConfig c = criAtomEx_DefaultPlatformConfig();
    c.atom_ex.thread_model = CRIATOMEX_THREAD_MODEL_MULTI;
    ASSERT_TRUE(criAtomEx_Initialize_PC(&c, nullptr, 0));
    CriAtomAwbHn awb = criAtomAwb_LoadToc(nullptr, "bank.awb", nullptr, 0);
    ASSERT_NE(awb, nullptr);
    // The third value switches streaming on; a player without it cannot play from a file.
    const CriAtomStandardPlayerConfig pc = {1, 48000, true, CRIATOM_SOUND_RENDERER_ASR, 0};
    AtomPlayer* a = criAtomPlayer_CreateStandardPlayer(&pc, nullptr, 0);
    AtomPlayer* b = criAtomPlayer_CreateStandardPlayer(&pc, nullptr, 0);
    ASSERT_TRUE(a && b);
    for (AtomPlayer* p : {a, b}) {
        p->DetachAllDecoders();
        p->AttachDecoder(Platform::CreatePcmTestDecoder());
    }
    ASSERT_TRUE(a->SetWaveId(awb, 1));
    ASSERT_TRUE(b->SetWaveId(awb, 2));
    for (AtomPlayer* p : {a, b}) {
        p->Start();
        p->Pause(false);
    }
    const std::uint32_t start = Platform::GetMilliseconds();
    // Leaves the work to the server thread and only watches the status; the limit keeps a stuck
    // stream from hanging the run.
    while (a->GetStatus() != kAtomPlayerPlayEnd && Platform::GetMilliseconds() - start < testwait::kHungAfterMs)
        Platform::SleepMilliseconds(5);
    EXPECT_EQ(a->GetStatus(), kAtomPlayerPlayEnd);
    // Shows that the end of one stream does not stop the other on the same bank, and leaves b
    // playing for the release below.
    EXPECT_EQ(b->GetStatus(), kAtomPlayerPlaying);
    criAtomAwb_Release(awb);
    EXPECT_EQ(b->GetStatus(), kAtomPlayerStop);
    AtomPlayer::Destroy(a);
    AtomPlayer::Destroy(b);
    criAtomEx_Finalize_PC();
    // Counted after the shutdown and before the allocator is removed, when the players, the bank
    // and the library have given back their blocks.
    EXPECT_EQ(heap.blocks, 0);
    RemoveAllocator();
    criFs_SetDataFolder(nullptr);
    // The folder goes last, once the bank has been released and the library no longer points to
    // it.
    std::filesystem::remove_all(folder);
}

} // namespace
