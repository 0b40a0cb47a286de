// platform/richtext/richdocument.h: the document of the rich-text engine: paragraphs with their
// formats, each a list of UTF-8 runs with their character formats, and the operations that
// read, insert, delete and format a range of it.
#pragma once

#include "platform/richtext/richformat.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TRichObject; // richobject.h

// A run's text holds no paragraph end; a tab is '\t' and a line break inside the paragraph
// is '\v'. A run with an Object is that object alone: one byte (RichObjectByte), never joined
// with a neighbour.
struct TRichRun {
    std::string Text;
    TRichCharFormat Format;
    std::shared_ptr<TRichObject> Object;
    // Objects compare by what the text keeps of them.
    friend bool operator==(const TRichRun& A, const TRichRun& B);
};

// Runs are never empty and two neighbours never share a format. EndFormat is the format of the
// paragraph end: what an empty paragraph types with.
struct TRichParagraph {
    std::vector<TRichRun> Runs;
    TRichParaFormat Format;
    TRichCharFormat EndFormat;

    int Length() const; // bytes, without the end
    std::string Text() const;
    friend bool operator==(const TRichParagraph&, const TRichParagraph&) = default;
};

// Text appended to the last of Runs when its format is Format's, else as a run of its own; empty
// text adds nothing.
void AppendRunText(std::vector<TRichRun>& Runs, const std::string& Text,
                   const TRichCharFormat& Format);

// Paragraphs FirstParagraph to FirstParagraph + OldCount - 1 were replaced by NewCount ones.
struct TRichChange {
    int FirstParagraph = 0;
    int OldCount = 0;
    int NewCount = 0;
};

// A paragraph and a byte offset in it.
struct TRichPlace {
    int Paragraph = 0;
    int Offset = 0;
    friend bool operator==(const TRichPlace&, const TRichPlace&) = default;
};

// Positions count bytes of UTF-8 with every paragraph end as one; they run from 0 to
// TextLength(). A document always holds at least one paragraph, and the end of the last one is
// not counted: it cannot be deleted. Ranges are [Start, End), clamped to the text and swapped
// when given backwards.
class TRichDocument {
public:
    TRichDocument();

    // The format new text takes where nothing precedes it, and the font the writer names first.
    const TRichCharFormat& DefaultFormat() const { return FDefaultFormat; }
    void SetDefaultFormat(const TRichCharFormat& Value);

    int ParagraphCount() const { return static_cast<int>(FParagraphs.size()); }
    const TRichParagraph& Paragraph(int Index) const { return FParagraphs[Index]; }
    int ParagraphStart(int Index) const;
    int TextLength() const;
    bool Empty() const { return TextLength() == 0; }

    // The place of a position: at a paragraph end, its paragraph and its length.
    TRichPlace PlaceOf(int Pos) const;
    int PositionOf(const TRichPlace& Place) const;

    // The text of a range, paragraph ends given as Separator ("\r" or "\r\n").
    std::string Text(int Start, int End, const std::string& Separator = "\r") const;
    std::string Text(const std::string& Separator = "\r") const;

    // The range as a document of its own (paragraph formats of the paragraphs it touches).
    TRichDocument Copy(int Start, int End) const;

    // Text inserted at Pos in Format; "\r\n", "\r" and "\n" end paragraphs, and the new ones take
    // the paragraph format of the one split. Returns the position after the inserted text.
    int Insert(int Pos, const std::string& Text, const TRichCharFormat& Format);
    // Another document inserted at Pos; its first paragraph joins the one at Pos and its last
    // takes the rest of that paragraph. Returns the position after it.
    int Insert(int Pos, const TRichDocument& Other);
    // An object inserted at Pos as one position in Format. Returns the position after it.
    int InsertObject(int Pos, std::shared_ptr<TRichObject> Object, const TRichCharFormat& Format);
    // The object at Pos (the byte it stands on), or null.
    TRichObject* ObjectAt(int Pos) const;
    std::shared_ptr<TRichObject> SharedObjectAt(int Pos) const;
    // The objects of a range with their positions, in the order of the text.
    std::vector<std::pair<int, std::shared_ptr<TRichObject>>> Objects(int Start = 0,
                                                                      int End = -1) const;
    // Removes the range; a paragraph that loses its end joins the next one and keeps its own
    // paragraph format.
    void Delete(int Start, int End);
    // Everything removed: one empty paragraph in the default formats.
    void Clear();

    // The format typing at Pos would take: that of the byte before it in its paragraph, else of
    // the byte after it, else the paragraph end's.
    TRichCharFormat CharFormatAt(int Pos) const;
    // The format of the range's first byte (CharFormatAt for an empty range); the result says
    // which members every byte of the range shares.
    std::uint32_t CharFormat(int Start, int End, TRichCharFormat& Format) const;
    void SetCharFormat(int Start, int End, const TRichCharFormat& Format, std::uint32_t Mask);

    // The paragraphs a range touches: the format of the first, and the members all share.
    std::uint32_t ParaFormat(int Start, int End, TRichParaFormat& Format) const;
    void SetParaFormat(int Start, int End, const TRichParaFormat& Format, std::uint32_t Mask);

    // Appends to the last paragraph, and ends it (the reader and the tests build with these).
    void Append(const std::string& Text, const TRichCharFormat& Format);
    void AppendObject(std::shared_ptr<TRichObject> Object, const TRichCharFormat& Format);
    void EndParagraph(const TRichParaFormat& Next);
    // Paragraph Index's place in a table (the reader sets a row's once the row is complete).
    void SetParagraphTable(int Index, TRichTablePlace Place);
    // Paragraph Index's place in a numbered list (undo gives a joined paragraph's back).
    void SetParagraphList(int Index, const TRichListPlace& Place);
    TRichParagraph& LastParagraph() { return FParagraphs.back(); }

    std::function<void(const TRichChange&)> OnChange;

    friend bool operator==(const TRichDocument& A, const TRichDocument& B)
    {
        return A.FParagraphs == B.FParagraphs;
    }

private:
    std::vector<TRichParagraph> FParagraphs;
    TRichCharFormat FDefaultFormat;
    // Start positions, valid up to FStartsValid paragraphs.
    mutable std::vector<int> FStarts;
    mutable int FStartsValid = 0;

    void Changed(int First, int OldCount, int NewCount);
    void Normalize(TRichParagraph& P) const;
    void SplitAt(int Paragraph, int Offset);
    int EnsureStarts(int Upto) const;
};
