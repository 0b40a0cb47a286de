// platform/rtl/filer.h: TFiler, what the component reader and writer share: the stream, the
// root whose components references name, and the defined properties a class streams itself.
#pragma once

#include "platform/rtl/object.h"

#include <functional>
#include <string>

class TComponent;
class TReader;
class TStream;
class TWriter;

using TReaderProc = std::function<void(TReader* Reader)>;
using TWriterProc = std::function<void(TWriter* Writer)>;
using TStreamProc = std::function<void(TStream* Stream)>;

class TFiler : public TObject {
public:
    explicit TFiler(TStream* AStream) : FStream(AStream) {}
    TFiler(const TFiler&) = delete;
    TFiler& operator=(const TFiler&) = delete;

    TStream* Stream() const { return FStream; }
    // The component whose owned components references are names of.
    TComponent* Root() const { return FRoot; }
    virtual void SetRoot(TComponent* Value) { FRoot = Value; }

    // A property the published list does not hold, streamed after it. The writer calls
    // WriteData when HasData; the reader calls ReadData when the stream holds the property.
    // A nil ReadData or WriteData leaves that direction out.
    virtual void DefineProperty(const std::string& Name, const TReaderProc& ReadData,
                                const TWriterProc& WriteData, bool HasData) = 0;
    // The same for bytes, held in the stream as one binary value.
    virtual void DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                                      const TStreamProc& WriteData, bool HasData) = 0;

protected:
    TStream* FStream;
    TComponent* FRoot = nullptr;
};
