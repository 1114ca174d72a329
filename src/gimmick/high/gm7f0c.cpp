/*
 * Moves a hanging object either by three sine waves or by cloth simulation, as Init chooses from
 * variant. Variant 1 gets a hit sphere and cloth, and PreUpdate turns its hits into cloth pushes;
 * every other variant turns bone 1 in ExecSwing. The clothLoaded flag guards each use of the cloth
 * after Init, so a failed load leaves the object still.
 */
#include "gimmick/high/gm7f0c.h"

#include "file/FileRegistry.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "model/cCloth.h"
#include "model/node/cModelNode.h"
#include "obj/ObjSoundPort.h"
#include "obj/catalogue/ObjClass.h"
#include "scene/SceneManager.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;

bool EventRunning()
{
    return (GameFlags::Word(2).load() & GameFlags::kEventSoundSync) != 0;
}

} // namespace

cCloth* gm7f0c::Cloth() const
{
    return static_cast<cCloth*>(ObjClassMember(*this, ObjMem::Cloth, 0));
}

cDmgWk* gm7f0c::Volume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

int gm7f0c::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    if (variant == 1) {
        if (cDmgWk* v = Volume())
            v->SetSphere(2, &hitOwner, 1, D3DXVECTOR4(0.0f, -4.5f, 0.0f, 1.0f), kRadius);
        std::uint32_t size = 0;
        const void* clp = FindFile("gm7f0c.dat\\gm7f0c_0_0.clp", &size);
        if (cCloth* c = Cloth(); c != nullptr && clp != nullptr)
            clothLoaded = c->LoadClp(clp, size, this, this, 0.5f) != 0 ? 1 : 0;
        SetAction(kModeNormal, kStill, 0, 0);
    } else {
        SetAction(kModeNormal, kSwing, 0, 0);
    }
    UpdateMatrices();
    return 1;
}

D3DXVECTOR3 gm7f0c::SwingAngles(int a, int b, int c)
{
    // An event holds the pose at zero, but ExecSwing goes on counting, so the swing resumes at a
    // later phase.
    if (EventRunning())
        return D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    return D3DXVECTOR3(std::sin(kTwoPi * static_cast<float>(a) / kPeriodA) * kDegreesA * kDegree,
                       std::sin(kTwoPi * static_cast<float>(b) / kPeriodB) * kDegreesB * kDegree,
                       std::sin(kTwoPi * static_cast<float>(c) / kPeriodC) * kDegreesC * kDegree);
}

void gm7f0c::ExecSwing()
{
    if (cModelNode* bone = GetBone(1)) {
        const D3DXVECTOR3 r = SwingAngles(counters[0], counters[1], counters[2]);
        bone->rotation = D3DXVECTOR4(r.x, r.y, r.z, bone->rotation.w);
    }
    // Counts 44 and 136 fall just before the extremes of the first wave, near 46 and 139.
    if (SceneManager::GetRoomId() == kCueRoom && (counters[0] == kCueAtA || counters[0] == kCueAtB))
        ObjSoundPlaySeOnObject("r12c", kCue, this, -1);
    // Each counter wraps after its period's last frame.
    static constexpr int kPeriods[3] = {kPeriodA, kPeriodB, kPeriodC};
    // The periods share no common factor, so the whole pattern takes 185 * 807 * 323 frames to
    // repeat.
    for (int i = 0; i < 3; ++i)
        counters[i] = counters[i] + 1 >= kPeriods[i] ? 0 : counters[i] + 1;
}

void gm7f0c::PreUpdate()
{
    ClearLastHit();
    if (variant != 1)
        return;
    cDmgWk* v = Volume();
    if (v == nullptr || (v->hit == 0 && v->IsHit() == 0))
        return;
    v->hit = 0;
    D3DXVECTOR4 d = v->hitDirection;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Dividing by the length makes the push the same for weak and strong hits, as (3, 0, 4)
    // becomes (0.6, 0, 0.8). A zero direction is skipped, which avoids a division by zero.
    if (clothLoaded != 0 && length > 0.0f)
        Cloth()->AddVelocity(D3DXVECTOR4(d.x / length, d.y / length, d.z / length, 0.0f));
}

void gm7f0c::Update()
{
    timeScale = timeScaleHandle.GetScale();
    if (action == kSwing)
        ExecSwing();
    else if (clothLoaded != 0)
        Cloth()->Simulate(1.0f);
}
