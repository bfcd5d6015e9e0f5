#include "render3d/Scene.h"

#include <algorithm>
#include <cmath>

namespace ombrix
{
namespace
{
// Keeps normalisations finite for collapsed triangles and zero-length tubes.
constexpr float minLength = 0.00001f;

constexpr float ambient = 0.59f;
constexpr float diffuse = 0.55f;

// Sub-pixel growth of an opaque triangle; closes the seams between antialiased neighbours.
constexpr float widening = 0.42f;

constexpr int tubeSides = 8;
constexpr int ellipsoidRings = 11;
constexpr int ellipsoidPoints = 16;

// Fixes where the eight edges of a tube lie around its axis.
constexpr Vec tubeReference{0.0f, 0.12f, 1.0f};

constexpr float twoPi = juce::MathConstants<float>::twoPi;
constexpr float pi = juce::MathConstants<float>::pi;

Vec normalised(Vec v)
{
    return v * (1.0f / std::max(length(v), minLength));
}
} // namespace

float brightnessFactor(Vec unitNormal)
{
    return ambient + diffuse * std::max(0.0f, dot(Scene::light, unitNormal));
}

juce::Point<float> widenCorner(juce::Point<float> corner, juce::Point<float> centroid, float alpha)
{
    const auto away = corner - centroid;
    const float distance = std::sqrt(away.x * away.x + away.y * away.y);
    return corner + away * (widening * alpha / std::max(distance, 1.0f));
}

Scene::Scene()
{
    triangles.reserve(reservedTriangles);
}

void Scene::clear()
{
    triangles.clear();
    offered = 0;
}

void Scene::face(Vec a, Vec b, Vec c, juce::Colour colour)
{
    ++offered;
    const auto turn = [this](Vec p) -> Vec {
        return {p.x * yawCos + p.z * yawSin, p.y + lift, p.z * yawCos - p.x * yawSin};
    };
    a = turn(a);
    b = turn(b);
    c = turn(c);

    const Vec n = normalised(cross(b - a, c - a));
    const Vec m = (a + b + c) * (1.0f / 3.0f);
    if (dot(n, Vec{0.0f, 0.0f, cameraZ} - m) <= 0.0f)
        return;

    const auto project = [this](Vec p)
    {
        const float s = scale / (cameraZ - p.z);
        return juce::Point<float>(centre.x + s * p.x, centre.y - s * p.y);
    };
    triangles.push_back({project(a), project(b), project(c),
                         colour.withMultipliedBrightness(brightnessFactor(n)), m.z});
}

void Scene::tube(Vec a, Vec b, float r0, float r1, juce::Colour colour)
{
    const Vec u = normalised(b - a);
    const Vec p = normalised(cross(u, tubeReference));
    const Vec q = cross(u, p);
    for (int i = 0; i < tubeSides; ++i)
    {
        const float theta0 = static_cast<float>(i) * twoPi / tubeSides;
        const float theta1 = static_cast<float>(i + 1) * twoPi / tubeSides;
        const Vec d0 = p * std::cos(theta0) + q * std::sin(theta0);
        const Vec d1 = p * std::cos(theta1) + q * std::sin(theta1);
        const Vec a0 = a + d0 * r0;
        const Vec a1 = a + d1 * r0;
        const Vec b0 = b + d0 * r1;
        const Vec b1 = b + d1 * r1;
        face(a0, a1, b1, colour);
        face(a0, b1, b0, colour);
        face(a, a1, a0, colour);
        face(b, b0, b1, colour);
    }
}

void Scene::ellipsoid(Vec centre3, float rx, float ry, float rz, float roll,
                      const BandColours& bands)
{
    const float rollCos = std::cos(roll);
    const float rollSin = std::sin(roll);
    std::array<std::array<Vec, ellipsoidPoints>, ellipsoidRings> points;
    for (int k = 0; k < ellipsoidRings; ++k)
    {
        const float phi = (static_cast<float>(k) / (ellipsoidRings - 1) - 0.5f) * pi;
        for (int j = 0; j < ellipsoidPoints; ++j)
        {
            const float theta = static_cast<float>(j) * twoPi / ellipsoidPoints;
            const float lx = rx * std::cos(phi) * std::cos(theta);
            const float ly = ry * std::sin(phi);
            const float lz = rz * std::cos(phi) * std::sin(theta);
            points[k][j] =
                centre3 + Vec{lx * rollCos - ly * rollSin, lx * rollSin + ly * rollCos, lz};
        }
    }
    for (int k = 0; k + 1 < ellipsoidRings; ++k)
    {
        for (int j = 0; j < ellipsoidPoints; ++j)
        {
            const int next = (j + 1) % ellipsoidPoints;
            face(points[k][j], points[k + 1][j], points[k + 1][next], bands[k]);
            face(points[k][j], points[k + 1][next], points[k][next], bands[k]);
        }
    }
}

void Scene::ellipsoid(Vec centre3, float rx, float ry, float rz, float roll, juce::Colour colour)
{
    BandColours bands;
    bands.fill(colour);
    ellipsoid(centre3, rx, ry, rz, roll, bands);
}

void Scene::sortFarToNear()
{
    // Equal depths may come out in any order.
    std::sort(triangles.begin(), triangles.end(),
              [](const Triangle& x, const Triangle& y) { return x.depth < y.depth; });
}

void Scene::draw(const juce::Image::BitmapData& pixels, TriangleRaster& raster,
                 juce::Point<float> origin, float pixelScale)
{
    sortFarToNear();
    for (const auto& t : triangles)
    {
        const auto mid = (t.a + t.b + t.c) / 3.0f;
        const float alpha = t.colour.getFloatAlpha();
        const auto place = [&](juce::Point<float> corner)
        { return (widenCorner(corner, mid, alpha) - origin) * pixelScale; };
        raster.fill(pixels, place(t.a), place(t.b), place(t.c), t.colour.getPixelARGB());
    }
}

void Scene::draw(juce::Graphics& g)
{
    sortFarToNear();

    // The software renderer sizes each fill's coverage table by the clip, not by the path:
    // left at the whole target, every small triangle would pay for every line of it. Other
    // contexts get no per-triangle clip, which could only cost them.
    const bool clipEachFill =
        dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*>(&g.getInternalContext()) != nullptr;

    juce::Path path;
    path.preallocateSpace(12);
    for (const auto& t : triangles)
    {
        path.clear();
        const auto mid = (t.a + t.b + t.c) / 3.0f;
        const float alpha = t.colour.getFloatAlpha();
        path.startNewSubPath(widenCorner(t.a, mid, alpha));
        path.lineTo(widenCorner(t.b, mid, alpha));
        path.lineTo(widenCorner(t.c, mid, alpha));
        path.closeSubPath();
        g.setColour(t.colour);
        if (clipEachFill)
        {
            const juce::Graphics::ScopedSaveState clipped(g);
            g.reduceClipRegion(path.getBounds().getSmallestIntegerContainer());
            g.fillPath(path);
        }
        else
        {
            g.fillPath(path);
        }
    }
}
} // namespace ombrix
