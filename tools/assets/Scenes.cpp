// Skies, the parallax band, the title picture, the intro cards and the editor's grid.
#include "Scenes.h"

#include "Art.h"
#include "Palette.h"

#include <cmath>
#include <cstring>

namespace {
constexpr double TwoPi = 6.283185307179586;
// The parallax layer is two screens wide, and this is also the period of the two hill ridges, so
// its right edge meets its left.
constexpr int LayerW = 2 * ScreenW;

// Horizontal bands of the style's colours, each pair joined by an ordered-dither ramp.
void BandSky(CCanvas& canvas, const std::vector<SColor>& bands)
{
    const int count = static_cast<int>(bands.size());
    const double band = static_cast<double>(canvas.Height) / count;
    // A ramp is centred on the border of two bands, half in each. Five bands on a height of 240
    // are 48 rows each with ramps of 33.6 rows, so mixing starts 31.2 rows into a band and ends
    // 16.8 rows into the next.
    const double ramp = band * 0.7;
    for (int y = 0; y < canvas.Height; y++) {
        int k = static_cast<int>(y / band);
        if (k >= count)
            k = count - 1;
        double within = y - k * band;
        // Away from the ramps both colours are the same, so the dither's answer makes no
        // difference there.
        SColor first = bands[k];
        SColor second = bands[k];
        double share = 0.0;
        if (k < count - 1 && within > band - ramp / 2) {
            second = bands[k + 1];
            // Runs from 0 to 0.5 at the border; the branch below carries on from 0.5 to 1 in the
            // next band, so the ramp has no step where the bands meet.
            share = (within - (band - ramp / 2)) / ramp;
        } else if (k > 0 && within < ramp / 2) {
            first = bands[k - 1];
            share = 0.5 + within / ramp;
        }
        for (int x = 0; x < canvas.Width; x++)
            canvas.SetPixel(x, y, DitherTakesSecond(share, x, y) ? second : first);
    }
}

void Disc(CCanvas& canvas, const SSceneStyle& style)
{
    const int r = style.DiscRadius;
    // The margin of 5 makes room for the glow, which reaches 4.5 pixels past the radius.
    for (int y = -r - 5; y <= r + 5; y++) {
        for (int x = -r - 5; x <= r + 5; x++) {
            double d = std::sqrt(static_cast<double>(x * x + y * y));
            int px = style.DiscX + x;
            int py = style.DiscY + y;
            if (d <= r - 1)
                canvas.SetPixel(px, py, style.Disc);
            else if (d <= r + 0.5)
                canvas.SetPixel(px, py, style.DiscRim);
            else if (d <= r + 4.5 && DitherTakesSecond(0.45 - (d - r) * 0.09, px, py))
                canvas.SetPixel(px, py, style.DiscRim);
        }
    }
    if (style.Stars) { // the moon's seas
        // Offsets from the centre and a radius. The farthest reaches 7 pixels out, so a much
        // smaller disc would need other numbers.
        const int seas[][3] = {{-3, -1, 3}, {4, 3, 2}, {4, -4, 1}};
        for (const auto& sea : seas)
            canvas.FillCircle(style.DiscX + sea[0], style.DiscY + sea[1], sea[2], Pal::Silver);
    }
}

void Stars(CCanvas& canvas, int bottom)
{
    for (int y = 0; y < bottom; y++) {
        for (int x = 0; x < canvas.Width; x++) {
            // One draw per position out of 1400 values: 0 gives a white dot, 1 and 2 a silver one,
            // and 3 a white dot with four silver arms.
            uint32_t h = Hash(x, y, 91) % 1400;
            if (h < 3)
                canvas.SetPixel(x, y, h == 0 ? Pal::White : Pal::Silver);
            else if (h == 3 && y > 2 && x > 2 && x < canvas.Width - 3) {
                canvas.SetPixel(x, y, Pal::White);
                canvas.SetPixel(x - 1, y, Pal::Silver);
                canvas.SetPixel(x + 1, y, Pal::Silver);
                canvas.SetPixel(x, y - 1, Pal::Silver);
                canvas.SetPixel(x, y + 1, Pal::Silver);
            }
        }
    }
}

double Triangle(double u)
{
    // The fractional part makes the wave repeat with period 1: it is 0 at whole numbers and 1
    // halfway between them.
    double f = u - std::floor(u);
    return 1.0 - 2.0 * std::fabs(f - 0.5);
}

// Far mountains along the bottom of the sky: their left slopes catch the light.
void Mountains(CCanvas& canvas, const SSceneStyle& style)
{
    // Three waves of different lengths add up to at most 42, so the ridge stays between rows 164
    // and 206. Rows count downwards, hence the subtraction.
    auto ridge = [](int x) {
        return 206 - static_cast<int>(26.0 * Triangle(x / 131.0 + 0.2) + 12.0 * Triangle(x / 53.0 + 0.6)
                   + 4.0 * Triangle(x / 17.0));
    };
    for (int x = 0; x < canvas.Width; x++) {
        int top = ridge(x);
        // A column is lit if the next one is higher. A level step counts too when the column
        // before was lower, which keeps the light from breaking up on a gentle climb.
        bool lit = ridge(x + 1) < top || (ridge(x + 1) == top && ridge(x - 1) > top);
        for (int y = top; y < canvas.Height; y++) {
            // The light fades over six rows, from a share of 1 at the ridge to 1/6 in the sixth.
            bool light = lit && y < top + 6 && DitherTakesSecond(1.0 - (y - top) / 6.0, x, y);
            canvas.SetPixel(x, y, light || y == top ? style.MountainLight : style.Mountains);
        }
    }
}

int FarRidge(int x)
{
    // The factors 3, 7 and 17 are whole numbers of waves across LayerW; a fractional one would
    // leave a step at the seam. The waves sum to at most 22.5, which keeps the ridge within rows
    // 127 to 173.
    double a = TwoPi * x / LayerW;
    return 150 + static_cast<int>(std::lround(13.0 * std::sin(3.0 * a + 0.5) + 7.0 * std::sin(7.0 * a + 1.3)
                     + 2.5 * std::sin(17.0 * a)));
}

int NearRidge(int x)
{
    // Whole waves again, for the same seam. The ridge stays within rows 178 to 216, below the
    // lowest row of FarRidge, so a strip of the far hills shows above the near ones in each
    // column.
    double a = TwoPi * x / LayerW;
    return 197 + static_cast<int>(std::lround(11.0 * std::sin(2.0 * a + 2.0) + 6.0 * std::sin(5.0 * a + 0.2)
                     + 2.0 * std::sin(11.0 * a + 1.0)));
}

int Wrap(int x)
{
    // The remainder of a negative number is negative in C++, so LayerW is added before the second
    // one: -1 becomes LayerW - 1.
    return ((x % LayerW) + LayerW) % LayerW;
}

void Hills(CCanvas& layer, int (*ridge)(int), SColor fill, SColor light)
{
    for (int x = 0; x < layer.Width; x++) {
        int top = ridge(Wrap(x));
        // Both neighbours are wrapped, so the slope at the first and last column is judged across
        // the seam.
        bool rising = ridge(Wrap(x + 1)) < top || ridge(Wrap(x - 1)) > top;
        for (int y = top; y < layer.Height; y++) {
            bool lit = y == top || (rising && y < top + 4 && DitherTakesSecond(1.0 - (y - top) / 4.0, x, y));
            layer.SetPixel(x, y, lit ? light : fill);
        }
    }
}

// A round tree top on the near hills, lit from the upper left.
void Tree(CCanvas& layer, int cx, int cy, int r, const SSceneStyle& style)
{
    // A crown that crosses one side of the layer has to come back in on the other, so it is drawn
    // three times, a layer width apart. Parts that fall outside are left to SetPixel to drop.
    for (int copy = -1; copy <= 1; copy++) {
        int x0 = cx + copy * LayerW;
        for (int y = -r; y <= r; y++) {
            for (int x = -r; x <= r; x++) {
                // The extra r rounds the shape. With r = 3 the limit is 12 instead of 9, so (3, 1)
                // with its sum of 10 belongs to the crown and the sides don't end in single
                // pixels.
                if (x * x + y * y > r * r + r)
                    continue;
                // Distance to a point half a radius up and to the left of the centre, where the
                // light is strongest; it fades out at 0.9 r from there.
                double toLight = std::sqrt(static_cast<double>((x + r / 2) * (x + r / 2) + (y + r / 2) * (y + r / 2)));
                bool lit = DitherTakesSecond(0.9 - toLight / r, x0 + x, cy + y);
                layer.SetPixel(x0 + x, cy + y, lit ? style.NearHillLight : style.Trees);
            }
        }
    }
}

// A flat-bottomed cloud of a few puffs, its underside in shade.
void Cloud(CCanvas& canvas, int cx, int cy, int size, const SSceneStyle& style, bool wrap)
{
    // Horizontal offset, vertical offset and radius, in units of size. The puffs all reach at
    // least one size below cy, so cutting them off at 0.75 gives the flat bottom.
    const double puffs[][3] = {{0.0, 0.0, 1.0}, {-1.1, 0.35, 0.7}, {1.05, 0.25, 0.78}, {1.9, 0.5, 0.5}, {-1.8, 0.55, 0.45}};
    const int bottom = cy + static_cast<int>(size * 0.75);
    for (int copy = wrap ? -1 : 0; copy <= (wrap ? 1 : 0); copy++) {
        int ox = cx + copy * canvas.Width;
        for (int y = cy - size - 1; y <= bottom; y++) {
            for (int x = ox - 3 * size; x <= ox + 3 * size; x++) {
                bool in = false;
                for (const auto& puff : puffs) {
                    double dx = x - (ox + puff[0] * size);
                    double dy = y - (cy + puff[1] * size);
                    double rr = puff[2] * size;
                    if (dx * dx + dy * dy <= rr * rr)
                        in = true;
                }
                if (!in)
                    continue;
                // Shade sets in 0.1 of the size below the centre and is full at 0.45. For size 9
                // at cy 38 it starts at 38.9 and is full from row 43, with the cloud ending at row
                // 44.
                double shadeShare = (y - (cy + 0.1 * size)) / (0.35 * size);
                bool shade = shadeShare >= 1.0 || (shadeShare > 0.0 && DitherTakesSecond(shadeShare, x, y));
                canvas.SetPixel(x, y, shade ? style.CloudShade : style.Cloud);
            }
        }
    }
}

// The game's name in wooden block letters: lit from the top left, with a wood grain, an outline
// and a drop shadow.
void WoodText(CCanvas& canvas, int x, int y, const char* text, int scale)
{
    const int width = BlockTextWidth(text, scale) + 4;
    const int height = 7 * scale + 4;
    // The text goes onto a mask first, so that the shading can ask whether a neighbour belongs to
    // a letter. The margin holds the outline and keeps those lookups inside the mask.
    CCanvas mask(width, height, ColorKey);
    mask.DrawBlockText(1, 1, text, scale, Pal::White);
    auto in = [&mask](int px, int py) { return SameColor(mask.GetPixel(px, py), Pal::White); };
    CCanvas letters(width, height, ColorKey);
    for (int py = 0; py < height; py++) {
        for (int px = 0; px < width; px++) {
            if (!in(px, py))
                continue;
            SColor color = Pal::Tan;
            // The lit edges are tested first and win where a top or left edge meets a shaded one.
            // Looking two rows down makes the lower shade two pixels thick.
            if (!in(px, py - 1) || !in(px - 1, py))
                color = Pal::Peach;
            else if (!in(px, py + 1) || !in(px + 1, py) || !in(px, py + 2))
                color = Pal::Brown;
            else if ((py - 1) % scale == scale / 2 && (Hash(px / 5, py, 29) % 3) != 0)
                color = Pal::Ochre; // grain
            letters.SetPixel(px, py, color);
        }
    }
    // The outline comes before the shadow, which is cast by the outlined shape; the letters then
    // go on top of it.
    OutlineShape(letters, Pal::Ink);
    for (int py = 0; py < height; py++) { // the shadow
        for (int px = 0; px < width; px++) {
            if (!SameColor(letters.GetPixel(px, py), ColorKey))
                canvas.SetPixel(x + px + 2, y + py + 2, Pal::Ink);
        }
    }
    canvas.Blit(letters, x, y);
}

void ShadowText(CCanvas& canvas, int y, const char* text, int scale, SColor color, SColor shadow)
{
    int x = (canvas.Width - BlockTextWidth(text, scale)) / 2;
    canvas.DrawBlockText(x + 1, y + 1, text, scale, shadow);
    canvas.DrawBlockText(x, y, text, scale, color);
}

void Logo(CCanvas& canvas, int y, int cell)
{
    const char* name = "STACKWIT";
    // WoodText's picture is 4 pixels wider than the text, so half of that is taken off to centre
    // it.
    WoodText(canvas, (canvas.Width - BlockTextWidth(name, cell)) / 2 - 2, y, name, cell);
}

// The ground along the bottom of a scene: a floor row on a row of earth.
void Ground(CCanvas& canvas, const STitleTiles& tiles, int top)
{
    for (int x = 0; x < canvas.Width; x += Tile) {
        canvas.Blit(tiles.Floor, x, top);
        for (int y = top + Tile; y < canvas.Height; y += Tile)
            canvas.Blit(tiles.Earth, x, y);
    }
}

// A tower of two columns with a pointed roof, standing on the ground at groundTop.
void TowerAt(CCanvas& canvas, const STitleTiles& tiles, int x, int groundTop, int storeys)
{
    for (int column = 0; column < 2; column++) {
        int cx = x + column * Tile;
        // The base takes the first storey, the loop the others, and the roof sits on top, so the
        // tower is storeys + 1 tiles high. With four storeys, s = 1 and 3 are shafts and s = 2 is
        // a Tower tile.
        canvas.Blit(tiles.StartTower, cx, groundTop - Tile);
        for (int s = 1; s < storeys; s++)
            canvas.Blit(s % 3 == 2 ? tiles.Tower : tiles.Shaft, cx, groundTop - Tile * (s + 1));
        canvas.Blit(column == 0 ? tiles.RoofLeft : tiles.RoofRight, cx, groundTop - Tile * (storeys + 1));
    }
}

void PlayerAt(CCanvas& canvas, const STitleTiles& tiles, int frame, int x, int y)
{
    // The frames lie side by side in one strip, a tile apart.
    BlitPart(canvas, tiles.Player, frame * Tile, 0, Tile, Tile, x, y);
}

// A dark card lit towards its middle, in dithered rings.
void CardBackground(CCanvas& card)
{
    const SColor rings[] = {Pal::Navy, Pal::Ink, Pal::Black};
    for (int y = 0; y < card.Height; y++) {
        for (int x = 0; x < card.Width; x++) {
            double dx = (x - card.Width / 2) / 160.0;
            double dy = (y - card.Height / 2) / 120.0;
            double d = std::sqrt(dx * dx + dy * dy) * 1.6; // 0 in the middle, about 2.3 in the corners
            int k = static_cast<int>(d);
            // Beyond the last ring the card is plain; leaving here also keeps rings[k + 1] within
            // the array. Inside, a d of 1.25 mixes a quarter of Black into Ink.
            if (k >= 2) {
                card.SetPixel(x, y, rings[2]);
                continue;
            }
            card.SetPixel(x, y, DitherTakesSecond(d - k, x, y) ? rings[k + 1] : rings[k]);
        }
    }
}
}

SSceneStyle DayStyle()
{
    SSceneStyle s;
    // From the top down. Naming a colour twice makes its band twice as high, as the ramp between
    // equal colours doesn't show.
    s.SkyBands = {Pal::Royal, Pal::Sky, Pal::Sky, Pal::Cyan, Pal::Haze};
    s.Stars = false;
    s.Disc = Pal::White;
    s.DiscRim = Pal::Yellow;
    s.DiscX = 262;
    s.DiscY = 34;
    s.DiscRadius = 11;
    s.Mountains = Pal::Sky;
    s.MountainLight = Pal::Haze;
    s.FarHills = Pal::Teal;
    s.FarHillLight = Pal::Green;
    s.NearHills = Pal::Moss;
    s.NearHillLight = Pal::Khaki;
    s.Trees = Pal::Teal;
    s.Cloud = Pal::White;
    s.CloudShade = Pal::Haze;
    s.Title = Pal::White;
    s.TitleShade = Pal::Navy;
    return s;
}

SSceneStyle NightStyle()
{
    SSceneStyle s;
    s.SkyBands = {Pal::Black, Pal::Ink, Pal::Ink, Pal::Navy, Pal::Sea};
    // Besides the stars this turns on the dark patches that Disc draws.
    s.Stars = true;
    s.Disc = Pal::Haze;
    s.DiscRim = Pal::Silver;
    s.DiscX = 250;
    s.DiscY = 40;
    s.DiscRadius = 10;
    s.Mountains = Pal::Ink;
    s.MountainLight = Pal::Navy;
    s.FarHills = Pal::Slate;
    s.FarHillLight = Pal::Sea;
    s.NearHills = Pal::Ink;
    s.NearHillLight = Pal::Slate;
    s.Trees = Pal::Slate;
    s.Cloud = Pal::Navy;
    s.CloudShade = Pal::Ink;
    s.Title = Pal::Haze;
    s.TitleShade = Pal::Black;
    return s;
}

SSceneStyle DuskStyle()
{
    SSceneStyle s;
    s.SkyBands = {Pal::Navy, Pal::Violet, Pal::Rose, Pal::Orange, Pal::Tan};
    s.Stars = false;
    s.Disc = Pal::Yellow;
    s.DiscRim = Pal::Peach;
    s.DiscX = 72;
    // Low enough to set behind the mountains: their ridge is at row 191 in this column, so they
    // cover the disc's centre and lower half.
    s.DiscY = 196;
    s.DiscRadius = 18;
    s.Mountains = Pal::Violet;
    s.MountainLight = Pal::Pink;
    s.FarHills = Pal::Plum;
    s.FarHillLight = Pal::Violet;
    s.NearHills = Pal::Ink;
    s.NearHillLight = Pal::Violet;
    s.Trees = Pal::Plum;
    s.Cloud = Pal::Pink;
    s.CloudShade = Pal::Violet;
    s.Title = Pal::Peach;
    s.TitleShade = Pal::Plum;
    return s;
}

CCanvas SkyPicture(const SSceneStyle& style)
{
    CCanvas sky(ScreenW, ScreenH, Pal::Black);
    // Painted from back to front: the disc hides stars behind it, and the mountains hide whatever
    // reaches below their ridge.
    BandSky(sky, style.SkyBands);
    if (style.Stars)
        Stars(sky, 170);
    Disc(sky, style);
    Mountains(sky, style);
    return sky;
}

CCanvas ParallaxPicture(const SSceneStyle& style)
{
    // What stays ColorKey is the open part of the layer, where the sky is meant to show.
    CCanvas layer(LayerW, ScreenH, ColorKey);
    // Centre and size. The lowest cloud ends at row 95, well above the far hills.
    const int clouds[][3] = {{50, 38, 9}, {178, 72, 6}, {300, 28, 11}, {428, 58, 7}, {560, 34, 8}, {622, 92, 5}};
    for (const auto& cloud : clouds)
        Cloud(layer, cloud[0], cloud[1], cloud[2], style, true);
    Hills(layer, FarRidge, style.FarHills, style.FarHillLight);
    Hills(layer, NearRidge, style.NearHills, style.NearHillLight);
    for (int x = 19; x < LayerW; x += 53) {
        int r = 3 + static_cast<int>(Hash(x, 0, 17) % 3);
        // The shift of up to 19 leaves neighbouring bushes at least 34 pixels apart, while a bush
        // reaches at most 9 to either side. It can also carry cx past the layer's edge, hence the
        // Wrap below.
        int cx = x + static_cast<int>(Hash(x, 1, 17) % 20);
        // A bush of three crowns, sunk into the hill so that only their tops rise above it.
        int ground = NearRidge(Wrap(cx));
        // With r = 4 the side crowns just touch the ground row, and the middle one, drawn last and
        // in front, rises 3 rows above it.
        Tree(layer, cx - r, ground + r / 2 + 1, r - 1, style);
        Tree(layer, cx + r, ground + r / 2 + 1, r - 1, style);
        Tree(layer, cx, ground + r / 2 - 1, r, style);
    }
    return layer;
}

CCanvas TitlePicture(const SSceneStyle& style, const STitleTiles& tiles)
{
    SSceneStyle moved = style; // the sun or moon beside the menu, clear of the name
    moved.DiscX = 292;
    moved.DiscY = 96;
    CCanvas title = SkyPicture(moved);
    CCanvas far = ParallaxPicture(style);
    // The window starts at column 120 of the layer. Its start must not exceed ScreenW, or it would
    // run past the layer's end.
    BlitPart(title, far, 120, 0, ScreenW, ScreenH, 0, 4);
    const int groundTop = ScreenH - 2 * Tile;
    Ground(title, tiles, groundTop);
    TowerAt(title, tiles, 8, groundTop, 7);
    // Crates stacked on the right, a door between, and the player carrying one more.
    const int stacks[][2] = {{264, 3}, {280, 4}, {296, 2}};
    for (const auto& stack : stacks) {
        for (int level = 0; level < stack[1]; level++)
            title.Blit(tiles.Box, stack[0], groundTop - Tile * (level + 1));
    }
    title.Blit(tiles.Door, 216, groundTop - Tile);
    PlayerAt(title, tiles, 4, 120, groundTop - Tile);
    title.Blit(tiles.Box, 120, groundTop - 2 * Tile);
    title.Blit(tiles.Box, 168, groundTop - Tile);
    Logo(title, 12, 6);
    return title;
}

CCanvas StudioCard()
{
    CCanvas card(ScreenW, ScreenH, Pal::Black);
    CardBackground(card);
    // A lamp over a little pyramid of crates: the team's mark.
    const char* const Mark[12] = {
        "....KKKKKKKK....",
        "...KEEEEEEETK...",
        "...KETBBBBBUK...",
        "...KETBBBBBUK...",
        "...KTUUUUUUUK...",
        "...KKKKKKKKKK...",
        "KKKKKKKKKKKKKKKK",
        "KEEEEEETKEEEEETK",
        "KETBBBBUKETBBBUK",
        "KETBBBBUKETBBBUK",
        "KTUUUUUUKTUUUUUK",
        "KKKKKKKKKKKKKKKK",
    };
    CCanvas mark(Tile, 12, ColorKey);
    DrawMap(mark, 0, 0, Mark, 12);
    // Rows of sixteen characters at four times the size are 64 pixels wide, so 32 is half the
    // mark.
    card.Blit(Scaled(mark, 4), ScreenW / 2 - 32, 52);
    ShadowText(card, 120, "THE STACKWIT TEAM", 2, Pal::Peach, Pal::Black);
    ShadowText(card, 146, "PIXELS, SOUND AND PUZZLES", 1, Pal::Silver, Pal::Black);
    return card;
}

CCanvas PresentsCard(const STitleTiles& tiles)
{
    CCanvas card(ScreenW, ScreenH, Pal::Black);
    CardBackground(card);
    ShadowText(card, 104, "PRESENTS", 3, Pal::Haze, Pal::Black);
    card.FillRect(100, 138, 120, 1, Pal::Navy);
    // The frame is cut out of the strip first, so that Scaled enlarges this one figure.
    CCanvas walker(Tile, Tile, ColorKey);
    BlitPart(walker, tiles.Player, 5 * Tile, 0, Tile, Tile, 0, 0);
    card.Blit(Scaled(walker, 2), ScreenW / 2 - 16, 146);
    return card;
}

CCanvas TitleCard(const SSceneStyle& style, const STitleTiles& tiles)
{
    CCanvas card = SkyPicture(style);
    CCanvas far = ParallaxPicture(style);
    // Another stretch of the layer than in TitlePicture, so the two pictures show different hills.
    BlitPart(card, far, 300, 0, ScreenW, ScreenH, 0, 0);
    const int groundTop = ScreenH - 2 * Tile;
    Ground(card, tiles, groundTop);
    TowerAt(card, tiles, 264, groundTop, 4);
    card.Blit(tiles.Box, 40, groundTop - Tile);
    card.Blit(tiles.Box, 56, groundTop - Tile);
    card.Blit(tiles.Box, 48, groundTop - 2 * Tile);
    // Six pixels above standing height, so this figure is off the ground.
    PlayerAt(card, tiles, 12, 88, groundTop - Tile - 6);
    Logo(card, 70, 6);
    ShadowText(card, 130, "A PUZZLE OF BOXES AND DOORS", 1, style.Title, style.TitleShade);
    return card;
}

CCanvas GridPicture()
{
    CCanvas grid(ScreenW, ScreenH, ColorKey);
    for (int y = 0; y < ScreenH; y++) {
        for (int x = 0; x < ScreenW; x++) {
            bool line = x % Tile == 0 || y % Tile == 0;
            // Light and dark dots in turn, so that the lines show over bright and dark tiles alike.
            if (line && (x + y) % 4 == 0)
                grid.SetPixel(x, y, Pal::Haze);
            else if (line && (x + y) % 4 == 2)
                grid.SetPixel(x, y, Pal::Ink);
        }
    }
    return grid;
}
