// The normalisation before a forced action: no pending move, a short
// protection, the combo reset and the special mode's time back to normal.

#include "player/pl0000.h"

#include "scene/GameProgress.h"
#include "scene/TimeScale.h"

namespace {

constexpr int kSpecialChannel = 1;

} // namespace

void pl0000::PrepareForcedAction(int spendGauge)
{
    if (spendGauge != 0)
        cGameProgress::SpendGauge400();
    ClearPendingMove();
    noDamageTimer = 3.0f;
    specialHurtTimer = 3.0f;
    frame.skipHitCheck = 1;
    ResetCombo(0);
    if (specialModeActive != 0) {
        specialModeScale = 1.0f;
        TimeScaleManager::SetChannelScale(kSpecialChannel, 1.0f);
    }
}
