// The brush of a stored brush style (ESTILOFOND, 0 to 7): one mapping for every place that
// draws one (the colour dialog, the colour samples, the printed timetables), so a style
// looks the same wherever the user sees it.
#pragma once

#include <Qt>

// 0 solid, 1 clear, 2 horizontal, 3 vertical, 4 diagonal (forward: from the top-left
// down to the bottom-right, "\"), 5 inverse diagonal (backward: from the bottom-left up
// to the top-right, "/"), 6 cross, 7 diagonal cross; solid outside that range.
Qt::BrushStyle EstiloPincel(int estilo);
