/*
 * Builds a background piece from its entry and model images, then moves and fades it in each
 * update. SetModelData has to come before Init, which loads from the stored pointers. On update a
 * bound piece takes its root matrices from its anchor, and the fade step afterwards swaps the
 * mesh's draw word as the alpha changes.
 */
#include "obj/ScrollPiece.h"

#include "hw/app/GameFlags.h"
#include "model/cModelMesh.h"
#include "obj/ObjFlags.h"
#include "obj/ObjHeap.h"
#include "obj/cScrollLinkObj.h"

#include <cstring>

// Stores the pointers only, so the images must stay in place at least until Init has run. A null
// image gets size 0 whatever size was passed.
void ScrollPiece::SetModelData(const void* model, std::size_t modelSize, const void* textures,
                               std::size_t textureSize)
{
    model_ = model;
    modelSize_ = model != nullptr ? modelSize : 0;
    textures_ = textures;
    textureSize_ = textures != nullptr ? textureSize : 0;
}

// Clears the same two root flags that FollowLink sets; left set, they would outlast the anchor.
void ScrollPiece::Unbind()
{
    linked_ = nullptr;
    Root().flags &= ~(cModelNode::kLocalLocked | cModelNode::kWorldFixed);
}

void ScrollPiece::SetFromEntry(const ScrEntry& entry)
{
    entry_ = entry;
    const D3DXVECTOR3 p = entry.Position();
    const D3DXVECTOR3 a = entry.Angles();
    const D3DXVECTOR3 s = entry.Scale();
    Position() = D3DXVECTOR4(p.x, p.y, p.z, 1.0f);
    Angles() = D3DXVECTOR4(a.x, a.y, a.z, 1.0f);
    Scale() = D3DXVECTOR4(s.x, s.y, s.z, 1.0f);
    linkKey_ = entry.LinkKey();
    entry.CopyName(name_);
    SetMeshFlag20(1);
    SetDrawLayer(entry.DrawLayer());
    SetLightMask(kPieceLightMask);
    const std::uint16_t meshGroup = entry.MeshGroup();
    // Group 31 sets the flag and the word, group 32 or above sets the flag alone, and kNone16
    // touches neither.
    if (meshGroup != ScrEntry::kNone16) {
        SetMeshFlag(kMeshGroupFlag, 1);
        if (meshGroup < kMeshGroupWordLimit)
            SetMeshWord84(meshGroup);
    }
    const std::uint32_t f = entry.Flags();
    if ((f & ScrEntry::kMeshFlag2) != 0)
        SetMeshFlag2(1);
    if ((f & ScrEntry::kCollision) != 0)
        EnableCollision();
    else
        DisableCollision();
}

int ScrollPiece::Init()
{
    if (LoadModel(model_, modelSize_, textures_, textureSize_) == 0)
        return 0;
    SetModelFlags(kModelNoEnvironment, 1);
    // Drops a word saved from an earlier model, so that UpdateFade cannot write it into the new
    // mesh.
    savedMeshWord_ = kNoMeshWord;
    return 1;
}

// The byte counts hundredths: 50, when it is not the default value, gives 0.5. A piece without an
// entry gets 0.3.
float ScrollPiece::GetFadeAlpha()
{
    const std::uint8_t v = entry_.bytes != nullptr ? entry_.FadeByte() : ScrEntry::kDefaultFade;
    return v == ScrEntry::kDefaultFade ? kDefaultFadeAlpha : static_cast<float>(v) * kFadeHundredth;
}

// A piece that turns see-through while it hides the player gives up its
// mesh draw word, and gets it back once it is opaque again.
void ScrollPiece::UpdateFade()
{
    if ((flags.load() & kFlagCollision) == 0)
        return;
    cModelMesh* mesh = GetMesh(0);
    // Read before the fade step, since only a change of alpha in this call may touch the draw
    // word.
    const float before = mesh != nullptr ? mesh->GetFadeAlpha() : 0.0f;
    if (GameFlags::Test(ObjFlags::kAppWord, ObjFlags::kFullOpacity))
        cModel::SetFadeAlpha(1.0f);
    else
        UpdateOcclusionFade();
    if (mesh == nullptr || mesh->DrawState() == nullptr)
        return;
    std::int32_t& word = mesh->DrawState()->word70;
    const float after = mesh->GetFadeAlpha();
    // The first swap happens only on a mesh whose word is 0; any other word is left alone.
    if ((savedMeshWord_ == kNoMeshWord && word != 0) || after == before)
        return;
    // For example, alpha falling from 1.0 to 0.9 saves word 0 and writes kNoMeshWord. While it
    // falls further the mark is not saved over the 0, and on reaching 1.0 the 0 is written back.
    if (word != kNoMeshWord)
        savedMeshWord_ = word;
    if (after >= 1.0f) {
        if (savedMeshWord_ != kNoMeshWord)
            word = savedMeshWord_;
    } else {
        word = kNoMeshWord;
    }
}

void ScrollPiece::FollowLink()
{
    if (linked_ == nullptr)
        return;
    cModelNode& root = Root();
    root.flags |= cModelNode::kLocalLocked | cModelNode::kWorldFixed;
    root.local = linked_->GetRelativeMatrix();
    // World equals local here, so the anchor's matrix alone places the root.
    root.world = root.local;
}

void sc0000::Update()
{
    FollowLink();
    UpdateFade();
}

void sc0001::Update()
{
    D3DXVECTOR4& a = Angles();
    if (GameFlags::Test(kHoldWord, kHoldTurning)) {
        // The angles are zeroed rather than frozen, so turning starts again from zero once the bit
        // clears.
        a = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    } else if (GetEntry().bytes != nullptr) {
        const D3DXVECTOR3 turn = GetEntry().TurnPerFrame();
        a.x += turn.x;
        a.y += turn.y;
        a.z += turn.z;
    }
    FollowLink();
    UpdateFade();
    UpdateMatrices();
}

cObj* ObjCreateSc0000(cObjHeap& heap)
{
    return ObjNew<sc0000>(heap.GetHeap());
}

cObj* ObjCreateSc0001(cObjHeap& heap)
{
    return ObjNew<sc0001>(heap.GetHeap());
}
