// platform/stdctrls/paraattributes.h: TParaAttributes, the paragraph format of a rich edit's
// selection (Paragraph): alignment, indents in points, bullets and tab stops.
#pragma once

#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

class TCustomRichEdit;
struct PARAFORMAT;

enum TNumberingStyle { nsNone, nsBullet };

class TParaAttributes : public TPersistent {
public:
    explicit TParaAttributes(TCustomRichEdit* RichEdit) : FRichEdit(RichEdit) {}

    TAlignment Alignment() const;
    void SetAlignment(TAlignment Value);
    // The first line's indent, from the left edge (points).
    int FirstIndent() const;
    void SetFirstIndent(int Value);
    // The other lines' indent, from the first line's (points).
    int LeftIndent() const;
    void SetLeftIndent(int Value);
    int RightIndent() const;
    void SetRightIndent(int Value);
    // A bullet moves the text to at least 10 points; none takes the indent back to 0.
    TNumberingStyle Numbering() const;
    void SetNumbering(TNumberingStyle Value);
    // Tab stops in points; setting one past the count makes the count reach it.
    int Tab(int Index) const;
    void SetTab(int Index, int Value);
    int TabCount() const;
    void SetTabCount(int Value);

    void Assign(const TPersistent* Source) override;

private:
    void GetAttributes(PARAFORMAT& Format) const;
    void SetAttributes(PARAFORMAT& Format);

    TCustomRichEdit* FRichEdit;
};
