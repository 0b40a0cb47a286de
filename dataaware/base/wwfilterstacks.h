// dataaware/base/wwfilterstacks.h: the two stacks the filter parser reduces its input on: the
// symbols read (texts) and the nodes built. Neither owns what it holds.
#pragma once

#include "platform/rtl/stringlist.h"

#include <string>
#include <vector>

class TNode;

class TStackStr {
public:
    int Count() const { return FItems.Count(); }
    void Push(const std::string& S) { FItems.Add(S); }
    // The last text pushed, removed; the empty text when the stack is empty.
    std::string Pop();

private:
    TStringList FItems;
};

class TStackPtr {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    void Push(TNode* Node) { FItems.push_back(Node); }
    // The last node pushed, removed; nil when the stack is empty.
    TNode* Pop();

private:
    std::vector<TNode*> FItems;
};
