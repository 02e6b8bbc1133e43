// Writes doc/span.svg: the default gear's teeth drawn from their involutes,
// with the caliper jaws across the teeth the report names, touching the outer
// flanks where the line between them is tangent to the base circle.
#include <cmath>
#include <cstdio>

#include "span/report.h"

namespace {

constexpr std::int16_t kTeeth = 30;
constexpr double kPitch = 6.0;
constexpr int kAngle = 0;  // 14.5 degrees
constexpr double kPi = 3.14159265358979323846;
// The top of the gear, where the jaws are; its center lies below the picture.
constexpr double kScale = 150.0;  // pixels per inch
constexpr double kWidth = 560.0;
constexpr double kHeight = 340.0;
constexpr double kCenterX = kWidth / 2;
constexpr double kCenterY = 520.0;
constexpr double kLegend = 290.0;  // where the gear gives way to the legend
constexpr int kFlankSteps = 12;
constexpr int kArcSteps = 4;

double involute(double alpha) { return std::tan(alpha) - alpha; }

void point(char command, double radius, double angle) {
  std::printf("%c%.2f,%.2f ", command, kCenterX + kScale * radius * std::cos(angle),
              kCenterY - kScale * radius * std::sin(angle));
}

void arc(double radius, double from, double to) {
  for (int i = 1; i <= kArcSteps; ++i) point('L', radius, from + (to - from) * i / kArcSteps);
}

// One flank from the base (or root) circle to the tip; side -1 is the flank
// at the lower angle, +1 the other; up draws it outward.
void flank(double center, double side, double half_base, double base, double low, double tip, bool up) {
  for (int i = 0; i <= kFlankSteps; ++i) {
    const double r = low + (tip - low) * (up ? i : kFlankSteps - i) / kFlankSteps;
    const double rolled = r > base ? involute(std::acos(base / r)) : 0.0;
    point('L', r, center + side * (half_base - rolled));
  }
}

}  // namespace

int main() {
  const double phi = gearspan::kPressureAngles[kAngle] * kPi / 180;
  const double pitch_radius = kTeeth / (2 * kPitch);
  const double base = pitch_radius * std::cos(phi);
  const double tip = pitch_radius + 1 / kPitch;
  const double root = pitch_radius - 1.25 / kPitch;
  const double low = std::fmax(base, root);
  // Half the tooth's angle at the base circle.
  const double half_base = kPi / (4 * kPitch * pitch_radius) + involute(phi);
  // And half its angle at the tip.
  const double half_tip = half_base - involute(std::acos(base / tip));
  const double step = 2 * kPi / kTeeth;
  const std::int16_t span = gearspan::teeth_to_span(kAngle, kTeeth);
  const double width = gearspan::chordal_span(kTeeth, kPitch, gearspan::kPressureAngles[kAngle], span);
  // The spanned teeth sit symmetric about the top of the drawing.
  const double first = kPi / 2 - (span - 1) * step / 2;

  std::printf("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
              "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\" font-size=\"14\">\n",
              kWidth, kHeight, kWidth, kHeight);
  std::printf("<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n");
  std::printf("<path fill=\"#dde4ea\" stroke=\"#34495e\" stroke-width=\"1.2\" d=\"");
  point('M', root, first - step + half_base);
  for (int j = 0; j < kTeeth; ++j) {
    const double center = first + j * step;
    arc(root, center - step + half_base, center - half_base);
    flank(center, -1, half_base, base, low, tip, true);
    arc(tip, center - half_tip, center + half_tip);
    flank(center, +1, half_base, base, low, tip, false);
    point('L', root, center + half_base);
  }
  std::printf("Z\"/>\n");
  std::printf("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" fill=\"none\" stroke=\"#7f8c8d\" "
              "stroke-dasharray=\"6 4\"/>\n", kCenterX, kCenterY, kScale * base);
  std::printf("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" fill=\"none\" stroke=\"#7f8c8d\" "
              "stroke-dasharray=\"1 3\"/>\n", kCenterX, kCenterY, kScale * pitch_radius);

  // The jaws stand square to the line of measurement, which is tangent to
  // the base circle at the top: the contacts lie half a span either side.
  const double left = kCenterX - kScale * width / 2;
  const double right = kCenterX + kScale * width / 2;
  const double line_y = kCenterY - kScale * base;
  const double jaw_bottom = line_y + 18;
  const double beam_y = kCenterY - kScale * tip - 40;
  std::printf("<g fill=\"#c0392b\" fill-opacity=\"0.85\">\n");
  std::printf("<rect x=\"%.2f\" y=\"%.2f\" width=\"14\" height=\"%.2f\"/>\n", left - 14, beam_y, jaw_bottom - beam_y);
  std::printf("<rect x=\"%.2f\" y=\"%.2f\" width=\"14\" height=\"%.2f\"/>\n", right, beam_y, jaw_bottom - beam_y);
  std::printf("<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"12\"/>\n", left - 40, beam_y - 12,
              right - left + 80);
  std::printf("</g>\n");
  std::printf("<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"#c0392b\" stroke-width=\"1.5\"/>\n",
              left, line_y, right, line_y);
  std::printf("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"3\" fill=\"#c0392b\"/>\n", left, line_y);
  std::printf("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"3\" fill=\"#c0392b\"/>\n", right, line_y);
  std::printf("<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\">W = %.4f in over k = %d teeth</text>\n",
              kCenterX, beam_y - 24, width, static_cast<int>(span));
  std::printf("<rect y=\"%.0f\" width=\"100%%\" height=\"%.0f\" fill=\"white\"/>\n", kLegend, kHeight - kLegend);
  std::printf("<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\" fill=\"#555\">%d teeth, diametral pitch %.0f, "
              "%.1f deg pressure angle</text>\n",
              kCenterX, kHeight - 32, static_cast<int>(kTeeth), kPitch, gearspan::kPressureAngles[kAngle]);
  std::printf("<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\" fill=\"#555\">dashed: base circle, "
              "dotted: pitch circle</text>\n", kCenterX, kHeight - 12);
  std::printf("</svg>\n");
  return 0;
}
