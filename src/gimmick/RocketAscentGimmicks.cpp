#include "gimmick/RocketAscentGimmicks.h"

#include "gimmick/gm05/gm056b.h"
#include "hw/debug/HwDebug.h"
#include "obj/cObj.h"

#include <unordered_map>

namespace RocketAscentGimmicks {

namespace {

std::unordered_map<const cObj*, cRocketGimmickWords>& Table()
{
    static std::unordered_map<const cObj*, cRocketGimmickWords> table;
    return table;
}

void LogOp(const cObj* object, const char* what, int value)
{
    HwDebugPrint("[%05x] %s %d\n", object->objId, what, value);
}

} // namespace

cRocketGimmickWords& Words(const cObj* object)
{
    static cRocketGimmickWords scratch;
    if (object == nullptr) {
        scratch = cRocketGimmickWords();
        return scratch;
    }
    return Table()[object];
}

void Reset()
{
    Table().clear();
}

void Action(cObj* rocket, int n)
{
    if (rocket == nullptr)
        return;
    Words(rocket).lastAction = n;
    LogOp(rocket, "action", n);
}

void FinalPose(cObj* rocket)
{
    if (rocket == nullptr)
        return;
    Words(rocket).finalPose = 1;
    LogOp(rocket, "final pose", 1);
}

void Settle(cObj* floater)
{
    if (floater == nullptr)
        return;
    Words(floater).settled = 1;
    LogOp(floater, "settle", 1);
}

void SetHeight(cObj* tower, int height)
{
    if (tower == nullptr)
        return;
    Words(tower).height = height;
    LogOp(tower, "height", height);
    if (gm056b* overlay = AsGm056b(tower)) {
        if (height != 0)
            overlay->StartFade(static_cast<float>(height));
        else
            overlay->Stop();
    }
}

void FollowPlayer(cObj* tower)
{
    if (tower == nullptr)
        return;
    Words(tower).start = 1;
    if (gm056b* overlay = AsGm056b(tower))
        overlay->followPlayer = 1;
}

int IsGlowing(const cObj* planet)
{
    return planet != nullptr && Words(planet).glowing != 0 ? 1 : 0;
}

int IsLit(const cObj* planet)
{
    return planet != nullptr && Words(planet).lit != 0 ? 1 : 0;
}

void Light(cObj* planet)
{
    if (planet == nullptr)
        return;
    cRocketGimmickWords& w = Words(planet);
    w.lit = 1;
    w.glowing = 1;
    LogOp(planet, "light", 1);
}

void Fall(cObj* planet)
{
    if (planet == nullptr)
        return;
    Words(planet).fallen = 1;
    LogOp(planet, "fall", 1);
}

void ResetPlanet(cObj* planet)
{
    if (planet == nullptr)
        return;
    cRocketGimmickWords& w = Words(planet);
    w.lit = w.glowing = w.hit = w.fallen = w.success = 0;
    LogOp(planet, "reset", 0);
}

void ScriptHook(cObj* planet, int n)
{
    if (planet == nullptr)
        return;
    Words(planet).hook = n;
    LogOp(planet, "script hook", n);
}

void Launch(cObj* meteor, float x, float z)
{
    if (meteor == nullptr)
        return;
    cRocketGimmickWords& w = Words(meteor);
    w.launched = 1;
    w.targetX = x;
    w.targetZ = z;
    LogOp(meteor, "launch", 1);
}

} // namespace RocketAscentGimmicks
