// The text grids of the pages (the data grid, the mapping table, the report's result grid) as
// tables of texts, and their exchange with CSV and spreadsheet files.
#pragma once

#include <QString>

class QTableWidget;
class TUiHost;
class TextTable;

QString GridCell(const QTableWidget* grid, int col, int row);
void SetGridCell(QTableWidget* grid, int col, int row, const QString& text);
// Each column as wide as its widest text in bold, plus a margin.
void AutoSizeColumns(QTableWidget* grid);

// The grids hold texts only; every command reads the grid as a table of texts, changes the table
// and shows it again. Showing a table is not an edit of the user: the grid's signals are blocked.
TextTable GridTable(const QTableWidget* grid);
void ShowGridTable(QTableWidget* grid, const TextTable& table);

// File exchange through the host's file dialogs; cancelling a dialog does nothing.
void ExportGridCsv(TUiHost& host, const QTableWidget* grid);
void ImportGridCsv(TUiHost& host, QTableWidget* grid);
void ExportGridExcel(TUiHost& host, const QTableWidget* grid);
void ImportGridExcel(TUiHost& host, QTableWidget* grid);
