#pragma once
// The request machine of a save-data kind with one file (the continue data
// and the system data are twins): loads, saves, the deletion of a broken
// file the user agreed to, the notices and the question; the system data
// also loads and saves its image. What differs between the two is in the
// kind's traits. One action a step; a countdown holds the machine while a
// dialog waits to be posted again.

#include "save/ServiceTypes.h"

#include <cstdint>

struct cSingleFileTraits {
    const char* displayName;   // in the corrupt-contents box
    const char* containerName;
    const char* fileName;
    std::uint8_t* buffer;      // what the file is read into and written from
    std::uint32_t recordSize;
    ServiceCheckCallback check;
    int corruptFileState;      // a read's file found corrupt: a notice or the question
    int corruptSetState;       // the whole read reported corrupt: a notice or the box
    // A validated file in the buffer (null: it stays there).
    void (*loaded)(const std::uint8_t* buffer);
    // Fills the buffer with the record to write.
    void (*prepareSave)(std::uint8_t* buffer);
    // The write's request was released (or never started).
    void (*saveReleased)();
    // The image (system data only; null buffer: none).
    std::uint8_t* imageBuffer;
    void (*imageLoaded)(const std::uint8_t* buffer);
    void (*prepareImage)(std::uint8_t* buffer);
};

class cSingleFileKind {
public:
    enum eState : int {
        kIdle = 0,
        kLoad = 1,
        kLoadStatus = 2,
        kLoadDone = 3,
        kSave = 4,
        kSaveStatus = 5,
        kSaveDone = 6,
        kRewritten = 7,
        kRewriteEnd = 8,
        kDelete = 9,
        kDeleteStatus = 10,
        kDeleteDone = 11,
        kDeleteAll = 12,
        kDeleteAllStatus = 13,
        kDeleteAllDone = 14,
        kRetry = 15,
        kRetryDecide = 16,
        kQuestion = 17,
        kQuestionWait = 18,
        kCorruptBox = 19,
        kCorruptBoxWait = 20,
        kNoticeOtherOwner = 21,
        kNoticeReadFailed = 23,
        kNoticeSystemCorrupt = 25,
        kNoticeWriteFailed = 27,
        kNoticeDeleteFailed = 29,
        kImageLoad = 31,
        kImageLoadStatus = 32,
        kImageLoadDone = 33,
        kImageSave = 34,
        kImageSaveStatus = 35,
        kImageSaveDone = 36,
        kStates,
    };
    enum eOperation : int { kNone = 0, kLoading = 1, kSaving = 2 };

    explicit cSingleFileKind(const cSingleFileTraits& traits) : traits_(traits) {}

    // Idle, overall status 3, a cleared descriptor (file status 0). 1.
    int Init();
    // Refused (0) while an operation runs; 1 when started or when the
    // storage is unusable; 0 without a save folder.
    int Load();
    int Save();
    int LoadImage();
    // Straight into the image write, no checks.
    void SaveImage();
    // The operation's check passed (the continue data marks itself enabled
    // here, whatever follows).
    bool Busy() const { return operation_ != kNone; }

    int IsIdle() const { return state_ == kIdle ? 1 : 0; }
    // The count-down, else one action.
    void Step();

    // 1 loaded, 2 corrupt, 0 otherwise, from the overall and the file
    // status.
    int GetResult() const;
    std::int32_t OverallStatus() const { return overall_; }
    std::int32_t FileStatus() const { return desc_.result; }
    // Both statuses 3 unless keep is nonzero. 3.
    int ResetStatus(int keep);
    int State() const { return state_; }

private:
    int Start(int operation, int state, bool resetOverall);
    void End();
    void Notice(std::uint32_t message);
    void NoticeWait();
    // A read's request finished: where its statuses lead.
    void LoadFinished(void (*loaded)(const std::uint8_t*), const std::uint8_t* buffer);
    void SaveFinished();
    bool StoreStatusAndCancel();

    const cSingleFileTraits& traits_;
    ServiceContainerDesc container_ = {};
    ServiceFileDesc desc_ = {};
    ServiceHandle handle_ = 0;
    int state_ = kIdle;
    int operation_ = kNone;
    std::int32_t overall_ = kServiceNotFound;
    int countdown_ = 0;
    std::uint32_t box_ = 0;
    bool retry_ = false;
    bool rewrite_ = false;
};
