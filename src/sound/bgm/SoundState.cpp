#include "sound/bgm/SoundState.h"

#include <atomic>

namespace SoundState {
namespace {

std::atomic<std::uint32_t> gBits{0};
std::atomic<std::int32_t> gMusicEffectWord{0};

} // namespace

void Clear()
{
    gBits.store(0, std::memory_order_relaxed);
    gMusicEffectWord.store(0, std::memory_order_relaxed);
}

std::uint32_t GetBits() { return gBits.load(std::memory_order_relaxed); }
void SetBits(std::uint32_t bits) { gBits.store(bits, std::memory_order_relaxed); }
std::int32_t GetMusicEffectWord() { return gMusicEffectWord.load(std::memory_order_relaxed); }
void SetMusicEffectWord(std::int32_t word) { gMusicEffectWord.store(word, std::memory_order_relaxed); }

} // namespace SoundState
