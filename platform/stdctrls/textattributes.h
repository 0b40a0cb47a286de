// platform/stdctrls/textattributes.h: TTextAttributes, the character format of a rich edit's
// selection (SelAttributes) or of its default text (DefAttributes), read and set through the
// window one member at a time; and TConsistentAttributes, the members the whole selection
// shares.
#pragma once

#include "platform/gfx/graphicsobjects.h"
#include "platform/rtl/object.h"
#include "platform/rtl/sets.h"

#include <string>

class TCustomRichEdit;
struct CHARFORMAT;

enum TAttributeType { atSelected, atDefaultText };
enum TConsistentAttribute {
    caBold,
    caColor,
    caFace,
    caItalic,
    caSize,
    caStrikeOut,
    caUnderline,
    caProtected
};
using TConsistentAttributes = TSet<TConsistentAttribute>;

class TTextAttributes : public TPersistent {
public:
    TTextAttributes(TCustomRichEdit* RichEdit, TAttributeType AttributeType);

    TFontCharset Charset() const;
    void SetCharset(TFontCharset Value);
    // clWindowText for the automatic colour.
    TColor Color() const;
    void SetColor(TColor Value);
    TConsistentAttributes ConsistentAttributes() const;
    std::string Name() const;
    void SetName(const std::string& Value);
    TFontPitch Pitch() const;
    void SetPitch(TFontPitch Value);
    bool Protected() const;
    void SetProtected(bool Value);
    // Points.
    int Size() const;
    void SetSize(int Value);
    // Pixels of the screen.
    int Height() const;
    void SetHeight(int Value);
    TFontStyles Style() const;
    void SetStyle(TFontStyles Value);

    // From a TFont or another TTextAttributes.
    void Assign(const TPersistent* Source) override;

protected:
    // Into a TFont.
    void AssignTo(TPersistent* Dest) const override;

private:
    void GetAttributes(CHARFORMAT& Format) const;
    void SetAttributes(CHARFORMAT& Format);

    TCustomRichEdit* FRichEdit;
    TAttributeType FType;
};
