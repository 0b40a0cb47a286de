// platform/ui/oleobjectcontent.h: an object's content as it is kept in its storage: the stream
// "Contents" in a form of our own (a mark, then the fields with their lengths).
#pragma once

#include "platform/ui/oleobjects.h"

#include <string>

std::string SaveObjectContent(const TOleObjectContent& Content);
// False (Content unchanged) for bytes that are not a whole content.
bool LoadObjectContent(const std::string& Bytes, TOleObjectContent& Content);

inline constexpr const char* ContentStreamName = "Contents";
