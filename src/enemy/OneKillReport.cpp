/*
 * Turns an enemy's yaw and position into a world matrix and hands it to one program-wide handler,
 * held in an atomic so it can be replaced while another thread reports.
 */
#include "enemy/OneKillReport.h"

#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"

#include <atomic>

namespace OneKillReport {

namespace {

std::atomic<Handler> gHandler{nullptr};

} // namespace

void SetHandler(Handler handler)
{
    gHandler.store(handler);
}

Handler GetHandler()
{
    return gHandler.load();
}

void Report(cGameObj* enemy)
{
    if (enemy == nullptr)
        return;
    D3DXMATRIX m;
    D3DXMatrixRotationYawPitchRoll(&m, enemy->Angles().y, 0.0f, 0.0f);
    m._41 = enemy->Position().x;
    m._42 = enemy->Position().y;
    m._43 = enemy->Position().z;
    HwDebugPrint("[%05x] one-kill\n", enemy->objId);
    // Loaded once into h, so the pointer tested is the pointer called even if SetHandler stores
    // null in between.
    if (Handler h = gHandler.load())
        h(m);
}

} // namespace OneKillReport
