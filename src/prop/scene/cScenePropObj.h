#pragma once
// The model-only scene prop (and the few objects of other kinds that only
// need a model): the model and the first expression file of its own pack,
// a per-id set-up of draw layers, batch values and time scale, and every
// frame its matrices and expression. The event hooks are those of its
// class's row (SceneEventHooks): classes without one have none.

#include "obj/cGameObj.h"

#include <cstdint>

class cScenePropObj : public cGameObj {
public:
    // 1, or 0 when the model does not load.
    int Init() override;
    void PostUpdate() override;
    void OnEventBegin(int mode) override;
    void OnEventEnd(int mode) override;

    // The per-id set-up of Init on a loaded model.
    static void SetupById(cGameObj& object);
};

// The steps the scene props share.
namespace ScenePropSteps {
// The time scale read from the object's handle.
inline void Refresh(cGameObj& o)
{
    o.timeScale = o.timeScaleHandle.GetScale();
}
inline void MatricesAndExpression(cGameObj& o)
{
    o.UpdateMatrices();
    o.expression.Update();
}
} // namespace ScenePropSteps
