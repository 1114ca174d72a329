/*
 * Prints one debug line per object; %05x zero-pads the id, so 0x10 shows as 00010.
 */
#include "obj/catalogue/ObjMadeLog.h"

#include "hw/debug/HwDebug.h"
#include "obj/cObj.h"

void ObjLogMade(const char* name, cObj& object)
{
    const D3DXVECTOR4& p = object.Position();
    HwDebugPrint("[%s] %05x made: variant %d at %.2f %.2f %.2f\n", name, object.objId, object.variant, p.x, p.y, p.z);
}
