#pragma once
// A room for the room hooks' tests: a pack built from its members (a
// background piece file with small pieces, a room collision mesh, a light
// file and the per-room data files), started and released through the
// hooks by a loader that frees the pack two object purges after release,
// as a room load slot does.

#include "model/ModelFixture.h"

#include "fixtures/ColWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/LitWriter.h"
#include "fixtures/ScrWriter.h"
#include "hit/ColMeshManager.h"
#include "hw/graphic/TextureBankTable.h"
#include "obj/MsaTable.h"
#include "obj/RoomContext.h"
#include "obj/RoomDataTable.h"
#include "scene/RoomHooks.h"
#include "obj/RoomLayerTable.h"
#include "obj/ScrollLinkTable.h"
#include "obj/ScrollPiece.h"
#include "obj/cObjList.h"
#include "model/light/LightList.h"

#include <memory>
#include <string>
#include <vector>

namespace roomtest {

// A one-mesh model without bones.
inline fixtures::WmbModel PieceModel()
{
    return model_test::UnitMeshModel("piece");
}

inline const fixtures::Bytes& PieceWmb()
{
    static const fixtures::Bytes bytes = fixtures::WriteWmb(PieceModel()).bytes;
    return bytes;
}

inline const fixtures::Bytes& PieceWtb()
{
    static const fixtures::Bytes bytes = model_test::TextureBank({0}).bytes;
    return bytes;
}

inline fixtures::ScrPieceSpec Piece(const std::string& name, std::int16_t group = 0)
{
    fixtures::ScrPieceSpec p;
    p.name = name;
    p.model = PieceWmb();
    p.group = group;
    return p;
}

inline fixtures::ScrSpec Scr(const std::vector<fixtures::ScrPieceSpec>& pieces)
{
    fixtures::ScrSpec s;
    s.textures = PieceWtb();
    s.pieces = pieces;
    return s;
}

inline fixtures::Bytes RoomCol()
{
    return fixtures::BuildColContainer({fixtures::BuildColBlock(fixtures::ColFloor(1))});
}

// The object manager with models, the collision meshes and the room-level
// tables, cleared around each test.
struct cRoomEnv {
    model_test::cModelEnvironment models;
    bool ready = false;

    cRoomEnv()
    {
        ready = models.ready && ColMeshManager::Startup(&models.heap) == 1;
        LightList::Init();
        LightList::Clear();
        DeaTable().Reset();
        EvaTable().Reset();
        RoomMsaTable().Reset();
        RoomLayerTable::Reset();
    }
    ~cRoomEnv()
    {
        DeaTable().Reset();
        EvaTable().Reset();
        RoomMsaTable().Reset();
        RoomLayerTable::Reset();
        LightList::ClearForScene();
        LightList::Release();
        ObjManager::RetireAll();
        ObjManager::PurgeAllLists();
        ObjManager::PurgeAllLists();
        ColMeshManager::Shutdown();
    }
};

// The room loader: the pack lives from Start until two purges after
// Release, then its bytes are freed (a late reader shows under ASan).
class cTestRoom {
public:
    cTestRoom(int id, const std::vector<fixtures::DatMember>& members)
        : id_(id), bytes_(std::make_unique<fixtures::Bytes>(fixtures::BuildDat(members)))
    {
    }
    ~cTestRoom()
    {
        if (started_)
            Release();
    }
    cRoomContext Context() const
    {
        cRoomContext c;
        c.roomId = id_;
        c.pack = cDatPack(bytes_->data(), static_cast<std::uint32_t>(bytes_->size()));
        return c;
    }
    void Start()
    {
        RoomHooksStart(Context());
        started_ = true;
    }
    void Release()
    {
        RoomHooksRelease(Context());
        started_ = false;
        ObjManager::PurgeAllLists();
        ObjManager::PurgeAllLists();
        // As the file manager does when it frees a pack.
        TextureBankTable::ReleaseRange(bytes_->data(), bytes_->size());
        bytes_.reset();
    }
    // The pack member of that extension (the first).
    const void* Member(const char* ext) const
    {
        const cDatPack pack = Context().pack;
        const int i = pack.IndexByExt(ext, 0);
        return i >= 0 ? pack.GetData(i) : nullptr;
    }

private:
    int id_;
    std::unique_ptr<fixtures::Bytes> bytes_;
    bool started_ = false;
};

inline std::vector<ScrollPiece*> Pieces()
{
    std::vector<ScrollPiece*> out;
    cObjListBase& list = ObjManager::List(kObjListScroll);
    for (cObjListBase::cNode* n = list.Begin(); n != list.End(); n = n->next)
        out.push_back(static_cast<ScrollPiece*>(cObjListBase::ObjOf(n)));
    return out;
}

inline int LivePieces(int room)
{
    int n = 0;
    for (ScrollPiece* p : Pieces())
        n += p->GetRoom() == room && !p->IsRetired() ? 1 : 0;
    return n;
}

inline int LightsKeyed(int key)
{
    int n = 0;
    for (int i = 0; i < LightList::kSlots; ++i)
        n += (LightList::SlotA(i).flags & LightRecord::kInUse) != 0 && LightList::SlotA(i).key == key ? 1 : 0;
    return n;
}

} // namespace roomtest
