#include "ui/HudStatusTimer.h"

std::atomic<std::int32_t> HudStatusTimer{0};

namespace {
std::atomic<int> gReviveNotices{0};
}

void HudReviveNotice()
{
    gReviveNotices.fetch_add(1, std::memory_order_relaxed);
}

int HudReviveNoticeCount()
{
    return gReviveNotices.load(std::memory_order_relaxed);
}
