#pragma once

#include <juce_graphics/juce_graphics.h>

// The fourteen colours every piece of the editor shares.
namespace theme
{
inline const juce::Colour bg{0xff212933};      // window, slider text boxes, black keys, icon background
inline const juce::Colour metal{0xff353d47};   // chassis
inline const juce::Colour panel{0xff252e37};   // menus, text editors, disabled-button tint
inline const juce::Colour control{0xff39444e}; // button and combo faces, keyboard scroll buttons
inline const juce::Colour ink{0xfff3eee4};     // main text, focused outlines, pad read-out, stars
inline const juce::Colour muted{0xffbdc9cd};   // white keys, disabled value rail, pad range labels, link
inline const juce::Colour rule{0xff65747e};    // outlines, rails, ground lines, disabled scroll thumb
inline const juce::Colour accent{0xffb6d7df};  // slider value, focus outlines, key-down, pad cursor, link
inline const juce::Colour track{0xff182128};   // slider plate, pressed buttons, scroll track, pad body
inline const juce::Colour thumb{0xff81919c};   // scroll bar thumb at rest
inline const juce::Colour copper{0xffdfac8e};  // pad cursor ring while held
inline const juce::Colour space{0xff111c30};   // outer colour of the pad's field
inline const juce::Colour nebula{0xff284655};  // inner colour of the pad's field, toggled-on buttons
inline const juce::Colour grid{0xff7095a4};    // pad grid, floor lines, unfocused outline
} // namespace theme
