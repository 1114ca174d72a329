#include "ui/PromptHolder.h"

namespace {

struct cHolder {
    int element = 0;
    int shown = 0;
    int request = 0;
    int requests = 0;
    int closes = 0;
};

cHolder gHolder;

} // namespace

void PromptHolder::RequestShow()
{
    gHolder.request = 1;
    ++gHolder.requests;
}

void PromptHolder::Close()
{
    ++gHolder.closes;
    gHolder.element = 0;
    gHolder.shown = 0;
    gHolder.request = 0;
}

void PromptHolder::Update()
{
    if (gHolder.request == 1 && gHolder.shown == 0) {
        gHolder.element = 1;
        gHolder.shown = 1;
    }
    gHolder.request = 0;
}

int PromptHolder::IsShown()
{
    return gHolder.shown;
}

int PromptHolder::HasElement()
{
    return gHolder.element;
}

int PromptHolder::RequestWord()
{
    return gHolder.request;
}

int PromptHolder::RequestCount()
{
    return gHolder.requests;
}

int PromptHolder::CloseCount()
{
    return gHolder.closes;
}

void PromptHolder::Reset()
{
    gHolder = cHolder{};
}
