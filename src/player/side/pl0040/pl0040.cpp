// pl0040: load, the frame (dispatch, velocity, ground), cloth, events, the
// script entries and the five actions.

#include "player/side/pl0040/pl0040.h"

#include "event/EventSystem.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "obj/GroundHelpers.h"
#include "obj/ObjFlags.h"
#include "player/side/SidePackFiles.h"

#include <algorithm>
#include <atomic>
#include <iterator>

namespace {

constexpr char kPack[] = "pl0040";
constexpr int kPauseWord = 6;
constexpr std::uint32_t kPaused = 0x20000000u, kClothPaused = 0x40000000u;
constexpr std::uint32_t kEventFrom = 0x40000000u;
constexpr float kClothWeight = 0.5f, kSnapDepth = 0.3f;
constexpr std::uint32_t kSyncFlags = 16;
constexpr std::uint32_t kFlag40 = 0x40u, kEventTag = 0x800000u, kFlag2000 = 0x2000u;
constexpr int kPaletteEvents[] = {29, 34, 76, 226};
constexpr int kTagEvents[] = {32, 133, 202, 228};

constexpr const char* kIdleMotion = "pl0040.dat\\pl0040_853.mot";

bool EventRuns() { return GameFlags::Get(ObjFlags::kAppWord) >= kEventFrom; }

template <std::size_t N>
bool In(const int (&list)[N], int v)
{
    return std::find(std::begin(list), std::end(list), v) != std::end(list);
}

D3DXVECTOR4 ToWorld(const D3DXMATRIX& r, const D3DXVECTOR4& v)
{
    return D3DXVECTOR4(v.x * r._11 + v.y * r._21 + v.z * r._31, v.x * r._12 + v.y * r._22 + v.z * r._32,
                       v.x * r._13 + v.y * r._23 + v.z * r._33, 0.0f);
}

void StartFollow(cGameObj* self, cGameObj* target, int parameter)
{
    if (self == nullptr)
        return;
    if (auto* f = dynamic_cast<pl0040*>(self)) {
        if (parameter == 0)
            f->AttachTo(target);
        else
            f->Follow();
    } else {
        self->SetAction(cObj::kModeNormal, pl0040::kCarried, 0, parameter);
    }
    HwDebugPrint("[pl0040] follows %p (%d)\n", static_cast<void*>(target), parameter);
}

std::atomic<bool> gModelReported{false};

} // namespace

void pl0040::FollowTarget(cGameObj* self, cGameObj* target)
{
    StartFollow(self, target, 0);
}

void pl0040::FollowTargetAlt(cGameObj* self, cGameObj* target)
{
    StartFollow(self, target, 1);
}

pl0040::pl0040(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    sweep_ = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    ground_ = static_cast<cColck*>(Member(ObjMem::Colck, 1));
    spare_ = static_cast<cColck*>(Member(ObjMem::Colck, 2));
}

cCloth* pl0040::Cloth(int i) const
{
    return i >= 0 && i < kCloths ? static_cast<cCloth*>(Member(ObjMem::Cloth, i)) : nullptr;
}

cGameObj* pl0040::Carrier() const
{
    return dynamic_cast<cGameObj*>(carrier.Get());
}

// pl0040::Init. Out: the model and its expressions, three cloths, the
// queries, idle (or the held pose for spawn parameter 1); 0 without the
// model.
int pl0040::Init()
{
    if (!SidePackFiles::LoadModelWithExpressions(*this, kPack)) {
        if (!gModelReported.exchange(true, std::memory_order_relaxed))
            HwDebugPrint("[pl0040] pl0040.dat\\pl0040.wmb does not load: no figure is made\n");
        return 0;
    }
    UpdateMatrices();
    for (int k = 0; k < kCloths; ++k) {
        if (const cSidePackFile clp = SidePackFiles::FindCloth(kPack, kPack, 0, k, "clp"); clp.Found())
            Cloth(k)->LoadClp(clp.data, clp.size, this, this, kClothWeight);
        if (k < 2)
            if (const cSidePackFile clh = SidePackFiles::FindCloth(kPack, kPack, 0, k, "clh"); clh.Found())
                Cloth(k)->LoadClh(clh.data, clh.size, this);
    }
    sweep_->BeginAttackSweep(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), 0.3f, -1, &colOwner, 0, 2);
    ground_->BeginOwnerQuery(&colOwner, 0, 0);
    spare_->BeginOwnerQuery(&colOwner, 0, 0);
    timeScale = timeScaleHandle.SetChannel(2);
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    gravity = 0.01f;
    previousPosition = Position();
    groundFlag = 1;
    carrier.Set(nullptr);
    SetMeshFlag2(1);
    SetDrawLayer(7);
    if (spawnWordA == 1) {
        Play("pl0040.dat\\pl0040_999.mot", 0.0f, 0.0f, 1.0f, 0);
        SetAction(kModeNormal, kHeld, 0, 0);
    } else {
        Play(kIdleMotion, 0.0f, 0.0f, 1.0f, 0);
        SetAction(kModeNormal, kIdle, 0, 0);
    }
    motion.Update();
    UpdateMatrices();
    return 1;
}

void pl0040::AttachTo(cGameObj* c)
{
    carrier.Set(c);
    SetAction(kModeNormal, kCarried, 0, 0);
}

void pl0040::Update()
{
    if (GameFlags::Test(kPauseWord, kPaused))
        return;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    moveWord = 1;
    if (hitStopLength > 0.0f)
        hitStopLength -= 1.0f;
    flags.fetch_or(kFlagBodyPush | kFlagBackground);
    previousPosition = Position();
    Dispatch();
    ApplyVelocity();
    gravity = 0.01f;
}

// The check, then the body (5 and above, and negative numbers, run action
// 0), then the main motion's frame events.
void pl0040::Dispatch()
{
    Actions::Run(*this, kCheck, kExec,
                 [](pl0040& self) { ObjLogFirstEntry("pl0040", self.firstEntries, 0, self.action); });
}

void pl0040::ApplyVelocity()
{
    if (moveWord == 0)
        return;
    velocity.y = ApplyFallVelocity(velocity.y, gravity, timeScale);
    const D3DXVECTOR4 d = ToWorld(RotationMatrix(), velocity);
    Position().x += d.x * timeScale;
    Position().y += d.y * timeScale;
    Position().z += d.z * timeScale;
}

void pl0040::PostUpdate()
{
    if (GameFlags::Test(kPauseWord, kPaused))
        return;
    ProbeGround();
    UpdateMatrices();
    expression.Update();
}

// pl0040::ProbeGround: 1 when it stands on ground (flag 4 set, not rising,
// the surface above its feet or less than 0.3 below while it stood).
int pl0040::ProbeGround()
{
    if ((flags.load() & kFlagBackground) == 0 || timeScale <= 0.0f) {
        groundFlag = 0;
        return 0;
    }
    if (Position().y > previousPosition.y ||
        GroundSnap(*this, *ground_, previousPosition, groundFlag != 0, kSnapDepth, 0) == 0) {
        groundFlag = 0;
        return 0;
    }
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    groundFlag = 1;
    return 1;
}

// pl0040::UpdateCloth: a light backward drift while it stands idle outside
// cut-scenes, then the three cloths step.
void pl0040::UpdateCloth()
{
    if (GameFlags::Test(kPauseWord, kClothPaused) || clothEnabled == 0)
        return;
    if (!EventRuns() && mode == kModeNormal && action == kIdle) {
        const D3DXVECTOR4 drift = ToWorld(RotationMatrix(), D3DXVECTOR4(0.0f, 0.0f, -0.03f, 0.0f));
        for (int k = 0; k < kCloths; ++k)
            Cloth(k)->Translate(drift);
    }
    for (int k = 0; k < kCloths; ++k)
        Cloth(k)->Simulate(1.0f);
}

// Hidden by a cut-scene: each cloth starts from its bones at its next step.
void pl0040::EventHide()
{
    for (int k = 0; k < kCloths; ++k)
        Cloth(k)->resetRequest = 1;
}

void pl0040::OnEventBegin(int mode_)
{
    const bool playing = EventRuns();
    BeginEvent(mode_, playing, playing ? GetCurrentEventNumber() : 0);
}

void pl0040::OnEventEnd(int mode_)
{
    EndEvent(mode_, EventRuns() ? GetCurrentEventNumber() : 0);
}

void pl0040::BeginEvent(int mode_, bool playing, int event)
{
    if (mode_ == 1)
        return;
    for (int n : {0, 1})
        if (cModelMesh* m = GetMesh(n))
            m->SetBatchValue(1);
    if (!playing)
        return;
    if (In(kPaletteEvents, event))
        SidePackFiles::BuildEventPalettes(*this, 0, kEventMeshes);
    for (int n : {3, 5})
        if (cModelMesh* m = GetMesh(n)) {
            m->SetFlags(kFlag40, 0);
            m->SetFlags(kEventTag, 1);
        }
    if (cModelMesh* m = GetMesh(4))
        m->SetFlags(kEventTag, 1);
    if (In(kTagEvents, event))
        if (cModelMesh* m = GetMesh(6)) {
            m->SetFlags(kFlag2000, 1);
            m->SetSortBias(30);
        }
}

void pl0040::EndEvent(int mode_, int event)
{
    SidePackFiles::ReleaseEventPalettes(*this, 0, kEventMeshes);
    if (In(kTagEvents, event))
        if (cModelMesh* m = GetMesh(6)) {
            m->SetFlags(kFlag2000, 0);
            m->SetSortBias(0);
        }
    if (mode_ == 1)
        return;
    for (int n : {3, 5})
        if (cModelMesh* m = GetMesh(n)) {
            m->SetFlags(kFlag40, 1);
            m->SetFlags(kEventTag, 0);
        }
    if (cModelMesh* m = GetMesh(4))
        m->SetFlags(kEventTag, 0);
}

// ---- the actions

const pl0040::Actions::Handler pl0040::kCheck[kActions] = {
    &pl0040::CheckNone, &pl0040::CheckCarried, &pl0040::CheckDrop, &pl0040::CheckNone, &pl0040::CheckNone,
};
const pl0040::Actions::Handler pl0040::kExec[kActions] = {
    &pl0040::ExecIdle, &pl0040::ExecCarried, &pl0040::ExecDrop, &pl0040::ExecRecover, &pl0040::ExecHeld,
};

// A missing motion is told once for the class (the figure holds its pose).
bool pl0040::Play(const char* name, float blend, float start, float speed, std::uint32_t flags_)
{
    static std::atomic<bool> reported{false};
    if (SidePackFiles::PlayMotion(motion, name, nullptr, blend, start, speed, flags_))
        return true;
    if (!reported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[pl0040] no motion %s\n", name);
    return false;
}

// Every action steps the motion and its root motion after its step logic.
void pl0040::Run()
{
    motionEnded = motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void pl0040::ExecIdle()
{
    if (step == 0) {
        Play(kIdleMotion, 20.0f, 0.0f, 1.0f, 0);
        step = 1;
    }
    Run();
}

// Retired first: a carrier that retires and is defeated in one frame sends
// the figure to idle.
void pl0040::CheckCarried()
{
    cObj* c = carrier.Get();
    if (c == nullptr)
        return;
    if (c->IsRetired()) {
        carrier.Set(nullptr);
        SetAction(kModeNormal, kIdle, 0, 0);
        return;
    }
    if (auto* g = dynamic_cast<cGameObj*>(c); g != nullptr && g->IsDefeated() != 0) {
        carrier.Set(nullptr);
        SetAction(kModeNormal, kDrop, 0, 0);
    }
}

void pl0040::ExecCarried()
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    moveWord = 0;
    cGameObj* c = Carrier();
    auto* carried = dynamic_cast<cObjMot*>(c);
    if (step == 0) {
        if (parameter != 0)
            Play("pl0040.dat\\pl0040_855.mot", 0.0f, 0.0f, timeScale, kSyncFlags);
        else
            Play("pl0040.dat\\pl0040_850.mot", 0.0f, carried != nullptr ? carried->motion.GetFrame() : 0.0f, timeScale,
                 kSyncFlags);
        step = 1;
    }
    if (carried != nullptr && carried->motion.GetFrame() != motion.GetFrame())
        motion.SetFrame(carried->motion.GetFrame());
    Run();
    if (c != nullptr) {
        Angles().y = c->Angles().y;
        Position() = c->Position();
        SetRotationMatrix(c->RotationMatrix());
        RebuildInverseRotation();
    }
}

void pl0040::CheckDrop()
{
    if (step < 2 && groundFlag != 0)
        step = 2;
}

void pl0040::ExecDrop()
{
    switch (step) {
    case 0:
        Play("pl0040.dat\\pl0040_852.mot", 3.0f, 0.0f, timeScale, kSyncFlags);
        step = 1;
        break;
    case 1:
        if (motionEnded != 0)
            step = 2;
        break;
    default:
        break;
    }
    if (step == 2) {
        Play("pl0040.dat\\pl0040_856.mot", 20.0f, 0.0f, timeScale, kSyncFlags);
        step = 3;
        motionEnded = 0;
    } else if (step == 3 && motionEnded != 0) {
        SetAction(kModeNormal, kRecover, 0, 0);
    }
    Run();
}

void pl0040::ExecRecover()
{
    if (step == 0) {
        Play(kIdleMotion, 3.0f, 0.0f, timeScale, kSyncFlags);
        step = 1;
        motionEnded = 0;
    } else if (motionEnded != 0) {
        SetAction(kModeNormal, kIdle, 0, 0);
    }
    Run();
}

void pl0040::ExecHeld()
{
    if (step == 0) {
        Play("pl0040.dat\\pl0040_999.mot", 0.0f, 0.0f, 1.0f, 0);
        step = 1;
    }
    Run();
}
