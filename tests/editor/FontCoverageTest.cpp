// Every language's own name and every text its catalogues hold (the editor's words and the
// framework's settings texts) must be drawable with the fonts installed here. A character
// that no font has is not drawn as a box: the framework leaves the whole run blank, so a
// menu item or a caption would silently vanish.
#include "controls/OmbrixLook.h"
#include "resources/OmbrixData.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

// Characters that put no ink of their own on the screen, so no font needs a glyph for them:
// spaces, the soft hyphen, joiners and non-joiners (they only steer how their neighbours are
// shaped), direction marks and embeddings, the word joiner, the byte-order mark and the
// variation selectors.
bool drawnAsGlyph(juce::juce_wchar c)
{
    struct Span
    {
        juce::juce_wchar first, last;
    };
    static constexpr Span invisible[] = {
        {0x0009, 0x000d},   // tab, line breaks
        {0x0020, 0x0020},   // space
        {0x00a0, 0x00a0},   // no-break space
        {0x00ad, 0x00ad},   // soft hyphen
        {0x034f, 0x034f},   // combining grapheme joiner
        {0x061c, 0x061c},   // Arabic letter mark
        {0x180e, 0x180e},   // Mongolian vowel separator
        {0x2000, 0x200f},   // sized spaces, zero width space, ZWNJ, ZWJ, LRM, RLM
        {0x2028, 0x202f},   // line and paragraph separators, embeddings, narrow no-break space
        {0x205f, 0x206f},   // medium space, word joiner, invisible operators, isolates
        {0x3000, 0x3000},   // ideographic space
        {0xfe00, 0xfe0f},   // variation selectors
        {0xfeff, 0xfeff},   // byte-order mark
        {0xe0100, 0xe01ef}, // variation selectors supplement
    };
    return std::none_of(std::begin(invisible), std::end(invisible),
                        [c](const Span& s) { return c >= s.first && c <= s.last; });
}

// What fontconfig knows: the union of the character sets of every installed font.
class InstalledFonts
{
public:
    InstalledFonts()
        : config(FcInitLoadConfigAndFonts(), FcConfigDestroy),
          coverage(FcCharSetCreate(), FcCharSetDestroy)
    {
        const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> any(FcPatternCreate(),
                                                                          FcPatternDestroy);
        const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> charsets(
            FcObjectSetBuild(FC_CHARSET, nullptr), FcObjectSetDestroy);
        const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
            FcFontList(config.get(), any.get(), charsets.get()), FcFontSetDestroy);

        for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i)
        {
            FcCharSet* set = nullptr;
            if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &set) == FcResultMatch)
                FcCharSetMerge(coverage.get(), set, nullptr);
        }
    }

    bool has(juce::juce_wchar c) const
    {
        return FcCharSetHasChar(coverage.get(), static_cast<FcChar32>(c)) != FcFalse;
    }

private:
    std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config;
    std::unique_ptr<FcCharSet, decltype(&FcCharSetDestroy)> coverage;
};

const InstalledFonts& installedFonts()
{
    static const InstalledFonts fonts;
    return fonts;
}

enum class Gap
{
    noInstalledFont, // no font on the machine has the character
    notReached,      // a font has it, but the font and its fallback drew it with one that has not
};

struct Missing
{
    juce::juce_wchar codePoint;
    Gap gap;
};

// Follows the framework's layout of a text in one font: every character the font has no glyph
// for is left open; each stretch of open characters is handed to the font's fallback search
// (its preferred families, then the system's fallback through fontconfig), and the font found
// takes the characters it has. This repeats until a pass closes nothing more. Returns every
// visible character left open, which the framework would draw with nothing.
std::vector<Missing> notReachedByFont(const juce::Font& font, const juce::String& text)
{
    std::vector<juce::juce_wchar> chars;
    for (const auto c : text)
        chars.push_back(c);
    const auto length = chars.size();
    std::vector<juce::Typeface::Ptr> faces(length, font.getTypefacePtr());

    const auto isOpen = [&](size_t i)
    {
        const auto c = chars[i];
        return faces[i] == nullptr ||
               (drawnAsGlyph(c) && !faces[i]->getNominalGlyphForCodepoint(c).has_value());
    };
    const auto countOpen = [&]
    {
        size_t open = 0;
        for (size_t i = 0; i < length; ++i)
            open += isOpen(i) ? 1 : 0;
        return open;
    };

    for (auto open = countOpen(); open > 0 && font.getFallbackEnabled();)
    {
        std::vector<bool> wasOpen(length);
        for (size_t i = 0; i < length; ++i)
            wasOpen[i] = isOpen(i);

        for (size_t start = 0; start < length;)
        {
            if (!wasOpen[start])
            {
                ++start;
                continue;
            }
            auto end = start;
            while (end < length && wasOpen[end])
                ++end;
            const auto found = font.findSuitableFontForText(
                juce::String(juce::CharPointer_UTF32(chars.data() + start), end - start));
            std::fill(faces.begin() + static_cast<std::ptrdiff_t>(start),
                      faces.begin() + static_cast<std::ptrdiff_t>(end), found.getTypefacePtr());
            start = end;
        }

        if (const auto stillOpen = countOpen(); stillOpen < open)
            open = stillOpen;
        else
            break;
    }

    std::vector<Missing> missing;
    for (size_t i = 0; i < length; ++i)
        if (isOpen(i) && drawnAsGlyph(chars[i]))
            missing.push_back({chars[i], Gap::notReached});
    return missing;
}

// Every visible character of the text that would not be drawn with the font. Characters no
// installed font has are reported without asking the framework: its fallback search asserts
// when the system offers no font for a character, and the answer is already known.
std::vector<Missing> undrawable(const juce::Font& font, const juce::String& text)
{
    std::vector<Missing> missing;
    for (const auto c : text)
        if (drawnAsGlyph(c) && !installedFonts().has(c))
            missing.push_back({c, Gap::noInstalledFont});

    return missing.empty() ? notReachedByFont(font, text) : missing;
}

juce::String describe(const std::vector<Missing>& missing)
{
    juce::StringArray noFont, notReached;
    for (const auto& m : missing)
    {
        auto& list = m.gap == Gap::noInstalledFont ? noFont : notReached;
        list.addIfNotAlreadyThere("U+" + juce::String::toHexString(static_cast<int>(m.codePoint))
                                             .toUpperCase()
                                             .paddedLeft('0', 4));
    }
    juce::String s;
    if (!noFont.isEmpty())
        s << " no installed font has " << noFont.joinIntoString(" ") << ";";
    if (!notReached.isEmpty())
        s << " the body font's fallback did not reach " << notReached.joinIntoString(" ") << ";";
    return s;
}

juce::var parse(const char* data, int size)
{
    return juce::JSON::parse(juce::String::fromUTF8(data, size));
}

juce::Font body()
{
    return OmbrixLook::bodyFont(15.0f);
}

TEST(FontCoverage, EveryLanguageNameAndTextIsDrawable)
{
    const auto languages =
        parse(OmbrixData::languageoptions_json, OmbrixData::languageoptions_jsonSize);
    const auto copy = parse(OmbrixData::copy_json, OmbrixData::copy_jsonSize);
    const auto system = parse(OmbrixData::systemcopy_json, OmbrixData::systemcopy_jsonSize);
    ASSERT_EQ(languages.size(), 176);

    for (int i = 0; i < languages.size(); ++i)
    {
        const auto route = languages[i]["route"].toString();
        const auto native = languages[i]["native"].toString();

        juce::StringArray problems;
        const auto check = [&](const juce::String& key, const juce::String& text)
        {
            if (const auto missing = undrawable(body(), text); !missing.empty())
                problems.add(key + ":" + describe(missing));
        };

        check("native", native);
        for (const auto* catalogue : {&copy, &system})
            if (const auto* texts = (*catalogue)[juce::Identifier(route)].getDynamicObject())
                for (const auto& entry : texts->getProperties())
                    check((catalogue == &copy ? "" : "system ") + entry.name.toString(),
                          entry.value.toString());

        EXPECT_TRUE(problems.isEmpty()) << "language " << i << " (" << route << ", " << native
                                        << ")\n  " << problems.joinIntoString("\n  ");
    }
}

TEST(FontCoverage, ReportsCharactersThatWouldNotBeDrawn)
{
    const auto privateUse = undrawable(body(), "a" + juce::String::charToString(0xf0000) + "b");
    ASSERT_EQ(privateUse.size(), 1u);
    EXPECT_EQ(privateUse[0].codePoint, 0xf0000);
    EXPECT_EQ(privateUse[0].gap, Gap::noInstalledFont);

    // The layout itself is asked here, whatever fonts the machine has: the framework's default
    // sans-serif face (a Latin face) with its fallback switched off.
    const juce::Font latinOnly(juce::FontOptions(15.0f).withFallbackEnabled(false));
    struct Row
    {
        const char* what;
        juce::String text;
        std::vector<juce::juce_wchar> expected;
    };
    const Row rows[] = {
        {"Tibetan",
         juce::String(juce::CharPointer_UTF8("\xe0\xbd\x96\xe0\xbd\xbc\xe0\xbd\x91")),
         {0x0f56, 0x0f7c, 0x0f51}},
        {"marks that draw nothing",
         juce::String(juce::CharPointer_UTF8("a\xe2\x80\x8d"
                                             "b\xc2\xad"
                                             "c\xef\xb8\x8f \xe2\x80\x8f")),
         {}},
    };
    for (const auto& row : rows)
    {
        std::vector<juce::juce_wchar> found;
        for (const auto& m : notReachedByFont(latinOnly, row.text))
            found.push_back(m.codePoint);
        EXPECT_EQ(found, row.expected) << row.what;
    }
}

} // namespace
