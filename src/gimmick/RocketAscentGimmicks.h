#pragma once
// What room 0x5a0 asks of its gimmicks. The rockets gm0501-gm0504, the
// planets gm0560-gm0569, the meteor gm0508 and the step blocks gm0605 and
// gm0606 answer from their classes; the words of any other object (the
// stage pieces, the tower gm056b, an object of another class) stay in a
// record of its own (made on first use, dropped by Reset), and each
// operation on such an object is logged.
//
// The rockets' words are their flag fields by role: a word the room waits
// on is a field the structure sets, a word the room sets one it reads.
//   gm0502: control[0] holdSignal, control[1] boost, trigger atOrPast600,
//           run freezeMotion;
//   gm0503: control[0] holdMotion;
//   gm0504: control[0] freezeMotion, control[1] release, start boost,
//           done boostSignal, slowFactor slowScale.
//   gm0605, gm0606: control[0] Stopped, control[1] Halted (the settled
//           pose and `swing` have no field there and stay words).
// The planets': glowing = IsMarkEffectOn, lit = WasMarked, hit =
// HitPlayer, fallen = StrikeDone, success = NearLead. `swing` has no field
// and stays a word.

#include <cstdint>

class cObj;

// A word of the record, or the class's field it is bound to.
template <class T>
class cRocketWord {
public:
    cRocketWord(T v = T()) : value_(v) {}
    cRocketWord(const cRocketWord& other) : value_(T(other)) {}
    cRocketWord& operator=(const cRocketWord& other) { return *this = T(other); }
    cRocketWord& operator=(T v)
    {
        (bound_ != nullptr ? *bound_ : value_) = v;
        return *this;
    }
    operator T() const { return bound_ != nullptr ? *bound_ : value_; }
    void Bind(T* field) { bound_ = field; }

private:
    T value_;
    T* bound_ = nullptr;
};

struct cRocketGimmickWords {
    cRocketWord<std::int32_t> control[2] = {0, 0}; // first and second control words
    cRocketWord<std::int32_t> run = 0, trigger = 0, start = 0, done = 0;
    float swing = 0.0f;
    cRocketWord<float> slowFactor = 1.0f;
    std::int32_t lastAction = 0; // the last ActionN called
    std::int32_t finalPose = 0, settled = 0;
    std::int32_t height = 0;
    // The planets.
    cRocketWord<std::uint32_t> lit = 0u, glowing = 0u, hit = 0u, fallen = 0u, success = 0u;
    std::int32_t hook = -1;
    // The meteor: its target (x, z).
    std::int32_t launched = 0;
    float targetX = 0.0f, targetZ = 0.0f;
    // The room's mark on what it places (enemies too).
    std::int32_t roomMark = 0;
};

namespace RocketAscentGimmicks {

// The words of the object (null: a scratch record nobody reads), bound to
// its class's fields where it has them.
cRocketGimmickWords& Words(const cObj* object);
void Reset();

// gm0501: 1 collapses it; gm0502-gm0504: the stage actions 1, 3 and 5.
void Action(cObj* rocket, int n);
// gm0504: the end pose.
void FinalPose(cObj* rocket);
// gm0605: the settled pose.
void Settle(cObj* floater);
// gm056b: its height words; the overlay fades in over `height` frames (0
// stops it).
void SetHeight(cObj* tower, int height);
// gm056b: its start word; the overlay stands where the player stands.
void FollowPlayer(cObj* tower);
// gm0560-gm0569.
int IsGlowing(const cObj* planet);
int IsLit(const cObj* planet);
// The marker effect started (once).
void Light(cObj* planet);
// The strike sequence.
void Fall(cObj* planet);
void ResetPlanet(cObj* planet);
// Event command n.
void ScriptHook(cObj* planet, int n);
// gm0508: sent to fall on (x, z).
void Launch(cObj* meteor, float x, float z);

} // namespace RocketAscentGimmicks
