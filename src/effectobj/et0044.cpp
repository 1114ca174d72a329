#include "effectobj/et0044.h"

#include "esp/EspCallEffect.h"

namespace {

constexpr std::uint32_t kEt0044Banks[et0044::kKinds] = {
    0x30049, 0x3004b, 0x3004a, 0x3004e, 0x30051, 0x30051, 0x3004c, 0x3004c, 0x3004f, 0x30050, 0x30053,
};

} // namespace

std::uint32_t et0044::BankOfKind(int kind)
{
    return kind >= 0 && kind < kKinds ? kEt0044Banks[kind] : 0;
}

int et0044::Init()
{
    actionCode = -1;
    actionCodes = 0;
    dismissed = freeStanding = 0;
    return 1;
}

void et0044::SetActionCode(int code)
{
    actionCode = code;
    ++actionCodes;
}

void et0044::Dismiss()
{
    if (dismissed != 0)
        return;
    dismissed = 1;
    if (const std::uint32_t bank = BankOfKind(Kind()); bank != 0)
        EspManager::CallEffectOnObject(bank, kVanishEffect, nullptr, this, -1, nullptr, 0);
}

et0044* AsEt0044(cObj* object)
{
    return dynamic_cast<et0044*>(object);
}
