/*
 * Wraps POSIX calls (stat, mkdir, rmdir, unlink, renameat2, getcwd, readlink, open and read) into
 * routines that return a flag, a size or a string, and does file-name arithmetic on strings with
 * '/' as the delimiter. The name routines build on each other: ExtractFileDir on ExtractFilePath,
 * ExtractFileExt on ExtractFileName, and ChangeFileExt on ExtractFileExt to cut the old extension.
 * ForceDirectories and ExtractFileDir also lean on ExcludeTrailingPathDelimiter. No routine keeps
 * state between calls; failures come back as false, -1 or an empty string.
 */
#include "platform/rtl/files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool FileExists(const std::string& FileName)
{
    struct stat Info;
    // stat follows links, so a link to a file counts and a dangling link does not; any stat
    // failure, a permission error included, reads as absent.
    return ::stat(FileName.c_str(), &Info) == 0 && !S_ISDIR(Info.st_mode);
}

bool DirectoryExists(const std::string& Directory)
{
    struct stat Info;
    return ::stat(Directory.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode);
}

bool ForceDirectories(const std::string& Dir)
{
    if (Dir.empty())
        return false;
    // Stripping the trailing slashes makes "a/b/" test and build the same folder as "a/b"; "/"
    // stays "/" and already exists.
    std::string Path = ExcludeTrailingPathDelimiter(Dir);
    if (DirectoryExists(Path))
        return true;
    // Each prefix that ends before a '/' is a folder to have, then the whole path.
    for (size_t Slash = Path.find('/', 1);; Slash = Path.find('/', Slash + 1)) {
        // Searching from index 1 skips a leading '/': for "/a/b" the prefixes are "/a" and then
        // "/a/b", so mkdir is never given an empty name.
        std::string Prefix = Path.substr(0, Slash);
        // A prefix that ends in '/' comes from a doubled slash ("a//b" gives "a/") and is skipped.
        // EEXIST is accepted because the folder may already be there.
        if (!Prefix.empty() && Prefix.back() != '/' && ::mkdir(Prefix.c_str(), 0777) != 0 &&
            errno != EEXIST)
            return false;
        if (Slash == std::string::npos)
            break;
    }
    // This check is needed because mkdir also reports EEXIST when a plain file holds the name; in
    // that case the result is false.
    return DirectoryExists(Path);
}

bool CreateDir(const std::string& Dir)
{
    // Makes one level only, so a missing parent makes mkdir fail. The mode 0777 is narrowed by the
    // process umask.
    return ::mkdir(Dir.c_str(), 0777) == 0;
}

bool RemoveDir(const std::string& Dir)
{
    return ::rmdir(Dir.c_str()) == 0;
}

bool DeleteFile(const std::string& FileName)
{
    return ::unlink(FileName.c_str()) == 0;
}

bool RenameFile(const std::string& OldName, const std::string& NewName)
{
    // RENAME_NOREPLACE makes the call fail with EEXIST when NewName exists, and that error ends in
    // the false below.
    if (::renameat2(AT_FDCWD, OldName.c_str(), AT_FDCWD, NewName.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Only EINVAL (the file system lacks the flag) and ENOSYS (there is no renameat2) lead to the
    // fallback; any other error is final.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without no-replace renames: check first; the window between is accepted.
    struct stat Info;
    // lstat is used so that even a dangling link at NewName counts as taken.
    if (::lstat(NewName.c_str(), &Info) == 0)
        return false;
    return ::rename(OldName.c_str(), NewName.c_str()) == 0;
}

int64_t FileSize(const std::string& FileName)
{
    struct stat Info;
    // A folder gives -1 just as a missing file does; a link is followed, so its target's size is
    // returned.
    if (::stat(FileName.c_str(), &Info) != 0 || S_ISDIR(Info.st_mode))
        return -1;
    return Info.st_size;
}

std::string GetCurrentDir()
{
    // Given a null buffer and size 0, getcwd allocates a buffer of the needed length, which must
    // be released with free.
    char* Folder = ::getcwd(nullptr, 0);
    if (Folder == nullptr)
        return std::string();
    std::string Result = Folder;
    std::free(Folder);
    return Result;
}

std::string ExtractFilePath(const std::string& FileName)
{
    auto Slash = FileName.rfind(PathDelim);
    // The delimiter is kept, so ExtractFilePath followed by ExtractFileName rebuilds the input; a
    // name without '/' has an empty path.
    return Slash == std::string::npos ? std::string() : FileName.substr(0, Slash + 1);
}

std::string ExtractFileDir(const std::string& FileName)
{
    return ExcludeTrailingPathDelimiter(ExtractFilePath(FileName));
}

std::string ExtractFileName(const std::string& FileName)
{
    auto Slash = FileName.rfind(PathDelim);
    return Slash == std::string::npos ? FileName : FileName.substr(Slash + 1);
}

std::string ExtractFileExt(const std::string& FileName)
{
    std::string Name = ExtractFileName(FileName);
    auto Dot = Name.rfind('.');
    // NameStart skips leading dots. For ".profile", Dot is 0 and NameStart is 1, so there is no
    // extension. A name of dots only gives npos and no extension. "a.tar.gz" gives ".gz".
    auto NameStart = Name.find_first_not_of('.');
    if (Dot == std::string::npos || NameStart == std::string::npos || Dot < NameStart)
        return std::string();
    return Name.substr(Dot);
}

std::string ChangeFileExt(const std::string& FileName, const std::string& Extension)
{
    // The old extension's length is cut from the end: "a/b.txt" with ".md" gives "a/b.md". In
    // "a.b/c" the name has no extension, so the result is "a.b/c.md".
    return FileName.substr(0, FileName.size() - ExtractFileExt(FileName).size()) + Extension;
}

std::string IncludeTrailingPathDelimiter(const std::string& S)
{
    if (S.empty() || S.back() == PathDelim)
        return S;
    return S + PathDelim;
}

std::string ExcludeTrailingPathDelimiter(const std::string& S)
{
    auto Last = S.find_last_not_of(PathDelim);
    // A string of slashes only, such as "///", collapses to the root "/".
    if (Last == std::string::npos)
        return S.empty() ? S : std::string(1, PathDelim);
    return S.substr(0, Last + 1);
}

std::string PathJoin(const std::string& Folder, const std::string& Name)
{
    return IncludeTrailingPathDelimiter(Folder) + Name;
}

std::string ToPosixPath(const std::string& StoredPath)
{
    std::string Result = StoredPath;
    for (char& C : Result)
        if (C == '\\')
            C = PathDelim;
    return Result;
}

std::string ProgramFolder()
{
    const char* Home = std::getenv("TARNWICK_HOME");
    // A set but empty variable is ignored, the same as an unset one.
    if (Home != nullptr && *Home != '\0')
        return IncludeTrailingPathDelimiter(Home);
    std::string Exe(4096, '\0');
    ssize_t N = ::readlink("/proc/self/exe", Exe.data(), Exe.size());
    // readlink adds no terminating NUL and truncates without error, so a result that fills the
    // whole buffer may be cut; the current folder is used instead.
    if (N <= 0 || static_cast<size_t>(N) >= Exe.size())
        return IncludeTrailingPathDelimiter(GetCurrentDir());
    Exe.resize(static_cast<size_t>(N));
    // ExtractFilePath keeps the trailing '/', matching the other two branches.
    return ExtractFilePath(Exe);
}

bool ReadWholeFile(const std::string& FileName, std::string& Text)
{
    Text.clear();
    // O_CLOEXEC keeps the descriptor from passing into programs started by exec.
    int Fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (Fd < 0)
        return errno == ENOENT || errno == ENOTDIR;
    char Buffer[65536];
    for (;;) {
        ssize_t Count = ::read(Fd, Buffer, sizeof Buffer);
        // A read interrupted by a signal is retried rather than treated as an error.
        if (Count < 0 && errno == EINTR)
            continue;
        if (Count <= 0) {
            // close may overwrite errno, so the read's errno is saved and restored. A Count of 0
            // is end of file and success; a negative Count is a read error.
            int Code = errno;
            ::close(Fd);
            errno = Code;
            return Count == 0;
        }
        Text.append(Buffer, static_cast<std::size_t>(Count));
    }
}
