#pragma once
// es0030, the event motion proxy (es0030-es0032, es0034-es0045,
// es1010-es1013): no model of its own; bound to an object of the current
// event, its motion player moves that object's bones, so a cut-scene plays
// its own motions on an object without taking the object's logic over.
// Object flag 0x400000 marks it for the event unit, which binds it
// (BindTarget) and drops it when the bind fails. Its update category (10)
// comes after every target's, so its bone writes land after the target's
// own. A target gone mid-event unbinds it; it reports its name and retires.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class es0030 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0xb0030;
    static constexpr std::uint32_t kProxyMark = 0x400000;
    static constexpr std::int32_t kMotionFlag = 0x1;
    static constexpr int kCategory = 10;

    // What a proxy id binds to.
    enum eTarget : std::uint8_t {
        kTargetPlayer, // the player object
        kTargetObject, // the event's object of the row's id
        kTargetHeld,   // the object the row's character holds (its first own field)
        kTargetNone,   // never binds
    };
    struct cTargetRow {
        std::uint32_t proxy;
        eTarget kind;
        std::uint32_t target;
    };
    // The row of a proxy id; ids without one bind the player.
    static cTargetRow RowOf(std::uint32_t proxyId);

    // The object a character of a kTargetHeld row holds (pl0049, pl0050),
    // handed in by the player's classes; until then none.
    using HeldObjectReader = cGameObj* (*)(cGameObj& character);
    static void SetHeldObjectReader(HeldObjectReader read);
    static HeldObjectReader GetHeldObjectReader();

    int Init() override;
    void PreUpdate() override;
    void EventUpdate() override;
    void Update() override {}
    void PostUpdate() override {}
    void Release() override {}
    void EnterEventMode() override;
    void LeaveEventMode() override;

    // 1 when bound to its target, 0 when there is none (its name reported).
    int BindTarget();
    cGameObj* Target() const;
    bool IsBound() const { return bound != 0; }

    cObjRef target;
    std::int32_t forwardEventMode = 0;
    std::int32_t bound = 0;

protected:
    // The current event's object of the id (tests give their own).
    virtual cGameObj* FindEventObject(std::uint32_t id) const;
    virtual cGameObj* PlayerObject() const;

private:
    // Unbinds (reporting its name) and retires once its target has gone.
    void CheckTarget();
    void Unbind();
};
