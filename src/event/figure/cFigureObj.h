#pragma once
// The mix-in of the kind-0xa objects shown by the model viewer and the menu
// screens: up to seven child objects that the mesh switches are passed on
// to and that go with the figure, and the settling counter. Base is the
// class of the object shown (a catalogue class).

#include "event/figure/FigureOps.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

// A figure's child slot: a reference that clears itself when the child goes
// (a child kept across frames), read as the child's pointer.
class cFigureChild : public cObjRef {
public:
    cFigureChild() = default;
    cFigureChild(const cFigureChild&) = delete;
    cFigureChild& operator=(const cFigureChild&) = delete;
    cFigureChild& operator=(cObj* object)
    {
        Set(object);
        return *this;
    }
    operator cObj*() const { return Get(); }
    cObj* operator->() const { return Get(); }
    template <class T>
    explicit operator T*() const
    {
        return static_cast<T*>(Get());
    }
};

template <class Base>
class cFigureObj : public Base {
public:
    static constexpr int kChildren = 7;

    using Base::Base;

    void SetMeshFlag10(int on) override
    {
        Base::SetMeshFlag10(on);
        ForEachChild([on](cObj& c) { c.SetMeshFlag10(on); });
    }
    void SetMeshFlag20(int on) override
    {
        Base::SetMeshFlag20(on);
        ForEachChild([on](cObj& c) { c.SetMeshFlag20(on); });
    }
    void SetMeshFloatPair(float a, float b) override
    {
        Base::SetMeshFloatPair(a, b);
        ForEachChild([a, b](cObj& c) { c.SetMeshFloatPair(a, b); });
    }
    void SetSortKeyForced(std::uint32_t v) override
    {
        Base::SetSortKeyForced(v);
        ForEachChild([v](cObj& c) { c.SetSortKeyForced(v); });
    }
    // The source's release, then every child's.
    void Release() override
    {
        Base::Release();
        for (cFigureChild& c : children)
            ReleaseFigureChild(c);
    }

    // Creates child n of the id (fresh spawn record with the variant) and
    // attaches it to the bone (-1 the root); null when it was not made.
    cGameObj* CreateChild(int n, std::uint32_t id, int bone, std::int32_t variant = 0)
    {
        if (n < 0 || n >= kChildren)
            return nullptr;
        ObjSpawnInfo spawn;
        spawn.variant = variant;
        cObj* made = ObjManager::Create(id, &spawn, -1);
        auto* child = dynamic_cast<cGameObj*>(made);
        children[n] = made;
        if (child != nullptr)
            child->AttachToBone(this, bone);
        return child;
    }

    cFigureChild children[kChildren];
    std::uint32_t settleFrames = 0;

protected:
    // The opening of an enemy figure's frame: the last place kept, the time
    // scale of channel 1 when the source's word asks for it (the word
    // cleared), else of the posed channel, read again and made the motion's
    // speed.
    void OpenFigureFrame(std::int32_t& fastWord, int posedChannel)
    {
        this->previousPosition = this->Position();
        this->timeScale = this->timeScaleHandle.SetChannel(fastWord != 0 ? 1 : posedChannel);
        fastWord = 0;
        this->timeScale = this->timeScaleHandle.GetScale();
        this->motion.SetSpeed(this->timeScale);
    }
    // The frame's time scale as the motion speed of each part the source
    // visits (ForEachPart).
    void PartsAtFigureSpeed()
    {
        this->ForEachPart([this](cObj& o) {
            if ((o.flags.load() & cObj::kFlagGameObj) != 0)
                static_cast<cObjMot&>(o).motion.SetSpeed(this->timeScale);
        });
    }

    template <class F>
    void ForEachChild(F f)
    {
        for (cObj* c : children)
            if (c != nullptr)
                f(*c);
    }
};
