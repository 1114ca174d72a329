#include "effectobj/et0010.h"

void et0010::Update()
{
    if (activeTimer > 0.0f)
        activeTimer -= timeScale;
    cGameObj::Update();
}

void et0010::Activate(cObj* prop)
{
    if (auto* e = dynamic_cast<et0010*>(prop))
        e->activeTimer = kActiveFrames;
}

int et0010::IsActive(const cObj* prop)
{
    const auto* e = dynamic_cast<const et0010*>(prop);
    return e != nullptr && e->activeTimer > 0.0f ? 1 : 0;
}
