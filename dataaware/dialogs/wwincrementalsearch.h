// dataaware/dialogs/wwincrementalsearch.h: TwwIncrementalSearch, the search box: an edit bound
// to a dataset that, a moment after the last key, moves the dataset to the first record whose
// search field begins with the typed text, and may complete the text with the value found. The
// search itself is wwincrementalsearcher's; when it runs is wwsearchdelay's.
#pragma once

#include "dataaware/dialogs/wwincrementalsearcher.h"
#include "platform/rtl/component.h"
#include "platform/stdctrls/edit.h"

#include <functional>
#include <memory>
#include <string>

class TCanvas;
class TControlCanvas;
class TDataLink;
class TDataSet;
class TDataSource;
class TTimer;
class TwwController;
class TwwEditFrame;
class TwwIncrementalSearch;

using TwwAfterSearchEvent = std::function<void(TwwIncrementalSearch* Sender, bool MatchFound)>;
using TwwPerformSearchEvent =
    std::function<void(TObject* Sender, TDataSet* LookupTable, const std::string& SearchField,
                       const std::string& SearchValue, bool PerformLookup, bool& Found)>;

class TwwIncrementalSearch : public TCustomEdit {
public:
    explicit TwwIncrementalSearch(TComponent* AOwner);
    ~TwwIncrementalSearch() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* Value);
    const std::string& SearchField() const { return FSearchField; }
    void SetSearchField(const std::string& Value) { FSearchField = Value; }
    bool ShowMatchText() const { return FShowMatchText; }
    void SetShowMatchText(bool Value) { FShowMatchText = Value; }
    // Milliseconds between the last key and the search; 0: automatic.
    int SearchDelay() const { return FSearchDelay; }
    void SetSearchDelay(int Value) { FSearchDelay = Value; }
    TwwSearchCaseSensitivity CaseSensitivity() const { return FCaseSensitivity; }
    void SetCaseSensitivity(TwwSearchCaseSensitivity Value) { FCaseSensitivity = Value; }
    const std::string& PictureMask() const { return FPictureMask; }
    void SetPictureMask(const std::string& Value) { FPictureMask = Value; }
    bool PictureMaskAutoFill() const { return FPictureMaskAutoFill; }
    void SetPictureMaskAutoFill(bool Value) { FPictureMaskAutoFill = Value; }
    bool PictureMaskFromField() const { return FPictureMaskFromField; }
    void SetPictureMaskFromField(bool Value) { FPictureMaskFromField = Value; }
    TwwEditFrame* Frame() const { return FFrame.get(); }
    void SetFrame(TwwEditFrame* Value);
    TwwController* Controller() const { return FController; }
    void SetController(TwwController* Value);
    bool DisableThemes() const { return FDisableThemes; }
    void SetDisableThemes(bool Value) { FDisableThemes = Value; }

    // Searches now for the current text.
    void PerformSearch();
    // A search still waiting runs now, once, unless its text was searched already.
    void FlushPendingSearch();
    // The field a picture mask is taken from (empty without an open dataset).
    std::string GetSearchFieldName() const;
    void SetSearchFieldName(const std::string& Name) { SetSearchField(Name); }
    // Empties the text and forgets the last search, so the same text searches again.
    void Clear();

    // The text of the last search; whether a search waits.
    const std::string& LastSearchedText() const { return FLastSearched; }
    bool SearchPending() const;
    TTimer* SearchTimer() const { return FTimer.get(); }

    TwwAfterSearchEvent OnAfterSearch;
    TwwPerformSearchEvent OnPerformCustomSearch;

protected:
    virtual void UpdateEditRect();
    virtual void DoPerformCustomSearch(const std::string& Field, const std::string& Value,
                                       bool& Found, bool PerformLookup);

    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void KeyUp(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;

    void CMEnter(TMessage& Message);
    void CMExit(TMessage& Message);
    void CNKeyDown(TMessage& Message);
    void WMPaint(TMessage& Message);
    void WMEraseBkgnd(TMessage& Message);
    void WMSetFont(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    bool TransparentInEffect() const;
    void PaintUnfocused(TCanvas* Canvas);

    std::unique_ptr<TDataLink> FDataLink;
    TComponentRef<TDataSource> FDataSourceRef{this, [this] { SetDataSource(nullptr); }};
    std::unique_ptr<TTimer> FTimer; // the control's own, never streamed as a child
    std::unique_ptr<TwwEditFrame> FFrame;
    TwwController* FController = nullptr;
    TComponentRef<TwwController> FControllerRef{this, [this] { FController = nullptr; }};
    std::unique_ptr<TControlCanvas> FCanvas;
    std::string FSearchField;
    std::string FLastSearched;
    std::string FPictureMask;
    int FSearchDelay = 0;
    TwwSearchCaseSensitivity FCaseSensitivity = wwcsAutoDetect;
    bool FShowMatchText = false;
    bool FPictureMaskAutoFill = true;
    bool FPictureMaskFromField = false;
    bool FDisableThemes = false;
    bool FFocused = false;
};

void PublishIncrementalSearch();
