#include "ui/MarkerEntry.h"

#include "obj/cObj.h"

void cMarkerEntry::Init(cObj* target, const D3DXVECTOR4& offset, int frames)
{
    object = target;
    localOffset = offset;
    framesToShow = frames;
    framesShown = 0;
    state = kRunning;
    element = nullptr;
}

void cMarkerEntry::Update()
{
    if (object == nullptr || object->IsRetired() || state == kFinishing) {
        flags |= kDead;
        return;
    }
    if ((flags & kClosing) != 0) {
        ReleaseElement();
        state = kFinishing;
        return;
    }
    if (++framesShown >= framesToShow)
        state = kFinishing;
}

void cMarkerEntry::ReleaseElement()
{
    element = nullptr;
}
