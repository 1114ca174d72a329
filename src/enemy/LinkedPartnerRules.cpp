/*
 * Holds the rules of a partner's link with the player: where to stand, which step a phase is in,
 * who is held, and what the last blow does.
 */
#include "enemy/LinkedPartnerRules.h"

#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"

#include <cmath>

void PartnerStandPoint(cGameObj& partner, int side, D3DXVECTOR4* position, float* yaw)
{
    constexpr float kAhead = 83.0f, kUp = 1.0f, kSideTurn = 2.0943952f, kFaceBack = 3.14159265f;
    // Side 1 turns by -120 degrees, side 2 by +120, and other values stand straight ahead.
    const float turn = side == 1 ? -kSideTurn : side == 2 ? kSideTurn : 0.0f;
    const float heading = WrapAngle(partner.Angles().y + turn);
    const D3DXVECTOR4& at = partner.Position();
    *position = D3DXVECTOR4(at.x + std::sin(heading) * kAhead, at.y + kUp, at.z + std::cos(heading) * kAhead, 1.0f);
    *yaw = WrapAngle(heading + kFaceBack);
}

int LinkPhaseStep(int step, int linkState, int lastPhase)
{
    if (linkState < 1 || linkState > lastPhase)
        return step;
    // Phase n owns steps 2n and 2n + 1: with linkState 2, steps 4 and 5 stay and others become 4.
    const int phaseStep = 2 * linkState;
    return step == phaseStep || step == phaseStep + 1 ? step : phaseStep;
}

bool HeldInPlayerLink(const cGameObj& partner)
{
    const cPlayerView* player = MainPlayerView();
    return player != nullptr && player->EnemyLink(1) == &partner;
}

int LinkPressDamage(int presses)
{
    return presses < 2 ? 1500 : presses < 5 ? 3000 : 5000;
}

void TakeLinkPressBlow(cGameObj& partner, int presses, std::int32_t survived, std::int32_t died)
{
    const int damage = LinkPressDamage(presses);
    partner.ApplyDamage(damage, 0, 0);
    // Read after ApplyDamage, so this blow's own damage decides between the two actions.
    const std::int32_t next = partner.hp >= 1 ? survived : died;
    partner.SetAction(cObj::kModeNormal, next, 0, 0);
    HwDebugPrint("[0x%x] last blow of %d presses: %d damage, action %d\n", partner.objId, presses, damage, next);
}
