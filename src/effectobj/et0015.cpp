#include "effectobj/et0015.h"

#include "obj/ObjHeap.h"

cObj* ObjCreateEt0015(cObjHeap& heap)
{
    return ObjNew<et0015>(heap.GetHeap());
}
