/*
 * Loads a finisher prop's model and carries the prop along with the move that made it. FollowMove
 * stores the prop's offset and yaw relative to the maker, and Update turns them back into a world
 * place while the maker stays in that action. Once the maker is gone, retired or in another
 * action, the prop retires.
 */
#include "effectobj/FinisherProps.h"

#include "effectobj/PairedProps.h"
#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"

#include <cmath>
#include <cstdio>

namespace {

// The prop's place from the maker's: a yaw turn about the maker's point.
D3DXVECTOR4 FinisherPropTurn(float x, float y, float z, float yaw)
{
    // A quarter turn takes (0, 0, 1) to (1, 0, 0). The same turn with the yaw negated undoes it,
    // which is how FollowMove enters the maker's frame.
    const float c = std::cos(yaw), s = std::sin(yaw);
    return D3DXVECTOR4(x * c + z * s, y, z * c - x * s, 0.0f);
}

bool IsFinisherPropId(std::uint32_t id)
{
    return id == et0024::kId || id == et0025::kId || id == et0027::kId || id == et0028::kId;
}

} // namespace

int cFinisherProp::Init()
{
    char wmbPath[40], wtbPath[40];
    const unsigned n = objId & 0xffffu;
    std::snprintf(wmbPath, sizeof wmbPath, "et%04x.dat\\et%04x.wmb", n, n);
    std::snprintf(wtbPath, sizeof wtbPath, "et%04x.dat\\et%04x.wtb", n, n);
    // The pack bound at the make, else the pack found by its name.
    const ModelFiles own = OwnModelFiles();
    const void* wmb = own.wmb;
    const void* wtb = own.wtb;
    std::size_t wmbSize = own.wmbSize, wtbSize = own.wtbSize;
    // Model and textures come as a pair: if the bound pack lacks either, both are looked up by
    // path.
    if (wmb == nullptr || wtb == nullptr) {
        std::uint32_t a = 0, b = 0;
        wmb = FindFile(wmbPath, &a);
        wtb = FindFile(wtbPath, &b);
        wmbSize = a;
        wtbSize = b;
    }
    if (wmb != nullptr && wtb != nullptr) {
        if (LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
            HwDebugPrint("[et%04x] %s is unreadable\n", n, wmbPath);
            return 0;
        }
        hasModel = 1;
    }
    HwDebugPrint("[et%04x] made %s\n", n, hasModel != 0 ? "with its model" : "without a body");
    maker.Set(nullptr);
    // -1 means no move carries the prop, so Update skips the following.
    makerAction = -1;
    UpdateMatrices();
    return 1;
}

void cFinisherProp::FollowMove(cGameObj* by, int action)
{
    maker.Set(by);
    makerAction = action;
    if (by == nullptr)
        return;
    const D3DXVECTOR4 d = Position() - by->Position();
    const float yaw = by->Angles().y;
    heldAt = FinisherPropTurn(d.x, d.y, d.z, -yaw);
    heldAt.w = 1.0f;
    // With the maker at yaw 1.0 and the prop at 1.5 this holds 0.5; when the maker turns to 2.0,
    // Update gives the prop 2.5.
    heldYaw = Angles().y - yaw;
}

void cFinisherProp::Update()
{
    if (action == kFinishedAction) {
        Retire();
        return;
    }
    if (makerAction >= 0) {
        auto* by = dynamic_cast<cGameObj*>(maker.Get());
        // An empty reference also casts to null, so losing the maker ends the prop just as a
        // change of action does.
        if (by == nullptr || by->IsRetired() || by->action != makerAction) {
            // The move that carried the prop is over.
            maker.Set(nullptr);
            makerAction = -1;
            Retire();
            return;
        }
        const D3DXVECTOR4 at = by->Position() + FinisherPropTurn(heldAt.x, heldAt.y, heldAt.z, by->Angles().y);
        Position() = D3DXVECTOR4(at.x, at.y, at.z, Position().w);
        centre = Position();
        // Only the yaw keeps an offset; the x and z angles are the maker's own.
        Angles() = D3DXVECTOR4(by->Angles().x, by->Angles().y + heldYaw, by->Angles().z, Angles().w);
    }
    UpdateMatrices();
}

void cFinisherProp::Release()
{
    maker.Set(nullptr);
    cGameObj::Release();
}

cFinisherProp* AsFinisherProp(cObj* object)
{
    return object != nullptr && IsFinisherPropId(object->objId) ? dynamic_cast<cFinisherProp*>(object) : nullptr;
}
