/*
 * Runs three proximity triggers from one shared base, with a constant row per class supplying what
 * differs. Update picks the tested point, compares its distance with the row's radius and calls
 * Fire once; after that the fired word sends each Update to AfterFired instead. gm0101 alone
 * overrides the pause test and AfterFired, and its Rearm clears the fired word so the cycle can
 * start again.
 */
#include "gimmick/gm01/gm0101.h"

#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "obj/ObjManager.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kTriggerDebugWord = 2;
constexpr std::uint32_t kTriggerNoHitBit = 0x40000000u;

constexpr cProximityTrigger::cRow kGm0101Row{"gm0101", "gm0101.dat\\Gm0101.eff", gm0101::kId, 13.0f, 460, 3, true, false};
constexpr cProximityTrigger::cRow kGm0106Row{"gm0106", "gm0106.dat\\gm0106.eff", gm0106::kId, 8.0f, 465, 9, false, false};
constexpr cProximityTrigger::cRow kGm0107Row{"gm0107", "gm0107.dat\\gm0107.eff", gm0107::kId, 11.0f, 460, 9, false, true};

} // namespace

cProximityTrigger* AsProximityTrigger(cObj* object) { return dynamic_cast<cProximityTrigger*>(object); }
gm0101* AsGm0101(cObj* object) { return dynamic_cast<gm0101*>(object); }

const cProximityTrigger::cRow& gm0101::Row() const { return kGm0101Row; }
const cProximityTrigger::cRow& gm0106::Row() const { return kGm0106Row; }
const cProximityTrigger::cRow& gm0107::Row() const { return kGm0107Row; }

int cProximityTrigger::Init()
{
    const cRow& r = Row();
    if (LoadOwnModel() == 0)
        return 0;
    bank.Load(*this, r.id, r.tag, r.bankFile);
    HideAllMeshes();
    // A variant outside the mesh range leaves the whole model hidden, but the trigger still works.
    if (variant >= 0 && variant < GetMeshCount())
        ShowMesh(variant);
    timeScale = timeScaleHandle.SetChannel(r.timeChannel);
    fired = 0;
    notify = 0;
    notifyText[0] = 0;
    UpdateMatrices();
    return 1;
}

void cProximityTrigger::Release()
{
    // Effects keyed to this object are killed first, while the object and its bank are still in
    // place.
    EspManager::KillByKey(-1, this, 1);
    cGameObj::Release();
    bank.Release();
}

void cProximityTrigger::SetNotifyText(const char* text)
{
    // The copy is cut to fit the 32 bytes with its terminator, and null is taken as an empty text,
    // which turns the notify off.
    std::snprintf(notifyText, sizeof notifyText, "%s", text != nullptr ? text : "");
    notify = notifyText[0] != 0 ? 1 : 0;
}

bool cProximityTrigger::TestedPoint(D3DXVECTOR4* out)
{
    if (Row().watchesPlayer) {
        if (gPlayer == nullptr)
            return false;
        *out = gPlayer->Position();
        return true;
    }
    if (cObj* o = watched.Get()) {
        if (o->IsRetired()) {
            // Dropping a retired object uses up this call; from the next one the fixed watch point
            // is tested instead.
            watched.Clear();
            return false;
        }
        // A watched trigger counts once it has fired.
        if (const cProximityTrigger* t = AsProximityTrigger(o); t != nullptr && t->fired == 0)
            return false;
        *out = o->Position();
        return true;
    }
    *out = watchPoint;
    return true;
}

void cProximityTrigger::Fire()
{
    const cRow& r = Row();
    ObjSoundPlaySeOnObject("room", r.cue, this, -1);
    fired = 1;
    // Without a registered bank only the effect is skipped; the cue, the notify and the
    // deactivation still happen.
    if (bank.registered != 0) {
        const D3DXVECTOR3 at(Position().x, Position().y, Position().z);
        const D3DXVECTOR3 turn(Angles().x, Angles().y, Angles().z);
        EspManager::CallEffectAt(r.id, r.effectByVariant ? variant : 0, &timeScaleHandle, &at, &turn, 0, this, 0);
    }
    // The named objects' flags are atomic words: the walk holds the list's
    // lock, nothing of theirs is written but the active bit.
    if (notify != 0)
        ObjManager::NotifyByName(notifyText);
    HwDebugPrint("[%s] fired\n", r.tag);
    Deactivate();
}

void cProximityTrigger::Update()
{
    if (Paused())
        return;
    timeScale = timeScaleHandle.GetScale();
    D3DXVECTOR4 point;
    if (!TestedPoint(&point))
        return;
    // This check makes the trigger one-shot: without it, a point staying inside the radius would
    // fire it on each Update.
    if (fired != 0) {
        AfterFired(point);
        return;
    }
    const float r = Row().radius;
    // Squares are compared to spare a square root, and the edge counts as inside: with radius 8, a
    // squared distance of 64 fires.
    if (Hw::DistanceSq(point, Position()) <= r * r)
        Fire();
}

bool gm0101::Paused() const
{
    return (GameFlags::Word(kTriggerDebugWord).load(std::memory_order_relaxed) & kTriggerNoHitBit) != 0;
}

void gm0101::AfterFired(const D3DXVECTOR4& point)
{
    // Here the edge does not count: the effects die only when the squared distance exceeds 900.
    if ((mode == 6 || mode == 8 || mode == 9) && Hw::DistanceSq(point, Position()) > kForgetRange * kForgetRange)
        EspManager::KillByKey(-1, this, 1);
}

void gm0101::Rearm()
{
    // The distance is not looked at here, so a point still within the radius can fire the trigger
    // again at the next Update.
    fired = 0;
    Activate();
    EspManager::KillByKey(-1, this, 1);
    HwDebugPrint("[gm0101] re-armed\n");
}
