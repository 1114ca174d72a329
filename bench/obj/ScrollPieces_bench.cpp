// The per-frame visibility refresh of 256 background pieces of four rooms
// (two with layer sets) beside a plain loop over the same pieces making the
// same layer test and Show or Hide: the manager's lock and list walk should
// cost at most twice the loop.

#include "hw/memory/HwHeapOs.h"
#include "hw/thread/HwCriticalSection.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/RoomLayerTable.h"
#include "obj/ScrollPiece.h"
#include "obj/cObjList.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kPieces = 256;

struct cPieces {
    Hw::cHeapSystem heap;
    std::vector<ScrollPiece*> pieces;
    cPieces()
    {
        heap.Create(64u << 20);
        ObjManager::Init(&heap);
        RoomLayerTable::Reset();
        for (std::uint32_t room : {0x121u, 0x122u}) {
            RoomLayerTable::AddId(room);
            for (std::uint32_t layer = 0; layer < 64; layer += 3)
                RoomLayerTable::SetLayer(room, layer);
        }
        const int rooms[] = {0x121, 0x122, 0x130, 0x125};
        HwLockGuard hold(ObjManager::Lock());
        for (int i = 0; i < kPieces; ++i) {
            ScrollPiece* p = ObjNew<sc0000>(ObjManager::Heap().GetHeap());
            p->SetRoom(rooms[i % 4]);
            p->SetVisibilityGroup(static_cast<std::uint16_t>(i % 64));
            ObjManager::List(kObjListScroll).Insert(p, false);
            pieces.push_back(p);
        }
    }
    ~cPieces()
    {
        ObjManager::Shutdown();
        RoomLayerTable::Reset();
        heap.Destroy();
    }
};

void BM_RefreshScrollPieceVisibility(benchmark::State& state)
{
    cPieces p;
    for (auto _ : state)
        ObjManager::RefreshScrollPieceVisibility();
    state.SetItemsProcessed(state.iterations() * kPieces);
}
BENCHMARK(BM_RefreshScrollPieceVisibility);

void BM_PlainVisibilityLoop(benchmark::State& state)
{
    cPieces p;
    for (auto _ : state)
        for (ScrollPiece* piece : p.pieces) {
            if (RoomLayerTable::IsLayerEnabled(static_cast<std::uint32_t>(piece->GetRoom()),
                                               piece->GetVisibilityGroup()) != 0)
                piece->Show();
            else
                piece->Hide();
        }
    state.SetItemsProcessed(state.iterations() * kPieces);
}
BENCHMARK(BM_PlainVisibilityLoop);

} // namespace
