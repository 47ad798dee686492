// TableSerializer: tables, cells and texts of the lightweight database on the wire.
#include "Platform/Net/TableSerializer.h"

#include "Platform/Net/BitStream.h"

namespace
{
// Reads a value without a type byte: the caller passes the type, from the column or from the byte
// it has just read. On failure the cell is left untouched.
bool ReadValue(BitStream& in, DataTableCell::Type type, DataTableCell& cell)
{
    if (type == DataTableCell::kNumeric)
    {
        double value = 0.0;
        if (!in.Read(value))
            return false;
        cell.Set(value);
        return true;
    }
    std::string bytes;
    if (!TableSerializer::ReadString(in, bytes, DataTable::kMaximumCellSize))
        return false;
    if (type == DataTableCell::kString)
        cell.Set(bytes);
    else
        cell.SetBinary(bytes.data(), bytes.size());
    return true;
}

void WriteValue(BitStream& out, const DataTableCell& cell)
{
    if (cell.type == DataTableCell::kNumeric)
        out.Write(cell.number);
    else
        TableSerializer::WriteString(out, cell.bytes);
}

// Guards the casts from a wire byte to the enum; it holds as long as kBinary is the highest Type
// value.
bool ValidType(std::uint8_t type)
{
    return type <= DataTableCell::kBinary;
}
} // namespace

void TableSerializer::WriteString(BitStream& out, const std::string& text)
{
    // Longer text is cut to the cell limit, so the written count matches the bytes that follow.
    const size_t length = text.size() < DataTable::kMaximumCellSize ? text.size() : DataTable::kMaximumCellSize;
    out.Write(static_cast<std::uint16_t>(length));
    out.Write(text.data(), length);
}

bool TableSerializer::ReadString(BitStream& in, std::string& text, size_t maximumLength)
{
    std::uint16_t length = 0;
    // The length is checked against the unread bits before the resize: a length of 100 needs 800
    // bits left, or nothing is allocated.
    if (!in.Read(length) || length > maximumLength || size_t(length) * 8 > in.GetNumberOfUnreadBits())
        return false;
    text.resize(length);
    // An empty text is complete after its length, so no byte read is attempted.
    return length == 0 || in.Read(text.data(), length);
}

void TableSerializer::SerializeCell(const DataTableCell& cell, BitStream& out)
{
    out.Write(static_cast<std::uint8_t>(cell.type));
    WriteValue(out, cell);
}

bool TableSerializer::DeserializeCell(BitStream& in, DataTableCell& cell)
{
    std::uint8_t type = 0;
    if (!in.Read(type) || !ValidType(type))
        return false;
    return ReadValue(in, static_cast<DataTableCell::Type>(type), cell);
}

// Column types are written once, ahead of the rows, so a set cell carries just a flag and its
// value. Each row must hold at least as many cells as there are columns.
void TableSerializer::SerializeTable(const DataTable& table, BitStream& out)
{
    const std::vector<DataTableColumn>& columns = table.GetColumns();
    out.Write(static_cast<std::uint16_t>(columns.size()));
    for (const DataTableColumn& column : columns)
    {
        WriteString(out, column.name);
        out.Write(static_cast<std::uint8_t>(column.type));
    }
    out.Write(static_cast<std::uint32_t>(table.GetRows().size()));
    for (const DataTableRow& row : table.GetRows())
    {
        out.Write(row.rowID);
        for (size_t i = 0; i < columns.size(); ++i)
        {
            const DataTableCell& cell = row.cells[i];
            // A cell whose type differs from its column's is sent empty: readers trust the column.
            const bool set = !cell.isEmpty && cell.type == columns[i].type;
            out.Write(set);
            if (set)
                WriteValue(out, cell);
        }
    }
}

// Reads in the order SerializeTable writes. The columns come first because their count sizes each
// row and their types tell how to read its cells.
bool TableSerializer::DeserializeTable(BitStream& in, DataTable& table)
{
    table.Clear();
    std::uint16_t columnCount = 0;
    if (!in.Read(columnCount) || columnCount > DataTable::kMaximumColumns)
        return false;
    for (std::uint16_t i = 0; i < columnCount; ++i)
    {
        std::string name;
        std::uint8_t type = 0;
        // AddColumn can also refuse a column; that ends the read just like malformed input.
        if (!ReadString(in, name, DataTable::kMaximumNameLength) || !in.Read(type) || !ValidType(type) ||
            !table.AddColumn(name, static_cast<DataTableCell::Type>(type)))
        {
            table.Clear();
            return false;
        }
    }
    // With 3 columns a row takes at least 32 + 3 = 35 bits, so a count of 1000 needs 35000 unread
    // bits before any row is added.
    std::uint32_t rowCount = 0;
    // Every row takes at least its ID and one flag per column.
    if (!in.Read(rowCount) || rowCount > DataTable::kMaximumRows ||
        size_t(rowCount) * (32 + columnCount) > in.GetNumberOfUnreadBits())
    {
        table.Clear();
        return false;
    }
    for (std::uint32_t r = 0; r < rowCount; ++r)
    {
        std::uint32_t rowID = 0;
        if (!in.Read(rowID))
        {
            table.Clear();
            return false;
        }
        DataTableRow* row = table.AddRow(rowID);
        for (std::uint16_t c = 0; c < columnCount; ++c)
        {
            bool set = false;
            // A clear flag has no value behind it, and the cell stays as AddRow made it.
            if (!in.Read(set) || (set && !ReadValue(in, table.GetColumns()[c].type, row->cells[c])))
            {
                table.Clear();
                return false;
            }
        }
    }
    return true;
}
