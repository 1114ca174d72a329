#pragma once
// The model-only prop of the scene props and a few gimmicks: the model and
// expressions of its own pack; every frame the matrices and expressions.

#include "obj/cGameObj.h"

class cScenePropObj : public cGameObj {
public:
    void PostUpdate() override
    {
        UpdateMatrices();
        expression.Update();
    }
};
