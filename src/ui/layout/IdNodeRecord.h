#pragma once
// The runtime copy of one layout node: the 224-byte header and blocks A to
// H laid out one after another as in the file, filled with every block's
// defaults and then copied from a node of a bound file, which it remembers
// so that single blocks can be restored from it later.

#include "ui/layout/IddFormat.h"

#include <cstddef>
#include <cstdint>

struct IdNodeRecord {
    // Where each part starts in `node`.
    static constexpr std::size_t BlockAt(int b) { return Idd::NodeBlockAt(b); }
    static constexpr std::size_t kNodeSize = Idd::kNodeRecordSize;

    std::int32_t inUse = 0;
    std::int32_t word = 0;
    float unused = 0.0f;
    std::uint8_t priority = 0;
    std::uint8_t priorityHigh = 0;
    alignas(8) std::uint8_t node[kNodeSize] = {};
    IdNodeRecord* parent = nullptr;
    IdNodeRecord* firstChild = nullptr;
    IdNodeRecord* next = nullptr;
    IdNodeRecord* prev = nullptr;
    std::int32_t words[2] = {};
    const std::uint8_t* fileNode = nullptr;

    // Every field as a fresh record has it: not in use, 4.0, priority 0,
    // the node all defaults, no links and no file node.
    void Clear();
    // Clear but for `node`, which is left for Fill to write.
    void ClearFields();
    // The header and every present block of `fileNode`, the defaults of
    // every absent one (each byte of the node written once), from a
    // node of a checked file in a scene of `sceneNodes` nodes; tree indices
    // outside -1 .. sceneNodes - 1 become -1.
    void Fill(const std::uint8_t* fileNode, std::uint32_t sceneNodes);
    // 1 when block b is present in the file node and copied back, else 0
    // (the record is left as it is).
    int RestoreBlock(int b);
    // RestoreBlock of every block, A to H; the header stays.
    void RestoreBlocks();
    // The same copies into another node laid out as `node` (header, then
    // the eight blocks); nothing without a file node.
    void RestoreBlocksInto(std::uint8_t* target) const;
    // Block b of the file node, null when it is absent or there is none.
    const std::uint8_t* FileBlock(int b) const;

    std::uint8_t* Header() { return node; }
    const std::uint8_t* Header() const { return node; }
    std::uint8_t* Block(int b) { return node + BlockAt(b); }
    const std::uint8_t* Block(int b) const { return node + BlockAt(b); }
    // The i16 tree link at a header offset (Idd::kNodeParentAt ...).
    std::int16_t Link(std::size_t at) const;

    // The node part of a fresh record: the header zero, each block its
    // defaults.
    static const std::uint8_t* Defaults();
};
