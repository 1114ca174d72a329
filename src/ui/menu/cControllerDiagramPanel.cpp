/*
 * Chooses the diagram picture by id and input mode; an id without a pattern is remembered but
 * leaves the picture unchanged.
 */
#include "ui/menu/cControllerDiagramPanel.h"

int cControllerDiagramPanel::DiagramPattern(std::uint32_t hudId)
{
    switch (hudId) {
    case 0x60102000u:
        return 384;
    case 0x60103000u:
        return 385;
    case 0x60104000u:
        return 386;
    default:
        return 0;
    }
}

void cControllerDiagramPanel::ShowDiagram(std::uint32_t hudId, int usePad)
{
    diagramId = hudId;
    const int pattern = DiagramPattern(hudId);
    if (pattern != 0)
        SetPartPattern(1, pattern, usePad != 0 ? 0 : 1, 1, 0);
}

void cControllerDiagramPanel::OnInputModeChanged(int usePad)
{
    // Until ShowDiagram has kept an id, the element's own id decides.
    ShowDiagram(diagramId != 0 ? diagramId : GetHudId(), usePad);
}
