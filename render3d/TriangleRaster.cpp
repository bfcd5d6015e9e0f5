#include "render3d/TriangleRaster.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace ombrix
{
namespace
{
// Coverage is blended in 256 steps, where 255 and more counts as full, as in the framework.
constexpr float coverageSteps = 256.0f;
constexpr int fullCoverage = 255;

// Far below one step of 8-bit coverage: what rounding leaves behind a closed outline.
constexpr float negligible = 1.0e-4f;

// Corners farther than this from the clip are not drawn: single-precision positions that far
// out could no longer say which pixel an edge crosses.
constexpr float farthest = 1.0e6f;

// For values known not to be negative, where truncation is cheaper than the library's
// rounding functions.
forcedinline int ceilOfPositive(float x)
{
    const int whole = static_cast<int>(x);
    return static_cast<float>(whole) < x ? whole + 1 : whole;
}

// An edge from its upper to its lower end (y grows downwards).
struct Edge
{
    Edge(juce::Point<float> upper, juce::Point<float> lower)
        : from(upper), to(lower),
          slope(lower.y > upper.y ? (lower.x - upper.x) / (lower.y - upper.y) : 0.0f),
          perWidth(1.0f / std::abs(slope))
    {
    }

    float xAt(float y) const { return y >= to.y ? to.x : from.x + (y - from.y) * slope; }

    juce::Point<float> from, to;
    float slope;    // x per unit of y
    float perWidth; // 1 / the width the edge crosses in a whole row
};

// The row being swept: its cells and the first and last that an edge touched.
struct Row
{
    float* cell;
    int first = INT_MAX;
    int last = -1;
};

// A piece of an edge running from x0 to x1 (x0 <= x1, inside the row) over `area` of the
// row's height, signed by which side of the triangle it bounds. Each cell gets the change in
// coverage from the cell before, so the running sum gives, for every pixel, the share of the
// row slice lying right of the edge. perWidth is 1 / (x1 - x0) when known, else negative.
forcedinline void addSpan(Row& row, float x0, float x1, float area, float perWidth)
{
    float* cell = row.cell;
    const int first = static_cast<int>(x0); // truncation: the floor, or 0 a hair left of 0
    row.first = std::min(row.first, first);
    const float firstRight = static_cast<float>(first + 1);
    if (x1 <= firstRight)
    {
        // Within one pixel (or on its left border, where the share comes out 0).
        const float share = 0.5f * (x0 + x1) - static_cast<float>(first);
        cell[first] += area * (1.0f - share);
        cell[first + 1] += area * share;
        row.last = std::max(row.last, first + 1);
        return;
    }
    // Across several pixels the part right of the edge grows quadratically in the first and
    // the last pixel and by the same step in each pixel between.
    const int last = ceilOfPositive(x1);
    row.last = std::max(row.last, last);
    if (perWidth < 0.0f)
        perWidth = 1.0f / (x1 - x0);
    const float inFirst = firstRight - x0;
    const float inLast = x1 - static_cast<float>(last - 1);
    const float coverFirst = 0.5f * inFirst * inFirst * perWidth;
    const float coverLast = 1.0f - 0.5f * inLast * inLast * perWidth;
    cell[first] += area * coverFirst;
    if (last == first + 2)
    {
        cell[first + 1] += area * (coverLast - coverFirst);
    }
    else
    {
        // Pixel first + 1 covers (inFirst + 0.5) / width; each further one 1 / width more.
        const float coverSecond = (inFirst + 0.5f) * perWidth;
        cell[first + 1] += area * (coverSecond - coverFirst);
        const float step = area * perWidth;
        for (int x = first + 2; x < last - 1; ++x)
            cell[x] += step;
        const float coverBeforeLast = coverSecond + static_cast<float>(last - first - 3) * perWidth;
        cell[last - 1] += area * (coverLast - coverBeforeLast);
    }
    cell[last] += area * (1.0f - coverLast);
}

// The same for a piece that may reach past either side of the row (0 to right): what lies
// left of it acts on the whole row, what lies right of it on no pixel; x runs evenly with y,
// so the shares of the height are shares of the length.
forcedinline void addClippedSpan(Row& row, float x0, float x1, float area, float right)
{
    if (x0 >= 0.0f && x1 <= right)
    {
        addSpan(row, x0, x1, area, -1.0f);
    }
    else if (x1 <= 0.0f)
    {
        addSpan(row, 0.0f, 0.0f, area, -1.0f);
    }
    else if (x0 < right)
    {
        const float length = x1 - x0;
        const float leftShare = x0 < 0.0f ? -x0 / length : 0.0f;
        const float rightShare = x1 > right ? (x1 - right) / length : 0.0f;
        addSpan(row, 0.0f, 0.0f, area * leftShare, -1.0f);
        addSpan(row, std::max(x0, 0.0f), std::min(x1, right),
                area * (1.0f - leftShare - rightShare), -1.0f);
    }
}

// Blends as the framework blends into ARGB pixels. Opaque RGB pixels take the same arithmetic
// as ARGB ones of full alpha, so that both give the same picture.
template <bool opaque>
forcedinline void blendPixel(juce::PixelARGB& pixel, juce::PixelARGB colour, int level)
{
    if (level < fullCoverage)
        pixel.blend(colour, static_cast<juce::uint32>(level));
    else if (opaque)
        pixel.set(colour);
    else
        pixel.blend(colour);
}

template <bool opaque>
forcedinline void blendPixel(juce::PixelRGB& pixel, juce::PixelARGB colour, int level)
{
    juce::PixelARGB full(0xff, pixel.getRed(), pixel.getGreen(), pixel.getBlue());
    blendPixel<opaque>(full, colour, level);
    pixel.set(full);
}
} // namespace

// Rows firstRow to endRow - 1 of a triangle in box coordinates, its corners ordered from top
// to bottom. The long edge from top to bottom bounds one side of every row, the two short
// ones the other side.
template <bool clipped, typename Visit>
void TriangleRaster::sweep(juce::Point<float> top, juce::Point<float> middle,
                           juce::Point<float> bottom, int firstRow, int endRow, int width, int boxX,
                           int boxY, Visit& visit)
{
    const Edge along(top, bottom);
    const Edge upper(top, middle);
    const Edge lower(middle, bottom);
    const float right = static_cast<float>(width);
    float* const cell = cells.data();

    for (int r = firstRow; r < endRow; ++r)
    {
        const float rowTop = static_cast<float>(r);
        const float rowBottom = rowTop + 1.0f;
        const float y0 = std::max(rowTop, top.y);
        const float y1 = std::min(rowBottom, bottom.y);
        Row row{cell};

        const auto add = [&](const Edge& edge, float ya, float yb, float sign)
        {
            const float xa = edge.xAt(ya);
            const float xb = edge.xAt(yb);
            const float x0 = std::min(xa, xb);
            const float x1 = std::max(xa, xb);
            const float area = sign * (yb - ya);
            if constexpr (clipped)
                addClippedSpan(row, x0, x1, area, right);
            else
                addSpan(row, x0, x1, area, ya == rowTop && yb == rowBottom ? edge.perWidth : -1.0f);
        };
        add(along, y0, y1, -1.0f);
        if (y0 < middle.y)
            add(upper, y0, std::min(y1, middle.y), 1.0f);
        if (y1 > middle.y)
            add(lower, std::max(y0, middle.y), y1, 1.0f);

        const int y = boxY + r;
        const int last = std::min(row.last, width - 1);
        float sum = 0.0f;
        int column = row.first;
        for (; column <= last; ++column)
        {
            sum += cell[column];
            cell[column] = 0.0f;
            visit(boxX + column, y, std::min(std::abs(sum), 1.0f));
        }
        // Cells at and past the width only ever hold what no pixel of the box needs.
        for (; column <= row.last; ++column)
            cell[column] = 0.0f;

        if constexpr (clipped)
        {
            // Past its last edge a row keeps its coverage: nothing, unless the triangle runs
            // on beyond the clip.
            const float rest = std::min(std::abs(sum), 1.0f);
            if (rest > negligible)
                for (column = std::max(last + 1, 0); column < width; ++column)
                    visit(boxX + column, y, rest);
        }
    }
}

template <typename Visit>
void TriangleRaster::rasterise(juce::Point<float> a, juce::Point<float> b, juce::Point<float> c,
                               juce::Rectangle<int> clip, Visit&& visit)
{
    const auto clipArea = clip.toFloat().expanded(farthest);
    if (!(clipArea.contains(a) && clipArea.contains(b) && clipArea.contains(c)))
        return; // also every corner that is not a number

    // The triangle's pixels, limited to the clip.
    const float minX = std::floor(std::min({a.x, b.x, c.x}));
    const float maxX = std::ceil(std::max({a.x, b.x, c.x}));
    const float minY = std::floor(std::min({a.y, b.y, c.y}));
    const float maxY = std::ceil(std::max({a.y, b.y, c.y}));
    const float left = std::max(minX, static_cast<float>(clip.getX()));
    const float right = std::min(maxX, static_cast<float>(clip.getRight()));
    const float top = std::max(minY, static_cast<float>(clip.getY()));
    const float bottom = std::min(maxY, static_cast<float>(clip.getBottom()));
    if (left >= right || top >= bottom)
        return;

    const int boxX = static_cast<int>(left);
    const int boxY = static_cast<int>(top);
    const int width = static_cast<int>(right - left);
    if (cells.size() < static_cast<size_t>(width) + 2)
        cells.resize(static_cast<size_t>(width) + 2, 0.0f);

    // Corners in box coordinates, from top to bottom.
    const juce::Point<float> origin(left, top);
    std::array<juce::Point<float>, 3> corners{a - origin, b - origin, c - origin};
    if (corners[1].y < corners[0].y)
        std::swap(corners[0], corners[1]);
    if (corners[2].y < corners[1].y)
        std::swap(corners[1], corners[2]);
    if (corners[1].y < corners[0].y)
        std::swap(corners[0], corners[1]);
    if (corners[0].y == corners[2].y)
        return; // flat: no area

    const int firstRow = static_cast<int>(std::max(std::floor(corners[0].y), 0.0f));
    const int endRow = static_cast<int>(std::min(std::ceil(corners[2].y), bottom - top));
    if (left == minX && right == maxX)
        sweep<false>(corners[0], corners[1], corners[2], firstRow, endRow, width, boxX, boxY,
                     visit);
    else
        sweep<true>(corners[0], corners[1], corners[2], firstRow, endRow, width, boxX, boxY, visit);
}

template <typename Pixel, bool opaque>
void TriangleRaster::fillPixels(const juce::Image::BitmapData& pixels, juce::Point<float> a,
                                juce::Point<float> b, juce::Point<float> c, juce::PixelARGB colour)
{
    jassert(pixels.pixelStride == static_cast<int>(sizeof(Pixel)));
    // Copied, so that writing pixels cannot make the compiler read them again.
    auto* const data = pixels.data;
    const auto lineStride = static_cast<ptrdiff_t>(pixels.lineStride);
    rasterise(a, b, c, {pixels.width, pixels.height},
              [data, lineStride, colour](int x, int y, float coverage)
              {
                  const int level = static_cast<int>(coverage * coverageSteps);
                  if (level > 0)
                      blendPixel<opaque>(reinterpret_cast<Pixel*>(data + y * lineStride)[x], colour,
                                         level);
              });
}

void TriangleRaster::fill(const juce::Image::BitmapData& pixels, juce::Point<float> a,
                          juce::Point<float> b, juce::Point<float> c, juce::PixelARGB colour)
{
    if (colour.getAlpha() == 0)
        return;
    const bool opaque = colour.getAlpha() == 0xff;
    if (pixels.pixelFormat == juce::Image::RGB)
    {
        if (opaque)
            fillPixels<juce::PixelRGB, true>(pixels, a, b, c, colour);
        else
            fillPixels<juce::PixelRGB, false>(pixels, a, b, c, colour);
    }
    else if (pixels.pixelFormat == juce::Image::ARGB)
    {
        if (opaque)
            fillPixels<juce::PixelARGB, true>(pixels, a, b, c, colour);
        else
            fillPixels<juce::PixelARGB, false>(pixels, a, b, c, colour);
    }
    else
    {
        jassertfalse; // only colour pictures are filled
    }
}

void TriangleRaster::cover(juce::Point<float> a, juce::Point<float> b, juce::Point<float> c,
                           juce::Rectangle<int> clip,
                           const std::function<void(int, int, float)>& visit)
{
    rasterise(a, b, c, clip, visit);
}
} // namespace ombrix
