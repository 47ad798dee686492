// The game-replies fuzzer's process: the engine and the scripting runtime started once with the
// game bundle's assemblies and tags, as the player loads them, and a small fuzz assembly
// (GameRepliesFuzz.cs) that hands each input to one of the game's readers of outside data: the
// plug-in payloads and the JSON reader under them, the score list, the promotion text, the offer
// wall's points and award replies, the login reply, lobby chat lines and host entries, and the
// header text and charset of a download.
//
// One input is a selector byte (which reader, and whether the payload is read as UTF-8 or as
// UTF-16 code units) and the payload.
#pragma once

#include <cstddef>
#include <cstdint>

enum GameRepliesFuzzSelector
{
    kGameFuzzJson,
    kGameFuzzPlayerPayload,
    kGameFuzzLeaderboardPayload,
    kGameFuzzScorePayload,
    kGameFuzzAchievementPayload,
    kGameFuzzAchievementMetadataPayload,
    kGameFuzzScoreList,
    kGameFuzzPromotion,
    kGameFuzzPointsReply,
    kGameFuzzAwardReply,
    kGameFuzzLoginReply,
    kGameFuzzChatLine,
    kGameFuzzHostEntry,
    kGameFuzzHeaderText,
    kGameFuzzReaderCount,
    kGameFuzzUtf16 = 0x80,
};

// Starts everything once; false (with the reason printed) when the runtime, an assembly, the
// bundle's tags or a reader's behaviour cannot be had.
bool StartGameRepliesFuzzHost();
// Hands the input to its reader and aborts, with a description, when the reader throws or breaks
// one of its rules (GameRepliesFuzz.cs).
void ReadGameRepliesInput(const std::uint8_t* data, size_t size);
// Removes the temporary folders and leaves the process without running static destructors under
// the runtime's threads.
[[noreturn]] void ExitGameRepliesFuzzHost(int code);
