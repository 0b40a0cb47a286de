// desktop/objmgr2.cpp: the lines of the form-state store and the text forms of the property kinds.
#include "desktop/objmgr2.h"

#include "desktop/controlproperties.h"
#include "platform/forms/form.h"
#include "platform/gfx/color.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/registry.h"
#include "platform/rtl/strings.h"
#include "platform/ui/cursors.h"

#include <algorithm>
#include <vector>

namespace {

const bool ObjectManagerPublished = [] {
    TPublished<TObjMgr>().Property("Items", &TObjMgr::Items, &TObjMgr::SetItems);
    return true;
}();

// Fields of a line: component, property, registry key, value name and the default text used on
// loading.
std::vector<std::string> SplitFields(const std::string& Line)
{
    std::vector<std::string> Fields;
    std::size_t Start = 0;
    for (;;) {
        // With no ';' left, npos - Start reaches the end of the line, so the last field takes the
        // rest of it.
        const std::size_t Semicolon = Line.find(';', Start);
        Fields.push_back(Trim(Line.substr(Start, Semicolon - Start)));
        if (Semicolon == std::string::npos)
            break;
        Start = Semicolon + 1;
    }
    // Padded to at least five fields, so that ForEachLine can read Fields[0] to Fields[4] on any
    // line: "A;B" gives "A", "B", "", "", "". Fields past the fifth are kept but never read.
    Fields.resize(std::max<std::size_t>(Fields.size(), 5));
    return Fields;
}

bool IsIntegerKind(const TPropInfo* Info)
{
    return Info->Kind == tkInteger || Info->Kind == tkInt64;
}

// The integer a text stands for: an identifier of the property's type (exact type names
// "TColor" and "TCursor" only), else a decimal or "$" hexadecimal number.
bool TextToInteger(const TPropInfo* Info, const std::string& Text, Int64& Value)
{
    // Identifiers are tried only for these two exact type names; any other integer type, or an
    // unknown identifier, falls through to the number parse.
    if (Info->TypeName == "TColor" || Info->TypeName == "TCursor") {
        int Ident = 0;
        const TIdentToInt IdentToInt = FindIdentToInt(Info->TypeName);
        if (IdentToInt && IdentToInt(Text, Ident)) {
            Value = Ident;
            return true;
        }
    }
    return TryStrToInt64(Text, Value);
}

std::string PropertyText(TObject* Instance, const TPropInfo* Info)
{
    if (IsIntegerKind(Info)) {
        const Int64 Value = GetOrdProp(Instance, Info);
        // Saving writes an identifier where one exists, which TextToInteger turns back into the
        // same number on loading.
        if (Info->TypeName == "TColor" || Info->TypeName == "TCursor") {
            std::string Ident;
            const TIntToIdent IntToIdent = FindIntToIdent(Info->TypeName);
            if (IntToIdent && IntToIdent(static_cast<int>(Value), Ident))
                return Ident;
        }
        return IntToStr(Value);
    }
    // A char property is stored as one character; loading uses only the first character of the
    // text.
    if (Info->Kind == tkChar)
        return std::string(1, static_cast<char>(GetOrdProp(Instance, Info)));
    if (Info->Kind == tkString)
        return GetStrProp(Instance, Info);
    // Property kinds other than integer, char and string are saved as an empty string, which
    // AssignText then ignores.
    return "";
}

void AssignText(TObject* Instance, const TPropInfo* Info, const std::string& Text)
{
    if (IsIntegerKind(Info)) {
        Int64 Value = 0;
        // Empty or unparsable text leaves an integer property as it was, whereas a string property
        // below is set even to empty text.
        if (!Text.empty() && TextToInteger(Info, Text, Value))
            SetOrdProp(Instance, Info, Value);
    } else if (Info->Kind == tkChar) {
        if (!Text.empty())
            SetOrdProp(Instance, Info, static_cast<unsigned char>(Text[0]));
    } else if (Info->Kind == tkString) {
        SetStrProp(Instance, Info, Text);
    }
}

} // namespace

TObjMgr::TObjMgr(TComponent* AOwner) : TComponent(AOwner), FItems(std::make_unique<TStringList>())
{
    (void)ObjectManagerPublished;
    (void)ColorIdentsRegistered;
    // Registering cursor identifiers and publishing TControl's bounds here lets every line name
    // those properties and store cursor values by name.
    RegisterCursorIdents();
    PublishControlBounds();
}

TObjMgr::~TObjMgr() = default;

void TObjMgr::SetItems(TStrings* Value)
{
    FItems->Assign(Value);
}

void TObjMgr::LoadFromRegistry()
{
    ForEachLine(false);
}

void TObjMgr::SaveToRegistry()
{
    ForEachLine(true);
}

void TObjMgr::ForEachLine(bool Saving)
{
    TRegistry Registry;
    // Each key path in a line is taken from HKEY_CURRENT_USER.
    Registry.SetRootKey(HKEY_CURRENT_USER);
    for (int I = 0; I < FItems->Count(); ++I) {
        const std::vector<std::string> Fields = SplitFields(FItems->Strings(I));
        // Lines whose first four fields are all empty, such as blank lines, are skipped before the
        // owner is checked.
        if (Fields[0].empty() && Fields[1].empty() && Fields[2].empty() && Fields[3].empty())
            continue;
        // Checked on every line, outside the try block, so an owner that is not a form ends the
        // whole load or save with EInvalidCast.
        auto* Form = dynamic_cast<TCustomForm*>(Owner());
        if (Form == nullptr)
            throw EInvalidCast("Invalid class typecast");
        // The first field may name the owning form itself as well as one of its components.
        TComponent* Target = Fields[0] == Form->Name() ? Form : Form->FindComponent(Fields[0]);
        // An unknown component or property skips its line without any error.
        if (Target == nullptr)
            continue;
        const TPropInfo* Info = GetPropInfo(Target, Fields[1]);
        if (Info == nullptr)
            continue;
        try {
            // Closed first, so that each line opens its key from the root and not from the key the
            // line before left open.
            Registry.CloseKey();
            if (Saving) {
                // On saving, a missing key is created.
                if (Registry.OpenKey(Fields[2], true))
                    Registry.WriteString(Fields[3], PropertyText(Target, Info));
            } else if (Registry.OpenKey(Fields[2], false) && Registry.ValueExists(Fields[3])) {
                AssignText(Target, Info, Registry.ReadString(Fields[3]));
            } else {
                // A missing key or value makes loading fall back to the line's default text.
                AssignText(Target, Info, Fields[4]);
            }
        } catch (const Exception&) {
            // A bad line leaves its property as it was and the other lines go on.
        }
    }
}
