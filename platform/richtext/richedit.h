// platform/richtext/richedit.h: what the rich-edit window classes take and give beside the EM_
// numbers of platform/ui/messages.h: their names and libraries, their styles, the records of
// their messages and notifications, and the numbers those records hold.
#pragma once

#include "platform/gfx/color.h"
#include "platform/rtl/geometry.h"
#include "platform/ui/notify.h"
#include "platform/ui/wintypes.h"

#include <cstdint>

class TCanvas;
using HDC = TCanvas*;

// The libraries and their classes. Loading either library of version 2 or later registers
// "RICHEDIT20A"; "RICHEDIT", the first version, takes only the records of its version (the
// plain CHARFORMAT and PARAFORMAT). EnsureRichEditLibraries publishes the libraries' names once,
// so that LoadLibrary finds them (a name withdrawn afterwards stays withdrawn).
inline constexpr const char* RichEdit20LibraryName = "RICHED20.DLL";
inline constexpr const char* RichEdit41LibraryName = "MSFTEDIT.DLL";
inline constexpr const char* RichEdit10LibraryName = "RICHED32.DLL";
inline constexpr const char* RichEditClassName = "RICHEDIT20A";
inline constexpr const char* RichEdit10ClassName = "RICHEDIT";
void EnsureRichEditLibraries();
// Registers "RICHEDIT" (what RICHED32.DLL's first load does).
void RegisterRichEdit10Class();

using LONG = std::int32_t;
using WORD = std::uint16_t;
using BYTE = std::uint8_t;
using SHORT = std::int16_t;
using COLORREF = std::uint32_t;
using LCID = std::uint32_t;

// Rich-edit styles beside the ES_ ones of platform/ui/windowstyles.h.
enum : DWORD {
    ES_DISABLENOSCROLL = 0x00002000,
    ES_SUNKEN = 0x00004000,
    ES_SAVESEL = 0x00008000,
    ES_SELECTIONBAR = 0x01000000,
};

// Event mask bits (EM_SETEVENTMASK): which notifications reach the parent.
enum : DWORD {
    ENM_NONE = 0,
    ENM_CHANGE = 0x00000001,
    ENM_UPDATE = 0x00000002,
    ENM_SCROLL = 0x00000004,
    ENM_KEYEVENTS = 0x00010000,
    ENM_MOUSEEVENTS = 0x00020000,
    ENM_REQUESTRESIZE = 0x00040000,
    ENM_SELCHANGE = 0x00080000,
    ENM_PROTECTED = 0x00200000,
    ENM_LINK = 0x04000000,
};

// Notifications through WM_NOTIFY (EN_CHANGE comes through WM_COMMAND; EN_LINK is in
// platform/ui/messages.h beside the edit's codes).
enum : UINT {
    EN_MSGFILTER = 0x0700,
    EN_REQUESTRESIZE = 0x0701,
    EN_SELCHANGE = 0x0702,
    EN_PROTECTED = 0x0704,
    EN_SAVECLIPBOARD = 0x0708,
};

// EM_SETTYPOGRAPHYOPTIONS.
enum : UINT { TO_ADVANCEDTYPOGRAPHY = 1, TO_SIMPLELINEBREAK = 2 };

// EM_STREAMIN and EM_STREAMOUT formats.
enum : UINT { SF_TEXT = 0x0001, SF_RTF = 0x0002, SFF_SELECTION = 0x8000 };

// EM_SELECTIONTYPE answers.
enum : WORD {
    SEL_EMPTY = 0x0000,
    SEL_TEXT = 0x0001,
    SEL_OBJECT = 0x0002,
    SEL_MULTICHAR = 0x0004,
    SEL_MULTIOBJECT = 0x0008,
};

// EM_GETCHARFORMAT / EM_SETCHARFORMAT WParam.
enum : UINT { SCF_DEFAULT = 0x0000, SCF_SELECTION = 0x0001, SCF_WORD = 0x0002, SCF_ALL = 0x0004 };

// EM_FINDTEXT WParam.
enum : UINT { FR_DOWN = 0x0001, FR_WHOLEWORD = 0x0002, FR_MATCHCASE = 0x0004 };

// Character ranges count bytes, a paragraph end as one; cpMax -1 means the end of the text.
struct CHARRANGE {
    LONG cpMin = 0;
    LONG cpMax = 0;
};

// EM_GETTEXTRANGE: lpstrText receives the range's bytes and a zero (the caller sizes it).
struct TEXTRANGE {
    CHARRANGE chrg;
    char* lpstrText = nullptr;
};

struct FINDTEXT {
    CHARRANGE chrg;
    const char* lpstrText = nullptr;
};
struct FINDTEXTEX {
    CHARRANGE chrg;
    const char* lpstrText = nullptr;
    CHARRANGE chrgText;
};

// Character format: dwMask says which members count (a set or a read for the selection clears
// the bits whose property differs inside it); heights are twips.
enum : DWORD {
    CFM_BOLD = 0x00000001,
    CFM_ITALIC = 0x00000002,
    CFM_UNDERLINE = 0x00000004,
    CFM_STRIKEOUT = 0x00000008,
    CFM_PROTECTED = 0x00000010,
    CFM_LINK = 0x00000020,
    CFM_SIZE = 0x80000000,
    CFM_COLOR = 0x40000000,
    CFM_FACE = 0x20000000,
    CFM_OFFSET = 0x10000000,
    CFM_CHARSET = 0x08000000,
    CFM_BACKCOLOR = 0x04000000,
    CFM_WEIGHT = 0x00400000,
    CFM_ALL = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_SIZE |
              CFM_COLOR | CFM_FACE | CFM_OFFSET | CFM_CHARSET,
    CFM_ALL2 = CFM_ALL | CFM_LINK | CFM_BACKCOLOR | CFM_WEIGHT,
};
enum : DWORD {
    CFE_BOLD = 0x00000001,
    CFE_ITALIC = 0x00000002,
    CFE_UNDERLINE = 0x00000004,
    CFE_STRIKEOUT = 0x00000008,
    CFE_PROTECTED = 0x00000010,
    CFE_LINK = 0x00000020,
    CFE_AUTOBACKCOLOR = 0x04000000,
    CFE_AUTOCOLOR = 0x40000000,
};
constexpr int LF_FACESIZE = 32;

struct CHARFORMAT {
    UINT cbSize = sizeof(CHARFORMAT);
    DWORD dwMask = 0;
    DWORD dwEffects = 0;
    LONG yHeight = 0; // twips
    LONG yOffset = 0; // twips, up positive
    COLORREF crTextColor = 0;
    BYTE bCharSet = 0;
    BYTE bPitchAndFamily = 0;
    char szFaceName[LF_FACESIZE] = {};
};
struct CHARFORMAT2 : CHARFORMAT {
    CHARFORMAT2() { cbSize = sizeof(CHARFORMAT2); }
    WORD wWeight = 0;
    SHORT sSpacing = 0;
    COLORREF crBackColor = 0;
    LCID lcid = 0;
    DWORD dwReserved = 0;
    SHORT sStyle = 0;
    WORD wKerning = 0;
    BYTE bUnderlineType = 0;
    BYTE bAnimation = 0;
    BYTE bRevAuthor = 0;
    BYTE bReserved1 = 0;
};

// Paragraph format; indents, offsets, tabs and spacing in twips.
enum : DWORD {
    PFM_STARTINDENT = 0x00000001,
    PFM_RIGHTINDENT = 0x00000002,
    PFM_OFFSET = 0x00000004,
    PFM_ALIGNMENT = 0x00000008,
    PFM_TABSTOPS = 0x00000010,
    PFM_NUMBERING = 0x00000020,
    PFM_OFFSETINDENT = 0x80000000,
    PFM_SPACEBEFORE = 0x00000040,
    PFM_SPACEAFTER = 0x00000080,
    PFM_LINESPACING = 0x00000100,
    PFM_ALL = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS |
              PFM_NUMBERING | PFM_OFFSETINDENT,
    PFM_ALL2 = PFM_ALL | PFM_SPACEBEFORE | PFM_SPACEAFTER | PFM_LINESPACING,
};
enum : WORD { PFA_LEFT = 1, PFA_RIGHT = 2, PFA_CENTER = 3, PFA_JUSTIFY = 4 };
enum : WORD { PFN_BULLET = 1 };
constexpr int MAX_TAB_STOPS = 32;

struct PARAFORMAT {
    UINT cbSize = sizeof(PARAFORMAT);
    DWORD dwMask = 0;
    WORD wNumbering = 0;
    WORD wEffects = 0;
    LONG dxStartIndent = 0;
    LONG dxRightIndent = 0;
    LONG dxOffset = 0;
    WORD wAlignment = 0;
    SHORT cTabCount = 0;
    LONG rgxTabs[MAX_TAB_STOPS] = {};
};
// bLineSpacingRule: 0 single, 1 one and a half, 2 double, 3 at least dyLineSpacing, 4 exactly
// dyLineSpacing, 5 dyLineSpacing / 20 lines.
struct PARAFORMAT2 : PARAFORMAT {
    PARAFORMAT2() { cbSize = sizeof(PARAFORMAT2); }
    LONG dySpaceBefore = 0;
    LONG dySpaceAfter = 0;
    LONG dyLineSpacing = 0;
    SHORT sStyle = 0;
    BYTE bLineSpacingRule = 0;
    BYTE bOutlineLevel = 0;
    WORD wShadingWeight = 0;
    WORD wShadingStyle = 0;
    WORD wNumberingStart = 0;
    WORD wNumberingStyle = 0;
    WORD wNumberingTab = 0;
    WORD wBorderSpace = 0;
    WORD wBorderWidth = 0;
    WORD wBorders = 0;
};

// EM_STREAMIN / EM_STREAMOUT. The window calls pfnCallback with dwCookie and a buffer of cb
// bytes (requests of 4,096): streaming in, the callback fills it and sets *pcb (0: the end);
// streaming out, it takes the cb bytes given and sets *pcb to those taken. A non-zero
// answer stops the transfer and is kept in dwError. The message answers the bytes transferred.
using EDITSTREAMCALLBACK = DWORD (*)(std::uintptr_t dwCookie, BYTE* pbBuff, LONG cb, LONG* pcb);
struct EDITSTREAM {
    std::uintptr_t dwCookie = 0;
    DWORD dwError = 0;
    EDITSTREAMCALLBACK pfnCallback = nullptr;
};

// EM_FORMATRANGE: rc and rcPage in twips on hdc; the answer is the first character not placed.
// LParam 0 releases the cached layout. WParam non-zero draws, 0 only measures. Either way
// rc.bottom comes back as the bottom of the lines placed.
struct FORMATRANGE {
    HDC hdc = nullptr;
    HDC hdcTarget = nullptr;
    TRect rc;
    TRect rcPage;
    CHARRANGE chrg;
};

// EN_LINK and EN_PROTECTED: the mouse or key message that met the link or the protected text,
// and the range it concerns. An EN_PROTECTED answer of non-zero refuses the change.
struct ENLINK {
    NMHDR nmhdr;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    CHARRANGE chrg;
};
struct ENPROTECTED {
    NMHDR nmhdr;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    CHARRANGE chrg;
};
struct SELCHANGE {
    NMHDR nmhdr;
    CHARRANGE chrg;
    WORD seltyp = SEL_EMPTY;
};
// EN_REQUESTRESIZE: the rectangle the whole text wants (its width the window's).
// EN_SAVECLIPBOARD: the window goes while the clipboard holds its copy; a non-zero answer takes
// the copy off the clipboard.
struct ENSAVECLIPBOARD {
    NMHDR nmhdr{};
    LONG cObjectCount = 0;
    LONG cch = 0;
};

struct REQRESIZE {
    NMHDR nmhdr;
    TRect rc;
};

// Colours the records carry: 0x00BBGGRR, the same numbers as a plain TColor.
constexpr COLORREF ColorRefOf(TColor Color)
{
    return static_cast<COLORREF>(Color) & 0x00FFFFFFu;
}
