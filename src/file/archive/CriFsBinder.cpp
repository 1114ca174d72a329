/*
 * Keeps the tree of binder handles and of the archives and files bound under them, and answers
 * lookups by path, id or row. Nodes come from a fixed pool and are also listed in a table sorted
 * by id, both guarded by one lock. Binding an archive only starts its analysis; polling the bind's
 * status moves it on, and lookups skip a bind until it is complete. A bind found through another
 * one borrows that one's file, so releasing the source releases it as well. File handles and paths
 * handed out by a lookup belong to the bind and last no longer than it does.
 */
#include "file/archive/CriFsBinder.h"

#include "file/archive/CpkAnalyzer.h"
#include "file/archive/CriFsDevice.h"
#include "file/archive/CriFsLoader.h"
#include "file/archive/CriFsReport.h"
#include "hw/debug/HwDebug.h"
#include "platform/kit/Kit.h"
#include "platform/os/Clock.h"

#include <cctype>
#include <cstring>
#include <mutex>
#include <new>

namespace {

// The kind decides how a node is searched and released, while the type is what
// criFsBinder_GetBinderIdInfo reports. The root is a kind of its own but carries the handle type.
enum eNodeKind { kKindRoot = 1, kKindHandle = 2, kKindCpk = 4, kKindFile = 8 };
enum eNodeType { kTypeFile = kBindTypeFile, kTypeCpk = kBindTypeCpk, kTypeHandle = 7 };

constexpr std::size_t kArchivePathBytes = 520;
constexpr std::size_t kBindAlign = 32;
constexpr std::int32_t kBindCpkWork = 1064;
// Added to the size of an id table. Aligning the caller's memory to 32 bytes can use up 31 of
// them.
constexpr std::size_t kIdTableHeader = 32;
constexpr int kIdProbeLimit = 1000;
constexpr int kMinMaxPath = 28;
// Enough for 4294967295, the largest 32-bit id.
constexpr std::size_t kMaxIdDigits = 10;
constexpr std::size_t kRowDigits = 9;
constexpr std::int64_t kSizeProbeMs = 5000;

// Lives inside the bind's work area. The analyzer is started with this path buffer, so the two are
// kept together for the whole life of the bind.
struct cCpkBind {
    char path[kArchivePathBytes];
    CpkAnalyzer analyzer;
};
static_assert(sizeof(cCpkBind) + kBindAlign <= static_cast<std::size_t>(kBindCpkWork),
              "an archive bind's record must fit in its minimum work area");

} // namespace

// One element of the pool, directly followed by the text of its path. The tree is made of parent,
// first child and next sibling; handles hang under the root, and binds under a handle or the root.
struct CriFsBinderObj {
    CriFsBinderObj* parent;
    CriFsBinderObj* next;
    CriFsBinderObj* child;
    CriFsBinderId id;
    int kind, type;
    std::atomic<int> status;
    std::atomic<int> busy;
    CriFsBinderId sourceId; // the bind through which the archive was found
    // The work area if it came from the user heap, to be freed with the node; null if the caller
    // supplied it.
    void* heapWork;
    // Set for archive binds only, and points into the work area rather than the pool.
    cCpkBind* bind;
    char* path;
    // File binds: the open file (owned unless it is the container's), its
    // back-end, and where the file lies in it.
    CriFsFileHn file;
    const CriFsIoInterface* io;
    bool ownsFile;
    std::int64_t fileOffset, fileSize;
};

namespace {

// gIds is kept in ascending order of id without gaps, which the binary search in IdIndex relies
// on.
struct cIdEntry {
    CriFsBinderId id;
    CriFsBinderObj* node;
};

// Recursive because public functions call each other with the lock held: binding calls
// criFsBinder_Find, for instance.
std::recursive_mutex gLock;
bool gStarted = false;
Kit::cHandlePool gNodes;
cIdEntry* gIds = nullptr;
int gIdCount = 0, gCapacity = 0, gMaxPath = 0;
CriFsBinderId gNextId = 1;
// Stands in for a null binder handle. It is not an element of gNodes, so IsLive does not recognise
// it and it has no entry in the id table.
CriFsBinderObj gRoot{};
int gHandles = 0, gBinds = 0, gMaxHandles = 0, gMaxBinds = 0;
CriFsBinderAllocate gHeapAlloc = nullptr;
CriFsBinderFree gHeapFree = nullptr;
void* gHeapObject = nullptr;

// The path limit includes the terminator, which is why the bind functions refuse a length equal to
// it.
std::size_t NodeSize(int maxPath) { return sizeof(CriFsBinderObj) + static_cast<std::size_t>(maxPath); }

bool NotStarted()
{
    if (gStarted)
        return false;
    CriFsReport("W2008121610:The binder module is not initialized.");
    return true;
}

// Finds the first entry whose id is not below the one asked for, which is also where a new id must
// be inserted. With ids 3, 7 and 9, asking for 7 gives 1 and found, and asking for 8 gives 2 and
// not found.
int IdIndex(CriFsBinderId id, bool* found)
{
    int lo = 0, hi = gIdCount;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (gIds[mid].id < id)
            lo = mid + 1;
        else
            hi = mid;
    }
    *found = lo < gIdCount && gIds[lo].id == id;
    return lo;
}

// Id 0 finds nothing, because numbering starts at 1 and returns to 1 after the largest value. That
// lets 0 mean no bind.
CriFsBinderObj* NodeOf(CriFsBinderId id)
{
    bool found = false;
    const int i = IdIndex(id, &found);
    return found ? gIds[i].node : nullptr;
}

// Compares addresses with the pool's elements in use and does not read through the pointer, so it
// can be asked about a handle that has been destroyed. It accepts nodes of any kind; callers that
// need a handle check the kind afterwards.
bool IsLive(const CriFsBinderObj* node)
{
    if (!node)
        return false;
    for (std::size_t i = 0; i < gNodes.Count(); ++i)
        if (gNodes.Taken(i) == node)
            return true;
    return false;
}

// Takes a node from the pool, gives it a free id and links it into both the tree and the id table.
// Returns null when nodes or ids run out, with nothing left allocated.
CriFsBinderObj* NewNode(CriFsBinderObj* parent, int kind, int type, int status)
{
    if (gIdCount >= gCapacity) {
        CriFsReport("E2009042400:BinderIdList overflow.");
        return nullptr;
    }
    void* element = gNodes.Alloc();
    if (!element)
        return nullptr;
    CriFsBinderId id = gNextId;
    bool taken = true;
    int at = 0;
    // Ids still in use are stepped over, which matters once the numbering has wrapped: if
    // 4294967295 is taken, 1 is tried next. When a free one is found, at is already its place in
    // gIds.
    for (int probe = 0; probe < kIdProbeLimit && taken; ++probe) {
        at = IdIndex(id, &taken);
        if (taken)
            id = id == UINT32_MAX ? 1 : id + 1;
    }
    if (taken) {
        gNodes.Free(element);
        CriFsReport("E2009042400:BinderIdList overflow.");
        return nullptr;
    }
    gNextId = id == UINT32_MAX ? 1 : id + 1;
    // The braces of the construction zero the fields not set below, such as sourceId, bind and
    // file, and Release depends on that.
    auto* node = new (element) CriFsBinderObj();
    node->id = id;
    node->kind = kind;
    node->type = type;
    node->status = status;
    node->parent = parent;
    node->path = reinterpret_cast<char*>(node + 1);
    // New nodes go to the end of the sibling list, so that searches meet binds in the order they
    // were made.
    CriFsBinderObj** tail = &parent->child;
    while (*tail)
        tail = &(*tail)->next;
    *tail = node;
    std::memmove(gIds + at + 1, gIds + at, sizeof(cIdEntry) * static_cast<std::size_t>(gIdCount - at));
    gIds[at] = {id, node};
    ++gIdCount;
    return node;
}

void FreeWork(void* work)
{
    if (work && gHeapFree)
        gHeapFree(gHeapObject, work);
}

// Releases a node and everything under it, and every bind found through them.
void Release(CriFsBinderObj* node)
{
    // Releasing a child unlinks it, so the first child is a new one each time until none is left.
    while (node->child)
        Release(node->child);
    // Binds whose archive lies inside this one lose their file with it.
    for (std::size_t i = 0; i < gNodes.Count(); ++i) {
        // The pool is asked again at each index because the recursive call may have released
        // several nodes. These dependents must go while this node's file is still open, as they
        // read through it.
        auto* other = static_cast<CriFsBinderObj*>(gNodes.Taken(i));
        if (other && other != node && other->sourceId == node->id)
            Release(other);
    }
    if (node->bind) {
        // Built by placement new, so it is destroyed by hand; the memory belongs to the caller or
        // is freed through heapWork below.
        node->bind->analyzer.~CpkAnalyzer();
        node->bind = nullptr;
        --gBinds;
    }
    if (node->kind == kKindFile) {
        // A file inside an archive uses the container's handle, which must stay open for the
        // container's other users.
        if (node->file && node->ownsFile && node->io)
            node->io->close(node->file);
        node->file = nullptr;
        --gBinds;
    }
    if (node->kind == kKindHandle)
        --gHandles;
    // Comes after the analyzer's destructor, because the record lies inside this memory.
    FreeWork(node->heapWork);
    for (CriFsBinderObj** at = &node->parent->child; *at; at = &(*at)->next)
        if (*at == node) {
            *at = node->next;
            break;
        }
    bool found = false;
    // With its entry gone, the id reads as kBinderRemoved in criFsBinder_GetStatus.
    const int i = IdIndex(node->id, &found);
    if (found) {
        std::memmove(gIds + i, gIds + i + 1, sizeof(cIdEntry) * static_cast<std::size_t>(gIdCount - i - 1));
        --gIdCount;
    }
    node->~CriFsBinderObj();
    gNodes.Free(node);
}

bool Fill(CriFsBinderObj* node, const CpkFileInfo& f, CriFsBinderFileInfo* out)
{
    CpkAnalyzer& a = node->bind->analyzer;
    out->fileHandle = a.GetFileHandle();
    out->path = node->bind->path;
    out->offset = static_cast<std::int64_t>(f.position);
    out->readSize = f.storedSize;
    // An extracted size of 0 means the same as the stored one: 400 stored and 0 extracted are
    // reported as 400 and 400.
    out->extractSize = f.extractedSize ? f.extractedSize : f.storedSize;
    out->binderId = node->id;
    out->codec = a.Header().codec;
    return true;
}

// "*" and nine digits name a TOC row.
bool RowPath(const char* path, std::uint32_t* row)
{
    if (path[0] != '*' || std::strlen(path) != kRowDigits + 1)
        return false;
    // Nine digits stay below 2 to the 32nd, so the sum cannot overflow. "*000000012" gives row 12.
    std::uint32_t v = 0;
    for (std::size_t i = 1; i <= kRowDigits; ++i) {
        if (path[i] < '0' || path[i] > '9')
            return false;
        v = v * 10 + static_cast<std::uint32_t>(path[i] - '0');
    }
    *row = v;
    return true;
}

// 1 for a path ending in "ID=" and an id, 0 for a plain path, -1 for an id
// that does not fit in 32 bits.
int IdPath(const char* path, std::uint32_t* id)
{
    const char* at = std::strstr(path, "ID=");
    const char* last = nullptr;
    // The last "ID=" counts, so the mark may also occur earlier in the path.
    while (at) {
        last = at;
        at = std::strstr(at + 1, "ID=");
    }
    if (!last)
        return 0;
    const char* digits = last + 3;
    const std::size_t n = std::strlen(digits);
    // A leading zero makes it a plain path: "a/ID=12" is id 12, but "a/ID=012" is looked up by
    // name. Ten digits can exceed 32 bits, so the value is summed in 64 and checked afterwards;
    // 4294967296 gives -1.
    if (n == 0 || n > kMaxIdDigits || (n > 1 && digits[0] == '0'))
        return 0;
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (digits[i] < '0' || digits[i] > '9')
            return 0;
        v = v * 10 + static_cast<std::uint64_t>(digits[i] - '0');
    }
    if (v > UINT32_MAX)
        return -1;
    *id = static_cast<std::uint32_t>(v);
    return 1;
}

// Ignores case and treats both slashes alike, so "Data\A.bin" matches "data/a.BIN". The cast to
// unsigned char is needed because tolower is not defined for negative values other than EOF.
bool SamePath(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        const char x = *a == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(*a)));
        const char y = *b == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(*b)));
        if (x != y)
            return false;
        if (!x)
            return true;
    }
}

// The container path of a complete file bind: its archive's, else its own.
const char* FilePath(CriFsBinderObj* node);

// A bound file is plain data, since OpenFile turns compressed ones away; hence equal sizes and
// codec 0.
bool FillFile(CriFsBinderObj* node, CriFsBinderFileInfo* out)
{
    out->fileHandle = node->file;
    out->path = FilePath(node);
    out->offset = node->fileOffset;
    out->readSize = out->extractSize = node->fileSize;
    out->binderId = node->id;
    out->codec = 0;
    return true;
}

// Depth-first over complete archive and file binds in bind order.
bool Search(CriFsBinderObj* node, const char* path, std::int64_t id, CriFsBinderFileInfo* out)
{
    // File binds have no id, so a search by id, which comes with a null path, passes them by.
    if (node->kind == kKindFile && path && node->status.load() == kBinderComplete && SamePath(path, node->path))
        return FillFile(node, out);
    if (node->kind == kKindCpk && node->status.load() == kBinderComplete) {
        CpkAnalyzer& a = node->bind->analyzer;
        CpkFileInfo f{};
        std::uint32_t row = 0;
        // A path of the row form is only tried as a row number and is not looked up by name if
        // that fails.
        const bool hit = path ? (RowPath(path, &row) ? a.FindByIndex(row, &f) : a.FindByName(path, &f))
                              : a.FindById(static_cast<std::uint32_t>(id), &f);
        if (hit)
            return Fill(node, f, out);
    }
    // The first hit ends the search, so of two binds holding the same path the earlier one wins.
    for (CriFsBinderObj* c = node->child; c; c = c->next)
        if (Search(c, path, id, out))
            return true;
    return false;
}

CriFsBinderObj* CpkNode(CriFsBinderId id)
{
    CriFsBinderObj* node = NodeOf(id);
    return node && node->kind == kKindCpk && node->bind ? node : nullptr;
}

const char* FilePath(CriFsBinderObj* node)
{
    // The container is looked up by id instead of being kept as a pointer.
    CriFsBinderObj* container = node->sourceId ? CpkNode(node->sourceId) : nullptr;
    return container ? container->bind->path : node->path;
}

// Opens a file bind's file: through its source when it lies in an archive
// there, else on the device of its path.
void OpenFile(CriFsBinderObj* node, CriFsBinderHn source)
{
    CriFsBinderFileInfo where{};
    int found = 0;
    if (source)
        criFsBinder_Find(source, node->path, &where, &found);
    if (found) {
        // Bound files are read straight from the container at an offset, which works only if the
        // data is stored as it is: 400 bytes stored for 1000 extracted is refused.
        if (!where.fileHandle || where.readSize != where.extractSize || where.readSize < 0) {
            CriFsReport("CriFsBinder: %s cannot be bound as a file (compressed or closed)", node->path);
            node->status = kBinderError;
            return;
        }
        node->file = where.fileHandle;
        node->fileOffset = where.offset;
        node->fileSize = where.readSize;
        // Ties this bind's life to the source: Release takes it down before the source's file
        // goes. ownsFile stays false, so the borrowed handle is not closed here.
        node->sourceId = where.binderId;
        node->status = kBinderComplete;
        return;
    }
    // Not found through the source, so the path is opened as an ordinary file. Failures are
    // recorded in the status, since this function returns nothing.
    cCriFsDevice* device = criFsDevice_Select(node->path);
    const CriFsIoInterface* io = device ? device->Io() : nullptr;
    CriFsFileHn file = nullptr;
    std::int64_t size = -1;
    if (!io || io->open(node->path, kOpenExisting, kAccessRead, &file) != 0 || !file) {
        node->status = kBinderError;
        return;
    }
    if (io->getFileSize(file, &size) != 0 || size < 0) {
        // The node does not hold the file yet, so Release could not close it.
        io->close(file);
        node->status = kBinderError;
        return;
    }
    node->file = file;
    // Kept so that Release closes the file through the same back-end that opened it.
    node->io = io;
    node->ownsFile = true;
    node->fileOffset = 0;
    node->fileSize = size;
    node->status = kBinderComplete;
}

// Releases a bind at once. Handles are refused, as they have to go through criFsBinder_Destroy;
// the two messages let the caller choose the code reported.
int Unbind(CriFsBinderId id, const char* missing, const char* handle)
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    if (NotStarted())
        return -1;
    CriFsBinderObj* node = NodeOf(id);
    if (!node) {
        CriFsReport("%s", missing);
        return -2;
    }
    if (node->kind == kKindHandle) {
        CriFsReport("%s", handle);
        return -1;
    }
    Release(node);
    return 0;
}

// The node of a bind id (under the lock): 0, -1 when the module is not
// started, -2 with "E2008071670" for an id not bound or no output.
int BoundNode(CriFsBinderId id, bool wanted, CriFsBinderObj** out)
{
    if (NotStarted())
        return -1;
    *out = wanted ? NodeOf(id) : nullptr;
    // A caller without an output pointer passes wanted as false and gets the same answer as for an
    // unknown id.
    if (!*out) {
        CriFsReport("E2008071670");
        return -2;
    }
    return 0;
}

// Search accepts complete nodes only, so marked binds vanish from lookups at once although they
// are still allocated.
void MarkUnbinding(CriFsBinderObj* node)
{
    node->status = kBinderUnbinding;
    for (CriFsBinderObj* c = node->child; c; c = c->next)
        MarkUnbinding(c);
}

} // namespace

// Covers the node pool, the id table behind it and some bytes for aligning that table.
// criFsBinder_Initialize must divide the area in the same way, so the two change together.
std::size_t criFsBinder_GetWorkSize(int count, int maxPath)
{
    if (count <= 0)
        return 0;
    if (maxPath < kMinMaxPath)
        maxPath = kMinMaxPath;
    return Kit::cHandlePool::WorkSize(NodeSize(maxPath), static_cast<std::size_t>(count)) +
           sizeof(cIdEntry) * static_cast<std::size_t>(count) + alignof(cIdEntry);
}

// Returns the number of nodes, or 0 on failure. A second call changes nothing and returns the
// capacity already set up.
int criFsBinder_Initialize(int count, int maxPath, void* work, std::size_t workSize)
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    HwDebugPrint("\nCriFsBinder/PCx86 Ver.1.02.68 Build:Jan 27 2017 19:10:26\n");
    if (gStarted) {
        CriFsReport("W2008071691:The binder module has already been initialized.");
        return gCapacity;
    }
    if (count < 0) {
        CriFsReport("W2008071601:The numder of binder must be larger or equal zero.");
        return 0;
    }
    if (maxPath < kMinMaxPath)
        maxPath = kMinMaxPath;
    const std::size_t poolBytes = Kit::cHandlePool::WorkSize(NodeSize(maxPath), static_cast<std::size_t>(count));
    if (count > 0 && (!work || workSize < criFsBinder_GetWorkSize(count, maxPath) ||
                      !gNodes.Create(NodeSize(maxPath), static_cast<std::size_t>(count), work, poolBytes))) {
        CriFsReport("E2008071602:The designate work size is too small.");
        return 0;
    }
    // The table starts at the first aligned address behind the pool; the extra alignof bytes in
    // the work size pay for the gap.
    auto ids = reinterpret_cast<std::uintptr_t>(static_cast<std::uint8_t*>(work) + poolBytes);
    ids = (ids + alignof(cIdEntry) - 1) / alignof(cIdEntry) * alignof(cIdEntry);
    gIds = count > 0 ? reinterpret_cast<cIdEntry*>(ids) : nullptr;
    gIdCount = 0;
    gCapacity = count;
    gMaxPath = maxPath;
    // Until criFsBinder_SetLimits is called, only the pool itself limits handles and binds.
    gMaxHandles = gMaxBinds = count;
    gHandles = gBinds = 0;
    gNextId = 1;
    gRoot.child = nullptr;
    gRoot.kind = kKindRoot;
    gRoot.type = kTypeHandle;
    gRoot.status = kBinderComplete;
    gStarted = true;
    return count;
}

void criFsBinder_Finalize()
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    if (!gStarted)
        return;
    // Everything hangs under the root, so this empties the pool. The user heap must still be
    // registered at this point, because Release returns work areas to it.
    while (gRoot.child)
        Release(gRoot.child);
    gNodes.Destroy();
    gIds = nullptr;
    gIdCount = gCapacity = 0;
    gHeapAlloc = nullptr;
    gHeapFree = nullptr;
    gHeapObject = nullptr;
    gNextId = 1;
    gStarted = false;
}

int criFsBinder_SetUserHeap(CriFsBinderAllocate allocate, CriFsBinderFree free, void* object)
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    if (!gStarted) {
        CriFsReport("E2009072410:CriFsBinder module is not initialized.\n");
        return -1;
    }
    // The pair is taken whole or not at all, so memory is not allocated without a way to free it.
    // Do not change it while binds hold memory from the old heap, since Release frees through
    // whatever is registered then.
    gHeapAlloc = allocate && free ? allocate : nullptr;
    gHeapFree = allocate && free ? free : nullptr;
    gHeapObject = object;
    return 0;
}

void criFsBinder_SetLimits(int maxHandles, int maxBinds)
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    gMaxHandles = maxHandles;
    gMaxBinds = maxBinds;
}

int criFsBinder_Create(CriFsBinderHn* out)
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    if (NotStarted())
        return -1;
    if (!out) {
        CriFsReport("E2008091110");
        return -2;
    }
    *out = nullptr;
    if (gHandles >= gMaxHandles) {
        CriFsReport("E2008121601:No more binder handle. (Increase num_binders of CriFsConfiguration.)");
        return -1;
    }
    CriFsBinderObj* node = NewNode(&gRoot, kKindHandle, kTypeHandle, kBinderComplete);
    if (!node) {
        CriFsReport("E2008082611:Can not allocate binder handle. (Increase num_binders of CriFsConfiguration.)");
        return -1;
    }
    ++gHandles;
    *out = node;
    return 0;
}

// Releases the handle with everything bound under it, and also binds elsewhere that were found
// through those.
int criFsBinder_Destroy(CriFsBinderHn binder)
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    if (!gStarted) {
        CriFsReport("E2012060502");
        return -6;
    }
    if (!binder) {
        CriFsReport("E2008071610");
        return -2;
    }
    // IsLive has to come first, as the kind may only be read from a node still in use.
    if (!IsLive(binder) || binder->kind != kKindHandle) {
        CriFsReport("E2008122690:This CriFsBinderHn is not created by criFsBinder_Create.");
        return -1;
    }
    Release(binder);
    return 0;
}

int CriFsBinder_GetWorkSizeBindCpk(CriFsBinderHn, const char*, std::int32_t* out)
{
    if (!out) {
        CriFsReport("E2008082902");
        return -2;
    }
    // Tables and the header buffer come from the registered allocator.
    *out = kBindCpkWork;
    return 0;
}

// Starts binding an archive and returns without waiting for it. The id is valid on success, but
// the bind stays at kBinderBinding until criFsBinder_GetStatus has been polled often enough. A
// work area passed in must stay in place until the bind is released, because the analyzer lives in
// it.
int criFsBinder_BindCpk(CriFsBinderHn binder, CriFsBinderHn source, const char* path, void* work,
                        std::int32_t workSize, CriFsBinderId* outId)
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    if (NotStarted())
        return -1;
    if (!path || !outId) {
        CriFsReport("E2008071620");
        return -2;
    }
    *outId = 0;
    if (binder && (!IsLive(binder) || binder->kind != kKindHandle)) {
        CriFsReport("E2012120503:Binder handle is invalid.");
        return -1;
    }
    // The path is stored twice, in the bind's record and behind the node, so it must fit both.
    // With a max_path of 256 the longest accepted path has 255 characters.
    if (std::strlen(path) >= kArchivePathBytes || std::strlen(path) >= static_cast<std::size_t>(gMaxPath)) {
        CriFsReport("E2008092451:Can not store path. (Increase max_path of CriFsConfiguration.)");
        return -2;
    }
    if (gBinds >= gMaxBinds) {
        CriFsReport("E2008121602:No more resources for binding. (Increase max_binds of CriFsConfiguration.)");
        return -1;
    }
    void* heapWork = nullptr;
    if (!work) {
        if (!gHeapAlloc) {
            CriFsReport("E2009072320:The work is NULL, and user-heap API is unset.");
            return -1;
        }
        heapWork = gHeapAlloc(gHeapObject, kBindCpkWork);
        if (!heapWork) {
            CriFsReport("E2009072321:Cannot allocate memory.");
            return -1;
        }
        work = heapWork;
        workSize = kBindCpkWork;
    } else if (workSize < kBindCpkWork) {
        CriFsReport("E2008071621:The designate work size is too small.  To inquire about tha minimum size, use "
                    "CriFsBinder_GetWorkSizeBindCpk function.");
        return -2;
    }
    std::memset(work, 0, static_cast<std::size_t>(workSize));
    // Until the node exists heapWork has no owner, so it is freed by hand if this fails.
    CriFsBinderObj* node = NewNode(binder ? binder : &gRoot, kKindCpk, kTypeCpk, kBinderBinding);
    if (!node) {
        CriFsReport("E2008082621:No more resources for binding. (Increase max_binds of CriFsConfiguration.)");
        FreeWork(heapWork);
        return -1;
    }
    // Rounds up to 32 bytes: memory at 0x1008 puts the record at 0x1020. The static_assert above
    // leaves room for this loss even in the smallest area.
    auto at = reinterpret_cast<std::uintptr_t>(work);
    at = (at + kBindAlign - 1) / kBindAlign * kBindAlign;
    node->bind = new (reinterpret_cast<void*>(at)) cCpkBind();
    // The rest of the work area holds the analyzer's table records.
    const std::uintptr_t rest = at + sizeof(cCpkBind);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(work) + static_cast<std::size_t>(workSize);
    node->bind->analyzer.Construct(reinterpret_cast<void*>(rest), end > rest ? end - rest : 0);
    node->heapWork = heapWork;
    // Matches the decrement Release makes for a node with a record, so the early exit below keeps
    // the count right.
    ++gBinds;
    std::strcpy(node->bind->path, path);
    std::strcpy(node->path, path);

    // The archive is looked up through the source like any file.
    CriFsBinderFileInfo where{};
    int found = 0;
    // The new node is already in the tree but still binding, so this search cannot find the node
    // itself.
    if (source)
        criFsBinder_Find(source, path, &where, &found);
    CpkOpenFile open{where.fileHandle, nullptr, static_cast<std::uint64_t>(where.offset)};
    if (found) {
        // The analyzer has to read the container, so the record's path becomes the container's,
        // while node->path keeps the name that was asked for.
        std::strcpy(node->bind->path, where.path);
        open.path = node->bind->path;
        node->sourceId = where.binderId;
    }
    if (!node->bind->analyzer.Start(node->bind->path, found ? &open : nullptr)) {
        // Undoes all of it, including the count and any heap memory; the caller sees an id of 0.
        Release(node);
        return -1;
    }
    *outId = node->id;
    return 0;
}

// Binds a single file and opens it before returning; the work area is not used. A file that cannot
// be opened still gives 0 and a valid id, with kBinderError as its status, so callers must check
// the status and unbind it.
int criFsBinder_BindFile(CriFsBinderHn binder, CriFsBinderHn source, const char* path, void*, std::int32_t,
                         CriFsBinderId* outId)
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    if (NotStarted())
        return -1;
    if (!path || !outId) {
        CriFsReport("E2008071620");
        return -2;
    }
    *outId = 0;
    if ((binder && (!IsLive(binder) || binder->kind != kKindHandle)) || (source && !IsLive(source))) {
        CriFsReport("E2012120503:Binder handle is invalid.");
        return -1;
    }
    if (std::strlen(path) >= static_cast<std::size_t>(gMaxPath)) {
        CriFsReport("E2008092451:Can not store path. (Increase max_path of CriFsConfiguration.)");
        return -2;
    }
    if (gBinds >= gMaxBinds) {
        CriFsReport("E2008121602:No more resources for binding. (Increase max_binds of CriFsConfiguration.)");
        return -1;
    }
    CriFsBinderObj* node = NewNode(binder ? binder : &gRoot, kKindFile, kTypeFile, kBinderBinding);
    if (!node) {
        CriFsReport("E2008082621:No more resources for binding. (Increase max_binds of CriFsConfiguration.)");
        return -1;
    }
    ++gBinds;
    // Marks the size as unknown in case opening fails.
    node->fileSize = -1;
    std::strcpy(node->path, path);
    OpenFile(node, source);
    *outId = node->id;
    return 0;
}

// Describes a bind or handle by id. On failure the output is cleared, so old values are not
// mistaken for an answer. File size and content count are filled in only once the bind is
// complete.
int criFsBinder_GetBinderIdInfo(CriFsBinderId id, CriFsBinderInfo* out)
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    CriFsBinderObj* node = nullptr;
    const int r = BoundNode(id, out != nullptr, &node);
    if (r != 0) {
        if (out)
            *out = {};
        return r;
    }
    const int status = node->status.load();
    *out = {node, node->type, status, node->path, -1, 0};
    if (node->kind == kKindFile && status == kBinderComplete)
        out->fileSize = node->fileSize;
    if (node->kind == kKindCpk && node->bind && status == kBinderComplete)
        out->contents = node->bind->analyzer.FileCount();
    return 0;
}

std::size_t criFsBinder_GetHandleSize()
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    // The path text is part of a node, so the size depends on the path limit; before
    // initialization the smallest limit is assumed.
    return NodeSize(gStarted ? gMaxPath : kMinMaxPath);
}

int criFsBinder_Unbind(CriFsBinderId id)
{
    return Unbind(id, "W2008071660:The BinderId is already unbinded or ivalid binderid.",
                  "E2008122691:It is created by criFsBinder_Create.");
}

// Only marks the bind. The memory and file are let go by the next criFsBinder_GetStatus for this
// id, and until then the bind counts against the limit.
int criFsBinder_UnbindAsync(CriFsBinderId id)
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    if (NotStarted())
        return -1;
    CriFsBinderObj* node = NodeOf(id);
    if (!node) {
        CriFsReport("W2008071661:The BinderId is already unbinded or ivalid binderid.");
        return -2;
    }
    if (node->kind == kKindHandle) {
        CriFsReport("E2008122692:It is created by criFsBinder_Create.");
        return -1;
    }
    MarkUnbinding(node);
    return 0;
}

// This also does work: each call moves a pending archive one analyzer step or carries out a
// delayed unbind. An unknown id is not an error but reads as kBinderRemoved, which ends a caller's
// wait after criFsBinder_UnbindAsync.
int criFsBinder_GetStatus(CriFsBinderId id, int* out)
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    if (NotStarted())
        return -1;
    if (!out) {
        CriFsReport("E2012082901");
        return -2;
    }
    CriFsBinderObj* node = NodeOf(id);
    if (!node) {
        *out = kBinderRemoved;
        return 0;
    }
    // The lock keeps other threads out but lets its own thread in again, so a nested call for the
    // same bind could arrive in mid-step. It gets the status as it stands.
    if (Kit::Exchange(node->busy, 1) != 0) {
        *out = node->status.load();
        return 0;
    }
    if (node->status.load() == kBinderUnbinding) {
        // The node and its busy flag are gone after this, so the function returns without
        // resetting the flag.
        Release(node);
        *out = kBinderRemoved;
        return 0;
    }
    if (node->status.load() == kBinderBinding && node->bind) {
        CpkAnalyzer& a = node->bind->analyzer;
        // The state is read rather than the return value, which does not tell success from
        // failure. Other states leave the bind at kBinderBinding for the next poll.
        a.ReadToc();
        if (a.State() == CpkAnalyzer::kStateReady)
            node->status = kBinderComplete;
        else if (a.State() == CpkAnalyzer::kStateFailed)
            node->status = kBinderError;
    }
    *out = node->status.load();
    node->busy.store(0, std::memory_order_release);
    return 0;
}

int criFsBinder_GetBinder(CriFsBinderId id, CriFsBinderHn* out)
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    CriFsBinderObj* node = nullptr;
    const int r = BoundNode(id, out != nullptr, &node);
    if (out)
        *out = node;
    return r;
}

// Looks a path up below a handle, or in everything bound if the handle is null. Not finding it is
// a success with outFound at 0.
int criFsBinder_Find(CriFsBinderHn binder, const char* path, CriFsBinderFileInfo* outInfo, int* outFound)
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    if (NotStarted())
        return -1;
    if (!path || !outInfo || !outFound) {
        CriFsReport("E2008073181");
        return -2;
    }
    *outInfo = {};
    *outFound = 0;
    if (binder && !IsLive(binder)) {
        CriFsReport("E2012120503:Binder handle is invalid.");
        return -1;
    }
    std::uint32_t id = 0;
    // The "ID=" form is honoured only with a handle; in a search of everything such a path is
    // taken literally.
    const int byId = binder ? IdPath(path, &id) : 0;
    if (byId < 0) {
        CriFsReport("CriFsBinder: the file id of %s does not fit in 32 bits", path);
        return 0;
    }
    // A path with an id is tried by id alone and does not fall back to its name.
    const bool hit = byId ? Search(binder, nullptr, id, outInfo) : Search(binder ? binder : &gRoot, path, -1, outInfo);
    if (!hit)
        *outInfo = {};
    *outFound = hit;
    return 0;
}

// The id is signed here, so ids above 2147483647 can be reached only through an "ID=" path.
int criFsBinder_FindById(CriFsBinderHn binder, std::int32_t id, CriFsBinderFileInfo* outInfo, int* outFound)
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    if (NotStarted())
        return -1;
    if (!outInfo || !outFound || id < 0) {
        CriFsReport("E2008073181");
        return -2;
    }
    *outInfo = {};
    if (binder && !IsLive(binder)) {
        CriFsReport("E2012120503:Binder handle is invalid.");
        return -1;
    }
    *outFound = Search(binder ? binder : &gRoot, nullptr, id, outInfo);
    if (!*outFound)
        *outInfo = {};
    return 0;
}

// Returns the size after extraction for a bound file, or else asks the device, which can block for
// about kSizeProbeMs. It does not hold the lock itself, so other threads can use the binder during
// the wait.
int criFsBinder_GetFileSize(CriFsBinderHn binder, const char* path, std::int64_t* out)
{
    if (!path || !out) {
        CriFsReport("E2008073181");
        return -2;
    }
    *out = -1;
    CriFsBinderFileInfo info{};
    int found = 0;
    if (criFsBinder_Find(binder, path, &info, &found) != 0)
        return -1;
    if (found) {
        *out = info.extractSize;
        return 0;
    }
    CriFsLoaderHn loader = nullptr;
    if (criFsLoader_CreateInternal(&loader) != 0) {
        CriFsReport("2012092101");
        return -1;
    }
    criFsLoader_SetCloseAfterLoad(loader, false);
    // Starts as an error so that a load that cannot even begin takes the failure path below.
    int status = kLoaderError;
    // A load of zero bytes without a buffer: the file's size is wanted, not its contents.
    if (criFsLoader_Load(loader, nullptr, path, 0, 0, nullptr, 0) == 0) {
        const std::int64_t until = Platform::GetTicks() + kSizeProbeMs * (Platform::kTicksPerSecond / 1000);
        // Unthreaded devices run only when stepped: this caller drives the probe.
        const bool step = !criFsDevice_Threaded();
        while (criFsLoader_GetStatus(loader, &status) == 0 && status == kLoaderLoading &&
               Platform::GetTicks() < until) {
            if (step) {
                criFsDevice_StepAll(true, true);
                // Checked again straight after the step, to save a sleep when that step finished
                // the load.
                if (criFsLoader_GetStatus(loader, &status) == 0 && status != kLoaderLoading)
                    break;
            }
            Kit::Sleep1ms();
        }
    }
    // Running out of time leaves the status at kLoaderLoading, which is treated as a failure like
    // any other.
    if (status == kLoaderComplete)
        criFsLoader_GetFileSize(loader, out);
    else
        CriFsReport("2012092102");
    criFsLoader_Destroy(loader);
    return status == kLoaderComplete ? 0 : -1;
}

int criFsBinder_GetLastIoError(CriFsBinderId id, int* out)
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    if (!out) {
        CriFsReport("E2012122701");
        return -2;
    }
    // Ids that are not archive binds give -1, and the call still succeeds.
    CriFsBinderObj* node = gStarted ? CpkNode(id) : nullptr;
    *out = node ? node->bind->analyzer.GetLastIoError() : -1;
    return 0;
}

bool criFsBinder_IsEmpty(CriFsBinderHn binder)
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    // An uninitialized module counts as empty. Binds in any state count as content, even failed
    // ones.
    return !gStarted || !(binder ? binder : &gRoot)->child;
}

// Eight bytes per index entry plus room for alignment: 100 entries need 832 bytes. An archive
// without an ITOC gives 0 and still succeeds.
int criFsBinder_GetWorkSizeForIdAccessTable(CriFsBinderId id, std::int32_t step, std::int32_t* out)
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    if (NotStarted())
        return -1;
    if (!out || step <= 0) {
        CriFsReport("E2011010301");
        return -2;
    }
    CriFsBinderObj* node = CpkNode(id);
    if (!node) {
        CriFsReport("E2011010302:No Cpk Binder.");
        return -1;
    }
    CpkAnalyzer& a = node->bind->analyzer;
    if (!a.HasItoc()) {
        CriFsReport("W2011010401:CpkIdAccessTable::CPK without ID information.");
        *out = 0;
        return 0;
    }
    *out = static_cast<std::int32_t>(a.GetIdIndexSize(static_cast<std::uint32_t>(step)) * 8 + kIdTableHeader);
    return 0;
}

int criFsBinder_CreateIdAccessTable(CriFsBinderId id, std::int32_t step, void* work, std::int32_t workSize)
{
    std::lock_guard<std::recursive_mutex> guard(gLock);
    std::int32_t need = 0;
    const int r = criFsBinder_GetWorkSizeForIdAccessTable(id, step, &need);
    if (r != 0)
        return r;
    if (!work || workSize < need) {
        CriFsReport("E2011010303:the size for work is too small.");
        return -1;
    }
    auto at = reinterpret_cast<std::uintptr_t>(work);
    at = (at + kBindAlign - 1) / kBindAlign * kBindAlign;
    // Counts the entries that fit after alignment. With 832 bytes at 0x1008, 24 are skipped and
    // 808 / 8 = 101 remain, enough for the 100 that were sized.
    const std::uint64_t capacity = (static_cast<std::uint64_t>(workSize) - (at - reinterpret_cast<std::uintptr_t>(work))) / 8;
    // CpkNode cannot return null here: the size query above found the node, and the lock has been
    // held since.
    return CpkNode(id)->bind->analyzer.BuildIdIndex(reinterpret_cast<std::uint64_t*>(at), capacity,
                                                     static_cast<std::uint32_t>(step))
               ? 0
               : -1;
}
