// A picture under construction and the few primitives the pictures are drawn with.
// Coordinates are continuous: pixel (x, y) covers [x, x + 1) x [y, y + 1). A shape
// paints every pixel it covers at least half of; there is no antialiasing, so the
// colours stay few and the magenta background stays clean.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

using Rgb = uint32_t;  // 0xRRGGBB

constexpr Rgb kMagenta = 0xFF00FF;  // the transparent colour of the device's blits

// The colours the pictures are drawn in (also the pixel-art legend letters).
constexpr Rgb kBlack = 0x000000;     // k
constexpr Rgb kDarkGrey = 0x505050;  // d
constexpr Rgb kGrey = 0x909090;      // g
constexpr Rgb kSilver = 0xC0C0C0;    // s
constexpr Rgb kWhite = 0xFFFFFF;     // w
constexpr Rgb kRed = 0xE02020;       // r
constexpr Rgb kDarkRed = 0x901818;   // R
constexpr Rgb kOrange = 0xF08020;    // o
constexpr Rgb kYellow = 0xF0C000;    // y
constexpr Rgb kSand = 0xE8D088;      // e
constexpr Rgb kGreen = 0x40B040;     // l
constexpr Rgb kDarkGreen = 0x1E6E1E; // G
constexpr Rgb kSky = 0x50B8F0;       // c
constexpr Rgb kBlue = 0x2058D8;      // b
constexpr Rgb kNavy = 0x102878;      // B
constexpr Rgb kBrown = 0x8A5A2A;     // n
constexpr Rgb kSkin = 0xF0B888;      // t
constexpr Rgb kPink = 0xF070A8;      // p
constexpr Rgb kViolet = 0x8040C0;    // v

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // rows top-down

  Canvas(int w, int h, Rgb background) : width(w), height(h), pixels(size_t(w) * h, background) {}
  Rgb At(int x, int y) const { return pixels[size_t(y) * width + x]; }
  void Set(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[size_t(y) * width + x] = c;
  }
};

struct Point {
  double x, y;
};

// A region of the plane: a test for points and a box that holds every point in it.
struct Shape {
  std::function<bool(double x, double y)> contains;
  double x0, y0, x1, y1;
};

Shape Box(double x0, double y0, double x1, double y1);
Shape Oval(double x0, double y0, double x1, double y1);  // the ellipse inscribed in the box
Shape Ring(double x0, double y0, double x1, double y1, double width);  // its outline, inward
Shape Frame(double x0, double y0, double x1, double y1, double width);  // a box outline, inward
Shape Segment(Point a, Point b, double width);  // round ends
Shape Polyline(std::initializer_list<Point> points, double width);  // two points or more
Shape Polygon(std::vector<Point> points);  // even-odd
Shape Union(Shape a, Shape b);
Shape Minus(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);

void Paint(Canvas& canvas, const Shape& shape, Rgb colour);

// Pixel art: one string per row, each character a legend letter above; '.' leaves the pixel as it is.
void Art(Canvas& canvas, int x, int y, const char* const* rows, int count);
void Art(Canvas& canvas, int x, int y, std::initializer_list<const char*> rows);

// Copies source into canvas at (x, y).
void Place(Canvas& canvas, const Canvas& source, int x, int y);
