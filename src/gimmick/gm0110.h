#pragma once
// The rising and throwable objects gm0110 to gm0114 of em0100's fight (in
// room r107 the liftable pieces): they float up out of the ground, the boss
// seizes and throws them, the player catches one in flight through its
// prompt and bats it away, and they break when they expire or are struck.
// Each keeps an et0011 prompt marker; gm0112 also a gm7f04 on bone 0. The
// boss and the player reach them through the command queue.

#include "gimmick/gm00/gm00Bank.h"
#include "obj/ChildFanOut.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <atomic>

class cHitScr;

class gm0110 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kFirstId = 0x50110;
    static constexpr std::uint32_t kLastId = 0x50114;

    // The boss seizes it on its bone (the value) and throws it along a
    // heading (the value's float bits). The holder comes first: its serial,
    // whose bone the seized object then follows.
    static constexpr std::int32_t kCommandSeize = 0x7e28, kCommandThrow = 0x7e29, kCommandHolder = 0x7ed6;
    // The area break's notice, queued by the searching worker.
    static constexpr std::int32_t kCommandBreak = 0x7ed4;
    // The player's catch: batted away at the next Update.
    static constexpr std::int32_t kCommandBatAway = 0x7ed5;
    // A throw with a velocity: its x and y (float bits) first, then z,
    // which throws.
    static constexpr std::int32_t kCommandThrowX = 0x7ed9, kCommandThrowY = 0x7eda, kCommandThrowZ = 0x7edb;
    static constexpr std::uint32_t kMarkerId = 0x60011, kChildId = 0x57f04;
    static constexpr float kSplashHeight = -30.0f, kMarkerHeight = 5.0f;
    static constexpr float kMostTilt = 0.34906584f, kSideTilt = 1.3962634f;
    enum eAction : std::int32_t { kRise, kCaught, kThrown, kBatted, kStruck, kActionCount };
    static constexpr int kFlightFrames = 900, kBreakFrames = 60;
    static constexpr float kSpinStep = 0.2617994f;
    static constexpr float kRiseHeight = 200.0f, kRiseFactor = 10.0f;
    static constexpr int kRiseHoldFrames = 300;

    int Init() override;
    void CreateChildren() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateFade() override { UpdateColour(); }
    // The colour pulse of the object room r107 offers (its pulse request).
    void UpdateColour();
    // 1 when active and of id 0x50111 or 0x50112.
    int CanBeGrabbed();
    // Action 1: it stays where its carrier puts it.
    void Hold() { SetAction(kModeNormal, kCaught, 0, 0); }
    // Thrown from bone 0's place with the velocity (action 2).
    void Throw(const D3DXVECTOR4& flight);
    // The area break under its other name.
    void Break() { Strike(); }
    // The bank of the id (0 none: gm0113 and other ids).
    static std::uint32_t BankOf(std::uint32_t id);
    void ApplyCommand(std::int32_t command, std::int32_t value);
    // The caught state (action 1) on the holder's bone: carried there from
    // its next Update while the holder given before stands, struck once the
    // holder is gone.
    void Catch(int bone);
    // How a holder's serial is found (the object manager's FindBySerial; a
    // test world gives its own).
    static cObj* (*findHolder)(std::uint32_t serial);
    // The thrown state (action 2) along the heading.
    void Throw(float heading);
    // The struck state (action 4, parameter 1) unless it is in it already.
    void Strike();
    // The area break: the struck state at the object's next Update.
    void OnNearbyNotice() override;
    // The caught flight (action 3): it leaves its holder and flies off
    // along its back axis, one unit a frame, for 900 frames.
    void BatAway();
    // 1 in a frame in which it rose (action 0, step 1).
    int IsRising() const { return rising; }
    // The rise speed of the id (0 for another).
    static float RiseSpeed(std::uint32_t id);

    // Nonzero while the object can be lifted.
    std::int32_t liftable = 1;
    std::int32_t caughtBone = 0;
    // The holder's serial of the seize to come; the holder's bone it is
    // carried on while caught.
    std::uint32_t holderSerial = 0;
    AttachedPart holder;
    std::int32_t carried = 0;
    float throwHeading = 0.0f;
    // The flight step a frame (thrown and batted).
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
    float timer = 0.0f;
    float riseSpeed = 0.0f, riseFactor = 0.0f, targetHeight = 0.0f;
    std::int32_t rising = 0;
    std::uint32_t bank = 0;
    std::int32_t bankLoaded = 0;
    cOwnEffectBank ownBank;
    std::int32_t splashArmed = 0;
    std::int32_t splashes = 0;
    float pulseAngle = 0.0f;
    float colour = 1.0f;
    // Set each frame by the room on the object it offers; cleared by the
    // pulse (any worker writes it).
    std::atomic<std::int32_t> pulseRequest{0};
    cHitScr* collisionMesh = nullptr;
    cObjRef child, marker;
    // Who batted it away: its swing follows this one's movement.
    cObjRef batter;
    D3DXVECTOR4 throwVelocity{0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t catchOffers = 0;

private:
    void Effect(int n);
    void RiseStep();
    void OfferCatch();
    void ActRise();
    void ActHeld();
    void LetGo();
    void ActThrown();
    void ActBatted();
    void ActBreak();
};

// An object of the five ids, or null.
gm0110* AsLiftable(cObj* object);
// Its liftable word; 0 for any other object.
int IsLiftable(cObj* object);
