#include "render/Afterimage.h"

#include "hw/debug/HwDebug.h"
#include "hw/graphic/cTargetTexture.h"

void cAfterimage::ResetTargets(cTargetTexture* primary, cTargetTexture* alternate)
{
    toggle_ = 0;
    captureTarget = primary;
    blendSource = alternate;
}

void cAfterimage::Update(bool requested, cTargetTexture* primary, cTargetTexture* alternate, std::int32_t width,
                         std::int32_t height)
{
    if (coolDown_ != 0) {
        --coolDown_;
    } else if (requested) {
        if (active_ != 0 || starting_ != 0) {
            active_ = 1;
        } else {
            // Without its second target the effect does not start; the next
            // requested frame tries again.
            if (alternate == nullptr ||
                (!alternate->IsBound() && alternate->Create(width, height, 0, 0, 0, 0) == 0)) {
                HwDebugPrint("[Afterimage] 残像ターゲットの作成に失敗しました\n");
            } else {
                toggle_ = 1;
                starting_ = 1;
            }
        }
    } else if (active_ != 0) {
        active_ = 0;
        starting_ = 0;
        coolDown_ = kCoolDownFrames;
        captureTarget = primary;
        blendSource = alternate;
        return;
    } else {
        // A start that never became active ends here too, so the next
        // request creates the target again before using it.
        starting_ = 0;
        if (alternate != nullptr && alternate->IsBound())
            alternate->ReleaseAll();
    }
    if (active_ == 0) {
        captureTarget = primary;
        blendSource = alternate;
        return;
    }
    if (toggle_ == 1) {
        toggle_ = 0;
        captureTarget = alternate;
        blendSource = primary;
    } else {
        toggle_ = 1;
        captureTarget = primary;
        blendSource = alternate;
    }
}
