// The em0050 caught by the player (43): it faces the player at once, then
// is drawn to 1.5 units before it, 30 % of the way left a frame.

#include "enemy/em0050.h"

#include "obj/Player.h"

#include <cmath>

// Steps 0 and 1 run in the same call. A parameter of 0 leaves step 1 once workTimer has run out,
// and any other value plays motion 104 to its end and goes idle. Step 2 starts the second motion,
// and step 3 does the pull.
void em0050::ActCaught()
{
    inReaction = 1;
    attackCountered = 0;
    useChannel1 = 1;
    if (step == 0) {
        ResetBoneScales();
        if (gPlayer != nullptr) {
            AlignUpWithPlayer();
            SetTargetAngleToPos(gPlayer->Position());
            TurnToTargetAngle(1.0f, kPi);
        }
        PlayMotionNoSeq("104", 3.0f, 0x20);
        PlaySe(95, static_cast<int>(kOwner), 1, 0);
        workTimer = 10.0f;
        const D3DXVECTOR4 before =
            gPlayer != nullptr ? OwnPoint(gPlayer->Root().world, 0.0f, 0.0f, 1.5f) : Position();
        // The offset is taken once, in world space, so the pull aims at the spot in front of the
        // player as it was on the catch. Without a player it is zero.
        workVec = before - Position();
        step = 1;
    }
    if (step == 1) {
        gravityOn = 0;
        if (motion.Update() != 0) {
            ReturnToIdle();
            return;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
        if (parameter == 0) {
            workTimer -= timeScale;
            if (workTimer <= 0.0f)
                step = 2;
        }
        return;
    }
    if (step == 2) {
        PlayMotionNoSeq("101", 3.0f);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        workCount = 1;
        step = 3;
    }
    if (gPlayer != nullptr && workCount != 0) {
        gravityOn = 0;
        const float d = std::sqrt(workVec.x * workVec.x + workVec.y * workVec.y + workVec.z * workVec.z);
        if (d < 0.1f)
            workCount = 0;
        if (d > 0.0f) {
            // At a timeScale of 1 an offset of 2.0 moves the body 0.6 and leaves 1.4, then 0.98.
            // Once less than 0.1 is left, workCount is cleared and root motion takes over from the
            // next frame.
            const float k = 0.3f * timeScale;
            const D3DXVECTOR4 s(workVec.x * k, workVec.y * k, workVec.z * k, 0.0f);
            D3DXVECTOR4& at = Position();
            at.x += s.x, at.y += s.y, at.z += s.z;
            workVec.x -= s.x, workVec.y -= s.y, workVec.z -= s.z;
        }
    } else {
        motion.ApplyRootMotion(1.0f, 1.0f);
    }
    if (motion.Update() != 0)
        ReturnToIdle();
}
