#include "obj/MotionNames.h"

#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "model/cMotion.h"

#include <cstdio>

namespace {

constexpr std::size_t kPathBytes = 64;

bool Fits(int written, std::size_t size)
{
    return written > 0 && static_cast<std::size_t>(written) < size;
}

} // namespace

bool MotionNames::MotionPath(int number, char* out, std::size_t size) const
{
    return Fits(std::snprintf(out, size, "%s\\%s_%03x.mot", pack_, motion_, static_cast<unsigned>(number) & 0xFFFu),
                size);
}

bool MotionNames::SequencePath(int number, int k, char* out, std::size_t size) const
{
    return Fits(std::snprintf(out, size, "%s\\%s_%03x_%d.seq", pack_, sequence_,
                              static_cast<unsigned>(number) & 0xFFFu, k % 10),
                size);
}

MotFile MotionNames::FindMotion(int number) const
{
    char path[kPathBytes];
    if (!MotionPath(number, path, sizeof path))
        return MotFile{};
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    return data != nullptr ? MotFile::Make(data, size) : MotFile{};
}

MotFile MotionNames::NeedMotion(int number) const
{
    MotFile m = FindMotion(number);
    if (!m && !missingReported_.exchange(true, std::memory_order_relaxed)) {
        char path[kPathBytes];
        if (MotionPath(number, path, sizeof path))
            HwDebugPrint("[motion] %s is missing (the set's first; later ones are not reported)\n", path);
    }
    return m;
}

const void* MotionNames::FindSequence(int number, int k, std::uint32_t* size) const
{
    char path[kPathBytes];
    if (!SequencePath(number, k, path, sizeof path))
        return nullptr;
    return FindFile(path, size);
}

int MotionNames::Play(cMotion& player, int number, int k, float blend, float speed, std::uint32_t flags) const
{
    const MotFile m = FindMotion(number);
    if (!m)
        return 0;
    std::uint32_t size = 0;
    const void* seq = k >= 0 ? FindSequence(number, k, &size) : nullptr;
    if (seq != nullptr)
        player.PlaySeq(m, seq, size, blend, 0.0f, speed, flags, 0);
    else
        player.Play(m, blend, 0.0f, speed, flags, 0);
    return 1;
}

MotFile MotionAtPath(const char* path)
{
    std::uint32_t size = 0;
    void* data = path != nullptr ? FindFile(path, &size) : nullptr;
    return data != nullptr ? MotFile::Make(data, size) : MotFile{};
}
