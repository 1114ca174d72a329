#pragma once
// The fading pillar gm0337, gm0334's twin: shown it plays nothing, it
// rises with its one motion and fades in without one; its commands are
// only 1 (appear) and 0 (hide at once).

#include "gimmick/gm03/gm0334.h"

class gm0337 : public gm0334 {
public:
    using gm0334::gm0334;
    static constexpr std::uint32_t kId = 0x50337;
    int Init() override;
    void OnEventCommand(int n) override;

protected:
    void ActShown() override {}
    void ActRise() override;
    void ActFadeIn() override;
};
