/*
 * Keeps the process-wide list of series and function type entries and the list of tool classes,
 * each created on first use as a function-local static. Registration goes through
 * AddChartTypeEntry, which registers the classes for streaming and appends an entry only when no
 * entry has the same pair of series and function classes. The series, function and basic-function
 * wrappers each pass nil for one side. Unregistering removes entries by one of the two classes,
 * and SeriesTypeDescription looks up a component's plain series entry for its display name.
 */
#include "chart/core/teeseriestypes.h"

#include "platform/rtl/classregistry.h"
#include "platform/rtl/exceptions.h"

#include <algorithm>

namespace {

void CheckIndex(int Index, int Count)
{
    // Both lists share this check: a negative index, or one at or past Count, raises before the
    // vector is read.
    if (Index < 0 || Index >= Count)
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

} // namespace

TTeeSeriesType* TTeeSeriesTypes::Items(int Index) const
{
    CheckIndex(Index, Count());
    return FItems[static_cast<std::size_t>(Index)].get();
}

TTeeSeriesType* TTeeSeriesTypes::Find(TChartSeriesClass SeriesClass) const
{
    // A nil function class limits the match to the plain series entry, so a function entry built
    // on the same series class is never returned here.
    return Find(SeriesClass, nullptr);
}

TTeeSeriesType* TTeeSeriesTypes::Find(TChartSeriesClass SeriesClass,
                                      TTeeFunctionClass FunctionClass) const
{
    for (const auto& Entry : FItems)
        if (Entry->SeriesClass == SeriesClass && Entry->FunctionClass == FunctionClass)
            return Entry.get();
    return nullptr;
}

void TTeeSeriesTypes::Add(std::unique_ptr<TTeeSeriesType> Entry)
{
    FItems.push_back(std::move(Entry));
}

void TTeeSeriesTypes::Remove(const std::vector<const TMetaClass*>& Classes, bool BySeries)
{
    // An entry whose chosen class is nil is kept, so removing by series never touches
    // function-only entries, and the reverse. Each removed entry is freed by its unique_ptr, so
    // pointers to it that were taken earlier must not be used afterwards.
    std::erase_if(FItems, [&](const std::unique_ptr<TTeeSeriesType>& Entry) {
        const TMetaClass* Class = BySeries ? Entry->SeriesClass : Entry->FunctionClass;
        return Class != nullptr &&
               std::find(Classes.begin(), Classes.end(), Class) != Classes.end();
    });
}

const TMetaClass* TTeeToolTypes::Items(int Index) const
{
    CheckIndex(Index, Count());
    return FItems[static_cast<std::size_t>(Index)];
}

void TTeeToolTypes::Add(const TMetaClass* ToolClass)
{
    FItems.push_back(ToolClass);
}

TTeeSeriesTypes& TeeSeriesTypes()
{
    static TTeeSeriesTypes Types;
    return Types;
}

TTeeToolTypes& TeeToolTypes()
{
    static TTeeToolTypes Types;
    return Types;
}

void AddChartTypeEntry(TChartSeriesClass SeriesClass, TTeeFunctionClass FunctionClass,
                       const std::string& Description, const std::string& GalleryPage,
                       int NumGallerySeries)
{
    // Classes are registered for streaming even when the entry already exists, so a repeated call
    // still registers them; only the duplicate entry is skipped.
    if (SeriesClass != nullptr)
        RegisterClass(SeriesClass);
    if (FunctionClass != nullptr)
        RegisterClass(FunctionClass);
    if (TeeSeriesTypes().Find(SeriesClass, FunctionClass) != nullptr)
        return;
    auto Entry = std::make_unique<TTeeSeriesType>();
    Entry->SeriesClass = SeriesClass;
    Entry->FunctionClass = FunctionClass;
    Entry->Description = Description;
    Entry->GalleryPage = GalleryPage;
    Entry->NumGallerySeries = NumGallerySeries;
    TeeSeriesTypes().Add(std::move(Entry));
}

void RegisterChartSeriesClass(TChartSeriesClass SeriesClass, const std::string& Description,
                              const std::string& GalleryPage, int NumGallerySeries)
{
    AddChartTypeEntry(SeriesClass, nullptr, Description, GalleryPage, NumGallerySeries);
}

void RegisterChartFunctionClass(TTeeFunctionClass FunctionClass, const std::string& Description,
                                const std::string& GalleryPage, int NumGallerySeries)
{
    AddChartTypeEntry(nullptr, FunctionClass, Description, GalleryPage, NumGallerySeries);
}

void RegisterBasicFunctionClass(TTeeFunctionClass FunctionClass, const std::string& Description)
{
    RegisterChartFunctionClass(FunctionClass, Description, "Standard", 2);
}

void UnregisterChartSeriesClasses(const std::vector<TChartSeriesClass>& SeriesClasses)
{
    TeeSeriesTypes().Remove(SeriesClasses, true);
}

void UnregisterChartFunctionClasses(const std::vector<TTeeFunctionClass>& FunctionClasses)
{
    TeeSeriesTypes().Remove(FunctionClasses, false);
}

std::string SeriesTypeDescription(const TObject* Component)
{
    if (Component == nullptr)
        return {};
    // The lookup uses only the component's exact class with no function class, so a class that
    // appears only as a function class, or is not registered at all, falls back to its class name.
    if (TTeeSeriesType* Entry = TeeSeriesTypes().Find(Component->ClassType()))
        return Entry->Description;
    return Component->ClassName();
}
