#pragma once
// The liftable field objects gm0110 to gm0114: a large crate, medium and
// small pieces that the player lifts; in em0100's room its platforms. Least
// form until the liftable gimmicks exist: the catalogue's game object with
// its liftable word, and the states the boss starts (caught, thrown and
// struck) through its command queue, logged.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class gm0110 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kFirstId = 0x50110;
    static constexpr std::uint32_t kLastId = 0x50114;

    // The boss seizes it on its bone (the value) and throws it along a
    // heading (the value's float bits).
    static constexpr std::int32_t kCommandSeize = 0x7e28, kCommandThrow = 0x7e29;
    // The area break's notice, queued by the searching worker.
    static constexpr std::int32_t kCommandBreak = 0x7ed4;
    // The player's catch: batted away at the next Update.
    static constexpr std::int32_t kCommandBatAway = 0x7ed5;
    enum eAction : std::int32_t { kRise, kCaught, kThrown, kBatted, kStruck, kActionCount };
    static constexpr int kFlightFrames = 900, kBreakFrames = 60;
    static constexpr float kSpinStep = 0.2617994f;
    static constexpr float kRiseHeight = 200.0f, kRiseFactor = 10.0f;
    static constexpr int kRiseHoldFrames = 300;

    void Update() override;
    void ApplyCommand(std::int32_t command, std::int32_t value);
    // The caught state (action 1) on the holder's bone.
    void Catch(int bone);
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
    float throwHeading = 0.0f;
    // The flight step a frame (thrown and batted).
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
    float timer = 0.0f;
    float riseSpeed = 0.0f, riseFactor = 0.0f, targetHeight = 0.0f;
    std::int32_t rising = 0;

private:
    void ActRise();
    void ActHeld() { step = 1; }
    void ActThrown();
    void ActBatted();
    void ActBreak();
};

// An object of the five ids, or null.
gm0110* AsLiftable(cObj* object);
// Its liftable word; 0 for any other object.
int IsLiftable(cObj* object);
