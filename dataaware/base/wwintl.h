// dataaware/base/wwintl.h: TwwIntl, every text and library-wide option of the data-aware
// library, and DefaultIntl, the one instance every unit reads them from. A form's own TwwIntl
// copies itself into DefaultIntl when it is connected.
#pragma once

#include "dataaware/base/wwintlrichedit.h"
#include "dataaware/base/wwintltexts.h"
#include "platform/gfx/graphicsobjects.h"
#include "platform/rtl/component.h"

#include <functional>
#include <memory>
#include <string>

class TField;

enum TwwCheckBoxInGridStyle { cbStyleAuto, cbStyleCheckmark, cbStyleXmark, cbStyleCheckmarkFlat };
enum TwwGridPaintStyle { gpsBitmapCanvas, gpsDynamicDeviceContext };

using TwwPictureValidationError =
    std::function<void(TObject* Sender, TField* Field, std::string& Msg, bool& DoDefault)>;

class TwwIntl : public TComponent {
public:
    explicit TwwIntl(TComponent* AOwner);
    ~TwwIntl() override;

    TwwADOIntl* ADO() const { return FADO.get(); }
    TwwDBNavigatorIntl* Navigator() const { return FNavigator.get(); }
    TwwSearchDialogIntl* SearchDialog() const { return FSearchDialog.get(); }
    TwwLocateDialogIntl* LocateDialog() const { return FLocateDialog.get(); }
    TwwMonthCalendarIntl* MonthCalendar() const { return FMonthCalendar.get(); }
    TwwFilterDialogIntl* FilterDialog() const { return FFilterDialog.get(); }
    TwwDBRichEditIntl* RichEdit() const { return FRichEdit.get(); }
    TwwUserMessagesIntl* UserMessages() const { return FUserMessages.get(); }

    bool OKCancelBitmapped() const { return FOKCancelBitmapped; }
    void SetOKCancelBitmapped(bool Value) { FOKCancelBitmapped = Value; }
    const std::string& BtnOKCaption() const { return FBtnOKCaption; }
    void SetBtnOKCaption(const std::string& Value) { FBtnOKCaption = Value; }
    const std::string& BtnCancelCaption() const { return FBtnCancelCaption; }
    void SetBtnCancelCaption(const std::string& Value) { FBtnCancelCaption = Value; }
    TwwCheckBoxInGridStyle CheckBoxInGridStyle() const { return FCheckBoxInGridStyle; }
    void SetCheckBoxInGridStyle(TwwCheckBoxInGridStyle Value);
    TwwGridPaintStyle GridPaintStyle() const { return FGridPaintStyle; }
    void SetGridPaintStyle(TwwGridPaintStyle Value);
    int FilterMemoSize() const { return FFilterMemoSize; }
    void SetFilterMemoSize(int Value) { FFilterMemoSize = Value; }
    // Given without its extension; DefaultIntl holds it with ".ini".
    const std::string& IniFileName() const { return FIniFileName; }
    void SetIniFileName(const std::string& Value) { FIniFileName = Value; }
    bool UseLocateMethodForSearch() const { return FUseLocateMethodForSearch; }
    void SetUseLocateMethodForSearch(bool Value) { FUseLocateMethodForSearch = Value; }
    TFontStyles DialogFontStyle() const { return FDialogFontStyle; }
    void SetDialogFontStyle(TFontStyles Value) { FDialogFontStyle = Value; }
    // The century pivot of two-digit years.
    int DefaultEpochYear() const { return FDefaultEpochYear; }
    void SetDefaultEpochYear(int Value) { FDefaultEpochYear = Value; }
    bool Connected() const { return FConnected; }
    // True copies this instance into DefaultIntl at once; False undoes nothing.
    void SetConnected(bool Value);

    // Not published: an SQL table reopens instead of cancelling its range.
    bool ReopenOnCancelRange = true;

    TwwPictureValidationError OnValidationErrorUsingMask;

    // Every text and option into DefaultIntl (nothing when this is DefaultIntl).
    void CopyToDefault();
    // An entry does not fit its picture mask: beeps and raises EInvalidOperation unless
    // OnValidationErrorUsingMask clears DoDefault.
    virtual void ValidationErrorUsingMask(TObject* Sender, TField* Field);

protected:
    void Loaded() override;

private:
    std::unique_ptr<TwwADOIntl> FADO;
    std::unique_ptr<TwwDBNavigatorIntl> FNavigator;
    std::unique_ptr<TwwSearchDialogIntl> FSearchDialog;
    std::unique_ptr<TwwLocateDialogIntl> FLocateDialog;
    std::unique_ptr<TwwMonthCalendarIntl> FMonthCalendar;
    std::unique_ptr<TwwFilterDialogIntl> FFilterDialog;
    std::unique_ptr<TwwDBRichEditIntl> FRichEdit;
    std::unique_ptr<TwwUserMessagesIntl> FUserMessages;
    bool FOKCancelBitmapped = true;
    std::string FBtnOKCaption = "&OK";
    std::string FBtnCancelCaption = "Cancel";
    TwwCheckBoxInGridStyle FCheckBoxInGridStyle = cbStyleAuto;
    TwwGridPaintStyle FGridPaintStyle = gpsDynamicDeviceContext;
    int FFilterMemoSize = 65536;
    std::string FIniFileName;
    bool FUseLocateMethodForSearch = true;
    TFontStyles FDialogFontStyle;
    int FDefaultEpochYear = 1950;
    bool FConnected = false;
};

// The library-wide instance: made on first use (owned by the application when there is one)
// and freed at the end of the program; made again for an application made after the one that
// owned it was freed with it; nil once freed otherwise, or while there is no application.
TwwIntl* DefaultIntl();
// Makes DefaultIntl again when there is none; the instance.
TwwIntl* CreateDefaultIntl();
// DefaultIntl's search options, or their defaults once it is gone (after the application).
bool SearchUsesLocate();       // UseLocateMethodForSearch
bool FindingValueUsesLocate(); // ADO.UseLocateWhenFindingValue

// Makes TwwIntl findable by its class name for the component streaming; idempotent.
void RegisterWwIntl();
