/*
 * Turns a LabRecord into the text of an SVG page by appending elements to one string. AxesOf first
 * scans the cities and their samples for the ranges, and the Axes it returns turn seconds and
 * incomes into pixel positions for the drawing helpers. LabPlotSvg calls those helpers in painting
 * order, because SVG lays later elements over earlier ones: bands and grid underneath, curves
 * above them, then the marks, the frame and the legend. Nothing is kept between calls.
 */
#include "app/lab/LabPlot.h"

#include "state/money/MoneyFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

namespace omnibus {
namespace {

constexpr double kWidth = 1000;
constexpr double kHeight = 560;
constexpr double kLeft = 86;  ///< The plot area, inside the page's margins.
constexpr double kRight = kWidth - 30;
constexpr double kTop = 84;
constexpr double kBottom = kHeight - 64;
constexpr double kLevelTick = 7;  ///< Height of a level-up's mark.

constexpr std::string_view kIncomeColour = "#1f6fd1";
constexpr std::string_view kEarnedColour = "#e8912c";
constexpr std::string_view kInk = "#333344";
constexpr std::string_view kGrid = "#e3e3ea";

/// `text` escaped for XML: a city name or a title may hold any character.
std::string Escaped(std::string_view text) {
  // Works byte by byte; the bytes of a multi-byte UTF-8 character are never one of these four
  // ASCII characters, so such names pass through whole.
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

/// A step of 1, 2 or 5 times a power of ten that cuts `span` into at most about `most` parts.
double NiceStep(double span, int most) {
  // `span` must be above zero for the logarithm; AxesOf sees to that with its minimum of a minute.
  // A span of 2.08 hours in 10 parts gives rough 0.208 and power 0.1; 0.1 and 0.2 are too small,
  // so the step is 0.5.
  const double rough = span / most;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (factor * power >= rough) return factor * power;
  }
  return 10 * power;
}

/// As many decimals as the step needs: 0.05 steps read 0.05, 0.10, 0.15.
std::string HoursLabel(double hours, double step) {
  // The 1e-9 keeps a step such as 0.1 at one decimal should its logarithm come out a hair below
  // -1. A step of 0.5 has logarithm -0.3, floored to -1, hence one decimal; steps of 1 and more
  // get none.
  const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, hours);
  return text;
}

/// 10^decade with the game's scale suffixes: 1, 10, 100, 1K, 10K … 1AA … [Limit: decade >= 0]
std::string DecadeLabel(int decade) {
  // Rounds down to a multiple of three and pads the rest with zeros: decade 4 has scale 3 and one
  // zero, so 10K. Past the highest exponent the suffix stays and the zeros go on growing.
  const int scale = std::min(decade / 3 * 3, MoneyScaleTable::kHighestExponent);
  std::string label = "1" + std::string(static_cast<std::size_t>(decade - scale), '0');
  if (scale >= MoneyFormat::lowestScale) label += MoneyFormat::Scales[scale];
  return label;
}

// Maps game time and income to pixels. `highest` must stay above `lowest` and `hours` above zero,
// since both mappings divide by them; the defaults and AxesOf keep it so.
struct Axes {
  double hours = 1;   ///< Right end of the time axis.
  double lowest = 0;  ///< Decades of income per minute at the bottom and top.
  double highest = 1;

  double X(double seconds) const { return kLeft + (seconds / 3600) / hours * (kRight - kLeft); }
  double Y(double perMinute) const {
    // Raising the value to the bottom decade keeps the logarithm finite and puts smaller incomes
    // on the bottom line. With decades 0 to 6, an income of 1000 is decade 3, halfway up: 496 -
    // 3/6 * 412 = 290.
    const double decade = std::log10(std::max(perMinute, std::pow(10.0, lowest)));
    return kBottom - (decade - lowest) / (highest - lowest) * (kBottom - kTop);
  }
};

// Takes the time range from city ends and samples alike, so a city without samples still fits. The
// decades come from incomePerMinute alone, and the earned curve is drawn on that same scale.
Axes AxesOf(const LabRecord& record) {
  Axes axes;
  double least = std::numeric_limits<double>::infinity();
  double most = 0;
  double last = 0;
  for (const LabCity& city : record.cities) {
    last = std::max(last, city.endSeconds);
    for (const LabSample& s : city.samples) {
      last = std::max(last, s.seconds);
      // Zero has no place on a log scale, and letting it into `least` would send the lowest decade
      // to minus infinity.
      if (s.incomePerMinute > 0) {
        least = std::min(least, s.incomePerMinute);
        most = std::max(most, s.incomePerMinute);
      }
    }
  }
  // A little room on the right, for the name of a city arrived in at the very end.
  axes.hours = std::max(last / 3600 * 1.04, 1.0 / 60);
  // With no positive income `least` is still infinite, so the default decades 0 to 1 stand.
  if (most > 0) {
    // An income below 1 a minute is none worth a decade of the plot.
    axes.lowest = std::max(std::floor(std::log10(least)), 0.0);
    // An income that never leaves one decade, or is exactly a power of ten, would make both ends
    // equal; the extra decade prevents a division by zero in Y.
    axes.highest = std::max(std::ceil(std::log10(most)), axes.lowest + 1);
  }
  return axes;
}

// `colour` and `extra` are written into the tag as they stand, so callers must pass valid
// attribute text.
void Line(std::string& svg, double x1, double y1, double x2, double y2, std::string_view colour, double width,
          std::string_view extra = {}) {
  svg += "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) + "\" y2=\"" + Number(y2) +
         "\" stroke=\"" + std::string(colour) + "\" stroke-width=\"" + Number(width) + "\"";
  if (!extra.empty()) svg += " " + std::string(extra);
  svg += "/>\n";
}

// Escapes only `text`; `anchor` and `extra` go in raw. The anchor says which part of the text sits
// at x: its start, middle or end.
void Label(std::string& svg, double x, double y, std::string_view text, std::string_view anchor, double size,
           std::string_view extra = {}) {
  svg += "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" text-anchor=\"" + std::string(anchor) +
         "\" font-size=\"" + Number(size) + "\"";
  if (!extra.empty()) svg += " " + std::string(extra);
  svg += ">" + Escaped(text) + "</text>\n";
}

/// A polyline of one sampled value, city by city (a relocation starts a new line).
void Curve(std::string& svg, const LabRecord& record, const Axes& axes, double LabSample::*value,
           std::string_view colour, double width, std::string_view extra) {
  for (const LabCity& city : record.cities) {
    std::string points;
    for (const LabSample& s : city.samples) {
      // Written as a negation so that NaN is skipped along with zero and negative values. A
      // skipped sample leaves no gap: the line runs straight between its neighbours.
      if (!(s.*value > 0)) continue;
      points += Number(axes.X(s.seconds)) + "," + Number(axes.Y(s.*value)) + " ";
    }
    if (points.empty()) continue;
    svg += "<polyline fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"" + Number(width) +
           "\" stroke-linejoin=\"round\" " + std::string(extra) + " points=\"" + points + "\"/>\n";
  }
}

void CityBands(std::string& svg, const LabRecord& record, const Axes& axes) {
  for (std::size_t i = 0; i < record.cities.size(); ++i) {
    const LabCity& city = record.cities[i];
    const double x = axes.X(city.arrivalSeconds);
    const double end = axes.X(city.endSeconds);
    if (i % 2 == 1) {
      // The width is held at zero or more because SVG does not accept a negative one.
      svg += "<rect x=\"" + Number(x) + "\" y=\"" + Number(kTop) + "\" width=\"" + Number(std::max(end - x, 0.0)) +
             "\" height=\"" + Number(kBottom - kTop) + "\" fill=\"#f4f1e8\"/>\n";
    }
  }
}

void CityMarks(std::string& svg, const LabRecord& record, const Axes& axes) {
  // Names that would run into the one before drop a line.
  constexpr double kCharWidth = 7.2;  ///< Of a bold 12 px label, about.
  // Right end of the last name in each of the two rows, starting far to the left so that the first
  // name gets the upper row.
  double rowEnds[2] = {-1e9, -1e9};
  for (const LabCity& city : record.cities) {
    const double x = axes.X(city.arrivalSeconds);
    Line(svg, x, kTop, x, kBottom, "#8a6d3b", 1.2, "stroke-dasharray=\"5 4\"");
    const std::string name = std::to_string(city.number) + " " + city.name;
    // Counts bytes, so a name with non-ASCII characters is taken as wider than it is drawn. Seven
    // bytes make 50.4 pixels.
    const double width = kCharWidth * static_cast<double>(name.size());
    // Right of its mark, or left of it where the plot ends.
    const bool room = x + 4 + width < kRight;
    const double from = room ? x + 4 : x - 4 - width;
    // After a name ending at 140.4, one that starts at 146.4 or before goes to the lower row, 16
    // pixels down.
    const int row = from > rowEnds[0] + 6 ? 0 : 1;
    rowEnds[row] = from + width;
    Label(svg, room ? x + 4 : x - 4, kTop + 14 + 16 * row, name, room ? "start" : "end", 12,
          "fill=\"#6b5228\" font-weight=\"bold\"");
  }
}

/// A faint tick for every level-up, a taller one and its number for every hundredth level.
void LevelMarks(std::string& svg, const LabRecord& record, const Axes& axes) {
  for (const LabCity& city : record.cities) {
    for (const LabLevelUp& up : city.levelUps) {
      const double x = axes.X(up.seconds);
      if (up.level % 100 == 0) {
        Line(svg, x, kBottom, x, kBottom - 3 * kLevelTick, "#2e9b4f", 1.2);
        Label(svg, x, kBottom - 3 * kLevelTick - 3, "L" + std::to_string(up.level), "middle", 10, "fill=\"#2e7d44\"");
      } else {
        Line(svg, x, kBottom, x, kBottom - kLevelTick, "#2e9b4f", 1, "stroke-opacity=\"0.35\"");
      }
    }
  }
}

void TimeAxis(std::string& svg, const Axes& axes) {
  const double step = NiceStep(axes.hours, 10);
  // The tolerance saves a last tick that the rounding of repeated additions would push just past
  // the right end.
  for (double hours = 0; hours <= axes.hours + step * 1e-9; hours += step) {
    const double x = kLeft + hours / axes.hours * (kRight - kLeft);
    Line(svg, x, kTop, x, kBottom, kGrid, 1);
    Line(svg, x, kBottom, x, kBottom + 5, kInk, 1);
    Label(svg, x, kBottom + 20, HoursLabel(hours, step), "middle", 12);
  }
  Label(svg, (kLeft + kRight) / 2, kBottom + 44, "game time (hours)", "middle", 13);
}

void IncomeAxis(std::string& svg, const Axes& axes) {
  // Both ends are whole numbers, from floor and ceil, so the cast loses nothing.
  const int decades = static_cast<int>(axes.highest - axes.lowest);
  // Rounds up to keep the grid to eleven lines at most: 25 decades give a line every 3, at 0, 3
  // and so on to 24.
  const int every = std::max(1, (decades + 9) / 10);
  for (int k = 0; k <= decades; k += every) {
    const double decade = axes.lowest + k;
    const double y = axes.Y(std::pow(10.0, decade));
    Line(svg, kLeft, y, kRight, y, kGrid, 1);
    Line(svg, kLeft - 5, y, kLeft, y, kInk, 1);
    Label(svg, kLeft - 8, y + 4, DecadeLabel(static_cast<int>(decade)), "end", 12);
  }
  // Turned about its own anchor point, so the text stays centred on the plot's height.
  Label(svg, 20, (kTop + kBottom) / 2, "income per minute (log scale)", "middle", 13,
        "transform=\"rotate(-90 20 " + Number((kTop + kBottom) / 2) + ")\"");
}

// The offsets between entries are set by hand to fit the label texts, so a longer label needs a
// larger step after it. Colours and dashes must match those the curves and marks are drawn with.
void Legend(std::string& svg) {
  const double y = kTop - 14;
  double x = kLeft;
  Line(svg, x, y, x + 26, y, kIncomeColour, 2.5);
  Label(svg, x + 32, y + 4, "income per minute (the counter's figure)", "start", 12);
  x += 270;
  Line(svg, x, y, x + 26, y, kEarnedColour, 1.5, "stroke-opacity=\"0.8\"");
  Label(svg, x + 32, y + 4, "earned per minute (tickets paid)", "start", 12);
  x += 225;
  Line(svg, x + 13, y + 5, x + 13, y - 2, "#2e9b4f", 1.5);
  Label(svg, x + 22, y + 4, "level-up (L100: level 100)", "start", 12);
  x += 175;
  Line(svg, x, y, x + 26, y, "#8a6d3b", 1.2, "stroke-dasharray=\"5 4\"");
  Label(svg, x + 32, y + 4, "arrival in a city", "start", 12);
}

}  // namespace

std::string LabPlotSvg(const LabRecord& record) {
  const Axes axes = AxesOf(record);
  std::string svg;
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(kWidth) + "\" height=\"" + Number(kHeight) +
         "\" viewBox=\"0 0 " + Number(kWidth) + " " + Number(kHeight) +
         "\" font-family=\"Quicksand, DejaVu Sans, sans-serif\" fill=\"" + std::string(kInk) + "\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  std::string title = "Omnibus balance lab: a new game with the " + std::string(StrategyName(record.strategy)) +
                      " strategy (seed " + std::to_string(record.seed) + ")";
  Label(svg, kWidth / 2, 30, title, "middle", 18, "font-weight=\"bold\"");
  CityBands(svg, record, axes);
  TimeAxis(svg, axes);
  IncomeAxis(svg, axes);
  // Earned goes first so that the thicker income line stays visible where the two cross.
  Curve(svg, record, axes, &LabSample::earnedPerMinute, kEarnedColour, 1.2, "stroke-opacity=\"0.8\"");
  Curve(svg, record, axes, &LabSample::incomePerMinute, kIncomeColour, 2.2, "");
  CityMarks(svg, record, axes);
  LevelMarks(svg, record, axes);
  // Drawn after the bands, grid and curves, so its outline is not covered by them.
  svg += "<rect x=\"" + Number(kLeft) + "\" y=\"" + Number(kTop) + "\" width=\"" + Number(kRight - kLeft) +
         "\" height=\"" + Number(kBottom - kTop) + "\" fill=\"none\" stroke=\"" + std::string(kInk) + "\"/>\n";
  Legend(svg);
  svg += "</svg>\n";
  return svg;
}

}  // namespace omnibus
