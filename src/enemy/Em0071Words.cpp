/*
 * Keeps one record of the bridge enemy, the gimmick it holds and its scripted word; either setter
 * replaces the enemy on record.
 */
#include "enemy/Em0071Words.h"

#include "hw/debug/HwDebug.h"

cEm0071Words& Em0071Words()
{
    static cEm0071Words words;
    return words;
}

void Em0071SetScripted(cObj* enemy, int value)
{
    if (enemy == nullptr)
        return;
    cEm0071Words& w = Em0071Words();
    if (w.enemy.Get() != enemy)
        w.enemy.Set(enemy);
    // Logs only a change, so repeating the same value stays quiet.
    if (w.scripted != value)
        HwDebugPrint("[em0071] scripted word %d\n", value);
    w.scripted = value;
}

void Em0071HoldGimmick(cObj* enemy, cObj* gimmick)
{
    if (enemy == nullptr)
        return;
    Em0071Words().enemy.Set(enemy);
    Em0071Words().held.Set(gimmick);
    HwDebugPrint("[em0071] holds gm%04x\n", gimmick != nullptr ? gimmick->objId & 0xffff : 0);
}
