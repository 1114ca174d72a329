// The carried flight of the last chapter's sky battle (402) and its fatal
// end (403): the player clings to a carrier (one of em0600's attack parts,
// or none at the room script's start) and steers it; any hit kills.

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "hw/debug/HwDebug.h"
#include "obj/EnemyPartnerCalls.h"
#include "scene/InputMode.h"
#include "scene/SetPieceWords.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFlightCamera = 7;
constexpr int kFlightIdle = 0x000;
constexpr float kFlightTopSpeed = 0.8f;
// The steering's change of velocity a frame (full speed after 160 frames).
constexpr float kFlightAccel = 0.005f;
constexpr float kFlightGlideStep = 0.5f;
// Every frame the position is drawn toward this point by 0.06 %.
constexpr float kFlightHome[3] = {0.0f, 500.0f, -3000.0f};
constexpr float kFlightHomeKeep = 0.9994f;
constexpr float kFlightTiltScale = 0.31415927f, kFlightTiltLimit = 0.0034906585f;
constexpr float kFlightDeadZone = 300.0f, kFlightAxisSpan = 700.0f;

float FlightLength(const float* v)
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// v scaled down to the length when longer.
void FlightLimit(float* v, float length)
{
    const float l = FlightLength(v);
    if (l > length) {
        const float k = length / l;
        v[0] *= k;
        v[1] *= k;
        v[2] *= k;
    }
}

} // namespace

// The raw pad axis (-1000..1000) as a stick value: 0 within 300 of the
// centre, else up to 1 at full tilt with the axis' sign.
float pl0000::FlightAxis(float raw)
{
    const float a = std::fabs(raw);
    if (a <= kFlightDeadZone)
        return 0.0f;
    return std::copysign(std::min((a - kFlightDeadZone) / kFlightAxisSpan, 1.0f), raw);
}

void pl0000::BeginCarriedFlight(cObj* carrier)
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    flightDown = 0;
    EnterFatalHitMode(carrier);
    HwDebugPrint("[Player] carried flight begins (carrier 0x%x)\n", carrier != nullptr ? carrier->objId : 0u);
}

void pl0000::EndCarriedFlight()
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    LeaveFatalHitMode();
    HwDebugPrint("[Player] carried flight ends\n");
}

// pl0000::CarriedFlight. In: the left stick (the right one where it is
// pushed further, unless gInputModeWord), the script's glide bit, the
// carrier and its stop word. State: the flight velocity in actVec. Out: the
// player moved by it and drawn toward the sky battle's centre, the
// carrier's tilt.
void pl0000::CarriedFlight()
{
    auto& objFlags = flags;
    objFlags.fetch_and(~kFlagBodyPush);
    frame.collisionResponseOff = 1;
    frame.moveFrameWord = 0;
    frame.costumePartRequest = 1;
    EndSlowState(0);
    CameraManager::MainCamera().RequestMode(kFlightCamera);

    float hx = -FlightAxis(mPadInput.leftX);
    float hy = -FlightAxis(mPadInput.leftY);
    if (gInputModeWord.load(std::memory_order_relaxed) == 0) {
        // The right stick on the left stick's scale: it steers where it is
        // pushed further.
        const float rx = -FlightAxis(mPadInput.rightX), ry = -FlightAxis(mPadInput.rightY);
        if (std::fabs(rx) > std::fabs(hx))
            hx = rx;
        if (std::fabs(ry) > std::fabs(hy))
            hy = ry;
    }
    const bool glide = (flightScriptFlags.load(std::memory_order_relaxed) & kFlightGlideBit) != 0;
    if (glide) {
        Position().z += kFlightGlideStep * timeScale;
        hx = hy = 0.0f;
    }

    float* v = actionWork.actVec;
    if (step == 0) {
        PlayActionMotion("pl0010.dat", kFlightIdle, kMotionNone, 0.0f, 0.0f, 0);
        Angles().x = Angles().y = Angles().z = 0.0f;
        v[0] = v[1] = v[2] = 0.0f;
        step = 1;
    }
    UpdateActionMotion();

    cObj* carrier = FieldPartner(flightCarrier);
    if (carrier != nullptr && EnemyPartnerCalls::CarrierStopWord(carrier) == 0) {
        float d[3] = {kFlightTopSpeed * hx - v[0], kFlightTopSpeed * hy - v[1], -v[2]};
        FlightLimit(d, kFlightAccel);
        const float tilt = std::clamp(hx * kFlightTiltScale - Angles().y, -kFlightTiltLimit, kFlightTiltLimit);
        EnemyPartnerCalls::SetCarrierTilt(carrier, tilt, tilt);
        for (int i = 0; i < 3; ++i)
            v[i] += d[i] * timeScale;
        FlightLimit(v, kFlightTopSpeed);
        D3DXVECTOR4& at = Position();
        at.x += v[0] * timeScale;
        at.y += v[1] * timeScale;
        at.z += v[2] * timeScale;
        if (!glide) {
            at.x = (at.x - kFlightHome[0]) * kFlightHomeKeep + kFlightHome[0];
            at.y = (at.y - kFlightHome[1]) * kFlightHomeKeep + kFlightHome[1];
            at.z = (at.z - kFlightHome[2]) * kFlightHomeKeep + kFlightHome[2];
        }
    }
    motion.seq.SetFlagA(7);
}

// pl0000::CarriedFlightDown. The player hangs dead in the idle motion and
// raises flightDown every frame; the room script ends the sequence.
void pl0000::CarriedFlightDown()
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    frame.collisionResponseOff = 1;
    frame.moveFrameWord = 0;
    frame.costumePartRequest = 1;
    EndSlowState(0);
    CameraManager::MainCamera().RequestMode(kFlightCamera);
    flightDown = 1;
    if (step == 0) {
        PlayActionMotion("pl0010.dat", kFlightIdle, kMotionNone, 0.0f, 0.0f, 0);
        step = 1;
    } else {
        motion.SetSpeed(timeScale);
        UpdateActionMotion();
    }
    motion.seq.SetFlagA(7);
}
