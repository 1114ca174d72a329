#pragma once
// The base of the stage objects (gimmicks, breakables and some set pieces):
// a game object with a stage block: the owner id of the effect bank it
// registered, the collision mesh instance it owns, its six-character id
// name (also its sound bank's name), a state word with the room-intro
// switches and a fade mode. It loads its model from its own pack (or the
// core pack's shared model), keeps collision and fades in step, and appends
// seven operations on its collision mesh to the common table.
//
// No constructor of its own: the create functions zero the block and run
// the class constructors.

#include "obj/cGameObj.h"

class MotFile;
class cHitScr;

class cRoomObj : public cGameObj {
public:
    static constexpr std::size_t kNameSize = 8;
    static constexpr std::size_t kNameLength = 6;
    static constexpr int kTimeChannel = 3;
    static constexpr std::uint32_t kFlagStageObject = 0x1000;
    // Collision attribute word A bit kept in step with the collision flag.
    static constexpr std::uint32_t kCollisionAttr = 0x10;
    // Mesh flag 2: the mesh is disabled.
    static constexpr std::uint32_t kMeshDisabled = 0x2;
    // State bits.
    static constexpr std::uint32_t kShownInIntro = 0x1;
    static constexpr std::uint32_t kPlayHidden = 0x10;
    static constexpr std::uint32_t kIntroHidden = 0x20;
    enum eFade : std::int32_t { kFadeWhole = 0, kFadeAnyMesh = 1, kFadePerMesh = 2 };

    // The Init of the class: the model of the own pack.
    int Init() override { return InitModel(); }
    int InitModel();
    // Releases the effect bank, then the game object's Release.
    void Release() override;
    void EnableCollision() override;
    void DisableCollision() override;
    void UpdateFade() override;
    // A motion a script started by name, one frame; then the matrices.
    void Update() override
    {
        StepScriptMotion();
        cGameObj::Update();
    }

    // The operations appended to the common table.
    virtual int InitSharedModel();
    virtual void MeshOn();
    virtual void MeshOff();
    virtual void SetMeshAttrBit(int n);
    virtual void ClearMeshAttrBit(int n);
    virtual void SetAllMeshAttrBits();
    virtual void ClearAllMeshAttrBits();
    // Flag 2 of the own mesh under the gimmicks' names: off clears it
    // (collision on), on sets it (collision off).
    void CollisionFlagOff() { MeshOn(); }
    void CollisionFlagOn() { MeshOff(); }
    // The same four under the collision mesh's names.
    void SetCollisionAttr(int n) { SetMeshAttrBit(n); }
    void ClearCollisionAttr(int n) { ClearMeshAttrBit(n); }
    void SetAllCollisionAttrs() { SetAllMeshAttrBits(); }
    void ClearAllCollisionAttrs() { ClearAllMeshAttrBits(); }
    // And under the names of the gimmick anatomy.
    void EnableColMesh() { MeshOn(); }
    void DisableColMesh() { MeshOff(); }
    void SetColAttr(int n) { SetMeshAttrBit(n); }
    void SetAllColAttrs() { SetAllMeshAttrBits(); }
    void ClearAllColAttrs() { ClearAllMeshAttrBits(); }

    // At most six characters and the terminator.
    void SetName(const char* text);
    const char* GetName() const { return name; }
    // The own pack's first "eff" file under the owner id; 0 without one.
    int LoadEffectBank(std::uint32_t owner, const char* bankName);
    void ReleaseEffectBank();
    int HasEffect(int n) const;
    void SetFadeMode(std::int32_t m) { fadeMode = m; }
    void SetIntroHidden(int on);
    void SetPlayHidden(int on);
    void UpdateIntroFlag();
    // The cue on the object (bone -1: its centre) unless the main camera's
    // eye is farther than maxDistance (0: any distance); the sound id or 0.
    int PlaySe(int cue, int bone, float maxDistance);
    // The motion from (serial mod period) x framesPerStep, at most its
    // length: objects made one after another start at different phases.
    void PlayMotionStaggered(const MotFile* motion, float framesPerStep, int period, std::uint32_t playFlags = 0);
    void PlayMotionPhased(const MotFile* motion, float framesPerPhase, int phases, std::uint32_t playFlags = 0)
    {
        PlayMotionStaggered(motion, framesPerPhase, phases, playFlags);
    }

    // Only collision group n of the own mesh on; a group past the set
    // (unsigned compare) leaves every group off.
    void SetOnlyMeshAttrBit(std::uint32_t n);
    // The n-th "wtb" file of the own pack (n > 0) as the model's texture
    // bank; a missing file leaves the model's own. 1 when bound.
    int UseOwnTextureBank(std::int64_t n);

    // The collision mesh the object owns (its holder sets it).
    void SetHitMesh(cHitScr* m) { mesh = m; }
    cHitScr* GetHitMesh() const { return mesh; }

    std::uint32_t effectBank = 0;
    cHitScr* mesh = nullptr;
    char name[kNameSize] = {};
    std::uint32_t stageState = 0;
    std::int32_t fadeMode = kFadeWhole;

private:
    // The common end of both model loaders.
    int FinishInit(int loaded);
};
