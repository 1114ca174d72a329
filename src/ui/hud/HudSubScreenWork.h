#pragma once
// The sub-screen element the UI flow runs: its opening hand-shake and its
// result. The least form answers 1 to its three questions and 0 as its
// result, so a run over it closes at once; the sub-screen classes derive
// from it and answer for themselves.

#include "ui/element/cHudMenuWork.h"

class HudSubScreenWork : public cHudMenuWork {
public:
    HudSubScreenWork() = default;
    virtual int IsReady() { return 1; }
    virtual int IsOpened() { return 1; }
    virtual void OnOpened() {}
    virtual int IsFinished() { return 1; }
    virtual int GetResult() { return 0; }
    void Activate() { activated = 1; }
    int IsActivated() const { return activated; }

private:
    std::int32_t activated = 0;
};
