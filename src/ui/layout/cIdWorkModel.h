#pragma once
// Type 6: a game object's model shown in the layout (IdModelView); the
// object takes the layout's values at the transfer step.

#include "ui/layout/IdModelView.h"
#include "ui/layout/cIdWorkBase.h"

class cIdWorkModel : public cIdWorkBase {
public:
    static constexpr std::uint8_t kType = 6;

    void Release() override;
    void Reset() override;
    int BindNode(IdNodeRecord* node) override;
    int UpdateVisibility() override;
    void Update() override;
    // The object's meshes (IdModelView::EnterMeshes), no quad.
    int Draw() override;
    // 1 and the model shown when the node is drawable and not invisible.
    int SyncVisibility() { return view.QueueVisibility(*this); }

    IdModelView view;
};
