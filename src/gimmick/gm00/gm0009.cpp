/*
 * Watches a distance and uses the triggered mark as its one state: before it, coming near starts a
 * motion; after it, the motion is advanced and going far away retires the object. The variant
 * picks both the motion and what the distance is measured to. While the sound sync event flag is
 * set, Watch returns early, holding the trigger, cue timer and motion alike.
 */
#include "gimmick/gm00/gm0009.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/MotFile.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"

#include <cmath>

namespace {

constexpr const char* kBoxMotions[] = {"gm0009_000.mot", "gm0009_001.mot", "gm0009_002.mot"};
constexpr int kCueVariant = 2;
constexpr int kPointVariant = 1;

float DistanceTo(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

int gm0009::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    LoadSoundBank();
    timeScale = timeScaleHandle.SetChannel(3);
    triggered = 0;
    // Init writes defaults here, so a reference point or trigger distance of one's own must be set
    // afterwards.
    referencePoint = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    cueTimer = 0.0f;
    cueCount = 0;
    triggerDistance = kTriggerDistance;
    UpdateMatrices();
    return 1;
}

void gm0009::Watch()
{
    timeScale = timeScaleHandle.GetScale();
    if (GameFlags::Test(2, GameFlags::kEventSoundSync))
        return;
    D3DXVECTOR4 reference = referencePoint;
    // Variant 1 measures from the fixed point and so works without a player.
    if (variant != kPointVariant) {
        if (gPlayer == nullptr)
            return;
        reference = gPlayer->Position();
    }
    if (triggered == 0) {
        if (DistanceTo(reference, Position()) < triggerDistance) {
            // Marked before the motion is looked up, so a missing motion is logged once and not
            // searched for every frame.
            triggered = 1;
            HwDebugPrint("[gm0009] triggered\n");
            if (variant >= 0 && variant <= 2) {
                std::uint32_t size = 0;
                void* data = ownPack.FindByName(kBoxMotions[variant], &size);
                if (data != nullptr)
                    motion.Play(MotFile::Make(data, size), 0.0f, 0.0f, 1.0f, 0, 0);
                else
                    HwDebugPrint("[gm0009] no motion %s\n", kBoxMotions[variant]);
            }
        }
        // The motion and cue timer first advance in the frame after the trigger.
        return;
    }
    if (variant == kCueVariant && cueCount == 0) {
        cueTimer += timeScale;
        // The limit itself does not count: at time scale 1 the cue comes in the 141st frame after
        // the trigger. The count then blocks a repeat.
        if (cueTimer > kCueFrames) {
            ObjSoundPlaySeOnObject("gm0009", 0, this, -1);
            cueCount = 1;
        }
    }
    motion.SetSpeed(timeScale);
    motion.Update();
    // The gap between 9 and 30 units keeps small movements at the trigger's edge from ending the
    // motion.
    if (DistanceTo(reference, Position()) > kRetireDistance) {
        HwDebugPrint("[gm0009] retired\n");
        Retire();
    }
}
