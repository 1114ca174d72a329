// What the enemies ask of the player: the target their throws aim at and
// the weapon-drop word, the marks their defences queue.

#include "player/pl0000.h"

#include "hw/math/cRandom.h"
#include "obj/TargetManager.h"

namespace {

constexpr int kDropValueLow = 5, kDropValueHigh = 10;

} // namespace

cObj* pl0000::RedirectTarget(cObj* object) const
{
    return ridingEnemy != 0 && mRideEm0603Obj != nullptr ? mRideEm0603Obj : object;
}

void pl0000::RollWeaponDropValue()
{
    weaponDropWord = gRandom.RangeInt(kDropValueLow, kDropValueHigh);
}

// Until the player's side of the escort exists the slide asks nothing of it.
void pl0000::EnemySlideHook(cObj* enemy, cObj* escort)
{
    static_cast<void>(enemy);
    static_cast<void>(escort);
}

void pl0000::TakeEnemyMarks(std::uint32_t marks)
{
    if ((marks & TargetManager::kPlayerMarkRepelled) != 0)
        repelledFlag = 1;
    if ((marks & TargetManager::kPlayerMarkDeflect) != 0)
        deflectWord = 1;
    if ((marks & TargetManager::kPlayerMarkHold) != 0)
        enemyHold = 1;
    if ((marks & TargetManager::kPlayerMarkClearCounter) != 0)
        ClearCounter();
    // A raise and a lower in one frame: the raise stands.
    if ((marks & TargetManager::kPlayerMarkEnemyHoldBlockOff) != 0)
        enemyHoldBlock = 0;
    if ((marks & TargetManager::kPlayerMarkEnemyHoldBlockOn) != 0)
        enemyHoldBlock = 1;
    if ((marks & TargetManager::kPlayerMarkRoomHoldBlockOff) != 0)
        roomHoldBlock = 0;
    if ((marks & TargetManager::kPlayerMarkRoomHoldBlockOn) != 0)
        roomHoldBlock = 1;
    if ((marks & TargetManager::kPlayerMarkFinisherSlow) != 0)
        SlowWorldTime(0.05f, 30.0f, 1);
}
