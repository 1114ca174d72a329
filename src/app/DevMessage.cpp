#include "app/DevMessage.h"

#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "ui/MessPlayerHud.h"

#include <cstdio>
#include <cstdlib>

namespace DevMessage {

namespace {

// The bottom of the 1280 x 720 screen, centred.
constexpr int kMessageX = 640, kMessageY = 620;

struct cDevMessage {
    int id = -1;
    int frame = 0;
    cMessPlayerHud* player = nullptr;
};
cDevMessage gDevMessage;

} // namespace

void Configure()
{
    gDevMessage = cDevMessage{};
    const char* value = DevSettings::GetString("DEV_MESSAGE");
    if (value == nullptr)
        return;
    char* end = nullptr;
    const unsigned long id = std::strtoul(value, &end, 16);
    if (end == value || id >= 0x7FFFFFFFul) {
        HwDebugNotice("[DevMessage] DEV_MESSAGE wants a message id: ignored");
        return;
    }
    gDevMessage.id = static_cast<int>(id);
}

// DevMessage::Step. In: the frame count since start-up. State: the player.
// Out: the message played at kStartFrame, killed kShownFrames later.
void Step()
{
    if (gDevMessage.id < 0)
        return;
    const int frame = gDevMessage.frame++;
    if (frame == kStartFrame) {
        gDevMessage.player = MessPlayerManager::PlayAt(static_cast<std::uint32_t>(gDevMessage.id), kMessageX,
                                                       kMessageY, 1, 1, 0, -1);
        char line[96];
        std::snprintf(line, sizeof line, "[DevMessage] message %x: %s", static_cast<unsigned>(gDevMessage.id),
                      gDevMessage.player != nullptr && gDevMessage.player->GetCodeCount() != 0 ? "shown"
                                                                                               : "no text");
        HwDebugNotice(line);
    } else if (frame == kStartFrame + kShownFrames && gDevMessage.player != nullptr) {
        MessPlayerManager::Kill(gDevMessage.player);
        gDevMessage.player = nullptr;
        HwDebugNotice("[DevMessage] closed");
    }
}

const void* Player()
{
    return gDevMessage.player;
}

} // namespace DevMessage
