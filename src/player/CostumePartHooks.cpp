#include "player/CostumePartHooks.h"

void* CompanionAttachPoint(cObj*, int)
{
    return nullptr;
}

namespace {
cCompanionFollow gFollow;
} // namespace

void SetFollowOffset(cObj* part, float offset, int mode)
{
    if (part == nullptr)
        return;
    gFollow.offset = offset;
    gFollow.mode = mode;
    ++gFollow.requests;
}

const cCompanionFollow& LastCompanionFollow()
{
    return gFollow;
}
