// platform/ui/oleopencopy.h: a file handed to the desktop's program (the shell service) and
// watched for saves: its time and size are looked at from a timer of the loop, and when they
// change its new bytes are handed to the object that opened it. The private folder that an
// embedded object's copy lives in goes with the object.
#pragma once

#include <functional>
#include <string>

class TOleOpenCopy {
public:
    using TSavedEvent = std::function<void(const std::string& Bytes)>;

    // Path: the file to open; OnSaved: told of each save with the file's bytes.
    TOleOpenCopy(std::string Path, TSavedEvent OnSaved);
    ~TOleOpenCopy();
    TOleOpenCopy(const TOleOpenCopy&) = delete;
    TOleOpenCopy& operator=(const TOleOpenCopy&) = delete;

    // Hands the file to the shell service (again) and watches it; false when it refused.
    bool Open();
    // Looks at the file now: OnSaved when its time or size changed since the last look.
    void Check();
    const std::string& Path() const { return FPath; }

private:
    void Remember();

    std::string FPath;
    TSavedEvent FOnSaved;
    long long FTime = 0;
    long long FSize = -1;
    bool FWatched = false;
};

// A folder of its own for one object's copy, made in the open folder (mode 0700) and removed
// with everything in it when it goes.
class TOlePrivateFolder {
public:
    TOlePrivateFolder();
    ~TOlePrivateFolder();
    TOlePrivateFolder(const TOlePrivateFolder&) = delete;
    TOlePrivateFolder& operator=(const TOlePrivateFolder&) = delete;

    // "" when it could not be made.
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

// A file name safe to create in a private folder: the last part of Name, "object" for nothing.
std::string SafeCopyName(const std::string& Name);
