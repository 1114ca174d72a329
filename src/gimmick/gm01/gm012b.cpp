/*
 * Turns a wheel about its z angle on each PreUpdate while stopped is 0. StartSpin and RunDown only
 * write the shared speed and decay, which the next PreUpdate acts on.
 */
#include "gimmick/gm01/gm012b.h"

#include "obj/ObjLiveAs.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kWheelTurn = 2.0f * std::numbers::pi_v<float>;

} // namespace

int gm012b::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    LoadEffectBank(kId, "gm012b");
    spinSpeed = 0.0f;
    stopped = 1;
    decay = 1.0f;
    Root().order = kRotationOrder;
    UpdateMatrices();
    return 1;
}

void gm012b::PreUpdate()
{
    if (stopped == 0) {
        float& z = Angles().z;
        z += spinSpeed;
        if (z >= kWheelTurn)
            z -= kWheelTurn;
        else if (z <= -kWheelTurn)
            z += kWheelTurn;
        if (decay != 1.0f) {
            spinSpeed *= decay;
            // A factor below 1 never brings the speed to exactly 0, hence the threshold. From 0.1
            // at factor 0.97 it takes 232 frames.
            if (std::fabs(spinSpeed) <= kStopSpeed)
                stopped = 1;
        }
    }
    UpdateMatrices();
}

void gm012b::StartSpin(cGameObj* wheel, float speed)
{
    if (gm012b* w = ObjLiveAs<gm012b>(wheel)) {
        w->spinSpeed = speed;
        // This undoes an earlier run-down, so RunDown has to come after StartSpin.
        w->decay = 1.0f;
        w->stopped = 0;
    }
}

void gm012b::RunDown(cGameObj* wheel, float factor)
{
    if (gm012b* w = ObjLiveAs<gm012b>(wheel))
        w->decay = factor;
}
