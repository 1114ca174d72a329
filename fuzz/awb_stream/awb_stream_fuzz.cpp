// Streamed wave bank file: the bytes become a file in a scratch data folder,
// opened as a streamed bank (allocated and given work) and as a bank whose
// TOC a cue sheet carries; every look-up by index follows.

#include "cue/AwbStreamed.h"
#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"
#include "file/archive/CriFs.h"
#include "file/archive/CriFsIo.h"
#include "platform/kit/Kit.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

std::string gFolder;
std::string gFile;

// The scratch folder lies in memory where the system has one: on a disk,
// rewriting the file for each input waited for its write-back.
std::string MakeFolder()
{
    for (const char* parent : {"/dev/shm", "/tmp"}) {
        std::string pattern = std::string(parent) + "/zv_fuzz_awb_XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            return pattern;
    }
    return {};
}

bool Start()
{
    Kit::SuppressWarnings(true);
    gFolder = MakeFolder();
    if (gFolder.empty())
        return false;
    criFs_SetDataFolder(gFolder.c_str());
    gFile = gFolder + "/bank.awb";
    std::atexit([] {
        std::remove(gFile.c_str());
        rmdir(gFolder.c_str());
    });
    criAtom_SetUserAllocator([](void*, std::uint32_t size) { return std::malloc(size); }, nullptr);
    criAtom_SetUserFree([](void*, void* p) { std::free(p); }, nullptr);
    CriAtomExConfig c = criAtomEx_DefaultConfig();
    c.thread_model = CRIATOMEX_THREAD_MODEL_SINGLE;
    return criAtomEx_Initialize(&c, nullptr, 0);
}

// Status queries with file-system steps between them; bounded.
int Settle(CriAtomAwbHn awb)
{
    int status = CRIATOMAWB_STATUS_LOADING;
    for (int i = 0; i < 64 && status == CRIATOMAWB_STATUS_LOADING; ++i) {
        status = criAtomAwb_GetStatus(awb);
        criFs_ExecuteServer();
    }
    return status;
}

void LookUps(CriAtomAwbHn awb)
{
    if (criAtomAwb_GetStatus(awb) != CRIATOMAWB_STATUS_COMPLETE)
        return;
    const std::uint32_t count = criAtomAwb_GetNumContents(awb);
    for (std::uint32_t i = 0; i < count && i < 4096; ++i) {
        const std::uint32_t id = criAtomAwb_GetIdByIndex(awb, i);
        CriAtomAwbWaveInfo info;
        AwbStreamSource source;
        if (criAtomAwb_GetWaveInfo(awb, id, &info) && (info.offset < 0 || info.address))
            std::abort();
        AwbGetStreamSource(awb, id, &source);
    }
    criAtomAwb_GetFileHandle(awb);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = Start();
    if (!started || size > 1u << 20)
        return 0;
    std::FILE* f = std::fopen(gFile.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    static std::uint64_t work[160];
    for (bool given : {false, true}) {
        CriAtomAwbHn awb = criAtomAwb_LoadTocAsync(nullptr, "bank.awb", given ? work : nullptr,
                                                   given ? std::int32_t(sizeof work) : 0);
        if (!awb)
            continue;
        Settle(awb);
        LookUps(awb);
        criAtomAwb_Release(awb);
    }
    if (CriAtomAwbHn awb = criAtomAwb_CreateFromAcbToc(data, std::int32_t(size), nullptr, "bank.awb", nullptr, 0)) {
        LookUps(awb);
        criAtomAwb_Release(awb);
    }
    if (criFsIo_OpenCount() != 0)
        std::abort();
    return 0;
}
