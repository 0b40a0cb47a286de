// platform/stdctrls/header.h: THeader, the class library's header control: a strip of sections,
// each a raised button face with its text, side by side at their own widths; the row past the
// last section is an empty face.
#pragma once

#include "platform/forms/controls.h"
#include "platform/stdctrls/headersections.h"

#include <memory>
#include <string>

class THeader : public TCustomControl {
public:
    explicit THeader(TComponent* AOwner);

    // One line per section; the header repaints when they change.
    TStrings* Sections() const { return FSections.get(); }
    void SetSections(const TStrings* Value);
    // The width of section Index (raises as the lines do for an index out of range).
    int SectionWidth(int Index) const { return FSections->Width(Index); }
    void SetSectionWidth(int Index, int Value) { FSections->SetWidth(Index, Value); }

protected:
    void Paint() override;

private:
    std::unique_ptr<THeaderSections> FSections;
};
