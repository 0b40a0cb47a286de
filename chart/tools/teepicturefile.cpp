/*
 * Asks for a picture file through the picture-open dialog, and toggles a picture with it: a
 * picture holding a graphic is cleared, while an empty one loads the chosen file unless the dialog
 * was cancelled.
 */
#include "chart/tools/teepicturefile.h"

#include "platform/dialogs/filedialogs.h"
#include "platform/gfx/graphic.h"

#include <memory>

std::string AskPictureFileName(TComponent* Owner)
{
    const std::unique_ptr<TOpenPictureDialog> Dialog = std::make_unique<TOpenPictureDialog>(Owner);
    return Dialog->Execute() ? Dialog->FileName() : std::string();
}

void TogglePictureFromFile(TComponent* Owner, TPicture* Picture)
{
    if (Picture->Graphic() != nullptr) {
        Picture->SetGraphic(nullptr);
        return;
    }
    const std::string FileName = AskPictureFileName(Owner);
    if (!FileName.empty())
        Picture->LoadFromFile(FileName);
}
