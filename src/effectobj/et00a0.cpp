/*
 * Wraps an animated model for a controller that drives it from outside, as Update itself is empty.
 * PlayMotion picks a motion and remembers its type, Step advances it, and the getters read frames
 * and bone points back. Motion files are looked up again by type on each query, so frame counts
 * need no stored state.
 */
#include "effectobj/et00a0.h"

#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "model/MotFile.h"
#include "model/MotQuery.h"
#include "obj/cBankHolderObj.h"

#include <atomic>
#include <cstdio>

namespace {

std::atomic<bool> gCarrierNoModelSaid{false};

// The motion of a type (0 for a type outside 1-5), or an invalid one.
MotFile CarrierMotion(int type)
{
    // Type 0 is the fallback, so -1 or 6 loads et00a0_000.mot.
    if (type < 1 || type >= et00a0::kMotions)
        type = 0;
    char path[40];
    std::snprintf(path, sizeof path, "et00a0.dat\\et00a0_%03d.mot", type);
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    return data != nullptr ? MotFile::Make(data, size) : MotFile();
}

float FrameCountOf(int type)
{
    const MotFile m = CarrierMotion(type);
    return m.IsValid() ? static_cast<float>(MotFrameCount(m)) : 0.0f;
}

D3DXVECTOR4 CarrierThrough(const D3DXMATRIX& m, const D3DXVECTOR4& p)
{
    // The translation is added in full whatever p.w is; p.w affects the resulting w alone. An
    // offset with w 0 is therefore still moved as a point.
    return D3DXVECTOR4(p.x * m._11 + p.y * m._21 + p.z * m._31 + m._41, p.x * m._12 + p.y * m._22 + p.z * m._32 + m._42,
                       p.x * m._13 + p.y * m._23 + p.z * m._33 + m._43,
                       p.x * m._14 + p.y * m._24 + p.z * m._34 + p.w * m._44);
}

} // namespace

int et00a0::Init()
{
    if (LoadMotionModelFiles(*this, "et00a0.dat\\et00a0.wmb", "et00a0.dat\\et00a0.wtb") == 0) {
        // The exchange lets the message through once, however many carriers fail to load.
        if (!gCarrierNoModelSaid.exchange(true))
            HwDebugPrint("[et00a0] et00a0.dat\\et00a0.wmb does not load: no carrier\n");
        return 0;
    }
    Deactivate();
    UpdateMatrices();
    motionType = 0;
    return 1;
}

void et00a0::PlayMotion(int type, float frame)
{
    if (type == 1) {
        const float a = FrameCountOf(0), b = FrameCountOf(1);
        // With 100 frames in motion 0 and 50 in motion 1, frame 20 becomes 50 - 0.5 * 20 = 40.
        // Without a usable motion 0 it starts at motion 1's end.
        frame = a > 0.0f ? b - (b / a) * frame : b;
    }
    const MotFile m = CarrierMotion(type);
    if (m.IsValid())
        motion.Play(m, 0.0f, frame, 1.0f, 0, 0);
    // The type is stored even when no motion was found, and unclamped; CarrierMotion clamps it
    // again on later queries.
    motionType = type;
}

void et00a0::Step(float speed)
{
    motion.SetSpeed(speed);
    if (motion.GetMotion().IsValid())
        motion.Update();
    UpdateMatrices();
}

void et00a0::SetSpeed(float speed)
{
    motion.SetSpeed(speed);
}

float et00a0::GetFrame() const
{
    const float frame = motion.GetFrame();
    if (motionType != 1)
        return frame;
    // The inverse of PlayMotion's mapping.
    const float a = FrameCountOf(0), b = FrameCountOf(1);
    // With the same lengths, frame 40 gives (50 - 40) * 2 = 20, the frame PlayMotion was given.
    return b > 0.0f ? (b - frame) * (a / b) : 0.0f;
}

float et00a0::GetFrameCount() const
{
    return FrameCountOf(motionType);
}

void et00a0::GetRootYaw(D3DXVECTOR4* out)
{
    if (const cModelNode* bone = GetBone(0)) {
        out->x = 0.0f;
        out->y = bone->rotation.y;
        out->z = 0.0f;
    }
}

D3DXVECTOR4* et00a0::TransformFromBone2(D3DXVECTOR4* out, const D3DXVECTOR4& local)
{
    const cModelNode* bone = GetBone(2);
    if (bone == nullptr)
        return nullptr;
    *out = CarrierThrough(bone->world, local);
    return out;
}

D3DXVECTOR4 et00a0::GetBonePoint(const D3DXVECTOR4& offset)
{
    D3DXVECTOR4 out;
    if (TransformFromBone2(&out, offset) != nullptr)
        return out;
    D3DXVECTOR4 p = CarrierThrough(Root().world, offset);
    // The fallback forces w to 1, while the bone 2 path returns the w it computed.
    p.w = 1.0f;
    return p;
}

et00a0* AsEt00a0(cObj* object)
{
    return object != nullptr && object->objId == et00a0::kId ? static_cast<et00a0*>(object) : nullptr;
}
