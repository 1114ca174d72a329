/*
 * Binds a texture reference to a layout pattern, a whole bank or a movie frame, and answers cell
 * queries by branching on which of them is the source. The pattern and cell pointers read the
 * layout's records in place, so they rely on the entry staying cached; the held entry and its
 * serial serve that purpose. GetCellSize is the base of the scaling helpers, and a bound reference
 * still gives no size until its bank is ready.
 */
#include "ui/layout/IdPatternRef.h"

#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"
#include "ui/layout/IdDataEntry.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdValues.h"
#include "ui/layout/IddFormat.h"

#include <algorithm>

using ByteLoad::LE16;

IdPatternRef::~IdPatternRef()
{
    DropHold();
}

// Clearing both fields makes a repeated call return at the null check, so Release followed by the
// destructor gives the hold back once.
void IdPatternRef::DropHold()
{
    if (heldEntry == nullptr)
        return;
    IdDataManager::DropHold(heldEntry, heldSerial);
    heldEntry = nullptr;
    heldSerial = 0;
}

void IdPatternRef::Release()
{
    DropHold();
    DropBank();
    bound = 0;
}

// Unlike SetTexture and SetMovie, this leaves heldEntry alone: a hold on an earlier entry survives
// the rebind until the caller drops it.
void IdPatternRef::BindToEntry(const IdDataEntry* entry, std::uint16_t patternId)
{
    DropBank();
    if (entry == nullptr || entry->ready == 0 || entry->data == nullptr) {
        bound = 0;
        return;
    }
    source = kSourceLayout;
    number = patternId;
    layoutEntry = entry;
    // A missing or refused bank does not stop the bind. The reference ends up bound, and the
    // queries then depend on IsReady.
    if (entry->bankSource != nullptr && bank.Bind(entry->bankSource, entry->bankSize) == 0)
        HwDebugPrint("[IdPatternRef] layout %d:%x: the bank table refused its bank", entry->kind,
                     static_cast<unsigned>(entry->number));
    layoutKind = entry->kind;
    layoutNumber = entry->number;
    patternRecords = entry->patterns.FirstRecords();
    pattern = entry->FindPattern(patternId);
    // The 16-bit cell offset counts from the first pattern record, not from this pattern's own. An
    // unknown pattern id leaves both pointers null with bound still 1, so CellCount gives 0 and
    // FindCell null.
    cells = pattern != nullptr ? patternRecords + LE16(pattern + Idd::kPatternCellsAt) : nullptr;
    bound = 1;
}

void IdPatternRef::SetTexture(const void* bankData, std::size_t size, std::uint16_t id)
{
    DropHold();
    BindBank(bankData, size, id);
}

void IdPatternRef::SetTexture(const cTextureBank* from, std::uint16_t id)
{
    DropHold();
    if (from == nullptr) {
        DropBank();
        bound = 0;
        return;
    }
    BindView(*from, id);
}

void IdPatternRef::SetMovie(std::uint32_t movieHandle)
{
    DropHold();
    BindMovie(movieHandle);
}

std::uint32_t IdPatternRef::CellCount() const
{
    if (source == kSourceLayout)
        return pattern != nullptr ? LE16(pattern + Idd::kPatternCellCountAt) : 0;
    return bank.GetCount();
}

const std::uint8_t* IdPatternRef::FindCell(std::uint32_t cellId) const
{
    if (bound == 0 || source != kSourceLayout || pattern == nullptr || cells == nullptr || IsReady() == 0)
        return nullptr;
    const std::uint32_t count = LE16(pattern + Idd::kPatternCellCountAt);
    for (std::uint32_t c = 0; c < count; ++c) {
        const std::uint8_t* cell = cells + Idd::kCellSize * c;
        // The stored id is one byte, so a cellId above 255 matches nothing; of duplicate ids the
        // first wins.
        if (cell[Idd::kCellIdAt] == cellId)
            return cell;
    }
    return nullptr;
}

int IdPatternRef::HasCell(std::uint32_t cellId) const
{
    if (bound == 0)
        return 0;
    switch (source) {
    case kSourceLayout: return FindCell(cellId) != nullptr ? 1 : 0;
    case kSourceBank: return cellId < bank.GetCount() ? 1 : 0;
    case kSourceMovie: return cellId == 0 ? 1 : 0;
    default: return 0;
    }
}

// Without a usable binding the low byte of the id is the answer, so 0x105 gives 5. In a ready
// layout, a cell that is not found gives texture 0.
std::uint32_t IdPatternRef::GetTextureIndex(std::uint32_t cellId) const
{
    if (!Usable())
        return cellId & 0xff;
    if (source == kSourceLayout) {
        const std::uint8_t* cell = FindCell(cellId);
        return cell != nullptr ? LE16(cell + Idd::kCellTextureAt) : 0;
    }
    return source == kSourceMovie ? 0 : cellId;
}

void IdPatternRef::TextureSize(float* width, float* height, std::uint32_t texture) const
{
    *width = static_cast<float>(bank.GetWidth(texture));
    *height = static_cast<float>(bank.GetHeight(texture));
}

int IdPatternRef::GetCellSize(float* width, float* height, std::uint32_t cellId) const
{
    if (!Usable())
        return 0;
    switch (source) {
    case kSourceLayout:
        if (const std::uint8_t* cell = FindCell(cellId)) {
            float w = 0.0f, h = 0.0f;
            // Cell edges are fractions of the texture: left 0.25 and right 0.75 on a texture 256
            // wide give 128 texels. A right edge smaller than the left gives a negative width.
            TextureSize(&w, &h, LE16(cell + Idd::kCellTextureAt));
            *width = (IdReadFloat(cell + Idd::kCellRightAt) - IdReadFloat(cell + Idd::kCellLeftAt)) * w;
            *height = (IdReadFloat(cell + Idd::kCellBottomAt) - IdReadFloat(cell + Idd::kCellTopAt)) * h;
        } else {
            // With no such cell the id itself serves as a texture number, and the answer is still
            // 1.
            TextureSize(width, height, cellId);
        }
        return 1;
    case kSourceBank: TextureSize(width, height, cellId); return 1;
    case kSourceMovie: TextureSize(width, height, 0); return 1;
    default: return 1;
    }
}

int IdPatternRef::GetLastCell(std::uint32_t* out) const
{
    if (!Usable())
        return 0;
    std::uint32_t last = 0;
    if (source == kSourceLayout) {
        const std::uint32_t count = CellCount();
        // Ids need not follow record order, so the largest is searched for: cells 0, 7, 3 give 7,
        // not 2.
        for (std::uint32_t c = 0; c < count && cells != nullptr; ++c)
            last = std::max<std::uint32_t>(last, cells[Idd::kCellSize * c + Idd::kCellIdAt]);
    } else if (bank.GetCount() > 0) {
        last = bank.GetCount() - 1;
    }
    *out = last;
    return 1;
}

int IdPatternRef::ScaleByCellSize(D3DXVECTOR4* out, const D3DXVECTOR4& in, std::uint32_t cellId) const
{
    // GetCellSize leaves its outputs untouched when it returns 0, so these zeros become the size
    // and x and y come out as 0.
    float w = 0.0f, h = 0.0f;
    const int sized = GetCellSize(&w, &h, cellId);
    *out = D3DXVECTOR4(in.x * w, in.y * h, in.z * 0.0f, in.w);
    return sized;
}

int IdPatternRef::DivideByCellSize(D3DXVECTOR4* out, const D3DXVECTOR4& in, std::uint32_t cellId) const
{
    float w = 0.0f, h = 0.0f;
    const int sized = GetCellSize(&w, &h, cellId);
    *out = D3DXVECTOR4(w != 0.0f ? in.x / w : 0.0f, h != 0.0f ? in.y / h : 0.0f, in.z, in.w);
    return sized;
}
