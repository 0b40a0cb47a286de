// dataaware/dialogs/wwrichcontrolcalls.cpp: each call is made on the control through a generic
// lambda, so that a command the control lacks falls back without failing the build.
#include "dataaware/dialogs/wwrichcontrolcalls.h"

#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichstrings.h"
#include "dataaware/dialogs/wwrichparagraph.h"
#include "platform/rtl/stream.h"

#include <type_traits>

namespace wwrichcalls {

void CopyRichText(TwwCustomRichEdit* Source, TwwCustomRichEdit* Target)
{
    // Each wrapper calls a generic lambda, so the requires test is checked against the control's
    // real class, and the branch not taken is discarded without being compiled.
    [](auto* S, TwwCustomRichEdit* T) {
        using C = std::remove_pointer_t<decltype(S)>;
        if constexpr (requires { C::CopyRichText(S, T); }) {
            // Without a static CopyRichText on the class, the text makes a round trip through a
            // memory stream. The stream is rewound to 0 so the target reads from its start.
            C::CopyRichText(S, T);
        } else {
            TMemoryStream Stream;
            S->Lines()->SaveToStream(&Stream);
            Stream.SetPosition(0);
            T->Lines()->LoadFromStream(&Stream);
        }
    }(Source, Target);
}

void DoInitDialog(TwwCustomRichEdit* Rich, TForm* Form)
{
    [](auto* X, TForm* F) {
        // The control's own DoInitDialog is preferred; otherwise OnInitDialog fires if assigned,
        // and with neither nothing happens.
        if constexpr (requires { X->DoInitDialog(F); })
            X->DoInitDialog(F);
        else if (X->OnInitDialog)
            X->OnInitDialog(F);
    }(Rich, Form);
}

void ToggleSelectionEffect(TwwCustomRichEdit* Rich, int Kind, bool SetIt)
{
    [](auto* X, int K, bool Set) {
        if constexpr (requires { X->ToggleSelectionEffect(0, true); }) {
            X->ToggleSelectionEffect(static_cast<unsigned char>(K), Set);
        } else {
            // The fallback maps kind 0, 1 and 2 to bold, italic and underline; any other kind does
            // nothing. The current style set is read, changed in one flag and written back, so the
            // other styles stay.
            static constexpr TFontStyle Kinds[] = {fsBold, fsItalic, fsUnderline};
            if (K < 0 || K > 2)
                return;
            TFontStyles Style = X->SelAttributes()->Style();
            if (Set)
                Style.Include(Kinds[K]);
            else
                Style.Exclude(Kinds[K]);
            X->SelAttributes()->SetStyle(Style);
        }
    }(Rich, Kind, SetIt);
}

void SetBullets(TwwCustomRichEdit* Rich, bool On)
{
    [](auto* X, bool B) {
        if constexpr (requires { X->SetBullets(true); }) {
            X->SetBullets(B);
        } else {
            // The fallback turns bullets on by writing numbering plus a 720 offset. Turning them
            // off writes only the numbering part, so the existing offset stays.
            TwwParagraphChange Change;
            Change.Parts =
                B ? TwwParagraphParts{ppNumbering, ppOffset} : TwwParagraphParts{ppNumbering};
            Change.Bullet = B;
            Change.Offset = B ? 720 : 0;
            WriteRichParagraph(X, Change);
        }
    }(Rich, On);
}

void SetSelectionHighlight(TwwCustomRichEdit* Rich, TColor Color)
{
    [](auto* X, TColor C) {
        // Here, and in the other void commands below, a control without the member makes the call
        // do nothing.
        if constexpr (requires { X->SetSelectionHighlight(C); })
            X->SetSelectionHighlight(C);
    }(Rich, Color);
}

void RemoveSelectionHighlight(TwwCustomRichEdit* Rich)
{
    [](auto* X) {
        if constexpr (requires { X->RemoveSelectionHighlight(); })
            X->RemoveSelectionHighlight();
    }(Rich);
}

TColor GetSelectionBackColor(TwwCustomRichEdit* Rich)
{
    return [](auto* X) -> TColor {
        // Without a selection back colour, the control's own background colour is returned.
        if constexpr (requires { X->GetSelectionBackColor(); })
            return X->GetSelectionBackColor();
        else
            return X->Color();
    }(Rich);
}

bool HasSearchText(TwwCustomRichEdit* Rich)
{
    return [](auto* X) {
        // The bool commands report false when the control lacks them, the same as a cancelled or
        // empty result.
        if constexpr (requires { X->HasSearchText(); })
            return static_cast<bool>(X->HasSearchText());
        else
            return false;
    }(Rich);
}

void ShowFindDialog(TwwCustomRichEdit* Rich)
{
    [](auto* X) {
        if constexpr (requires { X->ShowFindDialog(); })
            X->ShowFindDialog();
    }(Rich);
}

void FindNext(TwwCustomRichEdit* Rich)
{
    [](auto* X) {
        if constexpr (requires { X->FindNext(); })
            X->FindNext();
    }(Rich);
}

void ShowReplaceDialog(TwwCustomRichEdit* Rich)
{
    [](auto* X) {
        if constexpr (requires { X->ShowReplaceDialog(); })
            X->ShowReplaceDialog();
    }(Rich);
}

void ExecuteFontDialog(TwwCustomRichEdit* Rich)
{
    [](auto* X) {
        if constexpr (requires { X->ExecuteFontDialog(); })
            X->ExecuteFontDialog();
    }(Rich);
}

bool ExecuteParagraphDialog(TwwCustomRichEdit* Rich)
{
    return [](auto* X) {
        if constexpr (requires { X->ExecuteParagraphDialog(); })
            return static_cast<bool>(X->ExecuteParagraphDialog());
        else
            return false;
    }(Rich);
}

bool ExecuteTabDialog(TwwCustomRichEdit* Rich)
{
    return [](auto* X) {
        if constexpr (requires { X->ExecuteTabDialog(); })
            return static_cast<bool>(X->ExecuteTabDialog());
        else
            return false;
    }(Rich);
}

void SpellCheck(TwwCustomRichEdit* Rich)
{
    [](auto* X) {
        if constexpr (requires { X->SpellCheck(); })
            X->SpellCheck();
    }(Rich);
}

void InsertObject(TwwCustomRichEdit* Rich)
{
    [](auto* X) {
        if constexpr (requires { X->InsertObject(); })
            X->InsertObject();
    }(Rich);
}

} // namespace wwrichcalls
