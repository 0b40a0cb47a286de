// desktop/encryp.cpp: the cipher's byte arithmetic, fixed so that stored texts keep deciphering.
#include "desktop/encryp.h"

#include "platform/rtl/chars.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/properties.h"

namespace {

// Walked by TKeyWalk in place of an empty key, so enciphering with an empty key and with this key
// gives the same text.
const std::string BuiltInKey = "Zaz Zuv";

// Registers the action enumeration's names and the four published properties once, when this
// unit's statics are initialised; the constructor names the flag so that the registration is
// linked in with the class.
const bool EncryptionPublished = [] {
    RegisterEnumeration<TActionType>({"atEncryption", "atDecryption"});
    TPublished<TKessEncryption>()
        .Property("Input", &TKessEncryption::Input, &TKessEncryption::SetInput)
        .Property("Output", &TKessEncryption::Output, &TKessEncryption::SetOutput)
        .Property("Key", &TKessEncryption::Key, &TKessEncryption::SetKey)
        .Property("Action", &TKessEncryption::Action, &TKessEncryption::SetAction);
    return true;
}();

// Walks the key cyclically from its first character.
class TKeyWalk {
public:
    // FKey is a reference: it binds to BuiltInKey when Key is empty, else to the caller's string,
    // so a walk must not outlive the key it was given.
    explicit TKeyWalk(const std::string& Key) : FKey(Key.empty() ? BuiltInKey : Key) {}
    unsigned Next()
    {
        const unsigned char C = static_cast<unsigned char>(FKey[FIndex]);
        // Wraps round: with a 7-character key, the index goes 6 to 0 and the eighth byte uses the
        // first key character again.
        FIndex = (FIndex + 1) % FKey.size();
        return C;
    }

private:
    const std::string& FKey;
    std::size_t FIndex = 0;
};

void AppendHex(std::string& Out, unsigned Byte)
{
    // Uppercase digits, high nibble first, from the low 8 bits only: 0xA7 gives "A7".
    static const char Digits[] = "0123456789ABCDEF";
    Out += Digits[(Byte >> 4) & 15];
    Out += Digits[Byte & 15];
}

// The pair at Pos (from 0); a pair cut short by the end of the text is as bad as a wrong digit.
unsigned ReadPair(const std::string& S, std::size_t Pos)
{
    // Clamping Pos keeps substr from throwing out_of_range, so reading past the end gives an empty
    // pair and the same EConvertError as a bad digit.
    const std::string Pair = S.substr(Pos < S.size() ? Pos : S.size(), 2);
    const int High = Pair.size() == 2 ? HexDigitValue(Pair[0]) : -1;
    const int Low = Pair.size() == 2 ? HexDigitValue(Pair[1]) : -1;
    if (High < 0 || Low < 0)
        throw EConvertError("'$" + Pair + "' is not a valid integer value");
    return static_cast<unsigned>(High * 16 + Low);
}

// The cipher text is the seed as one hex pair, then one pair per plain byte, each chained on the
// pair before: 2 + 2n characters for n bytes.
std::string EncipherWithSeed(const std::string& Plain, const std::string& Key, unsigned Seed)
{
    TKeyWalk Walk(Key);
    std::string Result;
    Result.reserve(2 + 2 * Plain.size());
    unsigned S = Seed;
    AppendHex(Result, S);
    for (char C : Plain) {
        // Example: seed 16, 'A' (65) and key byte k give ((16 + 65) % 255) ^ k, which is 81 ^ k;
        // Decipher undoes the XOR and gets 81 back.
        S = ((S + static_cast<unsigned char>(C)) % 255) ^ Walk.Next();
        AppendHex(Result, S);
    }
    return Result;
}

} // namespace

TKessEncryption::TKessEncryption(TComponent* AOwner) : TComponent(AOwner)
{
    (void)EncryptionPublished;
}

std::string TKessEncryption::Encipher(const std::string& Plain, const std::string& Key, int Seed)
{
    // Some texts lose a character of code 0 or 255 with some seeds: take the first seed with
    // which the text comes back.
    for (int Tried = 0; Tried < 256; ++Tried) {
        // Every one of the 256 seeds is tried, starting from Seed and wrapping: Seed 250 with
        // Tried 10 gives 260 & 0xFF, which is 4.
        const unsigned S = static_cast<unsigned>(Seed + Tried) & 0xFF;
        std::string Cipher = EncipherWithSeed(Plain, Key, S);
        // Each seed costs a full Decipher of the candidate.
        if (Decipher(Cipher, Key) == Plain)
            return Cipher;
    }
    throw EKessEncryptionError("The text cannot be enciphered: it holds a character of code 0 "
                               "or 255 that would not come back");
}

std::string TKessEncryption::Decipher(const std::string& Cipher, const std::string& Key)
{
    TKeyWalk Walk(Key);
    std::string Result;
    // The first pair is the seed, so deciphering needs only the key.
    unsigned P = ReadPair(Cipher, 0);
    std::size_t Pos = 2;
    do {
        const unsigned V = ReadPair(Cipher, Pos);
        const unsigned D = V ^ Walk.Next();
        // Undoes (P + c) % 255: P 16 with D 81 gives 65. P 200 with D 45 gives 45 + 255 - 200,
        // which is 100. A byte 0 after P 16 gives D 16, and since P < D fails it comes back as
        // 255, the loss that Encipher checks for.
        Result += static_cast<char>(P < D ? D - P : D + 255 - P);
        P = V;
        Pos += 2;
    } while (Pos + 1 < Cipher.size());
    return Result;
}

void TKessEncryption::Execute()
{
    // Empty Input gives empty Output without calling Encipher or Decipher.
    if (FInput.empty()) {
        FOutput.clear();
        return;
    }
    if (FAction == atEncryption) {
        // A fresh random seed each time, so the same text and key give different cipher texts that
        // all decipher alike.
        Randomize();
        const int Seed = Random(256);
        FOutput = Encipher(FInput, FKey, Seed);
    } else {
        FOutput = Decipher(FInput, FKey);
    }
}
