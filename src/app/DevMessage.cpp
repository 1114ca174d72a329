#include "app/DevMessage.h"

#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "ui/MessPlayerHud.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace DevMessage {

namespace {

// The bottom of the 1280 x 720 screen, centred.
constexpr int kMessageX = 640, kMessageY = 620;

struct cDevMessage {
    int id = -1;
    int frame = 0;
    int shown = kShownFrames;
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
    while (std::isspace(static_cast<unsigned char>(*end)) != 0)
        ++end;
    if (*end == 0)
        return;
    char* last = nullptr;
    const long frames = std::strtol(end, &last, 10);
    while (last != end && std::isspace(static_cast<unsigned char>(*last)) != 0)
        ++last;
    if (last == end || *last != 0 || frames < 1 || frames > kLongestShown) {
        HwDebugNotice("[DevMessage] DEV_MESSAGE's frames want 1 to 36000: shown 300");
        return;
    }
    gDevMessage.shown = static_cast<int>(frames);
}

// DevMessage::Step. In: the frame count since start-up. State: the player.
// Out: the message played at kStartFrame, killed its shown frames later.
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
    } else if (frame == kStartFrame + gDevMessage.shown && gDevMessage.player != nullptr) {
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
