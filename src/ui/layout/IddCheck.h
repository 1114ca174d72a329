#pragma once
// The one check of a layout file image, made when it is bound: the three
// tables the runtime reads and their records, the texture bank, the pattern
// list with every pattern's cells (each cell's texture below the bank's
// count), every scene's node offsets, every node's header and present
// blocks, and the key counts of the blocks (at most 32). A scene of more
// than 256 nodes can never be built: it is only counted, and every reader
// of a scene's nodes refuses it.
// After it the file's views read in place without checks. The fourth table
// is never read: it is only reported as attachable or not.

#include <cstddef>
#include <cstdint>

namespace Idd {

struct cCheckResult {
    bool ok = false;
    std::uint32_t scenes = 0;
    std::uint32_t patterns = 0;
    std::uint32_t textures = 0; // of the bank, 0 without one
    bool fourthTable = false;   // its head lies inside the file
    // Scenes of more than kMaxSceneNodes nodes: their nodes are unchecked.
    std::uint32_t unbuildableScenes = 0;
};

// On failure `ok` is false and one line naming `label` and the first fault
// goes to the debug sink.
cCheckResult Check(const std::uint8_t* data, std::size_t size, const char* label);

} // namespace Idd
