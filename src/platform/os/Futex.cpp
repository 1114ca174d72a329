#include "platform/os/Futex.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>

namespace Platform {

static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t), "a futex is a plain 32-bit word");

namespace {
long Futex(std::atomic<std::uint32_t>& word, int op, std::uint32_t value, std::uint32_t bits)
{
    return syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), op | FUTEX_PRIVATE_FLAG, value, nullptr,
                   nullptr, bits);
}
} // namespace

void FutexWait(std::atomic<std::uint32_t>& word, std::uint32_t expected, std::uint32_t bits)
{
    // EAGAIN (the word changed), EINTR and a wake all return: the caller looks.
    Futex(word, FUTEX_WAIT_BITSET, expected, bits);
}

int FutexWake(std::atomic<std::uint32_t>& word, std::uint32_t bits)
{
    const long woken = Futex(word, FUTEX_WAKE_BITSET, INT_MAX, bits);
    return woken > 0 ? static_cast<int>(woken) : 0;
}

} // namespace Platform
