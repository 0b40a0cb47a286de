// dataaware/dialogs/wwrecordviewtypes.h: the record view's style, option sets and events.
#pragma once

#include "platform/rtl/sets.h"

#include <functional>

class TControl;
class TField;
class TForm;
class TwwButtonEffects;
class TwwEditFrame;
class TwwRecordViewForm;

// The names registered for the enumerations below, in RegisterRecordViewTypes, are listed in this
// same declaration order.
enum TwwRecordViewStyle { rvsVertical, rvsHorizontal };

enum TwwRecordViewOption {
    rvoHideReadOnly,
    rvoHideCalculated,
    rvoHideNavigator,
    rvoUseCustomControls,
    rvoShortenEditBox,
    rvoModalForm,
    rvoStayOnTopForm,
    rvoConsistentEditWidth,
    rvoEnterToTab,
    rvoConfirmCancel,
    rvoCloseIsCancel,
    rvoMaximizeMemoWidth,
    rvoSetControlMinWidth,
    rvoUseDateTimePicker,
    rvoLabelsBeneathControl
};
using TwwRecordViewOptions = TSet<TwwRecordViewOption>;

// The dialog's FControlOptions has no initializer, and the published default is the empty set.
enum TwwRecordViewControlOption { rvcTransparentLabels, rvcTransparentButtons, rvcFlatButtons };
using TwwRecordViewControlOptions = TSet<TwwRecordViewControlOption>;

enum TwwRecordViewOKCancelOption { rvokShowOKCancel, rvokAutoPostRec, rvokAutoCancelRec };
using TwwRecordViewOKCancelOptions = TSet<TwwRecordViewOKCancelOption>;

// These defaults are the dialog's initial Options and the published default: a modal form using
// custom controls and a date-time picker, with a shortened edit box, full-width memos, a confirmed
// cancel, and the close box acting as Cancel.
inline const TwwRecordViewOptions wwDefaultRecordViewOptions{
    rvoUseCustomControls, rvoShortenEditBox,    rvoModalForm,        rvoConfirmCancel,
    rvoCloseIsCancel,     rvoMaximizeMemoWidth, rvoUseDateTimePicker};
// Every OK/Cancel option is in the default set; this is the dialog's initial OKCancelOptions and
// the published default.
inline const TwwRecordViewOKCancelOptions wwDefaultRecordViewOKCancelOptions{
    rvokShowOKCancel, rvokAutoPostRec, rvokAutoCancelRec};

// Why the form closes: the OK button, the Cancel button or Escape, or the window's close box
// (or code).
enum TwwRecordViewCloseReason { crOK = 0, crCancel = 1, crOther = 2 };

using TwwOnBeforeCreateControlEvent =
    std::function<void(TwwRecordViewForm* Form, TField* CurField, bool& Accept)>;
using TwwOnAfterCreateControlEvent =
    std::function<void(TwwRecordViewForm* Form, TField* CurField, TControl* Control)>;
using TwwOnSetControlEffectsEvent =
    std::function<void(TwwRecordViewForm* Form, TField* CurField, TControl* Control,
                       TwwEditFrame* Frame, TwwButtonEffects* ButtonEffects)>;
using TwwOnInitFormEvent = std::function<void(TwwRecordViewForm* Form)>;
using TwwCancelEvent = std::function<void(TForm* Form, bool& CanClose)>;

// The enumerations and sets above by name; idempotent.
void RegisterRecordViewTypes();
