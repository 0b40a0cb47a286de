// dataaware/dialogs/wwincrementalsearcher.h: one search of a search box: the dataset moved to
// the first record whose search field begins with the typed text, through the current index
// where it can, the dataset's Locate where the library says so, and the locate search
// otherwise; and which field's value completes the typed text afterwards.
#pragma once

#include <functional>
#include <string>

class TDataSet;
class TField;

enum TwwSearchCaseSensitivity { wwcsAutoDetect, wwcsCaseSensitive, wwcsCaseInsensitive };

struct TwwIncrementalSearchRequest {
    TDataSet* DataSet = nullptr;
    std::string Text;
    std::string SearchField; // empty: the current index's first field, else the first field
    TwwSearchCaseSensitivity CaseSensitivity = wwcsAutoDetect;
    // Replaces the built-in search when set: (field, value, found).
    std::function<void(const std::string& FieldName, const std::string& Value, bool& Found)>
        CustomSearch;
};

struct TwwIncrementalSearchResult {
    bool Searched = false; // false: nothing to report (an empty text moved to the first record)
    bool Found = false;
    // The field whose value completes the typed text (nil: none known).
    TField* MatchField = nullptr;
};

TwwIncrementalSearchResult PerformIncrementalSearch(const TwwIncrementalSearchRequest& Request);
