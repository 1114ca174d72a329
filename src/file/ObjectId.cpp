/*
 * Turns object ids into pack paths and short names, names back into ids, and swaps ids by the pair
 * lists of the current pack tables. The upper bits pick a two-letter prefix from one shared table
 * and the low 16 bits become four hex digits. Swaps happen only when the global hooks ask for
 * them, and hooks and tables are read anew on each remap, so a change takes effect at the next
 * call.
 */
#include "file/ObjectId.h"

#include "file/ObjPackTables.h"

#include <cstdio>
#include <cstring>

namespace {

struct cKindPrefix {
    int base;
    char prefix[3];
};

// Row n is kind n; rows 14 and 15 never match a path.
constexpr cKindPrefix kKindPrefixes[] = {
    {0x0, "sc"},     {0x10000, "pl"}, {0x20000, "em"}, {0x30000, "wp"}, {0x40000, "bg"}, {0x50000, "gm"},
    {0x60000, "et"}, {0x70000, "ef"}, {0x80000, "rp"}, {0x90000, "it"}, {0xa0000, "id"}, {0xb0000, "es"},
    {0xc0000, "bm"}, {0xd0000, "ic"}, {-1, "??"},      {-1, "??"},      {0x100000, "ct"},
};
constexpr int kKindCount = static_cast<int>(sizeof kKindPrefixes / sizeof kKindPrefixes[0]);
constexpr int kMaxObjectId = 0x10FFFF;
constexpr std::size_t kObjectNameSize = 7;

int NoMode()
{
    return 0;
}
constexpr ObjectId::cHooks kDefaultHooks = {NoMode, NoMode};
ObjectId::cHooks gHooks = kDefaultHooks;

const char* PrefixOfPath(int id)
{
    // Masking as unsigned clears the number and keeps the kind: 0x20040 becomes 0x20000 and finds
    // "em". A negative id matches no row.
    const int base = static_cast<int>(static_cast<unsigned>(id) & 0xFFFF0000u);
    for (const cKindPrefix& k : kKindPrefixes)
        if (k.base != -1 && k.base == base)
            return k.prefix;
    return nullptr;
}

// "pf\\pfNNNN.dat" (in its folder) or "pfNNNN.dat" for the two-letter
// prefix pf and number NNNN (four lower-case hex digits), written only when
// it fits; 1 then. Set by hand: the sets' readiness makes paths every frame.
int PrintPackName(char* dst, std::size_t dstSize, const char* prefix, int number, bool inFolder)
{
    static constexpr char kHexDigits[] = "0123456789abcdef";
    char text[16];
    std::size_t n = 0;
    if (inFolder) {
        text[n++] = prefix[0];
        text[n++] = prefix[1];
        text[n++] = '\\';
    }
    text[n++] = prefix[0];
    text[n++] = prefix[1];
    for (int shift = 12; shift >= 0; shift -= 4)
        text[n++] = kHexDigits[(number >> shift) & 0xF];
    std::memcpy(text + n, ".dat", 5);
    n += 4;
    // n leaves out the terminator, so a path with its folder needs at least 14 bytes; when the
    // text does not fit, dst is left untouched.
    if (dst == nullptr || n >= dstSize)
        return 0;
    std::memcpy(dst, text, n + 1);
    return 1;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Makes one step only: the first matching pair decides and its result is not looked up again. An
// id in no pair comes back unchanged.
int Swap(const cObjIdPair* pairs, int id, bool backwards)
{
    for (const cObjIdPair* p = pairs; p != nullptr && p->from != -1; ++p) {
        if (!backwards && p->from == id)
            return p->to;
        if (backwards && p->to == id)
            return p->from;
    }
    return id;
}

bool Produces(const cObjIdPair* pairs, int id)
{
    for (const cObjIdPair* p = pairs; p != nullptr && p->from != -1; ++p)
        if (p->to == id)
            return true;
    return false;
}

} // namespace

namespace ObjectId {

void SetHooks(const cHooks& hooks)
{
    // A null member falls back to NoMode, so the remap functions can call both hooks without a
    // test.
    gHooks.substitutionMode = hooks.substitutionMode ? hooks.substitutionMode : NoMode;
    gHooks.developmentSwap = hooks.developmentSwap ? hooks.developmentSwap : NoMode;
}

void ResetHooks()
{
    gHooks = kDefaultHooks;
}

} // namespace ObjectId

int MakeObjectPackPath(char* dst, std::size_t dstSize, int id)
{
    const char* prefix = PrefixOfPath(id);
    if (prefix == nullptr)
        return 0;
    // The folder and the file share the prefix.
    return PrintPackName(dst, dstSize, prefix, id & 0xFFFF, true);
}

int MakeObjectPackFileName(char* dst, std::size_t dstSize, int id)
{
    const char* prefix = PrefixOfPath(id);
    if (prefix == nullptr)
        return 0;
    return PrintPackName(dst, dstSize, prefix, id & 0xFFFF, false);
}

int MakeObjectName(char* dst, std::size_t dstSize, int id)
{
    if (dst == nullptr || dstSize < kObjectNameSize || id < 0 || id > kMaxObjectId)
        return 0;
    std::snprintf(dst, dstSize, "%s%04x", kKindPrefixes[id >> 16].prefix, id & 0xFFFF);
    return 1;
}

int ObjectNameToId(const char* name)
{
    if (name == nullptr || name[0] == '\0' || name[1] == '\0')
        return -1;
    int base = -1;
    for (int k = 0; k < kKindCount && base == -1; ++k)
        if (kKindPrefixes[k].base != -1 && name[0] == kKindPrefixes[k].prefix[0] &&
            name[1] == kKindPrefixes[k].prefix[1])
            base = kKindPrefixes[k].base;
    if (base == -1)
        return -1;
    int number = 0;
    // The terminator is no hex digit, so a short name ends the loop before anything past it is
    // read. Text after the sixth character is ignored: "pl0010.dat" gives 0x10010.
    for (int i = 2; i < 6; ++i) {
        const int d = HexDigit(name[i]);
        if (d < 0)
            return -1;
        number = number << 4 | d;
    }
    return base | number;
}

int RemapObjectId(int id)
{
    const cObjPackTables& t = ObjPackTables::Get();
    // The order matters: with both modes on, the built-in pairs take 0x60060 to 0x60070 and the
    // second swap takes it back.
    if (gHooks.substitutionMode() == 1)
        id = Swap(t.substitutions, id, false);
    if (gHooks.developmentSwap() != 0)
        id = Swap(t.developmentSubstitutions, id, false);
    return id;
}

int UnmapObjectId(int id)
{
    const cObjPackTables& t = ObjPackTables::Get();
    // An id that a development pair yields is kept as it is; for others only the first swap is
    // reversed.
    if (gHooks.developmentSwap() != 0 && Produces(t.developmentSubstitutions, id))
        return id;
    if (gHooks.substitutionMode() == 1)
        return Swap(t.substitutions, id, true);
    return id;
}

int IsResidentObjectId(int id)
{
    // Kinds 0, 8 and 0x10, and negative ids, count as resident without a look at the list.
    if (id < 0x10000 || (id >= 0x80000 && id <= 0x8FFFF) || (id >= 0x100000 && id <= 0x10FFFF))
        return 1;
    return ObjPackTables::IsNoPackId(id) ? 1 : 0;
}
