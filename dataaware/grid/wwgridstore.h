// dataaware/grid/wwgridstore.h: the grid's column layout kept in an INI file or a registry key.
// A column is stored as its field name with a value of parts (width, title, read-only flag and
// group) joined by a delimiter; one table of those parts is walked by saving and loading alike.
// A part's '%', the delimiter's characters and control characters are written as %XX, so a
// title holding the delimiter comes back whole; stored values without such escapes read as
// they always did.
#pragma once

#include "platform/rtl/object.h"

#include <array>
#include <string>
#include <vector>

class TStrings;
class TwwCustomDBGrid;

// One part of a stored column value, in stored order: its place in a Selected line (the field
// name being part 0), what is written when the line lacks it, and whether it is written only
// when the line has it.
struct TwwLayoutKey {
    const char* Name;
    int LinePart;
    const char* Default;
    bool OnlyWhenPresent;
};
extern const std::array<TwwLayoutKey, 4> wwLayoutKeys;

// "%" and every character of Delimiter (and control characters) as %XX. A delimiter holding '%'
// or hex digits escapes with another introducer and other digits, so that it never meets
// itself inside an escape.
std::string wwEscapeLayoutPart(const std::string& Part, const std::string& Delimiter);
// Undoes wwEscapeLayoutPart; any other '%' stays as it is.
std::string wwUnescapeLayoutPart(const std::string& Part, const std::string& Delimiter);
// The stored value of a Selected line (parts split at TAB).
std::string wwLayoutValue(const std::vector<std::string>& LineParts, const std::string& Delimiter);
// The Selected line of a stored key and value; false when the value holds no delimiter.
bool wwLayoutLine(const std::string& Key, const std::string& Value, const std::string& Delimiter,
                  std::string& Line);

class TwwIniAttributes : public TPersistent {
public:
    explicit TwwIniAttributes(TwwCustomDBGrid* Grid);

    void Assign(const TPersistent* Source) override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    bool SaveToRegistry() const { return FSaveToRegistry; }
    void SetSaveToRegistry(bool Value) { FSaveToRegistry = Value; }
    // The file (or registry key) used: the set one, else the library's settings file, else
    // the program's name with ".ini" (never for the registry).
    std::string FileName() const;
    const std::string& StoredFileName() const { return FFileName; }
    void SetFileName(const std::string& Value) { FFileName = Value; }
    // The set section, else the form's name followed by the grid's.
    std::string SectionName() const;
    const std::string& StoredSectionName() const { return FSectionName; }
    void SetSectionName(const std::string& Value) { FSectionName = Value; }
    const std::string& Delimiter() const { return FDelimiter; }
    void SetDelimiter(const std::string& Value) { FDelimiter = Value; }
    bool CheckNewFields() const { return FCheckNewFields; }
    void SetCheckNewFields(bool Value) { FCheckNewFields = Value; }
    // The grid's form, taken when the grid has been loaded.
    const std::string& FormName() const { return FFormName; }
    void SetFormName(const std::string& Value) { FFormName = Value; }
    TwwCustomDBGrid* Grid() const { return FGrid; }

    // Writes the grid's layout; warns and writes nothing when the place is unusable.
    void SaveLayout();
    // Reads the layout into the grid's Selected and applies it.
    void LoadLayout();

private:
    bool Designing() const;
    bool Destroying() const;
    // The warning of a place that cannot be used; empty when it can.
    std::string PlaceProblem() const;
    std::vector<std::vector<std::string>> Entries() const;

    TwwCustomDBGrid* FGrid;
    bool FEnabled = false;
    bool FSaveToRegistry = false;
    std::string FFileName;
    std::string FSectionName;
    std::string FDelimiter = ";;";
    bool FCheckNewFields = false;
    std::string FFormName;
};
