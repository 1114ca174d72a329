#include "ui/layout/cIdWorkModel.h"

#include "obj/ObjManager.h"
#include "obj/cObj.h"
#include "ui/layout/IdTypeParam.h"

namespace {

constexpr std::size_t kModelKindAt = 84, kModelNumberAt = 86;
constexpr int kModelKinds = 14;
constexpr float kModelScale = 100.0f;

cIdWorkModel::Maker gModelMaker = nullptr;

cObj* MakeEventObj(std::uint32_t id)
{
    return gModelMaker != nullptr ? gModelMaker(id) : ObjManager::CreateEventObj(id);
}

} // namespace

void cIdWorkModel::SetMaker(Maker maker)
{
    gModelMaker = maker;
}

std::uint32_t cIdWorkModel::ModelObjectId(int kind, std::uint16_t number)
{
    const std::uint32_t prefix = kind >= 1 && kind <= kModelKinds ? static_cast<std::uint32_t>(kind) : 0u;
    return (prefix << 16) + number;
}

void cIdWorkModel::DropModel()
{
    if (model != nullptr) {
        model->Deactivate();
        model->Retire();
    }
    model = nullptr;
}

void cIdWorkModel::MakeModel()
{
    DropModel();
    modelKind = static_cast<std::uint16_t>(IdTypeShort(node, kModelKindAt));
    modelNumber = static_cast<std::uint16_t>(IdTypeShort(node, kModelNumberAt));
    model = MakeEventObj(ModelObjectId(static_cast<std::int16_t>(modelKind), modelNumber));
    if (model == nullptr)
        return;
    const D3DXVECTOR4 p = GetShownBasePosition(), r = GetShownBaseRotation(), s = GetShownBaseScale(),
                      c = GetShownBaseColor();
    model->Position() = p;
    model->Angles() = D3DXVECTOR4(r.x * kIdDegreesToRadians, r.y * kIdDegreesToRadians, r.z * kIdDegreesToRadians, 0);
    model->Scale() = D3DXVECTOR4(s.x * kModelScale, s.y * kModelScale, s.z * kModelScale, 0);
    model->SetColor(c.x, c.y, c.z, c.w);
    model->UpdateMatrices();
    model->Deactivate();
}

void cIdWorkModel::Release()
{
    cIdWorkBase::Release();
    DropModel();
}

void cIdWorkModel::Reset()
{
    cIdWorkBase::Reset();
    model = nullptr;
    queued = cQueued{};
    behaviourFlags |= kDepthObject;
}

int cIdWorkModel::BindNode(IdNodeRecord* record)
{
    if (cIdWorkBase::BindNode(record) == 0)
        return 0;
    MakeModel();
    behaviourFlags |= kDepthObject;
    return 1;
}

int cIdWorkModel::SyncVisibility()
{
    const bool shown = IsNodeDrawable() && !playState.Has(IdPlayState::kInvisible);
    queued.shown = shown ? 1 : 0;
    queued.pending = 1;
    return shown ? 1 : 0;
}

int cIdWorkModel::UpdateVisibility()
{
    const int run = cIdWorkBase::UpdateVisibility();
    SyncVisibility();
    return run;
}

void cIdWorkModel::Update()
{
    cIdWorkBase::Update();
    if (model == nullptr)
        return;
    const D3DXVECTOR4 base = GetShownBasePosition();
    queued.position = D3DXVECTOR4(position.x, -position.y, base.z, 0.0f);
    queued.rotation = rotation;
    queued.scale = D3DXVECTOR4(scale.x * kModelScale, -scale.y * kModelScale, scale.z * kModelScale, 0.0f);
    queued.colour = colour;
    queued.priority = node != nullptr ? node->priority : 0;
    queued.pending = 1;
}

void cIdWorkModel::ApplyQueued()
{
    if (model == nullptr || queued.pending == 0)
        return;
    queued.pending = 0;
    if (model->IsRetired()) {
        model = nullptr;
        return;
    }
    model->Position() = queued.position;
    model->Angles() = queued.rotation;
    model->Scale() = queued.scale;
    model->SetColor(queued.colour.x, queued.colour.y, queued.colour.z, queued.colour.w);
    model->SetMeshWord84(queued.priority);
    model->UpdateMatrices();
    queued.shown != 0 ? model->Activate() : model->Deactivate();
}
