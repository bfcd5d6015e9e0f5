#include "render3d/TriangleRaster.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ombrix
{
namespace
{
// Coverage is blended in 256 steps, where 255 and more counts as full, as in the framework.
constexpr float coverageSteps = 256.0f;
constexpr int fullCoverage = 255;
// The blending weight of a fully covered pixel: the colour as it is.
constexpr int wholeWeight = 256;

// Far below one step of 8-bit coverage: what rounding leaves behind a closed outline.
constexpr float negligible = 1.0e-4f;

// Just under one step of coverage, with room for rounding.
constexpr float belowOneStep = 1.0f / 257.0f;

// Corners farther than this from the clip are not drawn: single-precision positions that far
// out could no longer say which pixel an edge crosses.
constexpr float farthest = 1.0e6f;

// Pixels that the row loops take at once, and cells that a piece of an edge changes at once;
// the cells keep this many spare zeros at their end.
constexpr int groupSize = 4;

// Untouched cells between a row's two edges from which on they are painted as one run.
constexpr int shortestRun = groupSize;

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

// Taken by value, so that they become a single instruction rather than a branch choosing which
// of two to refer to: where a corner lies is no branch to guess.
forcedinline float leastOf(float a, float b)
{
    return b < a ? b : a;
}

forcedinline float greatestOf(float a, float b)
{
    return a < b ? b : a;
}

forcedinline float coverageOf(float sum)
{
    return std::min(std::abs(sum), 1.0f);
}

// The weight a coverage lends the colour, from 0 (none) to wholeWeight.
forcedinline int weightOf(float coverage)
{
    const int level = static_cast<int>(coverage * coverageSteps);
    return level >= fullCoverage ? wholeWeight : level;
}

// An edge from its upper to its lower end (y grows downwards).
struct Edge
{
    Edge(juce::Point<float> upper, juce::Point<float> lower)
        : from(upper), to(lower),
          slope(lower.y > upper.y ? (lower.x - upper.x) / (lower.y - upper.y) : 0.0f),
          perWidth(slope != 0.0f ? 1.0f / std::abs(slope) : 0.0f)
    {
    }

    // Past the lower end (by rounding) the edge stays where it ends.
    float xAt(float y) const { return from.x + (std::min(y, to.y) - from.y) * slope; }

    juce::Point<float> from, to;
    float slope; // x per unit of y
    // Height per unit of width: the area a piece of the edge leaves per unit of the width it
    // crosses, the same for every piece (0 for an upright edge, which never crosses a pixel).
    float perWidth;
};

// The cells a piece of an edge left area in, first to last.
struct Touched
{
    int first = INT_MAX;
    int last = -1;

    void include(const Touched& other)
    {
        first = std::min(first, other.first);
        last = std::max(last, other.last);
    }
};

// A piece of an edge running from x0 to x1 (x0 <= x1, inside the row) over `area` of the
// row's height, signed by which side of the triangle it bounds. Each cell gets the change in
// coverage from the cell before, so the running sum gives, for every pixel, the share of the
// row slice lying right of the edge. rate is area / (x1 - x0): set by the edge's slope, it
// needs no division per piece; it is used only where the piece crosses a pixel border.
forcedinline Touched addSpan(float* cell, float x0, float x1, float area, float rate)
{
    const int first = static_cast<int>(x0); // truncation: the floor, or 0 a hair left of 0
    const float firstRight = static_cast<float>(first + 1);
#if defined(__SSE2__)
    // Within one pixel or across one border, as most pieces lie: both ways are worked out and
    // the one that holds is picked, as where an edge lies is too random for a branch to guess.
    if (x1 <= firstRight + 1.0f)
    {
        const float share = 0.5f * (x0 + x1) - static_cast<float>(first);
        const float inFirst = firstRight - x0;
        const float inLast = x1 - firstRight;
        const float rightInFirst = 0.5f * inFirst * inFirst * rate;
        const float leftInLast = 0.5f * inLast * inLast * rate;
        const __m128 within = _mm_setr_ps(area * (1.0f - share), area * share, 0.0f, 0.0f);
        const __m128 across =
            _mm_setr_ps(rightInFirst, area - leftInLast - rightInFirst, leftInLast, 0.0f);
        const __m128 crossing = _mm_cmpgt_ps(_mm_set1_ps(x1), _mm_set1_ps(firstRight));
        const __m128 change =
            _mm_or_ps(_mm_and_ps(crossing, across), _mm_andnot_ps(crossing, within));
        float* const at = cell + first;
        _mm_storeu_ps(at, _mm_add_ps(_mm_loadu_ps(at), change));
        return {first, first + 1 + (x1 > firstRight ? 1 : 0)};
    }
#else
    if (x1 <= firstRight)
    {
        // Within one pixel (or on its left border, where the share comes out 0).
        const float share = 0.5f * (x0 + x1) - static_cast<float>(first);
        cell[first] += area * (1.0f - share);
        cell[first + 1] += area * share;
        return {first, first + 1};
    }
#endif
    // Across several pixels the part right of the edge grows quadratically in the first and
    // the last pixel and by the same step in each pixel between.
    // Areas right of the edge within the first pixel and left of it within the last.
    const int last = ceilToInt(x1);
    const float inFirst = firstRight - x0;
    const float inLast = x1 - static_cast<float>(last - 1);
    const float rightInFirst = 0.5f * inFirst * inFirst * rate;
    const float leftInLast = 0.5f * inLast * inLast * rate;
    cell[first] += rightInFirst;
    if (last == first + 2)
    {
        cell[first + 1] += area - leftInLast - rightInFirst;
    }
    else
    {
        // Pixel first + 1 takes (inFirst + 0.5) of the width; each further one 1 more.
        const float rightInSecond = (inFirst + 0.5f) * rate;
        cell[first + 1] += rightInSecond - rightInFirst;
        for (int x = first + 2; x < last - 1; ++x)
            cell[x] += rate;
        const float rightInBeforeLast = rightInSecond + static_cast<float>(last - first - 3) * rate;
        cell[last - 1] += area - leftInLast - rightInBeforeLast;
    }
    cell[last] += leftInLast;
    return {first, last};
}

// The same for a piece that may reach past either side of the row (0 to right): what lies
// left of it acts on the whole row, what lies right of it on no pixel; x runs evenly with y,
// so the shares of the height are shares of the length.
forcedinline Touched addClippedSpan(float* cell, float x0, float x1, float area, float right)
{
    // Any part of the piece has the same area per width.
    const float rate = x1 > x0 ? area / (x1 - x0) : 0.0f;
    if (x0 >= 0.0f && x1 <= right)
        return addSpan(cell, x0, x1, area, rate);
    if (x1 <= 0.0f)
        return addSpan(cell, 0.0f, 0.0f, area, rate);
    Touched touched;
    if (x0 < right)
    {
        const float length = x1 - x0;
        const float leftShare = x0 < 0.0f ? -x0 / length : 0.0f;
        const float rightShare = x1 > right ? (x1 - right) / length : 0.0f;
        touched = addSpan(cell, 0.0f, 0.0f, area * leftShare, rate);
        touched.include(addSpan(cell, std::max(x0, 0.0f), std::min(x1, right),
                                area * (1.0f - leftShare - rightShare), rate));
    }
    return touched;
}

// Writes coverage into ARGB pixels in 8-bit steps. A translucent colour blends as
// PixelARGB::blend(colour, weight) does, the colour scaled by the weight first; an opaque one
// moves each channel towards itself by the weight (see towards()), within a level of that.
template <bool opaque> class ArgbWriter
{
public:
    ArgbWriter(const juce::Image::BitmapData& pixels, juce::PixelARGB premultiplied)
        : data(pixels.data), lineStride(pixels.lineStride), width(pixels.width),
          colour(premultiplied)
    {
#if defined(__SSE2__)
        colourLanes = _mm_unpacklo_epi8(
            _mm_set1_epi32(static_cast<int>(premultiplied.getNativeARGB())), _mm_setzero_si128());
#endif
    }

    forcedinline void startRow(int y)
    {
        line = reinterpret_cast<juce::PixelARGB*>(data + static_cast<ptrdiff_t>(y) * lineStride);
    }

    forcedinline void pixel(int x, float coverage)
    {
        blendPixel(line[x], weightOf(coverage));
    }

    // Pixels x to x + count - 1 at one coverage.
    forcedinline void run(int x, int count, float coverage)
    {
        const int weight = weightOf(coverage);
        if (weight == 0)
            return;
        juce::PixelARGB* p = line + x;
        juce::PixelARGB* const end = p + count;
        if (opaque && weight == wholeWeight)
        {
            std::fill(p, end, colour);
            return;
        }
#if defined(__SSE2__)
        const __m128i weights = _mm_set1_epi16(static_cast<short>(weight));
        for (; end - p >= groupSize; p += groupSize)
            blendGroup(p, weights, weights);
#endif
        for (; p < end; ++p)
            blendPixel(*p, weight);
    }

    // Adds up the cells from the first on into the running sum, pixel x getting the sum
    // through the first cell, pixel x + 1 through the second and so on, and leaves each cell
    // read at zero. Takes at least count cells and pixels; groups may take a few more, which
    // must be untouched cells (or the row's own) and pixels of the line. Returns how many.
    forcedinline int accumulate(float* cell, int x, int count, float& sum)
    {
        int done = 0;
#if defined(__SSE2__)
        if (done < count && x + groupSize <= width)
        {
            __m128 carried = _mm_set1_ps(sum);
            do
            {
                const __m128 group = _mm_loadu_ps(cell + done);
                _mm_storeu_ps(cell + done, _mm_setzero_ps());
                carried = blendCells(group, carried, x + done);
                done += groupSize;
            } while (done < count && x + done + groupSize <= width);
            sum = _mm_cvtss_f32(carried);
        }
#endif
        for (; done < count; ++done)
        {
            sum += cell[done];
            cell[done] = 0.0f;
            pixel(x + done, coverageOf(sum));
        }
        return done;
    }

    // Whether a box no wider than a group, from pixel x on, can be taken as one group.
    forcedinline bool takesGroupAt(int x) const
    {
#if defined(__SSE2__)
        return x + groupSize <= width;
#else
        juce::ignoreUnused(x);
        return false;
#endif
    }

    // A row of such a box: its cells, and the spare ones after them, taken at once. Pixels
    // past the box get what lies past the row's last edge, nothing.
    forcedinline void groupRow(float* cell, int x)
    {
#if defined(__SSE2__)
        const __m128 group = _mm_loadu_ps(cell);
        _mm_storeu_ps(cell, _mm_setzero_ps());
        _mm_storeu_ps(cell + groupSize, _mm_setzero_ps());
        blendCells(group, _mm_setzero_ps(), x);
#else
        juce::ignoreUnused(cell, x);
        jassertfalse;
#endif
    }

private:
#if defined(__SSE2__)
    // Pixels x to x + 3 from a group of cells and the sum carried from before it; returns the
    // sum through the group's last cell in every lane.
    forcedinline __m128 blendCells(__m128 group, __m128 carried, int x) const
    {
        // Running sums within the group, then the sum carried from before it.
        __m128 sums = group;
        sums = _mm_add_ps(sums, _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(sums), 4)));
        sums = _mm_add_ps(sums, _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(sums), 8)));
        sums = _mm_add_ps(sums, carried);
        blendSigned(sums, x);
        return _mm_shuffle_ps(sums, sums, _MM_SHUFFLE(3, 3, 3, 3));
    }

public:
    // Pixels x to x + 3 at the coverages of the four lanes, signed either way.
    forcedinline void blendSigned(__m128 signedCoverage, int x) const
    {
        const __m128 absolute = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
        const __m128 coverage = _mm_min_ps(_mm_and_ps(signedCoverage, absolute), _mm_set1_ps(1.0f));
        __m128i levels = _mm_cvttps_epi32(_mm_mul_ps(coverage, _mm_set1_ps(coverageSteps)));
        // 255 counts as full: weight 256.
        levels = _mm_sub_epi32(levels, _mm_cmpeq_epi32(levels, _mm_set1_epi32(fullCoverage)));
        // Each weight in the four lanes of its pixel.
        __m128i weights = _mm_packs_epi32(levels, levels);
        weights = _mm_unpacklo_epi16(weights, weights);
        blendGroup(line + x, _mm_unpacklo_epi32(weights, weights),
                   _mm_unpackhi_epi32(weights, weights));
    }

    // Whether pixels x to x + 3 all lie on the line.
    forcedinline bool coversGroupAt(int x) const
    {
        return x + groupSize <= width;
    }

    // A row of a small triangle: pixels x to x + 3, of which the first `count` (or all, when
    // more) may be covered.
    forcedinline void coverGroup(int x, int count, __m128 signedCoverage) const
    {
        juce::ignoreUnused(count);
        blendSigned(signedCoverage, x);
    }

private:
#endif

    forcedinline void blendPixel(juce::PixelARGB& p, int weight) const
    {
        if (weight == 0)
            return;
        if (!opaque)
            p.blend(colour, static_cast<juce::uint32>(weight));
        else if (weight == wholeWeight)
            p.set(colour);
        else
            p.setARGB(towards(p.getAlpha(), colour.getAlpha(), weight),
                      towards(p.getRed(), colour.getRed(), weight),
                      towards(p.getGreen(), colour.getGreen(), weight),
                      towards(p.getBlue(), colour.getBlue(), weight));
    }

    // One channel of a pixel moved towards the opaque colour's by weight / 256, rounded: for an
    // opaque colour the general blend's two products come to this one, and the full weight
    // gives the colour exactly. The shifts are those of the four-pixel form below, so both
    // give the same bytes.
    static forcedinline juce::uint8 towards(int channel, int target, int weight)
    {
        const int doubled = ((target - channel) * 128 * weight * 4) >> 16; // floor of twice
        return static_cast<juce::uint8>(channel + ((doubled + 1) >> 1));
    }

#if defined(__SSE2__)
    // Four pixels, each channel in 16 bits; the weights of the first two and of the last two
    // pixels, each in the four lanes of its pixel. Lane by lane as blendPixel(): no lane
    // overflows 16 bits, and a weight of 0 leaves the pixel as it was.
    forcedinline void blendGroup(juce::PixelARGB* p, __m128i firstWeights,
                                 __m128i lastWeights) const
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i first = blendTwo(_mm_unpacklo_epi8(pixels, zero), firstWeights);
        const __m128i last = blendTwo(_mm_unpackhi_epi8(pixels, zero), lastWeights);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(first, last));
    }

    forcedinline __m128i blendTwo(__m128i destination, __m128i weights) const
    {
        if constexpr (opaque)
        {
            // As towards(): seven bits up and two on the weight keep the product in 16 bits.
            const __m128i apart = _mm_slli_epi16(_mm_sub_epi16(colourLanes, destination), 7);
            const __m128i doubled = _mm_mulhi_epi16(apart, _mm_slli_epi16(weights, 2));
            return _mm_add_epi16(destination,
                                 _mm_srai_epi16(_mm_add_epi16(doubled, _mm_set1_epi16(1)), 1));
        }
        const __m128i source = _mm_srli_epi16(_mm_mullo_epi16(colourLanes, weights), 8);
        __m128i alpha = _mm_shufflelo_epi16(source, _MM_SHUFFLE(3, 3, 3, 3));
        alpha = _mm_shufflehi_epi16(alpha, _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i kept =
            _mm_mullo_epi16(destination, _mm_sub_epi16(_mm_set1_epi16(255), alpha));
        const __m128i rounded =
            _mm_add_epi16(_mm_add_epi16(kept, _mm_srli_epi16(kept, 8)), _mm_set1_epi16(0x80));
        return _mm_add_epi16(source, _mm_srli_epi16(rounded, 8));
    }

    __m128i colourLanes; // the colour's four channels, twice, in 16 bits each
#endif

    juce::uint8* data;
    int lineStride;
    int width;
    juce::PixelARGB colour;
    juce::PixelARGB* line = nullptr;
};

// Hands coverage on to a function of (x, y, coverage).
template <typename Function> class CallingWriter
{
public:
    explicit CallingWriter(Function& f) : function(f) {}
    void startRow(int y) { row = y; }
    void pixel(int x, float coverage) { function(x, row, coverage); }

    void run(int x, int count, float coverage)
    {
        for (int i = 0; i < count; ++i)
            function(x + i, row, coverage);
    }

    int accumulate(float* cell, int x, int count, float& sum)
    {
        for (int i = 0; i < count; ++i)
        {
            sum += cell[i];
            cell[i] = 0.0f;
            function(x + i, row, coverageOf(sum));
        }
        return count;
    }

    // Boxes are always taken row by row.
    bool takesGroupAt(int) const { return false; }
    void groupRow(float*, int) { jassertfalse; }

#if defined(__SSE2__)
    bool coversGroupAt(int) const
    {
        return true;
    }
    void coverGroup(int x, int count, __m128 signedCoverage)
    {
        alignas(16) float lanes[groupSize];
        _mm_store_ps(lanes, signedCoverage);
        for (int i = 0; i < std::min(count, groupSize); ++i)
            function(x + i, row, coverageOf(lanes[i]));
    }
#endif

private:
    Function& function;
    int row = 0;
};
// Turns a row's cells into coverage of its pixels. The edges' areas in a row add up to
// nothing, so the pixel of the last touched cell, and every one after it, is left with none;
// between the two sides' cells the coverage stays as it is, mostly full.
template <typename Writer>
forcedinline void finishRow(Writer& writer, float* cell, const Touched& a, const Touched& b,
                            int width, int boxX)
{
    // Picked as numbers, not as references: which side comes first is no branch to guess.
    const int leftFirst = std::min(a.first, b.first);
    const int leftLast = a.first <= b.first ? a.last : b.last;
    const int rightFirst = std::max(a.first, b.first);
    const int end = std::max(a.last, b.last);
    const int stop = std::min(end, width); // past the box no pixel is covered
    int x = leftFirst;
    float sum = 0.0f;
    if (rightFirst - leftLast > shortestRun)
    {
        x += writer.accumulate(cell + x, boxX + x, leftLast + 1 - x, sum);
        if (x < rightFirst)
        {
            writer.run(boxX + x, rightFirst - x, coverageOf(sum));
            x = rightFirst;
        }
    }
    if (x < stop)
        x += writer.accumulate(cell + x, boxX + x, stop - x, sum);
#if defined(__SSE2__)
    // Seldom more than the last touched cell is left: a whole group at once, which may pass
    // into the spare zeros.
    for (; x <= end; x += groupSize)
        _mm_storeu_ps(cell + x, _mm_setzero_ps());
#else
    for (; x <= end; ++x)
        cell[x] = 0.0f;
#endif
}

// The same where the clip cut the triangle: cells at either side of the row may hold what
// lies beyond it.
template <typename Writer>
void finishClippedRow(Writer& writer, float* cell, const Touched& a, Touched b, int width, int boxX)
{
    b.include(a);
    const int last = std::min(b.last, width - 1);
    float sum = 0.0f;
    for (int column = b.first; column <= last; ++column)
    {
        sum += cell[column];
        cell[column] = 0.0f;
        writer.pixel(boxX + column, coverageOf(sum));
    }
    // The spare cells only ever hold what no pixel of the box needs.
    for (int column = std::max(last + 1, 0); column <= b.last; ++column)
        cell[column] = 0.0f;
    // Past its last edge a row keeps its coverage: nothing, unless the triangle runs on beyond
    // the clip.
    const float rest = coverageOf(sum);
    if (rest > negligible && last + 1 < width)
        writer.run(boxX + last + 1, width - last - 1, rest);
}

#if defined(__SSE2__)
// Positions in a triangle's box are held to a grid by adding and taking away a power of two
// above every column the box's groups reach (8 for the smallest triangles: a step of 2^-20 of
// a pixel): with no more bits than that, taking a column's edge off a position is exact, so
// every width below is the same in every lane.
constexpr float smallGrid = 8.0f;
// The widest box taken row by row with groups, and the grid for it (a step of 2^-16).
constexpr int widestGrouped = 124;
constexpr float wideGrid = 128.0f;
// Held apart by at least this share of the grid's number (a step or more), the two ends of an
// edge's piece always have a width to divide by; an upright edge then counts as lying that
// much to its right, far below a level of coverage.
constexpr float smallApart = 1.0f / 2097152.0f; // 2^-21: four steps
constexpr float wideApart = 1.0f / 8388608.0f;  // 2^-23: one step

forcedinline __m128 onGrid(__m128 x, __m128 offset)
{
    return _mm_sub_ps(_mm_add_ps(x, offset), offset);
}

forcedinline __m128 clampTo(__m128 x, __m128 low, __m128 high)
{
    return _mm_min_ps(_mm_max_ps(x, low), high);
}

// What the edge in lane `edge` leaves in the four columns of the row: the integral of the
// columns' share left of it (0 left of a column, 1 right of it) over the piece's width.
template <int edge>
forcedinline __m128 leftShares(__m128 left, __m128 right, __m128 weight, __m128 columns)
{
    const __m128 l =
        _mm_sub_ps(_mm_shuffle_ps(left, left, _MM_SHUFFLE(edge, edge, edge, edge)), columns);
    const __m128 r =
        _mm_sub_ps(_mm_shuffle_ps(right, right, _MM_SHUFFLE(edge, edge, edge, edge)), columns);
    const __m128 zero = _mm_setzero_ps();
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 a = clampTo(l, zero, one);
    const __m128 b = clampTo(r, zero, one);
    // Across the column: (b^2 - a^2) / 2; right of it, the whole column's width.
    const __m128 across = _mm_mul_ps(_mm_sub_ps(b, a), _mm_add_ps(a, b));
    const __m128 beyond = _mm_max_ps(_mm_sub_ps(r, _mm_max_ps(l, one)), zero);
    const __m128 integral = _mm_add_ps(_mm_mul_ps(across, _mm_set1_ps(0.5f)), beyond);
    return _mm_mul_ps(integral,
                      _mm_shuffle_ps(weight, weight, _MM_SHUFFLE(edge, edge, edge, edge)));
}

// A triangle's outline in box coordinates, its edges a to b, b to c and c to a in the first
// three lanes; the fourth has no height. Followed around the outline, each edge adds the share
// of every pixel lying left of it within a row, signed by whether it runs down or up (the area
// inside is the sum of x dy around the outline, with x held to the pixel): the corners may come
// in any order, and need no cells. Given from top to bottom, the short side's edges are in
// lanes 0 and 1 and the long one in lane 2.
class Outline
{
public:
    Outline(juce::Point<float> a, juce::Point<float> b, juce::Point<float> c, float grid,
            float apart)
        : fromX(_mm_setr_ps(a.x, b.x, c.x, a.x)), fromY(_mm_setr_ps(a.y, b.y, c.y, a.y)),
          offset(_mm_set1_ps(grid)), narrowest(_mm_set1_ps(grid * apart))
    {
        const __m128 zero = _mm_setzero_ps();
        const __m128 one = _mm_set1_ps(1.0f);
        const __m128 toX = _mm_setr_ps(b.x, c.x, a.x, a.x);
        const __m128 toY = _mm_setr_ps(b.y, c.y, a.y, a.y);
        const __m128 rise = _mm_sub_ps(toY, fromY);
        // x per unit of y; a level edge has no height in any row, so its slope is never used.
        const __m128 level = _mm_cmpeq_ps(rise, zero);
        slope = _mm_andnot_ps(
            level, _mm_div_ps(_mm_sub_ps(toX, fromX), _mm_or_ps(rise, _mm_and_ps(level, one))));
        // Edges running down count one way, those running up the other.
        direction = _mm_or_ps(_mm_and_ps(rise, _mm_set1_ps(-0.0f)), one);
        top = _mm_min_ps(fromY, toY);
        bottom = _mm_max_ps(fromY, toY);
    }

    // Each edge's piece within row r: from left to right, its signed height, and that over its
    // width.
    struct Row
    {
        __m128 left, right, rise, weight;

        // The row's coverage of the four pixels from column x on.
        forcedinline __m128 coverage(__m128 columns) const
        {
            return _mm_add_ps(_mm_add_ps(leftShares<0>(left, right, weight, columns),
                                         leftShares<1>(left, right, weight, columns)),
                              leftShares<2>(left, right, weight, columns));
        }
    };

    forcedinline Row row(int r) const
    {
        const __m128 rowTop = _mm_set1_ps(static_cast<float>(r));
        const __m128 y0 = clampTo(rowTop, top, bottom);
        const __m128 y1 = clampTo(_mm_add_ps(rowTop, _mm_set1_ps(1.0f)), top, bottom);
        const __m128 x0 =
            onGrid(_mm_add_ps(fromX, _mm_mul_ps(_mm_sub_ps(y0, fromY), slope)), offset);
        const __m128 x1 =
            onGrid(_mm_add_ps(fromX, _mm_mul_ps(_mm_sub_ps(y1, fromY), slope)), offset);
        const __m128 left = _mm_min_ps(x0, x1);
        const __m128 right = _mm_max_ps(_mm_max_ps(x0, x1), _mm_add_ps(left, narrowest));
        // The piece's signed height over its width: the integrals become mean shares.
        const __m128 rise = _mm_mul_ps(direction, _mm_sub_ps(y1, y0));
        return {left, right, rise, _mm_div_ps(rise, _mm_sub_ps(right, left))};
    }

    // The triangle's height within row r.
    forcedinline float heightIn(int r) const
    {
        const float rowTop = static_cast<float>(r);
        const float highest =
            std::max(_mm_cvtss_f32(_mm_min_ps(top, _mm_movehl_ps(top, top))), rowTop);
        const float lowest = std::min(
            _mm_cvtss_f32(_mm_max_ps(bottom, _mm_movehl_ps(bottom, bottom))), rowTop + 1.0f);
        return std::max(lowest - highest, 0.0f);
    }

private:
    __m128 fromX, fromY, offset, narrowest;
    __m128 slope, direction, top, bottom;
};

forcedinline __m128 columnsFrom(int x)
{
    return _mm_add_ps(_mm_setr_ps(0.0f, 1.0f, 2.0f, 3.0f), _mm_set1_ps(static_cast<float>(x)));
}

// A triangle no wider than `groups` groups, rows 0 to rows - 1 of its box, each group's four
// columns in the four lanes.
template <int groups, typename Writer>
void coverSmall(Writer& writer, juce::Point<float> a, juce::Point<float> b, juce::Point<float> c,
                int rows, int width, int boxX, int boxY)
{
    const Outline outline(a, b, c, smallGrid, smallApart);
    for (int r = 0; r < rows; ++r)
    {
        const auto row = outline.row(r);
        writer.startRow(boxY + r);
        for (int g = 0; g < groups; ++g)
            writer.coverGroup(boxX + g * groupSize, width - g * groupSize,
                              row.coverage(columnsFrom(g * groupSize)));
    }
}

template <int lane> forcedinline float laneOf(__m128 v)
{
    return _mm_cvtss_f32(_mm_shuffle_ps(v, v, _MM_SHUFFLE(lane, lane, lane, lane)));
}

// What the edges in the lanes of the mask `lanes` (bit 0 for lane 0 and so on) leave in four
// columns: the short side's edges are in lanes 0 (upper) and 1 (lower), the long one in lane 2.
template <int lanes> forcedinline __m128 sharesOf(const Outline::Row& row, __m128 columns)
{
    __m128 sum = _mm_setzero_ps();
    if constexpr ((lanes & 1) != 0)
        sum = _mm_add_ps(sum, leftShares<0>(row.left, row.right, row.weight, columns));
    if constexpr ((lanes & 2) != 0)
        sum = _mm_add_ps(sum, leftShares<1>(row.left, row.right, row.weight, columns));
    if constexpr ((lanes & 4) != 0)
        sum = _mm_add_ps(sum, leftShares<2>(row.left, row.right, row.weight, columns));
    return sum;
}

// What they leave in a column wholly left of their pieces: their signed heights.
template <int lanes> forcedinline __m128 risesOf(const Outline::Row& row)
{
    __m128 sum = _mm_setzero_ps();
    if constexpr ((lanes & 1) != 0)
        sum = _mm_add_ps(sum, _mm_shuffle_ps(row.rise, row.rise, _MM_SHUFFLE(0, 0, 0, 0)));
    if constexpr ((lanes & 2) != 0)
        sum = _mm_add_ps(sum, _mm_shuffle_ps(row.rise, row.rise, _MM_SHUFFLE(1, 1, 1, 1)));
    if constexpr ((lanes & 4) != 0)
        sum = _mm_add_ps(sum, _mm_shuffle_ps(row.rise, row.rise, _MM_SHUFFLE(2, 2, 2, 2)));
    return sum;
}

constexpr int alongLane = 4;

// A row of a wider triangle, its corners from top to bottom: groups only where its edges pass,
// and the pixels between its two sides, covered whole (or to the row's height), as one run.
// shortLanes says which short edges have height in the row (1 the upper, 2 the lower, 3 both:
// the row of the middle corner). Left of the run the right side lies wholly to the right of a
// group and adds its whole height, right of it the left side adds nothing: there a group needs
// one side only.
template <int shortLanes, bool shortIsLeft, typename Writer>
forcedinline void wideRow(Writer& writer, const Outline& outline, int r, int width, int boxX,
                          int boxY)
{
    constexpr int leftLanes = shortIsLeft ? shortLanes : alongLane;
    constexpr int rightLanes = shortIsLeft ? alongLane : shortLanes;
    constexpr int bothSides = shortLanes | alongLane;
    const auto row = outline.row(r);
    float shortLeast, shortGreatest;
    if constexpr (shortLanes == 3)
    {
        shortLeast = leastOf(laneOf<0>(row.left), laneOf<1>(row.left));
        shortGreatest = greatestOf(laneOf<0>(row.right), laneOf<1>(row.right));
    }
    else
    {
        shortLeast = laneOf<shortLanes - 1>(row.left);
        shortGreatest = laneOf<shortLanes - 1>(row.right);
    }
    const float alongLeast = laneOf<2>(row.left);
    const float alongGreatest = laneOf<2>(row.right);
    int x = std::max(floorToInt(leastOf(shortLeast, alongLeast)), 0);
    const int end = std::min(ceilToInt(greatestOf(shortGreatest, alongGreatest)), width);
    const int runFrom = ceilToInt(shortIsLeft ? shortGreatest : alongGreatest);
    const int runEnd = floorToInt(shortIsLeft ? alongLeast : shortLeast);
    writer.startRow(boxY + r);
    if (runFrom < runEnd)
    {
        const __m128 rightWhole = risesOf<rightLanes>(row);
        for (; x < runFrom; x += groupSize)
        {
            const __m128 columns = columnsFrom(x);
            writer.coverGroup(boxX + x, width - x,
                              x + groupSize <= runEnd
                                  ? _mm_add_ps(sharesOf<leftLanes>(row, columns), rightWhole)
                                  : sharesOf<bothSides>(row, columns));
        }
        if (x < runEnd)
        {
            writer.run(boxX + x, runEnd - x, outline.heightIn(r));
            x = runEnd;
        }
        for (; x < end; x += groupSize)
            writer.coverGroup(boxX + x, width - x, sharesOf<rightLanes>(row, columnsFrom(x)));
        return;
    }
    for (; x < end; x += groupSize)
        writer.coverGroup(boxX + x, width - x, sharesOf<bothSides>(row, columnsFrom(x)));
}

template <bool shortIsLeft, typename Writer>
void wideRows(Writer& writer, const Outline& outline, float middleY, int rows, int width, int boxX,
              int boxY)
{
    int r = 0;
    for (; r < rows && static_cast<float>(r + 1) <= middleY; ++r)
        wideRow<1, shortIsLeft>(writer, outline, r, width, boxX, boxY);
    if (r < rows && static_cast<float>(r) < middleY)
        wideRow<3, shortIsLeft>(writer, outline, r++, width, boxX, boxY);
    for (; r < rows; ++r)
        wideRow<2, shortIsLeft>(writer, outline, r, width, boxX, boxY);
}

// A triangle wider than the small ones, its corners from top to bottom.
template <typename Writer>
void coverWide(Writer& writer, juce::Point<float> top, juce::Point<float> middle,
               juce::Point<float> bottom, int rows, int width, int boxX, int boxY)
{
    const Outline outline(top, middle, bottom, wideGrid, wideApart);
    // Which side is left; taken wrongly only with the middle corner on the long edge, where no
    // row has a run either way.
    if (middle.x < top.x + (middle.y - top.y) * (bottom.x - top.x) / (bottom.y - top.y))
        wideRows<true>(writer, outline, middle.y, rows, width, boxX, boxY);
    else
        wideRows<false>(writer, outline, middle.y, rows, width, boxX, boxY);
}
#endif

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

    // The long edge bounds the other side: its areas count negative.
    const auto add = [&](float xa, float xb, float area, float rate)
    {
        const float x0 = std::min(xa, xb);
        const float x1 = std::max(xa, xb);
        if constexpr (clipped)
            return addClippedSpan(cell, x0, x1, area, right);
        else
            return addSpan(cell, x0, x1, area, rate);
    };
    int r = firstRow;
    // The smallest triangles' rows fit in a group: taken whole, without a choice to make.
    const bool oneGroup = !clipped && width <= groupSize && writer.takesGroupAt(boxX);
    const auto finish = [&](const Touched& alongSide, const Touched& shortSide)
    {
        writer.startRow(boxY + r);
        if constexpr (clipped)
            finishClippedRow(writer, cell, alongSide, shortSide, width, boxX);
        else if (oneGroup)
            writer.groupRow(cell, boxX);
        else
            finishRow(writer, cell, alongSide, shortSide, width, boxX);
    };
    // A row down to y1 whose short side is one edge.
    const auto plainRow = [&](float y1, const Edge& shortEdge)
    {
        const float xAlongNext = along.xAt(y1);
        const float xShortNext = shortEdge.xAt(y1);
        const Touched alongSide = add(xAlong, xAlongNext, y0 - y1, -along.perWidth);
        const Touched shortSide = add(xShort, xShortNext, y1 - y0, shortEdge.perWidth);
        y0 = y1;
        xAlong = xAlongNext;
        xShort = xShortNext;
        finish(alongSide, shortSide);
    };
    const auto rowBottom = [&] { return std::min(static_cast<float>(r) + 1.0f, bottom.y); };

    // Rows above the middle corner, then the row it lies in, if it lies inside one, where both
    // short edges pass through it, then the rows below it; three loops rather than a choice
    // in every row.
    for (; r < endRow; ++r)
    {
        const float y1 = rowBottom();
        if (y1 > middle.y)
            break;
        plainRow(y1, upper);
    }
    if (r < endRow && y0 < middle.y)
    {
        const float y1 = rowBottom();
        const float xAlongNext = along.xAt(y1);
        const float xShortNext = lower.xAt(y1);
        const Touched alongSide = add(xAlong, xAlongNext, y0 - y1, -along.perWidth);
        Touched shortSide = add(xShort, middle.x, middle.y - y0, upper.perWidth);
        shortSide.include(add(middle.x, xShortNext, y1 - middle.y, lower.perWidth));
        y0 = y1;
        xAlong = xAlongNext;
        xShort = xShortNext;
        finish(alongSide, shortSide);
        ++r;
    }
    for (; r < endRow; ++r)
        plainRow(rowBottom(), lower);
}

template <typename Writer>
void TriangleRaster::rasterise(juce::Point<float> a, juce::Point<float> b, juce::Point<float> c,
                               juce::Rectangle<int> clip, Writer& writer)
{
    // Any corner not a number or infinite makes the sum so.
    if (!std::isfinite(a.x + a.y + b.x + b.y + c.x + c.y))
        return;
    const float lowX = leastOf(a.x, leastOf(b.x, c.x));
    const float highX = greatestOf(a.x, greatestOf(b.x, c.x));
    const float lowY = leastOf(a.y, leastOf(b.y, c.y));
    const float highY = greatestOf(a.y, greatestOf(b.y, c.y));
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
    // Two cells past the box for the edges' last areas, and spare zeros for whole groups.
    const auto needed = static_cast<size_t>(std::max(width + 2 + groupSize, 2 * groupSize));
    if (cells.size() < needed)
        cells.resize(needed, 0.0f);

    // Corners in box coordinates, from top to bottom.
    const juce::Point<float> origin(static_cast<float>(left), static_cast<float>(top));
#if defined(__SSE2__)
    // The smallest triangles, most of a figure's, are worked out whole without a sweep.
    if (width <= 2 * groupSize && left == minX && right == maxX && top == minY && bottom == maxY)
    {
        if (width <= groupSize && writer.coversGroupAt(left))
        {
            coverSmall<1>(writer, a - origin, b - origin, c - origin, bottom - top, width, left,
                          top);
            return;
        }
        if (width > groupSize && writer.coversGroupAt(left + groupSize))
        {
            coverSmall<2>(writer, a - origin, b - origin, c - origin, bottom - top, width, left,
                          top);
            return;
        }
    }
#endif
    std::array<juce::Point<float>, 3> corners{a - origin, b - origin, c - origin};
    if (corners[1].y < corners[0].y)
        std::swap(corners[0], corners[1]);
    if (corners[2].y < corners[1].y)
        std::swap(corners[1], corners[2]);
    if (corners[1].y < corners[0].y)
        std::swap(corners[0], corners[1]);
    if (corners[0].y == corners[2].y)
        return; // flat: no area
#if defined(__SSE2__)
    // Wider ones a group at a time where their edges pass; the last group may reach three
    // pixels past the box.
    if (width <= widestGrouped && left == minX && right == maxX && top == minY && bottom == maxY &&
        writer.coversGroupAt(right - 1))
    {
        coverWide(writer, corners[0], corners[1], corners[2], bottom - top, width, left, top);
        return;
    }
#endif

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
    if (pixels.pixelFormat != juce::Image::ARGB || pixels.pixelStride != 4)
    {
        jassertfalse; // only packed ARGB pictures are filled
        return;
    }
    const juce::Rectangle<int> clip{pixels.width, pixels.height};
    if (colour.getAlpha() == 0xff)
    {
        ArgbWriter<true> writer(pixels, colour);
        rasterise(a, b, c, clip, writer);
    }
    else
    {
        ArgbWriter<false> writer(pixels, colour);
        rasterise(a, b, c, clip, writer);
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
