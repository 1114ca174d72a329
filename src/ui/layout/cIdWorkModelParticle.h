#pragma once
// Type 0xfd: a particle of a type-6 emitter carrying a model
// (IdModelView) that follows it.

#include "ui/layout/IdModelView.h"
#include "ui/layout/cIdWorkParticle.h"

class cIdWorkModelParticle : public cIdWorkParticle {
public:
    static constexpr std::uint8_t kType = 0xfd;

    void Release() override;
    void Reset() override;
    int BindNode(IdNodeRecord* node) override;
    int UpdateVisibility() override;
    void Update() override;
    // The object's meshes (IdModelView::EnterMeshes), no quad.
    int Draw() override;
    int SyncVisibility() { return view.QueueVisibility(*this); }

    IdModelView view;
};
