/*
 * Ties an object's model, motion player, expressions and sounds together. Init loads the model and
 * binds the player to it; from then on EventUpdate advances motion by the action number and
 * derives matrices, bone controllers and expressions from the result. Script motions take a second
 * path: PlayMotionFile starts one and raises scriptMotion, and StepScriptMotion advances it until
 * it ends.
 */
#include "obj/cObjMot.h"

#include "file/FileRegistry.h"
#include "file/ObjectId.h"
#include "hit/ColMeshManager.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/ExpFile.h"
#include "model/MotFile.h"
#include "obj/ObjSoundPort.h"

namespace {

constexpr int kObjectSoundGroup = 2;

} // namespace

int cObjMot::LoadModel(const void* wmb, std::size_t wmbSize, const void* wtb, std::size_t wtbSize)
{
    if (cObj::LoadModel(wmb, wmbSize, wtb, wtbSize) == 0)
        return 0;
    motion.Bind(this, Hw::GetGameHeap(Hw::kHeapScene));
    return 1;
}

int cObjMot::LoadOwnModel()
{
    const ModelFiles f = OwnModelFiles();
    return LoadModel(f.wmb, f.wmbSize, f.wtb, f.wtbSize);
}

int cObjMot::PlayMotionFile(const char* path, float blend, float start, float speed, std::uint32_t flags,
                            const char* seq)
{
    std::uint32_t size = 0;
    void* data = path != nullptr ? FindFile(path, &size) : nullptr;
    const MotFile m = data != nullptr ? MotFile::Make(data, size) : MotFile{};
    // A null path, a file not found and data MotFile rejects all end here, before the player or
    // scriptMotion is touched, so a motion already playing goes on.
    if (!m) {
        HwDebugPrint("[cObjMot] %05x: no motion %s\n", objId, path != nullptr ? path : "(none)");
        return 0;
    }
    std::uint32_t seqSize = 0;
    const void* seqData = seq != nullptr ? FindFile(seq, &seqSize) : nullptr;
    // The sign of start is tested first: with start -1 a found sequence is not used. A sequence
    // that is not found falls through to plain Play without a message.
    if (start < 0.0f)
        motion.PlayFromEnd(m, blend, speed, flags, 0);
    else if (seqData != nullptr)
        motion.PlaySeq(m, seqData, seqSize, blend, start, speed, flags, 0);
    else
        motion.Play(m, blend, start, speed, flags, 0);
    scriptMotion = 1;
    return 1;
}

int cObjMot::StepScriptMotion()
{
    if (scriptMotion == 0)
        return 0;
    if (motion.Update() == 0)
        return 0;
    // Clearing the flag makes the end report once: the next call returns 0 without advancing the
    // motion.
    scriptMotion = 0;
    return 1;
}

void cObjMot::StopMotionOutputs()
{
    motionEffects.effectA.KillAll(0);
    motionEffects.effectB.KillAll(0);
    motionEffects.effectC.EndAll(0.0f, 0);
    motion.sounds.StopAll();
}

int cObjMot::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    if (const void* exp = ownPack.FindByExt("exp", 0))
        expression.Bind(this, ExpFile::Make(exp, ownPack.SizeByExt("exp", 0)));
    return 1;
}

void cObjMot::EventUpdate()
{
    switch (action) {
    case 0:
        motion.Update();
        Activate();
        break;
    case 1:
        motion.Update();
        break;
    case 2:
        motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    default:
        break;
    }
    // Runs for every action, even one above 2 that advances no motion.
    UpdateMatrices();
    boneCtrls.Update();
    expression.Update();
}

void cObjMot::Release()
{
    // fetch_or returns the old bits, so only the call that finds the bit clear goes on to release.
    if ((state.fetch_or(kStateMotionReleased) & kStateMotionReleased) != 0)
        return;
    motion.Release();
}

int cObjMot::MapSoundIndex(const ObjectSoundTable* table, int index)
{
    static_cast<void>(table);
    return index;
}

cHitScr* cObjMot::CreateCollisionFromPack(int n, int bone, int copy)
{
    return ::CreateCollisionFromPack(ownPack, n, &colOwner, bone == -1 ? kCollisionAsMember : bone, copy);
}

int cObjMot::LoadSoundBank()
{
    if (ObjSoundRegisterObjectBank(ownPack, kObjectSoundGroup) != 0)
        return 1;
    char name[16];
    MakeObjectName(name, sizeof name, static_cast<int>(objId));
    HwDebugPrint("%s: the cue table was not registered\n", name);
    return 1;
}
