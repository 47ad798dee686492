// TableSerializer: the lightweight database's bit-stream forms of a table, of a cell and of short
// texts. A table is its column count (16 bits), each column's name and type, its row count (32
// bits), then per row the row ID (32 bits) and per column a flag (cell set) and the value: a
// 64-bit double, or a 16-bit length and that many bytes. Every count and length read is checked
// against the limits of DataTable and against the bits left before anything is allocated.
#pragma once

#include "Platform/Net/DataTable.h"

class BitStream;

class TableSerializer
{
public:
    static void SerializeTable(const DataTable& table, BitStream& out);
    // False (the table then empty) when the stream does not hold a well-formed table.
    static bool DeserializeTable(BitStream& in, DataTable& table);

    // A cell's value with its type byte in front.
    static void SerializeCell(const DataTableCell& cell, BitStream& out);
    static bool DeserializeCell(BitStream& in, DataTableCell& cell);

    // A text of at most 65535 bytes: its 16-bit length, then the bytes.
    static void WriteString(BitStream& out, const std::string& text);
    // False when the length runs past the stream or beyond maximumLength.
    static bool ReadString(BitStream& in, std::string& text, size_t maximumLength);
};
