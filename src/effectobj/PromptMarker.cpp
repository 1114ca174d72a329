/*
 * Moves a marker to a point, takes over its owner's rotation when there is one and records the
 * style.
 */
#include "effectobj/PromptMarker.h"

#include "obj/cGameObj.h"

namespace PromptMarker {

void Place(cGameObj* marker, const D3DXVECTOR4& point, cGameObj* owner, int style)
{
    if (marker == nullptr)
        return;
    marker->Position() = D3DXVECTOR4(point.x, point.y, point.z, 1.0f);
    if (owner != nullptr) {
        marker->Angles() = owner->Angles();
        marker->SetRotationMatrix(owner->RotationMatrix());
        // The inverse has to match the rotation matrix just copied.
        marker->RebuildInverseRotation();
    }
    marker->variant = style;
}

} // namespace PromptMarker
