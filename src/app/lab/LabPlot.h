#pragma once
// The balance lab's picture of a game: income per minute on a log scale against game hours, the
// cities as bands with their arrival marked and named, the level-ups as ticks along the bottom,
// as one self-contained SVG document a designer opens in any browser.

#include "app/lab/LabRecord.h"

#include <string>

namespace omnibus {

/// The SVG document of `record` (an empty plot with its axes when nothing was sampled).
std::string LabPlotSvg(const LabRecord& record);

}  // namespace omnibus
