/*
 * Plays one of three motions when an action from 1 to 3 is set, then stops at its end. Update
 * starts the motion at step 0, advances it at step 1 and sets step 2 once the motion reports its
 * end, which IsDone reads.
 */
#include "gimmick/high/gm7f08.h"

#include "gimmick/base/GimmickPackMotion.h"
#include "obj/ObjSoundPort.h"

namespace {

constexpr const char* kMotions[4] = {nullptr, "gm7f08_002.mot", "gm7f08_000.mot", "gm7f08_001.mot"};

} // namespace

int gm7f08::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    colMesh = CreateCollisionFromPack(0, -1, 1);
    LoadSoundBank();
    ownBank.Load(*this, kId, "gm7f08");
    timeScale = timeScaleHandle.SetChannel(3);
    return 1;
}

void gm7f08::Release()
{
    ownBank.Release();
    cGameObj::Release();
}

int gm7f08::PlayNamed(const char* name, float start, float speed)
{
    const MotFile m = OwnPackMotionNamed(ownPack, name);
    if (!m)
        return 0;
    if (start < 0.0f)
        motion.PlayFromEnd(m, 0.0f, speed, 0, 0);
    else
        motion.Play(m, 0.0f, start, speed, 0, 0);
    // Reset and SetEnd leave action 0, for which Update never advances the motion, so this call is
    // what poses the model for them.
    motion.Update();
    return 1;
}

void gm7f08::Reset()
{
    SetAction(kModeNormal, 0, 0, 0);
    PlayNamed(kMotions[1], 0.0f, 0.0f);
}

void gm7f08::SetEnd()
{
    SetAction(kModeNormal, 0, 0, 0);
    ownBank.Start(*this, 1);
    PlayNamed(kMotions[1], -1.0f, 0.0f);
}

void gm7f08::PlaySe(int cue)
{
    ObjSoundPlaySeOnObject("gm7f08", cue, this, -1);
}

void gm7f08::Update()
{
    timeScale = timeScaleHandle.GetScale();
    if (action < 1 || action > 3)
        return;
    if (step == 0) {
        PlayNamed(kMotions[action], 0.0f, timeScale);
        if (action == 1) {
            ownBank.Start(*this, 0);
            cueCountdown = kCueDelay;
        }
        step = 1;
        return;
    }
    if (step != 1)
        return;
    // A negative countdown means no cue is pending. At time scale 1 the 15 reaches 0 after 15
    // calls and the cue sounds on the 16th.
    if (cueCountdown >= 0.0f) {
        cueCountdown -= timeScale;
        if (cueCountdown < 0.0f)
            PlaySe(0);
    }
    motion.SetSpeed(timeScale);
    if (motion.Update() != 0)
        step = 2;
}
