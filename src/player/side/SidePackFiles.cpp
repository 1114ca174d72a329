/*
 * Looks up files in packs, by a built path or by extension, and hands them to the model, motion
 * and expression loaders. A failed lookup gives null data and size 0, and the loaders use that to
 * tell required files from optional ones. The palette pair works on meshes already loaded, and its
 * two halves need the same mesh range to match.
 */
#include "player/side/SidePackFiles.h"

#include "file/FileRegistry.h"
#include "file/cDatPack.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/ExpFile.h"
#include "model/cModelMesh.h"
#include "model/MotFile.h"
#include "model/cMotion.h"
#include "obj/cObjMot.h"

#include <cstdio>

namespace {
constexpr int kPathBytes = 64;
} // namespace

cSidePackFile SidePackFiles::Find(const char* pack, const char* member)
{
    char path[kPathBytes];
    // snprintf returns the full length wanted, so 64 or more means the path was cut, and a cut
    // path could name another file.
    const int n = std::snprintf(path, sizeof path, "%s.dat\\%s", pack, member);
    cSidePackFile out;
    if (n <= 0 || n >= kPathBytes)
        return out;
    out.data = FindFile(path, &out.size);
    if (out.data == nullptr)
        out.size = 0;
    return out;
}

bool SidePackFiles::FindModel(const char* pack, const char* model, cSidePackFile* wmb, cSidePackFile* wtb)
{
    char member[kPathBytes];
    std::snprintf(member, sizeof member, "%s.wmb", model);
    *wmb = Find(pack, member);
    std::snprintf(member, sizeof member, "%s.wtb", model);
    *wtb = Find(pack, member);
    // Both results are written in either case; only the model decides the return value.
    return wmb->Found();
}

cSidePackFile SidePackFiles::FindCloth(const char* pack, const char* prefix, int set, int cloth, const char* ext)
{
    char member[kPathBytes];
    const int n = std::snprintf(member, sizeof member, "%s_%d_%d.%s", prefix, set, cloth, ext);
    if (n <= 0 || n >= kPathBytes)
        return {};
    return Find(pack, member);
}

cSidePackFile SidePackFiles::FindByExt(const char* pack, const char* ext, int n)
{
    char path[kPathBytes];
    const int len = std::snprintf(path, sizeof path, "%s.dat", pack);
    cSidePackFile out;
    std::uint32_t size = 0;
    const void* data = len > 0 && len < kPathBytes ? FindFile(path, &size) : nullptr;
    if (data == nullptr)
        return out;
    // Searches the pack itself, since the member's name is not known here.
    const cDatPack view(data, size);
    out.data = view.FindByExt(ext, n);
    out.size = out.data != nullptr ? view.SizeByExt(ext, n) : 0;
    return out;
}

MotFile SidePackFiles::Motion(const char* path)
{
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    return data != nullptr ? MotFile::Make(data, size) : MotFile{};
}

bool SidePackFiles::PlayMotion(cMotion& motion, const char* path, const char* seq, float blend, float start,
                               float speed, std::uint32_t flags)
{
    // The motion is checked before anything plays, so a failure leaves the running motion alone. A
    // missing sequence only falls back to plain Play and still returns true.
    const MotFile m = Motion(path);
    if (!m)
        return false;
    std::uint32_t seqSize = 0;
    const void* seqData = seq != nullptr ? FindFile(seq, &seqSize) : nullptr;
    if (seqData != nullptr)
        motion.PlaySeq(m, seqData, seqSize, blend, start, speed, flags, 0);
    else
        motion.Play(m, blend, start, speed, flags, 0);
    return true;
}

bool SidePackFiles::LoadModelWithExpressions(cObjMot& object, const char* pack)
{
    cSidePackFile wmb, wtb;
    // The pack name doubles as the model name. FindModel is tested first, so LoadModel is not
    // reached without a model; a missing .exp member still gives true.
    if (!FindModel(pack, pack, &wmb, &wtb) || object.LoadModel(wmb.data, wmb.size, wtb.data, wtb.size) == 0)
        return false;
    if (const cSidePackFile exp = FindByExt(pack, "exp", 0); exp.Found())
        if (const ExpFile file = ExpFile::Make(exp.data, exp.size))
            object.expression.Bind(&object, file);
    return true;
}

void SidePackFiles::BuildEventPalettes(cModel& model, int first, int count)
{
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    // A first of 3 and a count of 2 cover meshes 3 and 4, and numbers without a mesh are skipped.
    // The default heap steps in when there is no scene heap.
    for (int n = first; n < first + count; ++n)
        if (cModelMesh* m = model.GetMesh(n))
            m->BuildPalettes(heap != nullptr ? heap : Hw::GetDefaultHeap());
}

void SidePackFiles::ReleaseEventPalettes(cModel& model, int first, int count)
{
    for (int n = first; n < first + count; ++n)
        if (cModelMesh* m = model.GetMesh(n))
            m->ReleasePalettes();
}
