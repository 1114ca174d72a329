#include "ui/layout/IdTextureRef.h"

#include "movie/MovieBindTexture.h"

void IdTextureRef::DropBank()
{
    if (bound != 0 || bank.IsBound())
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

void IdTextureRef::BindBank(const void* bankData, std::size_t size, std::uint16_t textureSet)
{
    if (bankData == nullptr) {
        bound = 0;
        return;
    }
    DropBank();
    bank.Bind(bankData, size);
    SetWhole(kSourceBank, textureSet);
}

void IdTextureRef::BindMovie(std::uint32_t movieHandle)
{
    DropBank();
    if (MovieBindTexture(bank, movieHandle) == 0) {
        bound = 0;
        return;
    }
    SetWhole(kSourceMovie, 0);
}

int IdTextureRef::HasValidTexture() const
{
    if (!bank.IsBound())
        return 0;
    const std::uint32_t width = bank.GetWidth(0);
    return width > 0 && width <= kMaxWidth ? 1 : 0;
}
