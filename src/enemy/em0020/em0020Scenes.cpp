// The em0020's staged appearances: the four fly-bys that cross the scene
// once and go (shaking the pad when they pass close; the last one spits
// one shot at a fixed point), and the two posed loops used as scenery.

#include "enemy/em0020.h"

#include "model/cMotion.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "obj/TargetManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFlybyShotSpeed = 1.0f;
// The shot fly-by runs up to 2.2 times faster while the player boosts.
constexpr float kFlybyShotFastest = 2.2f;
// The rise's cue of the bank "em0020" as its motion passes frame 35.
constexpr int kRiseCue = 200;

bool PlayerBoosts()
{
    const cPlayerView* view = MainPlayerView();
    return view != nullptr && view->BoostFlag() != 0;
}

float DistanceToPlayer(const D3DXVECTOR4& at)
{
    if (gPlayer == nullptr)
        return 1.0e9f;
    const D3DXVECTOR4 d = gPlayer->centre - at;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

} // namespace

// em0020::Flyby. In: the fly-by's action, the player's centre. Out: the
// crossing from its start point, immune and untargetable, the pad shaken
// near the player (through the target manager's serial point), one shot
// for action 17, and the retirement after the motion.
void em0020::Flyby()
{
    flags.fetch_and(~kFlagTargetable);
    airborne = 1;
    noDamageTimer = 2.0f;
    struct cStart {
        int action;
        float x, y, z;
        int motion;
    };
    constexpr cStart kStarts[] = {
        {kActFlybyRise, -250.0f, 90.0f, -170.0f, 0x10e},
        {kActFlybyPass, -360.7f, 175.6f, -116.8f, 0x12a},
        {kActFlybyCross, -291.4f, 187.3f, -186.5f, 0x12b},
        {kActFlybyShot, -301.45f, 211.96f, -114.55f, 0x12c},
    };
    const cStart* start = nullptr;
    for (const cStart& s : kStarts)
        if (s.action == action)
            start = &s;
    if (start == nullptr)
        return;
    if (step == 2) {
        Deactivate();
        Retire();
        return;
    }
    if (step == 0) {
        Position() = previousPosition = D3DXVECTOR4(start->x, start->y, start->z, 1.0f);
        Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Angles().w);
        if (action == kActFlybyShot) {
            PlayBody(start->motion, 0.0f, 0);
            motion.SetSpeed(kFlybyShotSpeed);
            shotPending = 1;
            speedFactor = PlayerBoosts() ? kFlybyShotFastest : 1.0f;
        } else {
            PlayBody(start->motion, 0.0f);
        }
        if (action == kActFlybyRise)
            PlaySe(28, static_cast<int>(kOwner), 1, 0);
        if (action == kActFlybyCross || action == kActFlybyShot)
            Activate();
        step = 1;
    }
    if (action == kActFlybyRise) {
        bodyAttackA = 1;
        const cModelNode* bone = GetBone(0);
        const float d = DistanceToPlayer(bone != nullptr ? D3DXVECTOR4(bone->world._41, bone->world._42,
                                                                       bone->world._43, 1.0f)
                                                         : Position());
        if (d < 100.0f)
            TargetManager::QueuePadRumble((100.0f - d) * 0.01f, 1);
    } else if (action == kActFlybyPass) {
        const float d = DistanceToPlayer(centre);
        if (d < 40.0f)
            TargetManager::QueuePadRumble((40.0f - d) * 0.5f * 0.025f, 1);
    } else if (action == kActFlybyShot) {
        speedFactor = PlayerBoosts() ? std::min(kFlybyShotFastest, speedFactor + 0.06f)
                                     : std::max(1.0f, speedFactor - 0.06f);
        motion.SetSpeed(speedFactor * timeScale);
        if (DistanceToPlayer(centre) < 15.0f)
            TargetManager::QueuePadRumble(0.2f, 1);
        if (shotPending != 0 && motion.seq.TestFlagA(6) != 0) {
            shotPending = 0;
            FireShot(1);
        }
    }
    const int ended = StepBody();
    if (action == kActFlybyRise && motion.GetFrame() >= 35.0f && motion.GetPrevFrame() < 35.0f)
        ObjSoundPlaySeOnObject("em0020", kRiseCue, this, -1);
    if (ended == 0)
        return;
    if (action == kActFlybyRise) {
        Deactivate();
        Retire();
    } else {
        step = 2;
    }
}

void em0020::ActFlybyRise()
{
    Flyby();
}
void em0020::ActFlybyPass()
{
    Flyby();
}
void em0020::ActFlybyCross()
{
    Flyby();
}
void em0020::ActFlybyShot()
{
    Flyby();
}

// ---- 30, 33: the poses

void em0020::ActPoseHold()
{
    gaugeEnabled = 0;
    if (step == 0) {
        PlayBody(0x12e, 0.0f);
        actionTimer = 30.0f;
        step = 1;
    }
    StepBody();
}

void em0020::ActPoseLoop()
{
    airborne = secondMotionActive = jawActive = perching = bodyAttackA = 1;
    if (step == 0) {
        PlayBody(0x12d, 0.0f);
        motion.SetLoop();
        step = 1;
    }
    StepBody();
}
