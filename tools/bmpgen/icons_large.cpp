// The built-in category icons at 18 x 18 pixels, drawn with the canvas shapes.
// The first 46 subjects match the 9-pixel strip, in the same order.
#include <cmath>

#include "pictures.h"

namespace {
// Builds a horizontal strip of 18-pixel pictures from a table of drawing functions.
// DrawLargeIconStrip walks the table in order, gives each function a fresh cell canvas and places
// the result at the next multiple of 18. The functions work in cell coordinates, x to the right
// and y down, and layer shapes from back to front, so the order of the Paint calls decides what
// stays visible. An outline is mostly a larger dark shape with a smaller bright one painted over
// it. Polar, StarShape and Person supply the geometry that several pictures share.
constexpr int kCell = 18;
constexpr double kPi = 3.14159265358979323846;

// Angles run clockwise from straight up, because y grows downward: sine goes to x and the cosine
// is subtracted from y. Around {9, 9} with radius 8.3, 0 degrees gives (9, 0.7) and 90 degrees
// gives (17.3, 9).
Point Polar(Point centre, double radius, double degrees) {
  const double a = degrees * kPi / 180;
  return {centre.x + radius * std::sin(a), centre.y - radius * std::cos(a)};
}

// Walks ten corners 36 degrees apart, even ones at the outer radius and odd ones at the inner, so
// the star has five tips and the first points straight up. The inner radius must stay below the
// outer one, or tips and notches change places.
Shape StarShape(Point centre, double outer, double inner) {
  std::vector<Point> points;
  for (int i = 0; i < 10; i++) points.push_back(Polar(centre, i % 2 ? inner : outer, i * 36.0));
  return Polygon(points);
}

// Head and shoulders; the body reaches down to bottom.
void Person(Canvas& c, double x0, double x1, double headTop, double bottom, Rgb body) {
  // All proportions follow from the width. For x0 1.5, x1 7.5 and headTop 1.5 the width is 6, the
  // head 4.2 across from x 2.4, and the shoulders start at 6.2, half a pixel below the chin.
  const double w = x1 - x0, head = w * 0.7;
  const double hx = x0 + (w - head) / 2;
  Paint(c, Oval(hx, headTop, hx + head, headTop + head), kSkin);
  const double top = headTop + head + 0.5;
  // The box starts at 0.4 of the width below the shoulders, where the oval is widest, so the sides
  // continue straight down from the curve. bottom should be no higher than top + 0.8 * w, or the
  // lower curve of the oval shows beneath the box.
  Paint(c, Union(Oval(x0, top, x1, top + w * 0.8), Box(x0, top + w * 0.4, x1, bottom)), body);
}

using IconDraw = void (*)(Canvas&);

// The position in this table is the position in the strip, so moving or inserting an entry shifts
// the pictures after it, and the first 46 must stay in step with the small strip. The lambdas
// capture nothing, which lets them convert to plain function pointers. kLargeIconCount must equal
// the number of entries: surplus ones do not compile, while missing ones would leave null pointers
// that the drawing loop would call.
const IconDraw kIcons[kLargeIconCount] = {
    [](Canvas& c) {  // meeting: two people at a table
      Person(c, 1.5, 7.5, 1.5, 12, kBlue);
      Person(c, 10.5, 16.5, 1.5, 12, kRed);
      Paint(c, Box(0, 12, 18, 14), kBrown);
      Paint(c, Union(Box(2, 14, 3.5, 18), Box(14.5, 14, 16, 18)), kBrown);
    },
    [](Canvas& c) {  // phone: a desk telephone
      Paint(c, Union(Box(4, 2.5, 14, 5), Union(Oval(0.5, 1.5, 6, 7), Oval(12, 1.5, 17.5, 7))), kBlack);
      // The body starts at y 6.5 while the bar of the handset ends at 5. That gap keeps the two
      // black shapes apart.
      Paint(c, Polygon({{5.5, 6.5}, {12.5, 6.5}, {16.5, 17}, {1.5, 17}}), kBlack);
      Paint(c, Ring(5.5, 9, 12.5, 16, 1.5), kWhite);
    },
    [](Canvas& c) {  // birthday cake
      Paint(c, Box(1, 16, 17, 17.5), kGrey);
      Paint(c, Box(3, 9, 15, 16), kPink);
      Paint(c, Box(3, 12, 15, 13.5), kBrown);
      // Candles 1.5 wide at steps of 3.75 leave the same 1.5 margin at both ends of the cake,
      // which spans 3 to 15. Each flame ends at y 4.5, where its candle begins.
      for (double x : {4.5, 8.25, 12.0}) {
        Paint(c, Box(x, 4.5, x + 1.5, 9), kBlue);
        Paint(c, Oval(x - 0.3, 1, x + 1.8, 4.5), kOrange);
      }
    },
    [](Canvas& c) {  // holiday: the sun
      // Rays start at radius 6.3 and the disc ends at 4.5, so a gap remains between them.
      for (int i = 0; i < 8; i++) Paint(c, Segment(Polar({9, 9}, 6.3, i * 45.0), Polar({9, 9}, 8.3, i * 45.0), 1.6), kOrange);
      Paint(c, Oval(4.5, 4.5, 13.5, 13.5), kOrange);
      Paint(c, Oval(5.5, 5.5, 12.5, 12.5), kYellow);
    },
    [](Canvas& c) {  // travel: an upright suitcase on wheels
      Paint(c, Frame(6.5, 1, 11.5, 5, 1.3), kBlack);
      // Painted after the handle frame, so the body covers most of the frame's lower bar, which
      // runs from y 3.7 to 5.
      Paint(c, Box(3, 4, 15, 16), kBlack);
      Paint(c, Box(4, 5, 14, 15), kOrange);
      Paint(c, Union(Box(6.5, 5, 7.5, 15), Box(10.5, 5, 11.5, 15)), kBrown);
      Paint(c, Union(Oval(4, 15.5, 6.5, 18), Oval(11.5, 15.5, 14, 18)), kBlack);
    },
    [](Canvas& c) {  // flight: an aeroplane seen from above
      Paint(c, Segment({9, 1.5}, {9, 16}, 3), kBlue);
      Paint(c, Polygon({{9, 5.5}, {17.5, 10.5}, {17.5, 12.5}, {9, 10}, {0.5, 12.5}, {0.5, 10.5}}), kBlue);
      Paint(c, Polygon({{9, 13}, {13, 16}, {13, 17.5}, {9, 16.5}, {5, 17.5}, {5, 16}}), kBlue);
    },
    [](Canvas& c) {  // car
      Paint(c, Polygon({{4, 8.5}, {6, 4}, {12, 4}, {14.5, 8.5}}), kRed);
      Paint(c, Box(1, 8, 17, 13), kRed);
      // The two windows stop at x 8.5 and start again at 9.5, leaving a red pillar of one pixel.
      Paint(c, Polygon({{5.5, 8}, {6.8, 5.2}, {8.5, 5.2}, {8.5, 8}}), kSky);
      Paint(c, Polygon({{9.5, 8}, {9.5, 5.2}, {11.3, 5.2}, {12.9, 8}}), kSky);
      for (double x : {3.0, 11.0}) {
        Paint(c, Oval(x, 11, x + 4, 15), kBlack);
        Paint(c, Oval(x + 1.3, 12.3, x + 2.7, 13.7), kSilver);
      }
    },
    [](Canvas& c) {  // medical: a red cross
      Paint(c, Union(Box(6, 1.5, 12, 16.5), Box(1.5, 6, 16.5, 12)), kDarkRed);
      // The same cross, one pixel smaller on every side. Both bars are joined before painting;
      // outlining and filling them one after the other would draw a dark line across the middle.
      Paint(c, Union(Box(7, 2.5, 11, 15.5), Box(2.5, 7, 15.5, 11)), kRed);
    },
    [](Canvas& c) {  // school: a pencil
      Paint(c, Segment({5.5, 12.5}, {14.5, 3.5}, 5), kOrange);
      // The same line, 2 narrower, leaves one pixel of orange along each side.
      Paint(c, Segment({5.5, 12.5}, {14.5, 3.5}, 3), kYellow);
      Paint(c, Segment({14.5, 3.5}, {16, 2}, 5), kPink);
      // The base corners lie about 5.1 apart with their midpoint at (5.5, 12.5), the end of the
      // shaft, so the sharpened cone is as wide as the pencil.
      Paint(c, Polygon({{7.3, 14.3}, {3.7, 10.7}, {1.5, 16.5}}), kSkin);
      Paint(c, Oval(1, 14.5, 3.5, 17), kBlack);
    },
    [](Canvas& c) {  // sport: a football
      Paint(c, Oval(1, 1, 17, 17), kBlack);
      Paint(c, Oval(2.2, 2.2, 15.8, 15.8), kWhite);
      std::vector<Point> pentagon;
      // The centre is at 9.3, not 9, because a pentagon standing on a side reaches less far down
      // than up: its corners span y 6 to about 12, which looks centred in the ball.
      for (int i = 0; i < 5; i++) pentagon.push_back(Polar({9, 9.3}, 3.3, i * 72.0));
      Paint(c, Polygon(pentagon), kBlack);
      // The atan2 call undoes Polar: it recovers the angle of the corner, and the seam then runs
      // outward along it to radius 7.5. That end falls within the black rim, which lies 6.8 to 8
      // from the ball's centre, so no seam stops short in the white.
      for (const Point& p : pentagon) Paint(c, Segment(p, Polar({9, 9.3}, 7.5, std::atan2(p.x - 9, 9.3 - p.y) * 180 / kPi), 1.1), kBlack);
    },
    [](Canvas& c) {  // dinner: fork and knife
      for (double x : {2.5, 4.75, 7.0}) Paint(c, Box(x, 1, x + 1.2, 7), kDarkGrey);
      // The oval spans x 2.5 to 8.2, the outer edges of the tines, and is widest at y 7, where the
      // tines end, so the fork closes without a step.
      Paint(c, Union(Oval(2.5, 5, 8.2, 9), Box(4.6, 7, 6.1, 17)), kDarkGrey);
      Paint(c, Polygon({{11.5, 1}, {13.5, 1}, {15, 9.5}, {11.5, 9.5}}), kGrey);
      Paint(c, Box(11.7, 9.5, 14, 17), kDarkGrey);
    },
    [](Canvas& c) {  // coffee
      Paint(c, Polyline({{6, 5.5}, {5, 4}, {6, 2.5}, {5, 1}}, 1.2), kGrey);
      Paint(c, Polyline({{10, 5.5}, {9, 4}, {10, 2.5}, {9, 1}}, 1.2), kGrey);
      // The handle is a full ring. The cup, painted next, hides the part left of x 13.
      Paint(c, Ring(10.5, 8.5, 16.5, 14.5, 1.8), kBrown);
      Paint(c, Box(3, 7, 13, 16), kBrown);
      Paint(c, Box(4, 7, 12, 8.5), kDarkGrey);
      Paint(c, Box(1, 16, 16, 17.5), kGrey);
    },
    [](Canvas& c) {  // gift
      Paint(c, Box(2, 7, 16, 17), kRed);
      Paint(c, Box(1, 5, 17, 8), kDarkRed);
      // Comes after the box and the lid so that the ribbon crosses both.
      Paint(c, Union(Box(8, 5, 10, 17), Box(2, 11, 16, 12.5)), kYellow);
      Paint(c, Union(Ring(3.5, 1, 9, 5.5, 1.4), Ring(9, 1, 14.5, 5.5, 1.4)), kYellow);
    },
    [](Canvas& c) {  // heart
      // The triangle's upper corners lie just inside the two ovals: at y 8.5 the left oval begins
      // at about x 1.4 and the corner is at 1.6. The outline therefore passes from curve to
      // straight edge without a spike.
      Paint(c, Union(Union(Oval(1, 2.5, 9.5, 11), Oval(8.5, 2.5, 17, 11)), Polygon({{1.6, 8.5}, {16.4, 8.5}, {9, 17}})),
            kRed);
    },
    [](Canvas& c) {  // star
      // The centre is below the middle because the lower tips reach only 7.2 down while the top
      // one reaches 8.9 up. The star then spans y 0.9 to 17.
      Paint(c, StarShape({9, 9.8}, 8.9, 3.8), kOrange);
      Paint(c, StarShape({9, 9.8}, 6.9, 2.8), kYellow);
    },
    [](Canvas& c) {  // flag
      Paint(c, Box(3, 1.5, 4.6, 17.5), kDarkGrey);
      Paint(c, Oval(2.3, 0, 5.3, 3), kDarkGrey);
      Paint(c, Polygon({{4.6, 2.5}, {10, 1.5}, {16.5, 3.5}, {16.5, 10.5}, {10, 8.5}, {4.6, 9.5}}), kRed);
    },
    [](Canvas& c) {  // music: two quavers
      Paint(c, Union(Oval(1, 12, 7, 16.5), Oval(9.5, 10, 15.5, 14.5)), kViolet);
      // Each stem shares its right edge with its note head, at x 7 and 15.5, and its top lies
      // under the slanted beam painted next.
      Paint(c, Union(Box(5.5, 3.5, 7, 14), Box(14, 1.5, 15.5, 12.5)), kViolet);
      Paint(c, Polygon({{5.5, 3.5}, {15.5, 1}, {15.5, 4}, {5.5, 6.5}}), kViolet);
    },
    [](Canvas& c) {  // movie: a film strip
      Paint(c, Box(1, 2, 17, 16), kBlack);
      for (int i = 0; i < 6; i++) {
        // A hole of 1.4 and a gap of 1.2 make the step of 2.6. The sixth hole starts at 15 and
        // ends at 16.4, inside the strip's edge at 17.
        const double x = 2 + 2.6 * i;
        Paint(c, Union(Box(x, 3, x + 1.4, 4.5), Box(x, 13.5, x + 1.4, 15)), kWhite);
      }
      Paint(c, Union(Box(2.5, 6, 8.5, 12), Box(9.5, 6, 15.5, 12)), kSky);
    },
    [](Canvas& c) {  // book
      Paint(c, Box(3, 1, 15, 17), kBlue);
      Paint(c, Box(3, 1, 6, 17), kNavy);
      Paint(c, Box(6, 14.5, 15, 16), kSilver);
      Paint(c, Box(8, 4, 13, 7), kWhite);
    },
    [](Canvas& c) {  // money: a coin
      Paint(c, Oval(1, 1, 17, 17), kOrange);
      Paint(c, Oval(2.4, 2.4, 15.6, 15.6), kYellow);
      Paint(c, Polyline({{12, 5.5}, {7, 5.5}, {6, 7}, {7, 8.6}, {11, 9.4}, {12, 11}, {11, 12.5}, {6, 12.5}}, 1.6), kBrown);
      Paint(c, Box(8.3, 3.5, 9.7, 14.5), kBrown);
    },
    [](Canvas& c) {  // shopping: a cart
      Paint(c, Polygon({{3.5, 4}, {17, 4}, {15.5, 10.5}, {4.8, 10.5}}), kBlue);
      Paint(c, Polyline({{0.5, 2}, {3, 2}, {5, 12.5}, {15.5, 12.5}}, 1.5), kBlack);
      Paint(c, Union(Oval(5, 14, 8, 17), Oval(12.5, 14, 15.5, 17)), kBlack);
    },
    [](Canvas& c) {  // home
      // The foot at y 7 is below the roof's slope, which is at about 6.2 by the chimney's right
      // side, so no gap opens between them.
      Paint(c, Box(12.5, 2.5, 14.5, 7), kDarkRed);
      Paint(c, Polygon({{0.5, 9}, {9, 1}, {17.5, 9}}), kDarkRed);
      Paint(c, Box(2.5, 9, 15.5, 17), kSkin);
      Paint(c, Box(10, 11.5, 13.5, 17), kBrown);
      Paint(c, Box(4.5, 11, 8, 14.5), kSky);
    },
    [](Canvas& c) {  // work: a briefcase
      Paint(c, Frame(6, 2, 12, 6, 1.5), kBlack);
      Paint(c, Box(1, 5, 17, 16), kBlack);
      Paint(c, Box(2, 6, 16, 15), kBrown);
      Paint(c, Box(2, 9.5, 16, 10.5), kBlack);
      Paint(c, Box(7.5, 8.5, 10.5, 11.5), kYellow);
    },
    [](Canvas& c) {  // email: an envelope
      Paint(c, Box(1, 3, 17, 15), kBlack);
      Paint(c, Box(2, 4, 16, 14), kWhite);
      Paint(c, Polyline({{2.3, 4.5}, {9, 10}, {15.7, 4.5}}, 1.2), kBlack);
      // The folds end near the flap's line, which is at about y 8.4 where x is 7.
      Paint(c, Union(Segment({2.5, 13.5}, {7, 9}, 1), Segment({15.5, 13.5}, {11, 9}, 1)), kGrey);
    },
    [](Canvas& c) {  // computer
      Paint(c, Box(1, 1, 17, 13), kBlack);
      Paint(c, Box(2.3, 2.3, 15.7, 11.7), kSky);
      Paint(c, Box(7.5, 13, 10.5, 15.5), kDarkGrey);
      Paint(c, Box(4, 15.5, 14, 17), kDarkGrey);
    },
    [](Canvas& c) {  // idea: a light bulb
      Paint(c, Oval(3, 1, 15, 13), kOrange);
      // The neck box reaches down to y 13 and breaks through the orange rim, so the glass opens
      // into the base instead of being closed off.
      Paint(c, Union(Oval(4.3, 2.3, 13.7, 11.7), Box(6.5, 10, 11.5, 13)), kYellow);
      Paint(c, Oval(6, 4, 8, 7), kWhite);
      Paint(c, Box(6, 13, 12, 14.5), kGrey);
      Paint(c, Union(Box(6, 14.5, 12, 16), Box(7.5, 16, 10.5, 17.5)), kDarkGrey);
    },
    [](Canvas& c) {  // warning
      Paint(c, Polygon({{9, 0.5}, {17.5, 16.5}, {0.5, 16.5}}), kBlack);
      // The tip drops by 2.7 but the base rises by only 1.3. Measured across the slanted sides,
      // that gives a border of about 1.3 all round; an equal drop at the tip would make the sides
      // too thin.
      Paint(c, Polygon({{9, 3.2}, {15.3, 15.2}, {2.7, 15.2}}), kYellow);
      Paint(c, Union(Box(8, 6.5, 10, 11.5), Box(8, 12.5, 10, 14.5)), kBlack);
    },
    [](Canvas& c) {  // clock
      Paint(c, Oval(1, 1, 17, 17), kNavy);
      Paint(c, Oval(2.5, 2.5, 15.5, 15.5), kWhite);
      for (int i = 0; i < 4; i++) Paint(c, Segment(Polar({9, 9}, 4.8, i * 90.0), Polar({9, 9}, 5.8, i * 90.0), 1.2), kGrey);
      // The long hand is 4.7 and stops just before the marks, which begin at radius 4.8. The red
      // hub is painted last to cover the joint.
      Paint(c, Union(Segment({9, 9}, {9, 4.3}, 1.5), Segment({9, 9}, {12.5, 10.5}, 1.5)), kBlack);
      Paint(c, Oval(8, 8, 10, 10), kRed);
    },
    [](Canvas& c) {  // pin: a map marker
      // At y 9.5 the circle spans about 3.5 to 14.5, so the triangle's corners at 4 and 14 stay
      // hidden inside it.
      Paint(c, Union(Oval(3, 1, 15, 13), Polygon({{4, 9.5}, {14, 9.5}, {9, 17.5}})), kRed);
      Paint(c, Oval(6.5, 4.5, 11.5, 9.5), kWhite);
    },
    [](Canvas& c) {  // family: two adults and a child
      Person(c, 1, 6.5, 1, 16, kRed);
      Person(c, 11.5, 17, 1, 16, kBlue);
      // The child fills the gap from 6.5 to 11.5 that the adults leave, so no figure covers
      // another.
      Person(c, 6.5, 11.5, 6.5, 17, kGreen);
    },
    [](Canvas& c) {  // pet: a paw print
      Paint(c, Union(Union(Oval(3, 1, 7, 6), Oval(11, 1, 15, 6)), Union(Oval(0.5, 5.5, 4.5, 10), Oval(13.5, 5.5, 17.5, 10))),
            kBrown);
      Paint(c, Oval(4, 8, 14, 16.5), kBrown);
    },
    [](Canvas& c) {  // baby: a feeding bottle
      Paint(c, Oval(7, 0.5, 11, 5), kPink);
      Paint(c, Box(5, 4, 13, 6.5), kBlue);
      Paint(c, Box(5, 6.5, 13, 17.5), kSky);
      Paint(c, Box(6.2, 7.7, 11.8, 16.3), kWhite);
      Paint(c, Union(Box(6.2, 10, 8.5, 11), Box(6.2, 13, 8.5, 14)), kSky);
    },
    [](Canvas& c) {  // party: balloons
      Paint(c, Polyline({{5, 11}, {6, 14}, {9, 17.5}}, 1), kBlack);
      Paint(c, Polyline({{13, 12}, {11.5, 15}, {9, 17.5}}, 1), kBlack);
      // The balloons come after the strings because the right string starts at y 12, inside the
      // orange balloon that reaches 12.5.
      Paint(c, Oval(1, 1, 9, 10.5), kViolet);
      Paint(c, Oval(9, 3, 17, 12.5), kOrange);
      Paint(c, Union(Oval(3, 3, 4.8, 5.5), Oval(11, 5, 12.8, 7.5)), kWhite);
    },
    [](Canvas& c) {  // church
      Paint(c, Union(Box(8.3, 0.5, 9.7, 5), Box(6.8, 1.8, 11.2, 3.2)), kBlack);
      Paint(c, Polygon({{9, 4}, {14.5, 9.5}, {3.5, 9.5}}), kDarkRed);
      Paint(c, Box(4.5, 9.5, 13.5, 17.5), kSand);
      // The box begins at y 13.2, the middle of the circle, which makes a round arch with straight
      // sides.
      Paint(c, Union(Oval(7.3, 11.5, 10.7, 14.9), Box(7.3, 13.2, 10.7, 17.5)), kBrown);
    },
    [](Canvas& c) {  // gym: a dumbbell
      Paint(c, Box(4, 8, 14, 10), kGrey);
      Paint(c, Union(Box(2, 4, 5, 14), Box(13, 4, 16, 14)), kDarkGrey);
      Paint(c, Union(Box(0.5, 6, 2, 12), Box(16, 6, 17.5, 12)), kDarkGrey);
    },
    [](Canvas& c) {  // bicycle
      Paint(c, Union(Ring(0.5, 7, 8.5, 15, 1.3), Ring(9.5, 7, 17.5, 15, 1.3)), kBlack);
      // The frame starts and ends at (4.5, 11) and (13.5, 11), the centres of the two wheels; move
      // a wheel and these points must follow.
      Paint(c, Polyline({{4.5, 11}, {7.5, 5.5}, {13, 5.5}, {13.5, 11}}, 1.3), kBlue);
      Paint(c, Polyline({{4.5, 11}, {9, 11}, {7.5, 5.5}}, 1.3), kBlue);
      Paint(c, Union(Box(5.5, 3.5, 9, 5), Segment({12.5, 5.5}, {12, 2.5}, 1.2)), kBlack);
      Paint(c, Segment({10.8, 2.5}, {14, 2.5}, 1.3), kBlack);
    },
    [](Canvas& c) {  // train: an engine from the front
      Paint(c, Union(Oval(3, 0.5, 15, 6), Box(3, 3, 15, 14)), kBlue);
      Paint(c, Box(4.5, 3, 13.5, 7.5), kWhite);
      Paint(c, Union(Oval(4.5, 9.5, 7, 12), Oval(11, 9.5, 13.5, 12)), kYellow);
      Paint(c, Union(Segment({5, 14}, {2.5, 16.5}, 1.5), Segment({13, 14}, {15.5, 16.5}, 1.5)), kBlack);
      Paint(c, Box(0, 16.5, 18, 17.7), kBlack);
    },
    [](Canvas& c) {  // bus
      Paint(c, Box(0.5, 3, 17.5, 14), kOrange);
      // Windows of 2.8 at steps of 4 leave posts of 1.2, and the last one ends at 16.8.
      for (double x : {2.0, 6.0, 10.0, 14.0}) Paint(c, Box(x, 5, x + 2.8, 9), kSky);
      Paint(c, Box(0.5, 10.5, 17.5, 11.5), kWhite);
      Paint(c, Union(Oval(2.5, 12, 6.5, 16), Oval(11.5, 12, 15.5, 16)), kBlack);
    },
    [](Canvas& c) {  // ship: a sailing boat
      Paint(c, Box(8.3, 1, 9.5, 12), kBlack);
      Paint(c, Polygon({{8, 2}, {8, 11}, {1.5, 11}}), kRed);
      Paint(c, Polygon({{9.8, 3}, {9.8, 11}, {15, 11}}), kBlue);
      Paint(c, Polygon({{0.5, 12}, {17.5, 12}, {15, 16}, {3, 16}}), kBrown);
      Paint(c, Box(0, 16.5, 18, 17.7), kSky);
    },
    [](Canvas& c) {  // hotel: a bed
      Paint(c, Box(1, 4, 3, 16.5), kBrown);
      Paint(c, Oval(3.5, 6.5, 8.5, 10.5), kSilver);
      Paint(c, Polygon({{7.5, 8}, {17, 8.5}, {17, 13}, {7.5, 13}}), kBlue);
      // Painted after the pillow, the blanket and its raised part hide the pillow's right end.
      Paint(c, Box(3, 10.5, 17, 13), kBlue);
      Paint(c, Union(Box(1, 13, 17, 14.5), Box(15.5, 13, 17, 16.5)), kBrown);
    },
    [](Canvas& c) {  // beach: a sunshade on the sand
      // Cutting the oval at y 8, its middle, keeps the upper half. The shape is stored because the
      // stripes are clipped to it.
      const Shape dome = Minus(Oval(1, 2, 17, 14), Box(0, 8, 18, 18));
      Paint(c, dome, kRed);
      Paint(c, Intersect(dome, Union(Box(4.5, 0, 6.5, 8), Box(11.5, 0, 13.5, 8))), kWhite);
      Paint(c, Segment({9, 3}, {10, 15}, 1.3), kBrown);
      // Only the crown of this oversized oval lies within the cell, giving a gentle mound from y
      // 14 in the middle to about 15.4 at the edges. It is painted last to bury the foot of the
      // pole.
      Paint(c, Oval(-4, 14, 22, 24), kSand);
    },
    [](Canvas& c) {  // mountain
      Paint(c, Polygon({{12, 4}, {18.5, 16}, {5, 16}}), kGrey);
      Paint(c, Polygon({{6, 2}, {13, 16}, {-1, 16}}), kDarkGrey);
      // The outer corners sit exactly on the slopes: 4.6 below the peak the mountain is 2.3 wide
      // on each side, hence 3.7 and 8.3. A change to the peak needs new corners here.
      Paint(c, Polygon({{6, 2}, {8.3, 6.6}, {7, 5.6}, {6, 6.8}, {5, 5.6}, {3.7, 6.6}}), kWhite);
      Paint(c, Box(0, 16, 18, 18), kGreen);
    },
    [](Canvas& c) {  // flower
      Paint(c, Segment({9, 9}, {9, 17.5}, 1.5), kDarkGreen);
      Paint(c, Polygon({{9, 14.5}, {13.5, 11}, {15.5, 12}, {10, 16}}), kGreen);
      for (int i = 0; i < 5; i++) {
        // Neighbouring petal centres are about 3.9 apart and the petals 5 across, so they overlap
        // in a closed ring and cover the top of the stem.
        const Point p = Polar({9, 6.5}, 3.3, i * 72.0);
        Paint(c, Oval(p.x - 2.5, p.y - 2.5, p.x + 2.5, p.y + 2.5), kPink);
      }
      Paint(c, Oval(7, 4.5, 11, 8.5), kYellow);
    },
    [](Canvas& c) {  // tree: a fir
      Paint(c, Box(8, 14, 10, 17.5), kBrown);
      Paint(c, Polygon({{9, 0.5}, {13, 6}, {5, 6}}), kDarkGreen);
      Paint(c, Polygon({{9, 3}, {15, 10}, {3, 10}}), kDarkGreen);
      Paint(c, Polygon({{9, 6}, {17, 14.5}, {1, 14.5}}), kDarkGreen);
    },
    [](Canvas& c) {  // rain
      Paint(c, Union(Union(Oval(1.5, 3, 8.5, 9.5), Oval(5.5, 0.5, 13.5, 8)), Union(Oval(10, 3.5, 16.5, 9.5), Box(4.5, 6, 13.5, 9.5))),
            kGrey);
      for (Point p : {Point{4.5, 11}, Point{9, 11}, Point{13.5, 11}, Point{6.8, 14.5}, Point{11.3, 14.5}})
        Paint(c, Segment(p, {p.x - 1, p.y + 2.5}, 1.3), kBlue);
    },
    [](Canvas& c) {  // snow: a snowflake
      for (int i = 0; i < 6; i++) {
        const double a = i * 60.0;
        Paint(c, Segment({9, 9}, Polar({9, 9}, 8.3, a), 1.4), kBlue);
        // The twigs start at 5.2 along the arm, with the branch point as the new centre for Polar.
        // Angles stay absolute, so the arm's own angle is added: for the upright arm the twigs go
        // from (9, 3.8) to about (7.3, 2.1) and (10.7, 2.1).
        const Point branch = Polar({9, 9}, 5.2, a);
        Paint(c, Union(Segment(branch, Polar(branch, 2.4, a - 45), 1.2), Segment(branch, Polar(branch, 2.4, a + 45), 1.2)), kBlue);
      }
    },
    [](Canvas& c) {  // night: the moon
      // Taking away a second disc, shifted up and to the right, leaves a crescent. The star
      // overlaps its lower part and so comes afterwards.
      Paint(c, Minus(Oval(1.5, 1.5, 16, 16), Oval(6, -0.5, 19, 12.5)), kYellow);
      Paint(c, StarShape({13.5, 13}, 3, 1.2), kOrange);
    },
    [](Canvas& c) {  // anniversary: a ring with a stone
      Paint(c, Ring(3, 6, 15, 17.5, 2), kOrange);
      Paint(c, Polygon({{9, 0.5}, {12.5, 3.5}, {9, 7.5}, {5.5, 3.5}}), kBlue);
      Paint(c, Polygon({{9, 1.5}, {11, 3.5}, {9, 5.5}}), kSky);
    },
    [](Canvas& c) {  // graduation: a mortarboard
      Paint(c, Polygon({{4, 8.5}, {14, 8.5}, {14, 13.5}, {9, 15}, {4, 13.5}}), kDarkGrey);
      Paint(c, Polygon({{9, 2}, {17.5, 6.5}, {9, 11}, {0.5, 6.5}}), kBlack);
      Paint(c, Polyline({{9, 6.5}, {15.5, 8}, {15.5, 13}}, 1), kYellow);
      Paint(c, Box(14.8, 12.5, 16.2, 15.5), kYellow);
    },
    [](Canvas& c) {  // call back: a handset and a turning arrow
      Paint(c, Union(Box(4, 12.5, 14, 15), Union(Oval(0.5, 11.5, 6, 17), Oval(12, 11.5, 17.5, 17))), kBlack);
      Paint(c, Polyline({{14, 9.5}, {14, 5}, {12, 3}, {7.5, 3}}, 1.8), kGreen);
      // The head's base is at x 8 and the shaft runs on to 7.5, so the two join without a seam.
      Paint(c, Polygon({{4, 3}, {8, -0.5}, {8, 6.5}}), kGreen);
    },
    [](Canvas& c) {  // video call: a camera
      Paint(c, Box(1, 5, 12, 13), kBlue);
      Paint(c, Polygon({{11.5, 9}, {17, 5}, {17, 13}}), kBlue);
      Paint(c, Oval(2.5, 6.5, 4.7, 8.7), kRed);
    },
    [](Canvas& c) {  // deadline: an hourglass
      Paint(c, Union(Box(3, 1, 15, 2.5), Box(3, 15.5, 15, 17)), kBrown);
      Paint(c, Polygon({{4.5, 2.5}, {13.5, 2.5}, {10, 9}, {13.5, 15.5}, {4.5, 15.5}, {8, 9}}), kSky);
      Paint(c, Polygon({{6.2, 4}, {11.8, 4}, {9.6, 8}, {8.4, 8}}), kOrange);
      Paint(c, Polygon({{9, 11}, {12.3, 15.5}, {5.7, 15.5}}), kOrange);
    },
    [](Canvas& c) {  // key
      Paint(c, Ring(1, 4.5, 9, 12.5, 2.2), kOrange);
      // Centred on y 8.5 like the ring, and started inside its right edge at 9 so that they
      // connect.
      Paint(c, Box(8.5, 7.6, 17, 9.4), kOrange);
      Paint(c, Union(Box(13, 9, 14.5, 12), Box(15.5, 9, 17, 11)), kOrange);
    },
    [](Canvas& c) {  // photo: a camera
      Paint(c, Union(Box(1, 5, 17, 15), Box(5, 3, 10, 5)), kDarkGrey);
      Paint(c, Oval(5.5, 6.5, 12.5, 13.5), kBlack);
      Paint(c, Oval(7, 8, 11, 12), kSky);
      Paint(c, Box(13.5, 6.5, 15.5, 8), kWhite);
    },
    [](Canvas& c) {  // repair: a spanner
      Paint(c, Segment({4, 14}, {12, 6}, 2.8), kDarkGrey);
      Paint(c, Oval(1.5, 11.5, 6.5, 16.5), kDarkGrey);
      // The polygon extends past the oval at the upper right, so the cut opens the jaw instead of
      // making a hole.
      Paint(c, Minus(Oval(9.5, 1, 17, 8.5), Polygon({{12, 0}, {18, 0}, {18, 3.5}, {14, 5}})), kDarkGrey);
    },
    [](Canvas& c) {  // medicine: a capsule
      Paint(c, Segment({4, 14}, {14, 4}, 7), kDarkGrey);
      // The halves meet at (9, 9), the middle of the dark line, and being 2 narrower leave a
      // border of one pixel.
      Paint(c, Segment({4, 14}, {9, 9}, 5), kRed);
      Paint(c, Segment({9, 9}, {14, 4}, 5), kWhite);
    },
    [](Canvas& c) {  // drinks: a glass of wine
      Paint(c, Minus(Oval(4, 0, 14, 11), Box(0, 0, 18, 1.5)), kGrey);
      Paint(c, Minus(Oval(5.2, 1.2, 12.8, 9.8), Box(0, 0, 18, 1.5)), kSilver);
      // The same oval as the silver glass but cut lower, at y 4.5, which gives the wine a level
      // surface and the exact curve of the bowl.
      Paint(c, Minus(Oval(5.2, 1.2, 12.8, 9.8), Box(0, 0, 18, 4.5)), kDarkRed);
      Paint(c, Box(8.3, 10.5, 9.7, 16), kGrey);
      Paint(c, Box(5, 16, 13, 17.5), kGrey);
    },
    [](Canvas& c) {  // scissors
      Paint(c, Union(Segment({6.5, 11}, {13, 1}, 2), Segment({11.5, 11}, {5, 1}, 2)), kGrey);
      Paint(c, Union(Ring(0.5, 9.5, 8, 17, 2), Ring(10, 9.5, 17.5, 17, 2)), kRed);
    },
    [](Canvas& c) {  // world: a globe
      Paint(c, Oval(1, 1, 17, 17), kBlue);
      Paint(c, Polygon({{3.5, 5}, {8, 2.5}, {9.5, 6}, {7, 9.5}, {4.5, 8.5}}), kGreen);
      Paint(c, Polygon({{10, 10}, {14.5, 8.5}, {15.5, 12.5}, {11.5, 15.5}}), kGreen);
    },
    [](Canvas& c) {  // event: a calendar page
      Paint(c, Box(2, 3, 16, 17), kBlack);
      Paint(c, Box(3, 4, 15, 16), kWhite);
      Paint(c, Box(3, 4, 15, 7), kRed);
      Paint(c, Union(Box(5, 1, 6.5, 5), Box(11.5, 1, 13, 5)), kDarkGrey);
      for (int i = 0; i < 9; i++) {
        // The remainder gives the column and the quotient the row. Index 4 is column 1, row 1, at
        // (7.7, 10.7), the middle cell and the red one.
        const double x = 4 + (i % 3) * 3.7, y = 8 + (i / 3) * 2.7;
        Paint(c, Box(x, y, x + 2.5, y + 1.8), i == 4 ? kRed : kGrey);
      }
    },
    [](Canvas& c) {  // done: a tick in a circle
      Paint(c, Oval(1, 1, 17, 17), kGreen);
      Paint(c, Polyline({{5, 9.5}, {8, 12.5}, {13.5, 5.5}}, 2.2), kWhite);
    },
};
}  // namespace

// The canvas needs 18 pixels in height and 18 * kLargeIconCount in width to hold the whole strip.
void DrawLargeIconStrip(Canvas& c) {
  for (int i = 0; i < kLargeIconCount; i++) {
    // A separate canvas for each icon keeps shapes that run past the cell, such as the sand from x
    // -4 to 22, out of the neighbouring icons. Pixels that an icon leaves unpainted keep the
    // kMagenta background.
    Canvas cell(kCell, kCell, kMagenta);
    kIcons[i](cell);
    Place(c, cell, i * kCell, 0);
  }
}
