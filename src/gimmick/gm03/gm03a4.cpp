/*
 * Commands set a target alpha and start or stop effects, and PostUpdate carries the change out
 * frame by frame. It also advances the texture scroll of mesh 2 on the global time scale.
 */
#include "gimmick/gm03/gm03a4.h"

#include "esp/EspCallEffect.h"
#include "model/cModelMesh.h"
#include "state/TimeScale.h"

#include <algorithm>

int gm03a4::Init()
{
    if (InitModel() == 0)
        return 0;
    LoadEffectBank(kId, "gm03a4");
    if (cModelMesh* m = GetMesh(0)) {
        m->SetBlendMode(1);
        m->SetFlags(0x40, 0);
    }
    Scale() = D3DXVECTOR4(kScale, kScale, kScale, Scale().w);
    targetAlpha = 1.0f;
    return 1;
}

void gm03a4::StartEffect(int n)
{
    EspManager::CallEffectOnObject(kId, n, &gDefaultTimeScale, this, n, this, 0);
}

void gm03a4::OnEventCommand(int command)
{
    switch (command) {
    case 0:
        targetAlpha = 1.0f;
        SetAlpha(1.0f);
        EspManager::KillByKey(0, this, 0);
        EspManager::KillByKey(1, this, 0);
        break;
    case 10:
        targetAlpha = 1.0f;
        SetAlpha(1.0f);
        StartEffect(0);
        break;
    case 11:
        // The alpha is set to full while the target is 0, so mesh 0 fades from 1 in about 20 steps
        // of 0.05.
        targetAlpha = 0.0f;
        SetAlpha(1.0f);
        EspManager::EndByKey(10.0f, 0, this, 0);
        StartEffect(1);
        break;
    default:
        break;
    }
}

void gm03a4::PostUpdate()
{
    UpdateMatrices();
    if (cModelMesh* m = GetMesh(2)) {
        scroll += GlobalTimeScaleHandles[0].GetScale() * kScroll;
        // One correction is enough while a step stays below 1: 0.998 + 0.005 = 1.003 becomes
        // 0.003. The second branch serves a negative scale.
        if (scroll > 1.0f)
            scroll -= 1.0f;
        else if (scroll < 0.0f)
            scroll += 1.0f;
        const float* uv = m->GetUvScroll();
        m->SetUvScroll(uv != nullptr ? uv[0] : 0.0f, scroll);
    }
    if (cModelMesh* m = GetMesh(0)) {
        const float a = m->GetAlpha();
        m->SetAlpha(a + std::clamp(targetAlpha - a, -kAlphaStep, kAlphaStep));
    }
}
