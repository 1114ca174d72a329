// The scroll-piece operations of game code and room scripts: pieces found
// by name, by room and group or by group alone, and one operation applied
// to every match, under the manager lock in list order.

#include "obj/ObjManager.h"

#include "hw/thread/HwCriticalSection.h"
#include "model/cModelMesh.h"
#include "obj/ScrollPiece.h"
#include "obj/cObjList.h"

#include <cstring>

namespace {

// As the room argument this makes InGroup skip its room test, so the AnyRoom methods reuse the
// ordinary group operations.
constexpr int kAnyRoom = 0x7FFFFFFF;
// Answered both when no piece matches and when the first match has no mesh 0; a caller can't tell
// the two apart.
constexpr float kNoAlpha = -1.0f;

// A case-sensitive substring test, not equality: "door" matches "door01" and also "outdoor". A
// null text matches nothing.
bool NameHas(const ScrollPiece& p, const char* text)
{
    return text != nullptr && std::strstr(p.GetName(), text) != nullptr;
}

// The group is cut to 16 bits before the comparison, so 0x10002 selects the same pieces as 2. The
// room is compared whole.
bool InGroup(const ScrollPiece& p, int room, int group)
{
    return (room == kAnyRoom || p.GetRoom() == room) && p.GetGroup() == static_cast<std::int16_t>(group);
}

// Stops at the first piece for which f answers true; that piece, or null.
template <typename Match, typename F>
ScrollPiece* Walk(Match match, F f)
{
    if (!ObjManager::IsStarted())
        return nullptr;
    // Held until Walk returns, so match and f both run under the lock; it has been let go by the
    // time the caller gets the piece.
    HwLockGuard hold(ObjManager::Lock());
    cObjListBase& list = ObjManager::List(kObjListScroll);
    // The next link is read after f returns, so f must leave the current node linked and alive.
    for (cObjListBase::cNode* n = list.Begin(); n != list.End(); n = n->next) {
        auto* p = static_cast<ScrollPiece*>(cObjListBase::ObjOf(n));
        // f runs for matching pieces only; FindScrollPiece depends on this to count matches inside
        // f.
        if (match(*p) && f(*p))
            return p;
    }
    return nullptr;
}

// Answering false after each call keeps Walk going to the end of the list, so f reaches every
// match.
template <typename F>
void ForGroup(int room, int group, F f)
{
    Walk([=](const ScrollPiece& p) { return InGroup(p, room, group); },
         [&](ScrollPiece& p) {
             f(p);
             return false;
         });
}

template <typename F>
void ForName(const char* name, F f)
{
    Walk([=](const ScrollPiece& p) { return NameHas(p, name); },
         [&](ScrollPiece& p) {
             f(p);
             return false;
         });
}

// Mesh 0's alpha of the first matching piece.
template <typename Match>
float FirstMeshAlphaOf(Match match)
{
    float alpha = kNoAlpha;
    Walk(match,
         [&](ScrollPiece& p) {
             const cModelMesh* mesh = p.GetMesh(0);
             alpha = mesh != nullptr ? mesh->GetAlpha() : kNoAlpha;
             // Stops at the first match even if it has no mesh 0; later matches are not tried for
             // an alpha.
             return true;
         });
    return alpha;
}

float FirstMeshAlpha(int room, int group)
{
    return FirstMeshAlphaOf([=](const ScrollPiece& p) { return InGroup(p, room, group); });
}

} // namespace

ScrollPiece* ObjManager::FindScrollPieceByName(const char* name)
{
    return Walk([=](const ScrollPiece& p) { return NameHas(p, name); }, [](ScrollPiece&) { return true; });
}

void ObjManager::SetScrollPiecesMeshFlag20(int value)
{
    Walk([](const ScrollPiece&) { return true; },
         [=](ScrollPiece& p) {
             p.SetMeshFlag20(value);
             return false;
         });
}

// n counts matches from 0 in list order: with n = 2 the first two matches compare 0 and 1 and are
// passed over, and the third is returned. A negative n, or one not below the number of matches,
// gives null.
ScrollPiece* ObjManager::FindScrollPiece(int room, int group, int n)
{
    int seen = 0;
    return Walk([=](const ScrollPiece& p) { return InGroup(p, room, group); },
                [&](ScrollPiece&) { return seen++ == n; });
}

void ObjManager::ActivateScrollPiecesByName(const char* name)
{
    ForName(name, [](ScrollPiece& p) { p.Activate(); });
}

// Deactivates every piece whose name contains the text, the reverse of ActivateScrollPiecesByName.
void ObjManager::NotifyByName(const char* name)
{
    ForName(name, [](ScrollPiece& p) { p.Deactivate(); });
}

void ObjManager::ActivateScrollGroup(int room, int group)
{
    ForGroup(room, group, [](ScrollPiece& p) { p.Activate(); });
}

void ObjManager::DeactivateScrollGroup(int room, int group)
{
    ForGroup(room, group, [](ScrollPiece& p) { p.Deactivate(); });
}

void ObjManager::ActivateScrollGroupAnyRoom(int group)
{
    ActivateScrollGroup(kAnyRoom, group);
}

void ObjManager::DeactivateScrollGroupAnyRoom(int group)
{
    DeactivateScrollGroup(kAnyRoom, group);
}

void ObjManager::SetScrollGroupMeshFlag20(int value, int room, int group)
{
    ForGroup(room, group, [=](ScrollPiece& p) { p.SetMeshFlag20(value); });
}

void ObjManager::SetScrollGroupMeshFlag80(int value, int room, int group)
{
    ForGroup(room, group, [=](ScrollPiece& p) { p.SetMeshFlag80(value); });
}

void ObjManager::SetGroupMeshFlag8000(int on, int room, int group)
{
    ForGroup(room, group, [=](ScrollPiece& p) { p.SetMeshFlag8000(on); });
}

// The alpha goes to the piece's fade alpha, not through SetAlpha as in SetScrollGroupAlpha.
// DisableScrollGroupCollision takes no alpha and makes no fade call.
void ObjManager::EnableScrollGroupCollision(int room, int group, float alpha)
{
    ForGroup(room, group, [=](ScrollPiece& p) {
        p.EnableCollision();
        p.SetFadeAlpha(alpha);
    });
}

void ObjManager::DisableScrollGroupCollision(int room, int group)
{
    ForGroup(room, group, [](ScrollPiece& p) { p.DisableCollision(); });
}

void ObjManager::SetScrollGroupAlpha(float alpha, int room, int group)
{
    ForGroup(room, group, [=](ScrollPiece& p) { p.SetAlpha(alpha); });
}

void ObjManager::SetScrollGroupAlphaAnyRoom(float alpha, int group)
{
    SetScrollGroupAlpha(alpha, kAnyRoom, group);
}

float ObjManager::GetScrollGroupAlpha(int room, int group)
{
    return FirstMeshAlpha(room, group);
}

float ObjManager::GetScrollGroupAlphaAnyRoom(int group)
{
    return FirstMeshAlpha(kAnyRoom, group);
}

// The key is compared with the piece's group and the room is ignored. objectId is the id
// CreateScrollPiece stored, which tells turning pieces from still ones.
float ObjManager::GetPieceAlpha(std::uint32_t objectId, int key)
{
    return FirstMeshAlphaOf([=](const ScrollPiece& p) { return p.objId == objectId && InGroup(p, kAnyRoom, key); });
}

// Writes to every match, while GetPieceAlpha reads only the first.
void ObjManager::SetPieceAlpha(float alpha, std::uint32_t objectId, int key)
{
    Walk([=](const ScrollPiece& p) { return p.objId == objectId && InGroup(p, kAnyRoom, key); },
         [=](ScrollPiece& p) {
             p.SetAlpha(alpha);
             return false;
         });
}

// Every match receives the same pointer and size; no copy of the bank is made here.
void ObjManager::SetScrollGroupTextureBank(const void* wtb, std::size_t size, int room, int group)
{
    ForGroup(room, group, [=](ScrollPiece& p) { p.SetTextureBank(wtb, size); });
}

void ObjManager::ClearScrollGroupTextureBank(int room, int group)
{
    ForGroup(room, group, [](ScrollPiece& p) { p.ClearTextureBank(); });
}

void ObjManager::ResetScrollGroupMeshBanks(int room, int group)
{
    ForGroup(room, group, [](ScrollPiece& p) { p.ClearMeshTextureBanks(); });
}
