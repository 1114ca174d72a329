// The em0000 bodies of standing, moving about and falling (actions 0, 4-11
// and 41). For now the combat wait only stands: it loops motion 000.

#include "enemy/em0000.h"

#include "model/cMotion.h"

namespace {

constexpr int kStandMotion = 0x000;
constexpr float kStandBlend = 8.0f;

} // namespace

void em0000::ExecCombatWait()
{
    switch (step) {
    case 0:
        PlayMotion(kStandMotion, kStandBlend, 0);
        ++step;
        [[fallthrough]];
    case 1:
        motion.SetSpeed(timeScale);
        if (motion.Update() != 0 && motion.GetMotion())
            PlayMotion(kStandMotion, 0.0f, 0);
        break;
    default:
        break;
    }
}
