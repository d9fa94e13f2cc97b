/*
 * Paints the road scenes of the picture styles, and the small car they share, from flat shapes
 * laid back to front. PaintPicture draws the frame, sky, skyline and road for every kind, then one
 * branch of its switch adds the mode's own cars, shots and obstacles. Road turns a place on the
 * asphalt into pixels and gives the road's width at that depth, so what is sized from it shrinks
 * towards the horizon. Shapes drawn later cover earlier ones, which makes the order of calls part
 * of the picture.
 */
#include "app/WidgetPainter.h"

#if BRIMVALE_HAVE_SDL

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// Clamps before rounding, since a value above 1 would not fit in a byte: 0.5 gives 127.5 and so
// 128, while 1.3 stays at 255.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The channels are whole numbers that must already lie in 0 to 255, as the casts do not clamp
// them; alpha is a fraction from 0 to 1.
SDL_Color Rgb(int r, int g, int b, float alpha) {
    return {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), Byte(alpha)};
}

// Shades the colour but keeps its alpha, so a fading picture fades evenly. A channel of 200 at
// shade 0.7 becomes 140.
SDL_Color Scaled(SDL_Color c, float shade) {
    return {Byte(c.r / 255.0f * shade), Byte(c.g / 255.0f * shade), Byte(c.b / 255.0f * shade), c.a};
}

SDL_Color Mixed(SDL_Color a, SDL_Color b, float t) {
    auto mix = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(std::lround(x + (y - x) * t)); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), a.a};
}

// t is not clamped: the streaks of Rush use an `f` below 0 or above 1 to land beside the road.
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// The road in perspective inside the picture: `f` across it (0 left edge, 1 right edge), `t` down it
// (0 the horizon, 1 the picture's bottom edge).
struct Road {
    SDL_FRect box;
    float horizon = 0.3f;
    // The edges close in from 0.1 and 0.9 of the box's width at the bottom to 0.45 and 0.55 at the
    // horizon. Both move evenly with t, so each edge is a straight line and f = 0.5 stays on the
    // box's middle at every depth.
    SDL_FPoint At(float f, float t) const {
        const float left = Lerp(0.45f, 0.1f, t), right = Lerp(0.55f, 0.9f, t);
        return {box.x + box.w * Lerp(left, right, f), box.y + box.h * Lerp(horizon, 1.0f, t)};
    }
    // Pixels of a thing one road-width unit wide at depth t.
    float Scale(float t) const { return box.w * Lerp(0.1f, 0.8f, t); }
};

}  // namespace

// All measures are fractions of the width w, around the centre c. At w = 100, h is 62, and the car
// reaches about 38 pixels above and below c. The order counts: the shell hides the tops of the
// tyres and the cabin's lower edge, and the tail lights lie on the shell.
void WidgetPainter::PaintCar(SDL_FPoint c, float w, SDL_Color body, SDL_Color glass, float alpha) {
    const float h = w * 0.62f;
    const SDL_Color tyre = Rgb(24, 24, 30, alpha);
    // Seen from behind: tyres under the body, the cabin with its rear window, the tail lights.
    Quad({c.x - w * 0.5f, c.y + h * 0.2f}, {c.x - w * 0.3f, c.y + h * 0.2f},
         {c.x - w * 0.3f, c.y + h * 0.62f}, {c.x - w * 0.5f, c.y + h * 0.62f}, tyre);
    Quad({c.x + w * 0.3f, c.y + h * 0.2f}, {c.x + w * 0.5f, c.y + h * 0.2f},
         {c.x + w * 0.5f, c.y + h * 0.62f}, {c.x + w * 0.3f, c.y + h * 0.62f}, tyre);
    const SDL_FRect cabin{c.x - w * 0.34f, c.y - h * 0.62f, w * 0.68f, h * 0.5f};
    // The edge never gets thinner than one pixel, so far cars keep an outline.
    FramedBox(cabin, w * 0.1f, std::max(1.0f, w * 0.03f), glass, Scaled(body, 0.7f));
    const SDL_FRect shell{c.x - w * 0.48f, c.y - h * 0.18f, w * 0.96f, h * 0.62f};
    FramedBox(shell, w * 0.1f, std::max(1.0f, w * 0.03f), body, Scaled(body, 0.6f));
    const SDL_Color tail = Rgb(255, 70, 60, alpha);
    Quad({c.x - w * 0.42f, c.y - h * 0.06f}, {c.x - w * 0.24f, c.y - h * 0.06f},
         {c.x - w * 0.24f, c.y + h * 0.08f}, {c.x - w * 0.42f, c.y + h * 0.08f}, tail);
    Quad({c.x + w * 0.24f, c.y - h * 0.06f}, {c.x + w * 0.42f, c.y - h * 0.06f},
         {c.x + w * 0.42f, c.y + h * 0.08f}, {c.x + w * 0.24f, c.y + h * 0.08f}, tail);
}

// Colours made from `sky` by Scaled or Mixed carry its alpha, while those made by Rgb take the
// state's alpha.
void WidgetPainter::PaintPicture(const WidgetStyle& style, const SDL_FRect& rect, const PaintState& state,
                                 SDL_Color sky) {
    const float a = state.alpha;
    // Style sizes are in virtual units and become window pixels here; the frame is at least one
    // pixel wide even if the style asks for 0.
    const float border = std::max(1.0f, style.borderWidth * state.pixelsPerUnit);
    const float radius = style.radius * state.pixelsPerUnit;
    const SDL_Color edge{Byte(style.border.r), Byte(style.border.g), Byte(style.border.b),
                         Byte(style.border.a * a)};
    const SDL_Color accent{Byte(style.detail.r), Byte(style.detail.g), Byte(style.detail.b),
                           Byte(style.detail.a * a)};
    FramedBox(rect, radius, border, sky, edge);
    const SDL_FRect in{rect.x + border, rect.y + border, rect.w - 2 * border, rect.h - 2 * border};
    // A picture with hardly any room inside its border stays a plain framed box. This also stops
    // negative sizes when the border is wider than the rectangle.
    if (in.w <= 4 || in.h <= 4) return;
    Road road{in};
    const float hy = in.y + in.h * road.horizon;

    // The sky lightens towards the horizon; a low sun and the city's skyline sit on it.
    Quad({in.x, hy - in.h * 0.12f}, {in.x + in.w, hy - in.h * 0.12f}, {in.x + in.w, hy}, {in.x, hy},
         Mixed(sky, Rgb(255, 255, 255, a), 0.25f));
    // The sun's centre is 0.05 of the height above the horizon and its radius 0.13, so its lowest
    // part hangs 0.08 below. The verges, drawn later, cover that part and make it look half set.
    Disc({in.x + in.w * 0.78f, hy - in.h * 0.05f}, in.h * 0.13f, Mixed(sky, Rgb(255, 240, 200, a), 0.6f));
    const SDL_Color skyline = Scaled(sky, 0.7f);
    // Towers start every 1/14 of the width but are only 1/15 wide, which leaves a thin gap. The
    // remainder runs 0, 3, 2, 1 and repeats, so the heights look uneven yet are the same in every
    // frame.
    for (int i = 0; i < 14; ++i) {
        const float x0 = in.x + in.w * (static_cast<float>(i) / 14.0f);
        const float tall = in.h * (0.03f + 0.025f * static_cast<float>((i * 7) % 4));
        Quad({x0, hy - tall}, {x0 + in.w / 15.0f, hy - tall}, {x0 + in.w / 15.0f, hy}, {x0, hy}, skyline);
    }
    // Verges, asphalt, edge lines and the four lane lines in dashes that grow as they come near.
    Quad({in.x, hy}, {in.x + in.w, hy}, {in.x + in.w, in.y + in.h}, {in.x, in.y + in.h}, Scaled(sky, 0.78f));
    const SDL_Color asphalt = Rgb(48, 52, 63, a);
    Quad(road.At(0, 0), road.At(1, 0), road.At(1, 1), road.At(0, 1), asphalt);
    const SDL_Color paint = Rgb(238, 240, 245, a);
    Line(road.At(0.02f, 0), road.At(0.02f, 1), std::max(1.0f, in.w * 0.006f), paint);
    Line(road.At(0.98f, 0), road.At(0.98f, 1), std::max(1.0f, in.w * 0.006f), paint);
    // Four lines split the road into five lanes, whose centres are at f = 0.1, 0.3, 0.5, 0.7 and
    // 0.9.
    for (int lane = 1; lane < 5; ++lane) {
        const float f = static_cast<float>(lane) / 5.0f;
        for (float t0 : {0.04f, 0.16f, 0.33f, 0.56f, 0.85f}) {
            // Dashes lengthen with depth: the one from 0.04 ends near 0.095, and the one from 0.85
            // would end at 1.002, so the end is capped at the picture's bottom edge.
            const float t1 = t0 + 0.05f + t0 * 0.12f;
            Line(road.At(f, t0), road.At(f, std::min(t1, 1.0f)), std::max(1.0f, road.Scale(t0) * 0.012f),
                 paint);
        }
    }

    const SDL_Color glass = Rgb(150, 205, 235, a);
    const SDL_Color player = accent;
    const SDL_Color traffic = Rgb(220, 222, 230, a);
    const SDL_Color shot = Rgb(255, 214, 64, a);
    // Icons get a copy of the style with their own border and detail colours, in place of the
    // picture's. The accent has already been taken from the original's detail colour.
    WidgetStyle bits = style;
    bits.border = {0.35f, 0.2f, 0.05f, 1.0f};
    bits.detail = {1.0f, 0.95f, 0.7f, 1.0f};
    bits.borderWidth = 2.0f;
    auto icon = [&](IconKind kind, SDL_FPoint c, float side, SDL_Color colour) {
        PaintIcon(kind, bits, {c.x - side / 2, c.y - side / 2, side, side}, state, colour);
    };
    // `size` is a share of the road's width, and 0.13 fits a lane of 0.2. In a picture 200 pixels
    // wide inside, a car at t = 0.86 is about 18 pixels wide, and one at 0.4 about 10.
    auto car = [&](float f, float t, SDL_Color body, float size = 0.13f) {
        PaintCar(road.At(f, t), road.Scale(t) * size, body, glass, a);
    };
    auto shots = [&](float f, float from, float to, int count) {
        for (int i = 0; i < count; ++i) {
            // Dividing by count leaves `to` itself out. From 0.78 to 0.45 with six shots the step
            // is 0.055, each dash is 0.035 long, and the last one ends at 0.47.
            const float t = Lerp(from, to, static_cast<float>(i) / static_cast<float>(count));
            const SDL_FPoint p = road.At(f, t), q = road.At(f, t - 0.035f);
            Line(p, q, std::max(2.0f, road.Scale(t) * 0.018f), shot);
        }
    };

    switch (style.picture) {
        case PictureKind::None:
            break;
        case PictureKind::Dodge: {
            // Striped barriers and a missile on its way down; dots trace the weave through them.
            auto barrier = [&](float f, float t) {
                // The barrier stands on its road point, rising h above it, and is a little
                // narrower than a lane. Stripes 0, 2 and 4 are red, so both ends are red.
                const float w = road.Scale(t) * 0.17f, h = w * 0.35f;
                const SDL_FPoint c = road.At(f, t);
                for (int i = 0; i < 5; ++i) {
                    const float x0 = c.x - w / 2 + w * static_cast<float>(i) / 5.0f;
                    Quad({x0, c.y - h}, {x0 + w / 5.0f, c.y - h}, {x0 + w / 5.0f, c.y}, {x0, c.y},
                         i % 2 == 0 ? Rgb(230, 52, 52, a) : paint);
                }
            };
            barrier(0.5f, 0.42f);
            barrier(0.1f, 0.55f);
            barrier(0.9f, 0.3f);
            const SDL_FPoint tip = road.At(0.7f, 0.62f), back = road.At(0.7f, 0.36f);
            // The missile's body has one width, taken at depth 0.5, about halfway between tail and
            // tip. The tip is the nearer end, so it flies towards the player.
            Line(back, tip, std::max(3.0f, road.Scale(0.5f) * 0.035f), Rgb(205, 210, 220, a));
            Disc(tip, std::max(2.0f, road.Scale(0.62f) * 0.02f), Rgb(230, 52, 52, a));
            icon(IconKind::Flame, {back.x, back.y - road.Scale(0.36f) * 0.03f}, road.Scale(0.36f) * 0.1f,
                 Rgb(255, 150, 40, a));
            for (int i = 0; i < 9; ++i) {
                const float t = Lerp(0.8f, 0.4f, static_cast<float>(i) / 8.0f);
                // The dots swing 0.12 to each side of the car's lane: f is 0.3 at i = 0, about
                // 0.42 at i = 2 and about 0.18 at i = 6.
                const float f = 0.3f + 0.12f * std::sin(static_cast<float>(i) * 0.8f);
                Disc(road.At(f, t), std::max(1.5f, road.Scale(t) * 0.008f), paint);
            }
            car(0.3f, 0.86f, player);
            break;
        }
        case PictureKind::Rush: {
            // Streaks rush past on both verges, inside the frame.
            const SDL_Color streak = Rgb(255, 255, 255, a * 0.55f);
            for (int i = 0; i < 6; ++i) {
                const float t0 = 0.12f + 0.12f * static_cast<float>(i);
                // The offsets go 0.06, 0.10, 0.14 and repeat. The furthest streak ends at t =
                // 0.84, still about 0.06 of the width inside the picture's edge.
                const float out = 0.06f + 0.04f * static_cast<float>(i % 3);
                for (float f : {-out, 1.0f + out})
                    Line(road.At(f, t0), road.At(f, t0 + 0.12f), std::max(1.0f, road.Scale(t0) * 0.01f),
                         streak);
            }
            car(0.2f, 0.38f, traffic);
            car(0.8f, 0.22f, traffic);
            const SDL_FPoint c = road.At(0.5f, 0.84f);
            // Must match the width and place of the car drawn below, since the flames are set out
            // from it. They come first so that the tyres cover their outer edges.
            const float w = road.Scale(0.84f) * 0.13f;
            for (float dx : {-0.25f, 0.25f}) {
                const SDL_FPoint root{c.x + w * dx, c.y + w * 0.28f};
                Fan(root,
                    {{root.x - w * 0.12f, root.y},
                     {root.x, root.y + w * 0.55f},
                     {root.x + w * 0.12f, root.y}},
                    Rgb(255, 140, 30, a));
                // The smaller, paler flame goes over the larger one from the same root, as its hot
                // core.
                Fan(root,
                    {{root.x - w * 0.06f, root.y}, {root.x, root.y + w * 0.3f}, {root.x + w * 0.06f, root.y}},
                    Rgb(255, 236, 120, a));
            }
            car(0.5f, 0.84f, player);
            break;
        }
        case PictureKind::Bullet: {
            // Three streams of shots; the car ahead is hit.
            car(0.5f, 0.4f, traffic);
            // Drawn after the car, so the burst lies on top of it.
            icon(IconKind::Star, road.At(0.5f, 0.38f), road.Scale(0.4f) * 0.12f, Rgb(255, 170, 40, a));
            car(0.15f, 0.3f, traffic);
            for (float f : {0.42f, 0.5f, 0.58f})
                shots(f, 0.78f, 0.45f, 6);
            car(0.5f, 0.86f, player);
            break;
        }
        case PictureKind::Freestyle: {
            // Traffic in every lane, coins to take on the way, the car firing up the middle.
            const float lanes[][2] = {
                {0.1f, 0.52f}, {0.3f, 0.32f}, {0.7f, 0.45f}, {0.9f, 0.26f}, {0.5f, 0.18f}};
            for (const auto& l : lanes)
                car(l[0], l[1], traffic);
            for (int i = 0; i < 4; ++i) {
                // Coins run from t = 0.5 to 0.74, nearer than the car in the same lane at 0.45,
                // and grow as they approach.
                const float t = 0.5f + 0.08f * static_cast<float>(i);
                icon(IconKind::Coin, road.At(0.7f, t), road.Scale(t) * 0.05f, Rgb(255, 200, 40, a));
            }
            shots(0.5f, 0.76f, 0.3f, 7);
            car(0.5f, 0.86f, player);
            break;
        }
        case PictureKind::Heavy: {
            // A heavy truck fills two lanes ahead; the shots land on it.
            const float t = 0.42f, w = road.Scale(t) * 0.34f;
            const SDL_FPoint c = road.At(0.5f, t);
            const SDL_Color steel = Rgb(70, 78, 96, a);
            // c is the foot of the truck's body: the box rises 0.75 of w above it and the wheels
            // hang 0.12 below.
            FramedBox({c.x - w / 2, c.y - w * 0.75f, w, w * 0.75f}, w * 0.05f, std::max(1.0f, w * 0.02f),
                      steel, Rgb(30, 34, 44, a));
            for (int i = 0; i < 3; ++i) {
                // The stripes lie 0.6, 0.4 and 0.2 of w above the foot, all within the body.
                const float y = c.y - w * (0.6f - 0.2f * static_cast<float>(i));
                Line({c.x - w * 0.4f, y}, {c.x + w * 0.4f, y}, std::max(1.0f, w * 0.025f),
                     Rgb(250, 190, 40, a));
            }
            Quad({c.x - w * 0.5f, c.y}, {c.x - w * 0.3f, c.y}, {c.x - w * 0.3f, c.y + w * 0.12f},
                 {c.x - w * 0.5f, c.y + w * 0.12f}, Rgb(24, 24, 30, a));
            Quad({c.x + w * 0.3f, c.y}, {c.x + w * 0.5f, c.y}, {c.x + w * 0.5f, c.y + w * 0.12f},
                 {c.x + w * 0.3f, c.y + w * 0.12f}, Rgb(24, 24, 30, a));
            icon(IconKind::Star, {c.x - w * 0.2f, c.y - w * 0.3f}, w * 0.3f, Rgb(255, 150, 40, a));
            icon(IconKind::Star, {c.x + w * 0.25f, c.y - w * 0.55f}, w * 0.22f, Rgb(255, 200, 60, a));
            for (float f : {0.42f, 0.58f})
                shots(f, 0.78f, 0.5f, 5);
            car(0.5f, 0.86f, player);
            break;
        }
    }
}

}  // namespace app

#endif
