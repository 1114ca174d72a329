/*
 * Turns the three cloth files into points, spheres and wind sources, and resets or pushes the
 * points from outside the step. Each loader checks the record count against the file size before a
 * builder reads records. Points refer to each other by pointers into the one points_ block, so
 * that block is built, kept and freed as a whole. Pointers into the ".clp" and ".clw" data are
 * kept for the later resets, so those bytes must stay in place. Models are held through
 * cClothModel, whose Get has to be asked again at each use.
 */
#include "model/cCloth.h"

#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/memory/HwHeap.h"
#include "model/ClothMath.h"
#include "model/cClothOwner.h"
#include "model/cModel.h"

#include <cstring>

using namespace cloth_math;
using namespace ClothLayout;

namespace {

// Five degrees in radians, the wind phase between one point and the next, so the phases repeat
// after 72 points.
constexpr float kPhaseStep = 0.08726646f;
// A step's link and collision passes from a file at most: outer times inner
// passes run over every point each step, and 65535 x 65535 from a bad file
// never ends.
constexpr std::uint16_t kMaxIterations = 64;

// Caps a pass count from the file: 65535 becomes 64 with a message, while 64 or less, 0 included,
// is kept.
std::uint16_t FileIterations(std::uint16_t n, const char* which)
{
    if (n <= kMaxIterations)
        return n;
    HwDebugPrint("[cloth] .clp: %u %s iterations, %u kept\n", static_cast<unsigned>(n), which,
                 static_cast<unsigned>(kMaxIterations));
    return kMaxIterations;
}
constexpr std::size_t kAlignment = 16;

std::uint16_t U16(const std::uint8_t* p)
{
    // Joined byte by byte, so the records need no alignment and read the same on any host byte
    // order.
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
float F32(const std::uint8_t* p)
{
    const std::uint32_t bits = U32(p);
    float f;
    // Copies the bit pattern; reading the integer through a float pointer would break the aliasing
    // rules.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
D3DXVECTOR4 Vec(const std::uint8_t* p) { return {F32(p), F32(p + 4), F32(p + 8), 1.0f}; }

// The record count of a file of 4-byte count and records of `record` bytes,
// 0 when the file is absent, empty or its records do not fit.
std::uint32_t FittingCount(const void* file, std::size_t size, std::size_t header, std::size_t record,
                           const char* what)
{
    // Four bytes must be there before the count itself can be read.
    if (file == nullptr || size < 4)
        return 0;
    const std::uint32_t count = U32(static_cast<const std::uint8_t*>(file));
    if (count == 0)
        return 0;
    // The header is tested first, so the subtraction can't wrap below zero, and the product is
    // 64-bit, so a huge count can't wrap to a small size. Two ".clp" records need 80 + 2 * 28 =
    // 136 bytes.
    if (size < header || std::uint64_t(count) * record > size - header) {
        HwDebugPrint("[cloth] %s: %u records do not fit %zu bytes\n", what, count, size);
        return 0;
    }
    return count;
}

D3DXVECTOR4 BindPosition(const cModel* m, int id)
{
    D3DXVECTOR4 p(0.0f, 0.0f, 0.0f, 1.0f);
    m->GetBindPosition(&p, id);
    return p;
}

// Shared by all cloths. While it is null, AllocZeroed answers null and the point and sphere builds
// fail.
cCloth::HeapSource gHeapSource = nullptr;

// No constructors run on these blocks, so the zero fill is what makes link pointers that a builder
// leaves alone read as null.
void* AllocZeroed(std::size_t bytes)
{
    Hw::cHeap* heap = gHeapSource != nullptr ? gHeapSource() : nullptr;
    void* block = heap != nullptr ? heap->Alloc(bytes, kAlignment, Hw::kAllocNormal) : nullptr;
    if (block != nullptr)
        std::memset(block, 0, bytes);
    return block;
}

} // namespace

void cCloth::SetHeapSource(HeapSource source)
{
    gHeapSource = source;
}

// ---- models

void cClothModel::Set(cModel* model)
{
    model_ = model;
    // Only a model that is also a cClothOwner gets the clearing reference; any other is kept as a
    // plain pointer that its holder must keep valid.
    owner_ = dynamic_cast<cClothOwner*>(model);
    ref_.Set(owner_ != nullptr ? model : nullptr, owner_ != nullptr ? &owner_->ClothReferences() : nullptr);
}

cModel* cClothModel::Get() const
{
    if (owner_ == nullptr)
        return model_;
    return ref_.Get();
}

bool cClothModel::Retired() const
{
    if (owner_ == nullptr)
        return false;
    // The reference is tested first, so owner_ isn't called once the object has gone.
    return ref_.Get() == nullptr || owner_->ClothOwnerRetired();
}

// ---- set-up

cCloth::cCloth() { Reset(0); }

cCloth::~cCloth() { Release(); }

void cCloth::Reset(int keepTuning)
{
    // The counts drop to 0 while points_ and spheres_ keep their blocks, which a later build or
    // Release still frees.
    active_ = 0;
    pointCount_ = 0;
    sphereCount_ = 0;
    windCount_ = 0;
    pointModel_.Set(nullptr);
    followModel_.Set(nullptr);
    sphereModel_.Set(nullptr);
    windModel_.Set(nullptr);
    clp_ = nullptr;
    clw_ = nullptr;
    clwCount_ = 0;
    ownWindOn = 0;
    resetRequest = 0;
    planeLock = 0;
    forceLinks = 0;
    gravityFromParent = 0;
    groundOn = 0;
    touchedGround_ = 0;
    windMuteMask = 0;
    angleLimitWeight = 0.0f;
    scaleBone = 0;
    sphereScaleBone = 0;
    windScale = 1.0f;
    angleLimit = 1.0471976f;
    windEnabled = 1;
    groundOffset = 0.1f;
    if (keepTuning == 0) {
        followStrength = 0.0f;
        maxStretch = 1.5f;
    }
}

int cCloth::LoadClp(const void* file, std::size_t size, cModel* pointModel, cModel* followModel, float weight)
{
    if (file == nullptr || size < 4)
        return 0;
    const auto* b = static_cast<const std::uint8_t*>(file);
    // Tested before FittingCount, which answers 0 for an empty file and a refused one alike; here
    // an empty file is a success.
    if (U32(b) == 0)
        return 1;
    const std::uint32_t count = FittingCount(file, size, kClpHeaderBytes, kClpRecordBytes, ".clp");
    if (count == 0 || pointModel == nullptr)
        return 0;
    ClothParams p;
    ReadParams(file, size, &p);
    // ReadParams always fills in 1.5 for the stretch, so the cloth's current value is put back
    // after SetParams.
    const float stretch = maxStretch; // not a header field
    SetParams(p);
    maxStretch = stretch;
    for (int i = 0; i < 8; ++i)
        kept[i] = U32(b + 0x2C + 4 * i);
    clp_ = file;
    // A failed build can leave the array half filled, so it is freed here. The parameters set
    // above stay changed.
    if (BuildPoints(pointModel, followModel, b + kClpHeaderBytes, static_cast<int>(count), weight) == 0) {
        FreePoints();
        return 0;
    }
    return 1;
}

void cCloth::ReadParams(const void* file, std::size_t size, ClothParams* out)
{
    if (out == nullptr || FittingCount(file, size, kClpHeaderBytes, kClpRecordBytes, ".clp") == 0)
        return;
    const auto* b = static_cast<const std::uint8_t*>(file);
    out->angleBlend = F32(b + 0x04);
    out->velocityKeep = F32(b + 0x08);
    out->sideStiffness = F32(b + 0x0C);
    out->outerIterations = FileIterations(U16(b + 0x10), "outer");
    out->innerIterations = FileIterations(U16(b + 0x12), "inner");
    out->collisionMargin = F32(b + 0x14);
    out->gravity = Vec(b + 0x18);
    // Read as signed, because the values from -1 down select a frame that is no bone.
    out->gravityFrame = static_cast<std::int32_t>(U32(b + 0x24));
    out->parentPull = F32(b + 0x28);
    out->pushOut = F32(b + 0x4C);
    out->maxStretch = 1.5f;
}

void cCloth::SetParams(const ClothParams& p)
{
    gravity = p.gravity;
    gravityFrame = p.gravityFrame;
    angleBlend = p.angleBlend;
    velocityKeep = p.velocityKeep;
    sideStiffness = p.sideStiffness;
    collisionMargin = p.collisionMargin;
    parentPull = p.parentPull;
    pushOut = p.pushOut;
    maxStretch = p.maxStretch;
    outerIterations = p.outerIterations;
    innerIterations = p.innerIterations;
}

// Works in passes over the same array: first each point from its record and bone, then parent
// links, then side links, then quad links. The later passes copy parentPosition from a partner, so
// the parent pass must be finished for all points before them. On 0 the caller frees the points.
int cCloth::BuildPoints(cModel* m, cModel* f, const std::uint8_t* records, int n, float weight)
{
    FreePoints();
    accumulate_ = 0;
    points_ = static_cast<ClothPoint*>(AllocZeroed(sizeof(ClothPoint) * std::size_t(n)));
    if (points_ == nullptr)
        return 0;
    pointCount_ = n;
    float phase = 0.0f;
    for (int i = 0; i < n; ++i) {
        ClothPoint& p = points_[i];
        const std::uint8_t* r = records + std::size_t(i) * kClpRecordBytes;
        p.ownBone = U16(r);
        p.parentBone = U16(r + 2);
        p.tipBone = U16(r + 4);
        p.sideBone = U16(r + 6);
        p.quadBone = U16(r + 8);
        p.followBone = U16(r + 10);
        p.maxAngle = F32(r + 12);
        p.restOffset = Vec(r + 16);
        p.boneNode = m->GetBone(p.ownBone);
        if (p.boneNode == nullptr)
            return 0;
        // The record's own offset counts only for a point with neither tip nor parent bone. With a
        // tip, the offset runs from own bone to tip in the bind pose. With only a parent, it
        // repeats the step from parent to own bone: a bone at y 5 under a parent at y 8 gets (0,
        // -3, 0).
        if (p.tipBone != kNoBone) {
            if (m->GetBone(p.tipBone) == nullptr)
                return 0;
            p.restOffset = Point(Xyz(BindPosition(m, p.tipBone)) - Xyz(BindPosition(m, p.ownBone)));
        } else if (p.parentBone != kNoBone) {
            if (m->GetBone(p.parentBone) == nullptr)
                return 0;
            p.restOffset = Point(Xyz(BindPosition(m, p.ownBone)) - Xyz(BindPosition(m, p.parentBone)));
        }
        p.windPhase = phase;
        phase = WrapAngle(phase + kPhaseStep);
        p.restDirection = Point(Unit(Xyz(p.restOffset)));
        p.restLength = Length(Xyz(p.restOffset));
        p.boneOrigin = Point(Translation(p.boneNode->world));
        // Starts out hanging from its own bone's origin. The next pass replaces this if another
        // point simulates the parent bone.
        p.parentPosition = &p.boneOrigin;
        p.position = Point(Place(p.boneNode->world, Xyz(p.restOffset)));
        // Equal positions and a zero velocity let the point start at rest.
        p.previousPosition = p.position;
        p.velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p.correction = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p.damping = 1.0f;
        if (p.followBone != kNoBone && f != nullptr)
            p.followNode = f->GetBone(p.followBone & kBoneMask);
    }
    // The first other point whose own bone is `bone`.
    const auto find = [this, n](int self, int bone) -> ClothPoint* {
        // Skips the point itself, so a point can't become its own parent or partner.
        for (int j = 0; j < n; ++j)
            if (j != self && points_[j].ownBone == bone)
                return &points_[j];
        return nullptr;
    };
    for (int i = 0; i < n; ++i) {
        ClothPoint& p = points_[i];
        // The caller's weight goes only to points linked to a parent point; the others keep 1.
        p.weight = 1.0f;
        if (p.parentBone == kNoBone)
            continue;
        if (ClothPoint* parent = find(i, p.parentBone)) {
            p.parentPosition = &parent->position;
            p.parentCorrection = &parent->correction;
            p.weight = weight;
        }
    }
    for (int i = 0; i < n; ++i) {
        ClothPoint& p = points_[i];
        const int side = p.sideBone & kBoneMask;
        if (side == kNoBone)
            continue;
        ClothPoint* partner = find(i, side);
        if (partner == nullptr)
            continue;
        // With the flag set, the link goes to whatever the partner hangs from. If that is a bone
        // origin and not a point, sidePosition is valid but sideCorrection stays null.
        if ((p.sideBone & kSideToParent) != 0) {
            p.sidePosition = partner->parentPosition;
            p.sideCorrection = partner->parentCorrection;
        } else {
            p.sidePosition = &partner->position;
            p.sideCorrection = &partner->correction;
        }
        p.sideRestLength = Length(Xyz(BindPosition(m, p.ownBone)) - Xyz(BindPosition(m, side)));
        // One side link in the whole cloth is enough to turn this on.
        accumulate_ = 1;
    }
    for (int i = 0; i < n; ++i) {
        ClothPoint& p = points_[i];
        // The mask removes the winding bit for the search only; quadBone keeps it.
        const int quad = p.quadBone & kBoneMask;
        if (quad == kNoBone)
            continue;
        if (ClothPoint* partner = find(i, quad)) {
            p.quadParentPosition = partner->parentPosition;
            p.quadPosition = &partner->position;
        }
    }
    pointModel_.Set(m);
    followModel_.Set(f);
    active_ = 1;
    // Points into the caller's file data, which ResetPointParameters reads again.
    clpRecords_ = records;
    return 1;
}

int cCloth::LoadClh(const void* file, std::size_t size, cModel* sphereModel)
{
    const std::uint32_t count = FittingCount(file, size, 4, kClhRecordBytes, ".clh");
    if (count == 0)
        return 0;
    return BuildSpheres(sphereModel, static_cast<const std::uint8_t*>(file) + 4, static_cast<int>(count));
}

int cCloth::BuildSpheres(cModel* s, const std::uint8_t* records, int n)
{
    FreeSpheres();
    spheres_ = static_cast<ClothSphere*>(AllocZeroed(sizeof(ClothSphere) * std::size_t(n)));
    if (spheres_ == nullptr)
        return 0;
    for (int i = 0; i < n; ++i) {
        ClothSphere& c = spheres_[i];
        const std::uint8_t* r = records + std::size_t(i) * kClhRecordBytes;
        c.boneA = U16(r);
        c.boneB = U16(r + 2);
        c.t = F32(r + 4);
        c.radius = F32(r + 8);
        c.offsetA = Vec(r + 12);
        c.offsetB = Vec(r + 24);
        c.centre = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // One missing bone drops the whole set. sphereCount_ is set only after the loop, so it is
        // still 0 on this path.
        if (s == nullptr || s->GetBone(c.boneA) == nullptr || s->GetBone(c.boneB) == nullptr) {
            FreeSpheres();
            return 0;
        }
    }
    sphereCount_ = n;
    sphereModel_.Set(s);
    return 1;
}

int cCloth::LoadClw(const void* file, std::size_t size, cModel* windModel)
{
    const std::uint32_t count = FittingCount(file, size, 4, kClwRecordBytes, ".clw");
    if (count == 0)
        return 0;
    // The file and its full count are kept so that ResetWindRecords can build the sources again.
    clw_ = file;
    clwCount_ = count;
    if (count > std::uint32_t(kMaxWinds))
        HwDebugPrint("[cloth] .clw: %u sources, the first %d kept\n", count, kMaxWinds);
    // A file with 20 sources fills the 16 slots with its first 16, in file order.
    const int kept = count > std::uint32_t(kMaxWinds) ? kMaxWinds : static_cast<int>(count);
    BuildWinds(windModel, static_cast<const std::uint8_t*>(file) + 4, kept);
    return 1;
}

void cCloth::BuildWinds(cModel* w, const std::uint8_t* records, int n)
{
    windCount_ = n;
    for (int i = 0; i < n; ++i) {
        ClothWind& d = winds_[i];
        const std::uint8_t* r = records + std::size_t(i) * kClwRecordBytes;
        // Wipes what an earlier run left in the slot, so a rebuilt source starts afresh and not in
        // the middle of its cycle.
        d = ClothWind{};
        d.kind = U32(r);
        d.bone = static_cast<std::int32_t>(U32(r + 4));
        d.pointA = Vec(r + 8);
        d.pointB = Vec(r + 20);
        d.radius = F32(r + 32);
        d.baseStrength = F32(r + 36);
        d.period = F32(r + 40);
        d.amplitude = F32(r + 44);
        d.phaseSpeed = F32(r + 48);
        d.pauseLength = F32(r + 52);
    }
    windModel_.Set(w);
}

void cCloth::ResetPointParameters()
{
    if (clpRecords_ == nullptr)
        return;
    // Takes the angle from byte 12 of each record, where BuildPoints reads it, and leaves position
    // and velocity alone.
    for (int i = 0; i < pointCount_; ++i)
        points_[i].maxAngle = F32(clpRecords_ + std::size_t(i) * kClpRecordBytes + 12);
}

void cCloth::ResetWindRecords()
{
    if (clw_ == nullptr)
        return;
    const int kept = clwCount_ > std::uint32_t(kMaxWinds) ? kMaxWinds : static_cast<int>(clwCount_);
    // Get answers null if the wind model's object has gone; the sources are then rebuilt with no
    // model.
    BuildWinds(windModel_.Get(), static_cast<const std::uint8_t*>(clw_) + 4, kept);
}

void cCloth::FreePoints()
{
    if (points_ != nullptr)
        Hw::Free(points_);
    // The pointer and count are cleared together, so loops over the points do nothing until the
    // next build.
    points_ = nullptr;
    pointCount_ = 0;
}

void cCloth::FreeSpheres()
{
    if (spheres_ != nullptr)
        Hw::Free(spheres_);
    spheres_ = nullptr;
    sphereCount_ = 0;
}

void cCloth::Release()
{
    // Leaves active_ and the models as they are; with both counts at 0 there is nothing left to
    // walk.
    FreeSpheres();
    FreePoints();
}

bool cCloth::IsPinned(const ClothPoint& p) const
{
    // A pinned point follows a bone's position without taking its whole matrix. followNode is a
    // plain pointer into the follow model, so that model must still be there before the node is
    // used.
    return p.followBone != kNoBone && (p.followBone & kFollowMatrix) == 0 && p.followNode != nullptr &&
           followModel_.Get() != nullptr;
}

void cCloth::ResetToBones()
{
    cModel* m = pointModel_.Get();
    if (active_ == 0 || pointCount_ == 0 || m == nullptr)
        return;
    float scale = m->Root().scale.y;
    // If scaleBone names a bone of the model, the length of its world Y axis replaces the root's
    // scale, so scaling from the bones above it counts too.
    if (const cModelNode* bone = m->GetBone(static_cast<int>(scaleBone)))
        scale = Length(Rotate(bone->world, D3DXVECTOR3(0.0f, 1.0f, 0.0f)));
    for (int i = 0; i < pointCount_; ++i) {
        ClothPoint& p = points_[i];
        const cModelNode* node = m->GetBone(p.ownBone);
        // A missing bone ends the reset here: later points keep their state and resetRequest isn't
        // cleared.
        if (node == nullptr)
            return;
        SetXyz(&p.position, Place(node->world, Xyz(p.restOffset) * scale));
        // Writes through the link, so the parent's particle moves to this bone's origin. If the
        // parent comes earlier in the array, this overrides the position it was just given; if it
        // comes later, its own turn replaces this one.
        if (p.parentBone != kNoBone && p.parentPosition != nullptr)
            SetXyz(p.parentPosition, Translation(node->world));
        p.velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    resetRequest = 0;
}

void cCloth::Translate(const D3DXVECTOR4& offset)
{
    if (active_ == 0 || enabled == 0)
        return;
    // Moves the positions only; velocity and previousPosition stay as they were.
    for (int i = 0; i < pointCount_; ++i)
        AddXyz(&points_[i].position, Xyz(offset));
}

void cCloth::AddVelocity(const D3DXVECTOR4& v)
{
    // Unlike Translate, this works while enabled is 0, so the velocity gathers until the cloth
    // runs again.
    if (active_ == 0)
        return;
    for (int i = 0; i < pointCount_; ++i)
        AddXyz(&points_[i].velocity, Xyz(v));
}

void cCloth::AddWindForce(const D3DXVECTOR4& force, float time)
{
    if (windEnabled == 0 || active_ == 0 || enabled == 0)
        return;
    for (int i = 0; i < pointCount_; ++i) {
        ClothPoint& p = points_[i];
        // Maps the sine from -1..1 to 0..1, so the force swells and fades but never reverses. A
        // phase of 0 gives 0.5, a quarter turn 1 and three quarters 0; the points' different
        // phases make the gust travel along them.
        const float k = (std::sin(WrapAngle(p.windPhase + time)) + 1.0f) * 0.5f;
        AddXyz(&p.velocity, Xyz(force) * k);
    }
}
