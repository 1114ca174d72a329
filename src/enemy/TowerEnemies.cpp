/*
 * Logs what a room asks of the snake and of Ruzor, and for Ruzor's placing and settling also acts
 * on the object. The snake calls and SetRuzorWords leave no state behind. Null objects are ignored
 * throughout.
 */
#include "enemy/TowerEnemies.h"

#include "enemy/em1000.h"
#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"

namespace TowerEnemies {

void ClearHomeRange(cGameObj* snake)
{
    if (snake != nullptr)
        HwDebugPrint("[em0020] home range cleared\n");
}

void StartSnakeRun(cGameObj* snake, const char* run)
{
    if (snake != nullptr)
        HwDebugPrint("[em0020] %s run\n", run);
}

void SetRuzorWords(cGameObj* ruzor, int first, int second)
{
    if (ruzor != nullptr)
        HwDebugPrint("[em1000] control words %d %d\n", first, second);
}

void PlaceRuzor(cGameObj* ruzor, const D3DXVECTOR4& position)
{
    if (ruzor == nullptr)
        return;
    ruzor->Position() = position;
    // The position is written for any object; an em1000 is also put through PlaceAndIdle with its
    // current angles.
    if (em1000* e = AsEm1000(ruzor))
        e->PlaceAndIdle(position, e->Angles());
    HwDebugPrint("[em1000] placed at (%.2f, %.2f, %.2f)\n", static_cast<double>(position.x),
                 static_cast<double>(position.y), static_cast<double>(position.z));
}

void SettleRuzor(cGameObj* ruzor)
{
    if (ruzor == nullptr)
        return;
    // Passes the object's own position and angles, so no move is asked for.
    if (em1000* e = AsEm1000(ruzor))
        e->PlaceAndIdle(e->Position(), e->Angles());
    HwDebugPrint("[em1000] settled\n");
}

} // namespace TowerEnemies
