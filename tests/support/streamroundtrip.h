// tests/support/streamroundtrip.h: the round-trip check every library runs over the component
// classes it registers. A component written, read into a fresh root of its class and written
// again gives the same bytes and the same published values; and each writable property set to
// 0, empty or nil, or to a value other than the constructor's, reads back as set, so that a
// class the implicit rules would lose a value of is found and declares its default.
#pragma once

#include "platform/rtl/collection.h"
#include "platform/rtl/component.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/streamdump.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace TestSupport {

inline std::string ComponentStream(TComponent* Root)
{
    TStringStream Stream;
    Stream.WriteComponent(Root);
    return Stream.DataString();
}

inline std::string SafeDump(const std::string& Bytes)
{
    try {
        return DumpComponentStream(Bytes);
    } catch (const Exception& E) {
        return "(no dump: " + E.Message() + ")\n";
    }
}

// The lines where two dumps part, with both whole.
inline std::string DumpDifference(const std::string& Before, const std::string& After)
{
    std::istringstream A(SafeDump(Before));
    std::istringstream B(SafeDump(After));
    std::string Result;
    std::string LineA;
    std::string LineB;
    int Line = 1;
    for (;; ++Line) {
        bool MoreA = static_cast<bool>(std::getline(A, LineA));
        bool MoreB = static_cast<bool>(std::getline(B, LineB));
        if (!MoreA && !MoreB)
            break;
        if (!MoreA || !MoreB || LineA != LineB)
            Result += "line " + std::to_string(Line) + ":\n- " + (MoreA ? LineA : "(end)") +
                      "\n+ " + (MoreB ? LineB : "(end)") + "\n";
    }
    return Result.empty() ? "the dumps are equal; the bytes differ\n" : Result;
}

// Every published value of Left and Right that has a text form, with nested persistents,
// collections and references, compared; the differences as lines.
inline void ComparePublished(const TPersistent* Left, const TPersistent* Right,
                             const std::string& Path, std::string& Differences, int Depth = 0)
{
    if (Depth > 16)
        return;
    for (const TPropInfo* Info : GetPropList(Left)) {
        const std::string Name = Path + Info->Name;
        if (Info->Kind == tkMethod)
            continue;
        if (Info->Kind != tkClass) {
            std::string A = GetPropValue(Left, Info);
            std::string B = GetPropValue(Right, Info);
            if (A != B)
                Differences += Name + ": " + A + " became " + B + "\n";
            continue;
        }
        TObject* A = Info->GetObject(Left);
        TObject* B = Info->GetObject(Right);
        auto CA = dynamic_cast<TComponent*>(A);
        auto CB = dynamic_cast<TComponent*>(B);
        if (CA != nullptr || CB != nullptr) {
            std::string NameA = CA != nullptr ? CA->Name() : "nil";
            std::string NameB = CB != nullptr ? CB->Name() : "nil";
            if (NameA != NameB)
                Differences += Name + ": " + NameA + " became " + NameB + "\n";
        } else if (auto LA = dynamic_cast<TCollection*>(A)) {
            auto LB = dynamic_cast<TCollection*>(B);
            if (LB == nullptr || LA->Count() != LB->Count()) {
                Differences += Name + ": the collection changed its size\n";
                continue;
            }
            for (int I = 0; I < LA->Count(); ++I)
                ComparePublished(LA->Items(I), LB->Items(I), Name + "[" + std::to_string(I) + "].",
                                 Differences, Depth + 1);
        } else if (auto PA = dynamic_cast<TPersistent*>(A)) {
            if (auto PB = dynamic_cast<TPersistent*>(B))
                ComparePublished(PA, PB, Name + ".", Differences, Depth + 1);
        }
    }
}

// Writes Root, reads that into a fresh component of Root's class, writes again: both streams
// equal byte for byte, and the published values of the root and what it owns equal.
inline ::testing::AssertionResult StreamRoundTrip(TComponent* Root)
{
    const std::string First = ComponentStream(Root);
    std::unique_ptr<TComponent> Fresh(Root->ClassType()->Create(nullptr));
    try {
        TStringStream In(First);
        In.ReadComponent(Fresh.get());
    } catch (const Exception& E) {
        return ::testing::AssertionFailure()
               << "reading back raised " << E.ClassName() << ": " << E.Message() << "\n"
               << SafeDump(First);
    }
    const std::string Second = ComponentStream(Fresh.get());
    if (First != Second)
        return ::testing::AssertionFailure() << "written again, the stream differs:\n"
                                             << DumpDifference(First, Second);
    std::string Differences;
    ComparePublished(Root, Fresh.get(), "", Differences);
    // Named components are found by name; unnamed ones (made by their owner, not streamed) by
    // their order among the unnamed.
    std::vector<TComponent*> Unnamed;
    for (int I = 0; I < Fresh->ComponentCount(); ++I)
        if (Fresh->Components(I)->Name().empty())
            Unnamed.push_back(Fresh->Components(I));
    std::size_t NextUnnamed = 0;
    for (int I = 0; I < Root->ComponentCount(); ++I) {
        TComponent* Mine = Root->Components(I);
        const std::string Label = Mine->Name().empty()
                                      ? "(unnamed " + std::string(Mine->ClassName()) + ")"
                                      : Mine->Name();
        TComponent* Theirs = nullptr;
        if (!Mine->Name().empty())
            Theirs = Fresh->FindComponent(Mine->Name());
        else if (NextUnnamed < Unnamed.size())
            Theirs = Unnamed[NextUnnamed++];
        if (Theirs == nullptr || Theirs->ClassType() != Mine->ClassType())
            Differences += Label + ": not read back\n";
        else
            ComparePublished(Mine, Theirs, Label + ".", Differences);
    }
    if (!Differences.empty())
        return ::testing::AssertionFailure() << "read back with other values:\n" << Differences;
    return ::testing::AssertionSuccess();
}

namespace RoundTripDetail {

// The persistent at Path (names of published persistents) below Root.
inline TPersistent* Walk(TPersistent* Root, const std::vector<const TPropInfo*>& Path)
{
    TPersistent* At = Root;
    for (const TPropInfo* Step : Path)
        At = At != nullptr ? dynamic_cast<TPersistent*>(Step->GetObject(At)) : nullptr;
    return At;
}

// Values other than Current for a property, and 0 / empty / nil.
inline std::vector<std::string> Candidates(const TPersistent* Instance, const TPropInfo* Info)
{
    const std::string Current = GetPropValue(Instance, Info);
    std::vector<std::string> Result;
    switch (Info->Kind) {
    case tkInteger:
    case tkInt64: {
        Int64 Value = Info->GetOrd(Instance);
        Result = {"0", std::to_string(Value + 1)};
        break;
    }
    case tkChar:
        Result = {"", Current == "a" ? "b" : "a"};
        break;
    case tkEnumeration: {
        Int64 Value = Info->GetOrd(Instance);
        Result.push_back(GetEnumName(Info->TypeName, 0));
        if (IsEnumOrdinal(Info->TypeName, Value + 1))
            Result.push_back(GetEnumName(Info->TypeName, Value + 1));
        break;
    }
    case tkSet:
        Result = {"[]", "[" + GetEnumName(Info->ElementTypeName, 0) + "]"};
        break;
    case tkFloat:
        Result = {"0", std::to_string(Info->GetFloat(Instance) + 1.5)};
        break;
    case tkString:
        Result = {"", Current + "x"};
        break;
    default:
        break;
    }
    return Result;
}

inline void SweepProperties(const TMetaClass* Class, std::vector<const TPropInfo*>& Path,
                            const TPersistent* Sample, std::string& Lost, int Depth)
{
    if (Depth > 8)
        return;
    for (const TPropInfo* Info : GetPropList(Sample)) {
        std::string Name;
        for (const TPropInfo* Step : Path)
            Name += Step->Name + ".";
        Name += Info->Name;
        if (Info->Kind == tkClass) {
            auto Nested = dynamic_cast<TPersistent*>(Info->GetObject(Sample));
            if (Nested != nullptr && dynamic_cast<TComponent*>(Nested) == nullptr &&
                dynamic_cast<TCollection*>(Nested) == nullptr) {
                Path.push_back(Info);
                SweepProperties(Class, Path, Nested, Lost, Depth + 1);
                Path.pop_back();
            } else if (Info->SetObject && Nested == nullptr) {
                continue; // nil already, and another value would be a component of a root
            }
            continue;
        }
        if (Info->Kind == tkMethod || !Info->IsWritable())
            continue;
        for (const std::string& Value : Candidates(Sample, Info)) {
            std::unique_ptr<TComponent> Written(Class->Create(nullptr));
            TPersistent* Holder = Walk(Written.get(), Path);
            try {
                SetPropValue(Holder, Info, Value);
            } catch (const Exception&) {
                continue; // a value the class refuses
            }
            if (!IsStoredProp(Holder, Info))
                continue;
            const std::string Set = GetPropValue(Holder, Info);
            std::unique_ptr<TComponent> Read(Class->Create(nullptr));
            try {
                TStringStream Stream(ComponentStream(Written.get()));
                Stream.ReadComponent(Read.get());
            } catch (const Exception& E) {
                Lost += Name + " = " + Value + ": reading back raised " + E.Message() + "\n";
                continue;
            }
            const std::string Got = GetPropValue(Walk(Read.get(), Path), Info);
            if (Got != Set)
                Lost += Name + " set to " + Set + " reads back as " + Got +
                        ": declare its default or a stored-when rule\n";
        }
    }
}

} // namespace RoundTripDetail

// Each writable property of a fresh Class set to 0, empty or nil, and to a value other than
// the constructor's, survives a write and a read into another fresh one.
inline ::testing::AssertionResult StreamDefaultsHold(const TMetaClass* Class)
{
    std::unique_ptr<TComponent> Sample(Class->Create(nullptr));
    std::vector<const TPropInfo*> Path;
    std::string Lost;
    RoundTripDetail::SweepProperties(Class, Path, Sample.get(), Lost, 0);
    if (!Lost.empty())
        return ::testing::AssertionFailure() << Class->ClassName() << " loses values:\n" << Lost;
    return ::testing::AssertionSuccess();
}

} // namespace TestSupport
