// pl0049: load, children, the props of the figure's motion, cloth, events
// and release.

#include "player/side/pl0049/pl0049.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "event/EventSystem.h"
#include "hw/debug/HwDebug.h"
#include "model/ExpFile.h"
#include "model/MotFile.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "model/cMotion.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "player/side/SidePackFiles.h"
#include "hw/app/GameFlags.h"

#include <algorithm>
#include <atomic>
#include <iterator>

namespace {

// Shows the props that belong to the motion a figure currently plays, without choosing that motion
// itself. Init loads the model and, on main ids, CreateChildren makes the second model and four
// props, held as references that may go stale. After that PostUpdate drives everything: it places
// the figure first, then ShowProps finds the table row of the current motion and switches props,
// prop motions, the effect and the second model's motion from it. The latches propEffectOn and
// second801Played hold one-time starts until the row changes. Event calls only change flags, batch
// values and palettes.
constexpr char kPack[] = "pl0049";
constexpr float kClothWeight = 0.5f;
constexpr int kEffectKey = 0;
constexpr std::uint32_t kFlag40 = 0x40u, kEventTag = 0x800000u;
constexpr std::uint32_t kEventFrom = 0x40000000u;
constexpr int kPaletteEvents[] = {34, 76, 226, 227, 231};
constexpr int kEventMeshes[] = {2, 3, 4};

struct cRow {
    const char* figure;
    unsigned props;
    const char* propMotion; // on the row's first prop
    bool effect;            // effect 0 once per entry
};
// Indexed by eRow, so the order must match the enum: k001 is entry 0 and k012 entry 4. The props
// field is a bit mask; k002 has bits 1 and 3 set, which is 10, and shows kPropB and kPropD.
constexpr cRow kRowTable[pl0049::kRows] = {
    {"pl0049.dat\\pl0049_001.mot", 1u << pl0049::kPropA, "pl0049.dat\\es0095_000.mot", true},
    {"pl0049.dat\\pl0049_002.mot", (1u << pl0049::kPropB) | (1u << pl0049::kPropD), "pl0049.dat\\es0081_000.mot",
     false},
    {"pl0049.dat\\pl0049_003.mot", 1u << pl0049::kPropC, "pl0049.dat\\es0057_000.mot", false},
    {"pl0049.dat\\pl0049_010.mot", 1u << pl0049::kPropA, "pl0049.dat\\es0095_001.mot", true},
    {"pl0049.dat\\pl0049_012.mot", 0u, nullptr, false},
};
constexpr const char* kSecondLoop = "pl0049.dat\\pl0049_800.mot";
constexpr const char* kSecondOnce = "pl0049.dat\\pl0049_801.mot";
constexpr const char* kPropDMotion = "pl0049.dat\\es0150_000.mot";

constexpr std::uint32_t kPropIds[pl0049::kProps] = {pl0049::kEs0095, pl0049::kEs0081, pl0049::kEs0057,
                                                     pl0049::kEs0150};
// Share of the first mesh float that goes to each prop, in the order of kPropIds.
constexpr float kFloatShare[pl0049::kProps] = {0.6f, 0.6f, 0.3f, 0.14f};

std::atomic<bool> gModelReported{false};

// True once bit 30 or bit 31 of the word is set, whatever the lower bits hold.
bool EventRuns() { return GameFlags::Get(ObjFlags::kAppWord) >= kEventFrom; }

void ChildOn(cGameObj& c)
{
    c.SetMeshFlag10(1);
    c.SetMeshFlag20(1);
}

// Compares the data pointer of the held motion with that of the pack file, not names or contents.
// A file that is not valid never counts as playing.
bool Plays(const cMotion& m, const char* path)
{
    const MotFile f = SidePackFiles::Motion(path);
    return f.IsValid() && m.GetMotion().Data() == f.Data();
}

} // namespace

const char* pl0049::RowMotion(int row)
{
    return row >= 0 && row < kRows ? kRowTable[row].figure : nullptr;
}

// kOther is -1 and falls outside the range, so it gives an empty mask and ShowProps then hides all
// the props.
unsigned pl0049::ShownProps(int row)
{
    return row >= 0 && row < kRows ? kRowTable[row].props : 0u;
}

cCloth* pl0049::Cloth(int i) const
{
    return i >= 0 && i < kCloths ? static_cast<cCloth*>(Member(ObjMem::Cloth, i)) : nullptr;
}

// Null when the second model was not made or is already retired, so callers must test the result
// every time instead of keeping the pointer.
cGameObj* pl0049::Second() const
{
    cObj* o = second.Get();
    return o != nullptr && !o->IsRetired() ? dynamic_cast<cGameObj*>(o) : nullptr;
}

cGameObj* pl0049::Prop(int n) const
{
    cObj* o = n >= 0 && n < kProps ? props[n].Get() : nullptr;
    return o != nullptr && !o->IsRetired() ? dynamic_cast<cGameObj*>(o) : nullptr;
}

// pl0049::Init. Main ids: expressions, the prop bank, three cloths; second
// models: the four bone links to the figure. 0 without the model.
int pl0049::Init()
{
    if (LoadOwnModel() == 0) {
        // The flag is shared by all objects of the class: only the first failed load prints,
        // whichever id it had.
        if (!gModelReported.exchange(true, std::memory_order_relaxed))
            HwDebugPrint("[pl0049] the model of 0x%x does not load: no figure is made\n", objId);
        return 0;
    }
    timeScale = timeScaleHandle.SetChannel(3);
    if (IsMain(objId)) {
        if (const cSidePackFile exp = SidePackFiles::FindByExt(kPack, "exp", 0); exp.Found())
            expression.Bind(this, ExpFile::Make(exp.data, exp.size));
        if (const cSidePackFile eff = SidePackFiles::Find(kPack, "es0095.eff"); eff.Found())
            EspManager::RegisterBank(kBankOwner, "es0095", eff.data, eff.size);
        // A file that is not found is skipped and does not fail Init. Only cloths 0 and 1 look for
        // a clh file; cloth 2 has just its clp.
        for (int k = 0; k < kCloths; ++k) {
            if (const cSidePackFile clp = SidePackFiles::FindCloth(kPack, kPack, 0, k, "clp"); clp.Found())
                Cloth(k)->LoadClp(clp.data, clp.size, this, this, kClothWeight);
            if (k < 2)
                if (const cSidePackFile clh = SidePackFiles::FindCloth(kPack, kPack, 0, k, "clh"); clh.Found())
                    Cloth(k)->LoadClh(clh.data, clh.size, this);
        }
        SetMeshFlag10(1);
        SetMeshFlag20(1);
    } else {
        AllocBoneLinks(4, ObjManager::Heap().GetHeap());
        // Pairs 196 with 3, 197 with 4, 198 with 5 and 199 with 6. PostUpdate applies the links
        // each frame.
        for (int b = 0; b < 4; ++b)
            AddBoneLink(196 + b, 3 + b, nullptr);
        SetMeshFlag8(0);
    }
    UpdateMatrices();
    SetDrawLayer(7);
    return 1;
}

void pl0049::CreateChildren()
{
    // The second model is of this same class, so without this test it would make a second model
    // and props of its own.
    if (!IsMain(objId))
        return;
    auto* s = dynamic_cast<cGameObj*>(ObjManager::Create(SecondIdOf(objId), nullptr, ObjManager::kCategoryAsTable));
    second.Set(s);
    if (s != nullptr) {
        s->AttachToBone(this, 0);
        ChildOn(*s);
    }
    for (int n = 0; n < kProps; ++n) {
        auto* p = dynamic_cast<cGameObj*>(ObjManager::Create(kPropIds[n], nullptr, ObjManager::kCategoryAsTable));
        props[n].Set(p);
        if (p == nullptr)
            continue;
        if (n != kPropD) {
            p->AttachToBone(this, kPropBone);
        } else {
            // kPropD hangs on no bone. It takes only the figure's turn about y here, and ShowProps
            // moves it to the figure's position while row k002 plays.
            p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            p->Angles() = D3DXVECTOR4(0.0f, Angles().y, 0.0f, 1.0f);
            p->UpdateMatrices();
        }
        // Props start hidden; ShowProps activates them when a row asks for them.
        p->Deactivate();
        ChildOn(*p);
    }
}

// Linear search in table order, run anew each frame, so a motion change by the owner is noticed
// without any call to this class.
int pl0049::CurrentRow() const
{
    for (int r = 0; r < kRows; ++r)
        if (Plays(motion, kRowTable[r].figure))
            return r;
    return kOther;
}

// The prop's motion at the figure's own frame (synchronised: replayed from
// the start each frame it would stand still).
void pl0049::PlayProp(cGameObj& prop, const char* path, float frame)
{
    SidePackFiles::PlayMotion(prop.motion, path, nullptr, 0.0f, frame, 0.0f, 0);
    prop.motion.Update();
    prop.motion.SetSpeed(timeScale);
    prop.UpdateAttach();
    prop.UpdateMatrices();
    prop.ApplyBoneLinks(0);
}

void pl0049::PostUpdate()
{
    timeScale = timeScaleHandle.GetScale();
    // The figure's own bones must be placed before ShowProps, because the attached props take
    // their place from them.
    UpdateAttach();
    UpdateMatrices();
    ApplyBoneLinks(0);
    if (!IsMain(objId))
        return;
    expression.Update();
    // The two mesh flags are set again on the children each frame, so a change made to them
    // elsewhere lasts no longer than the next post-update.
    if (cGameObj* s = Second())
        ChildOn(*s);
    for (int n = 0; n < kProps; ++n)
        if (cGameObj* p = Prop(n))
            ChildOn(*p);
    ShowProps();
}

void pl0049::ShowProps()
{
    const int row = CurrentRow();
    // This must come before the latches are tested below. Going straight from k001 to k010 also
    // counts as a change and starts the effect for the new row, while staying in one row starts
    // nothing twice.
    if (row != lastRow) {
        // A new entry: the effect may start again, motion 801 may play again.
        propEffectOn = 0;
        second801Played = 0;
        lastRow = row;
    }
    const unsigned shown = ShownProps(row);
    for (int n = 0; n < kProps; ++n)
        if (cGameObj* p = Prop(n)) {
            if ((shown & (1u << n)) != 0)
                p->Activate();
            else
                p->Deactivate();
        }
    const float frame = motion.GetFrame();
    const bool effect = row != kOther && kRowTable[row].effect;
    if (row != kOther && kRowTable[row].propMotion != nullptr) {
        // Must name a prop that the row's mask shows. k001 and k010 use kPropA; k012 has no prop
        // motion and does not get here.
        const int first = row == k002 ? kPropB : row == k003 ? kPropC : kPropA;
        if (cGameObj* p = Prop(first))
            PlayProp(*p, kRowTable[row].propMotion, frame);
    }
    if (row == k002)
        if (cGameObj* d = Prop(kPropD)) {
            // Set before PlayProp, which rebuilds the prop's matrices from this position.
            d->Position() = Position();
            PlayProp(*d, kPropDMotion, frame);
        }
    if (effect) {
        if (propEffectOn == 0) {
            propEffectOn = 1;
            ++effectStarts;
            // Row k001 puts the effect on the prop kPropA, and row k010 on the figure itself. Both
            // pass the same key and the figure as owner, which is what KillByKey below uses to
            // find them.
            if (row == k001) {
                if (cGameObj* a = Prop(kPropA))
                    EspManager::CallEffectOnObject(kBankOwner, 0, &timeScaleHandle, a, kEffectKey, this, 0);
            } else {
                EspManager::CallEffectOnObject(kBankOwner, 0, &timeScaleHandle, this, kEffectKey, this, 0);
            }
        }
    } else {
        EspManager::KillByKey(kEffectKey, this, 0);
        propEffectOn = 0;
    }
    cGameObj* s = Second();
    if (s == nullptr)
        return;
    if (row == k012) {
        // Without the latch motion 801 would start again from frame 0 on every frame of the row.
        if (second801Played == 0) {
            SidePackFiles::PlayMotion(s->motion, kSecondOnce, nullptr, 0.0f, 0.0f, timeScale, 0);
            second801Played = 1;
        }
    } else if (row == kOther && !(s->mode == kModeEvent && s->action == 0)) {
        // Started only when another motion is held; starting it each frame would keep it at its
        // beginning.
        if (!Plays(s->motion, kSecondLoop)) {
            SidePackFiles::PlayMotion(s->motion, kSecondLoop, nullptr, 0.0f, 0.0f, timeScale, 0);
            s->motion.SetLoop();
        }
        s->motion.Update();
        s->motion.Update();
    }
}

void pl0049::UpdateCloth()
{
    for (int k = 0; k < kCloths; ++k)
        Cloth(k)->Simulate(timeScale);
}

void pl0049::Disable()
{
    cGameObj::Disable();
    if (cGameObj* s = Second())
        s->Disable();
}

void pl0049::Enable()
{
    cGameObj::Enable();
    if (cGameObj* s = Second())
        s->Enable();
}

// Hidden by a cut-scene: the cloths start from the bones at their next step.
void pl0049::EventHide()
{
    for (int k = 0; k < kCloths; ++k)
        Cloth(k)->resetRequest = 1;
}

void pl0049::SetMeshFloatPair(float a, float b)
{
    cGameObj::SetMeshFloatPair(a, b);
    if (cGameObj* s = Second())
        s->SetMeshFloatPair(a, b);
    for (int n = 0; n < kProps; ++n)
        if (cGameObj* p = Prop(n))
            p->SetMeshFloatPair(a * kFloatShare[n], b);
}

void pl0049::SetSortKeyForced(std::uint32_t v)
{
    cGameObj::SetSortKeyForced(v);
    if (cGameObj* s = Second())
        s->SetSortKeyForced(v);
    for (int n = 0; n < kProps; ++n)
        if (cGameObj* p = Prop(n))
            p->SetSortKeyForced(n == kPropB ? (v & ~0x0e000000u) | 0x01000000u : v);
}

void pl0049::OnEventBegin(int mode_)
{
    // Outside an event the number is 0, which is not in kPaletteEvents, so no palettes are built.
    BeginEvent(mode_, EventRuns() ? GetCurrentEventNumber() : 0);
}

void pl0049::BeginEvent(int mode_, int event)
{
    if (mode_ == 1)
        return;
    cGameObj* s = Second();
    // Batch values and palettes concern kId alone, while the mesh flags further down are set for
    // all main ids.
    if (objId == kId) {
        SetBatchValue(1);
        if (s != nullptr)
            s->SetBatchValue(1);
        if (std::find(std::begin(kPaletteEvents), std::end(kPaletteEvents), event) != std::end(kPaletteEvents)) {
            SidePackFiles::BuildEventPalettes(*this, 0, 5);
            if (s != nullptr)
                SidePackFiles::BuildEventPalettes(*s, 0, s->GetMeshCount());
        }
    }
    if (IsMain(objId))
        for (int n : kEventMeshes)
            if (cModelMesh* m = GetMesh(n)) {
                m->SetFlags(kFlag40, 0);
                m->SetFlags(kEventTag, 1);
            }
}

// The batch value and palettes are undone in every mode and for any event number; only the mesh
// flags skip mode 1, as BeginEvent does.
void pl0049::OnEventEnd(int mode_)
{
    cGameObj* s = Second();
    if (objId == kId) {
        SetBatchValue(0);
        if (s != nullptr)
            s->SetBatchValue(0);
        SidePackFiles::ReleaseEventPalettes(*this, 0, 5);
        if (s != nullptr)
            SidePackFiles::ReleaseEventPalettes(*s, 0, s->GetMeshCount());
    } else if (objId == kSecondA) {
        SidePackFiles::ReleaseEventPalettes(*this, 0, 2);
    }
    if (mode_ != 1 && IsMain(objId))
        for (int n : kEventMeshes)
            if (cModelMesh* m = GetMesh(n)) {
                m->SetFlags(kFlag40, 1);
                m->SetFlags(kEventTag, 0);
            }
}

// The second model and the props go with the figure; main ids give back
// the prop bank.
void pl0049::Release()
{
    // Reads the reference directly instead of through Second(), so the object needs no cast.
    // References are cleared after retiring, and the children go before the base class releases
    // the figure.
    if (cObj* s = second.Get()) {
        s->Deactivate();
        s->Retire();
    }
    second.Set(nullptr);
    for (cObjRef& r : props) {
        if (cObj* p = r.Get())
            p->Retire();
        r.Set(nullptr);
    }
    if (IsMain(objId))
        EspManager::ReleaseBank(kBankOwner, 0);
    cGameObj::Release();
}
