#include "enemy/em0020.h"

#include "obj/ObjHeap.h"

int Em0020StateTest(const cObj* object)
{
    if (object == nullptr || object->objId != em0020::kId)
        return 0;
    return static_cast<const em0020*>(object)->IsDownedLast() != 0 ? 1 : 0;
}

cObj* ObjCreateEm0020(cObjHeap& heap)
{
    return ObjNew<em0020>(heap.GetHeap());
}
