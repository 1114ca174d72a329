/*
 * Moves the child between its watching, carried, taken and switched states by giving its object a
 * numbered action and keeping what outlasts that action in one shared record. A null child is
 * ignored throughout. Starting to watch stores the target that a later return to idle picks up
 * again, and the two switches flip the carried flag. The calls to the player are paced by a timer
 * in the same record, which runs down by the child's time scale on each call.
 */
#include "player/pl0045.h"

#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "player/pl0000.h"
#include "scene/SetPieceWords.h"

pl0045::cWords& pl0045::Words()
{
    // Built on first use and kept until the program ends, so its values carry over from one child
    // to the next.
    static cWords words;
    return words;
}

void pl0045::RestoreHealth(cGameObj* child)
{
    if (child != nullptr)
        child->hp = child->maxHp;
}

void pl0045::ResumeIdle(cGameObj* child)
{
    if (child == nullptr)
        return;
    if (auto* target = static_cast<cGameObj*>(Words().watchTarget.Get()); target != nullptr)
        StartWatching(child, target);
    else
        child->SetAction(cObj::kModeNormal, 0, 0, 0);
}

void pl0045::StartWatching(cGameObj* child, cGameObj* target)
{
    if (child == nullptr || target == nullptr)
        return;
    Words().watchTarget.Set(target);
    child->SetAction(cObj::kModeNormal, kWatchAction, 0, 0);
}

void pl0045::EndWatchPose(cGameObj* child)
{
    // The watch target stays stored, so a later ResumeIdle goes back to watching it.
    if (child != nullptr)
        child->SetAction(cObj::kModeNormal, kWatchEndAction, 0, 0);
}

void pl0045::EnterTakenPose(cGameObj* child)
{
    if (child == nullptr)
        return;
    child->SetAction(cObj::kModeNormal, kTakenAction, 0, 0);
    child->hp = child->maxHp;
}

void pl0045::StartCarriedBy(cGameObj* child, cGameObj* carrier)
{
    if (child == nullptr)
        return;
    // The carrier is stored even when it is null. The carried flag is left alone here; OnSwitchOut
    // and OnSwitchBack change it.
    Words().carrier.Set(carrier);
    child->SetAction(cObj::kModeNormal, kCarriedAction, 0, 0);
}

void pl0045::SetDisabledWithCompanion(cGameObj* child, int on)
{
    if (child == nullptr)
        return;
    Words().disabledWithCompanion = on != 0 ? 1 : 0;
    if (on != 0)
        child->Disable();
    else
        child->Enable();
}

void pl0045::PlayEventMotion(cGameObj* child, const char* motion, float frame)
{
    if (child == nullptr || motion == nullptr)
        return;
    Words().eventMotion = 1;
    HwDebugPrint("[pl0045] event motion %s from %.0f\n", motion, static_cast<double>(frame));
}

namespace {

void DetachUnscaled(cGameObj* child)
{
    child->Detach(0);
    D3DXVECTOR4& scale = child->Scale();
    scale.x = scale.y = scale.z = 1.0f;
}

} // namespace

void pl0045::OnSwitchOut(cGameObj* child)
{
    if (child == nullptr)
        return;
    DetachUnscaled(child);
    child->SetAction(cObj::kModeNormal, kSwitchOutAction, 0, 0);
    Words().carried = 0;
    HwDebugPrint("[pl0045] switch out\n");
}

void pl0045::OnSwitchBack(cGameObj* child)
{
    if (child == nullptr)
        return;
    DetachUnscaled(child);
    child->SetAction(cObj::kModeNormal, kSwitchBackAction, kSwitchBackStep, 0);
    Words().carried = 1;
    ++Words().childReleases;
    HwDebugPrint("[pl0045] switch back\n");
}

void pl0045::Register(cGameObj* child)
{
    if (child != nullptr)
        gPartnerCharacter.store(child, std::memory_order_release);
}

void pl0045::Unregister(cGameObj* child)
{
    cGameObj* expected = child;
    // Clears the slot only while it still holds this child, so a late release cannot wipe out a
    // newer registration.
    gPartnerCharacter.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}

void pl0045::CallPlayer(cGameObj* child, int enemyNear, int early)
{
    auto* player = dynamic_cast<pl0000*>(gPlayer);
    if (child == nullptr || player == nullptr)
        return;
    cWords& w = Words();
    // Counted before the early return below, so the wait also runs down while an enemy is near.
    if (w.callTimer > 0.0f)
        w.callTimer -= child->timeScale;
    if (enemyNear != 0 || player->IsAction(cObj::kModeNormal, 406) || player->IsAction(cObj::kModeNormal, 407))
        return;
    // Compared as squares to spare the root: 16 units away gives 256, above 225, and calls;
    // between 3 and 15 units neither branch runs.
    const float d2 = Hw::DistanceSq(child->Position(), player->Position());
    if (d2 > kCallFarSq && w.callTimer <= 0.0f) {
        w.callTimer = kCallWait;
        ++w.calls;
        HwDebugPrint("[pl0045] calls the player\n");
        player->StartPartnerCallRun();
    } else if (d2 < kGreetNearSq && early != 0) {
        // The greet has no timer of its own; the test for action 407 above holds it back while one
        // is playing.
        player->StartPartnerGreet();
    }
}
