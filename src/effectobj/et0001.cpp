#include "effectobj/et0001.h"

#include "esp/EspCallEffect.h"

#include <mutex>

namespace {

struct cEt0001Record {
    std::mutex lock;
    et0001::cCall last;
};

cEt0001Record& Et0001Record()
{
    static cEt0001Record r;
    return r;
}

void NoteEt0001(et0001::eCall call, const cObj* line, std::uint32_t owner, int number)
{
    cEt0001Record& r = Et0001Record();
    std::lock_guard<std::mutex> hold(r.lock);
    r.last = {call, line, owner, number};
}

void AttachEndOf(cGameObj* line, int end, cGameObj* object, int bone, const D3DXVECTOR4& offset)
{
    auto* l = dynamic_cast<et0001*>(line);
    if (l == nullptr)
        return;
    l->ends[end].Set(object);
    if (end == 1)
        l->endAtPoint = 0;
    l->endBones[end] = bone;
    l->endOffsets[end] = offset;
    NoteEt0001(end == 0 ? et0001::eCall::AttachStart : et0001::eCall::AttachEnd, line, 0, bone);
}

} // namespace

void et0001::AttachStart(cGameObj* line, cGameObj* object, int bone, const D3DXVECTOR4& offset)
{
    AttachEndOf(line, 0, object, bone, offset);
}

void et0001::AttachEnd(cGameObj* line, cGameObj* object, int bone, const D3DXVECTOR4& offset)
{
    AttachEndOf(line, 1, object, bone, offset);
}

void et0001::StartEffect(cGameObj* line, std::uint32_t owner, int effect)
{
    auto* l = dynamic_cast<et0001*>(line);
    if (l == nullptr)
        return;
    EspManager::KillByKey(0, l, 0);
    l->effectOwner = owner;
    l->effectNumber = effect;
    EspManager::CallEffectOnObject(owner, effect, &l->timeScaleHandle, l, -1, l, 0);
    NoteEt0001(eCall::StartEffect, line, owner, effect);
}

void et0001::StopEffect(cGameObj* line)
{
    auto* l = dynamic_cast<et0001*>(line);
    if (l == nullptr)
        return;
    if (l->effectNumber >= 0)
        EspManager::KillByKey(0, l, 0);
    l->effectNumber = -1;
    NoteEt0001(eCall::StopEffect, line, l->effectOwner, -1);
}

void et0001::AttachEndToPoint(cGameObj* line, const D3DXVECTOR4& point)
{
    auto* l = dynamic_cast<et0001*>(line);
    if (l == nullptr)
        return;
    l->ends[1].Set(nullptr);
    l->endAtPoint = 1;
    l->endPoint = point;
}

void et0001::SetParams(cGameObj* line, float value, float second)
{
    if (auto* l = dynamic_cast<et0001*>(line)) {
        l->params[0] = value;
        l->params[1] = second;
    }
}

void et0001::SetLifetime(cGameObj* line, float frames, int value)
{
    if (auto* l = dynamic_cast<et0001*>(line)) {
        l->lifetime = frames;
        l->lifetimeValue = value;
    }
}

et0001::cCall et0001::LastCall()
{
    cEt0001Record& r = Et0001Record();
    std::lock_guard<std::mutex> hold(r.lock);
    return r.last;
}

void et0018::SetTarget(cGameObj* attention, cGameObj* target)
{
    if (auto* a = dynamic_cast<et0018*>(attention))
        a->target.Set(target);
}
