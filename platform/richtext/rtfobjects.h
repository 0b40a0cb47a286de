// platform/richtext/rtfobjects.h: the words of rich text's pictures (\pict) and objects
// (\object) on the model of richobject.h, read and written: the reader hands over the words of
// those groups and their hex bytes, the writer gets the group of an object back. Bytes are kept
// as they came, so an object of a program unknown here goes out as it came in.
#pragma once

#include "platform/richtext/richobject.h"

#include <string>
#include <string_view>

// A word inside \pict; false when it is none of the picture's.
bool RtfPictureWord(TRichPicture& Picture, std::string_view Word, bool Has, int N);
// A word inside \object (not in its subgroups); false when it is none of the object's.
bool RtfObjectWord(TRichObject& Object, std::string_view Word, bool Has, int N);

// Hex digits of Text appended as bytes to Into; other characters (line ends, blanks) are passed
// over. Half holds a digit waiting for its pair between calls (-1: none).
void AppendRtfHex(std::string& Into, std::string_view Text, int& Half);

// The group of an object as rich text: {\pict ...} for a picture, else {\object ...} with its
// class, name, size, data and result picture.
std::string RtfObjectGroup(const TRichObject& Object);
std::string RtfPictureGroup(const TRichPicture& Picture);
