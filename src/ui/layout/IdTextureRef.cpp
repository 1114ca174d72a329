/*
 * Binds a texture bank from bytes, from another bank or from a movie. Each bind drops the held
 * bank first and, on success, ends in SetWhole, which marks the reference bound and clears its
 * pattern pointers. A failed bind clears only the bound flag, so source and number keep their
 * earlier values.
 */
#include "ui/layout/IdTextureRef.h"

#include "hw/debug/HwDebug.h"
#include "movie/MovieBindTexture.h"

void IdTextureRef::DropBank()
{
    if (bank.IsBound())
        bank.Unbind();
}

void IdTextureRef::SetWhole(std::int32_t wholeSource, std::uint16_t wholeNumber)
{
    layoutNumber = 0;
    pattern = patternRecords = cells = nullptr;
    source = wholeSource;
    number = wholeNumber;
    layoutKind = -1;
    bound = 1;
}

int IdTextureRef::BindBank(const void* bankData, std::size_t size, std::uint16_t textureSet)
{
    DropBank();
    if (bankData == nullptr) {
        bound = 0;
        return 0;
    }
    if (bank.Bind(bankData, size) == 0) {
        HwDebugPrint("[IdTextureRef] texture set %u: the bank table refused its bank (%zu bytes)", textureSet, size);
        bound = 0;
        return 0;
    }
    SetWhole(kSourceBank, textureSet);
    return 1;
}

int IdTextureRef::BindView(const cTextureBank& from, std::uint16_t textureSet)
{
    DropBank();
    // The old bank is already dropped here, so the source must not be this reference's own bank.
    if (!from.IsBound()) {
        bound = 0;
        return 0;
    }
    bank.Attach(from.records, from.count);
    bank.data = from.data;
    SetWhole(kSourceBank, textureSet);
    return 1;
}

int IdTextureRef::BindMovie(std::uint32_t movieHandle)
{
    DropBank();
    if (MovieBindTexture(bank, movieHandle) == 0) {
        // Dropped again so that nothing a failed movie bind put into the bank remains.
        DropBank();
        bound = 0;
        return 0;
    }
    SetWhole(kSourceMovie, 0);
    return 1;
}

int IdTextureRef::HasValidTexture() const
{
    if (!bank.IsBound())
        return 0;
    const std::uint32_t width = bank.GetWidth(0);
    return width > 0 && width <= kMaxWidth ? 1 : 0;
}
