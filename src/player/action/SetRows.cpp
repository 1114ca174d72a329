// The rows of one action set in the handler tables.

#include "player/pl0000.h"

void pl0000::FillSetRows(HandlerTable& check, HandlerTable& exec, Handler checkHandler,
                         std::span<const cActionRow> rows)
{
    for (const cActionRow& r : rows) {
        check[static_cast<std::size_t>(r.action)] = checkHandler;
        exec[static_cast<std::size_t>(r.action)] = r.exec;
    }
}
