// Background pieces: the input is a room pack; its "scr" member makes the
// room's pieces and its "col" member the room collision, as a room start
// does. The group operations, the visibility refresh and an update run on
// them, then the room is released and its pieces purged before the pack's
// bytes go.

#include "RoomInput.h"
#include "hit/ColMeshManager.h"
#include "hw/graphic/HwGpuResources.h"
#include "hw/graphic/TextureBankTable.h"
#include "model/ModelFixture.h"
#include "obj/ObjManager.h"
#include "obj/RoomContext.h"
#include "obj/ScrFileView.h"
#include "obj/ScrollPiece.h"
#include "obj/cObjList.h"
#include "model/cModelBuildContext.h"
#include "model/node/BoneNodePool.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kRoom = 0x121;

struct cFuzzEnvironment {
    model_test::cModelEnvironment models;
    bool ready = false;
    cFuzzEnvironment() { ready = models.ready && ColMeshManager::Startup(&models.heap) == 1; }
    ~cFuzzEnvironment() { ColMeshManager::Shutdown(); }
};

cFuzzEnvironment* gEnvironment = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gEnvironment = new cFuzzEnvironment;
    std::atexit([] {
        delete gEnvironment;
        gEnvironment = nullptr;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (gEnvironment == nullptr || !gEnvironment->ready || size > (1u << 20))
        return 0;
    fuzzinput::cRoomInput input(data, size, kRoom);
    cRoomContext& room = input.room;
    ObjManager::LoadScrollPieces(room);
    ObjManager::SetScrollGroupAlpha(0.5f, kRoom, 0);
    ObjManager::DeactivateScrollGroupAnyRoom(1);
    ObjManager::SetScrollGroupMeshFlag80(0, kRoom, 0);
    ObjManager::EnableScrollGroupCollision(kRoom, 0, 0.75f);
    ObjManager::GetScrollGroupAlphaAnyRoom(0);
    ObjManager::FindScrollPieceByName("a");
    ObjManager::ActivateScrollPiecesByName("");
    ObjManager::ResetScrollGroupMeshBanks(kRoom, 0);
    ObjManager::RefreshScrollPieceVisibility();
    ObjManager::RunScrollPieces();
    ObjManager::ReleaseRoomScrollPieces(room);
    ObjManager::PurgeAllLists();
    ObjManager::PurgeAllLists();
    // The pieces' textures and buffers stay with the table and the buffer
    // cache until the pack's memory goes, as when the file manager frees it
    // (a buffer kept would be found again by the next pack at the address).
    Hw::ReleaseGpuResourcesInRange(input.bytes, size);
    if (ObjManager::List(kObjListScroll).Begin() != ObjManager::List(kObjListScroll).End() ||
        ObjManager::MeshPool().GetUsedCount() != 0 || ObjManager::NodePool().GetUsedCount() != 0 ||
        TextureBankTable::CountUsed() != 0)
        std::abort();
    return 0;
}
