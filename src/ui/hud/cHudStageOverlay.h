#pragma once
// The stage overlay manager: element 0x10050000 (or 0x10050001 for the
// variant), opened once by room scripts, and the hold on the layout file
// (kind 3, number 80) it needs, released on close.

#include "ui/hud/cHudManagerBase.h"

class cHudStageOverlay : public cHudManagerBase {
public:
    static constexpr std::uint32_t kId = 0x10050000u, kMask = 0xFFFFFDFFu;
    static constexpr int kDataKind = 3, kDataNumber = 80;

    void Start() {}
    void Reset() { Close(); }
    void Forget(const cHudWork* work)
    {
        if (work == nullptr || work == element)
            element = nullptr;
    }
    void Open(int variant);
    void HoldData();
    void Close();
    cHudWork* GetElement() const { return element; }
    int IsHolding() const { return holding; }

private:
    cHudWork* element = nullptr;
    std::int32_t holding = 0;
};

cHudStageOverlay& HudStageOverlay();
