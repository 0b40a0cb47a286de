// controls/grid/asgdd.h: the objects with which a grid takes part in drag and drop: a drop
// target that tells text, rich text, files and a dragged column apart, a drag source for text or
// a column, the data object such a drag carries, its format list, and a reader of foreign data.
#pragma once

#include "platform/rtl/stringlist.h"
#include "platform/ui/ole.h"

#include <exception>
#include <string>
#include <vector>

namespace asgdd {

// The registered formats, the same ids in the whole process.
CLIPFORMAT RichTextFormat();   // "Rich Text Format"
CLIPFORMAT GridColumnFormat(); // "Grid Column": one 32-bit column index

// Whether rich text is taken on a drop and offered on a drag (off at the start; the last grid
// whose OleDropRTF was written decides).
bool RichTextDrops();
void SetRichTextDrops(bool Value);

// The format mask of a drag.
enum : int { DragText = 1, DragFiles = 2, DragColumn = 4, DragRichText = 8 };

// UTF-16LE of a cell text: its characters read as UTF-8, or as Windows-1252 where the text is not
// valid UTF-8.
std::string CellTextToUtf16(const std::string& Text);

// A failure of a drop or drag handler, kept out of the drag loop: it reaches
// Application->HandleException once the message loop takes its next turn.
void ReportDragFailure(std::exception_ptr Failure);
// Hands the failures kept so far to Application->HandleException, Sender as the one that
// failed, and empties the list.
void HandleDragFailures(std::vector<std::exception_ptr>& Failures, TObject* Sender);

} // namespace asgdd

// Reads the formats and data of another drag's data object. Anything missing or malformed reads
// as empty text, column -1 or no files; nothing is read past the end of a block.
class TEnumFormats {
public:
    explicit TEnumFormats(IDataObject* DataObject);

    // Leaves the record of that format current when it is found.
    bool HasFormat(CLIPFORMAT Format);
    bool HasText();
    bool HasRichText();
    bool HasColumn();
    bool HasFiles();
    std::string ReadText();
    std::string ReadRichText();
    int ReadColumn();
    // Clears Files and adds the dropped names (UTF-8); true when there is at least one.
    bool ReadFiles(TStrings* Files);

private:
    // The bytes of the format's block; false when it is not offered or cannot be fetched.
    bool ReadBlock(CLIPFORMAT Format, std::string& Bytes);
    std::string ReadZeroEnded(CLIPFORMAT Format);

    TComPtr<IDataObject> FDataObject;
    TComPtr<IEnumFORMATETC> FEnumerator;
    FORMATETC FFormatEtc;
    bool FValid = false;
};

// A drop target that hands each kind of drop to a virtual operation. Every method answers S_OK;
// a failure of an operation is reported after the drop (asgdd::ReportDragFailure).
class TASGDropTarget : public TInterfacedObject<IDropTarget> {
public:
    bool AcceptText = true;
    bool AcceptFiles = true;
    bool AcceptColumns = false;

    HRESULT DragEnter(IDataObject* DataObj, DWORD KeyState, TPoint Point, DWORD* Effect) override;
    HRESULT DragOver(DWORD KeyState, TPoint Point, DWORD* Effect) override;
    HRESULT DragLeave() override;
    HRESULT Drop(IDataObject* DataObj, DWORD KeyState, TPoint Point, DWORD* Effect) override;

    bool Accepted() const { return FAccepted; }
    int Formats() const { return FFormats; }

    // Where a failure of an operation goes: asgdd::ReportDragFailure unless overridden.
    virtual void ReportFailure(std::exception_ptr Failure);

protected:
    // Points are screen coordinates.
    virtual void DropText(TPoint Point, const std::string& Text);
    virtual void DropColumn(TPoint Point, int Column);
    virtual void DropRichText(TPoint Point, const std::string& RichText);
    virtual void DropFiles(TPoint Point, TStrings* Files);
    virtual void DragMoving(TPoint Point, bool& Allow, int Formats);
    virtual void DragEntered();
    virtual void DragLeft();

private:
    // Copy with Ctrl, else move, narrowed to what the drag allows.
    static DWORD EffectFor(DWORD KeyState, DWORD Allowed);

    bool FAccepted = false;
    int FFormats = 0;
};

// A drag source of text or of a column; the button's release drops, Escape cancels.
class TASGDropSource : public TInterfacedObject<IDropSource> {
public:
    HRESULT QueryContinueDrag(BOOL EscapePressed, DWORD KeyState) override;
    HRESULT GiveFeedback(DWORD Effect) override;

    // DRAGDROP_S_CANCEL when the last feedback had no effect, else DoDragDrop's answer.
    HRESULT StartTextDrag(const std::string& Text, const std::string& RichText, DWORD& Effect,
                          DWORD AllowedEffects);
    HRESULT StartColumnDrag(int Column, DWORD AllowedEffects, DWORD& Effect);

    virtual void ReportFailure(std::exception_ptr Failure);

protected:
    virtual void FeedbackReceived(DWORD Effect);
    virtual void DragStepped();

private:
    HRESULT Run(IDataObject* Data, DWORD AllowedEffects, DWORD& Effect);
    bool FNoEffect = false;
};

// The data of one drag: text (with rich text) or a column index (-1: none).
class TSourceDataObject : public TInterfacedObject<IDataObject> {
public:
    TSourceDataObject(std::string Text, std::string RichText, int Column);

    HRESULT GetData(const FORMATETC* Format, STGMEDIUM* Medium) override;
    HRESULT GetDataHere(const FORMATETC* Format, STGMEDIUM* Medium) override;
    HRESULT QueryGetData(const FORMATETC* Format) override;
    HRESULT GetCanonicalFormatEtc(const FORMATETC* FormatIn, FORMATETC* FormatOut) override;
    HRESULT SetData(const FORMATETC* Format, STGMEDIUM* Medium, BOOL Release) override;
    HRESULT EnumFormatEtc(DWORD Direction, IEnumFORMATETC** Enum) override;
    HRESULT DAdvise(const FORMATETC* Format, DWORD Advf, IAdviseSink* Sink,
                    DWORD* Connection) override;
    HRESULT DUnadvise(DWORD Connection) override;
    HRESULT EnumDAdvise(IEnumSTATDATA** Enum) override;

private:
    std::string FText;
    std::string FRichText;
    int FColumn;
};

// The formats of a TSourceDataObject: plain text, Unicode text, rich text, and the column format
// when the drag carries a column.
class TSourceEnumFormatEtc : public TInterfacedObject<IEnumFORMATETC> {
public:
    explicit TSourceEnumFormatEtc(bool WithColumn, ULONG Position = 0)
        : FPosition(Position), FWithColumn(WithColumn)
    {
    }

    HRESULT Next(ULONG Count, FORMATETC* Formats, ULONG* Fetched) override;
    HRESULT Skip(ULONG Count) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumFORMATETC** Enum) override;

private:
    ULONG FormatCount() const { return FWithColumn ? 4 : 3; }
    ULONG FPosition;
    bool FWithColumn;
};
