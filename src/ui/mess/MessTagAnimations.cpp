/*
 * Copies the nodes of one core layout scene into records of its own and looks them up by tag. Load
 * needs the core layout to be present at the time of the call; afterwards Find works on the copies
 * alone.
 */
#include "ui/mess/MessTagAnimations.h"

#include "file/archive/ByteLoad.h"
#include "ui/layout/IdDataEntry.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdDataNames.h"
#include "ui/layout/IdNodeRecord.h"
#include "ui/layout/IddFormat.h"

#include <memory>
#include <vector>

namespace {

struct cTagAnimation {
    std::uint16_t tag = 0;
    std::unique_ptr<IdNodeRecord> record;
};
std::vector<cTagAnimation> gTagAnimations;

} // namespace

namespace MessTagAnimations {

int Load()
{
    // The old records go first, so a failed reload leaves the list empty, and pointers from an
    // earlier Find end here.
    Free();
    const IdDataEntry* core = IdDataManager::Get(kIdKindCore, 0);
    // The file passed its check when it was bound: the scene's node count
    // and offsets lie inside it.
    const std::uint8_t* scene = core != nullptr ? core->FindScene(Idd::kTemplateScene) : nullptr;
    if (scene == nullptr)
        return 0;
    const std::uint32_t nodes = ByteLoad::LE32(scene + Idd::kSceneNodeCountAt);
    if (nodes > Idd::kMaxSceneNodes)
        return 0;
    gTagAnimations.reserve(nodes);
    for (std::uint32_t i = 0; i < nodes; ++i) {
        cTagAnimation a;
        a.record = std::make_unique<IdNodeRecord>();
        // The scene holds a table of 4-byte offsets, each counted from the scene start: node 2 has
        // its offset 8 bytes into the table.
        a.record->Fill(scene + ByteLoad::LE32(scene + Idd::kSceneNodesAt + 4 * static_cast<std::size_t>(i)), nodes);
        std::uint8_t* flags = a.record->Header() + Idd::kNodeFlagsAt;
        // Clears the in-use bits in the copied record and leaves its other flags alone.
        ByteLoad::StoreLE32(flags, ByteLoad::LE32(flags) & ~Idd::kNodeMaskInUse);
        // Only the low 16 bits of the node number are kept as the tag.
        a.tag = static_cast<std::uint16_t>(ByteLoad::LE32(a.record->Header() + Idd::kNodeNumberAt));
        gTagAnimations.push_back(std::move(a));
    }
    return static_cast<int>(gTagAnimations.size());
}

void Free()
{
    gTagAnimations.clear();
    gTagAnimations.shrink_to_fit();
}

int Count()
{
    return static_cast<int>(gTagAnimations.size());
}

const IdNodeRecord* Find(std::uint16_t tag)
{
    if (tag == 0)
        return nullptr;
    // The first match wins when two nodes share a tag.
    for (const cTagAnimation& a : gTagAnimations)
        if (a.tag == tag)
            return a.record.get();
    return nullptr;
}

} // namespace MessTagAnimations
