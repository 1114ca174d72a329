#pragma once
// The handle sockets of room 0x110: the lift block gm011c, which stands at
// its place or 7 units up and moves between the two over 90 frames, and
// the crank gm012d, which room 0x110 turns once the handle sits in it.
// Both take the carried wp0128 through the insertion prompt (114) and then
// hold their own wp0128.

#include "gimmick/base/cHolderObj.h"
#include "obj/cFieldGimmick.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

// The common part: the insertion offer and the player's insertion.
class cHandleSocket : public cCatalogueObj<cHolderObj>, public cFieldGimmick {
public:
    using cCatalogueObj<cHolderObj>::cCatalogueObj;
    static constexpr int kOfferWord = 2;
    static constexpr std::uint32_t kOfferBit = 0x80000000u;

    void PreUpdate() override {}
    cFieldGimmick* FieldGimmick() override { return this; }
    // The player's insertion (its action 367): the held object is made as
    // the action starts and seated as it ends.
    void FieldStart() override { CreateWeapon(); }
    void FieldFinish() override { AttachWeapon(); }
    // A socket holding its handle takes no other.
    int IsFinished() override { return HasWeapon(); }

    // The prompt (the player places the marker and tests its reach), while
    // the socket holds nothing.
    void OfferHandle();
};

class gm011c : public cHandleSocket {
public:
    using cHandleSocket::cHandleSocket;
    static constexpr std::uint32_t kId = 0x5011c;
    enum eAction : int { kDown = 0, kUp = 1, kLowering = 2, kRaising = 3, kHome = 4, kActionCount = 5 };
    static constexpr float kLift = 7.0f, kLiftFrames = 90.0f, kLiftPerFrame = 0.07777778f;
    static constexpr int kTimeChannel = 3;

    int Init() override;
    void CreateChildren() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }

    D3DXVECTOR4 home{0.0f, 0.0f, 0.0f, 1.0f};
    float liftTimer = 0.0f;

private:
    void ActDown();
    void ActUp();
    void ActLowering();
    void ActRaising();
    void ActHome();
    void PlaceAt(float timer);
};

class gm012d : public cHandleSocket {
public:
    using cHandleSocket::cHandleSocket;
    static constexpr std::uint32_t kId = 0x5012d;
    enum eAction : int { kIdle = 0, kTurn = 1, kTurned = 2, kActionCount = 3 };
    static constexpr int kHitPoints = 140, kTimeChannel = 3;
    static constexpr float kCueAFrame = 60.0f, kCueBFrame = 208.0f;
    static constexpr float kShakeFrom = 60.0f, kShakeTo = 210.0f, kShakeStrength = 0.2f;
    static constexpr int kShakeFrames = 2;
    static constexpr int kStartCue = 10, kCueA = 0, kCueB = 2;
    static constexpr int kMatrixWord = 6;
    static constexpr std::uint32_t kMatrixBit = 0x10000000u;

    int Init() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    std::int32_t handleSeated = 0;
    // Pad shakes asked this frame (tests read it).
    std::int32_t shaking = 0;

private:
    void ActIdle();
    void ActTurn();
    void ActTurned();
};
