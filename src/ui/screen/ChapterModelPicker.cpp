/*
 * Forwards each command for the chapter menu's model object to a function pointer in one file-wide
 * table, which Install replaces as a whole. A null object or an empty slot makes a command do
 * nothing, so the calls may come before anything is installed.
 */
#include "ui/screen/ChapterModelPicker.h"

namespace {
ChapterModelPicker::cOps gModelPickerOps;
} // namespace

namespace ChapterModelPicker {

void Install(const cOps& ops)
{
    gModelPickerOps = ops;
}

void SetGroupCount(cObj* object, int count)
{
    if (object != nullptr && gModelPickerOps.setGroupCount != nullptr)
        gModelPickerOps.setGroupCount(object, count);
}

void Show(cObj* object)
{
    if (object != nullptr && gModelPickerOps.show != nullptr)
        gModelPickerOps.show(object);
}

int IsReady(const cObj* object)
{
    // Answering 1 here keeps a caller that waits for readiness from waiting on an object nothing
    // drives.
    if (object == nullptr || gModelPickerOps.isReady == nullptr)
        return 1;
    return gModelPickerOps.isReady(object);
}

void Turn(cObj* object, int direction)
{
    if (object != nullptr && gModelPickerOps.turn != nullptr)
        gModelPickerOps.turn(object, direction);
}

void Hide(cObj* object)
{
    if (object != nullptr && gModelPickerOps.hide != nullptr)
        gModelPickerOps.hide(object);
}

} // namespace ChapterModelPicker
