#include "player/SpawnAimedBullet.h"

#include <mutex>

namespace {

std::mutex gLock;
int gCount = 0;
AimedBulletCall gLast;

} // namespace

void SpawnAimedBullet(const cObj* owner, int type, const D3DXVECTOR4& position, const D3DXVECTOR4& direction,
                      const cObj* attacker)
{
    std::lock_guard<std::mutex> hold(gLock);
    ++gCount;
    gLast = AimedBulletCall{owner, type, position, direction, attacker};
}

int AimedBulletCount()
{
    std::lock_guard<std::mutex> hold(gLock);
    return gCount;
}

AimedBulletCall LastAimedBullet()
{
    std::lock_guard<std::mutex> hold(gLock);
    return gLast;
}

void ResetAimedBullets()
{
    std::lock_guard<std::mutex> hold(gLock);
    gCount = 0;
    gLast = AimedBulletCall{};
}
