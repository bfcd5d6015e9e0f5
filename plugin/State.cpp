#include "Processor.h"

void OmbrixProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    const auto state = parameters.copyState();
    if (const auto xml = state.createXml())
        copyXmlToBinary(*xml, destData);
}

void OmbrixProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    // Foreign, empty or damaged bytes change nothing.
    if (data == nullptr || sizeInBytes <= 0)
        return;
    const auto xml = getXmlFromBinary(data, sizeInBytes);
    if (xml == nullptr || !xml->hasTagName(ombrix::stateType))
        return;

    auto tree = juce::ValueTree::fromXml(*xml);
    const juce::Identifier locale(ombrix::localeProperty);
    const int stored = static_cast<int>(tree.getProperty(locale, 0));
    tree.setProperty(locale, juce::jlimit(0, ombrix::numLanguages - 1, stored), nullptr);
    parameters.replaceState(tree);
}
