#pragma once
// A body chain of N bones that follows the path of its head: each node
// keeps its last four positions and up axes; a step puts every node behind
// the head on the trail the node ahead left, at its rest length from it,
// and turns its bone onto the trail; a motion's bone rotations go on top.
// The bones behind the head are world-fixed: the chain writes their world
// matrices.

#include "model/cModel.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "platform/math/D3DXMath.h"

#include <cmath>

template <int N>
class SerpentChain {
public:
    static_assert(N > 1);
    static constexpr int kPast = 4;
    static constexpr int kCount = N;

    struct cNode {
        D3DXVECTOR4 position{0.0f, 0.0f, 0.0f, 1.0f};
        D3DXVECTOR4 past[kPast] = {};
        D3DXVECTOR4 up{0.0f, 1.0f, 0.0f, 0.0f};
        D3DXVECTOR4 pastUp[kPast] = {};
        cModelNode* bone = nullptr;
        int boneId = -1;
        float rest = 0.0f;
    };

    // The nodes of bones first .. first + N - 1 of the model; false when
    // one is missing (the chain then does nothing).
    bool Build(cModel& model, int first, cMotion* bodyMotion)
    {
        owner = &model;
        motion = bodyMotion;
        ready = true;
        for (int i = 0; i < N; ++i) {
            nodes[i] = cNode{};
            nodes[i].boneId = first + i;
            nodes[i].bone = model.GetBoneCount() > 0 ? model.GetBone(first + i) : nullptr;
            ready = ready && nodes[i].bone != nullptr;
        }
        return ready;
    }

    void Reset()
    {
        if (!ready)
            return;
        owner->ResetPose();
        for (cNode& n : nodes)
            n.bone->flags &= ~cModelNode::kWorldFixed;
        owner->UpdateMatrices();
        for (int i = 0; i < N; ++i) {
            cNode& n = nodes[i];
            n.position = WorldPosition(*n.bone);
            n.up = UpAxis(*n.bone);
            for (int k = 0; k < kPast; ++k) {
                n.past[k] = n.position;
                n.pastUp[k] = n.up;
            }
            if (i > 0) {
                n.bone->flags |= cModelNode::kWorldFixed;
                n.rest = Length(Sub(nodes[i - 1].position, n.position));
            }
        }
    }

    void Step()
    {
        if (!ready)
            return;
        cNode& head = nodes[0];
        head.position = WorldPosition(*head.bone);
        head.up = UpAxis(*head.bone);
        // The body motion's rotations for this step (the chain keeps the
        // positions).
        if (motion != nullptr)
            motion->Update();
        for (int i = 1; i < N; ++i)
            Follow(nodes[i - 1], nodes[i]);
        for (cNode& n : nodes) {
            for (int k = kPast - 1; k > 0; --k) {
                n.past[k] = n.past[k - 1];
                n.pastUp[k] = n.pastUp[k - 1];
            }
            n.past[0] = n.position;
            n.pastUp[0] = n.up;
        }
    }

    // The farthest crossing along the segment p-q of the sphere (c, r), as
    // the segment's parameter in [0, 1]; -1 when none lies inside it.
    static float Crossing(const D3DXVECTOR4& p, const D3DXVECTOR4& q, const D3DXVECTOR4& c, float r)
    {
        const D3DXVECTOR4 d = Sub(q, p), m = Sub(p, c);
        const float a = Dot(d, d), b = Dot(m, d), k = Dot(m, m) - r * r;
        if (a <= 0.0f)
            return k == 0.0f ? 0.0f : -1.0f;
        const float disc = b * b - a * k;
        if (disc < 0.0f)
            return -1.0f;
        const float root = std::sqrt(disc);
        const float far = (-b + root) / a;
        if (far >= 0.0f && far <= 1.0f)
            return far;
        const float near = (-b - root) / a;
        return near >= 0.0f && near <= 1.0f ? near : -1.0f;
    }

    cNode nodes[N];
    cModel* owner = nullptr;
    cMotion* motion = nullptr;
    bool ready = false;
    // Steps in which a node found no crossing on the trail.
    int misses = 0;

private:
    static D3DXVECTOR4 Sub(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
    {
        return D3DXVECTOR4(a.x - b.x, a.y - b.y, a.z - b.z, 0.0f);
    }
    static float Dot(const D3DXVECTOR4& a, const D3DXVECTOR4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static float Length(const D3DXVECTOR4& v) { return std::sqrt(Dot(v, v)); }
    static D3DXVECTOR4 Cross(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
    {
        return D3DXVECTOR4(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f);
    }
    static D3DXVECTOR4 Unit(const D3DXVECTOR4& v, const D3DXVECTOR4& otherwise)
    {
        const float l = Length(v);
        return l > 1e-6f ? D3DXVECTOR4(v.x / l, v.y / l, v.z / l, 0.0f) : otherwise;
    }
    static D3DXVECTOR4 WorldPosition(const cModelNode& b)
    {
        return D3DXVECTOR4(b.world._41, b.world._42, b.world._43, 1.0f);
    }
    static D3DXVECTOR4 UpAxis(const cModelNode& b)
    {
        return Unit(D3DXVECTOR4(b.world._21, b.world._22, b.world._23, 0.0f), D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f));
    }

    // The node on the trail behind the one ahead: that node's current and
    // past positions, then this node's own last place, as segments. With
    // no crossing (the head jumped) it keeps its rest length along its last
    // forward axis.
    void Follow(const cNode& ahead, cNode& n)
    {
        const D3DXVECTOR4 before = n.past[0];
        D3DXVECTOR4 trail[kPast + 2];
        trail[0] = ahead.position;
        for (int k = 0; k < kPast; ++k)
            trail[k + 1] = ahead.past[k];
        trail[kPast + 1] = before;
        for (int s = 0; s < kPast + 1; ++s) {
            const float t = Crossing(trail[s], trail[s + 1], ahead.position, n.rest);
            if (t >= 0.0f) {
                const D3DXVECTOR4 d = Sub(trail[s + 1], trail[s]);
                n.position = D3DXVECTOR4(trail[s].x + d.x * t, trail[s].y + d.y * t, trail[s].z + d.z * t, 1.0f);
                Place(ahead, n);
                return;
            }
        }
        ++misses;
        const D3DXVECTOR4 forward = Unit(Sub(ahead.past[0], before), D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f));
        n.position = D3DXVECTOR4(ahead.position.x - forward.x * n.rest, ahead.position.y - forward.y * n.rest,
                                 ahead.position.z - forward.z * n.rest, 1.0f);
        Place(ahead, n);
    }

    // The bone's frame: forward to the node ahead, side and up from the up
    // axis carried from it; the bone's own (motion) rotation on top.
    void Place(const cNode& ahead, cNode& n)
    {
        const D3DXVECTOR4 forward = Unit(Sub(ahead.position, n.position), D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f));
        const D3DXVECTOR4 side = Unit(Cross(ahead.up, forward), D3DXVECTOR4(1.0f, 0.0f, 0.0f, 0.0f));
        n.up = Cross(forward, side);
        const D3DXVECTOR4& a = n.bone->rotation;
        if (a.x == 0.0f && a.y == 0.0f && a.z == 0.0f) {
            // The frame itself, written in place.
            D3DXMATRIX& w = n.bone->world;
            w._11 = side.x, w._12 = side.y, w._13 = side.z, w._14 = 0.0f;
            w._21 = n.up.x, w._22 = n.up.y, w._23 = n.up.z, w._24 = 0.0f;
            w._31 = forward.x, w._32 = forward.y, w._33 = forward.z, w._34 = 0.0f;
            w._41 = n.position.x, w._42 = n.position.y, w._43 = n.position.z, w._44 = 1.0f;
            return;
        }
        D3DXMATRIX frame;
        D3DXMatrixIdentity(&frame);
        frame._11 = side.x, frame._12 = side.y, frame._13 = side.z;
        frame._21 = n.up.x, frame._22 = n.up.y, frame._23 = n.up.z;
        frame._31 = forward.x, frame._32 = forward.y, frame._33 = forward.z;
        D3DXMATRIX r, out;
        D3DXMatrixRotationYawPitchRoll(&r, a.y, a.x, a.z);
        D3DXMatrixMultiply(&out, &r, &frame);
        frame = out;
        frame._41 = n.position.x, frame._42 = n.position.y, frame._43 = n.position.z;
        n.bone->world = frame;
    }
};
