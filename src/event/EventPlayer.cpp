#include "event/EventPlayer.h"

#include "event/EventSystem.h"
#include "hw/debug/HwDebug.h"

int EventPlayer::TakeChannel()
{
    for (int i = 0; i < kChannels; ++i) {
        if (channelUsed_[i] == 0) {
            channelUsed_[i] = 1;
            return i;
        }
    }
    return -1;
}

void EventPlayer::FreeChannel(int channel)
{
    if (channel >= 0 && channel < kChannels)
        channelUsed_[channel] = 0;
}

void EventPlayer::ClearChannels()
{
    for (int& used : channelUsed_)
        used = 0;
    lastSkipped_ = 0;
    skipChain_ = 0;
}

int EventPlayer::IsChannelUsed(int channel) const
{
    return channel >= 0 && channel < kChannels ? channelUsed_[channel] : 0;
}

void EventPlayer::StartCounter()
{
    if (skipChain_ != 0)
        return;
    lastSkipped_ = 0;
    skipChain_ = 1;
}

int EventPlayer::Play(int kind, int number, int)
{
    HwDebugPrint("[EventPlayer] event %d:%02x not started: no event pool yet", kind, number);
    return 0;
}

int EventPlayer::PlaySecond(int kind, int number, int)
{
    HwDebugPrint("[EventPlayer] second event %d:%02x not started: no event pool yet", kind, number);
    return 0;
}

EventPlayer& EventPlayer::Instance()
{
    static EventPlayer player;
    return player;
}

void StartEventPlayerCounter() { EventPlayer::Instance().StartCounter(); }

int GetEventPlayerCounter() { return EventPlayer::Instance().GetLastSkipped(); }
