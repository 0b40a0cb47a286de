// The stream's own calls for the component stream: a "TPF0" root written and read whole.
#include "platform/rtl/component.h"
#include "platform/rtl/reader.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/writer.h"

void TStream::WriteComponent(TComponent* Instance)
{
    TWriter Writer(this);
    Writer.WriteRootComponent(Instance);
}

TComponent* TStream::ReadComponent(TComponent* Instance)
{
    TReader Reader(this);
    return Reader.ReadRootComponent(Instance);
}
