// The companions' tables and their common shape.

#include "enemy/em0600/Em0600Companions.h"
#include "enemy/em0600/Em0600Shared.h"

#include "obj/FamilyBody.h"
#include "esp/EspBankTable.h"
#include "file/FileRegistry.h"
#include "hit/ColQueryThread.h"
#include "hw/debug/HwDebug.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "hw/math/HwAngle.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "state/TimeScale.h"

#include <cmath>
#include <cstdio>
#include <mutex>

namespace CompanionActionTables {

namespace {

constexpr cTableRow kTables[] = {
    {0x20603, "em0603", 0x20603, "em0603", 2, -1, -1, 0, 8, 8, true, true, false},
    {0x20604, "em0604", 0x20604, "em0604", 1, -1, -1, 1, 7, 2, true, true, false},
    {0x20605, "em0605", 0x20605, "em0605", 2, 1, -1, 1, 7, 2, true, true, false},
    {0x20606, "em0606", 0x20606, "em0606", 5, -1, -1, 1, 7, 2, true, true, false},
    {0x20607, "em0607", 0x20607, "em0607", 2, 1, -1, 1, 7, 2, true, true, false},
    {0x20608, "em0608", 0x20608, "em0608", 2, 1, -1, 2, 8, 8, true, false, true},
    {0x20609, "em0609", 0x20609, "em0609", 2, 1, -1, 2, 8, 8, true, false, true},
    {0x2060a, "em060a", 0x2060a, "em060a", 2, 1, -1, 2, 8, 8, true, false, true},
    {0x2060b, "em060b", 0x2060b, "em060b", 3, 2, -1, 2, 8, 8, true, false, true},
    {0x2060e, "em060e", 0x2060e, "em060e", 1, -1, -1, 1, 7, 2, false, false, true},
    // The paired ids: their own packs, the first id's table and bank.
    {0x2060f, "em060f", 0x20604, "em0604", 1, -1, -1, 1, 7, 2, true, true, false},
    {0x20610, "em0610", 0x20605, "em0605", 2, 1, -1, 1, 7, 2, true, true, false},
    // em0611 loads em060c's model and uses its bank (em060c registers it).
    {0x20611, "em0611", 0x2060c, "em060c", 8, 6, 7, 2, 8, 8, false, false, true},
};

} // namespace

std::span<const cTableRow> Tables()
{
    return kTables;
}

const cTableRow* RowOf(std::uint32_t id)
{
    for (const cTableRow& r : kTables)
        if (r.id == id)
            return &r;
    return nullptr;
}

int GuardedAction(std::int32_t n, int entries)
{
    return static_cast<std::uint32_t>(n) < static_cast<std::uint32_t>(entries) ? n : 0;
}

} // namespace CompanionActionTables

namespace cm = CompanionActionTables;

namespace {

// The rows of each table shape: S stands, V vanishes.
template <class T>
struct cShapes {
    using H = typename T::Handler;
    static constexpr H S = &T::ActStandIn;
    static constexpr H V = &T::ActVanish;
    static constexpr H kStand1[1] = {S};
    static constexpr H kStand2[2] = {S, S};
    static constexpr H kStand5[5] = {S, S, S, S, S};
    static constexpr H kVanish2[2] = {S, V};
    static constexpr H kVanish3[3] = {S, S, V};
    static constexpr H kVanish8[8] = {S, S, S, S, S, S, V, V};
};

// Once per class id: the first time its unbuilt body ran.
bool FirstReport(std::uint32_t id)
{
    static std::uint32_t reported[1] = {};
    static std::mutex lock;
    const std::lock_guard<std::mutex> hold(lock);
    return ObjMarkFirstEntry(reported, static_cast<std::int32_t>(id & 0x1fu));
}

} // namespace

template <class Base>
int cEm0600CompanionOf<Base>::Init()
{
    const cm::cTableRow* row = Row();
    if (row == nullptr)
        return 0;
    // em0611 draws em060c's model.
    const char* pack = row->id == 0x20611 ? "em060c" : row->name;
    char model[40], textures[40], bank[40];
    std::snprintf(model, sizeof model, "%s.dat\\%s.wmb", pack, pack);
    std::snprintf(textures, sizeof textures, "%s.dat\\%s.wtb", pack, pack);
    std::snprintf(bank, sizeof bank, "%s.dat\\%s.eff", row->name, row->name);
    if (FamilyBody::LoadModelAndLayers(*this, row->name, model, textures) == 0)
        return 0;
    if (row->bank) {
        std::uint32_t size = 0;
        const void* data = FindFile(bank, &size);
        EspManager::RegisterBank(row->bankId, row->bankName, data, size);
    }
    if (row->sound)
        this->LoadSoundBank();
    if (row->channel != 0)
        this->timeScale = this->timeScaleHandle.SetChannel(row->channel);
    this->SetDrawLayer(static_cast<std::uint32_t>(row->layer));
    this->SetSortKey(static_cast<std::uint32_t>(row->sortKey));
    this->SetAction(cObj::kModeNormal, 0, 0, 0);
    return 1;
}

template <class Base>
void cEm0600CompanionOf<Base>::Release()
{
    if (const cm::cTableRow* row = Row(); row != nullptr && row->bank)
        EspManager::ReleaseBank(row->bankId, 0);
    Base::Release();
}

template <class Base>
void cEm0600CompanionOf<Base>::Dispatch()
{
    using S = cShapes<cEm0600CompanionOf>;
    const cm::cTableRow* row = Row();
    if (row == nullptr)
        return;
    if (row->vanishA < 0) {
        if (row->entries == 1)
            ObjActionTable<cEm0600CompanionOf, 1>::RunEntry(*this, S::kStand1);
        else if (row->entries == 2)
            ObjActionTable<cEm0600CompanionOf, 2>::RunEntry(*this, S::kStand2);
        else
            ObjActionTable<cEm0600CompanionOf, 5>::RunEntry(*this, S::kStand5);
    } else if (row->entries == 2) {
        ObjActionTable<cEm0600CompanionOf, 2>::RunEntry(*this, S::kVanish2);
    } else if (row->entries == 3) {
        ObjActionTable<cEm0600CompanionOf, 3>::RunEntry(*this, S::kVanish3);
    } else {
        ObjActionTable<cEm0600CompanionOf, 8>::RunEntry(*this, S::kVanish8);
    }
}

template <class Base>
void cEm0600CompanionOf<Base>::Update()
{
    const cm::cTableRow* row = Row();
    if (row == nullptr || (row->freezes && em0600Shared::Halted()))
        return;
    this->timeScale = this->timeScaleHandle.GetScale();
    this->motion.SetSpeed(this->timeScale);
    if (this->hitStopLength > 0.0f)
        this->hitStopLength = this->hitStopLength > 1.0f ? this->hitStopLength - 1.0f : 0.0f;
    Dispatch();
    if (this->IsRetired())
        return;
    ObjFireSeqEvents(*this);
    this->motion.Update();
    this->UpdateMatrices();
}

template <class Base>
void cEm0600CompanionOf<Base>::ActStandIn()
{
    const cm::cTableRow* row = Row();
    const bool first = FirstReport(row->id);
    if (row->vanishA < 0) {
        if (first)
            HwDebugPrint("[%s] its body is not built: it stands\n", row->name);
        return;
    }
    if (first)
        HwDebugPrint("[%s] its body is not built: it vanishes\n", row->name);
    this->SetAction(cObj::kModeNormal, row->vanishA, 0, 0);
    ActVanish();
}

template <class Base>
void cEm0600CompanionOf<Base>::ActVanish()
{
    if (this->step == 0) {
        vanishLeft = kVanishFrames;
        this->step = 1;
    }
    this->Deactivate();
    ++vanishFrames;
    if (RetireAfter::Tick(vanishLeft, TimeScaleManager::GetChannelScale(1)))
        RetireAfter::Finish(*this);
}

template class cEm0600CompanionOf<cEnemyObj>;
template class cEm0600CompanionOf<cGameObj>;

namespace CompanionMoves {

D3DXVECTOR3 RootAxis(cGameObj& o, int row)
{
    const D3DXMATRIX& m = o.Root().world;
    const D3DXVECTOR3 a(m.m[row][0], m.m[row][1], m.m[row][2]);
    const float l = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    return l > 1e-6f ? D3DXVECTOR3(a.x / l, a.y / l, a.z / l) : D3DXVECTOR3(0.0f, row == 1 ? 1.0f : 0.0f, row == 2 ? 1.0f : 0.0f);
}

D3DXVECTOR3 FromOwn(cGameObj& o, const D3DXVECTOR3& v)
{
    const D3DXVECTOR3 x = RootAxis(o, 0), y = RootAxis(o, 1), z = RootAxis(o, 2);
    return D3DXVECTOR3(x.x * v.x + y.x * v.y + z.x * v.z, x.y * v.x + y.y * v.y + z.y * v.z,
                       x.z * v.x + y.z * v.y + z.z * v.z);
}

D3DXVECTOR3 ToOwn(cGameObj& o, const D3DXVECTOR3& v)
{
    const D3DXVECTOR3 x = RootAxis(o, 0), y = RootAxis(o, 1), z = RootAxis(o, 2);
    return D3DXVECTOR3(D3DXVec3Dot(&x, &v), D3DXVec3Dot(&y, &v), D3DXVec3Dot(&z, &v));
}

void MoveAlong(cGameObj& o, int row, float distance)
{
    const D3DXVECTOR3 a = RootAxis(o, row);
    o.Position().x += a.x * distance;
    o.Position().y += a.y * distance;
    o.Position().z += a.z * distance;
}

void SpinBone0(cGameObj& o, float height)
{
    cModelNode* b = o.GetBone(0);
    if (b == nullptr)
        return;
    if (height != 0.0f)
        b->translation = D3DXVECTOR4(0.0f, height, 0.0f, 1.0f);
    b->rotation.x = WrapAngle(b->rotation.x + 0.17453292f);
}

void HomeOnPlayer(cGameObj& o, float f, float step)
{
    if (gPlayer == nullptr)
        return;
    o.SetTargetAngleToPos(gPlayer->centre);
    o.TurnToTargetAngle(f * 0.1f, f * step);
}

int StickToSurface(cGameObj& o, const D3DXVECTOR4& previous, float above, float below, float tolerance,
                   bool wasOnGround, cColInfo* ground, float turnRate, float turnLimit)
{
    const D3DXVECTOR3 up = RootAxis(o, 1);
    const D3DXVECTOR4 p = o.Position();
    const D3DXVECTOR4 from(previous.x + above * up.x, previous.y + above * up.y, previous.z + above * up.z, 1.0f);
    const D3DXVECTOR4 to(p.x - below * up.x, p.y - below * up.y, p.z - below * up.z, 1.0f);
    cColInfo info;
    if (ColQueryThreadSegment(&info, from, to, 0, 2, &o.colOwner) == 0)
        return 0;
    const float h = (info.position.x - p.x) * up.x + (info.position.y - p.y) * up.y + (info.position.z - p.z) * up.z;
    if (!(h > 0.0f || (wasOnGround && h > -tolerance)))
        return 0;
    // Onto the surface along the up axis.
    o.Position() = D3DXVECTOR4(p.x + up.x * h, p.y + up.y * h, p.z + up.z * h, 1.0f);
    o.SetGround(info);
    // The up axis toward the surface's normal, or straight up once it
    // stands within about 45 degrees of upright; not on a surface with flag
    // 0x2000 nor while the slope contact holds the body.
    const bool slopeHolds = o.contact.IsEnabled() && o.contact.IsTouching();
    if (turnRate > 0.0f && (info.surfaceFlags & kNoTurnSurface) == 0 && !slopeHolds) {
        const D3DXVECTOR4& n = info.GetNormal();
        const D3DXVECTOR3 toward = up.y >= 0.7f ? D3DXVECTOR3(0.0f, 1.0f, 0.0f) : D3DXVECTOR3(n.x, n.y, n.z);
        if (toward.x * toward.x + toward.y * toward.y + toward.z * toward.z > 1e-6f)
            o.TurnUpToward(toward, turnRate, turnLimit);
    }
    if (ground != nullptr)
        *ground = info;
    return 1;
}

} // namespace CompanionMoves
