// platform/rtl/atomicfile.h: the atomic rewrite. A file is replaced by writing a temporary file
// in its folder, syncing it and renaming it over the old one, so that a crash at any point
// leaves either the whole old file or the whole new one.
#pragma once

#include "platform/rtl/exceptions.h"
#include "platform/rtl/stream.h"

#include <cstddef>
#include <string>
#include <sys/types.h>
#include <vector>

// The EFCreateError of the atomic rewrite, with the errno behind it.
class EAtomicWriteError : public EFCreateError {
public:
    EAtomicWriteError(const std::string& Msg, int Code) : EFCreateError(Msg), ErrorCode(Code) {}
    int ErrorCode;
};

// Replaces (or creates) FileName with Contents. A new file gets the umask's defaults and an
// existing one keeps its permission bits, both limited to MaxMode (0600 keeps a file private).
// A symbolic link keeps pointing where it did: the file at the end of the link is replaced, in
// its own folder, or created there when the link dangles. Raises EAtomicWriteError
// "Cannot create file "<name>". <reason>" (naming the link's end too when there is a link) and
// leaves nothing behind on failure.
//
// The temporary file is ".<name>.<8 hex digits>.tmp" beside the file, locked (flock) by its
// writer for as long as it lives. A writer killed before its rename leaves it behind; every
// rewrite first removes such leftovers of the same file that no writer holds and that have not
// changed for a minute.
void AtomicWriteFile(const std::string& FileName, const std::string& Contents,
                     mode_t MaxMode = 07777);

// Whether a rewrite of FileName with these bytes would leave it as it is: the file at the end of
// its links is a regular file holding exactly Size bytes equal to Data, with no permission bit
// outside MaxMode. A file saved again unchanged is then left alone, sparing the temporary file,
// its sync and the rename; whatever cannot be read or compared counts as different.
bool FileHolds(const std::string& FileName, const char* Data, std::size_t Size,
               mode_t MaxMode = 07777);

// A stream that rewrites FileName as a whole: it starts empty, and Commit() makes what was
// written the file. Destroyed without Commit (an exception, a crash, a kill), the old file
// stays whole; only a killed process can leave its hidden temporary file behind, for the next
// rewrite to remove. Permission bits and links as for AtomicWriteFile.
class TAtomicFileStream : public THandleStream {
public:
    // Raises EAtomicWriteError when the temporary file cannot be created.
    explicit TAtomicFileStream(const std::string& FileName, mode_t MaxMode = 07777);
    ~TAtomicFileStream() override;
    TAtomicFileStream(const TAtomicFileStream&) = delete;
    TAtomicFileStream& operator=(const TAtomicFileStream&) = delete;

    const std::string& FileName() const { return FFileName; }
    // Syncs the data and renames it over the file; the stream is closed afterwards. Raises
    // EAtomicWriteError on failure, removing the temporary file and leaving the old file whole.
    void Commit();

private:
    std::string FFileName;
    std::string FTarget; // FileName with its symbolic links followed
    std::string FTempName;
};

// Lets the rewrites made on this thread while it lives share the syncs of their folders. Each
// file is still written, synced and renamed at its own commit (a crash leaves every file of the
// batch whole, old or new, and a failing one raises as it would alone); only the sync that makes
// the renames durable waits for the end of the batch, once per folder. A batch inside another
// leaves the syncs to the outer one.
class TAtomicWriteBatch {
public:
    TAtomicWriteBatch();
    ~TAtomicWriteBatch(); // syncs the folders of the renames done meanwhile
    TAtomicWriteBatch(const TAtomicWriteBatch&) = delete;
    TAtomicWriteBatch& operator=(const TAtomicWriteBatch&) = delete;

    // Takes over the sync of Folder's entries ("" is the current folder). Called by the
    // rewrites; false when no batch is open on this thread.
    static bool Defer(const std::string& Folder);

private:
    bool FOpen;                // false for a batch inside another
    std::vector<int> FFolders; // open descriptors, one per folder
};
