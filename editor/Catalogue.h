#pragma once

#include <juce_core/juce_core.h>

// The editor's words: the language list and the copy catalogue built into the plug-in, and
// the framework's own texts in every language for the Standalone app. Every lookup walks the
// parsed trees by name; a key, route or language that is not there gives an empty string.
namespace ombrix::catalogue
{

juce::var parseLanguages();
juce::var parseCopy();

juce::String routeOf(const juce::var& languages, int language);
juce::String nativeNameOf(const juce::var& languages, int language);
bool isRightToLeft(const juce::var& languages, int language);

// The text of key in the given language; empty when anything is missing.
juce::String lookup(const juce::var& languages, const juce::var& copy, int language,
                    const char* key);

// The framework's texts (device settings dialog, window buttons) translated for one route,
// as the text of a juce::LocalisedStrings: each English text mapped to that language's.
// Empty when the route has no entry.
juce::String frameworkTranslations(const juce::String& route);

} // namespace ombrix::catalogue
