#pragma once
// The newspaper page's icon lists, drawn by the program at start-up and registered as cell
// pictures: ImageUma (sex), ImageTURF (course fitness backgrounds and the statistics column) and
// ImageList1 (finishing positions). They are drawn at several times the screen's resolution so they
// stay sharp on paper.
#include <QImage>

namespace harbrook::gui {

// Registers every picture once (further calls do nothing).
void RegisterNewsIcons();

// The pictures themselves, for the registration and for tests.
QImage SexIcon(int i);       // 1 colt, 2 filly, 3 gelding
QImage FitnessIcon(int i);   // 1 to 9 fitness codes, 10 none, 11 the statistics column
QImage PositionIcon(int i);  // finishing positions 1 to 28

}  // namespace harbrook::gui
