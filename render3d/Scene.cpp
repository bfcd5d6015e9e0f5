#include "render3d/Scene.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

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

// Room around the corners for what drawing adds: the widening (under half a pixel), the soft
// edge of the pixel a corner lies in, and a device pixel of resampling on scaled screens.
constexpr float reachMargin = 2.0f;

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

// The angles every mesh shares, with their cosines and sines worked out once.
struct MeshAngles
{
    MeshAngles()
    {
        for (int k = 0; k < ellipsoidRings; ++k)
        {
            const float phi = (static_cast<float>(k) / (ellipsoidRings - 1) - 0.5f) * pi;
            ringCos[k] = std::cos(phi);
            ringSin[k] = std::sin(phi);
        }
        for (int j = 0; j < ellipsoidPoints; ++j)
        {
            const float theta = static_cast<float>(j) * twoPi / ellipsoidPoints;
            pointCos[j] = std::cos(theta);
            pointSin[j] = std::sin(theta);
        }
        for (int i = 0; i <= tubeSides; ++i)
        {
            const float theta = static_cast<float>(i) * twoPi / tubeSides;
            sideCos[i] = std::cos(theta);
            sideSin[i] = std::sin(theta);
        }
    }

    std::array<float, ellipsoidRings> ringCos{}, ringSin{};    // latitudes, bottom to top
    std::array<float, ellipsoidPoints> pointCos{}, pointSin{}; // longitudes
    std::array<float, tubeSides + 1> sideCos{}, sideSin{};     // a tube's edges, the first twice
};

const MeshAngles& meshAngles()
{
    static const MeshAngles angles;
    return angles;
}

juce::Rectangle<int> touchedBetween(juce::Point<float> low, juce::Point<float> high)
{
    if (!(low.x <= high.x && low.y <= high.y))
        return {}; // no triangles
    const auto toPixel = [](float v, bool up)
    {
        // Far beyond any picture the raster draws nothing; what lies there needs no exact edge.
        constexpr float limit = 1.0e7f;
        const float clamped = juce::jlimit(-limit, limit, v);
        return static_cast<int>(up ? std::ceil(clamped) : std::floor(clamped));
    };
    const int left = toPixel(low.x, false);
    const int top = toPixel(low.y, false);
    return {left, top, toPixel(high.x, true) - left, toPixel(high.y, true) - top};
}
} // namespace

float brightnessFactor(Vec unitNormal)
{
    return ambient + diffuse * std::max(0.0f, dot(Scene::light, unitNormal));
}

juce::Point<float> widenCorner(juce::Point<float> corner, juce::Point<float> centroid, float alpha)
{
    const auto away = corner - centroid;
    // Within a pixel of the centre the corner moves in proportion, and no root is needed.
    const float squared = away.x * away.x + away.y * away.y;
    const float reach = widening * alpha;
    return corner + away * (squared > 1.0f ? reach / std::sqrt(squared) : reach);
}

ShadedColour::ShadedColour(juce::Colour colour)
    : original(colour), brightness(colour.getBrightness())
{
    // The steps of the framework's conversion from hue, saturation and brightness, with the
    // brightness left out until times().
    const float saturation = std::min(1.0f, colour.getSaturation());
    if (saturation <= 0.0f)
    {
        fractions = {1.0f, 1.0f, 1.0f};
        return;
    }
    float hue = colour.getHue();
    hue = ((hue - std::floor(hue)) * 360.0f) / 60.0f;
    const float f = hue - std::floor(hue);
    const float low = 1.0f - saturation;
    const float rising = 1.0f - (saturation * (1.0f - f));
    const float falling = 1.0f - saturation * f;
    if (hue < 1.0f)
        fractions = {1.0f, rising, low};
    else if (hue < 2.0f)
        fractions = {falling, 1.0f, low};
    else if (hue < 3.0f)
        fractions = {low, 1.0f, rising};
    else if (hue < 4.0f)
        fractions = {low, falling, 1.0f};
    else if (hue < 5.0f)
        fractions = {rising, low, 1.0f};
    else
        fractions = {1.0f, low, falling};
}

juce::Colour ShadedColour::times(float factor) const
{
    const float v = juce::jlimit(0.0f, 255.0f, std::min(1.0f, brightness * factor) * 255.0f);
    const auto channel = [v](float fraction)
    { return static_cast<juce::uint8>(juce::roundToInt(v * fraction)); };
    return juce::Colour(channel(fractions[0]), channel(fractions[1]), channel(fractions[2]),
                        original.getAlpha());
}

Scene::Scene()
{
    triangles.reserve(reservedTriangles);
    sorted.reserve(reservedTriangles);
}

void Scene::clear()
{
    triangles.clear();
    offered = 0;
    lowest = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    highest = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
}

Scene::Corner Scene::corner(Vec p) const
{
    const Vec turned{p.x * yawCos + p.z * yawSin, p.y + lift, p.z * yawCos - p.x * yawSin};
    const float s = scale / (cameraZ - turned.z);
    return {turned, {centre.x + s * turned.x, centre.y - s * turned.y}};
}

void Scene::face(Vec a, Vec b, Vec c, juce::Colour colour)
{
    addFace(corner(a), corner(b), corner(c), colour);
}

void Scene::addFace(const Corner& a, const Corner& b, const Corner& c, juce::Colour colour)
{
    ++offered;
    // Which way a face turns needs no unit normal: only the faces kept are shaded.
    const Vec facing = cross(b.turned - a.turned, c.turned - a.turned);
    const Vec m = (a.turned + b.turned + c.turned) * (1.0f / 3.0f);
    if (dot(facing, Vec{0.0f, 0.0f, cameraZ} - m) <= 0.0f)
        return;
    const Vec n = normalised(facing);

    if (colour != shading.base())
        shading = ShadedColour(colour);
    triangles.push_back({a.pixel, b.pixel, c.pixel, shading.times(brightnessFactor(n)), m.z});
    lowest = {std::min(lowest.x, std::min(a.pixel.x, std::min(b.pixel.x, c.pixel.x))),
              std::min(lowest.y, std::min(a.pixel.y, std::min(b.pixel.y, c.pixel.y)))};
    highest = {std::max(highest.x, std::max(a.pixel.x, std::max(b.pixel.x, c.pixel.x))),
               std::max(highest.y, std::max(a.pixel.y, std::max(b.pixel.y, c.pixel.y)))};
}

void Scene::tube(Vec a, Vec b, float r0, float r1, juce::Colour colour)
{
    const Vec u = normalised(b - a);
    const Vec p = normalised(cross(u, tubeReference));
    const Vec q = cross(u, p);
    const auto& angles = meshAngles();
    // The rings around both ends; the last point closes each ring where the first began.
    std::array<Corner, tubeSides + 1> ringA, ringB;
    for (int i = 0; i <= tubeSides; ++i)
    {
        const Vec d = p * angles.sideCos[i] + q * angles.sideSin[i];
        ringA[i] = corner(a + d * r0);
        ringB[i] = corner(b + d * r1);
    }
    const Corner endA = corner(a);
    const Corner endB = corner(b);
    for (int i = 0; i < tubeSides; ++i)
    {
        addFace(ringA[i], ringA[i + 1], ringB[i + 1], colour);
        addFace(ringA[i], ringB[i + 1], ringB[i], colour);
        addFace(endA, ringA[i + 1], ringA[i], colour);
        addFace(endB, ringB[i], ringB[i + 1], colour);
    }
}

void Scene::ellipsoid(Vec centre3, float rx, float ry, float rz, float roll,
                      const BandColours& bands)
{
    const float rollCos = std::cos(roll);
    const float rollSin = std::sin(roll);
    const auto& angles = meshAngles();
    std::array<std::array<Corner, ellipsoidPoints>, ellipsoidRings> points;
    for (int k = 0; k < ellipsoidRings; ++k)
    {
        for (int j = 0; j < ellipsoidPoints; ++j)
        {
            const float lx = rx * angles.ringCos[k] * angles.pointCos[j];
            const float ly = ry * angles.ringSin[k];
            const float lz = rz * angles.ringCos[k] * angles.pointSin[j];
            points[k][j] =
                corner(centre3 + Vec{lx * rollCos - ly * rollSin, lx * rollSin + ly * rollCos, lz});
        }
    }
    for (int k = 0; k + 1 < ellipsoidRings; ++k)
    {
        for (int j = 0; j < ellipsoidPoints; ++j)
        {
            const int next = (j + 1) % ellipsoidPoints;
            addFace(points[k][j], points[k + 1][j], points[k + 1][next], bands[k]);
            addFace(points[k][j], points[k + 1][next], points[k][next], bands[k]);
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

void Scene::sortByRadix()
{
    // Floats as unsigned keys that keep their order: negative ones reversed below positive ones.
    const auto key = [](float depth)
    {
        juce::uint32 bits;
        std::memcpy(&bits, &depth, sizeof(bits));
        return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
    };
    if (triangles.size() < 2)
        return;
    constexpr int digits = 4;
    constexpr int buckets = 256;
    std::array<std::array<size_t, buckets>, digits> counts{};
    for (const auto& t : triangles)
    {
        const auto k = key(t.depth);
        for (int d = 0; d < digits; ++d)
            ++counts[static_cast<size_t>(d)][(k >> (8 * d)) & 0xffu];
    }
    sorted.resize(triangles.size());
    for (int d = 0; d < digits; ++d)
    {
        auto& count = counts[static_cast<size_t>(d)];
        if (count[(key(triangles.front().depth) >> (8 * d)) & 0xffu] == triangles.size())
            continue; // every key shares this digit
        size_t start = 0;
        for (auto& c : count)
            start += std::exchange(c, start);
        for (const auto& t : triangles)
            sorted[count[(key(t.depth) >> (8 * d)) & 0xffu]++] = t;
        triangles.swap(sorted);
    }
}

juce::Rectangle<int> Scene::draw(const juce::Image::BitmapData& pixels, TriangleRaster& raster,
                                 juce::Point<float> origin, float pixelScale)
{
    sortByRadix();
    for (const auto& t : triangles)
    {
        const auto mid = (t.a + t.b + t.c) / 3.0f;
        const float alpha = t.colour.getFloatAlpha();
        const auto place = [&](juce::Point<float> corner)
        { return (widenCorner(corner, mid, alpha) - origin) * pixelScale; };
        raster.fill(pixels, place(t.a), place(t.b), place(t.c), t.colour.getPixelARGB());
    }
    const juce::Point<float> margin(reachMargin, reachMargin);
    return touchedBetween((lowest - margin - origin) * pixelScale,
                          (highest + margin - origin) * pixelScale);
}

juce::Rectangle<int> Scene::reach() const
{
    const juce::Point<float> margin(reachMargin, reachMargin);
    return touchedBetween(lowest - margin, highest + margin);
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
