#pragma once
// What the laboratory tower (room 0x520) asks of its gimmicks: gm0516's
// target, arming, motors and down state, gm0545's launch, gm053c's gear,
// the gm0538 switches, the gm0530 elevator cars, gm0534's linked point,
// the gear parts gm0531 and gm0546, the escape door gm052e, the lamps'
// LampOn and LampOff (the lamps' own switches) and the gate gm0580's open
// word. Least form until the classes exist: words kept per object, each
// call logged; tests set them.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cObj;

namespace LabTowerGimmicks {

struct cWords {
    const cObj* target = nullptr;
    std::int32_t armed = 0;
    std::int32_t down = 0;
    std::int32_t motors = 0; // bit n: motor n started
    std::int32_t activated = 0;
    std::int32_t gearReady = 0;
    std::int32_t broken = 0;
    std::int32_t destroyed = 0;
    std::int32_t action = 0;
    std::int32_t open = 0;
    std::int32_t vanished = 0;
    std::int32_t started = 0;
    std::int32_t arrived = 0;
    std::int32_t hasLinked = 0;
    D3DXVECTOR4 linked{0.0f, 0.0f, 0.0f, 1.0f};
};

cWords* For(const cObj* object);
void Clear();

} // namespace LabTowerGimmicks

namespace gm0516 {
constexpr std::uint32_t kObjectId = 0x50516;
void SetTarget(cObj* gimmick, const cObj* target);
void Arm(cObj* gimmick);
int IsDown(const cObj* gimmick);
// Each motor starts once (1 then, else 0).
int StartMotor(cObj* gimmick, int motor);
void Activate(cObj* gimmick);
} // namespace gm0516

namespace gm0545 {
constexpr std::uint32_t kObjectId = 0x50545;
} // namespace gm0545

namespace gm053c {
constexpr std::uint32_t kObjectId = 0x5053c;
int IsGearReady(const cObj* gimmick);
} // namespace gm053c

namespace gm0538 {
constexpr std::uint32_t kObjectId = 0x50538;
int IsBroken(const cObj* gimmick);
void SetDestroyed(cObj* gimmick);
} // namespace gm0538

namespace gm0530 {
constexpr std::uint32_t kObjectId = 0x50530;
int IsInAction1(const cObj* car);
int IsInAction2(const cObj* car);
void Arrive(cObj* car);
} // namespace gm0530

namespace gm0534 {
constexpr std::uint32_t kObjectId = 0x50534;
// 1 and the linked object's position when one is linked.
int GetLinkedPosition(const cObj* gimmick, D3DXVECTOR4* out);
} // namespace gm0534

namespace gm0546 {
void SetVanished(cObj* gimmick, int on);
} // namespace gm0546

namespace gm0531 {
void Start(cObj* gimmick);
} // namespace gm0531

namespace gm052e {
void Open(cObj* door);
} // namespace gm052e

namespace gm0580 {
constexpr std::uint32_t kObjectId = 0x50580;
void SetOpen(cObj* gate, int on);
} // namespace gm0580

// The lamps' objects gm0584-gm0587: a lamp or ring switched, a holder's
// three rings on, or off (SwitchOffAll).
namespace LabLamps {
void LampOn(cObj* lamp);
void LampOff(cObj* lamp);
} // namespace LabLamps
