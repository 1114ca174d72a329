/*
 * Tracks which effect blocks are in use and makes their textures and models findable. Register
 * checks a block, stores its pointer in the bank and takes records from two pools shared by all
 * banks; Release hands them back with the last use. A record hangs in its bank's list and, for
 * numbers below 512, in a chain across banks. Bind stores the block alone. Blocks are not copied,
 * so their memory has to stay valid while a bank holds them. The pools and chains take no lock
 * here.
 */
#include "esp/EspBank.h"

#include <cstring>

namespace {

// Free calls this before it overwrites a record, so that a texture bank is unbound first. The
// empty overload for models lets the pool treat both types alike.
void ForgetRecord(EspTextureRec& r)
{
    r.bank.Unbind();
}
void ForgetRecord(EspModelRec&) {}

// A fixed pool of records with an in-use bitmap (record i is bit
// 0x80000000 >> (i % 32) of word i / 32) and a take cursor, and the chains
// of the numbers below 512 in registration order.
template <typename Rec>
class cRecordIndex {
public:
    static constexpr int kRecords = EspBank::kPoolRecords;
    static constexpr std::uint32_t kChains = EspBank::kChainedNumbers;

    void Reset()
    {
        // Only used records are freed. Free does not touch the chains, so the heads and tails are
        // cleared afterwards; otherwise they would point at emptied records.
        for (int i = 0; i < kRecords; ++i)
            if (Used(i))
                Free(&records_[i]);
        for (std::uint32_t n = 0; n < kChains; ++n)
            heads_[n] = tails_[n] = nullptr;
        cursor_ = 0;
    }

    // The first free record from the cursor on, wrapping; null when all are
    // in use.
    Rec* Take()
    {
        // After the last record is handed out the cursor is 1024, one past the end. Unless it went
        // back to 0 here, the search would start outside the bitmap, and i, which wraps at 1024,
        // could never meet it again to end the loop.
        if (cursor_ >= kRecords)
            cursor_ = 0;
        int i = cursor_;
        do {
            if (!Used(i)) {
                bits_[i / 32] |= Bit(i);
                // The next search starts behind this record, so a freed one waits until the cursor
                // comes round. With 0 to 2 taken and 1 freed again, the next take gives 3.
                cursor_ = i + 1;
                return &records_[i];
            }
            i = (i + 1) % kRecords;
        } while (i != cursor_);
        return nullptr;
    }

    // r must belong to this pool, as its index is a pointer difference. Except in Reset, it must
    // already be unchained: the empty record assigned here drops its links without mending its
    // neighbours.
    void Free(Rec* r)
    {
        const int i = static_cast<int>(r - records_);
        ForgetRecord(*r);
        *r = Rec{};
        bits_[i / 32] &= ~Bit(i);
    }

    void Chain(Rec* r)
    {
        if (r->number >= kChains)
            return;
        // A reference to the array slot, so the assignment at the end moves the stored tail. If
        // the chain was empty, the record becomes its head as well.
        Rec*& tail = tails_[r->number];
        r->chainPrev = tail;
        (tail ? tail->chainNext : heads_[r->number]) = r;
        tail = r;
    }

    // A missing neighbour means the record is at that end, so the head or tail moves instead.
    // Taking B out of A, B, C joins A and C; taking out a sole record leaves both ends null. The
    // number must still be the one it was chained under.
    void Unchain(Rec* r)
    {
        if (r->number >= kChains)
            return;
        (r->chainPrev ? r->chainPrev->chainNext : heads_[r->number]) = r->chainNext;
        (r->chainNext ? r->chainNext->chainPrev : tails_[r->number]) = r->chainPrev;
        r->chainPrev = r->chainNext = nullptr;
    }

    const Rec* Head(std::uint32_t number) const { return number < kChains ? heads_[number] : nullptr; }

    int InUse() const
    {
        int n = 0;
        for (std::uint32_t word : bits_)
            n += __builtin_popcount(word);
        return n;
    }

private:
    // Record 33, for example, is bit 0x40000000 of word 1.
    static std::uint32_t Bit(int i) { return 0x80000000u >> (i % 32); }
    bool Used(int i) const { return (bits_[i / 32] & Bit(i)) != 0; }

    Rec records_[kRecords];
    std::uint32_t bits_[kRecords / 32] = {};
    Rec* heads_[kChains] = {};
    Rec* tails_[kChains] = {};
    int cursor_ = 0;
};

cRecordIndex<EspTextureRec> gTextures;
cRecordIndex<EspModelRec> gModels;

// Works like Chain but on the bank's own list and for any number, so records from 512 on are found
// only through their bank.
template <typename Rec>
void Append(Rec*& head, Rec*& tail, Rec* r)
{
    r->prev = tail;
    (tail ? tail->next : head) = r;
    tail = r;
}

// Gives every record of a bank list back to its pool.
template <typename Rec>
void ReleaseList(cRecordIndex<Rec>& index, Rec*& head, Rec*& tail)
{
    for (Rec* r = head; r != nullptr;) {
        // The link is read first because Free empties the record. Unchain comes before Free for
        // the same reason: it needs the number and the chain links.
        Rec* next = r->next;
        index.Unchain(r);
        index.Free(r);
        r = next;
    }
    head = tail = nullptr;
}

template <typename Rec>
int FindInList(const Rec* head, std::uint32_t number, const Rec** out)
{
    // The list keeps the order of the block's table, so of several records with one number the
    // first in the table wins.
    for (const Rec* r = head; r != nullptr; r = r->next) {
        if (r->number == number) {
            *out = r;
            return 1;
        }
    }
    *out = nullptr;
    return 0;
}

EspModelFile FirstOfExt(const cDatPack& pack, const char* ext)
{
    const int i = pack.IndexByExt(ext, 0);
    return {pack.GetData(i), pack.GetSize(i)};
}

int FindIn(const Ef2::Ef2Table& table, std::uint32_t key, Ef2::EffectDef* out)
{
    *out = Ef2::EffectDef(table.Find(key));
    // A missing key makes Find return null, and a view of null converts to false.
    return *out ? 1 : 0;
}

} // namespace

// Gives no records back. A bank in use has to go through Release first, or its records stay taken
// in the pools.
void EspBank::Init()
{
    name[0] = 0;
    data = nullptr;
    dataSize = 0;
    textures = lastTexture = nullptr;
    models = lastModel = nullptr;
    useCount = 0;
}

std::string_view EspBank::Name() const
{
    return std::string_view(name, strnlen(name, kNameSize));
}

// The caller has made sure that the bank is free and the block checked. Clearing the lists of a
// bank in use would lose its records. A name of 8 or more characters fills the field and leaves no
// terminator.
void EspBank::Take(std::uint32_t owner, const char* bankName, const void* block, std::size_t size)
{
    ownerId = owner;
    // Up to and including the terminator, at most the field.
    for (std::size_t i = 0; i < kNameSize; ++i)
        if ((name[i] = bankName[i]) == 0)
            break;
    data = block;
    dataSize = size;
    textures = lastTexture = nullptr;
    models = lastModel = nullptr;
}

const void* EspBank::Register(std::uint32_t owner, const char* bankName, const void* block, std::size_t size,
                              bool withSwitches)
{
    // An empty name is refused because name[0] is what marks a bank as used.
    if (bankName == nullptr || bankName[0] == 0 || !IsEf2(block, size))
        return nullptr;
    if (IsUsed()) {
        // The pointers are compared, not the contents, so an equal block at another address is
        // refused. On a repeat the owner and name passed in are ignored.
        if (data != block)
            return nullptr;
        ++useCount;
        return block;
    }
    if (!Ef2::Ef2Block::Check(block, size, withSwitches))
        return nullptr;
    // Comes before the two calls below, which read data, dataSize and ownerId and append to the
    // lists cleared here.
    Take(owner, bankName, block, size);
    useCount = 1;
    RegisterTextures();
    RegisterModels();
    return block;
}

void EspBank::Bind(std::uint32_t owner, const char* bankName, const void* block, std::size_t size, bool withSwitches)
{
    if (IsUsed() || bankName == nullptr || bankName[0] == 0 || !Ef2::Ef2Block::Check(block, size, withSwitches))
        return;
    // useCount is not raised, so after Init or Release it stays 0 and a single Release frees the
    // bank.
    Take(owner, bankName, block, size);
}

void EspBank::RegisterTextures()
{
    const Ef2::Ef2Table table = Ef2::Ef2Block(data).Textures();
    const auto* end = static_cast<const std::uint8_t*>(data) + dataSize;
    for (std::uint32_t i = 0, n = table.Count(); i < n; ++i) {
        EspTextureRec* r = gTextures.Take();
        // A full pool skips the texture but does not fail the registration.
        if (r == nullptr)
            continue;
        r->ownerId = ownerId;
        r->number = table.Key(i);
        const std::uint8_t* wtb = table.Target(i);
        // The size runs to the end of the block, the same extent that the check gave its view. On
        // failure the record is in no list or chain yet, so Free alone undoes the take.
        if (r->bank.Bind(wtb, static_cast<std::size_t>(end - wtb)) == 0) {
            gTextures.Free(r);
            continue;
        }
        gTextures.Chain(r);
        Append(textures, lastTexture, r);
    }
}

void EspBank::RegisterModels()
{
    const Ef2::Ef2Table table = Ef2::Ef2Block(data).Models();
    const auto* end = static_cast<const std::uint8_t*>(data) + dataSize;
    for (std::uint32_t i = 0, n = table.Count(); i < n; ++i) {
        const std::uint8_t* at = table.Target(i);
        const cDatPack pack(at, static_cast<std::uint32_t>(end - at));
        EspModelRec* r = gModels.Take();
        if (r == nullptr)
            continue;
        r->ownerId = ownerId;
        r->number = table.Key(i);
        r->pack = pack;
        // The first file of each extension is looked up once here and kept in the record.
        r->wmb = FirstOfExt(pack, "wmb");
        r->wtb = FirstOfExt(pack, "wtb");
        r->txt = FirstOfExt(pack, "txt");
        gModels.Chain(r);
        Append(models, lastModel, r);
    }
}

int EspBank::Release()
{
    if (!IsUsed())
        return 0;
    // After three registrations, two releases only count down to 1 and the third gives everything
    // back. A bound bank with a count of 0 goes straight on to that part.
    if (useCount > 1) {
        --useCount;
        return 1;
    }
    useCount = 0;
    ReleaseList(gTextures, textures, lastTexture);
    ReleaseList(gModels, models, lastModel);
    name[0] = 0;
    data = nullptr;
    dataSize = 0;
    return 1;
}

int EspBank::FindEffect(const void* block, std::uint32_t key, Ef2::EffectDef* out)
{
    *out = Ef2::EffectDef();
    return block ? FindIn(Ef2::Ef2Block(block).Effects1(), key, out) : 0;
}

int EspBank::FindEffectHigh(const void* block, std::uint32_t key, Ef2::EffectDef* out)
{
    *out = Ef2::EffectDef();
    return block ? FindIn(Ef2::Ef2Block(block).Effects2(), key, out) : 0;
}

int EspBank::FindTexture(std::uint32_t number, const EspTextureRec** out) const
{
    return FindInList(textures, number, out);
}

int EspBank::FindModel(std::uint32_t number, const EspModelRec** out) const
{
    return FindInList(models, number, out);
}

// Once the bank of the oldest record is released, the next oldest moves up and is returned
// instead.
const EspTextureRec* EspBank::ChainedTexture(std::uint32_t number)
{
    return gTextures.Head(number);
}

const EspModelRec* EspBank::ChainedModel(std::uint32_t number)
{
    return gModels.Head(number);
}

void EspBank::ResetIndexes()
{
    gTextures.Reset();
    gModels.Reset();
}

int EspBank::TextureRecordsInUse()
{
    return gTextures.InUse();
}

int EspBank::ModelRecordsInUse()
{
    return gModels.InUse();
}
