/*
 * Implements TTextFile over POSIX descriptors. Readers and appenders open the file itself, while a
 * rewrite writes through a TAtomicFileStream that CloseFile commits. FBuffer serves both
 * directions: on input it holds the current block, consumed from FBufferPos with cached CR and LF
 * positions; on output it holds lines not yet written, flushed at 64 KiB. Discard is the one path
 * back to Closed, taken after success, after failure and in the destructor.
 */
#include "platform/rtl/textfile.h"

#include "platform/rtl/atomicfile.h"
#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t BufferSize = 64 * 1024;

// Writes all of Data to Handle; the errno of a failure, 0 on success.
int WriteAll(int Handle, const std::string& Data)
{
    size_t Done = 0;
    while (Done < Data.size()) {
        ssize_t N = ::write(Handle, Data.data() + Done, Data.size() - Done);
        if (N < 0 && errno == EINTR)
            continue;
        // A write returning 0 would loop forever, so it is reported as EIO.
        if (N <= 0)
            return N < 0 ? errno : EIO;
        Done += static_cast<size_t>(N);
    }
    return 0;
}

} // namespace

TTextFile::TTextFile() = default;

TTextFile::~TTextFile()
{
    // An Output buffer is not written here; Discard drops FRewrite without Commit.
    if (FMode == TMode::Append) {
        WriteAll(FHandle, FBuffer); // a destructor cannot report a failure
        FBuffer.clear();
    }
    Discard();
}

void TTextFile::AssignFile(const std::string& FileName)
{
    if (IsOpen())
        throw EInOutError("File already open", EBUSY);
    FFileName = FileName;
}

void TTextFile::Reset()
{
    Open(TMode::Input);
}

void TTextFile::Rewrite()
{
    Open(TMode::Output);
}

void TTextFile::Append()
{
    Open(TMode::Append);
}

void TTextFile::Open(TMode Mode)
{
    // Any previous mode is closed first, committing or flushing it, so Reset after Rewrite reads
    // the new content; a failure there propagates before anything opens.
    CloseFile();
    if (Mode == TMode::Output) {
        try {
            FRewrite = std::make_unique<TAtomicFileStream>(FFileName);
        } catch (const EAtomicWriteError& E) {
            throw EInOutError(E.Message(), E.ErrorCode);
        }
    } else {
        // There is no O_CREAT, so Reset or Append on a missing file fails with ENOENT.
        int Flags = (Mode == TMode::Input ? O_RDONLY : O_WRONLY | O_APPEND) | O_CLOEXEC;
        do {
            FHandle = ::open(FFileName.c_str(), Flags);
        } while (FHandle < 0 && errno == EINTR);
        if (FHandle < 0)
            Fail("Cannot open file", errno);
        struct stat Info;
        // open succeeds on a directory with O_RDONLY, so it is caught here. A failed fstat is not
        // treated as an error.
        if (::fstat(FHandle, &Info) == 0 && S_ISDIR(Info.st_mode)) {
            // FMode is not yet set, so Discard closes the handle and the file stays Closed.
            Discard();
            Fail("Cannot open file", EISDIR);
        }
    }
    FMode = Mode;
}

bool TTextFile::Fill()
{
    FBuffer.resize(BufferSize);
    FBufferPos = 0;
    // Positions cached for the previous block no longer apply once a new block is read. A read of
    // 0 bytes leaves FBuffer empty, which is the end of the file.
    FNextCr = FNextLf = NotScanned;
    ssize_t N;
    do {
        N = ::read(FHandle, FBuffer.data(), FBuffer.size());
    } while (N < 0 && errno == EINTR);
    if (N < 0) {
        int Code = errno;
        FBuffer.clear();
        Fail("Cannot read file", Code);
    }
    FBuffer.resize(static_cast<size_t>(N));
    return N > 0;
}

size_t TTextFile::NextInBlock(char C, size_t& Cache) const
{
    // Example: for the block "ab\ncd", FNextLf is 2; after that line FBufferPos is 3, so the LF is
    // rescanned and found at 5 (the size). A cache at the size stays valid for the whole block.
    if (Cache == NotScanned || Cache < FBufferPos) {
        const void* Found =
            std::memchr(FBuffer.data() + FBufferPos, C, FBuffer.size() - FBufferPos);
        Cache = Found ? static_cast<size_t>(static_cast<const char*>(Found) - FBuffer.data())
                      : FBuffer.size();
    }
    return Cache;
}

void TTextFile::ReadLn(std::string& S)
{
    CheckMode(TMode::Input);
    S.clear();
    while (FBufferPos < FBuffer.size() || Fill()) {
        const size_t End = std::min(NextInBlock('\r', FNextCr), NextInBlock('\n', FNextLf));
        S.append(FBuffer, FBufferPos, End - FBufferPos);
        // At the end of the file the loop ends with S holding an unterminated last line, or empty.
        if (End == FBuffer.size()) {
            // The line goes on in the next block.
            FBufferPos = End;
            continue;
        }
        // Fill sets FBufferPos to 0, so the peek reads the new block's first byte; at the end of
        // the file the short-circuit skips the index.
        FBufferPos = End + 1;
        // A CR LF may be split between two reads.
        if (FBuffer[End] == '\r' && (FBufferPos < FBuffer.size() || Fill()) &&
            FBuffer[FBufferPos] == '\n')
            ++FBufferPos;
        return;
    }
}

bool TTextFile::Eof()
{
    CheckMode(TMode::Input);
    // Eof may read a block, so it can raise a read error.
    return FBufferPos >= FBuffer.size() && !Fill();
}

void TTextFile::WriteLn(const std::string& S)
{
    CheckMode(TMode::Output);
    FBuffer += S;
    FBuffer += "\r\n";
    if (FBuffer.size() >= BufferSize)
        Flush();
}

void TTextFile::Flush()
{
    // CheckMode lets Append through WriteLn, so both handles are possible here.
    int Handle = FMode == TMode::Output ? FRewrite->Handle() : FHandle;
    int Code = WriteAll(Handle, FBuffer);
    FBuffer.clear();
    if (Code != 0) {
        // Lines are lost: a rewrite must not commit a file with a hole in it.
        Discard();
        Fail("Cannot write file", Code);
    }
}

void TTextFile::CloseFile()
{
    if (FMode == TMode::Closed)
        return;
    try {
        if (FMode == TMode::Output) {
            Flush();
            FRewrite->Commit();
        } else if (FMode == TMode::Append) {
            Flush();
            // FHandle is cleared first so Discard never closes it a second time; an EINTR from
            // close is not reported.
            int Handle = FHandle;
            FHandle = -1;
            if (::close(Handle) != 0 && errno != EINTR)
                Fail("Cannot write file", errno);
        }
    } catch (const EAtomicWriteError& E) {
        Discard();
        throw EInOutError(E.Message(), E.ErrorCode);
    } catch (...) {
        Discard();
        throw;
    }
    Discard();
}

void TTextFile::Discard()
{
    if (FHandle >= 0)
        ::close(FHandle);
    FHandle = -1;
    FRewrite.reset();
    FBuffer.clear();
    FBufferPos = 0;
    FNextCr = FNextLf = NotScanned;
    FMode = TMode::Closed;
}

void TTextFile::CheckMode(TMode Mode)
{
    if (FMode == TMode::Closed)
        throw EInOutError("File not open", EBADF);
    if (Mode == TMode::Input && FMode != TMode::Input)
        throw EInOutError("File not open for input", EBADF);
    if (Mode != TMode::Input && FMode == TMode::Input)
        throw EInOutError("File not open for output", EBADF);
}

void TTextFile::Fail(const std::string& What, int Code)
{
    // For example: Cannot open file "a.txt". No such file or directory
    throw EInOutError(What + " \"" + FFileName + "\". " + std::strerror(Code), Code);
}
