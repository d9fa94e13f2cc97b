/*
 * Turns a widget's style, rectangle and state into flat coloured triangles and adds them to a draw
 * batch as untextured geometry. Paint empties the shared vertices_, lets PaintShapes pick a
 * painter by shape, then passes the result on. The painters build on a few helpers (Fan, Ring,
 * Quad and those made from them) that append to vertices_, so the order of calls is the order of
 * layers, back to front. Positions are pixels with y downwards. The returned face tells the caller
 * what colour a label will lie on, or nothing when no single colour fits.
 */
#include "app/WidgetPainter.h"

#if BRIMVALE_HAVE_SDL

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Clamping comes before the cast, so a value over 1 saturates instead of wrapping. Halves round
// away from zero: 0.5 gives 127.5 and so 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color Sdl(const engine::Color& c, float alpha) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * alpha)};
}

// A tint of all ones changes nothing. Products are not clamped here; Byte does that on conversion.
engine::Color Tinted(const engine::Color& c, const engine::Color& tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

// Greyed for a disabled control: the brightness stays, the hue goes.
engine::Color Greyed(const engine::Color& c) {
    // Brightness from 0 to 1 is squeezed into 0.1 to 0.9, so black turns dark grey and white light
    // grey.
    const float g = c.grayscale() * 0.8f + 0.1f;
    return {g, g, g, c.a};
}

// Alpha is kept, so a shaded part fades together with its neighbours. A channel of 200 at shade
// 0.85 becomes 170.
SDL_Color Scaled(SDL_Color c, float shade) {
    return {Byte(c.r / 255.0f * shade), Byte(c.g / 255.0f * shade), Byte(c.b / 255.0f * shade), c.a};
}

// Maps fractions of the box to pixels: (0, 0) is the top-left corner and (1, 1) the bottom-right,
// so icons can be laid out without regard to size.
SDL_FPoint At(const SDL_FRect& box, float u, float v) {
    return {box.x + box.w * u, box.y + box.h * v};
}

}  // namespace

// The face is worked out and returned even when the triangles are dropped, so a caller gets the
// same answer for a hidden or off-screen widget.
std::optional<PaintedFace> WidgetPainter::Paint(const WidgetStyle& style, const SDL_FRect& rect,
                                                const PaintState& state) {
    vertices_.clear();
    std::optional<PaintedFace> face = PaintShapes(style, rect, state);
    // Lips, shadows and icons stay near the rectangle: a margin keeps them when it is just outside.
    const float margin = std::max(rect.w, rect.h) * 0.25f + 8.0f;
    // A view width of zero or less switches this test off. A 100 x 40 widget has a margin of 33
    // pixels, so it is dropped once its right edge lies left of -33.
    const bool outside =
        viewW_ > 0.0f && (rect.x + rect.w + margin < 0.0f || rect.y + rect.h + margin < 0.0f ||
                          rect.x - margin > viewW_ || rect.y - margin > viewH_);
    if (!hidden_ && !outside) batch_.AddUntextured(vertices_);
    vertices_.clear();
    return face;
}

// Fills vertices_ for one widget and chooses the colour reported for its label. The tint reaches
// the fill alone; border, detail and text colours are used without it.
std::optional<PaintedFace> WidgetPainter::PaintShapes(const WidgetStyle& style, const SDL_FRect& rect,
                                                      const PaintState& state) {
    // An empty rectangle adds no triangles and reports no face.
    if (rect.w <= 0.0f || rect.h <= 0.0f) return std::nullopt;
    // Tinting comes before greying, so a disabled control loses the tint's hue as well.
    engine::Color face = Tinted(style.fill, state.tint);
    if (state.look == PaintState::Look::Disabled) face = Greyed(face);
    const SDL_Color fill = Sdl(face, state.alpha);
    switch (style.shape) {
        case StyleShape::Veil:
            Quad({rect.x, rect.y}, {rect.x + rect.w, rect.y}, {rect.x + rect.w, rect.y + rect.h},
                 {rect.x, rect.y + rect.h}, fill);
            return std::nullopt;
        case StyleShape::Panel:
            PaintPanel(style, rect, state, fill);
            break;
        case StyleShape::Button:
            PaintButton(style, rect, state, fill);
            break;
        // Returns from inside the switch, so a bar reports a colour even when it is too faint to
        // pass the opacity test below. style.detail is the colour of the track.
        case StyleShape::Bar:
            PaintBar(style, rect, state, fill);
            // A label on a bar reads against whichever of fill and track covers most of it.
            return PaintedFace{state.fill >= 0.5f ? face : style.detail, style.text};
        case StyleShape::Icon: {
            // The icon takes the largest centred square, so it is not stretched: in a 100 x 40
            // rectangle it is 40 pixels wide and starts 30 pixels in.
            const float side = std::min(rect.w, rect.h);
            PaintIcon(style.icon, style,
                      {rect.x + (rect.w - side) / 2, rect.y + (rect.h - side) / 2, side, side}, state, fill);
            return std::nullopt;
        }
        case StyleShape::Picture:
            PaintPicture(style, rect, state, fill);
            // Busy: a label over a picture keeps its own colour.
            return std::nullopt;
    }
    // Below half opacity more of the background shows than of the face, so no colour is reported:
    // 0.8 faded by 0.6 gives 0.48 and returns nothing.
    if (face.a * state.alpha < 0.5f) return std::nullopt;
    return PaintedFace{face, style.text};
}

void WidgetPainter::PaintPanel(const WidgetStyle& style, const SDL_FRect& rect, const PaintState& state,
                               SDL_Color fill) {
    // At least one pixel, so a thin border survives a small scale: 0.5 units at 1.2 pixels per
    // unit would be 0.6 and becomes 1.
    const float border = std::max(1.0f, style.borderWidth * state.pixelsPerUnit);
    const float radius = style.radius * state.pixelsPerUnit;
    FramedBox(rect, radius, border, fill, Sdl(style.border, state.alpha));
    if (style.icon != IconKind::None) {
        const float side = std::min(rect.w, rect.h) * 0.7f;
        // The icon is filled with the detail colour, because the fill colour is already the panel
        // behind it.
        PaintIcon(style.icon, style, {rect.x + (rect.w - side) / 2, rect.y + (rect.h - side) / 2, side, side},
                  state, Sdl(style.detail, state.alpha));
    }
}

void WidgetPainter::PaintButton(const WidgetStyle& style, SDL_FRect rect, const PaintState& state,
                                SDL_Color fill) {
    const float border = std::max(1.0f, style.borderWidth * state.pixelsPerUnit);
    const float radius = style.radius * state.pixelsPerUnit;
    const SDL_Color edge =
        Sdl(state.look == PaintState::Look::Disabled ? Greyed(style.border) : style.border, state.alpha);
    // The lip: the face stands on it, a pressed face sinks onto it.
    const float lip = std::max(2.0f, rect.h * 0.09f);
    // Face and lip share the height: 50 pixels give a lip of 4.5 and a face of 45.5. The pressed
    // face moves down by 4.5 and ends exactly at the rectangle's bottom.
    SDL_FRect faceRect{rect.x, rect.y, rect.w, rect.h - lip};
    const SDL_Color lipColour =
        Sdl(state.look == PaintState::Look::Disabled ? Greyed(style.detail) : style.detail, state.alpha);
    // A pressed face covers the very rectangle the lip box would take, so no lip is drawn; the
    // darker fill and the missing shine mark the press.
    if (state.look == PaintState::Look::Pressed) {
        faceRect.y += lip;
        FramedBox(faceRect, radius, border, Scaled(fill, 0.85f), edge);
    } else {
        // The lip box is as big as the face and must go first: the face then covers all but its
        // lowest strip.
        FramedBox({rect.x, rect.y + lip, rect.w, rect.h - lip}, radius, border, lipColour, edge);
        FramedBox(faceRect, radius, border, fill, edge);
        // A soft shine on the upper half of the face.
        const float inset = border + radius * 0.3f;
        // On a face too small to hold the insets the shine would get a negative size, so it is
        // left out.
        if (faceRect.w > 2 * inset && faceRect.h > 2 * border) {
            SDL_FRect shine{faceRect.x + inset, faceRect.y + border * 1.5f, faceRect.w - 2 * inset,
                            (faceRect.h - 2 * border) * 0.35f};
            // The shine's alpha follows the face's, so both fade together: 255 gives 56.
            const SDL_Color light{255, 255, 255, static_cast<Uint8>(fill.a * 0.22f)};
            Fan({shine.x + shine.w / 2, shine.y + shine.h / 2}, RoundedRect(shine, shine.h / 2), light);
        }
    }
    if (style.icon != IconKind::None) {
        // Measured from faceRect after any move, so the icon sinks with a pressed face.
        const float side = std::min(faceRect.w, faceRect.h) * 0.62f;
        PaintIcon(style.icon, style,
                  {faceRect.x + (faceRect.w - side) / 2, faceRect.y + (faceRect.h - side) / 2, side, side},
                  state, Sdl(style.detail, state.alpha));
    }
}

void WidgetPainter::PaintBar(const WidgetStyle& style, const SDL_FRect& rect, const PaintState& state,
                             SDL_Color fill) {
    const float border = std::max(1.0f, style.borderWidth * state.pixelsPerUnit);
    // Limited here as well as in FramedBox, because the filling's corner radius below is derived
    // from this value.
    const float radius = std::min(style.radius * state.pixelsPerUnit, std::min(rect.w, rect.h) / 2);
    // The track and its frame go down first; the filling is laid over them, inside the border.
    FramedBox(rect, radius, border, Sdl(style.detail, state.alpha), Sdl(style.border, state.alpha));
    const float amount = std::clamp(state.fill, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    SDL_FRect part{rect.x + border, rect.y + border, rect.w - 2 * border, rect.h - 2 * border};
    if (state.direction == engine::ui::FillDirection::Vertical) {
        // With y downwards, a bar filling from the bottom has to move its top edge: an inside
        // height of 100 at 0.3 gives a part 30 high that starts 70 lower.
        const float h = part.h * amount;
        // Vertical bars fill from the bottom unless inverted.
        part.y = state.invert ? part.y : part.y + part.h - h;
        part.h = h;
    } else {
        const float w = part.w * amount;
        // Moving the left edge by the unfilled width keeps an inverted filling against the right
        // end.
        if (state.invert) part.x += part.w - w;
        part.w = w;
    }
    if (part.w <= 0 || part.h <= 0) return;
    // Follows the inside of the frame, but a short filling cannot hold that radius: a part 4
    // pixels wide gets at most 2.
    const float r = std::min(std::max(0.0f, radius - border), std::min(part.w, part.h) / 2);
    Fan({part.x + part.w / 2, part.y + part.h / 2}, RoundedRect(part, r), fill);
    // A lighter top edge reads as a lit tube.
    SDL_FRect gloss{part.x + r, part.y + part.h * 0.15f, std::max(0.0f, part.w - 2 * r), part.h * 0.22f};
    // Nothing is left between the rounded ends of a very short filling, so it gets no gloss.
    if (gloss.w > 0)
        Fan({gloss.x + gloss.w / 2, gloss.y + gloss.h / 2}, RoundedRect(gloss, gloss.h / 2),
            SDL_Color{255, 255, 255, static_cast<Uint8>(fill.a * 0.3f)});
}

// Draws one icon in layers, each over the last. The box has to be square, as the callers make it:
// s is its width and scales heights too. A new icon should put its rim and back parts first.
void WidgetPainter::PaintIcon(IconKind icon, const WidgetStyle& style, const SDL_FRect& b,
                              const PaintState& state, SDL_Color fill) {
    const SDL_Color edge = Sdl(style.border, state.alpha);
    const SDL_Color detail = Sdl(style.detail, state.alpha);
    // Depends on the style and scale, not on the icon's size, so rims match the widget's other
    // borders.
    const float stroke = std::max(1.0f, style.borderWidth * state.pixelsPerUnit);
    const SDL_FPoint c = At(b, 0.5f, 0.5f);
    const float s = b.w;
    switch (icon) {
        case IconKind::None:
            break;
        case IconKind::Coin: {
            // The smaller fill disc leaves a rim one stroke wide: with s 100 and stroke 2 the
            // radii are 48 and 46.
            Disc(c, s * 0.48f, edge);
            Disc(c, s * 0.48f - stroke, fill);
            Circle(c, s * 0.30f, std::max(1.0f, stroke * 0.6f), detail);
            Disc(At(b, 0.36f, 0.34f), s * 0.08f, detail);
            break;
        }
        case IconKind::Gem: {
            const Points outline{At(b, 0.27f, 0.12f), At(b, 0.73f, 0.12f), At(b, 0.96f, 0.38f),
                                 At(b, 0.5f, 0.92f), At(b, 0.04f, 0.38f)};
            FramedShape(At(b, 0.5f, 0.45f), outline, stroke, fill, edge);
            // The table facet and one lit face.
            Quad(At(b, 0.32f, 0.2f), At(b, 0.68f, 0.2f), At(b, 0.8f, 0.37f), At(b, 0.2f, 0.37f), detail);
            // The repeated last corner makes the quad's second triangle empty, which leaves a
            // plain triangle.
            Quad(At(b, 0.2f, 0.41f), At(b, 0.4f, 0.41f), At(b, 0.5f, 0.78f), At(b, 0.5f, 0.78f), detail);
            break;
        }
        case IconKind::Fuel: {
            // A jerrycan: handle, spout, body, and a fuel drop on it.
            Line(At(b, 0.24f, 0.17f), At(b, 0.54f, 0.17f), s * 0.1f, edge);
            Line(At(b, 0.68f, 0.3f), At(b, 0.86f, 0.08f), s * 0.13f, edge);
            FramedBox({b.x + s * 0.14f, b.y + s * 0.24f, s * 0.72f, s * 0.72f}, s * 0.12f, stroke, fill,
                      edge);
            Points drop{At(b, 0.5f, 0.36f)};
            // The arc runs from -36 to 216 degrees, by way of the bottom since y points down. The
            // gap it leaves at the top is closed by straight sides to the tip, the first point.
            for (int i = 0; i <= 10; ++i) {
                const float a = -kPi * 0.2f + static_cast<float>(i) / 10.0f * kPi * 1.4f;
                drop.push_back(
                    {b.x + s * (0.5f + 0.15f * std::cos(a)), b.y + s * (0.68f + 0.15f * std::sin(a))});
            }
            Fan(At(b, 0.5f, 0.64f), drop, detail);
            break;
        }
        case IconKind::Cell: {
            // A battery cell with its terminal and a bolt.
            FramedBox({b.x + s * 0.42f, b.y + s * 0.04f, s * 0.16f, s * 0.12f}, 0, stroke * 0.5f, edge, edge);
            FramedBox({b.x + s * 0.24f, b.y + s * 0.12f, s * 0.52f, s * 0.84f}, s * 0.08f, stroke, fill,
                      edge);
            const Points bolt{At(b, 0.56f, 0.22f), At(b, 0.36f, 0.56f), At(b, 0.49f, 0.56f),
                              At(b, 0.42f, 0.86f), At(b, 0.64f, 0.48f), At(b, 0.51f, 0.48f)};
            // Not star-shaped from any one point: two triangles and a joint.
            Fan(bolt[0], {bolt[0], bolt[1], bolt[2], bolt[5]}, detail);
            // Each fan starts from one of its own corners, so two of its four triangles are empty.
            // The halves meet along the edge between bolt[2] and bolt[5].
            Fan(bolt[3], {bolt[3], bolt[4], bolt[5], bolt[2]}, detail);
            break;
        }
        case IconKind::Star:
        case IconKind::Badge: {
            // Ten points 36 degrees apart, alternately on the outer and inner radius, starting
            // straight up. The outline is concave, but its centre sees every point, so Fan can
            // fill it.
            auto starPoints = [&](SDL_FPoint centre, float outer, float inner) {
                Points p;
                for (int i = 0; i < 10; ++i) {
                    const float r = i % 2 == 0 ? outer : inner;
                    const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
                    p.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
                }
                return p;
            };
            if (icon == IconKind::Star) {
                // The centre sits below the middle because the top point reaches 0.48 up while the
                // lowest two reach only about 0.39 down.
                FramedShape(At(b, 0.5f, 0.53f), starPoints(At(b, 0.5f, 0.53f), s * 0.48f, s * 0.2f), stroke,
                            fill, edge);
                Disc(At(b, 0.42f, 0.42f), s * 0.05f, detail);
            } else {
                // A medal: ribbon tails under a framed disc with a star.
                Quad(At(b, 0.3f, 0.6f), At(b, 0.46f, 0.66f), At(b, 0.36f, 0.98f), At(b, 0.2f, 0.9f), edge);
                Quad(At(b, 0.54f, 0.66f), At(b, 0.7f, 0.6f), At(b, 0.8f, 0.9f), At(b, 0.64f, 0.98f), edge);
                const SDL_FPoint mc = At(b, 0.5f, 0.42f);
                Disc(mc, s * 0.4f, edge);
                Disc(mc, s * 0.4f - stroke, fill);
                Fan(mc, starPoints(mc, s * 0.24f, s * 0.1f), detail);
            }
            break;
        }
        case IconKind::Chest: {
            // A chest seen from the front: its body, the lid's band, a lock plate on the seam.
            FramedBox({b.x + s * 0.06f, b.y + s * 0.42f, s * 0.88f, s * 0.48f}, s * 0.05f, stroke, fill,
                      edge);
            // The lid reaches down to 0.46 and overlaps the body, which starts at 0.42, so no gap
            // opens at the seam. The bands and then the lock plate must follow, as they lie across
            // both.
            FramedBox({b.x + s * 0.04f, b.y + s * 0.18f, s * 0.92f, s * 0.28f}, s * 0.1f, stroke,
                      Scaled(fill, 0.8f), edge);
            Quad(At(b, 0.24f, 0.18f), At(b, 0.32f, 0.18f), At(b, 0.32f, 0.9f), At(b, 0.24f, 0.9f), edge);
            Quad(At(b, 0.68f, 0.18f), At(b, 0.76f, 0.18f), At(b, 0.76f, 0.9f), At(b, 0.68f, 0.9f), edge);
            FramedBox({b.x + s * 0.4f, b.y + s * 0.36f, s * 0.2f, s * 0.2f}, s * 0.04f, stroke * 0.6f, detail,
                      edge);
            break;
        }
        case IconKind::Lock: {
            // A whole ring is drawn; the body, painted next, covers its lower part and leaves the
            // shackle.
            Circle(At(b, 0.5f, 0.38f), s * 0.22f, s * 0.09f, edge);
            FramedBox({b.x + s * 0.16f, b.y + s * 0.4f, s * 0.68f, s * 0.54f}, s * 0.08f, stroke, fill, edge);
            Disc(At(b, 0.5f, 0.6f), s * 0.07f, detail);
            Line(At(b, 0.5f, 0.62f), At(b, 0.5f, 0.8f), s * 0.07f, detail);
            break;
        }
        case IconKind::Arrow:
        case IconKind::ArrowLeft:
        case IconKind::Pointer: {
            // Laid out pointing right in the box's units, then mirrored for the left arrow or turned to point
            // at the box's top-left corner for the tutorial's hand (its fingertip is that corner).
            const float m = std::min(b.w, b.h) * 1.35f;
            // 225 degrees turns right into up and left when y points down. In a 100-pixel box the
            // tip is 62.1 from the centre, so it lands about 6 pixels from the top and left edges.
            const float turn = kPi * 1.25f;
            const float cs = std::cos(turn), sn = std::sin(turn);
            const float in = stroke;
            // du and dv are insets in pixels along the unturned arrow.
            auto P = [&](float u, float v, float du = 0.0f, float dv = 0.0f) -> SDL_FPoint {
                if (icon == IconKind::Pointer) {
                    const float x = (u - 0.5f) * m + du, y = (v - 0.5f) * m + dv;
                    return {c.x + x * cs - y * sn, c.y + x * sn + y * cs};
                }
                // The insets are added before mirroring, so they flip along with the left arrow
                // and still point inwards.
                SDL_FPoint p = At(b, u, v);
                p.x += du;
                p.y += dv;
                if (icon == IconKind::ArrowLeft) p.x = 2.0f * c.x - p.x;
                return p;
            };
            // Shaft and head apart, each convex: the rim first, the fill inset by the stroke.
            Quad(P(0.06f, 0.36f), P(0.52f, 0.36f), P(0.52f, 0.64f), P(0.06f, 0.64f), edge);
            Fan(P(0.96f, 0.5f), {P(0.52f, 0.12f), P(0.96f, 0.5f), P(0.52f, 0.88f)}, edge);
            // The right end is pushed forward by the stroke, not back, so the shaft's fill covers
            // the head's rim between them and meets the head's fill.
            Quad(P(0.06f, 0.36f, in, in), P(0.52f, 0.36f, in, in), P(0.52f, 0.64f, in, -in),
                 P(0.06f, 0.64f, in, -in), fill);
            Fan(P(0.96f, 0.5f),
                {P(0.52f, 0.12f, in, in * 2.2f), P(0.96f, 0.5f, -in * 2.2f, 0.0f),
                 P(0.52f, 0.88f, in, -in * 2.2f)},
                fill);
            break;
        }
        case IconKind::Cross:
            // The cross and the plus have no rim: two thick strokes in the fill colour make the
            // whole sign.
            Line(At(b, 0.2f, 0.2f), At(b, 0.8f, 0.8f), s * 0.18f, fill);
            Line(At(b, 0.8f, 0.2f), At(b, 0.2f, 0.8f), s * 0.18f, fill);
            break;
        case IconKind::Plus:
            Line(At(b, 0.5f, 0.14f), At(b, 0.5f, 0.86f), s * 0.2f, fill);
            Line(At(b, 0.14f, 0.5f), At(b, 0.86f, 0.5f), s * 0.2f, fill);
            break;
        case IconKind::Flame: {
            // A tip followed by an arc from -27 to 207 degrees around the bottom; the straight
            // sides up to the tip close the shape. The inner flame reuses it at half the radius.
            auto drop = [&](float cx, float cy, float r, float tipY) {
                Points p;
                p.push_back({cx, tipY});
                for (int i = 0; i <= 12; ++i) {
                    const float a = -kPi * 0.15f + static_cast<float>(i) / 12.0f * kPi * 1.3f;
                    p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
                }
                return p;
            };
            const Points outer = drop(c.x, b.y + s * 0.64f, s * 0.32f, b.y + s * 0.02f);
            FramedShape({c.x, b.y + s * 0.6f}, outer, stroke, fill, edge);
            Fan({c.x, b.y + s * 0.74f}, drop(c.x, b.y + s * 0.74f, s * 0.16f, b.y + s * 0.4f), detail);
            break;
        }
        case IconKind::Infinity: {
            const float w = std::max(2.0f, s * 0.12f);
            // The loops touch in the middle, so both rims go before both fills; otherwise the
            // second rim would cut across the first fill. With stroke 2 the rim shows 1 pixel on
            // either side of the band.
            Circle(At(b, 0.3f, 0.5f), s * 0.2f, w + stroke, edge);
            Circle(At(b, 0.7f, 0.5f), s * 0.2f, w + stroke, edge);
            Circle(At(b, 0.3f, 0.5f), s * 0.2f, w, fill);
            Circle(At(b, 0.7f, 0.5f), s * 0.2f, w, fill);
            break;
        }
    }
}

// Adds one triangle per outline edge, the last point joining back to the first. The centre must
// see the whole outline, or triangles spill outside the shape.
void WidgetPainter::Fan(SDL_FPoint centre, const Points& outline, SDL_Color colour) {
    if (outline.size() < 2 || colour.a == 0) return;
    for (size_t i = 0; i < outline.size(); ++i) {
        const SDL_FPoint& a = outline[i];
        const SDL_FPoint& b = outline[(i + 1) % outline.size()];
        for (SDL_FPoint p : {centre, a, b})
            vertices_.push_back(SDL_Vertex{p, colour, SDL_FPoint{0, 0}});
    }
}

// Pairs the outlines by index and puts two triangles in each step, so both need the same count,
// starting point and direction. Differing counts draw nothing.
void WidgetPainter::Ring(const Points& outer, const Points& inner, SDL_Color colour) {
    if (outer.size() != inner.size() || outer.size() < 2 || colour.a == 0) return;
    for (size_t i = 0; i < outer.size(); ++i) {
        const size_t j = (i + 1) % outer.size();
        for (SDL_FPoint p : {outer[i], outer[j], inner[j], outer[i], inner[j], inner[i]})
            vertices_.push_back(SDL_Vertex{p, colour, SDL_FPoint{0, 0}});
    }
}

// Corners go round the shape in order, since it is split along the line from a to c; crosswise
// corners would fold it over itself.
void WidgetPainter::Quad(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d, SDL_Color colour) {
    if (colour.a == 0) return;
    for (SDL_FPoint p : {a, b, c, a, c, d})
        vertices_.push_back(SDL_Vertex{p, colour, SDL_FPoint{0, 0}});
}

void WidgetPainter::Line(SDL_FPoint from, SDL_FPoint to, float width, SDL_Color colour) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Equal end points give no direction and would divide by zero below.
    if (len <= 0.0f) return;
    const float nx = -dy / len * width / 2, ny = dx / len * width / 2;
    Quad({from.x + nx, from.y + ny}, {to.x + nx, to.y + ny}, {to.x - nx, to.y - ny},
         {from.x - nx, from.y - ny}, colour);
}

void WidgetPainter::Disc(SDL_FPoint centre, float radius, SDL_Color colour) {
    // Callers pass a radius less the stroke, which can drop to zero or below in a tiny icon; the
    // rim disc then stands alone.
    if (radius <= 0.0f) return;
    Fan(centre, CirclePoints(centre, radius, 28), colour);
}

void WidgetPainter::Circle(SDL_FPoint centre, float radius, float width, SDL_Color colour) {
    // The width is centred on the radius: 30 with width 4 covers 28 to 32. A band too wide for its
    // radius closes into a full disc, as inner stops at 0.
    const float outer = radius + width / 2, inner = std::max(0.0f, radius - width / 2);
    Ring(CirclePoints(centre, outer, 28), CirclePoints(centre, inner, 28), colour);
}

void WidgetPainter::FramedBox(const SDL_FRect& rect, float radius, float border, SDL_Color fill,
                              SDL_Color edge) {
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
    // Half the shorter side is the most a border can take; beyond that the inner box would turn
    // inside out. At that limit only the frame is drawn.
    border = std::min(border, std::min(rect.w, rect.h) / 2);
    const SDL_FRect inner{rect.x + border, rect.y + border, rect.w - 2 * border, rect.h - 2 * border};
    const Points outerPts = RoundedRect(rect, radius);
    // Taking the border off the radius keeps the frame equally wide round the corners: radius 10
    // and border 3 give 7. A border wider than the radius gives square inner corners.
    const Points innerPts = RoundedRect(inner, std::max(0.0f, radius - border));
    Ring(outerPts, innerPts, edge);
    if (inner.w > 0 && inner.h > 0) Fan({rect.x + rect.w / 2, rect.y + rect.h / 2}, innerPts, fill);
}

void WidgetPainter::FramedShape(SDL_FPoint centre, const Points& outline, float border, SDL_Color fill,
                                SDL_Color edge) {
    // The frame is the outline pushed out from the centre by the border's width.
    Points outer;
    outer.reserve(outline.size());
    for (const SDL_FPoint& p : outline) {
        const float dx = p.x - centre.x, dy = p.y - centre.y;
        // The floor avoids a division by zero for a point on the centre, which then stays put. A
        // point 30 right and 40 down with border 5 moves by 3 and 4.
        const float len = std::max(1e-3f, std::sqrt(dx * dx + dy * dy));
        outer.push_back({p.x + dx / len * border, p.y + dy / len * border});
    }
    // Unlike in FramedBox, the frame lies outside the given outline, so the shape grows by the
    // border.
    Ring(outer, outline, edge);
    Fan(centre, outline, fill);
}

WidgetPainter::Points WidgetPainter::RoundedRect(const SDL_FRect& r, float radius) {
    // Six steps a corner, the same count at every radius, so that an outer and an inner outline pair up.
    constexpr int kSteps = 6;
    Points p;
    p.reserve(4 * (kSteps + 1));
    // Clockwise from the top right, in step with the starting angles below; the straight sides
    // come from joining one corner's last point to the next one's first.
    const SDL_FPoint centres[4] = {{r.x + r.w - radius, r.y + radius},
                                   {r.x + r.w - radius, r.y + r.h - radius},
                                   {r.x + radius, r.y + r.h - radius},
                                   {r.x + radius, r.y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -kPi / 2 + static_cast<float>(corner) * kPi / 2;
        for (int i = 0; i <= kSteps; ++i) {
            // The first corner sweeps from straight up to right. Radius 0 puts all seven points on
            // the corner itself, so the count stays 28 and Ring can still pair them.
            const float a = start + static_cast<float>(i) / kSteps * kPi / 2;
            p.push_back({centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)});
        }
    }
    return p;
}

WidgetPainter::Points WidgetPainter::CirclePoints(SDL_FPoint centre, float radius, int segments) {
    Points p;
    p.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        // Stops one step short of the full turn, because Fan and Ring join the last point to the
        // first themselves.
        const float a = static_cast<float>(i) / static_cast<float>(segments) * 2 * kPi;
        p.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return p;
}

}  // namespace app

#endif
