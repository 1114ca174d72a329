// Camera motions of every camera: a "cam" key list or a "mot" motion whose
// pseudo-bones 3936 (eye, fovy, roll) and 3937 (target) carry the view. The
// step writes the direct view, so a motion drives the view the way a script
// shot does. Every field of the data is checked before it is read.

#include "camera/cCameraBase.h"

#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"
#include "model/MotQuery.h"
#include "state/CameraSetStore.h"

#include <cmath>
#include <cstring>

namespace {

using namespace CameraMotion;
using ByteLoad::LE16;
using ByteLoad::LE32;
using ByteLoad::LEF32;

const std::uint8_t* Bytes(const void* data)
{
    return static_cast<const std::uint8_t*>(data);
}

bool HasTag(const void* data, std::size_t size, const char* tag)
{
    return size >= 3 && std::memcmp(data, tag, 3) == 0;
}

// The key count of a usable key list, 0 when the list is missing: no
// header, no keys, or keys that do not fit inside the data.
int KeyCount(const void* data, std::size_t size)
{
    if (data == nullptr || size < kHeaderBytes)
        return 0;
    const std::uint8_t* p = Bytes(data);
    const std::size_t count = LE16(p + kCountField);
    const std::size_t at = LE32(p + kKeysField);
    if (count == 0 || at > size || (size - at) / kKeyBytes < count)
        return 0;
    return static_cast<int>(count);
}

// A motion view over data whose header and curve offset fit (quietly
// invalid otherwise, so a bad block is not reported every frame).
MotFile MotionView(const void* data, std::size_t size)
{
    if (data == nullptr || size < MotLayout::kHeaderBytes || LE32(Bytes(data) + MotLayout::kCurvesField) > size)
        return {};
    return MotFile::Make(const_cast<void*>(data), size);
}

bool HasCameraTracks(const MotFile& file)
{
    return file && MotHasCurves(file, kEyeBone) && MotHasCurves(file, kTargetBone);
}

D3DXVECTOR4 Point(const std::uint8_t* p)
{
    return D3DXVECTOR4(LEF32(p), LEF32(p + 4), LEF32(p + 8), 1.0f);
}

D3DXVECTOR4 Lerp(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float r)
{
    return D3DXVECTOR4(a.x + r * (b.x - a.x), a.y + r * (b.y - a.y), a.z + r * (b.z - a.z), 1.0f);
}

} // namespace

void cCameraBase::PlayMotionByName(const void* data, std::size_t size, const cCameraAttachTarget* object,
                                   float blendFrames, float speed, float startFrame, int flags)
{
    if (data == nullptr)
        return;
    int kind = -1;
    if (HasTag(data, size, "cam")) {
        if (KeyCount(data, size) == 0) {
            HwDebugPrint("[camera] key list refused: no keys inside its %zu bytes\n", size);
            return;
        }
        kind = kKeys;
    } else if (HasTag(data, size, "mot")) {
        const MotFile file = MotionView(data, size);
        if (!file) {
            HwDebugPrint("[camera] motion refused: its header does not fit its %zu bytes\n", size);
            return;
        }
        // A motion without the eye or the target tracks plays, and shows nothing.
        if (!HasCameraTracks(file))
            HwDebugPrint("[camera] motion without eye and target tracks: nothing to show\n");
        kind = kChannels;
    }
    motion.data = data;
    motion.size = size;
    motion.result = 0;
    if (kind < 0)
        return;
    motion.kind = kind;
    SetMotionParams(data, object, blendFrames, speed, startFrame, flags);
}

void cCameraBase::PlayMotionById(int group, int id, int index, const cCameraAttachTarget* object, float blendFrames,
                                 float speed, float startFrame, int flags)
{
    const CameraSetStore::cEntry entry = CameraSetStore::GetCameraPath(group, id, index);
    if (entry)
        PlayMotionByName(entry.data, entry.size, object, blendFrames, speed, startFrame, flags);
}

void cCameraBase::SetMotionParams(const void* data, const cCameraAttachTarget* object, float blendFrames,
                                  float speed, float startFrame, int flags)
{
    if (data == nullptr)
        return;
    if (object != nullptr)
        attachObject = object;
    motion.blendInFrames = blendFrames;
    motion.speed = speed;
    motion.frame = startFrame;
    motion.flags = flags;
    motion.lastRoll = 0.0f;
}

int cCameraBase::StopMotion()
{
    motion.flags = 0;
    motion.data = nullptr;
    motion.size = 0;
    motion.result = 0;
    return 0;
}

int cCameraBase::UpdateMotion()
{
    if (motion.data == nullptr)
        return 0;
    motion.result = motion.kind == kChannels ? ApplyMotionMot() : ApplyMotionCam();
    if (motion.result == 1 && (motion.flags & kFlagKeep) == 0) {
        motion.data = nullptr;
        motion.size = 0;
        motion.flags = 0;
        return 1;
    }
    return motion.result;
}

void cCameraBase::ShowMotionView(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, float roll, float fovyValue)
{
    const D3DXVECTOR4 up(0.0f, 1.0f, 0.0f, 1.0f);
    SetDirectView(eye, target, up, roll, fovyValue, nullptr, 0);
    view_.Set(eye, target, up);
    AddViewAngles(D3DXVECTOR4(0.0f, 0.0f, roll, 0.0f));
    fovy = fovyValue;
}

int cCameraBase::ApplyMotionCam()
{
    // Data of another kind left under this kind: nothing to show.
    const int count = KeyCount(motion.data, motion.size);
    if (count == 0)
        return 0;
    int k = 0;
    if (motion.frame >= float(count - 1))
        k = count - 1;
    else if (motion.frame > 0.0f)
        k = static_cast<int>(motion.frame);
    const std::uint8_t* key = Bytes(motion.data) + LE32(Bytes(motion.data) + kKeysField) + std::size_t(k) * kKeyBytes;
    ShowMotionView(Point(key), Point(key + 12), LEF32(key + 24), LEF32(key + 28));
    return StepMotionFrame();
}

int cCameraBase::ApplyMotionMot()
{
    const MotFile file = MotionView(motion.data, motion.size);
    if (!HasCameraTracks(file))
        return 0;
    const float t = motion.frame;
    float eyeParts[3] = {0.0f, 0.0f, 0.0f}, targetParts[3] = {0.0f, 0.0f, 0.0f};
    for (int c = 0; c < 3; ++c) {
        MotGetChannel(&eyeParts[c], file, t, kEyeBone, c);
        MotGetChannel(&targetParts[c], file, t, kTargetBone, c);
    }
    float wantFovy = fovy, roll = 0.0f;
    MotGetChannel(&wantFovy, file, t, kEyeBone, 3);
    MotGetChannel(&roll, file, t, kEyeBone, 4);
    D3DXVECTOR4 eye(eyeParts[0], eyeParts[1], eyeParts[2], 1.0f);
    D3DXVECTOR4 target(targetParts[0], targetParts[1], targetParts[2], 1.0f);
    if (motion.flags & kFlagMirror) {
        eye.x = -eye.x;
        target.x = -target.x;
        roll = -roll;
    }
    if (motion.blendInFrames > 0.0f) {
        // A last blend step shorter than the frame step lands on the motion.
        const float r = std::fmin(frameStep / motion.blendInFrames, 1.0f);
        eye = Lerp(view_.GetEye(), eye, r);
        target = Lerp(view_.GetTarget(), target, r);
        wantFovy = fovy + r * (wantFovy - fovy);
        roll = motion.lastRoll + r * (roll - motion.lastRoll);
        motion.lastRoll = roll;
        motion.blendInFrames -= std::fabs(motion.speed);
    }
    ShowMotionView(eye, target, roll, wantFovy);
    return StepMotionFrame();
}

int cCameraBase::StepMotionFrame()
{
    const float n = motion.data != nullptr && motion.size >= kHeaderBytes
                        ? float(LE16(Bytes(motion.data) + kCountField))
                        : 0.0f;
    motion.frame += motion.speed;
    if (motion.speed > 0.0f) {
        if (motion.frame <= n)
            return 0;
        motion.frame = n;
        return 1;
    }
    if (motion.frame >= 0.0f)
        return 0;
    motion.frame = 0.0f;
    return 1;
}
