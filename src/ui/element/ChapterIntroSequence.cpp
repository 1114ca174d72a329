/*
 * Holds one atomic flag stored as 0 or 1, so SetActive(5) reads back as 1.
 */
#include "ui/element/ChapterIntroSequence.h"

#include <atomic>

namespace ChapterIntroSequence {

namespace {
std::atomic<int> gIntroActive{0};
}

int IsActive()
{
    return gIntroActive.load();
}

void SetActive(int active)
{
    gIntroActive.store(active != 0 ? 1 : 0);
}

} // namespace ChapterIntroSequence
