// tests/support/layoutaudit.h: walks the shown controls of a laid-out form and reports what a
// person would find wrong with them: a control too small to use, a text that does not fit where
// it is drawn (its width, or its full height with the descenders; a drop-down's longest item in
// the field before its button; an owner-drawn list's widest item as the list draws it), a child
// reaching outside its parent where the parent does not scroll, and siblings lying over each other
// (an up-down over its buddy's border, never over the room its text is drawn in).
//
// The standard controls are known to it; a library's own controls are taught through probes
// (AddProbe) and overlap rules (AddOverlapRule), e.g. tests/support/layoutprobes.h. What a window
// really means to overlap or cut is allowed by name, with the reason (Allow).
#pragma once

#include "platform/rtl/geometry.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

class TControl;
class TCustomGrid;
class TFont;
class TWinControl;

namespace TestSupport {

enum class TLayoutFaultKind {
    TooSmall,      // narrower or lower than it must be to be used
    TextCut,       // a text wider (or, wrapped, taller) than the room it is drawn in
    DescendersCut, // one line's ascent and descent taller than its room
    OutsideParent, // reaches outside its parent's client area, which does not scroll
    Overlap,       // lies over a visible sibling
};

std::string KindName(TLayoutFaultKind Kind);

struct TLayoutFault {
    TLayoutFaultKind Kind;
    std::string Control; // the control's name
    std::string Class;
    std::string Path;   // the names from the audited form down, dot-separated
    std::string Other;  // the sibling (Overlap) or the text's place ("tab 2", "heading 3")
    std::string Detail; // the sizes that make it a fault
    // An unnamed check or radio item's caption, which tells it apart in a report (not in an
    // allowance: those name it by its path).
    std::string Caption;
};

// One line per fault: "DescendersCut: frmX.Panel1.lbTitle (TEsLabel) caption: needs 31 px ...".
std::string Describe(const TLayoutFault& Fault);
std::string Describe(const std::vector<TLayoutFault>& Faults);
void PrintTo(const TLayoutFault& Fault, std::ostream* Out);

// A text of a control and the room it is drawn in, clipped there.
struct TTextRoom {
    TTextRoom() = default;
    TTextRoom(std::string AWhat, std::string AText, const TFont* AFont, TRect ARoom,
              unsigned AFormat = 0)
        : What(std::move(AWhat)), Text(std::move(AText)), Font(AFont), Room(ARoom), Format(AFormat)
    {
    }

    std::string What; // "caption", "heading 2", "panel 1", "tab 3"
    std::string Text;
    const TFont* Font = nullptr;
    TRect Room;                // in the control's coordinates
    unsigned Format = 0;       // the DrawText flags it is drawn with (DT_WORDBREAK ...)
    TSize Reach{0, 0};         // what is drawn beyond the glyphs (effect layers)
    int Beside = 0;            // width drawn beside the text in the room (a glyph)
    std::optional<TSize> Need; // the whole size, when the control measures it itself
    bool WidthMayCut = false;  // cut on purpose (an ellipsis), only the height counts
};

// What the audit knows of one control; probes fill it, later ones may change what earlier
// ones said (a label probe gives the caption, the effect label's adds the layers' reach).
struct TControlLayout {
    std::vector<TTextRoom> Texts;
    bool EntryField = false;   // must hold two average characters and one line
    bool ThinByDesign = false; // a line or a bevel: may be 0-2 pixels thin
    // Where its drawn pixels lie when they are not just its bounds (a bevel's edges, a label's
    // text as laid out, past its bounds too), in its parent's coordinates; empty: its bounds.
    // Siblings overlap only these.
    std::optional<std::vector<TRect>> Drawn;
    // Its children lie wherever they like: it scrolls them (either direction).
    bool ScrollsHorizontally = false;
    bool ScrollsVertically = false;
};

using TLayoutProbe = std::function<void(TControl* Control, TControlLayout& Layout)>;

// How a grid draws the texts of its fixed rows, for AddGridHeadings.
struct TGridHeadings {
    const TFont* Font = nullptr;
    int FixedRows = 0;
    int FixedCols = 0;
    int LeftMargin = 0;
    int TopMargin = 0;
    int RightMargin = 0;
    std::function<std::string(int Col, int Row)> Cell;
    // More room taken at the right of a heading (a sort mark), when given.
    std::function<int(int Col, int Row)> Aside;
};

// The headings of Grid's fixed rows, each in the width of its column the grid shows: a column
// past the grid's right edge has its heading cut (or no room at all). Columns scrolled out at
// the left are not looked at.
void AddGridHeadings(TCustomGrid* Grid, const TGridHeadings& How, std::vector<TTextRoom>& Texts);
// True when Over is meant to lie over its sibling Under (an up-down over its buddy).
using TOverlapRule = std::function<bool(const TControl* Over, const TControl* Under)>;

class TLayoutAudit {
public:
    TLayoutAudit();

    // A probe for controls the standard probes do not know; run after them, in order.
    TLayoutAudit& AddProbe(TLayoutProbe Probe);
    TLayoutAudit& AddOverlapRule(TOverlapRule Rule);
    // Faults of Kind on the control named Control (and, when given, with Other) are expected;
    // an unnamed control is named by the end of its path from a named parent
    // ("RGAlign.(TGroupButton)"). Reason says why, for the next reader. An allowance that matched
    // nothing is reported by UnusedAllowances, so that a mended window drops its entry.
    TLayoutAudit& Allow(TLayoutFaultKind Kind, const std::string& Control, const std::string& Other,
                        const std::string& Reason);

    // The faults of Root's shown controls (Root itself included), the allowed ones left out.
    std::vector<TLayoutFault> Audit(TWinControl* Root);
    // What one control is found to hold (for a probe's own tests).
    TControlLayout LayoutOf(TControl* Control) const;
    // "Kind Control[/Other]" of the allowances no Audit call has used.
    std::vector<std::string> UnusedAllowances() const;

private:
    struct TAllowance {
        TLayoutFaultKind Kind;
        std::string Control;
        std::string Other;
        std::string Reason;
        bool Used = false;
    };

    void AuditControl(TControl* Control, const std::string& Path,
                      std::vector<TLayoutFault>& Faults) const;
    void AuditChildren(TWinControl* Parent, const std::string& Path,
                       std::vector<TLayoutFault>& Faults) const;
    bool MeantToLieOver(const TControl* A, const TControl* B) const;
    bool Allowed(const TLayoutFault& Fault);

    std::vector<TLayoutProbe> FProbes;
    std::vector<TOverlapRule> FOverlapRules;
    std::vector<TAllowance> FAllowances;
};

} // namespace TestSupport
