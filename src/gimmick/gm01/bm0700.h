#pragma once
// The floating breakable bm0700: a loose body on the tumbling base that
// keeps two probe spheres, above and below its bone 0, out of the
// background, and carries the gm012e effect bank.

#include "event/cTumbleBox.h"
#include "gimmick/gm00/gm00Bank.h"

#include <cstdint>

class bm0700 : public cFloatObj {
public:
    using cTumbleBox::cTumbleBox;
    static constexpr std::uint32_t kBankOwner = 0x5012e;
    static constexpr float kProbeOffset = 0.5f;

    int Init() override;
    void Release() override;
    // The contact pass: ProbeWalls.
    void ResolveContacts() override { ProbeWalls(); }
    void ProbeWalls();

    cOwnEffectBank bank;
};
