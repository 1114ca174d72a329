#pragma once
// What the follow camera's steps share: angles in degrees, the kind ranges
// of the special enemies, and the maps into the player's frames.

#include "camera/CameraVector.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "obj/ObjCameraRecord.h"
#include "obj/cGameObj.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace CameraFollow {

constexpr float kDegree = 0.017453292f;
constexpr float Degrees(float d) { return d * kDegree; }
constexpr float kPi = 3.14159265f;

// Object kind ids.
constexpr std::uint32_t kKindEm0070 = 0x20070, kKindEm0072 = 0x20072;
constexpr std::uint32_t kKindGm0180 = 0x50180;
inline bool IsEm0070Family(std::uint32_t kind) { return kind >= kKindEm0070 && kind <= kKindEm0072; }
inline std::uint32_t KindOf(const cGameObj* o) { return o != nullptr ? o->objId : 0; }
// The record of a gm0180 (an empty one for any other object or none).
inline const cObjCameraRecord& Gm0180RecordOf(const cGameObj* o)
{
    static const cObjCameraRecord kNone;
    const cObjCameraRecord* r = KindOf(o) == kKindGm0180 ? o->CameraRecord() : nullptr;
    return r != nullptr ? *r : kNone;
}

// Mode 0 actions the follow camera tests.
constexpr std::int32_t kActionHeld = 282;
constexpr std::int32_t kActionRaised = 453;

inline float Clamp(float x, float lo, float hi) { return std::min(std::max(x, lo), hi); }

// Float word i of a 36-word pad-state block (words 4 to 7 and 10 hold axes).
inline float BlockFloat(const std::int32_t* block, int i)
{
    float f;
    std::memcpy(&f, &block[i], sizeof f);
    return f;
}

inline D3DXMATRIX YawMatrix(float yaw)
{
    D3DXMATRIX m;
    MatrixRotationEuler(&m, D3DXVECTOR3(0.0f, yaw, 0.0f), EULER_ZYX);
    return m;
}

inline D3DXMATRIX Multiply(const D3DXMATRIX& a, const D3DXMATRIX& b)
{
    D3DXMATRIX m;
    D3DXMatrixMultiply(&m, &a, &b);
    return m;
}

inline D3DXMATRIX Inverse(const D3DXMATRIX& m)
{
    D3DXMATRIX out;
    MatrixInverse(&out, m);
    return out;
}

// The bearing atan2(dx, dz) of a direction.
inline float Bearing(const D3DXVECTOR3& d) { return std::atan2(d.x, d.z); }

// A direction in the object's rotation frame (its Euler yaw not taken out).
inline D3DXVECTOR3 ToRotationFrame(const cGameObj& o, const D3DXVECTOR3& v)
{
    return CameraVector::TransformDirection(v, o.InverseRotationMatrix());
}

inline D3DXVECTOR3 Centre(const cGameObj& o) { return Hw::Xyz(o.centre); }

inline D3DXVECTOR4 SubTargetPos(cGameObj& o)
{
    D3DXVECTOR4 p;
    o.GetSubTargetPos(&p);
    return p;
}

} // namespace CameraFollow
