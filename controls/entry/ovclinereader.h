// controls/entry/ovclinereader.h: TOvcLineReader, the text-file editor's reader: a file read in
// blocks and cut into lines at CR LF, CR or LF, each line judged for UTF-8 in the same pass.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class TOvcLineReader {
public:
    static constexpr std::size_t DefaultBlockSize = 64 * 1024;

    struct TLine {
        std::string_view Text; // without its line end; valid until the next call
        bool Utf8 = true;      // valid UTF-8 (as IsValidUtf8 judges it)
        bool Ascii = true;     // no byte above 0x7F
    };

    // Opens FileName; failures raise EInOutError as the run-time library's text files do.
    explicit TOvcLineReader(const std::string& FileName, std::size_t BlockSize = DefaultBlockSize);
    ~TOvcLineReader();
    TOvcLineReader(const TOvcLineReader&) = delete;
    TOvcLineReader& operator=(const TOvcLineReader&) = delete;

    // The next line; false after the last one. A last line without a line end is a line, an
    // empty file has none.
    bool Next(TLine& Line);

private:
    // Keeps the unread bytes and reads more after them; false at the end of the file.
    bool Fill();
    [[noreturn]] void Fail(const char* What, int Code);

    std::string FFileName;
    int FHandle = -1;
    std::size_t FBlockSize;
    std::unique_ptr<char[]> FBuffer;
    std::size_t FCapacity = 0;
    std::size_t FPos = 0; // the next unread byte
    std::size_t FEnd = 0; // the end of the bytes read
    bool FEof = false;
};
