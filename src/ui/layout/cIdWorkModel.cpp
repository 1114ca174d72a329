/*
 * Runs each base class step first and then passes the object to its model view, which thus works
 * from values already updated.
 */
#include "ui/layout/cIdWorkModel.h"

void cIdWorkModel::Release()
{
    cIdWorkBase::Release();
    view.Drop();
}

void cIdWorkModel::Reset()
{
    cIdWorkBase::Reset();
    view = IdModelView{};
    behaviourFlags |= kDepthObject;
}

int cIdWorkModel::BindNode(IdNodeRecord* record)
{
    if (cIdWorkBase::BindNode(record) == 0)
        return 0;
    view.Make(*this);
    behaviourFlags |= kDepthObject;
    return 1;
}

int cIdWorkModel::UpdateVisibility()
{
    const int run = cIdWorkBase::UpdateVisibility();
    // Called even when the base step returned 0, so the view also hears of an object that has just
    // been hidden.
    SyncVisibility();
    return run;
}

void cIdWorkModel::Update()
{
    cIdWorkBase::Update();
    view.Queue(*this);
}

int cIdWorkModel::Draw()
{
    playState.Raise(IdPlayState::kDrawn);
    return view.EnterMeshes(*this);
}
