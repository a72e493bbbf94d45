// Text: a label drawn with a Font inside its rectangle: size, colour, one of nine alignments, word wrapping
// or overflow, line spacing and an optional best fit. Measures itself for layouts (preferredWidth).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
REFLECT_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
             LowerCenter, LowerRight)
REFLECT_ENUM(HorizontalWrapMode, Wrap, Overflow)
REFLECT_ENUM(VerticalWrapMode, Truncate, Overflow)

class Text : public Graphic {
public:
    Text();

    std::string text;            // UTF-8; '\n' breaks lines
    std::shared_ptr<Font> font;  // none: Font::Default()
    int fontSize = 14;           // canvas units per em
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;  // Truncate drops lines below the rect
    float lineSpacing = 1.0f;                                        // multiple of the font's line height
    bool resizeTextForBestFit = false;  // shrink (never grow past max) until the text fits the rectangle
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // Width of the longest line without wrapping, and height of the wrapped text at the current width,
    // canvas units.
    float preferredWidth() const;
    float preferredHeight() const;
    // The lines as drawn (wrapped and, with Truncate, cut to the rectangle).
    std::vector<std::string> lines() const;
    // The size the text is drawn at (fontSize, or the best fit).
    int shownFontSize() const;
    Font& usedFont() const;

    void PopulateMesh(std::vector<UIVertexQuad>& out) const override;

private:
    struct Layout {
        std::vector<TextLine> lines;
        int size = 0;
    };
    Layout ComputeLayout() const;
};

REFLECT_OUT_OF_LINE(Text, BASE(Graphic), FIELD(text), FIELD(fontSize), FIELD(alignment),
                    FIELD(horizontalOverflow), FIELD(verticalOverflow), FIELD(lineSpacing),
                    FIELD(resizeTextForBestFit), FIELD(resizeTextMinSize), FIELD(resizeTextMaxSize),
                    PROP_RO(preferredWidth, [](Self& t) { return t.preferredWidth(); }),
                    PROP_RO(preferredHeight, [](Self& t) { return t.preferredHeight(); }))

}  // namespace engine
