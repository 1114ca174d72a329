#pragma once
// The object markers' operations for the UI and the game code, forwarded
// to the marker list the scene keeps (ObjectMarkerList). A marker's own
// steps are cMarkerEntry's (Init, Update, ReleaseElement as Close); its
// blocks come from the list's fixed pool.

#include "platform/math/D3DXMath.h"

class cObj;

namespace ObjectMarker {

// A marker that follows the owner at the offset for `duration` frames: 1
// when opened.
int Add(cObj* owner, const D3DXVECTOR4& offset, int duration);
// The remove bit of every marker of the owner.
void RemoveByOwner(const cObj* owner);
// The play mode of every open marker's element.
void PlayAll(int mode);
// 1 while any marker is live.
int HasAny();

} // namespace ObjectMarker
