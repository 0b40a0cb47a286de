// chart/tools/teepicturefile.h: asking for a picture file and loading it into a picture, as the
// brush and background editors do.
#pragma once

#include <string>

class TComponent;
class TPicture;

// The file chosen in the picture-open dialog, empty when it was cancelled.
std::string AskPictureFileName(TComponent* Owner);
// Clears a picture that holds a graphic; an empty one gets the file the user picks, if any.
void TogglePictureFromFile(TComponent* Owner, TPicture* Picture);
