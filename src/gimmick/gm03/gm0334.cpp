/*
 * Drives a pillar through rise, fade-in, shown, fade-out and hidden, one action per state, with
 * step 0 of an action as its set-up. The script calls and event commands only choose the next
 * action; the actions themselves move on when the motion ends or alpha reaches its limit.
 * Collision follows the same path: it comes on at full alpha and goes off as soon as hiding
 * begins. The shown flag records the last request, not what is visible at the moment.
 */
#include "gimmick/gm03/gm0334.h"

#include "esp/EspCallEffect.h"
#include "gimmick/base/GimmickPackMotion.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "obj/MotionNames.h"
#include "obj/ObjActionTable.h"

#include <algorithm>
#include <cstring>

namespace {

using PillarActions = ObjActionTable<gm0334, gm0334::kActionCount>;

} // namespace

int gm0334::InitPillar(std::uint32_t bank, const char* bankName)
{
    if (InitModel() == 0)
        return 0;
    SetBlendMode(1);
    SetMeshFlag40(0);
    LoadEffectBank(bank, bankName);
    mesh = CreateCollisionFromPack(0, -1, 1);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    // Set directly, since the rise starts here without SetShown; a later SetShown(1) is then
    // ignored as a repeat.
    shown = 1;
    SetAction(kModeNormal, kActRise, 0, 0);
    return 1;
}

int gm0334::Init()
{
    return InitPillar(kId, "gm0334");
}

void gm0334::Update()
{
    static constexpr PillarActions::Handler kTable[kActionCount] = {
        &gm0334::ActShown, &gm0334::ActFadeOut, &gm0334::ActHidden, &gm0334::ActRise, &gm0334::ActFadeIn};
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    PillarActions::RunEntry(*this, kTable);
}

int gm0334::PlayNamed(const char* path)
{
    // The full path is tried first, then the part after the first backslash in the object's own
    // pack: "gm0334.dat\gm0334_001.mot" becomes "gm0334_001.mot". When both fail, Play is not
    // called and the result is 0.
    MotFile m = MotionAtPath(path);
    if (!m)
        if (const char* slash = std::strchr(path, '\\'))
            m = OwnPackMotionNamed(ownPack, slash + 1);
    if (!m) {
        HwDebugPrint("[%s] no motion %s\n", GetName(), path);
        return 0;
    }
    motion.Play(m, 0.0f, 0.0f, timeScale, 0, 0);
    return 1;
}

void gm0334::MeshCollision(bool on)
{
    if (mesh == nullptr)
        return;
    if (on)
        mesh->ClearFlagsChain(kMeshDisabled);
    else
        mesh->SetFlagsChain(kMeshDisabled);
}

void gm0334::StartEffect0()
{
    EspManager::CallEffectOnObject(effectBank, 0, &timeScaleHandle, this, 0, this, 0);
}

void gm0334::Fade(float delta)
{
    // At time scale 1 a step is 1/60, so a full fade takes about 60 updates, at 0.5 about 120. The
    // clamp keeps alpha within the end values that the actions test for.
    alpha = std::clamp(alpha + delta, 0.0f, 1.0f);
    SetAlpha(alpha);
}

void gm0334::ActShown()
{
    motion.Update();
}

void gm0334::ActFadeOut()
{
    if (step == 0) {
        EspManager::EndByKey(kFadeFrames, 0, this, 0);
        // Collision goes off at the start of the fade, while the pillar is still visible. The fade
        // begins from full alpha whatever the value was before.
        MeshCollision(false);
        alpha = 1.0f;
        step = 1;
    }
    motion.Update();
    Fade(-timeScale / kFadeFrames);
    if (alpha <= 0.0f) {
        // Deactivated only once alpha has reached 0, otherwise the fade would be cut short.
        Deactivate();
        SetAction(kModeNormal, kActHidden, 0, 0);
    }
}

void gm0334::ActRise()
{
    if (step == 0) {
        PlayNamed("gm0334.dat\\gm0334_001.mot");
        StartEffect0();
        step = 1;
    }
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActFadeIn, 0, 0);
}

void gm0334::ActFadeIn()
{
    if (step == 0) {
        PlayNamed("gm0334.dat\\gm0334_000.mot");
        Activate();
        alpha = 0.0f;
        step = 1;
    }
    motion.Update();
    Fade(timeScale / kFadeFrames);
    if (alpha >= 1.0f) {
        // Collision waits for full alpha, so the pillar does not block while it is still fading
        // in.
        MeshCollision(true);
        SetAction(kModeNormal, kActShown, 0, 0);
    }
}

void gm0334::SetShown(int on)
{
    // Only a change of the flag acts, so asking twice for the same state does not restart the
    // rise. Hiding here skips the fade-out action and does its work at once: effects, activity and
    // collision.
    if (on != 0 && shown == 0) {
        shown = 1;
        SetAction(kModeNormal, kActRise, 0, 0);
    } else if (on == 0 && shown != 0) {
        shown = 0;
        EspManager::KillByKey(0, this, 0);
        Deactivate();
        MeshCollision(false);
        SetAction(kModeNormal, kActHidden, 0, 0);
    }
}

void gm0334::FadeShown(int on)
{
    // Differs from SetShown only in hiding, which goes through ActFadeOut; that action ends the
    // effects and collision itself.
    if (on != 0 && shown == 0) {
        shown = 1;
        SetAction(kModeNormal, kActRise, 0, 0);
    } else if (on == 0 && shown != 0) {
        shown = 0;
        SetAction(kModeNormal, kActFadeOut, 0, 0);
    }
}

void gm0334::OnEventCommand(int n)
{
    switch (n) {
    case 0: SetShown(0); break;
    case 1: FadeShown(1); break;
    case 2:
        // Shown at once; the shown flag stays as it was.
        EspManager::KillByKey(0, this, 0);
        StartEffect0();
        PlayNamed("gm0334.dat\\gm0334_000.mot");
        Activate();
        motion.Update();
        alpha = 1.0f;
        SetAlpha(alpha);
        MeshCollision(true);
        SetAction(kModeNormal, kActShown, 0, 0);
        break;
    default: break;
    }
}
