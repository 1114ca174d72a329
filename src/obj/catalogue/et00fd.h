#pragma once
// The model tool object (et00fd): loads the model, textures and tables of
// any object id from the development folders, plays its motions, edits a
// motion's sequence and the tables of eight cloths, builds live cloths from
// the tables and writes everything back as ".bed" dumps. Its update slots
// are empty and nothing in the program calls the tool operations; the host
// file service answers that no file exists, so a created tool shows
// nothing. A front end can attach to the operations.

#include "obj/catalogue/ModelToolTables.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstddef>
#include <cstdint>

class cAddMotion;
class cCloth;
class cMotion;
class cTextureBank;

class et00fd : public cCatalogueObj<cGameObj> {
public:
    static constexpr int kTextureSlots = 26;
    static constexpr int kMotionSlots = 10;
    static constexpr int kAuxMotions = 2;
    static constexpr int kBoneLinks = 256;
    static constexpr int kRoots = 3;
    static constexpr int kStartPoseFirst = 0x400;
    static constexpr int kStartPoses = 6;
    static constexpr float kDrawScale = 0.3f;
    static constexpr float kBuildWeight = 0.5f;
    // Cloth files.
    enum eClothFile { kClp, kClh, kClw };
    // Wind mute operations.
    enum eMuteOp { kMuteClear, kMuteSet, kMuteTest };

    using cCatalogueObj<cGameObj>::cCatalogueObj;
    ~et00fd() override;

    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override {}

    // Members.
    cTextureBank* TextureSlot(int i) const;
    cAddMotion* AddLayer(int i) const;
    cMotion* EditMotion() const;
    cCloth* Cloth(int slot) const;
    ModelTool::cTables& Tables() { return tables_; }

    // Files. The path is "<root><pack path without .dat>\<name>"; a root
    // index outside 0..2 takes root 0. 0 when the id has no pack name.
    static int MakeToolPath(char* dst, std::size_t size, std::uint32_t id, int root);
    int LoadById(std::uint32_t id, int root);
    int LoadByName(const char* name, int root);
    void Unload();
    int IsLoaded() const { return loaded_; }
    std::uint32_t LoadedId() const { return loadedId_; }

    // Motions.
    int LoadMotionSlot(int slot, int number);
    int PlayMotion(int number);
    int LoadAuxMotion(int which, int number);

    // Sequence work area.
    int LoadSeq(int set, int root);
    int SaveSeq(int set, int root);
    int InsertSeq(int table, int index) { return tables_.InsertSeq(table, index); }
    int DeleteSeq(int table, int index) { return tables_.DeleteSeq(table, index); }
    int ClearSeq(int table, int index) { return tables_.ClearSeq(table, index); }
    // Packs the work area and binds it to the motion player's sequence.
    void RebindSeq();

    // Cloth points. A bone gets a point only when the model has it; a link
    // only when both bones are in the model (the follow bone in the follow
    // model) and the partner has a point.
    int AddPoint(int slot, int bone);
    int SetPointLink(int slot, int bone, ModelTool::eLink link, std::uint16_t partner, cModel* followModel);
    void ClearPointLink(int slot, int bone, ModelTool::eLink link);
    std::uint16_t GetPointLink(int slot, int bone, ModelTool::eLink link) const;
    int SetPointShape(int slot, int bone, float maxAngle, const float restOffset[3]);
    void ClearPoint(int slot, int bone) { tables_.ClearPoint(slot, bone); }
    void ResetSlot(int slot);
    void CheckLinks(int slot) { tables_.CheckLinks(slot); }
    int BuildCloth(int slot, cModel* second);
    void BuildAllCloths(cModel* second);
    void GetParams(int slot, void* header80) const { tables_.GetParams(slot, header80); }
    void SetParams(int slot, const void* header80) { tables_.SetParams(slot, header80); }
    int LoadClothFile(eClothFile kind, int set, int fileSlot, int tableSlot, int root);
    int SaveClothFile(eClothFile kind, int set, int fileSlot, int tableSlot, bool writeEmpty, int root);
    // Slot -1: all eight cloths.
    void SetWind(int slot, int on);
    int WindMute(int slot, int source, eMuteOp op);
    void CopySpheres(int from, int to) { tables_.CopySpheres(from, to); }
    void CopyWinds(int from, int to) { tables_.CopyWinds(from, to); }

    // View control.
    void SetLookAtBone(int bone) { lookAtBone_ = bone; }
    int GetLookAtBone() const { return lookAtBone_; }
    void SetViewRotation(const D3DXVECTOR4& r) { viewRotation_ = r; }
    void SetViewPivot(const D3DXVECTOR4& p) { viewPivot_ = p; }
    float GetDrawScale() const { return drawScale_; }

    // The tool's frame, for a front end.
    void ToolStep();
    void SetLodMode(int mode) { lodMode_ = mode; }
    // Texture scroll: per-frame rates, on one mesh or (-1) on every mesh.
    void SetScroll(float rateU, float rateV, int mesh);
    const float* GetScrollOffset() const { return scrollOffset_; }
    // Lets the ids that scroll by bone positions do so.
    void SetScrollSwitch(int on) { scrollSwitch_ = on; }
    // Draws the live cloths' points on the debug page after each step.
    void SetClothDraw(int on) { clothDraw_ = on; }
    float GetLodNear() const { return lodNear_; }
    float GetLodFar() const { return lodFar_; }

private:
    struct cFile {
        void* data = nullptr;
        std::size_t size = 0;
    };
    struct cMotionSlot {
        cFile file;
        std::int32_t number = 0;
        std::int32_t loaded = 0;
    };

    // "<tool path>_<motion>_<set>.seq" of the playing motion; 0 without one.
    int SeqPath(char* file, std::size_t size, int set, int root) const;
    int LoadFile(cFile& file, const char* path);
    static void FreeFile(cFile& file);
    int FileBase(char* dst, std::size_t size) const;
    int LoadMotionFile(cFile& file, int number);
    void ResetAllSlots();
    void CopyParentAngles();
    // Frees the detached collision block once its meshes are pruned.
    void FreeDetachedCol();
    static void DrawCloth(const cCloth& cloth);

    cFile wmb_, wtb_, exp_, col_, sdx_;
    cFile detachedCol_;
    cFile textures_[kTextureSlots];
    cMotionSlot motions_[kMotionSlots];
    cFile aux_[kAuxMotions * 2];
    std::uint32_t loadedId_ = 0;
    // The motions come from the root the model came from.
    std::int32_t loadedRoot_ = 0;
    std::int32_t loaded_ = 0;
    std::int32_t playing_ = -1;
    ModelTool::cTables tables_;
    std::int32_t lookAtBone_ = -1;
    D3DXVECTOR4 viewRotation_{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 viewPivot_{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 viewEye_{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 viewTarget_{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 startPoses_[kStartPoses] = {};
    float drawScale_ = 0.0f;
    std::int32_t drawValue_ = 0;
    std::int32_t lodMode_ = -1;
    float lodNear_ = 0.0f;
    float lodFar_ = 0.0f;
    float scrollRate_[2] = {};
    float scrollOffset_[2] = {};
    std::int32_t scrollMesh_ = -1;
    std::int32_t scrollSwitch_ = 0;
    std::int32_t clothDraw_ = 0;
};

namespace ModelToolFiles {
// The development root folders.
const char* Root(int index);
} // namespace ModelToolFiles
