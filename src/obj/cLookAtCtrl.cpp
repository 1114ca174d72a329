#include "obj/cLookAtCtrl.h"

#include "hw/math/HwAngle.h"
#include "hw/math/HwFloat4.h"
#include "hw/math/HwMatrix.h"
#include "obj/ObjMath.h"
#include "obj/cGameObj.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace ObjMath;

namespace {

D3DXVECTOR3 Xyz(const D3DXVECTOR4& v) { return D3DXVECTOR3(v.x, v.y, v.z); }

D3DXMATRIX Euler(const D3DXVECTOR4& angles)
{
    D3DXMATRIX m;
    MatrixRotationEuler(&m, Xyz(angles), EULER_ZYX);
    return m;
}

// a kept within limit of base (wrapped).
float LimitAbout(float a, float base, float limit)
{
    const float d = WrapAngle(a - base);
    if (d > limit)
        return WrapAngle(base + limit);
    if (d < -limit)
        return WrapAngle(base - limit);
    return a;
}

void GiveTurn(cModelNode* node, const D3DXMATRIX* turn)
{
    if (node == nullptr)
        return;
    node->flags |= cModelNode::kOverride;
    node->overrideMatrix = turn;
}

void TakeTurn(cModelNode* node)
{
    if (node == nullptr)
        return;
    node->flags &= ~cModelNode::kOverride;
    node->overrideMatrix = nullptr;
}

} // namespace

cLookAtCtrl::cLookAtCtrl()
    : object(nullptr), bone(0), secondBone(-1), baseAngles(0.0f, 0.0f, 0.0f, 1.0f),
      currentAngles(0.0f, 0.0f, 0.0f, 1.0f), pitchLimit(kDefaultLimit), yawLimit(kDefaultLimit),
      speed(kDefaultSpeed), maxStep(kDefaultMaxStep)
{
    D3DXMatrixIdentity(&turn);
    aim = turn;
}

void cLookAtCtrl::Set(cGameObj* o, int b, int second)
{
    object = o;
    bone = b;
    secondBone = second;
}

void cLookAtCtrl::SetOffset(const D3DXVECTOR4& base, float yaw, float pitch)
{
    baseAngles = base;
    currentAngles = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    yawLimit = yaw;
    pitchLimit = pitch;
}

// C = R(base) x (R(the object's pending angles) x its rotation matrix),
// placed at the bone's world position.
bool cLookAtCtrl::Frame(D3DXMATRIX* c)
{
    if (object == nullptr)
        return false;
    if (object->IsRetired()) {
        object = nullptr;
        return false;
    }
    const cModelNode* b = object->GetBone(bone);
    if (b == nullptr)
        return false;
    const D3DXMATRIX& base = BaseTurn();
    const D3DXMATRIX& own = ObjectTurn();
    D3DXMatrixMultiply(c, &base, &own);
    // One store for the placed row: the inverse and the products read it
    // whole, which three float stores would hold up.
    const Hw::Float4 row{b->world._41, b->world._42, b->world._43, c->_44};
    std::memcpy(c->m[3], &row, sizeof row);
    return true;
}

const D3DXMATRIX& cLookAtCtrl::BaseTurn()
{
    std::uint32_t key[3];
    std::memcpy(key, &baseAngles.x, sizeof key);
    if (!factors_.baseMade || std::memcmp(key, factors_.baseKey, sizeof key) != 0) {
        factors_.base = Euler(baseAngles);
        std::memcpy(factors_.baseKey, key, sizeof key);
        factors_.baseMade = true;
    }
    return factors_.base;
}

static_assert(sizeof(D3DXMATRIX) == 16 * sizeof(std::uint32_t));

const D3DXMATRIX& cLookAtCtrl::ObjectTurn()
{
    std::uint32_t key[3 + 16];
    std::memcpy(key, &object->Angles().x, 3 * sizeof(float));
    std::memcpy(key + 3, &object->RotationMatrix(), sizeof(D3DXMATRIX));
    if (!factors_.ownMade || std::memcmp(key, factors_.ownKey, sizeof key) != 0) {
        D3DXMATRIX own = Euler(object->Angles());
        D3DXMatrixMultiply(&own, &own, &object->RotationMatrix());
        factors_.own = own;
        std::memcpy(factors_.ownKey, key, sizeof key);
        factors_.ownMade = true;
    }
    return factors_.own;
}

void cLookAtCtrl::Angles(const D3DXMATRIX& c, const D3DXVECTOR4& target, float* pitch, float* yaw)
{
    D3DXMATRIX inverse;
    MatrixInverse(&inverse, c);
    const D3DXVECTOR3 t = Xyz(target);
    D3DXVECTOR3 p;
    D3DXVec3TransformCoord(&p, &t, &inverse);
    *pitch = -std::atan2(p.y, std::sqrt(p.x * p.x + p.z * p.z));
    *yaw = std::atan2(p.x, p.z);
}

// One step: the target's pitch and yaw in the look frame, clamped to the
// limits; the current angles approach them by speed x time scale, at most
// the max step; the turn from the frame's forward axis to the turned one
// goes to the bones (half of it each with a second bone).
int cLookAtCtrl::Update(const D3DXVECTOR4& target, bool hasTarget)
{
    D3DXMATRIX c;
    if (!Frame(&c))
        return 0;
    float pitch = 0.0f, yaw = 0.0f;
    if (hasTarget) {
        Angles(c, target, &pitch, &yaw);
        pitch = std::clamp(pitch, -pitchLimit, pitchLimit);
        yaw = std::clamp(yaw, -yawLimit, yawLimit);
    }
    const float rate = object->timeScale * speed;
    const float ax = ApproachAngle(currentAngles.x, pitch, rate, maxStep);
    const float ay = ApproachAngle(currentAngles.y, yaw, rate, maxStep);
    currentAngles.x = ax;
    currentAngles.y = ay;
    cModelNode* second = secondBone >= 0 ? object->GetBone(secondBone) : nullptr;
    // From the locals: the two angles were just stored one float at a time.
    D3DXVECTOR4 a(ax, ay, currentAngles.z, currentAngles.w);
    if (second != nullptr)
        a = D3DXVECTOR4(a.x * 0.5f, a.y * 0.5f, a.z * 0.5f, a.w * 0.5f);
    const D3DXMATRIX r = Euler(a);
    D3DXMatrixMultiply(&aim, &r, &c);
    const D3DXVECTOR3 forward(0.0f, 0.0f, 1.0f);
    const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
    MatrixTurnToward(&turn, Turned(forward, c), Turned(forward, aim), Turned(up, c), 1.0f, Hw::kPi);
    GiveTurn(object->GetBone(bone), &turn);
    GiveTurn(second, &turn);
    return 1;
}

void cLookAtCtrl::Reset()
{
    currentAngles = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    if (object == nullptr)
        return;
    TakeTurn(object->GetBone(bone));
    if (secondBone >= 0)
        TakeTurn(object->GetBone(secondBone));
}

int cLookAtCtrl::ComputeAim(D3DXMATRIX* out, const D3DXVECTOR4& target)
{
    D3DXMATRIX c;
    if (out == nullptr || !Frame(&c))
        return 0;
    float pitch = 0.0f, yaw = 0.0f;
    Angles(c, target, &pitch, &yaw);
    pitch = LimitAbout(pitch, baseAngles.x, pitchLimit);
    yaw = LimitAbout(yaw, baseAngles.y, yawLimit);
    const D3DXVECTOR4 a(ApproachAngle(0.0f, pitch, 1.0f, maxStep), ApproachAngle(0.0f, yaw, 1.0f, maxStep), 0.0f,
                        1.0f);
    const D3DXMATRIX r = Euler(a);
    D3DXMatrixMultiply(out, &r, &c);
    aim = *out;
    return 1;
}
