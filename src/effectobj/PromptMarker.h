#pragma once
// The prompt marker: an object offers place above themselves so that the
// prompt manager can point at them and raise their accepted word.

class cGameObj;
struct D3DXVECTOR4;

namespace PromptMarker {

// The marker at the point; with an owner it takes the owner's rotation.
// The style picks its look (0 plain, 1 turned with the owner, 2 on ground).
void Place(cGameObj* marker, const D3DXVECTOR4& point, cGameObj* owner, int style);

} // namespace PromptMarker
