/*
 * Drives the shared subtitle player for one message file. Sync and Close first check that the
 * player still shows that file, so they leave another message alone.
 */
#include "ui/MessPlayer.h"

#include "ui/mess/cMessPlayer.h"

namespace {

constexpr int kSubtitleSection = 0;

bool SubtitlePlayerShows(std::uint32_t number)
{
    const cMessPlayer& p = cMessPlayer::Instance();
    // Only the low 12 bits are compared, as Start puts no more into the id.
    return p.GetId() != kNoMessId && p.GetKind() == kMessageFileKind &&
           static_cast<std::uint32_t>(p.GetNumber()) == (number & 0xFFFu);
}

} // namespace

void cMessFileSync::Start(std::uint32_t number)
{
    fileId = number;
    open = 1;
    // The kind goes in from bit 28 and the number in bits 16 to 27: number 5 gives 0x30050000.
    const std::uint32_t id = static_cast<std::uint32_t>(kMessageFileKind) << 28 | (number & 0xFFFu) << 16;
    cMessPlayer::Instance().Play(static_cast<MessId>(id));
}

void cMessFileSync::Sync(const void* source, int frame)
{
    syncSource = source;
    syncFrame = frame;
    // The selector runs one behind the frame: frame 1 selects 0.
    if (open != 0 && SubtitlePlayerShows(fileId))
        cMessPlayer::Instance().SetSelector(kSubtitleSection, static_cast<float>(frame) - 1.0f);
}

void cMessFileSync::Close()
{
    if (open != 0 && SubtitlePlayerShows(fileId))
        cMessPlayer::Instance().Stop();
    open = 0;
}

void cMessFileSync::SetMode(std::uint8_t value)
{
    mode = value;
}
