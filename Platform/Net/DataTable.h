// DataTable: the lightweight database's table: named, typed columns and rows of cells, each cell
// numeric (a double), text or binary, or empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DataTableCell
{
    enum Type : std::uint8_t
    {
        kNumeric = 0,
        kString = 1,
        kBinary = 2,
    };
    bool isEmpty = true;
    Type type = kNumeric;
    double number = 0.0;
    std::string bytes; // text or binary data

    void Clear() { *this = DataTableCell(); }
    void Set(double value) { isEmpty = false; type = kNumeric; number = value; bytes.clear(); }
    void Set(const std::string& text) { isEmpty = false; type = kString; bytes = text; number = 0.0; }
    void SetBinary(const void* data, size_t size)
    {
        isEmpty = false;
        type = kBinary;
        bytes.assign(static_cast<const char*>(data), size);
        number = 0.0;
    }
    friend bool operator==(const DataTableCell& a, const DataTableCell& b)
    {
        return a.isEmpty == b.isEmpty && (a.isEmpty || (a.type == b.type && a.number == b.number && a.bytes == b.bytes));
    }
};

// One cell of a row update: the column it goes to and its value.
struct DataTableCellUpdate
{
    std::string columnName;
    DataTableCell cell;
};

struct DataTableColumn
{
    std::string name;
    DataTableCell::Type type = DataTableCell::kNumeric;
};

struct DataTableRow
{
    std::uint32_t rowID = 0;
    std::vector<DataTableCell> cells; // one per column
};

class DataTable
{
public:
    // Limits every table (and the reader of one from outside) keeps.
    static constexpr size_t kMaximumColumns = 64;
    static constexpr size_t kMaximumRows = 65536;
    static constexpr size_t kMaximumNameLength = 255;
    static constexpr size_t kMaximumCellSize = 65535;

    // False when the name is taken or the table is full.
    bool AddColumn(const std::string& name, DataTableCell::Type type);
    // The index of the named column, -1 when there is none.
    int ColumnIndex(const std::string& name) const;
    // A new row with empty cells; null when the table is full.
    DataTableRow* AddRow(std::uint32_t rowID);
    DataTableRow* FindRow(std::uint32_t rowID);
    bool RemoveRow(std::uint32_t rowID);
    void Clear() { m_Columns.clear(); m_Rows.clear(); }

    const std::vector<DataTableColumn>& GetColumns() const { return m_Columns; }
    const std::vector<DataTableRow>& GetRows() const { return m_Rows; }
    std::vector<DataTableRow>& GetRows() { return m_Rows; }

private:
    std::vector<DataTableColumn> m_Columns;
    std::vector<DataTableRow> m_Rows;
};
