#include "effectobj/et0015.h"

#include "hw/debug/HwDebug.h"
#include "obj/ObjHeap.h"

cObj* ObjCreateEt0015(cObjHeap& heap)
{
    return ObjNew<et0015>(heap.GetHeap());
}

void et0015::SetHiddenWord(int hidden)
{
    const std::int32_t word = hidden != 0 ? 1 : 0;
    if (word != hiddenWord)
        HwDebugPrint("[et%04x] hidden word %d\n", static_cast<unsigned>(objId & 0xffffu), static_cast<int>(word));
    hiddenWord = word;
}
