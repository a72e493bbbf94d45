// The logo is a stack of shapes, each a signed distance in the 0..1 logo box (negative inside) with a colour,
// painted back to front with soft edges.
#include "scenes/splash/logo_sprite.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "engine/math/vector.h"
#include "engine/render/texture.h"

namespace scenes {

using engine::Color;
using engine::Vector2;

namespace {

float Box(Vector2 p, Vector2 centre, Vector2 half, float radius) {
    const Vector2 q = glm::abs(p - centre) - half + Vector2(radius);
    return engine::Magnitude(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Disc(Vector2 p, Vector2 centre, float radius) { return engine::Magnitude(p - centre) - radius; }

// Signed distance to a simple polygon (any winding).
float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    float d = engine::Dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vector2 e = v[j] - v[i], w = p - v[i];
        const Vector2 b = w - e * std::clamp(engine::Dot(w, e) / engine::Dot(e, e), 0.0f, 1.0f);
        d = std::min(d, engine::Dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

// A badge: square shoulders narrowing to a point at the bottom, like a shield; `inset` shrinks it.
float Shield(Vector2 p, float inset) {
    static const std::vector<Vector2> outline = {
        {0.08f, 0.95f}, {0.92f, 0.95f}, {0.92f, 0.42f}, {0.5f, 0.03f}, {0.08f, 0.42f}};
    return Polygon(p, outline) + inset;
}

struct Layer {
    std::function<float(Vector2)> distance;  // in logo units
    Color color;
};

// The skyline: a row of towers of varied heights across the badge's lower middle.
float Skyline(Vector2 p) {
    static const float heights[] = {0.16f, 0.26f, 0.20f, 0.34f, 0.22f, 0.30f, 0.18f, 0.24f};
    float d = 1e9f;
    for (int i = 0; i < 8; ++i) {
        const float x = 0.19f + i * 0.088f;
        d = std::min(
            d, Box(p, Vector2(x, 0.22f + heights[i] * 0.5f), Vector2(0.038f, heights[i] * 0.5f), 0.005f));
    }
    return std::max(d, Shield(p, 0.045f));  // clipped to the badge's inside
}

std::vector<Layer> Layers() {
    const Color gold(0.98f, 0.74f, 0.18f, 1.0f), navy(0.07f, 0.1f, 0.2f, 1.0f), sky(0.13f, 0.2f, 0.42f, 1.0f);
    const Color towers(0.3f, 0.42f, 0.7f, 1.0f), dark(0.05f, 0.07f, 0.14f, 1.0f),
        steel(0.78f, 0.82f, 0.88f, 1.0f);
    const Color shade(0.5f, 0.55f, 0.63f, 1.0f), visor(0.2f, 0.95f, 1.0f, 1.0f), red(0.9f, 0.16f, 0.2f, 1.0f);
    return {
        {[](Vector2 p) { return Shield(p, 0.0f); }, gold},
        {[](Vector2 p) { return Shield(p, 0.03f); }, navy},
        {[](Vector2 p) { return std::max(Shield(p, 0.045f), p.y - 0.5f); }, sky},
        {Skyline, towers},
        // The head: antenna, helmet, jaw, visor, and a red crest.
        {[](Vector2 p) { return Box(p, Vector2(0.5f, 0.86f), Vector2(0.012f, 0.05f), 0.008f); }, steel},
        {[](Vector2 p) { return Disc(p, Vector2(0.5f, 0.91f), 0.028f); }, red},
        {[](Vector2 p) { return Box(p, Vector2(0.5f, 0.62f), Vector2(0.2f, 0.17f), 0.09f); }, steel},
        {[](Vector2 p) { return Box(p, Vector2(0.5f, 0.45f), Vector2(0.12f, 0.05f), 0.04f); }, shade},
        {[](Vector2 p) { return Box(p, Vector2(0.5f, 0.63f), Vector2(0.16f, 0.045f), 0.045f); }, dark},
        {[](Vector2 p) { return Box(p, Vector2(0.5f, 0.63f), Vector2(0.145f, 0.026f), 0.026f); }, visor},
        {[](Vector2 p) { return Box(p, Vector2(0.5f, 0.765f), Vector2(0.07f, 0.018f), 0.018f); }, red},
        {[](Vector2 p) { return Box(p, Vector2(0.29f, 0.6f), Vector2(0.025f, 0.07f), 0.02f); }, shade},
        {[](Vector2 p) { return Box(p, Vector2(0.71f, 0.6f), Vector2(0.025f, 0.07f), 0.02f); }, shade},
    };
}

}  // namespace

std::shared_ptr<engine::Sprite> LogoSprite(int size) {
    static std::map<int, std::shared_ptr<engine::Sprite>> cache;
    size = std::max(16, size);
    if (auto it = cache.find(size); it != cache.end()) return it->second;
    const std::vector<Layer> layers = Layers();
    std::vector<Color> pixels(static_cast<size_t>(size) * size, Color(0.0f));
    const float pixel = 1.0f / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vector2 p((x + 0.5f) * pixel, (y + 0.5f) * pixel);
            Color out(0.0f);
            for (const Layer& layer : layers) {  // "over", back to front, with a one-pixel soft edge
                const float a = std::clamp(0.5f - layer.distance(p) / pixel, 0.0f, 1.0f) * layer.color.a;
                const float keep = 1.0f - a;
                out = Color(layer.color.r * a + out.r * keep, layer.color.g * a + out.g * keep,
                            layer.color.b * a + out.b * keep, a + out.a * keep);
            }
            // Stored straight (not premultiplied), as the UI blends.
            if (out.a > 0.0f) out = Color(out.r / out.a, out.g / out.a, out.b / out.a, out.a);
            pixels[static_cast<size_t>(y) * size + x] = out;
        }
    }
    auto texture = std::make_shared<engine::Texture2D>(size, size, Color(0.0f));
    texture->name = "Logo";
    texture->SetPixels(pixels);
    texture->Apply();
    auto sprite = engine::Sprite::Create(texture, {}, "Logo");
    cache.emplace(size, sprite);
    return sprite;
}

}  // namespace scenes
