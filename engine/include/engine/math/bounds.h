// Simple geometric primitives: axis-aligned boxes (Bounds), rays, planes and 2D rectangles, with the
// containment, distance and intersection tests that culling, picking and layout need.
#pragma once

#include <cmath>
#include <utility>

#include "engine/math/mathf.h"
#include "engine/math/types.h"
#include "engine/math/vector.h"

namespace engine {

// A half-line from origin along a unit direction.
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};  // unit length; the constructor normalises it

    Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_)
        : origin(origin_), direction(Normalized(direction_)) {}

    // Point at distance t along the ray.
    Vector3 GetPoint(float t) const { return origin + direction * t; }
};

// An axis-aligned box given by its centre and half-size.
struct Bounds {
    Vector3 center{0.0f};   // metres
    Vector3 extents{0.0f};  // half the size along each axis, metres

    Bounds() = default;
    // Note: takes the full size (as the box is usually described), not the extents.
    Bounds(const Vector3& center_, const Vector3& size_) : center(center_), extents(size_ * 0.5f) {}
    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        Bounds b;
        b.SetMinMax(min, max);
        return b;
    }

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Inclusive of the faces.
    bool Contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Touching faces count as intersecting.
    bool Intersects(const Bounds& o) const {
        const Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
        return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z &&
               hi.z >= olo.z;
    }
    // Grows the box to include the point.
    void Encapsulate(const Vector3& point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }
    // Grows the box to include another box.
    void Encapsulate(const Bounds& o) { SetMinMax(glm::min(min(), o.min()), glm::max(max(), o.max())); }
    // Grows the size by amount along every axis (extents by half of it).
    void Expand(float amount) { extents += Vector3{amount * 0.5f}; }
    void Expand(const Vector3& amount) { extents += amount * 0.5f; }

    // The point of the box nearest to p (p itself when inside).
    Vector3 ClosestPoint(const Vector3& p) const { return glm::clamp(p, min(), max()); }
    // Squared distance from p to the box; 0 inside.
    float SqrDistance(const Vector3& p) const { return SqrMagnitude(p - ClosestPoint(p)); }

    // Slab test: true when the ray hits the box at a distance >= 0 (0 when it starts inside).
    bool IntersectRay(const Ray& ray, float& distance) const {
        const Vector3 lo = min(), hi = max();
        float tMin = 0.0f, tMax = Mathf::Infinity;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(ray.direction[i]) < 1e-12f) {
                if (ray.origin[i] < lo[i] || ray.origin[i] > hi[i]) return false;
                continue;
            }
            const float inv = 1.0f / ray.direction[i];
            float t0 = (lo[i] - ray.origin[i]) * inv, t1 = (hi[i] - ray.origin[i]) * inv;
            if (t0 > t1) std::swap(t0, t1);
            tMin = Mathf::Max(tMin, t0);
            tMax = Mathf::Min(tMax, t1);
            if (tMin > tMax) return false;
        }
        distance = tMin;
        return true;
    }
    bool IntersectRay(const Ray& ray) const {
        float ignored = 0.0f;
        return IntersectRay(ray, ignored);
    }

    bool operator==(const Bounds&) const = default;
};

// The plane of points p with Dot(normal, p) + distance == 0; normal is unit length.
struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;  // metres, signed: minus the offset of the plane along its normal

    Plane() = default;
    Plane(const Vector3& normal_, float distance_) : normal(Normalized(normal_)), distance(distance_) {}
    Plane(const Vector3& normal_, const Vector3& point)
        : normal(Normalized(normal_)), distance(-Dot(normal, point)) {}
    // Through three points; the normal follows the right-hand rule over a -> b -> c.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c)
        : normal(Normalized(Cross(b - a, c - a))), distance(-Dot(normal, a)) {}

    // Signed distance: positive on the side the normal points to.
    float GetDistanceToPoint(const Vector3& p) const { return Dot(normal, p) + distance; }
    // True on the side the normal points to.
    bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
    bool SameSide(const Vector3& a, const Vector3& b) const { return GetSide(a) == GetSide(b); }
    Vector3 ClosestPointOnPlane(const Vector3& p) const { return p - normal * GetDistanceToPoint(p); }
    Plane flipped() const { return Plane{-normal, -distance}; }

    // Distance along the ray to the plane in enter. True for a hit in front of the origin. A ray parallel to
    // the plane sets enter to 0 and misses; a plane behind the ray gives a negative enter and false.
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = Dot(ray.direction, normal);
        const float toPlane = -Dot(ray.origin, normal) - distance;
        if (Mathf::Approximately(along, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = toPlane / along;
        return enter > 0.0f;
    }
};

// An axis-aligned 2D rectangle from its corner (x, y) with width and height.
struct Rect {
    float x = 0.0f, y = 0.0f;
    float width = 0.0f, height = 0.0f;

    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return Rect{xmin, ymin, xmax - xmin, ymax - ymin};
    }

    float xMin() const { return Mathf::Min(x, x + width); }
    float yMin() const { return Mathf::Min(y, y + height); }
    float xMax() const { return Mathf::Max(x, x + width); }
    float yMax() const { return Mathf::Max(y, y + height); }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }

    // Inclusive of the minimum edges, exclusive of the maximum ones, so tiled rects never share a point.
    bool Contains(const Vector2& p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    // True when the interiors overlap.
    bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    bool operator==(const Rect&) const = default;
};

}  // namespace engine
