#pragma once
// The parent and child scene props: a parent owns a second model on its
// bone 0 that copies chosen parent bones each frame (and may carry cloths
// colliding with the parent's body) and forwards its mesh settings,
// disable and enable to it.
//   es0003 / es000a: three cloths each; es0003 also forwards its mesh flag
//     switches and EventHide, and in event 76 its meshes 6 and 7 light by
//     the event's cut.
//   es000d / es000e: three cloths each (es000d's from es0003's files,
//     es000e's from es000a's); es000d forwards EventHide.
//   es0000 / es0002: no cloths; es0002 copies parent bones 3-6 into its
//     bones 196-199.
// And es000b, five cloths that attach themselves to the es0003 of the
// current event (none: unattached, without cloths).

#include "obj/ChildFanOut.h"
#include "obj/ObjManager.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "prop/scene/SceneClothProps.h"
#include "prop/scene/SceneEventHooks.h"

#include <cstdint>
#include <initializer_list>

// A parent of a pair: the child on its bone 0 and the forwards every
// parent has (mesh float pair, sort key, disable and enable: the child
// first); its release retires the child.
template <class Base, class Child>
class cPairParent : public Base {
public:
    using Base::Base;
    static constexpr int kChildBone = 0;

    void SetMeshFloatPair(float a, float b) override
    {
        Base::SetMeshFloatPair(a, b);
        FanOut(child).SetMeshFloatPair(a, b);
    }
    void SetSortKeyForced(std::uint32_t v) override
    {
        Base::SetSortKeyForced(v);
        FanOut(child).SetSortKeyForced(v);
    }
    void Disable() override
    {
        FanOut(child).Each([](cObj& o) { o.Disable(); });
        this->flags.fetch_or(cObj::kFlagDisabled);
    }
    void Enable() override
    {
        FanOut(child).Each([](cObj& o) { o.Enable(); });
        this->flags.fetch_and(~cObj::kFlagDisabled);
    }
    void Release() override
    {
        RetireChild(child);
        Base::Release();
    }

    // The child made and attached, its cloths loaded against this parent
    // (tests give one of their own); 0 when there is none.
    int TakeChild(Child* made)
    {
        if (made == nullptr)
            return 0;
        child.Set(made);
        made->AttachToBone(this, kChildBone);
        made->LoadCloths(*this);
        return 1;
    }
    int MakeChild(std::uint32_t id) { return TakeChild(dynamic_cast<Child*>(ObjManager::Create(id, nullptr, -1))); }
    Child* GetChild() const
    {
        cObj* o = child.Get();
        return o != nullptr && !o->IsRetired() ? static_cast<Child*>(o) : nullptr;
    }

    cObjRef child;
};

// A child of a pair: its links from the attach parent, channel 3, mesh
// flags 0x10 and 0x20; each post-update follows the parent.
template <class Base>
class cPairChild : public Base {
public:
    using Base::Base;
    struct cLink {
        int own, parent;
    };

    void CreateChildren() override {}
    void PostUpdate() override;

protected:
    // Model, channel, the links, the centre bone (-1: none), mesh flags
    // and layer 7 where asked; 0 when the model does not load.
    int InitChild(std::initializer_list<cLink> links, int centreBone, bool layer7);
};

// Parents with a model, an expression and cloths ("<pack>\<stem>_0_N.clp"
// with its ".clh"), channel 3, mesh flag 0x10.
using cClothPairBase = cSceneHooked<cSceneClothObj<cCatalogueObj<cGameObj>>>;
using cClothChildBase = cSceneClothObj<cCatalogueObj<cGameObj>>;

class es000a;
class es000e;
class es0002;

class es0003 : public cPairParent<cClothPairBase, es000a> {
public:
    using cPairParent<cClothPairBase, es000a>::cPairParent;
    static constexpr std::uint32_t kId = 0xb0003;
    static constexpr std::uint32_t kChildId = 0xb000a;
    // Event 76 lights meshes 6 and 7 for its cuts 79-81.
    static constexpr int kLitEvent = 76, kLitFirstCut = 79, kLitLastCut = 81;

    int Init() override;
    void CreateChildren() override { MakeChild(kChildId); }
    void PostUpdate() override;
    void UpdateCloth() override { SimulateCloths(); }
    void SetMeshFlag10(int on) override;
    void SetMeshFlag20(int on) override;
    void SetMeshFlag40000On() override;
    void SetMeshFlag40000Off() override;
    void EventHide() override;
    // Its row's hooks, and the palettes of the child's whole model at every
    // begin (not in mode 1), given back at every end.
    void OnEventBegin(int mode) override;
    void OnEventEnd(int mode) override;

    // While a kind-0 event plays: meshes 6 and 7 mirror flag 0x20 into
    // 0x800000, and in event 76 take 0x2000 for cuts 79-81 only.
    void UpdateEventMeshes(bool kind0, int event, int cut);
    es000a* Child() const { return GetChild(); }
};

class es000a : public cPairChild<cClothChildBase> {
public:
    using cPairChild<cClothChildBase>::cPairChild;
    static constexpr std::uint32_t kId = 0xb000a;
    static constexpr int kLinkBone = 3;

    int Init() override { return InitChild({{kLinkBone, kLinkBone}}, kLinkBone, true); }
    void UpdateCloth() override { SimulateCloths(); }
    void EventHide() override { ResetCloths(); }
    // Its three cloths, colliding with the parent.
    void LoadCloths(cGameObj& parent);
};

class es000d : public cPairParent<cClothPairBase, es000e> {
public:
    using cPairParent<cClothPairBase, es000e>::cPairParent;
    static constexpr std::uint32_t kId = 0xb000d;
    static constexpr std::uint32_t kChildId = 0xb000e;

    int Init() override;
    void CreateChildren() override { MakeChild(kChildId); }
    void PostUpdate() override;
    void UpdateCloth() override { SimulateCloths(); }
    void EventHide() override;
    es000e* Child() const { return GetChild(); }
};

class es000e : public cPairChild<cClothChildBase> {
public:
    using cPairChild<cClothChildBase>::cPairChild;
    static constexpr std::uint32_t kId = 0xb000e;
    static constexpr int kLinkBone = 3;

    int Init() override { return InitChild({{kLinkBone, kLinkBone}}, kLinkBone, false); }
    void UpdateCloth() override { SimulateCloths(); }
    void EventHide() override { ResetCloths(); }
    // Its three cloths (es000a's files), colliding with the parent.
    void LoadCloths(cGameObj& parent);
};

class es0000 : public cPairParent<cSceneHooked<cCatalogueObj<cGameObj>>, es0002> {
public:
    using cPairParent<cSceneHooked<cCatalogueObj<cGameObj>>, es0002>::cPairParent;
    static constexpr std::uint32_t kId = 0xb0000;
    static constexpr std::uint32_t kChildId = 0xb0002;

    int Init() override;
    void CreateChildren() override;
    void PostUpdate() override;
    void UpdateCloth() override {}
    es0002* Child() const { return GetChild(); }
};

class es0002 : public cPairChild<cCatalogueObj<cGameObj>> {
public:
    using cPairChild<cCatalogueObj<cGameObj>>::cPairChild;
    static constexpr std::uint32_t kId = 0xb0002;
    // Its bones 196-199 copy the parent's bones 3-6.
    static constexpr int kFirstOwnBone = 196, kFirstParentBone = 3, kLinks = 4;

    int Init() override;
    void UpdateCloth() override {}
    void EventHide() override {}
    // It has no cloths.
    void LoadCloths(cGameObj&) {}
};

class es000b : public cPairChild<cClothChildBase> {
public:
    using cPairChild<cClothChildBase>::cPairChild;
    static constexpr std::uint32_t kId = 0xb000b;
    static constexpr std::uint32_t kOwnerId = 0xb0003;
    static constexpr int kCloths = 5;

    int Init() override;
    void UpdateCloth() override { SimulateCloths(); }
    void EventHide() override { ResetCloths(); }
    // Attached to the owner's bone 0 with its five cloths against it.
    void AttachTo(cGameObj& owner);
    void LoadCloths(cGameObj& owner);

protected:
    // The es0003 of the current event (tests give their own).
    virtual cGameObj* FindOwner() const;
};
