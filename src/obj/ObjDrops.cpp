// What a defeated enemy or a broken prop leaves: currency split into
// pickups of three sizes, and one item from the object's own drop item, its
// placement or the drop table.

#include "obj/ObjManager.h"
#include "obj/ObjSet.h"
#include "obj/ObjSetManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/cGameObj.h"
#include "obj/cItemObj.h"
#include "state/DropTable.h"
#include "state/GameProgress.h"

#include <utility>

namespace {

// Serves both as the id of the pickup objects created here and as the drop value the currency
// tests compare against.
constexpr std::uint32_t kCurrency = 0x90000;
constexpr std::uint32_t kConsumable = 0x90010;
constexpr std::uint32_t kLinkedPlacement = 0x60106;
constexpr std::uint32_t kB00Droppers[] = {0x21000, 0x21001, 0x21002, 0x21003};
constexpr int kRoomB00 = 0xb00;
constexpr int kNoItemRooms[] = {0x1a0, 0x1b0, 0x1c0, 0x1d0};
constexpr int kDoubleCurrencyAccessory = 7;
constexpr float kDropRaise = 0.5f;
constexpr float kDelayStep = 4.0f;
// Hit point bands within each difficulty, so GetDropClass gives 0 to 14 for difficulties 0 to 4.
constexpr int kBands = 3;
constexpr int kMaxDifficulty = 4;

// One pickup size: what it is worth when an amount is split, and the variant its spawn record
// carries.
struct cSize {
    int value;
    std::int32_t variant;
};
constexpr cSize kLarge = {500, 2};
constexpr cSize kMedium = {100, 1};
constexpr cSize kSmall = {10, 0};

// Point p raised by (0, 0.5, 0) turned by the object's rotation matrix.
D3DXVECTOR4 Raised(const cObj& o, const D3DXVECTOR4& p)
{
    // With row vectors, (0, 0.5, 0) times the matrix is half its second row, the object's own up
    // axis. A tilted object therefore raises its drop along its tilt, not straight up.
    const D3DXMATRIX& m = o.RotationMatrix();
    return D3DXVECTOR4(p.x + m._21 * kDropRaise, p.y + m._22 * kDropRaise, p.z + m._23 * kDropRaise, 1.0f);
}

// The bone's world position, or the object's position without that bone.
D3DXVECTOR4 BonePosition(cGameObj& o, int bone)
{
    // The fourth row of the bone's world matrix is its translation.
    const cModelNode* node = o.GetBone(bone);
    return node != nullptr ? D3DXVECTOR4(node->world._41, node->world._42, node->world._43, 1.0f) : o.Position();
}

// The drop spawn record of every drop of the object.
void DropRecord(cGameObj& o, const D3DXVECTOR4& point, ObjSpawnInfo* s)
{
    s->Init();
    s->position = point;
    s->angles[0] = o.Angles().x;
    s->angles[1] = o.Angles().y;
    s->angles[2] = o.Angles().z;
    // The player's rotation as the frame's snapshot took it: its own worker
    // may be turning it now.
    if (const D3DXMATRIX* r = ObjManager::SnapshotPlayerRotation(gPlayer))
        s->rotation = *r;
    else
        s->rotation = gPlayer != nullptr ? gPlayer->RotationMatrix() : o.RotationMatrix();
    s->spawnByte = o.spawnByte;
    // Only the low byte of the parameters travels with the drop; the higher bits are ignored here.
    s->itemExtraByte = static_cast<std::uint8_t>(o.dropItemParams & 0xffu);
    s->spawnFlags = 1;
}

// Room 0xb00 without the player's drop-enable word lets a currency drop
// come only from the objects 0x21000-0x21003.
bool B00Refuses(const cGameObj& o, std::int32_t drop)
{
    if (!cGameObj::IsRoomB00() || gPlayerRecord.dropEnable.load() != 0 || drop != static_cast<std::int32_t>(kCurrency))
        return false;
    for (std::uint32_t id : kB00Droppers)
        if (o.objId == id)
            return false;
    return true;
}

} // namespace

int cGameObj::SetDropBones(const std::int32_t* bones, int count)
{
    if (bones != nullptr) {
        // Only the pointer is kept, so the array must outlive its use by GetDropPos. A null list
        // leaves the earlier one in place, yet count is still returned.
        dropBones = bones;
        dropBoneCount = count;
    }
    return count;
}

void cGameObj::GetDropPos(D3DXVECTOR4* out)
{
    int bone = 0;
    if (dropBones != nullptr && dropBoneCount > 0) {
        // SetDropBones leaves the cursor alone, so a shorter list may find it past the end; it
        // then restarts at the first bone.
        if (dropBoneCursor < 0 || dropBoneCursor >= dropBoneCount)
            dropBoneCursor = 0;
        bone = dropBones[dropBoneCursor];
        // Each call moves on one bone and wraps, so successive pickups come from different entries
        // of the list. Without a list, bone 0 serves every call.
        dropBoneCursor = (dropBoneCursor + 1) % dropBoneCount;
    }
    *out = Raised(*this, BonePosition(*this, bone));
}

int cGameObj::GetDropClass() const
{
    int band = 0;
    // With 100 maximum hit points, 50 and up is band 0, 25 to 49 band 1 and below 25 band 2. The
    // products avoid the rounding of an integer division.
    if (gPlayer != nullptr && gPlayer->hp * 2 < gPlayer->maxHp)
        band = gPlayer->hp * 4 >= gPlayer->maxHp ? 1 : 2;
    int d = gGameProgress.difficulty;
    if (d < 0 || d > kMaxDifficulty)
        d = 0;
    // Difficulty 2 with 30 of 100 hit points gives 1 + 3 * 2 = 7; a difficulty out of range counts
    // as 0.
    return band + kBands * d;
}

bool cGameObj::IsNoItemDropRoom()
{
    const int room = ObjSetManager::AreaRoom();
    for (int r : kNoItemRooms)
        if (room == r)
            return true;
    return false;
}

bool cGameObj::IsRoomB00()
{
    return ObjSetManager::AreaRoom() == kRoomB00;
}

bool cGameObj::RollDropItem(std::uint32_t* outItem)
{
    if (IsNoItemDropRoom() || IsRoomB00())
        return false;
    std::uint32_t id = 0;
    std::int32_t amount = 0;
    // A currency result is refused here, so the table roll never yields currency through this
    // path.
    if (DropTable::Roll(GetDropClass(), &id, &amount) == 0 || IsCurrencyDrop(id))
        return false;
    *outItem = id;
    // The item is already written when CountPickup answers 0, so callers must go by the return
    // value and not by outItem.
    return cGameProgress::CountPickup(id) != 0;
}

void cGameObj::SetLinkedPlacement(int number)
{
    linkedPlacement = 1;
    linkedPlacementNumber = number;
}

void cGameObj::DropLinkedPlacement()
{
    if (linkedPlacement == 0)
        return;
    ObjSetReleaseAt(kLinkedPlacement, linkedPlacementNumber, Position(), RotationMatrix(), kObjSetCurrentRoom);
    ObjSetForEachMatch(kLinkedPlacement, linkedPlacementNumber, [](cObj* o) { o->Show(); }, kObjSetCurrentRoom);
}

cObj* cGameObj::DropCurrency(int amount, int force)
{
    // Comes before the mark below, so a call without a player does not use up the object's one
    // unforced drop.
    if (gPlayer == nullptr)
        return nullptr;
    if (force == 0) {
        if (currencyDropped != 0)
            return nullptr;
        // Set before the refusals that follow: an unforced drop they turn down still counts as
        // made. A forced drop neither reads nor sets the mark.
        currencyDropped = 1;
    }
    if (noCurrencyDrop != 0 || gPlayerRecord.noCurrency.load() != 0 || (IsRoomB00() && gPlayerRecord.dropEnable.load() == 0))
        return nullptr;
    int a = amount;
    int large = 0;
    // Large pickups leave at least 200 for the smaller sizes: 1000 has remainder 0, so one of its
    // two large ones is given back and 500 goes on. 1234 keeps both and passes on 234.
    if (a >= 700) {
        const int r = a % kLarge.value;
        large = a / kLarge.value - (r < 200 ? 1 : 0);
        a = r >= 200 ? r : r + kLarge.value;
    }
    const int r = a % kMedium.value;
    // Mediums likewise leave at least 20 for the small size. The 500 left from 1000 becomes four
    // mediums and ten small; 700 in all becomes one large, one medium and ten small.
    const int medium = a < 120 ? 0 : a / kMedium.value - (r < 20 ? 1 : 0);
    const int rest = a < 120 ? a : r >= 20 ? r : r + kMedium.value;
    // The last digit is lost: 119 gives eleven small pickups worth 110, and an amount below 10
    // gives none.
    const int small = rest > 9 ? rest / kSmall.value : 0;
    cObj* last = nullptr;
    float delay = 0.0f;
    // The delay runs on across the three sizes: the first pickup waits 0, the next 4, then 8,
    // large ones first.
    for (const auto& [size, count] : {std::pair{kLarge, large}, std::pair{kMedium, medium}, std::pair{kSmall, small}})
        for (int n = 0; n < count; ++n, delay += kDelayStep) {
            D3DXVECTOR4 point;
            GetDropPos(&point);
            ObjSpawnInfo s;
            DropRecord(*this, point, &s);
            s.variant = size.variant;
            last = ObjManager::Create(kCurrency, &s, ObjManager::kCategoryAsTable);
            if (cItemObj* item = AsItem(last))
                item->SetMagnetDelay(delay);
        }
    // The result of the last creation alone, or null when the split gave no pickups.
    return last;
}

cObj* cGameObj::DropDefaultCurrency()
{
    // Doubled before the split, so the sizes change too: 60 gives six small pickups, while 120
    // gives one medium and two small.
    const bool twice = gGameProgress.weaponSets.IsAccessoryEquipped(kDoubleCurrencyAccessory) != 0;
    return DropCurrency(twice ? currencyAmount * 2 : currencyAmount, 0);
}

cObj* cGameObj::DropItem(int bone)
{
    if (itemDropped != 0)
        return nullptr;
    // Marked before anything can refuse, so the object gets a single attempt, whether or not an
    // item comes of it.
    itemDropped = 1;
    // Runs ahead of the item choice, so the linked placement is released even when no item drops.
    DropLinkedPlacement();
    // A placement record takes precedence over dropItem and the table, and its link spawns the
    // drop from the object's unraised position.
    if (placementLink.GetRecord() != nullptr) {
        if (B00Refuses(*this, placementLink.GetDropId()))
            return nullptr;
        return placementLink.SpawnDrop(Position(), Angles(), RotationMatrix());
    }
    // The value -1 means no fixed item and skips this test, because RollDropItem refuses the whole
    // room by itself.
    if (dropItem != -1 && B00Refuses(*this, dropItem))
        return nullptr;
    ObjSpawnInfo s;
    DropRecord(*this, Raised(*this, BonePosition(*this, bone)), &s);
    std::uint32_t id = static_cast<std::uint32_t>(dropItem);
    if (dropItem == -1 && !RollDropItem(&id))
        return nullptr;
    return ObjManager::Create(id, &s, ObjManager::kCategoryAsTable);
}

cObj* cGameObj::SpawnDropItem(int bone)
{
    // Unlike DropItem, this sets no mark and can spawn on every call; the point is the bone
    // itself, without the raise.
    if (gPlayer == nullptr || gPlayerRecord.dropEnable.load() == 0)
        return nullptr;
    ObjSpawnInfo s;
    DropRecord(*this, BonePosition(*this, bone), &s);
    return ObjManager::Create(kConsumable, &s, ObjManager::kCategoryAsTable);
}
