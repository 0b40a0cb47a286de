// platform/richtext/richurls.h: finding the links a reader expects to click in plain text: http,
// https, ftp, mailto, file and news addresses, and host names starting "www.".
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A byte range of a text: Start and the byte after the end.
struct TRichSpan {
    std::size_t Start = 0;
    std::size_t End = 0;
    friend bool operator==(const TRichSpan&, const TRichSpan&) = default;
};

// Every address in Text, in order. An address starts at a scheme (case ignored) that does not
// follow a letter or digit and runs to a blank, a control character (a paragraph end among
// them) or one of < > " { }; closing punctuation at its end is left out, as is a closing
// bracket that opened before the address. A scheme with nothing after it is no address.
std::vector<TRichSpan> FindURLs(const std::string& Text);

// Whether Text as a whole is an address that a click may hand to the shell: http, https or
// mailto, or "www." (taken as http). Control characters and blanks never pass.
bool IsOpenableURL(const std::string& Text);
// The address the shell is given for a clicked link: "www." gets "http://" before it.
std::string URLToOpen(const std::string& Text);
