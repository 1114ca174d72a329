#include "ui/MessPlayer.h"

void cMessPlayer::Start(std::uint32_t number)
{
    fileId = number;
    open = 1;
}

void cMessPlayer::Sync(const void* source, int frame)
{
    syncSource = source;
    syncFrame = frame;
}

void cMessPlayer::Close()
{
    open = 0;
}

void cMessPlayer::SetMode(std::uint8_t value)
{
    mode = value;
}
