#pragma once
// pl0040: a cloth-wearing figure with no brain of its own. A script glues
// it to a carrier (AttachTo): it copies the carrier's position and yaw each
// frame and plays its carried motion in step with the carrier's. When the
// carrier is defeated it drops, lands and stands idle; when the carrier is
// gone it stands idle. Spawn parameter 1 holds a pose.
//
// The carrier is an object reference: a carrier that retires reads as gone
// (the retire test comes before the defeat test).

#include "obj/ObjActionTable.h"
#include "obj/cEnemyObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cColck;
class cCloth;

class alignas(32) pl0040 : public cCatalogueObj<cEnemyObj> {
public:
    static constexpr std::uint32_t kId = 0x10040;
    static constexpr int kActions = 5;
    static constexpr int kCloths = 3;
    static constexpr int kEventMeshes = 7;
    enum : std::int32_t { kIdle, kCarried, kDrop, kRecover, kHeld };

    // The prologue scripts' entries: action 1 with parameter 0 (Alt: 1) on
    // the figure, taking the target as its carrier; nothing for a null
    // object; "[pl0040] follows" to the debug sink.
    static void FollowTarget(cGameObj* self, cGameObj* target);
    static void FollowTargetAlt(cGameObj* self, cGameObj* target);

    pl0040(const ObjClass& cls, std::byte* storage);

    int Init() override;
    void CreateChildren() override { cGameObj::SetMeshFlag10(1); }
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void UpdateCloth() override;
    void SerialUpdate() override {}
    void OnEventBegin(int mode) override;
    void OnEventEnd(int mode) override;
    void EventHide() override;

    void AttachTo(cGameObj* carrier);
    void Follow() { SetAction(kModeNormal, kCarried, 0, 1); }
    void Dispatch();
    void ApplyVelocity();
    int ProbeGround();
    // OnEventBegin's body with the event state given (tests).
    void BeginEvent(int mode, bool playing, int event);
    void EndEvent(int mode, int event);

    cCloth* Cloth(int i) const;
    cGameObj* Carrier() const;

    cObjRef carrier;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    float gravity = 0.01f;
    std::int32_t moveWord = 1;
    std::int32_t motionEnded = 0;
    std::uint32_t firstEntries[1] = {0};

private:
    friend class ObjActionTable<pl0040, kActions>;
    using Actions = ObjActionTable<pl0040, kActions>;
    static const Actions::Handler kCheck[kActions];
    static const Actions::Handler kExec[kActions];

    bool Play(const char* name, float blend, float start, float speed, std::uint32_t flags);
    void Run();

    void CheckNone() {}
    void CheckCarried();
    void CheckDrop();
    void ExecIdle();
    void ExecCarried();
    void ExecDrop();
    void ExecRecover();
    void ExecHeld();

    cColck* sweep_ = nullptr;
    cColck* ground_ = nullptr;
    cColck* spare_ = nullptr;
};
