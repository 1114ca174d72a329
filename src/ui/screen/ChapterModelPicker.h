#pragma once
// The model object the chapter menu's model selection shows (objects
// 0xa8000 and 0xa8001): the screen creates and retires it; its commands go
// through the operations its class installs. Without them the object is
// only created, and counts as ready.

class cObj;

namespace ChapterModelPicker {

constexpr unsigned kObjectId = 0xa8000u, kVariantObjectId = 0xa8001u;

struct cOps {
    void (*setGroupCount)(cObj* object, int count) = nullptr;
    void (*show)(cObj* object) = nullptr;
    int (*isReady)(const cObj* object) = nullptr;
    // -1 one entry to the left, +1 to the right.
    void (*turn)(cObj* object, int direction) = nullptr;
    void (*hide)(cObj* object) = nullptr;
};
void Install(const cOps& ops);

void SetGroupCount(cObj* object, int count);
void Show(cObj* object);
int IsReady(const cObj* object);
void Turn(cObj* object, int direction);
void Hide(cObj* object);

} // namespace ChapterModelPicker
