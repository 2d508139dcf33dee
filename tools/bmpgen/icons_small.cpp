// The built-in category icons at 9 x 9 pixels, as pixel art (legend in canvas.h).
// The same subjects in the same order as the first 46 icons of the 18-pixel strip.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pictures.h"

namespace {
// Builds a horizontal strip of 9-pixel pictures from rows of characters, one character for each
// pixel. DrawSmallIconStrip takes the icons in table order, checks that the rows of an icon have
// the right length, and only then hands them to Art at the icon's place in the strip. A row of the
// wrong length ends the program, so a typing slip in the table cannot lead to a finished strip.
// The cell size here sets the number of rows, the length of a row and the distance between icons.
constexpr int kCell = 9;

// Each icon is nine strings of nine characters, top row first, split over two source lines as five
// rows and four. In the first icon the fifth row, "bbbb.rrrr", is 4 + 1 + 4 = 9 pixels. The
// compiler rejects surplus rows or icons, but a missing one becomes a null pointer, which strlen
// must not be given, so the table has to be complete. The index of an icon is its place in the
// strip and must stay the same as in the large table.
const char* const kIcons[kSmallIconCount][kCell] = {
    {".........", ".tt...tt.", ".tt...tt.", ".........", "bbbb.rrrr",  // meeting
     "bbbb.rrrr", "nnnnnnnnn", ".n.....n.", ".n.....n."},
    {".........", ".kkkkkkk.", "kk.....kk", "k..kkk..k", "..kkkkk..",  // phone
     ".kkwkwkk.", ".kkkkkkk.", ".kkwkwkk.", ".kkkkkkk."},
    {".........", "..o.o.o..", "..b.b.b..", "..b.b.b..", ".ppppppp.",  // birthday cake
     ".nnnnnnn.", ".ppppppp.", ".nnnnnnn.", "ggggggggg"},
    {"....o....", ".o.....o.", "...yyy...", "..yyyyy..", "o.yyyyy.o",  // holiday: sun
     "..yyyyy..", "...yyy...", ".o.....o.", "....o...."},
    {"...kkk...", "...k.k...", ".kkkkkkk.", ".kononok.", ".kononok.",  // travel: suitcase
     ".kononok.", ".kononok.", ".kkkkkkk.", "..k...k.."},
    {"....b....", "...bbb...", "...bbb...", ".bbbbbbb.", "bbbbbbbbb",  // flight
     "...bbb...", "...bbb...", "..bbbbb..", "........."},
    {".........", ".........", "..rrrrr..", ".rccrccr.", "rrrrrrrrr",  // car
     "rrrrrrrrr", "rkkrrrkkr", ".kk...kk.", "........."},
    {".........", "...rrr...", "...rrr...", ".rrrrrrr.", ".rrrrrrr.",  // medical
     ".rrrrrrr.", "...rrr...", "...rrr...", "........."},
    {".......pp", "......ypp", ".....yyy.", "....yyy..", "...yyy...",  // school: pencil
     "..yyy....", ".ttt.....", ".tt......", "k........"},
    {"..kkkkk..", ".kkwwwkk.", "kwwwkwwwk", "kwwkkkwwk", "kkwkkkwkk",  // sport: ball
     "kwwwwwwwk", "kwkwwwkwk", ".kkwwwkk.", "..kkkkk.."},
    {"d.d.d..g.", "d.d.d.gg.", "d.d.d.gg.", "ddddd.gg.", ".ddd..gg.",  // dinner
     "..d...gg.", "..d....g.", "..d....g.", "..d....g."},
    {"..d..d...", "...d..d..", "..d..d...", "nnnnnnn..", "nnnnnnnnn",  // coffee
     "nnnnnnn.n", "nnnnnnnnn", ".nnnnn...", "ggggggg.."},
    {"..yy.yy..", "...yyy...", "rrrryrrrr", "rrrryrrrr", "yyyyyyyyy",  // gift
     "rrrryrrrr", "rrrryrrrr", "rrrryrrrr", "rrrryrrrr"},
    {".........", ".rr...rr.", "rrrr.rrrr", "rrrrrrrrr", "rrrrrrrrr",  // heart
     ".rrrrrrr.", "..rrrrr..", "...rrr...", "....r...."},
    {"....y....", "....y....", "...yyy...", "yyyyyyyyy", ".yyyyyyy.",  // star
     "..yyyyy..", "..yyyyy..", ".yy...yy.", ".y.....y."},
    {"kr.......", "krrr.....", "krrrrr...", "krrrrrrr.", "krrrrr...",  // flag
     "krrr.....", "kr.......", "k........", "k........"},
    {"...vvvvvv", "...vvvvvv", "...v....v", "...v....v", "...v....v",  // music
     ".vvv..vvv", "vvvv.vvvv", "vvv..vvv.", "........."},
    {".........", "kkkkkkkkk", "kwkwkwkwk", "kccckccck", "kccckccck",  // movie: film
     "kccckccck", "kwkwkwkwk", "kkkkkkkkk", "........."},
    {".BBbbbbb.", ".BBbbbbb.", ".BBbwwbb.", ".BBbbbbb.", ".BBbbbbb.",  // book
     ".BBbbbbb.", ".BBbbbbb.", ".BBsssss.", ".BBBBBBB."},
    {"..ooooo..", ".oyykyyo.", "oyykkkyyo", "oyykyyyyo", "oyykkkyyo",  // money: coin
     "oyyyykyyo", "oyykkkyyo", ".oyykyyo.", "..ooooo.."},
    {"kk.......", ".k.......", ".kkkkkkkk", ".kbbbbbbk", "..kbbbbbk",  // shopping: cart
     "..kkkkkkk", "..k......", "..kkkkkk.", "...k..k.."},
    {"....R....", "...RRR...", "..RRRRR..", ".RRRRRRR.", "RRRRRRRRR",  // home
     ".ttttttt.", ".tcttnnt.", ".ttttnnt.", ".ttttnnt."},
    {".........", "...kkk...", "...k.k...", "kkkkkkkkk", "knnnnnnnk",  // work: briefcase
     "kkkkykkkk", "knnnnnnnk", "knnnnnnnk", "kkkkkkkkk"},
    {".........", "kkkkkkkkk", "kkwwwwwkk", "kwkwwwkwk", "kwwkwkwwk",  // email
     "kwwwkwwwk", "kwwwwwwwk", "kkkkkkkkk", "........."},
    {"kkkkkkkkk", "kccccccck", "kccccccck", "kccccccck", "kccccccck",  // computer
     "kkkkkkkkk", "....k....", "..kkkkk..", "........."},
    {"...ooo...", "..oyyyo..", ".oyywyyo.", ".oyyyyyo.", ".oyyyyyo.",  // idea: bulb
     "..oyyyo..", "...ddd...", "...ggg...", "...ddd..."},
    {"....o....", "...oyo...", "...oko...", "..oykyo..", "..oykyo..",  // warning
     ".oyyyyyo.", ".oyykyyo.", "oyyyyyyyo", "ooooooooo"},
    {"..BBBBB..", ".BwwkwwB.", "BwwwkwwwB", "BwwwkwwwB", "BwwwkkkwB",  // clock
     "BwwwwwwwB", "BwwwwwwwB", ".BwwwwwB.", "..BBBBB.."},
    {"..rrrrr..", ".rrrrrrr.", ".rrwwwrr.", ".rrwwwrr.", ".rrrrrrr.",  // pin
     "..rrrrr..", "...rrr...", "....r....", "........."},
    {".tt...tt.", ".tt...tt.", ".........", "rrrr.bbbb", "rrr.t.bbb",  // family
     "rrrlllbbb", "rrrlllbbb", "rrrlllbbb", "........."},
    {"..nn.nn..", "..nn.nn..", "nn.....nn", "nn.nnn.nn", "..nnnnn..",  // pet: paw
     ".nnnnnnn.", ".nnnnnnn.", "..nn.nn..", "........."},
    {"....p....", "...ppp...", "..bbbbb..", "..cwwwc..", "..cbbbc..",  // baby: bottle
     "..cwwwc..", "..cwwwc..", "..cwwwc..", "..ccccc.."},
    {".vv......", "vvvv..oo.", "vvvv.oooo", ".vv..oooo", "..k...oo.",  // party: balloons
     "..k...k..", "...k.k...", "....k....", "....k...."},
    {"....k....", "...kkk...", "....k....", "...RRR...", "..RRRRR..",  // church
     "..eeeee..", "..eenee..", "..eenee..", "..eenee.."},
    {".........", ".........", ".dd...dd.", "ddd...ddd", "dddgggddd",  // gym: dumbbell
     "ddd...ddd", ".dd...dd.", ".........", "........."},
    {".........", "..kk..kk.", "...b..b..", "...bbbb..", ".kkb.bkk.",  // bicycle
     "k.bkbk.bk", "k..k.k..k", ".kk...kk.", "........."},
    {".bbbbbbb.", ".bwwwwwb.", ".bwwwwwb.", ".bbbbbbb.", ".bybbbyb.",  // train
     ".bbbbbbb.", "..k...k..", ".k.....k.", "kkkkkkkkk"},
    {".........", "ooooooooo", "occoccocc", "occoccocc", "ooooooooo",  // bus
     "ooooooooo", ".kk...kk.", ".kk...kk.", "........."},
    {"....k....", "...rk....", "..rrkb...", ".rrrkbb..", "rrrrkbbb.",  // ship
     "....k....", "nnnnnnnnn", ".nnnnnnn.", "ccccccccc"},
    {".........", "k........", "k........", "kss......", "kssbbbbbb",  // hotel: bed
     "kbbbbbbbb", "kkkkkkkkk", "k.......k", "........."},
    {"...rrr...", ".rwrrrwr.", "rwrrrrrwr", "....n....", "....n....",  // beach
     "....n....", "....n....", "eeeeeeeee", "eeeeeeeee"},
    {".........", "...w.....", "..wwd....", ".gdddd.w.", ".gddddwdd",  // mountain
     "gddddgddd", "gdddgdddd", "lllllllll", "lllllllll"},
    {"..p.p.p..", "...ppp...", ".ppyyypp.", "...ppp...", "..p.G.p..",  // flower
     "....G....", ".GG.G....", "..GGG.GG.", "....GGG.."},
    {"....G....", "...GGG...", "..GGGGG..", "...GGG...", "..GGGGG..",  // tree
     ".GGGGGGG.", "GGGGGGGGG", "....n....", "....n...."},
    {"...ggg...", ".gggggg..", "ggggggggg", "ggggggggg", ".........",  // rain
     ".b..b..b.", "b..b..b..", ".........", ".b..b..b."},
    {"....b....", ".b..b..b.", "..b.b.b..", "...bbb...", "bbbbbbbbb",  // snow
     "...bbb...", "..b.b.b..", ".b..b..b.", "....b...."},
};
}  // namespace

// The canvas needs 9 pixels in height and 9 * kSmallIconCount in width to hold the whole strip.
// The icons are drawn straight onto it, without a cell canvas in between, so it is the row length
// that keeps each picture inside its own 9 columns.
void DrawSmallIconStrip(Canvas& c) {
  for (int i = 0; i < kSmallIconCount; i++) {
    // The type of the table fixes the number of rows but not their length, so the length has to be
    // counted at run time. All nine rows of an icon are checked before any of them is drawn.
    for (const char* row : kIcons[i])
      if (std::strlen(row) != kCell) {
        // The number counts from 0, so 0 is the meeting and 45 the snowflake. The message gives
        // the length that was found, for example 8 when one character was left out, which helps to
        // find the row in the table.
        std::fprintf(stderr, "bmpgen: small icon %d has a row of %zu pixels\n", i, std::strlen(row));
        // Stops at the first bad row, without returning to the caller. Icons before this one are
        // already on the canvas by then, but the caller never gets the half-drawn strip back.
        std::abort();
      }
    // The left edge is the index times 9, so icon 3 covers columns 27 to 35. The row count is
    // passed along because the array of rows decays to a pointer, which no longer carries its
    // size.
    Art(c, i * kCell, 0, kIcons[i], kCell);
  }
}
