// The layout debug page: its state and the row colour of an object. The
// page draws through the debug text calls, which draw nothing here, and
// the current debug page (the installed query) is never the layout page, 28, so
// input and drawing stay empty.

#include "file/archive/ByteLoad.h"
#include "ui/layout/IdNodeRecord.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/layout/cIdWorkBase.h"

namespace IdWorkManager {

namespace {

cDebugPageState gDebugPage;
constexpr int kLayoutDebugPage = 28;
DebugPageQuery gDebugPageQuery = nullptr;

bool DebugPageShown()
{
    return gDebugPageQuery != nullptr && gDebugPageQuery() == kLayoutDebugPage;
}

bool DebugLayerMarked(std::uint32_t layer)
{
    return layer < kDebugLayers && (gDebugPage.markedLayers[layer / 32] & (1u << (layer % 32))) != 0;
}

} // namespace

std::uint32_t DebugColor(const cIdWorkBase* o)
{
    if (o == nullptr)
        return 0xFFFFFFFFu;
    if ((o->lifeFlags & cIdWorkBase::kRetired) != 0)
        return 0xFF000000u;
    const std::uint32_t flags = o->NodeFlags();
    if ((flags & Idd::kNodeEmitterOff) != 0)
        return 0xFFA9A9A9u;
    if ((ByteLoad::LE32(o->OwnBlock(Idd::kBlockA) + IdPatternBlock::kTrackFlags) & IdPatternBlock::kTrackInvisible) != 0)
        return 0xFF007F00u;
    if ((flags & Idd::kNodeEmitter) != 0)
        return 0xFFFF00FFu;
    if (HasTextureError(o) != 0)
        return 0xFFFF0000u;
    if ((o->behaviourFlags & cIdWorkBase::kHidden) != 0)
        return 0xFF00007Fu;
    if (o->playState.Has(IdPlayState::kModeHidden))
        return 0xFF7F7F00u;
    if (IsLayerHidden(static_cast<int>(o->layer)) != 0)
        return 0xFF0000FFu;
    if (DebugLayerMarked(o->layer))
        return 0xFF00FFFFu;
    if ((flags & Idd::kNodeParticle) != 0)
        return 0xFFFFC0CBu;
    return 0xFFFFFFFFu;
}

void SetDebugPageQuery(DebugPageQuery query)
{
    gDebugPageQuery = query;
}

void ResetDebugPage()
{
    gDebugPage = cDebugPageState{};
}

const cDebugPageState& GetDebugPageState()
{
    return gDebugPage;
}

// The page's rows and details go through the debug text calls, which draw
// nothing here; only the state the page keeps is looked after.
void DebugInput() {}

void DebugPage()
{
    if (!DebugPageShown())
        return;
    const cIdWorkBase* o = gDebugPage.selected;
    if (o != nullptr && ((o->lifeFlags & cIdWorkBase::kRetired) != 0 || (o->lifeFlags & cIdWorkBase::kAlive) == 0)) {
        gDebugPage.cursorRow = gDebugPage.firstRow = 0;
        gDebugPage.detail = 0;
        gDebugPage.selected = nullptr;
    }
}

void DebugDetail(const cIdWorkBase*) {}

} // namespace IdWorkManager
