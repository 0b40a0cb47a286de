// platform/richtext/richlinks.h: the link flags of a document's runs, set where the text holds an
// address (platform/richtext/richurls.h) and cleared elsewhere.
#pragma once

#include "platform/richtext/richdocument.h"

#include <vector>

// Per byte of a paragraph's text: whether it belongs to an address (all false when Detect is
// off).
std::vector<bool> WantedLinks(const TRichParagraph& Paragraph, bool Detect);
// Per byte of a paragraph's text: whether its run is a link now.
std::vector<bool> CurrentLinks(const TRichParagraph& Paragraph);

// A copy of Doc with every run's link flag as detection wants it, built in one pass (for a
// whole document just read or loaded).
TRichDocument WithLinks(const TRichDocument& Doc, bool Detect);
// The same for paragraphs First to Last of a live document, through its range operations so
// that its listeners hear of each change. Paragraphs already right are left alone.
void UpdateLinks(TRichDocument& Doc, int First, int Last, bool Detect);
