// dataaware/base/wwlocate.h: the locate search behind every search box: the first or the next
// record whose value in one field equals a text, begins with it or contains it, with or
// without case. It uses the table's index when that makes the answer certain, and otherwise
// reads the engine cursor record by record without moving the dataset until it has found.
#pragma once

#include <string>

class TDataSet;

enum TwwLocateMatchType { mtExactMatch, mtPartialMatchStart, mtPartialMatchAny };

// Searches Field of DataSet for Text, from the first record (FromFirst) or after the current
// one; true with the dataset on the record found, false with it where it was. UseLocate makes
// a first exact or start search ask the dataset's Locate.
bool LocateFieldValue(bool FromFirst, TDataSet* DataSet, const std::string& FieldName,
                      bool UseLocate, bool CaseSensitive, TwwLocateMatchType MatchType,
                      const std::string& Text);
// True at once when the current record's field already equals Text; otherwise the locate
// search from the first record.
bool MatchOrLocateFieldValue(TDataSet* DataSet, const std::string& Text,
                             const std::string& FieldName, TwwLocateMatchType MatchType,
                             bool CaseSensitive);
