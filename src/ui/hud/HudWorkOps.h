#pragma once
// Small operations the HUD elements share: a part replayed (rewound to its
// first frame, then played) and a layer and display mask given to an
// element that may be missing.

#include "ui/element/cHudWork.h"

inline void HudReplay(cHudWork* work, int part, int withChildren)
{
    work->PlayPart(part, cHudWork::kStop, withChildren);
    work->PlayPart(part, cHudWork::kPlay, withChildren);
}

inline void HudSetLayerMask(cHudWork* work, int layer, std::uint32_t mask)
{
    if (work == nullptr)
        return;
    work->SetLayer(layer);
    work->SetDisplayMask(mask);
}
