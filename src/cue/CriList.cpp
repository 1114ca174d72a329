/*
 * Links and unlinks caller-owned nodes in constant time, keeping head, tail and count in step; a
 * call that fails its opening checks is reported and changes nothing.
 */
#include "cue/CriList.h"

#include "platform/kit/Kit.h"

void CriList_PushBack(CriList* list, CriListNode* node)
{
    if (!list || !node || node->prev || node->next) {
        Kit::Report("E2009051101:CriList: Internal Error1");
        return;
    }
    if (!list->tail && list->head) {
        Kit::Report("E2009051104:CriList: Internal Error4");
        return;
    }
    node->prev = list->tail;
    if (list->tail)
        list->tail->next = node;
    else
        list->head = node;
    list->tail = node;
    ++list->count;
}

void CriList_PushFront(CriList* list, CriListNode* node)
{
    if (!list || !node || node->prev || node->next) {
        Kit::Report("E2009051102:CriList: Internal Error2");
        return;
    }
    if (!list->head && list->tail) {
        Kit::Report("E2009051103:CriList: Internal Error3");
        return;
    }
    node->next = list->head;
    if (list->head)
        list->head->prev = node;
    else
        list->tail = node;
    list->head = node;
    ++list->count;
}

// The node must be on this list: membership is not tested, and count drops for whichever node is
// passed.
void CriList_Remove(CriList* list, CriListNode* node)
{
    if (!list || !node) {
        Kit::Report("E2009051105:CriList: Internal Error5");
        return;
    }
    // Neighbours are bridged and the ends moved while the node still holds its links.
    if (node->prev)
        node->prev->next = node->next;
    if (node->next)
        node->next->prev = node->prev;
    if (list->head == node)
        list->head = node->next;
    if (list->tail == node)
        list->tail = node->prev;
    // PushBack and PushFront refuse a node with a link set, so clearing both lets it be pushed
    // again.
    node->prev = node->next = nullptr;
    --list->count;
}
