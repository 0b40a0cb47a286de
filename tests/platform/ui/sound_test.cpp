// Tests of WAV parsing, the play calls through the recorder, the player thread over a scripted
// output, and the choice of the sound back end.
#include "platform/ui/sound.h"

#include "platform/ui/backends.h"
#include "platform/ui/dialogservice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Appends the low Bytes bytes of Value, least significant first: 0x1234 with 2 appends 0x34, then
// 0x12.
void PutLe(std::string& Out, std::uint32_t Value, int Bytes)
{
    for (int I = 0; I < Bytes; ++I)
        Out.push_back(static_cast<char>(Value >> (8 * I) & 0xFF));
}

// Builds a RIFF chunk: id, 32-bit body size, body, and a pad byte when the size is odd. The size
// does not count the pad, so Chunk("LIST", "abc") is 12 bytes with a size field of 3.
std::string Chunk(const std::string& Id, const std::string& Body)
{
    std::string Out = Id;
    PutLe(Out, static_cast<std::uint32_t>(Body.size()), 4);
    Out += Body;
    if (Body.size() % 2)
        Out.push_back('\0');
    return Out;
}

// Builds the 16-byte fmt body. BlockAlign defaults to Channels * Bits / 8, and the byte rate is
// Rate * BlockAlign. Passing BlockAlign explicitly lets a case make it disagree: 2 channels of 16
// bits would be 4, where one case passes 2.
std::string FmtBody(int Tag, int Channels, int Rate, int Bits, int BlockAlign = -1)
{
    if (BlockAlign < 0)
        BlockAlign = Channels * Bits / 8;
    std::string Body;
    PutLe(Body, static_cast<std::uint32_t>(Tag), 2);
    PutLe(Body, static_cast<std::uint32_t>(Channels), 2);
    PutLe(Body, static_cast<std::uint32_t>(Rate), 4);
    PutLe(Body, static_cast<std::uint32_t>(Rate * BlockAlign), 4);
    PutLe(Body, static_cast<std::uint32_t>(BlockAlign), 2);
    PutLe(Body, static_cast<std::uint32_t>(Bits), 2);
    return Body;
}

std::string Riff(const std::string& Chunks)
{
    std::string Out = "RIFF";
    // The RIFF size counts "WAVE" plus the chunks, which is the whole image minus its first 8
    // bytes.
    PutLe(Out, static_cast<std::uint32_t>(4 + Chunks.size()), 4);
    return Out + "WAVE" + Chunks;
}

// Tag 1 marks integer PCM. The data holds Frames whole frames of byte 0x10, so Pcm(2, 22050, 16,
// 441) carries 441 * 4 = 1764 data bytes.
std::string Pcm(int Channels, int Rate, int Bits, std::size_t Frames)
{
    return Riff(
        Chunk("fmt ", FmtBody(1, Channels, Rate, Bits)) +
        Chunk("data", std::string(Frames * static_cast<std::size_t>(Channels * Bits / 8), '\x10')));
}

TEST(WaveParser, AcceptsPcmAndRefusesWhatItCannotPlay)
{
    const std::string Valid = Pcm(1, 8000, 8, 100);
    // The data chunk claims 0xFFFFFFFF bytes but only 10 follow; at 1 byte per frame the parser
    // should take just those 10 frames.
    std::string HugeData = Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 8)));
    HugeData += "data";
    PutLe(HugeData, 0xFFFFFFFF, 4);
    HugeData += std::string(10, '\0');
    // The fmt header claims 16 bytes, but only 8 follow before the image ends.
    std::string ShortFmt = Riff("fmt ");
    PutLe(ShortFmt, 16, 4);
    ShortFmt += std::string(8, '\0');

    // Format is {channels, rate, bits}. Format and Frames are read only when Ok is true.
    struct TCase {
        const char* Name;
        std::string Image;
        bool Ok;
        TWaveFormat Format;
        std::size_t Frames;
    };
    // Frames come from data bytes divided by the frame size. "abcd" at mono 16-bit is 4 / 2 = 2
    // frames; "ab" at stereo 8-bit is 1 frame, which also shows the order of the chunks does not
    // matter. Cutting 31 bytes from Valid leaves 100 - 31 = 69 whole frames. A RIFF size of zero
    // is still accepted.
    const std::vector<TCase> Cases = {
        {"8-bit mono", Valid, true, {1, 8000, 8}, 100},
        {"16-bit stereo", Pcm(2, 44100, 16, 33), true, {2, 44100, 16}, 33},
        {"odd chunk before fmt is skipped with its pad byte",
         Riff(Chunk("LIST", "abc") + Chunk("fmt ", FmtBody(1, 1, 22050, 16)) +
              Chunk("data", "abcd")),
         true,
         {1, 22050, 16},
         2},
        {"data before fmt",
         Riff(Chunk("data", "ab") + Chunk("fmt ", FmtBody(1, 2, 11025, 8))),
         true,
         {2, 11025, 8},
         1},
        {"data cut short plays the whole frames there",
         Valid.substr(0, Valid.size() - 31),
         true,
         {1, 8000, 8},
         69},
        {"data size beyond the image", HugeData, true, {1, 8000, 8}, 10},
        {"empty data", Pcm(1, 8000, 16, 0), true, {1, 8000, 16}, 0},
        {"RIFF size left at zero by a streaming writer",
         Valid.substr(0, 4) + std::string(4, '\0') + Valid.substr(8),
         true,
         {1, 8000, 8},
         100},
        {"empty image", "", false, {}, 0},
        {"header cut short", Valid.substr(0, 11), false, {}, 0},
        {"not RIFF", "RIFX" + Valid.substr(4), false, {}, 0},
        {"not WAVE", Valid.substr(0, 8) + "AVI " + Valid.substr(12), false, {}, 0},
        {"fmt cut short", ShortFmt, false, {}, 0},
        {"fmt smaller than 16",
         Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 8).substr(0, 14)) + Chunk("data", "a")),
         false,
         {},
         0},
        {"float samples",
         Riff(Chunk("fmt ", FmtBody(3, 1, 8000, 32)) + Chunk("data", "abcd")),
         false,
         {},
         0},
        {"24-bit samples",
         Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 24)) + Chunk("data", "abc")),
         false,
         {},
         0},
        {"three channels",
         Riff(Chunk("fmt ", FmtBody(1, 3, 8000, 8)) + Chunk("data", "abc")),
         false,
         {},
         0},
        {"zero rate", Riff(Chunk("fmt ", FmtBody(1, 1, 0, 8)) + Chunk("data", "a")), false, {}, 0},
        {"block align disagrees",
         Riff(Chunk("fmt ", FmtBody(1, 2, 8000, 16, 2)) + Chunk("data", "abcd")),
         false,
         {},
         0},
        {"no data chunk", Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 8))), false, {}, 0},
        {"no fmt chunk", Riff(Chunk("data", "abcd")), false, {}, 0},
    };
    for (const TCase& Case : Cases) {
        TWave Wave;
        // ASSERT stops at a wrong verdict before Wave, which would then be unfilled, is read.
        ASSERT_EQ(ParseWave(Case.Image, Wave), Case.Ok) << Case.Name;
        if (!Case.Ok)
            continue;
        EXPECT_EQ(Wave.Format, Case.Format) << Case.Name;
        EXPECT_EQ(Wave.FrameCount(), Case.Frames) << Case.Name;
    }
}

// Each test gets its own file, holding a valid stereo 16-bit 22050 Hz sound of 441 frames, which
// is 441 / 22050 = 0.02 s.
class SoundFile : public testing::Test {
protected:
    void SetUp() override
    {
        char Template[] = "/tmp/tw_sound_XXXXXX";
        int Fd = mkstemp(Template);
        ASSERT_GE(Fd, 0);
        // mkstemp creates the file and opens it. The descriptor is closed because Write reopens
        // the file by name.
        close(Fd);
        FPath = Template;
        Write(Pcm(2, 22050, 16, 441));
    }
    void TearDown() override { std::remove(FPath.c_str()); }
    void Write(const std::string& Bytes)
    {
        // trunc lets a shorter image fully replace the previous one, as the rewrite to garbage
        // later needs.
        std::ofstream(FPath, std::ios::binary | std::ios::trunc) << Bytes;
    }
    std::string FPath;
};

TEST_F(SoundFile, RecorderSeesWhatIsPlayedAndStopped)
{
    TSoundRecorder Recorder;
    // The first entry checks that the file's own header was parsed into Format and FrameCount.
    EXPECT_TRUE(sndPlaySound(FPath.c_str(), SND_ASYNC | SND_FILENAME));
    EXPECT_TRUE(sndPlaySound(FPath.c_str(), SND_ASYNC | SND_LOOP | SND_FILENAME));
    EXPECT_TRUE(Recorder.Playing());
    // A null sound is a stop request; it is recorded as a third entry with Stop set and ends
    // Playing.
    EXPECT_TRUE(sndPlaySound(nullptr, SND_ASYNC | SND_FILENAME));
    EXPECT_FALSE(Recorder.Playing());

    const auto& Entries = Recorder.Entries();
    ASSERT_EQ(Entries.size(), 3u);
    EXPECT_EQ(Entries[0].Source, FPath);
    EXPECT_EQ(Entries[0].Flags, SND_ASYNC | SND_FILENAME);
    EXPECT_EQ(Entries[0].Format, (TWaveFormat{2, 22050, 16}));
    EXPECT_EQ(Entries[0].FrameCount, 441u);
    EXPECT_TRUE(Entries[0].Async);
    EXPECT_FALSE(Entries[0].Loop);
    EXPECT_TRUE(Entries[1].Loop);
    EXPECT_TRUE(Entries[2].Stop);
}

TEST_F(SoundFile, SoundsThatCannotPlayFailAndFallBackToTheDefault)
{
    TSoundRecorder Recorder;
    struct TCase {
        const char* Name;
        std::function<bool()> Call;
        bool Result;
        std::vector<std::string> Played;
    };
    const std::string Missing = FPath + ".missing";
    // Played lists the recorded Sources of a call. A failed call falls back to "SystemDefault"
    // unless SND_NODEFAULT is given. A loop without SND_ASYNC, and SND_MEMORY given only a name
    // and no size, fail without any fallback. A sized image is recorded with an empty Source, and
    // a bare name plays as an alias or a file.
    const std::vector<TCase> Cases = {
        {"missing file",
         [&] { return sndPlaySound(Missing.c_str(), SND_ASYNC | SND_FILENAME); },
         false,
         {"SystemDefault"}},
        {"missing file, no default",
         [&] { return sndPlaySound(Missing.c_str(), SND_ASYNC | SND_FILENAME | SND_NODEFAULT); },
         false,
         {}},
        {"missing resource",
         [&] { return PlaySound("NOSUCHSOUND", 0, SND_RESOURCE | SND_ASYNC); },
         false,
         {"SystemDefault"}},
        {"unknown alias",
         [&] { return PlaySound("NoSuchSound", 0, SND_ALIAS | SND_NODEFAULT); },
         false,
         {}},
        {"loop without async",
         [&] { return sndPlaySound(FPath.c_str(), SND_LOOP | SND_FILENAME); },
         false,
         {}},
        {"unsized memory",
         [&] { return sndPlaySound(FPath.c_str(), SND_MEMORY | SND_ASYNC); },
         false,
         {}},
        {"alias by name",
         [&] { return sndPlaySound("SystemExclamation", SND_ASYNC); },
         true,
         {"SystemExclamation"}},
        {"file by name", [&] { return sndPlaySound(FPath.c_str(), SND_ASYNC); }, true, {FPath}},
        {"sized memory",
         [&] { return sndPlaySound(std::string_view(Pcm(1, 8000, 8, 8)), SND_ASYNC); },
         true,
         {""}},
        {"malformed memory",
         [&] { return sndPlaySound(std::string_view("RIFF"), SND_ASYNC | SND_NODEFAULT); },
         false,
         {}},
    };
    for (const TCase& Case : Cases) {
        // Clear empties the entries, so each case sees only what its own call recorded.
        Recorder.Clear();
        EXPECT_EQ(Case.Call(), Case.Result) << Case.Name;
        std::vector<std::string> Played;
        for (const auto& Entry : Recorder.Entries())
            Played.push_back(Entry.Source);
        EXPECT_EQ(Played, Case.Played) << Case.Name;
    }

    // The file exists but is no wave: the call fails, and with SND_NODEFAULT nothing is recorded.
    Write("RIFF garbage that is no wave");
    Recorder.Clear();
    EXPECT_FALSE(sndPlaySound(FPath.c_str(), SND_ASYNC | SND_FILENAME | SND_NODEFAULT));
    EXPECT_TRUE(Recorder.Entries().empty());
}

TEST_F(SoundFile, NoStopFailsWhileASoundPlays)
{
    TSoundRecorder Recorder;
    ASSERT_TRUE(sndPlaySound(FPath.c_str(), SND_ASYNC | SND_LOOP | SND_FILENAME));
    // SND_NOSTOP refuses to interrupt the running loop: the call fails and adds no entry.
    EXPECT_FALSE(sndPlaySound(FPath.c_str(), SND_ASYNC | SND_NOSTOP | SND_FILENAME));
    EXPECT_EQ(Recorder.Entries().size(), 1u);
    // SND_PURGE stops the loop, after which the same SND_NOSTOP call succeeds.
    ASSERT_TRUE(PlaySound(nullptr, 0, SND_PURGE));
    EXPECT_TRUE(sndPlaySound(FPath.c_str(), SND_ASYNC | SND_NOSTOP | SND_FILENAME));
}

TEST(MessageBeep, EachTypeHasItsSound)
{
    TSoundRecorder Recorder;
    struct TCase {
        unsigned Type;
        const char* Sound;
    };
    // Each type maps to a named sound. Every entry is asynchronous and has frames, so each name
    // resolves to a real sound image.
    const std::vector<TCase> Cases = {{MB_OK, "SystemDefault"},
                                      {MB_ICONHAND, "SystemHand"},
                                      {MB_ICONQUESTION, "SystemQuestion"},
                                      {MB_ICONEXCLAMATION, "SystemExclamation"},
                                      {MB_ICONASTERISK, "SystemAsterisk"},
                                      {0xFFFFFFFF, "Beep"}};
    for (const TCase& Case : Cases) {
        Recorder.Clear();
        EXPECT_TRUE(MessageBeep(Case.Type));
        ASSERT_EQ(Recorder.Entries().size(), 1u);
        EXPECT_EQ(Recorder.Entries()[0].Source, Case.Sound);
        EXPECT_TRUE(Recorder.Entries()[0].Async);
        EXPECT_GT(Recorder.Entries()[0].FrameCount, 0u);
    }
    Recorder.Clear();
    // A type outside the table fails and plays nothing, not even the default sound.
    EXPECT_FALSE(MessageBeep(0x50));
    EXPECT_TRUE(Recorder.Entries().empty());
}

// An output that takes frames at a steady pace and logs what happened to it.
class TScriptedOutput : public ISoundOutput {
public:
    // One log is shared by the test and by every output the player's factory makes, and it is
    // touched from the player's thread. Events is guarded by Mutex, and Frames is atomic so
    // polling can read it without the lock. DeviceMissing is set before the player exists and is
    // only read after that.
    struct TLog {
        std::mutex Mutex;
        std::vector<std::string> Events;
        std::atomic<std::size_t> Frames{0};
        bool DeviceMissing = false;
        void Add(const std::string& Event)
        {
            std::lock_guard<std::mutex> Lock(Mutex);
            Events.push_back(Event);
        }
        std::vector<std::string> Get()
        {
            std::lock_guard<std::mutex> Lock(Mutex);
            return Events;
        }
    };
    explicit TScriptedOutput(std::shared_ptr<TLog> Log) : FLog(std::move(Log)) {}
    // Every open attempt is logged, even when it fails, so a missing device is still visible in
    // Events.
    bool Open(const TWaveFormat&) override
    {
        FLog->Add("open");
        return !FLog->DeviceMissing;
    }
    bool Write(const void*, std::size_t FrameCount) override
    {
        // A device takes its time over the frames (here much less than they last): the pace is
        // what the player's stop has to interrupt.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // The running total lets tests see progress, for example that a loop has gone round more
        // than three times.
        FLog->Frames += FrameCount;
        return true;
    }
    // Drain and Abort are the two logged ways an output ends, so the number of opens can be
    // matched against these two counts.
    void Drain() override { FLog->Add("drain"); }
    void Abort() override { FLog->Add("abort"); }

private:
    std::shared_ptr<TLog> FLog;
};

TSoundRequest Request(const std::string& Image, bool Async, bool Loop)
{
    TSoundRequest Result;
    // The request holds its image through a shared pointer to const, and the wave is parsed from
    // that stored copy. EXPECT marks a bad image without stopping the test.
    Result.Image = std::make_shared<const std::string>(Image);
    EXPECT_TRUE(ParseWave(*Result.Image, Result.Wave));
    Result.Async = Async;
    Result.Loop = Loop;
    return Result;
}

// Polls the player's thread's progress, for at most ten seconds.
bool PollUntil(const std::function<bool()>& Condition)
{
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Condition() && std::chrono::steady_clock::now() < Deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The condition is checked once more after the deadline, so one that turns true at the last
    // moment still counts.
    return Condition();
}

TEST(SoundPlayer, SynchronousPlayReturnsOnceEverythingIsHeard)
{
    auto Log = std::make_shared<TScriptedOutput::TLog>();
    TSoundPlayer Player([Log] { return std::make_unique<TScriptedOutput>(Log); });
    Player.Play(Request(Pcm(1, 8000, 8, 2000), false, false)); // five 50 ms pieces
    EXPECT_EQ(Log->Frames.load(), 2000u);
    // A synchronous play writes all 2000 frames and drains the output before Play returns, so no
    // polling is needed here.
    EXPECT_EQ(Log->Get(), (std::vector<std::string>{"open", "drain"}));
    EXPECT_FALSE(Player.Playing());
}

TEST(SoundPlayer, AsynchronousLoopRunsUntilStopped)
{
    auto Log = std::make_shared<TScriptedOutput::TLog>();
    TSoundPlayer Player([Log] { return std::make_unique<TScriptedOutput>(Log); });
    Player.Play(Request(Pcm(1, 8000, 8, 800), true, true)); // returns, though the loop never ends
    // More than 3 * 800 frames means the 800-frame image has gone round more than three times.
    ASSERT_TRUE(PollUntil([&] { return Log->Frames.load() > 3 * 800; })) << "the loop repeats";
    EXPECT_TRUE(Player.Playing());
    Player.Stop();
    ASSERT_TRUE(PollUntil([&] { return !Player.Playing(); }));
    // A stopped loop ends with abort, not drain: the rest of the sound is thrown away.
    EXPECT_EQ(Log->Get(), (std::vector<std::string>{"open", "abort"}));
}

TEST(SoundPlayer, NewSoundStopsThePreviousOne)
{
    auto Log = std::make_shared<TScriptedOutput::TLog>();
    TSoundPlayer Player([Log] { return std::make_unique<TScriptedOutput>(Log); });
    Player.Play(Request(Pcm(1, 8000, 8, 800), true, true));
    ASSERT_TRUE(PollUntil([&] { return Log->Frames.load() > 0; }));
    Player.Play(Request(Pcm(1, 8000, 8, 400), false, false));
    // The log is complete when the synchronous Play returns: the loop was aborted before the new
    // sound opened its output.
    EXPECT_EQ(Log->Get(), (std::vector<std::string>{"open", "abort", "open", "drain"}));
    EXPECT_FALSE(Player.Playing());
}

TEST(SoundPlayer, WithoutADeviceSoundsEndAtOnce)
{
    auto Log = std::make_shared<TScriptedOutput::TLog>();
    Log->DeviceMissing = true;
    TSoundPlayer Player([Log] { return std::make_unique<TScriptedOutput>(Log); });
    // Open fails, so the synchronous play returns without writing anything, and the asynchronous
    // loop ends by itself, as the poll checks.
    Player.Play(Request(Pcm(1, 8000, 8, 8000), false, false));
    Player.Play(Request(Pcm(1, 8000, 8, 8000), true, true));
    EXPECT_TRUE(PollUntil([&] { return !Player.Playing(); }));
    EXPECT_EQ(Log->Frames.load(), 0u);
}

TEST(SoundPlayer, PlaysAndStopsFromManyThreadsCloseEveryOutputTheyOpen)
{
    auto Log = std::make_shared<TScriptedOutput::TLog>();
    {
        TSoundPlayer Player([Log] { return std::make_unique<TScriptedOutput>(Log); });
        const std::string Loop = Pcm(1, 8000, 8, 400), Short = Pcm(1, 8000, 8, 100);
        std::vector<std::thread> Callers;
        // Eight threads each make 20 calls, cycling through play-loop, play-short, stop and query
        // by (T + I) % 4, so each thread makes every kind of call five times.
        for (int T = 0; T < 8; ++T)
            Callers.emplace_back([&, T] {
                for (int I = 0; I < 20; ++I) {
                    switch ((T + I) % 4) {
                    case 0:
                        Player.Play(Request(Loop, true, true));
                        break;
                    case 1:
                        Player.Play(Request(Short, false, false));
                        break;
                    case 2:
                        Player.Stop();
                        break;
                    default:
                        Player.Playing();
                        break;
                    }
                }
            });
        for (std::thread& Caller : Callers)
            Caller.join();
        // Still looping when the player goes: two rounds at least after what was under way.
        const std::size_t Before = Log->Frames.load();
        Player.Play(Request(Loop, true, true));
        ASSERT_TRUE(PollUntil([&] { return Log->Frames.load() > Before + 2 * 400; }));
    }
    // Read after the player has gone, so every output it opened should have logged its end.
    const std::vector<std::string> Events = Log->Get();
    const auto Opened = std::count(Events.begin(), Events.end(), "open");
    EXPECT_GT(Opened, 0);
    // Each "open" has to be matched by exactly one drain or abort, whichever thread started or
    // stopped it.
    EXPECT_EQ(Opened, std::count(Events.begin(), Events.end(), "drain") +
                          std::count(Events.begin(), Events.end(), "abort"));
    EXPECT_EQ(Events.back(), "abort") << "the last loop is cut off";
}

TEST_F(SoundFile, BuiltInPlayerSucceedsWithOrWithoutASoundDevice)
{
    // Real output: silent on a machine without sound; a second of sound at most elsewhere.
    Write(Pcm(1, 8000, 8, 800));
    // SoundService is the real player. The synchronous call returns only after the 800 frames, 0.1
    // s at 8000 Hz, have played or been skipped.
    EXPECT_TRUE(sndPlaySound(FPath.c_str(), SND_SYNC | SND_FILENAME));
    EXPECT_TRUE(sndPlaySound(FPath.c_str(), SND_ASYNC | SND_LOOP | SND_FILENAME));
    // A null sound with no flags stops the loop started just above.
    EXPECT_TRUE(sndPlaySound(nullptr, 0));
    EXPECT_TRUE(PollUntil([] { return !SoundService().Playing(); }));
}

// A sound registry of test back ends; Scripted plays into Log.
struct TSoundBackEnds {
    // The registry is named "sound". Log is shared by every scripted output that Add registers.
    TBackEndRegistry<ISoundOutput> Registry{"sound"};
    std::shared_ptr<TScriptedOutput::TLog> Log = std::make_shared<TScriptedOutput::TLog>();

    void Add(const std::string& Name, int Order, TProbeResult Probe)
    {
        // Each entry holds the name, the order, a probe returning the given result, and a factory.
        // Log = Log copies the shared pointer into the factory, so outputs keep writing to this
        // log; an empty TProbeResult lets the back end be chosen, as the next test expects.
        Registry.Add({Name, Order, [Probe] { return Probe; },
                      [Log = Log] { return std::make_unique<TScriptedOutput>(Log); }});
    }
};

TEST(SoundPlayer, PlaysThroughTheFirstSoundBackEndThatRuns)
{
    TSoundBackEnds BackEnds;
    BackEnds.Add("scripted", 20, {});
    // Nothing is heard from a back end that cannot run.
    auto Unheard = std::make_shared<TScriptedOutput::TLog>();
    // The probe reports Absent, so the chooser skips this back end and its factory never runs,
    // which keeps Unheard empty.
    BackEnds.Registry.Add({"absent", 10,
                           [] {
                               return TProbeResult{TProbeOutcome::Absent, "no device"};
                           },
                           [Unheard] { return std::make_unique<TScriptedOutput>(Unheard); }});
    TSoundPlayer Player(ChooseSoundOutput(BackEnds.Registry));
    // SetSoundService routes sndPlaySound to this player and returns the service it replaces,
    // which is restored before the checks.
    ISoundService* Before = SetSoundService(&Player);
    EXPECT_TRUE(sndPlaySound(Pcm(1, 8000, 8, 400), SND_SYNC));
    SetSoundService(Before);
    EXPECT_EQ(BackEnds.Log->Frames.load(), 400u);
    EXPECT_EQ(BackEnds.Log->Get(), (std::vector<std::string>{"open", "drain"}));
    EXPECT_TRUE(Unheard->Get().empty());
}

// A machine without a sound device plays nothing, and the calls still succeed for a valid sound.
TEST(SoundPlayer, WithoutASoundBackEndTheCallsSucceedSilently)
{
    TSoundBackEnds BackEnds;
    BackEnds.Add("absent", 10, {TProbeOutcome::Absent, "no device"});
    // With no back end that runs, ChooseSoundOutput gives an empty factory, and a player built
    // from it still reports success for valid sounds.
    const TSoundOutputFactory None = ChooseSoundOutput(BackEnds.Registry);
    EXPECT_FALSE(None);
    TSoundPlayer Player(None);
    ISoundService* Before = SetSoundService(&Player);
    EXPECT_TRUE(sndPlaySound(Pcm(1, 8000, 8, 400), SND_SYNC));
    EXPECT_TRUE(sndPlaySound(Pcm(1, 8000, 8, 400), SND_ASYNC | SND_LOOP));
    EXPECT_TRUE(PollUntil([&] { return !Player.Playing(); })) << "a silent loop ends at once";
    EXPECT_TRUE(MessageBeep(MB_OK));
    SetSoundService(Before);
    // The absent back end's factory was never used, so the shared log stays empty.
    EXPECT_TRUE(BackEnds.Log->Get().empty());
}

} // namespace
