#pragma once
// Pieces moved by simple rules rather than motions: gm015b's eleven
// pieces (bones 0-10) sink one by one, ever faster up to 0.68 a frame, once
// the player comes within 4 of them, and stop 1000 below their rest height;
// gm0159 falls under gravity for 180 frames on signal 1 and goes home on
// signal 0; gm014e is a loose piece on the tumbling base that rests until
// its switch is set (by room 0x400 or progress flag 2097), then tumbles with
// almost no bounce.

#include "event/cTumbleBox.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cObjHit;

class gm015b : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5015b;
    static constexpr int kPieces = 11;
    static constexpr int kHitPoints = 80;
    static constexpr float kReach = 4.0f;
    static constexpr float kSinkGain = 0.0008f, kTopSpeed = 0.68f;
    // A piece sinks at most this far below its rest height.
    static constexpr float kMaxDrop = 1000.0f;
    // The developer keys: start the next piece, stop them all.
    static constexpr int kStartKey = 90, kStopKey = 88;
    static constexpr std::uint32_t kMeshFlagOff = 32;

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // The next piece that is not dropping starts; nothing when all are.
    void StartNext();
    // Every piece stops where it is.
    void StopAll();

    std::uint32_t dropping[kPieces] = {};
    float sinkSpeed[kPieces] = {};
    // Bone i's local height after Init.
    float restHeight[kPieces] = {};
    // The keys are read only under the developer settings' option.
    bool devKeys = false;

private:
    void ActSink();
};

class gm0159 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50159;
    static constexpr int kHitPoints = 99999;
    static constexpr int kFallFrames = 180;
    static constexpr float kGravity = 1.0f / 60.0f;
    enum eAction : int { kActionHome = 0, kActionFall = 1, kActionStill = 2, kActionCount = 3 };

    int Init() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void SetSwitch(int value) override { OnSignal(value); }
    // 0 home, 1 fall; other codes nothing.
    void OnSignal(int code);

    D3DXVECTOR4 home{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    float fallCounter = 0.0f;

private:
    void ActHome();
    void ActFall();
    void ActStill() {}
};

class gm014e : public cFloatObj {
public:
    using cTumbleBox::cTumbleBox;
    static constexpr std::uint32_t kId = 0x5014e;
    static constexpr float kContactDamping = 0.01f;
    static constexpr float kProbeRadius = 0.5f;
    static constexpr float kProbeAhead = 0.2f;
    static constexpr float kBodyRadius = 0.5f, kBodyHeight = 1.0f;
    // The room's progress flag that frees every piece.
    static constexpr int kFreeFlag = 2097;

    int Init() override;
    // The base's update, matrices and release stand.
    void PreUpdate() override;
    // The contact pass: ProbeWalls.
    void ResolveContacts() override { ProbeWalls(); }
    void ProbeWalls();
    // The physics switch on, for good.
    void SetFree() { active = 1; }
    // The pieces room 0x400 frees by its hull's turn about z: entry 0 past
    // pi/4, entries 1-3 past 1.0472, entries 4-7 past 1.74533; 1 when the
    // entry is free at that turn.
    static constexpr int kHullFreed = 8;
    static int FreedByTurn(int entry, float turn);

    cObjHit* Body() const { return body_.Get(*this, 0); }

private:
    cObjMemberCache<cObjHit, ObjMem::ObjHit, 1> body_;
};
