/*
 * Implements two interchangeable tables of file operations: one reads regular files below a data
 * folder with POSIX calls, the other reads address ranges that were issued beforehand. Handles of
 * both kinds come from one fixed pool, which criFsIo_Initialize sets up and criFsIo_Finalize
 * drains. An open validates its path, takes a handle and records either a descriptor or a memory
 * pointer; size, read and close then work on that handle alone. The data folder and the table of
 * issued ranges are shared state, each under its own lock.
 */
#include "file/archive/CriFsIo.h"

#include "file/archive/CriFsReport.h"
#include "platform/kit/Kit.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kMemoryPrefix[] = "CRIFSMEM:";
constexpr std::size_t kMemoryPrefixLength = 9;
constexpr std::size_t kMemorySelectLength = 13;
constexpr std::size_t kParseMinLength = 28;
// Sixteen digits fill 64 bits; one more would shift the top digit out.
constexpr int kMaxHexDigits = 16;
constexpr int kIssuedPaths = 64;

Kit::cHandlePool gFiles;
bool gIoStarted = false;

Kit::cLock gFolderLock;
std::string gDataFolder;

// A zero address marks a free slot, which works because a null address is refused when a path is
// issued.
struct cIssued {
    std::uint64_t address, size;
};
Kit::cLock gIssuedLock;
cIssued gIssued[kIssuedPaths];

CriFsFileHn TakeHandle(const char* id)
{
    auto* f = static_cast<CriFsFileHn>(gFiles.Alloc());
    if (!f)
        CriFsReport("%s:Can not allocate file handle. (Increase max_files of CriFsConfiguration.)", id);
    return f;
}

// The path below the data folder, or false when it would leave it.
bool ConfinedPath(const char* path, std::string* out)
{
    std::string p(path);
    // Separators are unified before the checks, so "a\..\b" is caught like "a/../b". The loader
    // stores its paths with backslashes and depends on this.
    for (char& c : p)
        if (c == '\\')
            c = '/';
    if (p.empty() || p[0] == '/')
        return false;
    std::size_t start = 0;
    // Compares whole components: "a/../b" is refused at its second one, while "a..b" passes. At
    // the last component end is p.size(), so start goes past it and the loop ends.
    while (start <= p.size()) {
        std::size_t end = p.find('/', start);
        if (end == std::string::npos)
            end = p.size();
        if (p.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    Kit::cLockScope scope(gFolderLock);
    *out = gDataFolder.empty() ? p : gDataFolder + "/" + p;
    return true;
}

int NativeExists(const char* path, int* out)
{
    std::string full;
    struct stat st {};
    *out = ConfinedPath(path, &full) && ::stat(full.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
    return 0;
}

int NativeOpen(const char* path, int mode, int access, CriFsFileHn* out)
{
    if (!path || !out) {
        CriFsReport("E2008082750");
        return -1;
    }
    *out = nullptr;
    std::string full;
    if (!ConfinedPath(path, &full)) {
        CriFsReport("W2007060101:Can not open file. (err = %d, path = %s)", EACCES, path);
        return -1;
    }
    if (mode != kOpenExisting || access != kAccessRead) {
        // Writes are not offered: the game only reads its data.
        CriFsReport("W2007060101:Can not open file. (err = %d, path = %s)", EROFS, path);
        return -1;
    }
    int fd;
    do
        fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        CriFsReport("W2007060101:Can not open file. (err = %d, path = %s)", errno, path);
        return -1;
    }
    struct stat st {};
    // The size comes from the open descriptor, so it belongs to the file that will be read. A
    // directory can be opened read-only, so it has to be turned away here.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        CriFsReport("E2007060102:Can not get file size. (err = %d)", S_ISDIR(st.st_mode) ? EISDIR : errno);
        ::close(fd);
        return -1;
    }
    CriFsFileHn f = TakeHandle("E2008070911");
    if (!f) {
        ::close(fd);
        return -1;
    }
    f->fd = fd;
    f->size = st.st_size;
    *out = f;
    return 0;
}

// Serves both tables. A memory handle has no descriptor to close, and the memory behind it stays
// with whoever issued it.
int NativeClose(CriFsFileHn file)
{
    if (!file)
        return -1;
    if (!file->memory)
        ::close(file->fd);
    gFiles.Free(file);
    return 0;
}

int GetSize(CriFsFileHn file, std::int64_t* out)
{
    if (!file || !out)
        return -1;
    *out = file->size;
    return 0;
}

// The smallest of size, buffer and rest of the file: with a file of 100 bytes, position 90, size
// 20 and buffer 64 the result is 10. A negative size comes back negative, so both readers must
// treat anything below 1 as nothing to do.
std::int64_t Clamp(CriFsFileHn file, std::int64_t position, std::int64_t size, std::int64_t bufferSize)
{
    std::int64_t n = size < bufferSize ? size : bufferSize;
    if (position < 0 || position > file->size)
        return 0;
    return n < file->size - position ? n : file->size - position;
}

int NativeRead(CriFsFileHn file, std::int64_t position, std::int64_t size, void* buffer, std::int64_t bufferSize)
{
    if (!file || !buffer)
        return -1;
    const std::int64_t want = Clamp(file, position, size, bufferSize);
    std::int64_t done = 0;
    auto* out = static_cast<std::uint8_t*>(buffer);
    // pread may deliver less than asked, so it is repeated until the clamped count is there. It
    // takes an explicit position and leaves the descriptor's own offset alone.
    while (done < want) {
        const ssize_t n = ::pread(file->fd, out + done, static_cast<std::size_t>(want - done), position + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            CriFsReport("W2007060103:Reading error occurred. (err = %d)", errno);
            file->lastRead = -1;
            return -1;
        }
        if (n == 0)
            break; // the file shrank; the caller sees the short count
        done += n;
    }
    // The return value tells only success; the byte count is fetched afterwards through ReadSize.
    file->lastRead = done;
    return 0;
}

// Both read functions finish before they return, so a read is complete as soon as it has been
// issued.
int ReadComplete(CriFsFileHn, int* out)
{
    *out = 1;
    return 0;
}

int ReadSize(CriFsFileHn file, std::int64_t* out)
{
    if (!file || !out)
        return -1;
    *out = file->lastRead;
    return 0;
}

// Accepts any path; MemoryOpen does the real check against the issued ranges.
int MemoryExists(const char*, int* out)
{
    *out = 1;
    return 0;
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Needs a character that passed IsHex. Setting bit 0x20 folds upper case to lower: 'B' becomes
// 'b', giving 1 + 10 = 11.
int HexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// Hex digits from p up to the first other character; -1 digits on overflow.
int ParseHex(const char*& p, const char* end, std::uint64_t* out)
{
    int digits = 0;
    std::uint64_t v = 0;
    // p is the caller's cursor and stops on the first character that is not a digit. Leading zeros
    // count towards the digit limit.
    while (p < end && IsHex(*p)) {
        if (++digits > kMaxHexDigits)
            return -1;
        v = (v << 4) | static_cast<std::uint64_t>(HexValue(*p++));
    }
    *out = v;
    return digits;
}

// 0, or 1 bad address, 2 bad size.
int ParseBody(const char* path, std::size_t length, std::uint64_t* address, std::uint64_t* size)
{
    const char* end = path + length;
    // Skips the prefix and one separator of any kind. "CRIFSMEM:/1000.20" gives address 0x1000 and
    // size 0x20; whatever follows the size digits is ignored.
    const char* p = path + kMemoryPrefixLength + 1;
    if (p > end)
        return 1;
    if (ParseHex(p, end, address) <= 0 || *address == 0)
        return 1;
    if (p < end)
        ++p;
    if (ParseHex(p, end, size) <= 0)
        return 2;
    return 0;
}

// The range may lie anywhere inside an issued one. With 0x1000 issued for 0x100 bytes, 0x1080 with
// size 0x80 passes (0x80 <= 0x80) and size 0x81 fails (0x80 > 0x7F). Sizes are subtracted instead
// of adding address and size, which could wrap around.
bool IssuedRange(std::uint64_t address, std::uint64_t size)
{
    Kit::cLockScope scope(gIssuedLock);
    for (const cIssued& e : gIssued)
        if (e.address && address >= e.address && size <= e.size && address - e.address <= e.size - size)
            return true;
    return false;
}

int MemoryOpen(const char* path, int, int access, CriFsFileHn* out)
{
    if (!path || !out)
        return -1;
    *out = nullptr;
    const std::size_t length = std::strlen(path);
    if (length > 0x7FFFFFFF) {
        CriFsReport("E2012060602:Memory file path is out of singned 32 bit range.(path=%s)", path);
        return -1;
    }
    std::uint64_t address = 0, size = 0;
    const int bad = ParseBody(path, length, &address, &size);
    if (bad == 1) {
        CriFsReport("E2010111522:Invalid memory address.");
        return -1;
    }
    if (bad == 2) {
        CriFsReport("E2010111523:Invalid memory size.");
        return -1;
    }
    // A well-formed path is not enough: the range must still be in the table at the time of the
    // open.
    if (access != kAccessRead || !IssuedRange(address, size)) {
        CriFsReport("E2010111522:Invalid memory address.");
        return -1;
    }
    CriFsFileHn f = TakeHandle("E2010111502");
    if (!f)
        return -1;
    f->fd = -1;
    f->memory = reinterpret_cast<const std::uint8_t*>(static_cast<std::uintptr_t>(address));
    f->size = static_cast<std::int64_t>(size);
    *out = f;
    return 0;
}

int MemoryRead(CriFsFileHn file, std::int64_t position, std::int64_t size, void* buffer, std::int64_t bufferSize)
{
    if (!file || !buffer || !file->memory)
        return -1;
    const std::int64_t n = Clamp(file, position, size, bufferSize);
    if (n > 0)
        std::memcpy(buffer, file->memory + position, static_cast<std::size_t>(n));
    // A position at or past the end succeeds with a count of 0.
    file->lastRead = n > 0 ? n : 0;
    return 0;
}

const CriFsIoInterface kNative = {NativeExists, NativeOpen, NativeClose, GetSize, NativeRead, ReadComplete, ReadSize};
const CriFsIoInterface kMemory = {MemoryExists, MemoryOpen, NativeClose, GetSize, MemoryRead, ReadComplete, ReadSize};

} // namespace

const CriFsIoInterface* criFsIo_NativeInterface() { return &kNative; }
const CriFsIoInterface* criFsIo_MemoryInterface() { return &kMemory; }

std::size_t criFsIo_GetWorkSize(int maxFiles)
{
    return maxFiles > 0 ? Kit::cHandlePool::WorkSize(sizeof(CriFsFile), static_cast<std::size_t>(maxFiles)) : 0;
}

int criFsIo_Initialize(int maxFiles, void* work, std::size_t workSize)
{
    if (gIoStarted) {
        CriFsReport("E2008070901:CriFsIo is initialized twice.");
        return -1;
    }
    if (maxFiles > 0 && !gFiles.Create(sizeof(CriFsFile), static_cast<std::size_t>(maxFiles), work, workSize))
        return -3;
    gIoStarted = true;
    return 0;
}

void criFsIo_Finalize()
{
    if (!gIoStarted) {
        CriFsReport("E2008070902:CriFsIo is finalized before initialization.");
        return;
    }
    // Handles left open are closed first, so their descriptors are released before the pool that
    // records them goes away.
    for (std::size_t i = 0; i < gFiles.Count(); ++i)
        if (auto* f = static_cast<CriFsFileHn>(gFiles.Taken(i)))
            NativeClose(f);
    gFiles.Destroy();
    gIoStarted = false;
}

std::size_t criFsIo_OpenCount() { return gFiles.InUse(); }

void criFs_SetDataFolder(const char* folder)
{
    Kit::cLockScope scope(gFolderLock);
    gDataFolder = folder ? folder : "";
    // ConfinedPath adds its own slash, so trailing ones are dropped; a lone "/" is kept.
    while (gDataFolder.size() > 1 && gDataFolder.back() == '/')
        gDataFolder.pop_back();
}

bool criFs_IssueMemoryPath(const void* address, std::uint64_t size, char* out, std::size_t outSize)
{
    if (!address || !out)
        return false;
    const auto a = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address));
    // The text has 9 + 1 + 16 + 1 + 16 = 43 characters, so out needs 44 bytes with the terminator.
    const int n = std::snprintf(out, outSize, "%s/%016llx.%016llx", kMemoryPrefix, static_cast<unsigned long long>(a),
                                static_cast<unsigned long long>(size));
    if (n < 0 || static_cast<std::size_t>(n) >= outSize)
        return false;
    Kit::cLockScope scope(gIssuedLock);
    // Issuing an address again replaces its size instead of using a second slot, so one revoke
    // removes it.
    for (cIssued& e : gIssued)
        if (e.address == a) {
            e.size = size;
            return true;
        }
    for (cIssued& e : gIssued)
        if (!e.address) {
            e = {a, size};
            return true;
        }
    return false;
}

// Blocks later opens only. A handle already open keeps its pointer, so the memory must outlive it.
void criFs_RevokeMemoryPath(const void* address)
{
    const auto a = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address));
    Kit::cLockScope scope(gIssuedLock);
    for (cIssued& e : gIssued)
        if (e.address == a)
            e = {};
}

// Reads the text only and does not look at the issued ranges. When the size is bad, outAddress has
// already been written.
int criFs_ParseMemoryPath(const char* path, std::size_t length, std::uint64_t* outAddress, std::uint64_t* outSize)
{
    if (!path || !outAddress || !outSize) {
        CriFsReport("E2011051110");
        return -2;
    }
    if (length < kParseMinLength || std::strncmp(path, kMemoryPrefix, kMemoryPrefixLength) != 0) {
        CriFsReport("E2011051108:Invalid memory file path.");
        return -1;
    }
    const int bad = ParseBody(path, length, outAddress, outSize);
    if (bad == 1)
        CriFsReport("E2011051111:Invalid memory address.");
    else if (bad == 2)
        CriFsReport("E2011051112:Invalid memory size.");
    return bad ? -1 : 0;
}

// Looks at length and prefix alone; a path with a malformed body still counts as a memory path and
// fails when it is opened.
bool criFsIo_IsMemoryPath(const char* path)
{
    return path && std::strlen(path) >= kMemorySelectLength &&
           std::strncmp(path, kMemoryPrefix, kMemoryPrefixLength) == 0;
}
