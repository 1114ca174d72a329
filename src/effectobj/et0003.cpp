#include "effectobj/et0003.h"

int et0003::Init()
{
    markKind = variant;
    markScale = Scale().x;
    return 1;
}

void et0003::Update()
{
    UpdateAttach();
    markFrames -= timeScale > 0.0f ? timeScale : 1.0f;
    if (markFrames <= 0.0f) {
        Detach(0);
        Retire();
        return;
    }
    cGameObj::Update();
}

et0003* AsEt0003(cObj* object) { return dynamic_cast<et0003*>(object); }
