/*
 * These helpers cover the stages of a storage request: the gate decides whether it may begin, the
 * descriptor functions prepare it, and KindRelease polls it to its end. The box and notice helpers
 * then ask or tell the player. No state is kept here; callers pass in their handles, boxes and
 * countdowns, which are updated in place.
 */
#include "save/SaveKindSupport.h"

#include "hw/os/MessageDialog.h"
#include "save/SaveData.h"
#include "save/SaveDialogs.h"
#include "save/SaveFront.h"
#include "save/ServiceLayer.h"
#include "save/SaveUiCalls.h"

#include <cstdio>
#include <iterator>

namespace {

constexpr int kNoticePriority = 255;
constexpr int kNoLayer = -1;

template <std::size_t N>
void CopyName(char16_t (&to)[N], const char* from)
{
    std::size_t i = 0;
    // At most N - 1 characters are copied, which leaves room for the terminator; a null source
    // gives an empty name. The cast through unsigned char keeps bytes above 0x7F from being
    // sign-extended.
    for (; from != nullptr && from[i] != '\0' && i + 1 < N; ++i)
        to[i] = static_cast<char16_t>(static_cast<unsigned char>(from[i]));
    to[i] = u'\0';
}

} // namespace

void FillContainerDesc(ServiceContainerDesc& desc, const char* displayName, const char* containerName,
                       std::uint32_t totalSize)
{
    ServiceClearContainerDesc(&desc);
    CopyName(desc.displayName, displayName);
    CopyName(desc.contentName, containerName);
    desc.declaredSize = totalSize;
}

void SetupFileDesc(ServiceFileDesc& desc, const char* name, void* data, std::uint32_t size,
                   ServiceCheckCallback check)
{
    ServiceClearFileDesc(&desc);
    std::snprintf(desc.name, sizeof desc.name, "%s", name);
    desc.data = data;
    desc.size = size;
    desc.result = kServiceNotFound;
    desc.check = check;
}

eKindGate KindGate()
{
    // Tested before the folder, so an unusable storage is reported as such even when no folder is
    // set.
    if (SaveFront::IsUnusable()) {
        SaveFront::MarkLost();
        return kGateUnusable;
    }
    return IsSaveFolderSet() ? kGateStart : kGateRefuse;
}

std::int32_t KindRelease(ServiceHandle& handle)
{
    const std::int32_t status = ServiceGetStatus(nullptr, handle);
    if (status == kServiceRunning)
        return kServiceRunning;
    ServiceRelease(handle);
    handle = 0;
    return status;
}

bool KindPostCorruptBox(std::uint32_t& box, int& countdown, const char* displayName)
{
    box = MessageDialogPost(0, &SaveMessageCorruptContents, displayName);
    if (box != 0)
        return true;
    countdown = kKindRepostFrames;
    return false;
}

int KindBoxAnswer(std::uint32_t& box)
{
    if (MessageDialogGetClosed(box) == 0)
        return -1;
    // The button has to be read before the box is released.
    const int button = MessageDialogGetButton(box);
    MessageDialogRelease(box);
    box = 0;
    return button == 0 ? 0 : 1;
}

bool KindOpenNotice(std::uint32_t message, bool requireHud)
{
    if (requireHud && !SaveUi::InterfaceUp())
        return false;
    SaveUi::OpenNoticeWindow(message, kNoticePriority, kNoLayer);
    return true;
}

bool KindNoticeDone()
{
    if (SaveUi::GetMessageWindowState() == 0)
        return false;
    SaveUi::CloseMessageWindow();
    return true;
}

bool ContainerNamed(const ServiceContainerDesc& desc, const char* name)
{
    std::size_t i = 0;
    for (; i < std::size(desc.contentName); ++i) {
        const char16_t want = static_cast<char16_t>(static_cast<unsigned char>(name[i]));
        // The terminator is compared too, so "SAVE" does not match a container called "SAVE1": at
        // index 4 the name has 0 and the field '1'. A field filled to its end without a terminator
        // never matches.
        if (desc.contentName[i] != want)
            return false;
        if (want == u'\0')
            return true;
    }
    return false;
}
