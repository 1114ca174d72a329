#pragma once
// Type 8: a quad whose position jitter glides to each new offset at the
// node's speed instead of jumping there.

#include "ui/layout/cIdWorkBase.h"

class cIdWorkSmoothJitter : public cIdWorkBase {
public:
    void UpdatePositionJitter() override;

    float targetX = 0.0f;
    float targetY = 0.0f;
};
