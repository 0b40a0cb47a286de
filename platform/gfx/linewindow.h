// platform/gfx/linewindow.h: what of a long line of shaped text (any script) shows near its
// start, so that drawing it lays out a window of the line in the measure of what shows, not
// the whole line.
#pragma once

#include <string>
#include <vector>

class TFontInstance;
struct TLinePlaces;

// For a line of well-formed UTF-8 read left to right and drawn from its start: a text that,
// drawn at the line's origin in its place, draws what the whole line draws up to Reach device
// pixels along the base line (and more, which the clip may hide). Window receives it and Steps
// its characters' steps as TFontInstance::CharSteps gives them. The window is the line's head
// up to a letter after which nothing read right to left is open; where a long stretch read
// right to left shows, its head and the end of that stretch, which is what reads from its left.
// False where no such window is found short of the whole line, or where the line's embeddings,
// overrides or brackets could order it otherwise: the whole is laid out then.
bool WindowOfLine(const TFontInstance& Font, const std::string& Text, int CharExtra,
                  long long Reach, std::string& Window, std::vector<int>& Steps);

// For a line of well-formed UTF-8 drawn whole, upright and read left to right, whose places
// Places gives: a text that, drawn Shift device pixels along the base line from the line's
// origin, draws what the whole line draws between Lo and Hi along its base line (and more,
// which the clip may hide). Window receives it and Steps its characters' steps. The window is
// the stretch of the line's characters that reach there with a few on either side, whose shapes
// may read across a cut; or two such stretches, where what shows there is the end of a stretch
// read right to left and what reads beside it. False where what shows is made of more, or
// where the window drawn alone would not lie there as the line does: more is laid out then.
bool WindowOfPlacedLine(const TFontInstance& Font, const std::string& Text, int CharExtra,
                        const TLinePlaces& Places, double Lo, double Hi, std::string& Window,
                        std::vector<int>& Steps, int& Shift);
