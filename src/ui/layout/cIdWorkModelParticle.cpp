/*
 * Adds a model view to the particle's steps, calling the particle class first in each so that the
 * view follows its results; drawing is left to the view.
 */
#include "ui/layout/cIdWorkModelParticle.h"

void cIdWorkModelParticle::Release()
{
    cIdWorkParticle::Release();
    view.Drop();
}

void cIdWorkModelParticle::Reset()
{
    cIdWorkParticle::Reset();
    view = IdModelView{};
    behaviourFlags |= kDepthObject;
}

int cIdWorkModelParticle::BindNode(IdNodeRecord* record)
{
    if (cIdWorkParticle::BindNode(record) == 0)
        return 0;
    view.Make(*this);
    behaviourFlags |= kDepthObject;
    return 1;
}

int cIdWorkModelParticle::UpdateVisibility()
{
    const int run = cIdWorkParticle::UpdateVisibility();
    SyncVisibility();
    return run;
}

void cIdWorkModelParticle::Update()
{
    cIdWorkParticle::Update();
    // Tested after the particle update, so a particle retired by then queues no model.
    if ((lifeFlags & kRetired) == 0)
        view.Queue(*this);
}

int cIdWorkModelParticle::Draw()
{
    playState.Raise(IdPlayState::kDrawn);
    return view.EnterMeshes(*this);
}
