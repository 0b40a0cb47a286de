// chart/tools/emfexportformat.h: TEMFExportFormat, the panel as a metafile, enhanced or the
// older placeable form; it owns two entries of the save dialog's filter.
#pragma once

#include "chart/tools/teeexportformat.h"

#include <memory>

class TEMFOptions;
class TMetafile;

class TEMFExportFormat : public TTeeExportFormat {
public:
    TEMFExportFormat();
    ~TEMFExportFormat() override;

    int FilterIndex() override;
    void AssignFilterIndex(int& Counter) override;
    std::string Description() override { return "as &Metafile"; }
    std::string FileExtension() override { return Enhanced() ? "emf" : "wmf"; }
    std::string FileFilter() override
    {
        return "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";
    }
    TCustomForm* OptionsForm() override;
    TEMFOptions* Options();
    // True until the options form exists.
    bool Enhanced() const;

    std::unique_ptr<TMetafile> Metafile();

protected:
    void DoCopyToClipboard() override;
    void DoSaveToStream(TStream* Stream) override;

private:
    std::unique_ptr<TEMFOptions> FOptions;
};

void RegisterEMFExportFormat();
void UnregisterEMFExportFormat();
