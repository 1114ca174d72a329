#pragma once
// The stage objects a player's link prop (et0062) holds in its modes 0, 1
// and 3: while held they take the prop's pose from their command queue,
// and the prop's hand-back call lets them go (ReleaseFromLink: Release is
// the object's own teardown here). A and B (modes 0 and 1) go to step 4, C
// (mode 3) to action 2. Least forms: their other operations are the
// gimmick base's.

#include "gimmick/base/cGimmickObj.h"

#include <cstdint>

class cPropLinkGimmick : public cGimmickObj {
public:
    // The queued pose and the link call, then the base's action.
    void Update() override;
    void ApplyCommand(std::int32_t command, std::int32_t value);

    virtual void ReleaseFromLink() = 0;
    // The link call a holding prop sends for the hand-back.
    virtual std::int32_t ReleaseCall() const = 0;
};

class PropLinkGimmickA : public cPropLinkGimmick {
public:
    static constexpr std::int32_t kReleaseStep = 4;
    void ReleaseFromLink() override { step = kReleaseStep; }
    std::int32_t ReleaseCall() const override;
};

class PropLinkGimmickB : public cPropLinkGimmick {
public:
    static constexpr std::int32_t kReleaseStep = 4;
    void ReleaseFromLink() override { step = kReleaseStep; }
    std::int32_t ReleaseCall() const override;
};

class PropLinkGimmickC : public cPropLinkGimmick {
public:
    void ReleaseFromLink() override { action = kActionDone; }
    std::int32_t ReleaseCall() const override;
};
