// HCA waves of a real game folder (named by ZORVANE_TEST_DATA; skipped
// without one): each wave of the core bank decodes, through our decoder and
// through the player, equal to the codec library's own decode. No HCA data
// is kept or made here.

#include "PlayerTest.h"
#include "cue/CriAtomAwb.h"
#include "file/archive/CriFs.h"
#include "file/archive/CriFsBinder.h"
#include "file/archive/CriFsIo.h"
#include "file/archive/CriFsLoader.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace cuetest;

namespace {

// Reads one wave bank from a game folder and compares its HCA waves with libav's decode as the
// reference. Each wave goes straight through our decoder and must match sample for sample; a
// limited number of 48 kHz stereo waves are also played through the player. The bank is loaded
// whole into memory, from a loose file or through the archive binder and loader, and those advance
// as the test pumps the file server.
constexpr const char* kCoreBank = "se\\core.awb";
// Limits the player runs only; waves beyond it are still compared decoder against decoder.
constexpr int kRenderedWaves = 40;

// One file server pass and a short sleep. The polling loops below count these rounds, so their
// limits act as timeouts.
void Pump() { criFs_ExecuteServer(); Kit::Sleep1ms(); }

// The core bank: a loose file of the data folder, else the entry of one of
// its archives.
bool ReadCoreBank(const std::filesystem::path& data, fixtures::Bytes* out)
{
    std::ifstream loose(data / "se" / "core.awb", std::ios::binary);
    if (loose) {
        out->assign(std::istreambuf_iterator<char>(loose), {});
        // An empty loose file fails here and does not fall back to the archives.
        return !out->empty();
    }
    CriFsBinderHn binder = nullptr;
    if (criFsBinder_Create(&binder) != 0)
        return false;
    std::vector<CriFsBinderId> binds;
    for (const auto& e : std::filesystem::directory_iterator(data))
        if (e.path().extension() == ".cpk") {
            CriFsBinderId id = 0;
            // Only the file name is passed, so the caller must have set the data folder to this
            // directory first.
            if (criFsBinder_BindCpk(binder, nullptr, e.path().filename().c_str(), nullptr, 0, &id) == 0)
                binds.push_back(id);
        }
    for (CriFsBinderId id : binds) {
        int status = kBinderBinding;
        // A bind that fails or runs out of rounds is not reported here; the size lookup below
        // decides whether the bank was found.
        for (int i = 0; i < 20000 && status == kBinderBinding; ++i) {
            criFsBinder_GetStatus(id, &status);
            Pump();
        }
    }
    std::int64_t size = -1;
    bool ok = criFsBinder_GetFileSize(binder, kCoreBank, &size) == 0 && size > 0;
    CriFsLoaderHn loader = nullptr;
    if (ok && criFsLoader_Create(&loader) == 0) {
        out->resize(static_cast<std::size_t>(size));
        // Starts as an error so that a refused load request fails without entering the loop. A
        // load that times out is left at loading and fails too.
        int status = kLoaderError;
        if (criFsLoader_Load(loader, binder, kCoreBank, 0, size, out->data(), size) == 0) {
            status = kLoaderLoading;
            for (int i = 0; i < 60000 && status == kLoaderLoading; ++i) {
                criFsLoader_GetStatus(loader, &status);
                Pump();
            }
        }
        ok = status == kLoaderComplete;
        criFsLoader_Destroy(loader);
    }
    // Taken down after the loader that reads through them and before the binder that holds them.
    for (CriFsBinderId id : binds)
        criFsBinder_Unbind(id);
    criFsBinder_Destroy(binder);
    return ok;
}

bool IsHca(const std::uint8_t* p, std::uint32_t size)
{
    // The top bit of each byte is ignored, so 0xC8 passes for 'H' just as 0x48 does. The size test
    // comes first and keeps short entries from being read.
    return size >= 4 && (p[0] & 0x7F) == 'H' && (p[1] & 0x7F) == 'C' && (p[2] & 0x7F) == 'A' && (p[3] & 0x7F) == 0;
}

// The whole wave through our decoder alone.
bool DecodeAll(const fixtures::Bytes& wave, std::vector<std::vector<float>>* out)
{
    auto decoder = Platform::CreateHcaDecoder();
    Platform::AudioFormatInfo info;
    if (!decoder || !decoder->TryHeader(wave.data(), wave.size(), &info))
        return false;
    decoder->Reset();
    out->assign(std::size_t(info.channels), {});
    std::vector<std::vector<float>> block(std::size_t(info.channels), std::vector<float>(1024));
    std::vector<float*> to(std::size_t(info.channels));
    std::size_t at = 0;
    for (;;) {
        // Set anew for each call, so the loop does not depend on Decode leaving the pointers as
        // they were.
        for (int c = 0; c < info.channels; ++c)
            to[std::size_t(c)] = block[std::size_t(c)].data();
        std::size_t used = 0;
        int frames = 0;
        if (decoder->Decode(wave.data() + at, wave.size() - at, &used, to.data(), 1024, &frames) < 0)
            return false;
        // Only the frames reported are appended, since a block may be filled in part.
        for (int c = 0; c < info.channels; ++c)
            (*out)[std::size_t(c)].insert((*out)[std::size_t(c)].end(), block[std::size_t(c)].begin(),
                                          block[std::size_t(c)].begin() + frames);
        at += used;
        // The end is a call that neither takes bytes nor gives frames. One without the other keeps
        // the loop going.
        if (used == 0 && frames == 0)
            return true;
    }
}

class CueHcaGameData : public cPlayerTest {};

TEST_F(CueHcaGameData, CoreBankWavesDecodeLikeTheCodecLibrary)
{
    const char* folder = std::getenv("ZORVANE_TEST_DATA");
    if (!folder || !*folder)
        GTEST_SKIP() << "ZORVANE_TEST_DATA names no game folder";
    std::filesystem::path data = std::filesystem::path(folder) / "data";
    // The variable may name the folder above "data" or the data folder itself.
    if (!std::filesystem::is_directory(data))
        data = folder;
    criFs_SetDataFolder(data.c_str());
    fixtures::Bytes image;
    const bool read = ReadCoreBank(data, &image);
    // Reset before the assertion, which would leave the test early with the folder still set.
    criFs_SetDataFolder(nullptr);
    ASSERT_TRUE(read) << "no " << kCoreBank << " under " << data;
    CriAtomAwbHn awb = criAtomAwb_LoadFromMemory(image.data(), std::int32_t(image.size()), nullptr, 0);
    ASSERT_NE(awb, nullptr) << messages_.Text();
    int hca = 0, rendered = 0;
    for (std::uint32_t i = 0; i < criAtomAwb_GetNumContents(awb); ++i) {
        const std::uint32_t id = criAtomAwb_GetIdByIndex(awb, i);
        CriAtomAwbWaveInfo info;
        if (!criAtomAwb_GetWaveInfo(awb, id, &info) || !IsHca(info.address, info.size))
            continue;
        SCOPED_TRACE("wave " + std::to_string(id));
        ++hca;
        const fixtures::Bytes wave(info.address, info.address + info.size);
        fixtures::LibavDecoded ref;
        ASSERT_TRUE(fixtures::LibavDecodeAll(wave, "hca", &ref));
        std::vector<std::vector<float>> ours;
        ASSERT_TRUE(DecodeAll(wave, &ours));
        ASSERT_EQ(ours.size(), ref.samples.size());
        for (std::size_t c = 0; c < ours.size(); ++c) {
            // Lengths are asserted first, so the loop can index both sides. The samples must then
            // be equal exactly, with no tolerance.
            ASSERT_EQ(ours[c].size(), ref.samples[c].size()) << "channel " << c;
            for (std::size_t k = 0; k < ours[c].size(); ++k)
                ASSERT_EQ(ours[c][k], ref.samples[c][k]) << "channel " << c << " frame " << k;
        }
        // Through the player where the mixer does not resample: stereo at
        // the output rate plays each channel whole on its front speaker.
        if (ref.rate != 48000 || ref.channels != 2 || rendered >= kRenderedWaves)
            continue;
        ++rendered;
        AtomPlayer* p = MakePlayer(2, 48000, Platform::CreateHcaDecoder());
        ASSERT_TRUE(p->SetWaveId(awb, id));
        // A pass mixes 800 frames, so a wave of 48000 frames gets 60 + 50 = 110 passes. The extra
        // ones cover the rounded-down division and the run to the end.
        const std::vector<float> out = PlayOut(p, int(ref.samples[0].size() / 800) + 50);
        EXPECT_EQ(p->GetStatus(), kAtomPlayerPlayEnd) << messages_.Text();
        if (!ref.samples[0].empty())
            ExpectHeardLike(out, ref);
        p->Stop();
    }
    // No minimum is required, so these numbers show how much a passing run really compared.
    RecordProperty("hca_waves", hca);
    RecordProperty("rendered", rendered);
    criAtomAwb_Release(awb);
}

} // namespace
