// The em0070's armour breaks: five stages that fall as the hit points
// drop, their thresholds in the order of armourOrder, one break cue a call.

#include "enemy/em0070.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "obj/ChildFanOut.h"
#include "weapon/wp0140.h"

namespace {

constexpr float kNever = -1.0e7f;
// The thresholds of the stages 30, 29, 28 and 27 by armourOrder (0 and 4
// share a row; an order outside is row 0).
constexpr float kThresholds[4][4] = {
    {0.9f, 0.5f, 0.6f, 0.8f},
    {0.8f, 0.9f, 0.5f, 0.6f},
    {0.9f, 0.6f, 0.8f, 0.5f},
    {0.5f, 0.9f, 0.6f, 0.8f},
};
constexpr float kFinalStage = 0.3f;
constexpr int kBreakCue = 12, kFinalCueA = 13, kFinalCueB = 127;

} // namespace

em0070::cStageThresholds em0070::StageThresholds() const
{
    const auto order = static_cast<unsigned>(armourOrder);
    const float(&row)[4] = kThresholds[order < 4 ? order : 0];
    cStageThresholds t{{row[0], row[1], row[2], row[3], kFinalStage}};
    if (powerMode != 0) {
        t.at[0] = 0.9f;
        for (int i = 1; i < 5; ++i)
            t.at[i] = kNever;
    } else if (kneelMode != 0) {
        t.at[0] = 1.0f;
    }
    if (objId == kEm0076)
        for (float& v : t.at)
            v = kNever;
    return t;
}

// Each stage not broken yet whose threshold is at least the ratio of the
// hit points breaks, in the order 30, 29, 28, 27, 31; the first break of
// the call plays the cue (unless silent). A maximum of 0 counts as ratio 0.
int em0070::CheckArmourBreak(int silent)
{
    if (scriptMode != 0)
        return 0;
    const float ratio = maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.0f;
    const cStageThresholds t = StageThresholds();
    constexpr std::uint32_t kBits[5] = {kPiece30, kPiece29, kPiece28, kPiece27, kPiece31};
    constexpr int kEffects[4] = {11, 12, 13, 14};
    int broken = 0;
    for (int i = 0; i < 5; ++i) {
        if ((pieceDamage & kBits[i]) != 0 || t.at[i] < ratio)
            continue;
        pieceDamage |= kBits[i];
        if (broken++ == 0 && silent == 0) {
            PlaySe(kBreakCue, static_cast<int>(kOwner), 1, 0);
            ++breakCues;
        }
        HwDebugPrint("[em0070] armour stage %d\n", 30 - i < 27 ? 31 : 30 - i);
        if (i < 4) {
            const int effect = i == 0 && powerMode != 0 ? 35 : kEffects[i];
            EspManager::CallEffectOnObject(kOwner, effect, &timeScaleHandle, this, 0, this, 2);
            if (i < 2)
                RetireChild(backPiece[i]);
            continue;
        }
        if (silent == 0) {
            PlaySe(kFinalCueA, static_cast<int>(kOwner), 1, 0);
            motion.sounds.StopAll();
            PlaySe(kFinalCueB, static_cast<int>(kOwner), 1, 0);
        }
        EspManager::CallEffectOnObject(kOwner, objId == kEm0071 ? 19 : 15, &timeScaleHandle, this, 0, this, 2);
        EspManager::CallEffectOnObject(kOwner, objId == kEm0071 ? 9 : 10, &timeScaleHandle, this, 0, this, 2);
        if (auto* head = dynamic_cast<wp0140*>(LiveObject(headPiece))) {
            head->alternateLook = 1;
            head->SwapLook();
        }
    }
    return broken;
}
