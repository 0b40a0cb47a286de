// dataaware/base/wwrichframestrip.h: the strip between a framed rich edit's border and its text,
// painted anew when the text under it moves (scrolled, or lines added or taken away).
#pragma once

class TwwCustomRichEdit;

class TwwRichFrameStrip {
public:
    explicit TwwRichFrameStrip(TwwCustomRichEdit* Rich) : FRich(Rich) {}

    // After a selection change of a focused control with its frame on.
    void SelectionChanged();

private:
    TwwCustomRichEdit* FRich;
    // The character at the text's top-left corner and the line count at the last change.
    int FFirstChar = 0;
    int FLineCount = 0;
};
