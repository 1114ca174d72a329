/*
 * Poses em0090 and its golem forms. A golem figure looks up its row in kForms by object id, plays
 * the row's pose, and creates an id0526 as child 0 to play the row's body pose. That body runs
 * id0518's frame, then in PostUpdate moves its own companions onto itself and hides all meshes but
 * one.
 */
#include "enemy/figure/id0518.h"

#include "esp/EspCallEffect.h"
#include "event/figure/FigureOps.h"
#include "model/MotFile.h"

namespace {

constexpr std::uint32_t kEm0090Bank = 0x20090;

// A golem figure finds its row by id, so the order of rows is free, but an id without a row gets
// no pose, body or effect.
constexpr cGolemForm kForms[] = {
    {id0519::kFigureId, "ra80.dat\\em0091_000.mot", "ra80.dat\\em0090_003.mot", 1},
    {id051a::kFigureId, "ra80.dat\\em0093_000.mot", "ra80.dat\\em0090_005.mot", 3},
    {id051b::kFigureId, "ra80.dat\\em0095_000.mot", "ra80.dat\\em0090_006.mot", 5},
    {id051c::kFigureId, "ra80.dat\\em0094_000.mot", "ra80.dat\\em0090_007.mot", 4},
    {id0524::kFigureId, "ra80.dat\\em0092_000.mot", "ra80.dat\\em0090_004.mot", 2},
};

void Pose(cObjMot& figure, const char* path)
{
    figure.motion.Play(FigureMotion(path), 0.0f, 0.0f, 1.0f, 0, 0);
}

} // namespace

const cGolemForm* GolemFormOf(std::uint32_t figureId)
{
    for (const cGolemForm& f : kForms)
        if (f.figureId == figureId)
            return &f;
    return nullptr;
}

// em0090's own set-up; no gauge over a figure.
int id0518::Init()
{
    if (em0090::Init() == 0)
        return 0;
    gaugeEnabled = 0;
    return 1;
}

void id0518::CreateChildren()
{
    em0090::CreateChildren();
    Pose(*this, "em0090.dat\\em0090_000.mot");
    EspManager::CallEffectOnObject(kEm0090Bank, kEffect, &timeScaleHandle, this, 0, nullptr, 0);
}

void id0518::Update()
{
    previousPosition = Position();
    UpdateTimeScale();
    UpdatePlayerSpacing();
    ResetFrameState();
    gravity = 0.01f;
    UpdateParts();
    CheckPlayerContact();
    ShakeRootBone();
    hitTaken = 0;
    // Read from the pose's flag A 0 each frame; the push size below must follow it, so it is set
    // right after.
    exposed = motion.seq.TestFlagA(0) != 0 ? 1 : 0;
    SetPushSize(exposed);
    AlignToSurface();
    UpdateMatrices();
    UpdateHealthGauge(hp, maxHp, 1);
    ReportDefeat(0);
    Activate();
    StepFigureMotion(*this);
}

void id0526::CreateChildren()
{
    // Calls em0090 directly and not id0518, which would also start the effect on the body.
    em0090::CreateChildren();
    Pose(*this, "em0090.dat\\em0090_000.mot");
}

// The forms at the body's place and turn; the ring's own upkeep (its timed
// state tinting the forms or clearing them); only the core mesh drawn.
void id0526::PostUpdate()
{
    const D3DXMATRIX rotation = RotationMatrix();
    for (int i = 0; i < kCompanions; ++i)
        if (em009xCompanion* c = Companion(i)) {
            c->Position() = Position();
            c->Angles() = Angles();
            c->SetRotationMatrix(rotation);
            c->RebuildInverseRotation();
            c->follow = GetEventPart(0) != 0 ? 1 : 0;
        }
    UpdateSegments();
    expression.Update();
    UpdateMoveDelta();
    if (hp > 0)
        UpdateHitTrails();
    UpdateForms();
    UpdateCoreMesh();
    UpdateMeshLinks();
    UpdateLoopSound();
    // _22 is the cosine of the tilt for a pure rotation, so this becomes 1 beyond about 45
    // degrees.
    tilted = RotationMatrix()._22 < 0.7f ? 1 : 0;
    // Hiding comes after the mesh and form updates, so nothing they showed on the body stays
    // drawn.
    HideAllMeshes();
    ShowMesh(kCoreMesh);
}

template <class Form>
int cGolemFigure<Form>::Init()
{
    if (Form::Init() == 0)
        return 0;
    // An id without a row still succeeds, only without a pose.
    if (const cGolemForm* f = GolemFormOf(this->objId))
        Pose(*this, f->pose);
    return 1;
}

template <class Form>
void cGolemFigure<Form>::CreateChildren()
{
    Form::CreateChildren();
    const cGolemForm* f = GolemFormOf(this->objId);
    if (f == nullptr)
        return;
    if (cGameObj* body = this->CreateChild(0, id0518::kBodyId, -1))
        Pose(*body, f->bodyPose);
    EspManager::CallEffectOnObject(kEm0090Bank, f->effect, &this->timeScaleHandle, this, 0, nullptr, 0);
}

template <class Form>
void cGolemFigure<Form>::Update()
{
    this->Activate();
    StepFigureMotion(*this, false);
}

// The member templates are defined in this source file, so each form used elsewhere needs its
// instantiation here or it will not link.
template class cGolemFigure<em0091>;
template class cGolemFigure<em0092>;
template class cGolemFigure<em0093>;
template class cGolemFigure<em0094>;
template class cGolemFigure<em0095>;
