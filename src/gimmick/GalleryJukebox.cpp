/*
 * Records the play and page requests in one state shared by every jukebox pointer.
 */
#include "gimmick/GalleryJukebox.h"

namespace gm1101 {

namespace {
cState gJukebox;
} // namespace

void PlayMotion(cObj* jukebox)
{
    if (jukebox == nullptr)
        return;
    gJukebox.playing = 1;
    ++gJukebox.motionStarts;
}

void StopMotion(cObj* jukebox)
{
    if (jukebox != nullptr)
        gJukebox.playing = 0;
}

void ShowPage(cObj* jukebox, int page)
{
    if (jukebox == nullptr || page < 0 || page >= kPageMeshes)
        return;
    // Page 0 gives mesh 4, page 7 mesh 11.
    gJukebox.shownMesh = kFirstPageMesh + page;
}

const cState& State()
{
    return gJukebox;
}

void Reset()
{
    gJukebox = cState{};
}

} // namespace gm1101
