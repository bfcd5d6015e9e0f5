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

// Just under one step of coverage, with room for rounding.
constexpr float belowOneStep = 1.0f / 257.0f;

// Corners farther than this from the clip are not drawn: single-precision positions that far
// out could no longer say which pixel an edge crosses.
constexpr float farthest = 1.0e6f;

// Rounding for values well inside the range of int, cheaper than the library's.
forcedinline int floorToInt(float x)
{
    const int whole = static_cast<int>(x);
    return x < static_cast<float>(whole) ? whole - 1 : whole;
}

forcedinline int ceilToInt(float x)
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
          perWidth(lower.y - upper.y > 2.0f ? 1.0f / std::abs(slope) : -1.0f)
    {
    }

    float xAt(float y) const { return y >= to.y ? to.x : from.x + (y - from.y) * slope; }

    juce::Point<float> from, to;
    float slope;    // x per unit of y
    float perWidth; // 1 / the width the edge crosses in a whole row (negative: not worked out)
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
    const int last = ceilToInt(x1);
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

// Writes coverage into ARGB pixels with the framework's own 8-bit blending.
template <bool opaque> class ArgbWriter
{
public:
    ArgbWriter(const juce::Image::BitmapData& pixels, juce::PixelARGB premultiplied)
        : data(pixels.data), lineStride(pixels.lineStride), colour(premultiplied)
    {
    }

    forcedinline void startRow(int y)
    {
        line = reinterpret_cast<juce::PixelARGB*>(data + static_cast<ptrdiff_t>(y) * lineStride);
    }

    forcedinline void pixel(int x, float coverage)
    {
        const int level = static_cast<int>(coverage * coverageSteps);
        if (level <= 0)
            return;
        if (level < fullCoverage)
            line[x].blend(colour, static_cast<juce::uint32>(level));
        else if (opaque)
            line[x].set(colour);
        else
            line[x].blend(colour);
    }

private:
    juce::uint8* data;
    int lineStride;
    juce::PixelARGB colour;
    juce::PixelARGB* line = nullptr;
};

// Writes coverage into RGB pixels with the arithmetic the framework uses for ARGB pixels of
// full alpha, so that both kinds of picture come out the same. Red and blue share one word,
// as in the framework; green goes alone.
template <bool opaque> class RgbWriter
{
public:
    RgbWriter(const juce::Image::BitmapData& pixels, juce::PixelARGB premultiplied)
        : data(pixels.data), lineStride(pixels.lineStride), colour(premultiplied),
          sourceRB(premultiplied.getEvenBytes()), sourceAG(premultiplied.getOddBytes())
    {
    }

    forcedinline void startRow(int y)
    {
        line = reinterpret_cast<juce::PixelRGB*>(data + static_cast<ptrdiff_t>(y) * lineStride);
    }

    forcedinline void pixel(int x, float coverage)
    {
        const int level = static_cast<int>(coverage * coverageSteps);
        if (level <= 0)
            return;
        if (level < fullCoverage)
        {
            const auto share = static_cast<juce::uint32>(level);
            blend(line[x], juce::maskPixelComponents(share * sourceRB),
                  juce::maskPixelComponents(share * sourceAG));
        }
        else if (opaque)
        {
            line[x].set(colour);
        }
        else
        {
            blend(line[x], sourceRB, sourceAG);
        }
    }

private:
    static forcedinline void blend(juce::PixelRGB& pixel, juce::uint32 rb, juce::uint32 ag)
    {
        const juce::uint32 keep = 0xffu - (ag >> 16);
        const juce::uint32 destRB =
            (static_cast<juce::uint32>(pixel.getRed()) << 16 | pixel.getBlue()) * keep;
        const juce::uint32 destG = static_cast<juce::uint32>(pixel.getGreen()) * keep;
        const juce::uint32 newRB =
            rb + ((destRB + ((destRB >> 8) & 0x00ff00ffu) + 0x00800080u) >> 8);
        const juce::uint32 newG = ag + ((destG + (destG >> 8) + 0x80u) >> 8);
        pixel.setARGB(0xff, static_cast<juce::uint8>(newRB >> 16), static_cast<juce::uint8>(newG),
                      static_cast<juce::uint8>(newRB));
    }

    juce::uint8* data;
    int lineStride;
    juce::PixelARGB colour;
    juce::uint32 sourceRB, sourceAG;
    juce::PixelRGB* line = nullptr;
};

// Hands coverage on to a function of (x, y, coverage).
template <typename Function> class CallingWriter
{
public:
    explicit CallingWriter(Function& f) : function(f) {}
    void startRow(int y) { row = y; }
    void pixel(int x, float coverage) { function(x, row, coverage); }

private:
    Function& function;
    int row = 0;
};
} // namespace

// Rows firstRow to endRow - 1 of a triangle in box coordinates, its corners ordered from top
// to bottom. The long edge from top to bottom bounds one side of every row, the two short
// ones the other side.
template <bool clipped, typename Writer>
void TriangleRaster::sweep(juce::Point<float> top, juce::Point<float> middle,
                           juce::Point<float> bottom, int firstRow, int endRow, int width, int boxX,
                           int boxY, const Writer& target)
{
    // A copy of its own, so that its values stay in registers while pixels are written.
    Writer writer = target;
    const Edge along(top, bottom);
    const Edge upper(top, middle);
    const Edge lower(middle, bottom);
    const float right = static_cast<float>(width);
    float* const cell = cells.data();

    // Where the edges cross the top of the current row; each bottom becomes the next top.
    float y0 = std::max(static_cast<float>(firstRow), top.y);
    float xAlong = along.xAt(y0);
    float xShort = y0 < middle.y ? upper.xAt(y0) : lower.xAt(y0);

    for (int r = firstRow; r < endRow; ++r)
    {
        const float rowTop = static_cast<float>(r);
        const float y1 = std::min(rowTop + 1.0f, bottom.y);
        const bool wholeRow = y0 == rowTop && y1 == rowTop + 1.0f;
        Row row{cell};
        const auto add = [&](float xa, float xb, float area, float perWidth)
        {
            const float x0 = std::min(xa, xb);
            const float x1 = std::max(xa, xb);
            if constexpr (clipped)
                addClippedSpan(row, x0, x1, area, right);
            else
                addSpan(row, x0, x1, area, perWidth);
        };

        const float xAlongNext = along.xAt(y1);
        add(xAlong, xAlongNext, y0 - y1, wholeRow ? along.perWidth : -1.0f);
        float xShortNext;
        if (y1 <= middle.y)
        {
            xShortNext = upper.xAt(y1);
            add(xShort, xShortNext, y1 - y0, wholeRow ? upper.perWidth : -1.0f);
        }
        else if (y0 >= middle.y)
        {
            xShortNext = lower.xAt(y1);
            add(xShort, xShortNext, y1 - y0, wholeRow ? lower.perWidth : -1.0f);
        }
        else
        {
            // The middle corner lies in this row: both short edges pass through it.
            xShortNext = lower.xAt(y1);
            add(xShort, middle.x, middle.y - y0, -1.0f);
            add(middle.x, xShortNext, y1 - middle.y, -1.0f);
        }
        y0 = y1;
        xAlong = xAlongNext;
        xShort = xShortNext;

        writer.startRow(boxY + r);
        // The edges' areas in a row add up to nothing, so the pixel of the last touched cell
        // is left with none; unless the clip cut some of them off.
        const int last = std::min(clipped ? row.last : row.last - 1, width - 1);
        float sum = 0.0f;
        for (int column = row.first; column <= last; ++column)
        {
            sum += cell[column];
            cell[column] = 0.0f;
            writer.pixel(boxX + column, std::min(std::abs(sum), 1.0f));
        }
        // The spare cells only ever hold what no pixel of the box needs.
        cell[std::max(row.last, 0)] = 0.0f;
        cell[width] = 0.0f;
        cell[width + 1] = 0.0f;

        if constexpr (clipped)
        {
            // Past its last edge a row keeps its coverage: nothing, unless the triangle runs
            // on beyond the clip.
            const float rest = std::min(std::abs(sum), 1.0f);
            if (rest > negligible)
                for (int column = std::max(last + 1, 0); column < width; ++column)
                    writer.pixel(boxX + column, rest);
        }
    }
}

template <typename Writer>
void TriangleRaster::rasterise(juce::Point<float> a, juce::Point<float> b, juce::Point<float> c,
                               juce::Rectangle<int> clip, Writer& writer)
{
    // Any corner not a number or infinite makes the sum so.
    if (!std::isfinite(a.x + a.y + b.x + b.y + c.x + c.y))
        return;
    const float lowX = std::min(a.x, std::min(b.x, c.x));
    const float highX = std::max(a.x, std::max(b.x, c.x));
    const float lowY = std::min(a.y, std::min(b.y, c.y));
    const float highY = std::max(a.y, std::max(b.y, c.y));
    if (!(lowX >= static_cast<float>(clip.getX()) - farthest &&
          highX <= static_cast<float>(clip.getRight()) + farthest &&
          lowY >= static_cast<float>(clip.getY()) - farthest &&
          highY <= static_cast<float>(clip.getBottom()) + farthest))
        return;

    // The triangle's pixels, limited to the clip.
    const int minX = floorToInt(lowX);
    const int maxX = ceilToInt(highX);
    const int minY = floorToInt(lowY);
    const int maxY = ceilToInt(highY);
    const int left = std::max(minX, clip.getX());
    const int right = std::min(maxX, clip.getRight());
    const int top = std::max(minY, clip.getY());
    const int bottom = std::min(maxY, clip.getBottom());
    if (left >= right || top >= bottom)
        return;

    const int width = right - left;
    if (cells.size() < static_cast<size_t>(width) + 2)
        cells.resize(static_cast<size_t>(width) + 2, 0.0f);

    // Corners in box coordinates, from top to bottom.
    const juce::Point<float> origin(static_cast<float>(left), static_cast<float>(top));
    std::array<juce::Point<float>, 3> corners{a - origin, b - origin, c - origin};
    if (corners[1].y < corners[0].y)
        std::swap(corners[0], corners[1]);
    if (corners[2].y < corners[1].y)
        std::swap(corners[1], corners[2]);
    if (corners[1].y < corners[0].y)
        std::swap(corners[0], corners[1]);
    if (corners[0].y == corners[2].y)
        return; // flat: no area

    const int firstRow = minY < top ? 0 : minY - top;
    const int endRow = std::min(maxY, bottom) - top;
    if (left == minX && right == maxX)
        sweep<false>(corners[0], corners[1], corners[2], firstRow, endRow, width, left, top,
                     writer);
    else
        sweep<true>(corners[0], corners[1], corners[2], firstRow, endRow, width, left, top, writer);
}

void TriangleRaster::fill(const juce::Image::BitmapData& pixels, juce::Point<float> a,
                          juce::Point<float> b, juce::Point<float> c, juce::PixelARGB colour)
{
    if (colour.getAlpha() == 0)
        return;
    // No pixel gets more than the whole area: below one step of coverage none would change.
    const float twiceArea = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::abs(twiceArea) < 2.0f * belowOneStep)
        return;
    const bool opaque = colour.getAlpha() == 0xff;
    const auto into = [&](auto writer) {
        rasterise(a, b, c, {pixels.width, pixels.height}, writer);
    };
    if (pixels.pixelFormat == juce::Image::RGB && pixels.pixelStride == 3)
    {
        if (opaque)
            into(RgbWriter<true>(pixels, colour));
        else
            into(RgbWriter<false>(pixels, colour));
    }
    else if (pixels.pixelFormat == juce::Image::ARGB && pixels.pixelStride == 4)
    {
        if (opaque)
            into(ArgbWriter<true>(pixels, colour));
        else
            into(ArgbWriter<false>(pixels, colour));
    }
    else
    {
        jassertfalse; // only packed colour pictures are filled
    }
}

void TriangleRaster::cover(juce::Point<float> a, juce::Point<float> b, juce::Point<float> c,
                           juce::Rectangle<int> clip,
                           const std::function<void(int, int, float)>& visit)
{
    CallingWriter<const std::function<void(int, int, float)>> writer(visit);
    rasterise(a, b, c, clip, writer);
}
} // namespace ombrix
