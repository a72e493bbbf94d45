// Generated sprites: every shape is a signed distance (pixels, negative inside) turned into soft-edged alpha.
#include "scenes/gameplay/ui_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/render/texture.h"

namespace scenes::sprites {

using engine::Color;
using engine::Vector2;

namespace {

constexpr float kPi = 3.14159265f;

// Shape colour at a pixel centre: alpha from the distance, grey level from `shade` (1 white).
using Distance = std::function<float(Vector2)>;
using Shade = std::function<float(Vector2, float distance)>;
// Extra opacity at a pixel centre (0..1), multiplied into the shape's alpha.
using Opacity = std::function<float(Vector2)>;

// Draws a shape by evaluating the functions at each pixel, or returns the sprite already stored
// under the key. The key alone decides a match, so it must contain every value that changes the
// picture; otherwise a second shape would get the first one's sprite. An empty `shade` means white
// and an empty `opacity` means 1.
std::shared_ptr<engine::Sprite> Cached(const std::string& key, int width, int height,
                                       const Distance& distance, const Shade& shade = {},
                                       const Opacity& opacity = {}) {
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // Only the texture size is raised to 1 here; the distance function was built from the size as
    // the caller gave it.
    width = std::max(1, width);
    height = std::max(1, height);
    auto texture = std::make_shared<engine::Texture2D>(width, height, Color(1.0f, 1.0f, 1.0f, 0.0f));
    texture->name = key;
    std::vector<Color> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Sampling at pixel centres keeps shapes symmetric: a width of 4 gives 0.5 to 3.5,
            // evenly placed around the middle at 2.
            const Vector2 p(x + 0.5f, y + 0.5f);
            const float d = distance(p);
            // The edge fades over one pixel: a distance of -0.5 or less is opaque, 0 gives half
            // alpha, and 0.5 or more is clear.
            const float alpha = std::clamp(0.5f - d, 0.0f, 1.0f) * (opacity ? opacity(p) : 1.0f);
            // Pixels stay white or grey so that the image's colour can tint them. Clear pixels get
            // a grey level too, so smoothing at the edge doesn't mix in black.
            const float grey = shade ? shade(p, d) : 1.0f;
            pixels[static_cast<size_t>(y) * width + x] = Color(grey, grey, grey, alpha);
        }
    }
    texture->SetPixels(pixels);
    texture->Apply();
    auto sprite = engine::Sprite::Create(texture, {}, key);
    cache.emplace(key, sprite);
    return sprite;
}

// Shrinks the box by the radius, measures to that inner box and takes the radius off again. With
// half size (40, 20) and radius 10, a point 40 right of the centre gives q = (10, -10) and
// distance 0, on the edge; the centre gives q = (-30, -10) and -20, the way to the nearest side.
float BoxDistance(Vector2 p, Vector2 centre, Vector2 half, float radius) {
    const Vector2 q = glm::abs(p - centre) - half + Vector2(radius);
    return engine::Magnitude(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b, float halfThickness) {
    const Vector2 pa = p - a, ba = b - a;
    // The clamp keeps the nearest point on the segment, which gives round ends. `a` and `b` must
    // differ, or this divides zero by zero.
    const float h = std::clamp(engine::Dot(pa, ba) / engine::Dot(ba, ba), 0.0f, 1.0f);
    return engine::Magnitude(pa - ba * h) - halfThickness;
}

// Signed distance to a simple polygon (any winding).
float PolygonDistance(Vector2 p, const std::vector<Vector2>& v) {
    // Distances stay squared until the return, so only one square root is needed. The list must
    // not be empty, and neighbouring points must differ.
    float d = engine::Dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    // `j` trails `i` and starts at the last point, so the closing edge is included.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vector2 e = v[j] - v[i], w = p - v[i];
        const Vector2 b = w - e * std::clamp(engine::Dot(w, e) / engine::Dot(e, e), 0.0f, 1.0f);
        d = std::min(d, engine::Dot(b, b));
        // Each edge that a ray to the right of the point crosses flips the sign, so an odd number
        // of crossings ends negative, meaning inside. Using >= at one end and < at the other
        // counts a corner shared by two edges only once.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

// Points of a polygon given in a 0..1 box, scaled to `size` pixels.
std::vector<Vector2> Scaled(std::vector<Vector2> points, float size) {
    for (Vector2& p : points) p *= size;
    return points;
}

}  // namespace

std::shared_ptr<engine::Sprite> RoundedRect(int width, int height, int radius, int border) {
    const std::string key = "rrect_" + std::to_string(width) + "x" + std::to_string(height) + "_r" +
                            std::to_string(radius) + "_b" + std::to_string(border);
    const Vector2 centre(width * 0.5f, height * 0.5f);
    // One pixel is left free on each side so that the soft edge isn't cut off by the texture's
    // border.
    const Vector2 half = centre - Vector2(1.0f);
    // The radius is limited to half the shorter side: 30 on a 20 x 10 rectangle becomes 5.
    const float r = static_cast<float>(std::min({radius, width / 2, height / 2}));
    return Cached(key, width, height, [=](Vector2 p) {
        const float d = BoxDistance(p, centre, half, r);
        // A border turns the solid shape into a band reaching inwards from the edge. With a border
        // of 3, distances 0 and -3 both give 0, -1.5 gives -1.5 (the middle of the band), and -10
        // gives 7, which is clear.
        return border > 0 ? std::fabs(d + border * 0.5f) - border * 0.5f : d;
    });
}

std::shared_ptr<engine::Sprite> Gloss(int width, int height, int radius) {
    const std::string key = "gloss_" + std::to_string(width) + "x" + std::to_string(height) + "_r" +
                            std::to_string(radius);
    const Vector2 centre(width * 0.5f, height * 0.5f);
    // Inset by 2 where RoundedRect uses 1, with the radius one smaller, so the gloss stays just
    // inside a card of the same size.
    const Vector2 half = centre - Vector2(2.0f);
    const float r = static_cast<float>(std::max(0, std::min({radius, width / 2, height / 2}) - 1));
    return Cached(
        key, width, height, [=](Vector2 p) { return BoxDistance(p, centre, half, r); }, {},
        [=](Vector2 p) {
            const float up = p.y / static_cast<float>(height);  // 0 bottom .. 1 top
            // Clear up to 48 percent of the height, then rising evenly: 0.5 at 74 percent and 1 at
            // the very top.
            return std::clamp((up - 0.48f) / 0.52f, 0.0f, 1.0f);
        });
}

std::shared_ptr<engine::Sprite> Circle(int diameter, int rim) {
    const std::string key = "circle_" + std::to_string(diameter) + "_rim" + std::to_string(rim);
    const float radius = diameter * 0.5f - 1.0f;
    const Vector2 centre(diameter * 0.5f);
    return Cached(
        key, diameter, diameter, [=](Vector2 p) { return engine::Magnitude(p - centre) - radius; },
        [=](Vector2 p, float d) {
            // Without a rim the sprite is a plain white disc that takes its colour from the image.
            if (rim <= 0) return 1.0f;
            // A coin: darker rim, lighter face with a soft highlight towards the top left.
            if (d > -rim) return 0.62f;
            // The small offset keeps normalize from getting a zero vector, which would happen with
            // an odd diameter, where one pixel centre falls exactly on the circle's centre.
            const float light =
                engine::Dot(glm::normalize(p - centre + Vector2(0.001f)), Vector2(-0.6f, 0.8f));
            // The grey runs from 0.86 to 1. The highlight grows with depth and is full from half
            // the radius inwards; for diameter 46 and rim 6 the radius is 22, so it starts at
            // about 0.55 strength beside the rim.
            return 0.86f + 0.14f * std::max(0.0f, light) * std::min(1.0f, -d / radius * 2.0f);
        });
}

std::shared_ptr<engine::Sprite> Star(int size) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and steps by 36 degrees, alternating outer tips and inner notches to
        // make five points.
        const float angle = kPi / 2 + i * kPi / 5;
        const float r = (i % 2 == 0) ? 0.48f : 0.2f;
        // The centre sits at 0.47 because the top tip reaches further than the lower ones: the
        // star then spans about 0.08 to 0.95 of the height.
        points.emplace_back(0.5f + r * std::cos(angle), 0.47f + r * std::sin(angle));
    }
    const auto star = Scaled(points, static_cast<float>(size));
    return Cached("star_" + std::to_string(size), size, size,
                  [star](Vector2 p) { return PolygonDistance(p, star); });
}

std::shared_ptr<engine::Sprite> PlayIcon(int size) {
    const auto tri = Scaled({{0.28f, 0.18f}, {0.82f, 0.5f}, {0.28f, 0.82f}}, static_cast<float>(size));
    return Cached("play_" + std::to_string(size), size, size,
                  [tri](Vector2 p) { return PolygonDistance(p, tri); });
}

std::shared_ptr<engine::Sprite> PauseIcon(int size) {
    const float s = static_cast<float>(size);
    return Cached("pause_" + std::to_string(size), size, size, [s](Vector2 p) {
        const Vector2 half(s * 0.1f, s * 0.32f);
        // The smaller of two distances joins the shapes, here two bars covering 0.23 to 0.43 and
        // 0.57 to 0.77 of the width.
        return std::min(BoxDistance(p, Vector2(s * 0.33f, s * 0.5f), half, s * 0.04f),
                        BoxDistance(p, Vector2(s * 0.67f, s * 0.5f), half, s * 0.04f));
    });
}

std::shared_ptr<engine::Sprite> CrossIcon(int size) {
    const float s = static_cast<float>(size);
    return Cached("cross_" + std::to_string(size), size, size, [s](Vector2 p) {
        const float t = s * 0.08f;
        // Joins the two diagonals. Their round ends add 0.08, so the cross spans 0.16 to 0.84 of
        // the size.
        return std::min(SegmentDistance(p, Vector2(s * 0.24f), Vector2(s * 0.76f), t),
                        SegmentDistance(p, Vector2(s * 0.24f, s * 0.76f), Vector2(s * 0.76f, s * 0.24f), t));
    });
}

std::shared_ptr<engine::Sprite> RetryIcon(int size) {
    const float s = static_cast<float>(size);
    const Vector2 c(s * 0.5f);
    // The arrow head at the arc's open end (top right), pointing along the turn.
    const auto head = Scaled({{0.62f, 0.92f}, {0.9f, 0.72f}, {0.58f, 0.56f}}, s);
    return Cached("retry_" + std::to_string(size), size, size, [=](Vector2 p) {
        const Vector2 d = p - c;
        float angle = std::atan2(d.y, d.x);  // -pi..pi, 0 to the right
        // A band around radius 0.3 of the size: at size 100 it covers 22.5 to 37.5 pixels from the
        // centre.
        float ring = std::fabs(engine::Magnitude(d) - s * 0.3f) - s * 0.075f;
        // Open between about 30 and 80 degrees (where the arrow head sits).
        if (angle > 0.5f && angle < 1.4f) ring = std::max(ring, s * 0.08f);
        // The head is joined after the gap is cut, so the gap can't remove part of it.
        return std::min(ring, PolygonDistance(p, head));
    });
}

std::shared_ptr<engine::Sprite> HomeIcon(int size) {
    const auto roof = Scaled({{0.12f, 0.52f}, {0.5f, 0.88f}, {0.88f, 0.52f}}, static_cast<float>(size));
    const float s = static_cast<float>(size);
    return Cached("home_" + std::to_string(size), size, size, [=](Vector2 p) {
        // The body's top at 0.54 overlaps the roof's base at 0.52, which avoids a seam between
        // them.
        const float body =
            BoxDistance(p, Vector2(s * 0.5f, s * 0.34f), Vector2(s * 0.26f, s * 0.2f), s * 0.02f);
        const float door = BoxDistance(p, Vector2(s * 0.5f, s * 0.26f), Vector2(s * 0.07f, s * 0.13f), 0.0f);
        // Taking the larger of the body and the negated door cuts the door out. The door reaches
        // down to 0.13, just below the body's bottom at 0.14, so the opening has no sill.
        return std::min(std::max(body, -door), PolygonDistance(p, roof));
    });
}

std::shared_ptr<engine::Sprite> ClockIcon(int size) {
    const float s = static_cast<float>(size);
    const Vector2 c(s * 0.5f);
    return Cached("clock_" + std::to_string(size), size, size, [=](Vector2 p) {
        const float ring = std::fabs(engine::Magnitude(p - c) - s * 0.38f) - s * 0.06f;
        // The hands point to twelve and three. The longer one, with its round end, reaches 0.31
        // and stops just short of the ring's inner edge at 0.32.
        const float hands = std::min(SegmentDistance(p, c, c + Vector2(0.0f, s * 0.26f), s * 0.05f),
                                     SegmentDistance(p, c, c + Vector2(s * 0.18f, 0.0f), s * 0.05f));
        return std::min(ring, hands);
    });
}

std::shared_ptr<engine::Sprite> BoltIcon(int size) {
    // The points must follow the outline in order, since each one is joined to the next to form an
    // edge.
    const auto bolt =
        Scaled({{0.56f, 0.95f}, {0.2f, 0.45f}, {0.46f, 0.45f}, {0.38f, 0.05f}, {0.8f, 0.58f}, {0.53f, 0.58f}},
               static_cast<float>(size));
    return Cached("bolt_" + std::to_string(size), size, size,
                  [bolt](Vector2 p) { return PolygonDistance(p, bolt); });
}

std::shared_ptr<engine::Sprite> VerticalFade(float top, float bottom) {
    const std::string key = "vfade_" + std::to_string(top) + "_" + std::to_string(bottom);
    // A map separate from the one in Cached, because this function writes its pixels directly
    // instead of going through a distance function.
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    constexpr int kHeight = 64;
    auto texture = std::make_shared<engine::Texture2D>(1, kHeight);
    // Alpha is taken at row centres, so the ends come close to the given values without reaching
    // them: from 0 at the bottom to 1 at the top, the first row is about 0.008 and the last about
    // 0.992.
    for (int y = 0; y < kHeight; ++y)
        texture->SetPixel(0, y, Color(1.0f, 1.0f, 1.0f, bottom + (top - bottom) * (y + 0.5f) / kHeight));
    texture->Apply();
    auto sprite = engine::Sprite::Create(texture, {}, key);
    cache.emplace(key, sprite);
    return sprite;
}

}  // namespace scenes::sprites
