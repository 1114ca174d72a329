/*
 * Drives the equipment loaders through plan, detach, release, load and attach as a resumable state
 * machine held in one global pipeline. Start does the progress record's bookkeeping and arms the
 * plan state; Update then runs steps until a loader has to wait or idle is reached, so a change
 * with nothing to wait for ends within a single call. Init has to come first, because it gives the
 * loaders their host and resets them. The keep lists stand apart from the state machine:
 * BuildKeepLists fills them and FindKeep searches them.
 */
#include "scene/EquipReload.h"

#include "hw/debug/HwDebug.h"
#include "hw/thread/TaskManager.h"
#include "scene/EquipKeepList.h"
#include "scene/EquipLoader.h"
#include "state/GameProgress.h"

#include <cstdio>

namespace EquipReload {

namespace {

constexpr int kLastLoader = kLoaders - 1;

using Begin = void (EquipLoader::*)();
using Wait = int (EquipLoader::*)();

// The loaders and the table hold references and pointers to members of this same object, so a copy
// would still work on the original's loaders.
struct cPipeline {
    BodyLoader body[2];
    WeaponLoader weapons[2] = {WeaponLoader(body[0]), WeaponLoader(body[1])};
    AccessoryLoader accessories{body[0], weapons[0]};
    HeldWeaponLoader held;
    HudVariantLoader hud;
    // Must stay in eLoader order, since Loader(i) indexes it directly. Attach walks it backwards,
    // which puts the main body last.
    EquipLoader* table[kLoaders] = {&body[0], &body[1], &weapons[0], &weapons[1], &accessories, &held, &hud};
    int changeKind = 0;

    int state = kIdle;
    int subStep = 0;
    int cursor = 0;
    int beginCalled = 0;
    int direction = 1;
    Begin begin = nullptr;
    Wait wait = nullptr;
    // The variant class as copied by the plan or load step; IsHudVariantSnapshot reads this, so a
    // change to the record in mid-reload does not show early.
    int hudSnapshot = 0;
    int frames = 0;

    cEquipKeepList keepBodies;
    cEquipKeepList keepWeapons;
    cEquipKeepList keepHeld;
    const cEquipHost* host = &EquipGameHost();
};

cPipeline gPipeline;

void Notice(const char* format, int a, int b)
{
    char line[112];
    std::snprintf(line, sizeof line, format, a, b);
    HwDebugNotice(line);
}

void SetHostOfAll()
{
    for (EquipLoader* l : gPipeline.table)
        l->SetHost(gPipeline.host);
}

// The variant-swap words of the progress record for a change kind; 0 when
// the kind is refused as it stands.
int SwapBookkeeping(int kind)
{
    cGameProgress& p = gGameProgress;
    switch (kind) {
    case 2:
        // Kind 3 sets both flags, so a kind 2 that follows it is refused here until kind 4 has
        // cleared them.
        if (p.variantSwapPrepared != 0)
            return 0;
        if (p.variantSwapActive != 0)
            cGameProgress::SetVariant(p.savedVariant);
        p.savedVariant = kFormVariant;
        p.variantSwapPrepared = 1;
        p.variantSwapActive = 0;
        return 1;
    case 3:
        if (p.variantSwapActive != 0)
            return 0;
        // Saved before SetVariant is called, so that kind 4 can go back: with variant 5, kind 3
        // saves 5 and sets 20, and kind 4 sets 5 again.
        p.savedVariant = p.variant;
        cGameProgress::SetVariant(kFormVariant);
        p.variantSwapPrepared = 1;
        p.variantSwapActive = 1;
        return 1;
    case 4:
        if (p.variantSwapActive == 0)
            return 0;
        cGameProgress::SetVariant(p.savedVariant);
        p.savedVariant = 0;
        p.variantSwapPrepared = 0;
        p.variantSwapActive = 0;
        return 1;
    default: return 1;
    }
}

int PlanStep()
{
    // A loop of its own, so that no Plan runs before every loader has been prepared.
    for (EquipLoader* l : gPipeline.table)
        l->Prepare();
    std::uint32_t planned = 0;
    for (EquipLoader* l : gPipeline.table) {
        l->Plan(gPipeline.changeKind);
        planned |= l->planned;
    }
    gPipeline.subStep = 0;
    if (planned == 0) {
        // Every phase would pass over every loader: idle at once, with the
        // load phase's snapshot.
        gPipeline.hudSnapshot = gGameProgress.variantClass;
        gPipeline.state = kIdle;
        if (gPipeline.changeKind == 0)
            Notice("[EquipReload] kind %d: nothing to reload (%d frames)", 0, gPipeline.frames);
        return 0;
    }
    gPipeline.state = kDetach;
    return 1;
}

void SetUpPhase()
{
    // Sets the walk up once per phase; subStep 1 then keeps later calls from starting the phase
    // over.
    cPipeline& p = gPipeline;
    p.cursor = p.state == kAttach ? kLastLoader : 0;
    p.direction = p.state == kAttach ? -1 : 1;
    p.beginCalled = 0;
    switch (p.state) {
    case kDetach: p.begin = &EquipLoader::DetachBegin; p.wait = &EquipLoader::DetachWait; break;
    case kRelease: p.begin = &EquipLoader::ReleaseBegin; p.wait = &EquipLoader::ReleaseWait; break;
    case kLoad:
        p.begin = &EquipLoader::LoadBegin;
        p.wait = &EquipLoader::LoadWait;
        p.hudSnapshot = gGameProgress.variantClass;
        break;
    default: p.begin = &EquipLoader::AttachBegin; p.wait = &EquipLoader::AttachWait; break;
    }
    p.subStep = 1;
}

// One phase: each loader's begin once, then its wait until it reports done.
int PhaseStep()
{
    cPipeline& p = gPipeline;
    if (p.subStep == 0)
        SetUpPhase();
    for (;;) {
        EquipLoader& l = *p.table[p.cursor];
        if (!p.beginCalled) {
            (l.*p.begin)();
            p.beginCalled = 1;
        }
        // On a wait the cursor and beginCalled stay as they are, so the next Update asks this
        // loader's wait again without repeating its begin.
        if ((l.*p.wait)() == 0)
            return 0;
        p.cursor += p.direction;
        p.beginCalled = 0;
        // The walk has left the table at 7 going up or at -1 going down.
        if (p.cursor < 0 || p.cursor > kLastLoader)
            break;
    }
    // Relies on eState listing the phases in running order: kDetach, kRelease, kLoad, kAttach.
    p.state = p.state == kAttach ? kIdle : p.state + 1;
    p.subStep = 0;
    if (p.state == kIdle)
        Notice("[EquipReload] kind %d: idle after %d frames", p.changeKind, p.frames);
    return 1;
}

} // namespace

void Init()
{
    cPipeline& p = gPipeline;
    p.body[1].instance = 1;
    p.weapons[1].instance = 1;
    // A loader's host pointer starts out null, so it is set before the first call into the
    // loaders.
    SetHostOfAll();
    for (EquipLoader* l : p.table)
        l->Reset();
    p.state = kIdle;
    p.subStep = 0;
    p.changeKind = 0;
    p.hudSnapshot = 0;
}

void Shutdown()
{
    for (int i = kLastLoader; i >= 0; --i)
        gPipeline.table[i]->Shutdown();
}

// EquipReload::Update. In: the progress record (variants, weapon sets,
// accessories, the held weapon), the packs, the player. State: the state,
// the phase's cursor. Out: packs released and requested, the player's
// parts or the player itself rebuilt; as many steps as complete at once.
void Update()
{
    cPipeline& p = gPipeline;
    // Counts calls, not steps: a reload that ends within its first Update reports 1 frame.
    if (p.state != kIdle)
        ++p.frames;
    for (int more = 1; more;) {
        switch (p.state) {
        case kIdle: more = 0; break;
        case kPlan: more = PlanStep(); break;
        default: more = PhaseStep(); break;
        }
    }
}

void Start(int kind)
{
    cPipeline& p = gPipeline;
    // A request made while busy is dropped, not queued.
    if (p.state != kIdle)
        return;
    // Done before planning, as the loaders work from the record. A refused swap leaves the record
    // alone, and the reload is planned all the same.
    SwapBookkeeping(kind);
    p.changeKind = kind;
    p.state = kPlan;
    p.frames = 0;
    // Scene entries are logged; the menu's reloads only when they run.
    if (kind == 0)
        Notice("[EquipReload] kind %d: reload started (variant %d)", kind, gGameProgress.variant);
}

int IsIdle()
{
    return gPipeline.state == kIdle ? 1 : 0;
}

int SwapForm(int kind)
{
    if (gPipeline.state != kIdle || kind < 2 || kind > 4)
        return 0;
    return SwapBookkeeping(kind);
}

void RunNow()
{
    // If a reload is already under way this Start does nothing, and the loop sees that other
    // reload to its end.
    Start(0);
    while (!IsIdle()) {
        Update();
        TaskSleep(1);
    }
}

void BuildKeepLists()
{
    cPipeline& p = gPipeline;
    // Built from the record as it stands now and from the main instances only, so the lists need
    // building again after the variant or the weapons change.
    p.keepBodies.Clear();
    p.keepWeapons.Clear();
    p.keepHeld.Clear();
    p.keepBodies.Add(p.body[0].WantedId(), kEquipmentArea);
    int weapons[WeaponLoader::kIds];
    p.weapons[0].WantedIds(weapons);
    for (int id : weapons)
        p.keepWeapons.Add(id, kEquipmentArea);
    p.keepHeld.Add(gGameProgress.valuePair[0], kHeldWeaponArea);
}

const cObjLoadRecord* FindKeep(int id)
{
    const cPipeline& p = gPipeline;
    if (const cObjLoadRecord* r = p.keepBodies.Find(id))
        return r;
    if (const cObjLoadRecord* r = p.keepWeapons.Find(id))
        return r;
    return p.keepHeld.Find(id);
}

int IsHudVariantSnapshot()
{
    return gPipeline.hudSnapshot == 1 ? 1 : 0;
}

void ForgetHeldWeapon()
{
    gPipeline.held.Forget();
}

int GetState()
{
    return gPipeline.state;
}

int GetKind()
{
    return gPipeline.changeKind;
}

EquipLoader& Loader(int i)
{
    // An index outside the table gives the main body loader, so the reference is valid for any i.
    return *gPipeline.table[i >= 0 && i < kLoaders ? i : 0];
}

void SetHost(const cEquipHost* host)
{
    // Only the pointer is kept, here and in each loader, so the host must outlive its use.
    gPipeline.host = host != nullptr ? host : &EquipGameHost();
    SetHostOfAll();
}

} // namespace EquipReload
