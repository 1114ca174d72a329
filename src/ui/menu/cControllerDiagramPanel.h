#pragma once
// The controls page's controller diagram (0x60101000..0x60104000): part 1
// shows the diagram picture of a layout, cell 0 for the pad and 1 for the
// keyboard; 0x60101000 has none.

#include "ui/element/cHudWork.h"

class cControllerDiagramPanel : public cHudWork {
public:
    static constexpr std::uint32_t kNoDiagram = 0x60101000u;

    void OnInputModeChanged(int usePad) override;
    // Shows the picture of that diagram id and keeps it for the redraws.
    void ShowDiagram(std::uint32_t hudId, int usePad);
    // The pattern of a diagram id, 0 for none.
    static int DiagramPattern(std::uint32_t hudId);

private:
    std::uint32_t diagramId = 0;
};
