#pragma once
// A part replayed: rewound to its first frame, then played.

#include "ui/element/cHudWork.h"

inline void HudReplay(cHudWork* work, int part, int withChildren)
{
    work->PlayPart(part, cHudWork::kStop, withChildren);
    work->PlayPart(part, cHudWork::kPlay, withChildren);
}
