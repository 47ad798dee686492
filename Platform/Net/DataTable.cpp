// DataTable: columns and rows of the lightweight database's tables.
#include "Platform/Net/DataTable.h"

#include <algorithm>

// Keeps a table in memory as a list of columns and a list of rows, looking up names and row IDs by
// linear search. Each row holds one cell per column, so adding a column widens the existing rows
// and a new row starts at the current width. Row pointers point into the vector, so adding or
// removing rows can invalidate them.
bool DataTable::AddColumn(const std::string& name, DataTableCell::Type type)
{
    if (ColumnIndex(name) >= 0 || m_Columns.size() >= kMaximumColumns || name.size() > kMaximumNameLength)
        return false;
    m_Columns.push_back({name, type});
    for (DataTableRow& row : m_Rows)
        row.cells.resize(m_Columns.size());
    return true;
}

int DataTable::ColumnIndex(const std::string& name) const
{
    for (size_t i = 0; i < m_Columns.size(); ++i)
        if (m_Columns[i].name == name)
            return static_cast<int>(i);
    return -1;
}

DataTableRow* DataTable::AddRow(std::uint32_t rowID)
{
    if (m_Rows.size() >= kMaximumRows)
        return nullptr;
    DataTableRow row;
    // The ID is not checked against existing rows; with duplicates, FindRow and RemoveRow act on
    // the first.
    row.rowID = rowID;
    row.cells.resize(m_Columns.size());
    m_Rows.push_back(std::move(row));
    return &m_Rows.back();
}

DataTableRow* DataTable::FindRow(std::uint32_t rowID)
{
    auto found = std::find_if(m_Rows.begin(), m_Rows.end(), [&](const DataTableRow& row) { return row.rowID == rowID; });
    return found == m_Rows.end() ? nullptr : &*found;
}

bool DataTable::RemoveRow(std::uint32_t rowID)
{
    auto found = std::find_if(m_Rows.begin(), m_Rows.end(), [&](const DataTableRow& row) { return row.rowID == rowID; });
    if (found == m_Rows.end())
        return false;
    m_Rows.erase(found);
    return true;
}
