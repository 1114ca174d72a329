/*
 * Runs switchable lamps on three levels: a holder owns three rings, and a ring is itself a lamp
 * that owns nine more. Init puts a lamp into its off state, CreateChildren fills the pointer
 * arrays, and switch, show and enable calls then pass down through Each, which skips empty slots.
 * Update takes the time scale first, because the motion speed and the UV scroll both use it.
 * Release retires the children before the parent lets go of itself.
 */
#include "gimmick/gm05/Lamps.h"

#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/MotFile.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"

#include <cmath>
#include <cstddef>

namespace lamp_ring {

constexpr float kRingPi = 3.14159265f;

// The operation on each child there is.
template <class Child, std::size_t N, class Op>
void Each(Child* const (&children)[N], Op op)
{
    // A call through a pointer to a virtual member still reaches the override, so &cObj::Show on a
    // ring runs gm0585::Show and with it the ring's lamps.
    for (Child* c : children)
        if (c != nullptr)
            (c->*op)();
}

// Deactivated, retired and forgotten.
template <class Child, std::size_t N>
void RetireAll(Child* (&children)[N])
{
    // The loop takes each slot by reference so that the null is stored in the owner's array; a
    // second call finds nothing to retire.
    for (Child*& c : children)
        if (c != nullptr) {
            c->Deactivate();
            c->Retire();
            c = nullptr;
        }
}

} // namespace lamp_ring

using namespace lamp_ring;

gm0584* AsLamp(cObj* object)
{
    // The ring's id passes as well, since gm0585 derives from gm0584.
    if (object == nullptr ||
        (object->objId != gm0584::kId && object->objId != gm0584::kTextureId && object->objId != gm0585::kId))
        return nullptr;
    return dynamic_cast<gm0584*>(object);
}

gm0587* AsLampHolder(cObj* object)
{
    return object != nullptr && object->objId == gm0587::kId ? dynamic_cast<gm0587*>(object) : nullptr;
}

// ---- gm0584, gm0586

int gm0584::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    motion.ClearChannels();
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    OnTextureIndex = 1;
    Switchable = ScrollUv = MotionOn = MotionStarted = 0;
    UvSpeed = kUvSpeed;
    if (variant == 1)
        MotionOn = 1;
    Switchable = 1;
    UseTexture = 0;
    if (objId == kTextureId) {
        UseTexture = 1;
        // Bank index 0 is skipped: spawnWordA 0 selects bank 1, and 2 selects bank 3. Words 0 and
        // 1 keep the UVs still, other values scroll them.
        OnTextureIndex = spawnWordA + 1;
        UvSpeed = -kUvSpeed;
        ScrollUv = spawnWordA != 0 && spawnWordA != 1 ? 1 : 0;
    }
    // This call is virtual. For a ring it lands in gm0585::SwitchOff, which passes over lamp slots
    // that are still null.
    if (Switchable != 0)
        SwitchOff();
    return 1;
}

void gm0584::SwitchOn()
{
    if (Switchable == 0)
        return;
    if (UseTexture == 0) {
        HideAllMeshes();
        ShowMeshesByName("_on_");
        return;
    }
    // The bank left bound by a switch off goes now: its pending unbind
    // would otherwise put the lamp out again, and a bound bank takes no
    // other.
    if (OffCountdown > 0) {
        OffCountdown = 0;
        ClearTextureBank();
    }
    // An index past the pack's banks binds nothing.
    const int n = static_cast<int>(OnTextureIndex);
    if (const void* wtb = ownPack.FindByExt("wtb", n); wtb != nullptr)
        SetTextureBank(wtb, ownPack.SizeByExt("wtb", n));
}

void gm0584::SwitchOff()
{
    if (Switchable == 0)
        return;
    if (UseTexture == 0) {
        HideAllMeshes();
        ShowMeshesByName("_off_");
        return;
    }
    ResetMeshTextureBanks();
    // The bank stays bound until the third Update from here: the count goes 3, 2, 1, 0 and
    // ClearTextureBank runs at 0. It counts updates, whatever the time scale.
    OffCountdown = kOffUpdates;
}

int gm0584::PlayOwnMotion(float frame)
{
    void* data = ownPack.FindByExt("mot", 0);
    if (data == nullptr)
        return 0;
    const MotFile m = MotFile::Make(data, ownPack.SizeByExt("mot", 0));
    if (!m)
        return 0;
    motion.Play(m, 0.0f, frame, 1.0f, 0, 0);
    // Set here so that a motion started early through PlayMotionAt keeps its frame; ExecOperate
    // would otherwise restart it at 0.
    MotionStarted = 1;
    return 1;
}

// Sets a ring lamp's motion near its hub's frame, once per attachment. Losing the parent clears
// PhaseSet, so a later attachment to a ring picks a new offset.
void gm0584::SyncPhase()
{
    cGameObj* parent = GetAttachParent();
    if (parent == nullptr) {
        PhaseSet = 0;
        return;
    }
    if (parent->objId != gm0585::kId || PhaseSet != 0)
        return;
    const float count = static_cast<float>(parent->motion.GetMotion().FrameCount());
    float frame = parent->motion.GetFrame() + gRandom.RangeFloat(0.0f, 1.0f) * kPhaseSpread;
    // With 60 frames, a parent at 58 and an offset of 4, frame 62 becomes 2.
    if (frame > count)
        frame -= count;
    motion.SetFrame(frame);
    PhaseSet = 1;
}

void gm0584::ExecOperate()
{
    if (MotionOn == 0)
        return;
    if (step == 0) {
        if (MotionStarted == 0 && PlayOwnMotion(0.0f) == 0) {
            // Step 3 matches neither branch, so a lamp without a usable motion stops trying.
            step = 3;
            return;
        }
        step = 1;
        MotionStarted = 1;
    }
    if (step == 1) {
        // The phase is set before the update, so the first advance already starts from the shifted
        // frame.
        SyncPhase();
        motion.Update();
    }
}

void gm0584::ScrollMesh()
{
    cModelMesh* m = ScrollUv != 0 ? GetMesh(kScrollMesh) : nullptr;
    const float* uv = m != nullptr ? m->GetUvScroll() : nullptr;
    if (uv == nullptr)
        return;
    // One correction is enough while a step stays within 1. At speed -0.1 and time scale 1, v 0.05
    // goes to -0.05 and wraps to 0.95.
    float v = uv[1] + UvSpeed * timeScale;
    if (v > 1.0f)
        v -= 1.0f;
    else if (v < 0.0f)
        v += 1.0f;
    m->SetUvScroll(uv[0], v);
}

void gm0584::Update()
{
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    ExecOperate();
    ScrollMesh();
    if (OffCountdown > 0 && --OffCountdown < 1)
        ClearTextureBank();
}

// ---- gm0585

int gm0585::Init()
{
    if (gm0584::Init() == 0)
        return 0;
    Switchable = 1;
    UseTexture = 0;
    // The qualified call switches the hub's own meshes only, without going through the lamps.
    gm0584::SwitchOff();
    return 1;
}

void gm0585::CreateChildren()
{
    // A zero word leaves a bare hub; the holder passes 1 to get the lamps.
    if (spawnWordA == 0)
        return;
    for (int i = 0; i < kLamps; ++i) {
        ObjSpawnInfo spawn;
        spawn.variant = 1;
        // Nine lamps at 40 degrees fill the circle. Lamp 0 sits at (0, 0, 14.4), lamp 1 near
        // (9.26, 0, 11.03).
        const float a = static_cast<float>(i) * 40.0f * kRingPi / 180.0f;
        spawn.position = D3DXVECTOR4(kRadius * std::sin(a), 0.0f, kRadius * std::cos(a), 1.0f);
        // Gives back the ring angle within -pi to pi: lamp 8 at 320 degrees gets -40.
        spawn.angles[1] = std::atan2(spawn.position.x, spawn.position.z);
        Lamps[i] = AsLamp(ObjManager::Create(gm0584::kId, &spawn, -1));
        // The attachment is also what SyncPhase reads to find the ring.
        if (Lamps[i] != nullptr)
            Lamps[i]->AttachToBone(this, -1);
    }
}

void gm0585::Release()
{
    RetireAll(Lamps);
    cRoomObj::Release();
}

// Has no bank countdown, as Init sets UseTexture to 0 and SwitchOff then starts none.
void gm0585::Update()
{
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    ExecOperate();
    ScrollMesh();
}

void gm0585::ExecOperate()
{
    if (MotionOn == 0)
        return;
    if (step == 0) {
        if (MotionStarted == 0 && PlayOwnMotion(0.0f) == 0) {
            step = 3;
            motion.ApplyRootMotion(1.0f, 1.0f);
            return;
        }
        step = 1;
        MotionStarted = 1;
    }
    // motion.Update stands before the CueOn test so that a ring without a cue still advances.
    if (step == 1 && motion.Update() != 0 && CueOn != 0)
        PlaySe(static_cast<int>(CueIndex), -1, 0.0f);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void gm0585::PlayMotionAt(float frame) { PlayOwnMotion(frame); }

void gm0585::SetLampsDrawLayer(int layer)
{
    for (gm0584* l : Lamps)
        if (l != nullptr)
            l->SetDrawLayer(layer);
}

void gm0585::SwitchOn()
{
    gm0584::SwitchOn();
    Each(Lamps, &gm0584::SwitchOn);
}

void gm0585::SwitchOff()
{
    gm0584::SwitchOff();
    Each(Lamps, &gm0584::SwitchOff);
}

void gm0585::Show()
{
    cObj::Show();
    Each(Lamps, &cObj::Show);
}

void gm0585::Hide()
{
    cObj::Hide();
    Each(Lamps, &cObj::Hide);
}

void gm0585::Disable()
{
    cObj::Disable();
    Each(Lamps, &cObj::Disable);
}

void gm0585::Enable()
{
    cObj::Enable();
    Each(Lamps, &cObj::Enable);
}

void gm0585::Activate()
{
    cObj::Activate();
    Each(Lamps, &cObj::Activate);
}

void gm0585::Deactivate()
{
    cObj::Deactivate();
    Each(Lamps, &cObj::Deactivate);
}

// ---- gm0587

int gm0587::Init()
{
    for (gm0585*& r : Rings)
        r = nullptr;
    return 1;
}

void gm0587::CreateChildren()
{
    // Ring 0 is level with the holder, ring 1 is 15 above and ring 2 is 15 below. Their motions
    // start at frames 10, 20 and 0, which keeps them out of step.
    static constexpr float kLift[kRings] = {0.0f, kRingStep, -kRingStep};
    static constexpr float kFrame[kRings] = {10.0f, 20.0f, 0.0f};
    for (int i = 0; i < kRings; ++i) {
        ObjSpawnInfo spawn;
        spawn.position = Position();
        spawn.position.y += kLift[i];
        spawn.spawnWordA = 1;
        spawn.variant = 1;
        spawn.spawnKey = 1;
        spawn.scale[0] = spawn.scale[1] = spawn.scale[2] = 1.0f;
        cObj* o = ObjManager::Create(gm0585::kId, &spawn, -1);
        Rings[i] = o != nullptr && o->objId == gm0585::kId ? dynamic_cast<gm0585*>(o) : nullptr;
        if (Rings[i] == nullptr)
            continue;
        Rings[i]->SetDrawLayer(GetDrawLayer());
        // Reaches only lamps already stored in the ring's slots, so the ring's children must exist
        // by now.
        Rings[i]->SetLampsDrawLayer(GetDrawLayer());
        Rings[i]->PlayMotionAt(kFrame[i]);
    }
    // Only the upper ring gets a cue, so the three do not sound together.
    if (Rings[1] != nullptr)
        Rings[1]->SetCue(1, spawnWordA == 0 ? 2 : 1);
}

void gm0587::Release()
{
    RetireAll(Rings);
    cCatalogueObj<cGameObj>::Release();
}

void gm0587::SwitchOnAll() { Each(Rings, &gm0585::SwitchOn); }

void gm0587::SwitchOffAll() { Each(Rings, &gm0585::SwitchOff); }

void gm0587::Show()
{
    cObj::Show();
    Each(Rings, &cObj::Show);
}

void gm0587::Hide()
{
    cObj::Hide();
    Each(Rings, &cObj::Hide);
}

void gm0587::Disable()
{
    cObj::Disable();
    Each(Rings, &cObj::Disable);
}

void gm0587::Enable()
{
    cObj::Enable();
    Each(Rings, &cObj::Enable);
}

void gm0587::Activate()
{
    cObj::Activate();
    Each(Rings, &cObj::Activate);
}

void gm0587::Deactivate()
{
    cObj::Deactivate();
    Each(Rings, &cObj::Deactivate);
}
