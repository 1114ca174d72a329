// Draw submission of a model: visibility, depth key, level of detail, the
// frame's matrices and snapshots, and the items of every ordering table the
// model's meshes go to.

#include "model/ModelDrawServices.h"
#include "model/cDrawCamera.h"
#include "model/cMirrorPlane.h"
#include "model/cModel.h"
#include "model/cModelDrawItem.h"
#include "model/cModelMesh.h"
#include "model/light/LightList.h"
#include "render/OTGManager.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Ordering tables.
constexpr int kTableMirror = 106;
constexpr int kTableCamera3Level15 = 107;
constexpr int kTableCamera3Prepared = 108;
constexpr int kTable109 = 109;
constexpr int kTableOpaqueA = 110;
constexpr int kTableOpaque = 111;
constexpr int kTable112 = 112;
constexpr int kTableOverlayLow = 113;
constexpr int kTableOverlayHigh = 114;
constexpr int kTable121 = 121;
constexpr int kCubeFaces = 6;
constexpr int kCubeGroups = 4;
constexpr int kCapturesPerGroup = 4;
constexpr int kCamera3 = 3;
constexpr int kFirstCubeCamera = 7;

// Mesh draw-state flags read here.
constexpr std::uint32_t kShownBuilt = cModelMesh::kShown | cModelMesh::kBuilt;
constexpr std::uint32_t kFlagTable109 = 0x1000;
constexpr std::uint32_t kFlagOverlay = 0x2000;
constexpr std::uint32_t kFlagTable114 = 0x20000;
constexpr std::uint32_t kFlagTable121 = 0x200000;
constexpr std::uint32_t kFlagTable112 = 0x800000;
// Keeps a translucent mesh out of the distance-sorted path. The bit is also part of
// kFlagsNotSorted, so such a mesh goes in whole instead of by batch group.
constexpr std::uint32_t kFlagOpaqueAnyway = 0x2000000;
constexpr std::uint32_t kFlagsNotSorted = 0x2400000;

// Submission flags.
constexpr std::uint32_t kSubmittedMain = 0x2000;
constexpr std::uint32_t kSubmittedOverlay = 0x8;
constexpr std::uint32_t kSubmittedDistance = 0x4;
constexpr std::uint32_t kSubmitted121 = 0x200;
constexpr std::uint32_t kSubmittedPalette = 0x100;
constexpr std::uint32_t kSubmittedMirror = 0x400;

// Model flags.
constexpr std::uint32_t kModelEnvironment9 = 0x40000000;
constexpr std::uint32_t kModelNoEnvironment = 0x80000000;
constexpr std::uint32_t kModelFlag8000000 = 0x8000000;
constexpr std::uint32_t kModelFlag4000000 = 0x4000000;

// Event-mode light mask bits: built-in environment sets -9 to -6, the
// cut-scene's area maps (bit 23 among the sets, bit 31 on its own).
constexpr std::uint32_t kEventMaskSet9 = 1u << 27;
constexpr std::uint32_t kEventMaskSet8 = 1u << 26;
constexpr std::uint32_t kEventMaskSet7 = 1u << 25;
constexpr std::uint32_t kEventMaskSet6 = 1u << 24;
// Bits 23 to 27. Bit 23 has no set of its own: alone it selects the cut-scene's area map, or -1
// when there is none.
constexpr std::uint32_t kEventMaskSets = 0x0F800000u;
constexpr std::uint32_t kEventMaskArea = 0x80000000u;

constexpr int kOverlayBiasSplit = 20;
constexpr int kTable112BiasLimit = 32;
// One above kKeyLimit, so no depth-sorted mesh can share the bucket of the meshes flagged opaque.
constexpr int kOpaqueKey = 127;
constexpr int kKeyLimit = 126;
constexpr int kMirrorBiasLimit = 14;
// Opaque mirror entries take priorities 0 to 14 and translucent or overlay ones 16 to 30, so the
// two ranges can't meet.
constexpr int kMirrorTranslucentOffset = 16;
constexpr int kNeutralKey = 128;
// The depth quotient is held to this before it becomes an integer.
constexpr float kKeyQuotientLimit = 1048576.0f;
// The draw's frame pieces: their alignment (the frame heap's) and the most
// taken for several meshes at once.
constexpr std::size_t kFramePieceAlignment = 16;
constexpr std::size_t kFramePieceLimit = 2048;

// Both bits are required: a mesh that is shown but not built, or built but hidden, doesn't count.
bool Drawable(std::uint32_t flags)
{
    return (flags & kShownBuilt) == kShownBuilt;
}

// Either colour's alpha below 1 is enough, so fading a mesh moves it to the translucent path
// without a flag change. The draw state is read unchecked; callers need a mesh that has one.
bool Translucent(const cModelMesh& mesh)
{
    const cMeshDrawState* s = mesh.DrawState();
    const std::uint32_t f = mesh.GetFlags();
    return (f & (cModelMesh::kTranslucent | cModelMesh::kForcedTranslucent)) != 0 || s->colour2[3] < 1.0f ||
           s->colour[3] < 1.0f;
}

D3DXVECTOR3 Translation(const D3DXMATRIX& m)
{
    return D3DXVECTOR3(m._41, m._42, m._43);
}

// Row-vector convention with the translation in the fourth row. The fourth column is ignored, so
// this suits world and view matrices but not a projection.
D3DXVECTOR3 TransformPoint(const D3DXVECTOR3& p, const D3DXMATRIX& m)
{
    return D3DXVECTOR3(p.x * m._11 + p.y * m._21 + p.z * m._31 + m._41, p.x * m._12 + p.y * m._22 + p.z * m._32 + m._42,
                       p.x * m._13 + p.y * m._23 + p.z * m._33 + m._43);
}

// The longest of the three axis rows. Scaling a bounding sphere by it keeps the sphere around the
// model under uneven scale: axes of 1, 2 and 3 turn a radius of 2 into 6.
float LargestAxisScale(const D3DXMATRIX& m)
{
    const auto len = [](float a, float b, float c) { return std::sqrt(a * a + b * b + c * c); };
    return std::max({len(m._11, m._12, m._13), len(m._21, m._22, m._23), len(m._31, m._32, m._33)});
}

} // namespace

void cModelDrawItem::Draw()
{
    ModelDrawServices::DrawItem(*this);
}

// With a range of 1000, a view z of -10 gives q = -0.64 x -128 = 81.92 and a key of 128 - 81 = 47;
// at +10 the key is 209. The key reaches 0 at a view z of -range / 64, here -15.625, and goes
// negative beyond it, so callers clamp it to their table.
int cModel::DepthKey(float viewZ, float nearDistance, float farDistance)
{
    // Written as a negated test so that a NaN distance also gets the neutral key.
    if (!(farDistance > nearDistance))
        return kNeutralKey;
    float q = viewZ * 64.0f / (farDistance - nearDistance) * -128.0f;
    // A NaN passes through clamp unchanged, and converting it to int is undefined, so it becomes 0
    // here.
    if (!(q == q))
        q = 0.0f;
    q = std::clamp(q, -kKeyQuotientLimit, kKeyQuotientLimit);
    return kNeutralKey - static_cast<int>(std::trunc(q));
}

// PrepareEnvironment has to come first, because Draw copies lights_ into the frame's light block.
// Clearing matricesValid_ afterwards stops FillMeshPalettes from refilling palettes until the
// matrices are marked valid again.
void cModel::DrawWithCurrentCamera()
{
    PrepareEnvironment();
    Draw(ModelDrawServices::CurrentCamera());
    matricesValid_ = 0;
}

// Chooses the lights and the environment index for this draw. The sphere centre follows the centre
// node when one is set, else the root, as in Draw; the radius goes in unscaled.
void cModel::PrepareEnvironment()
{
    if (released_ != 0)
        return;
    cLightQuery query;
    const D3DXMATRIX& centreWorld = centreNode_ != nullptr ? centreNode_->world : root_.world;
    query.centre = TransformPoint(boundsCentre_, centreWorld);
    query.radius = radius_;
    query.mask = lightMask_;
    query.eventMask = eventLightMask_;
    lightCount_ = LightList::SelectForModel(query, &lights_);

    // While the light list uses the event-mode masks, a mask may name a
    // built-in environment set or the cut-scene's own maps.
    const bool eventMasks = LightList::GetMaskSelector() == 1;
    // Stays -1 unless the area bit is set and the services supply an index.
    std::int32_t eventIndex = -1;
    const bool eventArea = (eventLightMask_ & kEventMaskArea) != 0 &&
                           ModelDrawServices::EventEnvironmentIndex(&eventIndex) != 0;
    // The order of tests is the priority. In event mode the set bits beat the model flags, and the
    // highest set wins: bits 26 and 24 together give -8. The area map comes last here, for a mask
    // with only bit 23 of the group.
    if (eventMasks && (eventLightMask_ & kEventMaskSets) != 0) {
        environmentIndex_ = (eventLightMask_ & kEventMaskSet9) != 0   ? -9
                            : (eventLightMask_ & kEventMaskSet8) != 0 ? -8
                            : (eventLightMask_ & kEventMaskSet7) != 0 ? -7
                            : (eventLightMask_ & kEventMaskSet6) != 0 ? -6
                            : eventArea                               ? eventIndex
                                                                      : -1;
    } else if ((modelFlags_ & kModelEnvironment9) != 0) {
        environmentIndex_ = -9;
    } else if (eventMasks && eventArea) {
        // Reached when the mask has the area bit but none of the set bits. It outranks the flag
        // that turns the environment off but not the one that forces -9.
        environmentIndex_ = eventIndex;
    } else if ((modelFlags_ & kModelNoEnvironment) != 0) {
        environmentIndex_ = -1;
    } else if ((modelFlags_ & kModelFlag8000000) != 0 && (modelFlags_ & kModelFlag4000000) == 0) {
        environmentIndex_ = -9;
    } else {
        // No override applies, so the environment is looked up by place: the first bone's world
        // position, or the root's own translation when there are no bones.
        const cModelNode* first = boneCount_ != 0 ? GetBoneAt(0) : nullptr;
        const D3DXVECTOR3 at = first != nullptr ? Translation(first->world)
                                                : D3DXVECTOR3(root_.translation.x, root_.translation.y, root_.translation.z);
        const float position[3] = {at.x, at.y, at.z};
        environmentIndex_ = ModelDrawServices::EnvironmentIndexAt(position);
    }
}

// A model without bones uses slot 0 for root world times view, so that matrix fits one camera
// only. Passes from other cameras take theirs from RigidPassMatrix.
int cModel::PrepareRigidMatrices(const D3DXMATRIX& view)
{
    if (boneMatrices_ == nullptr)
        return 0;
    D3DXMatrixMultiply(&boneMatrices_[0], &root_.world, &view);
    return 1;
}

// Builds on the root copy made by Draw, so it returns null until a draw has set frameRoot_. It
// also returns null for a missing camera or a full frame heap.
const D3DXMATRIX* cModel::RigidPassMatrix(int camera)
{
    const cDrawCamera* c = ModelDrawServices::Camera(camera);
    D3DXMATRIX* m = ModelDrawServices::FrameAllocArray<D3DXMATRIX>(1);
    if (m == nullptr || frameRoot_ == nullptr || c == nullptr)
        return nullptr;
    D3DXMatrixMultiply(m, frameRoot_, &c->View().GetViewMatrix());
    return m;
}

// Makes the mesh's frame block once per draw; later passes find it prepared and return 1 at once.
// The frame copies of bones and lights must exist first, which is why Draw sets them before its
// first pass.
int cModel::PrepareMeshForDraw(cModelMesh* mesh)
{
    if (mesh == nullptr || frameBones_ == nullptr || frameLights_ == nullptr)
        return 0;
    if (mesh->IsPrepared() != 0)
        return 1;
    cModelMesh::cFrameInput in;
    in.bones = frameBones_;
    in.boneCount = frameBoneCount_;
    in.rootWorld = frameRoot_;
    in.lights = frameLights_;
    const std::size_t bytes = mesh->FrameBlockBytes(in);
    return bytes != 0 ? mesh->PrepareFrame(in, TakeFrameBytes(bytes)) : 0;
}

int cModel::SnapshotFor(cModelMesh* mesh, const cMeshSnapshot** out)
{
    // Meshes of a model without bones all use the snapshot of mesh 0. That mesh is prepared even
    // if it is hidden itself, and the drawn mesh is prepared as well.
    cModelMesh* owner = boneCount_ == 0 ? GetMesh(0) : mesh;
    if (!PrepareMeshForDraw(owner) || !PrepareMeshForDraw(mesh))
        return 0;
    *out = owner->FrameSnapshot();
    return 1;
}

// Cuts aligned blocks off the current piece and takes a new one when the rest is too small; that
// rest is then abandoned. Nothing is freed singly, since the memory belongs to the frame heap.
void* cModel::TakeFrameBytes(std::size_t bytes)
{
    // Rounds up to a multiple of 16: 100 becomes 112, and 112 stays. Every cut being a multiple
    // keeps the next block aligned too.
    bytes = (bytes + kFramePieceAlignment - 1) & ~(kFramePieceAlignment - 1);
    if (bytes > frameBytesLeft_) {
        // Room for this and, in the main pass, about as much and an item for
        // each mesh after it, up to a limit.
        const std::size_t ahead =
            (bytes + sizeof(cModelDrawItem)) * static_cast<std::size_t>(std::max(meshesAhead_, 1));
        // The limit caps only the reserve, never the request: 3008 bytes get a piece of 3008,
        // while 112 bytes with many meshes ahead get 2048.
        const std::size_t piece = std::max(bytes, std::min(ahead, kFramePieceLimit));
        void* at = ModelDrawServices::FrameAlloc(piece);
        if (at == nullptr)
            return nullptr;
        frameBytes_ = static_cast<std::uint8_t*>(at);
        frameBytesLeft_ = piece;
    }
    void* at = frameBytes_;
    frameBytes_ += bytes;
    frameBytesLeft_ -= bytes;
    return at;
}

// Builds one item in frame memory and enters it in a table; a negative table means sorting by
// distance. 0 tells the caller to stop its pass: no memory, geometry or snapshot. A refused entry
// still returns 1.
int cModel::EnterItem(cModelMesh* mesh, int kind, int table, std::uint32_t priority, const D3DXMATRIX* matrices,
                      int matrixCount, const cMeshSnapshot* snapshot)
{
    const cMeshGeometry* g = mesh->Geometry();
    void* at = TakeFrameBytes(sizeof(cModelDrawItem));
    if (at == nullptr || g == nullptr || snapshot == nullptr)
        return 0;
    // Every member has its initialiser: no clearing first.
    auto* item = new (at) cModelDrawItem;
    item->kind = kind;
    item->snapshot = snapshot;
    item->geometry = g;
    item->matrices = matrices;
    item->matrixCount = matrixCount;
    item->lodLevel = mesh->DrawState() != nullptr ? mesh->DrawState()->lodLevel : 0;
    // Kinds below kItems draw their own batch range from the mesh's packet; other kinds, or a mesh
    // without a packet, draw all batches of the geometry.
    if (kind < cMeshDrawPacket::kItems && mesh->Packet() != nullptr) {
        const cMeshDrawItem& from = mesh->Packet()->items[kind];
        item->firstBatchNumber = from.firstBatchNumber;
        item->batchCount = from.batchCount;
    } else {
        item->firstBatchNumber = 0;
        item->batchCount = static_cast<std::int32_t>(g->batchCount);
    }
    // Summed in 64 bits so that a large start and count can't wrap past the check. A range outside
    // the geometry leaves an item that draws no batches but is still entered.
    const std::int64_t end = static_cast<std::int64_t>(item->firstBatchNumber) + item->batchCount;
    if (item->firstBatchNumber < 0 || item->batchCount < 0 || end > g->batchCount || snapshot->batches == nullptr)
        item->batchCount = 0;
    item->batches = snapshot->batches != nullptr ? snapshot->batches + item->firstBatchNumber : nullptr;
    // A table that refuses the item (full, or no camera) leaves it out; the
    // heap still holds it, so the pass goes on.
    if (table < 0) {
        std::uint32_t bucket = 0;
        // The distance comes from the mesh's depth centre, so SetDepthEntry must have run for this
        // draw; the priority serves as the bias.
        if (OTGManager::DistanceBucket(mesh->GetDepthCentre(), static_cast<int>(priority), &bucket))
            Enter(item, OTGManager::kDistanceNumber, bucket);
    } else {
        Enter(item, table, priority);
    }
    return 1;
}

// A draw's entries wait here and go into the tables together, under one
// take of the shared sub-list's guard (in the order they were made, as
// entered one by one; nothing else of this thread enters meanwhile).
struct cModel::cPendingEntries {
    static constexpr int kCapacity = 32;
    OTGManager::cEntryRequest list[kCapacity];
    int count = 0;
};

// Outside Draw pending_ is null and the item goes straight to its table. Inside, it waits; the
// 33rd entry first sends the 32 before it, which keeps the order.
void cModel::Enter(cDrawItem* item, int number, std::uint32_t bucket)
{
    if (pending_ == nullptr) {
        OTGManager::Entry(item, number, bucket);
        return;
    }
    if (pending_->count == cPendingEntries::kCapacity)
        FlushEntries();
    pending_->list[pending_->count++] = OTGManager::cEntryRequest{item, number, bucket};
}

void cModel::FlushEntries()
{
    if (pending_ == nullptr)
        return;
    OTGManager::EntryAll(pending_->list, pending_->count);
    pending_->count = 0;
}

// cModel::Draw.
// In: the camera, the model's bones (or root) and meshes, the mirror request
// and the scene's switches. State: each mesh's prepared and submission
// flags, the frame copies of the matrices. Out: items in the ordering
// tables of the calling worker, filled palettes.
void cModel::Draw(const cDrawCamera* camera)
{
    if (camera == nullptr || released_ != 0 || meshCount_ == 0 || meshes_ == nullptr)
        return;
    // A piece left from an earlier draw may lie in a heap reset since.
    frameBytesLeft_ = 0;
    meshesAhead_ = 0;
    // Pass 0 fills the shared palettes, before this draw rebuilds the skinning matrices; pass 1
    // below fills the others from the rebuilt ones. Moving either call changes which matrices its
    // meshes see.
    FillMeshPalettes(0);
    const D3DXMATRIX& view = camera->View().GetViewMatrix();
    // Both preparations need the matrices.
    if (boneMatrices_ == nullptr)
        return;
    const int matrixCount = boneCount_ != 0 ? boneCount_ : 1;
    // The frame copies of the matrices and of the root, and the light block
    // the meshes share, in one block; the skinning matrices go there as they
    // are made.
    constexpr std::size_t kLightSlots = (sizeof(LightPair) + sizeof(D3DXMATRIX) - 1) / sizeof(D3DXMATRIX);
    // Layout: the matrices, then the root world, then the light block in whole matrix slots. For
    // 30 bones that is 31 matrices plus the light slots. frameBones_, frameRoot_ and frameLights_
    // all point into this one allocation.
    D3DXMATRIX* bones =
        ModelDrawServices::FrameAllocArray<D3DXMATRIX>(static_cast<std::size_t>(matrixCount) + 1 + kLightSlots);
    if (boneCount_ != 0) {
        // Runs even when the frame allocation failed: boneMatrices_ is still brought up to date,
        // and only the copy is skipped before the draw gives up.
        UpdateBoneMatrices(bones);
    } else {
        PrepareRigidMatrices(view);
        if (bones != nullptr)
            bones[0] = boneMatrices_[0];
    }
    if (bones == nullptr)
        return;
    D3DXMATRIX* root = bones + matrixCount;
    *root = root_.world;
    rootWorldCopy_ = root_.world;
    frameBones_ = bones;
    frameBoneCount_ = matrixCount;
    frameRoot_ = root;
    auto* lights = new (root + 1) LightPair;
    cModelMesh::MakeLightBlock(lights, lights_);
    frameLights_ = lights;
    // The + 1 leaves 0 free to mean that the model has not been drawn yet.
    drawnFlip_ = OTGManager::GetFlipCount() + 1;
    FillMeshPalettes(1);

    cPendingEntries pending;
    // The list lives on this stack frame, so pending_ must not outlive the call. The guard below
    // flushes it and clears the pointer on every way out from here.
    pending_ = &pending;
    const struct cFlushAtEnd {
        cModel& model;
        ~cFlushAtEnd()
        {
            model.FlushEntries();
            model.pending_ = nullptr;
        }
    } flushAtEnd{*this};

    const float farDistance = camera->GetFar();
    const float nearDistance = camera->GetNear();
    const D3DXVECTOR3 eye(camera->View().GetEye().x, camera->View().GetEye().y, camera->View().GetEye().z);

    const D3DXMATRIX& centreWorld = centreNode_ != nullptr ? centreNode_->world : root_.world;
    const D3DXVECTOR3 centre = TransformPoint(boundsCentre_, centreWorld);
    // Without a radius there is no sphere to test, so the scale isn't measured.
    const float scale = radius_ > 0.0f ? LargestAxisScale(centreWorld) : 1.0f;

    // Depth is taken from the depth key node, the root by default, and not from the bounds centre
    // that culling uses. All meshes share this position and key; only their sort biases set them
    // apart.
    const D3DXVECTOR3 depthPosition = Translation(GetDepthKeyNode()->world);
    const int key = DepthKey(TransformPoint(depthPosition, view).z, nearDistance, farDistance);

    // A model with no radius is never culled, because its bounds say nothing about its size.
    const bool culls = cullingSwitch_ != 0 && ModelDrawServices::NoCull() == 0 && radius_ > 0.0f;
    const bool outside = culls && camera->IsSphereVisible(centre, radius_ * scale) == 0;

    bool camera3Meshes = false;
    int drawable = 0;
    // Runs for every mesh even when the model is outside the main view: the camera 3, mirror and
    // cube passes below have their own tests and may still prepare and submit them.
    for (int i = 0; i < meshCount_; ++i) {
        if (meshes_[i] == nullptr)
            continue;
        meshes_[i]->BeginFrame();
        drawable += Drawable(meshes_[i]->GetFlags()) ? 1 : 0;
        camera3Meshes = camera3Meshes || (meshes_[i]->GetFlags() & (cModelMesh::kLevel15Table | cModelMesh::kTable108)) != 0;
    }

    if (!outside) {
        const D3DXVECTOR3 d = centre - eye;
        const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        for (int i = 0; i < meshCount_; ++i) {
            cModelMesh* mesh = meshes_[i];
            if (mesh == nullptr || !Drawable(mesh->GetFlags()))
                continue;
            // The level is chosen before preparation and entry, since EnterItem copies lodLevel
            // from the draw state.
            if ((mesh->GetFlags() & cModelMesh::kLodSwitching) != 0)
                mesh->SelectLod(distance);
            // Counts this mesh and the drawable ones after it: 3, 2, 1 for three meshes.
            // TakeFrameBytes sizes its next piece from it.
            meshesAhead_ = drawable--;
            // A failure here ends only the main loop; the palette items and the other passes still
            // get their turn.
            if (!PrepareMeshForDraw(mesh))
                break;
            SubmitMesh(mesh, depthPosition, key);
            const cMeshSnapshot* s = mesh->FrameSnapshot();
            // These two entries come on top of whatever SubmitMesh chose. They don't depend on its
            // fade test, so a fully faded mesh can still appear in them.
            if ((mesh->GetFlags() & kFlagTable109) != 0 &&
                !EnterItem(mesh, cMeshDrawPacket::kTable109, kTable109, 0, frameBones_, frameBoneCount_, s))
                break;
            if ((mesh->GetFlags() & kFlagTable114) != 0 &&
                !EnterItem(mesh, cMeshDrawPacket::kTable114, kTableOverlayHigh, 0, frameBones_, frameBoneCount_, s))
                break;
        }
        // Later passes need few new blocks, so their pieces are sized for a single mesh again.
        meshesAhead_ = 0;
        SubmitPaletteItems();
    }

    // Camera 3 has its own visibility test and can take meshes the main camera missed. Both share
    // the prepared blocks.
    const cDrawCamera* camera3 = ModelDrawServices::Camera(kCamera3);
    if (camera3Meshes && camera3 != nullptr && (!culls || camera3->IsSphereVisible(centre, radius_ * scale) != 0) &&
        ModelDrawServices::Camera3PassOff() == 0) {
        // Slot 0 of the frame copy holds the main camera's view for a model without bones, so this
        // camera needs its own matrix. If that can't be made, the loop below doesn't run.
        const D3DXMATRIX* rigid = boneCount_ == 0 ? RigidPassMatrix(kCamera3) : nullptr;
        const D3DXMATRIX* matrices = boneCount_ == 0 ? rigid : frameBones_;
        const int count = boneCount_ == 0 ? 1 : frameBoneCount_;
        for (int i = 0; i < meshCount_ && matrices != nullptr; ++i) {
            cModelMesh* mesh = meshes_[i];
            if (mesh == nullptr || !Drawable(mesh->GetFlags()))
                continue;
            // Table 108 takes only meshes that are already prepared, whereas the level-15 branch
            // below prepares its mesh when needed.
            if (mesh->IsPrepared() != 0 && (mesh->GetFlags() & cModelMesh::kTable108) != 0 &&
                !EnterItem(mesh, cMeshDrawPacket::kTable108, kTableCamera3Prepared, 0, matrices, count,
                           mesh->FrameSnapshot()))
                break;
            if ((mesh->GetFlags() & cModelMesh::kLevel15Table) != 0) {
                if (!PrepareMeshForDraw(mesh) ||
                    !EnterItem(mesh, cMeshDrawPacket::kTable107, kTableCamera3Level15, 0, matrices, count,
                               mesh->FrameSnapshot()))
                    break;
            }
        }
    }

    SubmitMirror(centre, scale);
    SubmitCubeFaces();
    // Forgets the rest of the piece, so that a request made after this draw starts a new one.
    frameBytesLeft_ = 0;
}

// Picks where the mesh's main item goes. The tests form a priority chain and the first match wins:
// overlay, translucent, table 112, table 121, then opaque by depth key. A fade alpha of 0, below
// it or NaN submits nothing.
void cModel::SubmitMesh(cModelMesh* mesh, const D3DXVECTOR3& centre, int key)
{
    if (mesh == nullptr || mesh->DrawState() == nullptr || !(mesh->GetFadeAlpha() > 0.0f))
        return;
    const std::uint32_t f = mesh->GetFlags();
    const int bias = mesh->GetSortBias();
    const cMeshSnapshot* s = mesh->FrameSnapshot();
    // A negative priority would turn into a huge unsigned number, so it is raised to 0. The result
    // of EnterItem is dropped: one failed item doesn't stop the others.
    const auto enter = [&](int kind, int table, int priority) {
        EnterItem(mesh, kind, table, static_cast<std::uint32_t>(std::max(priority, 0)), frameBones_, frameBoneCount_, s);
    };
    // Must precede the entries, as the distance-sorted ones read the depth centre back from the
    // mesh.
    mesh->SetDepthEntry(centre, key);
    mesh->AddSubmissionFlags(kSubmittedMain);
    if ((f & kFlagOverlay) != 0) {
        mesh->AddSubmissionFlags(kSubmittedOverlay);
        // The bias is split over two tables: 12 goes to the low table at 12, while 25 goes to the
        // high one at 5.
        if (bias < kOverlayBiasSplit)
            enter(cMeshDrawPacket::kMain, kTableOverlayLow, bias);
        else
            enter(cMeshDrawPacket::kMain, kTableOverlayHigh, bias - kOverlayBiasSplit);
        return;
    }
    if (Translucent(*mesh) && (f & kFlagOpaqueAnyway) == 0) {
        mesh->AddSubmissionFlags(kSubmittedDistance);
        enter(cMeshDrawPacket::kMain, -1, bias);
        return;
    }
    if ((f & kFlagTable112) != 0) {
        enter(cMeshDrawPacket::kMain, kTable112, std::min(bias, kTable112BiasLimit));
        return;
    }
    if ((f & kFlagTable121) != 0) {
        mesh->AddSubmissionFlags(kSubmitted121);
        enter(cMeshDrawPacket::kMain, kTable121, bias);
        return;
    }
    // A key of 47 with a bias of 5 gives bucket 52; results beyond either end are held to 0 or
    // 126.
    const int k = (f & cModelMesh::kOpaque) != 0 ? kOpaqueKey : std::clamp(key + bias, 0, kKeyLimit);
    // Normally the mesh is split by batch group, and empty groups add no item. Group B is sorted
    // by distance like a translucent mesh, with the bias alone, while A and C use the depth
    // bucket. Either not-sorted bit sends the whole mesh to the opaque table instead.
    if ((f & kFlagsNotSorted) == 0) {
        const cMeshDrawPacket* p = mesh->Packet();
        if (p == nullptr)
            return;
        if (p->items[cMeshDrawPacket::kGroupA].batchCount != 0)
            enter(cMeshDrawPacket::kGroupA, (f & cModelMesh::kOpaque) != 0 ? kTableOpaque : kTableOpaqueA, k);
        if (p->items[cMeshDrawPacket::kGroupC].batchCount != 0)
            enter(cMeshDrawPacket::kGroupC, kTableOpaque, k);
        if (p->items[cMeshDrawPacket::kGroupB].batchCount != 0)
            enter(cMeshDrawPacket::kGroupB, -1, bias);
        return;
    }
    enter(cMeshDrawPacket::kMain, kTableOpaque, k);
}

// Pass 0 handles the meshes with a shared palette and any other pass the rest, so Draw's two calls
// cover each mesh once. Nothing is filled while matricesValid_ is 0.
void cModel::FillMeshPalettes(int pass)
{
    if (matricesValid_ == 0 || meshes_ == nullptr)
        return;
    for (int i = 0; i < meshCount_; ++i) {
        cModelMesh* mesh = meshes_[i];
        if (mesh == nullptr || mesh->PalettesReady() == 0)
            continue;
        const bool shared = (mesh->GetFlags() & cModelMesh::kSharedPalette) != 0;
        if ((pass == 0) == shared) {
            mesh->SetModelBones(boneMatrices_, boneCount_);
            mesh->FillPalettes();
        }
    }
}

void cModel::SubmitPaletteItems()
{
    for (int i = 0; i < meshCount_; ++i) {
        cModelMesh* mesh = meshes_[i];
        if (mesh == nullptr || mesh->PalettesReady() == 0)
            continue;
        // Comes before the Drawable test, so a hidden mesh with ready palettes is prepared too,
        // though it adds no item.
        if (!PrepareMeshForDraw(mesh))
            return;
        if (!Drawable(mesh->GetFlags()))
            continue;
        mesh->AddSubmissionFlags(kSubmittedPalette);
        if (!EnterItem(mesh, cModelDrawItem::kPalette, kTable109, 0, mesh->FrameMatrices(), mesh->FrameMatrixCount(),
                       mesh->FrameSnapshot()))
            return;
    }
}

// Uses the mirror plane's prev fields. A restricted plane takes only models that carry the reflect
// flag, and it takes them without a sphere test.
void cModel::SubmitMirror(const D3DXVECTOR3& centre, float scale)
{
    const cMirrorPlane& plane = cMirrorPlane::Get();
    if (plane.prevActive == 0 || (plane.prevRestricted != 0 && (modelFlags_ & kModelFlagReflectRestricted) == 0))
        return;
    if (cullingSwitch_ != 0 && plane.prevRestricted == 0 && ModelDrawServices::NoCull() == 0 && radius_ > 0.0f) {
        const cDrawCamera* mirror = ModelDrawServices::Camera(cMirrorPlane::kMirrorCamera);
        if (mirror == nullptr || mirror->IsSphereVisible(centre, radius_ * scale) == 0)
            return;
    }
    const D3DXMATRIX* rigid = boneCount_ == 0 ? RigidPassMatrix(cMirrorPlane::kMirrorCamera) : nullptr;
    for (int i = 0; i < meshCount_; ++i) {
        cModelMesh* mesh = meshes_[i];
        if (mesh == nullptr || !Drawable(mesh->GetFlags()) || (mesh->GetFlags() & cModelMesh::kMirror) == 0)
            continue;
        const cMeshSnapshot* s = nullptr;
        if (!SnapshotFor(mesh, &s))
            return;
        mesh->AddSubmissionFlags(kSubmittedMirror);
        const bool late = (mesh->GetFlags() & kFlagOverlay) != 0 || Translucent(*mesh);
        // A translucent mesh with bias 20 gets 14 + 16 = 30, and an opaque one with bias 3 gets 3.
        const int priority = std::clamp(mesh->GetSortBias(), 0, kMirrorBiasLimit) + (late ? kMirrorTranslucentOffset : 0);
        const D3DXMATRIX* matrices = boneCount_ == 0 ? rigid : mesh->FrameMatrices();
        if (matrices == nullptr ||
            !EnterItem(mesh, cModelDrawItem::kPlain, kTableMirror, static_cast<std::uint32_t>(priority), matrices,
                       boneCount_ == 0 ? 1 : mesh->FrameMatrixCount(), s))
            return;
    }
}

// Enters the model for each active capture. Capture m is 4 x group + j, from 0 to 15, and a mesh
// takes part when bit m of its cube bits is set. Face k uses camera 7 + k and table 6m + k: group
// 2, j 1, face 3 gives m = 9, camera 10 and table 57.
void cModel::SubmitCubeFaces()
{
    if ((modelFlags_ & kModelFlagCubeFaces) == 0)
        return;
    for (int g = 0; g < kCubeGroups; ++g) {
        if (ModelDrawServices::CubeCaptureActive(g) == 0)
            continue;
        for (int j = 0; j < kCapturesPerGroup; ++j) {
            const int m = kCapturesPerGroup * g + j;
            for (int k = 0; k < kCubeFaces; ++k) {
                // Each face looks another way, so a model without bones needs a matrix per face;
                // skinned meshes reuse their frame matrices for all six.
                const D3DXMATRIX* rigid = boneCount_ == 0 ? RigidPassMatrix(kFirstCubeCamera + k) : nullptr;
                for (int i = 0; i < meshCount_; ++i) {
                    cModelMesh* mesh = meshes_[i];
                    if (mesh == nullptr || (mesh->GetCubeBits() & (std::uint64_t{1} << m)) == 0)
                        continue;
                    const cMeshSnapshot* s = nullptr;
                    if (!SnapshotFor(mesh, &s))
                        return;
                    const bool late = (mesh->GetFlags() & kFlagOverlay) != 0 || Translucent(*mesh);
                    const D3DXMATRIX* matrices = boneCount_ == 0 ? rigid : mesh->FrameMatrices();
                    if (matrices == nullptr || !EnterItem(mesh, cModelDrawItem::kPlain, kCubeFaces * m + k, late ? 1 : 0,
                                                          matrices, boneCount_ == 0 ? 1 : mesh->FrameMatrixCount(), s))
                        return;
                }
            }
        }
    }
}

// Goes on after a failure, so the other meshes still get their palettes; 0 means at least one is
// missing. ReleasePalettes undoes a full or partial build. A model without meshes returns 1.
int cModel::BuildPalettes(Hw::cHeap* heap)
{
    int all = 1;
    for (int i = 0; i < meshCount_ && meshes_ != nullptr; ++i) {
        if (meshes_[i] == nullptr)
            continue;
        // The mesh is given the model's own array, so this has to be repeated after the bone
        // matrices are reallocated; FillMeshPalettes does it before each fill.
        meshes_[i]->SetModelBones(boneMatrices_, boneCount_);
        if (meshes_[i]->BuildPalettes(heap) == 0)
            all = 0;
    }
    return all;
}

void cModel::ReleasePalettes()
{
    for (int i = 0; i < meshCount_ && meshes_ != nullptr; ++i)
        if (meshes_[i] != nullptr)
            meshes_[i]->ReleasePalettes();
}
