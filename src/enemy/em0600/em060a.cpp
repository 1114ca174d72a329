// em060a: the flight out to the wall, the roll on the arena's sphere after
// the player, the crush box and the fade.

#include "enemy/em0600/em060a.h"
#include "enemy/em0600/ArenaSphere.h"
#include "enemy/em0600/Em0600Companions.h"
#include "enemy/em0600/Em0600Shared.h"

#include "obj/FamilyBody.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwMatrix.h"
#include "obj/ObjActionTable.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>

namespace em060aRoller {

// Runs a wheel that flies out in a straight line, lands on the inside of the arena's sphere,
// waits, then rolls after the player until its life ends or the player is down. ActRoll does all
// of this through its step field and raises attackOn; PostUpdate turns that into the crush box.
// ActFade then lowers the alpha to zero before it starts the count to Retire. Growth, turning,
// homing and life share the one scaled time read at the top of Update.
constexpr int kNoKey = static_cast<int>(0x80000000u);
// Kept squared so that the landing test can compare it with DistanceSq without a square root.
constexpr float kRadiusSq = ArenaSphere::kRollerRadius * ArenaSphere::kRollerRadius;
constexpr float kTwoDegrees = 0.034906585f, kFourDegrees = 0.06981317f, kTenDegrees = 0.17453292f;
constexpr em060a::Handler kExec[em060a::kActions] = {&em060a::ActRoll, &em060a::ActFade};

} // namespace em060aRoller

namespace rl = em060aRoller;

em060a* AsEm060a(cObj* object)
{
    return object != nullptr && object->objId == em060a::kId ? dynamic_cast<em060a*>(object) : nullptr;
}

em060a::em060a(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cGameObj>(cls, storage)
{
    groundQuery = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    crushVolume = static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
}

float em060a::Speed()
{
    return em0600Shared::Strong() ? 1.0f : 0.5f;
}

int em060a::PlayerDown()
{
    // A missing player counts as not down, so the life timer still runs and ends the roll.
    return gPlayer != nullptr && gPlayer->hp <= 0 ? 1 : 0;
}

// em060a::Init. In: "em060a.dat" (no bank or sounds of its own). Out: the
// roll, inactive until it starts; 0 when the model does not load.
int em060a::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em060a", "em060a.dat\\em060a.wmb", "em060a.dat\\em060a.wtb") == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(2);
    if (groundQuery != nullptr)
        groundQuery->BeginOwnerQuery(&colOwner, 2, 0);
    SetMeshFlag2(1);
    SetMeshFlag(0x10, 1);
    SetDrawLayer(8);
    SetSortKey(8);
    OnMoveObjList::Add(this, 1, 1);
    if (gPlayer != nullptr)
        CopyGround(gPlayer);
    SetAction(kModeNormal, kActRoll, 0, 0);
    // The wheel stays inactive until the first ActRoll, which activates it on each call.
    Deactivate();
    return 1;
}

void em060a::Update()
{
    if (em0600Shared::Halted())
        return;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    if (hitStopLength > 0.0f)
        hitStopLength = hitStopLength > 1.0f ? hitStopLength - 1.0f : 0.0f;
    // ActRoll raises this again each frame and ActFade does not, so the crush box ends with the
    // roll.
    attackOn = 0;
    ObjActionTable<em060a, kActions>::RunEntry(*this, rl::kExec);
    ObjFireSeqEvents(*this);
    UpdateMatrices();
}

void em060a::PostUpdate()
{
    if (em0600Shared::Halted() || crushVolume == nullptr)
        return;
    if (attackOn != 1 || gPlayer == nullptr || PlayerDown() != 0)
        return;
    crushVolume->SetTypePower(391, 100, 0.0f);
    // The box is placed with the root matrix that Update has just rebuilt, so PostUpdate has to
    // run after it.
    crushVolume->SetBox(0, &hitOwner, Root().world, D3DXVECTOR4(4.0f, 0.5f, 4.0f, 0.0f));
}

void em060a::TurnUpToCentre(float rate, float limit)
{
    const D3DXVECTOR4& c = ArenaSphere::ArenaCentre();
    D3DXVECTOR3 to(c.x - Position().x, c.y - Position().y, c.z - Position().z);
    const float length = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    // At the centre itself there is no direction to turn toward, and the division below would be
    // by nearly zero.
    if (length < 1e-6f)
        return;
    to = D3DXVECTOR3(to.x / length, to.y / length, to.z / length);
    const D3DXMATRIX& m = RotationMatrix();
    D3DXMATRIX turn;
    // Row 2 of the rotation is the up axis being turned and row 3 the forward axis, given as
    // reference.
    MatrixTurnToward(&turn, D3DXVECTOR3(m._21, m._22, m._23), to, D3DXVECTOR3(m._31, m._32, m._33), rate, limit);
    D3DXMATRIX out;
    // With row vectors this order applies the turn after the present rotation, so the turn is in
    // world axes, like the vector to the centre.
    D3DXMatrixMultiply(&out, &m, &turn);
    // Translation is cleared so that the matrix holds a rotation alone.
    out._41 = out._42 = out._43 = 0.0f;
    out._44 = 1.0f;
    SetRotationMatrix(out);
    RebuildInverseRotation();
}

void em060a::ActRoll()
{
    Activate();
    attackOn = 1;
    const float ts = timeScale;
    switch (step) {
    case 0: {
        Scale() = D3DXVECTOR4(0.1f, 0.1f, 0.1f, 1.0f);
        growth = 0.1f;
        life = kLife;
        const D3DXVECTOR3 out = CompanionMoves::RootAxis(*this, 2);
        // The direction is captured once, so the flight stays straight although TurnUpToCentre
        // changes the rotation on every frame.
        moveVector = D3DXVECTOR4(out.x, out.y, out.z, 0.0f);
        turnRate = 0.05f;
        turnMax = rl::kTwoDegrees;
        rumbleTimer = 3.0f;
        EspManager::CallEffectOnObject(kSounds, 46, &timeScaleHandle, this, 0, this, 0);
        SetPadVibration(0, 0.5f, 0.5f, 10, 0);
        step = 1;
        break;
    }
    case 1:
        Position().x += moveVector.x * ts;
        Position().y += moveVector.y * ts;
        Position().z += moveVector.z * ts;
        // A step can carry the wheel past the wall, so it is put back on the sphere in the same
        // frame.
        if (ArenaSphere::DistanceSq(Position()) > rl::kRadiusSq) {
            Position() = ArenaSphere::Project(Position(), ArenaSphere::kRollerRadius);
            step = 2;
            ++landed;
            HwDebugPrint("[em060a] landed\n");
        }
        break;
    case 2:
        turnRate = 0.1f;
        turnMax = rl::kTenDegrees;
        pause = 30.0f;
        step = 3;
        break;
    case 3:
        pause -= ts;
        if (pause <= 0.0f)
            step = 4;
        break;
    // Step 4 lasts one frame, in which the wheel already homes with the distance factor but does
    // not roll yet.
    case 4: step = 5; break;
    default: break;
    }
    // From 0.1 at 0.01 a frame, full size takes about 90 frames at scale 1.0. Growth runs in every
    // step and does not wait for the landing.
    growth = std::min(growth + ts * 0.01f, 1.0f);
    Scale() = D3DXVECTOR4(growth, growth, growth, 1.0f);
    CompanionMoves::SpinBone0(*this, 0.0f);
    if (step >= 3 && gPlayer != nullptr) {
        const D3DXVECTOR4 d = gPlayer->centre - Position();
        // The factor falls with distance: 20 or more gives 1, 10 gives 0.5, and 2 or less gives
        // 0.1. During the pause it is held at 1.
        float f = std::clamp(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) * 0.05f, 0.1f, 1.0f);
        if (step == 3 || pause > 0.0f)
            f = 1.0f;
        CompanionMoves::HomeOnPlayer(*this, f, rl::kFourDegrees);
    }
    if (step >= 5) {
        // A straight move leaves the curved surface, so the position is projected back at once.
        // TurnUpToCentre comes later because it needs this final position.
        CompanionMoves::MoveAlong(*this, 2, Speed() * ts);
        Position() = ArenaSphere::Project(Position(), ArenaSphere::kRollerRadius);
        if (gPlayer != nullptr) {
            const D3DXVECTOR4 d = gPlayer->Position() - Position();
            // 100 is a squared distance, so the pad shakes within 10 of the player.
            if (d.x * d.x + d.y * d.y + d.z * d.z < 100.0f)
                SetPadVibration(0, 0.3f, 0.3f, 2, 0);
        }
    }
    TurnUpToCentre(turnRate, turnMax);
    const bool down = PlayerDown() != 0;
    if (!down) {
        // Life is set in step 0, so the flight and the pause use it up too. At scale 1.0 the sound
        // falls on frames 3 and 203 of the 300.
        life -= ts;
        if (life > 0.0f) {
            rumbleTimer -= ts;
            if (rumbleTimer <= 0.0f) {
                rumbleTimer = 200.0f;
                PlaySe(119, static_cast<int>(kSounds), 0, 0);
            }
        }
    }
    if (life <= 0.0f || down)
        SetAction(kModeNormal, kActFade, 0, 0);
}

void em060a::ActFade()
{
    if (step == 0) {
        EspManager::KillByKey(0, this, 0);
        // The effect gets a copied position and no owner, so it is not tied to the wheel that is
        // about to go.
        const D3DXVECTOR3 at(Position().x, Position().y, Position().z);
        EspManager::CallEffect(nullptr, kSounds, 47, &timeScaleHandle, nullptr, &at, nullptr, rl::kNoKey, nullptr, 0);
        PlaySe(120, static_cast<int>(kSounds), 0, 0);
        vanish = 121.0f;
        fade = 1.0f;
        step = 1;
    } else {
        // About ten frames at scale 1.0. Once at zero, fade is put back to 0 and the branch is
        // taken again on each frame, which is what keeps the vanish count running.
        fade -= timeScale * 0.1f;
        if (fade <= 0.0f) {
            if (faded == 0)
                HwDebugPrint("[em060a] faded\n");
            faded = 1;
            fade = 0.0f;
            Deactivate();
            vanish -= TimeScaleManager::GetChannelScale(1);
            if (vanish <= 0.0f)
                Retire();
        }
    }
    SetAlpha(fade);
}
