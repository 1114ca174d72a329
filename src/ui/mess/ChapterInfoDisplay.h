#pragma once
// The epilogue presentation: background elements A (0x70800006), B
// (0x70800010) and C (0x70800011), a picture frame (0x70800012), one
// stage element a stage (0x70800021, then 0x70800024) whose thumbnail
// parts 101..125 take random sizes and fade out at the screen's edges, and
// three picture slots for pictures the scene code hands in. It runs along
// a time value the scene code feeds every frame (a music position or a
// frame count): a time that goes back restarts it from its data requests.
// One static presentation; every operation runs on the game task.

#include <cstdint>

class cHudWork;

// A picture handed in for a slot: kind 2 makes the fixed element of slots
// 0 and 1 (none for slot 2); other kinds show pattern and cell on the
// slot's element.
struct cChapterPicture {
    std::int32_t kind = 0;
    std::int32_t pattern = 0;
    std::int32_t cell = 0;
};

namespace ChapterInfoDisplay {

inline constexpr std::uint32_t kElementA = 0x70800006u, kElementB = 0x70800010u, kElementC = 0x70800011u,
                               kFrameElement = 0x70800012u, kExtraElement = 0x70800023u,
                               kPictureKind2Element = 0x70800030u, kFirstStage = 0x70800021u,
                               kLaterStage = 0x70800024u, kSlot0Element = 0x70800017u,
                               kSlotElement = 0x70800016u;
inline constexpr int kStages = 4, kThumbnailParts = 25, kFirstThumbnailPart = 101, kStagePriority = 70;
inline constexpr float kThumbnailWidth = 250.0f, kThumbnailHeight = 140.0f, kMinScale = 0.6f, kMaxScale = 1.3f,
                       kFadeEdge = 440.0f, kFadeWidth = 140.0f, kTimeStepFactor = 0.1f;

// Thumbnails of stage 0..3 (22, 22, 22, 5; 0 outside).
int ThumbnailCount(int stage);
// The edge fade of a thumbnail at layout x.
float EdgeAlpha(float x);
// The random scale source (tests: a fixed series); null: the built-in one.
using ScaleSource = float (*)(int stage, int thumbnail);
void SetScaleSource(ScaleSource source);

void Init();
void RequestData();
int IsDataReady();
void ReleaseData();
void Stop();
void Start();
void SetTime(float time);
void SetPicture0(const cChapterPicture& picture);
void SetPicture1(const cChapterPicture& picture);
void SetPicture2(const cChapterPicture& picture);
int IsStopped();
void Update();

// What the tests and the development start read.
float GetTime();
int GetStage();
int GetMode();
int IsReloading();
cHudWork* GetStageElement();
cHudWork* GetSlotElement(int slot);
cHudWork* GetElement(std::uint32_t id);
// The scale the thumbnail got at the stage's layout.
float GetThumbnailScale(int thumbnail);
// Requests counted for the layout data of an id (0 for others).
int GetRequestCount(std::uint32_t id);

} // namespace ChapterInfoDisplay
