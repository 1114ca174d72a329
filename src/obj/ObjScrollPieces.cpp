// The object manager's background pieces: made from a room's "scr" member
// when the room starts, bound to their anchors, shown by the room's layer
// sets once a frame, and retired when the room is released.

#include "obj/ObjManager.h"

#include "hit/ColMeshManager.h"
#include "hw/thread/HwCriticalSection.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/RoomContext.h"
#include "obj/RoomLayerTable.h"
#include "obj/ScrFileView.h"
#include "obj/ScrollLinkTable.h"
#include "obj/ScrollPiece.h"
#include "obj/cObjList.h"
#include "obj/cScrollLinkObj.h"

namespace {

// The pieces of the scroll-piece list in list order, under the manager lock.
template <typename F>
void ForEachPiece(F f)
{
    if (!ObjManager::IsStarted())
        return;
    // Taken after the started test and held for the whole walk, so f must not drop the current
    // node: its next link is read once f returns.
    HwLockGuard hold(ObjManager::Lock());
    cObjListBase& list = ObjManager::List(kObjListScroll);
    for (cObjListBase::cNode* n = list.Begin(); n != list.End(); n = n->next)
        f(*static_cast<ScrollPiece*>(cObjListBase::ObjOf(n)));
}

} // namespace

void ObjManager::LoadScrollPieces(const cRoomContext& room)
{
    const int member = room.pack.IndexByExt("scr", 0);
    // A negative index means the pack has no such member; the room then gets no pieces, but its
    // collision is still looked for below.
    if (member >= 0) {
        const ScrFileView file(room.pack.GetData(member), room.pack.GetSize(member));
        if (file.IsValid() && file.GetKind() == ScrFileView::kUsableKind)
            for (std::uint32_t i = 0; i < file.GetCount(); ++i)
                CreateScrollPiece(file, i, room.roomId);
    }
    const int col = room.pack.IndexByExt("col", 0);
    // Loaded under the room id, the same key ReleaseRoomScrollPieces later uses to remove it.
    if (col >= 0)
        ColMeshManager::LoadRoom(room.pack.GetData(col), room.pack.GetSize(col), nullptr, 0, room.roomId);
}

// Returns null on any failure. The checks on list space, entry and model come before the factory
// call, so those exits have nothing to free.
ScrollPiece* ObjManager::CreateScrollPiece(const ScrFileView& file, std::uint32_t index, int room)
{
    if (!IsStarted())
        return nullptr;
    HwLockGuard hold(Lock());
    cObjList& list = WorkerList(kObjListScroll);
    const ScrEntry entry = file.GetEntry(index);
    if (!list.HasRoom() || entry.bytes == nullptr)
        return nullptr;
    std::size_t modelSize = 0;
    std::size_t textureSize = 0;
    const void* model = file.GetEntryData(index, &modelSize);
    const void* textures = file.GetSharedBlock(&textureSize);
    // Only the model is required; a null texture block is passed on to SetModelData.
    if (model == nullptr)
        return nullptr;
    const std::uint32_t id =
        (entry.Flags() & ScrEntry::kTurning) != 0 ? ScrollPiece::kTurningId : ScrollPiece::kStillId;
    auto* piece = static_cast<ScrollPiece*>(ObjFactoryCreate(Heap(), id));
    if (piece == nullptr)
        return nullptr;
    piece->objId = id;
    piece->buildContext = &BuildContext();
    piece->SetModelData(model, modelSize, textures, textureSize);
    piece->SetRoom(room);
    // Init comes after the id, build context, model data and room are set. On 0 the piece is
    // destroyed directly, as it is not in the list yet.
    if (piece->Init() == 0) {
        piece->Destroy(true);
        return nullptr;
    }
    piece->SetFromEntry(entry);
    const std::uint16_t group = entry.VisibilityGroup();
    // An entry without a group is filed under group 0, so its visibility follows layer 0 of its
    // room.
    piece->SetVisibilityGroup(group == ScrEntry::kNone16 ? 0 : group);
    // Serves an anchor registered before the piece was made; BindScrollPieces serves one that
    // arrives later.
    piece->SetLinkedObject(ScrollLinkTable::Find(piece->GetLinkKey()));
    piece->UpdateMatrices();
    // Inserted last, so no failure path has to unlink the piece.
    list.Insert(piece, false);
    return piece;
}

void ObjManager::ReleaseRoomScrollPieces(const cRoomContext& room)
{
    ForEachPiece([&](ScrollPiece& p) {
        if (p.GetRoom() == room.roomId)
            p.Retire();
    });
    ColMeshManager::RemoveRoom(room.roomId);
}

void ObjManager::BindScrollPieces(cScrollLinkObj* anchor)
{
    if (anchor == nullptr)
        return;
    ForEachPiece([&](ScrollPiece& p) {
        if (p.GetLinkKey() == anchor->GetLinkKey())
            p.SetLinkedObject(anchor);
    });
}

// Pieces are picked by link key, as in BindScrollPieces, not by comparing the object they are
// linked to.
void ObjManager::UnbindScrollPieces(cScrollLinkObj* anchor)
{
    if (anchor == nullptr)
        return;
    ForEachPiece([&](ScrollPiece& p) {
        if (p.GetLinkKey() == anchor->GetLinkKey())
            p.Unbind();
    });
}

void ObjManager::RefreshScrollPieceVisibility(PieceMask mask)
{
    ForEachPiece([mask](ScrollPiece& p) {
        int on = p.IsRoomHidden() ? 0
                                  : RoomLayerTable::IsLayerEnabled(static_cast<std::uint32_t>(p.GetRoom()),
                                                                   p.GetVisibilityGroup());
        // The mask has the last word: it receives the result so far and its answer replaces it. A
        // piece of a hidden room arrives with 0 and is still shown if the mask answers 1.
        if (mask != nullptr)
            on = mask(p.GetRoom(), p.GetVisibilityGroup(), on);
        if (on != 0)
            p.Show();
        else
            p.Hide();
    });
}

void ObjManager::RunScrollPieces()
{
    // Tested here as well as in ForEachPiece because the list is fetched before that call.
    if (!IsStarted())
        return;
    cObjListBase& list = List(kObjListScroll);
    ForEachPiece([&](ScrollPiece& p) {
        if (list.Passes(&p))
            p.Update();
    });
}

// Sets a flag on the pieces listed at the time of the call; RefreshScrollPieceVisibility reads it
// and hides them.
void ScrollPieces::HideRoom(int room)
{
    ForEachPiece([room](ScrollPiece& p) {
        if (p.GetRoom() == room)
            p.SetRoomHidden(true);
    });
}

// Clearing the flag does not force the pieces visible; the layer table and the mask decide at the
// next refresh.
void ScrollPieces::ShowRoom(int room)
{
    ForEachPiece([room](ScrollPiece& p) {
        if (p.GetRoom() == room)
            p.SetRoomHidden(false);
    });
}
