/*
 * Lets a layout node show a game object without the layout step writing to that object. Make
 * creates it from the node's model kind and number and leaves it deactivated; Queue and
 * QueueVisibility then store a frame's values in `queued`, and Apply copies them over in one go
 * and switches the object on or off. EnterMeshes runs apart from this and enters the object's
 * drawn meshes into the owner's ordering table. Each step does nothing to the object when there is
 * none.
 */
#include "ui/layout/IdModelView.h"

#include "file/ObjectId.h"
#include "obj/ObjManager.h"
#include "obj/cObj.h"
#include "ui/IconObjSetup.h"
#include "ui/layout/IdDrawRecord.h"
#include "ui/layout/IdTypeParam.h"
#include "ui/layout/cIdWorkBase.h"

#include <cstdio>
#include <iterator>

namespace {

constexpr std::size_t kModelKindAt = 84, kModelNumberAt = 86;
constexpr std::size_t kIconFlagAt = 88, kIconFirstAt = 100, kIconSecondAt = 112, kIconWordAt = 124;
// The object kind of each model kind 1 to 14, by its two-letter prefix;
// any other model kind is an "ic" object.
constexpr const char* kModelKindPrefixes[] = {"id", "it", "wp", "pl", "em", "sc", "bg",
                                              "gm", "et", "ef", "rp", "es", "bm", "ct"};
constexpr const char* kIconPrefix = "ic";
constexpr float kModelScale = 100.0f;

// Kinds count from 1, so kind 1 reads entry 0 and kind 14 entry 13; 0, 15 or a negative kind falls
// to the icon prefix. That case returns the kIconPrefix pointer itself, which SetUpIcon relies on.
const char* PrefixOf(int k)
{
    return k >= 1 && k <= static_cast<int>(std::size(kModelKindPrefixes)) ? kModelKindPrefixes[k - 1] : kIconPrefix;
}

IdModelView::Maker gModelMaker = nullptr;

D3DXVECTOR4 IconVector(const IdNodeRecord* node, std::size_t at)
{
    return D3DXVECTOR4(IdTypeFloat(node, at), IdTypeFloat(node, at + 4), IdTypeFloat(node, at + 8),
                       IdTypeFloat(node, at + 12));
}

} // namespace

void IdModelView::SetUpIcon(const IdNodeRecord* node)
{
    // This compares addresses, not letters. It works because PrefixOf returns the very same
    // pointer for icon kinds; a copied string would never match.
    if (model == nullptr || PrefixOf(static_cast<std::int16_t>(kind)) != kIconPrefix)
        return;
    IconObjSetup(model, IconVector(node, kIconFirstAt), IconVector(node, kIconSecondAt),
                 ByteLoad::LE32(IdTypeHeader(node) + kIconWordAt), IdTypeShort(node, kIconFlagAt));
}

void IdModelView::SetMaker(Maker maker)
{
    gModelMaker = maker;
}

std::uint32_t IdModelView::ObjectId(int k, std::uint16_t n)
{
    // Two letters, four hex digits and the end mark take 7 of the 8 bytes. Kind 3 with number 0x1a
    // gives "wp001a".
    char name[8];
    std::snprintf(name, sizeof name, "%s%04x", PrefixOf(k), static_cast<unsigned>(n));
    return static_cast<std::uint32_t>(ObjectNameToId(name));
}

void IdModelView::Drop()
{
    if (model != nullptr) {
        model->Deactivate();
        model->Retire();
    }
    model = nullptr;
    // Values still waiting for the dropped object must not reach the next one, so the queue goes
    // back to its defaults.
    queued = cQueued{};
}

void IdModelView::Make(const cIdWorkBase& owner)
{
    // An earlier object is retired first, since its pointer is overwritten below.
    Drop();
    kind = static_cast<std::uint16_t>(IdTypeShort(owner.node, kModelKindAt));
    number = static_cast<std::uint16_t>(IdTypeShort(owner.node, kModelNumberAt));
    const std::uint32_t id = ObjectId(static_cast<std::int16_t>(kind), number);
    model = gModelMaker != nullptr ? gModelMaker(id) : ObjManager::CreateEventObj(id);
    if (model == nullptr)
        return;
    const D3DXVECTOR4 p = owner.GetShownBasePosition(), r = owner.GetShownBaseRotation(),
                      s = owner.GetShownBaseScale(), c = owner.GetShownBaseColor();
    model->Position() = p;
    // Base angles are in degrees and become radians here. A base scale of 1 becomes 100 on the
    // object.
    model->Angles() = D3DXVECTOR4(r.x * kIdDegreesToRadians, r.y * kIdDegreesToRadians, r.z * kIdDegreesToRadians, 0);
    model->Scale() = D3DXVECTOR4(s.x * kModelScale, s.y * kModelScale, s.z * kModelScale, 0);
    model->SetColor(c.x, c.y, c.z, c.w);
    node = owner.node;
    SetUpIcon(node);
    model->UpdateMatrices();
    model->Deactivate();
}

void IdModelView::Queue(const cIdWorkBase& owner)
{
    if (model == nullptr)
        return;
    const D3DXVECTOR4 base = owner.GetShownBasePosition();
    // Height changes sign between layout and object: a y of 20 is queued as -20, and a y scale of
    // 0.5 as -50. Depth comes from the shown base position, not from the owner's current one.
    queued.position = D3DXVECTOR4(owner.position.x, -owner.position.y, base.z, 0.0f);
    queued.rotation = owner.rotation;
    queued.scale =
        D3DXVECTOR4(owner.scale.x * kModelScale, -owner.scale.y * kModelScale, owner.scale.z * kModelScale, 0.0f);
    queued.colour = owner.colour;
    queued.priority = owner.node != nullptr ? owner.node->priority : 0;
    queued.pending = 1;
}

int IdModelView::QueueVisibility(const cIdWorkBase& owner)
{
    const bool shown = owner.IsNodeDrawable() && !owner.playState.Has(IdPlayState::kInvisible);
    queued.shown = shown ? 1 : 0;
    // This alone is enough to make Apply write the whole queue, so without a Queue call in the
    // same frame the transform and colour queued before are written again.
    queued.pending = 1;
    return shown ? 1 : 0;
}

void IdModelView::Apply()
{
    if (model == nullptr || queued.pending == 0)
        return;
    queued.pending = 0;
    // An object retired elsewhere is let go before anything is written to it, and Drop then has
    // nothing left to retire.
    if (model->IsRetired()) {
        model = nullptr;
        return;
    }
    model->Position() = queued.position;
    model->Angles() = queued.rotation;
    model->Scale() = queued.scale;
    model->SetColor(queued.colour.x, queued.colour.y, queued.colour.z, queued.colour.w);
    model->SetMeshWord84(queued.priority);
    // The node pointer dates from Make, so that record must stay valid for as long as Apply may
    // run.
    SetUpIcon(node);
    model->UpdateMatrices();
    queued.shown != 0 ? model->Activate() : model->Deactivate();
}

int IdModelView::EnterMeshes(const cIdWorkBase& owner) const
{
    // An object without a node has no priority to draw at, and a retired owner or model enters
    // nothing; the count is then 0.
    if (model == nullptr || owner.node == nullptr || (owner.lifeFlags & cIdWorkBase::kRetired) != 0 ||
        model->IsRetired())
        return 0;
    return model->EnterDrawnMeshes(kLayoutMeshFlag, IdDrawTableOf(&owner), owner.node->priority);
}
