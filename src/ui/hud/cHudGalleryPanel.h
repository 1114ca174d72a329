#pragma once
// The gallery's picture panel (0x60900015): six pictures a page, page
// arrows hidden on the first and last pages, a detail view and a caption.
// A page change after the first page was set, or entering the detail,
// starts a transition outside the slideshow; IsBusy answers 1 while it
// runs. Setters take the element's lock.

#include "ui/element/cHudMenuWork.h"

#include <mutex>

class cHudGalleryPanel : public cHudMenuWork {
public:
    static constexpr std::uint32_t kHudId = 0x60900015u;
    static constexpr int kPictures = 6, kOneFrameIndex = 6, kTransitionFrames = 20;
    static constexpr int kPrevArrowPart = 100, kNextArrowPart = 101, kCaptionPart = 200, kFirstPicturePart = 10;

    int Start() override;
    void Update() override;

    void SetFirstPage(int flag);
    void SetLastPage(int flag);
    void SetPage(int page);
    void SetIndex(int index);
    void SetDetail(int flag);
    void SetCaption(int flag);
    void SetSlideshow(int flag) { slideshow = flag; }
    int IsBusy() const { return transition > 0 ? 1 : 0; }
    int GetPage() const { return page; }
    int GetIndex() const { return index; }

private:
    std::mutex lock;
    std::int32_t firstPage = 0, lastPage = 0;
    std::int32_t page = 0, pageSet = 0;
    std::int32_t index = 0, oneFrame = 0;
    std::int32_t detail = 0, caption = 0, slideshow = 0;
    std::int32_t transition = 0;
};
