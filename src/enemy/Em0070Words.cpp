#include "enemy/Em0070Words.h"

#include "enemy/OneKillReport.h"
#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"
#include "obj/cObj.h"
#include "sound/cObjRef.h"

namespace {

struct cEm0030Word {
    cObjRef enemy;
    std::int32_t value = 0;
};
cEm0030Word gEm0030Words[3];

cEm0030Word* FindEm0030(cObj* enemy, bool add)
{
    for (cEm0030Word& w : gEm0030Words)
        if (w.enemy.Get() == enemy)
            return &w;
    if (add)
        for (cEm0030Word& w : gEm0030Words)
            if (w.enemy.Get() == nullptr) {
                w.enemy.Set(enemy);
                w.value = 0;
                return &w;
            }
    return nullptr;
}

} // namespace

cEm0070Words& Em0070Words()
{
    static cEm0070Words words;
    return words;
}

void Em0070Drop(cObj* enemy)
{
    if (enemy == nullptr)
        return;
    ++Em0070Words().dropped;
    HwDebugPrint("[em0070] drop\n");
}

void Em0070Reinforce(cObj* enemy)
{
    if (enemy != nullptr)
        HwDebugPrint("[em0070] reinforcement run\n");
}

void Em0070Return(cObj* enemy)
{
    if (enemy != nullptr)
        HwDebugPrint("[em0070] return\n");
}

void Em0074SetDrop(cObj* enemy, int value)
{
    if (enemy != nullptr)
        HwDebugPrint("[em0074] drop word %d\n", value);
}

int Em0030EffectWord(cObj* enemy)
{
    const cEm0030Word* w = enemy != nullptr ? FindEm0030(enemy, false) : nullptr;
    return w != nullptr ? w->value : 0;
}

void Em0030SetEffectWord(cObj* enemy, int value)
{
    if (cEm0030Word* w = enemy != nullptr ? FindEm0030(enemy, true) : nullptr)
        w->value = value;
}

void ResetEm0070Words()
{
    Em0070Words() = cEm0070Words{};
    for (cEm0030Word& w : gEm0030Words) {
        w.enemy.Set(nullptr);
        w.value = 0;
    }
}

void Em0070OneKill(cObj* enemy)
{
    if (enemy != nullptr && (enemy->flags.load() & cObj::kFlagGameObj) != 0)
        OneKillReport::Report(static_cast<cGameObj*>(enemy));
}
