#pragma once
// Archive slots: the archives mounted through the library's binder, sixteen
// of them, and one slot standing for the loose folder. A name is resolved
// loose first, then through the archive slots in table order.

#include "file/ArchiveRuntime.h"

#include <cstdint>

namespace Hw {

class ArchiveBinder {
public:
    enum eKind : std::uint32_t { kFree = 0, kLooseFolder = 1, kBoundFile = 2, kBoundArchive = 3 };
    static constexpr int kSlotCount = 16;

    // 1 when the bind started.
    int BindCpk(const char* path, int minimumWork);
    // 1 when the archive ended up bound.
    int BindCpkAndWait(const char* path, int minimumWork);
    // The same for one loose file (kind kBoundFile; nothing is found
    // through it).
    int BindFile(const char* path);
    int BindFileAndWait(const char* path);
    // Polls a bind in progress; a failed bind frees the slot.
    void Poll();
    int IsSettled() const { return status_ != cArchiveRuntime::kBinding ? 1 : 0; }
    int IsBound() const { return status_ == cArchiveRuntime::kBound ? 1 : 0; }
    int InUse() const { return kind_ != kFree ? 1 : 0; }
    std::uint32_t GetKind() const { return kind_; }
    CriFsBinderHn GetBinder() const { return binder_; }
    int Contains(const char* path) const;
    // 1 and the size when this slot holds path.
    int GetSize(const char* path, std::uint32_t* outSize) const;
    // Waits out a bind in progress, unbinds and frees the work area.
    void Unbind();

    // Slots outside the table (the sound side keeps its archives in them).
    static ArchiveBinder* Create();
    static void Destroy(ArchiveBinder* slot);

    // The loose-folder slot's set-up, when the library starts.
    void MakeLooseFolder();

private:
    int StartBind(const char* path, std::uint32_t kind, int minimumWork);
    void WaitSettled();
    // After a started bind: 1 once bound, else the slot freed and 0.
    int WaitBound();

    std::uint32_t kind_ = kFree;
    CriFsBinderHn binder_ = nullptr;
    void* work_ = nullptr;
    std::uint32_t bindId_ = 0;
    int status_ = cArchiveRuntime::kBindFailed;
};

ArchiveBinder* FindArchiveSlotFor(const char* path);
ArchiveBinder* GetLooseSlot();
ArchiveBinder* GetArchiveSlot(int index);
// Loose size when not 0, else the size in the first archive that has it.
std::uint32_t GetSourceFileSize(const char* path);
// 1 without mounting anything when there is no such loose file.
int MountArchive(const char* name, int minimumWork);
// For task code: polls the bind once a task pass.
int MountArchiveInTask(const char* name, int minimumWork);
void UnmountAllArchives();
// Unmounts everything and frees the loose-folder slot.
void ReleaseAllSlots();

} // namespace Hw
