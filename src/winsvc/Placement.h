#pragma once

class QWidget;

namespace winsvc {

// The remembered placement, read once at start-up.
struct Placement {
    int Centre = 0;
    int PosLeft = 0; // twips
    int PosTop = 0;  // twips
};
Placement& PlacementState();

void ReadPlacement();         // "POSITION" Centre, Left, Top
void PlaceWindow(QWidget* w); // centred (outer frame) or PosLeft/PosTop
void SetClientSize(QWidget* w, int widthTwips, int heightTwips); // top-left corner kept
void CentreWindow(QWidget* w); // centred on its screen, outer frame

} // namespace winsvc
