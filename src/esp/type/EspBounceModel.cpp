/*
 * Moves an effect model as a particle and adds bounces, a push from the player and follow-up
 * effects. Start reads the words before setting up the model, because the optional start effect
 * runs on that model. Each update moves the particle, handles the push and the collision on test
 * frames, then brings the model up to date.
 */
#include "esp/type/EspBounceModel.h"

#include "esp/type/EspStripMath.h"

#include "esp/EspCallEffect.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"

#include <cmath>

namespace {

constexpr EspBounce::Masks kMasks = {{{0x38, 2}, {0x38, 0xFD}, {0x38, 0}}};

struct cPushBone {
    int bone;
    float radius;
};
constexpr cPushBone kPushBones[] = {{6, 0.45f}, {0, 0.7f}};

using EspStrip::Xyz;

} // namespace

int EspBounceModel::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                          const D3DXVECTOR4& rotationIn, std::uint32_t seed)
{
    if (RefusesPrimitive(e) || EspParticle::Start(e, parent, matrix, rotationIn, seed) == 0)
        return 0;
    modelSeed = static_cast<std::int32_t>(seed);
    // Without a seed of the entry's own the calls draw a random one.
    bounce.callSeed = entry.U8(Ef2::kEntrySeed) != 0 ? static_cast<std::int32_t>(seed) : 0;
    // Without words the bounce defaults stay: collision kind 0, so Due never reports a test and no
    // push happens either.
    if (HasWords()) {
        bounce.ReadWords(*this);
        firstBounces = Word(3);
        // A percentage; negative values become 0, which switches the player's push off altogether.
        pushFactor = std::fmax(static_cast<float>(Word(6)) * 0.01f, 0.0f);
        startCall = Word(11);
        startCallId = Word(12);
    }
    if (SetUpModel() == 0)
        return 0;
    bounce.WarnEndless(*this);
    if (bounce.Check(*this, 5, "Wk4  跳ね返り時の処理タイプは5以下に設定してください") == 0)
        return 0;
    if (startCall != 0)
        CallOwnEffect(modelObj, nullptr, nullptr, CallFlags() | EspCall::kKeepParent, startCallId, bounce.callSeed);
    bounce.Begin(worldPos);
    return 1;
}

// Expects the count after the hit was taken off. With WK3 at 3 the first hit leaves 2, which
// action 4 accepts, and the third leaves 0, which action 5 accepts.
bool EspBounceModel::FollowsUp(std::int32_t left) const
{
    switch (bounce.bounceAction) {
    case 1:
    case 2:
        return true;
    case 4:
        return left == firstBounces - 1;
    case 5:
        return left == 0;
    default:
        return false;
    }
}

void EspBounceModel::PushByPlayer()
{
    if (gPlayer == nullptr)
        return;
    for (const cPushBone& b : kPushBones)
        if (const cModelNode* node = gPlayer->GetBone(b.bone))
            PushFrom(D3DXVECTOR3(node->world._41, node->world._42, node->world._43), b.radius);
}

void EspBounceModel::PushFrom(const D3DXVECTOR3& at, float radius)
{
    // At distance 0.5 from a bone of radius 0.7, the scale is 0.2 / 0.5 = 0.4 and the push is 0.2
    // long. The position moves by all of it, and a push factor of 0.5 adds 0.1 to the speed.
    const D3DXVECTOR3 away = Xyz(worldPos) - at;
    const float d = D3DXVec3Length(&away);
    if (!(d < radius))
        return;
    // At the bone itself the push has no direction and stays zero.
    const D3DXVECTOR3 u = d > 0.0f ? away * ((radius - d) / d) : D3DXVECTOR3(0, 0, 0);
    position = position + D3DXVECTOR4(u, 0.0f);
    velocity = velocity + D3DXVECTOR4(u * pushFactor, 0.0f);
    // Separate declarators fix the order of the three draws; as arguments of one call their order
    // would be unspecified and a seed could give different spins.
    const float sx = rng.Signed(), sy = rng.Signed(), sz = rng.Signed();
    angularVel = angularVel + D3DXVECTOR4(sx * 0.01f, sy * 0.01f, sz * 0.01f, 0.0f);
}

void EspBounceModel::Update()
{
    EspParticle::Update();
    EspBounce& b = bounce;
    if (b.bouncesLeft != 0) {
        if (!IsAlive())
            return;
        if (b.Due(timeScale)) {
            // The push comes before the test, so the segment's end already includes the changed
            // position and velocity.
            if (pushFactor != 0.0f)
                PushByPlayer();
            // The end point lies one step ahead, which finds a surface before the model has passed
            // it.
            if (b.Test(position + velocity * timeScale, kMasks)) {
                const D3DXVECTOR4 n = b.Bounce(*this, &position);
                // The surface flag suppresses only the follow-up; the bounce itself has already
                // been applied.
                if (FollowsUp(b.bouncesLeft) && (b.query.Result().GetSurfaceFlags() & EspBounce::kNoFollowUpSurface) == 0) {
                    const D3DXVECTOR3 at = Xyz(position), rot = SurfaceRotation(Xyz(n));
                    CallOwnEffect(Parent(), &at, &rot, CallFlags(), b.callId, b.callSeed);
                }
                // An unlimited count is negative after its first hit, so these actions then end
                // the effect at once; with WK3 at 2 it ends at the second hit.
                if ((b.bounceAction == 2 || b.bounceAction == 3) && b.bouncesLeft <= 0)
                    Kill();
            }
        }
    }
    UpdateModel();
    FinishModel();
}
