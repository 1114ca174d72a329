/*
 * Answers every query as if no camera area applies: zero offsets go to whichever output pointers
 * are not null, and Query returns 0.
 */
#include "hit/CameraAreaSet.h"

namespace CameraAreaSet {

void Init() {}

void Update() {}

int Query(D3DXVECTOR4* translation, D3DXVECTOR4* rotation, const D3DXVECTOR4&, const D3DXVECTOR4&,
          const D3DXVECTOR4&)
{
    if (translation != nullptr)
        *translation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    if (rotation != nullptr)
        *rotation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    return 0;
}

} // namespace CameraAreaSet
