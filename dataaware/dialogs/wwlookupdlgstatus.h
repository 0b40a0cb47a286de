// dataaware/dialogs/wwlookupdlgstatus.h: TwwLookupStatusHeader, the lookup form's status line: a
// strip of sections (the table's name, the record's place), each a raised cell with its text.
#pragma once

#include "platform/forms/controls.h"

#include <string>
#include <vector>

class TwwLookupStatusHeader : public TCustomControl {
public:
    explicit TwwLookupStatusHeader(TComponent* AOwner);

    int SectionCount() const { return static_cast<int>(FSections.size()); }
    void SetSectionCount(int Value);
    const std::string& Sections(int Index) const { return FSections.at(Index).Text; }
    void SetSections(int Index, const std::string& Value);
    int SectionWidth(int Index) const { return FSections.at(Index).Width; }
    void SetSectionWidth(int Index, int Value);

protected:
    void Paint() override;

private:
    struct TSection {
        std::string Text;
        int Width = 0;
    };
    std::vector<TSection> FSections;
};
