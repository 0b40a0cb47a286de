// bench/pythonpeer.h: a peer process that stays running beside the bench and does its work when
// told, so that rounds can interleave with ours. Each command is one line on its standard input;
// it answers with one line, the wall and CPU seconds of the work as it timed them itself.
#pragma once

#include "bench/rounds.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

class TPythonPeer {
public:
    // Args is the whole command line, the program first (looked up on PATH).
    explicit TPythonPeer(const std::vector<std::string>& Args)
    {
        int ToChild[2];
        int FromChild[2];
        if (pipe(ToChild) != 0 || pipe(FromChild) != 0)
            throw std::runtime_error("pipe failed");
        std::vector<char*> Argv;
        for (const std::string& A : Args)
            Argv.push_back(const_cast<char*>(A.c_str()));
        Argv.push_back(nullptr);
        FPid = fork();
        if (FPid < 0)
            throw std::runtime_error("fork failed");
        if (FPid == 0) {
            dup2(ToChild[0], 0);
            dup2(FromChild[1], 1);
            close(ToChild[1]);
            close(FromChild[0]);
            execvp(Argv[0], Argv.data());
            _exit(127);
        }
        close(ToChild[0]);
        close(FromChild[1]);
        FIn = fdopen(ToChild[1], "w");
        FOut = fdopen(FromChild[0], "r");
    }
    TPythonPeer(const TPythonPeer&) = delete;
    TPythonPeer& operator=(const TPythonPeer&) = delete;
    ~TPythonPeer()
    {
        std::fclose(FIn);
        std::fclose(FOut);
        int Status = 0;
        waitpid(FPid, &Status, 0);
    }

    // Sends Command and reads the time the peer spent on it.
    TSpent Ask(const std::string& Command)
    {
        std::fprintf(FIn, "%s\n", Command.c_str());
        std::fflush(FIn);
        TSpent S;
        if (std::fscanf(FOut, "%lf %lf", &S.Wall, &S.Cpu) != 2)
            throw std::runtime_error("the peer failed on \"" + Command + "\"");
        return S;
    }

private:
    pid_t FPid = -1;
    FILE* FIn = nullptr;
    FILE* FOut = nullptr;
};
