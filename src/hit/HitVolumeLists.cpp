#include "hit/HitVolumeLists.h"

#include "hit/HitVolumeList.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cHitVolumeOwner.h"

#include <atomic>

namespace {

struct cAtHitRegistry {
    cHitVolumeList<cAtHit> list;
    int cursor = 0;
};

cAtHitRegistry& Attacks()
{
    static cAtHitRegistry registry;
    return registry;
}

cHitVolumeList<cDmgWk>& Dmg()
{
    static cHitVolumeList<cDmgWk> list;
    return list;
}

bool IsDeadOwner(const cHitVolumeOwner* o)
{
    return o == nullptr || o->IsRetired() || (o->GetOwnerFlags() & cHitVolumeOwner::kFlagDead) != 0;
}

} // namespace

static_assert(AtHitList::kCapacity == cHitVolumeList<cAtHit>::kCapacity);
static_assert(DmgWkList::kCapacity == cHitVolumeList<cDmgWk>::kCapacity);

void AtHitList::Startup()
{
    Attacks().list.Startup();
    Attacks().cursor = 0;
}
void AtHitList::Shutdown() { Attacks().list.Shutdown(); }
namespace {
std::atomic<std::uint64_t> gAttackAdds{0};
} // namespace

void AtHitList::Add(cAtHit* volume)
{
    gAttackAdds.fetch_add(1, std::memory_order_relaxed);
    Attacks().list.Add(volume);
}

std::uint64_t AtHitList::AddCount() { return gAttackAdds.load(std::memory_order_relaxed); }
void AtHitList::Unlink(const cAtHit* volume) { Attacks().list.Unlink(volume); }
void AtHitList::Remove(const cAtHit* volume) { Attacks().list.Remove(volume); }
void AtHitList::Clear() { Attacks().list.Clear(); }
void AtHitList::Compact() { Attacks().list.Compact(); }
int AtHitList::Count() { return Attacks().list.Count(); }
cAtHit* AtHitList::At(int i) { return ::Attacks().list.At(i); }

cAtHit* AtHitList::First()
{
    Attacks().cursor = -1;
    return Next();
}

cAtHit* AtHitList::Next()
{
    cAtHitRegistry& r = Attacks();
    const int n = r.list.Count();
    while (++r.cursor < n)
        if (cAtHit* v = r.list.At(r.cursor))
            return v;
    r.cursor = n;
    return nullptr;
}

int AtHitList::TestDmgWk(cDmgWk& volume) { return cAtHit::FirstHitByClass(volume, Attacks().list); }

void DmgWkList::Startup() { Dmg().Startup(); }
void DmgWkList::Shutdown() { Dmg().Shutdown(); }
void DmgWkList::Add(cDmgWk* volume) { Dmg().Add(volume); }
void DmgWkList::Unlink(const cDmgWk* volume) { Dmg().Unlink(volume); }
void DmgWkList::Remove(const cDmgWk* volume) { Dmg().Remove(volume); }
void DmgWkList::Clear() { Dmg().Clear(); }
void DmgWkList::Compact() { Dmg().Compact(); }
int DmgWkList::Count() { return Dmg().Count(); }
cDmgWk* DmgWkList::At(int i) { return Dmg().At(i); }

void DmgWkList::DropDead()
{
    Dmg().UnlinkIf([](const cDmgWk& v) { return IsDeadOwner(v.owner); });
}
