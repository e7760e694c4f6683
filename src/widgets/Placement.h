#pragma once

class QWidget;

namespace settings {
class Options;
}

namespace widgets {

// Centred (outer frame) when "POSITION" "Centre" is nonzero, else at "Left" and "Top" (twips),
// as the options were loaded at start-up.
void PlaceWindow(QWidget* w, const settings::Options& options);
void SetClientSize(QWidget* w, int widthTwips, int heightTwips); // top-left corner kept
void CentreWindow(QWidget* w); // centred on its screen, outer frame

} // namespace widgets
