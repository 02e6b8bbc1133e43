// gearcheck's drawings, and splinecheck's through the same code, read back as
// a user's viewer reads them: well-formed SVG whose pins, jaws and run chart
// stand where the printed report says, refused where they cannot be written,
// and rendered by a real renderer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gear/flanks.h"
#include "gear/geometry.h"
#include "process.h"
#include "svg.h"

namespace {

using testing_support::Element;
using testing_support::elements;
using testing_support::Outcome;
using testing_support::read_xml;

constexpr double kPi = 3.14159265358979323846;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void spill(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// A folder of its own for each test, taken away after it.
class Folder {
 public:
  Folder() {
    char name[] = "/tmp/gearcheck-svg-XXXXXX";
    path_ = mkdtemp(name) != nullptr ? name : "/tmp";
  }
  ~Folder() { (void)std::system(("rm -rf '" + path_ + "'").c_str()); }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The figure the report prints after "<label> = ", in mm, or NaN.
double printed(const std::string& out, const std::string& pattern, double mm_per_unit) {
  std::smatch m;
  if (!std::regex_search(out, m, std::regex(pattern))) return std::nan("");
  return std::stod(m[1]) * mm_per_unit;
}

struct Gear {
  const char* name;
  std::string input;
  double unit;         // mm in one unit of the report
  bool internal;
  int teeth;
  bool spline = false;  // drawn by splinecheck
};

// Within 0.001 mm, and half the last printed digit of an inch figure.
double tolerance(const Gear& g) { return 0.001 + (g.unit > 1 ? 0.00005 * g.unit : 0.0005); }

const Gear kGears[] = {
    {"metric spur, even", "mm\n2\n30\n\n\n\n\n\n\n0.05\n0.1\n\n\n21.5\n64.5\n\n", 1, false, 30},
    {"metric helical, odd", "mm\n2\n31\n\n\n15\n\n\n\n0.05\n0.1\n\n\n0\n0\n", 1, false, 31},
    {"inch spur, odd, shifted", "in\n8\n25\n\n\n\n0.2\n\n\n0.002\n0.004\n\n\n0\n0\n", 25.4, false, 25},
    {"metric internal, even", "mm\n3\n60\ninternal\n\n\n\n\n\n0.05\n0.1\n\n0\n", 1, true, 60},
    {"metric internal helical, odd", "mm\n2.5\n47\ninternal\n\n20\n\n\n\n\n\n0\n", 1, true, 47},
    {"DIN 5480 shaft", "W 50 x 2 x 24 x 8f\n\n2.960\n3.000\n\n\n21.150\n54.100\n\n", 1, false, 24, true},
    {"DIN 5480 hub", "N 50 x 2 x 24 x 9H\n\n\n\n\n\n0\n", 1, true, 24, true},
    {"ANSI shaft, odd", "EXT 25T x 12/24P x 30P x 5\n\n\n\n0\n0\n", 25.4, false, 25, true},
    {"ANSI hub, odd", "INT 25T x 12/24P x 30P x 5\n\n\n\n0\n", 25.4, true, 25, true},
};

// Runs gearcheck, or splinecheck for a spline, with args.
Outcome run_for(const Gear& g, const std::vector<std::string>& args) {
  if (g.spline) testing_support::use_program(SPLINECHECK_PROGRAM);
  const Outcome run = testing_support::run_with_args(args, g.input);
  testing_support::use_program(TESTED_PROGRAM);
  return run;
}

double distance(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

// The distance of the point (x, y) from the line through the ends of l.
double off_line(const Element& l, double x, double y) {
  const double x1 = l.number("x1"), y1 = l.number("y1"), x2 = l.number("x2"), y2 = l.number("y2");
  return std::fabs((x2 - x1) * (y1 - y) - (x1 - x) * (y2 - y1)) / distance(x1, y1, x2, y2);
}

struct Point {
  double x;
  double y;
};

// The points of the teeth's outlines, each path's run after run.
std::vector<Point> teeth_outline(const std::vector<Element>& all) {
  std::vector<Point> points;
  for (const Element& path : elements(all, "path", "teeth")) {
    std::istringstream d(path.attributes.at("d"));
    std::string word;
    while (d >> word) {
      if (word == "Z") continue;
      Point p{std::stod(word.substr(1)), 0};
      d >> p.y;
      // A run's first point, M, starts again: a gap marked by NaN.
      if (word[0] == 'M') points.push_back({std::nan(""), std::nan("")});
      points.push_back(p);
    }
  }
  return points;
}

// The distance of (x, y) from the nearest segment of the outline.
double off_outline(const std::vector<Point>& outline, double x, double y) {
  double nearest = INFINITY;
  for (std::size_t i = 1; i < outline.size(); ++i) {
    const Point a = outline[i - 1], b = outline[i];
    if (std::isnan(a.x) || std::isnan(b.x)) continue;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double t = length > 0 ? std::fmin(1.0, std::fmax(0.0, ((x - a.x) * dx + (y - a.y) * dy) / length)) : 0;
    nearest = std::fmin(nearest, distance(x, y, a.x + t * dx, a.y + t * dy));
  }
  return nearest;
}

TEST(GearcheckDrawing, PinsAndJawsStandWhereTheReportSays) {
  for (const Gear& g : kGears) {
    SCOPED_TRACE(g.name);
    const Folder folder;
    const std::string path = folder / "gear.svg";
    const Outcome run = run_for(g, {"--svg", path});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string error;
    const std::vector<Element> all = read_xml(slurp(path), &error);
    ASSERT_EQ(error, "");
    ASSERT_FALSE(all.empty());
    // Its size in mm, one user unit a millimetre.
    const Element& svg = all.front();
    ASSERT_EQ(svg.name, "svg");
    std::istringstream box(svg.attributes.at("viewBox"));
    double x0 = 0, y0 = 0, w = 0, h = 0;
    box >> x0 >> y0 >> w >> h;
    for (const char* side : {"width", "height"}) {
      const std::string given = svg.attributes.at(side);
      EXPECT_EQ(given.substr(given.size() - 2), "mm");
      EXPECT_NEAR(std::stod(given), std::string(side) == "width" ? w : h, 1e-4);
    }

    const std::string number = "([0-9]+\\.[0-9]+)";
    const std::string pins_word = g.internal ? "Between" : "Over";
    const double pin = printed(run.out, pins_word + " " + number + " (?:in|mm) (?:pins|balls) = ", g.unit);
    const double size = printed(run.out, pins_word + " [0-9.]+ (?:in|mm) (?:pins|balls) = " + number, g.unit);
    const std::vector<Element> pins = elements(all, "circle", "pin");
    ASSERT_EQ(pins.size(), 2U);
    for (const Element& p : pins) EXPECT_NEAR(2 * p.number("r"), pin, tolerance(g));
    const double apart =
        distance(pins[0].number("cx"), pins[0].number("cy"), pins[1].number("cx"), pins[1].number("cy"));
    EXPECT_NEAR(apart, g.internal ? size + pin : size - pin, tolerance(g));
    // About the gear's centre, the angle the report names on an odd count.
    const double angle = std::fabs(std::atan2(pins[0].number("cy"), pins[0].number("cx")) -
                                   std::atan2(pins[1].number("cy"), pins[1].number("cx"))) * 180 / kPi;
    EXPECT_NEAR(angle, g.teeth % 2 != 0 ? 180 - 180.0 / g.teeth : 180, 1e-3);
    if (g.teeth % 2 != 0) {
      if (!g.spline) {
        EXPECT_NEAR(angle, printed(run.out, "spaces nearest opposite, " + number + " deg apart", 1), 1e-3);
      }
      EXPECT_NE(slurp(path).find("nearest opposite"), std::string::npos);
    }
    // A pin touches the teeth drawn, in a spur gear's section; a ball
    // touches a helical flank out of the section through its centre.
    const bool spur = run.out.find("Base helix angle") == std::string::npos;
    for (const Element& p : pins) {
      if (spur) {
        EXPECT_NEAR(off_outline(teeth_outline(all), p.number("cx"), p.number("cy")), pin / 2, 0.005);
      }
    }
    const std::vector<Element> jaws = elements(all, "line", "jaw");
    if (g.internal) {
      EXPECT_TRUE(jaws.empty());
      continue;
    }
    ASSERT_EQ(jaws.size(), 2U);
    const double span = printed(run.out, "Span over [0-9]+ teeth = " + number, g.unit);
    const double helix = printed(run.out, "Base helix angle = " + number + " deg", 1);
    // A helical gear's jaws, in the transverse section drawn, lie the
    // transverse span apart: the normal span over cos b_b.
    const double gap = std::isnan(helix) ? span : span / std::cos(helix * kPi / 180);
    // Parallel, the gap apart, each through its contact on the printed diameter.
    EXPECT_NEAR(off_line(jaws[0], jaws[1].number("x1"), jaws[1].number("y1")), gap, tolerance(g));
    EXPECT_NEAR(off_line(jaws[0], jaws[1].number("x2"), jaws[1].number("y2")), gap, tolerance(g));
    // The contacts the report names, or in a helical gear's section those
    // on the transverse span, sqrt(db^2 + gap^2) across.
    const double base = printed(run.out, "Base diameter = " + number, g.unit);
    const double contact = std::isnan(helix) ? printed(run.out, "Jaws touch (?:the flanks )?at a diameter of " + number, g.unit)
                                             : std::hypot(base, gap);
    const std::vector<Element> contacts = elements(all, "circle", "contact");
    const std::vector<Point> outline = teeth_outline(all);
    ASSERT_EQ(contacts.size(), 2U);
    for (std::size_t i = 0; i < 2; ++i) {
      const double cx = contacts[i].number("cx"), cy = contacts[i].number("cy");
      EXPECT_NEAR(2 * std::hypot(cx, cy), contact, tolerance(g) + (std::isnan(helix) ? 0 : 0.001 * g.unit));
      EXPECT_LT(off_line(jaws[i], cx, cy), 1e-3);
      // On the teeth as drawn: the jaws touch the flanks there.
      EXPECT_LT(off_outline(outline, cx, cy), 0.005);
    }
  }
}

// The fillet the rack's rounded tip cuts, worked out from the rack's roll
// alone, ends on the involute's foot, which the tooth's thickness places: at
// the form circle, half the space's angle there from the space's middle.
// Exactly on a spur gear; on a helical one the tip, a circle in the normal
// section, is taken as one in the transverse section too, and the two ends
// lie a little apart.
TEST(GearcheckDrawing, TheFilletMeetsTheInvoluteAtTheFormCircle) {
  const gear::Gear gears[] = {
      {2, 20, 30, 0},      {2, 20, 30, 0.5, 0},  {1.5, 25, 40, -0.2, 0},
      {3, 20, 24, 0.3, 25}, {2, 14.5, 60, 0, 0}, {0.8, 20, 120, 0.1, 12},
  };
  for (const gear::Gear& g : gears) {
    SCOPED_TRACE(testing::Message() << g.module << " " << g.angle << " " << g.teeth << " " << g.shift << " " << g.helix);
    const gear::Angles a = gear::angles_of(g);
    ASSERT_GT(gear::straight_flank_end(g, a), 0) << "undercut: the fillet crosses the involute lower";
    gear::FilletPoint end{};
    ASSERT_TRUE(gear::fillet_point(g, a, 1, &end));
    const double form = gear::form_diameter(g, a);
    const double near = g.helix == 0 ? 1e-9 * form : 0.03 * g.module;
    EXPECT_NEAR(2 * end.radius, form, near);
    const double half_space = kPi / g.teeth - gear::tooth_thickness_at(g, 0, form) / form;
    EXPECT_NEAR(end.angle, half_space, near / form);
    // And starts on the root circle.
    gear::FilletPoint start{};
    ASSERT_TRUE(gear::fillet_point(g, a, 0, &start));
    EXPECT_NEAR(2 * start.radius, gear::root_diameter(g, a), 1e-9 * form);
  }
}

TEST(GearcheckDrawing, GearsAtTheEndsOfTheRangeDrawWithoutFault) {
  const char* const inputs[] = {
      "mm\n0.01\n1000\n\n\n\n\n\n\n\n\n\n0\n0\n",          // the finest module, the most teeth
      "in\n2\n1000\ninternal\n35\n45\n\n\n\n\n\n0\n",        // an internal ring, 12.7 m across
      "mm\n2\n12\ninternal\n\n\n-0.3\n\n\n\n\n0\n",          // few internal teeth, shifted
      "mm\n1\n6\n\n\n\n\n\n\n\n\n\n0\n0\n",                // the fewest teeth, undercut
  };
  for (const char* input : inputs) {
    SCOPED_TRACE(input);
    const Folder folder;
    const Outcome run = testing_support::run_with_args({"--svg", folder / "gear.svg"}, input);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string svg = slurp(folder / "gear.svg");
    std::string error;
    EXPECT_EQ(elements(read_xml(svg, &error), "circle", "pin").size(), 2U);
    EXPECT_EQ(error, "");
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    EXPECT_EQ(svg.find("inf"), std::string::npos);
  }
}

const std::string kLot = "mm\n2\n30\n\n\n\n\n\n\n0.05\n0.1\n\n\n0\n64.5\n64.45\n64.6\nundo\n64.52\n64.40\n64.47\n\n";
const double kReadings[] = {64.5, 64.45, 64.52, 64.40, 64.47};

TEST(GearcheckDrawing, LotIsARunChartInPartOrderBesideItsTally) {
  const Folder folder;
  const Outcome run = testing_support::run_with_args({"--svg", folder / "lot.svg"}, kLot);
  ASSERT_EQ(run.status, 0) << run.err;
  std::string error;
  const std::vector<Element> all = read_xml(slurp(folder / "lot-lot.svg"), &error);
  ASSERT_EQ(error, "");
  std::vector<Element> parts;
  for (const Element& e : elements(all, "circle")) {
    if (!e.within.empty() && e.within.back() == "run-chart") parts.push_back(e);
  }
  ASSERT_EQ(parts.size(), std::size(kReadings));
  const std::vector<Element> limits = elements(all, "line", "limit");
  ASSERT_EQ(limits.size(), 2U);
  const double most = limits[0].number("y1");
  const double least = limits[1].number("y1");
  for (std::size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE(i);
    // Left to right in part order, and as high between the limits as the reading.
    if (i > 0) {
      EXPECT_GT(parts[i].number("cx"), parts[i - 1].number("cx"));
    }
    const double share = (parts[i].number("cy") - least) / (most - least);
    EXPECT_NEAR(share, (kReadings[i] - 64.414) / (64.536 - 64.414), 1e-4);
    EXPECT_EQ(parts[i].attributes.at("class"), kReadings[i] < 64.414 ? "outside" : "within");
  }
  const std::vector<Element> mean = elements(all, "line", "mean");
  ASSERT_EQ(mean.size(), 1U);
  EXPECT_NEAR((mean[0].number("y1") - least) / (most - least), (64.468 - 64.414) / (64.536 - 64.414), 1e-3);
  std::string tally;
  for (const Element& e : elements(all, "text")) {
    if (!e.within.empty() && e.within.back() == "tally") tally += e.text + "\n";
  }
  EXPECT_NE(tally.find("thinner, under 64.414: 1\n"), std::string::npos) << tally;
  EXPECT_NE(tally.find("64.514 to 64.536: 1\n"), std::string::npos) << tally;
}

TEST(GearcheckDrawing, SplinecheckDrawsItsLotToo) {
  const Folder folder;
  const Gear lot{"DIN 5480 lot", "W 50 x 2 x 24 x 8f\n\n2.960\n3.000\n\n\n0\n54.15\n54.10\n54.2\n\n", 1, false, 24, true};
  const Outcome run = run_for(lot, {"--svg", folder / "spline.svg"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string error;
  const std::vector<Element> all = read_xml(slurp(folder / "spline-lot.svg"), &error);
  ASSERT_EQ(error, "");
  std::vector<std::string> classes;
  for (const Element& e : elements(all, "circle")) {
    if (!e.within.empty() && e.within.back() == "run-chart") classes.push_back(e.attributes.at("class"));
  }
  EXPECT_EQ(classes, (std::vector<std::string>{"within", "outside", "outside"}));
}

TEST(GearcheckDrawing, NoLotLeavesNoRunChart) {
  const Folder folder;
  const Outcome run = testing_support::run_with_args({"--svg", folder / "one"}, kGears[0].input);
  ASSERT_EQ(run.status, 0) << run.err;
  struct stat st {};
  EXPECT_EQ(stat((folder / "one").c_str(), &st), 0);
  EXPECT_NE(stat((folder / "one-lot").c_str(), &st), 0);
}

TEST(GearcheckDrawing, RefusedBeforeTheFirstQuestionWhereItCannotBeWritten) {
  const Folder folder;
  spill(folder / "notes.svg", "<svg>someone else's drawing</svg>\n");
  spill(folder / "mine-lot.svg", "part,time\r\n");
  (void)mkfifo((folder / "fifo.svg").c_str(), 0600);
  struct Case {
    std::string path;
    std::string why;
  };
  const Case cases[] = {
      {folder / "notes.svg", "holds something else than a drawing of this program: it is left as it is"},
      {folder / "mine.svg", "holds something else than a drawing of this program: it is left as it is"},
      {folder / "fifo.svg", "is not a regular file: it is left as it is"},
      {folder / "none/gear.svg", "No such file or directory"},
      {"/dev/stdout", "is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Outcome run = testing_support::run_with_args({"--svg", c.path}, kGears[0].input);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
  }
  EXPECT_EQ(slurp(folder / "notes.svg"), "<svg>someone else's drawing</svg>\n");
  EXPECT_EQ(slurp(folder / "mine-lot.svg"), "part,time\r\n");
  struct stat st {};
  EXPECT_NE(stat((folder / "mine.svg").c_str(), &st), 0) << "made and left behind";
}

TEST(GearcheckDrawing, NotTheRecordNorTheLotsDrawing) {
  const Folder folder;
  const std::string path = folder / "both.svg";
  Outcome run = testing_support::run_with_args({"--svg", path, "--csv", path}, kLot);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("is the same file as the record"), std::string::npos) << run.err;
  struct stat st {};
  EXPECT_NE(stat(path.c_str(), &st), 0) << "made and left behind";
  // A lot's drawing that is the measurement's under another name.
  ASSERT_EQ(testing_support::run_with_args({"--svg", folder / "gear.svg"}, kGears[0].input).status, 0);
  ASSERT_EQ(link((folder / "gear.svg").c_str(), (folder / "gear-lot.svg").c_str()), 0);
  const std::string before = slurp(folder / "gear.svg");
  run = testing_support::run_with_args({"--svg", folder / "gear.svg"}, kLot);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("is the same file as the drawing of the lot"), std::string::npos) << run.err;
  EXPECT_EQ(slurp(folder / "gear.svg"), before);
}

TEST(GearcheckDrawing, NotTheFileStandardOutputGoesTo) {
  const Folder folder;
  const std::string path = folder / "out.svg";
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  testing_support::Redirect r;
  r.out_fd = fd;
  const Outcome run = testing_support::run_redirected({"--svg", path}, kGears[0].input, r);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("is standard output"), std::string::npos) << run.err;
}

TEST(GearcheckDrawing, ADrawingCutShortEndsWithStatus1) {
  const Folder folder;
  testing_support::Redirect r;
  r.file_limit = 4096;  // far less than the drawing
  const Outcome run = testing_support::run_redirected({"--svg", folder / "gear.svg"}, kGears[0].input, r);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("gearcheck: cannot write the drawing \""), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("Over 3.410 mm pins = "), std::string::npos) << "the report is written all the same";
}

TEST(GearcheckDrawing, ItsOwnDrawingIsDrawnAgain) {
  const Folder folder;
  const std::string path = folder / "gear.svg";
  ASSERT_EQ(testing_support::run_with_args({"--svg", path}, kGears[0].input).status, 0);
  const std::string first = slurp(path);
  ASSERT_EQ(testing_support::run_with_args({"--svg", path}, kGears[1].input).status, 0);
  const std::string second = slurp(path);
  EXPECT_NE(first, second);
  std::string error;
  (void)read_xml(second, &error);
  EXPECT_EQ(error, "");
}

// The width and height of a PNG, from its header.
bool png_size(const std::string& png, unsigned* width, unsigned* height) {
  if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || png.compare(12, 4, "IHDR") != 0) return false;
  const auto big = [&](std::size_t at) {
    return (static_cast<unsigned>(static_cast<unsigned char>(png[at])) << 24) |
           (static_cast<unsigned>(static_cast<unsigned char>(png[at + 1])) << 16) |
           (static_cast<unsigned>(static_cast<unsigned char>(png[at + 2])) << 8) |
           static_cast<unsigned>(static_cast<unsigned char>(png[at + 3]));
  };
  *width = big(16);
  *height = big(20);
  return true;
}

TEST(GearcheckDrawing, RendersAtItsStatedSizeAndIsNotBlank) {
  if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "rsvg-convert (Debian's librsvg2-bin) is not installed here; CI installs it";
  }
  const Folder folder;
  ASSERT_EQ(testing_support::run_with_args({"--svg", folder / "gear.svg"}, kLot).status, 0);
  for (const char* name : {"gear", "gear-lot"}) {
    SCOPED_TRACE(name);
    const std::string svg = folder / (std::string(name) + ".svg");
    std::string error;
    const std::vector<Element> all = read_xml(slurp(svg), &error);
    ASSERT_EQ(error, "");
    const double width = std::stod(all.front().attributes.at("width"));
    const double height = std::stod(all.front().attributes.at("height"));
    // A blank page of the same size, which compresses to almost nothing.
    const std::string blank = folder / "blank.svg";
    spill(blank, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + all.front().attributes.at("width") +
                     "\" height=\"" + all.front().attributes.at("height") + "\"><rect width=\"100%\" height=\"100%\" fill=\"white\"/></svg>");
    for (const std::string& from : {svg, blank}) {
      const std::string command = "rsvg-convert --dpi-x 96 --dpi-y 96 -o '" + from + ".png' '" + from + "'";
      ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    const std::string png = slurp(svg + ".png");
    unsigned w = 0, h = 0;
    ASSERT_TRUE(png_size(png, &w, &h));
    EXPECT_NEAR(w, width / 25.4 * 96, 1.0);
    EXPECT_NEAR(h, height / 25.4 * 96, 1.0);
    EXPECT_GT(png.size(), 4 * slurp(blank + ".png").size());
  }
}

// The README's drawing is the program's own: made again, it is the same.
TEST(GearcheckDrawing, TheReadmesDrawingIsTheProgramsOwn) {
  const Folder folder;
  const std::string input = slurp(GEARSPAN_SOURCE_DIR "/doc/gearcheck-drawing.input");
  ASSERT_FALSE(input.empty());
  ASSERT_EQ(testing_support::run_with_args({"--svg", folder / "gear.svg"}, input).status, 0);
  for (const std::string name : {"gearcheck", "gearcheck-lot"}) {
    const std::string drawn = folder / (name == "gearcheck" ? "gear.svg" : "gear-lot.svg");
    EXPECT_FALSE(slurp(drawn).empty());
    EXPECT_TRUE(slurp(drawn) == slurp(GEARSPAN_SOURCE_DIR "/doc/" + name + ".svg"))
        << "doc/" << name << ".svg is not what gearcheck draws from doc/gearcheck-drawing.input:"
        << " run gearcheck --svg doc/gearcheck.svg < doc/gearcheck-drawing.input and commit both drawings";
  }
}

}  // namespace
