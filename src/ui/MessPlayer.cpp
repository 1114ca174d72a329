#include "ui/MessPlayer.h"

#include "ui/MessPlayerHud.h"

void cMessFileSync::Start(std::uint32_t number)
{
    fileId = number;
    open = 1;
}

void cMessFileSync::Sync(const void* source, int frame)
{
    syncSource = source;
    syncFrame = frame;
}

void cMessFileSync::Close()
{
    open = 0;
}

void cMessFileSync::SetMode(std::uint8_t value)
{
    mode = value;
}

namespace MessPlayerManager {

namespace {
cShown gShown;
int gStyle = 0;
LineCountQuery gLineCount = nullptr;
} // namespace

void PlayEx(int message, int style, float scale, int y, int a, int b, int c, int alpha)
{
    static_cast<void>(a);
    static_cast<void>(b);
    static_cast<void>(c);
    if (message == kNoMessage) {
        gShown = cShown{};
        return;
    }
    gShown = cShown{message, style, scale, y, alpha};
}

void Play(int message, int style, int a, int b)
{
    static_cast<void>(a);
    static_cast<void>(b);
    PlayEx(message, style, 1.0f, 0, 0, 0, 0, 255);
}

int IsShowing(int message) { return message != kNoMessage && gShown.message == message ? 1 : 0; }

const cShown& Shown()
{
    return gShown;
}

void KillByMessage(int message)
{
    if (gShown.message == message)
        gShown = cShown{};
    KillHudByMessage(static_cast<std::uint32_t>(message));
}

void SetLineCountQuery(LineCountQuery query)
{
    gLineCount = query;
}

int LineCount(int message)
{
    return gLineCount != nullptr ? gLineCount(message) : 1;
}

void SetStyle(int style)
{
    gStyle = style;
}

int Style()
{
    return gStyle;
}

void Reset()
{
    gShown = cShown{};
    gStyle = 0;
}

} // namespace MessPlayerManager
