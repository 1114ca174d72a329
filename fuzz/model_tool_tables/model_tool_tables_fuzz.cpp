// The model tool's table loaders: the input's block loaded into a cloth
// slot (or the sequence area) of fresh tables, the links checked, the
// tables packed and dumped, and the dumps parsed and loaded again. Nothing
// may read outside the input.

#include "ToolTableInput.h"
#include "file/BedFile.h"
#include "hw/debug/cBedWriter.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/catalogue/ModelToolTables.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

Hw::cHeapSystem* gHeap = nullptr;

using namespace ModelTool;

// The dump parsed and loaded into the next slot.
void RoundTrip(cTables& t, const cBedWriter& out, int (cTables::*load)(int, const void*, std::size_t), int slot)
{
    std::uint32_t size = 0;
    void* block = ParseBedText(out.Text(), out.Length(), &size);
    if (block != nullptr)
        (t.*load)(slot, block, size);
    FreeBedBlock(block);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gHeap = new Hw::cHeapSystem();
    if (gHeap->Create(16 << 20) != 1)
        std::abort();
    Hw::SetDefaultHeap(gHeap);
    std::atexit([] {
        Hw::ClearDefaultHeap();
        delete gHeap;
        gHeap = nullptr;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The block a copy of exactly its bytes, so ASan sees any read past it.
    const std::vector<std::uint8_t> block(data + 2, data + size);
    const auto table = static_cast<tool_input::eTable>(data[0] % 4);
    auto t = std::make_unique<cTables>();
    if (t->AllocPoints(data[1] != 0 ? data[1] : 1) != 1)
        return 0;
    for (int s = 0; s < kClothSlots; ++s)
        t->ResetSlot(s, 0x10011);
    const int slot = data[1] % kClothSlots;
    switch (table) {
    case tool_input::kClp:
        t->LoadClp(slot, block.data(), block.size());
        break;
    case tool_input::kClh:
        t->LoadClh(slot, block.data(), block.size());
        break;
    case tool_input::kClw:
        t->LoadClw(slot, block.data(), block.size());
        break;
    case tool_input::kSeq:
        t->LoadSeq(block.data(), block.size());
        break;
    }
    t->CheckLinks(slot);
    t->CountPoints(slot);
    t->CopySpheres(slot, (slot + 1) % kClothSlots);
    t->CopyWinds(slot, (slot + 1) % kClothSlots);
    // Buffers that hold the largest tables' dumps.
    constexpr std::size_t kText = 256 << 10;
    cBedWriter clp, clh, clw, seq;
    if (clp.Open("clp", kText) == 0 || clh.Open("clh", kText) == 0 || clw.Open("clw", kText) == 0 ||
        seq.Open("seq", kText) == 0)
        return 0;
    t->DumpClp(slot, true, clp);
    t->DumpClh(slot, true, clh);
    t->DumpClw(slot, true, clw);
    t->DumpSeq(seq);
    for (cBedWriter* w : {&clp, &clh, &clw, &seq})
        w->Finish();
    const int next = (slot + 2) % kClothSlots;
    RoundTrip(*t, clp, &cTables::LoadClp, next);
    RoundTrip(*t, clh, &cTables::LoadClh, next);
    RoundTrip(*t, clw, &cTables::LoadClw, next);
    std::uint32_t seqSize = 0;
    void* seqBlock = ParseBedText(seq.Text(), seq.Length(), &seqSize);
    if (seqBlock != nullptr)
        t->LoadSeq(seqBlock, seqSize);
    FreeBedBlock(seqBlock);
    t->PackSeq();
    return 0;
}
