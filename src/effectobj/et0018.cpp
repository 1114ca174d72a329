/*
 * Pulls a mote from the player to its source object in scaled time. Init puts it on a player bone,
 * and SetSource has to follow before the first Update, which spends the gauge and begins steering.
 * The action handlers change only the velocity and the action; Update then damps that velocity and
 * moves the mote. Approach aims past the source's bone 1, Absorb brings the mote back to the bone
 * itself, and End retires it.
 */
#include "effectobj/et0018.h"

#include "effectobj/EffectActionRows.h"
#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"
#include "obj/cBankHolderObj.h"
#include "obj/cLinkedPartnerOps.h"
#include "state/GameProgress.h"

#include <cmath>

namespace {

constexpr float kGaugePull = 0.042f;
// One value with three uses: the arrival distance of both actions, the speed limit in Absorb and
// the braking strength in Approach.
constexpr float kNear = 0.36f;
constexpr float kDrift = 0.14f;

using GaugeMoteActions = EffectActions<et0018, et0018::kId>;
constexpr GaugeMoteActions::Handler kGaugeMoteExec[GaugeMoteActions::kCount] = {&et0018::Approach, &et0018::Absorb,
                                                                               &et0018::End};

D3DXVECTOR3 BoneAt(cGameObj* o, int bone)
{
    const cModelNode* n = o != nullptr && o->GetBoneCount() > 0 ? o->GetBone(bone) : nullptr;
    return n != nullptr ? D3DXVECTOR3(n->world._41, n->world._42, n->world._43) : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
}

D3DXVECTOR3 UnitOf(const D3DXVECTOR3& v)
{
    const float n = std::sqrt(D3DXVec3Dot(&v, &v));
    return n > 0.0f ? v * (1.0f / n) : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
}

void Damp(D3DXVECTOR4& v, float f)
{
    v.x *= f;
    v.y *= f;
    v.z *= f;
}

// The velocity pulled toward the goal, then held to the length.
void PullToward(D3DXVECTOR4& velocity, const D3DXVECTOR3& from, const D3DXVECTOR3& goal, float limit)
{
    const D3DXVECTOR3 pull = UnitOf(goal - from) * kGaugePull;
    D3DXVECTOR3 v(velocity.x + pull.x, velocity.y + pull.y, velocity.z + pull.z);
    const float n = std::sqrt(D3DXVec3Dot(&v, &v));
    if (n > limit)
        v *= limit / n;
    velocity = D3DXVECTOR4(v.x, v.y, v.z, 0.0f);
}

} // namespace

int et0018::Init()
{
    if (gPlayer != nullptr) {
        const int bone = static_cast<int>(gRandom.RangeUInt(0, 36));
        if (const cModelNode* n = gPlayer->GetBoneCount() > 0 ? gPlayer->GetBone(bone) : nullptr)
            Position() = D3DXVECTOR4(n->world._41, n->world._42, n->world._43, 1.0f);
    }
    // Filled after the position is set, so the trail starts gathered on the mote instead of
    // stretching from the place it was made.
    for (D3DXVECTOR3& p : trail)
        p = D3DXVECTOR3(Position().x, Position().y, Position().z);
    if (PlaceholderModel(*this) == 0)
        return 0;
    Deactivate();
    UpdateMatrices();
    moteSource.Set(nullptr);
    SetAction(kModeNormal, kActApproach, 0, 0);
    trailClock = 0.0f;
    EspManager::CallEffectOnObject(kBank, 1, &timeScaleHandle, this, 0, this, 0);
    return 1;
}

et0018* et0018::SetSource(cObj* source)
{
    if (source != nullptr)
        moteSource.Set(source);
    return this;
}

cGameObj* et0018::Source() const
{
    return cLinkedPartnerOps::LiveObject(moteSource);
}

void et0018::Update()
{
    if (GameFlags::Test(6, 0x10000000u))
        return;
    timeScale = timeScaleHandle.SetChannel(3);
    // Records in scaled time: at scale 1 each update stores a position, at 0.5 every second one
    // does, as the clock goes 1.0, 0.5, 0.
    if (trailClock <= 0.0f) {
        trailClock += 1.0f;
        for (int i = kTrail - 1; i > 0; --i)
            trail[i] = trail[i - 1];
        trail[0] = D3DXVECTOR3(Position().x, Position().y, Position().z);
    }
    trailClock -= timeScale;
    GaugeMoteActions::Run(*this, kGaugeMoteExec);
    // At scale 1 this keeps 0.95 of the speed, so a steady straight pull of 0.042 a frame settles
    // near 0.8, below Approach's limit of 1.0.
    const float f = 1.0f - timeScale * 0.05f;
    Damp(moteVelocity, f);
    Position().x += moteVelocity.x * timeScale;
    Position().y += moteVelocity.y * timeScale;
    Position().z += moteVelocity.z * timeScale;
}

void et0018::Approach()
{
    if (step == 0) {
        actionTimer = 0.0f;
        cGameProgress::SpendGauge(kGaugeTaken);
        // Drawn in turn (a call's arguments are evaluated in the compiler's order).
        const float dx = gRandom.RangeFloat(-kDrift, kDrift);
        const float dy = gRandom.RangeFloat(-kDrift, kDrift);
        const float dz = gRandom.RangeFloat(-kDrift, kDrift);
        moteVelocity = D3DXVECTOR4(dx, dy, dz, 0.0f);
        step = 1;
    }
    // A source gone: bones at the origin, so the goal is the origin.
    cGameObj* source = Source();
    const D3DXVECTOR3 a = BoneAt(source, 0), b = BoneAt(source, 1);
    // The goal lies on the line from bone 0 through bone 1, 2.2 units beyond bone 1; if the two
    // coincide, it is bone 1.
    const D3DXVECTOR3 goal = b + UnitOf(b - a) * 2.2f;
    const D3DXVECTOR3 at(Position().x, Position().y, Position().z);
    PullToward(moteVelocity, at, goal, 1.0f);
    const D3DXVECTOR3 to = goal - at;
    const float d = std::sqrt(D3DXVec3Dot(&to, &to));
    // At scale 1, a mote between 0.36 and 0.72 from the goal keeps 0.64 of its speed this frame,
    // which helps it settle instead of overshooting.
    if (d <= kNear)
        SetAction(kModeNormal, kActAbsorb, 0, 0);
    else if (d <= 2.0f * kNear)
        Damp(moteVelocity, 1.0f - kNear * timeScale);
    // The action is tested again because the lines above may just have chosen Absorb, which a
    // timeout in the same update would replace with End.
    if (action == kActApproach && actionTimer >= kLimitFrames)
        SetAction(kModeNormal, kActEnd, 0, 0);
    actionTimer += timeScale;
}

void et0018::Absorb()
{
    if (step == 0) {
        // The clock restarts here, so Absorb gets its own 90 frames after those of Approach.
        actionTimer = 0.0f;
        // Drops nearly all the approach speed, 0.8 to about 0.05, so the mote can turn back toward
        // bone 1.
        Damp(moteVelocity, 0.06f);
        step = 1;
    }
    // A source gone stops the steering; the 90-frame limit still ends the
    // mote, so it never drifts forever.
    if (cGameObj* source = Source()) {
        const D3DXVECTOR3 goal = BoneAt(source, 1);
        const D3DXVECTOR3 at(Position().x, Position().y, Position().z);
        PullToward(moteVelocity, at, goal, kNear);
        const D3DXVECTOR3 to = goal - at;
        if (std::sqrt(D3DXVec3Dot(&to, &to)) <= kNear) {
            SetAction(kModeNormal, kActEnd, 0, 0);
            return;
        }
    }
    if (actionTimer >= kLimitFrames)
        SetAction(kModeNormal, kActEnd, 0, 0);
    actionTimer += timeScale;
}

void et0018::End()
{
    Retire();
}

void et0018::PostUpdate()
{
    if (!GameFlags::Test(6, 0x10000000u))
        UpdateMatrices();
}

void et0018::Release()
{
    EspManager::KillByKey(0, this, 0);
    EspManager::KillByKey(0, this, 0);
    cGameObj::Release();
}
