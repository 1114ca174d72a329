/*
 * Plays one configured message at a fixed frame count, logs its text and closes it after a set
 * number of frames. Configure resets the shared state and parses the key; Step then drives
 * everything from its own frame counter. That counter stands still while the message's data is
 * being parsed, so a late start does not shorten the time on screen.
 */
#include "app/DevMessage.h"

#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "ui/MessPlayerHud.h"
#include "ui/mess/MessDataManager.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace DevMessage {

namespace {

// The bottom of the 1280 x 720 screen, centred.
constexpr int kMessageX = 640, kMessageY = 620;

struct cDevMessage {
    bool wanted = false;
    int id = -1;
    int requested = 0; // 1 when this asked for the message's file
    int waited = 0;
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
    if (end == value || id > 0xFFFFFFFFul || id == 0x7FFFFFFFul) {
        HwDebugNotice("[DevMessage] DEV_MESSAGE wants a message id: ignored");
        return;
    }
    // Set before the frames are read, so a bad second field still shows the message, for the
    // default time.
    gDevMessage.wanted = true;
    gDevMessage.id = static_cast<int>(static_cast<std::uint32_t>(id));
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
    cDevMessage& d = gDevMessage;
    if (!d.wanted)
        return;
    // The top 4 bits of the id give the kind and the next 12 the number: 0x12345678 gives 1 and
    // 0x234. The unsigned cast keeps an id with its high bit set from giving a negative kind.
    const int kind = static_cast<int>(static_cast<std::uint32_t>(d.id) >> 28);
    const int number = (d.id >> 16) & 0xFFF;
    if (d.frame == kStartFrame) {
        const MessDataEntry* e = MessDataManager::Find(kind, number);
        if (e == nullptr && d.requested == 0) {
            // Either result is nonzero, so a refused request is not repeated while waiting; only 1
            // leads to the Release at closing.
            d.requested = MessDataManager::Request(kind, number) != 0 ? 1 : -1;
            e = MessDataManager::Find(kind, number);
        }
        // Returning before the counter moves brings the next Step back to this same frame. Once
        // the waits run out, the message is played whatever the entry's state.
        if (e != nullptr && !e->ready && e->parsePending && d.waited++ < kLongestWait)
            return;
    }
    const int frame = d.frame++;
    if (frame == kStartFrame) {
        d.player = MessPlayerManager::PlayAt(static_cast<std::uint32_t>(d.id), kMessageX, kMessageY, 1, 1, 0, -1);
        const bool shown = d.player != nullptr && d.player->GetCodeCount() != 0;
        char line[160];
        std::snprintf(line, sizeof line, "[DevMessage] message %x: %s", static_cast<unsigned>(d.id),
                      shown ? "shown" : "no text");
        HwDebugNotice(line);
        if (shown) {
            // Printable ASCII codes only: control codes and glyphs beyond it are left out.
            int n = std::snprintf(line, sizeof line, "[DevMessage] text: ");
            // Stopping at 159 characters leaves the last byte of the line for the terminator.
            for (std::uint32_t i = 0; i < d.player->GetCodeCount() && n < static_cast<int>(sizeof line) - 1; ++i) {
                const std::uint16_t code = d.player->GetCode(i);
                if (code >= 0x20 && code < 0x7F)
                    line[n++] = static_cast<char>(code);
            }
            line[n] = '\0';
            HwDebugNotice(line);
        }
    } else if (frame == kStartFrame + d.shown && d.player != nullptr) {
        MessPlayerManager::Kill(d.player);
        d.player = nullptr;
        if (d.requested > 0)
            MessDataManager::Release(kind, number);
        d.requested = 0;
        HwDebugNotice("[DevMessage] closed");
    }
}

const void* Player()
{
    return gDevMessage.player;
}

} // namespace DevMessage
