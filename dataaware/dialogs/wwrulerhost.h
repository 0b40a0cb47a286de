// dataaware/dialogs/wwrulerhost.h: what the ruler asks of the window it sits on: the rich edit
// whose paragraphs it shows. The editor window is one.
#pragma once

class TwwCustomRichEdit;

class TwwRulerHost {
public:
    virtual ~TwwRulerHost() = default;
    // The reference for units, margins, resolution and paragraphs.
    virtual TwwCustomRichEdit* RulerRichEdit() const = 0;
};
