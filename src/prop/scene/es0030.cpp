/*
 * Looks up the row for the proxy's own id, finds the target that row names and binds the motion
 * player to it. Init leaves the proxy unbound, so BindTarget has to succeed before EventUpdate
 * plays anything. From then on PreUpdate and EventUpdate both check the target first, and a lost
 * one ends the proxy. Event-mode changes are passed to the target only for rows that go through a
 * held object.
 */
#include "prop/scene/es0030.h"

#include "event/EventSystem.h"
#include "file/ObjectId.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "scene/SceneManager.h"

#include <atomic>

namespace {

using R = es0030::cTargetRow;

constexpr R kRows[] = {
    {0xb0030, es0030::kTargetPlayer, 0},       {0xb0031, es0030::kTargetObject, 0x21000},
    {0xb0032, es0030::kTargetObject, 0xb0003}, {0xb0034, es0030::kTargetObject, 0x10041},
    {0xb0035, es0030::kTargetObject, 0xb0006}, {0xb0036, es0030::kTargetNone, 0},
    {0xb0037, es0030::kTargetObject, 0x10045}, {0xb0038, es0030::kTargetHeld, 0x10049},
    {0xb0039, es0030::kTargetObject, 0xb0001}, {0xb003a, es0030::kTargetHeld, 0x10050},
    {0xb003b, es0030::kTargetObject, 0x10040}, {0xb003c, es0030::kTargetObject, 0x10034},
    {0xb003d, es0030::kTargetObject, 0x1004b}, {0xb003e, es0030::kTargetObject, 0x21001},
    {0xb003f, es0030::kTargetObject, 0xb012e}, {0xb0040, es0030::kTargetObject, 0x10042},
    {0xb0041, es0030::kTargetObject, 0x10052}, {0xb0042, es0030::kTargetObject, 0xb000d},
    {0xb0043, es0030::kTargetObject, 0x1004f}, {0xb0044, es0030::kTargetObject, 0x21002},
    {0xb0045, es0030::kTargetObject, 0x20500}, {0xb1010, es0030::kTargetObject, 0xb1002},
    {0xb1011, es0030::kTargetObject, 0xb1003}, {0xb1012, es0030::kTargetObject, 0xb1004},
    {0xb1013, es0030::kTargetObject, 0xb0054},
};

// While this is null a held row finds no object, and BindTarget returns 0 for it.
std::atomic<es0030::HeldObjectReader> gHeldReader{nullptr};

void ReportName(const es0030& proxy, const char* what)
{
    char name[16] = "?";
    MakeObjectName(name, sizeof name, static_cast<ObjId>(proxy.objId));
    HwDebugPrint("[es0030] %s: %s\n", name, what);
}

} // namespace

es0030::cTargetRow es0030::RowOf(std::uint32_t proxyId)
{
    // Linear search: 0xb0032 gives the object 0xb0003, while 0xb0033 has no row and falls through
    // to the player.
    for (const R& r : kRows)
        if (r.proxy == proxyId)
            return r;
    return {proxyId, kTargetPlayer, 0};
}

void es0030::SetHeldObjectReader(HeldObjectReader read)
{
    gHeldReader.store(read);
}

es0030::HeldObjectReader es0030::GetHeldObjectReader()
{
    return gHeldReader.load();
}

int es0030::Init()
{
    flags.fetch_or(kProxyMark);
    motion.SetHoldFlags(motion.GetHoldFlags() | kMotionFlag);
    Unbind();
    forwardEventMode = 0;
    return 1;
}

cGameObj* es0030::FindEventObject(std::uint32_t id) const
{
    cObj* o = FindCurrentEventObject(static_cast<int>(id), 0);
    // The flag is tested before the cast because the lookup returns a plain cObj; one that is no
    // cGameObj counts as not found.
    return o != nullptr && (o->flags.load() & cObj::kFlagGameObj) != 0 ? static_cast<cGameObj*>(o) : nullptr;
}

cGameObj* es0030::PlayerObject() const
{
    return SceneManager::GetPlayerObject();
}

cGameObj* es0030::Target() const
{
    cObj* o = target.Get();
    // The cast relies on target having been set from a cGameObj, as BindTarget does.
    return o != nullptr && !o->IsRetired() ? static_cast<cGameObj*>(o) : nullptr;
}

int es0030::BindTarget()
{
    const cTargetRow row = RowOf(objId);
    cGameObj* found = nullptr;
    switch (row.kind) {
    case kTargetNone:
        return 0;
    case kTargetPlayer:
        found = PlayerObject();
        break;
    case kTargetObject:
        found = FindEventObject(row.target);
        break;
    case kTargetHeld:
        if (cGameObj* character = FindEventObject(row.target)) {
            // Set even when no held object turns up; the event-mode calls test Target() as well,
            // so with nothing bound they forward nothing.
            forwardEventMode = 1;
            if (HeldObjectReader read = gHeldReader.load())
                found = read(*character);
        }
        break;
    }
    // A proxy that finds itself counts as having no target, since it would drive its own bones.
    // This check comes before Unbind, so a failed call leaves an earlier binding as it was.
    if (found == nullptr || found == this || found->IsRetired()) {
        ReportName(*this, "no target");
        return 0;
    }
    Unbind();
    target.Set(found);
    motion.Bind(found, Hw::GetGameHeap(Hw::kHeapScene));
    bound = 1;
    return 1;
}

void es0030::Unbind()
{
    motion.Release();
    motion.Bind(nullptr, nullptr);
    target.Set(nullptr);
    bound = 0;
}

void es0030::CheckTarget()
{
    // An unbound proxy is left alone: only one that had a target and lost it is retired here.
    if (bound == 0 || Target() != nullptr)
        return;
    // Its motion player holds the gone target's bones: let them go first.
    Unbind();
    ReportName(*this, "target gone");
    Retire();
}

void es0030::PreUpdate()
{
    CheckTarget();
}

void es0030::EventUpdate()
{
    CheckTarget();
    // CheckTarget may have cleared bound just now, so the base step is skipped in the same frame
    // the target goes.
    if (bound != 0)
        cGameObj::EventUpdate();
}

void es0030::EnterEventMode()
{
    cGameObj::EnterEventMode();
    if (forwardEventMode != 0)
        if (cGameObj* t = Target())
            t->EnterEventMode();
}

void es0030::LeaveEventMode()
{
    cGameObj::LeaveEventMode();
    if (forwardEventMode != 0)
        if (cGameObj* t = Target())
            t->LeaveEventMode();
}
