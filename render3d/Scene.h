#pragma once

#include "render3d/TriangleRaster.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <limits>
#include <vector>

// A tiny painter's-algorithm renderer: flat-shaded triangles, one directional light,
// back-face culling, far-to-near order. It lives inside one paint call.
namespace ombrix
{
// Model space: x to the viewer's right, y up, z towards the viewer.
struct Vec
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

inline Vec operator+(Vec a, Vec b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec operator-(Vec a, Vec b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec operator*(Vec a, float k)
{
    return {a.x * k, a.y * k, a.z * k};
}
inline float dot(Vec a, Vec b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec cross(Vec a, Vec b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(Vec a)
{
    return std::sqrt(dot(a, a));
}

// One projected, shaded triangle waiting to be painted.
struct Triangle
{
    juce::Point<float> a, b, c; // pixel coordinates, y down, in the order given
    juce::Colour colour;
    float depth = 0.0f; // mean turned z; larger is nearer
};

// A colour with its brightness multiplied, and held at full, to the bit as
// juce::Colour(hue, saturation, brightness * factor, alpha) makes it. Within one hue and
// saturation every channel is the brightness times a fraction of its own, so the fractions
// are worked out once for a colour rather than hue and saturation once for every face.
class ShadedColour
{
public:
    explicit ShadedColour(juce::Colour colour = {});
    juce::Colour base() const { return original; }
    juce::Colour times(float factor) const;

private:
    juce::Colour original;
    float brightness = 0.0f;
    std::array<float, 3> fractions{}; // red, green and blue
};

// Colours of the ten bands of an ellipsoid, bottom to top.
using BandColours = std::array<juce::Colour, 10>;

struct Scene
{
    // Every triangle the mosquito's largest frame offers (those of the poses with antennae).
    // Fewer survive culling, so building a frame into a kept scene never regrows the list.
    static constexpr size_t reservedTriangles = 10720;

    Scene();

    // Empties the scene for the next frame, keeping its storage.
    void clear();

    // Stores the triangle only if its corners run counter-clockwise as seen from the camera.
    void face(Vec a, Vec b, Vec c, juce::Colour colour);
    // A closed eight-sided frustum from a (radius r0) to b (radius r1), capped at both ends.
    void tube(Vec a, Vec b, float r0, float r1, juce::Colour colour);
    // A closed mesh of 11 rings by 16 points; roll turns it in the x-y plane.
    void ellipsoid(Vec centre, float rx, float ry, float rz, float roll, const BandColours& bands);
    void ellipsoid(Vec centre, float rx, float ry, float rz, float roll, juce::Colour colour);
    // Far first: the painter's order of both ways of drawing.
    void sortFarToNear();
    // Sorts far to near and fills every triangle as a path through g.
    void draw(juce::Graphics& g);
    // The same picture rasterised straight into ARGB pixels, where a scene point p lands on
    // pixel (p - origin) * pixelScale. Returns the pixels the triangles may have touched (not
    // limited to the picture).
    juce::Rectangle<int> draw(const juce::Image::BitmapData& pixels, TriangleRaster& raster,
                              juce::Point<float> origin, float pixelScale);
    // The area, in the scene's own units, that drawing may touch: the reach of the triangles
    // added since clear(), with room for their widening and soft edges. Empty without any.
    juce::Rectangle<int> reach() const;

    // Projection: set once by the caller before the first triangle.
    juce::Point<float> centre;
    float scale = 0.0f;
    float yawCos = 1.0f;
    float yawSin = 0.0f;
    float lift = 0.0f;

    std::vector<Triangle> triangles;
    int offered = 0; // triangles handed to face(), kept or not

    static constexpr float cameraZ = 5.2f;
    static constexpr Vec light{-0.4f, 0.57f, 0.71f}; // deliberately not normalised

private:
    // A point turned, lifted and projected once for all the faces that share it.
    struct Corner
    {
        Vec turned;
        juce::Point<float> pixel;
    };
    Corner corner(Vec p) const;
    void addFace(const Corner& a, const Corner& b, const Corner& c, juce::Colour colour);

    // Far first, as sortFarToNear() but in passes over the bytes of the depths; equal depths
    // keep the order they were added in.
    void sortByRadix();
    std::vector<Triangle> sorted; // room for sortByRadix(), reserved like the triangles

    // The least and greatest corner positions of the triangles kept so far.
    juce::Point<float> lowest{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    juce::Point<float> highest{std::numeric_limits<float>::lowest(),
                               std::numeric_limits<float>::lowest()};

    // The colour last shaded: meshes come in one colour, so a face seldom needs it afresh.
    ShadedColour shading;
};

// Shading factor for a face with unit normal n.
float brightnessFactor(Vec unitNormal);

// Moves a pixel corner away from the triangle's centre so that neighbouring fills overlap
// and no background shows through their antialiased seams.
juce::Point<float> widenCorner(juce::Point<float> corner, juce::Point<float> centroid, float alpha);
} // namespace ombrix
