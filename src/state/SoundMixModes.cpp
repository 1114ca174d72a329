/*
 * Holds two independent atomic switches; the setters fold any nonzero value to 1, so readers get 0
 * or 1.
 */
#include "state/SoundMixModes.h"

#include <atomic>

namespace SoundMixModes {
namespace {
std::atomic<int> gSlowed{0};
std::atomic<int> gIntro{0};
} // namespace
void SetSlowed(int on) { gSlowed = on != 0 ? 1 : 0; }
void SetIntro(int on) { gIntro = on != 0 ? 1 : 0; }
int IsSlowed() { return gSlowed.load(); }
int IsIntro() { return gIntro.load(); }
} // namespace SoundMixModes
