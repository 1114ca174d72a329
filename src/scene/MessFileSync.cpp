/*
 * Starts one message file's subtitles, then moves or stops them only while open is set and the
 * player shows that file.
 */
#include "scene/MessFileSync.h"

#include "scene/SceneHudCalls.h"

namespace {

constexpr int kSubtitleSection = 0;

bool SubtitlePlayerShows(std::uint32_t number)
{
    return SceneHud::SubtitleShows(kMessageFileKind, number & 0xFFFu) != 0;
}

} // namespace

void cMessFileSync::Start(std::uint32_t number)
{
    fileId = number;
    open = 1;
    // Kind in bits 28-31, file number in bits 16-27: number 5 gives 0x30050000.
    const std::uint32_t id = static_cast<std::uint32_t>(kMessageFileKind) << 28 | (number & 0xFFFu) << 16;
    SceneHud::SubtitlePlay(id);
}

void cMessFileSync::Sync(const void* source, int frame)
{
    syncSource = source;
    syncFrame = frame;
    if (open != 0 && SubtitlePlayerShows(fileId))
        SceneHud::SubtitleSetSelector(kSubtitleSection, static_cast<float>(frame) - 1.0f);
}

void cMessFileSync::Close()
{
    if (open != 0 && SubtitlePlayerShows(fileId))
        SceneHud::SubtitleStop();
    // Cleared even if another file is showing, so later Sync calls only store their arguments.
    open = 0;
}

void cMessFileSync::SetMode(std::uint8_t value)
{
    mode = value;
}
