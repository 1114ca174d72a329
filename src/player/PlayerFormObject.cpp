#include "player/PlayerFormObject.h"

#include "obj/cObj.h"

namespace player_form {

namespace {

constexpr float kWalkGrowth = 1.6f;

} // namespace

void StartFormWalk(cObj* form)
{
    if (form == nullptr)
        return;
    D3DXVECTOR4& s = form->Scale();
    s.x *= kWalkGrowth;
    s.y *= kWalkGrowth;
    s.z *= kWalkGrowth;
    form->SetAction(cObj::kModeNormal, 1, 2, 0);
}

void FormUpdate(cObj* form)
{
    if (form != nullptr && !form->IsRetired())
        form->Update();
}

} // namespace player_form
