// dataaware/grid/wwlookupwrite.h: TwwLookupWriter, the bound side of a lookup combo: the
// chosen record taken from the list, the value written into the bound field (or, for a
// calculated or lookup field, into the key fields the field is looked up by), the list closed
// with or without acceptance, and the bound record shown again when it changes.
#pragma once

#include <string>
#include <vector>

class TDataSet;
class TwwDBCustomLookupCombo;

class TwwLookupWriter {
public:
    explicit TwwLookupWriter(TwwDBCustomLookupCombo& Combo) : FCombo(Combo) {}

    void TakeListSelection();
    void ApplyListSelection();
    void CloseUp(bool Accept);
    void UpdateData();
    // Writes V1 to V3 into the key fields; Changed: they differed.
    void WriteLookupValues(bool& Changed);
    void DataChange();
    void SetLookupValue(const std::string& Value);
    void SetDisplayValue(const std::string& Text);
    void SyncTextWithLookup();
    // The bound field's key fields in linked-lookup mode.
    std::vector<std::string> KeyFieldNames() const;
    // LookupField from a lookup field's keys or the dataset's LookupLinks line.
    void DeriveLookupField();
    // Text and value remembered for Escape.
    void SaveTextAndValue();
    // Text, display and value back from the remembered ones.
    void RestoreSaved();

private:
    void CloseVisibleList(bool Accept);
    void CloseHiddenList();
    void HideList();

    TwwDBCustomLookupCombo& FCombo;
    bool FWriting = false;
    bool FInDataChange = false;
};
