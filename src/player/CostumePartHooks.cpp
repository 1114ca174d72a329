/*
 * Passes the player's requests on to a costume part, doing nothing to a part that AsCostumePart
 * does not accept.
 */
#include "player/CostumePartHooks.h"

#include "player/side/costume/cCostumePart.h"

void* CompanionAttachPoint(cObj* part, int index)
{
    cCostumePart* p = AsCostumePart(part);
    return p != nullptr ? p->GetCloth(index) : nullptr;
}

namespace {
cCompanionFollow gFollow;
} // namespace

void SetFollowOffset(cObj* part, float time, int kind)
{
    if (part == nullptr)
        return;
    // Recorded before the cast, so requests to other kinds of part count too.
    gFollow.time = time;
    gFollow.mode = kind;
    ++gFollow.requests;
    if (cCostumePart* p = AsCostumePart(part))
        p->SetFollowOffset(time, kind);
}

const cCompanionFollow& LastCompanionFollow()
{
    return gFollow;
}
