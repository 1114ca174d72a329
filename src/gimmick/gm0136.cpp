#include "gimmick/gm0136.h"

#include "hw/debug/HwDebug.h"

std::int32_t gm0138::onWords[gm0138::kPosts] = {};

void gm0138::SetOn(cGameObj* post, int entry, int on)
{
    if (post == nullptr || entry < 0 || entry >= kPosts)
        return;
    onWords[entry] = on != 0 ? 1 : 0;
    HwDebugPrint("[gm0138] post %d on %d\n", entry, onWords[entry]);
}
