/*
 * Keeps the backdrop behind the option pages in step with the game: each Update reads the current
 * chapter and difficulty and turns them into part cells through two static lookups. OnOpen creates
 * a second element whose marks give the pointer part its position, and OnClose closes it. The
 * chapter and difficulty are still drawn when that element could not be created.
 */
#include "ui/menu/cOptionBackdrop.h"

#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "ui/element/HudWorkManager.h"

namespace {

constexpr int kDifficultyCells[] = {5, 6, 2, 3, 7};
constexpr int kChapterPart = 6, kFramePart = 1, kMarkPart = 10, kHiddenPart = 60, kDifficultyPart = 61,
              kPointerPart = 62, kCompanionMarkBase = 704;
constexpr float kLastChapterY = 30.0f;

} // namespace

int cOptionBackdrop::ChapterCell(int chapter)
{
    // Chapter 0 takes the last cell, 19, which no numbered chapter uses: chapters 1 to 19 map to
    // cells 0 to 18.
    if (chapter == 0)
        return kLastChapter;
    return chapter >= 1 && chapter <= kLastChapter ? chapter - 1 : -1;
}

int cOptionBackdrop::DifficultyCell(int difficulty)
{
    return difficulty >= 0 && difficulty < 5 ? kDifficultyCells[difficulty] : -1;
}

int cOptionBackdrop::Start()
{
    cHudWork::Start();
    const D3DXVECTOR4 a = GetPartBasePosition(kMarkPart), b = GetPartBasePosition(kFramePart);
    offset = D3DXVECTOR4(a.x - b.x, a.y - b.y, a.z - b.z, 0.0f);
    PlayAll(kPlay);
    return 1;
}

void cOptionBackdrop::OnOpen()
{
    companion = HudWorkManager::Create(kCompanionId, 255, -1);
    if (companion != nullptr)
        companion->SetLayer(GetLayer());
}

void cOptionBackdrop::OnClose() { HudCloseHeld(companion); }

void cOptionBackdrop::Update()
{
    WatchInputDevice();
    const int chapter = SceneManager::GetChapter();
    const int cell = ChapterCell(chapter);
    if (cell >= 0)
        SetPartCell(kChapterPart, cell, 1, 0);
    if (chapter == kLastChapter) {
        D3DXVECTOR4 at = GetPartBasePosition(kFramePart);
        at.y = kLastChapterY;
        SetPartPosition(kFramePart, at);
        SetPartVisible(kHiddenPart, 0, 1);
    }
    const int difficulty = gGameProgress.difficulty;
    const int difficultyCell = DifficultyCell(difficulty);
    if (difficultyCell < 0)
        return;
    SetPartCell(kDifficultyPart, difficultyCell, 1, 0);
    // The companion's difficulty marks are numbered downwards: difficulty 0 uses part 704 and
    // difficulty 3 part 701.
    if (companion != nullptr)
        SetPartPosition(kPointerPart, companion->GetPartBasePosition(kCompanionMarkBase - difficulty));
}
