#pragma once
// Whether the chapter-intro screens run. Least form until they exist: a
// word the screens (and the tests) set.

namespace ChapterIntroSequence {
int IsActive();
void SetActive(int active);
} // namespace ChapterIntroSequence
