/*
 * Drives a jet whose bursts and rests are steps of two cyclic actions, with range to the player
 * deciding whether it is armed. Update settles the armed state first and then runs the action, so
 * a jet disarmed in a frame no longer attacks in it. Both cycles share timer, length and
 * StartBurst; JetAttack and BaseAttack rebuild their attack volumes from the root matrix on each
 * call and do nothing while unarmed. Timers and growth run on the time scale.
 */
#include "gimmick/gm00/gm0004.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/catalogue/ObjClass.h"

#include <algorithm>

namespace {

using JetActions = ObjActionTable<gm0004, gm0004::kActionCount>;
constexpr int kJetChannel = 3;
constexpr int kPilotEffect = 1, kBurstEffect = 0, kBurstCue = 0;
constexpr float kShortBurst = 50.0f, kShortRest = 25.0f, kLongBurst = 30.0f;
constexpr float kLongRest = 20.0f, kLongRestSlow = 75.0f;

bool SlowMotion()
{
    return SlowMotionManager::IsRunning() != 0;
}

} // namespace

cAtHit* gm0004::JetVolume() const
{
    // Member 0 is the jet's capsule and member 1 the base sphere; the attack methods allow for
    // either being null.
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0));
}

cAtHit* gm0004::BaseVolume() const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 1));
}

int gm0004::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    bank.Load(*this, kId, "gm0004", "gm0004.dat\\gm0004.eff");
    timeScale = timeScaleHandle.SetChannel(kJetChannel);
    UpdateMatrices();
    if (bank.registered != 0)
        EspManager::CallEffectOnObject(kId, kPilotEffect, &timeScaleHandle, this, 0, this, 0);
    armed = 0;
    SetAction(kModeNormal, kActionOff, 0, 0);
    Deactivate();
    LoadSoundBank();
    return 1;
}

void gm0004::Release()
{
    // The pilot and burst effects were started with key 0 and this owner, which is how they are
    // found here, before the bank goes.
    EspManager::KillByKey(0, this, 1);
    cGameObj::Release();
    bank.Release();
}

void gm0004::Arm()
{
    // Arming again would restart the cycle in mid-burst, so a second call changes nothing.
    if (armed != 0)
        return;
    armed = 1;
    SetAction(kModeNormal, kActionShort, 0, 0);
}

void gm0004::Update()
{
    static constexpr JetActions::Handler kTable[kActionCount] = {&gm0004::ActOff, &gm0004::ActLong,
                                                                 &gm0004::ActShort};
    timeScale = timeScaleHandle.GetScale();
    if (cGameObj* player = gPlayer) {
        const D3DXVECTOR4& a = player->Position();
        const D3DXVECTOR4& b = Position();
        const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        // Squared lengths are compared, 900 being the limit; at exactly 30 units the player counts
        // as outside. With no player the armed state stays as it was.
        const bool near = dx * dx + dy * dy + dz * dz < kArmRange * kArmRange;
        if (near && armed == 0) {
            Arm();
        } else if (!near && armed != 0) {
            armed = 0;
            SetAction(kModeNormal, kActionOff, 0, 0);
        }
    }
    JetActions::RunEntry(*this, kTable);
}

void gm0004::StartBurst(float frames)
{
    timer = frames;
    if (bank.registered != 0)
        EspManager::CallEffectOnObject(kId, kBurstEffect, &timeScaleHandle, this, 0, this, 0);
    ObjSoundPlaySeOnObject("gm0004", kBurstCue, this, -1);
    // The jet grows from nothing in each burst.
    length = 0.0f;
}

void gm0004::JetAttack()
{
    cAtHit* a = JetVolume();
    if (armed == 0 || a == nullptr)
        return;
    const D3DXMATRIX& w = Root().world;
    const D3DXVECTOR4 from(w._41, w._42, w._43, 1.0f);
    // The second matrix row is the object's own y axis, so the capsule follows the object's tilt,
    // and any scale in the matrix stretches it.
    const D3DXVECTOR4 to(w._41 + w._21 * length, w._42 + w._22 * length, w._43 + w._23 * length, 1.0f);
    a->SetTypePower(SlowMotion() ? kSlowType : kJetType, kPower, 0.0f);
    a->SetCapsule(kFilter, &hitOwner, from, to, kJetRadius);
}

void gm0004::BaseAttack()
{
    cAtHit* a = BaseVolume();
    if (armed == 0 || a == nullptr)
        return;
    const D3DXMATRIX& w = Root().world;
    a->SetTypePower(kSlowType, kPower, 0.0f);
    a->SetSphere(kFilter, &hitOwner, D3DXVECTOR4(w._41, w._42, w._43, 1.0f), kBaseRadius);
}

void gm0004::ActShort()
{
    switch (step) {
    case 0:
        StartBurst(kShortBurst);
        step = 1;
        break;
    case 1:
        // At time scale 1 the jet reaches 15 in the 38th frame of its 50. With one frame each for
        // steps 0 and 2 and 25 of rest, the cycle takes 77 frames.
        length = std::min(length + kShortGrowth * timeScale, kMaxLength);
        JetAttack();
        timer -= timeScale;
        if (timer <= 0.0f)
            step = 2;
        break;
    case 2:
        timer = kShortRest;
        step = 3;
        break;
    default:
        timer -= timeScale;
        if (timer <= 0.0f)
            step = 0;
        break;
    }
    // Outside the switch, so the base sphere attacks during the rest as well.
    BaseAttack();
}

void gm0004::ActLong()
{
    switch (step) {
    case 0:
        StartBurst(kLongBurst);
        step = 1;
        break;
    case 1:
        // Below full time scale, growth and timer slow down together, so the 30 units of burst
        // time bring the jet to about 9 at the most: at scale 0.5 that is 60 frames of 0.15.
        length = timeScale >= 1.0f ? kMaxLength : std::min(length + kLongGrowth * timeScale, kMaxLength);
        JetAttack();
        timer -= timeScale;
        if (timer <= 0.0f)
            step = 2;
        break;
    case 2:
        timer = SlowMotion() ? kLongRestSlow : kLongRest;
        longPauseWait = 0.0f;
        step = 3;
        break;
    default:
        // The pause ends only at full time scale: below it the timer is
        // set back every frame.
        if (timeScale >= 1.0f) {
            // At full time scale the jet goes on striking at full length through the pause.
            length = kMaxLength;
            JetAttack();
        } else {
            timer = kLongRest;
            // Counts frames, not scaled time, so the wait is measured even when the time scale is
            // near 0. The logged mark keeps the message to one.
            longPauseWait += 1.0f;
            if (longPauseWait > kLongPauseLogFrames && longPauseLogged == 0) {
                longPauseLogged = 1;
                HwDebugPrint("[gm0004] the long cycle's pause waits for full time scale\n");
            }
        }
        timer -= timeScale;
        if (timer <= 0.0f)
            step = 0;
        break;
    }
    BaseAttack();
}
