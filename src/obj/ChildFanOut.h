#pragma once
// The children an object holds through cObjRef slots, and what the parent
// passes down to them: freezes, mesh settings, sort keys, disable and
// enable; the parent's release retires them in the order given. And the
// part's side of a child carried on a bone (AttachedPart).
//
// Threads: the parent's own worker (its handlers, Init and Release).

#include "hw/math/HwFloat4.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Retires the slot's object (inactive first) and clears the slot.
inline void RetireChild(cObjRef& slot)
{
    if (cObj* o = slot.Get()) {
        o->Deactivate();
        o->Retire();
    }
    slot.Clear();
}

template <std::size_t N>
class ChildFanOut {
public:
    explicit ChildFanOut(const std::array<cObjRef*, N>& slots) : slots_(slots) {}

    // f(child) for each live child, in slot order.
    template <typename F>
    void Each(F&& f) const
    {
        for (cObjRef* s : slots_)
            if (cObj* o = s->Get())
                f(*o);
    }
    // The parent's flag, then each child's Disable or Enable.
    void SetDisabled(cObj& parent, int disable) const
    {
        if (disable != 0)
            parent.flags.fetch_or(cObj::kFlagDisabled);
        else
            parent.flags.fetch_and(~cObj::kFlagDisabled);
        Each([disable](cObj& o) {
            if (disable != 0)
                o.Disable();
            else
                o.Enable();
        });
    }
    void SetFreeze(float frames) const
    {
        Each([frames](cObj& o) {
            if ((o.flags.load() & cObj::kFlagGameObj) != 0)
                static_cast<cGameObj&>(o).SetFreeze(frames);
        });
    }
    void SetMeshFloatPair(float a, float b) const
    {
        Each([a, b](cObj& o) { o.SetMeshFloatPair(a, b); });
    }
    void SetSortKeyForced(std::uint32_t v) const
    {
        Each([v](cObj& o) { o.SetSortKeyForced(v); });
    }
    // Retires every child, in slot order.
    void Release() const
    {
        for (cObjRef* s : slots_)
            RetireChild(*s);
    }

private:
    std::array<cObjRef*, N> slots_;
};

// The fan-out over the given slots: FanOut(a, b, c).Release().
template <typename... Slots>
ChildFanOut<sizeof...(Slots)> FanOut(Slots&... slots)
{
    return ChildFanOut<sizeof...(Slots)>(std::array<cObjRef*, sizeof...(Slots)>{&slots...});
}

// A part carried on one of its parent's bones: each frame it takes the
// bone's place and turn, the parent's active state, mesh flag 2 and time
// scale. Once the parent is gone or retired the part deactivates, lets the
// reference go and never reads the parent again.
class AttachedPart {
public:
    void Attach(cGameObj* parent, int bone)
    {
        parent_.Set(parent);
        bone_ = bone;
        nodeStamp_ = 0;
    }
    // Carried by nothing any more.
    void Detach()
    {
        parent_.Clear();
        bone_ = 0;
        nodeStamp_ = 0;
    }
    // The parent while it stands, else null.
    cGameObj* Parent() const
    {
        cObj* p = parent_.Get();
        return p != nullptr && !p->IsRetired() ? static_cast<cGameObj*>(p) : nullptr;
    }
    int Bone() const { return bone_; }

    // One frame of the part: 1 while it follows its parent, 0 once the
    // parent went (the part inactive).
    int Follow(cGameObj& part)
    {
        cGameObj* parent = Parent();
        if (parent == nullptr) {
            parent_.Clear();
            part.Deactivate();
            return 0;
        }
        if (const cModelNode* bone = NodeOn(*parent)) {
            D3DXMATRIX turn = bone->world;
            part.Position() = D3DXVECTOR4(turn._41, turn._42, turn._43, 1.0f);
            // One store for the cleared row: the copies of the matrix read
            // it whole, which three float stores would hold up. The part's
            // inverse is taken only if someone reads it.
            const Hw::Float4 row{0.0f, 0.0f, 0.0f, turn._44};
            std::memcpy(turn.m[3], &row, sizeof row);
            part.SetRotationMatrix(turn);
            part.RebuildInverseRotationOnRead();
        }
        if (parent->IsActive() != 0)
            part.Activate();
        else
            part.Deactivate();
        if (part.GetFlag2Switch() != parent->GetFlag2Switch())
            part.SetMeshFlag2(parent->GetFlag2Switch());
        part.timeScale = parent->timeScale;
        return 1;
    }

private:
    // The parent's node of bone_, looked up again only when the parent's
    // bones were built or released since (or another parent or bone came).
    const cModelNode* NodeOn(cGameObj& parent)
    {
        const std::uint64_t stamp = parent.BonesStamp();
        if (stamp != nodeStamp_ || nodeBone_ != bone_) {
            node_ = parent.GetBone(bone_);
            nodeStamp_ = stamp;
            nodeBone_ = bone_;
        }
        return node_;
    }

    cObjRef parent_;
    int bone_ = 0;
    const cModelNode* node_ = nullptr;
    std::uint64_t nodeStamp_ = 0;
    int nodeBone_ = 0;
};
